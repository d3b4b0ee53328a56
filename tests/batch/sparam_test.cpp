// The S-parameter runs: a .s2p file per part from the data files (with the skip log and the
// parts left out for their bias) and from the "S_Param" worksheet (names into column B or C).
#include "asciiexport/frmAscii.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "batch_fixture.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/DateTime.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// Fixture for the S-parameter runs. Each window test gets its window from Prepare, picks styles,
// presses Go, then compares the files on disk, the skip log or the workbook with an expectation
// built from the data files or the worksheet. The two record helpers supply the expected part
// numbers in order, and ExpectRowsOfPart recalculates a part to check the numbers inside a file.
class SParamRunTest : public BatchTest {
protected:
  // Makes the four mode and source folders up front, so a test can also list a folder that its run
  // has to leave empty. The base SetUp comes first because the paths hang off folder_.
  void SetUp() override {
    BatchTest::SetUp();
    for (const char* mode : {"Series", "Shunt"}) {
      for (const char* source : {"PartList", "Seed"}) {
        fs::create_directories(folder_ / "CKTs" / "S_Parm" / mode / source);
      }
    }
  }

  // The result ends in a slash, so callers append a file name to it directly.
  std::string Folder(const char* mode, const char* source) const {
    return Ckts() + "S_Parm/" + mode + "/" + source + "/";
  }

  // Leaves the window ready in S-parameter mode but starts nothing: the caller still selects the
  // styles and presses Go. Source 1 goes with the "Seed" folders below, source 0 with "PartList".
  frmExcelForm& Prepare(vb::Integer source) {
    frmExcelForm& w = OpenWindow();
    w.chkType(2).UserClick();
    ChooseSource(source);
    w.cmdSParm.UserClick();
    return w;
  }

  // Takes a complete Like pattern, so the caller writes the trailing "*", whereas ChipRecords adds
  // it to a bare style name. File order is kept.
  std::vector<std::string> StyleParts(const std::string& file, const std::string& pattern) const {
    std::vector<std::string> out;
    for (const std::string& pn : FilePartNumbers(file)) {
      if (vb::Like(pn, pattern)) out.push_back(pn);
    }
    return out;
  }

  // A chip style's records over its dielectric files in the walk's order.
  std::vector<CermDataRecord> ChipRecords(const std::string& style) const {
    std::vector<CermDataRecord> out;
    // The order of this list matters: the skip log is compared entry by entry with the parts it
    // yields, so reordering the names breaks that test even though the set of files stays the
    // same.
    for (const char* f : {"Data2.Dat", "Data13.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat",
                          "Data15.Dat", "Data16.Dat", "Data4.Dat", "Data5.Dat"}) {
      for (const CermDataRecord& r : ReadRecords<CermDataRecord>(f)) {
        if (vb::Like(vb::RTrim(r.PartType.str()), style + "*")) out.push_back(r);
      }
    }
    return out;
  }

  // The rows of a .s2p file against the part calculated here through the window's own
  // recognition: S11 and S21 in dB and degrees, S12 = S21, S22 = S11.
  static void ExpectRowsOfPart(const std::string& path, const std::string& lookup) {
    const std::vector<std::vector<double>> rows = TouchstoneRows(path);
    // The calculation works on globals, so the batch mode and flag must be set before the request
    // is made.
    MultiPlotMode = kBatchTouchstoneRun;
    BatchMode = vb::True;
    CmdTouchstoneExtraction({lookup, "25", "0", "", "check", ""});
    // A request that fails clears BatchMode instead of throwing, so a flag still set means the
    // part was recognised. A fatal assertion here leaves only this helper; the calling test
    // carries on.
    ASSERT_TRUE(BatchMode) << lookup;
    MultiPlotMode = 0;
    // The sweep has to match the one the run used, or the rows cannot line up. A "C*" part above
    // 100 pF stops at 1e9, one of 100 pF or less at 1e10, anything else at 1e8. The start is a
    // millionth of the stop: 1e9 gives 1e3, six decades.
    Fstop = vb::Like(lookup, "C*") ? (CapPF(1) > 100 ? 1e9f : 1e10f) : 1e8f;
    Fstart = Fstop / 1e6f;
    ASSERT_TRUE(CalculateAllPieces());
    // LastPt is the index of the last point, not a count, hence the one added.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1)) << path;
    // Samples every seventh point: 0, 7, 14 and so on.
    for (vb::Integer i = 0; i <= LastPt; i += 7) {
      const auto& r = rows[static_cast<std::size_t>(i)];
      // One frequency and four pairs of dB and degrees: 1 + 4 * 2 = 9. The dB values therefore sit
      // at the odd indexes 1, 3, 5 and 7.
      ASSERT_EQ(r.size(), 9u);
      EXPECT_NEAR(r[0], Freq(i), 1e-4 * Freq(i));
      // The fixed 1e-3 keeps the tolerance from vanishing near 0 dB; the relative part widens it
      // for deep values. At -40 dB the allowance is 0.001 + 0.004 = 0.005.
      EXPECT_NEAR(r[1], S11dBCurve(1, i), 1e-3 + 1e-4 * std::abs(S11dBCurve(1, i))) << i;
      EXPECT_NEAR(r[3], S21dBCurve(1, i), 1e-3 + 1e-4 * std::abs(S21dBCurve(1, i))) << i;
      EXPECT_EQ(r[5], r[3]);
      EXPECT_EQ(r[7], r[1]);
    }
  }
};

