#include "platform/forms/Form.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/forms/Controls.h"
#include "platform/host/Host.h"
#include "platform/vb/App.h"

namespace vb {

namespace {
// A Cancel button's Click under way because Esc was pressed.
bool g_pressedByEsc = false;
}  // namespace

bool Form::PressedByEsc() { return g_pressedByEsc; }

namespace {

// Window furniture around the client area, in twips: the borders, the caption and the menu bar.
constexpr Single kBorders = 120;
constexpr Single kCaption = 330;
constexpr Single kMenuBar = 300;

struct Registry {
  std::vector<Form*> live;  // creation order
  std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> owned;
  FormObserver* defaultObserver = nullptr;
  // Actions waiting for the first load of their form type (WhenFirstLoaded).
  std::vector<std::pair<std::type_index, std::function<void(Form&)>>> firstLoad;

  // A program that ends without UnloadAll: the forms still loaded go first, the latest first,
  // while the registry they take themselves off is whole.
  ~Registry() {
    while (!owned.empty()) {
      std::unique_ptr<Form> last = std::move(owned.back().second);
      owned.pop_back();
      last.reset();
    }
  }
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

bool IsLive(const Form* form) {
  const auto& live = Reg().live;
  return std::find(live.begin(), live.end(), form) != live.end();
}

// Takes the form off the live list; returns it when the registry owned it.
std::unique_ptr<Form> Release(Form* form) {
  Registry& reg = Reg();
  std::erase(reg.live, form);
  for (auto it = reg.owned.begin(); it != reg.owned.end(); ++it) {
    if (it->second.get() == form) {
      std::unique_ptr<Form> released = std::move(it->second);
      reg.owned.erase(it);
      return released;
    }
  }
  return nullptr;
}

}  // namespace

void SetDefaultObserver(FormObserver* observer) {
  Registry& reg = Reg();
  for (Form* form : reg.live) {
    if (form->Observer() == reg.defaultObserver) form->SetObserver(observer);
  }
  reg.defaultObserver = observer;
}

Form::Form(std::string name) : Element(std::move(name)) {
  Init(PropertyId::Visible, false);
  Reg().live.push_back(this);
}

Form::~Form() { std::erase(Reg().live, this); }

const PropertyValue& Form::DefaultValue(PropertyId id) const {
  static const PropertyValue width{4800.0};
  static const PropertyValue height{3600.0};
  static const PropertyValue sizable{Long{vbSizable}};
  switch (id) {
    case PropertyId::Width: return width;
    case PropertyId::Height: return height;
    case PropertyId::BorderStyle: return sizable;
    default: return Element::DefaultValue(id);
  }
}

void Form::PropertyChanged(PropertyId id) {
  if (observer_) observer_->FormChanged(*this, id);
}

void Form::Resized() {
  if (!loaded_) return;
  EventScope scope;
  Form_Resize();
}

bool Form::HasMenuBar() const {
  return std::any_of(controls_.begin(), controls_.end(), [](const Control* c) {
    return c->Kind() == ControlKind::Menu && c->Container() == nullptr && c->Visible();
  });
}

Single Form::ScaleWidth() const {
  const Single frame = BorderStyle() == vbBSNone ? 0 : kBorders;
  return std::max<Single>(0, Width() - frame);
}

Single Form::ScaleHeight() const {
  Single frame = BorderStyle() == vbBSNone ? 0 : kBorders + kCaption;
  if (HasMenuBar()) frame += kMenuBar;
  return std::max<Single>(0, Height() - frame);
}

void Form::SetClientSize(Single width, Single height) {
  Move(Left(), Top(), width + (Width() - ScaleWidth()), height + (Height() - ScaleHeight()));
}

void Form::SetVisible(bool v) {
  if (v) {
    Show();
  } else {
    Hide();
  }
}

void Form::Show(Integer modal) {
  EventScope scope;
  const bool isModal = modal != vbModeless;
  if (isModal && Visible()) Raise(400, "Form already displayed; can't show modally");
  // A child window shows inside its frame: a hidden frame is shown first.
  if (MDIChild()) {
    for (Form* frame : Forms()) {
      if (frame->IsMDIForm() && !frame->Visible()) frame->Show();
    }
  }
  if (!Visible()) {
    KeyboardOnChosenOption();
    Set(PropertyId::Visible, true);
    if (observer_) observer_->FormShown(*this, isModal);
    if (!shown_) {
      shown_ = true;
      Form_Resize();
    }
    Form_Activate();
  } else if (!isModal && observer_) {
    // A window already shown, behind another (or a child window in a frame shown again), comes
    // to the front with the keyboard.
    observer_->FormShown(*this, false);
  }
  if (isModal) host().ShowModal(*this);
}

void Form::Hide() {
  if (!Visible()) return;
  Set(PropertyId::Visible, false);
  if (observer_) observer_->FormHidden(*this);
}

void Form::Refresh() {
  if (observer_) observer_->FormRefreshed(*this);
}

void Form::SetFocus() {
  if (observer_) observer_->FocusChanged(*this, active_);
}

void Form::PrintForm() {
  if (PrintFormHandler) PrintFormHandler(*this);
}

Control* Form::FindControl(std::string_view name, Integer index) const {
  for (Control* c : controls_) {
    if (c->Name() == name && c->Index() == index) return c;
  }
  return nullptr;
}

void Form::AddControl(Control* control) { controls_.push_back(control); }

void Form::RemoveControl(Control* control) {
  std::erase(controls_, control);
  if (active_ == control) active_ = nullptr;
}

void Form::ChangeFocus(Control* control) {
  if (control == active_) return;
  EventScope scope;
  Control* previous = active_;
  active_ = control;
  if (observer_) observer_->FocusChanged(*this, control);
  if (previous) RaiseEvent(previous->LostFocus);
  // A LostFocus handler that sent the focus elsewhere (back to its own box) has the last word.
  if (active_ == control) RaiseEvent(control->GotFocus);
}

// Tab order: TabIndex, then creation order.
std::pair<Integer, std::ptrdiff_t> Form::TabPosition(const Control* control) const {
  const auto at = std::find(controls_.begin(), controls_.end(), control) - controls_.begin();
  return {control->TabIndex(), at};
}

bool Form::InSight(const Control* control) const {
  // The part of the control still in sight, in its container's coordinates.
  double left = control->Left();
  double top = control->Top();
  double right = left + control->Width();
  double bottom = top + control->Height();
  for (const Control* up = control->Container();; up = up->Container()) {
    const bool form = up == nullptr;
    // A picture box maps its contents through its own scale: from there on the box itself
    // stands for what it holds.
    if (!form && up->Kind() != ControlKind::Frame) {
      left = up->Left();
      top = up->Top();
      right = left + up->Width();
      bottom = top + up->Height();
      continue;
    }
    const double width = form ? ScaleWidth() : up->Width();
    const double height = form ? ScaleHeight() : up->Height();
    if (left > width || top > height || right < 0 || bottom < 0) return false;
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (form) return true;
    left += up->Left();
    right += up->Left();
    top += up->Top();
    bottom += up->Top();
  }
}

namespace {

bool IsOption(const Control* c) { return c->Kind() == ControlKind::OptionButton; }

bool Selected(const Control* c) {
  return IsOption(c) && static_cast<const OptionButton*>(c)->Value();
}

// Two option buttons of one container belong to one group.
bool SameGroup(const Control* a, const Control* b) {
  return IsOption(a) && IsOption(b) && a->Container() == b->Container();
}

}  // namespace

Control* Form::NextTabStop(const Control* from, bool backward) const {
  const auto position = [this](const Control* c) { return TabPosition(c); };
  const auto stop = [this](const Control* c) {
    return c->CanFocus() && c->TabStop() && InSight(c);
  };
  // The option a group is entered at: its selected one while that is a stop, else its first.
  const auto entry = [&](const Control* c) {
    const Control* chosen = nullptr;
    for (const Control* o : controls_) {
      if (!SameGroup(o, c) || !stop(o)) continue;
      if (Selected(o)) return o == c;
      if (!chosen || position(o) < position(chosen)) chosen = o;
    }
    return chosen == c;
  };
  Control* first = nullptr;
  Control* next = nullptr;
  for (Control* c : controls_) {
    if (c == from || !stop(c)) continue;
    if (IsOption(c) && (!entry(c) || (from && SameGroup(c, from)))) continue;
    const bool better = !first || (backward ? position(c) > position(first)
                                            : position(c) < position(first));
    if (better) first = c;
    if (!from) continue;
    const bool beyond = backward ? position(c) < position(from) : position(c) > position(from);
    const bool nearer = !next || (backward ? position(c) > position(next)
                                           : position(c) < position(next));
    if (beyond && nearer) next = c;
  }
  return next ? next : first;
}

Control* Form::MoveFocusOn(bool backward) {
  Control* target = NextTabStop(active_, backward);
  if (target) ChangeFocus(target);
  return target;
}

void Form::SetTabOrder(const std::vector<Control*>& first) {
  std::vector<Control*> rest;
  for (Control* c : controls_) {
    if (std::find(first.begin(), first.end(), c) == first.end()) rest.push_back(c);
  }
  std::stable_sort(rest.begin(), rest.end(), [this](const Control* a, const Control* b) {
    return TabPosition(a) < TabPosition(b);
  });
  Integer index = 0;
  for (Control* c : first) c->SetTabIndex(index++);
  for (Control* c : rest) c->SetTabIndex(index++);
}

void Form::KeyboardOnChosenOption() {
  if (!active_ || !IsOption(active_) || Selected(active_)) return;
  for (Control* c : controls_) {
    if (SameGroup(c, active_) && Selected(c) && c->CanFocus() && c->TabStop() && InSight(c)) {
      ChangeFocus(c);
      return;
    }
  }
}

bool Form::MoveInGroup(Control* from, Integer KeyCode) {
  const bool back = KeyCode == vbKeyUp || KeyCode == vbKeyLeft;
  if (!from || !IsOption(from) || (!back && KeyCode != vbKeyDown && KeyCode != vbKeyRight)) {
    return false;
  }
  std::vector<Control*> group;
  for (Control* c : controls_) {
    if ((c == from || SameGroup(c, from)) && c->CanFocus() && InSight(c)) group.push_back(c);
  }
  std::sort(group.begin(), group.end(), [this](const Control* a, const Control* b) {
    return TabPosition(a) < TabPosition(b);
  });
  const auto at = std::find(group.begin(), group.end(), from);
  if (at == group.end() || group.size() < 2) return true;  // nowhere to go: the key stays here
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(group.size());
  const std::ptrdiff_t here = at - group.begin();
  group[static_cast<std::size_t>((here + (back ? count - 1 : 1)) % count)]->UserClick();
  return true;
}

bool Form::MoveFromButton(Control* from, Integer KeyCode) {
  const bool back = KeyCode == vbKeyUp || KeyCode == vbKeyLeft;
  if (!from || (!back && KeyCode != vbKeyDown && KeyCode != vbKeyRight)) return false;
  if (from->Kind() != ControlKind::CommandButton && from->Kind() != ControlKind::CheckBox) {
    return false;
  }
  if (Control* next = NextTabStop(from, back)) ChangeFocus(next);
  return true;
}

bool Form::PressAccessKey(char letter) {
  EventScope scope;
  if (!Enabled() || letter == 0) return false;
  const auto position = [this](const Control* c) { return TabPosition(c); };
  // The first control of the tab order after `from` (or inside `frame`) that takes the focus.
  const auto focusAfter = [&](const Control* from, const Control* frame) {
    Control* best = nullptr;
    for (Control* c : controls_) {
      if (!c->CanFocus()) continue;
      if (frame) {
        bool inside = false;
        for (const Control* up = c->Container(); up && !inside; up = up->Container()) {
          inside = up == frame;
        }
        if (!inside) continue;
      } else if (position(c) <= position(from)) {
        continue;
      }
      if (!best || position(c) < position(best)) best = c;
    }
    return best;
  };
  Control* owner = nullptr;
  for (Control* c : controls_) {
    const ControlKind kind = c->Kind();
    const bool marks = kind == ControlKind::CommandButton || kind == ControlKind::CheckBox ||
                       kind == ControlKind::OptionButton || kind == ControlKind::Label ||
                       kind == ControlKind::Frame;
    if (!marks || !c->Reachable() || AccessKeyOf(c->Caption()) != letter) continue;
    if (!owner || position(c) < position(owner)) owner = c;
  }
  if (!owner) return false;
  switch (owner->Kind()) {
    case ControlKind::Label:
    case ControlKind::Frame: {
      const bool frame = owner->Kind() == ControlKind::Frame;
      if (Control* led = focusAfter(owner, frame ? owner : nullptr)) ChangeFocus(led);
      break;
    }
    default: owner->UserClick(); break;
  }
  return true;
}

Control* Form::AccessKeyMenu(char letter) const {
  if (!Enabled() || letter == 0) return nullptr;
  for (Control* c : controls_) {
    if (c->Kind() != ControlKind::Menu || c->Container() != nullptr || !c->Reachable()) continue;
    const std::string& caption = c->Caption();
    char key = AccessKeyOf(caption);
    if (key == 0 && caption.find('&') == std::string::npos) {
      for (const char ch : caption) {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
          key = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
          break;
        }
      }
    }
    if (key == letter) return c;
  }
  return nullptr;
}

template <class FormHandler, class ControlHandler>
void Form::RouteKey(Control* target, Integer& key, FormHandler toForm,
                    ControlHandler toControl) {
  if (!Enabled()) return;
  if (!target) target = active_;
  if (target && !target->Reachable()) target = nullptr;
  if (!target || KeyPreview()) {
    toForm(key);
    if (!target || key == 0) return;
  }
  toControl(*target, key);
}

bool Form::PressMenuShortcut(const MenuShortcut& pressed) {
  for (Control* c : controls_) {
    if (c->Kind() == ControlKind::Menu && c->Reachable() &&
        static_cast<Menu*>(c)->Shortcut() == pressed) {
      c->Press();
      return true;
    }
  }
  return false;
}

bool Form::KeyDown(Control* target, Integer KeyCode, Integer Shift) {
  EventScope scope;
  if (!Enabled()) return false;
  // Alt+F4 is the window system's key, never the window's: it closes the window that has the
  // keyboard as its close box does. A child window of the frame takes its own close box's road
  // (back to where it came from, or the question its close box asks), never the frame's, which
  // would end the program under it.
  if (KeyCode == vbKeyF4 && Shift == vbAltMask) {
    UserClose();
    return false;
  }
  const MenuShortcut pressed{KeyCode, Shift};
  if (PressMenuShortcut(pressed)) return false;
  // A child window of the frame uses the frame's menus, and so their shortcuts.
  if (MDIChild()) {
    for (Form* frame : Forms()) {
      if (frame->IsMDIForm() && frame->Visible() && frame->Enabled() &&
          frame->PressMenuShortcut(pressed)) {
        return false;
      }
    }
  }
  const bool enter = KeyCode == vbKeyReturn;
  const bool escape = KeyCode == vbKeyEscape;
  Control* focused = target ? target : active_;
  if (focused && !focused->Reachable()) focused = nullptr;
  if (enter && focused && focused->Kind() == ControlKind::CommandButton) {
    focused->Press();  // Enter presses the button that has the focus
    return false;
  }
  const bool multiLine = focused && focused->Kind() == ControlKind::TextBox &&
                         static_cast<TextBox*>(focused)->MultiLine();
  // Enter in a folder list opens the folder chosen there, as a double click does; it presses
  // no button of the window.
  const bool folderList = focused && focused->Kind() == ControlKind::DirListBox;
  if ((enter && !multiLine && !folderList) || escape) {
    for (Control* c : controls_) {
      if (c->Kind() != ControlKind::CommandButton || !c->Reachable()) continue;
      const auto* button = static_cast<CommandButton*>(c);
      if (enter ? button->Default() : button->Cancel()) {
        // Process-wide, not the form's: the Click may unload the form.
        struct EscMark {
          bool was;
          ~EscMark() { g_pressedByEsc = was; }
        } const restore{g_pressedByEsc};
        g_pressedByEsc = escape;
        c->Press();
        return false;
      }
    }
  }
  RouteKey(
      target, KeyCode, [&](Integer& key) { Form_KeyDown(key, Shift); },
      [&](Control& c, Integer& key) { RaiseEvent(c.KeyDown, key, Shift); });
  if (KeyCode != 0 && Enabled()) {
    Control* now = target ? target : active_;
    if (now && now->Reachable() && Shift == 0 && MoveInGroup(now, KeyCode)) return false;
    // An arrow on a button follows the tab order, never to a stop a person cannot see.
    if (now && now->Reachable() && MoveFromButton(now, KeyCode)) return false;
  }
  // F1 that no menu and no handler took shows the help topic of the focused control, else of
  // the window, as the platform's windows do; a window with no topic of its own (a disclaimer)
  // opens the help at its contents, so that the key is never lost.
  if (KeyCode == vbKeyF1 && Shift == 0) {
    const Long topic = focused && focused->HelpContextID() != 0 ? focused->HelpContextID()
                                                                 : HelpContextID();
    host().Help(App::HelpFile(), topic != 0 ? HELP_CONTEXT : HELP_CONTENTS, topic);
    return false;
  }
  return KeyCode != 0;
}

Integer Form::KeyPress(Control* target, Integer KeyAscii) {
  EventScope scope;
  RouteKey(
      target, KeyAscii, [&](Integer& key) { Form_KeyPress(key); },
      [&](Control& c, Integer& key) { RaiseEvent(c.KeyPress, key); });
  return KeyAscii;
}

void Form::KeyUp(Control* target, Integer KeyCode, Integer Shift) {
  EventScope scope;
  RouteKey(
      target, KeyCode, [&](Integer& key) { Form_KeyUp(key, Shift); },
      [&](Control& c, Integer& key) { RaiseEvent(c.KeyUp, key, Shift); });
}

template <class Handler>
void Form::Deliver(Handler handler) {
  EventScope scope;
  if (Enabled()) handler();
}

void Form::UserClick() {
  Deliver([this] { Form_Click(); });
}

void Form::UserDblClick() {
  Deliver([this] { Form_DblClick(); });
}

void Form::UserMouseDown(Integer Button, Integer Shift, Single X, Single Y) {
  Deliver([&] { Form_MouseDown(Button, Shift, X, Y); });
}

void Form::UserMouseMove(Integer Button, Integer Shift, Single X, Single Y) {
  Deliver([&] { Form_MouseMove(Button, Shift, X, Y); });
}

void Form::UserMouseUp(Integer Button, Integer Shift, Single X, Single Y) {
  Deliver([&] { Form_MouseUp(Button, Shift, X, Y); });
}

void Form::Paint() {
  Deliver([this] { Form_Paint(); });
}

void Form::Activate() {
  Deliver([this] { Form_Activate(); });
}

void Form::Deactivate() {
  Deliver([this] { Form_Deactivate(); });
}

bool Form::UserClose() {
  EventScope scope;
  if (unloading_ || !IsLive(this)) return false;
  if (CloseBoxUnloads()) return UnloadForm(*this, vbFormControlMenu);
  // The window's own QueryUnload answers first: a cancel there is its own way out.
  Integer cancel = 0;
  unloading_ = true;
  try {
    Form_QueryUnload(cancel, vbFormControlMenu);
  } catch (...) {
    unloading_ = false;
    throw;
  }
  unloading_ = false;
  if (cancel == 0 && IsLive(this) && Visible()) LeaveAsByEsc();
  return false;
}

void Form::LeaveAsByEsc() {
  bool untaken = KeyDown(nullptr, vbKeyEscape, 0);
  if (untaken && IsLive(this) && Visible()) untaken = KeyPress(nullptr, vbKeyEscape) != 0;
  if (IsLive(this) && Visible()) KeyUp(nullptr, vbKeyEscape, 0);
  if (untaken && IsLive(this) && Visible()) Hide();
}

// --- The live forms -------------------------------------------------------------------------

void KeepFirstLoadAction(std::type_index type, std::function<void(Form&)> action) {
  Reg().firstLoad.emplace_back(type, std::move(action));
}

void RunFirstLoadActions(std::type_index type, Form& form) {
  auto& waiting = Reg().firstLoad;
  if (waiting.empty()) return;
  std::vector<std::function<void(Form&)>> due;
  for (auto it = waiting.begin(); it != waiting.end();) {
    if (it->first == type) {
      due.push_back(std::move(it->second));
      it = waiting.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& action : due) action(form);
}

Form* FindForm(std::type_index type) {
  for (const auto& [t, form] : Reg().owned) {
    if (t == type) return form.get();
  }
  return nullptr;
}

void AdoptForm(std::type_index type, std::unique_ptr<Form> form) {
  Form& f = *form;
  Registry& reg = Reg();
  reg.owned.emplace_back(type, std::move(form));
  EventScope scope;
  f.Form_Load();
  f.loaded_ = true;
  if (!f.observer_) f.observer_ = reg.defaultObserver;
  if (f.observer_) f.observer_->FormLoaded(f);
}

bool UnloadForm(Form& form, Integer mode) {
  EventScope scope;
  if (form.unloading_ || !IsLive(&form)) return false;
  form.unloading_ = true;
  Integer cancel = 0;
  try {
    form.Form_QueryUnload(cancel, mode);
    if (cancel == 0 && form.IsMDIForm()) {
      for (Form* child : Forms()) {
        if (child != &form && child->MDIChild() && !UnloadForm(*child, vbFormMDIForm)) {
          cancel = 1;
          break;
        }
      }
    }
    if (cancel == 0) form.Form_Unload(cancel);
  } catch (...) {
    form.unloading_ = false;
    throw;
  }
  if (cancel != 0) {
    form.unloading_ = false;
    return false;
  }
  form.Hide();
  if (form.observer_) form.observer_->FormUnloaded(form);
  DeferDelete(Release(&form));
  return true;
}

void Unload(Form& form) { UnloadForm(form, vbFormCode); }

std::vector<Form*> Forms() { return Reg().live; }

void UnloadAll() {
  std::vector<std::unique_ptr<Form>> owned;
  for (auto& entry : Reg().owned) owned.push_back(std::move(entry.second));
  Reg().owned.clear();
  Reg().firstLoad.clear();
  for (auto& form : owned) {
    std::erase(Reg().live, form.get());
    DeferDelete(std::move(form));
  }
}

}  // namespace vb
