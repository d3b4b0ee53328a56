// The built program run with "/T" for a part of each family: it writes the Touchstone file into
// the program folder's CKTs/Touchstone and ends, saying nothing, and the file holds the part's
// calculated impedance. A part it cannot find ends the run with the reason on standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "core/DataRecords.h"
#include "data/gen/ModelCheck.h"
#include "platform/files/RecordFile.h"
#include "platform/files/Replacement.h"
#include "support/ngspice.h"
#include "support/run_program.h"

extern char** environ;

namespace lunor::testing {
namespace {

namespace cg = catgen;

// Runs the program (no shell) with its standard error into errFile; its exit status, or -1
// when it did not run to an exit.
int RunProgram(const std::vector<std::string>& args, const std::string& errFile) {
  const std::string exe = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Row {
  double freq, zMag;
};

class ProgramRunTest : public CommandLineTest {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    if (!std::filesystem::exists(std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice")) {
      GTEST_SKIP() << "the program is not built";
    }
  }

  // Runs "/T request"; the run must end normally, saying nothing.
  void RunTouchstone(const std::string& request) {
    const std::string errFile = appPath_ + "stderr.txt";
    ASSERT_EQ(RunProgram({"/T", request}, errFile), 0);
    EXPECT_EQ(vb::ReadAllText(errFile), "") << "nothing to tell";
  }

  // The frequency and |Z| of each data row of the part's Touchstone file.
  std::vector<Row> FileRows(const std::string& pn) {
    const std::string path = appPath_ + "CKTs/Touchstone/" + pn + ".z1p";
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::vector<Row> rows;
    for (const std::string& line : FileLines(path)) {
      if (line.empty() || line[0] == '!' || line[0] == '#') continue;
      rows.push_back({vb::Val(line.substr(0, 10)), vb::Val(line.substr(10, 12))});
    }
    return rows;
  }

  // The first record of a catalogue file that passes the test.
  template <class Rec>
  Rec FindRecord(const std::string& file, const std::function<bool(const Rec&)>& wanted) {
    vb::RecordFile f(appPath_ + file, static_cast<vb::Long>(vb::RecordSize<Rec>()));
    Rec r;
    for (vb::Long n = 1;; ++n) {
      f.Get(n, r);
      if (f.AtEnd()) break;
      if (wanted(r)) return r;
    }
    ADD_FAILURE() << "not in " << file;
    return r;
  }
};

class EachFamilyRunTest : public ProgramRunTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(EachFamilyRunTest, WritesTheTouchstoneFileOfTheCalculatedPart) {
  const std::string pn = GetParam();
  const std::string request = pn + ",85,2.5,500";
  RunTouchstone(request);
  const std::vector<Row> rows = FileRows(pn);

  // The same request calculated here.
  ASSERT_TRUE(Run({"/T", request}));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1));
  for (vb::Integer i = 0; i <= LastPt; ++i) {
    ASSERT_NEAR(rows[i].zMag / ZMag(1, i), 1.0, 1e-4) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EachFamilyRunTest,
                         ::testing::Values(kCeramicPN, kTantalumPN, "J356V476M2R5ZT", kFilmPN,
                                           "UEK12.7_104M250", "QBNCC104AJ",
                                           // The ceramic window's first choice of style,
                                           // dielectric and voltage.
                                           "C0402C103J8GAC"));

// At 25 degC without bias the file follows the model equations of the part's record, evaluated
// on their own (not by the program's calculation).
TEST_F(ProgramRunTest, TheFileFollowsTheModelOfThePartsRecord) {
  struct Case {
    std::string pn;
    std::function<cg::ZPoint(double)> model;
  };
  const std::string filmPN = kFilmPN;
  const std::vector<Case> cases = {
      {kCeramicPN,
       [in = cg::CeramicInputs::FromRecord(
            FindRecord<CermDataRecord>("Data3.Dat",
                                       [](const CermDataRecord& r) {
                                         return vb::Trim(r.PartType.str()) == kCeramicPN;
                                       }),
            "X7R")](double f) { return cg::CeramicAt(in, f, false); }},
      {kTantalumPN,
       [in = cg::TantalumInputs::FromRecord(FindRecord<TantDataRecord>(
            "Data1.Dat",
            [](const TantDataRecord& r) { return vb::Trim(r.PartNumber.str()) == kTantalumPN; }))](
           double f) { return cg::TantalumAt(in, f); }},
      {filmPN,
       [in = cg::FilmInputs::FromRecord(
            FindRecord<FilmDataRecord>("DataA.Dat",
                                       [&](const FilmDataRecord& r) {
                                         return r.Description.str().find(filmPN) !=
                                                std::string::npos;
                                       }),
            "PEN")](double f) { return cg::FilmAt(in, f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pn);
    RunTouchstone(c.pn + ",25,0,500");
    const std::vector<Row> rows = FileRows(c.pn);
    ASSERT_GT(rows.size(), 300u);
    for (const Row& row : rows) {
      const cg::ZPoint z = c.model(row.freq);
      // The file keeps five significant digits.
      ASSERT_NEAR(row.zMag / std::hypot(z.R, z.X), 1.0, 5e-4) << row.freq << " Hz";
    }
  }
}

TEST_F(ProgramRunTest, APartNotFoundEndsTheRunSayingWhy) {
  const std::string errFile = appPath_ + "stderr.txt";
  // No 100 nF 50 V X7R part in the 0402 style.
  ASSERT_EQ(RunProgram({"/T", "C0402C104K5RAC"}, errFile), 1);
  EXPECT_NE(vb::ReadAllText(errFile).find("Cannot find Cap Code in list."), std::string::npos)
      << vb::ReadAllText(errFile);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "CKTs" / "Touchstone" / "C0402C104K5RAC.z1p"));
}

// Every file below the program folder's CKTs.
std::vector<std::string> WrittenModels(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder / "CKTs")) {
    if (e.is_regular_file()) out.push_back(e.path().string());
  }
  return out;
}

