// The seed workbooks the build writes into the program folder, walked row by row with an
// independent reader (openpyxl): every part row's "Cap (pF)" is the capacitance its part
// number's code names, the chips' codes ending in 8 and 9 included (0.01 and 0.1 times the two
// digits), and its "Cap (nF)" is that cell divided by 1000.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace lunor::testing {
namespace {

// The capacitance (pF) of a three-digit code: two significant digits and a multiplier digit,
// which on a ceramic chip divides for 8 and 9.
double CodePF(const std::string& code, bool chip) {
  const double m = std::stoi(code.substr(0, 2));
  const int d = code[2] - '0';
  if (chip && d == 8) return m / 100;
  if (chip && d == 9) return m / 10;
  return m * std::pow(10.0, d);
}

// The code a part number carries: after its blank or "_" for the leaded films, else at
// characters 7 to 9 (chips, military chips) or 6 to 8 (electrolytics, QB films).
std::string CodeOf(const std::string& pn) {
  const std::size_t sep = pn.find_first_of(" _");
  if (sep != std::string::npos) return pn.substr(sep + 1, 3);
  if (pn[0] == 'W' || pn[0] == 'J' || pn[0] == 'Q') return pn.substr(5, 3);
  return pn.substr(6, 3);
}

struct SeedRow {
  std::string book, sheet, pn, k;
  int row = 0;
  double b = 0;
};

TEST(SeedCapacitance, EveryRowsCapacitanceIsThatOfItsPartNumbersCode) {
  const ToolResult r = RunTool(
      {"/usr/bin/python3", "-c",
       "import sys, openpyxl\n"
       "for path in sys.argv[1:]:\n"
       "    for ws in openpyxl.load_workbook(path).worksheets:\n"
       "        for row in ws.iter_rows():\n"
       "            if len(row) < 15 or not isinstance(row[1].value, (int, float)):\n"
       "                continue\n"
       "            pn = row[13].value or row[14].value\n"
       "            print(path.rsplit('/', 1)[1], ws.title, row[0].row, pn, repr(row[1].value),\n"
       "                  row[10].value, sep='\\x1f')\n",
       std::string(LUNOR_PROGRAM_DIR) + "/Spice_Seed_MLC.xlsx",
       std::string(LUNOR_PROGRAM_DIR) + "/Spice_Seed_Ta.xlsx",
       std::string(LUNOR_PROGRAM_DIR) + "/Spice_Seed_Film.xlsx"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<SeedRow> rows;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, '\x1f');) f.push_back(c);
    ASSERT_EQ(f.size(), 6u) << line;
    rows.push_back({f[0], f[1], f[3], f[5], std::stoi(f[2]), std::stod(f[4])});
  }
  bool anyNine = false;
  for (const SeedRow& s : rows) {
    SCOPED_TRACE(s.book + " " + s.sheet + " row " + std::to_string(s.row) + " " + s.pn);
    const std::string code = CodeOf(s.pn);
    const bool chip = s.book == "Spice_Seed_MLC.xlsx";
    const double pF = CodePF(code, chip);
    EXPECT_NEAR(s.b, pF, pF * 1e-6) << "Cap (pF) of code " << code;
    EXPECT_EQ(s.k, "=B" + std::to_string(s.row) + "/1000") << "Cap (nF)";
    anyNine = anyNine || (chip && code[2] == '9');
  }
  EXPECT_TRUE(anyNine) << "the walk met chips below 10 pF (codes ending in 9)";
  for (const char* book : {"Spice_Seed_MLC.xlsx", "Spice_Seed_Ta.xlsx", "Spice_Seed_Film.xlsx"}) {
    bool seen = false;
    for (const SeedRow& s : rows) seen = seen || s.book == book;
    EXPECT_TRUE(seen) << book << " has part rows";
  }
}

}  // namespace
}  // namespace lunor::testing
