// The start values, the defaults file read at start-up and written by SaveDefaults, and
// developer mode.
#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/frmDef.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGrid.h"
#include "platform/files/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Strings.h"
#include "startup_fixture.h"
#include "support/disk_full.h"
#include "support/text_lines.h"

namespace lunor::testing {
namespace {

// Every setting of the defaults file by name, as text, so that a difference names the setting.
using Settings = std::map<std::string, std::string>;

std::string Text(const std::string& s) { return "\"" + s + "\""; }
template <class T>
std::string Text(T value) {
  std::ostringstream out;
  out << std::setprecision(9) << +value;
  return out.str();
}

Settings TakeSettings() {
  return {
      {"CerSaveDir", Text(CerSaveDir)},       {"CerElemOrder", Text(CerElemOrder)},
      {"TaSaveDir", Text(TaSaveDir)},         {"TaElemOrder", Text(TaElemOrder)},
      {"SaveNameBits", Text(SaveNameBits)},   {"GridMask", Text(GridMask)},
      {"AsciiHeaderBits", Text(AsciiHeaderBits)},
      {"AsciiSaveMode", Text(AsciiSaveMode)}, {"AsciiStepOpt", Text(AsciiStepOpt)},
      {"AsciiDelimOpt", Text(AsciiDelimOpt)}, {"AsciiSRRow", Text(AsciiSRRow)},
      {"AsciiFileType", Text(AsciiFileType)}, {"AsciiFieldLen", Text(AsciiFieldLen)},
      {"AsciiDelim", Text(AsciiDelim.str())}, {"AsciiDir", Text(AsciiDir)},
      {"FstartTa", Text(FstartTa)},           {"FstopTa", Text(FstopTa)},
      {"FstartCer", Text(FstartCer)},         {"FstopCer", Text(FstopCer)},
      {"FstartC0GHi", Text(FstartC0GHi)},     {"FstopC0GHi", Text(FstopC0GHi)},
      {"FstartC0GLo", Text(FstartC0GLo)},     {"FstopC0GLo", Text(FstopC0GLo)},
      {"ShowRmsWarn", Text(ShowRmsWarn)},     {"TimeDecade", Text(TimeDecade)},
      {"AsciiElemBits", Text(AsciiElemBits)}, {"SkipChoose", Text(SkipChoose)},
      {"PrintLandscape", Text(PrintLandscape)},
      {"RipFreq6", Text(RipFreq(6))},         {"RipFreq7", Text(RipFreq(7))},
      {"DefltsSpare", Text(DefltsSpare)},     {"KeepPN", Text(KeepPN)},
      {"PtsPerDecade", Text(PtsPerDecade)},   {"LibTypeMask", Text(LibTypeMask)},
      {"Z0", Text(Z0)},                       {"SeriesMode", Text(SeriesMode)},
      {"FstartFilm", Text(FstartFilm)},       {"FstopFilm", Text(FstopFilm)},
  };
}

// The settings each line of the file holds, lines 1..24.
const std::vector<std::vector<std::string>> kLineSettings = {
    {"CerSaveDir", "CerElemOrder"},
    {"TaSaveDir", "TaElemOrder"},
    {"SaveNameBits"},
    {"GridMask"},
    {"AsciiHeaderBits", "AsciiSaveMode", "AsciiStepOpt", "AsciiDelimOpt"},
    {"AsciiSRRow", "AsciiFileType", "AsciiFieldLen"},
    {"AsciiDelim", "AsciiDir"},
    {"FstartTa", "FstopTa"},
    {"FstartCer", "FstopCer"},
    {"FstartC0GHi", "FstopC0GHi"},
    {"FstartC0GLo", "FstopC0GLo"},
    {"ShowRmsWarn"},
    {"TimeDecade"},
    {"AsciiElemBits"},
    {"SkipChoose"},
    {"PrintLandscape"},
    {"RipFreq6", "RipFreq7"},
    {"DefltsSpare"},
    {"KeepPN"},
    {"PtsPerDecade"},
    {"LibTypeMask"},
    {"Z0"},
    {"SeriesMode"},
    {"FstartFilm", "FstopFilm"},
};

// A value other than its start value for every setting (SkipChoose 4 still shows the chooser).
void ChangeEverySetting() {
  CerSaveDir = "/models/ceramic, chips";
  CerElemOrder = "090807060504030201";
  TaSaveDir = "/models/tantalum";
  TaElemOrder = "151413121110090807060504030201";
  SaveNameBits = 12;
  GridMask = 5;
  AsciiHeaderBits = 7;
  AsciiSaveMode = 4;
  AsciiStepOpt = 3;
  AsciiDelimOpt = 0;
  AsciiSRRow = vb::True;
  AsciiFileType = 3;
  AsciiFieldLen = 14;
  AsciiDelim = ",";
  AsciiDir = "/exports/\xB5" "F";
  FstartTa = 10;
  FstopTa = 1e6f;
  FstartCer = 100;
  FstopCer = 1e9f;
  FstartC0GHi = 1e4f;
  FstopC0GHi = 1e10f;
  FstartC0GLo = 1e6f;
  FstopC0GLo = 1e11f;
  ShowRmsWarn = vb::False;
  TimeDecade = 5;
  AsciiElemBits = 70000;
  SkipChoose = 4;
  PrintLandscape = vb::False;
  RipFreq(6) = 12345.67f;
  RipFreq(7) = 2.5e-3f;
  DefltsSpare = -7;
  KeepPN = vb::True;
  PtsPerDecade = 25;
  LibTypeMask = 11;
  Z0 = 75;
  SeriesMode = vb::True;
  FstartFilm = 1000;
  FstopFilm = 1e8f;
}

// The lines a text ends with CRLF (an unended last line is left out).
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  lines.pop_back();
  return lines;
}

class DefaultsTest : public StartUpTest {
protected:
  void SetUp() override {
    StartUpTest::SetUp();
    Accept();
  }

