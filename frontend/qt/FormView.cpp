#include "frontend/qt/FormView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "frontend/qt/ControlViews.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/MenuRows.h"
#include "frontend/qt/MouseRouting.h"
#include "frontend/qt/Placement.h"
#include "frontend/qt/QtFace.h"

namespace face {

using vb::ControlKind;
using vb::PropertyId;

namespace {

// Kinds that have a widget of their own inside the form.
bool HasWidget(ControlKind kind) {
  return kind != ControlKind::Menu && kind != ControlKind::Timer &&
         kind != ControlKind::CommonDialog;
}

// Kinds drawn on their container rather than in a window of their own: on the program's
// platform they always lie under the windowed controls of their container.
bool Lightweight(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Shape ||
         kind == ControlKind::Line;
}

bool FixedBorder(vb::Integer borderStyle) {
  return borderStyle != vb::vbSizable && borderStyle != 5;  // 5: sizable tool window
}

vb::Integer StateOf(Qt::WindowStates states) {
  if (states & Qt::WindowMinimized) return vb::vbMinimized;
  if (states & Qt::WindowMaximized) return vb::vbMaximized;
  return 0;
}

}  // namespace

// --- FormWindow ------------------------------------------------------------------------------

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the form decides: unloading it hides this window
  view_.UserClose();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  view_.UserResized();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (event->spontaneous()) view_.UserMoved();
}

void FormWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isWindow()) {
    view_.UserActivated(isActiveWindow());
  }
  if (event->type() == QEvent::WindowStateChange) view_.UserStateChanged();
}

// --- FormView --------------------------------------------------------------------------------

FormView::FormView(QtFace& face, vb::Form& form) : face_(face), form_(form) {
  // Timers run while the form is loaded, shown or not.
  for (vb::Control* control : form_.Controls()) {
    if (control->Kind() == ControlKind::Timer) MakeView(*control);
  }
}

FormView::~FormView() {
  views_.clear();
  if (window_) face_.Unregister(window_);
  if (client_) face_.Unregister(client_);
  delete sub_;  // takes the window with it
  delete window_;
}

bool FormView::IsFrame() const { return dynamic_cast<const vb::MDIForm*>(&form_) != nullptr; }

FormView* FormView::ActiveChild() const {
  if (!mdi_) return nullptr;
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  if (!sub || !sub->isVisible()) return nullptr;
  for (vb::Form* form : vb::Forms()) {
    FormView* child = face_.FindView(*form);
    if (child && child != this && child->sub_ == sub && child->showing_ && !child->dead_) {
      return child;
    }
  }
  return nullptr;
}

bool FormView::OpenMenu(const vb::Control& menu) {
  auto* view = static_cast<MenuView*>(ViewOf(&menu));
  QAction* action = view ? view->Action() : nullptr;
  auto* rows = window_ ? dynamic_cast<MenuRows*>(window_->menuWidget()) : nullptr;
  if (!action || !rows || !action->isVisible() || !action->isEnabled()) return false;
  for (QMenuBar* bar : rows->Bars()) {
    if (!bar->actions().contains(action)) continue;
    QMenu* items = action->menu();
    if (!items) {
      action->trigger();
      return true;
    }
    bar->setActiveAction(action);
    if (items->isVisible()) {
      for (QAction* item : items->actions()) {
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
          items->setActiveAction(item);
          break;
        }
      }
    }
    return true;
  }
  return false;
}

QWidget* FormView::Outer() const {
  return sub_ ? static_cast<QWidget*>(sub_.data()) : static_cast<QWidget*>(window_.data());
}

ControlView* FormView::ViewOf(const vb::Control* control) const {
  const auto it = views_.find(control);
  return it == views_.end() ? nullptr : it->second.get();
}

void FormView::MakeView(vb::Control& control) {
  if (std::unique_ptr<ControlView> view = ControlView::Make(*this, control)) {
    views_[&control] = std::move(view);
  }
}

template <class Action>
void FormView::Act(Action&& action) {
  face_.Deliver(std::forward<Action>(action));
}

