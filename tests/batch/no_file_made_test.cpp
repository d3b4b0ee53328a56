// A run that makes no file says so when it ends, in one message, and why: every file kept while
// "Overwrite existing files in path" is not ticked, every part left out for its bias, every part
// refused or not in the data files, styles with no parts. Whatever the reason, it leaves every
// list and log it keeps (the Touchstone part lists, the S-parameter skip log, the omissions logs)
// as the runs before left them, so its message names the parts it could not make where nothing
// else tells of them. A run given no style says so and waits for one. In every mode that models
// parts (Touchstone, S-parameters shunt and series, each netlist dialect, the library), from the
// data files and from the workbook; a run that makes files ends as it did.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "batch_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A mode of the batch window that models parts, as the window is set for it.
struct Mode {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  int variant;          // S-parameters: 1 series; netlist: 1 ".CIR", 2 ".CKT" ending ".ENDS"
  const char* what;     // the files it makes, as its message names them
  const char* sheet;    // the worksheet of its part-list run
  char column;          // where that run marks a row without a file
  const char* seedLog;  // under CKTs, what tells of the parts its data-file run did not make
  const char* listLog;  // likewise for its part-list run ("" when only the worksheet tells)
  bool keeps;           // its runs keep a file that exists unless overwriting (the library
                        // run and the netlist run from the data files write every file anew)
};

const Mode kModes[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone, 0, "Touchstone file", "Touchstone", 'B',
     "Touchstone_Seed.Dat", "", true},
    {"SParameterShunt", &frmExcelForm::cmdSParm, 0, "S-parameter file", "S_Param", 'B',
     "S_Parm_Skipped.Dat", "", true},
    {"SParameterSeries", &frmExcelForm::cmdSParm, 1, "S-parameter file", "S_Param", 'C',
     "S_Parm_Skipped.Dat", "", true},
    {"NetList", &frmExcelForm::cmdNetlist, 0, "netlist file", "NetList", 'B',
     "NetList/NetList_Seed_Omits.TXT", "NetList/NetList_PartList_Omits.TXT", true},
    {"NetListCir", &frmExcelForm::cmdNetlist, 1, "netlist file", "NetList", 'D',
     "NetList/NetList_Seed_CIR_Omits.TXT", "NetList/NetList_PartList_CIR_Omits.TXT", true},
    {"NetListEnds", &frmExcelForm::cmdNetlist, 2, "netlist file", "NetList", 'B',
     "NetList/NetList_Seed_Omits.TXT", "NetList/NetList_PartList_Omits.TXT", true},
    {"Ansoft", &frmExcelForm::cmdAnsoft, 0, "netlist file", "Ansoft", 'B',
     "Ansoft/Ansoft_Seed_Omits.TXT", "Ansoft/Ansoft_PartList_Omits.TXT", true},
    {"Mentor", &frmExcelForm::cmdMentor, 0, "netlist file", "Mentor", 'B',
     "Mentor/Mentor_Seed_Omits.TXT", "Mentor/Mentor_PartList_Omits.TXT", true},
    {"Sigrity", &frmExcelForm::cmdSigrity, 0, "netlist file", "Sigrity", 'B',
     "Sigrity/Sigrity_Seed_Omits.TXT", "Sigrity/Sigrity_PartList_Omits.TXT", true},
    {"Simplis", &frmExcelForm::cmdSimplis, 0, "netlist file", "Simplis", 'B',
     "Simplis/Simplis_Seed_Omits.TXT", "Simplis/Simplis_PartList_Omits.TXT", true},
    {"Library", &frmExcelForm::cmdNetLib, 0, "library", "NetList", 'C',
     "NetList/NetList_Library_Seed_Omits.TXT", "", false},
};

constexpr const char* kTitle = "Create Known Spice Models";
const std::string kCrLf = "\r\n";