  // A fresh run of the program: every variable at program start, no windows.
  void Restart() {
    vb::UnloadAll();
    ResetProgramState();
    StartUp();
  }

  std::string DefaultsPath() const { return appPath_ + "Deflts.Dat"; }

  // The file SaveDefaults writes with every setting changed, as lines.
  std::vector<std::string> ChangedFileLines() {
    AppPath = appPath_;
    ChangeEverySetting();
    SaveDefaults();
    return SplitLines(vb::ReadAllText(DefaultsPath()));
  }
};

TEST_F(DefaultsTest, StartValuesWithoutADefaultsFile) {
  StartUp();
  EXPECT_EQ(AppPath, appPath_);
  EXPECT_EQ(VersionText, vb::App::VersionText());
  EXPECT_EQ(PN(0), "Combined");
  EXPECT_EQ(TRise, 20);
  for (vb::Integer i = 0; i <= 10; ++i) EXPECT_EQ(PcMultiple(i), 1) << i;
  EXPECT_EQ(PcMultiple(11), 0);
  EXPECT_EQ(PctParm(1), 100);
  EXPECT_EQ(Pc, 1);
  EXPECT_EQ(PcSel, 1);
  EXPECT_EQ(PieceCount, 1);
  EXPECT_FLOAT_EQ(Pi, 3.14159265f);
  EXPECT_EQ(DevMode, vb::False);
  EXPECT_EQ(OverwriteFiles, vb::False);
  const vb::Long colors[12] = {0,        8,        0x00FF00, 0x800080, 0x0080FF, 0x0FF00F,
                               0x000408, 0xFF00FF, 0x0080FF, 0x0080FF, 0xFFC0C0, 0xFFFF00};
  for (vb::Integer i = 0; i <= 11; ++i) EXPECT_EQ(PlotColors(i), colors[i]) << i;

  const Settings expected = {
      {"CerSaveDir", "\"\""},          {"CerElemOrder", "\"010203040506070809\""},
      {"TaSaveDir", "\"\""},           {"TaElemOrder", "\"010203040506070809101112131415\""},
      {"SaveNameBits", "30"},          {"GridMask", "15"},
      {"AsciiHeaderBits", "31"},       {"AsciiSaveMode", "16"},
      {"AsciiStepOpt", "0"},           {"AsciiDelimOpt", "2"},
      {"AsciiSRRow", "0"},             {"AsciiFileType", "1"},
      {"AsciiFieldLen", "11"},         {"AsciiDelim", "\"\xFE\""},
      {"AsciiDir", "\"\""},            {"FstartTa", "100"},
      {"FstopTa", "10000000"},         {"FstartCer", "1000"},
      {"FstopCer", "100000000"},       {"FstartC0GHi", "1000"},
      {"FstopC0GHi", "1e+09"},         {"FstartC0GLo", "100000"},
      {"FstopC0GLo", "1e+10"},         {"ShowRmsWarn", "-1"},
      {"TimeDecade", "3"},             {"AsciiElemBits", "295"},
      {"SkipChoose", "0"},             {"PrintLandscape", "-1"},
      {"RipFreq6", "0"},               {"RipFreq7", "0"},
      {"DefltsSpare", "0"},            {"KeepPN", "0"},
      {"PtsPerDecade", "50"},          {"LibTypeMask", "0"},
      {"Z0", "50"},                    {"SeriesMode", "0"},
      {"FstartFilm", "100"},           {"FstopFilm", "10000000"},
  };
  EXPECT_EQ(TakeSettings(), expected);
  // A missing file is no error; the log names the file all the same. The empty command line
  // is looked at before the chooser opens.
  EXPECT_EQ(StatusLog, "Completed data entry from: " + DefaultsPath() +
                           "\r\nLooking at Command Line.\r\nOpening frmChooseType.");
  EXPECT_TRUE(host_.Log().empty());
}

TEST_F(DefaultsTest, SaveDefaultsWritesTheTwentyFourLinesWhole) {
  frmDef().cmdSave.SetVisible(true);
  frmDef().shpSave.SetVisible(true);
  const std::vector<std::string> lines = ChangedFileLines();

  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], "\"/models/ceramic, chips\",\"090807060504030201\"");
  EXPECT_EQ(lines[4], "7,4,3,0");
  EXPECT_EQ(lines[5], "#TRUE#,3,14");
  EXPECT_EQ(lines[6], "\",\",\"/exports/\xB5" "F\"");
  EXPECT_EQ(lines[11], "#FALSE#");
  EXPECT_EQ(lines[17], "-7");
  EXPECT_EQ(lines[21], "75");
  // Written only on request: the change marker and the save button are hidden again.
  EXPECT_FALSE(frmDef().cmdSave.Visible());
  EXPECT_FALSE(frmDef().shpSave.Visible());
}

