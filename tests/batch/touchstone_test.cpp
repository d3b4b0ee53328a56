// The Touchstone runs: a .z1p file and a 16-item part-list line per part, from the data files
// and from the "Touchstone" worksheet, with the worksheet's file names written back.
#include <algorithm>
#include <cmath>
#include <map>

#include "asciiexport/frmAscii.h"
#include "batch_fixture.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/DateTime.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class TouchstoneRunTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    fs::create_directories(folder_ / "CKTs" / "Touchstone" / "Seed");
    fs::create_directories(folder_ / "CKTs" / "Touchstone" / "PartList");
  }

  std::string SeedFolder() const { return Ckts() + "Touchstone/Seed/"; }
  std::string ListFolder() const { return Ckts() + "Touchstone/PartList/"; }

  // The window in Touchstone mode for the source, a new part list asked for, film listed.
  frmExcelForm& Prepare(vb::Integer source) {
    frmExcelForm& w = OpenWindow();
    w.chkType(2).UserClick();
    ChooseSource(source);
    w.cmdTouchstone.UserClick();
    w.chkTouchstone.SetValue(vb::vbChecked);
    return w;
  }

  // The catalogue's part numbers of a style, in the order the walk meets them.
  std::vector<std::string> StyleParts(const std::vector<std::string>& files,
                                      const std::string& pattern) const {
    std::vector<std::string> out;
    for (const std::string& f : files) {
      for (const std::string& pn : FilePartNumbers(f)) {
        if (vb::Like(pn, pattern)) out.push_back(pn);
      }
    }
    return out;
  }

  std::vector<std::string> ChipFiles() const {
    return {"Data2.Dat",  "Data13.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat",
            "Data15.Dat", "Data16.Dat", "Data4.Dat",  "Data5.Dat"};
  }

  // The |Z| rows of a .z1p file against the part calculated here through the window's own
  // recognition (not the run's record buffer).
  static void ExpectRowsOfPart(const std::string& path, const std::string& pn, bool ceramic) {
    const std::vector<std::vector<double>> rows = TouchstoneRows(path);
    MultiPlotMode = kBatchTouchstoneRun;
    BatchMode = vb::True;
    CmdNetListExtraction("/T", {ceramic ? pn + "*" : pn, "25", "0", "", pn, ""});
    ASSERT_TRUE(BatchMode) << pn;
    MultiPlotMode = 0;
    Fstop = ceramic ? (CapPF(1) > 100 ? 1e9f : 1e10f) : 1e8f;
    Fstart = Fstop / 1e6f;
    ASSERT_TRUE(CalculateAllPieces());
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(LastPt + 1)) << path;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      const auto& r = rows[static_cast<std::size_t>(i)];
      ASSERT_EQ(r.size(), 3u);
      EXPECT_NEAR(r[0], Freq(i), 1e-4 * Freq(i));
      EXPECT_NEAR(r[1], ZMag(1, i), 1e-4 * ZMag(1, i)) << i;
    }
  }
};

