// The splash window that starts the program, and the windows start-up prepares.
#include <functional>
#include <string>

#include "asciiexport/frmAscii.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "core/frmSplash.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmTantCase.h"
#include "startup_fixture.h"

namespace lunor::testing {
namespace {

class SplashTest : public StartUpTest {
protected:
  void SetUp() override {
    StartUpTest::SetUp();
    Accept();
  }
};

TEST_F(SplashTest, ShowsTheVersionAndWaitsFiveSeconds) {
  frmSplashForm& splash = frmSplash();
  EXPECT_EQ(splash.Caption(), "LUNOR Spice");
  EXPECT_EQ(splash.Label1.Caption(), "LUNOR Spice Software");
  EXPECT_EQ(splash.Label2.Caption(), "LUNOR Electronics Corp.");
  EXPECT_EQ(VersionText, vb::App::VersionText());
  EXPECT_EQ(splash.lblVersion.Caption(), VersionText);
  EXPECT_EQ(splash.Timer1.Interval(), 5000);
  EXPECT_TRUE(splash.Timer1.Enabled());
  // Nothing starts before one of the four triggers.
  EXPECT_FALSE(frmMIDI().Visible());
}

// The timer, a click on the window or its picture and a key each close the splash and start.
TEST_F(SplashTest, AnyTriggerClosesItAndStartsTheProgram) {
  struct Case {
    const char* what;
    std::function<void(frmSplashForm&)> trigger;
  };
  const Case cases[] = {
      {"timer", [](frmSplashForm& s) { s.Timer1.Fire(); }},
      {"click", [](frmSplashForm& s) { s.UserClick(); }},
      {"picture", [](frmSplashForm& s) { s.Image2.UserClick(); }},
      {"key", [](frmSplashForm& s) { s.KeyPress(nullptr, 'x'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vb::UnloadAll();
    ResetProgramState();
    frmSplashForm& splash = frmSplash();
    splash.Show();
    c.trigger(splash);

    EXPECT_TRUE(frmMIDI().Visible());
    EXPECT_TRUE(frmCapType().Visible());
    // The splash is gone; start-up loads a fresh, hidden one when it gives it its help id.
    EXPECT_FALSE(frmSplash().Visible());
    EXPECT_EQ(frmSplash().HelpContextID(), 0);
  }
}

TEST_F(SplashTest, WithACommandLineItStaysHiddenAndStartsAtOnce) {
  CopyBuiltCatalogue(folder_);
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  frmSplashForm& splash = frmSplash();
  EXPECT_FALSE(splash.Visible());
  EXPECT_FALSE(splash.Timer1.Enabled());
  // Start-up ran at once and handed the part number on: the graph shows it, the main window
  // and the chooser stay hidden.
  EXPECT_EQ(PN(1), "C0805C104K5RAC");
  EXPECT_EQ(PieceCount, 1);
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_FALSE(frmCapType().Visible());
}

TEST_F(SplashTest, StartUpGivesTheFifteenWindowsTheirHelpIdsAndOpensTheChooser) {
  StartUp();
  EXPECT_EQ(frmAbout().HelpContextID(), 10000);
  EXPECT_EQ(frmAscii().HelpContextID(), 4000);
  EXPECT_EQ(frmCapType().HelpContextID(), 10);
  EXPECT_EQ(frmModel().HelpContextID(), 40);
  EXPECT_EQ(frmCermCVD().HelpContextID(), 30);
  EXPECT_EQ(frmDef().HelpContextID(), 3000);
  EXPECT_EQ(frmExplain().HelpContextID(), 9200);
  EXPECT_EQ(frmFreqRange().HelpContextID(), 9220);
  EXPECT_EQ(frmGraph().HelpContextID(), 2170);
  EXPECT_EQ(frmGrid().HelpContextID(), 2114);
  EXPECT_EQ(frmParm().HelpContextID(), 0);
  EXPECT_EQ(frmPlots().HelpContextID(), 10100);
  EXPECT_EQ(frmSaveList().HelpContextID(), 9230);
  EXPECT_EQ(frmSplash().HelpContextID(), 0);
  EXPECT_EQ(frmTantCase().HelpContextID(), 1530);

  // All of them were loaded by start-up itself, hidden.
  const char* const names[] = {"frmAbout",     "frmAscii", "frmCapType", "frmModel",
                               "frmCermCVD",   "frmDef",   "frmExplain", "frmFreqRange",
                               "frmGraph",     "frmGrid",  "frmParm",    "frmPlots",
                               "frmSaveList",  "frmSplash", "frmTantCase"};
  for (const char* name : names) {
    bool loaded = false;
    for (vb::Form* form : vb::Forms()) loaded = loaded || form->Name() == name;
    EXPECT_TRUE(loaded) << name;
  }

  EXPECT_TRUE(frmMIDI().Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(HelpID, 10);
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
  EXPECT_EQ(frmMIDI().mnuIndex.HelpContextID(), 10);
}

TEST_F(SplashTest, SkipChooseOnePressesTheCeramicButton) {
  // The ceramic button needs the style table; without it the program ends, which shows that
  // the button was pressed.
  AppPath = appPath_;
  StartUp();  // the start values, saved with the ceramic button preselected
  SkipChoose = 1;
  SaveDefaults();
  vb::UnloadAll();
  ResetProgramState();
  host_.ExpectMsgBox("Cannot find Style-Body-Voltage file [CBV.Dat] needed.", vb::vbOK,
                     "Program Crashing!");
  EXPECT_THROW(StartUp(), vb::ProgramEnd);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FALSE(frmCapType().Visible());
}

}  // namespace
}  // namespace lunor::testing
