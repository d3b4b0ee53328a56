// Every part number of the catalogue that a run from the workbook can reach (every style of the
// batch window's list), written in a row of "Touchstone" in lower case with blanks around it,
// and again in capitals, is made as the same row written as the catalogue has it: the same file
// under the same name (the catalogue's own spelling, "...AH6x10", as a run from the data files
// names it), the same cell, the same line of the Touchstone part list, and the same words, or
// refused for the same reason. The catalogue is walked in two workbooks, each below the size a
// run reads.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;


class LowerCaseRowsTest : public ShippedListTest {
protected:
  // The styles of the window's list and the catalogue's part numbers of each (its pattern, the
  // paper style's "UEK*"), in ascending order; the workbook's index key of each.
  struct Block {
    std::string key;
    std::vector<std::string> parts;
  };
  std::vector<Block> Blocks() {
    frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
    std::set<std::string> all;
    for (const auto& [pn, r] : chips_) all.insert(pn);
    for (const auto& [pn, r] : electrolytics_) all.insert(pn);
    for (const auto& [pn, r] : films_) all.insert(pn);
    std::vector<Block> blocks;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      const std::string entry = w.lstLibrary.List(i);
      const std::string pattern = vb::Like(entry, "UEK*") ? "UEK*" : entry + "*";
      Block b{entry == "UEK718" ? "UEK" : entry, {}};
      for (const std::string& pn : all) {
        if (vb::Like(pn, pattern) && pn.find_first_of("*#+?( ") == std::string::npos) {
          b.parts.push_back(pn);
        }
      }
      if (!b.parts.empty()) blocks.push_back(b);
    }
    // Back to the chooser as a person leaves a mode's form: Stop closes it, then Quit.
    w.cmdStop.UserClick();
    w.cmdQuit.UserClick();
    EXPECT_FALSE(w.Visible());
    std::sort(blocks.begin(), blocks.end(),
              [](const Block& a, const Block& b) { return a.key < b.key; });
    return blocks;
  }

  // The worksheet "Touchstone" of these blocks, each part number as `write` gives it.
  void WriteWorkbook(const std::vector<Block>& blocks,
                     const std::function<std::string(const std::string&)>& write) {
    vb::xl::Workbook book = vb::xl::Workbook::Create({"Touchstone"});
    vb::xl::Worksheet& sheet = book.Sheet("Touchstone");
    int row = 8, index = 8;
    for (const Block& b : blocks) {
      sheet.SetText(index, 9, b.key);
      sheet.SetNumber(index, 11, row);
      ++index;
      for (const std::string& pn : b.parts) sheet.SetText(row++, 1, write(pn));
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  // What a run over the workbook leaves: column B of every row, the list's lines, its files
  // by name with their bytes, and its messages (in capitals: a refused row's message quotes the
  // cell as written).
  struct Outcome {
    std::map<std::string, std::string> cells;
    std::vector<std::vector<std::string>> list;
    std::map<std::string, std::string> files;
    std::vector<std::string> said;
  };
  Outcome Run() {
    const std::string folder = Ckts() + "Touchstone/PartList";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::remove(Ckts() + "Touchstone/Touchstone_Written.Dat");
    KeepingHost host;
    frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.cmdGo.UserClick();
    Outcome o;
    for (const auto& [at, value] : WorkbookCells(PartListPath())) {
      if (vb::Like(at, "Touchstone!B*")) o.cells[at] = value;
    }
    o.list = CsvRows(Ckts() + "Touchstone_PartList.Dat");
    for (const std::string& name : FilesIn(folder)) {
      o.files[name] = vb::ReadAllText(folder + "/" + name);
    }
    for (const std::string& s : host.full) o.said.push_back(Upper(s));
    return o;
  }
};

TEST_F(LowerCaseRowsTest, EveryCataloguePartInEitherCaseIsMadeAsTheCatalogueSpellsIt) {
  const std::vector<Block> blocks = Blocks();
  ASSERT_GT(blocks.size(), 20u);
  // Two workbooks: the electrolytic series, and the chips and films.
  std::vector<Block> halves[2];
  std::size_t parts = 0;
  for (const Block& b : blocks) {
    halves[vb::Like(b.key, "[JW]*") ? 0 : 1].push_back(b);
    parts += b.parts.size();
  }
  ASSERT_GT(parts, 5000u) << "the whole catalogue";
  std::size_t lowered = 0, spelled = 0;
  // Each part number by its capitals, as the catalogue spells it.
  std::map<std::string, std::string> spelling;
  for (const Block& b : blocks) {
    for (const std::string& pn : b.parts) spelling[Upper(pn)] = pn;
  }
  for (const std::vector<Block>& half : halves) {
    std::size_t rows = 0;
    for (const Block& b : half) rows += b.parts.size();
    ASSERT_LE(rows, 10000u);
    WriteWorkbook(half, [](const std::string& pn) { return pn; });
    const Outcome asCatalogued = Run();
    WriteWorkbook(half, [&](const std::string& pn) {
      lowered += Lower(pn) != pn;
      return "  " + Lower(pn) + " ";
    });
    const Outcome inLowerCase = Run();
    WriteWorkbook(half, [&](const std::string& pn) { return Upper(pn); });
    const Outcome inCapitals = Run();
    EXPECT_EQ(inCapitals.cells, asCatalogued.cells);
    EXPECT_EQ(inCapitals.list, asCatalogued.list);
    EXPECT_EQ(inCapitals.said, asCatalogued.said);
    EXPECT_EQ(inCapitals.files, asCatalogued.files);

    EXPECT_EQ(inLowerCase.cells.size(), rows);
    EXPECT_EQ(asCatalogued.cells.size(), rows);
    std::size_t differ = 0;
    for (const auto& [at, value] : asCatalogued.cells) {
      const auto it = inLowerCase.cells.find(at);
      if (it == inLowerCase.cells.end() || it->second != value) {
        if (++differ <= 10) {
          ADD_FAILURE() << at << ": " << value << " as catalogued, "
                        << (it == inLowerCase.cells.end() ? "(empty)" : it->second)
                        << " in lower case";
        }
      }
    }
    EXPECT_EQ(differ, 0u) << "cells that differ";
    EXPECT_EQ(inLowerCase.list, asCatalogued.list);
    EXPECT_EQ(inLowerCase.said, asCatalogued.said);
    ASSERT_EQ(inLowerCase.files.size(), asCatalogued.files.size());
    for (const auto& [name, bytes] : asCatalogued.files) {
      const std::string stem = name.substr(0, name.rfind('.'));
      const auto catalogued = spelling.find(Upper(stem));
      if (catalogued != spelling.end()) {
        EXPECT_EQ(stem, catalogued->second) << "a file is named as the catalogue spells its part";
        spelled += stem != Upper(stem);
      }
      const auto it = inLowerCase.files.find(name);
      ASSERT_NE(it, inLowerCase.files.end()) << name;
      if (it->second != bytes) {
        // The first line that differs.
        std::size_t at = 0;
        while (at < bytes.size() && at < it->second.size() && bytes[at] == it->second[at]) ++at;
        const std::size_t from = bytes.rfind('\n', at) == std::string::npos ? 0 : bytes.rfind('\n', at) + 1;
        ADD_FAILURE() << name << " differs: \"" << bytes.substr(from, 80) << "\" as catalogued, \""
                      << it->second.substr(from, 80) << "\" in lower case";
      }
    }
    EXPECT_GT(asCatalogued.files.size(), rows / 2) << "the parts are made";
  }
  EXPECT_GT(lowered, 5000u);
  EXPECT_GT(spelled, 0u) << "parts the catalogue spells with a small letter are walked";
}

}  // namespace
}  // namespace lunor::testing
