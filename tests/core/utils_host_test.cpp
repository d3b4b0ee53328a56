// The routines that ask the user or wait on the clock: the engineering-number reader with its
// multiplier question, the folder check, the quit question and the busy wait.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/Spice_Qov_VB.h"
#include "core/utils_fixture.h"
#include "platform/files/Paths.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/DateTime.h"
#include "support/temp_folder.h"

namespace lunor {
namespace {

namespace fs = std::filesystem;
using testing::ProgramStateTest;

// Each question a routine asks must have been announced with an Expect call, which also carries
// the answer; the log keeps what was asked.
class UtilsHost : public ProgramStateTest {
protected:
  vb::ScopedHost host_;
};

TEST_F(UtilsHost, ParseEngValueReadsPrefixesAfterABlank) {
  struct Case {
    std::string text;
    double expected;
  };
  // A prefix counts only after a blank: 100 kHz is 1e5, while 100kHz stays 100. Case decides
  // between P (3 P is 3e15) and p (4 pF is 4e-12). A blank before an exponent is bridged, so 1.5
  // E-03 is 0.0015, and a bare unit such as A, a or h leaves the number as it is.
  const Case cases[] = {
      {"100 kHz", 1e5},  {"100kHz", 100},   {"2 MHz", 2e6},      {"2 mA", 0.002},
      {"1.5 E-03", 0.0015}, {"2 E+02", 200}, {"3 P", 3e15},      {"", 0},
      {"5 f", 5e-15},    {"4 pF", 4e-12},   {"7 nH", 7e-9},      {"3 uA", 3e-6},
      {"3 \xB5" "A", 3e-6}, {"2 K", 2000},   {"9 GHz", 9e9},      {"1 THz", 1e12},
      {"10 A", 10},      {"50 Hz", 50},     {"  2.5  ", 2.5},    {"6 a", 6},
      {"8 h", 8},        {"1 E-99999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ParseEngValue(c.text), static_cast<float>(c.expected)) << c.text;
  }
  // None of these labels may lead to the multiplier question.
  EXPECT_TRUE(host_.Log().empty());
}

TEST_F(UtilsHost, ParseEngValueAsksForAMultiplierUntilTheAnswerIsANumber) {
  // V is not a label the reader knows, so it asks. The answer "three" is no number and the
  // question comes again; 3 then gives 5 * 3 = 15.
  host_.ExpectInputBox("Standard label not included in [5 V].\r\nEnter multiplier for \"5\".",
                       "three");
  host_.ExpectInputBox("Standard label not included in [5 V].", "3");
  EXPECT_FLOAT_EQ(ParseEngValue(" 5 V "), 15);
  EXPECT_TRUE(host_.AllAnswered());
  ASSERT_EQ(host_.Log().size(), 2u);
  EXPECT_EQ(host_.Log()[0].title, "Verify Entry");
}

TEST_F(UtilsHost, ParseEngValueKeepsTheNumberWhenTheQuestionIsLeftEmpty) {
  // An empty answer ends the asking and leaves the number unmultiplied.
  host_.ExpectInputBox("Enter multiplier for \"2.5\".", "");
  EXPECT_FLOAT_EQ(ParseEngValue("2.5 Ohm"), 2.5f);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(UtilsHost, ConfirmQuitIsTrueOnlyForOk) {
  const std::string text = "You are quitting the LUNOR Spice Program.\r\nIs this OK?";
  host_.ExpectMsgBox(text, vb::vbOK, "Quitting LUNOR Spice.");
  host_.ExpectMsgBox(text, vb::vbCancel, "Quitting LUNOR Spice.");
  EXPECT_EQ(ConfirmQuit(), vb::True);
  EXPECT_EQ(ConfirmQuit(), vb::False);
  EXPECT_TRUE(host_.AllAnswered());
}

TEST_F(UtilsHost, QuitProgramClosesTheHelpViewerThenEnds) {
  // The end of the program arrives as an exception, so the test can go on and look at what the
  // host was told before it.
  EXPECT_THROW(QuitProgram(), vb::ProgramEnd);
  ASSERT_EQ(host_.HelpCalls().size(), 1u);
  EXPECT_EQ(host_.HelpCalls()[0].command, vb::HELP_QUIT);
}

// A host whose event loop moves the clock on by a quarter of a second per round.
class TickingHost : public vb::ScopedHost {
public:
  // The serial counts days, hence the division by 86400. The clock is set here so that the first
  // reading in a wait already sees the start time.
  explicit TickingHost(double serial) : serial_(serial) { vb::SetClockForTesting(serial_); }
  ~TickingHost() override { vb::SetClockForTesting(0); }
  // Time moves only in here, so a wait that did not run events would never finish.
  void DoEvents() override {
    serial_ += 0.25 / 86400;
    vb::SetClockForTesting(serial_);
  }

private:
  double serial_;
};

TEST(UtilsWait, WaitSecondsRunsEventsUntilTheClockReachesTheTarget) {
  // 100 seconds after midnight, so the target is 101. Steps of a quarter second allow a small
  // overshoot, hence the upper bound of 101.5.
  TickingHost clock(45000 + 100.0 / 86400);
  WaitSeconds(1);
  EXPECT_GE(vb::Timer(), 101);
  EXPECT_LT(vb::Timer(), 101.5);
}

TEST(UtilsWait, WaitSecondsAcrossMidnight) {
  // One second before midnight: the target of 86401 seconds lies past the end of the day and has
  // to be met as 1 on the next day, when Timer has started again from 0.
  TickingHost clock(45000 + 86399.0 / 86400);
  WaitSeconds(2);
  EXPECT_GE(vb::Timer(), 1);
  EXPECT_LT(vb::Timer(), 1.5);
}

class UtilsEnsurePath : public UtilsHost {
protected:
  void SetUp() override {
    UtilsHost::SetUp();
    temp_ = std::make_unique<testsupport::TempFolder>("lunor_ensurepath");
    base_ = temp_->path();
    // Only A exists at the start; B, C, N and X are the missing levels the tests build on.
    fs::create_directories(base_ / "A");
  }
  void TearDown() override { temp_.reset(); }

  std::unique_ptr<testsupport::TempFolder> temp_;

  std::string Base() const { return base_.string(); }
  fs::path base_;
};

TEST_F(UtilsEnsurePath, AnExistingFolderAsksNothing) {
  std::string path = Base() + "/A";
  EnsurePath(path);
  EXPECT_EQ(path, Base() + "/A");
  EXPECT_TRUE(host_.Log().empty());
}

TEST_F(UtilsEnsurePath, YesCreatesEveryMissingLevel) {
  std::string path = Base() + "/A/B/C";
  host_.ExpectMsgBox("Path [" + path + "] does not exisit.\r\nDo you want to create this path?",
                     vb::vbYes, "Path does not exist!");
  EnsurePath(path);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(fs::is_directory(base_ / "A" / "B" / "C"));
  // The path is handed over by reference and may be rewritten; after a Yes it must come back as it
  // was given.
  EXPECT_EQ(path, Base() + "/A/B/C");
}

TEST_F(UtilsEnsurePath, YesWithATrailingSeparator) {
  std::string path = Base() + "/N/";
  host_.ExpectMsgBox("does not exisit.", vb::vbYes);
  EnsurePath(path);
  EXPECT_TRUE(fs::is_directory(base_ / "N"));
}

TEST_F(UtilsEnsurePath, NoCutsThePathBackToTheDeepestExistingFolder) {
  std::string path = Base() + "\\A\\B\\C";  // either separator is a separator
  host_.ExpectMsgBox("does not exisit.", vb::vbNo, "Path does not exist!");
  // A is the deepest level that exists, so B and C are cut off. The backslash before A comes back
  // as a forward slash, both in the message and in the path.
  host_.ExpectMsgBox("Path truncated to [" + Base() + "/A].\r\n"
                     "This is where data files will be created.",
                     vb::vbOK, "Using existing path.");
  EnsurePath(path);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(path, Base() + "/A");
  EXPECT_FALSE(fs::exists(base_ / "A" / "B"));
}

TEST_F(UtilsEnsurePath, ARelativePathWithNothingExistingIsCreatedFromItsFirstLevel) {
  // A relative path hangs on the current folder, so the test moves into its own folder for the
  // call and goes back before the checks, which use full paths.
  const fs::path previous = fs::current_path();
  fs::current_path(base_);
  std::string path = "X/Y";
  host_.ExpectMsgBox("does not exisit.", vb::vbYes);
  EnsurePath(path);
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_directory(base_ / "X" / "Y"));
}

}  // namespace
}  // namespace lunor
