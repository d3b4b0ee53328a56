/*
 * Carries out the setters and actions that do more than store one property: clicks raised from
 * code, exclusive choices among buttons, selection arithmetic, file loading, menu shortcuts and
 * common dialogs. Handlers run inside these calls, so the properties reach their final state
 * before an event is raised.
 */
#include "platform/forms/Controls.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/Paths.h"
#include "platform/forms/Form.h"
#include "platform/host/Host.h"

namespace vb {

void CommandButton::SetValue(bool pressed) {
  if (pressed) RaiseEvent(Click);
}

void CommandButton::SetUnique(PropertyId id, bool v) {
  if (v) {
    // The others are cleared first, so that PropertyChanged on this button finds no second holder.
    for (Control* c : Parent().Controls()) {
      if (c != this && c->Kind() == ControlKind::CommandButton) {
        static_cast<CommandButton*>(c)->Set(id, false);
      }
    }
  }
  Set(id, v);
}

void CheckBox::SetValue(Integer value) {
  if (value < vbUnchecked || value > vbGrayed) Raise(380, "Invalid property value");
  // Set returns false for an unchanged value, so setting 1 on a ticked box raises no Click.
  if (Set(PropertyId::Value, Long{value})) RaiseEvent(Click);
}

void CheckBox::Clicked() { SetValue(Value() == vbUnchecked ? vbChecked : vbUnchecked); }

void OptionButton::SetValue(bool selected) {
  if (!selected) {
    Set(PropertyId::Value, Long{0});
    return;
  }
  if (Value()) return;
  // One selected option per container.
  for (Control* c : Parent().Controls()) {
    // Options placed directly on the form share the nullptr container and so make up one group.
    if (c != this && c->Kind() == ControlKind::OptionButton && c->Container() == Container()) {
      static_cast<OptionButton*>(c)->Set(PropertyId::Value, Long{0});
    }
  }
  Set(PropertyId::Value, Long{1});
  RaiseEvent(Click);
}

// --- Text fields ----------------------------------------------------------------------------

Long EditControl::SelStart() const {
  // The text may have become shorter since the position was stored: 10 stored with the text "abc"
  // reads as 3.
  return std::min<Long>(Number(PropertyId::SelStart), static_cast<Long>(Text().size()));
}

void EditControl::SetSelStart(Long v) {
  Set(PropertyId::SelStart, std::clamp<Long>(v, 0, static_cast<Long>(Text().size())));
  Set(PropertyId::SelLength, Long{0});
}

// Cut to what follows the caret: with 5 characters, SelStart 3 and a stored length of 4, the
// result is 2.
Long EditControl::SelLength() const {
  return std::min<Long>(Number(PropertyId::SelLength),
                        static_cast<Long>(Text().size()) - SelStart());
}

void EditControl::SetSelLength(Long v) {
  Set(PropertyId::SelLength,
      std::clamp<Long>(v, 0, static_cast<Long>(Text().size()) - SelStart()));
}

std::string EditControl::SelText() const { return Text().substr(SelStart(), SelLength()); }

void EditControl::SetSelText(const std::string& text) {
  const Long start = SelStart();
  std::string replaced = Text();
  replaced.replace(start, SelLength(), text);
  // Stored with Set because SetSelStart would clamp to the old text: adding "xyz" at the end of
  // "ab" needs caret 5, not 2. It comes before SetText so that a Change handler sees the new
  // caret.
  Set(PropertyId::SelStart, Long{start + static_cast<Long>(text.size())});
  Set(PropertyId::SelLength, Long{0});
  SetText(replaced);
}

void RichTextBox::LoadFile(const std::string& path) {
  const std::string real = ResolvePath(path);
  // Binary mode keeps the bytes as they are, line ends included.
  std::ifstream in(real, std::ios::binary);
  if (!in) Raise(err::FileNotFound, ErrorText(err::FileNotFound) + ": " + path);
  std::ostringstream content;
  content << in.rdbuf();
  Set(PropertyId::FileName, path);
  Set(PropertyId::TextRTF, content.str());
}

StdPicture LoadPicture(const std::string& path) {
  if (path.empty()) return {};
  if (!FileExists(path)) Raise(err::FileNotFound, ErrorText(err::FileNotFound) + ": " + path);
  return {ProgramText(ResolvePath(path))};
}

// --- Menus and timers -----------------------------------------------------------------------

Menu* Menu::ParentMenu() const {
  Control* parent = Container();
  return parent && parent->Kind() == ControlKind::Menu ? static_cast<Menu*>(parent) : nullptr;
}

// Kept in one number: the key code in the low 16 bits, the modifiers above.
MenuShortcut Menu::Shortcut() const {
  const Long packed = Number(PropertyId::Shortcut);
  return {static_cast<Integer>(packed & 0xFFFF), static_cast<Integer>(packed >> 16)};
}

// Ctrl+S, key code 83 with modifier 2, is kept as 2 * 65536 + 83 = 131155. The mask keeps the sign
// bits of a negative key code out of the modifiers.
void Menu::SetShortcut(Integer keyCode, Integer shift) {
  Set(PropertyId::Shortcut, Long{(keyCode & 0xFFFF) | (Long{shift} << 16)});
}

void Timer::Fire() {
  if (Enabled() && Interval() > 0) RaiseEvent(Tick);
}

// --- Common dialogs -------------------------------------------------------------------------

bool CommonDialog::Chosen(bool chosen) const {
  if (!chosen && CancelError()) Raise(cdlCancel, "Cancel was selected.");
  return chosen;
}

bool CommonDialog::ShowFile(bool save) {
  // The request carries the settings in and the person's choice out. Nothing is written back until
  // Chosen has passed it, which keeps the properties intact on a cancel.
  FileDialogRequest request;
  request.title = DialogTitle();
  request.filter = Filter();
  request.filterIndex = FilterIndex();
  request.initDir = InitDir();
  request.fileName = FileName();
  request.defaultExt = DefaultExt();
  request.flags = Flags();
  const bool chosen = save ? host().ShowSave(request) : host().ShowOpen(request);
  if (!Chosen(chosen)) return false;
  SetFileName(request.fileName);
  Set(PropertyId::FileTitle, std::filesystem::path(NormalizePath(request.fileName))
                                 .filename()
                                 .string());
  SetFilterIndex(static_cast<Integer>(request.filterIndex));
  return true;
}

bool CommonDialog::ShowOpen() { return ShowFile(false); }

bool CommonDialog::ShowSave() { return ShowFile(true); }

bool CommonDialog::ShowColor() {
  ColorDialogRequest request;
  request.color = Color();
  if (!Chosen(host().ShowColor(request))) return false;
  SetColor(static_cast<Long>(request.color));
  return true;
}

bool CommonDialog::ShowPrinter() {
  // Only orientation and copies are exchanged; nothing is printed here.
  PrinterDialogRequest request;
  request.orientation = Orientation();
  request.copies = Copies();
  if (!Chosen(host().ShowPrinter(request))) return false;
  SetOrientation(static_cast<Integer>(request.orientation));
  SetCopies(static_cast<Integer>(request.copies));
  return true;
}

}  // namespace vb
