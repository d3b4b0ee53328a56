// What the Cadence runs make of the parts a Touchstone run did not make, over the shipped part
// list and catalogue: a row's files come from its part's made line wherever else the part
// stands; a row whose part has no line, or only a failed one, says "--No File--" and is named
// with its reason; every DCL list names just the parts its DML library holds and whose device
// files exist, none the Touchstone run left out, also when a run is stopped in the middle of a
// library. The workbook is read back by an independent reader (openpyxl), the lists by
// Python's csv module.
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

constexpr const char* kRowsLeftOut = "Rows of the worksheet \"Cadence\" were left out:";

// The parts a DCL file lists (lower case, as it writes them).
std::set<std::string> DclParts(const std::string& path) {
  std::set<std::string> parts;
  for (const std::string& line : Lines(vb::ReadAllText(path))) {
    if (!line.empty() && line != "(" && line != ")") parts.insert(line);
  }
  return parts;
}

// The parts a DML library holds: the subcircuits of its plain circuits.
std::set<std::string> DmlParts(const std::string& path) {
  std::set<std::string> parts;
  const std::string head = " (ESpice \" .subckt ";
  for (const std::string& line : Lines(vb::ReadAllText(path))) {
    if (line.rfind(head, 0) != 0) continue;
    const std::string rest = line.substr(head.size());
    parts.insert(rest.substr(0, rest.find(' ')));
  }
  return parts;
}

// The host of a Touchstone run whose messages the test does not hold against anything: each is
// answered OK (or Yes) and kept.
class AnsweringHost : public vb::ScopedHost {
public:
  int MsgBox(const std::string& prompt, int buttons, const std::string& /*title*/) override {
    shown.push_back(prompt);
    return (buttons & 7) == vb::vbYesNo || (buttons & 7) == vb::vbYesNoCancel ? vb::vbYes : vb::vbOK;
  }
  std::vector<std::string> shown;
};

// The files a Cadence run folder holds, and those of its HiVolt and HiTemp, removed (the
// folders stay).
void EmptyRunFolder(const std::string& run) {
  for (const std::string& sub : {std::string(""), std::string("HiVolt/"), std::string("HiTemp/")}) {
    for (const std::string& f : FilesIn(run + sub)) fs::remove(run + sub + f);
  }
}

class CadenceLeftOutTest : public ShippedListTest {
protected:
  // Touchstone!A<row> of the shipped workbook holds `text` instead.
  void WriteTouchstoneCell(int row, const std::string& text) {
    vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
    book.Sheet("Touchstone").SetText(row, 1, text);
    book.Save();
  }

