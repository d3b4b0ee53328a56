// The shipped part list and whole series of the full catalogue at conditions some of their parts
// cannot take: a bias above a part's rating leaves it out, a temperature at which a part's model
// gives values no file holds makes no file of it; the run marks and names each such part and
// goes on with every other, and its Touchstone part list is written whole. The list is read back
// by the csv module, the workbooks by openpyxl, the files as text.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class ShippedConditionsTest : public ShippedListTest {
protected:
  // A text the csv reader gave (UTF-8) as the program holds it: its degree sign one byte.
  static std::string Cp1252(std::string text) {
    for (std::size_t at; (at = text.find("\xC2\xB0")) != std::string::npos;)
      text.replace(at, 2, "\xB0");
    return text;
  }

  // The rating of a listed part from its catalogue record.
  double Rating(const std::string& listed) const {
    const std::string pn = Catalogued(listed);
    if (chips_.count(pn)) return chips_.at(pn).RatedVolts;
    if (electrolytics_.count(pn)) return electrolytics_.at(pn).RatedVolts;
    if (films_.count(pn)) return films_.at(pn).RatedVolts;
    ADD_FAILURE() << listed << " is not in the catalogue";
    return NAN;
  }

  // The rows of the "Touchstone" worksheet: row number and listed part number (with its
  // pieces), from row 8 down to the first empty one.
  std::vector<std::pair<int, std::string>> TouchstoneRows(
      const std::map<std::string, std::string>& cells) const {
    std::vector<std::pair<int, std::string>> rows;
    for (int row = 8; cells.count("Touchstone!A" + std::to_string(row)); ++row) {
      std::string pn = CellText(cells.at("Touchstone!A" + std::to_string(row)));
      const auto pieces = cells.find("Touchstone!E" + std::to_string(row));
      if (pieces != cells.end() && CellNumber(pieces->second) > 1) {
        pn += "[" + std::to_string(static_cast<int>(CellNumber(pieces->second))) + "]";
      }
      rows.emplace_back(row, pn);
    }
    return rows;
  }

  // The Touchstone run over the whole workbook at these conditions, the message it ends with
  // expected (the rows it left out); the list's lines by part number.
  std::map<std::string, std::vector<std::string>> TouchstoneRunAt(const std::string& temperature,
                                                                  const std::string& bias,
                                                                  std::string& message) {
    frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText(bias);
    host_.ExpectMsgBox("Rows of the worksheet \"Touchstone\" were left out:", vb::vbOK,
                       "Part List.xlsx");
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    message = host_.Log().empty() ? "" : host_.Log().back().text;
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) lines[line[0]] = line;
    return lines;
  }
};

// At 30 V every row of a part rated below 30 V (W610A105M016AT, W610D106M016AT, ...) says
// "--No File--", its line is a failed one with the reason and its row is named; every other
// row has its file, headed with the bias, and no line or Linear row gives a ripple limit below
// zero.
TEST_F(ShippedConditionsTest, ThePartListAt30VoltsMakesOnlyThePartsRatedForIt) {
  std::string message;
  const auto lines = TouchstoneRunAt("25", "30", message);
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const auto rows = TouchstoneRows(cells);
  ASSERT_FALSE(rows.empty());
  std::set<std::string> over;
  bool madeAfterOver = false;
  for (const auto& [row, pn] : rows) {
    SCOPED_TRACE(pn);
    ASSERT_TRUE(lines.count(pn)) << "row " << row << " has its line";
    const std::vector<std::string>& line = lines.at(pn);
    ASSERT_EQ(line.size(), 16u);
    const std::string cell = CellText(cells.at("Touchstone!B" + std::to_string(row)));
    if (Rating(pn) < 30) {
      over.insert(pn);
      EXPECT_EQ(cell, "--No File--");
      EXPECT_EQ(line[1], "--No File--");
      EXPECT_EQ(line[14], "1");
      EXPECT_EQ(line[10].rfind("the bias of 30 V is above the ", 0), 0u) << line[10];
      EXPECT_NE(message.find("Row " + std::to_string(row) + ": " + pn + ": the bias of 30 V"),
                std::string::npos);
      continue;
    }
    madeAfterOver = madeAfterOver || !over.empty();
    EXPECT_EQ(line[12], "1") << "made";
    EXPECT_EQ(cell, line[1]);
    EXPECT_GE(std::stod(line[5]), 0) << "ripple limit";
    const std::string text = vb::ReadAllText(Ckts() + "Touchstone/PartList/" + line[1]);
    EXPECT_NE(text.find("Bias @  30 Vdc"), std::string::npos);
  }
  for (const char* pn : {"W610A105M016AT", "W610D106M016AT"}) {
    if (lines.count(pn)) {
      EXPECT_TRUE(over.count(pn)) << pn;
    }
  }
  EXPECT_FALSE(over.empty());
  EXPECT_TRUE(madeAfterOver) << "a row after one left out still gets its file";

  frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdLinear);
  w.cmdGo.UserClick();
  const std::map<std::string, std::string> book = WorkbookCells(Ckts() + "Linear.xlsx");
  int linear = 0;
  for (int row = 2; book.count("Linear!A" + std::to_string(row)); ++row, ++linear) {
    const std::string pn = CellText(book.at("Linear!C" + std::to_string(row)));
    EXPECT_FALSE(over.count(pn)) << pn;
    EXPECT_GE(CellNumber(book.at("Linear!F" + std::to_string(row))), 0) << "Ripple of " << pn;
  }
  EXPECT_GT(linear, 0);
}