TEST_F(DefaultsTest, AFullDiskKeepsTheOldFileWhole) {
  const std::vector<std::string> before = ChangedFileLines();
  ChangeEverySetting();
  CerSaveDir = "/a/folder/name/long/enough/to/need/more/room/than/the/disk/has";
  {
    testsupport::DiskFull full(64);
    try {
      SaveDefaults();
      ADD_FAILURE() << "a full disk was not reported";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::DiskFull);
      EXPECT_NE(e.Description().find("Deflts.Dat"), std::string::npos) << e.Description();
    }
  }
  EXPECT_EQ(SplitLines(vb::ReadAllText(DefaultsPath())), before);
}

TEST_F(DefaultsTest, AFileWrittenBySaveDefaultsReadsBackToTheSameSettings) {
  ChangedFileLines();
  const Settings saved = TakeSettings();
  Restart();
  EXPECT_EQ(TakeSettings(), saved);
  EXPECT_TRUE(host_.Log().empty());
}

// A file that ends early sets what it holds and leaves the rest at the start values. A damaged
// line (a value out of the range the program works with, a field too many or too few, a quote
// left open, a word where a number belongs) keeps its own settings at their start values and
// is told, naming the file and the line; every other line is read as it stands.
TEST_F(DefaultsTest, ShortOrDamagedFilesLeaveTheRestAtTheirStartValues) {
  struct Case {
    const char* what;
    std::size_t keepLines;  // the first lines of the changed file
    std::vector<std::pair<int, const char*>> replaced;  // 1-based line, its new text
    std::vector<int> linesRead;  // lines whose settings take the changed values; -n: all but n
    std::vector<const char*> told;  // fragments of the one message; none: no message
  };
  const std::vector<Case> cases = {
      {"two lines (an old version)", 2, {}, {1, 2}, {}},
      {"eleven lines", 11, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
      {"empty", 0, {}, {}, {"Deflts.Dat cannot be read at line 1: Input past end of file."}},
      // Lines 8 to 11 are read together, also past the end.
      {"ends inside lines 8 to 11", 9, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {"Deflts.Dat cannot be read at line 10: Input past end of file."}},
      {"a number too large on line 3", 24, {{3, "99999"}}, {-3},
       {"Deflts.Dat cannot be read at line 3: Overflow. Its setting keeps its start value 30."}},
      {"a number no setting can hold on line 4", 24, {{4, "1e999"}}, {-4},
       {"Deflts.Dat cannot be read at line 4: Overflow."}},
      {"a ceramic sweep far above any the program offers", 24, {{9, "1E+30,1E+38"}}, {-9},
       {"line 9: \"1E+30\" is outside 10 to 1E+10. Its settings keep their start values "
        "1000,1E+08."}},
      {"a stop above 100 GHz", 24, {{8, "10,1E+12"}}, {-8}, {"line 8: \"1E+12\" is outside"}},
      {"a start not below the stop", 24, {{10, "1E+08,1E+08"}}, {-10},
       {"line 10: the start 1E+08 is not below the stop 1E+08."}},
      {"a start above the stop", 24, {{24, "1E+07,1000"}}, {-24},
       {"line 24: the start 1E+07 is not below the stop 1000."}},
      {"a field too many on line 5", 24, {{5, "7,4,3,0,9"}}, {-5},
       {"line 5: 5 values where 4 belong."}},
      {"a field too few on line 17", 24, {{17, "12345.67"}}, {-17},
       {"line 17: 1 value where 2 belong."}},
      {"a quote left open on line 1", 24, {{1, "\"/models/ceramic, chips,\"0908"}}, {-1},
       {"line 1: a quoted text is not closed"}},
      {"a word where a number belongs", 24, {{20, "fifty"}}, {-20},
       {"line 20: \"fifty\" is not a number."}},
      {"not a number spelt as one", 24, {{22, "nan"}}, {-22}, {"line 22: \"nan\" is not a number."}},
      {"an infinite start", 24, {{11, "inf,1E+10"}}, {-11}, {"line 11: \"inf\" is not a number."}},
      {"two decimal points", 24, {{13, "1.5.5"}}, {-13}, {"line 13: \"1.5.5\" is not a number."}},
      {"an empty field", 24, {{21, ""}}, {-21}, {"line 21: a value is missing."}},
      {"a fraction in a whole number", 24, {{4, "2.5"}}, {-4},
       {"line 4: \"2.5\" is not a whole number."}},
      {"a grid mask with bits no grid has", 24, {{4, "16"}}, {-4}, {"line 4: \"16\" is outside 0 to 15."}},
      {"no points per decade", 24, {{20, "0"}}, {-20}, {"line 20: \"0\" is outside 1 to 600."}},
      {"a negative reference impedance", 24, {{22, "-50"}}, {-22}, {"line 22: \"-50\" is outside"}},
      {"a flag that is neither", 24, {{12, "#MAYBE#"}}, {-12},
       {"line 12: \"#MAYBE#\" is not a number."}},
      // Each bad line is told; the lines between them are read.
      {"two bad lines", 24, {{3, "x"}, {9, "1E+30,1E+38"}}, {-3, -9},
       {"line 3: \"x\" is not a number.", "line 9: \"1E+30\" is outside"}},
  };

  StartUp();
  const Settings start = TakeSettings();
  std::vector<std::string> changedLines = ChangedFileLines();
  const Settings changed = TakeSettings();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file;
    for (std::size_t i = 0; i < c.keepLines; ++i) {
      std::string line = changedLines[i];
      for (const auto& [n, text] : c.replaced) {
        if (static_cast<int>(i) + 1 == n) line = text;
      }
      file += line + "\r\n";
    }
    vb::WriteAllText(vb::OutputPath(DefaultsPath()), file);
    if (!c.told.empty()) host_.ExpectMsgBox("Deflts.Dat cannot be read", vb::vbOK, "Defaults file damaged");
    const std::size_t logBefore = host_.Log().size();

    Restart();

    std::vector<int> read = c.linesRead;
    if (!read.empty() && read.front() < 0) {
      std::vector<int> all;
      for (int n = 1; n <= 24; ++n) {
        if (std::find(read.begin(), read.end(), -n) == read.end()) all.push_back(n);
      }
      read = all;
    }
    Settings expected = start;
    for (int line : read) {
      for (const std::string& name : kLineSettings[line - 1]) expected[name] = changed.at(name);
    }
    EXPECT_EQ(TakeSettings(), expected);
    EXPECT_TRUE(host_.AllAnswered());
    std::string told;
    for (std::size_t k = logBefore; k < host_.Log().size(); ++k) {
      if (host_.Log()[k].title == "Defaults file damaged") told += host_.Log()[k].text;
    }
    for (const char* fragment : c.told) EXPECT_NE(told.find(fragment), std::string::npos) << told;
  }
}