  // The Touchstone part-list run over every style at the conditions, overwriting the files of
  // an earlier run, whatever it says; the list's lines by part number.
  std::map<std::string, std::vector<std::string>> TouchstoneRun(const std::string& temperature,
                                                                const std::string& bias) {
    AnsweringHost answering;
    frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);  // every part made anew
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText(bias);
    w.cmdGo.UserClick();
    return ListByPart("Touchstone_PartList.Dat");
  }

  // The Cadence part-list run over every style its list offers; the rows its closing message
  // names, with what it says of each.
  std::map<int, std::string> CadenceRun() {
    frmExcelForm& w = CadenceMode(0);
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) w.lstLibrary.SetSelected(i, true);
    host_.ExpectMsgBox(kRowsLeftOut, vb::vbOK, "Part List.xlsx");
    const std::size_t before = host_.Log().size();
    w.cmdGo.UserClick();
    EXPECT_TRUE(host_.AllAnswered());
    std::map<int, std::string> named;
    for (std::size_t k = before; k < host_.Log().size(); ++k) {
      const std::vector<std::string> lines = Lines(host_.Log()[k].text);
      if (lines.empty() || lines[0] != kRowsLeftOut) continue;
      // The rows, up to the note after them that names the list the run read.
      for (std::size_t n = 1; n < lines.size() && !lines[n].empty(); ++n) {
        EXPECT_EQ(lines[n].rfind("Row ", 0), 0u) << lines[n];
        const std::size_t colon = lines[n].find(": ");
        named[std::stoi(lines[n].substr(4, colon - 4))] = lines[n].substr(colon + 2);
      }
    }
    return named;
  }

  // The part-number cells of the worksheet "Cadence" from the first part row: row -> key
  // (with "[n]" for n pieces).
  static std::map<int, std::string> CadenceRows(const std::map<std::string, std::string>& cells) {
    std::map<int, std::string> rows;
    for (int row = 8; cells.count("Cadence!A" + std::to_string(row)); ++row) {
      const std::string at = std::to_string(row);
      const std::string pieces =
          cells.count("Cadence!E" + at) ? "[" + CellText(cells.at("Cadence!E" + at)) + "]" : "";
      rows[row] = CellText(cells.at("Cadence!A" + at)) + pieces;
    }
    return rows;
  }

  // Every library under a Cadence run folder (and its HiVolt and HiTemp) lists just the parts
  // its DML holds, each with its device file beside it and none of `leftOut`; every name the
  // worksheet gives in columns B to D is a file of the run folder. Gives the parts listed.
  std::set<std::string> ExpectLibrariesHoldWhatTheyList(const std::string& run,
                                                        const std::set<std::string>& leftOut,
                                                        const std::map<std::string, std::string>* cells) {
    std::set<std::string> listed;
    std::size_t libraries = 0;
    for (const std::string& sub : {std::string(""), std::string("HiVolt/"), std::string("HiTemp/")}) {
      for (const std::string& f : FilesIn(run + sub)) {
        if (f.size() < 4 || f.substr(f.size() - 4) != ".dcl") continue;
        ++libraries;
        const std::set<std::string> dcl = DclParts(run + sub + f);
        const std::string dml = run + sub + f.substr(0, f.size() - 4) + ".dml";
        EXPECT_TRUE(fs::exists(dml)) << sub + f;
        EXPECT_EQ(dcl, DmlParts(dml)) << sub + f;
        for (const std::string& part : dcl) {
          EXPECT_TRUE(fs::exists(run + sub + part + ".txt")) << sub + f << ": " << part;
          EXPECT_FALSE(leftOut.count(part)) << sub + f << ": " << part;
          listed.insert(part);
        }
      }
    }
    EXPECT_GT(libraries, 0u);
    if (cells) {
      for (const auto& [at, value] : *cells) {
        if (at.rfind("Cadence!", 0) != 0 || !vb::Like(at, "Cadence![BCD]#*")) continue;
        const std::string name = CellText(value);
        if (name == "--No File--" || std::stoi(at.substr(9)) < 8) continue;
        bool found = false;
        for (const std::string& sub : {std::string(""), std::string("HiVolt/"), std::string("HiTemp/")}) {
          found = found || fs::exists(run + sub + name);
        }
        EXPECT_TRUE(found) << at << " names " << name;
      }
    }
    return listed;
  }
};

// A part that also stands on a row of another style's block has a failed line there (the
// Touchstone run makes no file of a row not of its block's style) and its made line on its own
// row: its Cadence row gets its files. A row whose part never got a line says "--No File--"
// and why; so does the row whose part's only line failed.
TEST_F(CadenceLeftOutTest, ARowsFilesComeFromItsPartsMadeLineAndARowWithoutOneIsNamed) {
  struct Case {
    int touchstoneRow;
    std::string text;
    std::map<int, std::string> named;  // Cadence rows the run names: row -> part and reason
    int madeRow;                       // a Cadence row that gets its files (0: none)
  };
  const Case cases[] = {
      {9, "C0402C100J1GAC",
       {{9, "C0201C229C3GAC[2]: Touchstone_PartList.Dat has no line of it"}}, 11},
      {8, "XYZ", {{8, "C0201C100J3GAC: Touchstone_PartList.Dat has no line of it"}}, 0},
  };
  const std::string run = Ckts() + "Cadence/PartList/";
  for (const Case& c : cases) {
    SCOPED_TRACE("Touchstone!A" + std::to_string(c.touchstoneRow) + " = " + c.text);
    fs::remove(PartListPath());
    fs::copy_file(std::string(LUNOR_PROGRAM_DIR) + "/CKTs/Part List.xlsx", PartListPath());
    EmptyRunFolder(run);
    WriteTouchstoneCell(c.touchstoneRow, c.text);
    TouchstoneRun("25", "0");
    const std::map<int, std::string> named = CadenceRun();
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    for (const auto& [row, key] : CadenceRows(cells)) {
      SCOPED_TRACE("Cadence row " + std::to_string(row) + " " + key);
      const std::string at = std::to_string(row);
      if (vb::Like(key, "[JW]*")) {
        // The row named as its cell holds it ("...AH6x10"), whatever case the run reads it in.
        EXPECT_EQ(named.at(row), key + ": tantalum and aluminium parts get no Cadence files");
        continue;
      }
      if (c.named.count(row)) {
        EXPECT_EQ(named.count(row) ? named.at(row) : "(not named)", c.named.at(row));
        for (const char column : {'B', 'C', 'D'}) {
          EXPECT_EQ(CellText(cells.at("Cadence!" + std::string(1, column) + at)), "--No File--");
        }
        continue;
      }
      // Every other chip and film row has its own part's files, and is not named.
      EXPECT_FALSE(named.count(row)) << named.at(row);
      EXPECT_EQ(CellText(cells.at("Cadence!B" + at)), vb::LCase(key) + ".txt");
      EXPECT_TRUE(vb::Like(CellText(cells.at("Cadence!C" + at)), "cap_lunor_*.dcl"));
      EXPECT_TRUE(vb::Like(CellText(cells.at("Cadence!D" + at)), "cap_lunor_*.dml"));
    }
    if (c.madeRow) {
      const std::string key = CadenceRows(cells).at(c.madeRow);
      ASSERT_EQ(key, c.text);
      // The list holds the part's failed line (from the other block's row) first, then its
      // made one.
      std::vector<std::string> files;
      for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) {
        if (line[0] == key) files.push_back(line[1]);
      }
      EXPECT_EQ(files, (std::vector<std::string>{"--No File--", key + ".z1p"}));
      const std::vector<std::string> device = Lines(vb::ReadAllText(run + vb::LCase(key) + ".txt"));
      EXPECT_EQ(device.at(0), "(DEVICE FILE: " + key + ")");
    }
    ExpectLibrariesHoldWhatTheyList(run, {}, &cells);
  }
}

