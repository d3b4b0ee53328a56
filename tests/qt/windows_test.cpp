// Forms appear as the program says: top-level windows, modal windows that block, children of
// the multiple-document frame; the window's close box asks the form; timers run; a program
// that ends or fails stops cleanly; screenshots are written.
#include <algorithm>

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "qt_fixture.h"
#include "platform/host/HeadlessHost.h"

namespace qttest {
namespace {

class FrameForm : public vb::MDIForm {
public:
  FrameForm() : MDIForm("frmMIDI") { Move(0, 0, 9000, 7000); }
};

class ChildForm : public vb::Form {
public:
  ChildForm() : Form("frmCapType") {
    SetMDIChild(true);
    Move(0, 0, 4000, 3000);
  }
  vb::Label lblTitle{this, "lblTitle"};
};

// A form whose menus do not fit on one bar at its design width.
class MenusForm : public vb::Form {
public:
  MenusForm() : Form("frmMenus") {
    SetClientSize(3000, 1500);
    for (vb::Integer k = 0; k < 6; ++k) {
      menus.Add(k).SetCaption("&Menu number " + std::to_string(k));
    }
  }
  vb::ControlArray<vb::Menu> menus{this, "menus"};
};

// A form nobody touched before the face was installed.
class LateForm : public vb::Form {
public:
  LateForm() : Form("frmLate") {}
};

class QtWindowsTest : public FaceTest {};

TEST_F(QtWindowsTest, ModalShowWaitsUntilTheFormIsHidden) {
  DialogForm& dialog = vb::TheForm<DialogForm>();
  std::vector<std::string> steps;
  WhenWaiting([&] {
    QWidget* window = ViewOf(dialog).Outer();
    steps.push_back(window->isVisible() ? "shown" : "not shown");
    steps.push_back(window->windowModality() == Qt::ApplicationModal ? "modal" : "modeless");
    QTest::mouseClick(WidgetOf<QPushButton>(dialog.cmdClose), Qt::LeftButton);  // hides it
  });
  dialog.Show(vb::vbModal);
  steps.push_back("returned");
  EXPECT_EQ(steps, (std::vector<std::string>{"shown", "modal", "returned"}));
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(ViewOf(dialog).Outer()->isVisible());
}

TEST_F(QtWindowsTest, UnloadingAModalFormEndsTheWaitAndDropsItsWindow) {
  QPointer<QWidget> window;
  bool unloaded = false;
  WhenWaiting([&] {
    window = ViewOf(vb::TheForm<DialogForm>()).Outer();
    vb::Unload(vb::TheForm<DialogForm>());
    unloaded = true;
  });
  vb::TheForm<DialogForm>().Show(vb::vbModal);
  EXPECT_TRUE(unloaded);
  Settle();
  EXPECT_TRUE(window.isNull());
}

// Every widget of a form's window that goes is forgotten for key and focus routing, also the
// controls Qt deletes along with their frame: a widget made later at the same address (a message
// box's button, say) is no control of a form long gone.
TEST_F(QtWindowsTest, AWidgetThatGoesIsNoLongerTakenForAControl) {
  face::QtFace& face = face::QtFace::Instance();
  struct Gone {
    const QWidget* address;
    QPointer<QWidget> widget;
  };
  const auto widgets = [](DemoForm& form) {
    std::vector<Gone> all;
    for (vb::Control* control : form.Controls()) {
      if (QWidget* w = WidgetOf(*control)) all.push_back({w, w});
    }
    all.push_back({ViewOf(form).Outer(), ViewOf(form).Outer()});
    return all;
  };
  const auto expectForgotten = [&face](const std::vector<Gone>& all, const char* how) {
    int gone = 0;
    for (const Gone& g : all) {
      if (!g.widget.isNull()) continue;
      ++gone;
      EXPECT_FALSE(face.Registered(g.address)) << how;
    }
    return gone;
  };

  // The frame's widget deleted by Qt with the option buttons inside it, their views kept.
  DemoForm& form = ShownDemo();
  std::vector<Gone> all = widgets(form);
  delete WidgetOf(form.fme);
  EXPECT_EQ(expectForgotten(all, "the frame deleted"), 4);
  vb::Unload(form);
  Settle();

  // The whole window dropped when the form unloads, views in whatever order, several times.
  for (int round = 0; round < 3; ++round) {
    all = widgets(ShownDemo());
    vb::Unload(vb::TheForm<DemoForm>());
    Settle();
    EXPECT_EQ(expectForgotten(all, "the form unloaded"), static_cast<int>(all.size()));
  }
}

TEST_F(QtWindowsTest, FormLoadedAfterStartGetsItsWindowWhenShown) {
  LateForm& late = vb::TheForm<LateForm>();
  face::FormView* view = face::QtFace::Instance().FindView(late);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->Built());  // hidden forms cost no window
  late.Show();
  ASSERT_TRUE(view->Built());
  EXPECT_TRUE(view->Outer()->isVisible());
  EXPECT_TRUE(view->Outer()->isWindow());
  late.Hide();
  EXPECT_FALSE(view->Outer()->isVisible());
}

TEST_F(QtWindowsTest, MdiChildrenShowInsideTheFrame) {
  FrameForm& frame = vb::TheForm<FrameForm>();
  frame.Show();
  ChildForm& child = vb::TheForm<ChildForm>();
  child.Show();
  Settle();
  QMdiArea* area = ViewOf(frame).MdiArea();
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->subWindowList().size(), 1);
  EXPECT_EQ(area->subWindowList().front(), ViewOf(child).Outer());
  EXPECT_TRUE(ViewOf(child).Outer()->isVisible());
  child.Hide();
  EXPECT_FALSE(area->subWindowList().front()->isVisible());
}