TEST_F(DefaultsTest, AnEmptyDelimiterOnLineSevenLeavesItBlank) {
  std::vector<std::string> lines = ChangedFileLines();
  lines[6] = "\"\",\"/exports\"";
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  vb::WriteAllText(vb::OutputPath(DefaultsPath()), file);
  Restart();
  EXPECT_EQ(AsciiDelim, " ");
  EXPECT_EQ(AsciiDir, "/exports");
}

TEST_F(DefaultsTest, DeveloperModeNeedsTheMarkerFileWithTheAccessCode) {
  struct Case {
    const char* what;
    const char* fileName;  // nullptr: no marker file
    const char* content;
    const char* storedCode;  // nullptr: none in the settings store
    bool devMode;
  };
  const Case cases[] = {
      {"the code", "QovQov.Qov", "Marbleheath\r\nmore\r\n", nullptr, true},
      {"the name in other letter case", "QOVQOV.qov", "Marbleheath\r\n", nullptr, true},
      {"one letter's case differs", "QovQov.Qov", "marbleheath\r\n", nullptr, false},
      {"another first line", "QovQov.Qov", "\r\nMarbleheath\r\n", nullptr, false},
      {"an empty file", "QovQov.Qov", "", nullptr, false},
      {"no file", nullptr, "", nullptr, false},
      {"the code kept in the settings store", "QovQov.Qov", "Larchwood\r\n", "Larchwood", true},
      {"the built-in code once the store has its own", "QovQov.Qov", "Marbleheath\r\n",
       "Larchwood", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"QovQov.Qov", "QOVQOV.qov"}) std::filesystem::remove(folder_ / name);
    vb::DeleteSetting("Developer");
    if (c.fileName) vb::WriteAllText(vb::OutputPath(appPath_ + c.fileName), c.content);
    if (c.storedCode) vb::SaveSetting("Developer", "AccessCode", c.storedCode);

    Restart();

    EXPECT_EQ(DevMode, c.devMode ? vb::True : vb::False);
    EXPECT_EQ(ShowRmsWarn, c.devMode ? vb::False : vb::True);
    // Errors of this step are ignored: nothing is reported.
    EXPECT_TRUE(host_.Log().empty());
  }
}

