#include "frontend/qt/QtFace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include "frontend/qt/ControlViews.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/Printing.h"
#include "platform/host/Host.h"

namespace face {

QtFace& QtFace::Instance() {
  static QtFace* face = new QtFace;  // lives as long as the process: forms may outlive Qt
  return *face;
}

void QtFace::Install() {
  if (installed_) return;
  installed_ = true;
  vb::SetDefaultObserver(this);
  for (vb::Form* form : vb::Forms()) {
    if (form->Observer() == nullptr) form->SetObserver(this);
    if (form->Observer() != this) continue;
    FormView& view = ViewOf(*form);
    if (form->Visible()) view.Shown(false);
  }
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusMoved(now); });
  vb::Form::PrintFormHandler = [](vb::Form& form) { PrintFormImage(form); };
}

void QtFace::Uninstall() {
  if (!installed_) return;
  installed_ = false;
  vb::Form::PrintFormHandler = nullptr;
  disconnect(qApp, nullptr, this, nullptr);
  qApp->removeEventFilter(this);
  vb::SetDefaultObserver(nullptr);
  for (vb::Form* form : vb::Forms()) {
    if (form->Observer() == this) form->SetObserver(nullptr);
  }
  auto views = std::move(views_);
  views_.clear();
  for (auto& [form, view] : views) delete view;
  controlWidgets_.clear();
  formWidgets_.clear();
  modalLoops_.clear();
}

FormView& QtFace::ViewOf(vb::Form& form) {
  if (FormView* view = FindView(form)) return *view;
  if (form.Observer() == nullptr) form.SetObserver(this);
  auto* view = new FormView(*this, form);
  views_[&form] = view;
  return *view;
}

FormView* QtFace::FindView(const vb::Form& form) const {
  const auto it = views_.find(&form);
  return it == views_.end() ? nullptr : it->second;
}

FormView* QtFace::FrameView() {
  for (vb::Form* form : vb::Forms()) {
    if (dynamic_cast<vb::MDIForm*>(form) == nullptr) continue;
    FormView& view = ViewOf(*form);
    view.EnsureBuilt();
    return &view;
  }
  return nullptr;
}

FormView* QtFace::FindFrameView() const {
  for (vb::Form* form : vb::Forms()) {
    if (dynamic_cast<vb::MDIForm*>(form)) return FindView(*form);
  }
  return nullptr;
}

// --- Ending and failures ---------------------------------------------------------------------

void QtFace::Failed(std::exception_ptr error) {
  std::string report;
  try {
    std::rethrow_exception(error);
  } catch (const vb::ProgramEnd&) {
  } catch (const vb::Error& e) {
    report = "Run-time error '" + std::to_string(e.Number()) + "':\r\n\r\n" + e.Description();
  } catch (const std::exception& e) {
    report = std::string("Run-time error:\r\n\r\n") + e.what();
  }
  // An error nobody handled ends the program after saying so.
  if (!report.empty()) {
    try {
      vb::MsgBox(report, vb::vbCritical);
    } catch (...) {
    }
  }
  EndProgram();
}

void QtFace::EndProgram() {
  if (ending_) return;
  ending_ = true;
  for (QEventLoop* loop : modalLoops_) loop->quit();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
      dialog->reject();
    }
  }
  if (mainLoop_) QCoreApplication::exit(0);
}

void QtFace::ThrowIfEnding() const {
  if (ending_) throw vb::ProgramEnd();
}

int QtFace::Exec() {
  if (ending_) return 0;
  mainLoop_ = true;
  const int code = QApplication::exec();
  mainLoop_ = false;
  return code;
}

// --- Widgets of the forms --------------------------------------------------------------------

void QtFace::Register(QWidget* widget, ControlView* control) {
  controlWidgets_[widget] = control;
  ForgetWhenDestroyed(widget);
}

void QtFace::Register(QWidget* widget, FormView* form) {
  formWidgets_[widget] = form;
  ForgetWhenDestroyed(widget);
}

// A widget Qt deletes along with its parent (the controls of a frame whose view went first, when
// a window is dropped) is never unregistered by its own view, whose pointer to it is cleared by
// then. Left registered, its address would name a view long gone once a new widget (a message
// box's button, say) is made there, and the first focus change to it would follow that view.
void QtFace::ForgetWhenDestroyed(QWidget* widget) {
  const QWidget* address = widget;
  connect(widget, &QObject::destroyed, this, [this, address] {
    controlWidgets_.erase(address);
    formWidgets_.erase(address);
  });
}

void QtFace::Unregister(QWidget* widget) {
  controlWidgets_.erase(widget);
  formWidgets_.erase(widget);
}

