// ProcessCommandLine: requests with a switch run to the end of the program without a window;
// part numbers open the graph with their parts.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cmdline_fixture.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace lunor::testing {
namespace {

const char* const kNotRecognised =
    "Not Recognised as Al/Tantalum or Ceramic Part Numbers, or as NetList or Ascii Request!";

// Every window the runs could show.
void ExpectNoWindowShown() {
  EXPECT_FALSE(frmGraph().Visible());
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_FALSE(frmCapType().Visible());
  EXPECT_FALSE(frmCermCVD().Visible());
  EXPECT_FALSE(frmTantCase().Visible());
  EXPECT_FALSE(frmFilm().Visible());
}

// The data rows of a Touchstone file (neither comments nor the option line).
std::vector<std::string> DataRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] != '!' && line[0] != '#') rows.push_back(line);
  }
  return rows;
}

class TouchstoneRunTest : public CommandLineTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(TouchstoneRunTest, WritesTheOnePortFileAndEndsWithoutAWindow) {
  const std::string pn = GetParam();
  ASSERT_TRUE(Run({"/T", pn + ",85,2.5,500"})) << "the request ends the program";

  const std::string path = appPath_ + "CKTs/Touchstone/" + pn + ".z1p";
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::vector<std::string> lines = FileLines(path);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "! 1-port Z-parameter file, multiple frequency points");
  EXPECT_NE(lines[1].find("'" + pn + "'"), std::string::npos) << lines[1];
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# HZ Z MA R 1"), lines.end());
  const std::vector<std::string> rows = DataRows(lines);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1));
  // Frequency and |Z| of each row are the calculated curve of slot 1.
  for (vb::Integer i = 0; i <= LastPt; i += 50) {
    EXPECT_NEAR(vb::Val(rows[i].substr(0, 10)) / Freq(i), 1.0, 1e-4) << rows[i];
    EXPECT_NEAR(vb::Val(rows[i].substr(10, 12)) / ZMag(1, i), 1.0, 1e-4) << rows[i];
  }
  // The request's own conditions.
  EXPECT_EQ(TempC(1), 85);
  EXPECT_EQ(BiasV(1), 2.5f);
  EXPECT_EQ(Fstop, 5e8f);
  ExpectNoWindowShown();
}

INSTANTIATE_TEST_SUITE_P(EachFamily, TouchstoneRunTest,
                         ::testing::Values(kCeramicPN, kTantalumPN, kFilmPN, "J356V476M2R5ZT",
                                           "QBNCC104AJ", "UEK12.7_104M250"));

struct EndCase {
  const char* name;
  std::vector<std::string> args;
};

