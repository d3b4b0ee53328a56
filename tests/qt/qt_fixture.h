#pragma once
// The window face under test: one QApplication on the offscreen platform, a small form with a
// control of each common kind (and a drawn picture box), and a fixture that shows forms
// through the face with the QtHost installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/qt/ControlViews.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/MenuRows.h"
#include "frontend/qt/QtFace.h"
#include "frontend/qt/QtHost.h"
#include "platform/canvas/Color.h"
#include "platform/forms/Forms.h"

namespace qttest {

using vb::Integer;
using vb::Single;

// The offscreen platform with one screen of a common desktop's size (1280 x 1024 at 96 dpi;
// the platform's own default is a small square). The description is read when the application
// starts; each test process has its own.
inline QString OffscreenScreenFile() {
  return QDir::temp().filePath(
      QStringLiteral("lunor_offscreen_%1.json").arg(QCoreApplication::applicationPid()));
}

inline QByteArray OffscreenPlatform() {
  QFile file(OffscreenScreenFile());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,)"
               R"( "screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1280,)"
               R"( "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
  }
  return "offscreen:configfile=" + OffscreenScreenFile().toLocal8Bit();
}

// The contrast of two colours as the readability of text is measured: from 1 for the same
// colour to 21 for black on white (relative luminances in the sRGB space).
inline double TextContrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QApplication& App() {
  static QApplication* app = [] {
    // Tests on a real display start the application on it themselves.
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return running;
    qputenv("QT_QPA_PLATFORM", OffscreenPlatform());
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    auto* made = new QApplication(argc, argv);  // kept to the end: forms may outlive the tests
    QFile::remove(OffscreenScreenFile());
    return made;
  }();
  return *app;
}

// The titles of the menus a form's window shows in full on its menu bar, row by row.
inline QStringList MenusInSight(QWidget* window) {
  QStringList shown;
  auto* main = qobject_cast<QMainWindow*>(window);
  const auto* rows = main ? dynamic_cast<const face::MenuRows*>(main->menuWidget()) : nullptr;
  if (!rows) return shown;
  for (QMenuBar* bar : rows->Bars()) {
    for (QAction* action : bar->actions()) {
      const QRect place = bar->actionGeometry(action);
      if (!place.isEmpty() && bar->rect().contains(place)) shown << action->text();
    }
  }
  return shown;
}

class DemoForm : public vb::Form {
public:
  DemoForm() : Form("frmDemo") {
    SetCaption("Demo 25\xB0" "C");
    Move(0, 0, 7200, 6000);
    cmdGo.Move(120, 120, 1200, 375);
    cmdGo.SetCaption("&Go");
    cmdOk.Move(1440, 120, 1200, 375);
    cmdOk.SetCaption("OK");
    cmdOk.SetDefault(true);
    chk.Move(120, 600, 1800, 300);
    chk.SetCaption("&Check");
    fme.Move(120, 960, 2400, 1200);
    fme.SetCaption("Family");
    for (Integer i = 0; i < 3; ++i) {
      opt.Add(i, &fme).Move(120, 240 + 300 * i, 2000, 285);
      opt(i).SetCaption("Option " + std::to_string(i));
    }
    txt.Move(2760, 600, 2000, 315);
    lst.Move(2760, 960, 2000, 1200);
    for (const char* item : {"zero", "one", "two", "three"}) lst.AddItem(item);
    cmb.Move(4920, 600, 1800, 315);
    cmb.AddItem("50");
    cmb.AddItem("75");
    lbl.Move(120, 2280, 3000, 285);
    lbl.SetCaption("Ready && waiting");
    pct.Move(120, 2640, 4800, 2400);
    pct.SetBackColor(vb::vbWhite);
    cursorLine.SetBorderColor(vb::vbGreen);
    cursorLine.SetBorderWidth(3);
    marker.SetShapeKind(vb::vbShapeCircle);
    marker.SetFillStyle(vb::vbFSSolid);
    marker.SetFillColor(vb::vbCyan);
    mnuFile.SetCaption("&File");
    mnuOpen.SetCaption("&Open");
    mnuOpen.SetShortcut(vb::vbKeyO, vb::vbCtrlMask);
    mnuGrid.SetCaption("&Grid");
    mnuGrid.SetChecked(true);
    mnuQuit.SetCaption("&Quit");
    img.Move(5040, 2640, 1200, 1200);

    Log(cmdGo, "cmdGo");
    Log(cmdOk, "cmdOk");
    Log(chk, "chk");
    Log(txt, "txt");
    Log(lst, "lst");
    Log(cmb, "cmb");
    Log(lbl, "lbl");
    Log(mnuOpen, "mnuOpen");
    Log(mnuGrid, "mnuGrid");
    opt.Click = [this](Integer index) { log.push_back("opt_Click " + std::to_string(index)); };
    pct.MouseMove = [this](Integer, Integer, Single X, Single Y) {
      lastMoveX = X;
      lastMoveY = Y;
    };
    tmr.Tick = [this] { ++ticks; };
  }

