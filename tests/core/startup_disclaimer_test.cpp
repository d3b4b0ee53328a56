// The disclaimer at start-up: shown until this version's acceptance file exists.
#include <string>

#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "graph/frmGraph.h"
#include "platform/files/Paths.h"
#include "platform/vb/DateTime.h"
#include "startup_fixture.h"

namespace lunor::testing {
namespace {

using vb::HeadlessHost;

// Question put to the user after a refusal. Both refusal tests expect it and differ in the
// scripted answer, Retry or Cancel.
const char* const kRefusal = "This program will not run unless you accept the disclaimers.";

// The inherited set-up writes the disclaimer document but no acceptance file, so the first
// StartUp() of a test meets the disclaimer unless the test writes an acceptance itself.
class DisclaimerTest : public StartUpTest {
protected:
  // While the disclaimer is up: optionally tick the acceptance box, then close the window by
  // pressing one of its buttons or clicking its background.
  enum class Close { Continue, Quit, Background };
  // Call this before StartUp(), because the window is answered while start-up is still running.
  // The lambda copies both arguments, as it runs after this function has returned.
  void OnDisclaimer(bool tick, Close how) {
    host_.OnModal("frmMsg", [tick, how](vb::Form&) {
      frmMsgForm& msg = frmMsg();
      if (tick) msg.chkSelect(0).UserClick();
      switch (how) {
        case Close::Continue: msg.cmdCont.UserClick(); break;
        case Close::Quit: msg.cmdQuit.UserClick(); break;
        case Close::Background: msg.UserClick(); break;
      }
    });
  }