class NoFileMadeTest : public BatchTest,
                       public ::testing::WithParamInterface<std::tuple<Mode, vb::Integer>> {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  const Mode& M() const { return std::get<0>(GetParam()); }
  bool FromWorkbook() const { return std::get<1>(GetParam()) == 0; }
  bool Library() const { return std::string(M().what) == "library"; }
  bool NetListFiles() const { return std::string(M().what) == "netlist file"; }
  std::string Where() const {
    return std::string(M().name) + (FromWorkbook() ? " from the workbook" : " from the data files");
  }

  // The catalogue's part numbers of a style, read here without the program's readers (the
  // leadframe file, whose records carry chip part numbers too, left aside).
  std::vector<std::string> PartsOf(const std::string& style) const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const catgen::CatalogueFile& f : catalogue_) {
      if (f.name == "CBV.Dat" || f.name == "Data17.Dat") continue;
      for (const std::string& pn : FilePartNumbers(f.name)) {
        if (vb::Like(pn, style + "*") && pn.find_first_of("*#+?( ") == std::string::npos &&
            seen.insert(pn).second) {
          out.push_back(pn);
        }
      }
    }
    return out;
  }

  // Every worksheet the runs read lists these blocks (styles in ascending order, as the
  // index is sorted), each style's first row in its index entry.
  void ListInEveryWorksheet(const std::vector<std::pair<std::string, std::vector<std::string>>>& blocks) {
    const std::vector<std::string> sheets = {"Touchstone", "S_Param", "Cadence", "NetList",
                                             "Ansoft",     "Mentor",  "Sigrity", "Simplis"};
    vb::xl::Workbook book = vb::xl::Workbook::Create(sheets);
    for (const std::string& name : sheets) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      int row = 8, index = 8;
      for (const auto& [style, rows] : blocks) {
        sheet.SetText(index, 9, style);
        sheet.SetNumber(index, 11, row);
        ++index;
        for (const std::string& pn : rows) sheet.SetText(row++, 1, pn);
      }
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  // The mode's form for the source, as a person sets it: the styles selected, the bias typed,
  // overwriting ticked or not, file names recorded and the Touchstone list asked for.
  frmExcelForm& Prepare(const std::set<std::string>& styles, const std::string& bias,
                        bool overwrite) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.chkType(2).SetValue(vb::vbChecked);
    ChooseSource(std::get<1>(GetParam()));
    (w.*(M().button)).UserClick();
    if (M().button == &frmExcelForm::cmdSParm) {
      vb::CheckBox& box = M().variant == 1 ? w.chkSeries : w.chkShunt;
      if (box.Value() != vb::vbChecked) box.UserClick();
    }
    if (M().variant == 1 && M().button == &frmExcelForm::cmdNetlist) w.optFileType(1).SetValue(true);
    if (M().variant == 2) {
      w.optFileType(0).SetValue(true);
      w.optFileStop(1).SetValue(true);
    }
    if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
    if (w.chkXlsRec.Visible()) w.chkXlsRec.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    SelectOnly(styles);
    w.txtBias.SetText(bias);
    return w;
  }

  // Go; the one message the run ends with (any other is unexpected), "" when it says nothing.
  std::string Go(frmExcelForm& w, const std::string& expected, const std::string& title = kTitle) {
    const std::size_t before = host_.Log().size();
    if (!expected.empty()) host_.ExpectMsgBox(expected, vb::vbOK, title);
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered()) << Where() << ": the run said nothing";
    EXPECT_LE(host_.Log().size(), before + 1) << Where() << ": one message";
    return host_.Log().size() > before ? host_.Log().back().text : "";
  }

  std::string Log(const char* underCkts) const { return Ckts() + underCkts; }

  // What earlier runs left under CKTs: both Touchstone part lists and the mode's logs.
  void EarlierRunsFiles() const {
    const std::string line = "\"C1206C104K5RAC\",\"C1206C104K5RAC.z1p\",\"12/10/26\",\"1.6E+07\","
                             "\"0.012\",\"2.5\",\"0.7\",\"9.5E-08\",\"09:00:00\",\"50\",\"X7R\","
                             "\"1E+10\",\"1\",\"0\",\"0\",0.1\r\n";
    for (const std::string name : {"Touchstone_PartList.Dat", "Touchstone_Seed.Dat"}) {
      vb::WriteAllText(vb::OutputPath(Ckts() + name), line + line);
    }
    for (const std::string log : {M().seedLog, M().listLog}) {
      if (!log.empty()) vb::WriteAllText(vb::OutputPath(Ckts() + log), "an earlier run's log\r\n");
    }
  }

  // After a run that made no file: every list and log as the runs before left it, none moved
  // aside or made, every other file byte for byte, and the workbook's cells but those the run
  // marks (the file names' columns B to D of its worksheet) and its time stamps.
  void ExpectListsAsBefore(const FolderState& before) const {
    const std::string sheet = std::string(M().sheet) + "!";
    ExpectFolderAsBefore(
        before,
        [&](const std::string& at) {
          return at.rfind(sheet, 0) == 0 &&
                 (vb::Like(at.substr(sheet.size()), "[BCD]#*") ||
                  vb::Like(at.substr(sheet.size()), "L[234]"));
        },
        Where());
  }

  // A cell of the mode's worksheet as an independent reader shows it ("" when empty).
  std::string Cell(int row) const {
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    const auto it = cells.find(std::string(M().sheet) + "!" + M().column + std::to_string(row));
    return it == cells.end() ? std::string() : it->second;
  }
};

