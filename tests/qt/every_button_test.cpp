// Every button of every window built so far pressed once by a person, with the mouse where the
// button is on screen: the chooser with its pictures, the three family windows, the graph, the
// main window's information window, About box and defaults form, the batch window's modes. A child window's close box
// acts as its Quit or Esc; a command whose feature is not built yet says so.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmDef;
using lunor::frmExcel;
using lunor::frmGraph;
using lunor::frmMIDI;

class QtEveryButtonTest : public RoadTest {
protected:

  // A press whose feature is not built yet: the box says so, OK closes it.
  static void ExpectNotAvailable(Person& person, const std::string& what) {
    person.Then(what + " says it is not available", [] { return OpenBox() != nullptr; }, [what] {
      EXPECT_EQ(OpenBox()->windowTitle(), "Not available yet");
      EXPECT_TRUE(OpenBox()->text().endsWith("is not available yet.")) << what;
      Answer(QMessageBox::Ok);
    });
  }

  // The quit question, answered Cancel: the program goes on.
  static void CancelQuit(Person& person, const std::string& after) {
    person.Then("quit question after " + after, [] { return OpenBox() != nullptr; }, [] {
      EXPECT_EQ(OpenBox()->windowTitle(), "Quitting LUNOR Spice.");
      Answer(QMessageBox::Cancel);
    });
  }

  // A menu item of the main window's menu bar, chosen with the mouse.
  static void ChooseMenu(const QString& menuTitle, const QString& itemText) {
    ChooseMenuOf(frmMIDI(), menuTitle, itemText);
  }

  // Closes a window as its close box does.
  static void CloseBox(vb::Form& form) { ViewOf(form).Outer()->close(); }

  // The graph of the first entry of a family's list, reached with the mouse, then Esc back to
  // the family's window and its close box back to the chooser.
  static void ToTheGraphAndBack(Person& person, vb::Form& (*window)(), vb::ListBox& (*list)(),
                                vb::CommandButton& (*done)()) {
    person.Then("a family's window listing parts",
                [window, list] { return NoBox() && OnScreen(window()) && list().ListCount() > 0; },
                [list, done] {
                  ClickEntry(list(), 0);
                  Click(done());
                });
    person.Then("graph on screen", [] { return OnScreen(frmGraph()); },
                [] { QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_Escape); });
    person.Then("the family's window again", [window] { return OnScreen(window()); },
                [window] { CloseBox(window()); });
    person.Then("the chooser after the close box", [window] {
      return NoBox() && OnScreen(frmCapType()) && !OnScreen(window());
    }, [] { EXPECT_TRUE(OnScreen(frmMIDI())); });
  }
};

