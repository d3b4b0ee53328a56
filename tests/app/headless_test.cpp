// The built program as people and scripts meet it on the command line: what a request that
// cannot be carried out says and how it ends, what a successful one leaves, what it never
// loads, and the disclaimer accepted on a terminal.
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/files/TextFile.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "support/disk_full.h"
#include "support/run_tool.h"
#include "support/text_lines.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

struct Refusal {
  std::vector<std::string> args;
  std::string says;
};

// A command line the program does not understand: the reason and the usage on standard error,
// status 2, nothing started and nothing written.
TEST_F(ProgramTest, ACommandLineNotUnderstoodShowsTheUsageAndExitsTwo) {
  const Refusal refusals[] = {
      {{"help"}, "\"help\" is neither a switch nor a part number."},
      {{"--frobnicate"}, "is neither a switch nor a part number."},
      // No word shaped like a part number; an unknown option before part numbers.
      {{"NOPE123"}, "\"NOPE123\" is neither a switch nor a part number."},
      {{"NOPE123", "HELP"}, "\"NOPE123\" is neither a switch nor a part number."},
      {{"--frobnicate", kPart}, "\"--frobnicate\" is neither a switch nor a part number."},
      {{"/X", kPart}, "unknown switch \"/X\"."},
      {{"/T"}, "the /T request needs a part number."},
      {{"--screenshot"}, "--screenshot needs the folder"},
      {{"--screenshot", "shots", "99999999999"}, "is not a number of milliseconds"},
      {{"/T", kPart, "--screenshot", "shots"}, "--screenshot needs the window"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.args[0]);
    const ProgramRun run = RunProgram(r.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(fs::exists(folder_ / "CKTs" / "Touchstone"));
}

TEST_F(ProgramTest, HelpAndVersionGoToStandardOutput) {
  ProgramRun run = RunProgram({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("Usage:", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
  run = RunProgram({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, vb::App::VersionText() + "\n");
}

// A request that fails says why on standard error, naming the field or file at fault, exits 1
// and writes nothing.
TEST_F(ProgramTest, AFailingRequestSaysWhyAndExitsOne) {
  const std::string part = kPart;
  const Refusal failures[] = {
      {{"/T", "X123"}, "Not Recognised"},
      {{"/T", "C0402C104K5RAC"}, "Cannot find Cap Code in list."},
      // A request that writes nothing fails saying why as well, for a part of every family.
      {{"/S", "W610C999M016AT"}, "Cannot find matching Capacitance in Tant/Alum selection."},
      {{"/S", "C0805C999K5RAC"}, "Cannot find Cap Code in list."},
      {{"/S", "ZEJ5.7_999J50"}, "Could not find PN in list."},
      {{"/T", part + ",1e999"}, "The temperature field \"1E999\" is not a usable number"},
      // A bias is named with the range the part takes, on every request that takes one.
      {{"/T", part + ",25,1e39"}, "The bias field \"1E39\" is outside the range " + part +
                                      " takes at 25\xC2\xB0" "C, from 0 to 50 V."},
      {{"/T", part + ",25,&HFFFF"}, "The bias field \"&HFFFF\" is not a usable number: give one "
                                        "in the range " + part + " takes at 25\xC2\xB0" "C, from "
                                        "0 to 50 V."},
      {{"/A", part + ",25,-1e39"}, "The bias field \"-1E39\" is outside the range " + part},
      {{"/S", part + ",25,volts"}, "The bias field \"VOLTS\" is not a usable number: give one in "
                                       "the range " + part},
      // "/A" reads its pieces in parallel as its tenth field, after two numbers it does not use;
      // what it cannot read is refused, never passed over.
      {{"/A", part + ",25,0,1000000,X,,7,9,0,0,0"}, "The pieces field \"0\" is outside the range "
                                                  "from 1 to 32767."},
      {{"/A", part + ",25,0,1000000,X,,7,9,,,4"}, "The fields \",,4\" after the seventh cannot be "
                                                "read"},
      {{"/A", part + ",25,0,1000000,X,,7,9,0,0,4,2"}, "The fields \"2\" after the tenth cannot be "
                                                    "read"},
      // A request that writes no file has no use for a folder it cannot use: it sends nothing
      // to the program folder.
      {{"/A", part + ",25,0,1000000,X," + appPath_ + "sim/none"},
       "The output folder \"" + appPath_ + "sim/none\" cannot be used: it does not exist. This "
       "request writes no file, there or anywhere else."},
      {{"/S", part + ",25,0,1000000,X," + appPath_ + "Rtf/Msg.rtf"},
       "cannot be used: it is a file. This request writes no file, there or anywhere else."},
      {{"/T", part + ",25,0,1e33"}, "The stop frequency (MHz) field"},
      {{"/T", part + ",25,0,500,../x"}, "The output name \"../X\" cannot be used"},
      {{"/T", part + ",25,0,500,X,\\\\server\\share"}, "is a network share or drive letter"},
      {{"/T", part + ",25,0,500,X,/sys"}, "The Touchstone file cannot be written: "},
      // A typo in a number field is refused, naming the field; it never gives the default.
      {{"/T", part + ",8S,2.5,500"}, "The temperature field \"8S\" is not a usable number"},
      {{"/T", part + ",NaN"}, "The temperature field \"NAN\""},
      {{"/T", part + ",25,inf"}, "The bias field \"INF\""},
      {{"/N", part + ",25,1.5.5,1000000"}, "The bias field \"1.5.5\""},
      {{"/T", part + ",25,0,0x10"}, "The stop frequency (MHz) field \"0X10\""},
      {{"/T", part + ",25,0,500,X,,0"}, "The pieces field \"0\""},
      {{"/SIMPLIS", part + ",25,0,1000000,X,,-1"}, "The pieces field \"-1\""},
      // Folders and names this system would get wrong.
      {{"/T", part + ",25,0,500,X," + appPath_ + "sim/\xE5\x90\x8D\xE5\x89\x8D"},
       "The output folder \"" + appPath_ + "sim/??\" cannot be used: it holds characters outside "
       "Windows-1252"},
      {{"/N", part + ",25,0,1000000,X," + appPath_ + "sim/\xE5\x90\x8D"},
       "The output folder \"" + appPath_ + "sim/?\""},
      {{"/T", part + ",25,0,500,\xE5\x90\x8D\xE5\x89\x8D"},
       "The output name \"??\" cannot be used"},
      {{"/T", part + ",25,0,500,X," + appPath_ + "sim/a\tb"},
       "The output folder \"(control characters)\" cannot be used"},
      // A part that is not there makes no folder.
      {{"/T", "C0805C999K5RAC,25,0,500,X," + appPath_ + "sim/newdir"}, "Cannot find"},
      {{"/N", "C0805C999K5RAC,25,0,1000000,X," + appPath_ + "sim/newdir"}, "Cannot find"},
  };
  fs::create_directories(folder_ / "sim");
  for (const Refusal& f : failures) {
    SCOPED_TRACE(f.args[1]);
    const ProgramRun run = RunProgram(f.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the request \"" + vb::UCase(f.args[0]) + " "), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("program folder"), std::string::npos) << run.err;
  }
  EXPECT_NE(RunProgram({"/T", part + ",25,0,500,X,/sys"}).err.find("/sys/X.z1p"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(TouchstoneFile(kPart)));
  EXPECT_FALSE(fs::exists(folder_ / "X.z1p"));
  EXPECT_TRUE(fs::is_empty(folder_ / "sim")) << "no folder made for a failed request";
}

TEST_F(ProgramTest, ASuccessfulRequestSaysNothingAndExitsZero) {
  ProgramRun run = RunProgram({"/T", std::string(kPart) + ",85,2.5,500"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(fs::exists(TouchstoneFile(kPart)));
  // The requests that write no file say so, and succeed: with a folder that is there, also one
  // nobody may write into, and "/A" with its pieces in parallel.
  fs::create_directories(folder_ / "locked");
  fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string locked = appPath_ + "locked";
  const std::vector<std::string> noFile[] = {
      {"/A", kPart},
      {"/A", std::string(kPart) + ",25,0,1000000,X," + locked},
      {"/S", std::string(kPart) + ",25,0,1000000,X," + locked + ",3"},
      {"/A", std::string(kPart) + ",25,50,1000000,X," + locked + ",7,9,0,0,32767"},
  };
  const std::vector<std::string> before = Entries(folder_);
  for (const std::vector<std::string>& args : noFile) {
    SCOPED_TRACE(args[1]);
    run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, std::string(args[0] == "/A" ? "ASCII Extraction: " : "Request: ") + kPart +
                           " was recognised and calculated; this request writes no file.\n");
  }
  EXPECT_EQ(Entries(folder_), before) << "nothing written";
  fs::permissions(folder_ / "locked", fs::perms::owner_all);
}

// An output folder that cannot be used gives way to the program folder, and the run says so;
// a relative folder always gets its separator, so ".." is the folder above.
TEST_F(ProgramTest, OutputFoldersAsTheUserMeansThem) {
  vb::WriteAllText(vb::OutputPath((folder_ / "afile").string()), "x");
  ProgramRun run = RunProgram({"/T", std::string(kPart) + ",25,0,500,NAMED," + appPath_ + "afile"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("cannot be used: it is a file. The file goes into the program folder"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "NAMED.z1p"));
  // The program folder named is where the file is; a netlist request's too.
  EXPECT_NE(run.err.find("The file goes into the program folder " + appPath_ + " instead."),
            std::string::npos)
      << run.err;
  run = RunProgram({"/N", std::string(kPart) + ",25,0,1000000,NAMED," + appPath_ + "no/such"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("cannot be used: the folder it would go into does not exist. The file "
                         "goes into the program folder " + appPath_ + " instead."),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "NAMED.CKT"));
  EXPECT_FALSE(fs::exists(folder_ / "no"));

  fs::create_directories(folder_ / "work");
  RunSettings inWork;
  inWork.folder = (folder_ / "work").string();
  run = RunProgram({"/T", std::string(kPart) + ",25,0,500,UP,.."}, inWork);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "UP.z1p"));
  EXPECT_FALSE(fs::exists(folder_ / "..UP.z1p"));
}

// A folder is a path of this system, of exactly the name typed, each level too: a level of
// another spelling is another folder (the person's), never the request's; a missing last level
// is made with the case typed; short relative folders ("ONE", "..") are folders like any other.
TEST_F(ProgramTest, OutputFoldersAreTheirExactNamesAndShortOnesAreFolders) {
  fs::create_directories(folder_ / "Sim");
  fs::create_directories(folder_ / "work" / "ONE");
  RunSettings inWork;
  inWork.folder = (folder_ / "work").string();
  const std::string part = kPart;
  const struct {
    std::vector<std::string> args;
    fs::path written;  // under the program folder
    std::string said;  // on standard error
  } cases[] = {
      {{"/T", part + ",25,0,500,FZ," + appPath_ + "Sim/models"}, "Sim/models/FZ.z1p", ""},
      {{"/N", part + ",25,0,1000000,FZ," + appPath_ + "Sim/netlists"}, "Sim/netlists/FZ.CKT",
       ""},
      {{"/N", part + ",25,0,1000000,FZ,ONE"}, "work/ONE/FZ.CKT", ""},
      {{"/SIMPLIS", part + ",25,0,1000000,UP,.."}, "UP.CKT", ""},
      // "one" beside "ONE" is made, as a missing last level is.
      {{"/T", part + ",25,0,500,FZ,one"}, "work/one/FZ.z1p", ""},
      // "sim" is not "Sim": its level below cannot be made, and the file goes into the program
      // folder, as for any folder that cannot be used.
      {{"/SIMPLIS", part + ",25,0,1000000,FZ," + appPath_ + "sim/Simplis"}, "FZ.CKT",
       "NetList Extraction: The output folder \"" + appPath_ +
           "sim/Simplis\" cannot be used: the folder it would go into does not exist. The file "
           "goes into the program folder " + appPath_ + " instead.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const ProgramRun run = RunProgram(c.args, inWork);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, c.said);
    EXPECT_TRUE(fs::is_regular_file(folder_ / c.written));
  }
  EXPECT_EQ(Entries(folder_ / "Sim"),
            (std::vector<std::string>{"models", "models/FZ.z1p", "netlists", "netlists/FZ.CKT"}));
  EXPECT_EQ(Entries(folder_ / "work"),
            (std::vector<std::string>{"ONE", "ONE/FZ.CKT", "one", "one/FZ.z1p"}));
  EXPECT_FALSE(fs::exists(folder_ / "sim"));
}

// The command line arrives as UTF-8 and the program works in Windows-1252: a name with a euro
// sign is the same name on disk, in valid UTF-8.
TEST_F(ProgramTest, NamesKeepTheirCharactersOnDisk) {
  const ProgramRun run = RunProgram({"/T", std::string(kPart) + ",25,0,500,\xE2\x82\xACuro"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "CKTs" / "Touchstone" / "\xE2\x82\xAC" "URO.z1p"));
}

// A full disk: the request fails naming the file, and an earlier file of that name stays whole.
TEST_F(ProgramTest, AFullDiskFailsTheRequestAndKeepsTheEarlierFile) {
  ASSERT_EQ(RunProgram({"/T", kPart}).exitCode, 0);
  const std::string before = vb::ReadAllText(TouchstoneFile(kPart).string());
  ProgramRun run;
  {
    testsupport::DiskFull full(8192);
    run = RunProgram({"/T", std::string(kPart) + ",85,2.5"});
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Disk full: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(std::string(kPart) + ".z1p"), std::string::npos) << run.err;
  EXPECT_EQ(vb::ReadAllText(TouchstoneFile(kPart).string()), before);
  EXPECT_EQ(Entries(folder_ / "CKTs" / "Touchstone"),
            std::vector<std::string>{std::string(kPart) + ".z1p"});
}

// Headless runs never load the window toolkit's libraries; a window does.
TEST_F(ProgramTest, HeadlessRunsLoadNoWindowLibraries) {
  RunSettings traced;
  traced.environment["LD_DEBUG"] = "libs";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/T", kPart}, {"--version"}, {"--help"}, {"/X"}}) {
    const ProgramRun run = RunProgram(args, traced);
    EXPECT_NE(run.err.find("libstdc++"), std::string::npos) << "the trace is seen";
    EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << args[0];
  }
  testsupport::TempFolder shots("lunor_shots");
  traced.environment["QT_QPA_PLATFORM"] = "offscreen";
  traced.environment["LUNOR_APP_PATH"] = std::nullopt;  // the built program folder
  const ProgramRun window = RunProgram({"--screenshot", shots.path(), "0"}, traced);
  EXPECT_EQ(window.exitCode, 0);
  EXPECT_NE(window.err.find("libQt6Widgets"), std::string::npos);
  // The window face, loaded as a module, showed the first window and pictured it.
  EXPECT_FALSE(fs::is_empty(shots.path()));
  EXPECT_NE(window.out.find(".png"), std::string::npos) << window.out;
}

TEST_F(ProgramTest, WithoutADisplayTheWindowSaysWhatItNeeds) {
  RunSettings noDisplay;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    noDisplay.environment[name] = std::nullopt;
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{kPart}}) {
    const ProgramRun run = RunProgram(args, noDisplay);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the window needs a display"), std::string::npos) << run.err;
  }
  noDisplay.environment["DISPLAY"] = ":97";  // named, but no display answers there
  const ProgramRun run = RunProgram({}, noDisplay);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the window needs a display, and none could be opened"),
            std::string::npos)
      << run.err;
}

// Damaged data: a catalogue file cut short is named as damaged (not reported as a part it does
// not hold), and a record holding a number that is not one is refused, naming the value.
TEST_F(ProgramTest, DamagedDataIsReportedAsDamaged) {
  const fs::path data = folder_ / "Data3.Dat";
  const std::string whole = vb::ReadAllText(data.string());
  fs::resize_file(data, whole.size() - 7);
  ProgramRun run = RunProgram({"/T", kPart});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Data3.Dat is damaged"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Cannot find Cap Code"), std::string::npos) << run.err;

  // The part's ESL (a Single at byte 18 of its record; the part number is at byte 79) as a
  // number that is not one.
  std::string poisoned = whole;
  const std::size_t at = poisoned.find(kPart);
  ASSERT_NE(at, std::string::npos);
  poisoned.replace(at - 79 + 18, 4, std::string("\x00\x00\xC0\x7F", 4));
  vb::WriteAllText(vb::OutputPath(data.string()), poisoned);
  run = RunProgram({"/T", kPart});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Data3.Dat is damaged: the record of " + std::string(kPart) +
                         " holds an ESL (nH) of NaN"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(TouchstoneFile(kPart)));

  vb::WriteAllText(vb::OutputPath(data.string()), whole);
  EXPECT_EQ(RunProgram({"/T", kPart}).exitCode, 0);
}

