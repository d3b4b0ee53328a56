// The inductance at self-resonance that the Touchstone part list (item 7) and the Linear
// workbook ("Lser (nH)") give, over every part of the sample part list: a tantalum or aluminium
// part carries its model's series inductance at the resonance, worked out here from its own
// catalogue elements (ESL and RL network) at the resonance the list states; a ceramic or film
// part its ESL, as its record and its Touchstone file state it. The list is read back by the
// csv module, the workbook by openpyxl.
#include <cmath>
#include <complex>
#include <set>
#include <utility>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

// The ESL a Touchstone file states in its header, in nH.
double StatedEsl(const std::string& path) {
  const std::string text = vb::ReadAllText(path);
  const std::size_t at = text.find(", ESL ");
  if (at == std::string::npos) return NAN;
  std::size_t used = 0;
  const double v = std::stod(text.substr(at + 6), &used);
  const char unit = text[at + 6 + used];
  return unit == 'p' ? v / 1000 : unit == 'u' ? v * 1000 : v;
}

class ResonanceInductanceTest : public ShippedListTest {};

TEST_F(ResonanceInductanceTest, ListAndLinearRowsCarryEachPartsInductanceAtResonance) {
  const auto lines = TouchstoneRunOverTheWorkbook();
  const std::map<std::string, std::string> sheet = WorkbookCells(PartListPath());

  // Every tantalum and aluminium part of the worksheet: its line was made, and item 7 is the
  // series inductance at the frequency of item 4.
  std::map<std::string, double> expected;  // nH, by listed part number
  for (int row = 8; sheet.count("Touchstone!A" + std::to_string(row)); ++row) {
    std::string pn = sheet.at("Touchstone!A" + std::to_string(row));
    pn = pn.substr(1, pn.size() - 2);
    const auto pieces = sheet.find("Touchstone!E" + std::to_string(row));
    if (pieces != sheet.end() && CellNumber(pieces->second) > 1) {
      pn += "[" + std::to_string(static_cast<int>(CellNumber(pieces->second))) + "]";
    }
    if (!vb::Like(pn, "[JW]*")) continue;
    SCOPED_TRACE(pn);
    ASSERT_TRUE(lines.count(pn)) << "row " << row << " has a list line";
    const std::vector<std::string>& line = lines.at(pn);
    ASSERT_EQ(line.size(), 16u);
    ASSERT_EQ(line[12], "1") << "a file was made";
    const auto record = electrolytics_.find(Catalogued(pn));
    ASSERT_NE(record, electrolytics_.end());
    ASSERT_NE(line[3].front(), '>') << "the resonance lies inside the sweep";
    const double srf = std::stod(line[3]);
    const double nH = SeriesInductance(record->second, srf);
    EXPECT_NEAR(std::stod(line[6]), nH, nH * 2e-3) << "item 7, nH";
    expected[pn] = nH;
  }
  ASSERT_FALSE(expected.empty());

  frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdLinear);
  w.cmdGo.UserClick();
  const std::map<std::string, std::string> book = WorkbookCells(Ckts() + "Linear.xlsx");
  std::set<std::string> rows;
  for (int row = 2; book.count("Linear!A" + std::to_string(row)); ++row) {
    const std::string r = std::to_string(row);
    std::string pn = book.at("Linear!C" + r);
    pn = pn.substr(1, pn.size() - 2);
    SCOPED_TRACE(pn);
    rows.insert(pn);
    const double lser = CellNumber(book.at("Linear!H" + r));
    if (vb::Like(pn, "[JW]*")) {
      ASSERT_TRUE(expected.count(pn));
      EXPECT_NEAR(lser, expected.at(pn), 6e-5 + expected.at(pn) * 2e-3) << "Lser (nH)";
      continue;
    }
    // A ceramic or film part: its ESL, as its catalogue record and its Touchstone file give it.
    const std::string part = Catalogued(pn);
    const double esl = chips_.count(part) ? chips_.at(part).ESLVal : films_.at(part).Inductance;
    EXPECT_NEAR(lser, esl, 6e-5 + esl * 1e-6) << "Lser (nH)";
    const std::string file = Ckts() + "Touchstone/PartList/" + lines.at(pn)[1];
    EXPECT_NEAR(lser, StatedEsl(file), 6e-5 + esl * 5e-3) << file;
  }
  // Every tantalum and aluminium line of 1 uF or more has its row (a part number with a
  // four-digit ending is never listed there).
  for (const auto& [pn, nH] : expected) {
    const bool suffixed = vb::Like(pn, "*####") && !vb::Like(pn, "*E####");
    if (std::stod(lines.at(pn)[15]) >= 1 && !suffixed) {
      EXPECT_TRUE(rows.count(pn)) << pn;
    }
  }
}

}  // namespace
}  // namespace lunor::testing