// A condition outside what the graph window's own dialogs take for it (Temp Adj., Bias Change,
// the frequency range dialog) is refused, naming the field and the range; no default stands in
// for it and nothing is written.
TEST_F(ProgramRunTest, ConditionsTheWindowDoesNotTakeAreRefusedNamingFieldAndRange) {
  const std::string c = kCeramicPN, t = kTantalumPN, f = kFilmPN;
  const std::string stop = "is outside the range from 0.0001 to 100000 MHz";
  const std::string freq = "is outside the range from 10 to 100000000000 Hz";
  const struct {
    std::vector<std::string> args;
    std::string says;
  } refused[] = {
      {{"/T", c + ",25,0,0"}, "The stop frequency (MHz) field \"0\" " + stop},
      {{"/T", t + ",25,0,-1"}, "The stop frequency (MHz) field \"-1\" " + stop},
      {{"/T", f + ",25,0,1e-40"}, "The stop frequency (MHz) field \"1E-40\" " + stop},
      {{"/T", c + ",25,0,0.00009"}, "The stop frequency (MHz) field \"0.00009\" " + stop},
      {{"/T", c + ",25,0,100001"}, "The stop frequency (MHz) field \"100001\" " + stop},
      {{"/N", c + ",25,0,0"}, "The frequency field \"0\" " + freq},
      {{"/N", t + ",25,0,-5"}, "The frequency field \"-5\" " + freq},
      {{"/SIMPLIS", f + ",25,0,1e-40"}, "The frequency field \"1E-40\" " + freq},
      {{"/SIMPLIS", c + ",25,0,0"}, "The frequency field \"0\" " + freq},
      {{"/N", c + ",25,0,1e38"}, "The frequency field \"1E38\" " + freq},
      {{"/N", c + ",25,0,9"}, "The frequency field \"9\" " + freq},
      {{"/N", c + ",-274,0,1e6"},
       "The temperature field \"-274\" is outside the range from -273 to 32767 \xC2\xB0" "C"},
      {{"/T", t + ",-300"}, "The temperature field \"-300\" is outside the range from -273"},
      {{"/T", f + ",32768"}, "The temperature field \"32768\" is outside the range from -273 to "
                             "32767 \xC2\xB0" "C."},
      {{"/A", f + ",1e9"}, "The temperature field \"1E9\" is outside the range from -273"},
      {{"/T", c + ",25,1e9"}, "The bias field \"1E9\" is outside the range " + c +
                                  " takes at 25\xC2\xB0" "C, from 0 to 50 V."},
      {{"/N", c + ",25,3.4e38,1e6"}, "The bias field \"3.4E38\" is outside the range"},
      {{"/T", c + ",25,50.01"}, "The bias field \"50.01\" is outside the range"},
      {{"/T", c + ",25,-1"}, "The bias field \"-1\" is outside the range"},
      {{"/T", f + ",25,51"}, "from 0 to 50 V."},
      // A 16 V tantalum part at 125 degC takes 16 x (1 - 0.33) V.
      {{"/T", t + ",125,10.8"}, "takes at 125\xC2\xB0" "C, from 0 to 10.72 V."},
      // A bias a Single cannot hold, or no number at all, is named with the part's range too,
      // on every request that takes a bias.
      {{"/N", c + ",25,-3.5e38,1e6"}, "The bias field \"-3.5E38\" is outside the range " + c +
                                          " takes at 25\xC2\xB0" "C, from 0 to 50 V."},
      {{"/T", c + ",25,1e39"}, "The bias field \"1E39\" is outside the range " + c +
                                   " takes at 25\xC2\xB0" "C, from 0 to 50 V."},
      {{"/SIMPLIS", c + ",25,two,1e6"},
       "The bias field \"TWO\" is not a usable number: give one in the range " + c +
           " takes at 25\xC2\xB0" "C, from 0 to 50 V."},
      {{"/T", t + ",125,&H10"},
       "The bias field \"&H10\" is not a usable number: give one in the range " + t +
           " takes at 125\xC2\xB0" "C, from 0 to 10.72 V."},
      {{"/S", t + ",125,10.73"}, "The bias field \"10.73\" is outside the range " + t +
                                     " takes at 125\xC2\xB0" "C, from 0 to 10.72 V."},
      {{"/A", f + ",150,1e40"}, "The bias field \"1E40\" is outside the range " + f +
                                    " takes at 150\xC2\xB0" "C, from 0 to 30.5 V."},
      {{"/A", f + ",150,30.51"}, "from 0 to 30.5 V."},
      {{"/S", c + ",25,0,9"}, "The frequency field \"9\" " + freq},
      {{"/A", c + ",25,0,1e12"}, "The frequency field \"1E12\" " + freq},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.args[0] + " " + r.args[1]);
    const ProgramRun run = testing::RunProgram(r.args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("E+38"), std::string::npos) << "a range no field has: " << run.err;
    EXPECT_TRUE(WrittenModels(folder_).empty()) << WrittenModels(folder_).front();
  }
}

