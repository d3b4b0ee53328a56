// The program's ordinary start and its first road through the real windows: splash, disclaimer,
// main window and chooser, the ceramic window, the graph with its curves and cursor, and the
// ways the program ends. Only clicks and keys on the face's widgets drive it.
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "road_fixture.h"
#include "asciiexport/frmAscii.h"
#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmCermCVD;
using lunor::frmGraph;
using lunor::frmMIDI;
using lunor::frmMsg;

class QtRoadTest : public RoadTest {
protected:
  // The splash, then the chooser in the main window (the disclaimer accepted before).
  static void ToTheChooser(Person& person) {
    PastTheSplash(person);
    person.Then("chooser on screen", [] { return OnScreen(frmCapType()); }, [] {});
  }

  // "&Ceramic", then a double click on the first capacitance listed.
  static void ToTheGraph(Person& person) {
    person.Then("chooser ready", [] { return true; }, [] { Click(frmCapType().cmdCerm); });
    person.Then("ceramic list filled",
                [] { return OnScreen(frmCermCVD()) && frmCermCVD().lstCapList.ListCount() > 0; },
                [] {
                  auto* list = WidgetOf<QListWidget>(frmCermCVD().lstCapList);
                  const QPoint at = list->visualItemRect(list->item(0)).center();
                  DoubleClick(list->viewport(), at);
                });
    person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {});
  }

  // The picture box's widget and the pixel of a point in its plot units.
  static QWidget* Plot() { return WidgetOf(frmGraph().pctPlot); }
  static QPoint PlotPixel(double x, double y) {
    return ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, x, y).toPoint();
  }
  // The cursor line's widget position, in pixels.
  static int CursorLinePixel() { return WidgetOf(frmGraph().frqLine)->geometry().center().x(); }
};

