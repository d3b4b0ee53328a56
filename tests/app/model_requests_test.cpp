// The built program's requests for a part's model: at temperatures far beyond its range a model
// no part has is refused by the Touchstone and the netlist request alike, naming the
// temperature and the element, and leaves nothing, while the hottest temperature of the part's
// range is modelled as ever; a netlist request's typed output name names its file as typed, and
// every request holds a typed name to one rule.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/files/TextFile.h"
#include "support/one_port_file.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class ModelRequestTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directories(folder_ / "CKTs" / "Touchstone");
  }
  fs::path NetListFolder() const { return folder_ / "CKTs" / "NetList"; }
};

// One request of each kind for the same part, temperature and bias: both write their file or
// neither does; a refusal names the temperature, the part, the element at fault and the kind of
// file that holds no such value (a value that is not finite is no file's). A written
// Touchstone file, read back, holds what a part has: an impedance above zero at every row, an
// angle within a quarter turn, an ESR at self-resonance above zero.
TEST_F(ModelRequestTest, AModelNoPartHasIsRefusedByBothRequestsAlike) {
  struct Case {
    std::string pn;
    int t;
    std::string refusal;  // "" when both files are written
    bool named;           // the refusal names the kind of file
  };
  const Case cases[] = {
      // The polymer part's leakage outgrows a Single: it used to short the ladder out, giving
      // "ESR 0.00uOhm" and the impedance of the inductance alone.
      {"W830A685M2R5ZT", 3500, "R6 a value that is not finite", false},
      {"W830A685M2R5ZT", 32767, "R6 a value that is not finite", false},
      // The ceramic's resistance falls below what a netlist writes: it used to give
      // "ESR -0.00uOhm" in the Touchstone file, which the netlist refused.
      {std::string(kPart), 5000, "R1 a resistance of 0", true},
      // The hottest of the parts' ranges, and a ceramic far beyond its own that still has
      // resistance left.
      {"W830A685M2R5ZT", 125, "", false},
      {std::string(kPart), 125, "", false},
      {std::string(kPart), 1000, "", false},
  };
  for (const Case& c : cases) {
    const std::string fields = c.pn + "," + std::to_string(c.t) + ",0,100,PROBE";
    SCOPED_TRACE(fields);
    const fs::path z1p = folder_ / "CKTs" / "Touchstone" / "PROBE.z1p";
    const fs::path netlist = NetListFolder() / "PROBE.CKT";
    fs::remove(z1p);
    fs::remove(netlist);
    const ProgramRun touchstone = RunProgram({"/T", fields});
    const ProgramRun net = RunProgram({"/N", fields});
    if (!c.refusal.empty()) {
      for (const auto& [run, file] : {std::pair{&touchstone, "Touchstone file"},
                                      std::pair{&net, "netlist"}}) {
        EXPECT_EQ(run->exitCode, 1);
        const std::string held = c.named ? std::string(", which no ") + file + " holds" : "";
        EXPECT_NE(run->err.find("was not written: at " + std::to_string(c.t) + "\xC2\xB0" "C the model of " +
                                c.pn + " gives " + c.refusal + held + ".\n"),
                  std::string::npos)
            << run->err;
      }
      EXPECT_FALSE(fs::exists(z1p));
      EXPECT_FALSE(fs::exists(netlist));
      continue;
    }
    EXPECT_EQ(touchstone.exitCode, 0) << touchstone.err;
    EXPECT_EQ(net.exitCode, 0) << net.err;
    ASSERT_TRUE(fs::exists(z1p));
    EXPECT_TRUE(fs::exists(netlist));
    const std::string text = vb::ReadAllText(z1p.string());
    const std::vector<OnePortRow> rows = OnePortRows(text);
    ASSERT_FALSE(rows.empty());
    for (const OnePortRow& r : rows) {
      EXPECT_TRUE(std::isfinite(r.z) && r.z > 0) << r.f;
      EXPECT_TRUE(std::isfinite(r.deg) && std::fabs(r.deg) <= 90) << r.f;
    }
    EXPECT_GT(ValueAfter(text, "ESR ", "Ohm"), 0) << text.substr(0, 200);
  }
}