// What the window takes is modelled: the ends of each range, and a typed 0 degC is 0 degC in
// every family. A temperature beyond the part's normal range is said, as the window says it,
// and the netlist made there still loads in the simulator; where the model has run out of
// resistance (the ceramic's at 32767 degC) no netlist is made, and the refusal names the
// temperature.
TEST_F(ProgramRunTest, ConditionsTheWindowTakesAreModelledAsTyped) {
  const std::string c = kCeramicPN;
  const struct {
    std::vector<std::string> args;
    std::string file;     // below CKTs
    std::string header;   // a line of it
  } taken[] = {
      {{"/T", c + ",25,50,0.0001"}, "Touchstone/" + c + ".z1p", "Bias @  50 Vdc"},
      {{"/T", c + ",25,0,100000,MAX"}, "Touchstone/MAX.z1p", "Temperature  25 degC"},
      {{"/N", c + ",25,0,10,LOW"}, "NetList/LOW.CKT", "Center Freq@ 10.000Hz"},
      {{"/N", c + ",25,0,1e11,HIGH"}, "NetList/HIGH.CKT", "Center Freq@ 100.000GHz"},
      {{"/T", c + ",0,0,100"}, "Touchstone/" + c + ".z1p", "Temperature  0 degC"},
      {{"/T", std::string(kTantalumPN) + ",0,0,100"}, std::string("Touchstone/") + kTantalumPN + ".z1p",
       "Temperature  0 degC"},
      {{"/T", std::string(kFilmPN) + ",0,0,100"}, std::string("Touchstone/") + kFilmPN + ".z1p",
       "Temperature  0 degC"},
      {{"/N", c + ",0,0,1e6,ZERO"}, "NetList/ZERO.CKT", "Temp@ 0\xB0" "C"},
      // A bias at the ceiling of each family, derated when hot, and 0 V.
      {{"/T", std::string(kTantalumPN) + ",125,10.72,100,HOTTANT"}, "Touchstone/HOTTANT.z1p",
       "Bias @  10.72 Vdc"},
      {{"/T", std::string(kFilmPN) + ",150,30.5,100,HOTFILM"}, "Touchstone/HOTFILM.z1p",
       "Bias @  30.5 Vdc"},
      {{"/N", c + ",25,50,1e6,CEILING"}, "NetList/CEILING.CKT", "Bias@ 50Vdc"},
      {{"/N", c + ",25,0,1e6,NOBIAS"}, "NetList/NOBIAS.CKT", "Bias@ 0Vdc"},
  };
  for (const auto& r : taken) {
    SCOPED_TRACE(r.args[0] + " " + r.args[1]);
    const ProgramRun run = testing::RunProgram(r.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string text = vb::ReadAllText((folder_ / "CKTs" / r.file).string());
    EXPECT_NE(text.find(r.header), std::string::npos) << text.substr(0, 300);
  }
  // The lowest stop taken, 100 Hz, is the sweep's start: the sweep covers the decade above it,
  // as for any stop below 316 Hz, never the family's default stop in its place.
  for (const std::string& pn : {c, std::string(kTantalumPN), std::string(kFilmPN)}) {
    for (const char* stop : {"0.0001", "0.0002"}) {
      SCOPED_TRACE(pn + " stop " + stop);
      const std::string name = std::string("STOP") + stop;
      const ProgramRun run = testing::RunProgram({"/T", pn + ",25,0," + stop + "," + name});
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const std::vector<Row> rows = FileRows(name);
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.front().freq, 100);
      EXPECT_EQ(rows.back().freq, 1000);
    }
  }
  for (const char* temp : {"-273", "32767"}) {
    SCOPED_TRACE(temp);
    const bool cold = temp[0] == '-';
    const std::string name = std::string("AT") + (cold ? "COLD" : "HOT");
    const ProgramRun run = testing::RunProgram({"/N", c + "," + temp + ",2.5,1e6," + name});
    EXPECT_NE(run.err.find("Normal application temperature is from -55\xC2\xB0" "C"),
              std::string::npos)
        << run.err;
    const std::string netlist = (folder_ / "CKTs" / "NetList" / (name + ".CKT")).string();
    if (!cold) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("at 32767\xC2\xB0" "C the model of " + c + " gives R1 a resistance"),
                std::string::npos)
          << run.err;
      EXPECT_FALSE(std::filesystem::exists(netlist));
      continue;
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const SpiceRun spice = RunSpiceAc(netlist, c, "lin 1 1e6 1e6", appPath_);
    ASSERT_TRUE(spice.ok) << spice.log;
    EXPECT_TRUE(std::isfinite(std::abs(spice.z[0])) && std::abs(spice.z[0]) > 0) << spice.log;
  }
}

