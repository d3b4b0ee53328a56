// ParseCommandLine: the command line split into part numbers, and the fields of the requests.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "platform/files/Paths.h"
#include "selection/frmCapType.h"

namespace lunor::testing {
namespace {

std::vector<std::string> ListedParts() {
  std::vector<std::string> out;
  for (vb::Integer i = 1; i <= CmdPNCount; ++i) out.push_back(CmdPNList(i));
  return out;
}

struct SplitCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> parts;
};

class SplitTest : public CommandLineTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, TheLineIsSplitIntoItsPartNumbersInCapitals) {
  vb::App::SetCommandLine(GetParam().args);
  ParseCommandLine();
  EXPECT_EQ(ListedParts(), GetParam().parts);
  EXPECT_EQ(CmdPNList.UBound(), CmdPNCount) << "the list is shrunk to its part numbers";
  EXPECT_EQ(BatchMode, vb::False);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(
        SplitCase{"Empty", {}, {}},
        SplitCase{"Blanks", {"   ", "  "}, {}},
        SplitCase{"TwoParts", {"c0805c104k5rac", "w610c106m016at"},
                  {"C0805C104K5RAC", "W610C106M016AT"}},
        SplitCase{"TabsAndBlanks", {" A\tB  C "}, {"A", "B", "C"}},
        // Every one is kept: one not found leaves its place to the next (ten are placed).
        SplitCase{"ElevenParts",
                  {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"},
                  {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"}},
        SplitCase{"ASwitchAfterPartNumbersEndsTheLine", {"A", "B", "/T", "C"}, {"A", "B"}},
        SplitCase{"ASlashInsideAWordEndsIt", {"A/T", "B"}, {"A"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST_F(SplitTest, WithoutACommandLineThePartNumberBoxIsRead) {
  frmCapType().txtCommandLine.SetText(" w610c106m016at  c0805c104k5rac");
  ParseCommandLine();
  EXPECT_EQ(ListedParts(), (std::vector<std::string>{"W610C106M016AT", "C0805C104K5RAC"}));
}

// ---- The fields of the requests -------------------------------------------------------------

struct FieldCase {
  const char* name;
  std::vector<std::string> args;
  const char* folderToMake;  // under the program folder, made before the run ("" for none)
  vb::Single temp;           // CmdTemp
  vb::Single bias;           // CmdBias
  vb::Single freq;           // FixedFreq
  const char* outName;
  const char* outFolder;     // under the program folder
  vb::Integer pieces;
};

class FieldTest : public CommandLineTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldTest, TheFieldsArePositionalAndAnEmptyOneKeepsItsDefault) {
  const FieldCase& c = GetParam();
  if (*c.folderToMake != '\0') std::filesystem::create_directories(folder_ / c.folderToMake);
  StartThenParse(c.args);
  EXPECT_EQ(BatchMode, vb::True) << "recognised";
  EXPECT_EQ(CmdTemp, c.temp);
  EXPECT_EQ(CmdBias, c.bias);
  EXPECT_EQ(FixedFreq, c.freq);
  EXPECT_EQ(OutName, c.outName);
  EXPECT_EQ(OutFolder, appPath_ + c.outFolder);
  EXPECT_EQ(PcMultiple(1), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FieldTest,
    ::testing::Values(
        FieldCase{"NetListAlone", {"/N", "C0805C104K5RAC"}, "CKTs/NetList", 0, 0, 1e6f,
                  "C0805C104K5RAC", "CKTs/NetList/", 1},
        FieldCase{"ThreeFieldsNameTheConditions",
                  {"/N", "C0805C104K5RAC,85,2.5,1000000"}, "CKTs/NetList", 85, 2.5f, 1e6f,
                  "C0805C104K5RAC @85C w2.5Vdc @1.000MHz", "CKTs/NetList/", 1},
        FieldCase{"AnEmptyTemperatureKeepsItsDefault", {"/n", "c0805c104k5rac, ,2.5"},
                  "CKTs/NetList", 0, 2.5f, 1e6f, "C0805C104K5RAC", "CKTs/NetList/", 1},
        FieldCase{"SimpleRequestWritesIntoTheProgramFolder",
                  {"/S", "W610C106M016AT,85,1,1000000"}, "", 85, 1, 1e6f,
                  "W610C106M016AT @85C w1Vdc @1.000MHz", "", 1},
        FieldCase{"SimplisHasItsOwnFolder", {"/SIMPLIS", "W610C106M016AT,25"}, "CKTs/Simplis",
                  25, 0, 500000, "W610C106M016AT", "CKTs/Simplis/", 1},
        FieldCase{"AsciiMaskAndPiecesAtTheEnd",
                  {"/A", "ZEJ5.7_102J50,20,1,1000,CURVES,,5,9,1,2,4"}, "", 20, 1, 1000, "CURVES",
                  "", 4},
        FieldCase{"AsciiPiecesOnlyWhileTheRestIsNumeric",
                  {"/A", "ZEJ5.7_102J50,20,1,1000,CURVES,,5,9,X,2,4"}, "", 20, 1, 1000,
                  "CURVES", "", 1}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(FieldTest, OnlyTheSwitchesOfAnExportSetTheirMode) {
  const struct {
    const char* sw;
    bool netList, touchstone, ascii;
  } kSwitches[] = {{"/N", true, false, false},
                   {"/SIMPLIS", true, false, false},
                   {"/T", false, true, false},
                   {"/A", false, false, true},
                   {"/S", false, false, false}};
  for (const auto& k : kSwitches) {
    SCOPED_TRACE(k.sw);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    StartThenParse({k.sw, kTantalumPN});
    EXPECT_EQ(BatchMode, vb::True);
    EXPECT_EQ(CmdSwitch, vb::True);
    EXPECT_EQ(NetListMode != 0, k.netList);
    EXPECT_EQ(TouchstoneMode != 0, k.touchstone);
    EXPECT_EQ(AsciiMode != 0, k.ascii);
    EXPECT_EQ(PN(1), kTantalumPN);
  }
}

TEST_F(FieldTest, AsciiTakesItsElementMask) {
  StartThenParse({"/A", "ZEJ5.7_102J50,20,1,1000,CURVES,,5"});
  EXPECT_EQ(AsciiMode, vb::True);
  EXPECT_EQ(CmdAsciiMask, 5);
}

TEST_F(FieldTest, TouchstoneTakesItsStopFrequencyInMegahertzAndMakesItsFolder) {
  StartThenParse({"/T", "C0805C104K5RAC,25,0,500"});
  EXPECT_EQ(TouchstoneMode, vb::True);
  EXPECT_EQ(Fstart, 100.0f);
  EXPECT_EQ(Fstop, 5e8f);
  EXPECT_EQ(CmdStopFreq, 5e8f);
  EXPECT_EQ(OutFolder, appPath_ + "CKTs/Touchstone/");
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "CKTs" / "Touchstone"));
  EXPECT_EQ(OutName, "C0805C104K5RAC");
  EXPECT_EQ(CmdAsciiMask, 9);
}

TEST_F(FieldTest, TouchstoneWithoutAStopFrequencyTakesTheFamilyDefault) {
  StartThenParse({"/T", "W610C106M016AT"});
  EXPECT_EQ(Fstart, 100.0f);
  EXPECT_EQ(Fstop, FstopTa);
  EXPECT_EQ(TempC(1), 25) << "no default temperature set: 25 degC";
}

TEST_F(FieldTest, NameFolderAndPiecesReplaceTheDefaults) {
  std::filesystem::create_directories(folder_ / "out");
  // The name is read in capitals; the folder, a path of this system, as typed.
  const std::string out = appPath_ + "out";
  StartThenParse({"/N", "C0805C104K5RAC,85,2.5,1000,MyCap," + out + ",3"});
  EXPECT_EQ(OutName, "MYCAP");
  EXPECT_EQ(OutFolder, out + "/");
  EXPECT_EQ(PcMultiple(1), 3);
}

// The output folder is a path of this system: a level that exists is found whatever its
// letter case, a level that is made takes the case typed. Both requests that write a file make
// the last level of a folder they are given.
TEST_F(FieldTest, TheOutputFolderKeepsTheCaseTyped) {
  std::filesystem::create_directories(folder_ / "Sim");
  const struct {
    const char* sw;
    const char* typed;  // under the program folder
    const char* made;   // the folder on disk afterwards
  } cases[] = {
      {"/T", "sim/models", "Sim/models"},   {"/T", "SIM/Mixed", "Sim/Mixed"},
      {"/N", "sim/netlists", "Sim/netlists"}, {"/SIMPLIS", "Sim/simplis", "Sim/simplis"},
      {"/N", "sim/models", "Sim/models"},   // made above: found as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.typed);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    StartThenParse({c.sw, std::string("W610C106M016AT,25,0,100,X,") + appPath_ + c.typed});
    EXPECT_EQ(BatchMode, vb::True);
    EXPECT_EQ(OutFolder, appPath_ + c.typed + "/") << "the folder as typed";
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / c.made));
  }
  std::vector<std::string> made;
  for (const auto& e : std::filesystem::directory_iterator(folder_ / "Sim")) {
    made.push_back(e.path().filename().string());
  }
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::string>{"Mixed", "models", "netlists", "simplis"}));
}

TEST_F(FieldTest, TouchstoneCreatesTheLastLevelOfTheFolderItIsGiven) {
  const std::string made = appPath_ + "new";
  StartThenParse({"/T", "W610C106M016AT,25,0,100,," + made});
  EXPECT_TRUE(vb::FolderExists(made));
  EXPECT_EQ(OutFolder, made + "/");
}

// A request that fails makes no folder: the folder is made only once the part is recognised.
TEST_F(FieldTest, AFailedRequestMakesNoFolder) {
  const struct {
    const char* sw;
    const char* part;
    const char* says;
  } cases[] = {
      {"/T", "C0805C999K5RAC", "Cannot find"},
      {"/N", "C0805C999K5RAC", "Cannot find"},
      {"/T", "W610C999M016AT", "Cannot find matching Capacitance"},
      {"/T", "X123", "Not Recognised"},
  };
  std::filesystem::create_directories(folder_ / "sim");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.part);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    host_.ExpectMsgBox(c.says, vb::vbOK);
    EXPECT_THROW(
        StartThenParse({c.sw, std::string(c.part) + ",25,0,100,X," + appPath_ + "sim/newdir"}),
        vb::ProgramEnd);
    EXPECT_FALSE(RequestSucceeded());
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "sim")) << "in any letter case";
  }
}

