// The netlist-file runs: one subcircuit file per part for each dialect, from the worksheet of the
// part list (file names and stamps written back, the omissions log) and from the data files; the
// files judged by ngspice against the program's own curves.
#include <algorithm>
#include <filesystem>
#include <set>

#include "batch/NetListParts.h"
#include "netlist_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// The part numbers as the netlist request takes them, and their frequencies, by run.
TEST(NetListRequestForms, EachFamilyByRun) {
  const CentreFrequencies f{10e6, 1e6, 1e5};  // C0G, other ceramics, the rest
  struct Case {
    const char* pn;
    RequestRun run;
    const char* request;
    const char* freq;
    bool known, taken;
  };
  using R = RequestRun;
  const Case cases[] = {
      {"W610C106K016AS0040", R::ListFiles, "W610C106M016AT0040", "100000", true, true},
      {"W610C106K016AS", R::SeedFiles, "W610C106M016AT", "100000", true, true},
      {"W617D476K010ATE150", R::ListFiles, "W617D476M010AT", "100000", true, true},
      {"W614C106K016AS", R::ListFiles, "W614C106M016BS", "100000", true, true},
      {"W616C106K016AS", R::ListFiles, "W610C106M016AT", "100000", true, true},
      {"W616C106K016AS", R::SeedFiles, "W616C106M016AT", "100000", true, true},
      {"W510C106K016AS", R::ListFiles, "W510C106M016AT", "100000", true, false},
      {"W510C106K016AS", R::ListLibrary, "W510C106M016AT", "100000", true, true},
      {"C0805C104K5VAC", R::ListFiles, "C0805C104M5VAC*", "1000000", true, true},
      {"C0805C104K5ZAC", R::ListFiles, "C0805C104M5UAC*", "1000000", true, true},
      {"C0805C102J5GAC", R::ListFiles, "C0805C102K5GAC*", "10000000", true, true},
      {"C0805H102J5HAC", R::SeedFiles, "C0805H102K5HAC*", "10000000", true, true},
      {"C2220C104K5RAC", R::ListFiles, "C2220C104K5RAC*", "1000000", true, true},
      {"C2220C104K5RAC", R::SeedFiles, "C2220C104K5RAC*", "1000000", true, true},
      {"C0805C102J5GAC", R::ListLibrary, "C0805C102K5GAC*", "10000000", true, true},
      {"C0805C102J5HAC", R::ListLibrary, "C0805C102K5HAC*", "1000000", true, true},
      {"Q9CN205104JA", R::ListFiles, "Q9CN205104JA*", "1000000", true, true},
      {"ZEX5.7_102J50", R::ListFiles, "ZEX5.7_102J50", "100000", true, true},
      {"ZEX5.7_102J50", R::ListLibrary, "ZEX5.7_102J50*", "100000", true, true},
      // A leadframe number has a frequency of its own in the library run, never the last part's.
      {"BVQ1210C104K3R1C", R::ListLibrary, "BVQ1210C104K3R1C", "1000000", true, true},
      {"BVQ1210C104K3R1C", R::ListFiles, "BVQ1210C104K3R1C", "", false, false}};
  for (const Case& c : cases) {
    const RequestForm r = NetListRequestForm(c.pn, c.run, f);
    EXPECT_EQ(r.known, c.known) << c.pn;
    EXPECT_EQ(r.taken, c.taken) << c.pn;
    if (!c.known) continue;
    EXPECT_EQ(r.pn, c.request) << c.pn;
    EXPECT_EQ(r.freqText, c.freq) << c.pn;
  }
}

// A dialect of the netlist runs as the window chooses it.
struct Dialect {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  int fileType;  // optFileType: 0 ".CKT", 1 ".CIR"
  int fileStop;  // optFileStop: 0 ".END", 1 ".ENDS"
  const char* sheet;
  const char* folder;
  const char* prefix;  // of the file names
  const char* extension;
  int resultColumn;  // where the file names go
  const char* stampCell;
  const char* lastLine;
  const char* omitsLog;  // under CKTs
};