// --- Building --------------------------------------------------------------------------------

void FormView::EnsureBuilt() {
  if (window_ || dead_) return;
  QtFace::Sync sync;
  window_ = new FormWindow(*this);
  face_.Register(window_, this);
  if (IsFrame()) {
    mdi_ = new QMdiArea(window_);
    // A child window reaching past the frame's edge is scrolled to, as in the platform's frames.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    client_ = mdi_;
    QObject::connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
      if (face_.Syncing() || !sub) return;
      for (vb::Form* form : vb::Forms()) {
        FormView* child = face_.FindView(*form);
        if (child && child->sub_ == sub) child->UserActivated(true);
      }
    });
  } else {
    client_ = new QWidget(window_);
    client_->setFocusPolicy(Qt::StrongFocus);  // keys reach a form without focusable controls
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
  }
  face_.Register(client_, this);
  window_->setCentralWidget(client_);
  BuildMenus();
  for (vb::Control* control : form_.Controls()) BuildControl(*control);
  Restack();
  SetTabOrder();

  FormView* frame = form_.MDIChild() && !modal_ ? face_.FrameView() : nullptr;
  if (frame && frame != this && frame->MdiArea()) {
    sub_ = frame->MdiArea()->addSubWindow(window_);
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
  } else {
    Qt::WindowFlags flags = Qt::Window;
    const vb::Integer border = form_.BorderStyle();
    if (border == vb::vbFixedDialog || border == 4) flags = Qt::Dialog;
    if (border == vb::vbBSNone) flags |= Qt::FramelessWindowHint;
    if (!form_.ControlBox()) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    window_->setWindowFlags(flags);
  }
  ApplyCaption();
  ApplyColors();
  window_->setEnabled(form_.Enabled());
  ApplyGeometry();
}

void FormView::BuildControl(vb::Control& control) {
  if (!HasWidget(control.Kind())) return;
  if (ControlView* existing = ViewOf(&control); existing && existing->Widget()) return;
  if (vb::Control* container = control.Container()) BuildControl(*container);
  MakeView(control);
  if (ControlView* view = ViewOf(&control)) view->Build(ContainerWidget(control));
}

void FormView::BuildMenus() {
  const bool any = std::any_of(form_.Controls().begin(), form_.Controls().end(),
                               [](const vb::Control* c) { return c->Kind() == ControlKind::Menu; });
  if (!any) return;
  window_->setMenuWidget(new MenuRows(window_));
  for (vb::Control* control : form_.Controls()) {
    if (control->Kind() == ControlKind::Menu) AddMenu(*control, false);
  }
}

// A menu item loaded at run time goes after the other elements of its array.
void FormView::AddMenu(vb::Control& control, bool runTime) {
  const auto& items = form_.Controls();
  const bool hasItems = std::any_of(items.begin(), items.end(), [&](const vb::Control* c) {
    return c->Kind() == ControlKind::Menu && c->Container() == &control;
  });
  QMenu* parentMenu = nullptr;
  if (vb::Control* parent = control.Container()) {
    auto* parentView = static_cast<MenuView*>(ViewOf(parent));
    if (!parentView || !parentView->SubMenu()) return;  // nowhere to show it
    parentMenu = parentView->SubMenu();
  }
  QAction* before = nullptr;
  if (runTime) {
    QAction* last = nullptr;
    for (const vb::Control* c : items) {
      if (c == &control || c->Name() != control.Name()) continue;
      if (auto* sibling = static_cast<MenuView*>(ViewOf(c)); sibling && sibling->Action()) {
        last = sibling->Action();
      }
    }
    QWidget* owner = parentMenu ? static_cast<QWidget*>(parentMenu) : window_->menuWidget();
    const QList<QAction*> actions = owner->actions();
    const qsizetype at = actions.indexOf(last);
    if (at >= 0 && at + 1 < actions.size()) before = actions[at + 1];
  }
  MakeView(control);
  static_cast<MenuView*>(ViewOf(&control))
      ->BuildAction(window_->menuWidget(), parentMenu, hasItems, before);
}

