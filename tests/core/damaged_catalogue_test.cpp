// The built program on a damaged catalogue: a record whose values no part has (a huge number, a
// denormal, zero or a negative where the model divides or takes a logarithm) refuses its part,
// naming the data file and the record, and writes nothing; damaged tables are named as the
// files they are.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "core/DataFiles.h"
#include "core/DataRecords.h"
#include "platform/files/RecordFile.h"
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
    vb::WriteAllText(vb::OutputPath(path), bytes);
  }

  // Writes `bytes` at `offset` of the record of `pn` in `file`.
  void PatchBytes(const std::string& file, std::size_t recordLength, const std::string& pn,
                  std::size_t offset, const std::string& raw) {
    const std::string path = (folder_ / file).string();
    std::string bytes = vb::ReadAllText(path);
    const std::size_t at = bytes.find(pn);
    ASSERT_NE(at, std::string::npos) << pn << " in " << file;
    const std::size_t record = at / recordLength * recordLength;
    bytes.replace(record + offset, raw.size(), raw);
    vb::WriteAllText(vb::OutputPath(path), bytes);
  }

  // Puts the built catalogue's copy of `file` back.
  void RestoreFile(const std::string& file) const {
    fs::copy_file(fs::path(LUNOR_PROGRAM_DIR) / file, folder_ / file,
                  fs::copy_options::overwrite_existing);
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

// The bytes of a value as a record holds it.
std::string SingleBytes(float v) {
  std::string raw(4, '\0');
  std::memcpy(raw.data(), &v, 4);
  return raw;
}
std::string IntegerBytes(short v) {
  std::string raw(2, '\0');
  std::memcpy(raw.data(), &v, 2);
  return raw;
}
// A text field of `width` characters, blank-padded.
std::string TextBytes(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Every value a model takes from a record, each with values no part has: the part is refused,
// naming the file, the record and the value, and nothing is written. Beside each field's limits
// lie values that still pass, so a limit that is too wide or too narrow shows.
TEST_F(DamagedCatalogueTest, EveryModelFieldOfEveryFamilyIsChecked) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kDenormal = 1e-45f;
  struct Field {
    const char* file;
    std::size_t recordLength;
    const char* pn;
    std::size_t offset;
    const char* told;  // how the message names the value
    std::vector<std::string> damaged;
  };
  auto singles = [](std::initializer_list<float> values) {
    std::vector<std::string> out;
    for (const float v : values) out.push_back(SingleBytes(v));
    return out;
  };
  auto integers = [](std::initializer_list<short> values) {
    std::vector<std::string> out;
    for (const short v : values) out.push_back(IntegerBytes(v));
    return out;
  };
  auto texts = [](std::initializer_list<const char*> values, std::size_t width) {
    std::vector<std::string> out;
    for (const char* v : values) out.push_back(TextBytes(v, width));
    return out;
  };
  // A C0G part with an RL network; its 20 % bias voltage is 0 (no bias effect).
  const char* const c0g = "C0805C101J5GAC";
  const std::vector<Field> fields = {
      {"Data3.Dat", 117, kCeramicPN, 8, "a capacitance code", integers({0, -104, 1000})},
      {"Data3.Dat", 117, kCeramicPN, 14, "a minimum ESR",
       singles({0, -1, kDenormal, 9.9e-7f, 1001, 3.4e38f, kNaN, kInf})},
      {"Data3.Dat", 117, kCeramicPN, 18, "an ESL", singles({0, -1, kDenormal, 1001, kNaN})},
      {"Data3.Dat", 117, kCeramicPN, 22, "a 20 % bias voltage",
       singles({0, kDenormal, 0.5f, 1, -1, 1.1e5f, kNaN, -kInf})},
      {"Data3.Dat", 117, kCeramicPN, 26, "a thermal transfer",
       singles({0, -1, kDenormal, 3.4e38f, kNaN})},
      {"Data3.Dat", 117, kCeramicPN, 30, "an auxiliary capacitance",
       singles({0, kDenormal, -1, 2e12f, kInf})},
      {"Data3.Dat", 117, kCeramicPN, 34, "a rated voltage", singles({0, -5, kDenormal, 2e6f, kNaN})},
      {"Data3.Dat", 117, kCeramicPN, 38, "a chip count", integers({7, -1, 32767})},
      {"Data3.Dat", 117, kCeramicPN, 40, "a leadframe ESR",
       singles({kDenormal, 1e-7f, -1, 1001, kNaN})},
      {"Data2.Dat", 117, c0g, 22, "a 20 % bias voltage", singles({kDenormal, 0.5f, -1, kNaN})},
      {"Data2.Dat", 117, c0g, 44, "a network resistance R1",
       texts({"0,1.255,0.1482,0.1482", "-1,1.255,0.1482,0.1482", "x,1.255,0.1482,0.1482"}, 35)},
      {"Data2.Dat", 117, c0g, 44, "a network resistance R2", texts({"1.255,0,0.1482,0.1482"}, 35)},
      {"Data2.Dat", 117, c0g, 44, "a network inductance ESL2",
       texts({"1.255,1.255,0,0.1482", "1.255,1.255,1e-45,0.1482"}, 35)},
      {"Data2.Dat", 117, c0g, 44, "a network inductance ESL3",
       texts({"1.255,1.255,0.1482,", "1.255,1.255,0.1482,5000"}, 35)},
      {"Data1.Dat", 148, kTantalumPN, 8, "a capacitance code", integers({0, 1000})},
      {"Data1.Dat", 148, kTantalumPN, 10, "a minimum ESR", singles({0, -1, kDenormal, 3.4e38f})},
      {"Data1.Dat", 148, kTantalumPN, 14, "a low-frequency node",
       singles({0, -1, kDenormal, 0.09f, 12, kNaN})},
      {"Data1.Dat", 148, kTantalumPN, 18, "a high-frequency node",
       singles({0, -1, kDenormal, 12, kNaN, 1.0f /* below the low node */})},
      {"Data1.Dat", 148, kTantalumPN, 22, "a rated voltage", singles({0, -5, kDenormal, 2e6f})},
      {"Data1.Dat", 148, kTantalumPN, 26, "a series resistance",
       singles({-1, kDenormal, 1001, kNaN})},
      {"Data1.Dat", 148, kTantalumPN, 70, "a power", singles({0, -1, kDenormal, 3.4e38f})},
      {"Data1.Dat", 148, kTantalumPN, 74, "an ESL", singles({0, -1, kDenormal, 3.4e38f})},
      {"Data1.Dat", 148, kTantalumPN, 113, "a number of RC stages", integers({0, 4, 10, -3})},
      {"Data1.Dat", 148, kTantalumPN, 115, "an RC stage multiplier",
       texts({"5.1,0,1", "5.1,2-,1", "5.1,99999,1"}, 17)},
      {"Data1.Dat", 148, kTantalumPN, 132, "a network resistance RL1",
       singles({-1, kDenormal, 2e6f, kNaN})},
      {"Data1.Dat", 148, kTantalumPN, 136, "a network resistance RL2", singles({-1, kDenormal})},
      {"Data1.Dat", 148, kTantalumPN, 140, "a network inductance ESL2", singles({-1, kDenormal})},
      {"Data1.Dat", 148, kTantalumPN, 144, "a network inductance ESL3", singles({-1, kInf})},
      {"DataA.Dat", 82, kFilmPN, 9, "a capacitance code", integers({0, -1, 1000})},
      {"DataA.Dat", 82, kFilmPN, 11, "a capacitance", singles({0, -1, kDenormal, 3.4e38f})},
      {"DataA.Dat", 82, kFilmPN, 15, "a minimum ESR", singles({0, -1, kDenormal, kNaN})},
      {"DataA.Dat", 82, kFilmPN, 19, "an ESR dip width", singles({0, -1, kDenormal, 11})},
      {"DataA.Dat", 82, kFilmPN, 23, "an ESL", singles({0, kDenormal, 3.4e38f})},
      {"DataA.Dat", 82, kFilmPN, 27, "a minimum-ESR frequency",
       singles({0, -1, kDenormal, 12, kNaN})},
      {"DataA.Dat", 82, kFilmPN, 35, "a thermal coefficient", singles({0, -1, kDenormal})},
      {"DataA.Dat", 82, kFilmPN, 39, "a rated voltage", singles({0, -5, kDenormal})},
  };
  int run = 0;
  for (const Field& f : fields) {
    for (const std::string& raw : f.damaged) {
      SCOPED_TRACE(std::string(f.file) + " " + f.pn + " at " + std::to_string(f.offset) + ": " +
                   f.told);
      ClearModelFiles();
      PatchBytes(f.file, f.recordLength, f.pn, f.offset, raw);
      // Touchstone (to 1 MHz) and netlist (at 1 MHz) requests by turns.
      const bool touchstone = ++run % 2 != 0;
      const ProgramRun r = RunProgram({touchstone ? "/T" : "/N",
                                       std::string(f.pn) + (touchstone ? ",25,0,1" : ",25,0,1e6")});
      RestoreFile(f.file);
      EXPECT_EQ(r.exitCode, 1) << r.err;
      EXPECT_NE(r.err.find(std::string(f.file) + " is damaged: the record of "), std::string::npos)
          << r.err;
      EXPECT_NE(r.err.find(f.pn), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(std::string("holds ") + f.told), std::string::npos) << r.err;
      EXPECT_TRUE(ModelFiles().empty()) << ModelFiles().front();
    }
  }
}

// Values at the limits a field accepts, each as a Single holds it: the part is modelled.
TEST_F(DamagedCatalogueTest, ValuesAtTheLimitsInTheFieldsOwnPrecisionAreAccepted) {
  struct Case {
    const char* file;
    std::size_t recordLength;
    const char* pn;
    std::size_t offset;
    float value;
  };
  const Case cases[] = {
      {"Data3.Dat", 117, kCeramicPN, 14, 1e-6f},  // minimum ESR, 1e-6 as a Single
      {"Data3.Dat", 117, kCeramicPN, 18, 1e-3f},  // ESL
      {"Data3.Dat", 117, kCeramicPN, 30, 1e-4f},  // auxiliary capacitance
      {"Data3.Dat", 117, kCeramicPN, 40, 1e-6f},  // leadframe ESR
      {"Data3.Dat", 117, kCeramicPN, 26, 1e-2f},  // thermal transfer
      {"Data1.Dat", 148, kTantalumPN, 10, 1e-6f},
      {"Data1.Dat", 148, kTantalumPN, 14, 0.1f},  // low-frequency node
      {"DataA.Dat", 82, kFilmPN, 27, 11.0f},      // minimum-ESR frequency
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.offset));
    PatchSingle(c.file, c.recordLength, c.pn, c.offset, c.value);
    const ProgramRun r = RunProgram({"/T", std::string(c.pn) + ",25,0,1"});
    RestoreFile(c.file);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

// Every record of the shipped catalogue has values every model can take, the C0G records'
// 20 % bias voltage of 0 among them.
TEST_F(DamagedCatalogueTest, EveryRecordOfTheCatalogueIsAccepted) {
  auto each = [this](const std::string& file, auto record, auto check) -> long {
    vb::RecordFile f(appPath_ + file, static_cast<vb::Long>(vb::RecordSize<decltype(record)>()));
    long count = 0;
    for (vb::Long n = 1;; ++n) {
      f.Get(n, record);
      if (f.AtEnd()) break;
      ++count;
      const std::string problem = check(record);
      if (!problem.empty()) {
        ADD_FAILURE() << file << " record " << n << ": " << problem;
        break;
      }
    }
    EXPECT_GT(count, 0) << file;
    return count;
  };
  long records = 0;
  for (const char* file : {"Data0.Dat", "Data2.Dat", "Data3.Dat", "Data4.Dat", "Data5.Dat",
                           "Data6.Dat", "Data7.Dat", "Data8.Dat", "Data9.Dat", "Data10.Dat",
                           "Data11.Dat", "Data12.Dat", "Data13.Dat", "Data14.Dat", "Data15.Dat",
                           "Data16.Dat", "Data17.Dat", "Data21.Dat", "Data22.Dat"}) {
    records += each(file, CermDataRecord{}, [](const CermDataRecord& r) {
      const std::string listing = ListingValuesProblem(r);
      return listing.empty() ? RecordValuesProblem(r) : listing;
    });
  }
  records += each("Data1.Dat", TantDataRecord{},
                  [](const TantDataRecord& r) { return RecordValuesProblem(r); });
  for (const char* file : {"DataA.Dat", "DataB.Dat", "DataC.Dat", "DataD.Dat", "QBT.Dat", "QBN.Dat"}) {
    records += each(file, FilmDataRecord{},
                    [](const FilmDataRecord& r) { return RecordValuesProblem(r); });
  }
  EXPECT_GT(records, 13000);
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
    vb::WriteAllText(vb::OutputPath(path), c.damage(vb::ReadAllText(path)));
    const ProgramRun run = RunProgram({"/T", std::string(c.pn) + ",25,0"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("DataD.Dat"), std::string::npos) << run.err;
    EXPECT_TRUE(ModelFiles().empty());
  }
}

}  // namespace
}  // namespace lunor::testing