  // A plot in an upward scale: a red filled box, a hatched box, a curve, a circle and text;
  // the cursor line sits at x = 50 over the whole height, a cyan marker around (6, 52), a
  // label from (60, 50) to (90, 40).
  void DrawPlot() {
    pct.Cls();
    pct.Scale(0, 100, 100, 0);
    pct.SetFillStyle(vb::vbFSSolid);
    pct.SetFillColor(vb::vbRed);
    pct.Line(10, 90, 30, 60, vb::vbBlack, vb::LineBox::Box);
    pct.SetFillStyle(vb::vbUpwardDiagonal);
    pct.SetFillColor(vb::vbBlue);
    pct.Line(60, 90, 90, 60, vb::vbBlack, vb::LineBox::Box);
    pct.SetDrawWidth(3);
    pct.SetForeColor(vb::vbMagenta);
    pct.Line(0, 10, 10, 20);
    for (int x = 10; x < 100; x += 10) pct.LineTo(static_cast<Single>(x + 10), 20);
    pct.SetDrawWidth(1);
    pct.SetFillStyle(vb::vbFSTransparent);
    pct.Circle(50, 40, 5, vb::vbBlack);
    pct.SetForeColor(vb::vbBlack);
    pct.SetCurrentX(40);
    pct.SetCurrentY(55);
    pct.Print("Impedance");
    cursorLine.SetX1(50);
    cursorLine.SetY1(0);
    cursorLine.SetX2(50);
    cursorLine.SetY2(100);
    marker.Move(2, 56, 8, -8);  // in the box's units: the top edge at y = 56
    readOut.Move(60, 50, 30, 10);  // a height given upward-positive reaches down too
    readOut.SetCaption("1.000 MHz");
  }

  vb::CommandButton cmdGo{this, "cmdGo"};
  vb::CommandButton cmdOk{this, "cmdOk"};
  vb::CheckBox chk{this, "chk"};
  vb::Frame fme{this, "fme"};
  vb::ControlArray<vb::OptionButton> opt{this, "opt"};
  vb::TextBox txt{this, "txt"};
  vb::ListBox lst{this, "lst"};
  vb::ComboBox cmb{this, "cmb"};
  vb::Label lbl{this, "lbl"};
  vb::PictureBox pct{this, "pct"};
  vb::Line cursorLine{this, "cursorLine", &pct};
  vb::Shape marker{this, "marker", &pct};
  vb::Label readOut{this, "readOut", &pct};
  vb::Timer tmr{this, "tmr"};
  vb::Menu mnuFile{this, "mnuFile"};
  vb::Menu mnuOpen{this, "mnuOpen", &mnuFile};
  vb::Menu mnuGrid{this, "mnuGrid", &mnuFile};
  vb::Menu mnuQuit{this, "mnuQuit"};
  vb::Image img{this, "img"};