// At a bias above many parts' ratings and at a temperature beyond every electrolytic's, the
// rows left without files are exactly the rows named, each with its reason (the failed line's
// own, for a part the Touchstone run left out); the libraries list only parts made.
TEST_F(CadenceLeftOutTest, EveryRowLeftWithoutFilesIsNamedWithItsReason) {
  for (const auto& [temperature, bias] : {std::pair{"25", "30"}, std::pair{"3500", "0"}}) {
    SCOPED_TRACE(std::string(temperature) + " C, " + bias + " V");
    const std::string run = Ckts() + "Cadence/PartList/";
    EmptyRunFolder(run);
    const auto lines = TouchstoneRun(temperature, bias);
    std::set<std::string> leftOut;  // as the libraries name them
    for (const auto& [pn, line] : lines) {
      if (line[1] == "--No File--") leftOut.insert(vb::LCase(pn));
    }
    const std::map<int, std::string> named = CadenceRun();
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    std::size_t withoutFiles = 0, failed = 0;
    for (const auto& [row, key] : CadenceRows(cells)) {
      SCOPED_TRACE("Cadence row " + std::to_string(row) + " " + key);
      const bool noFile = CellText(cells.at("Cadence!B" + std::to_string(row))) == "--No File--";
      withoutFiles += noFile ? 1 : 0;
      ASSERT_EQ(named.count(row) != 0, noFile) << (named.count(row) ? named.at(row) : "");
      if (!noFile) continue;
      std::string why;
      if (vb::Like(key, "[JW]*")) {
        why = "tantalum and aluminium parts get no Cadence files";
      } else if (lines.count(key) && lines.at(key)[1] == "--No File--") {
        why = "no model in Touchstone_PartList.Dat (" + vb::FromUtf8(lines.at(key)[10]) + ")";
        ++failed;
      }
      EXPECT_EQ(named.at(row), key + ": " + why);
    }
    EXPECT_GT(failed, 0u);
    EXPECT_EQ(named.size(), withoutFiles);
    ExpectLibrariesHoldWhatTheyList(run, leftOut, &cells);
  }
}

// The seed run at a bias above many parts' ratings: its libraries list only the parts made.
TEST_F(CadenceLeftOutTest, TheSeedRunsLibrariesListOnlyThePartsMade) {
  {
    AnsweringHost answering;
    frmExcelForm& w = OpenWindow();
    w.chkType(2).UserClick();
    w.cmdTouchstone.UserClick();
    ChooseSource(1);
    w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly({"C0402", "C1206", "ZEX", "QBT"});
    w.txtBias.SetText("30");
    w.cmdGo.UserClick();
  }
  std::set<std::string> leftOut, made;
  for (const auto& [pn, line] : ListByPart("Touchstone_Seed.Dat")) {
    (line[1] == "--No File--" ? leftOut : made).insert(vb::LCase(pn));
  }
  ASSERT_FALSE(leftOut.empty());
  ASSERT_FALSE(made.empty());
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C0402", "C1206", "ZEX", "QBT"});
  w.cmdGo.UserClick();
  const std::set<std::string> listed =
      ExpectLibrariesHoldWhatTheyList(Ckts() + "Cadence/Seed/", leftOut, nullptr);
  EXPECT_FALSE(listed.empty());
}

