// Parts a run cannot make at its conditions. A bias above a part's rating (derated above its
// temperature limit, as the graph window and a request take it) leaves the part out; so does a
// model no file holds. Either way the run marks the part where it keeps its record (its row,
// its line of the Touchstone part list), shows it in the list of omitted parts while it goes on,
// names it in the message at its end, and makes every other part: in every mode, from the data
// files and from the workbook, and in the Cadence and Linear files made from its list.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "batch_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A part of the catalogue: its part number (without a list marker) and its rating.
struct Part {
  std::string pn;
  double ratedV = 0;
};

// A mode of the batch window that models parts.
struct Mode {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  const char* sheet;  // the worksheet of its part-list run
  char column;        // where that run names the file made of a row, or marks it
  bool library;       // its files are libraries of subcircuits
};

// A name a run gives a part's file or subcircuit, as a part number: upper case, without the
// Mentor prefix, the extension, a piece count or a marker, with the tolerance letter (which
// the request form may change) left open.
std::string AsPart(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.rfind("LUNOR_", 0) == 0) name = name.substr(6);
  name = name.substr(0, name.find_first_of(".[*"));
  const std::size_t tolerance = vb::Like(name, "[JW]*") ? 8 : vb::Like(name, "C#*") ? 9 : 0;
  if (tolerance > 0 && name.size() > tolerance) name[tolerance] = '?';
  return name;
}

// The names of the parts a folder's files were made of: the files' own names, or for
// libraries the subcircuits they define.
std::set<std::string> PartsMade(const std::string& folder, bool library) {
  std::set<std::string> made;
  for (const std::string& file : FilesIn(folder)) {
    if (!library) {
      made.insert(AsPart(file));
      continue;
    }
    for (const std::string& line : Lines(vb::ReadAllText(folder + file))) {
      if (line.rfind(".SUBCKT ", 0) != 0) continue;
      made.insert(AsPart(line.substr(8, line.find(' ', 8) - 8)));
    }
  }
  return made;
}

class PartsLeftOutTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  // The parts of the styles in the catalogue, read here without the program's readers: chips
  // of a style in every ceramic file of it, electrolytics of a series.
  std::vector<Part> PartsOf(const std::set<std::string>& styles) const {
    std::map<std::string, double> parts;
    for (const catgen::CatalogueFile& f : catalogue_) {
      for (const std::string& bytes : f.records) {
        std::string pn;
        double rated = 0;
        if (f.recordLength == static_cast<vb::Long>(vb::RecordSize<CermDataRecord>()) &&
            f.name != "CBV.Dat") {
          CermDataRecord r;
          vb::Decode(bytes, r);
          pn = vb::RTrim(r.PartType.str());
          rated = r.RatedVolts;
        } else if (f.name == "Data1.Dat") {
          TantDataRecord r;
          vb::Decode(bytes, r);
          pn = vb::RTrim(r.PartNumber.str());
          rated = r.RatedVolts;
        } else {
          continue;
        }
        // A part number with a marker is one the part list would not hold: left aside.
        if (pn.find_first_of("*#+?( ") != std::string::npos) continue;
        for (const std::string& style : styles) {
          if (vb::Like(pn, style + "*")) parts[pn] = rated;
        }
      }
    }
    std::vector<Part> out;
    for (const auto& [pn, rated] : parts) out.push_back({pn, rated});
    return out;
  }

  // A workbook whose worksheets (every one the runs read) each list every part of the styles,
  // style by style in ascending order, each style's index entry in column I; the parts, and
  // the row of each.
  std::vector<Part> ListInEveryWorksheet(const std::set<std::string>& styles,
                                         std::map<std::string, int>& rowOf) {
    const std::vector<std::string> sheets = {"Touchstone", "S_Param", "Cadence", "NetList",
                                             "Ansoft",     "Mentor",  "Sigrity", "Simplis"};
    std::vector<Part> all;
    vb::xl::Workbook book = vb::xl::Workbook::Create(sheets);
    for (const std::string& name : sheets) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      all.clear();
      int row = 8, index = 8;
      for (const std::string& style : styles) {
        sheet.SetText(index, 9, style);
        sheet.SetNumber(index, 11, row);
        ++index;
        for (const Part& p : PartsOf({style})) {
          sheet.SetText(row, 1, p.pn);
          rowOf[p.pn] = row;
          all.push_back(p);
          ++row;
        }
      }
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
    return all;
  }

  // The mode's form for the source, the styles selected, its Touchstone list asked for.
  frmExcelForm& Prepare(const Mode& mode, vb::Integer source, const std::set<std::string>& styles,
                        const std::string& temperature, const std::string& bias) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(source);
    (w.*(mode.button)).UserClick();
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    if (w.chkXlsRec.Visible()) w.chkXlsRec.SetValue(vb::vbChecked);
    SelectOnly(styles);
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText(bias);
    return w;
  }

  // Go, with what the list of omitted parts showed while the run went on, and the message it
  // ended with (every message but that one is unexpected).
  struct Outcome {
    std::set<std::string> omitted;
    std::string message;
  };
  // The host of such a run: what the list shows is read whenever the run lets events through
  // and when it shows its message.
  class WatchingHost : public EventsHost {
  public:
    std::function<void()> watch;
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
      if (watch) watch();
      return EventsHost::MsgBox(prompt, buttons, title);
    }
  };
  Outcome Go(frmExcelForm& w, bool leavesOut) {
    Outcome out;
    WatchingHost events;
    events.watch = [&] {
      for (vb::Integer i = 0; i < w.lstOvv.ListCount(); ++i) out.omitted.insert(w.lstOvv.List(i));
      EXPECT_TRUE(w.lstOvv.ListCount() == 0 || (w.lstOvv.Visible() && w.lblOvv.Visible()));
    };
    events.act = [&](int) { events.watch(); };
    if (leavesOut) events.ExpectMsgBox("left out", vb::vbOK);
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered()) << "the run named no part it left out";
    for (const auto& entry : events.Log()) {
      if (entry.kind == vb::HeadlessHost::Kind::MsgBox) out.message = entry.text;
    }
    EXPECT_FALSE(w.lstOvv.Visible()) << "the run's list goes with the run";
    return out;
  }

  // Whether the message names the part with the reason given.
  static bool Names(const std::string& message, const std::string& pn, const std::string& why) {
    return message.find(pn + ": " + why) != std::string::npos;
  }

  // A cell of the workbook as the independent reader shows it ("" for an empty one).
  static std::string Cell(const std::map<std::string, std::string>& cells, const std::string& sheet,
                          char column, int row) {
    const auto it = cells.find(sheet + "!" + column + std::to_string(row));
    return it == cells.end() ? std::string() : it->second;
  }
};

// ---- A bias above a part's rating, in every mode ------------------------------------------

// Chips, aluminium and tantalum parts of ratings below and above the runs' bias.
const std::set<std::string> kStyles = {"C0402", "J358", "W610"};

class EveryModeTest : public PartsLeftOutTest,
                      public ::testing::WithParamInterface<std::tuple<Mode, vb::Integer>> {};

