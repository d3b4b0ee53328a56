// The sample "CKTs/Part List.xlsx" the build writes into the program folder: every worksheet a
// run reads, each with a sorted style index whose first rows hold that style's part numbers,
// all of them real catalogue part numbers. Read back by an independent reader.
#include <set>

#include "batch_fixture.h"

namespace lunor::testing {
namespace {

TEST(SamplePartList, EveryWorksheetIndexesRealPartNumbersOfEachFamily) {
  const std::string path = std::string(LUNOR_PROGRAM_DIR) + "/CKTs/Part List.xlsx";
  ASSERT_TRUE(std::filesystem::exists(path)) << "the build writes the sample part list";
  const std::map<std::string, std::string> cells = WorkbookCells(path);

  // Every part number of the full catalogue.
  std::set<std::string> known;
  const catgen::Catalogue catalogue =
      catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", false);
  for (const catgen::CatalogueFile& f : catalogue) {
    for (const std::string& bytes : f.records) {
      if (f.recordLength == 117) known.insert(vb::RTrim(bytes.substr(79, 35)));
      if (f.recordLength == 148) known.insert(vb::RTrim(bytes.substr(78, 35)));
      if (f.recordLength == 82) {
        const std::string text = bytes.substr(43, 35);
        if (text.find('-') != std::string::npos) known.insert(vb::Trim(text.substr(text.find('-') + 1)));
      }
    }
  }

  auto text = [&](const std::string& sheet, const std::string& cell) {
    const auto it = cells.find(sheet + "!" + cell);
    if (it == cells.end()) return std::string();
    std::string v = it->second;
    if (v.size() >= 2 && v.front() == '\'') v = v.substr(1, v.size() - 2);
    return v;
  };
  for (const char* sheet : {"Touchstone", "S_Param", "Cadence", "NetList", "Ansoft", "Mentor",
                            "Sigrity", "Simplis"}) {
    std::set<char> families;
    std::string previous;
    int styles = 0;
    for (int row = 8; !text(sheet, "I" + std::to_string(row)).empty(); ++row) {
      const std::string key = text(sheet, "I" + std::to_string(row));
      EXPECT_LT(previous, key) << sheet << ": the index is in ascending order";
      previous = key;
      ++styles;
      const int first = std::stoi(text(sheet, "K" + std::to_string(row)));
      int parts = 0;
      for (int r = first;; ++r) {
        const std::string pn = text(sheet, "A" + std::to_string(r));
        if (!vb::Like(pn, key + "*")) break;
        ++parts;
        // The alias series is listed under its own code with the numbers of its W610 parts.
        const std::string catalogued = key == "W616" ? "W610" + pn.substr(4) : pn;
        EXPECT_TRUE(known.count(catalogued)) << sheet << " " << pn;
      }
      EXPECT_GE(parts, 1) << sheet << " " << key;
      families.insert(key[0]);
    }
    EXPECT_GT(styles, 40) << sheet;
    for (const char family : {'C', 'J', 'W', 'Z', 'Y', 'Q', 'U'}) {
      EXPECT_TRUE(families.count(family)) << sheet << " lists no style beginning " << family;
    }
  }
}

}  // namespace
}  // namespace lunor::testing