// At 200 °C the run goes on past a part whose model holds no file (QBTCA101AJ: R1 below zero):
// that row says "--No File--", its line is a failed one with the reason, its row is named, the
// rows after it get their files, and the Touchstone part list is written with every row.
TEST_F(ShippedConditionsTest, ThePartListAt200DegreesGoesOnPastAPartItCannotModel) {
  std::string message;
  const auto lines = TouchstoneRunAt("200", "0", message);
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const auto rows = TouchstoneRows(cells);
  int refusedRow = 0, madeAfter = 0;
  for (const auto& [row, pn] : rows) {
    SCOPED_TRACE(pn);
    ASSERT_TRUE(lines.count(pn)) << "row " << row << " has its line";
    const std::vector<std::string>& line = lines.at(pn);
    const std::string cell = CellText(cells.at("Touchstone!B" + std::to_string(row)));
    if (line[12] == "1") {
      EXPECT_EQ(cell, line[1]);
      EXPECT_TRUE(fs::exists(Ckts() + "Touchstone/PartList/" + line[1]));
      if (refusedRow > 0) ++madeAfter;
      continue;
    }
    EXPECT_EQ(cell, "--No File--");
    EXPECT_EQ(line[14], "1");
    EXPECT_NE(message.find("Row " + std::to_string(row) + ": " + pn + ": " + Cp1252(line[10])),
              std::string::npos)
        << line[10];
    if (pn == "QBTCA101AJ") {
      refusedRow = row;
      EXPECT_NE(line[10].find("the model of QBTCA101AJ gives R1 a resistance of "),
                std::string::npos)
          << line[10];
    }
  }
  EXPECT_GT(refusedRow, 0) << "QBTCA101AJ is refused at 200 C";
  EXPECT_GT(madeAfter, 0) << "rows after it get their files";
  EXPECT_EQ(lines.size(), rows.size()) << "a line for every row";
}

