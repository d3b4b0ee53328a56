// The Cadence libraries over the shipped catalogue: every DCL list names just the parts its DML
// library holds, also when a run is stopped in the middle of a library.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// The parts a DCL file lists (lower case, as it writes them).
std::set<std::string> DclParts(const std::string& path) {
  std::set<std::string> parts;
  for (const std::string& line : Lines(vb::ReadAllText(path))) {
    if (!line.empty() && line != "(" && line != ")") parts.insert(line);
  }
  return parts;
}

// The parts a DML library holds: the subcircuits of its plain circuits.
std::set<std::string> DmlParts(const std::string& path) {
  std::set<std::string> parts;
  const std::string head = " (ESpice \" .subckt ";
  for (const std::string& line : Lines(vb::ReadAllText(path))) {
    if (line.rfind(head, 0) != 0) continue;
    const std::string rest = line.substr(head.size());
    parts.insert(rest.substr(0, rest.find(' ')));
  }
  return parts;
}

using CadenceLeftOutTest = ShippedListTest;

// Stop while a library is being written: the seed run keeps what it wrote, and each DCL list
// names just the parts its DML library came to hold.
TEST_F(CadenceLeftOutTest, AStopInTheMiddleOfALibraryLeavesNoListNamingAPartItLacks) {
  {
    frmExcelForm& w = OpenWindow();
    w.cmdTouchstone.UserClick();
    ChooseSource(1);
    w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly({"C0805"});
    w.cmdGo.UserClick();
  }
  const std::string run = Ckts() + "Cadence/Seed/";
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C0805"});
  bool pressed = false;
  {
    EventsHost events;
    // The second part of the first library written: the library stops after it.
    events.act = [&](int) {
      if (!pressed && w.txtExcel.Text() == "Creating Electrolytic DCM File" &&
          w.txtRow.Text() == "2") {
        pressed = true;
        w.cmdStop.UserClick();
      }
    };
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
  }
  ASSERT_TRUE(pressed);
  std::size_t shortened = 0;
  for (const std::string& f : FilesIn(run)) {
    if (f.size() < 4 || f.substr(f.size() - 4) != ".dcl") continue;
    const std::set<std::string> dml = DmlParts(run + f.substr(0, f.size() - 4) + ".dml");
    EXPECT_EQ(DclParts(run + f), dml) << f;
    shortened += dml.size() == 2 ? 1 : 0;
  }
  EXPECT_GT(shortened, 0u) << "a library was stopped after its second part";
}

}  // namespace
}  // namespace lunor::testing