TEST_F(QtEveryButtonTest, EachButtonOnceWithTheMouse) {
  Accept();
  Person person;
  PastTheSplash(person);

  // The chooser's own buttons.
  person.Then("chooser on screen", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  // The batch window: each mode button that a fresh program folder enables, its output folder
  // created when it asks, then Stop; Quit goes back to the chooser.
  person.Then("batch window", [] { return OnScreen(frmExcel()); },
              [] { Click(frmExcel().cmdTouchstone); });
  using Button = vb::CommandButton lunor::frmExcelForm::*;
  const Button modes[] = {&lunor::frmExcelForm::cmdTouchstone, &lunor::frmExcelForm::cmdSParm,
                          &lunor::frmExcelForm::cmdNetlist,    &lunor::frmExcelForm::cmdNetLib,
                          &lunor::frmExcelForm::cmdAnsoft,     &lunor::frmExcelForm::cmdMentor,
                          &lunor::frmExcelForm::cmdSigrity,    &lunor::frmExcelForm::cmdSimplis};
  for (std::size_t m = 0; m < std::size(modes); ++m) {
    person.Then("the mode's folder question", [] { return OpenBox() != nullptr; }, [] {
      EXPECT_EQ(OpenBox()->windowTitle(), "Path does not exist!");
      Answer(QMessageBox::Yes);
    });
    const Button next = m + 1 < std::size(modes) ? modes[m + 1] : nullptr;
    person.Then("the mode set up", [] { return NoBox() && frmExcel().cmdStop.Enabled(); }, [] {
      EXPECT_TRUE(std::filesystem::is_directory(frmExcel().txtPath.Text()));
      Click(frmExcel().cmdStop);
    });
    person.Then("the modes again", [] { return !frmExcel().cmdStop.Enabled(); },
                [next] { Click(next ? frmExcel().*next : frmExcel().cmdQuit); });
  }
  person.Then("chooser after the batch window", [] { return NoBox() && OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdQuit); });
  CancelQuit(person, "the chooser's Quit");

  // Ceramic, by its picture: Quit (cancelled), a plot, the graph's disclaimer button, back.
  person.Then("chooser again", NoBox, [] { Click(frmCapType().imgCerm); });
  person.Then("ceramic window", [] { return OnScreen(lunor::frmCermCVD()); },
              [] { Click(lunor::frmCermCVD().cmdQuitCVD); });
  CancelQuit(person, "the ceramic window's Quit");
  person.Then("ceramic window listing parts", NoBox, [] {
    ClickEntry(lunor::frmCermCVD().lstCapList, 0);
    Click(lunor::frmCermCVD().cmdDoneCVD);
  });
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); },
              [] { Click(frmGraph().cmdDisclaimer); });
  person.Then("performance disclaimer", [] { return OnScreen(lunor::frmMsg()); }, [] {
    EXPECT_EQ(lunor::frmMsg().Caption(), "Performance disclaimer.");
    EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "HIDE Disclaimer");
    Click(lunor::frmMsg().cmdCont);
  });
  person.Then("graph after the disclaimer", [] { return !OnScreen(lunor::frmMsg()); }, [] {
    EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "NOTE: Disclaimer");
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_Escape);
  });
  person.Then("ceramic window again", [] { return OnScreen(lunor::frmCermCVD()); },
              [] { CloseBox(lunor::frmCermCVD()); });

  // Tantalum, by its picture, then by its button.
  person.Then("chooser after the close box",
              [] { return OnScreen(frmCapType()) && !OnScreen(lunor::frmCermCVD()); },
              [] { Click(frmCapType().imgTant); });
  person.Then("tantalum window", [] { return OnScreen(lunor::frmTantCase()); },
              [] { Click(lunor::frmTantCase().cmdQuit); });
  CancelQuit(person, "the tantalum window's Quit");
  ToTheGraphAndBack(person, []() -> vb::Form& { return lunor::frmTantCase(); },
                    []() -> vb::ListBox& { return lunor::frmTantCase().lstTaVals; },
                    []() -> vb::CommandButton& { return lunor::frmTantCase().cmdDone; });
  person.Then("chooser", NoBox, [] { Click(frmCapType().cmdTant); });
  person.Then("tantalum window by its button", [] { return OnScreen(lunor::frmTantCase()); },
              [] { CloseBox(lunor::frmTantCase()); });

  // Film.
  person.Then("chooser again", [] { return NoBox() && OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdFilm); });
  person.Then("film window", [] { return OnScreen(lunor::frmFilm()); },
              [] { Click(lunor::frmFilm().cmdQuit); });
  CancelQuit(person, "the film window's Quit");
  ToTheGraphAndBack(person, []() -> vb::Form& { return lunor::frmFilm(); },
                    []() -> vb::ListBox& { return lunor::frmFilm().lstCaps; },
                    []() -> vb::CommandButton& { return lunor::frmFilm().cmdCont; });

  // Ceramic by its button.
  person.Then("chooser", NoBox, [] { Click(frmCapType().cmdCerm); });
  ToTheGraphAndBack(person, []() -> vb::Form& { return lunor::frmCermCVD(); },
                    []() -> vb::ListBox& { return lunor::frmCermCVD().lstCapList; },
                    []() -> vb::CommandButton& { return lunor::frmCermCVD().cmdDoneCVD; });

  // The main window's information window and About box.
  person.Then("chooser for the menus", NoBox,
              [] { ChooseMenu("Help (F1)", "&Revision History"); });
  person.Then("information window", [] { return OnScreen(lunor::frmExplain()); }, [] {
    EXPECT_EQ(lunor::frmExplain().cmdButton.Caption(), "Return");
    Click(lunor::frmExplain().cmdButton);
  });
  person.Then("information window gone", [] { return !OnScreen(lunor::frmExplain()); },
              [] { ChooseMenu("Help (F1)", "About &SPICE"); });
  person.Then("About box", [] { return OnScreen(lunor::frmAbout()); },
              [] { Click(lunor::frmAbout().cmdSysInfo); });
  person.Then("no system information tool", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->text(), "System Information Is Unavailable At This Time");
    Answer(QMessageBox::Ok);
  });
  person.Then("About box again", NoBox, [] { Click(lunor::frmAbout().cmdOk); });

  // The defaults form: the dialogs not built yet say so; a change, Save; Quit, Alt+Q and Esc.
  person.Then("About box gone", [] { return !OnScreen(lunor::frmAbout()); },
              [] { ChooseMenu("Defaults", "Review Defaults"); });
  lunor::frmDefForm& def = frmDef();
  // The defaults form alone on screen again: its dialogs closed, no question open.
  const auto defaultsAlone = [] {
    return NoBox() && OnScreen(frmDef()) && !OnScreen(lunor::frmFreqRange()) &&
           !OnScreen(lunor::frmGrid()) && !OnScreen(lunor::frmPlots());
  };
  // The range buttons open the frequency-range dialog, whose Return stores the range.
  for (vb::CommandButton* button :
       {&def.cmdC0G_HiF, &def.cmdC0G_LoF, &def.cmdCerm, &def.cmdFilm, &def.cmdTant}) {
    person.Then("defaults form for " + button->Name(), defaultsAlone,
                [button] { Click(*button); });
    person.Then("range dialog of " + button->Name(),
                [] { return OnScreen(lunor::frmFreqRange()); },
                [] { Click(lunor::frmFreqRange().cmdReturn); });
  }
  person.Then("defaults form for the grid", defaultsAlone, [&def] { Click(def.cmdGrid); });
  person.Then("grid dialog", [] { return OnScreen(lunor::frmGrid()); },
              [] { Click(lunor::frmGrid().Command1); });
  person.Then("defaults form for the ripple frequencies", defaultsAlone,
              [&def] { Click(def.cmdRipple); });
  person.Then("ripple frequency list", [] { return OnScreen(lunor::frmPlots()); }, [] {
    EXPECT_EQ(lunor::frmPlots().cmdCont.Caption(), "&Return to Defaults");
    Click(lunor::frmPlots().cmdCont);
  });
  for (vb::CommandButton* button : {&def.cmdRip, &def.cmdNetList, &def.cmdPulseTime}) {
    person.Then("defaults form for " + button->Name(), defaultsAlone,
                [button] { Click(*button); });
    ExpectNotAvailable(person, button->Name());
  }
  person.Then("defaults form for the export defaults", NoBox,
              [] { Click(frmDef().cmdAscii); });
  person.Then("export window", [] { return OnScreen(lunor::frmAscii()); },
              [] { Click(lunor::frmAscii().AsciiCancel); });
  person.Then("defaults form, changed", [] { return !OnScreen(lunor::frmAscii()); }, [] {
    EXPECT_TRUE(WidgetOf(frmDef().cmdSave)->isVisible());
    Click(frmDef().cmdSave);
  });
  person.Then("defaults saved", [] { return !OnScreen(frmDef()); }, [this] {
    EXPECT_TRUE(std::filesystem::exists(appPath_ + "Deflts.Dat"));
    ChooseMenu("Defaults", "Review Defaults");
  });
  person.Then("defaults form to quit", [] { return OnScreen(frmDef()); },
              [] { Click(frmDef().cmdQuit); });
  person.Then("defaults form quit", [] { return !OnScreen(frmDef()); },
              [] { ChooseMenu("Defaults", "Review Defaults"); });
  // Keys go to the window that has the keyboard: wait until the form has it.
  const auto defaultsHasKeyboard = [] { return NoBox() && HasKeyboard(frmDef()); };
  person.Then("defaults form for Alt+Q", defaultsHasKeyboard,
              [] { Type(Qt::Key_Q, Qt::AltModifier); });
  person.Then("defaults form left by Alt+Q", [] { return !OnScreen(frmDef()); },
              [] { ChooseMenu("Defaults", "Review Defaults"); });
  person.Then("defaults form for Esc", defaultsHasKeyboard,
              [] { Type(Qt::Key_Escape); });

  // F1 shows the chooser's help topic; the chooser's close box asks as its Quit does.
  // F1 is typed as a person types it, once the chooser has the keyboard back.
  person.Then("defaults form left by Esc",
              [] { return !OnScreen(frmDef()) && NoBox() && HasKeyboard(frmCapType()); }, [this] {
    EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
    Type(Qt::Key_F1);
    ASSERT_NE(host.HelpWindow(), nullptr);
    EXPECT_TRUE(host.HelpWindow()->isVisible());
    EXPECT_FALSE(host.HelpWindow()->PageText().isEmpty());
    CloseBox(frmCapType());
  });
  CancelQuit(person, "the chooser's close box");
  person.Then("chooser still there", NoBox, [] {
    EXPECT_TRUE(OnScreen(frmCapType()));
    CloseBox(frmCapType());
  });
  person.Then("quit question of the close box", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_TRUE(face::QtFace::Instance().Ending());
}

}  // namespace
}  // namespace qttest
