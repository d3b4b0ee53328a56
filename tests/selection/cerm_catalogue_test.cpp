// The ceramic window over the catalogue the program ships with: every style, dielectric and
// voltage it offers lists parts, and a listed part becomes a plotted slot.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"
#include "selection_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

class CatalogueTest : public SelectionTest {
protected:
  void SetUp() override {
    SelectionTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path shipped = LUNOR_PROGRAM_DIR;
    if (!fs::exists(shipped / "CBV.Dat")) {
      GTEST_SKIP() << "the catalogue is written by a full build (target lunor_catalogue_files)";
    }
    for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
      if (vb::WildcardMatch(e.path().filename().string(), "*.Dat")) fs::remove(e.path());
    }
    for (const fs::directory_entry& e : fs::directory_iterator(shipped)) {
      const std::string name = e.path().filename().string();
      if (name == "CBV.Dat" || vb::WildcardMatch(name, "Data*.Dat")) {
        fs::copy_file(e.path(), folder_ / name);
      }
    }
  }
};

TEST_F(CatalogueTest, EveryOfferedSelectionListsParts) {
  frmCermCVDForm& w = OpenCeramic();
  ASSERT_GT(w.lstCapList.ListCount(), 0) << "the first selection";

  std::vector<std::string> failed;
  int selections = 0;
  // A message box the script does not expect ends the walk: the host is spent then.
  auto walk = [&] {
    for (Integer s = 0; s <= 63; ++s) {
      if (!w.CerStyleBut(s).Enabled()) continue;
      for (Integer b = 0; b <= frmCermCVDForm::kLastBody; ++b) {
        for (Integer v = 0; v <= 20; ++v) {
          const std::string where = w.CerStyleBut(s).Caption() + " " +
                                    w.CermBody(b).Caption() + " " + w.CeVolt(v).Caption();
          try {
            w.CerStyleBut(s).UserClick();
            if (!w.CermBody(b).Enabled()) break;
            w.CermBody(b).UserClick();
            if (!w.CeVolt(v).Enabled()) continue;
            w.CeVolt(v).UserClick();
            ++selections;
            if (w.lstCapList.ListCount() == 0) failed.push_back(where + ": empty list");
          } catch (const std::exception& e) {
            failed.push_back(where + ": " + e.what());
            return;
          }
        }
      }
    }
  };
  walk();
  EXPECT_GT(selections, 100);
  ASSERT_TRUE(failed.empty()) << failed.size() << " failed, first: " << failed.front();
}

TEST_F(CatalogueTest, AListedPartOfEachGroupBecomesAPlottedSlot) {
  frmCermCVDForm& w = OpenCeramic();
  // One style of each group that has parts, with its first offered dielectric and voltage.
  const Integer styles[] = {1, 3, 11, 13, 19, 24, 30, 46, 49, 57};
  for (Integer s : styles) {
    if (!w.CerStyleBut(s).Enabled()) continue;
    SCOPED_TRACE(w.CerStyleBut(s).Caption());
    Pc = PcSel = PieceCount = 1;
    MultiPlotMode = 0;
    w.Show();
    w.CerStyleBut(s).UserClick();
    ASSERT_GT(w.lstCapList.ListCount(), 0);
    w.lstCapList.UserClickItem(0);
    w.lstCapList.UserDblClick();

    const std::string listed = vb::Trim(CerList(0).PartType.str());
    EXPECT_EQ(PN(1), vb::Left(listed, 10) + vb::Trim(w.lblVlt(VoltIdx).Caption()) +
                         vb::Mid(listed, 12))
        << "the listed part number with the chosen voltage code";
    EXPECT_GT(CapPF(1), 0.0f);
    EXPECT_GT(ZMag(1, 0), 0.0f);
    EXPECT_TRUE(frmGraph().Visible());
  }
}

}  // namespace
}  // namespace lunor::testing
