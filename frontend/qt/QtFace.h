#pragma once
// The binding of the forms layer to Qt Widgets. It watches every form (as the forms layer's
// default observer): a form gets its window when it is first shown, property changes reach the
// widgets, and a person's actions on the widgets reach the model's user entry points, so the
// model's firing rules hold. The binding goes by control kind; no form needs code of its own.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/forms/Forms.h"

class QEvent;
class QKeyEvent;
class QEventLoop;
class QWidget;

namespace face {

class ControlView;
class FormView;

class QtFace : public QObject, public vb::FormObserver {
public:
  static QtFace& Instance();

  // Starts watching: every form loaded now or later gets a view, keys are routed, PrintForm
  // prints. Needs a QApplication.
  void Install();
  // Stops watching and drops every window (before the QApplication goes).
  void Uninstall();

  // The view of a form, made (and the form watched) when there is none yet.
  FormView& ViewOf(vb::Form& form);
  // The view of a form; nullptr when it has none.
  FormView* FindView(const vb::Form& form) const;
  // The multiple-document frame's view (the loaded MDIForm), built; nullptr when none is loaded.
  FormView* FrameView();
  // The frame's view if it has one, without building it.
  FormView* FindFrameView() const;

  // Runs a person's action in the model. A run-time error is reported as the program's own
  // would be and ends the program; End ends it. Nothing runs once the program is ending.
  template <class Action>
  void Deliver(Action&& action) {
    if (ending_) return;
    vb::EventScope scope;
    try {
      action();
    } catch (...) {
      Failed(std::current_exception());
    }
  }

  // Ending the program: every modal loop and dialog closes, the main loop stops.
  void EndProgram();
  bool Ending() const { return ending_; }
  // Code waiting in a dialog or modal loop unwinds with ProgramEnd once the program is ending.
  void ThrowIfEnding() const;
  // Runs the main event loop until the program ends.
  int Exec();
  // Forgets an earlier end (tests run several programs in one process).
  void ResetEnding() { ending_ = false; }

  // Modal loops in progress, innermost last; EndProgram closes them.
  void PushModalLoop(QEventLoop* loop) { modalLoops_.push_back(loop); }
  void PopModalLoop() { modalLoops_.pop_back(); }

  // True while the face itself updates widgets from the model: widget signals raised then are
  // echoes of the model, not a person's actions.
  bool Syncing() const { return syncing_ > 0; }
  class Sync {
  public:
    Sync() { ++Instance().syncing_; }
    ~Sync() { --Instance().syncing_; }
    Sync(const Sync&) = delete;
    Sync& operator=(const Sync&) = delete;
  };

  // The widgets that belong to forms, for routing keys and focus.
  void Register(QWidget* widget, ControlView* control);
  void Register(QWidget* widget, FormView* form);
  void Unregister(QWidget* widget);
  // Whether a widget at this address is registered (the address is only compared).
  bool Registered(const QWidget* widget) const {
    return controlWidgets_.count(widget) > 0 || formWidgets_.count(widget) > 0;
  }

  // Whether a close request from the window system comes with Alt held: the window manager's
  // Alt+F4, which closes the window that has the keyboard, rather than a click on a close box.
  bool AltDown() const {
    return altDown_ || (altReleased_.isValid() && altReleased_.elapsed() < kAltCloseMs);
  }

  // Writes "<form name>.png" for every shown form into the folder; returns the files written.
  QStringList WriteScreenshots(const QString& folder);

  // --- FormObserver -----------------------------------------------------------------------
  void FormLoaded(vb::Form& form) override;
  void FormChanged(vb::Form& form, vb::PropertyId id) override;
  void FormShown(vb::Form& form, bool modal) override;
  void FormHidden(vb::Form& form) override;
  void FormUnloaded(vb::Form& form) override;
  void FormRefreshed(vb::Form& form) override;
  void FocusChanged(vb::Form& form, vb::Control* focused) override;
  void ControlChanged(vb::Control& control, vb::PropertyId id) override;
  void ListChanged(vb::Control& control, vb::ListChange change, vb::Integer index) override;
  void CanvasChanged(vb::Control& control) override;
  void ControlAdded(vb::Control& control) override;
  void ControlRemoved(vb::Control& control) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QtFace() = default;
  void Failed(std::exception_ptr error);
  // The form and control a widget belongs to (walking up to its parents).
  bool Owner(QObject* object, FormView*& form, ControlView*& control) const;
  bool RouteKey(QObject* receiver, QEvent* event);
  // The upper-case letter or digit of Alt and that key (without Ctrl); 0 for any other key.
  static char AccessLetter(const QKeyEvent& key);
  // Alt and the letter in the form's window: true when a control or a menu took it.
  bool PressAccessKey(FormView& form, char letter);
  static bool Taken(QEvent* event);
  void FocusMoved(QWidget* now);
  // Unregisters the widget when it goes, whoever deletes it.
  void ForgetWhenDestroyed(QWidget* widget);

  bool installed_ = false;
  bool ending_ = false;
  bool mainLoop_ = false;
  bool altDown_ = false;
  QElapsedTimer altReleased_;  // running from Alt's release until another key or a click
  static constexpr qint64 kAltCloseMs = 1000;
  int syncing_ = 0;
  QEvent* resent_ = nullptr;  // a key handed on to its widget: not routed again
  std::unordered_map<const vb::Form*, FormView*> views_;
  std::unordered_map<const QWidget*, ControlView*> controlWidgets_;
  std::unordered_map<const QWidget*, FormView*> formWidgets_;
  std::vector<QEventLoop*> modalLoops_;
};

}  // namespace face