// Every menu stays in sight: a narrow window breaks its menu bar into rows, and the client area
// keeps the size the form asks for below them.
TEST_F(QtWindowsTest, MenuBarBreaksIntoRowsWhenTheWindowIsNarrow) {
  MenusForm& form = vb::TheForm<MenusForm>();
  form.Show();
  Settle();
  auto* window = qobject_cast<QMainWindow*>(ViewOf(form).Outer());
  ASSERT_NE(window, nullptr);
  const auto* rows = dynamic_cast<face::MenuRows*>(window->menuWidget());
  ASSERT_NE(rows, nullptr);
  const QStringList all = {"&Menu number 0", "&Menu number 1", "&Menu number 2",
                           "&Menu number 3", "&Menu number 4", "&Menu number 5"};
  EXPECT_EQ(MenusInSight(window), all);
  EXPECT_GT(rows->Bars().size(), 2u);
  const auto asked = [&form] {
    return QSize(face::TwipsToPixels(form.ScaleWidth()), face::TwipsToPixels(form.ScaleHeight()));
  };
  EXPECT_EQ(ViewOf(form).Client()->size(), asked());

  form.menus(5).SetVisible(false);
  form.SetClientSize(30000, 1500);
  Settle();
  EXPECT_EQ(rows->Bars().size(), 1u);
  EXPECT_EQ(MenusInSight(window), all.mid(0, 5));
  EXPECT_EQ(ViewOf(form).Client()->size(), asked());
}

// A child window larger than the frame can be scrolled to its far edges.
TEST_F(QtWindowsTest, FrameScrollsToAChildLargerThanItself) {
  vb::TheForm<FrameForm>().Show();
  ChildForm& child = vb::TheForm<ChildForm>();
  child.Show();
  Settle();
  QMdiArea* area = ViewOf(vb::TheForm<FrameForm>()).MdiArea();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  // Larger than the screen: the frame grows as far as the screen lets it, then scrolls.
  child.SetClientSize(60000, 45000);
  Settle();
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
}

// The close box asks the form: a refusal keeps the window. A dialog is then left as Esc leaves it
// (nothing here takes Esc, so it is hidden), its window and state kept; Alt+F4 typed into it
// does the same.
TEST_F(QtWindowsTest, CloseBoxAsksTheFormThenLeavesADialogAsEscDoes) {
  DemoForm& form = ShownDemo();
  form.refuseUnload = true;
  QWidget* window = ViewOf(form).Outer();
  window->close();
  EXPECT_EQ(form.log, (std::vector<std::string>{"Form_QueryUnload"}));
  EXPECT_TRUE(window->isVisible());
  form.refuseUnload = false;
  form.txt.SetText("kept");
  QPointer<QWidget> kept(window);
  window->close();
  Settle();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(kept.isNull());
  EXPECT_EQ(&vb::TheForm<DemoForm>(), &form);
  EXPECT_EQ(form.txt.Text(), "kept");

  form.Show();
  Settle();
  QWidget* box = WidgetOf(form.txt);
  box->setFocus();
  Settle();
  form.log.clear();
  QTest::keyClick(box, Qt::Key_F4, Qt::AltModifier);
  Settle();
  EXPECT_NE(std::find(form.log.begin(), form.log.end(), "Form_QueryUnload"), form.log.end());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(&vb::TheForm<DemoForm>(), &form);
}