  std::vector<std::string> log;
  int ticks = 0;
  Single lastMoveX = -1, lastMoveY = -1;
  // What Form_KeyDown does after logging, set by a test.
  std::function<void(Integer&)> onKeyDown;

protected:
  void Form_KeyDown(Integer& KeyCode, Integer) override {
    log.push_back("Form_KeyDown " + std::to_string(KeyCode));
    if (onKeyDown) onKeyDown(KeyCode);
  }
  void Form_QueryUnload(Integer& Cancel, Integer) override {
    log.push_back("Form_QueryUnload");
    Cancel = refuseUnload ? 1 : 0;
  }

public:
  bool refuseUnload = false;

private:
  void Log(vb::Control& c, const std::string& name) {
    c.Click = [this, name] { log.push_back(name + "_Click"); };
    c.Change = [this, &c, name] { log.push_back(name + "_Change " + c.Text()); };
    c.GotFocus = [this, name] { log.push_back(name + "_GotFocus"); };
    c.KeyDown = [this, name](Integer& KeyCode, Integer) {
      log.push_back(name + "_KeyDown " + std::to_string(KeyCode));
    };
    c.MouseDown = [this, name](Integer, Integer, Single, Single) {
      log.push_back(name + "_MouseDown");
    };
    c.MouseUp = [this, name](Integer, Integer, Single, Single) {
      log.push_back(name + "_MouseUp");
    };
  }
};

// A dialog shown modally by the tests.
class DialogForm : public vb::Form {
public:
  DialogForm() : Form("frmDialog") {
    Move(0, 0, 3600, 2400);
    cmdClose.Move(120, 120, 1200, 375);
    cmdClose.SetCaption("Close");
    cmdClose.Click = [this] { Hide(); };
  }
  vb::CommandButton cmdClose{this, "cmdClose"};
};

class FaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    App();
    vb::UnloadAll();
    face::QtFace::Instance().ResetEnding();
    vb::SetHost(&host);
    face::QtFace::Instance().Install();
  }
  void TearDown() override {
    face::QtFace::Instance().Uninstall();
    vb::UnloadAll();
    vb::SetHost(nullptr);
  }

  // Lets queued repaints, layouts and deferred work run, as the running event loop would
  // (outside one, Qt deletes what waits for deletion only when asked).
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  static face::FormView& ViewOf(vb::Form& form) {
    return face::QtFace::Instance().ViewOf(form);
  }

  // The widget showing a control, as its Qt class.
  template <class W = QWidget>
  static W* WidgetOf(vb::Control& control) {
    face::ControlView* view = ViewOf(control.Parent()).ViewOf(&control);
    return view ? qobject_cast<W*>(view->Widget()) : nullptr;
  }

  // The entries a list of the forms shows selected on screen, and those the program holds
  // selected: a person sees the one, Done and Go act on the other.
  static std::set<int> ShownSelected(vb::Control& list) {
    std::set<int> rows;
    auto* widget = WidgetOf<QListWidget>(list);
    for (int i = 0; widget && i < widget->count(); ++i) {
      if (widget->item(i)->isSelected()) rows.insert(i);
    }
    return rows;
  }
  static std::set<int> HeldSelected(vb::ListBox& list) {
    std::set<int> rows;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) rows.insert(i);
    }
    return rows;
  }

  // The demo form, shown and settled.
  DemoForm& ShownDemo() {
    DemoForm& form = vb::TheForm<DemoForm>();
    form.Show();
    Settle();
    form.log.clear();
    return form;
  }

  // Runs `step` from the event loop once the code under test waits in a dialog or modal loop.
  static void WhenWaiting(std::function<void()> step) {
    QTimer::singleShot(0, &App(), std::move(step));
  }

  face::QtHost host;
};

}  // namespace qttest