// Labels, images, shapes and lines under the windowed controls of their container, in their
// own order of creation among themselves: a decoration declared after a button never lies on
// top of it and takes its clicks.
void FormView::Restack() {
  const std::vector<vb::Control*>& controls = form_.Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (!Lightweight((*it)->Kind())) continue;
    if (ControlView* view = ViewOf(*it); view && view->Widget()) view->Widget()->lower();
  }
}

// Qt's focus chain follows the tab order (TabIndex, then the order the controls were made in),
// so a shown form focuses its first control.
void FormView::SetTabOrder() {
  std::vector<ControlView*> order;
  for (vb::Control* control : form_.Controls()) {
    ControlView* view = ViewOf(control);
    if (view && view->Widget() && view->Widget()->focusPolicy() != Qt::NoFocus) {
      order.push_back(view);
    }
  }
  std::stable_sort(order.begin(), order.end(), [](const ControlView* a, const ControlView* b) {
    return a->Model().TabIndex() < b->Model().TabIndex();
  });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
  }
}

// --- Geometry --------------------------------------------------------------------------------

QWidget* FormView::ContainerWidget(const vb::Control& control) const {
  if (const ControlView* view = ViewOf(control.Container())) {
    if (QWidget* area = view->ChildArea()) return area;
  }
  return client_;
}

QPointF FormView::ContainerPoint(const vb::Control& control, double x, double y) const {
  if (const ControlView* view = ViewOf(control.Container())) return view->ChildPoint(x, y);
  const double s = PixelsPerTwip();
  return {x * s, y * s};
}

// Left and Top are the control's top-left corner; its width and height reach right and down
// from there, also in a container whose scale runs upward (where a height may be given either
// way round).
QRect FormView::PlaceOf(const vb::Control& control) const {
  const QPointF a = ContainerPoint(control, control.Left(), control.Top());
  const QPointF b = ContainerPoint(control, control.Left() + control.Width(),
                                   control.Top() + control.Height());
  return QRectF(a, QSizeF(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()))).toRect();
}

void FormView::PlaceChildren(const vb::Control& container) {
  for (auto& [control, view] : views_) {
    if (control->Container() == &container) view->Place();
  }
}

QSize FormView::ClientPixels() const {
  return {TwipsToPixels(form_.ScaleWidth()), TwipsToPixels(form_.ScaleHeight())};
}

void FormView::ApplyGeometry() {
  if (!window_ || taking_) return;
  QSize outer = ClientPixels();
  if (QWidget* bar = window_->menuWidget()) outer.rheight() += bar->heightForWidth(outer.width());
  window_->Request(outer);
  // A child window grows before the window it holds: what the window gains is then drawn, not
  // left with what the frame showed behind the smaller child.
  if (sub_) sub_->resize(sub_->sizeHint());
  if (!sub_ && FixedBorder(form_.BorderStyle())) {
    window_->setFixedSize(outer);
  } else {
    window_->resize(outer);
  }
  const QPoint at(TwipsToPixels(form_.Left()), TwipsToPixels(form_.Top()));
  if (sub_) {
    sub_->resize(sub_->sizeHint());
    sub_->move(at);
  } else if (window_->isVisible() && window_->pos() != at) {
    window_->move(at);
  }
}

void FormView::ApplyCaption() {
  const QString caption = ToQt(form_.Caption());
  window_->setWindowTitle(caption);
  if (sub_) sub_->setWindowTitle(caption);
}

void FormView::ApplyColors() {
  QPalette palette = client_->palette();
  if (!vb::IsSystemColor(form_.BackColor())) {
    palette.setColor(QPalette::Window, ToQColor(form_.BackColor()));
    client_->setAutoFillBackground(true);
  }
  if (!vb::IsSystemColor(form_.ForeColor())) {
    palette.setColor(QPalette::WindowText, ToQColor(form_.ForeColor()));
  }
  client_->setPalette(palette);
}

// A window other than `window` waits for an answer (a dialog, or a modal window): it keeps the
// keyboard.
static bool AnotherWindowWaits(const QWidget* window) {
  const QWidget* waiting = QApplication::activeModalWidget();
  return waiting && waiting->window() != window;
}

