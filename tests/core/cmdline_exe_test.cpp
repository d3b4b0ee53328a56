// The built program run with "/T" for a part of each family: it writes the Touchstone file into
// the program folder's CKTs/Touchstone and ends, saying nothing, and the file holds the part's
// calculated impedance. A part it cannot find ends the run with the reason on standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "core/DataRecords.h"
#include "data/gen/ModelCheck.h"
#include "platform/files/RecordFile.h"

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
                                           "UEK12.7_104M250", "QBNCC104AJ"));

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

}  // namespace
}  // namespace lunor::testing