class NetListPartListTest : public NetListRunTest, public ::testing::WithParamInterface<Dialect> {
protected:
  // A few real parts of the fixture catalogue: two X7R chips of the C0805 style (the second
  // listed as two pieces), a W610 tantalum and a ZEX film part.
  void SetUp() override {
    NetListRunTest::SetUp();
    chips_ = FirstParts("Data3.Dat", "C0805*", 2);
    const std::vector<std::string> tantalum = FirstParts("Data1.Dat", "W610*", 1);
    const std::vector<std::string> film = FirstParts("DataA.Dat", "ZEX*", 1);
    ASSERT_EQ(chips_.size(), 2u);
    ASSERT_EQ(tantalum.size(), 1u);
    ASSERT_EQ(film.size(), 1u);
    tantalum_ = tantalum[0];
    film_ = film[0];
  }

  // The worksheet of the dialect: a leadframe part of no family the run knows, the chips with a
  // value the catalogue does not have and a cell with a comma, the tantalum and the film part.
  void WriteSheet(const std::string& sheet) {
    WritePartList(sheet, {{"BVQ", {{"BVQ1210C104K3R1C", ""}}},
                          {"C0805",
                           {{chips_[0], ""},
                            {chips_[1], "2"},
                            {"C0805C999K5RAC", ""},
                            {"C0805,C104K5RAC", ""}}},
                          {"W610", {{tantalum_, ""}}},
                          {"ZEX", {{film_, ""}}}});
  }

  // The window in the dialect's mode with the part-list source, every listed style selected.
  frmExcelForm& Prepare(const Dialect& d) {
    MakeModeFolders();
    frmExcelForm& w = OpenWindow();
    ChooseSource(0);
    w.chkType(2).SetValue(vb::vbChecked);  // film styles too
    (w.*(d.button)).UserClick();
    w.optFileType(d.fileType).SetValue(true);
    if (d.fileType == 0) w.optFileStop(d.fileStop).SetValue(true);
    SelectOnly({"BVQ1210", "C0805", "W610", "ZEX"});
    return w;
  }

  std::vector<std::string> chips_;
  std::string tantalum_;
  std::string film_;
};

constexpr int B = 2, D = 4;