// --- From the model --------------------------------------------------------------------------

void FormView::Shown(bool modal) {
  if (dead_) return;
  // A window on screen asked for again comes to the front with the keyboard in the control the
  // program's step leaves it, unless it has the keyboard already, or a window that waits for
  // an answer keeps it (a calculation a dialog starts shows the graph again: the graph comes to
  // the front with the dialog's answer). The activation the window system then tells of raises
  // Form_Activate, as a click into the window does.
  if (showing_ && !sub_ && window_ && window_->isVisible() && !modal) {
    QWidget* active = QApplication::activeWindow();
    if (active == window_) return;
    if (AnotherWindowWaits(window_)) return;
    if (active) opener_ = active;
    QtFace::Sync sync;
    window_->raise();
    window_->activateWindow();
    FocusSoon(true);
    return;
  }
  const bool first = !window_;
  if (QWidget* active = QApplication::activeWindow();
      active && active != window_ && (!sub_ || active != sub_->window())) {
    opener_ = active;
  }
  // A child window shown again while it shows is brought to the front: its focus control is
  // the one the program leaves it, once the program's step is done.
  const bool again = showing_ && sub_ && sub_->isVisible();
  modal_ = modal;
  showing_ = true;
  justShown_ = true;
  EnsureBuilt();
  QtFace::Sync sync;
  if (sub_) {
    if (FormView* frame = face_.FrameView(); frame && frame != this) frame->FitChildren();
    sub_->show();
    sub_->raise();
    if (QMdiArea* area = sub_->mdiArea()) {
      area->setActiveSubWindow(sub_);
      area->window()->activateWindow();
    }
    FocusSoon(again);
    return;
  }
  if (IsFrame()) FitChildren();
  if (first) {
    const vb::Integer position = form_.StartUpPosition();
    const bool placed = position == 0 || (position == 3 && (form_.Left() != 0 || form_.Top() != 0));
    // Left to the window system, a window opens over or beside the window it belongs to: the
    // one that had the keyboard, else the main window (also when it was hidden just before).
    QWidget* belongs = opener_;
    if (FormView* frame = face_.FindFrameView(); !belongs && frame && frame != this) {
      belongs = frame->window_;
    }
    if (placed) {
      window_->move(TwipsToPixels(form_.Left()), TwipsToPixels(form_.Top()));
    } else if (position == 3 && belongs) {
      OpenFor(*window_, belongs, WindowPlace);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = window_->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      window_->move(frame.topLeft());
    }
    // The form knows the place its window was given, so that a change of its size made right
    // after (a graph laid out for its plot) leaves the window where it opened.
    if (!placed) {
      form_.Move(static_cast<vb::Single>(PixelsToTwips(window_->x())),
                 static_cast<vb::Single>(PixelsToTwips(window_->y())));
    }
  }
  // Shown again, the window takes the form's size: while it was hidden the window system may
  // still have told it of a size it had before (a form used for a while at another size, as the
  // explanation window is for the printing notice).
  if (!first) ApplyGeometry();
  window_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  switch (form_.WindowState()) {
    case vb::vbMinimized: window_->showMinimized(); break;
    case vb::vbMaximized: window_->showMaximized(); break;
    default: window_->show(); break;
  }
  window_->raise();
  window_->activateWindow();
  FocusSoon();
}

// Once the window is on screen, the keyboard goes to the control that had the focus when the
// form was last shown, else to the first control of the tab order that takes it, as a person
// expects of a window just opened or brought back.
void FormView::FocusSoon(bool latest) {
  // The form's own focus control now: the window system may pass the focus around before the
  // window is on screen, and the form hears of that. A window on screen already keeps the one
  // its program's step leaves it (`latest`).
  vb::Control* const now = form_.ActiveControl();
  QTimer::singleShot(0, this, [this, now, latest] {
    if (dead_ || !showing_ || !window_ || face_.Ending()) return;
    vb::Control* const active = latest ? form_.ActiveControl() : now;
    QWidget* target = nullptr;
    const std::vector<vb::Control*>& controls = form_.Controls();
    const bool present = std::find(controls.begin(), controls.end(), active) != controls.end();
    if (present && active->CanFocus()) {
      if (ControlView* view = ViewOf(active)) target = view->Widget();
    }
    if (!target) {
      if (const ControlView* view = ViewOf(form_.NextTabStop(nullptr))) target = view->Widget();
    }
    if (!target) target = client_;
    if (target && target->isVisible()) {
      ShowFocus(target);
      target->setFocus(Qt::OtherFocusReason);
    }
  });
}