TEST_F(SParamRunTest, TheSeedRunWritesAFilePerPartAndLogsWhatItSkips) {
  frmExcelForm& w = Prepare(1);
  EXPECT_FALSE(SeriesMode);
  SelectOnly({"C1206", "ZEX"});
  w.cmdGo.UserClick();
  std::vector<std::string> parts;
  // Chips first, then the ZEX parts, which is the order the log check further down relies on.
  // parts[0] and parts.back() are used as the two ends of the run.
  for (const CermDataRecord& r : ChipRecords("C1206")) parts.push_back(vb::RTrim(r.PartType.str()));
  for (const std::string& pn : StyleParts("DataA.Dat", "ZEX*")) parts.push_back(pn);
  std::set<std::string> names;
  for (const std::string& pn : parts) names.insert(pn + ".s2p");
  EXPECT_EQ(FilesIn(Folder("Shunt", "Seed")), names);
  EXPECT_EQ(vb::ReadAllText(Ckts() + "S_Parm_Skipped.Dat"), "");
  const std::string first = vb::ReadAllText(Folder("Shunt", "Seed") + parts[0] + ".s2p");
  EXPECT_NE(first.find("# HZ S DB R 50"), std::string::npos);
  ExpectRowsOfPart(Folder("Shunt", "Seed") + parts[0] + ".s2p", parts[0] + "*");

  // Again without overwriting, the last part's file gone: every other part is logged as
  // existing and kept, and the last one made again.
  vb::WriteAllText(vb::OutputPath(Folder("Shunt", "Seed") + parts[0] + ".s2p"), "kept");
  // With this one file missing, the second run has exactly one part to make, and it is the last,
  // so the run must get past all the skipped ones to reach it.
  fs::remove(Folder("Shunt", "Seed") + parts.back() + ".s2p");
  w.cmdSParm.UserClick();
  // A click toggles the box, so it is clicked only when ticked; an unconditional click could turn
  // overwriting on.
  if (w.chkIgnoreFile.Value() == vb::vbChecked) w.chkIgnoreFile.UserClick();
  SelectOnly({"C1206", "ZEX"});
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  // The marker text survives only if the file was not written again; a name check alone would not
  // show that.
  EXPECT_EQ(vb::ReadAllText(Folder("Shunt", "Seed") + parts[0] + ".s2p"), "kept");
  EXPECT_EQ(FilesIn(Folder("Shunt", "Seed")), names);
  const std::string skipped = vb::ReadAllText(Ckts() + "S_Parm_Skipped.Dat");
  const std::vector<std::vector<std::string>> log = CsvRows(Ckts() + "S_Parm_Skipped.Dat");
  // One entry fewer than the parts, since the removed file is made and not skipped.
  ASSERT_EQ(log.size(), parts.size() - 1);
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i], (std::vector<std::string>{parts[i], parts[i] + ".s2p",
                                                "File Exists - No Overwrite"}));
  }

  // Once more, every file there: nothing is written, the run says so, and, having made no
  // file, it leaves the skip log as the run before left it.
  w.cmdSParm.UserClick();
  SelectOnly({"C1206", "ZEX"});
  // The count covers the whole selection, as the previous run restored the missing file. The box
  // is announced before Go because it comes up while the click is being handled.
  host_.ExpectMsgBox("No S-parameter file was made.\r\n" + std::to_string(parts.size()) +
                         " files of the selected styles exist and were kept (\"Overwrite "
                         "existing files in path\" is not ticked).",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(vb::ReadAllText(Folder("Shunt", "Seed") + parts[0] + ".s2p"), "kept");
  EXPECT_EQ(vb::ReadAllText(Ckts() + "S_Parm_Skipped.Dat"), skipped);
}