TEST_P(NetListPartListTest, WritesEachPartRecordsItsFileAndLogsTheOthers) {
  const Dialect& d = GetParam();
  WriteSheet(d.sheet);
  frmExcelForm& w = Prepare(d);
  // The rows: 8 the leadframe part, 9 and 10 the chips, 11 the unknown value, 12 the comma,
  // 13 the tantalum, 14 the film part.
  // Every row without a file is named with what it holds and why.
  const std::string named = "Rows of the worksheet \"" + std::string(d.sheet) +
                            "\" were left out:\r\n"
                            "Row 8: BVQ1210C104K3R1C: of no family the run models\r\n"
                            "Row 11: C0805C999K5RAC: not found in the data files\r\n"
                            "Row 12: C0805,C104K5RAC: Refused: part number holds a comma";
  host_.ExpectMsgBox(named, vb::vbOK, "Part List");
  w.cmdGo.UserClick();
  EXPECT_EQ(host_.Log().back().text, named);

  const std::string folder = Ckts() + d.folder + "/PartList/";
  const bool simplis = std::string(d.name) == "Simplis";
  const std::string twoPieces = simplis ? "_x2" : "[2]";
  const std::vector<std::string> stems = {chips_[0], chips_[1] + twoPieces, tantalum_, film_};
  std::set<std::string> expected;
  for (const std::string& stem : stems) expected.insert(std::string(d.prefix) + stem + d.extension);
  EXPECT_EQ(FilesIn(folder), expected);

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  auto cell = [&](int column, int row) {
    const auto it = cells.find(std::string(d.sheet) + "!" + char('A' + column - 1) +
                               std::to_string(row));
    return it == cells.end() ? std::string() : it->second;
  };
  const int other = d.resultColumn == B ? D : B;
  for (int row : {8, 11, 12}) {
    EXPECT_EQ(cell(d.resultColumn, row), "'--No File--'") << row;
  }
  const int madeRows[] = {9, 10, 13, 14};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(cell(d.resultColumn, madeRows[k]), std::string("'") + d.prefix + stems[k] + d.extension + "'");
  }
  for (int row = 8; row <= 14; ++row) EXPECT_EQ(cell(other, row), "") << "untouched column";
  const std::string stamp = cell(12, std::string(d.stampCell) == "L2" ? 2 : 4);
  EXPECT_TRUE(vb::Like(stamp, "'[A-Z][a-z][a-z] ##-[A-Z][a-z][a-z]-#### ##:##[AP]M'")) << stamp;
  EXPECT_EQ(cell(12, std::string(d.stampCell) == "L2" ? 4 : 2), "");
  EXPECT_EQ(cells.at("Notes!A1"), "'kept as it is'");

  // The omissions log: the run's mark (row 0, "Run", its condition), then the missing value (in
  // its request form), the comma cell and the leadframe part (no family), read back by an
  // independent reader.
  const std::vector<std::vector<std::string>> log = CsvRows(Ckts() + d.omitsLog);
  // In the order of the style list: the chips, then the leadframe style.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0][0], "0");
  EXPECT_EQ(log[0][1], "Run");
  EXPECT_TRUE(vb::Like(log[0][2], "*#\xC2\xB0" "C, # V")) << log[0][2];
  EXPECT_EQ(log[1][0], "11");
  EXPECT_EQ(log[1][1], "C0805C999K5RAC*");
  EXPECT_EQ(log[1][2], "C0805C999K5RAC");
  EXPECT_EQ(log[2][0], "12");
  EXPECT_EQ(log[2][2], "C0805,C104K5RAC");
  EXPECT_EQ(log[3][0], "8");
  EXPECT_EQ(log[3][1], "BVQ1210C104K3R1C");
  EXPECT_EQ(log[3][2], "BVQ1210C104K3R1C");
  for (const auto& line : log) {
    ASSERT_EQ(line.size(), 5u);
    EXPECT_TRUE(vb::Like(line[3], "*#:##:## [AP]M")) << line[3];
    EXPECT_TRUE(vb::Like(line[4], "[#]####-##-##[#]")) << line[4];
  }

  // Every file ends as its dialect does and ngspice finds the program's impedance and ESR in
  // it (a ".END" file is a subcircuit whose last line ends it; the bench closes it with
  // ".ENDS", the only form in which ngspice takes a subcircuit).
  const double hz[] = {1e6, 1e6, 3e5, 3e5};
  const std::string request[] = {chips_[0] + "*", chips_[1] + "*",
                                 tantalum_.substr(0, 8) + "M" + tantalum_.substr(9, 3) + "AT",
                                 film_};
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string file = folder + std::string(d.prefix) + stems[k] + d.extension;
    std::vector<std::string> lines = Lines(vb::ReadAllText(file));
    ASSERT_GE(lines.size(), 3u);
    lines.pop_back();  // after the last CRLF
    EXPECT_EQ(lines.back(), d.lastLine) << file;
    std::string judged = file;
    if (lines.back() == ".END") {
      judged = (folder_ / "closed.ckt").string();
      lines.back() = ".ENDS";
      std::string text;
      for (const std::string& l : lines) text += l + "\r\n";
      vb::WriteAllText(vb::OutputPath(judged), text);
    }
    const std::vector<std::string> names = Subcircuits(judged);
    ASSERT_EQ(names.size(), 1u) << file;
    const ModelPoint p = ProgramPoint(request[k], hz[k], k == 1 ? 2 : 1);
    EXPECT_NEAR(p.f, hz[k], hz[k] * 1e-6);
    ExpectSpiceMatches(judged, names[0], p);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachDialect, NetListPartListTest,
    ::testing::Values(
        Dialect{"Ansoft", &frmExcelForm::cmdAnsoft, 0, 1, "Ansoft", "Ansoft", "", ".CKT", B, "L2",
                ".ENDS", "Ansoft/Ansoft_PartList_Omits.TXT"},
        Dialect{"Mentor", &frmExcelForm::cmdMentor, 0, 1, "Mentor", "Mentor", "Lunor_", ".SP", B,
                "L2", ".ENDS", "Mentor/Mentor_PartList_Omits.TXT"},
        Dialect{"Sigrity", &frmExcelForm::cmdSigrity, 0, 1, "Sigrity", "Sigrity", "", ".CKT", B,
                "L2", ".END", "Sigrity/Sigrity_PartList_Omits.TXT"},
        Dialect{"Simplis", &frmExcelForm::cmdSimplis, 0, 1, "Simplis", "Simplis", "", ".CKT", B,
                "L2", ".ENDS", "Simplis/Simplis_PartList_Omits.TXT"},
        Dialect{"NetListCktEnd", &frmExcelForm::cmdNetlist, 0, 0, "NetList", "NetList", "",
                ".CKT", B, "L2", ".END", "NetList/NetList_PartList_Omits.TXT"},
        Dialect{"NetListCktEnds", &frmExcelForm::cmdNetlist, 0, 1, "NetList", "NetList", "",
                ".CKT", B, "L2", ".ENDS", "NetList/NetList_PartList_Omits.TXT"},
        Dialect{"NetListCir", &frmExcelForm::cmdNetlist, 1, 1, "NetList", "NetList", "", ".CIR",
                D, "L4", ".ENDS", "NetList/NetList_PartList_CIR_Omits.TXT"}),
    [](const ::testing::TestParamInfo<Dialect>& info) { return std::string(info.param.name); });