// The reason a run gives for a model no file holds names the kind of file it writes: at 200 °C
// QBTCA101AJ's model gives R1 a resistance below zero, which no Touchstone file, S-parameter
// file or netlist holds; each run from the workbook names the row with that reason (and the
// Touchstone part list gives it in the row's line), and so does the Touchstone run from the
// data files.
TEST_F(ShippedConditionsTest, AModelNoFileHoldsIsRefusedNamingTheKindOfFileTheRunWrites) {
  struct Run {
    vb::CommandButton frmExcelForm::*button;
    const char* sheet;  // "" for the run from the data files
    bool series;
    const char* kind;
  };
  const Run runs[] = {
      {&frmExcelForm::cmdTouchstone, "Touchstone", false, "Touchstone file"},
      {&frmExcelForm::cmdTouchstone, "", false, "Touchstone file"},
      {&frmExcelForm::cmdSParm, "S_Param", false, "S-parameter file"},
      {&frmExcelForm::cmdSParm, "S_Param", true, "S-parameter file"},
      {&frmExcelForm::cmdNetlist, "NetList", false, "netlist"},
      {&frmExcelForm::cmdAnsoft, "Ansoft", false, "netlist"},
      {&frmExcelForm::cmdNetLib, "NetList", false, "netlist"},
  };
  const std::string reason = "at 200\xB0" "C the model of QBTCA101AJ gives R1 a resistance of -";
  for (const Run& r : runs) {
    const bool workbook = *r.sheet != '\0';
    SCOPED_TRACE(std::string(r.sheet) + " " + r.kind + (r.series ? " series" : ""));
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(workbook ? 0 : 1);
    w.chkType(2).SetValue(vb::vbChecked);
    (w.*(r.button)).UserClick();
    if ((SeriesMode != 0) != r.series) w.chkSeries.UserClick();
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    // From the data files, and for the Touchstone part list, with a style whose parts are made
    // there too (a run that makes no file asks about the styles, and keeps no list).
    const std::set<std::string> styles =
        workbook && r.button != &frmExcelForm::cmdTouchstone ? std::set<std::string>{"QBT"}
                                                             : std::set<std::string>{"ZEX", "QBT"};
    SelectOnly(styles);
    ASSERT_EQ(SelectedStyles().size(), styles.size());
    w.txtTemp.SetText("200");
    w.txtBias.SetText("0");
    host_.ExpectMsgBox(workbook ? "Rows of the worksheet" : "left out", vb::vbOK);
    w.cmdGo.UserClick();
    ASSERT_TRUE(host_.AllAnswered());
    const std::string message = host_.Log().back().text;
    const std::size_t at = message.find((workbook ? "Row 53: " : "") + std::string("QBTCA101AJ: ") +
                                        reason);
    ASSERT_NE(at, std::string::npos) << message;
    const std::size_t end = message.find("\r\n", at);
    const std::string said = message.substr(at, end == std::string::npos ? end : end - at);
    const std::string held = std::string(", which no ") + r.kind + " holds.";
    ASSERT_GT(said.size(), held.size()) << said;
    EXPECT_EQ(said.substr(said.size() - held.size()), held) << said;
    if (r.button == &frmExcelForm::cmdTouchstone) {
      const std::string list = workbook ? "Touchstone_PartList.Dat" : "Touchstone_Seed.Dat";
      bool listed = false;
      for (const auto& line : CsvRows(Ckts() + list)) {
        if (line[0] != "QBTCA101AJ") continue;
        listed = true;
        EXPECT_EQ(Cp1252(line[10]), said.substr(said.find(reason))) << line[10];
      }
      EXPECT_TRUE(listed) << list;
    }
    if (workbook) {
      const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
      const char column = r.button == &frmExcelForm::cmdNetLib || r.series ? 'C' : 'B';
      EXPECT_EQ(CellText(cells.at(std::string(r.sheet) + "!" + column + "53")), "--No File--");
    }
  }
}

// The data files' J358 series at 12 V: the parts rated below it have failed lines with the
// reason, are shown while the run goes on and named (the first 30, the rest counted) in the
// message at its end; no line gives a ripple limit below zero.
TEST_F(ShippedConditionsTest, TheJ358SeriesAt12VoltsLeavesOutThePartsRatedBelow) {
  frmExcelForm& w = frmExcel();
  OpenWindow();
  ChooseSource(1);
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    w.lstLibrary.SetSelected(i, w.lstLibrary.List(i) == "J358");
  }
  w.txtBias.SetText("12");
  std::set<std::string> shown;
  EventsHost events;
  events.act = [&](int) {
    for (vb::Integer i = 0; i < w.lstOvv.ListCount(); ++i) shown.insert(w.lstOvv.List(i));
  };
  events.ExpectMsgBox("These parts were left out and got no file:", vb::vbOK);
  w.cmdGo.UserClick();
  ASSERT_TRUE(events.AllAnswered());
  const std::string message = events.Log().back().text;

  std::set<std::string> over;
  std::size_t count = 0;
  for (const auto& line : CsvRows(Ckts() + "Touchstone_Seed.Dat")) {
    ASSERT_EQ(line.size(), 16u);
    ++count;
    if (Rating(line[0]) < 12) {
      over.insert(line[0]);
      EXPECT_EQ(line[14], "1") << line[0];
      EXPECT_EQ(line[10].rfind("the bias of 12 V is above the ", 0), 0u) << line[10];
    } else {
      EXPECT_EQ(line[12], "1") << line[0];
      EXPECT_GE(std::stod(line[5]), 0) << "ripple limit of " << line[0];
    }
  }
  std::size_t series = 0;
  for (const auto& [pn, r] : electrolytics_) series += vb::Like(pn, "J358*") ? 1 : 0;
  EXPECT_EQ(count, series) << "a line per part of the series";
  ASSERT_GT(over.size(), 30u);
  EXPECT_EQ(shown, over);
  std::size_t named = 0;
  for (const std::string& pn : over)
    named += message.find(pn + ": the bias of 12 V") != std::string::npos;
  EXPECT_EQ(named, 30u);
  EXPECT_NE(message.find("... and " + std::to_string(over.size() - 30) + " more."),
            std::string::npos)
      << message;
}