TEST_F(TouchstoneRunTest, TheSeedRunWritesAFileAndAListLinePerPart) {
  frmAsciiForm& ascii = frmAscii();
  ascii.chkHeader(1).SetValue(vb::vbUnchecked);
  ascii.chkHeader(2).SetValue(vb::vbChecked);
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C0805", "W616", "ZEX"});
  w.cmdGo.UserClick();

  // In the list's order: ceramic, film, tantalum.
  std::vector<std::string> expected = StyleParts(ChipFiles(), "C0805*");
  for (const std::string& pn : StyleParts({"DataA.Dat"}, "ZEX*")) expected.push_back(pn);
  const std::vector<std::string> w610 = StyleParts({"Data1.Dat"}, "W610*");
  for (const std::string& pn : w610) expected.push_back("W616" + pn.substr(4));
  std::set<std::string> names;
  for (const std::string& pn : expected) names.insert(pn + ".z1p");
  EXPECT_EQ(FilesIn(SeedFolder()), names);

  const std::vector<std::vector<std::string>> rows = CsvRows(Ckts() + "Touchstone_Seed.Dat");
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    ASSERT_EQ(r.size(), 16u) << i;
    EXPECT_EQ(r[0], expected[i]);
    EXPECT_EQ(r[1], expected[i] + ".z1p");
    EXPECT_EQ(r[2], "12/11/26");
    EXPECT_EQ(r[8], "10:00:00");
    EXPECT_EQ((std::vector<std::string>{r[12], r[13], r[14]}),
              (std::vector<std::string>{"1", "0", "0"}));
  }
  for (const std::string& line : Lines(vb::ReadAllText(Ckts() + "Touchstone_Seed.Dat"))) {
    if (!line.empty()) { EXPECT_NE(line.back(), '"') << "the capacitance is a bare number"; }
  }

  // The first part against its own calculation, and its list values.
  const std::string first = expected.front();
  ExpectRowsOfPart(SeedFolder() + first + ".z1p", first, true);
  const auto& r = rows.front();
  EXPECT_NEAR(std::stod(r[3]), SRF(1), 1e-6 * SRF(1));
  EXPECT_NEAR(std::stod(r[4]), ZatSR(1), 1e-6 * ZatSR(1));
  EXPECT_NEAR(std::stod(r[9]), RatedV(1), 1e-6);
  EXPECT_EQ(r[10], Diel(1));
  EXPECT_NEAR(std::stod(r[15]), CapPF(1) / 1e6, 1e-9 * CapPF(1));

  // The W616 parts are the W610 parts under their own name.
  const std::string w616 = vb::ReadAllText(SeedFolder() + "W616" + w610.front().substr(4) + ".z1p");
  EXPECT_NE(w616.find("Part No.'W616"), std::string::npos);

  // What the window shows, and what the run gave back.
  EXPECT_EQ(w.txtRw.Text(), vb::CStr(static_cast<vb::Long>(expected.size())));
  EXPECT_EQ(w.txtPN.Text(), expected.back());
  EXPECT_EQ(w.txtRow.Text(), vb::CStr(static_cast<vb::Long>(expected.size())));
  EXPECT_EQ(w.txtTime.Text(), "00:00:00");
  EXPECT_EQ(ascii.chkHeader(2).Value(), vb::vbChecked);
  EXPECT_EQ(ascii.chkHeader(1).Value(), vb::vbUnchecked);
  EXPECT_FALSE(w.StopRequested);
  EXPECT_FALSE(w.cmdGo.Enabled());
  EXPECT_TRUE(SelectedStyles().empty());
}

TEST_F(TouchstoneRunTest, MarkersAndNumericEndingsShapeTheNamesAndTheRequest) {
  // Three C0805 records whose part numbers carry list markers or a four-digit ending.
  std::vector<CermDataRecord> records = ReadRecords<CermDataRecord>("Data2.Dat");
  std::vector<CermDataRecord> c0805;
  for (const CermDataRecord& r : records) {
    if (vb::Like(r.PNKey.str(), "C0805*")) c0805.push_back(r);
  }
  ASSERT_GE(c0805.size(), 3u);
  c0805.resize(3);
  const std::string base0 = vb::RTrim(c0805[0].PartType.str());
  const std::string base1 = vb::RTrim(c0805[1].PartType.str());
  const std::string base2 = vb::RTrim(c0805[2].PartType.str());
  c0805[0].PartType = base0 + "*";
  c0805[1].PartType = base1 + "(Pre)";
  c0805[2].PartType = base2 + "0040";
  WriteRecords("Data2.Dat", c0805);
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C0805"});
  w.chkType(3).UserClick();  // no tantalum: only the chip style
  SelectOnly({"C0805"});
  // Only the C0G file is wanted here.
  for (vb::Integer i = 1; i <= 6; ++i) w.chkDiel(i).SetValue(vb::vbUnchecked);
  w.cmdGo.UserClick();
  const std::set<std::string> files = FilesIn(SeedFolder());
  EXPECT_TRUE(files.count(base0 + ".z1p"));
  EXPECT_TRUE(files.count(base1 + ".z1p"));
  EXPECT_TRUE(files.count(base2 + "0040.z1p")) << "the file keeps the ending the request drops";
}