// ---- The disclaimer on a fresh machine without a display ------------------------------------

class DisclaimerTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::remove(AcceptFile());
  }
  // The program run on a terminal of its own, the answer typed when it asks.
  static ToolResult OnTerminal(const std::string& answer, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/python3",
                                     std::string(LUNOR_SOURCE_DIR) + "/tests/app/answer_on_terminal.py",
                                     answer, ProgramPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv);
  }
};

TEST_F(DisclaimerTest, WithoutATerminalTheRunSaysHowToAccept) {
  const ProgramRun run = RunProgram({"/T", kPart});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("nobody can accept it here (no terminal)"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("This program will not run unless you accept the disclaimers."),
            std::string::npos);
  EXPECT_FALSE(fs::exists(AcceptFile()));
  EXPECT_FALSE(fs::exists(TouchstoneFile(kPart)));
}

TEST_F(DisclaimerTest, OnATerminalItIsShownAndAcceptedOnce) {
  const ToolResult first = OnTerminal("yes", {"/T", kPart});
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("LUNOR Spice - Disclaimer"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("I accept LUNOR_Spice program with its disclaimers."),
            std::string::npos);
  // The same acceptance the window writes, and the request carried out.
  const std::vector<std::string> accepted = Lines(vb::ReadAllText(AcceptFile()));
  ASSERT_FALSE(accepted.empty());
  EXPECT_EQ(accepted[0].rfind("Accepted ", 0), 0u) << accepted[0];
  EXPECT_TRUE(fs::exists(TouchstoneFile(kPart)));
  // Accepted once: a script runs from then on.
  EXPECT_EQ(RunProgram({"/T", std::string(kPart) + ",85"}).exitCode, 0);
}

