// ParseCommandLine: the command line split into part numbers, and the fields of the requests.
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

TEST_P(SplitTest, TheLineIsSplitIntoUpToTenPartNumbersInCapitals) {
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
        SplitCase{"ElevenParts",
                  {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"},
                  {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}},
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

TEST_P(FieldTest, TheFieldsArePositionalAndANonNumericOneKeepsItsDefault) {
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
        FieldCase{"ANonNumericTemperatureIsSkipped", {"/n", "c0805c104k5rac,hot,2.5"},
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
  // The line is read in capitals: the existing folder is found whatever its letter case.
  const std::string out = vb::UCase(appPath_ + "out");
  StartThenParse({"/N", "C0805C104K5RAC,85,2.5,1000,MyCap," + out + ",3"});
  EXPECT_EQ(OutName, "MYCAP");
  EXPECT_EQ(OutFolder, out + "/");
  EXPECT_EQ(PcMultiple(1), 3);
}

TEST_F(FieldTest, TouchstoneCreatesTheLastLevelOfTheFolderItIsGiven) {
  const std::string made = vb::UCase(appPath_ + "new");
  StartThenParse({"/T", "W610C106M016AT,25,0,100,," + made});
  EXPECT_TRUE(vb::FolderExists(made));
  EXPECT_EQ(OutFolder, made + "/");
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
       "it cannot be created"},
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
