// The built program's requests model one part each: a second part number, after a blank in the
// part number's argument or as an argument of its own, is refused naming it, on every switch,
// whichever family comes first, and nothing is written; text joined to a part number that the
// recognition took before (an ordering code, packaging) is taken as before, its file holding the
// catalogue part it stands for.
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/files/TextFile.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class OnePartRequestTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directories(folder_ / "CKTs" / "Simplis");
  }
};

TEST_F(OnePartRequestTest, ASecondPartNumberIsRefusedNamingIt) {
  // A part of each family first, another family's after it.
  const std::pair<const char*, const char*> pairs[] = {
      {"C0805C104K5RAC", "W610D106M016AT"},
      {"W610D106M016AT", "ZEJ5.7_104J50"},
      {"J358Y106M016ZT", "C0805C104K5RAC"},
      {"ZEJ5.7_104J50", "C0805C104K5RAC"},
  };
  const std::vector<std::string> before = Entries(folder_);
  for (const char* kind : {"/T", "/N", "/SIMPLIS", "/A", "/S"}) {
    for (const auto& [first, second] : pairs) {
      const std::string f = first, s = second;
      const std::vector<std::vector<std::string>> forms = {
          {kind, f + " " + s},         // one argument
          {kind, f, s},                // two arguments
          {kind, f, s + ",85,2.5"},    // two arguments, the fields after the second
          {kind, f + " " + s + ",85"}, // one argument with its fields
      };
      for (const std::vector<std::string>& args : forms) {
        std::string shown;
        for (const std::string& a : args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("A request takes one part number: \"" + s + "\" after \"" + f +
                               "\" is another. Give each part a request of its own."),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("was not carried out"), std::string::npos) << run.err;
      }
    }
  }
  // Three part numbers: the two after the first are named.
  const ProgramRun run = RunProgram({"/T", "C0805C104K5RAC", "W610D106M016AT", "ZEJ5.7_104J50"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"W610D106M016AT\", \"ZEJ5.7_104J50\" after \"C0805C104K5RAC\" are "
                         "others."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Entries(folder_), before) << "a refused request writes nothing";
}

// What the recognition took before stays taken: an ordering code or packaging joined to a part
// number, and text after a blank that is no part number. The file is named as typed and holds
// what the catalogue part's own request writes, byte for byte.
TEST_F(OnePartRequestTest, TextJoinedToAPartNumberIsTakenAsBefore) {
  struct Case {
    const char* kind;
    const char* typed;
    const char* catalogue;  // the part it stands for
  };
  const Case cases[] = {
      {"/T", "W610C106K016AS0040", "W610C106M016AT"},
      {"/N", "W610C106K016AS0040", "W610C106M016AT"},
      {"/SIMPLIS", "W610C106M016AT0040", "W610C106M016AT"},
      {"/T", "J358Y106M016ZT7800", "J358Y106M016ZT"},
      {"/T", "C0805C104K5RAC7800", "C0805C104K5RAC"},
      {"/N", "C0805C104K5RACTU", "C0805C104K5RAC"},
      {"/T", "C0805C104K5RAC 7800", "C0805C104K5RAC"},
      {"/N", "C0805C104K5RAC C0G", "C0805C104K5RAC"},
      {"/T", "W616C106M016AT", "W610C106M016AT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
    const std::string kind = c.kind;
    const fs::path dir = folder_ / "CKTs" /
                         (kind == "/T" ? "Touchstone" : kind == "/N" ? "NetList" : "Simplis");
    const std::string type = kind == "/T" ? ".z1p" : ".CKT";
    ProgramRun run = RunProgram({c.kind, c.typed});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The alias series is written under the series it stands for.
    const std::string name = std::string(c.typed).rfind("W616", 0) == 0 ? c.catalogue : c.typed;
    const fs::path typed = dir / (name + type);
    ASSERT_TRUE(fs::exists(typed)) << typed;
    const std::string written = vb::ReadAllText(typed.string());
    fs::remove(typed);
    run = RunProgram({c.kind, c.catalogue});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path own = dir / (std::string(c.catalogue) + type);
    EXPECT_EQ(written, vb::ReadAllText(own.string()));
    fs::remove(own);
  }
  // The requests that write nothing take them too, and name the catalogue part.
  const ProgramRun run = RunProgram({"/A", "W610C106K016AS0040"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("W610C106M016AT was recognised and calculated"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace lunor::testing
