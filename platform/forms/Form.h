#pragma once
// Forms: windows with controls and event handlers. A program form derives from Form (or
// MDIForm), holds its controls as members, wires their events to its handlers in its
// constructor and overrides the form events it handles:
//
//   class frmAboutForm : public vb::Form {
//   public:
//     frmAboutForm() : Form("frmAbout") { cmdOk.Click = [this] { cmdOk_Click(); }; }
//     vb::CommandButton cmdOk{this, "cmdOk"};
//   private:
//     void Form_Load() override;
//     void cmdOk_Click();
//   };
//   frmAboutForm& frmAbout() { return vb::TheForm<frmAboutForm>(); }
//
// Lifetime: a form exists once. TheForm<F>() creates it on first use (hidden) and runs its
// Form_Load; Unload runs QueryUnload and Unload, hides it and destroys it, so the next use
// creates a fresh one. A handler may unload its own form: destruction waits until the
// outermost event handler has returned (EventScope). Form_Load alone must not unload its form:
// TheForm returns the form it loaded.
//
// Closing: a window's close box and Alt+F4 are one of its ways out, never a way to lose it. Its
// QueryUnload hears first (vbFormControlMenu); one that cancels has taken the window's own way
// out. Otherwise a window whose close ends what it governs (CloseBoxUnloads: the main frame, the
// graph) is unloaded; every other window is left as Esc leaves it (its Cancel button, or its
// key handlers), and hidden when nothing there takes Esc. So a dialog keeps its state, and its
// Form_Load never runs a second time in the middle of what it governs.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Element.h"
#include "platform/forms/Events.h"

namespace vb {

class Control;
class Form;
struct MenuShortcut;

// What a window face watches. Calls arrive as things change; none may wait or call back into
// the forms layer to change anything.
class FormObserver {
public:
  virtual ~FormObserver() = default;
  virtual void FormLoaded(Form&) {}  // Form_Load has run
  virtual void FormChanged(Form&, PropertyId) {}
  // Also for a child window of the frame shown again while it shows: it comes to the front.
  virtual void FormShown(Form&, bool /*modal*/) {}
  virtual void FormHidden(Form&) {}
  virtual void FormUnloaded(Form&) {}  // about to be destroyed
  virtual void FormRefreshed(Form&) {}
  virtual void FocusChanged(Form&, Control* /*focused*/) {}
  virtual void ControlChanged(Control&, PropertyId) {}
  virtual void ListChanged(Control&, ListChange, Integer /*index*/) {}
  // A picture box's drawing changed: runs once per drawn item, so only note that a repaint is due.
  virtual void CanvasChanged(Control&) {}
  virtual void ControlAdded(Control&) {}    // a control array element loaded at run time
  virtual void ControlRemoved(Control&) {}  // a control array element unloaded
};

// The observer every form gets when it is loaded (the window face); nullptr for none. Forms
// already loaded that had the previous default get the new one.
void SetDefaultObserver(FormObserver* observer);

class Form : public Element {
public:
  explicit Form(std::string name);
  ~Form() override;

  // The client area inside the borders, caption and menu bar, in twips.
  Single ScaleWidth() const;
  Single ScaleHeight() const;
  // Sizes the window so that its client area has this size.
  void SetClientSize(Single width, Single height);

  bool KeyPreview() const { return Flag(PropertyId::KeyPreview); }
  void SetKeyPreview(bool v) { Set(PropertyId::KeyPreview, v); }
  Integer WindowState() const { return Small(PropertyId::WindowState); }
  void SetWindowState(Integer v) { Set(PropertyId::WindowState, Long{v}); }
  bool ControlBox() const { return Flag(PropertyId::ControlBox); }
  void SetControlBox(bool v) { Set(PropertyId::ControlBox, v); }
  Integer StartUpPosition() const { return Small(PropertyId::StartUpPosition); }
  void SetStartUpPosition(Integer v) { Set(PropertyId::StartUpPosition, Long{v}); }
  bool MDIChild() const { return Flag(PropertyId::MDIChild); }
  void SetMDIChild(bool v) { Set(PropertyId::MDIChild, v); }

  // Visible = true shows the form modeless, false hides it.
  void SetVisible(bool v);
  // Modeless: shows the form and returns. Modal: shows it through the Host and returns when it
  // has been hidden or unloaded. The first showing raises Form_Resize; every showing of a
  // hidden form raises Form_Activate. A child window of the frame shown while it shows comes to
  // the front of the frame (its observer hears of a showing).
  void Show(Integer modal = vbModeless);
  // Whether the form has been shown at least once since it was loaded.
  bool HasBeenShown() const { return shown_; }
  void Hide();
  void Refresh();
  void SetFocus();
  // Prints an image of the form through the window face's handler (headless: nothing).
  void PrintForm();
  static inline std::function<void(Form&)> PrintFormHandler;