TEST_F(TouchstoneRunTest, ASecondRunWithoutOverwriteKeepsTheFilesAndNoListIsEverLost) {
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C1206"});
  w.cmdGo.UserClick();
  const std::vector<std::vector<std::string>> first = CsvRows(Ckts() + "Touchstone_Seed.Dat");
  ASSERT_GT(first.size(), 1u);
  const std::string one = SeedFolder() + first[0][1];
  vb::WriteAllText(vb::OutputPath(one), "kept");
  // The last part's file is gone: the second run makes it again.
  const std::string gone = SeedFolder() + first.back()[1];
  fs::remove(gone);

  // The second run starts within the same second: the first list moves aside.
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  EXPECT_EQ(w.chkIgnoreFile.Value(), vb::vbUnchecked) << "as the last run left it";
  EXPECT_FALSE(OverwriteFiles);
  SelectOnly({"C1206"});
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(FilesIn(SeedFolder()).size(), first.size()) << "no file of another style";
  EXPECT_TRUE(SelectedStyles().empty());
  EXPECT_FALSE(w.cmdGo.Enabled()) << "the run has ended";
  EXPECT_EQ(vb::ReadAllText(one), "kept");
  const std::vector<std::vector<std::string>> second = CsvRows(Ckts() + "Touchstone_Seed.Dat");
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t i = 0; i + 1 < second.size(); ++i) {
    EXPECT_EQ(second[i][0], first[i][0]);
    EXPECT_EQ(second[i][1], first[i][1]) << "a kept file is listed with its name";
    EXPECT_EQ((std::vector<std::string>{second[i][12], second[i][13], second[i][14]}),
              (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(second[i][15], "0");
  }
  EXPECT_EQ(second.back(), first.back()) << "the part made again";
  EXPECT_EQ(CsvRows(Ckts() + "Touchstone_Seed 2026-12-11 10.00.00.Dat"), first);

  // A third run in the same second, the last file gone again: the name with its time is taken,
  // and both lists stay.
  fs::remove(gone);
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"C1206"});
  w.cmdGo.UserClick();
  EXPECT_EQ(CsvRows(Ckts() + "Touchstone_Seed 2026-12-11 10.00.00.Dat"), first);
  EXPECT_EQ(CsvRows(Ckts() + "Touchstone_Seed 2026-12-11 10.00.00 (2).Dat"), second);
  const std::string third = vb::ReadAllText(Ckts() + "Touchstone_Seed.Dat");

  // With every file there the run makes none and says so; it leaves the list as the run before
  // left it, none moved aside.
  const std::set<std::string> before = FilesIn(Ckts());
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"C1206"});
  host_.ExpectMsgBox("No Touchstone file was made.\r\n" + std::to_string(first.size()) +
                         " files of the selected styles exist and were kept (\"Overwrite "
                         "existing files in path\" is not ticked).",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(host_.Log().back().text.find("left out"), std::string::npos);
  EXPECT_EQ(vb::ReadAllText(Ckts() + "Touchstone_Seed.Dat"), third);
  EXPECT_EQ(FilesIn(Ckts()), before);
}

TEST_F(TouchstoneRunTest, ARunWithoutStylesAsksAndNoWritesNothing) {
  frmExcelForm& w = Prepare(1);
  SelectOnly({});
  host_.ExpectMsgBox("You have not selected any styles. Are All Styles to be used?", vb::vbNo,
                     "No Styles Selected");
  w.cmdGo.UserClick();
  EXPECT_TRUE(FilesIn(SeedFolder()).empty());
  EXPECT_FALSE(std::filesystem::exists(Ckts() + "Touchstone_Seed.Dat")) << "no list begun";
}

