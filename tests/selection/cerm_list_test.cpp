// The chooser's ceramic button, the ceramic window's style, dielectric and voltage chain, and the
// capacitance list it fills from the data files.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "platform/files/Paths.h"
#include "selection_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

// The line the list box shows for a part. The capacitance text comes from the program's own
// FormatCapFromPN, so the tests using this check which parts are listed and in what order, not how
// a capacitance is written.
std::string Entry(const std::string& code, const std::string& pn) {
  return FormatCapFromPN(code) + " - " + pn;
}

TEST_F(SelectionTest, FirstCeramicPressLoadsStylesAndListsTheFirstSelection) {
  frmCermCVDForm& w = OpenCeramic();

  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(frmCapType().Visible());
  EXPECT_EQ(HelpID, 30);
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Ceramic");
  EXPECT_TRUE(CBVLoaded);
  EXPECT_FALSE(Loading);

  const char* const codes[] = {"C0201", "C0402", "C0603", "C0805"};
  for (Integer i = 0; i <= 3; ++i) {
    EXPECT_EQ(w.CerStyleBut(i).Caption(), codes[i]);
    EXPECT_EQ(w.CerStyleBut(i).ToolTipText(), std::string(" Chip ") + codes[i] + " ");
    EXPECT_TRUE(w.CerStyleBut(i).Enabled());
  }
  // The fixture's table describes four styles, so the other sixty buttons keep the caption "Open"
  // and cannot be pressed.
  for (Integer i = 4; i <= 63; ++i) {
    EXPECT_EQ(w.CerStyleBut(i).Caption(), "Open") << i;
    EXPECT_FALSE(w.CerStyleBut(i).Enabled()) << i;
  }

  // Style 1, dielectric 0, voltage 3: every C0402 C0G part rated 10 V or more.
  EXPECT_TRUE(w.CerStyleBut(1).Value());
  EXPECT_TRUE(w.CermBody(kC0G).Value());
  EXPECT_TRUE(w.CeVolt(k10V).Value());
  EXPECT_EQ(StyleIdx, 1);
  EXPECT_EQ(VoltLetter, "8");
  EXPECT_EQ(RatedV(1), 10.0f);
  // The twelve parts run from code 100 (10 and no zeros, 10 pF) to code 820 (82 pF).
  ASSERT_EQ(w.lstCapList.ListCount(), 12);
  EXPECT_EQ(w.lstCapList.List(0), Entry("100", "C0402C100J5GAC"));
  EXPECT_EQ(w.lstCapList.List(11), Entry("820", "C0402C820J5GAC"));
  EXPECT_EQ(ListEntryCount, 12);
  // CerList runs beside the list box with the same index from 0, so entry 11 is the record behind
  // the last line.
  EXPECT_EQ(CerList(11).CapCodeNum, 820);
}

TEST_F(SelectionTest, SecondCeramicPressDoesNotReadTheStyleTableAgain) {
  frmCermCVDForm& w = OpenCeramic();
  // Style 0 is not the one the window opens with, so finding it still pressed later shows that the
  // selection was kept and not set up afresh.
  w.CerStyleBut(0).UserClick();
  w.Hide();
  // With the table gone, a second read would end the program, as MissingStyleTableEndsTheProgram
  // shows; the press below succeeds only because the styles are already loaded.
  std::filesystem::remove(folder_ / "CBV.Dat");

  frmCapType().cmdCerm.UserClick();

  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.CerStyleBut(0).Value()) << "the window keeps its selection";
  EXPECT_EQ(w.CerStyleBut(2).Caption(), "C0603");
}

TEST_F(SelectionTest, MissingStyleTableEndsTheProgram) {
  // The file has to go before the first ceramic press, the one that reads it, so this test calls
  // Start and presses the button itself instead of using OpenCeramic.
  std::filesystem::remove(folder_ / "CBV.Dat");
  Start();
  host_.ExpectMsgBox("Cannot find Style-Body-Voltage file [CBV.Dat] needed.", vb::vbOK,
                     "Program Crashing!");
  EXPECT_THROW(frmCapType().cmdCerm.UserClick(), vb::ProgramEnd);
}

// One selection and the complete list it must give, in order; a part too many fails the test as
// much as a missing one.
struct ListCase {
  const char* name;
  Integer style, body, volt;
  std::vector<std::pair<std::string, std::string>> entries;  // code, part number
};

class CeramicListTest : public SelectionTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CeramicListTest, ListsTheStylesPartsRatedForTheChosenVoltage) {
  const ListCase& c = GetParam();
  OpenCeramic();
  frmCermCVDForm& w = Choose(c.style, c.body, c.volt);