using NetListRunOptionsTest = NetListPartListTest;

// An existing file is kept while overwriting is off: judged by the name the save really
// writes (here Mentor's prefix and the count of pieces), and its row names it.
TEST_F(NetListRunOptionsTest, AnExistingFileIsKeptUnderItsRealNameUnlessOverwriting) {
  const Dialect mentor{"Mentor", &frmExcelForm::cmdMentor, 0, 1, "Mentor", "Mentor", "Lunor_",
                       ".SP", B, "L2", ".ENDS", ""};
  frmExcelForm& w = Prepare(mentor);
  const std::string folder = Ckts() + "Mentor/PartList/";
  const std::string kept = folder + "Lunor_" + chips_[1] + "[2].SP";
  for (const bool overwrite : {false, true}) {
    WritePartList("Mentor", {{"C0805", {{chips_[0], ""}, {chips_[1], "2"}}}});
    vb::WriteAllText(vb::OutputPath(kept), "mine\r\n");
    w.cmdMentor.UserClick();
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    ChooseSource(0);
    SelectOnly({"C0805"});
    w.cmdGo.UserClick();
    EXPECT_EQ(vb::ReadAllText(kept) == "mine\r\n", !overwrite);
    EXPECT_TRUE(fs::exists(folder + "Lunor_" + chips_[0] + ".SP"));
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    // Made or kept, the row names the file under the part's name (a row says the part's file is
    // there, as the Touchstone and S-parameter runs record a file kept).
    const auto b9 = cells.find("Mentor!B9");
    ASSERT_NE(b9, cells.end());
    EXPECT_EQ(b9->second, "'Lunor_" + chips_[1] + "[2].SP'");
  }
}

// Unticked, "Include PNs with C-Spec suffix" leaves out the part numbers with such a suffix
// (into the log) and makes the others; ticked it makes both.
TEST_F(NetListRunOptionsTest, TheCSpecBoxLeavesOutOnlySuffixedParts) {
  const std::string suffixed = tantalum_ + "0040";
  frmExcelForm& w = Prepare(Dialect{"", &frmExcelForm::cmdNetlist, 0, 1, "NetList", "", "", "",
                                    B, "", "", ""});
  for (const bool include : {false, true}) {
    WritePartList("NetList", {{"W610", {{tantalum_, ""}, {suffixed, ""}}}});
    w.cmdNetlist.UserClick();
    ChooseSource(0);
    w.chkCspec.SetValue(include ? vb::vbChecked : vb::vbUnchecked);
    SelectOnly({"W610"});
    if (!include) {
      // The row left out is named with why.
      host_.ExpectMsgBox("Rows of the worksheet \"NetList\" were left out:\r\nRow 9: " + suffixed +
                             ": it carries a C-Spec suffix and 'Include PNs with C-Spec suffix' "
                             "is not ticked",
                         vb::vbOK, "Part List.xlsx");
    }
    w.cmdGo.UserClick();
    const std::string folder = Ckts() + "NetList/PartList/";
    EXPECT_TRUE(fs::exists(folder + tantalum_ + ".CKT"));
    EXPECT_EQ(fs::exists(folder + suffixed + ".CKT"), include);
    const std::string log = Ckts() + "NetList/NetList_PartList_Omits.TXT";
    EXPECT_EQ(fs::exists(log), !include);
    if (!include) {
      // The run's mark, then its one line.
      const auto rows = CsvRows(log);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[0][1], "Run");
      EXPECT_EQ(rows[1][2], suffixed);
      fs::remove(log);
    }
  }
}