bool QtFace::Owner(QObject* object, FormView*& form, ControlView*& control) const {
  form = nullptr;
  control = nullptr;
  for (QObject* o = object; o; o = o->parent()) {
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget) continue;
    if (const auto c = controlWidgets_.find(widget); c != controlWidgets_.end()) {
      control = c->second;
      form = &control->Form();
      return !form->Dead();
    }
    if (const auto f = formWidgets_.find(widget); f != formWidgets_.end()) {
      form = f->second;
      return !form->Dead();
    }
    // Menus and pop-up windows keep their keys.
    if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget) || widget->isWindow()) {
      return false;
    }
  }
  return false;
}

void QtFace::FocusMoved(QWidget* now) {
  if (Syncing() || ending_ || !now) return;
  FormView* form = nullptr;
  ControlView* view = nullptr;
  // A menu bar has the keyboard while a person walks its menus. A window given the keyboard
  // back after its bar's walk ended elsewhere (a dialog opened from it) would leave it there,
  // where no key but the bar's own reaches the window: its focus control takes it instead.
  if (auto* bar = qobject_cast<QMenuBar*>(now);
      bar && !bar->activeAction() && !QApplication::activePopupWidget()) {
    const auto window = formWidgets_.find(bar->window());
    if (window != formWidgets_.end() && !window->second->Dead()) window->second->FocusSoon();
    return;
  }
  if (!Owner(now, form, view) || !view || view->Dead()) return;
  // A window the program hides passes the focus on among its own widgets as it goes: that is
  // no person's move, and the form keeps the control it had.
  if (!form->Showing() || !now->isVisible()) return;
  vb::Control& control = view->Model();
  if (&control == control.Parent().ActiveControl() || !control.CanFocus()) return;
  // A press on a button gives it the keyboard before the button sees the press. When the box
  // left then answers with a message, the release goes to the message while it waits, and the
  // press would never become a click: once the message is answered, and the keyboard still on
  // the button, the button is clicked, as the person meant.
  const bool pressed = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
  QPointer<ControlView> guard(view);
  QPointer<QAbstractButton> button(qobject_cast<QAbstractButton*>(now));
  Deliver([&] { control.SetFocus(); });
  if (!button || !pressed || (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0 ||
      ending_ || !guard || guard->Dead() ||
      control.Kind() != vb::ControlKind::CommandButton ||
      control.Parent().ActiveControl() != &control) {
    return;
  }
  // The press reaches the button after this returns; its release, when it comes after all,
  // makes the click itself.
  QTimer::singleShot(0, button.data(), [button] {
    if (!button || !button->isDown() || !button->isVisible() || !button->isEnabled()) return;
    button->setDown(false);
    button->click();
  });
}

bool QtFace::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    // Alt as the program's own keys told it, in their order: the window manager's Alt+F4 keeps
    // the F4 to itself, and its close request comes while Alt is held, or (the manager being
    // slower than the hand) just after Alt, with no other key between.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Alt) {
      altDown_ = type == QEvent::KeyPress;
      if (altDown_) {
        altReleased_.invalidate();
      } else {
        altReleased_.start();
      }
    } else {
      altDown_ = (key.modifiers() & Qt::AltModifier) != 0;
      altReleased_.invalidate();
    }
  } else if (type == QEvent::MouseButtonPress) {
    altDown_ = (static_cast<const QMouseEvent&>(*event).modifiers() & Qt::AltModifier) != 0;
    altReleased_.invalidate();
  }
  if (type == QEvent::ShortcutOverride && !ending_) {
    // Alt and a letter in a form's window is the form's access key, not a shortcut of whatever
    // widget registered the letter: it comes as a key press, and RouteKey finds its control.
    FormView* form = nullptr;
    ControlView* control = nullptr;
    if (AccessLetter(static_cast<const QKeyEvent&>(*event)) && Owner(watched, form, control)) {
      event->accept();
      return true;
    }
    return false;
  }
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || event == resent_ || ending_) {
    return false;
  }
  return RouteKey(watched, event);
}

char QtFace::AccessLetter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier))) return 0;
  const int code = key.key();
  if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
    return static_cast<char>(code);
  }
  return 0;
}

