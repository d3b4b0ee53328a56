// The runs from the sample part-list workbook, over every row of its worksheets, with the full
// catalogue: each file a run writes names and models the part of its own row. The workbook is
// read back by openpyxl, the Touchstone files as text against the catalogue's own records, and
// the netlists and libraries by ngspice against the program's impedance of the row's part.
#include <cmath>
#include <fstream>
#include <sstream>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A row of a worksheet: its number, its part number and its pieces in parallel.
struct ListRow {
  int row = 0;
  std::string pn;
  int pieces = 1;
};

class PartListRowsTest : public ShippedListTest {
protected:
  void SetUp() override {
    ShippedListTest::SetUp();
    for (const auto& [pn, r] : chips_) esl_[pn] = r.ESLVal;
    for (const auto& [pn, r] : electrolytics_) esl_[pn] = r.Esl;
    cells_ = WorkbookCells(PartListPath());
  }

  std::string Cell(const std::map<std::string, std::string>& cells, const std::string& sheet,
                   char column, int row) const {
    const auto it = cells.find(sheet + "!" + column + std::to_string(row));
    if (it == cells.end()) return "";
    std::string v = it->second;
    if (v.size() >= 2 && v.front() == '\'') v = v.substr(1, v.size() - 2);
    return v;
  }

  // The part-number rows of a worksheet, from row 8 down to the first empty one.
  std::vector<ListRow> Rows(const std::string& sheet) const {
    std::vector<ListRow> rows;
    for (int r = 8;; ++r) {
      const std::string pn = Cell(cells_, sheet, 'A', r);
      if (pn.empty()) break;
      const std::string pieces = Cell(cells_, sheet, 'E', r);
      rows.push_back({r, pn, pieces.empty() ? 1 : static_cast<int>(std::stod(pieces))});
    }
    return rows;
  }

