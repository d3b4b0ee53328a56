#pragma once
// The batch window in a program folder of its own: the generator's small fixture catalogue, the
// sample part-list workbook made from it in CKTs/, the disclaimer accepted and the program
// started as an ordinary start does (the chooser on screen), so a test opens the batch window
// with the chooser's "Create Model Lists" and drives it as a person does.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/RunConditions.h"
#include "batch/frmExcel.h"
#include "core/DataRecords.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "data/gen/Catalogue.h"
#include "data/gen/PartList.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Vb.h"
#include "platform/workbook/Workbook.h"
#include "selection/frmCapType.h"
#include "support/program_folder.h"
#include "support/run_tool.h"
#include "support/text_lines.h"

namespace lunor::testing {

// The host of a run that acts while the run lets window events through: `act` gets the count
// of DoEvents calls so far (a test presses Stop or Quit there).
class EventsHost : public vb::ScopedHost {
public:
  std::function<void(int)> act;
  int calls = 0;
  void DoEvents() override {
    ++calls;
    if (act) act(calls);
  }
};

// Every message of a run, each answered with its default (OK, Yes), kept: its text alone in
// `said`, its title in `titles`, both in `full` ("title: text").
class KeepingHost : public vb::ScopedHost {
public:
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
    said.push_back(prompt);
    titles.push_back(title);
    full.push_back(title + ": " + prompt);
    return vb::DefaultAnswer(buttons);
  }
  std::vector<std::string> said;
  std::vector<std::string> titles;
  std::vector<std::string> full;
};

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The fields of each line of a part-list file, read by an independent reader (the csv module
// of the system's Python).
inline std::vector<std::vector<std::string>> CsvRows(const std::string& path) {
  const ToolResult r = RunTool({"/usr/bin/python3", "-c",
                                "import csv,sys\n"
                                "for row in csv.reader(open(sys.argv[1], newline='', "
                                "encoding='cp1252')):\n"
                                "    print('\\x1f'.join(row))\n",
                                path});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (at < r.output.size()) {
    const std::size_t end = r.output.find('\n', at);
    const std::string line = r.output.substr(at, end - at);
    std::vector<std::string> fields;
    std::size_t f = 0;
    while (true) {
      const std::size_t sep = line.find('\x1f', f);
      fields.push_back(line.substr(f, sep - f));
      if (sep == std::string::npos) break;
      f = sep + 1;
    }
    rows.push_back(fields);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return rows;
}

// Every cell of a workbook as an independent reader (openpyxl) sees it: "Sheet!A1" -> value.
inline std::map<std::string, std::string> WorkbookCells(const std::string& path) {
  const ToolResult r = RunTool({"/usr/bin/python3",
                                std::string(LUNOR_SOURCE_DIR) + "/tests/support/dump_xlsx.py",
                                path});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::map<std::string, std::string> cells;
  std::size_t at = 0;
  while (at < r.output.size()) {
    const std::size_t end = r.output.find('\n', at);
    const std::string line = r.output.substr(at, end - at);
    at = end == std::string::npos ? r.output.size() : end + 1;
    if (line.rfind("CELL ", 0) != 0) continue;
    const std::size_t bar = line.find('|');
    const std::size_t bar2 = line.find('|', bar + 1);
    cells[line.substr(5, bar - 5)] = line.substr(bar + 1, bar2 - bar - 1);
  }
  return cells;
}

// The rows of a Touchstone file: numbers of each line that is not a comment or the option
// line.
inline std::vector<std::vector<double>> TouchstoneRows(const std::string& path) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : Lines(vb::ReadAllText(path))) {
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    std::vector<double> values;
    std::size_t at = 0;
    while (at < line.size()) {
      while (at < line.size() && line[at] == ' ') ++at;
      if (at >= line.size()) break;
      std::size_t used = 0;
      values.push_back(std::stod(line.substr(at), &used));
      at += used;
    }
    rows.push_back(values);
  }
  return rows;
}

// The files of a folder, by name.
inline std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.is_regular_file()) names.insert(e.path().filename().string());
  }
  return names;
}

// The condition each model of a file states, as "25/0" (temperature/bias), read without the
// program's readers: a Touchstone file's "! Temperature  25 degC, Bias @  0 Vdc", an S-parameter
// file's "! Temp: 25degC, Bias: 0Vdc", a netlist's or library model's "* Temp@ 25°C, Bias@ 0Vdc".
inline std::set<std::string> StatedConditions(const std::string& path) {
  std::set<std::string> out;
  for (const std::string& line : Lines(vb::ReadAllText(path))) {
    for (const auto& [label, bias] : {std::pair<std::string, std::string>{"! Temperature ", "Bias @ "},
                                      {"! Temp: ", "Bias: "},
                                      {"* Temp@ ", "Bias@ "}}) {
      const std::size_t b = line.find(bias);
      if (line.rfind(label, 0) != 0 || b == std::string::npos) continue;
      out.insert(vb::CStr(vb::Val(line.substr(label.size()))) + "/" +
                 vb::CStr(vb::Val(line.substr(b + bias.size()))));
    }
  }
  return out;
}