TEST_F(SParamRunTest, APartBiasedAboveItsRatingIsListedAndLeftOut) {
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C1206"});
  // 300 is the dividing line for the two sets below: a part rated under 300 is left out, one rated
  // exactly 300 still gets its file.
  w.txtBias.SetText("300");
  std::vector<std::string> omitted;
  bool shown = false;
  EventsHost events;
  // The list has to be read while the run is going, because Go empties it before returning. Each
  // call replaces the copy, so the last one seen remains, while shown stays true once the list has
  // been visible.
  events.act = [&](int) {
    omitted.clear();
    for (vb::Integer i = 0; i < w.lstOvv.ListCount(); ++i) omitted.push_back(w.lstOvv.List(i));
    shown = shown || w.lstOvv.Visible();
  };
  events.ExpectMsgBox("left out and got no file:", vb::vbOK);
  w.cmdGo.UserClick();
  EXPECT_TRUE(events.AllAnswered()) << "the run's end names the parts it left out";
  std::set<std::string> below, made;
  for (const CermDataRecord& r : ChipRecords("C1206")) {
    (r.RatedVolts < 300 ? below : made).insert(vb::RTrim(r.PartType.str()));
  }
  // Both sets must hold something, or the comparisons below would pass without testing the split.
  ASSERT_FALSE(below.empty());
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(std::set<std::string>(omitted.begin(), omitted.end()), below);
  EXPECT_TRUE(shown) << "seen while the run goes on";
  std::set<std::string> files;
  for (const std::string& pn : made) files.insert(pn + ".s2p");
  EXPECT_EQ(FilesIn(Folder("Shunt", "Seed")), files);
  EXPECT_FALSE(w.lstOvv.Visible()) << "Go empties and hides the list when the run returns";
  EXPECT_EQ(w.lstOvv.ListCount(), 0);
}

TEST_F(SParamRunTest, SeriesModeWritesSeriesFilesIntoItsOwnFolder) {
  frmExcelForm& w = Prepare(1);
  w.chkSeries.UserClick();
  EXPECT_TRUE(SeriesMode);
  // Ticking the series box must also move the path box to the series folder, before any run
  // starts.
  EXPECT_EQ(w.txtPath.Text(), vb::ResolvePath(Folder("Series", "Seed")));
  SelectOnly({"C1206"});
  w.cmdGo.UserClick();
  std::vector<std::string> parts;
  for (const CermDataRecord& r : ChipRecords("C1206")) parts.push_back(vb::RTrim(r.PartType.str()));
  EXPECT_EQ(FilesIn(Folder("Series", "Seed")).size(), parts.size());
  EXPECT_TRUE(FilesIn(Folder("Shunt", "Seed")).empty());
  EXPECT_NE(vb::ReadAllText(Folder("Series", "Seed") + parts[0] + ".s2p").find("||"),
            std::string::npos);
  ExpectRowsOfPart(Folder("Series", "Seed") + parts[0] + ".s2p", parts[0] + "*");
}

TEST_F(SParamRunTest, ThePartListRunWritesFileNamesIntoBForShuntAndCForSeries) {
  const std::map<std::string, std::string> before = WorkbookCells(PartListPath());
  std::string paralleled;
  std::vector<std::pair<int, std::string>> rows;
  // The part rows start at row 8 and end at the first row whose column A has no cell.
  for (int r = 8;; ++r) {
    const auto it = before.find("S_Param!A" + std::to_string(r));
    if (it == before.end()) break;
    // WorkbookCells gives texts in quotes, so the first and last characters are cut off: a
    // five-character 'ABC' leaves the three letters.
    const std::string pn = it->second.substr(1, it->second.size() - 2);
    // A value in column E marks a row of several pieces. If there are more such rows, the last one
    // decides which style is run.
    if (before.count("S_Param!E" + std::to_string(r))) paralleled = pn;
    rows.push_back({r, pn});
  }
  ASSERT_FALSE(paralleled.empty());
  const std::string style = paralleled.substr(0, 5);
  std::vector<std::pair<int, std::string>> chosen;
  for (const auto& row : rows) {
    if (vb::Like(row.second, style + "*")) chosen.push_back(row);
  }

  frmAsciiForm& ascii = frmAscii();
  // Set to something recognisable before the run, so that the check after it can tell whether the
  // choice was put back.
  ascii.optDelim(1).SetValue(true);
  frmExcelForm& w = Prepare(0);
  SelectOnly({style});
  w.cmdGo.UserClick();
  EXPECT_TRUE(ascii.optDelim(1).Value()) << "the export window's choice comes back";
  EXPECT_EQ(ascii.txtLen.Text(), "");
  EXPECT_FALSE(ExcelActive) << "no workbook is held open: Quit goes back to the chooser";

  std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  std::set<std::string> files;
  for (const auto& [r, pn] : chosen) {
    // The paralleled part carries its piece count in the file name, "[2]" here; the other parts
    // have no suffix.
    const std::string name = pn == paralleled ? pn + "[2].s2p" : pn + ".s2p";
    files.insert(name);
    EXPECT_EQ(after.at("S_Param!B" + std::to_string(r)), "'" + name + "'");
    EXPECT_FALSE(after.count("S_Param!C" + std::to_string(r)));
  }
  EXPECT_EQ(FilesIn(Folder("Shunt", "PartList")), files);
  EXPECT_EQ(after.at("S_Param!L2"), "'Fri 11-Dec-2026 10:00AM'");
  // Counts the new cells to catch stray writes: one name in column B for each chosen row, plus the
  // stamp in L2. Three chosen rows would add four cells.
  EXPECT_EQ(after.size(), before.size() + chosen.size() + 1);

  // The series files go into column C.
  w.cmdSParm.UserClick();
  w.chkSeries.UserClick();
  SelectOnly({style});
  w.cmdGo.UserClick();
  after = WorkbookCells(PartListPath());
  for (const auto& [r, pn] : chosen) {
    const std::string name = pn == paralleled ? pn + "[2].s2p" : pn + ".s2p";
    EXPECT_EQ(after.at("S_Param!C" + std::to_string(r)), "'" + name + "'");
  }
  // The names do not depend on the mode; only the folder and the worksheet column do.
  EXPECT_EQ(FilesIn(Folder("Series", "PartList")), files);
}

