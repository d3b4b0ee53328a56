// The main window's menus: help, the About box, the documents and Review Defaults.
#include <string>

#include "core/ContextIDs.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "platform/files/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Strings.h"
#include "selection/frmCapType.h"
#include "startup_fixture.h"

namespace lunor::testing {
namespace {

using vb::HeadlessHost;

class MainWindowTest : public StartUpTest {
protected:
  void SetUp() override {
    // The base comes first because appPath_ is its member and is read on the next line. The
    // globals are set before Show, so code that runs while the window loads already finds them.
    StartUpTest::SetUp();
    AppPath = appPath_;
    VersionText = vb::App::VersionText();
    CompanyText = "LUNOR test company";
    frmMIDI().Show();
  }
};

TEST_F(MainWindowTest, HasItsCaptionAndMenus) {
  frmMIDIForm& main = frmMIDI();
  EXPECT_EQ(main.Caption(), "LUNOR Electronics Corp. SPICE Simulation");
  EXPECT_EQ(main.mnuDefaults.Caption(), "Defaults");
  EXPECT_EQ(main.mnuRevDef.Caption(), "Review Defaults");
  EXPECT_EQ(main.mnuHelp.Caption(), "Help (F1)");
  EXPECT_EQ(main.mnuContext.Caption(), "&Contents, Index");
  EXPECT_EQ(main.mnuAbout.Caption(), "About &SPICE");
  EXPECT_EQ(main.mnuHist.Caption(), "&Revision History");
  EXPECT_EQ(main.mnuKeyboard.Caption(), "&Keyboard Shortcut Codes");
  EXPECT_EQ(main.mnuSep.Caption(), "-");
  EXPECT_EQ(main.mnuIndex.Caption(), "&Help on Form");
  // Compared by address: the item must hang under this very Help menu, not under one with the same
  // caption.
  EXPECT_EQ(main.mnuIndex.ParentMenu(), &main.mnuHelp);
}

TEST_F(MainWindowTest, HelpItemsShowTheTopicOfTheActiveWindowAndTheContents) {
  // HelpID is the program-wide number of the current topic. The 30 has to come back as the data of
  // the first help call, which shows that the item passes on HelpID.
  HelpID = 30;
  frmMIDI().mnuIndex.UserClick();
  frmMIDI().mnuContext.UserClick();
  // F1 is the help item's key.
  frmMIDI().KeyDown(nullptr, vb::vbKeyF1, 0);

  const std::string helpFile = appPath_ + "Lunor_Sp.HLP";
  const std::vector<HeadlessHost::HelpCall>& calls = host_.HelpCalls();
  // An ASSERT, since the lines below index the list. The calls stand in the order of the actions
  // above: help item, contents, F1.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].helpFile, helpFile);
  EXPECT_EQ(calls[0].command, vb::HELP_CONTEXT);
  EXPECT_EQ(calls[0].data, 30);
  EXPECT_EQ(calls[1].helpFile, helpFile);
  EXPECT_EQ(calls[1].command, vb::HELP_CONTENTS);
  EXPECT_EQ(calls[2].command, vb::HELP_CONTEXT);
  EXPECT_EQ(ProgramHelpFile(), helpFile);
}

// A child window of the main window uses the main window's menus: F1 there shows the topic of
// the active window too.
TEST_F(MainWindowTest, F1InAChildWindowShowsTheHelpTopic) {
  HelpID = 10;
  frmCapType().Show();
  frmCapType().KeyDown(nullptr, vb::vbKeyF1, 0);
  ASSERT_EQ(host_.HelpCalls().size(), 1u);
  EXPECT_EQ(host_.HelpCalls()[0].command, vb::HELP_CONTEXT);
  EXPECT_EQ(host_.HelpCalls()[0].data, 10);
}

TEST_F(MainWindowTest, ClosingItEndsTheProgramAfterClosingHelp) {
  // The end of the program arrives as an exception, so the test outlives it and can look at the
  // help calls: by then HELP_QUIT must have been sent.
  EXPECT_THROW(frmMIDI().UserClose(), vb::ProgramEnd);
  ASSERT_EQ(host_.HelpCalls().size(), 1u);
  EXPECT_EQ(host_.HelpCalls()[0].command, vb::HELP_QUIT);
}

TEST_F(MainWindowTest, AboutShowsTheProgramAndItsOkUnloadsIt) {
  // Expectations inside a handler that is not run cannot fail, so this flag proves that the dialog
  // came up.
  bool seen = false;
  // The handler plays the user while the box is modal, so it must be registered before the menu
  // click that opens the box. Its click on OK closes the box and lets that menu click return.
  host_.OnModal("frmAbout", [&](vb::Form&) {
    frmAboutForm& about = frmAbout();
    EXPECT_EQ(about.Caption(), "About " + vb::App::Title());
    EXPECT_EQ(about.lblTitle.Caption(), "LUNOR Spice Software (Lunor_Sp.Exe)");
    EXPECT_EQ(about.lblVersion.Caption(), VersionText);
    EXPECT_EQ(about.lblDescription.Caption(),
              "LUNOR software designed to show behavior of product with respect to frequency, "
              "ambient temperature, and in the case of some ceramics, to DC bias levels.");
    EXPECT_EQ(about.lblDisclaimer.Caption(),
              "Warning: ...\r\nThe plots and projections revealed within are intended as a "
              "guide to typical responses, and are not intended to define absolute behavior "
              "limits of any capacitors of like description.");
    // Help is the About box's while it is open.
    EXPECT_EQ(HelpID, 10000);
    EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on About");
    EXPECT_EQ(frmGraph().mnuIndex.HelpContextID(), 10000);
    about.cmdOk.UserClick();
    seen = true;
  });
  // HelpID is set before SetHelpItem, which is given only a menu and a caption. A topic other than
  // the About box's 10000 makes the later return to 10 visible.
  HelpID = 10;
  SetHelpItem(frmGraph().mnuIndex, "&Help on Choose");
  frmMIDI().mnuAbout.UserClick();

  EXPECT_TRUE(seen);
  // Closed, help is the window's it was opened from again.
  EXPECT_EQ(HelpID, 10);
  EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Choose");
  EXPECT_EQ(frmGraph().mnuIndex.HelpContextID(), 10);
  // Unloaded, not hidden: the About box is the one dialog that goes.
  for (vb::Form* form : vb::Forms()) EXPECT_NE(form->Name(), "frmAbout");
}

TEST_F(MainWindowTest, SystemInformationStartsTheToolTheSettingsStoreNames) {
  const std::string msinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
  const std::string location = "SOFTWARE\\Microsoft\\Shared Tools Location";
  const std::string toolFolder = appPath_ + "tools";
  std::filesystem::create_directories(toolFolder);
  // An empty file will do, as the program is not really run. Its name is lower case while the
  // expected path ends in MSINFO32.EXE, so on a case-sensitive disk the search must ignore case.
  vb::WriteAllText(vb::OutputPath(toolFolder + "/msinfo32.exe"), "");

  struct Case {
    const char* what;
    const char* path;          // the first value, or nullptr
    std::string folder;        // the second value, or ""
    std::string started;       // "" when nothing may start
  };
  // The PATH value is taken as it stands: this test creates no file at /opt/sysinfo/tool, yet that
  // path is started. The MSINFO value is a folder, so the tool's name is added to it, and it
  // counts only when the tool is there.
  const Case cases[] = {
      {"the tool's path", "/opt/sysinfo/tool", "", "/opt/sysinfo/tool"},
      {"the path wins over the folder", "/opt/sysinfo/tool", toolFolder, "/opt/sysinfo/tool"},
      {"the folder holding the tool", nullptr, toolFolder, toolFolder + "\\MSINFO32.EXE"},
      {"a folder without the tool", nullptr, appPath_ + "Rtf", ""},
      {"neither value", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both keys are cleared first, or a PATH saved by an earlier row would win in the later rows
    // that have none.
    vb::DeleteSetting(msinfo);
    vb::DeleteSetting(location);
    if (c.path) vb::SaveSetting(msinfo, "PATH", c.path);
    if (!c.folder.empty()) vb::SaveSetting(location, "MSINFO", c.folder);
    // The host's list grows over the rows, so each row compares with the count taken before its
    // click.
    const std::size_t startedBefore = host_.StartedPrograms().size();
    if (c.started.empty()) {
      host_.ExpectMsgBox("System Information Is Unavailable At This Time", vb::vbOK);
    }

    host_.OnModal("frmAbout", [](vb::Form&) {
      frmAbout().cmdSysInfo.UserClick();
      frmAbout().cmdOk.UserClick();
    });
    frmMIDI().mnuAbout.UserClick();

    if (c.started.empty()) {
      EXPECT_EQ(host_.StartedPrograms().size(), startedBefore);
    } else {
      ASSERT_EQ(host_.StartedPrograms().size(), startedBefore + 1);
      EXPECT_EQ(host_.StartedPrograms().back().path, c.started);
    }
    EXPECT_TRUE(host_.AllAnswered());
  }
}

TEST_F(MainWindowTest, DocumentItemsShowTheirDocumentInTheInformationWindow) {
  struct Case {
    vb::Menu frmMIDIForm::*item;
    const char* caption;
    const char* file;
  };
  const Case cases[] = {
      {&frmMIDIForm::mnuHist, "Revision history for LUNOR Spice", "Revision.RTF"},
      {&frmMIDIForm::mnuKeyboard, "Key Code Commands for LUNOR Spice", "KeyCodes.RTF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The text holds the file's name, so the two documents differ and the comparison with TextRTF
    // shows that the right one was loaded.
    const std::string rtf = std::string("{\\rtf1 ") + c.file + "\\par}";
    // Found whatever the letter case of the name on disk.
    vb::WriteAllText(vb::OutputPath(appPath_ + "Rtf/" + vb::LCase(c.file)), rtf);
    HelpID = 0;
    bool seen = false;
    host_.OnModal("frmExplain", [&](vb::Form&) {
      frmExplainForm& explain = frmExplain();
      EXPECT_EQ(explain.Caption(), c.caption);
      EXPECT_EQ(explain.rtbText.TextRTF(), rtf);
      EXPECT_TRUE(explain.rtbText.Locked());
      EXPECT_EQ(explain.cmdButton.Caption(), "Return");
      EXPECT_FALSE(explain.chkDoNot.Visible());
      EXPECT_EQ(HelpID, 10000);
      EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help About...");
      EXPECT_EQ(frmGraph().mnuIndex.HelpContextID(), 10000);
      explain.cmdButton.UserClick();
      seen = true;
    });
    SetHelpItem(frmGraph().mnuIndex, "&Help on Choose");
    (frmMIDI().*c.item).UserClick();

    EXPECT_TRUE(seen);
    EXPECT_EQ(HelpID, 0);
    EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Choose");
    EXPECT_EQ(frmGraph().mnuIndex.HelpContextID(), 0);
  }
}

TEST_F(MainWindowTest, AMissingDocumentIsReportedAndNothingIsShown) {
  // This test writes no Revision.RTF, so the item has nothing to show. The string is a part of the
  // message, enough to see that it names the file.
  host_.ExpectMsgBox("Revision.RTF", vb::vbOK);
  frmMIDI().mnuHist.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  for (const HeadlessHost::LogEntry& entry : host_.Log()) {
    EXPECT_NE(entry.kind, HeadlessHost::Kind::Modal);
  }
}

TEST_F(MainWindowTest, ReviewDefaultsFillsTheDefaultsFormFromTheSettings) {
  struct Case {
    const char* what;
    vb::Integer skipChoose;
    vb::Boolean showRmsWarn, printLandscape, keepPN, seriesMode;
    vb::Integer ptsPerDecade;
    // One bit for each library type, the lowest for chkType(0): 10 is 8 + 2 and checks boxes 1 and
    // 3, 5 is 4 + 1 and checks boxes 0 and 2.
    vb::Integer libTypeMask;
    // Expected control states.
    vb::Integer choose, ptsEntry;
    int types[4];
  };
  const vb::Boolean T = vb::True;
  const vb::Boolean F = vb::False;
  const Case cases[] = {
      {"the start values", 0, T, T, F, F, 50, 0, 0, 1, {0, 0, 0, 0}},
      {"everything turned over", 3, F, F, T, T, 10, 15, 3, 4, {1, 1, 1, 1}},
      {"100 points, library mask 10", 1, T, F, F, T, 100, 10, 1, 0, {0, 1, 0, 1}},
      {"a points value the list lacks", 2, F, T, T, F, 30, 5, 2, -1, {1, 0, 1, 0}},
      {"a preselection the list lacks", 7, T, T, F, F, 25, 0, -1, 2, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkipChoose = c.skipChoose;
    ShowRmsWarn = c.showRmsWarn;
    PrintLandscape = c.printLandscape;
    KeepPN = c.keepPN;
    SeriesMode = c.seriesMode;
    PtsPerDecade = c.ptsPerDecade;
    LibTypeMask = c.libTypeMask;
    // Shown beforehand, so that the handler's check proves that opening the form hides them.
    frmDef().cmdSave.SetVisible(true);
    frmDef().shpSave.SetVisible(true);
    HelpID = 0;

    int shown = 0;
    host_.OnModal("frmDef", [&](vb::Form&) {
      frmDefForm& def = frmDef();
      ++shown;
      EXPECT_EQ(Loading, vb::False);
      // A failed ASSERT leaves just this handler, not the test, and Hide below is then not
      // reached.
      ASSERT_EQ(def.cmbChoose.ListCount(), 4);
      EXPECT_EQ(def.cmbChoose.List(0), "Do NOT Skip Choose Capacitor");
      EXPECT_EQ(def.cmbChoose.List(1), "Skip Choose - Go Immediately to Ceramics");
      EXPECT_EQ(def.cmbChoose.List(2), "Skip Choose - Go Immediately to Alum/Tantalums");
      EXPECT_EQ(def.cmbChoose.List(3), "Skip Choose - Go Immediately to Films");
      EXPECT_EQ(def.cmbChoose.ListIndex(), c.choose);
      // This box is the reverse of its setting: checked means no warning.
      EXPECT_EQ(def.chkQov.Value(), c.showRmsWarn ? 0 : 1);
      EXPECT_EQ(def.ckPlotHorz.Value(), c.printLandscape ? 1 : 0);
      EXPECT_EQ(def.lstPtsDecade.ListIndex(), c.ptsEntry);
      EXPECT_EQ(def.chkKeep.Value(), c.keepPN ? 1 : 0);
      for (vb::Integer k = 0; k <= 3; ++k) EXPECT_EQ(def.chkType(k).Value(), c.types[k]) << k;
      EXPECT_EQ(def.chkSeries.Value(), c.seriesMode ? 1 : 0);
      EXPECT_EQ(def.chkShunt.Value(), c.seriesMode ? 0 : 1);
      EXPECT_FALSE(def.cmdSave.Visible());
      EXPECT_FALSE(def.shpSave.Visible());
      EXPECT_EQ(HelpID, 3000);
      EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Defaults");
      EXPECT_EQ(frmGraph().mnuIndex.HelpContextID(), 3000);
      // Hiding ends the modal show, so the click on mnuRevDef can return.
      def.Hide();
    });
    SetHelpItem(frmGraph().mnuIndex, "&Help on Choose");
    frmMIDI().mnuRevDef.UserClick();

    EXPECT_EQ(shown, 1);
    // Left, help is the window's in front again.
    EXPECT_EQ(HelpID, 0);
    EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Choose");
    // Filling the form changed no setting.
    EXPECT_EQ(SkipChoose, c.skipChoose);
    EXPECT_EQ(LibTypeMask, c.libTypeMask);
    EXPECT_EQ(PtsPerDecade, c.ptsPerDecade);
  }
}


// ---- The defaults form ------------------------------------------------------------------------

class DefaultsFormTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The settings come before the click that fills the form from them. With 50 points, shunt mode
    // and the warning on, the tests know what their first clicks change.
    PtsPerDecade = 50;
    SeriesMode = vb::False;
    ShowRmsWarn = vb::True;
    // The form as Review Defaults leaves it, shown modeless so a test can act on it.
    host_.OnModal("frmDef", [](vb::Form& form) { form.Hide(); });
    frmMIDI().mnuRevDef.UserClick();
    frmDef().Show();
  }
  std::string DefaultsFile() const { return appPath_ + "Deflts.Dat"; }
  // Both must be visible, so a Save button without its marker does not count.
  static bool Changed() { return frmDef().cmdSave.Visible() && frmDef().shpSave.Visible(); }
};

// Each simple setting takes effect at once and shows Save, framed by its marker.
TEST_F(DefaultsFormTest, EachSimpleSettingAppliesAtOnceAndShowsSave) {
  // A click turns a check box over, so a row relies on the state before it. KeepPN and
  // PrintLandscape are not set in SetUp above and have to be False at the start for their rows to
  // hold. Changes stay in force from row to row.
  const struct {
    const char* what;
    void (*change)(frmDefForm&);
    bool (*applied)();
  } kSettings[] = {
      {"points per decade", [](frmDefForm& d) { d.lstPtsDecade.UserClickItem(3); },
       [] { return PtsPerDecade == 20; }},
      {"preselection", [](frmDefForm& d) { d.cmbChoose.UserClickItem(2); },
       [] { return SkipChoose == 2; }},
      {"reference impedance", [](frmDefForm& d) { d.cmbZ.UserSetText("75"); },
       [] { return Z0 == 75; }},
      {"RMS warning", [](frmDefForm& d) { d.chkQov.UserClick(); },
       [] { return ShowRmsWarn == vb::False; }},
      {"part-number conversion", [](frmDefForm& d) { d.chkKeep.UserClick(); },
       [] { return KeepPN == vb::True; }},
      {"landscape printing", [](frmDefForm& d) { d.ckPlotHorz.UserClick(); },
       [] { return PrintLandscape != vb::False; }},
      {"library types", [](frmDefForm& d) {
         for (vb::Integer k = 0; k <= 3; ++k) {
           // Clicking a checked box would clear it, so only the unchecked ones are clicked. The
           // four bits then give 1 + 2 + 4 + 8 = 15.
           if (d.chkType(k).Value() != vb::vbChecked) d.chkType(k).UserClick();
         }
       },
       [] { return LibTypeMask == 15; }},
  };
  for (const auto& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    // Hidden again for each row, or the first change would make the later rows pass.
    frmDef().cmdSave.SetVisible(false);
    frmDef().shpSave.SetVisible(false);
    setting.change(frmDef());
    EXPECT_TRUE(setting.applied());
    EXPECT_TRUE(Changed());
  }
}

// The two S-parameter boxes always show one mode.
TEST_F(DefaultsFormTest, SeriesAndShuntShowOneMode) {
  frmDefForm& def = frmDef();
  ASSERT_EQ(def.chkShunt.Value(), vb::vbChecked);
  def.chkSeries.UserClick();
  EXPECT_EQ(SeriesMode, vb::True);
  EXPECT_EQ(def.chkShunt.Value(), vb::vbUnchecked);
  EXPECT_TRUE(Changed());
  def.chkSeries.UserClick();
  EXPECT_EQ(SeriesMode, vb::False);
  EXPECT_EQ(def.chkShunt.Value(), vb::vbChecked);
  // Clearing the shunt box does not leave both boxes empty: it selects series mode.
  def.chkShunt.UserClick();
  EXPECT_EQ(SeriesMode, vb::True);
  EXPECT_EQ(def.chkSeries.Value(), vb::vbChecked);
}

// Save writes the file and closes; Quit after a change offers to save (No keeps the change in
// use, unsaved); Quit without a change and Esc close without a word.
TEST_F(DefaultsFormTest, LeavingTheFormSavesOnlyWhenAsked) {
  frmDefForm& def = frmDef();
  // No message box is expected for this Quit, as nothing has changed since SetUp filled the form.
  def.cmdQuit.UserClick();
  EXPECT_FALSE(def.Visible());
  EXPECT_FALSE(vb::FileExists(DefaultsFile()));

  def.Show();
  def.lstPtsDecade.UserClickItem(4);
  // The expectation carries the user's answer, so it must be in place before the click that raises
  // the box.
  host_.ExpectMsgBox("You have made selections that activated the [Save Changes] command.",
                     vb::vbNo, "Default Form detected changes");
  def.cmdQuit.UserClick();
  EXPECT_FALSE(def.Visible());
  EXPECT_FALSE(vb::FileExists(DefaultsFile()));
  EXPECT_EQ(PtsPerDecade, 10) << "in use though not saved";

  def.Show();
  def.lstPtsDecade.UserClickItem(1);
  host_.ExpectMsgBox("Do you wish to save these selections", vb::vbYes);
  def.cmdQuit.UserClick();
  EXPECT_TRUE(vb::FileExists(DefaultsFile()));
  EXPECT_FALSE(Changed());
  // Removed, so that the next FileExists shows what the next step wrote and not this file.
  vb::Kill(DefaultsFile());

  def.Show();
  def.chkKeep.UserClick();
  def.cmdSave.UserClick();
  EXPECT_FALSE(def.Visible());
  EXPECT_TRUE(vb::FileExists(DefaultsFile()));
  vb::Kill(DefaultsFile());

  def.Show();
  def.chkKeep.UserClick();
  // No message box is registered although chkKeep was just changed, so Esc must skip the question
  // that Quit asks.
  def.KeyPress(nullptr, vb::vbKeyEscape);
  EXPECT_FALSE(def.Visible());
  EXPECT_FALSE(vb::FileExists(DefaultsFile()));
  EXPECT_TRUE(host_.AllAnswered());
}

// The buttons of the dialogs that are not built yet say so.
TEST_F(DefaultsFormTest, ButtonsWithoutCommandSaySo) {
  frmDefForm& def = frmDef();
  for (vb::CommandButton* button : {&def.cmdRip, &def.cmdNetList, &def.cmdPulseTime}) {
    // One expectation for each click, so a button that stays silent leaves its own unanswered and
    // AllAnswered fails.
    host_.ExpectMsgBox("is not available yet.", vb::vbOK, "Not available yet");
    button->UserClick();
  }
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(def.Visible());
}

}  // namespace
}  // namespace lunor::testing