// More points per decade than a six-decade sweep can hold (600 in the defaults file): the
// request shortens the range and says so with the real figures, then writes the file.
TEST_F(ProgramRunTest, AShortenedRangeIsSaidWithItsRealFigures) {
  // The defaults file as the program writes it, 600 points per decade on its line 20.
  const char* const lines[] = {"\"\",\"010203040506070809\"", "\"\",\"010203040506070809101112131415\"",
                               "30", "15", "31,16,0,2", "#FALSE#,1,11", "\" \",\"\"",
                               "100,1E+07", "1000,1E+08", "1000,1E+09", "100000,1E+10", "#TRUE#",
                               "3", "295", "0", "#TRUE#", "0,0", "0", "#FALSE#", "600", "0",
                               "50", "#FALSE#", "100,1E+07"};
  std::string defaults;
  for (const char* line : lines) defaults += std::string(line) + "\r\n";
  vb::WriteAllText(vb::OutputPath(appPath_ + "Deflts.Dat"), defaults);
  const struct {
    std::string pn, range;
    double first;
  } cases[] = {{kCeramicPN, "10.000MHz to 100.000MHz", 1e7},
               {kTantalumPN, "100.000Hz to 1.000kHz", 100},
               {kFilmPN, "100.000Hz to 1.000kHz", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pn);
    const ProgramRun run = testing::RunProgram({"/T", c.pn + ",25,0,100"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Frequency Range reduced to " + c.range +
                           " (1 decade, 601 data points at 600 points per decade)."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("points per decade from 600 "), std::string::npos) << run.err;
    const std::vector<Row> rows = FileRows(c.pn);
    ASSERT_EQ(rows.size(), 601u);
    EXPECT_NEAR(rows.front().freq, c.first, c.first * 1e-4);
    EXPECT_NEAR(rows.back().freq, c.first * 10, c.first * 1e-3);
  }
}

// A part number holds only what part numbers hold: text after it (a control character, a
// character the program cannot hold, a tab, hundreds of letters) or a character no part
// number has refuses the request, naming the part number; blanks at its ends are trimmed.
TEST_F(ProgramRunTest, APartNumberHoldingWhatNoPartNumberHoldsIsRefused) {
  const std::string c = kCeramicPN;
  const struct {
    std::string pn;
    std::string says;
  } refused[] = {
      {c + "\t", "it holds a tab"},
      {c + "\x01", "it holds a control character (code 1)"},
      {c + "\xE2\x80\x8B", "it holds a character this program cannot hold"},  // U+200B
      {c + std::string(300, 'A'), "it is 314 characters long, longer than any part number"},
      {c + "?", "it holds \"?\""},
      {c + ";X", "it holds \";\""},
      {std::string(kTantalumPN) + "\x7F", "it holds a control character (code 127)"},
      {std::string(kFilmPN) + "!", "it holds \"!\""},
  };
  for (const auto& r : refused) {
    for (const char* request : {"/T", "/N"}) {
      SCOPED_TRACE(std::string(request) + " " + r.pn);
      const ProgramRun run = testing::RunProgram({request, r.pn + ",25,0,100"});
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_NE(run.err.find("The part number \""), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
      EXPECT_TRUE(WrittenModels(folder_).empty()) << WrittenModels(folder_).front();
    }
  }
  const ProgramRun run = testing::RunProgram({"/T", "  " + c + "  ,25,0,100"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(WrittenModels(folder_),
            std::vector<std::string>{(folder_ / "CKTs" / "Touchstone" / (c + ".z1p")).string()});
}

// Runs the program under a tracer that stops it before each rename it asks the system for (a
// file written beside its target takes the target's place by a rename); at the first stop where
// `ready` says so, the program is killed as kill -9 kills it. The killed process's number, 0
// when it ran to its end, -1 when it cannot be traced here.
pid_t RunKilledBeforeARename(const std::vector<std::string>& args,
                             const std::function<bool()>& ready) {
  const std::string exe = std::string(LUNOR_PROGRAM_DIR) + "/LUNOR_Spice";
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(99);
    ::execve(exe.c_str(), argv.data(), environ);
    ::_exit(98);
  }
  int status = 0;
  // Stopped at its start: from here each system call stops it on the way in and out.
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) ||
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
               reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) != 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  int deliver = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(deliver)) != 0) break;
    if (::waitpid(pid, &status, 0) != pid) break;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 99 ? -1 : 0;
    if (WIFSIGNALED(status)) return 0;
    deliver = 0;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      deliver = WSTOPSIG(status);  // an ordinary signal goes on to the program
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY) {
      continue;
    }
    const auto nr = static_cast<long>(info.entry.nr);
    bool rename = nr == SYS_renameat2;