  // The window in a mode, on the workbook, every style of the worksheet selected.
  frmExcelForm& Run(vb::CommandButton frmExcelForm::*mode) {
    frmExcelForm& w = OpenWindow();
    ChooseSource(0);
    w.chkType(2).SetValue(vb::vbChecked);
    (w.*mode).UserClick();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) w.lstLibrary.SetSelected(i, true);
    return w;
  }

  // Whether a name a file gives its part is the row's part: the same part number (a W616 row's
  // too, though its model is the W610 part's), whatever the tolerance letter the request form
  // carries (ninth character of a tantalum, tenth of a chip), without its pieces, its list
  // marker or a dialect's "Lunor_" before it.
  static bool SamePart(std::string named, std::string pn) {
    if (named.rfind("Lunor_", 0) == 0) named = named.substr(6);
    for (std::string* s : {&named, &pn}) {
      *s = s->substr(0, s->find_first_of("[*"));
      if (s->size() > 14) s->resize(14);
      const std::size_t tolerance = vb::Like(*s, "[JW]*") ? 8 : vb::Like(*s, "C#*") ? 9 : 0;
      if (tolerance > 0 && s->size() > tolerance) (*s)[tolerance] = '?';
    }
    return named == pn;
  }

  // The number after `label` in a text, in nanohenries when followed by "pH", "nH" or "uH".
  static double NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return NAN;
    std::size_t used = 0;
    const double v = std::stod(text.substr(at + label.size()), &used);
    const char unit = text[at + label.size() + used];
    return unit == 'p' ? v / 1000 : unit == 'u' ? v * 1000 : v;
  }

  // A Touchstone file's stated ESL is the catalogue's for the row's part.
  void ExpectEslOfRow(const std::string& text, const std::string& label, const ListRow& r,
                      const std::string& file) {
    const auto it = esl_.find(Catalogued(r.pn));
    if (it == esl_.end()) return;  // film parts: the model adjusts the data's inductance
    EXPECT_NEAR(NumberAfter(text, label), it->second, it->second * 0.005)
        << file << " of row " << r.row << " (" << r.pn << ")";
  }

  // The program's |Z| of each row's part at its centre frequency, by a request of the part
  // number as the row gives it.
  double ProgramZ(const ListRow& r, double hz) {
    const std::string key = r.pn + "@" + vb::CStr(hz) + "x" + std::to_string(r.pieces);
    const auto it = programZ_.find(key);
    if (it != programZ_.end()) return it->second;
    const ModelPoint p = ProgramPoint(r.pn, hz, r.pieces);
    return programZ_[key] = p.z;
  }

  // ngspice, given every subcircuit of the run at once in one deck (one analysis per centre
  // frequency), finds for each the program's |Z| of the part of its row within 1 %. The rows
  // name their parts apart (a W616 row's part is not its W610 namesake's), so no subcircuit is
  // defined twice.
  struct Judged {
    std::string file;
    std::string subcircuit;
    double hz;
    ListRow row;
  };
  void ExpectSpiceFindsTheRowsParts(const std::vector<Judged>& judged, const std::string& what) {
    ASSERT_FALSE(judged.empty()) << what;
    std::map<std::string, int> rowOf;
    std::vector<std::size_t> all;
    for (std::size_t k = 0; k < judged.size(); ++k) {
      const auto [at, added] = rowOf.emplace(vb::UCase(judged[k].subcircuit), judged[k].row.row);
      EXPECT_TRUE(added) << what << ": " << judged[k].subcircuit << " of row "
                         << judged[k].row.row << " is also the subcircuit of row " << at->second;
      all.push_back(k);
    }
    RunBench(judged, all, what);
  }

  void RunBench(const std::vector<Judged>& judged, const std::vector<std::size_t>& ks,
                const std::string& what) {
    const std::string bench = (folder_ / "rows.cir").string();
    {
      std::ofstream out(bench, std::ios::binary);
      out << "rows of " << what << "\n";
      std::set<std::string> included;
      for (const std::size_t k : ks) {
        if (included.insert(judged[k].file).second) out << ".include \"" << judged[k].file << "\"\n";
      }
      for (const std::size_t k : ks) {
        out << "I" << k << " 0 n" << k << " DC 0 AC 1\n"
            << "X" << k << " n" << k << " 0 " << judged[k].subcircuit << "\n";
      }
      out << ".control\n";
      std::map<double, std::vector<std::size_t>> byFrequency;
      for (const std::size_t k : ks) byFrequency[judged[k].hz].push_back(k);
      for (const auto& [hz, each] : byFrequency) {
        out << "ac lin 1 " << hz << " " << hz << "\n";
        for (const std::size_t k : each) out << "print vm(n" << k << ")\n";
      }
      out << ".endc\n.end\n";
    }
    const ToolResult r = RunTool({"ngspice", "-b", bench}, folder_.string());
    EXPECT_EQ(r.output.find("redefinition"), std::string::npos) << what << "\n" << r.output;
    std::map<std::size_t, double> found;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
      const std::size_t open = line.find("vm(n");
      const std::size_t eq = line.find(" = ");
      if (open != 0 || eq == std::string::npos) continue;
      found[std::stoul(line.substr(open + 4))] = std::stod(line.substr(eq + 3));
    }
    for (const std::size_t k : ks) {
      const Judged& j = judged[k];
      ASSERT_TRUE(found.count(k)) << j.file << " " << j.subcircuit << "\n" << r.output;
      EXPECT_NEAR(found[k] / ProgramZ(j.row, j.hz), 1.0, 0.01)
          << what << ": " << j.file << " (" << j.subcircuit << ") of row " << j.row.row << " ("
          << j.row.pn << ") at " << j.hz << " Hz";
    }
  }

  // The centre frequency a netlist states: "Center Freq@ 1.000MHz".
  static double CentreOf(const std::string& text) {
    const std::size_t at = text.find("Center Freq@ ");
    if (at == std::string::npos) return NAN;
    std::size_t used = 0;
    const double v = std::stod(text.substr(at + 13), &used);
    const char unit = text[at + 13 + used];
    return v * (unit == 'G' ? 1e9 : unit == 'M' ? 1e6 : unit == 'k' ? 1e3 : 1);
  }

  std::map<std::string, std::string> cells_;
  std::map<std::string, float> esl_;
  std::map<std::string, double> programZ_;
};

TEST_F(PartListRowsTest, TouchstoneAndSParameterFilesHoldThePartOfTheirRow) {
  frmExcelForm& w = Run(&frmExcelForm::cmdTouchstone);
  w.chkTouchstone.SetValue(vb::vbChecked);  // the list file too
  w.cmdGo.UserClick();
  const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  const std::string folder = Ckts() + "Touchstone/PartList/";
  int files = 0;
  for (const ListRow& r : Rows("Touchstone")) {
    const std::string name = Cell(after, "Touchstone", 'B', r.row);
    // Every row of the sample is a part of the catalogue: each gets its file.
    EXPECT_TRUE(!name.empty() && name != "--No File--") << "row " << r.row << " (" << r.pn << ")";
    if (name.empty() || name == "--No File--") continue;
    ++files;
    const std::string text = vb::ReadAllText(folder + name);
    // The part number the file states, without its pieces.
    const std::size_t at = text.find("! Part No.'");
    ASSERT_NE(at, std::string::npos) << name;
    std::string stated = text.substr(at + 11, text.find('\'', at + 11) - at - 11);
    stated = stated.substr(0, stated.find('['));
    EXPECT_TRUE(SamePart(stated, r.pn)) << name << " states " << stated << ", its row " << r.row
                                        << " holds " << r.pn;
    ExpectEslOfRow(text, ", ESL ", r, name);
  }
  EXPECT_GT(files, 100);
  // The list file names each file with the part of its row.
  std::map<std::string, std::string> partOfFile;
  for (const ListRow& r : Rows("Touchstone")) {
    partOfFile[Cell(after, "Touchstone", 'B', r.row)] = r.pn;
  }
  for (const std::vector<std::string>& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) {
    ASSERT_EQ(line.size(), 16u);
    if (line[1] == "--No File--") {
      EXPECT_FALSE(line[10].empty()) << line[0] << ": a failed line says why";
      continue;
    }
    ASSERT_TRUE(partOfFile.count(line[1])) << line[1];
    EXPECT_TRUE(SamePart(line[0], partOfFile[line[1]])) << line[1] << " listed as " << line[0];
  }

  Run(&frmExcelForm::cmdSParm).cmdGo.UserClick();
  const std::map<std::string, std::string> sParam = WorkbookCells(PartListPath());
  files = 0;
  for (const ListRow& r : Rows("S_Param")) {
    const std::string name = Cell(sParam, "S_Param", 'B', r.row);
    EXPECT_TRUE(!name.empty() && name != "--No File--") << "row " << r.row << " (" << r.pn << ")";
    if (name.empty() || name == "--No File--") continue;
    ++files;
    ExpectEslOfRow(vb::ReadAllText(Ckts() + "S_Parm/Shunt/PartList/" + name), "ESL: ", r, name);
  }
  EXPECT_GT(files, 100);
}