// W610 alone at 60 V, above every rating of the series: each part is left out and named, no file
// of any style is made, and the message begins by saying so. A run of C1206 at 300 V, which makes
// the parts rated 500 V and up, ends as it did: it names the parts it left out.
TEST_P(NoFileMadeTest, EveryPartLeftOutForItsBias) {
  const std::vector<std::string> w610 = PartsOf("W610");
  const std::vector<std::string> c1206 = PartsOf("C1206");
  ASSERT_GT(w610.size(), 30u);
  ASSERT_FALSE(c1206.empty());
  ListInEveryWorksheet({{"C1206", c1206}, {"W610", w610}});

  EarlierRunsFiles();
  frmExcelForm& w = Prepare({"W610"}, "60", true);
  const std::string folder = w.txtPath.Text();
  const FolderState before = StateOfFolder();
  const std::string said = Go(w, "No " + std::string(M().what) + " was made." + kCrLf);
  EXPECT_TRUE(FilesIn(folder).empty()) << Where();
  ExpectListsAsBefore(before);
  EXPECT_NE(said.find("W610A106M004AT: the bias of 60 V is above the 4 V it takes at 25"),
            std::string::npos)
      << Where() << ": " << said;
  const std::string heading = FromWorkbook()
                                  ? "Rows of the worksheet \"" + std::string(M().sheet) +
                                        "\" were left out:"
                                  : "These parts were left out and got no file:";
  EXPECT_NE(said.find(kCrLf + kCrLf + heading), std::string::npos) << Where() << ": " << said;
  // From the data files the first 30 are named, and how many more; no log tells of them.
  if (!FromWorkbook()) {
    EXPECT_NE(said.find(kCrLf + "... and " + std::to_string(w610.size() - 30) + " more."),
              std::string::npos)
        << Where() << ": " << said;
  }
  EXPECT_EQ(said.find("listed in"), std::string::npos) << Where() << ": " << said;
  if (FromWorkbook()) {
    const int first = 8 + static_cast<int>(c1206.size());
    EXPECT_EQ(Cell(first), "'--No File--'") << Where() << ": the row of " << w610.front();
  }
  EXPECT_TRUE(SelectedStyles().empty()) << Where() << ": the style was walked";
  EXPECT_FALSE(w.cmdGo.Enabled()) << Where() << ": the run has ended";

  // Files made: the closing message is the one it was, naming the parts left out.
  frmExcelForm& again = Prepare({"C1206"}, "300", true);
  const std::string first = FromWorkbook()  ? heading
                            : Library()      ? std::string(" part(s) got no model in their library")
                            : NetListFiles() ? std::string(" part(s) got no netlist")
                                             : heading;
  const std::string closing =
      Go(again, first, FromWorkbook() ? std::string(kPartListName) : std::string(kTitle));
  EXPECT_GT(again.FilesMade(), 0) << Where();
  EXPECT_EQ(closing.find("was made."), std::string::npos) << Where() << ": " << closing;
  EXPECT_NE(closing.find(": the bias of 300 V is above the 250 V it takes at 25"), std::string::npos)
      << Where() << ": " << closing;
}

// A second run with "Overwrite existing files in path" cleared over files that all exist keeps
// each, untouched, makes none and says how many it kept (the S-parameter run from the data
// files naming its skip log, where each is listed). A run that writes every file anew (the
// library run, the netlist run from the data files) makes them again and says nothing.
TEST_P(NoFileMadeTest, EveryFileKept) {
  ListInEveryWorksheet({{"C1206", PartsOf("C1206")}});
  frmExcelForm& w = Prepare({"C1206"}, "0", true);
  const std::string folder = w.txtPath.Text();
  EXPECT_EQ(Go(w, ""), "") << Where() << ": a run making every file says nothing";
  const std::set<std::string> made = FilesIn(folder);
  ASSERT_FALSE(made.empty()) << Where();
  const std::string one = folder + *made.begin();
  vb::WriteAllText(vb::OutputPath(one), "kept");

  frmExcelForm& again = Prepare({"C1206"}, "0", false);
  // What the first run left: its part list or log, and the earlier lists and logs of the mode.
  for (const std::string log : {M().seedLog, M().listLog}) {
    if (!log.empty() && !fs::exists(Ckts() + log)) {
      vb::WriteAllText(vb::OutputPath(Ckts() + log), "an earlier run's log\r\n");
    }
  }
  const FolderState before = StateOfFolder();
  if (!M().keeps || (!FromWorkbook() && NetListFiles())) {
    EXPECT_EQ(Go(again, ""), "") << Where();
    EXPECT_NE(vb::ReadAllText(one), "kept") << Where() << ": written anew";
    return;
  }
  const std::string expected = "No " + std::string(M().what) + " was made." + kCrLf +
                               std::to_string(made.size()) +
                               " files of the selected styles exist and were kept (\"Overwrite "
                               "existing files in path\" is not ticked).";
  const std::string said = Go(again, expected);
  EXPECT_EQ(said, expected) << Where();
  EXPECT_EQ(vb::ReadAllText(one), "kept") << Where();
  EXPECT_EQ(FilesIn(folder), made) << Where();
  EXPECT_EQ(again.FilesMade(), 0) << Where();
  // The part list the first run made stays for the runs that read it.
  ExpectListsAsBefore(before);
}