// The control with the keyboard shows it, as on the program's platform, also when the program
// or a shown window gave it the focus rather than the Tab key.
void FormView::ShowFocus(QWidget* widget) {
  if (QWidget* top = widget->window()) top->setAttribute(Qt::WA_KeyboardFocusChange, true);
}

// The frame is at least as large as the largest of its child windows, within the screen's
// available area, so that none opens cut off; it grows when a larger child is loaded later.
void FormView::FitChildren() {
  if (!IsFrame() || !window_ || !mdi_) return;
  if (QLayout* layout = window_->layout()) layout->activate();  // the area's size, also unshown
  QSize want = mdi_->size();
  bool grow = false;
  const QStyle* style = mdi_->style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, mdi_);
  const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdi_);
  for (vb::Form* form : vb::Forms()) {
    if (form == &form_ || !form->MDIChild()) continue;
    const FormView* child = face_.FindView(*form);
    QSize outer(TwipsToPixels(form->ScaleWidth()) + 2 * border,
                TwipsToPixels(form->ScaleHeight()) + title + 2 * border);
    if (child && child->sub_) outer = outer.expandedTo(child->sub_->sizeHint());
    outer += QSize(TwipsToPixels(form->Left()), TwipsToPixels(form->Top()));
    if (outer.width() > want.width() || outer.height() > want.height()) {
      want = want.expandedTo(outer);
      grow = true;
    }
  }
  if (!grow) return;
  QSize size = window_->size() + (want - mdi_->size());
  const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const WindowRects now = RectsOf(*window_);
    const Placed grown = GrowWithin(now, size, screen->availableGeometry());
    size = grown.inner;
    if (window_->isVisible() && grown.frame.topLeft() != FramedRect(now).topLeft()) {
      window_->move(grown.frame.topLeft());
    }
  }
  if (size == window_->size()) return;
  // The area's new size (a window not yet shown lays out its area only when it shows).
  const QSize area = mdi_->size() + (size - window_->size());
  window_->resize(size);
  window_->Request(size);
  // The frame's new size is the form's at once: the placing of a frame shown in the same step,
  // or a property set next, lays the window out at this size rather than at the one it had,
  // before the window system has even shown it. Its new place follows once it is placed.
  TakeClientSize(area);
  QTimer::singleShot(0, this, [this] {
    if (!dead_) UserMoved();
  });
}

void FormView::TakeClientSize(QSize client) {
  if (client == ClientPixels()) return;
  const double frameW = form_.Width() - form_.ScaleWidth();
  const double frameH = form_.Height() - form_.ScaleHeight();
  const auto width = static_cast<vb::Single>(PixelsToTwips(client.width()) + frameW);
  const auto height = static_cast<vb::Single>(PixelsToTwips(client.height()) + frameH);
  // The window has the size already: the form's echo of it lays out nothing on the way.
  taking_ = true;
  Act([&] { form_.Move(form_.Left(), form_.Top(), width, height); });
  taking_ = false;
}

void FormView::Hidden() {
  showing_ = false;
  QtFace::Sync sync;
  // The focus leaves with the window, rather than passing on to the next of its controls.
  if (QWidget* focus = QApplication::focusWidget(); focus && Outer() && Outer()->isAncestorOf(focus)) {
    focus->clearFocus();
  }
  const bool wasActive = window_ && !sub_ && window_->isActiveWindow();
  if (QWidget* outer = Outer()) outer->hide();
  // A window that had the keyboard hands it back, as the window system does for a dialog. The
  // window system may also still be giving this window the keyboard as it goes (a notice shown
  // and hidden at once): once that has passed, a keyboard left with no window on screen goes
  // back as well.
  if (!sub_) {
    ReturnKeyboard(wasActive);
    QTimer::singleShot(0, this, [this] {
      if (!showing_) ReturnKeyboard(false);
    });
  }
  if (modalLoop_) modalLoop_->quit();
}