  std::vector<std::string> expected;
  for (const auto& [code, pn] : c.entries) expected.push_back(Entry(code, pn));
  EXPECT_EQ(Entries(w.lstCapList), expected);
  EXPECT_EQ(ListEntryCount, static_cast<vb::Long>(expected.size()));
  EXPECT_FALSE(w.ListLoadFailed);
  // The rated voltage of slot 1 is set by the choice of voltage alone, before any part is picked,
  // and equals the number the button's caption begins with.
  EXPECT_EQ(RatedV(1), static_cast<vb::Single>(LeadingNumber(w.CeVolt(c.volt).Caption())));
}

// The three C0402 X7R cases raise the voltage over the same records: 10 V lists four parts, 16 V
// drops the 105 part, whose voltage code 8 stands for 10 V, and 50 V leaves only the 104 part.
INSTANTIATE_TEST_SUITE_P(
    Selections, CeramicListTest,
    ::testing::Values(
        ListCase{"X7R_10V_AllRatedAtOrAbove", 1, kX7R, k10V,
                 {{"102", "C0402C102K4RAC"}, {"103", "C0402C103K3RAC"},
                  {"104", "C0402C104K5RAC"}, {"105", "C0402C105K8RAC"}}},
        ListCase{"X7R_16V_SkipsTheLowerRating", 1, kX7R, k16V,
                 {{"102", "C0402C102K4RAC"}, {"103", "C0402C103K3RAC"},
                  {"104", "C0402C104K5RAC"}}},
        ListCase{"X7R_50V_StartsAtTheFirstFit", 1, kX7R, k50V, {{"104", "C0402C104K5RAC"}}},
        ListCase{"OtherStyleSameFile", 2, kX7R, k50V, {{"104", "C0603C104K5RAC"}}},
        ListCase{"C0GStyle0", 0, kC0G, k50V,
                 {{"100", "C0201C100J5GAC"}, {"101", "C0201C101J5GAC"}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, DielectricAndVoltageButtonsFollowTheStyleTable) {
  frmCermCVDForm& w = OpenCeramic();
  // The window opens on C0G at 10 V, neither of which C0603 offers, so this one click has to move
  // both the dielectric and the voltage to an offered button.
  w.CerStyleBut(2).UserClick();  // C0603 offers X7R at 50 V only

  EXPECT_TRUE(w.CermBody(kX7R).Value()) << "the first offered dielectric is taken";
  for (Integer i = 0; i <= 6; ++i) EXPECT_EQ(w.CermBody(i).Enabled(), i == kX7R) << i;
  for (Integer j = 0; j <= 20; ++j) {
    EXPECT_EQ(w.CeVolt(j).Enabled(), j == k50V) << j;
    EXPECT_EQ(w.lblVlt(j).Visible(), j == k50V) << j;
  }
  EXPECT_TRUE(w.CeVolt(k50V).Value());
  EXPECT_EQ(BodyIdx, kX7R);
  EXPECT_EQ(VoltIdx, k50V);
  // Until a part is picked, the part number of the slot holds just the style code.
  EXPECT_EQ(PN(1), "C0603");
}

// The clicks are plain function pointers, so the lambdas in the table cannot capture anything and
// get the window as their argument.
struct NotFoundCase {
  const char* name;
  void (*prepare)(frmCermCVDForm&);  // the clicks before the failing one
  void (*failing)(frmCermCVDForm&);
  const char* file;
  const char* styleLine;
  const char* fileLine;
  const char* pn;
};

class NotFoundReportTest : public SelectionTest,
                           public ::testing::WithParamInterface<NotFoundCase> {};

// Brings the window to a filled list, makes the one click that finds nothing, and reads the report
// line by line. The list must be filled beforehand, or finding it empty afterwards would prove
// nothing.
TEST_P(NotFoundReportTest, TellsWhatWasMissingAndEmptiesTheList) {
  const NotFoundCase& c = GetParam();
  frmCermCVDForm& w = OpenCeramic();
  c.prepare(w);
  ASSERT_GT(w.lstCapList.ListCount(), 0);

  // The message is announced only after the preparing clicks, since those are meant to list parts
  // without any report.
  host_.ExpectMsgBox("Style and capacitance not found in: ", vb::vbOK, "Contact Lunor");
  c.failing(w);

  ASSERT_FALSE(host_.Log().empty());
  const std::vector<std::string> lines = Lines(host_.Log().back().text);
  // This stops the test on a shorter report, because the checks below index the lines up to 8.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Style and capacitance not found in: " + appPath_ + c.file + ".");
  EXPECT_EQ(lines[1], c.styleLine);
  EXPECT_EQ(lines[2], "2. Style+Voltage match NOT found.");
  EXPECT_EQ(lines[3], c.fileLine);
  EXPECT_EQ(lines[4], "There is an error in the data file or in the");
  EXPECT_EQ(lines[5], std::string("part number. (") + c.pn + ")");
  EXPECT_EQ(lines[8], "Program will go back to Choose Type");
  EXPECT_EQ(w.lstCapList.ListCount(), 0);
  EXPECT_TRUE(w.ListLoadFailed);

  // With the list empty, Done and Enter do nothing.
  w.cmdDoneCVD.UserClick();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(CapPF(1), 0.0f) << "no slot was filled";
}

// Each case fails at a different stage: C0805 has a button but no record in Data2.Dat; C0402 has
// X7R records but none rated 100 V; and for X5R the file itself is absent, so the style counts as
// not found too.
INSTANTIATE_TEST_SUITE_P(
    Failures, NotFoundReportTest,
    ::testing::Values(
        NotFoundCase{"StyleWithoutRecords", [](frmCermCVDForm&) {},
                     [](frmCermCVDForm& w) { w.CerStyleBut(3).UserClick(); }, "Data2.Dat",
                     "1. Style match NOT found.", "3. Data file exists.", "C0805"},
        NotFoundCase{"VoltageWithoutRecords",
                     [](frmCermCVDForm& w) { w.CermBody(kX7R).UserClick(); },
                     [](frmCermCVDForm& w) { w.CeVolt(k100V).UserClick(); }, "Data3.Dat",
                     "1. Style match found.", "3. Data file exists.", "C0402"},
        NotFoundCase{"MissingDataFile", [](frmCermCVDForm&) {},
                     [](frmCermCVDForm& w) { w.CermBody(kX5R).UserClick(); }, "Data0.Dat",
                     "1. Style match NOT found.", "3. Data file does NOT exist.", "C0402"}),
    [](const ::testing::TestParamInfo<NotFoundCase>& info) {
      return std::string(info.param.name);
    });

// A data file cut short is reported as damaged, naming it, not as a part it does not hold; the
// list stays empty as for any list that cannot be filled.
TEST_F(SelectionTest, ADataFileCutShortIsReportedAsDamaged) {
  frmCermCVDForm& w = OpenCeramic();
  // Five bytes less leave the last record incomplete. The window has opened on C0G, so the X7R
  // click below is what reads the shortened file.
  std::filesystem::resize_file(folder_ / "Data3.Dat",
                               std::filesystem::file_size(folder_ / "Data3.Dat") - 5);
  host_.ExpectMsgBox("The data file " + appPath_ + "Data3.Dat is damaged", vb::vbOK,
                     "Damaged data file");
  w.CermBody(kX7R).UserClick();
  EXPECT_EQ(w.lstCapList.ListCount(), 0);
  EXPECT_TRUE(w.ListLoadFailed);
}

// A request from the command line for one part cannot go on without its list or its voltage:
// it says what was missing before the program ends.
class ExportRunTest : public SelectionTest {
protected:
  // Opens the window as a user would and sets the three modes afterwards, so that only the click
  // under test runs as a command-line request and the first list is filled normally.
  frmCermCVDForm& OpenForExport() {
    frmCermCVDForm& w = OpenCeramic();
    BatchMode = vb::True;
    TouchstoneMode = vb::True;
    CmdSwitch = vb::True;
    return w;
  }
};

TEST_F(ExportRunTest, AStyleWithoutRecordsEndsSayingWhatWasMissing) {
  frmCermCVDForm& w = OpenForExport();
  host_.ExpectMsgBox("Style and capacitance not found in: ", vb::vbOK, "Contact Lunor");
  EXPECT_THROW(w.CerStyleBut(3).UserClick(), vb::ProgramEnd);
  const std::vector<std::string> lines = Lines(host_.Log().back().text);
  // The interactive report has nine lines; here its last three, which lead back to the chooser,
  // are left out, and the part number line is the last.
  ASSERT_EQ(lines.size(), 6u) << "no way back to the chooser to offer";
  EXPECT_EQ(lines[0], "Style and capacitance not found in: " + appPath_ + "Data2.Dat.");
  EXPECT_EQ(lines[1], "1. Style match NOT found.");
  EXPECT_EQ(lines[5], "part number. (C0805)");
}

TEST_F(ExportRunTest, AVoltageCodeTheStyleDoesNotUseEndsSayingSo) {
  frmCermCVDForm& w = OpenForExport();
  // The code has to be set after opening, which leaves "8" for 10 V in it. For a user, a press on
  // this style moves to its offered 50 V; a request looks for the button of the given code and
  // ends when there is none.
  VoltLetter = "Z";  // no commercial chip style has this code
  host_.ExpectMsgBox("Cannot find Voltage Button.", vb::vbOK, "Extracting Cerm PN");
  EXPECT_THROW(w.CerStyleBut(2).UserClick(), vb::ProgramEnd);
}

TEST_F(SelectionTest, EscGoesBackToTheChooser) {
  frmCermCVDForm& w = OpenCeramic();
  w.KeyPress(nullptr, vb::vbKeyEscape);
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  // Help follows the window in front: opening the ceramic window set topic 30 and its menu
  // caption, and going back has to restore the chooser's topic 10 in both HelpID and the menu.
  EXPECT_EQ(HelpID, 10);
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
  EXPECT_EQ(frmMIDI().mnuIndex.HelpContextID(), 10);
}

}  // namespace
}  // namespace lunor::testing