class QuietRunTest : public CommandLineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(QuietRunTest, RecognisesCalculatesAndEndsWithoutWriting) {
  host_.ExpectMsgBox("was recognised and calculated; this request writes no file.", vb::vbOK);
  ASSERT_TRUE(Run(GetParam().args));
  EXPECT_TRUE(RequestSucceeded());
  EXPECT_GT(CapPF(1), 0.0f);
  EXPECT_GT(LastPt, 0) << "calculated";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "CKTs" / "Touchstone"));
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "CKTs" / "NetList"));
  ExpectNoWindowShown();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, QuietRunTest,
    ::testing::Values(EndCase{"AsciiCeramic", {"/A", kCeramicPN}},
                      EndCase{"AsciiFilm", {"/a", "zej5.7_102j50,20,0,1000"}},
                      EndCase{"SimpleTantalum", {"/S", kTantalumPN}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  const char* request;
  const char* message;
};

class FailedRunTest : public CommandLineTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedRunTest, AnUnrecognisedPartEndsTheRunWithItsMessage) {
  const FailCase& c = GetParam();
  host_.ExpectMsgBox(c.message, vb::vbOK);
  EXPECT_TRUE(Run({"/T", c.request}));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "CKTs" / "Touchstone" / (std::string(c.request) +
                                                                            ".z1p")));
  ExpectNoWindowShown();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, FailedRunTest,
    ::testing::Values(
        FailCase{"NoFamily", "X123", kNotRecognised},
        FailCase{"NoSuchSeries", "W699C106M016AT", "Cannot find matching style in Tant/Alum"},
        FailCase{"NoSuchCase", "W6100106M016AT", "Cannot find matching Case Code"},
        FailCase{"VoltageCodeNotNumeric", "W610C106M0X6AT", "Part Number not numeric."},
        FailCase{"VoltageCodeNotStandard", "W610C106M099AT", "Part Number not standard."},
        FailCase{"VoltageNotOffered", "W610A107M075AT", "Voltage code not selectable"},
        FailCase{"CapacitanceNotListed", "W610C999M016AT", "Cannot find matching Capacitance"},
        FailCase{"FilmSize", "ZEJ9.9_102J50", "Cannot select size from part number."},
        FailCase{"FilmVoltageCode", "QBNXC104AJ", "Cannot select voltage code from part number."},
        FailCase{"FilmVoltage", "ZEJ5.7_102J77", "Cannot select voltage from part number."},
        FailCase{"FilmNotListed", "ZEJ5.7_999J50", "Could not find PN in list."},
        FailCase{"CeramicDielectricLetter", "C0805C104K5WAC",
                 "Cannot find matching dielectric code in Ceramic Chip selection."},
        FailCase{"CeramicStyle", "C0999C104K5RAC", "Cannot find Style Button."},
        FailCase{"CeramicDielectricWithoutButton", "C0805C104K5AAC",
                 "Cannot find Dielectric Button."},
        FailCase{"CeramicDielectricNotOffered", "C0201C102K5HAC",
                 "Cannot find Dielectric Button."},
        FailCase{"CeramicVoltageNotOffered", "C0201C102K5RAC", "Cannot find Voltage Button."},
        FailCase{"CeramicCapacitanceNotListed", "C0402C104K5RAC",
                 "Cannot find Cap Code in list."},
        // Stacked part numbers cannot begin with their style's caption ("Q9x_10" ...), and
        // military ones have no digit third: neither is taken from typed text.
        FailCase{"Stacked", "Q9CN105224JA", "Cannot find Style Button."},
        FailCase{"Military", "CDR01C471JBPMS", kNotRecognised}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

// A program started with a switch runs without windows: a switch it does not know ends the run
// saying so, instead of an ordinary start nobody sees.
TEST_F(FailedRunTest, AnUnknownSwitchEndsTheRunSayingSo) {
  host_.ExpectMsgBox(kNotRecognised, vb::vbOK, "/X");
  EXPECT_TRUE(Run({"/X", kCeramicPN}));
  EXPECT_FALSE(RequestSucceeded());
  ExpectNoWindowShown();
}

// The chooser's part-number box is not a program started with a switch: there a switch it does
// not know leaves the ordinary start as it was.
TEST_F(FailedRunTest, AnUnknownSwitchInThePartNumberBoxLeavesTheChooser) {
  StartUp();
  host_.ExpectMsgBox(kNotRecognised, vb::vbOK, "/X");
  frmCapType().txtCommandLine.SetText(std::string("/X ") + kCeramicPN);
  ProcessCommandLine();
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(CmdSwitch, vb::False);
  EXPECT_EQ(BatchMode, vb::False);
}

// A file that cannot be written ends the request saying which and why; nothing carries on.
TEST_F(FailedRunTest, AFileThatCannotBeWrittenEndsTheRunSayingWhy) {
  std::filesystem::create_directories(folder_ / "CKTs" / "Touchstone" / "C0805C104K5RAC.z1p");
  host_.ExpectMsgBox("The Touchstone file cannot be written: Path/File access error: ", vb::vbOK,
                     "Touchstone Extraction");
  EXPECT_TRUE(Run({"/T", kCeramicPN}));
  EXPECT_FALSE(RequestSucceeded());
  ExpectNoWindowShown();
}

// An output name longer than a file name may be is said to be one, naming the file.
TEST_F(FailedRunTest, AnOutputNameTooLongForAFileNameIsSaidToBeOne) {
  const std::string name(300, 'N');
  std::filesystem::create_directories(folder_ / "CKTs" / "Touchstone");
  host_.ExpectMsgBox("The Touchstone file cannot be written: File name too long: " + appPath_ +
                         "CKTs/Touchstone/" + name + ".z1p: the name \"NNNNNNNNNNNNNNNNNNNNNNNN"
                         "...\" is too long (304 characters)",
                     vb::vbOK, "Touchstone Extraction");
  EXPECT_TRUE(Run({"/T", std::string(kCeramicPN) + ",25,0,100," + name}));
  EXPECT_FALSE(RequestSucceeded());
  ExpectNoWindowShown();
}

// ---- Part numbers without a switch -----------------------------------------------------------

TEST_F(CommandLineTest, PartNumbersOfEveryFamilyOpenTheGraphWithAllOfThem) {
  // The tantalum part as typed with another tolerance and a numeric suffix: it is found as the
  // listed part of its series, case, value and voltage.
  // Then an aluminium part and paper and chip film parts.
  EXPECT_FALSE(Run({kCeramicPN, "W610C106K016AS0040", kFilmPN, "J356V476M2R5ZT",
                    "UEK12.7_104M250", "QBNCC104AJ"}));
  EXPECT_EQ(PieceCount, 6);
  EXPECT_EQ(PN(1), kCeramicPN);
  EXPECT_EQ(PN(2), kTantalumPN);
  EXPECT_EQ(PN(3), kFilmPN);
  EXPECT_EQ(CapType(3), "F");
  EXPECT_EQ(PN(4), "J356V476M2R5ZT");
  EXPECT_EQ(CapType(4), "J");
  EXPECT_EQ(PN(5), "UEK12.7_104M250");
  EXPECT_EQ(Diel(5), "Paper");
  EXPECT_EQ(PN(6), "QBNCC104AJ");
  for (vb::Integer p = 1; p <= 6; ++p) EXPECT_GT(ZMag(p, 0), 0.0f) << "slot " << p;
  EXPECT_EQ(MultiPlotMode, kMultiParts);
  EXPECT_EQ(CmdPNCount, 0);
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_TRUE(frmGraph().lstMult.Enabled());
  EXPECT_FALSE(frmMIDI().Visible());
  EXPECT_FALSE(frmCapType().Visible());
}

TEST_F(CommandLineTest, AnUnrecognisedPartNumberIsDroppedAndLeavesNoSlot) {
  host_.ExpectMsgBox(kNotRecognised, vb::vbOK, "BADPN");
  EXPECT_FALSE(Run({kTantalumPN, "badpn", kCeramicPN}));
  EXPECT_EQ(PieceCount, 2);
  EXPECT_EQ(PN(1), kTantalumPN);
  EXPECT_EQ(PN(2), kCeramicPN);
  EXPECT_TRUE(frmGraph().Visible());
}

TEST_F(CommandLineTest, NoPartRecognisedLeavesTheChooser) {
  host_.ExpectMsgBox(kNotRecognised, vb::vbOK, "BADPN");
  frmCapType().txtCommandLine.SetText("badpn");
  EXPECT_FALSE(Run({"badpn"}));
  EXPECT_TRUE(frmMIDI().Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_FALSE(frmGraph().Visible());
  EXPECT_EQ(frmCapType().txtCommandLine.Text(), "badpn") << "what was typed stays, to be mended";
  EXPECT_EQ(PieceCount, 1);
}

TEST_F(CommandLineTest, PartNumbersTypedIntoTheChooserOpenTheGraph) {
  StartUp();
  frmCapType().txtCommandLine.SetText(std::string(kTantalumPN) + " " + kFilmPN);
  frmCapType().txtCommandLine_LostFocus();
  EXPECT_EQ(PieceCount, 2);
  EXPECT_EQ(PN(1), kTantalumPN);
  EXPECT_EQ(PN(2), kFilmPN);
  EXPECT_TRUE(frmGraph().Visible());
  // The box is empty once its parts are loaded: leaving it again later (a person tabbing
  // through the chooser with another plot on the graph) loads nothing.
  EXPECT_EQ(frmCapType().txtCommandLine.Text(), "");
  Pc = PcSel = PieceCount = 1;
  PN(1) = kCeramicPN;
  frmCapType().txtCommandLine_LostFocus();
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(PN(1), kCeramicPN);
}

// A request typed into the chooser's box after a plot (Run Another from the graph) models its
// part alone: it holds the part to the part's own normal temperature range, as the window shows
// it for the part, not to what the plot on the graph left (two Y5V and Z5U ceramics, -10 to
// 85 \xB0C); and writes its file at the temperature typed.
struct BoxRequest {
  const char* typed;
  const char* range;  // the range said, and the title naming the limit passed
  const char* title;
  const char* file;   // below CKTs
  const char* header; // the file's line of conditions holds this
};

void PrintTo(const BoxRequest& r, std::ostream* out) { *out << r.typed; }

class BoxRequestTest : public CommandLineTest, public ::testing::WithParamInterface<BoxRequest> {};

TEST_P(BoxRequestTest, HoldsItsPartToThePartsOwnRange) {
  const BoxRequest& r = GetParam();
  StartUp();
  frmCapTypeForm& chooser = frmCapType();
  chooser.txtCommandLine.SetText("C0402C105Z9VAC C0805C224Z3UAC");
  chooser.txtCommandLine_LostFocus();
  ASSERT_EQ(PieceCount, 2);
  ASSERT_EQ(frmGraph().mnuTempCk(2).Caption(), "-10\xB0" "C");
  frmGraph().mnuRunAnother_Click();
  ASSERT_TRUE(chooser.Visible());
  host_.ExpectMsgBox(r.range, vb::vbOK, r.title);
  chooser.txtCommandLine.SetText(r.typed);
  EXPECT_THROW(chooser.txtCommandLine_LostFocus(), vb::ProgramEnd);
  EXPECT_TRUE(RequestSucceeded());
  const std::string path = appPath_ + "CKTs/" + r.file;
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const std::vector<std::string> lines = FileLines(path);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE((lines[1] + lines[2]).find(r.header), std::string::npos) << lines[1] << lines[2];
}

// A request typed into the box that is not carried out (a "/S" of a part the catalogue does not
// hold says why and returns to the chooser) leaves the plot on the graph as it was, its range
// included.
TEST_F(CommandLineTest, ABoxRequestNotCarriedOutLeavesThePlotsRange) {
  StartUp();
  frmCapTypeForm& chooser = frmCapType();
  chooser.txtCommandLine.SetText("C0402C105Z9VAC C0805C224Z3UAC");
  chooser.txtCommandLine_LostFocus();
  frmGraph().mnuRunAnother_Click();
  const std::pair<const char*, const char*> requests[] = {
      {"/S W610C999M016AT", "Cannot find matching Capacitance in Tant/Alum selection."},
      {"/S C0805C999K5RAC", "Cannot find Cap Code in list."}};
  for (const auto& [typed, why] : requests) {
    SCOPED_TRACE(typed);
    host_.ExpectMsgBox(why, vb::vbOK);
    chooser.txtCommandLine.SetText(typed);
    chooser.txtCommandLine_LostFocus();
    EXPECT_EQ(PieceCount, 2);
    EXPECT_EQ(TempRangeLo, -10);
    EXPECT_EQ(TempRangeHi, 85);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFamily, BoxRequestTest,
    ::testing::Values(
        BoxRequest{"/T W610C106M016AT,-56,0,100",
                   "is from -55\xB0" "C\r\nthrough 125\xB0" "C.", "Temp <-55\xB0" "C",
                   "Touchstone/W610C106M016AT.z1p", "Temperature -56 "},
        BoxRequest{"/N W610C106M016AT,126", "is from -55\xB0" "C\r\nthrough 125\xB0" "C.",
                   "Temp >+125\xB0" "C", "NetList/W610C106M016AT.CKT", "Temp@ 126"},
        BoxRequest{"/T J356V476M2R5ZT,-56,0,100",
                   "is from -55\xB0" "C\r\nthrough 125\xB0" "C.", "Temp <-55\xB0" "C",
                   "Touchstone/J356V476M2R5ZT.z1p", "Temperature -56 "},
        BoxRequest{"/SIMPLIS ZEJ5.7_102J50,176", "is from -55\xB0" "C\r\nthrough 175\xB0" "C.",
                   "Temp >+175\xB0" "C", "Simplis/ZEJ5.7_102J50.CKT", "Temp@ 176"},
        BoxRequest{"/T C0805C104K5RAC,-56,0,100",
                   "is from -55\xB0" "C\r\nthrough 125\xB0" "C.", "Temp <-55\xB0" "C",
                   "Touchstone/C0805C104K5RAC.z1p", "Temperature -56 "}));

}  // namespace
}  // namespace lunor::testing