// Stop during a part: after it the run asks whether to go on; No ends the run with the stopped
// stamp, the rows after it untouched.
TEST_F(NetListRunOptionsTest, StopAsksAfterThePartAndNoEndsWithTheStoppedStamp) {
  WritePartList("NetList", {{"C0805", {{chips_[0], ""}, {chips_[1], ""}}}});
  frmExcelForm& w = Prepare(Dialect{"", &frmExcelForm::cmdNetlist, 0, 1, "NetList", "", "", "",
                                    B, "", "", ""});
  SelectOnly({"C0805"});
  {
    EventsHost events;
    // Stop while the window shows the first file made.
    bool pressed = false;
    events.act = [&](int) {
      if (!pressed && w.txtRw.Text() == "1") {
        pressed = true;
        w.cmdStop.UserClick();
      }
    };
    events.ExpectMsgBox("Completed row 8, Continue?", vb::vbNo, "Stop Point");
    events.ExpectMsgBox("The run was stopped.\r\n1 file was made before the stop.", vb::vbOK,
                        "Create Known Spice Models");
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
  }
  EXPECT_EQ(FilesIn(Ckts() + "NetList/PartList/"), (std::set<std::string>{chips_[0] + ".CKT"}));
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  EXPECT_TRUE(vb::Like(cells.at("NetList!L2"), "*-- Incompleted - Stopped During Creation'"));
  EXPECT_EQ(cells.count("NetList!B9"), 0u);
}

TEST_F(NetListRunOptionsTest, NoStyleSelectedIsSaidOnceAndTheWorksheetStamped) {
  WritePartList("Ansoft", {{"C0805", {{chips_[0], ""}}}});
  frmExcelForm& w = Prepare(Dialect{"", &frmExcelForm::cmdAnsoft, 0, 1, "Ansoft", "", "", "",
                                    B, "", "", ""});
  SelectOnly({});
  host_.ExpectMsgBox("You have not selected any styles.  Check Capacitor Type(s) or select "
                     "styles, then click on [Go].",
                     vb::vbOK, "No Style selected.");
  w.cmdGo.UserClick();
  EXPECT_TRUE(FilesIn(Ckts() + "Ansoft/PartList/").empty());
  EXPECT_EQ(WorkbookCells(PartListPath()).count("Ansoft!L2"), 1u);
  EXPECT_FALSE(ExcelActive) << "no workbook is held open: Quit goes back to the chooser";
}

// A style whose first-row cell (column K of its index row) is unusable is left out with a word
// in the run's message, and the run goes on with the next style.
TEST_F(NetListRunOptionsTest, AStyleWithAnUnusableFirstRowIsNamedAndTheRunGoesOn) {
  frmExcelForm& w = Prepare(Dialect{"", &frmExcelForm::cmdNetlist, 0, 1, "NetList", "", "", "",
                                    B, "", "", ""});
  struct Case {
    std::function<void(vb::xl::Worksheet&)> k9;
    const char* said;
  };
  const Case cases[] = {
      {[](vb::xl::Worksheet& s) { s.SetText(9, 11, "abc"); }, "cell K9 (abc) is not a number"},
      {[](vb::xl::Worksheet& s) { s.SetNumber(9, 11, 0); },
       "cell K9 (0) is not a whole number from 1 to 32767"},
      {[](vb::xl::Worksheet& s) { s.SetNumber(9, 11, 40000); },
       "cell K9 (40000) is not a whole number from 1 to 32767"},
      {[](vb::xl::Worksheet&) {}, "cell K9 is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    {
      vb::xl::Workbook book = vb::xl::Workbook::Create({"NetList"});
      vb::xl::Worksheet& s = book.Sheet("NetList");
      s.SetText(8, 9, "C0805");
      s.SetNumber(8, 11, 10);
      s.SetText(9, 9, "W610");
      c.k9(s);
      s.SetText(10, 1, chips_[0]);
      s.SetText(11, 1, tantalum_);
      book.SaveAs(vb::OutputPath(PartListPath()));
    }
    w.cmdNetlist.UserClick();
    ChooseSource(0);
    SelectOnly({"W610", "C0805"});
    host_.ExpectMsgBox("Rows of the worksheet \"NetList\" were left out:", vb::vbOK,
                       "Part List.xlsx");
    w.cmdGo.UserClick();
    EXPECT_NE(host_.Log().back().text.find(std::string("Style W610: ") + c.said),
              std::string::npos)
        << host_.Log().back().text;
    EXPECT_EQ(WorkbookCells(PartListPath()).at("NetList!B10"), "'" + chips_[0] + ".CKT'");
  }
}