// At 16 V the parts rated below it are left out, those rated 16 V (the bias at the rating) and
// above are made, wherever they stand among the others.
TEST_P(EveryModeTest, APartRatedBelowTheBiasIsLeftOutAndNamedAndTheRestAreMade) {
  const auto& [mode, source] = GetParam();
  std::map<std::string, int> rowOf;
  const std::vector<Part> all = ListInEveryWorksheet(kStyles, rowOf);
  std::set<std::string> over, atRating;
  for (const Part& p : all) {
    if (p.ratedV < 16) over.insert(p.pn);
    if (p.ratedV == 16) atRating.insert(p.pn);
  }
  ASSERT_FALSE(over.empty());
  ASSERT_FALSE(atRating.empty());
  ASSERT_LT(over.size(), all.size());

  frmExcelForm& w = Prepare(mode, source, kStyles, "25", "16");
  const std::string folder = w.txtPath.Text();
  const Outcome run = Go(w, true);
  const std::string where =
      std::string(mode.name) + (source == 0 ? " from the workbook" : " from the data files");

  // Every part either made or left out, never both.
  const std::set<std::string> made = PartsMade(folder, mode.library);
  for (const Part& p : all) {
    const bool isOver = over.count(p.pn) != 0;
    EXPECT_EQ(made.count(AsPart(p.pn)) != 0, !isOver)
        << where << ": " << p.pn << " rated " << p.ratedV;
  }
  EXPECT_EQ(run.omitted, over) << where;
  // The message names each (a run from the data files names its first 30 and counts the rest).
  std::size_t named = 0;
  for (const std::string& pn : over) {
    if (Names(run.message, pn, "the bias of 16 V is above the ")) ++named;
  }
  const bool counted = source == 1 && over.size() > 30;
  EXPECT_EQ(named, counted ? 30u : over.size()) << where << ": " << run.message;
  if (counted) {
    EXPECT_NE(run.message.find("... and " + std::to_string(over.size() - 30) + " more."),
              std::string::npos)
        << where << ": " << run.message;
  }

  if (source == 0) {
    // Each row: its file's name, or the mark of a part without one.
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    for (const Part& p : all) {
      const std::string cell = Cell(cells, mode.sheet, mode.column, rowOf[p.pn]);
      if (over.count(p.pn)) {
        EXPECT_EQ(cell, "'--No File--'") << where << ": row of " << p.pn;
      } else {
        EXPECT_FALSE(cell.empty() || cell == "'--No File--'") << where << ": row of " << p.pn;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EveryModeTest,
    ::testing::Combine(
        ::testing::Values(Mode{"Touchstone", &frmExcelForm::cmdTouchstone, "Touchstone", 'B',
                               false},
                          Mode{"SParameters", &frmExcelForm::cmdSParm, "S_Param", 'B', false},
                          Mode{"NetList", &frmExcelForm::cmdNetlist, "NetList", 'B', false},
                          Mode{"Ansoft", &frmExcelForm::cmdAnsoft, "Ansoft", 'B', false},
                          Mode{"Mentor", &frmExcelForm::cmdMentor, "Mentor", 'B', false},
                          Mode{"Sigrity", &frmExcelForm::cmdSigrity, "Sigrity", 'B', false},
                          Mode{"Simplis", &frmExcelForm::cmdSimplis, "Simplis", 'B', false},
                          Mode{"NetListLibrary", &frmExcelForm::cmdNetLib, "NetList", 'C', true}),
        ::testing::Values(vb::Integer{0}, vb::Integer{1})),
    [](const ::testing::TestParamInfo<std::tuple<Mode, vb::Integer>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 0 ? "FromTheWorkbook" : "FromTheDataFiles");
    });

// ---- The S-parameter run's columns ----------------------------------------------------------

// The S-parameter run from the workbook names its shunt files in column B and its series files
// in C (while file names are recorded); the row of a part it leaves out says "--No File--" in
// the column of the run's files whether or not names are recorded, as every run marks such a
// row, and the other column is left as it was.
TEST_F(PartsLeftOutTest, TheSParameterRunMarksAPartLeftOutInTheColumnOfItsFiles) {
  const Mode sParam{"SParameters", &frmExcelForm::cmdSParm, "S_Param", 'B', false};
  for (const bool series : {false, true}) {
    for (const bool record : {true, false}) {
      const std::string at = std::string(series ? "series" : "shunt") +
                             (record ? ", names recorded" : ", names not recorded");
      SCOPED_TRACE(at);
      std::map<std::string, int> rowOf;
      const std::vector<Part> all = ListInEveryWorksheet({"W610"}, rowOf);
      frmExcelForm& w = Prepare(sParam, 0, {"W610"}, "25", "16");
      if ((SeriesMode != 0) != series) w.chkSeries.UserClick();
      ASSERT_EQ(SeriesMode != 0, series);
      ASSERT_NE(w.txtPath.Text().find(series ? "/Series/" : "/Shunt/"), std::string::npos);
      w.chkXlsRec.SetValue(record ? vb::vbChecked : vb::vbUnchecked);
      const Outcome run = Go(w, true);
      const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
      const char files = series ? 'C' : 'B';
      const char other = series ? 'B' : 'C';
      std::size_t over = 0;
      for (const Part& p : all) {
        const int row = rowOf[p.pn];
        const std::string cell = Cell(cells, "S_Param", files, row);
        EXPECT_EQ(Cell(cells, "S_Param", other, row), "") << p.pn;
        if (p.ratedV < 16) {
          ++over;
          EXPECT_EQ(cell, "'--No File--'") << p.pn;
          EXPECT_TRUE(Names(run.message, p.pn, "the bias of 16 V is above the ")) << p.pn;
        } else if (record) {
          EXPECT_EQ(cell, "'" + p.pn + ".s2p'") << p.pn;
        } else {
          EXPECT_EQ(cell, "") << p.pn;
        }
      }
      EXPECT_GT(over, 0u);
      EXPECT_LT(over, all.size());
    }
  }
}

// ---- The Touchstone list, and the Cadence and Linear files made from it ----------------------

const Mode kTouchstone{"Touchstone", &frmExcelForm::cmdTouchstone, "Touchstone", 'B', false};

// A part left out has the line of a failed part with the reason, no line gives a ripple limit
// below zero; the Cadence run makes no files of such a part (its row says so), and the Linear
// workbook has no row of it.
TEST_F(PartsLeftOutTest, TheListMarksThePartsLeftOutAndCadenceAndLinearFollowIt) {
  std::map<std::string, int> rowOf;
  const std::vector<Part> all = ListInEveryWorksheet(kStyles, rowOf);
  for (const vb::Integer source : {vb::Integer{0}, vb::Integer{1}}) {
    const std::string from = source == 0 ? "from the workbook" : "from the data files";
    Go(Prepare(kTouchstone, source, kStyles, "25", "16"), true);
    const std::string list =
        Ckts() + (source == 0 ? "Touchstone_PartList.Dat" : "Touchstone_Seed.Dat");
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& line : CsvRows(list)) {
      ASSERT_EQ(line.size(), 16u) << from;
      lines[line[0]] = line;
    }
    std::set<std::string> over;
    for (const Part& p : all) {
      ASSERT_TRUE(lines.count(p.pn)) << from << ": " << p.pn << " has no line";
      const std::vector<std::string>& line = lines[p.pn];
      if (p.ratedV < 16) {
        over.insert(p.pn);
        EXPECT_EQ(line[1], "--No File--") << from << ": " << p.pn;
        EXPECT_EQ(line[14], "1") << from << ": " << p.pn;
        EXPECT_EQ(line[10].rfind("the bias of 16 V is above the " +
                                     vb::CStr(static_cast<float>(p.ratedV)) + " V it takes at 25",
                                 0),
                  0u)
            << from << ": " << line[10];
      } else {
        EXPECT_EQ(line[12], "1") << from << ": " << p.pn << " made";
        EXPECT_GE(std::stod(line[5]), 0) << from << ": " << p.pn << "'s ripple limit";
      }
    }

    // Cadence: the chips' files of the parts made, none of those left out; from the workbook
    // the rows of those left out (and of the tantalum and aluminium parts) are named.
    frmExcelForm& w = CadenceMode(source);
    SelectOnly({"C0402"});
    if (source == 0) {
      host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:", vb::vbOK, "Part List.xlsx");
    }
    w.cmdGo.UserClick();
    ASSERT_TRUE(host_.AllAnswered()) << from;
    if (source == 0) {
      const std::string message = host_.Log().back().text;
      for (const Part& p : all) {
        const std::string row = "Row " + std::to_string(rowOf[p.pn]) + ": " + p.pn + ": ";
        std::string why;
        if (vb::Like(p.pn, "[JW]*")) {
          why = "tantalum and aluminium parts get no Cadence files";
        } else if (over.count(p.pn)) {
          why = "no model in Touchstone_PartList.Dat (the bias of 16 V is above the " +
                vb::CStr(static_cast<float>(p.ratedV)) + " V it takes at 25";
        }
        EXPECT_EQ(message.find(row + why) != std::string::npos, !why.empty()) << p.pn << "\n" << message;
      }
    }
    const std::set<std::string> files =
        AllFilesBelow(fs::path(Ckts()) / "Cadence" / (source == 0 ? "PartList" : "Seed"));
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    for (const Part& p : all) {
      if (!vb::Like(p.pn, "C0402*")) continue;
      std::string device = vb::LCase(p.pn) + ".txt";
      const bool hasDevice = std::any_of(files.begin(), files.end(), [&](const std::string& f) {
        return f == device ||
               (f.size() > device.size() &&
                f.compare(f.size() - device.size() - 1, std::string::npos, "/" + device) == 0);
      });
      EXPECT_EQ(hasDevice, !over.count(p.pn)) << from << ": Cadence device file of " << p.pn;
      if (source == 0) {
        const std::string cell = Cell(cells, "Cadence", 'B', rowOf[p.pn]);
        EXPECT_EQ(cell == "'--No File--'", over.count(p.pn) != 0)
            << from << ": " << p.pn << " " << cell;
      }
    }

    // Linear: no row of a part left out, no ripple limit below zero.
    w.cmdQuit.UserClick();
    frmExcelForm& linear = OpenWindow();
    linear.cmdLinear.UserClick();
    ChooseSource(source);
    linear.cmdGo.UserClick();
    const std::map<std::string, std::string> book = WorkbookCells(Ckts() + "Linear.xlsx");
    int rows = 0;
    for (int r = 2; book.count("Linear!A" + std::to_string(r)); ++r) {
      const std::string pn = Cell(book, "Linear", 'C', r);
      EXPECT_FALSE(over.count(pn.substr(1, pn.size() - 2))) << from << ": Linear row of " << pn;
      EXPECT_GE(std::stod(Cell(book, "Linear", 'F', r)), 0) << from << ": ripple of " << pn;
      ++rows;
    }
    EXPECT_GT(rows, 0) << from;
    linear.cmdQuit.UserClick();
  }
}

// ---- A model no file holds -------------------------------------------------------------------

// Far beyond an electrolytic's temperature range its leakage resistance outgrows what a file
// holds (it once stood at 0 and shorted the ladder out, and the files were written): at
// 3500 \xB0C the Touchstone and netlist runs leave every tantalum and aluminium part out, show
// and name each with the model's reason, and go on to the chips, some of whose models a file
// still holds there.
TEST_F(PartsLeftOutTest, AModelNoFileHoldsLeavesItsPartOutAndTheRunGoesOn) {
  std::map<std::string, int> rowOf;
  const std::vector<Part> all = ListInEveryWorksheet(kStyles, rowOf);
  std::set<std::string> electrolytics;
  for (const Part& p : all) {
    if (vb::Like(p.pn, "[JW]*")) electrolytics.insert(p.pn);
  }
  ASSERT_FALSE(electrolytics.empty());
  ASSERT_LT(electrolytics.size(), all.size());
  const Mode netList{"NetList", &frmExcelForm::cmdNetlist, "NetList", 'B', false};
  for (const Mode& mode : {kTouchstone, netList}) {
    SCOPED_TRACE(mode.name);
    frmExcelForm& w = Prepare(mode, 1, kStyles, "3500", "0");
    const std::string folder = w.txtPath.Text();
    const Outcome run = Go(w, true);
    // Every part made or left out, never both; every electrolytic left out; some chips made.
    const std::set<std::string> made = PartsMade(folder, false);
    std::size_t chipsMade = 0;
    for (const Part& p : all) {
      const bool isMade = made.count(AsPart(p.pn)) != 0;
      EXPECT_NE(isMade, run.omitted.count(p.pn) != 0) << p.pn;
      if (electrolytics.count(p.pn)) {
        EXPECT_TRUE(run.omitted.count(p.pn)) << p.pn;
      }
      if (isMade && !electrolytics.count(p.pn)) ++chipsMade;
    }
    EXPECT_GT(chipsMade, 0u);
    std::size_t named = 0;
    for (const std::string& pn : electrolytics) {
      if (Names(run.message, pn, "at 3500\xB0" "C the model of " + pn + " gives R")) ++named;
    }
    EXPECT_EQ(named, std::min<std::size_t>(electrolytics.size(), 30)) << run.message;
  }
}

// ---- The bias against the rating derated with the temperature -------------------------------

// Each part of a tantalum series is made exactly when the run's bias is at most what it takes at
// the run's temperature: its rating, and above 85 °C a third of it less over 40 °C (10.72 V of a
// 16 V part at 125 °C). The edges are made: a bias at the (derated) rating, a bias of 0.
TEST_F(PartsLeftOutTest, ATantalumIsMadeUpToItsDeratedRating) {
  const std::vector<Part> parts = PartsOf({"W610"});
  ASSERT_FALSE(parts.empty());
  const struct {
    int temperature;
    const char* bias;
  } cases[] = {{25, "30"}, {25, "16"}, {25, "0"}, {125, "15"}, {125, "10.72"}, {125, "0"}};
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.temperature) + " C, " + c.bias + " V";
    fs::remove_all(folder_ / "CKTs" / "Touchstone" / "Seed");
    fs::create_directories(folder_ / "CKTs" / "Touchstone" / "Seed");
    const float bias = std::stof(c.bias);
    std::set<std::string> made;
    for (const Part& p : parts) {
      double takes = std::round(p.ratedV * 100) / 100;
      if (c.temperature > 85) {
        takes = std::min(takes, p.ratedV * (1 - 0.33 * (c.temperature - 85) / 40));
      }
      if (bias <= static_cast<float>(takes)) made.insert(p.pn);
    }
    const bool leavesOut = made.size() < parts.size();
    if (std::string(c.bias) == "10.72") {
      EXPECT_TRUE(made.count("W610D106M016AT")) << "a 16 V part at its derated rating";
    }
    frmExcelForm& w = Prepare(kTouchstone, 1, {"W610"}, std::to_string(c.temperature), c.bias);
    const Outcome run = Go(w, leavesOut);
    std::set<std::string> files;
    for (const std::string& f : FilesIn(Ckts() + "Touchstone/Seed/"))
      files.insert(f.substr(0, f.size() - 4));
    EXPECT_EQ(files, made) << at;
    for (const auto& line : CsvRows(Ckts() + "Touchstone_Seed.Dat")) {
      ASSERT_EQ(line.size(), 16u);
      EXPECT_EQ(line[12] == "1", made.count(line[0]) != 0) << at << ": " << line[0];
      if (line[0] == "W610D106M016AT" && std::string(c.bias) == "15") {
        EXPECT_EQ(line[10].rfind("the bias of 15 V is above the 10.72 V it takes at 125", 0), 0u)
            << line[10];
      }
      if (line[12] == "1") {
        EXPECT_GE(std::stod(line[5]), 0) << at << ": ripple limit of " << line[0];
      } else {
        EXPECT_NE(line[10].find("V it takes at " + std::to_string(c.temperature)),
                  std::string::npos)
            << at << ": " << line[10];
      }
    }
    EXPECT_EQ(run.omitted.size(), parts.size() - made.size()) << at;
  }
}

}  // namespace
}  // namespace lunor::testing