// The window in front takes Alt and a letter first: its buttons, check boxes, options, labels
// and frames, then its menus; a child window of the frame then leaves it to the frame's menus.
// The windows behind it never see it.
bool QtFace::PressAccessKey(FormView& form, char letter) {
  FormView* front = &form;
  if (form.IsFrame()) {
    if (FormView* child = form.ActiveChild()) front = child;
  }
  QPointer<FormView> guard(front);
  bool took = false;
  Deliver([&] { took = front->Model().PressAccessKey(letter); });
  if (took || !guard || guard->Dead() || ending_) return true;
  if (vb::Control* menu = front->Model().AccessKeyMenu(letter)) return front->OpenMenu(*menu);
  if (front != &form || front->InFrame()) {
    FormView* frame = FindFrameView();
    if (frame && frame != front && !frame->Dead()) {
      if (vb::Control* menu = frame->Model().AccessKeyMenu(letter)) return frame->OpenMenu(*menu);
    }
  }
  return false;
}

namespace {

// Ctrl+A selects the text of the box that has the keyboard, whatever a window's menus bind to
// the key: a person selecting what was typed there never leaves the box.
bool SelectsAll(const QKeyEvent& key) { return key.matches(QKeySequence::SelectAll); }

// Whether the key edits the text of the entry that has it: a character typed (with or without
// Shift), Backspace, Delete, Home and End, Left or Right where the caret can still move, and
// Ctrl+A. A window that reads keys before its controls leaves these to the entry; other keys
// with Ctrl or Alt, and the function keys, keep their meaning for the window.
bool EditsText(QObject* receiver, const QKeyEvent& key) {
  auto* line = qobject_cast<QLineEdit*>(receiver);
  auto* plain = qobject_cast<QPlainTextEdit*>(receiver);
  auto* rich = qobject_cast<QTextEdit*>(receiver);
  auto* combo = qobject_cast<QComboBox*>(receiver);
  if (combo && combo->isEditable()) line = combo->lineEdit();
  const bool editable = (line && !line->isReadOnly()) || (plain && !plain->isReadOnly()) ||
                        (rich && !rich->isReadOnly());
  if (SelectsAll(key)) return line || plain || rich;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (!editable && !combo) return false;
  const QString text = key.text();
  if (!text.isEmpty() && text.at(0).isPrint()) return true;  // a character, also a space
  if (!editable) return false;  // a list-only combo box takes only characters (to find entries)
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const bool left = key.key() == Qt::Key_Left;
      if (line) {
        if (line->hasSelectedText() && !(key.modifiers() & Qt::ShiftModifier)) return true;
        return left ? line->cursorPosition() > 0 : line->cursorPosition() < line->text().size();
      }
      const QTextCursor cursor = plain ? plain->textCursor() : rich->textCursor();
      if (cursor.hasSelection() && !(key.modifiers() & Qt::ShiftModifier)) return true;
      return left ? !cursor.atStart() : !cursor.atEnd();
    }
    default: return false;
  }
}

}  // namespace

// A key goes to the model first (menu shortcuts, Default and Cancel buttons, KeyPreview, the
// control's handlers); what the model leaves reaches the widget afterwards.
bool QtFace::RouteKey(QObject* receiver, QEvent* event) {
  FormView* form = nullptr;
  ControlView* control = nullptr;
  if (!Owner(receiver, form, control)) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  vb::Form& model = form->Model();
  vb::Control* target = control ? &control->Model() : nullptr;
  const vb::Integer code = KeyCodeOf(key.key(), key.modifiers());
  const vb::Integer shift = ShiftOf(key.modifiers());
  QPointer<FormView> view(form);
  QPointer<QObject> widget(receiver);
  const auto gone = [&] { return !view || view->Dead() || !widget || ending_; };
  // A key that edits the entry's text goes to the entry alone, past the form's preview (and
  // Ctrl+A past the menus' shortcuts).
  vb::Control* const entry =
      target && (model.KeyPreview() || SelectsAll(key)) && EditsText(receiver, key) ? target
                                                                                    : nullptr;
  const auto toEntry = [&](auto& handler, vb::Integer& value, auto... more) {
    Deliver([&] {
      vb::EventScope scope;
      if (entry->Reachable()) vb::RaiseEvent(handler, value, more...);
    });
  };

  if (event->type() == QEvent::KeyRelease) {
    vb::Integer up = code;
    if (code != 0 && entry) {
      toEntry(entry->KeyUp, up, shift);
    } else if (code != 0) {
      Deliver([&] { model.KeyUp(target, code, shift); });
    }
  } else if (const char letter = AccessLetter(key)) {
    // Alt and a letter that no control and no menu takes is still the window's key (its key
    // preview may use it), but never a character typed into the box that has the keyboard.
    if (!PressAccessKey(*form, letter) && code != 0 && !gone()) {
      Deliver([&] { model.KeyDown(target, code, shift); });
    }
    return Taken(event);
  } else if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
             (shift & (vb::vbCtrlMask | vb::vbAltMask)) == 0) {
    // Tab and Shift+Tab walk the form's tab order, forward and back.
    const bool back = key.key() == Qt::Key_Backtab || (shift & vb::vbShiftMask) != 0;
    Deliver([&] { model.MoveFocusOn(back); });
    return Taken(event);
  } else {
    bool pass = true;
    if (code != 0 && entry) {
      vb::Integer down = code;
      toEntry(entry->KeyDown, down, shift);
      pass = down != 0;
    } else if (code != 0) {
      Deliver([&] { pass = model.KeyDown(target, code, shift); });
    }
    if (!pass || gone()) return Taken(event);
    const std::string typed = FromQt(key.text().left(1));
    if (typed.size() == 1 && typed[0] != 0) {
      const auto ascii = static_cast<vb::Integer>(static_cast<unsigned char>(typed[0]));
      vb::Integer result = ascii;
      if (entry) {
        toEntry(entry->KeyPress, result);
      } else {
        Deliver([&] { result = model.KeyPress(target, ascii); });
      }
      if (result == 0 || gone()) return Taken(event);
      if (result != ascii) {
        // A handler changed the character: the widget gets the changed one instead.
        const QString text = ToQt(std::string(1, static_cast<char>(result)));
        QKeyEvent changed(QEvent::KeyPress, 0, key.modifiers(), text);
        QCoreApplication::sendEvent(widget, &changed);
        return Taken(event);
      }
    }
  }
  if (gone()) return Taken(event);
  // The widget and its parents see the key as Qt would have given it to them.
  QEvent* previous = resent_;
  resent_ = event;
  QCoreApplication::sendEvent(widget, event);
  resent_ = previous;
  return Taken(event);
}