TEST_F(SParamRunTest, APartTheRequestCannotTakeFailsAndTheRunGoesOn) {
  const std::vector<std::string> real = StyleParts("Data2.Dat", "C0805*");
  // The three entries land in rows 8, 9 and 10. The good part comes last, so its file proves that
  // the run went on after both failures.
  WritePartList("S_Param", {{"C0805", {{"C0805ZZZZZZZZZ"}, {"C0805,85,0"}, {real[0]}}}});
  frmExcelForm& w = Prepare(0);
  SelectOnly({"C0805"});
  // The part the data files do not hold, and the refused one, each named with why.
  host_.ExpectMsgBox("Rows of the worksheet \"S_Param\" were left out:\r\n"
                     "Row 8: C0805ZZZZZZZZZ: not found in the data files\r\n"
                     "Row 9: C0805,85,0: Refused: part number holds a comma",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
  vb::xl::Worksheet& sheet = book.Sheet("S_Param");
  EXPECT_EQ(sheet.Text(8, 2), "--No File--");
  EXPECT_EQ(sheet.Text(9, 2), "--No File--") << "a comma in the cell is refused";
  EXPECT_EQ(sheet.Text(10, 2), real[0] + ".s2p");
  EXPECT_EQ(FilesIn(Folder("Shunt", "PartList")), (std::set<std::string>{real[0] + ".s2p"}));
}

TEST_F(SParamRunTest, ARequestOutsideEveryPatternFailsThePartWithoutEndingTheProgram) {
  OpenWindow();
  MultiPlotMode = kBatchTouchstoneRun;
  BatchMode = vb::True;
  // Called directly, without the window's run around it. Failure is reported by BatchMode going
  // false, the same signal ExpectRowsOfPart checks.
  EXPECT_NO_THROW(CmdTouchstoneExtraction({"W6XYC106M016AT", "25", "0", "", "x", ""}));
  EXPECT_FALSE(BatchMode);
}

TEST_F(SParamRunTest, AStopInThePartListRunLeavesAValidStampedWorkbook) {
  frmExcelForm& w = Prepare(0);
  SelectOnly({"C0805", "C1206"});
  EventsHost events;
  // The sweep of the run's parts, as the run has it when Stop is pressed (its end gives the
  // plot's sweep back).
  std::size_t points = 0;
  events.act = [&](int calls) {
    // Stops on the third call only, which leaves the run time to finish at least one file, as the
    // check for a non-empty folder needs.
    if (calls != 3) return;
    points = static_cast<std::size_t>(LastPt + 1);
    w.cmdStop.UserClick();
  };
  events.ExpectMsgBox("The run was stopped.", vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(events.AllAnswered());
  vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
  EXPECT_EQ(book.Sheet("S_Param").Text(2, 12), "Fri 11-Dec-2026 10:00AM");
  const std::set<std::string> files = FilesIn(Folder("Shunt", "PartList"));
  EXPECT_FALSE(files.empty());
  const std::string said = events.Log().back().text;
  // The closing message must agree with the folder, including the singular for one file.
  EXPECT_NE(said.find(std::to_string(files.size()) +
                      (files.size() == 1 ? " file was made" : " files were made")),
            std::string::npos)
      << said;
  for (const std::string& f : files) {
    // A file cut short by the stop would have fewer rows than the sweep has points.
    EXPECT_EQ(TouchstoneRows(Folder("Shunt", "PartList") + f).size(), points);
  }
  EXPECT_EQ(SelectedStyles().size(), 2u) << "the stopped style and the next stay selected";
}

// The run leaves the export window's field-length box empty. A person who exported from the
// graph with tabs before the run, and comes back to the graph afterwards (a Touchstone run
// releases the workbook, Quit returns to the chooser, part numbers typed there open the graph),
// exports with tabs again without a word about the disabled length box; fixed fields chosen
// then show the stored length and are written with it.
TEST_F(SParamRunTest, AfterThePartListRunTheGraphsExportWritesWithoutAFieldLengthQuestion) {
  MakeModeFolders();
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const std::string first = cells.at("S_Param!A8").substr(1, cells.at("S_Param!A8").size() - 2);
  const std::string second = cells.at("S_Param!A9").substr(1, cells.at("S_Param!A9").size() - 2);
  const std::string style = first.substr(0, 5);

  frmAsciiForm& ascii = frmAscii();
  ascii.ReadyForm();  // shown from the graph before
  ascii.optDelim(1).SetValue(true);
  frmExcelForm& w = Prepare(0);
  SelectOnly({style});
  w.cmdGo.UserClick();
  // These two asserts fix the state the test is about: an empty length box together with the tab
  // choice. Without it the export below would prove nothing.
  ASSERT_EQ(ascii.txtLen.Text(), "");
  ASSERT_TRUE(ascii.optDelim(1).Value());

  w.cmdTouchstone.UserClick();
  ChooseSource(0);
  SelectOnly({style});
  w.cmdGo.UserClick();
  ASSERT_FALSE(ExcelActive);
  w.cmdQuit.UserClick();
  ASSERT_TRUE(frmCapType().Visible());
  frmCapType().txtCommandLine.UserClick();
  // Two part numbers separated by a space make two pieces, which PieceCount confirms after Return.
  frmCapType().txtCommandLine.UserSetText(first + " " + second);
  frmCapType().KeyPress(&frmCapType().txtCommandLine, vb::vbKeyReturn);
  ASSERT_TRUE(frmGraph().Visible());
  ASSERT_EQ(PieceCount, 2);

  const fs::path out = folder_ / "curves";
  fs::create_directories(out);
  frmGraph().mnuExportAscii_Click();
  ASSERT_TRUE(ascii.Visible());
  EXPECT_TRUE(ascii.optDelim(1).Value());
  EXPECT_FALSE(ascii.txtLen.Enabled());
  ascii.dirDir.SetPath(out.string());
  ascii.optMult(2).UserClick();
  ascii.txtName.UserSetText("tabs");
  ascii.cmdOk.UserClick();
  // The window closing on OK shows that the export went through with the length box empty and
  // disabled.
  EXPECT_FALSE(ascii.Visible());
  // Rows of the frequency and the ticked elements, separated by tabs.
  std::size_t rowsWithTabs = 0;
  for (const std::string& line : Lines(vb::ReadAllText((out / "TABS.PRN").string()))) {
    // Only lines that begin with a space and hold a tab count as data; headings and other lines
    // are passed over.
    if (line.rfind(' ', 0) == 0 && line.find('\t') != std::string::npos) ++rowsWithTabs;
  }
  EXPECT_GT(rowsWithTabs, 10u);

  frmGraph().mnuExportAscii_Click();
  ascii.optDelim(3).UserClick();
  // Choosing fixed fields must bring back the stored length, although the run had emptied the box.
  EXPECT_EQ(ascii.txtLen.Text(), "11");
  ascii.txtName.UserSetText("fixed");
  ascii.cmdOk.UserClick();
  EXPECT_FALSE(ascii.Visible());
  std::size_t fixedRows = 0;
  for (const std::string& line : Lines(vb::ReadAllText((out / "FIXED.PRN").string()))) {
    // Fixed-width data rows start with a digit, so other lines are skipped. The cast is needed
    // because isdigit is undefined for negative char values.
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    // With fields 11 wide, a row's length is a multiple of 11: three fields make 33 characters.
    EXPECT_EQ(line.size() % 11, 0u) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    ++fixedRows;
  }
  // Guards the loop above, which would also pass if no line looked like a data row.
  EXPECT_GT(fixedRows, 10u);
}

}  // namespace
}  // namespace lunor::testing