#ifdef SYS_rename
    rename = rename || nr == SYS_rename;
#endif
#ifdef SYS_renameat
    rename = rename || nr == SYS_renameat;
#endif
    if (rename && ready()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return pid;
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return 0;
}

// A request killed (kill -9) while its file is written leaves no file of that name and one
// hidden temporary that names the killed process; the next request into the folder removes it,
// and leaves the temporaries of processes that run and the user's hidden files alone.
TEST_F(ProgramRunTest, AKilledRequestsTemporaryIsRemovedByTheNextOne) {
  namespace fs = std::filesystem;
  const fs::path folder = folder_ / "CKTs" / "Touchstone";
  fs::create_directories(folder);
  auto temporaries = [&] {
    std::vector<std::pair<std::string, long>> found;
    for (const auto& e : fs::directory_iterator(folder)) {
      long process = 0;
      const std::string name = e.path().filename().string();
      if (vb::IsTemporaryName(name, process)) found.push_back({name, process});
    }
    return found;
  };
  const pid_t killed = RunKilledBeforeARename({"/T", std::string(kCeramicPN) + ",25,0,500"},
                                              [&] { return !temporaries().empty(); });
  if (killed < 0) GTEST_SKIP() << "the program cannot be traced here";
  ASSERT_GT(killed, 0) << "the request was not stopped while its file was being written";
  const auto left = temporaries();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].second, killed) << left[0].first;
  EXPECT_EQ(left[0].first.rfind(std::string(".") + kCeramicPN + ".z1p~lunor", 0), 0u)
      << left[0].first;
  EXPECT_FALSE(fs::exists(folder / (std::string(kCeramicPN) + ".z1p")));

  vb::WriteAllText(vb::OutputPath((folder / ".W610.z1p~lunor1~AbC123").string()), "a process that runs");
  vb::WriteAllText(vb::OutputPath((folder / ".notes").string()), "mine");
  RunTouchstone(std::string(kCeramicPN) + ",25,0,500");
  EXPECT_TRUE(fs::exists(folder / (std::string(kCeramicPN) + ".z1p")));
  const auto after = temporaries();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].first, ".W610.z1p~lunor1~AbC123");
  EXPECT_EQ(vb::ReadAllText((folder / ".notes").string()), "mine");
}

}  // namespace
}  // namespace lunor::testing