TEST_F(DefaultsTest, TheDefaultsFileHasTheLastWordOverDeveloperMode) {
  vb::WriteAllText(vb::OutputPath(appPath_ + "QovQov.Qov"), "Marbleheath\r\n");
  AppPath = appPath_;
  ChangeEverySetting();
  ShowRmsWarn = vb::True;
  SaveDefaults();
  Restart();
  EXPECT_EQ(DevMode, vb::True);
  EXPECT_EQ(ShowRmsWarn, vb::True);
}

}  // namespace
}  // namespace lunor::testing

namespace lunor::testing {
namespace {

// The defaults form as a person uses it: the range dialog from a range button, the grid
// dialog, Save; the next start reads the same settings back, and no plotted slot was touched.
TEST_F(DefaultsTest, DefaultsFormChangesReachTheFileAndTheNextStart) {
  AppPath = appPath_;
  StartUp();
  PtsPerDecade = 100;
  PN(1) = "C0805C104K5RAC";
  CapType(1) = "C";
  DielCode(1) = "R";
  CapPF(1) = 1e5f;
  Pc = 1;
  frmDefForm& def = frmDef();
  // Tantalum 100 Hz .. 10 MHz chosen in the dialog.
  host_.OnModal("frmFreqRange", [](vb::Form& form) {
    auto& range = static_cast<frmFreqRangeForm&>(form);
    range.LowF(1).UserClick();
    range.HiF(3).UserClick();
    range.cmdReturn.UserClick();
  });
  def.cmdTant.UserClick();
  EXPECT_FLOAT_EQ(FstartTa, 100);
  EXPECT_FLOAT_EQ(FstopTa, 1e5f);
  // The slot keeps its own part: the button stores into its family's pair only.
  EXPECT_EQ(PN(1), "C0805C104K5RAC");
  EXPECT_EQ(CapType(1), "C");
  EXPECT_EQ(DielCode(1), "R");
  // Only the vertical lines.
  host_.OnModal("frmGrid", [](vb::Form& form) {
    auto& grid = static_cast<frmGridForm&>(form);
    for (vb::Integer k : {1, 2, 3}) {
      if (grid.ckGrid(k).Value() == vb::vbChecked) grid.ckGrid(k).UserClick();
    }
    grid.ckGrid(2).UserClick();  // the vertical minor grid ticks its major grid too
    grid.cmdSelect.UserClick();
  });
  def.cmdGrid.UserClick();
  EXPECT_EQ(GridMask, kGridVertMajor | kGridVertMinor);
  EXPECT_TRUE(def.cmdSave.Visible());
  def.cmdSave.UserClick();
  const Settings saved = TakeSettings();
  Restart();
  EXPECT_EQ(TakeSettings(), saved);
  EXPECT_FLOAT_EQ(FstopTa, 1e5f);
  EXPECT_EQ(GridMask, kGridVertMajor | kGridVertMinor);
}

// A full disk while saving from the defaults form: the window says the defaults were not saved
// and stays up with Save still offered, the old file stays whole, and a later Save with room
// writes the file. Both ways of saving: Save, and Quit answered Yes.
TEST_F(DefaultsTest, DefaultsFormSaysWhenTheDiskIsFullAndStaysUp) {
  struct Case {
    const char* what;
    bool viaQuit;
  };
  for (const Case c : {Case{"Save", false}, Case{"Quit, then Yes", true}}) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> before = ChangedFileLines();
    StartUp();
    frmDefForm& def = frmDef();
    def.Show();
    // A new grid through the grid dialog marks the form changed.
    host_.OnModal("frmGrid", [](vb::Form& form) {
      static_cast<frmGridForm&>(form).Command2.UserClick();
    });
    def.cmdGrid.UserClick();
    ASSERT_TRUE(def.cmdSave.Visible());
    CerSaveDir = "/a/folder/name/long/enough/to/need/more/room/than/the/disk/has";
    if (c.viaQuit) {
      host_.ExpectMsgBox("Do you wish to save these selections", vb::vbYes,
                         "Default Form detected changes");
    }
    host_.ExpectMsgBox("The defaults were not saved.", vb::vbOK, "Defaults not saved");
    {
      testsupport::DiskFull full(64);
      (c.viaQuit ? def.cmdQuit : def.cmdSave).UserClick();
    }
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_TRUE(def.Visible());
    EXPECT_TRUE(def.cmdSave.Visible());
    EXPECT_TRUE(def.shpSave.Visible());
    EXPECT_EQ(SplitLines(vb::ReadAllText(DefaultsPath())), before);

    def.cmdSave.UserClick();
    EXPECT_FALSE(def.Visible());
    EXPECT_EQ(SplitLines(vb::ReadAllText(DefaultsPath()))[3], "0");
  }
}

// At 100 points per decade a range wider than six decades is lowered before the dialog opens;
// Return keeps the lowered range, Esc (the dialog hidden without Return) leaves it as it was.
TEST_F(DefaultsTest, RangeButtonsKeepSixDecadesAtOneHundredPoints) {
  AppPath = appPath_;
  PtsPerDecade = 100;
  for (const bool returned : {false, true}) {
    SCOPED_TRACE(returned ? "Return" : "Esc");
    FstartTa = 10;
    FstopTa = 1e11f;
    host_.ExpectMsgBox("Had to lower Stop Frequency for 100 pts/decade.", vb::vbOK);
    host_.OnModal("frmFreqRange", [returned](vb::Form& form) {
      auto& range = static_cast<frmFreqRangeForm&>(form);
      EXPECT_TRUE(range.HiF(5).Value());  // 10 Hz .. 10 MHz
      if (returned) {
        range.cmdReturn.UserClick();
      } else {
        range.Hide();
      }
    });
    frmDef().cmdTant.UserClick();
    EXPECT_FLOAT_EQ(FstartTa, 10);
    EXPECT_FLOAT_EQ(FstopTa, returned ? 1e7f : 1e11f);
  }
}

// ---- Every setting at the limits of what the program saves ---------------------------------

// The message boxes shown since entry `from` of the host's log, "" for none.
std::string BoxesSince(const vb::HeadlessHost& host, std::size_t from) {
  std::string boxes;
  for (std::size_t k = from; k < host.Log().size(); ++k) {
    if (host.Log()[k].kind == vb::HeadlessHost::Kind::MsgBox) {
      boxes += host.Log()[k].title + ": " + host.Log()[k].text + "\n";
    }
  }
  return boxes;
}

// Every setting at one end of the values the program may save: SaveDefaults writes them and the
// reader start-up uses brings every one back as it was, without a word. Texts hold what a
// Write # line cannot hold as it stands (quotes, commas, a quote as the delimiter), and
// frequencies need more than seven digits to come back exactly.
TEST_F(DefaultsTest, EverySettingAtItsLimitsReadsBackAsSaved) {
  AppPath = appPath_;
  const auto lowest = [] {
    CerSaveDir = "";
    CerElemOrder = "";
    TaSaveDir = "";
    TaElemOrder = "";
    SaveNameBits = 0;
    GridMask = 0;
    AsciiHeaderBits = 0;
    AsciiSaveMode = 0;
    AsciiStepOpt = 0;
    AsciiDelimOpt = 0;
    AsciiSRRow = vb::False;
    AsciiFileType = 0;
    AsciiFieldLen = 7;
    AsciiDelim = "\"";
    AsciiDir = "";
    for (vb::Single* f : {&FstartTa, &FstartCer, &FstartC0GHi, &FstartC0GLo, &FstartFilm}) *f = 10;
    for (vb::Single* f : {&FstopTa, &FstopCer, &FstopC0GHi, &FstopC0GLo, &FstopFilm}) *f = 100;
    ShowRmsWarn = vb::False;
    TimeDecade = 0;
    AsciiElemBits = 0;
    SkipChoose = -32768;
    PrintLandscape = vb::False;
    RipFreq(6) = 0;
    RipFreq(7) = 0;
    DefltsSpare = -32768;
    KeepPN = vb::False;
    PtsPerDecade = 1;
    LibTypeMask = 0;
    Z0 = 0.001f;
    SeriesMode = vb::False;
  };
  const auto highest = [] {
    CerSaveDir = "/models/\"quoted\", and \xB5" "F \xFF";
    CerElemOrder = "\"\"";
    TaSaveDir = std::string(300, 'd') + ",\"";
    TaElemOrder = "15,14\"13";
    SaveNameBits = 32767;
    GridMask = 15;
    AsciiHeaderBits = 32767;
    AsciiSaveMode = 31;
    AsciiStepOpt = 4;
    AsciiDelimOpt = 3;
    AsciiSRRow = vb::True;
    AsciiFileType = 3;
    AsciiFieldLen = 32767;
    AsciiDelim = ",";
    AsciiDir = "/exports/a \"b\",c";
    for (vb::Single* f : {&FstartTa, &FstartCer, &FstartC0GHi, &FstartC0GLo, &FstartFilm}) {
      *f = 1e10f;
    }
    for (vb::Single* f : {&FstopTa, &FstopCer, &FstopC0GHi, &FstopC0GLo, &FstopFilm}) *f = 1e11f;
    ShowRmsWarn = vb::True;
    TimeDecade = 12;
    AsciiElemBits = 2147483647;
    SkipChoose = 32767;
    PrintLandscape = vb::True;
    RipFreq(6) = std::numeric_limits<vb::Single>::max();
    RipFreq(7) = 123456.789f;
    DefltsSpare = 32767;
    KeepPN = vb::True;
    PtsPerDecade = 600;
    LibTypeMask = 15;
    Z0 = 1e6f;
    SeriesMode = vb::True;
  };
  // Values between the limits that seven digits do not bring back.
  const auto awkward = [&] {
    highest();
    AsciiDelim = "\xFF";
    FstartCer = 12345.678f;
    FstopCer = 98765432.1f;
    RipFreq(6) = 1.0000001e-30f;
    Z0 = 50.123456f;
  };
  const struct {
    const char* what;
    std::function<void()> set;
  } cases[] = {{"lowest", lowest}, {"highest", highest}, {"awkward", awkward}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    SaveDefaults();
    const Settings saved = TakeSettings();
    ChangeEverySetting();
    const std::size_t logBefore = host_.Log().size();
    ReadDefaults(DefaultsPath());
    EXPECT_EQ(TakeSettings(), saved);
    EXPECT_EQ(BoxesSince(host_, logBefore), "");
  }
  // And so does the next start.
  const std::size_t logBefore = host_.Log().size();
  Restart();
  EXPECT_EQ(AsciiFieldLen, 32767);
  EXPECT_EQ(Z0, 50.123456f);
  EXPECT_EQ(BoxesSince(host_, logBefore), "");
}

// One step beyond its range a value keeps its own start value and is named; the other values
// of its line are read as they stand.
TEST_F(DefaultsTest, AValueBeyondItsRangeKeepsOnlyItsOwnStartValue) {
  const struct {
    int line;
    const char* text;
    const char* setting;  // the one that keeps its start value
    const char* told;
  } cases[] = {
      {6, "#TRUE#,3,6", "AsciiFieldLen",
       "line 6: \"6\" is outside 7 to 32767. That setting keeps its start value 11. The line's "
       "other settings are read."},
      {6, "#TRUE#,3,32768", "AsciiFieldLen", "line 6: Overflow. That setting keeps"},
      {6, "#TRUE#,4,14", "AsciiFileType", "line 6: \"4\" is outside 0 to 3."},
      {5, "7,32,3,0", "AsciiSaveMode", "line 5: \"32\" is outside 0 to 31."},
      {5, "7,4,5,0", "AsciiStepOpt", "line 5: \"5\" is outside 0 to 4."},
      {5, "7,4,3,4", "AsciiDelimOpt", "line 5: \"4\" is outside 0 to 3."},
      {5, "-1,4,3,0", "AsciiHeaderBits", "line 5: \"-1\" is outside 0 to 32767."},
      {17, "-1,2.5E-03", "RipFreq6", "line 17: \"-1\" is outside 0 to"},
      {3, "-1", "SaveNameBits", "line 3: \"-1\" is outside 0 to 32767. Its setting keeps its "
                                "start value 30."},
      {13, "13", "TimeDecade", "line 13: \"13\" is outside 0 to 12."},
      {14, "-1", "AsciiElemBits", "line 14: \"-1\" is outside"},
      {20, "601", "PtsPerDecade", "line 20: \"601\" is outside 1 to 600."},
      {21, "16", "LibTypeMask", "line 21: \"16\" is outside 0 to 15."},
      {22, "1000001", "Z0", "line 22: \"1000001\" is outside 0.001 to 1000000."},
      {22, "0", "Z0", "line 22: \"0\" is outside"},
  };
  StartUp();
  const Settings start = TakeSettings();
  const std::vector<std::string> changedLines = ChangedFileLines();
  const Settings changed = TakeSettings();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string file;
    for (std::size_t i = 0; i < changedLines.size(); ++i) {
      file += (static_cast<int>(i) + 1 == c.line ? std::string(c.text) : changedLines[i]) + "\r\n";
    }
    vb::WriteAllText(vb::OutputPath(DefaultsPath()), file);
    host_.ExpectMsgBox(c.told, vb::vbOK, "Defaults file damaged");
    Restart();
    EXPECT_TRUE(host_.AllAnswered());
    Settings expected = changed;
    expected[c.setting] = start.at(c.setting);
    EXPECT_EQ(TakeSettings(), expected);
  }
}