// The netlist dialects and the library, judged by ngspice against the row's own part.
struct NetListMode {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  const char* sheet;
  const char* folder;
  char column;  // where the run names the file of a row
};

void PrintTo(const NetListMode& m, std::ostream* out) { *out << m.name; }

class PartListNetListRowsTest : public PartListRowsTest,
                                public ::testing::WithParamInterface<NetListMode> {};

TEST_P(PartListNetListRowsTest, EveryFileModelsThePartOfItsRow) {
  const NetListMode& m = GetParam();
  frmExcelForm& w = Run(m.button);
  const bool library = m.button == &frmExcelForm::cmdNetLib;
  if (library) w.chkXlsRec.SetValue(vb::vbChecked);
  w.optFileType(0).SetValue(true);
  w.optFileStop(1).SetValue(true);
  w.cmdGo.UserClick();

  const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  const std::string folder = Ckts() + m.folder;
  std::vector<Judged> judged;
  std::map<std::string, std::vector<std::string>> namesOfLibrary;
  for (const ListRow& r : Rows(m.sheet)) {
    const std::string name = Cell(after, m.sheet, m.column, r.row);
    EXPECT_TRUE(!name.empty() && name != "--No File--")
        << m.name << ": row " << r.row << " (" << r.pn << ") got no file";
    if (name.empty() || name == "--No File--") continue;
    std::string path = folder + name;
    std::string text = vb::ReadAllText(path);
    std::string subcircuit;
    if (library) {
      // The library's subcircuit of the row: its name begins with the row's part number.
      for (const std::string& s : Subcircuits(path)) {
        if (SamePart(s, r.pn)) subcircuit = s;
      }
      ASSERT_FALSE(subcircuit.empty()) << name << " holds no subcircuit of row " << r.row << " ("
                                       << r.pn << ")";
      const std::size_t at = text.find(".SUBCKT " + subcircuit + " ");
      text = text.substr(at, text.find(".ENDS", at) - at);
    } else {
      const std::vector<std::string> names = Subcircuits(path);
      ASSERT_EQ(names.size(), 1u) << name;
      subcircuit = names[0];
      if (text.find(".ENDS") == std::string::npos) {
        // A subcircuit its file's ".END" closes: closed as ngspice takes it.
        path = (folder_ / ("closed" + std::to_string(r.row) + ".ckt")).string();
        vb::WriteAllText(vb::OutputPath(path), text.substr(0, text.rfind(".END")) + ".ENDS\r\n");
      }
    }
    EXPECT_TRUE(SamePart(subcircuit, r.pn)) << name << " names " << subcircuit << ", its row "
                                            << r.row << " holds " << r.pn;
    const double hz = CentreOf(text);
    ASSERT_FALSE(std::isnan(hz)) << name;
    judged.push_back({path, subcircuit, hz, r});
  }
  EXPECT_GT(judged.size(), 100u) << m.name;
  ExpectSpiceFindsTheRowsParts(judged, m.name);
}

INSTANTIATE_TEST_SUITE_P(
    EachRun, PartListNetListRowsTest,
    ::testing::Values(
        NetListMode{"NetList", &frmExcelForm::cmdNetlist, "NetList", "NetList/PartList/", 'B'},
        NetListMode{"Ansoft", &frmExcelForm::cmdAnsoft, "Ansoft", "Ansoft/PartList/", 'B'},
        NetListMode{"Mentor", &frmExcelForm::cmdMentor, "Mentor", "Mentor/PartList/", 'B'},
        NetListMode{"Sigrity", &frmExcelForm::cmdSigrity, "Sigrity", "Sigrity/PartList/", 'B'},
        NetListMode{"Simplis", &frmExcelForm::cmdSimplis, "Simplis", "Simplis/PartList/", 'B'},
        NetListMode{"Library", &frmExcelForm::cmdNetLib, "NetList",
                    "NetList/Library PartList/", 'C'}),
    [](const ::testing::TestParamInfo<NetListMode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lunor::testing