  // Counts over the host's whole log, which goes on across a simulated restart, so a test with two
  // starts gets the total of both.
  int DisclaimersShown() const {
    int shown = 0;
    for (const HeadlessHost::LogEntry& entry : host_.Log()) {
      if (entry.kind == HeadlessHost::Kind::Modal && entry.title == "frmMsg") ++shown;
    }
    return shown;
  }
};

TEST_F(DisclaimerTest, FirstStartShowsTheDisclaimerReadyToBeAccepted) {
  // Set at the end of the handler. Without it the test could pass the expectations inside merely
  // because the handler never ran.
  bool checked = false;
  host_.OnModal("frmMsg", [&](vb::Form&) {
    frmMsgForm& msg = frmMsg();
    EXPECT_EQ(msg.Caption(), "LUNOR_Spice Disclaimer Statement");
    EXPECT_EQ(msg.rtBox.TextRTF(), kDisclaimerRtf);
    EXPECT_EQ(msg.chkSelect(0).Caption(), "&I accept LUNOR_Spice program with its disclaimers.");
    EXPECT_TRUE(msg.chkSelect(0).Visible());
    EXPECT_EQ(msg.chkSelect(0).Value(), vb::vbUnchecked);
    for (vb::Integer i = 1; i <= 3; ++i) EXPECT_FALSE(msg.chkSelect(i).Visible()) << i;
    EXPECT_EQ(msg.cmdQuit.Caption(), "&Quit");
    EXPECT_EQ(msg.cmdCont.Caption(), "&Continue");
    EXPECT_TRUE(msg.cmdCont.Visible());
    // "&Continue" follows the acceptance box.
    EXPECT_FALSE(msg.cmdCont.Enabled());
    // Each click toggles the box: ticked, unticked, then ticked again below, so that the window
    // closes with the acceptance given.
    msg.chkSelect(0).UserClick();
    EXPECT_TRUE(msg.cmdCont.Enabled());
    msg.chkSelect(0).UserClick();
    EXPECT_FALSE(msg.cmdCont.Enabled());
    msg.chkSelect(0).UserClick();
    msg.cmdCont.UserClick();
    checked = true;
  });
  // The date is taken on both sides of the start, so a run across midnight still passes: with
  // Jan-01-2024 before and Jan-02-2024 after, either one may be in the file.
  const std::string before = vb::Format(vb::Now(), "mmm-dd-yyyy");
  StartUp();
  const std::string after = vb::Format(vb::Now(), "mmm-dd-yyyy");

  EXPECT_TRUE(checked);
  EXPECT_EQ(DisclaimersShown(), 1);
  ASSERT_TRUE(vb::FileExists(AcceptFile()));
  const std::string line = vb::ReadAllText(AcceptFile());
  EXPECT_TRUE(line == "Accepted " + before + "\r\n" || line == "Accepted " + after + "\r\n")
      << line;
  // Fixes the date's width as well: 9 characters for "Accepted ", 11 for the date and 2 for the
  // line end make 22.
  EXPECT_EQ(line.size(), std::string("Accepted Jan-01-2024\r\n").size());
  // The start goes on to the main window.
  EXPECT_TRUE(frmMIDI().Visible());
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(DisclaimerTest, TheAcceptanceFileIsNamedByTheVersion) {
  OnDisclaimer(true, Close::Continue);
  StartUp();
  // "Version 1.2.3 " ends with a blank, so the name has one before ".Acc".
  EXPECT_TRUE(vb::FileExists(appPath_ + VersionText + ".Acc"));
  EXPECT_EQ(VersionText.back(), ' ');
}

TEST_F(DisclaimerTest, LaterStartsOfTheSameVersionSkipIt) {
  OnDisclaimer(true, Close::Continue);
  StartUp();
  ASSERT_EQ(DisclaimersShown(), 1);

  // Unloading the windows and resetting the variables imitates a new run of the program, while the
  // acceptance file stays on disk.
  vb::UnloadAll();
  ResetProgramState();
  StartUp();
  // Still 1 in total, so the second start added no showing.
  EXPECT_EQ(DisclaimersShown(), 1);
  EXPECT_TRUE(frmMIDI().Visible());
}

TEST_F(DisclaimerTest, AnAcceptanceOfAnotherVersionDoesNotCount) {
  // The name follows the same pattern, blank before ".Acc" included, so that only the version
  // number differs.
  vb::WriteAllText(vb::OutputPath(appPath_ + "Version 0.9.9 .Acc"), "Accepted Jan-01-2020\r\n");
  OnDisclaimer(true, Close::Continue);
  StartUp();
  EXPECT_EQ(DisclaimersShown(), 1);
}

// The tick is what counts, whichever way the window was closed.
TEST_F(DisclaimerTest, TickedAndClosedAnyWayIsAnAcceptance) {
  for (Close how : {Close::Quit, Close::Background}) {
    SCOPED_TRACE(static_cast<int>(how));
    // The file from the previous round must go, or the next start would skip the disclaimer and
    // the check below would pass on the old file. In the first round there is none, which remove()
    // accepts.
    std::filesystem::remove(AcceptFile());
    vb::UnloadAll();
    ResetProgramState();
    OnDisclaimer(true, how);
    StartUp();
    EXPECT_TRUE(vb::FileExists(AcceptFile()));
  }
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(DisclaimerTest, RefusingAsksAndRetryShowsItAgain) {
  int shown = 0;
  host_.OnModal("frmMsg", [&](vb::Form&) {
    frmMsgForm& msg = frmMsg();
    // Each showing starts unticked, whatever the last one left.
    EXPECT_EQ(msg.chkSelect(0).Value(), vb::vbUnchecked);
    EXPECT_FALSE(msg.cmdCont.Enabled());
    // The first showing is refused, which leads to the question; its Retry answer brings the
    // second showing, which is accepted, so the count ends at 2.
    if (++shown == 1) {
      msg.cmdQuit.UserClick();
    } else {
      msg.chkSelect(0).UserClick();
      msg.cmdCont.UserClick();
    }
  });
  host_.ExpectMsgBox(kRefusal, vb::vbRetry, "LUNOR Spice Porgram");
  StartUp();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(vb::FileExists(AcceptFile()));
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(DisclaimerTest, RefusingAndCancellingEndsTheProgram) {
  OnDisclaimer(false, Close::Background);
  host_.ExpectMsgBox(kRefusal, vb::vbCancel, "LUNOR Spice Porgram");
  // The program's end arrives as an exception, which lets the test go on and look at the state
  // left behind.
  EXPECT_THROW(StartUp(), vb::ProgramEnd);
  EXPECT_FALSE(vb::FileExists(AcceptFile()));
  // Ending closes the help viewer; nothing further of start-up ran.
  ASSERT_FALSE(host_.HelpCalls().empty());
  EXPECT_EQ(host_.HelpCalls().back().command, vb::HELP_QUIT);
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(DisclaimerTest, AMissingDisclaimerDocumentEndsTheProgramWithAMessage) {
  // Takes away the document that the set-up wrote, so start-up has nothing to show.
  std::filesystem::remove(folder_ / "Rtf" / "Msg.rtf");
  host_.ExpectMsgBox("Msg.rtf", vb::vbOK);
  EXPECT_THROW(StartUp(), vb::ProgramEnd);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(DisclaimerTest, AsTheGraphNoticeContinueRestoresTheGraphButton) {
  frmMsgForm& msg = frmMsg();
  msg.SetCaption("Performance disclaimer.");
  msg.Show();
  msg.chkSelect(0).SetValue(vb::vbChecked);
  // Disabled by hand first, so that ticking the box below would reveal any link between the two by
  // enabling the button.
  msg.cmdCont.SetEnabled(false);
  // The acceptance box steers "&Continue" only as the start-up disclaimer.
  msg.chkSelect(0).SetValue(vb::vbUnchecked);
  msg.chkSelect(0).SetValue(vb::vbChecked);
  EXPECT_FALSE(msg.cmdCont.Enabled());

  // A caption different from the expected one, so that the last check can pass only if the click
  // changed it.
  frmGraph().cmdDisclaimer.SetCaption("HIDE Disclaimer");
  msg.cmdCont.SetEnabled(true);
  msg.cmdCont.UserClick();
  EXPECT_FALSE(msg.Visible());
  EXPECT_EQ(frmGraph().cmdDisclaimer.Caption(), "NOTE: Disclaimer");
}

}  // namespace
}  // namespace lunor::testing