// Parts the run cannot make of their records or rows: from the data files, a style whose part
// numbers all hold a character no file name takes; from the workbook, part numbers of the style
// that are not in the data files, and one refused for its comma. The message counts those not
// made, says where each is told, and names the row refused.
TEST_P(NoFileMadeTest, EveryPartRefusedOrNotFound) {
  std::vector<std::string> refused;
  if (FromWorkbook()) {
    ListInEveryWorksheet(
        {{"C0805", {"C0805C999K5RAC", "C0805,C104K5RAC", "C0805C998K5RAC"}}});
  } else {
    std::vector<FilmDataRecord> records = ReadRecords<FilmDataRecord>("DataA.Dat");
    for (FilmDataRecord& r : records) {
      if (!vb::Like(r.StyleCode.str(), "ZEX*")) continue;
      const std::string text = vb::RTrim(r.Description.str());
      r.Description = text.substr(0, std::min<std::size_t>(text.size(), 34)) + ":";
      const std::string described = vb::RTrim(r.Description.str());
      refused.push_back(vb::Trim(described.substr(described.find('-') + 1)));
    }
    ASSERT_GT(refused.size(), 1u);
    WriteRecords("DataA.Dat", records);
  }
  EarlierRunsFiles();
  frmExcelForm& w = Prepare({FromWorkbook() ? "C0805" : "ZEX"}, "0", true);
  const std::string folder = w.txtPath.Text();
  const FolderState before = StateOfFolder();
  const std::string count = FromWorkbook() ? "2" : std::to_string(refused.size());
  const std::string head = "No " + std::string(M().what) + " was made." + kCrLf + count +
                           (FromWorkbook() ? " parts could not be made of their rows"
                                           : " parts could not be made of their records");
  const std::string said = Go(w, head);
  EXPECT_TRUE(FilesIn(folder).empty()) << Where();
  ExpectListsAsBefore(before);
  if (FromWorkbook()) {
    // The rows not found are marked, and every row is named with what it holds and why.
    for (const int row : {8, 10}) EXPECT_EQ(Cell(row), "'--No File--'") << Where() << " row " << row;
    EXPECT_EQ(said, head + "; marked \"--No File--\" in the worksheet." + kCrLf + kCrLf +
                        "Rows of the worksheet \"" + std::string(M().sheet) +
                        "\" were left out:" + kCrLf +
                        "Row 8: C0805C999K5RAC: not found in the data files" + kCrLf +
                        "Row 9: C0805,C104K5RAC: Refused: part number holds a comma" + kCrLf +
                        "Row 10: C0805C998K5RAC: not found in the data files")
        << Where();
    return;
  }
  // From the data files nothing else tells of them: the message names each, the first 30 of a
  // long list and how many more.
  std::vector<std::string> lines;
  for (const std::string& line : Lines(said)) lines.push_back(line);
  ASSERT_GE(lines.size(), 5u) << Where() << ": " << said;
  EXPECT_EQ(lines[0] + kCrLf + lines[1], head + ".") << Where();
  EXPECT_EQ(lines[2], "") << Where();
  EXPECT_EQ(lines[3], "These parts could not be made:") << Where();
  const std::size_t named = std::min<std::size_t>(refused.size(), 30);
  ASSERT_EQ(lines.size(), 4 + named + (refused.size() > 30 ? 1 : 0)) << Where() << ": " << said;
  const std::set<std::string> all(refused.begin(), refused.end());
  for (std::size_t k = 0; k < named; ++k) {
    const std::string& line = lines[4 + k];
    const std::size_t colon = line.find(": Refused: part number holds a colon");
    ASSERT_NE(colon, std::string::npos) << Where() << ": " << line;
    EXPECT_EQ(all.count(line.substr(0, colon)), 1u) << Where() << ": " << line;
  }
  if (refused.size() > 30) {
    EXPECT_EQ(lines.back(), "... and " + std::to_string(refused.size() - 30) + " more.") << Where();
  }
}

