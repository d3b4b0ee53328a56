// The Cadence seed run's walk over Touchstone part lists of the whole catalogue's styles: a
// library pass keeps the dielectric mask of its first style, and each style takes the lines of
// its own block of the list. The device and DCL files are read back and held against the list,
// read by Python's csv module.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class CadenceSeedWalkTest : public ShippedListTest {};

// The device files a seed run wrote, in its folder and its HiTemp and HiVolt folders.
std::set<std::string> SeedDevices(const std::string& run) {
  std::set<std::string> out;
  for (const std::string& sub : {std::string(""), std::string("HiTemp/"), std::string("HiVolt/")}) {
    for (const std::string& f : FilesIn(run + sub)) {
      if (f.size() > 4 && f.substr(f.size() - 4) == ".txt") out.insert(f);
    }
  }
  return out;
}

// A pass's dielectric mask is that of its first style: the film pass that follows the chips
// keeps it (PPS shares the X7R box, paper the X8L box, PEN the C0G box), so with X7R unticked no
// QBT part gets files, as no X7R chip does.
TEST_F(CadenceSeedWalkTest, TheFilmPassKeepsTheMaskOfTheChipPass) {
  TouchstoneSeed({"C0402", "ZEX", "QBT", "UEK718"});
  const auto list = ListByPart("Touchstone_Seed.Dat");
  const std::string run = Ckts() + "Cadence/Seed/";
  // The box of each listed part's dielectric, by the part number.
  auto box = [](const std::string& pn) {
    if (vb::Like(pn, "ZEX*")) return 0;
    if (vb::Like(pn, "QBT*")) return 2;
    if (vb::Like(pn, "UEK*")) return 3;
    const std::string letters = "GPRNHVU";
    return static_cast<int>(letters.find(pn[11]));
  };
  for (const int cleared : {-1, 2}) {
    for (const std::string& f : SeedDevices(run)) fs::remove(run + f);
    fs::remove_all(run + "HiTemp");
    fs::remove_all(run + "HiVolt");
    frmExcelForm& w = CadenceMode(1);
    SelectOnly({"C0402", "ZEX", "QBT", "UEK718"});
    if (cleared >= 0) w.chkDiel(static_cast<vb::Integer>(cleared)).UserClick();
    w.cmdGo.UserClick();
    std::set<std::string> expected;
    std::size_t qbt = 0;
    for (const auto& [pn, items] : list) {
      ASSERT_GE(box(pn), 0) << pn;
      if (box(pn) == cleared || items[1] == "--No File--") continue;
      expected.insert(vb::LCase(pn) + ".txt");
      qbt += vb::Like(pn, "QBT*") ? 1 : 0;
    }
    EXPECT_EQ(SeedDevices(run), expected) << "box " << cleared << " unticked";
    EXPECT_EQ(qbt > 0, cleared != 2);
  }
}

// Each style takes the lines of its own block of the list, as the list walk meets them: the
// leadframe style BVQ1210, whose parts carry chip part numbers (C1210...), has its block after
// C1812's, and the chip style C1210 never takes them into its libraries.
TEST_F(CadenceSeedWalkTest, AChipStyleTakesNoLinesOfALaterStylesBlock) {
  TouchstoneSeed({"C1210", "C1812", "BVQ1210"});
  std::vector<std::vector<std::string>> lines = CsvRows(Ckts() + "Touchstone_Seed.Dat");
  std::size_t blocks = 0;  // lines of the C1210 and C1812 blocks, the BVQ1210 block after them
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (vb::Like(lines[k][0], "C1812*")) blocks = k + 1;
  }
  ASSERT_GT(blocks, 0u);
  ASSERT_LT(blocks, lines.size()) << "the leadframe parts follow";
  std::set<std::string> expected, leadframe;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k][1] == "--No File--") continue;
    (k < blocks ? expected : leadframe).insert(vb::LCase(lines[k][0]) + ".txt");
    if (k >= blocks) {
      ASSERT_TRUE(vb::Like(lines[k][0], "C1210*")) << lines[k][0];
    }
  }
  for (const std::string& f : leadframe) ASSERT_EQ(expected.count(f), 0u) << f;

  const std::string run = Ckts() + "Cadence/Seed/";
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C1210", "C1812", "BVQ1210"});
  w.cmdGo.UserClick();
  EXPECT_EQ(SeedDevices(run), expected);
  std::string dcls;
  for (const std::string& sub : {std::string(""), std::string("HiTemp/"), std::string("HiVolt/")}) {
    for (const std::string& f : FilesIn(run + sub)) {
      if (f.size() > 4 && f.substr(f.size() - 4) == ".dcl") dcls += vb::ReadAllText(run + sub + f);
    }
  }
  for (const std::string& f : leadframe) {
    EXPECT_EQ(dcls.find(f.substr(0, f.size() - 4) + "\r\n"), std::string::npos) << f;
  }

  // The leadframe style alone makes nothing, and the run says why.
  for (const std::string& f : FilesIn(run)) fs::remove(run + f);
  CadenceMode(1);
  SelectOnly({"BVQ1210"});
  host_.ExpectMsgBox("The leadframe styles' parts stand in Touchstone_Seed.Dat under chip part "
                     "numbers (C1210... for BVQ1210): the run makes Cadence files of no leadframe "
                     "style.\r\nNo Cadence files were made.",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(FilesIn(run).empty());
}

}  // namespace
}  // namespace lunor::testing
