// The built program on a damaged catalogue: a record whose values no part has (a huge number, a
// denormal, zero or a negative where the model divides or takes a logarithm) refuses its part,
// naming the data file and the record, and writes nothing; damaged tables are named as the
// files they are.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "support/run_program.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class DamagedCatalogueTest : public CommandLineTest {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    if (!fs::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  }

  // Writes `value` as the Single at `offset` of the record of `pn` in `file`.
  void PatchSingle(const std::string& file, std::size_t recordLength, const std::string& pn,
                   std::size_t offset, float value) {
    const std::string path = (folder_ / file).string();
    std::string bytes = vb::ReadAllText(path);
    const std::size_t at = bytes.find(pn);
    ASSERT_NE(at, std::string::npos) << pn << " in " << file;
    const std::size_t record = at / recordLength * recordLength;
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.replace(record + offset, 4, raw, 4);
    vb::WriteAllText(path, bytes);
  }

  void ClearModelFiles() const {
    for (const std::string& f : ModelFiles()) fs::remove(f);
  }

  // Every file the run left in the model folders.
  std::vector<std::string> ModelFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / "CKTs")) {
      if (e.is_regular_file()) out.push_back(e.path().string());
    }
    return out;
  }
};

TEST_F(DamagedCatalogueTest, AbsurdRecordValuesRefuseThePartNamingFileAndRecord) {
  struct Case {
    const char* what;
    const char* file;
    std::size_t recordLength;
    const char* pn;
    std::size_t offset;
    float value;
    const char* field;  // how the message names the value
    const char* request;
  };
  const float denormal = 1e-40f;
  const Case cases[] = {
      {"ceramic minimum ESR 3.4e38, netlist", "Data3.Dat", 117, kCeramicPN, 14, 3.4e38f,
       "a minimum ESR", "/N"},
      {"ceramic minimum ESR 3.4e38", "Data3.Dat", 117, kCeramicPN, 14, 3.4e38f, "a minimum ESR",
       "/T"},
      {"ceramic ESL denormal", "Data3.Dat", 117, kCeramicPN, 18, denormal, "an ESL", "/T"},
      {"ceramic thermal transfer 0", "Data3.Dat", 117, kCeramicPN, 26, 0, "a thermal transfer",
       "/T"},
      {"ceramic 20 % bias voltage -1", "Data3.Dat", 117, kCeramicPN, 22, -1,
       "a 20 % bias voltage", "/T"},
      {"tantalum ESL 3.4e38", "Data1.Dat", 148, kTantalumPN, 74, 3.4e38f, "an ESL", "/T"},
      {"tantalum minimum ESR 0", "Data1.Dat", 148, kTantalumPN, 10, 0, "a minimum ESR", "/N"},
      {"tantalum power -1", "Data1.Dat", 148, kTantalumPN, 70, -1, "a power", "/T"},
      {"film inductance 3.4e38", "DataA.Dat", 82, kFilmPN, 23, 3.4e38f, "an ESL", "/T"},
      {"film capacitance denormal", "DataA.Dat", 82, kFilmPN, 11, denormal, "a capacitance",
       "/T"},
      {"film minimum ESR -1", "DataA.Dat", 82, kFilmPN, 15, -1, "a minimum ESR", "/N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearModelFiles();
    CopyBuiltCatalogue(folder_);
    PatchSingle(c.file, c.recordLength, c.pn, c.offset, c.value);
    const ProgramRun run = RunProgram({c.request, std::string(c.pn) + ",25,0"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(std::string(c.file) + " is damaged: the record of "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.pn), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string("holds ") + c.field), std::string::npos) << run.err;
    EXPECT_TRUE(ModelFiles().empty()) << ModelFiles().front();
  }
  // The whole catalogue again: every part is modelled.
  CopyBuiltCatalogue(folder_);
  for (const char* pn : {kCeramicPN, kTantalumPN, kFilmPN}) {
    const ProgramRun run = RunProgram({"/T", std::string(pn) + ",25,0"});
    EXPECT_EQ(run.exitCode, 0) << pn << ": " << run.err;
  }
}

// Damaged tables are named as what they are: a film series table with a type code that was
// never written as one, or cut short, names FSV2.Dat (not the data file its type would pick);
// an empty case table names itself.
TEST_F(DamagedCatalogueTest, DamagedTablesAreNamed) {
  struct Case {
    const char* what;
    const char* file;
    std::string (*damage)(std::string);
    const char* pn;
    const char* told;
  };
  const Case cases[] = {
      {"a film type code of stray bytes", "FSV2.Dat",
       [](std::string b) { return b.replace(0, 3, "\x01\xFE\x7F"); }, kFilmPN,
       "FSV2.Dat is damaged: record 1 holds a type code"},
      {"a film series table cut short", "FSV2.Dat",
       [](std::string b) { return b.substr(0, b.size() - 5); }, kFilmPN, "FSV2.Dat is damaged"},
      {"an empty case table", "TDim.Dat", [](std::string) { return std::string(); }, kTantalumPN,
       "TDim.Dat is damaged: it holds 0 of its 30 records"},
      {"a case table cut to whole records", "TDim.Dat",
       [](std::string b) { return b.substr(0, 138 * 4); }, kTantalumPN,
       "TDim.Dat is damaged: it holds 4 of its 30 records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearModelFiles();
    CopyBuiltCatalogue(folder_);
    const std::string path = (folder_ / c.file).string();
    vb::WriteAllText(path, c.damage(vb::ReadAllText(path)));
    const ProgramRun run = RunProgram({"/T", std::string(c.pn) + ",25,0"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("DataD.Dat"), std::string::npos) << run.err;
    EXPECT_TRUE(ModelFiles().empty());
  }
}

}  // namespace
}  // namespace lunor::testing