// A folder the request cannot use: the program folder takes its place, and the run says so.
TEST_F(FieldTest, AnUnusableFolderFallsBackToTheProgramFolderSayingWhy) {
  std::filesystem::remove(folder_ / "CKTs" / "NetList");
  vb::WriteAllText(appPath_ + "afile", "x");
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"/T", "W610C106M016AT,25,0,100,," + appPath_ + "new/dir"},
       "the folder it would go into does not exist"},
      {{"/T", "W610C106M016AT,25,0,100,," + appPath_ + "afile"}, "it is a file"},
      {{"/T", "W610C106M016AT,25,0,100,," + appPath_ + std::string(300, 'x')},
       "the name \"xxxxxxxxxxxxxxxxxxxxxxxx...\" is too long (300 characters)"},
      {{"/T", "W610C106M016AT,25,0,100,," + appPath_ + std::string(300, 'x') + "/dir"},
       "the name \"xxxxxxxxxxxxxxxxxxxxxxxx...\" is too long (300 characters)"},
      {{"/N", "C0805C104K5RAC,25,0,100,," + appPath_ + std::string(300, 'x')},
       "the name \"xxxxxxxxxxxxxxxxxxxxxxxx...\" is too long (300 characters)"},
      {{"/N", "C0805C104K5RAC"}, "it does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    host_.ExpectMsgBox(std::string("cannot be used: ") + c.reason, vb::vbOK);
    StartThenParse(c.args);
    EXPECT_EQ(OutFolder, appPath_);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "new"));
}