TEST_F(QtRoadTest, FirstStartToTheGraphAndOutByExit) {
  Person person;
  // Splash: shown until clicked.
  person.Then("splash on screen", [] { return OnScreen(lunor::frmSplash()); }, [] {
    EXPECT_FALSE(OnScreen(frmMIDI()));
    ClickSplash();
  });
  // Disclaimer: modal, the start-up waits; Continue only once accepted.
  person.Then("disclaimer on screen", [] { return OnScreen(frmMsg()); }, [this] {
    EXPECT_EQ(ViewOf(frmMsg()).Outer()->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(OnScreen(frmMIDI()));  // the start-up waits for the answer
    auto* cont = WidgetOf<QPushButton>(frmMsg().cmdCont);
    EXPECT_EQ(cont->text(), "&Continue");
    EXPECT_FALSE(cont->isEnabled());
    Click(frmMsg().chkSelect(0));
    EXPECT_TRUE(cont->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(appPath_ + vb::App::VersionText() + ".Acc"));
    Click(frmMsg().cmdCont);
  });
  // The main window with the chooser inside it.
  person.Then("chooser on screen", [] { return OnScreen(frmCapType()); }, [this] {
    EXPECT_TRUE(std::filesystem::exists(appPath_ + vb::App::VersionText() + ".Acc"));
    EXPECT_TRUE(OnScreen(frmMIDI()));
    QMdiArea* area = ViewOf(frmMIDI()).MdiArea();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->subWindowList().contains(ViewOf(frmCapType()).Outer()));
    EXPECT_TRUE(NotBlank(Shoot("1-chooser", frmMIDI())));
    EXPECT_TRUE(NotBlank(Shoot("1-chooser", frmCapType())));
    Click(frmCapType().cmdCerm);
  });
  // The ceramic window lists the first selection's parts; a style, a dielectric and a voltage.
  std::vector<std::string> firstList;
  person.Then("ceramic window listing parts",
              [] { return OnScreen(frmCermCVD()) && frmCermCVD().lstCapList.ListCount() > 0; },
              [&] {
                lunor::frmCermCVDForm& cvd = frmCermCVD();
                for (vb::Integer i = 0; i < cvd.lstCapList.ListCount(); ++i) {
                  firstList.push_back(cvd.lstCapList.List(i));
                }
                for (vb::OptionButton& style : cvd.CerStyleBut) {
                  if (style.Caption() == "C0805") Click(style);
                }
                Click(cvd.CermBody(1));  // X7R
                Click(cvd.CeVolt(7));    // 50 WVDC
              });
  person.Then("list of the new selection", [] { return true; }, [&] {
    lunor::frmCermCVDForm& cvd = frmCermCVD();
    EXPECT_EQ(lunor::PN(1), "C0805");
    EXPECT_EQ(lunor::DielCode(1), "R");
    EXPECT_EQ(lunor::RatedV(1), 50);
    auto* list = WidgetOf<QListWidget>(cvd.lstCapList);
    ASSERT_GE(list->count(), 3);
    EXPECT_NE(cvd.lstCapList.List(0), firstList.front());
    EXPECT_EQ(list->item(0)->text().toStdString(), cvd.lstCapList.List(0));
    EXPECT_TRUE(NotBlank(Shoot("2-ceramic", cvd)));
    // Three entries: a click and a shift-click, then "&Done".
    ClickEntry(cvd.lstCapList, 0);
    ClickEntry(cvd.lstCapList, 2, Qt::ShiftModifier);
    EXPECT_EQ(cvd.lstCapList.SelCount(), 3);
    Click(cvd.cmdDoneCVD);
  });
  // The graph: one curve per slot.
  int lineAt = 0;
  // A person points at the graph once it is drawn and has the keyboard: the window system
  // sends the pointer's moves only to a window it shows.
  person.Then("graph drawn with the keyboard", [] {
    if (!HasKeyboard(frmGraph())) return false;
    const QWindow* window = ViewOf(frmGraph()).Outer()->window()->windowHandle();
    return window && window->isExposed();
  }, [&] {
    lunor::frmGraphForm& graph = frmGraph();
    EXPECT_EQ(lunor::PieceCount, 3);
    ASSERT_FALSE(graph.pctPlot.Items().empty());
    for (vb::Integer p = 1; p <= 3; ++p) {
      // The selected slot is drawn in red and blue, the others in their plot colours.
      const vb::Long colour = p == lunor::PcSel ? 0xFF : lunor::PlotColors(p);
      int segments = 0;
      for (const vb::DrawItem& item : graph.pctPlot.Items()) {
        if (item.kind == vb::DrawKind::Line && item.color == colour) ++segments;
      }
      EXPECT_GE(segments, lunor::LastPt) << "slot " << p;
    }
    QStringList menus;  // every menu of the bar in sight, though the window is narrow
    for (const vb::Control* control : graph.Controls()) {
      if (control->Kind() == vb::ControlKind::Menu && !control->Container() && control->Visible()) {
        menus << QString::fromStdString(control->Caption());
      }
    }
    EXPECT_EQ(MenusInSight(ViewOf(graph).Outer()), menus);
    // The cursor and its read-out follow the mouse over the plot...
    auto* readOut = WidgetOf<QLabel>(graph.monFreq);
    QString frequency = readOut->text();
    lineAt = CursorLinePixel();
    QTest::mouseMove(Plot(), PlotPixel(700, 500));
    EXPECT_NEAR(graph.frqLine.X1(), 700, 3);  // within a pixel
    EXPECT_NEAR(CursorLinePixel(), PlotPixel(700, 500).x(), 2);
    EXPECT_NE(CursorLinePixel(), lineAt);
    EXPECT_NE(readOut->text(), frequency);
    // ... and the arrow keys.
    frequency = readOut->text();
    lineAt = CursorLinePixel();
    QTest::keyClick(Plot(), Qt::Key_Right, Qt::ControlModifier);  // a decade on
    EXPECT_GT(CursorLinePixel(), lineAt);
    EXPECT_NE(readOut->text(), frequency);
    lineAt = CursorLinePixel();
    QTest::keyClick(Plot(), Qt::Key_Left);
    EXPECT_LT(CursorLinePixel(), lineAt);
    EXPECT_TRUE(NotBlank(Shoot("3-graph", graph)));
    // The right button holds the cursor where it is until pressed again.
    lineAt = CursorLinePixel();
    QTest::mouseClick(Plot(), Qt::RightButton, {}, PlotPixel(200, 500));
    EXPECT_TRUE(WidgetOf(graph.lblMonitor)->isVisible());  // "Monitor Locked!"
    QTest::mouseMove(Plot(), PlotPixel(300, 500));
    EXPECT_EQ(CursorLinePixel(), lineAt);
    QTest::mouseClick(Plot(), Qt::RightButton, {}, PlotPixel(300, 500));
    QTest::mouseMove(Plot(), PlotPixel(310, 500));
    EXPECT_NEAR(CursorLinePixel(), PlotPixel(310, 500).x(), 2);
    // "E&xit" by its shortcut.
    QTest::keyClick(Plot(), Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; }, [] {
    QMessageBox* box = OpenBox();
    EXPECT_EQ(box->windowTitle(), "Quitting LUNOR Spice.");
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

// Refusing the disclaimer asks whether to try again; the message box holds the start-up until
// it is answered, and Cancel ends the program before any other window shows.
TEST_F(QtRoadTest, RefusedDisclaimerEndsTheProgram) {
  Person person;
  person.Then("splash on screen", [] { return OnScreen(lunor::frmSplash()); }, ClickSplash);
  for (const QMessageBox::StandardButton answer : {QMessageBox::Retry, QMessageBox::Cancel}) {
    person.Then("disclaimer on screen", [] { return OnScreen(frmMsg()) && !OpenBox(); },
                [] { Click(frmMsg().cmdQuit); });
    person.Then("question after the refusal", [] { return OpenBox() != nullptr; }, [answer] {
      QMessageBox* box = OpenBox();
      EXPECT_EQ(box->text(), "This program will not run unless you accept the disclaimers.");
      EXPECT_FALSE(OnScreen(frmMsg()));
      EXPECT_FALSE(OnScreen(frmMIDI()));
      box->button(answer)->click();
    });
  }
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(face::QtFace::Instance().Ending());
  EXPECT_FALSE(std::filesystem::exists(appPath_ + vb::App::VersionText() + ".Acc"));
  EXPECT_FALSE(OnScreen(frmMIDI()));
}

// Part numbers on the command line open the graph with those parts, without the splash.
TEST_F(QtRoadTest, PartNumbersOnTheCommandLineOpenTheGraph) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {
    EXPECT_FALSE(OnScreen(lunor::frmSplash()));
    EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A person waits for a window to have the keyboard before typing into it, also on a busy
// machine, where the window system's word that a window just shown has the keyboard comes
// after the person's next look at the screen. Here Ctrl+E comes through the event queue, as a
// key from the keyboard does, and the machine is slow while the export window opens: the step
// that waits for the window on screen acts only once it has the keyboard, so the name typed
// goes into its name box.
TEST_F(QtRoadTest, AStepTypesOnlyOnceTheWindowShownHasTheKeyboard) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); }, [] {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier));
    QApplication::postEvent(focus,
                            new QKeyEvent(QEvent::KeyRelease, Qt::Key_E, Qt::ControlModifier));
    QTest::qSleep(30);  // a busy machine: the person looks again before the window is made
  });
  person.Then("the export window on screen", [] { return OnScreen(lunor::frmAscii()); }, [] {
    EXPECT_TRUE(HasKeyboard(lunor::frmAscii()));
    Click(lunor::frmAscii().txtName);
    lunor::frmAscii().txtName.SetText("");
    TypeText("NAME");
  });
  person.Then("typed", [] { return true; }, [] {
    EXPECT_EQ(lunor::frmAscii().txtName.Text(), "NAME");
    Type(Qt::Key_Escape);
  });
  person.Then("graph again", [] { return !OnScreen(lunor::frmAscii()); },
              [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Start-up loads a fresh, hidden splash again; when its five seconds are up it starts nothing:
// the person stays in the ceramic window.
TEST_F(QtRoadTest, TheHiddenSplashStartsTheProgramOnlyOnce) {
  Accept();
  Person person;
  ToTheChooser(person);
  person.Then("chooser ready", [] { return true; }, [] { Click(frmCapType().cmdCerm); });
  person.Then("ceramic window", [] { return OnScreen(frmCermCVD()); }, [] {
    lunor::frmSplash().Timer1.Fire();  // the splash's time is up
  });
  person.Then("after the splash's time", [] { return true; }, [] {
    EXPECT_TRUE(OnScreen(frmCermCVD()));
    EXPECT_FALSE(OnScreen(frmCapType()));
    ViewOf(frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The close box of the main window (at the chooser) or of the graph (the main window is hidden
// while the graph shows) ends the program, without a question.
struct Closing {
  const char* what;
  vb::Form& (*form)();
  bool atTheGraph;
};

void PrintTo(const Closing& closing, std::ostream* out) { *out << closing.what; }

class QtRoadEndTest : public QtRoadTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(QtRoadEndTest, ClosingTheWindowEndsTheProgram) {
  Accept();
  Person person;
  ToTheChooser(person);
  if (GetParam().atTheGraph) {
    ToTheGraph(person);
    person.Then("graph with one part", [] { return true; }, [] {
      EXPECT_EQ(lunor::PieceCount, 1);
      EXPECT_FALSE(OnScreen(frmMIDI()));
      EXPECT_FALSE(frmGraph().lstMult.Visible());  // a legend only for several parts
      QTest::keyClick(Plot(), Qt::Key_Escape);  // back to the ceramic window
    });
    person.Then("ceramic window again", [] { return OnScreen(frmCermCVD()); }, [] {
      EXPECT_TRUE(OnScreen(frmMIDI()));
      EXPECT_FALSE(OnScreen(frmGraph()));
      auto* list = WidgetOf<QListWidget>(frmCermCVD().lstCapList);
      DoubleClick(list->viewport(), list->visualItemRect(list->item(1)).center());
    });
    person.Then("graph again", [] { return OnScreen(frmGraph()); }, [] {});
  }
  person.Then("window to close", [] { return OnScreen(GetParam().form()); },
              [] { ViewOf(GetParam().form()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

vb::Form& GraphWindow() { return frmGraph(); }
vb::Form& MainWindow() { return frmMIDI(); }

INSTANTIATE_TEST_SUITE_P(QtRoad, QtRoadEndTest,
                         ::testing::Values(Closing{"graph", GraphWindow, true},
                                           Closing{"main", MainWindow, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace qttest