// Every file below a folder, as paths relative to it.
inline std::set<std::string> AllFilesBelow(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) names.insert(std::filesystem::relative(e.path(), folder).string());
  }
  return names;
}

// Every file below a folder with its bytes, by its path relative to the folder.
inline std::map<std::string, std::string> FilesWithBytesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : AllFilesBelow(folder)) {
    files[name] = vb::ReadAllText((folder / name).string());
  }
  return files;
}

// What the Cadence run from the workbook says of the list it read, at its close.
inline std::string ListReadNote(const std::string& list,
                                const std::string& condition = "25\xB0" "C, 0 V") {
  return "This Cadence run read CKTs/" + list + ", made at " + condition + ".";
}

class BatchTest : public ProgramFolderTest {
protected:
  BatchTest() : ProgramFolderTest("batch") {}

  void SetUp() override {
    ProgramFolderTest::SetUp();
    catalogue_ = catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
    catgen::WriteCatalogue(catalogue_, folder_.string());
    std::filesystem::create_directories(folder_ / "CKTs");
    catgen::WritePartList(catalogue_, PartListPath());
    Accept();
    StartUp();
    // Dates and times written by the runs are those of this moment (a Friday).
    vb::SetClockForTesting(vb::DateTimeSerial(2026, 12, 11, 10, 0, 0).serial);
  }

  void TearDown() override {
    vb::SetClockForTesting(0);
    ProgramFolderTest::TearDown();
  }

  std::string Ckts() const { return appPath_ + "CKTs/"; }
  // A path under the program folder as the records of the files written name it ("CKTs/...").
  std::string UnderProgram(const std::string& path) const {
    return path.compare(0, appPath_.size(), appPath_) == 0 ? path.substr(appPath_.size()) : path;
  }

  // Every output folder of the modes, so that no mode asks to create one.
  void MakeModeFolders() const {
    for (const char* kind : {"Touchstone", "NetList", "Ansoft", "Mentor", "Sigrity", "Simplis",
                             "Cadence", "S_Parm/Shunt", "S_Parm/Series"}) {
      for (const char* source : {"PartList", "Seed"}) {
        std::filesystem::create_directories(folder_ / "CKTs" / kind / source);
      }
    }
    std::filesystem::create_directories(folder_ / "CKTs" / "NetList" / "Library PartList");
    std::filesystem::create_directories(folder_ / "CKTs" / "NetList" / "Library Seed");
  }
  std::string PartListPath() const { return (folder_ / "CKTs" / "Part List.xlsx").string(); }

  // The program folder as a run found it: every file with its bytes, and the part-list
  // workbook's cells as an independent reader sees them.
  struct FolderState {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> cells;
  };
  FolderState StateOfFolder() const {
    return {FilesWithBytesBelow(folder_), WorkbookCells(PartListPath())};
  }
  // The program folder as it was: no file made, moved or gone, each other file byte for byte,
  // and the workbook (which a part-list run saves) with every cell as before but the run's time
  // stamp, `stamp` ("Cadence!L2").
  void ExpectFolderAsBefore(const FolderState& before, const std::string& stamp,
                            const std::string& where) const {
    ExpectFolderAsBefore(before, [&](const std::string& at) { return at == stamp; }, where);
  }
  // The same, every cell for which `mayChange` holds ("Touchstone!B9") left to the run.
  void ExpectFolderAsBefore(const FolderState& before,
                            const std::function<bool(const std::string&)>& mayChange,
                            const std::string& where) const {
    const FolderState after = StateOfFolder();
    const std::string book = std::filesystem::relative(PartListPath(), folder_).string();
    for (const auto& [name, bytes] : after.files) {
      const auto was = before.files.find(name);
      if (was == before.files.end()) {
        ADD_FAILURE() << where << ": " << name << " was made";
      } else if (name != book) {
        EXPECT_TRUE(was->second == bytes) << where << ": " << name << " was changed";
      }
    }
    for (const auto& [name, bytes] : before.files) {
      EXPECT_TRUE(after.files.count(name)) << where << ": " << name << " is gone";
    }
    for (const auto& [at, value] : after.cells) {
      if (mayChange(at)) continue;
      EXPECT_TRUE(before.cells.count(at) && before.cells.at(at) == value)
          << where << ": " << at << " is " << value;
    }
    for (const auto& [at, value] : before.cells) {
      EXPECT_TRUE(after.cells.count(at)) << where << ": " << at << " was emptied";
    }
  }

  // The window in a mode's form for the source: closed if open (a form waiting for Go closed by
  // Stop first, back to the mode buttons) and reopened from the chooser, every capacitor type
  // ticked, the mode's button pressed (which enables the workbook source where the workbook is
  // there).
  static frmExcelForm& ModeForm(vb::CommandButton frmExcelForm::*mode, vb::Integer source) {
    frmExcelForm& w = frmExcel();
    if (w.Visible() && w.cmdGo.Enabled()) w.cmdStop.UserClick();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(source);
    for (vb::Integer k = 0; k <= 3; ++k) {
      if (w.chkType(k).Enabled()) w.chkType(k).SetValue(vb::vbChecked);
    }
    (w.*mode).UserClick();
    if (!w.optSource(source).Value()) ChooseSource(source);
    return w;
  }