// The output name is kept as typed (in capitals, as the line is read); only what could leave
// the output folder is refused, and the request ends saying so.
TEST_F(FieldTest, TheOutputNameIsKeptAsTypedUnlessItCouldLeaveTheFolder) {
  for (const char* kept : {"Cap+Board_RL", "my(1)", "a b.c"}) {
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    StartThenParse({"/T", std::string("W610C106M016AT,25,0,100,") + kept});
    EXPECT_EQ(OutName, vb::UCase(kept));
  }
  for (const char* refused : {"../../etc/passwd", "a/b", "a\\b", "C:x", "x..", "a\x01b"}) {
    SCOPED_TRACE(refused);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    host_.ExpectMsgBox("The output name", vb::vbOK, "Touchstone Extraction");
    EXPECT_THROW(StartThenParse({"/T", std::string("W610C106M016AT,25,0,100,") + refused}),
                 vb::ProgramEnd);
    EXPECT_FALSE(RequestSucceeded());
  }
}

// Characters a folder or name cannot hold here are refused naming the field: control
// characters, and characters that stood outside Windows-1252 when the line arrived (a "?" in
// their place). A "?" typed as such is a character like any other.
TEST_F(FieldTest, FoldersAndNamesThisProgramCannotWriteAreRefusedNamingTheField) {
  const std::string request = "W610C106M016AT,25,0,100,";
  const std::string sim = appPath_ + "sim/";
  std::filesystem::create_directories(folder_ / "sim");
  auto marks = [](const std::string& arg, std::size_t from, std::size_t count) {
    std::string m(arg.size(), '0');
    m.replace(from, count, std::string(count, '1'));
    return m;
  };
  const std::string lostFolder = request + "X," + sim + "??";
  const std::string lostName = request + "N??";
  const struct {
    const char* sw;
    std::string arg;
    std::string lost;  // the arrival's marks ("" for none)
    std::string says;
  } cases[] = {
      {"/T", request + "X," + sim + "a\x01b", "",
       "The output folder \"(control characters)\" cannot be used"},
      {"/N", request + "X," + sim + "tab\there", "",
       "The output folder \"(control characters)\" cannot be used"},
      {"/T", lostFolder, marks(lostFolder, lostFolder.size() - 2, 2),
       "The output folder \"" + sim + "??\" cannot be used: it holds characters outside "
       "Windows-1252"},
      {"/SIMPLIS", lostFolder, marks(lostFolder, lostFolder.size() - 2, 2),
       "The output folder \"" + sim + "??\""},
      {"/T", lostName, marks(lostName, lostName.size() - 2, 2),
       "The output name \"N??\" cannot be used: it holds characters outside Windows-1252"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.arg);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    StartUp();
    vb::App::SetCommandLine({c.sw, c.arg}, {"0", c.lost});
    host_.ExpectMsgBox(c.says, vb::vbOK);
    EXPECT_THROW(ParseCommandLine(), vb::ProgramEnd);
    EXPECT_FALSE(RequestSucceeded());
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "sim")) << "nothing made";
  }
  // Typed as such, "?" is kept.
  vb::UnloadAll();
  ResetProgramState();
  vb::App::SetCommandLine({});
  StartThenParse({"/T", request + "X," + sim + "a?b"});
  EXPECT_EQ(BatchMode, vb::True);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "sim" / "a?b"));
}

