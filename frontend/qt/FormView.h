#pragma once
// The window of one form: a top-level window, a child window of the multiple-document frame,
// or that frame itself. Built when the form is first shown; its controls get their views then.
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>
#include <unordered_map>

#include "frontend/qt/MouseRouting.h"
#include "platform/forms/Forms.h"

class QEventLoop;

namespace face {

class ControlView;
class FormView;
class QtFace;

// The form's window; it tells the form of closing, resizing, moving and activation.
class FormWindow : public QMainWindow {
public:
  explicit FormWindow(FormView& view) : view_(view) {}
  QSize sizeHint() const override { return requested_; }
  // The size the model asked for; a different size comes from the person.
  void Request(QSize size) { requested_ = size; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  FormView& view_;
  QSize requested_;
};

class FormView : public QObject {
public:
  FormView(QtFace& face, vb::Form& form);
  ~FormView() override;

  vb::Form& Model() const { return form_; }
  QtFace& Face() const { return face_; }
  // The form has been unloaded: its window is going and the model must not be touched.
  bool Dead() const { return dead_; }
  bool IsFrame() const;
  QMdiArea* MdiArea() const { return mdi_; }
  // Whether the form shows as a child window inside the frame.
  bool InFrame() const { return sub_ != nullptr; }
  // The frame's child window in front (the active one), shown; nullptr for none.
  FormView* ActiveChild() const;
  // Opens a menu of the form's menu bar from the keyboard, its first item highlighted, as Alt
  // and its letter does; a menu without items runs. False when it is not on the bar.
  bool OpenMenu(const vb::Control& menu);

  // Builds the window and the controls' widgets (once).
  void EnsureBuilt();
  bool Built() const { return window_ != nullptr; }
  // The top-level widget shown for the form (the frame's child window for an MDI child).
  QWidget* Outer() const;
  QWidget* Client() const { return client_; }
  // Whether the model shows the form.
  bool Showing() const { return showing_; }

  ControlView* ViewOf(const vb::Control* control) const;
  // The widget a control's widget goes into, and the pixel rectangle it takes there.
  QWidget* ContainerWidget(const vb::Control& control) const;
  QPointF ContainerPoint(const vb::Control& control, double x, double y) const;
  QRect PlaceOf(const vb::Control& control) const;
  // Places again the controls inside a container (its scale or size changed).
  void PlaceChildren(const vb::Control& container);

  // From the observer.
  void Shown(bool modal);
  void Hidden();
  void Unloaded();
  void Changed(vb::PropertyId id);
  void ControlChanged(vb::Control& control, vb::PropertyId id);
  void ListChanged(vb::Control& control, vb::ListChange change, vb::Integer index);
  void CanvasChanged(vb::Control& control);
  void FocusChanged(vb::Control* focused);
  void ControlAdded(vb::Control& control);
  void ControlRemoved(vb::Control& control);
  void Refreshed();

  // A modal showing waits in this loop until the form is hidden.
  void SetModalLoop(QEventLoop* loop) { modalLoop_ = loop; }
  // The form's client area (or whole frame) as an image.
  QImage Grab();

  // Gives the keyboard to the form's focus control once its window is on screen: the one it has
  // now, or with `latest` the one it has then.
  void FocusSoon(bool latest = false);

  // From the window: a person's actions.
  void UserClose();
  void UserResized();
  void UserMoved();
  void UserStateChanged();
  void UserActivated(bool active);

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void MakeView(vb::Control& control);
  void BuildControl(vb::Control& control);
  void BuildMenus();
  void AddMenu(vb::Control& control, bool runTime);
  void Restack();
  // Gives the keyboard back to the window that had it before this one showed (else to the
  // main window or another window on screen), unless a window on screen has it.
  void ReturnKeyboard(bool now);
  // Marks the widget's window so that the focused control draws its focus.
  static void ShowFocus(QWidget* widget);
  // Grows the frame to hold its largest child window, within the screen.
  void FitChildren();
  // The form takes the client size its window was given here.
  void TakeClientSize(QSize client);
  void SetTabOrder();
  void ApplyGeometry();
  void ApplyCaption();
  void ApplyColors();
  // The client size in pixels the model asks for.
  QSize ClientPixels() const;
  template <class Action>
  void Act(Action&& action);

  QtFace& face_;
  vb::Form& form_;
  bool dead_ = false;
  bool showing_ = false;
  bool modal_ = false;
  bool justShown_ = false;
  bool taking_ = false;  // the form takes its window's size: nothing to lay out
  QPointer<FormWindow> window_;
  QPointer<QMdiSubWindow> sub_;
  QPointer<QWidget> client_;  // the form's client area (the document area for the frame)
  QPointer<QMdiArea> mdi_;
  QPointer<QWidget> opener_;  // the window that had the keyboard when this one was shown
  QEventLoop* modalLoop_ = nullptr;
  MouseState mouse_;
  std::unordered_map<const vb::Control*, std::unique_ptr<ControlView>> views_;
};

}  // namespace face