// Styles the source holds no part of: from the data files, a style whose records are gone; from
// the workbook, styles whose rows the worksheet does not hold (neither in its index) and a style
// whose block holds no part number of it (named). No question about styles: they were selected.
TEST_P(NoFileMadeTest, StylesWithNoParts) {
  if (FromWorkbook()) {
    ListInEveryWorksheet({{"C0402", {"a note"}}, {"C1206", PartsOf("C1206")}});
  } else {
    std::vector<FilmDataRecord> others;
    for (const FilmDataRecord& r : ReadRecords<FilmDataRecord>("DataA.Dat")) {
      if (!vb::Like(r.StyleCode.str(), "ZEX*")) others.push_back(r);
    }
    WriteRecords("DataA.Dat", others);
  }
  EarlierRunsFiles();
  frmExcelForm& w = Prepare(FromWorkbook() ? std::set<std::string>{"C0402", "C0805", "W610"}
                                           : std::set<std::string>{"ZEX"},
                            "0", true);
  const std::string folder = w.txtPath.Text();
  const FolderState before = StateOfFolder();
  const std::string head = "No " + std::string(M().what) + " was made." + kCrLf +
                           (FromWorkbook() ? "The selected styles have no part rows in the "
                                             "worksheet \"" + std::string(M().sheet) + "\"."
                                           : std::string("The selected styles have no parts in "
                                                         "the data files."));
  const std::string said = Go(w, head);
  if (FromWorkbook()) {
    EXPECT_EQ(said, head + kCrLf + kCrLf + "Rows of the worksheet \"" + std::string(M().sheet) +
                        "\" were left out:" + kCrLf +
                        "Style C0402: no part number of the style in its rows (from row 8)")
        << Where();
  } else {
    EXPECT_EQ(said, head) << Where();
  }
  EXPECT_TRUE(FilesIn(folder).empty()) << Where();
  ExpectListsAsBefore(before);
  EXPECT_FALSE(w.cmdGo.Enabled()) << Where() << ": the run has ended";
}

// Go with no style selected: the run says so (the Touchstone run from the data files and the
// library run from the workbook ask their question, answered No), makes nothing and changes no
// file: both Touchstone part lists, the logs an earlier run left and every other file stay as
// they were, none moved aside (a part-list run's workbook keeps every cell but its time stamp);
// and the mode's form waits: Go comes back once a style is selected.
TEST_P(NoFileMadeTest, NoStyleSelected) {
  ListInEveryWorksheet({{"C1206", PartsOf("C1206")}});
  EarlierRunsFiles();
  frmExcelForm& w = Prepare({}, "0", true);
  const std::string folder = w.txtPath.Text();
  const FolderState before = StateOfFolder();
  const bool asks = (M().button == &frmExcelForm::cmdTouchstone && !FromWorkbook()) ||
                    (Library() && FromWorkbook());
  if (asks) {
    host_.ExpectMsgBox("You have not selected any styles.", vb::vbNo, "No Style");
    w.cmdGo.UserClick();
  } else {
    Go(w,
       "You have not selected any styles.  Check Capacitor Type(s) or select styles, then click "
       "on [Go].",
       "No Style selected.");
  }
  EXPECT_TRUE(host_.AllAnswered()) << Where();
  EXPECT_TRUE(FilesIn(folder).empty()) << Where();
  // The run's time stamp: the library run's in L3, the ".CIR" netlist run's in L4.
  const std::string stamp = Library()                              ? "L3"
                            : std::string(M().name) == "NetListCir" ? "L4"
                                                                    : "L2";
  ExpectFolderAsBefore(before, std::string(M().sheet) + "!" + stamp, Where());
  EXPECT_FALSE(w.cmdGo.Enabled()) << Where() << ": nothing to go with";
  w.lstLibrary.UserClickItem(static_cast<vb::Integer>(w.lstLibrary.ListCount() - 1));
  EXPECT_TRUE(w.cmdGo.Enabled()) << Where() << ": a style selected, Go is offered";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NoFileMadeTest, ::testing::Combine(::testing::ValuesIn(kModes), ::testing::Values(vb::Integer{0}, vb::Integer{1})),
    [](const ::testing::TestParamInfo<std::tuple<Mode, vb::Integer>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 0 ? "FromTheWorkbook" : "FromTheDataFiles");
    });

}  // namespace
}  // namespace lunor::testing