// A Cadence run from the data files stopped, in the walk of its parts (before any library is
// written) and in the middle of a library (which stops after the part just written), keeps what
// it wrote and says so: how many files of each kind stay, how many device files no DCL list
// names, each count held against the folder itself; every DCL list names just the parts its DML
// library holds.
TEST_F(CadenceLeftOutTest, AStoppedSeedRunKeepsItsFilesAndSaysWhatTheyAre) {
  {
    AnsweringHost answering;
    frmExcelForm& w = OpenWindow();
    w.cmdTouchstone.UserClick();
    ChooseSource(1);
    w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly({"C0805"});
    w.cmdGo.UserClick();
  }
  const std::string run = Ckts() + "Cadence/Seed/";
  struct StopAt {
    const char* where;
    std::function<bool(frmExcelForm&)> now;
  };
  const StopAt stops[] = {
      {"at the second device file",
       [](frmExcelForm& w) { return w.lstCad.ListCount() == 2 && w.txtLibName.Text().empty(); }},
      {"at the second part of the first library",
       [](frmExcelForm& w) {
         return w.txtExcel.Text() == "Creating Electrolytic DCM File" && w.txtRow.Text() == "2";
       }},
  };
  for (const StopAt& stop : stops) {
    SCOPED_TRACE(stop.where);
    EmptyRunFolder(run);
    frmExcelForm& w = CadenceMode(1);
    SelectOnly({"C0805"});
    bool pressed = false;
    std::string said;
    {
      EventsHost events;
      events.act = [&](int) {
        if (!pressed && stop.now(w)) {
          pressed = true;
          w.cmdStop.UserClick();
        }
      };
      events.ExpectMsgBox("", vb::vbOK, "Create Known Spice Models");
      w.cmdGo.UserClick();
      EXPECT_TRUE(events.AllAnswered());
      ASSERT_TRUE(pressed);
      ASSERT_FALSE(events.Log().empty()) << "the stop says what the run left";
      said = events.Log().front().text;
    }
    // The folder, read as it is.
    std::size_t devices = 0, lists = 0, libraries = 0, unlisted = 0, files = 0;
    std::set<std::string> listed, deviceNames;
    for (const std::string& sub : {std::string(""), std::string("HiVolt/"), std::string("HiTemp/")}) {
      for (const std::string& f : FilesIn(run + sub)) {
        ++files;
        const std::string ext = f.size() > 4 ? f.substr(f.size() - 4) : "";
        if (ext == ".txt") {
          ++devices;
          deviceNames.insert(f.substr(0, f.size() - 4));
        } else if (ext == ".dcl") {
          ++lists;
          const std::set<std::string> dcl = DclParts(run + sub + f);
          EXPECT_EQ(dcl, DmlParts(run + sub + f.substr(0, f.size() - 4) + ".dml")) << f;
          listed.insert(dcl.begin(), dcl.end());
        } else if (ext == ".dml") {
          ++libraries;
        }
      }
    }
    for (const std::string& d : deviceNames) unlisted += listed.count(d) ? 0 : 1;
    ASSERT_GT(unlisted, 0u) << "the stop left device files in no library";
    const auto count = [](std::size_t n, const char* one, const char* many) {
      return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string kinds = count(devices, "device file", "device files");
    if (lists) kinds += ", " + count(lists, "DCL list", "DCL lists");
    if (libraries) kinds += ", " + count(libraries, "DML library", "DML libraries");
    EXPECT_EQ(said, "Program stopped before completing.\r\nThe files the run wrote stay in "
                     "CKTs/Cadence/Seed/: " + count(files, "file", "files") + " (" + kinds +
                         ").\r\n" + count(unlisted, "device file", "device files") +
                         " of the pass under way " + (unlisted == 1 ? "is" : "are") +
                         " in no library (no DCL list names " + (unlisted == 1 ? "it" : "them") +
                         "): the stop came before " + (unlisted == 1 ? "its" : "their") +
                         " library was written or ended it early.\r\nEvery other file in "
                         "CKTs/Cadence/Seed/ was left as it was.");
  }
}

}  // namespace
}  // namespace lunor::testing
