// The ceramic window over the catalogue the program ships with: every style, dielectric and
// voltage it offers lists its parts, a listed part becomes a plotted slot, and a listed part
// number typed on a command line is recognised as the same record.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"
#include "selection_fixture.h"
#include "support/slots.h"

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

// Every style, dielectric and voltage the window offers, clicked as the user clicks them; each
// selection is handed to check with the window showing its list.
void WalkSelections(frmCermCVDForm& w, std::vector<std::string>& failed,
                    const std::function<void(Integer style, const std::string& where)>& check) {
  // A message box the script does not expect ends the walk: the host is spent then.
  for (Integer s = 0; s <= 63; ++s) {
    if (!w.CerStyleBut(s).Enabled()) continue;
    for (Integer b = 0; b <= frmCermCVDForm::kLastBody; ++b) {
      for (Integer v = 0; v <= 20; ++v) {
        const std::string where = w.CerStyleBut(s).Caption() + " " + w.CermBody(b).Caption() +
                                  " " + w.CeVolt(v).Caption();
        try {
          w.CerStyleBut(s).UserClick();
          if (!w.CermBody(b).Enabled()) break;
          w.CermBody(b).UserClick();
          if (!w.CeVolt(v).Enabled()) continue;
          w.CeVolt(v).UserClick();
          check(s, where);
        } catch (const std::exception& e) {
          failed.push_back(where + ": " + e.what());
          return;
        }
      }
    }
  }
}

// Styles whose records are found by their style code and listed by voltage alone (the
// military, stacked and leadframe styles have rules of their own).
bool GeneralStyle(Integer style) {
  return style <= 12 || (style >= 30 && (style < 46 || style > 48));
}

TEST_F(CatalogueTest, EveryOfferedSelectionListsItsParts) {
  frmCermCVDForm& w = OpenCeramic();
  ASSERT_GT(w.lstCapList.ListCount(), 0) << "the first selection";

  std::vector<std::string> failed;
  int selections = 0;
  WalkSelections(w, failed, [&](Integer s, const std::string& where) {
    ++selections;
    if (w.lstCapList.ListCount() == 0) failed.push_back(where + ": empty list");
    if (!GeneralStyle(s)) return;
    // The style's own parts, rated at the chosen voltage (up to style 29: or above it).
    const std::string key = vb::Left(w.CerStyleBut(s).Caption(), 5);
    for (Integer k = 0; k < w.lstCapList.ListCount(); ++k) {
      const CermDataRecord& r = CerList(k);
      const bool rated = s < 30 ? r.RatedVolts >= RatedV(1) : r.RatedVolts == RatedV(1);
      const std::string partType = vb::Trim(r.PartType.str());
      if (vb::Trim(r.PNKey.str()) != key || !rated ||
          w.lstCapList.List(k).find(" - " + partType) == std::string::npos) {
        failed.push_back(where + ": entry " + w.lstCapList.List(k));
      }
    }
  });
  EXPECT_GT(selections, 100);
  ASSERT_TRUE(failed.empty()) << failed.size() << " failed, first: " << failed.front();
}

// A listed part number, typed on a command line, is recognised as the very record the window
// lists for it. The military part numbers ("CDR...") have no digit third, which every
// recogniser asks of a ceramic part number, and the stacked ones ("Q9...") can never begin with
// their style's caption ("Q9x_10" ...): both stay outside typed recognition.
TEST_F(CatalogueTest, EveryListedPartIsRecognisedFromItsPartNumber) {
  frmCermCVDForm& w = OpenCeramic();
  KeepPN = vb::True;  // the listed part numbers as they are
  struct Picked {
    std::string pn;
    vb::Single capPF, ratedV, esl, minESR, ctt;
  };
  std::vector<Picked> picked;
  std::vector<std::string> failed;
  WalkSelections(w, failed, [&](Integer s, const std::string&) {
    if (s >= 13 && s <= 29) return;
    const Integer last = static_cast<Integer>(w.lstCapList.ListCount() - 1);
    for (Integer entry : {Integer{0}, last}) {
      // A command-line run fills slot 1 and leaves the window as it is.
      CommandLineSlot();
      for (Integer i = 0; i <= last; ++i) w.lstCapList.SetSelected(i, i == entry);
      w.SetPartNumber();
      picked.push_back({PN(1), CapPF(1), RatedV(1), ESL(1), MinESR(1), CTT(1)});
    }
    BatchMode = vb::False;  // the walk goes on as the user
  });
  ASSERT_TRUE(failed.empty()) << failed.front();
  ASSERT_GT(picked.size(), 300u);

  for (const Picked& p : picked) {
    SCOPED_TRACE(p.pn);
    CommandLineSlot();
    PN(1) = "";
    CapPF(1) = 0;
    ExtractCermPN(p.pn, "");
    ASSERT_EQ(BatchMode, vb::True) << "not recognised";
    EXPECT_EQ(PN(1), p.pn);
    EXPECT_EQ(CapPF(1), p.capPF);
    EXPECT_EQ(RatedV(1), p.ratedV);
    EXPECT_EQ(ESL(1), p.esl);
    EXPECT_EQ(MinESR(1), p.minESR);
    EXPECT_EQ(CTT(1), p.ctt);
  }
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