void FormView::ReturnKeyboard(bool now) {
  if (face_.Ending()) return;
  QWidget* active = QApplication::activeWindow();
  if (!now && active && active->isVisible() && active != window_) return;
  if (QApplication::activePopupWidget()) return;
  QWidget* next = nullptr;
  if (opener_ && opener_ != window_ && opener_->isVisible()) next = opener_;
  if (FormView* frame = face_.FindFrameView();
      !next && frame && frame != this && frame->window_ && frame->window_->isVisible()) {
    next = frame->window_;
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!next && top != window_ && top->isVisible() && dynamic_cast<FormWindow*>(top)) next = top;
  }
  if (!next) return;
  // A modal window on screen keeps the keyboard unless it is the one to get it back.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->window() != next) return;
  next->activateWindow();
  // The window's own last focus widget takes the keyboard again, as on activation.
  if (QWidget* focus = next->focusWidget(); focus && focus->isVisible()) {
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void FormView::Unloaded() {
  Hidden();
  dead_ = true;
  for (auto& [control, view] : views_) view->Detach();
  deleteLater();
}

void FormView::Changed(PropertyId id) {
  if (!window_ || dead_) return;
  switch (id) {
    case PropertyId::Caption: ApplyCaption(); break;
    case PropertyId::Left:
    case PropertyId::Top:
    case PropertyId::Width:
    case PropertyId::Height:
    case PropertyId::BorderStyle:
      ApplyGeometry();
      // A child window that grows on screen (the batch window showing its full layout) makes
      // the frame grow with it, as when it opened.
      if (sub_ && showing_ && id != PropertyId::BorderStyle) {
        if (FormView* frame = face_.FrameView(); frame && frame != this) frame->FitChildren();
      }
      break;
    case PropertyId::BackColor:
    case PropertyId::ForeColor: ApplyColors(); break;
    case PropertyId::Enabled: window_->setEnabled(form_.Enabled()); break;
    case PropertyId::MousePointer: ShowPointer(*window_, form_.MousePointer()); break;
    case PropertyId::WindowState:
      if (showing_ && !sub_ && StateOf(window_->windowState()) != form_.WindowState()) {
        switch (form_.WindowState()) {
          case vb::vbMinimized: window_->showMinimized(); break;
          case vb::vbMaximized: window_->showMaximized(); break;
          default: window_->showNormal(); break;
        }
      }
      break;
    default: break;
  }
}

void FormView::ControlChanged(vb::Control& control, PropertyId id) {
  if (ControlView* view = ViewOf(&control)) view->Apply(id);
  // A menu bar appearing or going changes the client area.
  if (control.Kind() == ControlKind::Menu && id == PropertyId::Visible) ApplyGeometry();
}

void FormView::ListChanged(vb::Control& control, vb::ListChange change, vb::Integer index) {
  if (ControlView* view = ViewOf(&control)) view->ListChanged(change, index);
}

void FormView::CanvasChanged(vb::Control& control) {
  if (ControlView* view = ViewOf(&control)) view->CanvasChanged();
}

void FormView::FocusChanged(vb::Control* focused) {
  if (!window_ || dead_) return;
  if (ControlView* view = ViewOf(focused); view && view->Widget()) {
    ShowFocus(view->Widget());
    view->Widget()->setFocus(Qt::OtherFocusReason);
  }
  // The window comes to the front with its control, unless a dialog of another window waits
  // for an answer: the keyboard stays there (the focus may well have moved here only because
  // the window system handed this window the keyboard a moment before the dialog opened).
  if (!showing_ || sub_) return;
  if (AnotherWindowWaits(window_)) return;
  window_->activateWindow();
}

void FormView::ControlAdded(vb::Control& control) {
  if (control.Kind() == ControlKind::Timer) {
    MakeView(control);
  } else if (window_ && control.Kind() == ControlKind::Menu) {
    AddMenu(control, true);
  } else if (window_) {
    BuildControl(control);
    if (Lightweight(control.Kind())) Restack();
  }
}

void FormView::ControlRemoved(vb::Control& control) {
  const auto it = views_.find(&control);
  if (it == views_.end()) return;
  ControlView* view = it->second.release();
  views_.erase(it);
  view->Detach();
  view->deleteLater();  // its handler may be running
}

void FormView::Refreshed() {
  if (window_ && showing_) Outer()->repaint();
}

QImage FormView::Grab() { return Outer() ? window_->grab().toImage() : QImage(); }

// --- From the window -------------------------------------------------------------------------

void FormView::UserClose() {
  if (dead_ || face_.Syncing()) return;
  // A child window lies inside the frame's window, so the window manager sends Alt+F4 in it to
  // the frame: it closes the child that has the keyboard, as the key does without a window
  // manager. The frame's own close box still closes the frame.
  if (IsFrame() && face_.AltDown()) {
    if (FormView* child = ActiveChild()) {
      child->UserClose();
      return;
    }
  }
  Act([this] { form_.UserClose(); });
}

void FormView::UserResized() {
  if (dead_ || !showing_ || face_.Syncing() || !window_ || !client_) return;
  if (window_->size() == window_->sizeHint()) return;  // the size the model asked for
  window_->Request(window_->size());
  const QSize client = client_->size();
  if (client == ClientPixels()) return;
  const double frameW = form_.Width() - form_.ScaleWidth();
  const double frameH = form_.Height() - form_.ScaleHeight();
  const auto width = static_cast<vb::Single>(PixelsToTwips(client.width()) + frameW);
  const auto height = static_cast<vb::Single>(PixelsToTwips(client.height()) + frameH);
  Act([&] { form_.Move(form_.Left(), form_.Top(), width, height); });
}

void FormView::UserMoved() {
  if (dead_ || !showing_ || face_.Syncing() || !window_ || sub_) return;
  const QPoint at = window_->pos();
  if (at == QPoint(TwipsToPixels(form_.Left()), TwipsToPixels(form_.Top()))) return;
  const auto left = static_cast<vb::Single>(PixelsToTwips(at.x()));
  const auto top = static_cast<vb::Single>(PixelsToTwips(at.y()));
  Act([&] { form_.Move(left, top); });
}

void FormView::UserStateChanged() {
  if (dead_ || !showing_ || face_.Syncing() || !window_ || sub_) return;
  const vb::Integer state = StateOf(window_->windowState());
  if (state != form_.WindowState()) Act([&] { form_.SetWindowState(state); });
}

// Showing a form already raised Form_Activate; the activation that follows it is not another.
void FormView::UserActivated(bool active) {
  // The window system's late word that a window already hidden again has the keyboard (a
  // notice shown and hidden within one command): the keyboard goes back where it belongs.
  if (active && !dead_ && !showing_ && !sub_ && window_ && !window_->isVisible()) {
    ReturnKeyboard(true);
    return;
  }
  if (dead_ || !showing_ || face_.Syncing()) return;
  if (active && justShown_) {
    justShown_ = false;
    return;
  }
  Act([&] {
    if (active) {
      form_.Activate();
    } else {
      form_.Deactivate();
    }
  });
}

// The form's own background takes the mouse.
bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != client_ || !IsMouseEvent(event->type()) || dead_ || face_.Ending()) return false;
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  const QPointF units(PixelsToTwips(mouse.position().x()), PixelsToTwips(mouse.position().y()));
  const bool inside = client_->rect().contains(mouse.position().toPoint());
  QPointer<FormView> self(this);
  SendMouse(mouse, units, true, inside, mouse_, form_, [&](auto&& call) {
    if (self && !dead_) Act(call);
    return self && !dead_;
  });
  return false;
}

}  // namespace face