  // The chooser's "Create Model Lists".
  static frmExcelForm& OpenWindow() {
    frmCapType().cmdModels.UserClick();
    return frmExcel();
  }

  // Leaves exactly these styles selected in the style list.
  static void SelectOnly(const std::set<std::string>& styles) {
    frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      w.lstLibrary.SetSelected(i, styles.count(w.lstLibrary.List(i)) != 0);
    }
  }

  static std::vector<std::string> SelectedStyles() {
    std::vector<std::string> out;
    const frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.Selected(i)) out.push_back(w.lstLibrary.List(i));
    }
    return out;
  }

  // The data source (1) or the workbook (0), chosen by a click.
  static void ChooseSource(vb::Integer index) { frmExcel().optSource(index).UserClick(); }

  // The window in Cadence mode for the source, reopened from the chooser so that it sees the
  // Touchstone part lists, the Film box ticked.
  static frmExcelForm& CadenceMode(vb::Integer source) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(source);
    w.chkType(2).SetValue(vb::vbChecked);
    w.cmdCadence.UserClick();
    return w;
  }

  // A Touchstone run over the styles from the source (0 the workbook, 1 the data files), the
  // Film box ticked, keeping its part list.
  static void TouchstoneRun(vb::Integer source, const std::set<std::string>& styles) {
    frmExcelForm& w = OpenWindow();
    w.chkType(2).UserClick();
    ChooseSource(source);
    w.cmdTouchstone.UserClick();
    w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly(styles);
    w.cmdGo.UserClick();
  }
  // The same from the data files.
  static void TouchstoneSeed(const std::set<std::string>& styles) { TouchstoneRun(1, styles); }

  // A Touchstone part list under CKTs (its name) written here with `text`, and recorded as the
  // Touchstone run of its source at the form's own condition would leave it (25 °C, 0 V, the
  // form's stop frequencies, the points per decade and power rise in force, that run the
  // source's last): the Cadence and Linear runs read it without asking about its condition.
  void WriteList(const std::string& name, const std::string& text) const {
    vb::WriteAllText(vb::OutputPath(Ckts() + name), text);
    RunValues v;
    v.temperature = "25";
    v.stopLowCerm = 1e10f;
    v.stopHighCerm = 1e9f;
    v.stopOther = 1e8f;
    const RunCondition c = ConditionOfRun(v);
    ConditionsRecord record;
    record.SetFile(Ckts() + name, c);
    record.SetLastRun(name, c);
    std::string why;
    ASSERT_TRUE(record.Save(why)) << why;
  }

  // The lines of a Touchstone part list under CKTs by part number (its items, read by Python's
  // csv module).
  std::map<std::string, std::vector<std::string>> ListByPart(const std::string& name) const {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& row : CsvRows(Ckts() + name)) out[row[0]] = row;
    return out;
  }

  // The catalogue's part numbers of a data file, record 1 first (a film record's text after
  // its dash), read here without the program's readers.
  std::vector<std::string> FilePartNumbers(const std::string& name) const {
    std::vector<std::string> out;
    const catgen::CatalogueFile* f = catgen::FindFile(catalogue_, name);
    if (!f) return out;
    for (const std::string& bytes : f->records) {
      if (f->recordLength == 117) {
        out.push_back(vb::RTrim(bytes.substr(79, 35)));
      } else if (f->recordLength == 148) {
        out.push_back(vb::RTrim(bytes.substr(78, 35)));
      } else {
        const std::string text = bytes.substr(43, 35);
        const std::size_t dash = text.find('-');
        out.push_back(dash == std::string::npos ? "" : vb::Trim(text.substr(dash + 1)));
      }
    }
    return out;
  }

  // A part-list workbook of one worksheet `sheet` whose index names each style with its
  // part numbers in column A (and pieces in E where given), replacing the sample one.
  struct Row {
    std::string pn;
    std::string pieces{};  // column E as text ("" empty)
  };
  void WritePartList(const std::string& sheetName,
                     const std::vector<std::pair<std::string, std::vector<Row>>>& styles) {
    vb::xl::Workbook book = vb::xl::Workbook::Create({sheetName, "Notes"});
    vb::xl::Worksheet& sheet = book.Sheet(sheetName);
    book.Sheet("Notes").SetText(1, 1, "kept as it is");
    sheet.SetText(1, 1, "fixture");
    int row = 8;
    int index = 8;
    for (const auto& [style, rows] : styles) {
      sheet.SetText(index, 9, style);
      sheet.SetNumber(index, 11, row);
      ++index;
      for (const Row& r : rows) {
        sheet.SetText(row, 1, r.pn);
        if (!r.pieces.empty()) {
          if (vb::IsNumeric(r.pieces)) {
            sheet.SetNumber(row, 5, vb::Val(r.pieces));
          } else {
            sheet.SetText(row, 5, r.pieces);
          }
        }
        ++row;
      }
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }

  catgen::Catalogue catalogue_;
};

}  // namespace lunor::testing