// A window whose close ends what it holds is unloaded by its close box: its window goes.
TEST_F(QtWindowsTest, CloseBoxUnloadsAWindowMadeToUnload) {
  struct MainDemo : DemoForm {
    bool CloseBoxUnloads() const override { return true; }
  };
  MainDemo& form = vb::TheForm<MainDemo>();
  form.Show();
  Settle();
  QPointer<QWidget> gone(ViewOf(form).Outer());
  gone->close();
  Settle();
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(vb::Forms().empty());
}

TEST_F(QtWindowsTest, AHandlerMayUnloadItsOwnForm) {
  DemoForm& form = ShownDemo();
  form.cmdGo.Click = [&form] { vb::Unload(form); };
  QPointer<QWidget> window(ViewOf(form).Outer());
  QTest::mouseClick(WidgetOf<QPushButton>(form.cmdGo), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(vb::Forms().empty());
  EXPECT_TRUE(window.isNull());
  // Again from a list, whose click arrives while the mouse button goes down.
  DemoForm& again = ShownDemo();
  again.lst.Click = [&again] { vb::Unload(again); };
  window = ViewOf(again).Outer();
  auto* list = WidgetOf<QListWidget>(again.lst);
  const QPoint entry = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
  Settle();
  EXPECT_TRUE(window.isNull());
}

TEST_F(QtWindowsTest, TimerControlIsDrivenByAQtTimer) {
  DemoForm& form = vb::TheForm<DemoForm>();  // timers run on hidden forms too
  QEventLoop loop;
  form.tmr.Tick = [&] {
    ++form.ticks;
    loop.quit();
  };
  form.tmr.SetInterval(1);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);  // never hang the suite
  loop.exec();
  EXPECT_GE(form.ticks, 1);
}

TEST_F(QtWindowsTest, EndInAHandlerStopsTheModalWaitWithProgramEnd) {
  DialogForm& dialog = vb::TheForm<DialogForm>();
  dialog.cmdClose.Click = [] { vb::End(); };
  WhenWaiting([&] { QTest::mouseClick(WidgetOf<QPushButton>(dialog.cmdClose), Qt::LeftButton); });
  EXPECT_THROW(dialog.Show(vb::vbModal), vb::ProgramEnd);
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

TEST_F(QtWindowsTest, RunTimeErrorInAHandlerIsReportedAndEndsTheProgram) {
  vb::ScopedHost script;
  script.ExpectMsgBox("Run-time error '13':\r\n\r\nType mismatch", vb::vbOK);
  DemoForm& form = ShownDemo();
  form.cmdGo.Click = [] { vb::Raise(13, "Type mismatch"); };
  QTest::mouseClick(WidgetOf<QPushButton>(form.cmdGo), Qt::LeftButton);
  EXPECT_TRUE(script.AllAnswered());
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

TEST_F(QtWindowsTest, ScreenshotWritesAPictureOfEveryShownForm) {
  DemoForm& form = ShownDemo();
  form.DrawPlot();
  vb::TheForm<LateForm>();  // loaded, never shown: no picture
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QStringList written =
      face::QtFace::Instance().WriteScreenshots(folder.filePath(QStringLiteral("shots")));
  ASSERT_EQ(written.size(), 1);
  EXPECT_TRUE(written.front().endsWith(QStringLiteral("/shots/frmDemo.png")));
  const QImage image(written.front());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), ViewOf(form).Outer()->size());
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 10);  // controls, text and the plot: not a blank window
  EXPECT_TRUE(colours.contains(qRgb(255, 0, 0)));  // the plot's red box
}

}  // namespace
}  // namespace qttest