// A netlist request's typed output name names its file as typed (in capitals, as the command
// line is read), one final "*" dropped and ".CKT" added; the subcircuit inside is named after
// the part. Names the model-name rules would cut ("A(1)", "CTRL", "?") keep every character, so
// "A(2)" no longer overwrites "A(1)"; a name that leaves no file name is refused and writes
// nothing. A name the program makes (the conditions of a three-field request) is made a model
// name as before.
TEST_F(ModelRequestTest, ATypedNetListNameNamesItsFileAsTyped) {
  fs::create_directories(folder_ / "CKTs" / "Simplis");
  struct Case {
    std::string request;  // switch
    std::string name;     // the output field ("" for a three-field request)
    std::string file;     // "" when refused
  };
  const Case cases[] = {
      {"/N", "A(1)", "A(1).CKT"},
      {"/N", "A(2)", "A(2).CKT"},
      {"/N", "CTRL", "CTRL.CKT"},
      {"/N", "?", "?.CKT"},
      {"/N", "NET*", "NET.CKT"},
      {"/N", "OWN.CKT", "OWN.CKT"},
      {"/SIMPLIS", "MY NET[2]", "MY NET[2].CKT"},
      {"/SIMPLIS", "", "C0805C104K5RAC_@85C_w2.5Vdc_@1.000MHz.CKT"},
      {"/N", "*", ""},
      {"/N", ".CKT", ""},
      {"/SIMPLIS", ". *", ""},
  };
  for (const Case& c : cases) {
    const std::string fields =
        std::string(kPart) + ",85,2.5,1000000" + (c.name.empty() ? "" : "," + c.name);
    SCOPED_TRACE(c.request + " " + fields);
    const fs::path folder = folder_ / "CKTs" / (c.request == "/N" ? "NetList" : "Simplis");
    const std::vector<std::string> before = Entries(folder);
    const ProgramRun run = RunProgram({c.request, fields});
    std::vector<std::string> added;
    for (const std::string& e : Entries(folder)) {
      if (std::find(before.begin(), before.end(), e) == before.end()) added.push_back(e);
    }
    if (c.file.empty()) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("cannot be used: it leaves no file name"), std::string::npos)
          << run.err;
      EXPECT_TRUE(added.empty()) << added.front();
      continue;
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(added, std::vector<std::string>{c.file});
    std::ifstream in(folder / c.file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, ".SUBCKT C0805C104K5RAC 1 6\r");
  }
  // Both numbered names stand side by side.
  EXPECT_TRUE(fs::exists(NetListFolder() / "A(1).CKT"));
}

// One rule for a typed output name on every request: a name that would write a hidden file (one
// beginning with ".") or no file name at all (nothing but dots and blanks once the file's type
// is taken off) is refused, saying why, and nothing is written anywhere; the file's type may be
// typed or left to the request. "/A" and "/S" write no file whatever the name, and hold their
// names to the same rule.
TEST_F(ModelRequestTest, ATypedNameOnEveryRequestNamesAFileAPersonSees) {
  fs::create_directories(folder_ / "CKTs" / "Simplis");
  constexpr const char* kNoName = "cannot be used: it leaves no file name";
  constexpr const char* kHidden = "cannot be used: a file whose name begins with \".\" is hidden.";
  struct Case {
    std::string request;   // switch
    std::string name;      // the output field, as typed
    std::string file;      // below the program folder; "" when nothing is to be written
    const char* refusal;   // nullptr when the request is carried out
  };
  const Case cases[] = {
      {"/T", ".", "", kNoName},
      {"/T", ".CKT", "", kHidden},
      {"/T", " .CKT", "", kHidden},
      {"/T", ".Z1P", "", kNoName},
      {"/T", ". .Z1P", "", kNoName},
      {"/T", ".X.Z1P", "", kHidden},
      {"/T", "Z1P", "CKTs/Touchstone/Z1P.z1p", nullptr},
      {"/T", "A.Z1P", "CKTs/Touchstone/A.Z1P", nullptr},
      {"/T", "A.B", "CKTs/Touchstone/A.B.z1p", nullptr},
      {"/T", "X.CKT", "CKTs/Touchstone/X.CKT.z1p", nullptr},
      {"/N", ".", "", kNoName},
      {"/N", ".X", "", kHidden},
      {"/SIMPLIS", ".X*", "", kHidden},
      {"/N", "A.B", "CKTs/NetList/A.B.CKT", nullptr},
      {"/A", ".", "", "cannot be used: it leaves no file name."},
      {"/A", ".X", "", kHidden},
      {"/A", "X", "", nullptr},
      {"/S", ".X", "", kHidden},
      {"/S", "X", "", nullptr},
  };
  for (const Case& c : cases) {
    const std::string fields = std::string(kPart) + ",25,0,100," + c.name;
    SCOPED_TRACE(c.request + " " + fields);
    const std::vector<std::string> before = Entries(folder_);
    const ProgramRun run = RunProgram({c.request, fields});
    std::vector<std::string> added;
    for (const std::string& e : Entries(folder_)) {
      if (std::find(before.begin(), before.end(), e) == before.end()) added.push_back(e);
    }
    if (c.refusal) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
      EXPECT_TRUE(added.empty()) << added.front();
      continue;
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> written =
        c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file};
    EXPECT_EQ(added, written);
  }
}

}  // namespace
}  // namespace lunor::testing