  Control* ActiveControl() const { return active_; }
  // The controls in creation order (array elements loaded at run time last).
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(std::string_view name, Integer index = -1) const;

  void SetObserver(FormObserver* observer) { observer_ = observer; }
  FormObserver* Observer() const { return observer_; }

  // --- A person's actions, for the window face and tests ----------------------------------
  // Keys go to `target`, or to the focused control when it is nullptr. A menu item's shortcut
  // runs the item and takes the key; Enter runs the Default button (but in a folder list, whose
  // own key it is) and Esc the Cancel button (and take the key); a child of the multiple-document frame also runs the frame's menu
  // shortcuts. Otherwise, with KeyPreview set (or when no control has the focus), the
  // form's handler sees the key first and may set it to 0 to swallow it; then the control.
  // Alt+F4 closes the window as its close box does (UserClose), a child window of the frame too.
  // KeyDown returns false when the key was taken, also when a handler set it to 0 (the face
  // then sends no KeyPress and the widget never sees it). KeyPress returns the character as
  // the handlers left it: 0 when swallowed, another code when they changed it.
  bool KeyDown(Control* target, Integer KeyCode, Integer Shift);
  // While a Cancel button's Click runs because Esc was pressed (not a click, nor its access
  // key): a handler that would end a long piece of work at once may ask first.
  static bool PressedByEsc();
  Integer KeyPress(Control* target, Integer KeyAscii);
  void KeyUp(Control* target, Integer KeyCode, Integer Shift);
  // The control Tab (or, backward, Shift+Tab) moves the focus to from `from` (nullptr: from
  // before the first, or after the last): the next in TabIndex order, round the form, that is a
  // tab stop, can take the focus and lies in sight (not wholly outside its window or frame).
  // A group of option buttons (those of one container) is one stop, entered at its selected
  // option, or at its first while none is selected. nullptr when there is none.
  Control* NextTabStop(const Control* from, bool backward = false) const;
  // Moves the focus as Tab (or Shift+Tab) does; returns the control, or nullptr for none.
  Control* MoveFocusOn(bool backward = false);
  // Sets the tab order: the controls named, in that order, before all others, which keep their
  // order among themselves.
  void SetTabOrder(const std::vector<Control*>& first);
  // Alt and a letter (upper case), as a person presses it. The reachable button, check box,
  // option button, label or frame whose caption marks the letter acts as its access key does:
  // a button is clicked, a check box toggled, an option chosen, each taking the focus; a label
  // gives the focus to the next control of the tab order that takes it (the box it leads), a
  // frame to its first control. False when no control of the form has the letter.
  bool PressAccessKey(char letter);
  // The reachable menu of the form's menu bar that Alt and the letter opens: the one whose
  // caption marks the letter, else one whose caption has no mark and begins with it (as the
  // program's platform opens such a menu). nullptr when none has it.
  Control* AccessKeyMenu(char letter) const;
  // On the form's background.
  void UserClick();
  void UserDblClick();
  void UserMouseDown(Integer Button, Integer Shift, Single X, Single Y);
  void UserMouseMove(Integer Button, Integer Shift, Single X, Single Y);
  void UserMouseUp(Integer Button, Integer Shift, Single X, Single Y);
  void Paint();
  void Activate();
  void Deactivate();
  // The close box (also Alt+F4): QueryUnload (vbFormControlMenu); unless it cancels, Unload for
  // a window whose close box unloads it, else the window's Esc road (see Closing above). True
  // when the form was unloaded.
  bool UserClose();

protected:
  virtual void Form_Load() {}
  virtual void Form_Unload(Integer& /*Cancel*/) {}
  virtual void Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {}
  virtual void Form_Resize() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  virtual void Form_KeyDown(Integer& /*KeyCode*/, Integer /*Shift*/) {}
  virtual void Form_KeyPress(Integer& /*KeyAscii*/) {}
  virtual void Form_KeyUp(Integer& /*KeyCode*/, Integer /*Shift*/) {}
  virtual void Form_MouseDown(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {}
  virtual void Form_MouseMove(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {}
  virtual void Form_MouseUp(Integer /*Button*/, Integer /*Shift*/, Single /*X*/, Single /*Y*/) {}
  virtual void Form_Paint() {}
  virtual bool IsMDIForm() const { return false; }
  // Whether the close box unloads the window (the program's main windows, whose Unload ends what
  // they hold) rather than leaving it as Esc does. The frame's does.
  virtual bool CloseBoxUnloads() const { return IsMDIForm(); }

  const PropertyValue& DefaultValue(PropertyId id) const override;
  void PropertyChanged(PropertyId id) override;
  void Resized() override;

private:
  friend class Control;
  friend class ControlArrayBase;
  friend bool UnloadForm(Form& form, Integer mode);
  friend void AdoptForm(std::type_index type, std::unique_ptr<Form> form);

  void AddControl(Control* control);
  void RemoveControl(Control* control);
  void ChangeFocus(Control* control);
  bool HasMenuBar() const;
  // Where the control stands in the tab order (TabIndex, then creation order).
  std::pair<Integer, std::ptrdiff_t> TabPosition(const Control* control) const;
  // Whether some of the control lies inside its window's client area and inside each frame
  // that holds it.
  bool InSight(const Control* control) const;
  // An arrow key in an option button: the focus moves to the previous or next option of its
  // group (round the group) and selects it, as a click does. False when `from` is no option or
  // the key no arrow.
  bool MoveInGroup(Control* from, Integer KeyCode);
  // A window opening with the keyboard in an option group has it on the group's chosen option,
  // whatever option the keyboard was left on when the window was last closed (the program may
  // have chosen another since, as a dialog shown on a stored setting does).
  void KeyboardOnChosenOption();
  // An arrow key on a command button or a check box: the focus moves as Tab (Down, Right) or
  // Shift+Tab (Up, Left) moves it, to a stop in sight, or stays where none is. False when
  // `from` is no button or check box, or the key no arrow.
  bool MoveFromButton(Control* from, Integer KeyCode);
  // The close box of a window it does not unload: Esc as a person presses it in the window, and
  // the window hidden when nothing there took the key.
  void LeaveAsByEsc();
  // Runs the menu item whose shortcut this is; false when none has it.
  bool PressMenuShortcut(const MenuShortcut& pressed);
  // Runs a form event for a person's action while the form is enabled.
  template <class Handler>
  void Deliver(Handler handler);
  // The key's route past the menus and the Default and Cancel buttons.
  template <class FormHandler, class ControlHandler>
  void RouteKey(Control* target, Integer& key, FormHandler toForm, ControlHandler toControl);

  std::vector<Control*> controls_;
  Control* active_ = nullptr;
  FormObserver* observer_ = nullptr;
  bool loaded_ = false;     // Form_Load has run
  bool shown_ = false;      // shown at least once
  bool unloading_ = false;  // between QueryUnload and destruction
};

// A multiple-document frame. Unloading it first unloads its children (the forms whose MDIChild
// is set), each with UnloadMode vbFormMDIForm; a child that cancels stops it.
class MDIForm : public Form {
public:
  using Form::Form;

protected:
  virtual void MDIForm_Load() {}
  virtual void MDIForm_Unload(Integer& /*Cancel*/) {}
  virtual void MDIForm_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {}

  void Form_Load() final { MDIForm_Load(); }
  void Form_Unload(Integer& Cancel) final { MDIForm_Unload(Cancel); }
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) final {
    MDIForm_QueryUnload(Cancel, UnloadMode);
  }
  bool IsMDIForm() const final { return true; }
};

// --- The live forms -------------------------------------------------------------------------
Form* FindForm(std::type_index type);
// Keeps a new form as the one of its type and runs its Form_Load.
void AdoptForm(std::type_index type, std::unique_ptr<Form> form);

// Runs the actions kept for a form type on its form just loaded, once (see WhenFirstLoaded).
void RunFirstLoadActions(std::type_index type, Form& form);
// Keeps an action for the first form of a type loaded from now on.
void KeepFirstLoadAction(std::type_index type, std::function<void(Form&)> action);

// The form of type F, created (hidden) and loaded on first use.
template <class F>
F& TheForm() {
  static_assert(std::is_base_of_v<Form, F>, "TheForm needs a form class");
  if (Form* existing = FindForm(typeid(F))) return static_cast<F&>(*existing);
  auto made = std::make_unique<F>();
  F& form = *made;
  AdoptForm(typeid(F), std::move(made));
  RunFirstLoadActions(typeid(F), form);
  return form;
}

// Runs action on the form of type F once it is loaded: at once when it is loaded already,
// otherwise right after its Form_Load when something first uses it. A program that may never
// show a form sets it up this way without building it for nothing.
template <class F>
void WhenFirstLoaded(std::function<void(F&)> action) {
  static_assert(std::is_base_of_v<Form, F>, "WhenFirstLoaded needs a form class");
  if (Form* existing = FindForm(typeid(F))) {
    action(static_cast<F&>(*existing));
    return;
  }
  KeepFirstLoadAction(typeid(F),
                      [action = std::move(action)](Form& f) { action(static_cast<F&>(f)); });
}

// QueryUnload (vbFormCode), then Unload; unless cancelled the form is hidden and destroyed.
void Unload(Form& form);
// QueryUnload and Unload with the given UnloadMode; false when cancelled or already unloading.
bool UnloadForm(Form& form, Integer mode);
// The loaded forms in creation order.
std::vector<Form*> Forms();
// Drops every form, and the actions waiting for forms, without running its handlers (tests
// start afresh).
void UnloadAll();

}  // namespace vb