// The question asks for "yes": that word accepts in any letter case, and every other answer,
// "y" too, quits.
TEST_F(DisclaimerTest, AnyAnswerButYesQuitsOnATerminal) {
  for (const char* answer : {"no", "y", "Y", "", "yes please"}) {
    SCOPED_TRACE(answer);
    const ToolResult run = OnTerminal(answer, {"/T", kPart});
    EXPECT_NE(run.output.find("Type \"yes\" to accept, anything else to quit"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("This program will not run unless you accept the disclaimers."),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(AcceptFile()));
    EXPECT_FALSE(fs::exists(TouchstoneFile(kPart)));
  }
  const ToolResult run = OnTerminal(" YES ", {"/T", kPart});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(AcceptFile()));
  EXPECT_TRUE(fs::exists(TouchstoneFile(kPart)));
}

// Part numbers for the window, one of which is no part of the catalogue: the window opens
// whether it stands first or later, never the usage (the window tells the part number and plots
// the others: tests/qt/missing_part_test.cpp reads that); the session ends cleanly.
TEST_F(ProgramTest, APartNumberNotFoundOpensTheWindowWhereverItStands) {
  RunSettings offscreen;
  offscreen.environment["QT_QPA_PLATFORM"] = "offscreen";
  for (const std::vector<std::string>& parts :
       {std::vector<std::string>{"NOPE123", "W610A475M004AT"},
        std::vector<std::string>{"W610A475M004AT", "NOPE123"},
        std::vector<std::string>{"NOPE123 W610A475M004AT"}}) {
    SCOPED_TRACE(parts[0]);
    testsupport::TempFolder shots("lunor_shots");
    std::vector<std::string> args = {"--screenshot", shots.path(), "1500"};
    args.insert(args.end(), parts.begin(), parts.end());
    const ProgramRun run = RunProgram(args, offscreen);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("Usage:"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("neither a switch nor a part number"), std::string::npos) << run.err;
  }
}

// A window session whose part was placed by the part windows ends cleanly: the graph of the
// part pictured, then the program's own end.
TEST_F(ProgramTest, AWindowSessionWithAPartEndsCleanly) {
  testsupport::TempFolder shots("lunor_shots");
  RunSettings offscreen;
  offscreen.environment["QT_QPA_PLATFORM"] = "offscreen";
  const ProgramRun run = RunProgram({"--screenshot", shots.path(), "1500", kPart}, offscreen);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(fs::path(shots.path()) / "frmGraph.png")) << run.out;
}

}  // namespace
}  // namespace lunor::testing
