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
        FieldCase{"AsciiPiecesAtTheirHighest",
                  {"/A", "ZEJ5.7_102J50,20,1,1000,CURVES,,5,9,1,2,32767"}, "", 20, 1, 1000,
                  "CURVES", "", 32767},
        FieldCase{"AsciiWithoutItsLastFieldsTakesOnePiece",
                  {"/A", "ZEJ5.7_102J50,20,1,1000,CURVES,,5,9,1"}, "", 20, 1, 1000, "CURVES", "",
                  1},
        // A bias at the part's ceiling, and 0 V, are taken on every request: the film's 50 V
        // rating, the 16 V tantalum part's 10.72 V at 125 degC.
        FieldCase{"AsciiBiasAtTheCeiling", {"/A", "ZEJ5.7_102J50,20,50,1000"}, "", 20, 50, 1000,
                  "ZEJ5.7_102J50", "", 1},
        FieldCase{"SimpleBiasAtTheDeratedCeiling",
                  {"/S", "W610C106M016AT,125,10.72,1000000,HOT"}, "", 125, 10.72f, 1e6f, "HOT",
                  "", 1},
        FieldCase{"NetListBiasAtZero", {"/N", "C0805C104K5RAC,25,0,1000000,ZERO"},
                  "CKTs/NetList", 25, 0, 1e6f, "ZERO", "CKTs/NetList/", 1}),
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
// The folder of exactly the name typed, each level too: a missing last level is made as typed,
// beside a folder of another spelling, which is another folder.
TEST_F(FieldTest, TheOutputFolderIsTheOneOfExactlyTheNameTyped) {
  std::filesystem::create_directories(folder_ / "Sim" / "models");
  const struct {
    const char* sw;
    const char* typed;  // under the program folder
    const char* made;   // the folder on disk afterwards
  } cases[] = {
      {"/T", "Sim/Models", "Sim/Models"},     {"/T", "Sim/Mixed", "Sim/Mixed"},
      {"/N", "Sim/netlists", "Sim/netlists"}, {"/SIMPLIS", "Sim/simplis", "Sim/simplis"},
      {"/N", "Sim/models", "Sim/models"},  // there before: found as it is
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
  EXPECT_EQ(made, (std::vector<std::string>{"Mixed", "Models", "models", "netlists", "simplis"}));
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
  vb::WriteAllText(vb::OutputPath(appPath_ + "afile"), "x");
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

// "/A" and "/S" write no file: a folder they were given but cannot use sends nothing to the
// program folder. The request ends saying so, and makes nothing; a folder that is there is
// taken, also one nobody may write into.
TEST_F(FieldTest, ARequestWritingNoFileEndsOnAFolderItCannotUse) {
  vb::WriteAllText(vb::OutputPath(appPath_ + "afile"), "x");
  std::filesystem::create_directories(folder_ / "locked");
  std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
  const std::string never = " This request writes no file, there or anywhere else.";
  const struct {
    const char* sw;
    std::string folder;  // as typed
    const char* reason;  // nullptr when the folder is taken
  } cases[] = {
      {"/A", appPath_ + "new", "it does not exist."},
      {"/S", appPath_ + "new/dir", "it does not exist."},
      {"/A", appPath_ + "afile", "it is a file."},
      {"/S", appPath_ + std::string(300, 'x'), "may take at most 255 bytes."},
      {"/A", appPath_ + "locked", nullptr},
      {"/S", appPath_ + "locked", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.folder);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    const std::vector<std::string> args = {c.sw, "C0805C104K5RAC,25,0,1000000,X," + c.folder};
    if (!c.reason) {
      StartThenParse(args);
      EXPECT_EQ(BatchMode, vb::True);
      EXPECT_EQ(OutFolder, c.folder + "/");
      continue;
    }
    host_.ExpectMsgBox("The output folder \"" + c.folder.substr(0, 40), vb::vbOK);
    EXPECT_THROW(StartThenParse(args), vb::ProgramEnd);
    EXPECT_FALSE(RequestSucceeded());
    ASSERT_FALSE(host_.Log().empty());
    const std::string& said = host_.Log().back().text;
    EXPECT_NE(said.find(std::string(c.reason) + never), std::string::npos) << said;
    EXPECT_EQ(said.find("program folder"), std::string::npos) << said;
  }
  std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::owner_all);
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
// naming the field and the range that applies to it; the run ends. A bias is held to the range
// the part takes at its temperature, whatever was typed, on every request. An ASCII request's
// fields it cannot read are refused too: its pieces in parallel come last.
TEST_F(FieldTest, NumbersAFieldCannotHoldAreRefusedNamingTheField) {
  const std::string tantalum = "W610C106M016AT takes at 25\xB0" "C, from 0 to 16 V.";
  const std::string mask = "ZEJ5.7_102J50,20,1,1000,CURVES,,5,9,";
  const struct {
    const char* sw;
    std::string request;
    std::string says;
  } cases[] = {
      {"/T", "W610C106M016AT,1e999", "The temperature field \"1E999\" is not a usable number"},
      {"/T", "W610C106M016AT,40000",
       "The temperature field \"40000\" is outside the range from -273 to 32767"},
      {"/T", "W610C106M016AT,&HFFFF", "The temperature field \"&HFFFF\" is not a usable number"},
      {"/T", "W610C106M016AT,25,1e39", "The bias field \"1E39\" is outside the range " + tantalum},
      {"/T", "W610C106M016AT,25,-1e39",
       "The bias field \"-1E39\" is outside the range " + tantalum},
      {"/T", "W610C106M016AT,25,&O17",
       "The bias field \"&O17\" is not a usable number: give one in the range " + tantalum},
      {"/T", "W610C106M016AT,25,0,1e33", "The stop frequency (MHz) field \"1E33\" is outside"},
      {"/T", "W610C106M016AT,25,0,100,X,,99999",
       "The pieces field \"99999\" is outside the range from 1 to 32767."},
      // Text that is not a number: a typo never gives a file at the default.
      {"/T", "W610C106M016AT,8S", "The temperature field \"8S\" is not a usable number"},
      {"/T", "W610C106M016AT,NaN", "The temperature field \"NAN\""},
      {"/T", "W610C106M016AT,25,inf",
       "The bias field \"INF\" is not a usable number: give one in the range " + tantalum},
      {"/T", "W610C106M016AT,25,1.5.5", "The bias field \"1.5.5\" is not a usable number"},
      {"/T", "W610C106M016AT,25,0,0x10", "The stop frequency (MHz) field \"0X10\""},
      {"/T", "W610C106M016AT,25,0,100,X,,0", "The pieces field \"0\" is outside"},
      {"/T", "W610C106M016AT,25,0,100,X,,-1", "The pieces field \"-1\""},
      {"/T", "W610C106M016AT,25,0,100,X,,two", "The pieces field \"TWO\" is not a usable number"},
      // Every request that takes a bias names the range of its part at its temperature.
      {"/N", "C0805C104K5RAC,25,abc,1000000",
       "The bias field \"ABC\" is not a usable number: give one in the range C0805C104K5RAC "
       "takes at 25\xB0" "C, from 0 to 50 V."},
      {"/SIMPLIS", "C0805C104K5RAC,25,-0.01,1000000",
       "The bias field \"-0.01\" is outside the range C0805C104K5RAC takes at 25\xB0" "C"},
      {"/S", "W610C106M016AT,125,10.73",
       "The bias field \"10.73\" is outside the range W610C106M016AT takes at 125\xB0" "C, from "
       "0 to 10.72 V."},
      {"/A", "ZEJ5.7_102J50,150,1e39",
       "The bias field \"1E39\" is outside the range ZEJ5.7_102J50 takes at 150\xB0" "C, from 0 "
       "to 30.5 V."},
      {"/A", "ZEJ5.7_102J50,20,x",
       "The bias field \"X\" is not a usable number: give one in the range ZEJ5.7_102J50 takes "
       "at 20\xB0" "C, from 0 to 50 V."},
      {"/A", "ZEJ5.7_102J50,20,1,1000,CURVES,,X",
       "The element mask field \"X\" is not a usable number (from -2147483648 to 2147483647)."},
      {"/A", mask + "1,2,0", "The pieces field \"0\" is outside the range from 1 to 32767."},
      {"/A", mask + "1,2,1.5.5", "The fields \"1,2,1.5.5\" after the seventh cannot be read"},
      {"/A", mask + "X,2,4", "The fields \"X,2,4\" after the seventh cannot be read"},
      {"/A", mask + ",,4", "The fields \",,4\" after the seventh cannot be read"},
      {"/A", mask + "1,2,4,5",
       "The fields \"5\" after the tenth cannot be read: an ASCII request ends with its tenth "
       "field, pieces in parallel."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.request);
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({});
    const std::string sw = c.sw;
    const char* title = sw == "/T"   ? "Touchstone Extraction"
                        : sw == "/A" ? "ASCII Extraction"
                        : sw == "/S" ? "Request"
                                     : "NetList Extraction";
    host_.ExpectMsgBox(c.says, vb::vbOK, title);
    EXPECT_THROW(StartThenParse({c.sw, c.request}), vb::ProgramEnd);
    EXPECT_FALSE(RequestSucceeded());
    EXPECT_TRUE(host_.AllAnswered());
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