// Yes to the question walks every style once: when none makes a file (every part is rated below
// the bias), the run says so and ends rather than asking again.
TEST_F(TouchstoneRunTest, YesToTheQuestionWalksEveryStyleOnce) {
  frmExcelForm& w = Prepare(1);
  SelectOnly({});
  // At 900 V only the parts rated 1000 V and up are made, the others left out: each has its
  // line in the list.
  w.txtBias.SetText("900");
  host_.ExpectMsgBox("You have not selected any styles. Are All Styles to be used?", vb::vbYes,
                     "No Styles Selected");
  host_.ExpectMsgBox("These parts were left out and got no file:", vb::vbOK,
                     "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_FALSE(FilesIn(SeedFolder()).empty());
  const std::string said = host_.Log().back().text;
  EXPECT_NE(said.find(": the bias of 900 V is above the "), std::string::npos) << said;
  EXPECT_TRUE(SelectedStyles().empty()) << "every style was walked";
  std::set<std::string> listed;
  for (const auto& row : CsvRows(Ckts() + "Touchstone_Seed.Dat")) {
    EXPECT_TRUE(listed.insert(row[0]).second) << row[0] << " listed twice";
  }
  EXPECT_GT(listed.size(), 100u);
}

// A run whose selected styles make no file says why and ends: it neither asks for styles (it
// was given some) nor makes a file of any other style. The parts it left out are named, the
// files it kept counted, the parts it could not make of their records counted; a style with no
// part in the data files is said to have none.
TEST_F(TouchstoneRunTest, ARunWhoseStylesMakeNoFileSaysWhyAndEnds) {
  // The W610 parts by their rating, read here from the catalogue.
  std::map<std::string, double> w610;
  const catgen::CatalogueFile* data1 = catgen::FindFile(catalogue_, "Data1.Dat");
  ASSERT_NE(data1, nullptr);
  for (const std::string& bytes : data1->records) {
    TantDataRecord r;
    vb::Decode(bytes, r);
    const std::string pn = vb::RTrim(r.PartNumber.str());
    if (vb::Like(pn, "W610*")) w610[pn] = r.RatedVolts;
  }
  std::size_t below30 = 0;
  double highest = 0;
  for (const auto& [pn, rated] : w610) {
    below30 += rated < 30 ? 1 : 0;
    highest = std::max(highest, rated);
  }
  ASSERT_LT(highest, 60) << "every W610 part is rated below 60 V";
  ASSERT_GT(below30, 0u);
  ASSERT_LT(below30, w610.size());

  struct Case {
    const char* name;
    const char* bias;
    bool overwrite;
    std::vector<std::string> says;     // in this order
    std::vector<std::string> saysNot;
    std::size_t files;                 // in the folder after the run
  };
  const std::string kept = " of the selected styles exist";
  const Case cases[] = {
      // Every part rated below the bias: each left out and named.
      {"W610 alone at 60 V", "60", true,
       {"No Touchstone file was made.\r\n\r\nThese parts were left out and got no file:",
        ": the bias of 60 V is above the "},
       {kept, "no parts"}, 0},
      // The files of a first run at 30 V exist: those rated 30 V and above are kept, the others
      // left out again.
      {"W610 at 30 V over its kept files", "30", false,
       {"No Touchstone file was made.\r\n" + std::to_string(w610.size() - below30) + " files" +
            kept + " and were kept (\"Overwrite existing files in path\" is not ticked).",
        "These parts were left out and got no file:", ": the bias of 30 V is above the "},
       {"no parts"}, w610.size() - below30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(SeedFolder());
    fs::create_directories(SeedFolder());
    frmExcelForm& w = Prepare(1);
    if (!c.overwrite) {
      SelectOnly({"W610"});
      w.txtBias.SetText(c.bias);
      host_.ExpectMsgBox("These parts were left out and got no file:", vb::vbOK);
      w.cmdGo.UserClick();
      ASSERT_TRUE(host_.AllAnswered());
      ASSERT_EQ(FilesIn(SeedFolder()).size(), c.files);
      w.cmdTouchstone.UserClick();
      w.chkTouchstone.SetValue(vb::vbChecked);
    }
    w.chkIgnoreFile.SetValue(c.overwrite ? vb::vbChecked : vb::vbUnchecked);
    SelectOnly({"W610"});
    w.txtBias.SetText(c.bias);
    // The list as the run before left it (none before the first).
    const std::string list = Ckts() + "Touchstone_Seed.Dat";
    const bool listed = fs::exists(list);
    const std::string before = listed ? vb::ReadAllText(list) : "";
    host_.ExpectMsgBox(c.says.front(), vb::vbOK, "Create Known Spice Models");
    w.cmdGo.UserClick();
    ASSERT_TRUE(host_.AllAnswered());
    const std::string said = host_.Log().back().text;
    std::size_t at = 0;
    for (const std::string& part : c.says) {
      at = said.find(part, at);
      EXPECT_NE(at, std::string::npos) << part << " in " << said;
      if (at == std::string::npos) break;
    }
    for (const std::string& part : c.saysNot) {
      EXPECT_EQ(said.find(part), std::string::npos) << part << " in " << said;
    }
    // Each part left out is named (the first 30), and no other style was run.
    std::size_t named = 0;
    for (const auto& [pn, rated] : w610) {
      if (rated < vb::Val(c.bias)) named += said.find(pn + ": the bias of ") != std::string::npos;
    }
    const std::size_t over = std::string(c.bias) == "60" ? w610.size() : below30;
    EXPECT_EQ(named, std::min<std::size_t>(over, 30));
    EXPECT_EQ(FilesIn(SeedFolder()).size(), c.files);
    // Having made no file, the run leaves the list as the run before left it.
    EXPECT_EQ(fs::exists(list), listed);
    if (listed) {
      EXPECT_EQ(vb::ReadAllText(list), before);
    }
    EXPECT_TRUE(SelectedStyles().empty());
    EXPECT_FALSE(w.cmdGo.Enabled()) << "the run has ended";
    EXPECT_FALSE(ModeTouchstone) << "the window closed the mode as after every run";
  }
}

// A style whose records all hold part numbers no file can be named by makes nothing: the run
// counts them and names each with its reason, as its list lines would give it; having made no
// file, it makes no list.
TEST_F(TouchstoneRunTest, AStyleWhosePartsAreAllRefusedSaysHowMany) {
  std::vector<FilmDataRecord> records = ReadRecords<FilmDataRecord>("DataA.Dat");
  std::vector<std::string> zex;
  for (FilmDataRecord& r : records) {
    if (!vb::Like(r.StyleCode.str(), "ZEX*")) continue;
    const std::string text = vb::RTrim(r.Description.str());
    r.Description = text.substr(0, std::min<std::size_t>(text.size(), 34)) + ":";
    const std::string described = vb::RTrim(r.Description.str());
    zex.push_back(vb::Trim(described.substr(described.find('-') + 1)));
  }
  ASSERT_GT(zex.size(), 30u);
  WriteRecords("DataA.Dat", records);
  frmExcelForm& w = Prepare(1);
  SelectOnly({"ZEX"});
  // The first 30 named in record order, and how many more.
  std::string expected = "No Touchstone file was made.\r\n" + std::to_string(zex.size()) +
                         " parts could not be made of their records.\r\n\r\nThese parts could "
                         "not be made:";
  for (std::size_t k = 0; k < 30; ++k) {
    expected += "\r\n" + zex[k] + ": Refused: part number holds a colon";
  }
  expected += "\r\n... and " + std::to_string(zex.size() - 30) + " more.";
  host_.ExpectMsgBox(expected, vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(host_.Log().back().text, expected);
  EXPECT_TRUE(FilesIn(SeedFolder()).empty());
  EXPECT_FALSE(fs::exists(Ckts() + "Touchstone_Seed.Dat"));
}

// A style with no part in the data files makes nothing, and the run says so.
TEST_F(TouchstoneRunTest, AStyleWithNoPartInTheDataFilesIsSaidToHaveNone) {
  std::vector<FilmDataRecord> records = ReadRecords<FilmDataRecord>("DataA.Dat");
  std::vector<FilmDataRecord> others;
  for (const FilmDataRecord& r : records) {
    if (!vb::Like(r.StyleCode.str(), "ZEX*")) others.push_back(r);
  }
  ASSERT_LT(others.size(), records.size());
  WriteRecords("DataA.Dat", others);
  frmExcelForm& w = Prepare(1);
  SelectOnly({"ZEX"});
  host_.ExpectMsgBox("No Touchstone file was made.\r\nThe selected styles have no parts in the "
                     "data files.",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(FilesIn(SeedFolder()).empty());
  EXPECT_FALSE(fs::exists(Ckts() + "Touchstone_Seed.Dat")) << "no list of a run that made nothing";
  EXPECT_TRUE(SelectedStyles().empty());
}

TEST_F(TouchstoneRunTest, StopAnswersWithinAPartAndLeavesOnlyWholeFiles) {
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C0805"});
  EventsHost events;
  constexpr int kStopAt = 6;
  // The sweep of the run's parts, as the run has it when Stop is pressed (its end gives the
  // plot's sweep back).
  std::size_t points = 0;
  events.act = [&](int calls) {
    if (calls != kStopAt) return;
    points = static_cast<std::size_t>(LastPt + 1);
    w.cmdStop.UserClick();
  };
  // The window closes to its mode column and says what the run left.
  events.ExpectMsgBox("The run was stopped.\r\n" + std::to_string(kStopAt - 1) +
                          " files were made before the stop.",
                      vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(events.AllAnswered());
  const std::set<std::string> files = FilesIn(SeedFolder());
  EXPECT_EQ(files.size(), static_cast<std::size_t>(kStopAt - 1)) << "the part before the stop";
  for (const std::string& f : files) {
    EXPECT_EQ(TouchstoneRows(SeedFolder() + f).size(), points) << f;
  }
  EXPECT_EQ(CsvRows(Ckts() + "Touchstone_Seed.Dat").size(), files.size());
  // Beside them the record of the files the run wrote, naming each.
  EXPECT_EQ(AllFilesBelow(folder_ / "CKTs" / "Touchstone").size(), files.size() + 1)
      << "nothing half-written beside them";
  EXPECT_EQ(CsvRows(Ckts() + "Touchstone/Touchstone_Written.Dat").size(), files.size());
  EXPECT_FALSE(w.StopRequested);
  EXPECT_EQ(w.Width(), 2710) << "Stop narrowed the window";
  EXPECT_EQ(SelectedStyles(), std::vector<std::string>{"C0805"});
}

// ---- The part-list run -----------------------------------------------------------------------

TEST_F(TouchstoneRunTest, ThePartListRunWritesTheFilesAndTheirNamesAndNothingElse) {
  const std::map<std::string, std::string> before = WorkbookCells(PartListPath());
  // The worksheet's rows of the chosen styles, and the row given two pieces.
  std::vector<std::pair<int, std::string>> rows;
  std::string paralleled;
  for (int r = 8;; ++r) {
    const auto it = before.find("Touchstone!A" + std::to_string(r));
    if (it == before.end()) break;
    const std::string pn = it->second.substr(1, it->second.size() - 2);
    if (before.count("Touchstone!E" + std::to_string(r))) paralleled = pn;
    if (vb::Like(pn, "C0805*") || vb::Like(pn, "W616*") || vb::Like(pn, "ZEX*")) rows.push_back({r, pn});
  }
  ASSERT_FALSE(paralleled.empty());
  const std::string paralleledStyle = paralleled.substr(0, 5);
  for (int r = 8;; ++r) {
    const auto it = before.find("Touchstone!A" + std::to_string(r));
    if (it == before.end()) break;
    const std::string pn = it->second.substr(1, it->second.size() - 2);
    if (vb::Like(pn, paralleledStyle + "*") && paralleledStyle != "C0805") rows.push_back({r, pn});
  }

  frmExcelForm& w = Prepare(0);
  SelectOnly({"C0805", "W616", "ZEX", paralleledStyle});
  w.cmdGo.UserClick();

  const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  std::set<std::string> written;
  for (const auto& [r, pn] : rows) {
    const std::string name = pn == paralleled ? pn + "[2].z1p" : pn + ".z1p";
    written.insert(name);
    EXPECT_EQ(after.at("Touchstone!B" + std::to_string(r)), "'" + name + "'");
  }
  EXPECT_EQ(FilesIn(ListFolder()), written);
  EXPECT_EQ(after.at("Touchstone!L2"), "'Fri 11-Dec-2026 10:00AM'");
  for (const auto& [cell, value] : before) {
    const auto it = after.find(cell);
    ASSERT_NE(it, after.end()) << cell;
    EXPECT_EQ(it->second, value) << cell;
  }
  EXPECT_EQ(after.size(), before.size() + rows.size() + 1) << "only B of the rows and L2 added";

  // The paralleled part: its name, its list line and its file's note.
  const std::vector<std::vector<std::string>> list = CsvRows(Ckts() + "Touchstone_PartList.Dat");
  ASSERT_EQ(list.size(), rows.size());
  bool found = false;
  for (const auto& line : list) {
    if (line[0] != paralleled + "[2]") continue;
    found = true;
    EXPECT_EQ(line[1], paralleled + "[2].z1p");
  }
  EXPECT_TRUE(found);
  EXPECT_NE(vb::ReadAllText(ListFolder() + paralleled + "[2].z1p").find("[x2 Pcs. in Parallel]"),
            std::string::npos);
  EXPECT_FALSE(ExcelActive);
  EXPECT_TRUE(SelectedStyles().empty());
}

TEST_F(TouchstoneRunTest, HostileAndBadCellsFailTheirRowsAndStayInsideTheFolder) {
  const std::vector<std::string> real = StyleParts({"Data2.Dat"}, "C0805*");
  ASSERT_GE(real.size(), 3u);
  {
    vb::xl::Workbook book = vb::xl::Workbook::Create({"Touchstone"});
    vb::xl::Worksheet& s = book.Sheet("Touchstone");
    s.SetText(8, 9, "C0805");
    s.SetNumber(8, 11, 8);
    s.SetText(9, 9, "W610");
    s.SetText(9, 11, "abc");
    const std::vector<std::string> a = {"C0805,C103J4GAC,85", "C0805\"C103", "C0805/../../../evil",
                                        "C0805..\\evil",       "C0805:C103",  real[0],
                                        real[1],               real[2]};
    for (std::size_t i = 0; i < a.size(); ++i) s.SetText(static_cast<int>(8 + i), 1, a[i]);
    s.SetNumber(13, 5, 0);
    s.SetNumber(14, 5, 99999);
    s.SetText(15, 5, "two");  // a text: a single piece
    book.SaveAs(vb::OutputPath(PartListPath()));
  }
  const std::set<std::string> filesBefore = AllFilesBelow(folder_);
  frmExcelForm& w = Prepare(0);
  SelectOnly({"C0805", "W610"});
  host_.ExpectMsgBox("Rows of the worksheet \"Touchstone\" were left out:", vb::vbOK,
                     "Part List.xlsx");
  w.cmdGo.UserClick();
  const std::string shown = host_.Log().back().text;
  EXPECT_NE(shown.find("Style W610: cell K9 (abc) is not a number"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Row 13: " + real[0] + ": Refused: cell E13 (0) is not a whole number from 1 to 32767"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("Row 15"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Row 14: " + real[1] + ": Refused: cell E14 (99999) is not a whole number from 1 to 32767"),
            std::string::npos)
      << shown;

  const std::vector<std::vector<std::string>> list = CsvRows(Ckts() + "Touchstone_PartList.Dat");
  ASSERT_EQ(list.size(), 8u);
  const char* const reasons[] = {"Refused: part number holds a comma",
                                 "Refused: part number holds a quote",
                                 "Refused: part number holds a slash",
                                 "Refused: part number holds a backslash",
                                 "Refused: part number holds a colon",
                                 "Refused: cell E13 (0) is not a whole number from 1 to 32767",
                                 "Refused: cell E14 (99999) is not a whole number from 1 to 32767"};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(list[i][1], "--No File--") << i;
    EXPECT_EQ(list[i][10], reasons[i]) << i;
    EXPECT_EQ(list[i][14], "1") << i;
  }
  EXPECT_EQ(list[7][0], real[2]);
  EXPECT_EQ(list[7][1], real[2] + ".z1p") << "the run went on to the last row";

  std::set<std::string> added;
  for (const std::string& f : AllFilesBelow(folder_)) {
    if (!filesBefore.count(f)) added.insert(f);
  }
  // The list, the one file made, the record of the condition the list was made at and the
  // record of the file the run wrote.
  EXPECT_EQ(added, (std::set<std::string>{"CKTs/Touchstone_PartList.Dat", "CKTs/Conditions.Dat",
                                          "CKTs/Touchstone/PartList/" + real[2] + ".z1p",
                                          "CKTs/Touchstone/Touchstone_Written.Dat"}));
  EXPECT_FALSE(fs::exists(folder_.parent_path().parent_path() / "evil.z1p"));
  vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
  for (int r = 8; r <= 14; ++r) {
    EXPECT_EQ(book.Sheet("Touchstone").Text(r, 2), "--No File--") << r;
  }
}

TEST_F(TouchstoneRunTest, AnUntickedCSpecBoxLeavesOutOnlyPartsWithTheSuffix) {
  const std::vector<std::string> real = StyleParts({"Data2.Dat"}, "C0805*");
  WritePartList("Touchstone", {{"C0805", {{real[0]}, {real[1] + "1234"}}}});
  frmExcelForm& w = Prepare(0);
  EXPECT_TRUE(w.chkCspec.Visible());
  w.chkCspec.UserClick();  // "Include PNs with C-Spec suffix" unticked
  SelectOnly({"C0805"});
  host_.ExpectMsgBox("Rows of the worksheet \"Touchstone\" were left out:\r\nRow 9: " + real[1] +
                         "1234: it carries a C-Spec suffix and 'Include PNs with C-Spec suffix' is "
                         "not ticked",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  EXPECT_EQ(FilesIn(ListFolder()), (std::set<std::string>{real[0] + ".z1p"}));
  vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
  EXPECT_EQ(book.Sheet("Touchstone").Text(8, 2), real[0] + ".z1p");
  EXPECT_EQ(book.Sheet("Touchstone").Text(9, 2), "--No File--");
  EXPECT_EQ(book.Sheet("Notes").Text(1, 1), "kept as it is");

  // Ticked, the suffix stays and the part is made under its whole number.
  w.cmdTouchstone.UserClick();
  w.chkCspec.SetValue(vb::vbChecked);
  SelectOnly({"C0805"});
  w.cmdGo.UserClick();
  EXPECT_TRUE(FilesIn(ListFolder()).count(real[1] + "1234.z1p"));
}

TEST_F(TouchstoneRunTest, TheNoOverwriteCheckLooksAtTheFileTheWriterWrites) {
  const std::vector<std::string> real = StyleParts({"Data2.Dat"}, "C0805*");
  ASSERT_GE(real.size(), 2u);
  const std::string pn = real[0];
  WritePartList("Touchstone", {{"C0805", {{pn, "2"}, {real[1], ""}}}});
  vb::WriteAllText(vb::OutputPath(ListFolder() + pn + ".z1p"), "another file");
  frmExcelForm& w = Prepare(0);
  ASSERT_EQ(w.chkIgnoreFile.Value(), vb::vbUnchecked) << "overwriting is off";
  AliasSeries = vb::True;       // left by an earlier run: it must not rename this part
  SelectOnly({"C0805"});
  w.cmdGo.UserClick();
  EXPECT_EQ(vb::ReadAllText(ListFolder() + pn + ".z1p"), "another file");
  ASSERT_TRUE(fs::exists(ListFolder() + pn + "[2].z1p")) << "a file of another name is no reason";
  EXPECT_FALSE(fs::exists(ListFolder() + "W616" + pn.substr(4) + "[2].z1p"));

  // Now the real file exists: it is kept, untouched; the list (of a run that makes the other
  // row's file again) has the line of a part without a file, saying why, and the worksheet
  // records the kept file under its own name.
  const std::string kept = vb::ReadAllText(ListFolder() + pn + "[2].z1p");
  fs::remove(ListFolder() + real[1] + ".z1p");
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"C0805"});
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(vb::ReadAllText(ListFolder() + pn + "[2].z1p"), kept);
  EXPECT_TRUE(fs::exists(ListFolder() + real[1] + ".z1p"));
  const std::vector<std::vector<std::string>> list = CsvRows(Ckts() + "Touchstone_PartList.Dat");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (std::vector<std::string>{pn + "[2]", "--No File--", "12/11/26", "0", "0",
                                               "0", "0", "0", "0", "0",
                                               "the file exists and was kept", "", "0", "0",
                                               "1", "0"}));
  vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
  EXPECT_EQ(book.Sheet("Touchstone").Text(8, 2), pn + "[2].z1p");
}

}  // namespace
}  // namespace lunor::testing
