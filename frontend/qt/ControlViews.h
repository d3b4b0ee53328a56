#pragma once
// The widget of each kind of control. A view shows the control's properties on its widget and
// hands a person's actions on it to the control's user entry points; which view a control gets
// depends on its kind alone.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <memory>

#include "frontend/qt/MouseRouting.h"
#include "platform/forms/Forms.h"

class QTimer;
class QWidget;

namespace face {

class FormView;

class ControlView : public QObject {
public:
  // The view for the control's kind; nullptr for kinds that show nothing (common dialogs).
  static std::unique_ptr<ControlView> Make(FormView& form, vb::Control& control);

  ControlView(FormView& form, vb::Control& control) : form_(form), control_(control) {}
  ~ControlView() override;

  vb::Control& Model() const { return control_; }
  FormView& Form() const { return form_; }
  QWidget* Widget() const { return widget_; }
  // The control is gone (its form unloaded or the array element unloaded): touch it no more.
  bool Dead() const;
  void Detach() { detached_ = true; }

  // Makes the widget inside `parent` and shows every property.
  void Build(QWidget* parent);
  // Shows one changed property: what every control shares on its widget, then the kind's own.
  void Apply(vb::PropertyId id);
  virtual void ListChanged(vb::ListChange, vb::Integer /*index*/) {}
  virtual void CanvasChanged() {}
  // Puts the widget where the control's geometry says.
  virtual void Place();

  // Where the controls it contains go, and how their coordinates map there (a picture box maps
  // through its scale); pixels within ChildArea.
  virtual QWidget* ChildArea() const { return nullptr; }
  virtual QPointF ChildPoint(double x, double y) const;

  // Runs a person's action on the control, then shows the control's state again (the model
  // may have refused or changed what the widget did by itself). False when the view is gone.
  template <class Action>
  bool Act(Action&& action);

protected:
  virtual QWidget* Create(QWidget* parent) = 0;
  // Shows a property of the kind's own (the widget exists when the kind has one).
  virtual void Show(vb::PropertyId) {}
  // Shows the state a person changes (value, text, selection) from the model again.
  virtual void ShowState() {}
  // A person clicked the widget, or typed `text` into it.
  void PersonClicked();
  void PersonTyped(const QString& text);
  // Where a pointer position in the widget lies in the control's own units.
  virtual QPointF ToUnits(QPointF pixels) const;
  // Kinds without a click signal of their own take a click from the mouse release.
  virtual bool ClickOnRelease() const { return false; }
  // Watches mouse events of a widget that belongs to this control (the widget itself, a
  // list's viewport).
  void Watch(QWidget* widget);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A press on a list's entry (true: handled, the widget must not see it).
  virtual bool PressAt(QWidget* /*watched*/, QPointF /*pixels*/, Qt::KeyboardModifiers) {
    return false;
  }
  void ApplyColors();
  void ApplyFont();

  FormView& form_;
  vb::Control& control_;
  QPointer<QWidget> widget_;

private:
  bool detached_ = false;
  MouseState mouse_;
};

// Menus show as actions of the form's menu bar; a menu with items also has its QMenu.
class MenuView : public ControlView {
public:
  using ControlView::ControlView;
  ~MenuView() override;
  // Builds the action; `parentMenu` is nullptr for a menu of the menu bar.
  void BuildAction(QWidget* bar, QMenu* parentMenu, bool hasItems, QAction* before);
  QMenu* SubMenu() const { return menu_; }
  QAction* Action() const { return action_; }
  void Place() override {}

protected:
  QWidget* Create(QWidget*) override { return nullptr; }
  void Show(vb::PropertyId id) override;
  void ShowState() override { Show(vb::PropertyId::Checked); }

private:
  void ShowText();
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

// A timer runs whether its form is shown or not, as long as the form is loaded.
class TimerView : public ControlView {
public:
  TimerView(FormView& form, vb::Control& control);
  void Place() override {}

protected:
  QWidget* Create(QWidget*) override { return nullptr; }
  void Show(vb::PropertyId id) override;

private:
  QTimer* timer_;
};

}  // namespace face