TEST_F(FieldTest, FoldersOfOtherSystemsAreRefused) {
  for (const char* folder : {"\\\\server\\share", "//server/share", "C:\\Data", "d:"}) {
    SCOPED_TRACE(folder);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    host_.ExpectMsgBox("network share or drive letter", vb::vbOK, "Touchstone Extraction");
    EXPECT_THROW(StartThenParse({"/T", std::string("W610C106M016AT,25,0,100,X,") + folder}),
                 vb::ProgramEnd);
  }
}

// A number no field can hold, that is not finite or written in hexadecimal or octal is refused
// naming the field; the run ends.
TEST_F(FieldTest, NumbersAFieldCannotHoldAreRefusedNamingTheField) {
  const struct {
    const char* request;
    const char* field;
  } cases[] = {
      {"W610C106M016AT,1e999", "temperature"},   {"W610C106M016AT,40000", "temperature"},
      {"W610C106M016AT,&HFFFF", "temperature"},  {"W610C106M016AT,25,1e39", "bias"},
      {"W610C106M016AT,25,-1e39", "bias"},       {"W610C106M016AT,25,&O17", "bias"},
      {"W610C106M016AT,25,0,1e33", "stop frequency (MHz)"},
      {"W610C106M016AT,25,0,100,X,,99999", "pieces"},
      // Text that is not a number: a typo never gives a file at the default.
      {"W610C106M016AT,8S", "temperature"},      {"W610C106M016AT,NaN", "temperature"},
      {"W610C106M016AT,25,inf", "bias"},         {"W610C106M016AT,25,1.5.5", "bias"},
      {"W610C106M016AT,25,0,0x10", "stop frequency (MHz)"},
      {"W610C106M016AT,25,0,100,X,,0", "pieces"}, {"W610C106M016AT,25,0,100,X,,-1", "pieces"},
      {"W610C106M016AT,25,0,100,X,,two", "pieces"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    host_.ExpectMsgBox(std::string("The ") + c.field + " field", vb::vbOK, "Touchstone Extraction");
    EXPECT_THROW(StartThenParse({"/T", c.request}), vb::ProgramEnd);
    EXPECT_FALSE(RequestSucceeded());
  }
}

TEST_F(FieldTest, TheAliasSeriesIsRequestedAsTheSeriesItShows) {
  StartThenParse({"/T", "W616C106M016AT,25,0,100"});
  EXPECT_EQ(OutName, "W610C106M016AT");
  EXPECT_EQ(PN(1), "W610C106M016AT");
  EXPECT_EQ(CapPF(1), 1e7f);
}

}  // namespace
}  // namespace lunor::testing