// Done with the key: Qt must not offer it to the receiver's parents again.
bool QtFace::Taken(QEvent* event) {
  event->accept();
  return true;
}

QStringList QtFace::WriteScreenshots(const QString& folder) {
  QCoreApplication::sendPostedEvents();  // pending repaints and layouts first
  QDir().mkpath(folder);
  QStringList written;
  for (vb::Form* form : vb::Forms()) {
    FormView* view = FindView(*form);
    if (!view || !view->Showing() || !view->Built()) continue;
    const QString path = QDir(folder).filePath(ToQt(form->Name()) + QStringLiteral(".png"));
    // Written whole or not at all.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && view->Grab().save(&file, "PNG") && file.commit()) {
      written << path;
    }
  }
  return written;
}

// --- From the model --------------------------------------------------------------------------

void QtFace::FormLoaded(vb::Form& form) {
  Sync sync;
  FormView& view = ViewOf(form);
  if (form.Visible() && !view.Showing()) view.Shown(false);  // shown by its own Form_Load
}

void QtFace::FormChanged(vb::Form& form, vb::PropertyId id) {
  Sync sync;
  if (FormView* view = FindView(form)) view->Changed(id);
}

void QtFace::FormShown(vb::Form& form, bool modal) {
  Sync sync;
  ViewOf(form).Shown(modal);
}

void QtFace::FormHidden(vb::Form& form) {
  Sync sync;
  if (FormView* view = FindView(form)) view->Hidden();
}

void QtFace::FormUnloaded(vb::Form& form) {
  Sync sync;
  const auto it = views_.find(&form);
  if (it == views_.end()) return;
  FormView* view = it->second;
  views_.erase(it);
  view->Unloaded();
}

void QtFace::FormRefreshed(vb::Form& form) {
  Sync sync;
  if (FormView* view = FindView(form)) view->Refreshed();
}

void QtFace::FocusChanged(vb::Form& form, vb::Control* focused) {
  Sync sync;
  if (FormView* view = FindView(form)) view->FocusChanged(focused);
}

void QtFace::ControlChanged(vb::Control& control, vb::PropertyId id) {
  Sync sync;
  if (FormView* view = FindView(control.Parent())) view->ControlChanged(control, id);
}

void QtFace::ListChanged(vb::Control& control, vb::ListChange change, vb::Integer index) {
  Sync sync;
  if (FormView* view = FindView(control.Parent())) view->ListChanged(control, change, index);
}

void QtFace::CanvasChanged(vb::Control& control) {
  if (FormView* view = FindView(control.Parent())) view->CanvasChanged(control);
}

void QtFace::ControlAdded(vb::Control& control) {
  Sync sync;
  if (FormView* view = FindView(control.Parent())) view->ControlAdded(control);
}

void QtFace::ControlRemoved(vb::Control& control) {
  Sync sync;
  if (FormView* view = FindView(control.Parent())) view->ControlRemoved(control);
}

}  // namespace face
