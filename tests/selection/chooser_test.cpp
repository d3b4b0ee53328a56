// The chooser itself: its start, the update interval with its date file and the update client.
#include <filesystem>
#include <string>

#include "core/frmMIDI.h"
#include "platform/files/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/vb/DateTime.h"
#include "selection_fixture.h"

namespace lunor::testing {
namespace {

constexpr const char* kIntervalPrompt = "How many days would you like between tests for updates?";

class ChooserTest : public SelectionTest {
protected:
  void SetUp() override {
    SelectionTest::SetUp();
    // The date file holds today plus the interval, so the clock is pinned to 1 March 2024, 10:00,
    // to give the tests fixed dates.
    vb::SetClockForTesting(vb::DateTimeSerial(2024, 3, 1, 10, 0, 0).serial);
  }
  void TearDown() override {
    // Undone here so that the pinned date does not reach tests that run later in the same process.
    vb::SetClockForTesting(0);
    SelectionTest::TearDown();
  }

  std::string DateFile() const { return appPath_ + "UpdateDate.Dat"; }
  std::string Client() const { return appPath_ + "WiseUpdt.exe"; }
};

TEST_F(ChooserTest, AnOrdinaryStartShowsTheChooser) {
  // The picture is put in place before Start, because the chooser is up with its pictures by the
  // time Start returns. Two bytes are enough, as the checks compare paths and not images.
  std::filesystem::create_directories(folder_ / "Dwg");
  vb::WriteAllText(vb::OutputPath(appPath_ + "Dwg/Choose_Cerm.bmp"), "BM");
  Start();
  frmCapTypeForm& chooser = frmCapType();
  EXPECT_TRUE(chooser.Visible());
  EXPECT_EQ(HelpID, 10);
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
  EXPECT_EQ(chooser.lblVer.Caption(), VersionText);
  EXPECT_EQ(chooser.lblLunor.Caption(), CompanyText);
  EXPECT_EQ(chooser.ckUpdates.Value(), vb::vbUnchecked);
  EXPECT_FALSE(chooser.cmdCermLeaded.Enabled());
  EXPECT_EQ(vb::ResolvePath(chooser.imgCerm.Picture().path),
            vb::ResolvePath(appPath_ + "Dwg/Choose_Cerm.bmp"));
  EXPECT_EQ(chooser.imgTant.Picture().path, "") << "a missing picture leaves the box empty";
}

TEST_F(ChooserTest, TickingUpdatesWritesTheNextCheckDateAndStartsTheClient) {
  // An empty file will do: the client only has to exist, and the host records its start in
  // StartedPrograms.
  vb::WriteAllText(vb::OutputPath(Client()), "");
  Start();
  // The answers are used up in this order. Neither the empty one nor the word is a number, so each
  // brings the prompt again; 10.5 becomes 10, and 1 March plus 10 days is 3/11/2024.
  host_.ExpectInputBox(kIntervalPrompt, "");  // a cancel asks again
  host_.ExpectInputBox(kIntervalPrompt, "ten");
  host_.ExpectInputBox(kIntervalPrompt, "10.5");  // halves go to the even day
  frmCapType().ckUpdates.UserClick();

  EXPECT_EQ(UpdateDays, 10);
  EXPECT_EQ(vb::ReadAllText(DateFile()), "3/11/2024\r\n");
  ASSERT_EQ(host_.StartedPrograms().size(), 1u);
  EXPECT_EQ(vb::ResolvePath(host_.StartedPrograms()[0].path), vb::ResolvePath(Client()));
}

TEST_F(ChooserTest, AnIntervalOutOfRangeKeepsThePreviousOne) {
  Start();
  // 400 is refused without a second prompt, unlike an empty answer. The interval stays at 7, so
  // the date written is 1 March plus 7 days, 3/8/2024. No client file is made here, which brings
  // the second box.
  host_.ExpectInputBox(kIntervalPrompt, "400");
  host_.ExpectMsgBox("Entry was not numeric.", vb::vbOK);
  host_.ExpectMsgBox("Update file (WiseUpt.Exe) not located.", vb::vbOK);
  frmCapType().ckUpdates.UserClick();

  EXPECT_EQ(UpdateDays, 7);
  EXPECT_EQ(vb::ReadAllText(DateFile()), "3/8/2024\r\n");
  EXPECT_TRUE(host_.StartedPrograms().empty());
}

TEST_F(ChooserTest, NoDaysDeletesAnExistingDateFileAndStartsNothing) {
  // Both files exist beforehand, so the missing date file shows a deletion, and the empty start
  // list shows that 0 days held the client back.
  vb::WriteAllText(vb::OutputPath(DateFile()), "1/1/2024\r\n");
  vb::WriteAllText(vb::OutputPath(Client()), "");
  Start();
  host_.ExpectInputBox(kIntervalPrompt, "0");
  frmCapType().ckUpdates.UserClick();

  EXPECT_FALSE(vb::FileExists(DateFile()));
  EXPECT_TRUE(host_.StartedPrograms().empty());

  // Unticking asks nothing.
  frmCapType().ckUpdates.UserClick();
}

TEST_F(ChooserTest, TheUpdateClientsPlaceIsASetting) {
  const std::string elsewhere = appPath_ + "tools/updater";
  std::filesystem::create_directories(folder_ / "tools");
  vb::WriteAllText(vb::OutputPath(elsewhere), "");
  vb::SaveSetting("Updates", "ClientPath", elsewhere);

  // Called directly, without the chooser or its prompt. This test puts no client in the usual
  // place, so the start has to come from the saved path.
  StartUpdater();

  ASSERT_EQ(host_.StartedPrograms().size(), 1u);
  EXPECT_EQ(host_.StartedPrograms()[0].path, elsewhere);
}

TEST_F(ChooserTest, QuitAsksFirst) {
  Start();
  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbCancel);
  frmCapType().cmdQuit.UserClick();
  EXPECT_TRUE(frmCapType().Visible());

  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbOK);
  // The end of the program arrives as a vb::ProgramEnd exception, which lets the test outlive it.
  // A cancel returns normally and leaves the chooser up.
  EXPECT_THROW(frmCapType().cmdQuit.UserClick(), vb::ProgramEnd);
}


// A child window's close box acts as its own way out: the chooser asks as Quit does; a family's
// window goes back to the chooser as Esc does, and stays loaded with its choice.
TEST_F(ChooserTest, AChildWindowsCloseBoxActsAsItsQuitOrEsc) {
  Start();
  frmCapTypeForm& chooser = frmCapType();
  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbCancel);
  EXPECT_FALSE(chooser.UserClose());
  EXPECT_TRUE(chooser.Visible());
  EXPECT_EQ(&frmCapType(), &chooser) << "still loaded";

  chooser.cmdCerm.UserClick();
  frmCermCVDForm& ceramic = frmCermCVD();
  // Gives the window a choice to look for afterwards: StyleIdx must still be 2 once it has been
  // closed.
  ceramic.CerStyleBut(2).UserClick();
  EXPECT_FALSE(ceramic.UserClose());
  EXPECT_FALSE(ceramic.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_TRUE(frmMIDI().Visible());
  EXPECT_EQ(&frmCermCVD(), &ceramic) << "still loaded";
  EXPECT_EQ(StyleIdx, 2);

  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbOK);
  EXPECT_THROW(frmCapType().UserClose(), vb::ProgramEnd);
  EXPECT_TRUE(host_.AllAnswered());
}

}  // namespace
}  // namespace lunor::testing