// ---- Every mode that models, from the data files ---------------------------------------------

struct ModelMode {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  bool library;  // its files are libraries of subcircuits
};

class EveryModelModeTest : public ShippedConditionsTest,
                           public ::testing::WithParamInterface<ModelMode> {};

// The film series ZEX and YBR at 300 °C: a part whose model holds no file is shown while the run
// goes on and named at its end, every other part gets its file, and the run ends as a run does
// (no part ends it).
TEST_P(EveryModelModeTest, FilmSeriesAt300DegreesMakeEveryPartTheirModelsHold) {
  const ModelMode& mode = GetParam();
  std::set<std::string> parts;
  for (const auto& [pn, r] : films_) {
    if (vb::Like(pn, "ZEX*") || vb::Like(pn, "YBR*")) parts.insert(pn);
  }
  ASSERT_FALSE(parts.empty());
  frmExcelForm& w = frmExcel();
  OpenWindow();
  ChooseSource(1);
  w.chkType(2).SetValue(vb::vbChecked);
  (w.*(mode.button)).UserClick();
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    w.lstLibrary.SetSelected(i, w.lstLibrary.List(i) == "ZEX" || w.lstLibrary.List(i) == "YBR");
  }
  w.txtTemp.SetText("300");
  const std::string folder = w.txtPath.Text();
  std::set<std::string> shown;
  EventsHost events;
  events.act = [&](int) {
    for (vb::Integer i = 0; i < w.lstOvv.ListCount(); ++i) shown.insert(w.lstOvv.List(i));
  };
  events.ExpectMsgBox("left out and got no file:", vb::vbOK);
  w.cmdGo.UserClick();
  ASSERT_TRUE(events.AllAnswered()) << mode.name;
  const std::string message = events.Log().back().text;

  // The parts made: the files' names, or the subcircuits of the libraries.
  std::set<std::string> made;
  for (const std::string& file : FilesIn(folder)) {
    if (!mode.library) {
      made.insert(file.substr(0, file.rfind('.')));
      continue;
    }
    for (const std::string& line : Lines(vb::ReadAllText(folder + file))) {
      if (line.rfind(".SUBCKT ", 0) == 0) made.insert(line.substr(8, line.find(' ', 8) - 8));
    }
  }
  ASSERT_FALSE(shown.empty()) << mode.name << ": some model holds no file at 300 C";
  std::size_t named = 0;
  for (const std::string& pn : parts) {
    EXPECT_NE(made.count(pn) != 0, shown.count(pn) != 0) << mode.name << ": " << pn;
    if (shown.count(pn) && message.find(pn + ": ") != std::string::npos) ++named;
  }
  EXPECT_EQ(named, std::min<std::size_t>(shown.size(), 30)) << mode.name << ": " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EveryModelModeTest,
    ::testing::Values(ModelMode{"Touchstone", &frmExcelForm::cmdTouchstone, false},
                      ModelMode{"SParameters", &frmExcelForm::cmdSParm, false},
                      ModelMode{"NetList", &frmExcelForm::cmdNetlist, false},
                      ModelMode{"NetListLibrary", &frmExcelForm::cmdNetLib, true}),
    [](const ::testing::TestParamInfo<ModelMode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lunor::testing