// ---- From the data files -------------------------------------------------------------------

using NetListSeedTest = NetListRunTest;

// Every record of the chosen styles gets its file, named as read (the alias series under its
// own code); the model is made even while the graph shows a time plot, whose plot type comes
// back afterwards.
TEST_F(NetListSeedTest, EveryRecordOfTheStylesGetsItsFile) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  w.chkType(2).SetValue(vb::vbChecked);  // film styles too
  w.cmdNetlist.UserClick();
  w.optFileStop(1).SetValue(true);
  SelectOnly({"W616", "ZEX"});
  PlotType = "Dv";
  w.cmdGo.UserClick();
  EXPECT_EQ(PlotType, "Dv");

  std::set<std::string> expected;
  std::vector<std::string> w610;
  for (const std::string& pn : FilePartNumbers("Data1.Dat")) {
    if (vb::Like(pn, "W610*")) {
      expected.insert("W616" + pn.substr(4) + ".CKT");
      w610.push_back(pn);
    }
  }
  std::string film;
  for (const std::string& pn : FilePartNumbers("DataA.Dat")) {
    if (!vb::Like(pn, "ZEX*")) continue;
    expected.insert(pn + ".CKT");
    if (film.empty()) film = pn;
  }
  const std::string folder = Ckts() + "NetList/Seed/";
  EXPECT_EQ(FilesIn(folder), expected);
  EXPECT_EQ(w.txtRw.Text(), std::to_string(expected.size()));
  EXPECT_TRUE(SelectedStyles().empty()) << "each finished style is deselected";

  // The alias part's model carries its own name; ngspice finds the program's curves.
  const std::string alias = "W616" + w610[0].substr(4);
  const std::string file = folder + alias + ".CKT";
  ASSERT_EQ(Subcircuits(file), (std::vector<std::string>{alias}));
  ExpectSpiceMatches(file, alias,
                     ProgramPoint(w610[0].substr(0, 8) + "M" + w610[0].substr(9, 3) + "AT", 3e5));
  ExpectSpiceMatches(folder + film + ".CKT", Subcircuits(folder + film + ".CKT")[0],
                     ProgramPoint(film, 3e5));
}

// A record the extraction cannot load (here its dielectric letter is one no dielectric has) gets
// no file, rather than the previous part's model under its name, and is logged.
TEST_F(NetListSeedTest, ARecordThatCannotBeLoadedGetsNoFileAndIsLogged) {
  std::vector<CermDataRecord> records = ReadRecords<CermDataRecord>("Data3.Dat");
  int patched = -1;
  for (std::size_t k = 1; k < records.size() && patched < 0; ++k) {
    if (vb::Like(records[k].PartType.str(), "C0805*") &&
        vb::Like(records[k - 1].PartType.str(), "C0805*")) {
      patched = static_cast<int>(k);
    }
  }
  ASSERT_GE(patched, 1);
  std::string pn = vb::RTrim(records[patched].PartType.str());
  pn[11] = 'Q';
  records[patched].PartType = pn;
  PutRecords("Data3.Dat", records);

  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  w.cmdNetlist.UserClick();
  SelectOnly({"C0805"});
  host_.ExpectMsgBox("1 part(s) got no netlist", vb::vbOK);
  w.cmdGo.UserClick();
  const std::set<std::string> files = FilesIn(Ckts() + "NetList/Seed/");
  EXPECT_EQ(files.count(pn + ".CKT"), 0u);
  EXPECT_EQ(files.count(vb::RTrim(records[patched - 1].PartType.str()) + ".CKT"), 1u);
  // The run's mark, then its one line.
  const auto log = CsvRows(Ckts() + "NetList/NetList_Seed_Omits.TXT");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0][1], "Run");
  EXPECT_EQ(log[1][2], pn);
}

}  // namespace
}  // namespace lunor::testing