// The defaults form and the export window it opens, driven at the limits of what they let a
// person save: the saved file reads back through the reader start-up uses to what was chosen,
// without a word. A field length beyond the window's limits is refused where it is typed.
TEST_F(DefaultsTest, TheDefaultsFormSavesAtItsLimitsWhatTheNextStartReadsBack) {
  AppPath = appPath_;
  StartUp();
  frmDefForm& def = frmDef();
  def.Show();
  struct Choice {
    const char* what;
    const char* fieldLength;
    const char* z0;
    vb::Integer points;  // entry of lstPtsDecade
    vb::Integer skip;    // entry of cmbChoose
    bool everyBox;       // every header, element, grid and library box ticked, or none
    bool range;          // the film range set to the end the boxes choose
  };
  const Choice choices[] = {
      {"highest", "32767", "1000000", 0, 3, true, true},
      {"lowest", "7", "0.001", 4, 0, false, true},
      {"a field length the reader once refused", "300", "75", 1, 2, true, false},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.what);
    host_.OnModal("frmAscii", [&](vb::Form& form) {
      auto& w = static_cast<frmAsciiForm&>(form);
      // A quote as the "Other" delimiter, then fixed fields of the length typed.
      w.optDelim(2).UserClick();
      w.txtChar.UserSetText("\"");
      w.optDelim(3).UserClick();
      w.optType(c.everyBox ? 3 : 0).UserClick();
      w.optMult(c.everyBox ? 4 : 0).UserClick();
      for (vb::Integer k = 0; k <= 5; ++k) {
        if ((w.chkHeader(k).Value() == vb::vbChecked) != c.everyBox && w.chkHeader(k).Enabled()) {
          w.chkHeader(k).UserClick();
        }
      }
      for (vb::Integer k = 0; k <= 15; ++k) {
        if ((w.optEl(k).Value() == vb::vbChecked) != c.everyBox) w.optEl(k).UserClick();
      }
      // Beyond the limits the length is refused when OK is pressed, and the window stays.
      for (const char* refused : {"6", "32768"}) {
        w.txtLen.UserSetText(refused);
        host_.ExpectMsgBox("Enter a whole number of 7 to 32767 characters.", vb::vbOK,
                           "Field Length");
        w.cmdOk.UserClick();
        EXPECT_TRUE(w.Visible()) << refused;
      }
      w.txtLen.UserSetText(c.fieldLength);
      w.cmdOk.UserClick();
      EXPECT_FALSE(w.Visible());
    });
    def.cmdAscii.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_EQ(AsciiFieldLen, std::stoi(c.fieldLength));
    def.cmbZ.UserSetText(c.z0);
    // The film range at the ends the range dialog offers: 10 GHz .. 100 GHz, or 10 Hz ..
    // 100 Hz (the range buttons share one dialog). The dialog offers stops from the start up
    // and starts up to the stop, so the end moved toward goes first; at 100 points per decade
    // a start six decades below the stop is corrected once asked.
    if (c.range) {
      host_.OnModal("frmFreqRange", [&](vb::Form& form) {
        auto& range = static_cast<frmFreqRangeForm&>(form);
        if (c.everyBox) {
          range.HiF(9).UserClick();
          range.LowF(9).UserClick();
        } else {
          host_.ExpectMsgBox("more than six decades below the stop", vb::vbOK,
                             "Too many frequency points.");
          range.LowF(0).UserClick();
          range.HiF(0).UserClick();
        }
        range.cmdReturn.UserClick();
      });
      def.cmdFilm.UserClick();
      EXPECT_EQ(FstartFilm, c.everyBox ? 1e10f : 10.0f);
      EXPECT_EQ(FstopFilm, c.everyBox ? 1e11f : 100.0f);
    }
    // Every grid line, or none.
    host_.OnModal("frmGrid", [&](vb::Form& form) {
      auto& grid = static_cast<frmGridForm&>(form);
      (c.everyBox ? grid.Command1 : grid.Command2).UserClick();
    });
    def.cmdGrid.UserClick();
    EXPECT_EQ(GridMask, c.everyBox ? 15 : 0);
    def.lstPtsDecade.UserClickItem(c.points);
    def.cmbChoose.UserClickItem(c.skip);
    for (vb::Integer k = 0; k <= 3; ++k) {
      if ((def.chkType(k).Value() == vb::vbChecked) != c.everyBox) def.chkType(k).UserClick();
    }
    ASSERT_TRUE(def.cmdSave.Visible());
    def.cmdSave.UserClick();
    const Settings saved = TakeSettings();
    EXPECT_EQ(saved.at("AsciiDelim"), "\"\"\"");
    EXPECT_EQ(saved.at("Z0"), Text(static_cast<vb::Single>(std::stod(c.z0))));

    ChangeEverySetting();
    const std::size_t logBefore = host_.Log().size();
    ReadDefaults(DefaultsPath());
    EXPECT_EQ(TakeSettings(), saved);
    EXPECT_EQ(BoxesSince(host_, logBefore), "");
    def.Show();
  }
  // A reference impedance the program cannot calculate with is not taken from the box.
  for (const char* refused : {"0", "-50", "abc", "2000000"}) {
    def.cmbZ.UserSetText("50");
    def.cmbZ.UserSetText(refused);
    EXPECT_FLOAT_EQ(Z0, 50) << refused;
  }
}

}  // namespace
}  // namespace lunor::testing
