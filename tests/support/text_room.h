#pragma once
// Whether a control shows its whole text: the text measured at the control's font with the
// metrics the window face draws with, against the room the control leaves for it (its width
// less its frame, margins, drop-down arrow or tick box). A word-wrapping label must hold every
// word in its width and all its lines in its height.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/canvas/FontMetrics.h"
#include "platform/forms/Forms.h"

namespace lunor::testing {

// What a control needs besides its text, in twips (one pixel of the face is 15 twips): the
// frame and inner margins of a text box, the arrow of a drop-down list, the margins of a
// button, the tick or dot with its gap, a frame's caption inset, a label's border.
inline double TextRoomPadding(const vb::Control& c) {
  constexpr double px = 15;
  switch (c.Kind()) {
    case vb::ControlKind::TextBox: return (c.BorderStyle() != 0 ? 8 : 4) * px;
    case vb::ControlKind::ComboBox: return 28 * px;
    case vb::ControlKind::CommandButton: return 12 * px;
    case vb::ControlKind::CheckBox:
    case vb::ControlKind::OptionButton: return 20 * px;
    case vb::ControlKind::Frame: return 12 * px;
    case vb::ControlKind::Label: return c.BorderStyle() != 0 ? 4 * px : 0;
    default: return 0;
  }
}

// The text a control shows: the caption of labels, buttons and frames (access-key marks gone),
// the text of text boxes and drop-down lists.
inline std::string ShownText(const vb::Control& c) {
  switch (c.Kind()) {
    case vb::ControlKind::TextBox:
    case vb::ControlKind::ComboBox: return c.Text();
    case vb::ControlKind::Label:
    case vb::ControlKind::CommandButton:
    case vb::ControlKind::CheckBox:
    case vb::ControlKind::OptionButton:
    case vb::ControlKind::Frame: {
      const std::string& caption = c.Caption();
      std::string shown;
      for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
      }
      return shown;
    }
    default: return {};
  }
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  lines.push_back(line);
  return lines;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : line) {
    if (ch == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A control's width and height in twips: a control inside a picture is placed in the picture's
// own scale.
inline std::pair<double, double> SizeTwips(const vb::Control& c) {
  if (const auto* pic = dynamic_cast<const vb::PictureBox*>(c.Container())) {
    return {std::fabs(pic->LengthToTwipsX(c.Width())), std::fabs(pic->LengthToTwipsY(c.Height()))};
  }
  return {c.Width(), c.Height()};
}

// Why a control does not show its whole text; empty when it does.
inline std::string CutText(const vb::Control& c) {
  const std::string text = ShownText(c);
  if (text.empty()) return {};
  const double size = c.FontSize() > 0 ? c.FontSize() : 8.25;
  const bool bold = c.FontBold();
  const auto [wide, high] = SizeTwips(c);
  const double room = wide - TextRoomPadding(c);
  const auto width = [&](std::string_view s) { return vb::TextWidthTwips(s, size, bold); };
  const auto* label = dynamic_cast<const vb::Label*>(&c);
  const auto* box = dynamic_cast<const vb::TextBox*>(&c);
  const bool multiLine = box && box->MultiLine();
  const bool wraps = (label && label->WordWrap()) || multiLine;
  int lines = 0;
  double widest = 0;
  for (const std::string& line : SplitLines(text)) {
    if (!wraps) {
      widest = std::max(widest, width(line));
      ++lines;
      continue;
    }
    // Greedy wrapping at blanks, as the face wraps.
    std::string current;
    int count = 1;
    for (const std::string& word : Words(line)) {
      widest = std::max(widest, width(word));
      const std::string joined = current.empty() ? word : current + " " + word;
      if (!current.empty() && width(joined) > room) {
        ++count;
        current = word;
      } else {
        current = joined;
      }
    }
    lines += count;
  }
  const std::string what = "\"" + text + "\"";
  if (widest > room) {
    return what + " needs " + std::to_string(static_cast<int>(widest + TextRoomPadding(c))) +
           " twips of width, has " + std::to_string(static_cast<int>(wide));
  }
  // A text box that wraps scrolls; only labels and single-line controls must hold their lines.
  if (multiLine) return {};
  const double tall = lines * vb::TextHeightTwips(size, bold);
  if (c.Kind() == vb::ControlKind::Label && tall > high + 1) {
    return what + " needs " + std::to_string(static_cast<int>(tall)) + " twips of height, has " +
           std::to_string(static_cast<int>(high));
  }
  return {};
}

// Why an entry of a list is cut (empty when every entry shows whole): each entry's width at the
// list's font against the list's width less its frame and margins, and less a scroll bar when
// the entries are more than its height shows.
inline std::string CutEntries(const vb::ListBox& list) {
  constexpr double px = 15;
  const double size = list.FontSize() > 0 ? list.FontSize() : 8.25;
  const bool bold = list.FontBold();
  const auto [wide, high] = SizeTwips(list);
  const double row = vb::TextHeightTwips(size, bold) + 2 * px;
  const bool scrolls = list.ListCount() * row > high - 4 * px;
  const double room = wide - 10 * px - (scrolls ? 17 * px : 0);
  for (vb::Integer i = 0; i < list.ListCount(); ++i) {
    const std::string entry = list.List(i);
    const double need = vb::TextWidthTwips(entry, size, bold);
    if (need > room) {
      return "\"" + entry + "\" needs " + std::to_string(static_cast<int>(need)) +
             " twips of width, has " + std::to_string(static_cast<int>(room));
    }
  }
  return {};
}

// Every control of a form whose text is cut; with `shownOnly`, only controls the form shows
// (themselves and their containers visible); with `inPictures`, also the controls placed in a
// picture's scale (which only a drawn picture has).
inline std::vector<std::string> CutTexts(vb::Form& form, bool shownOnly = false,
                                         bool inPictures = true) {
  std::vector<std::string> cut;
  for (vb::Control* c : form.Controls()) {
    if (!inPictures && dynamic_cast<const vb::PictureBox*>(c->Container())) continue;
    if (shownOnly) {
      bool shown = true;
      for (const vb::Control* k = c; k; k = k->Container()) shown = shown && k->Visible();
      if (!shown) continue;
    }
    const std::string why = CutText(*c);
    if (why.empty()) continue;
    cut.push_back(form.Name() + "." + c->Name() +
                  (c->Index() >= 0 ? "(" + std::to_string(c->Index()) + ")" : "") + ": " + why);
  }
  return cut;
}

}  // namespace lunor::testing
