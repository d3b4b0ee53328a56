#pragma once
// The batch window's runs after runs, as the tests of what a run leaves for the runs after it
// drive them: a run of each mode through the window, every message kept, and readers of the
// logs and records a run leaves, written apart from the program.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "batch/NetListLibrary.h"
#include "batch/RunConditions.h"
#include "netlist_fixture.h"

namespace lunor::testing {

// A file or folder a test makes outside the program folder, removed however the test ends.
struct RemovedAtEnd {
  std::filesystem::path path;
  ~RemovedAtEnd() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

class EarlierRunsTest : public NetListRunTest {
protected:
  void SetUp() override {
    NetListRunTest::SetUp();
    MakeModeFolders();
  }

  // The window, closed if open and reopened from the chooser, in a mode for the source.
  frmExcelForm& Mode(vb::CommandButton frmExcelForm::*mode, vb::Integer source) {
    frmExcelForm& w = ModeForm(mode, source);
    EXPECT_TRUE(w.optSource(source).Value());
    return w;
  }

  // A run whose every message is answered with its default, kept in said_ (one text each).
  void Go(frmExcelForm& w) {
    said_.clear();
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
    for (const auto& s : answering.Log()) said_.push_back(s.text);
  }
  std::string Said() const {
    std::string all;
    for (const std::string& s : said_) all += s + "\n";
    return all;
  }

  // A NetList library run from the source over the styles at the bias, Overwrite as given,
  // into `folder` when given; the folder it wrote into.
  std::string LibraryRun(vb::Integer source, const std::set<std::string>& styles,
                         const std::string& bias, bool overwrite, const std::string& folder = "") {
    frmExcelForm& w = Mode(&frmExcelForm::cmdNetLib, source);
    SelectOnly(styles);
    w.txtBias.SetText(bias);
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    if (!folder.empty()) w.txtPath.SetText(folder);
    const std::string out = w.txtPath.Text();
    Go(w);
    return out;
  }

  // A Touchstone run from the source over the styles at the temperature and bias, keeping its
  // part list or not.
  void Touchstone(vb::Integer source, const std::set<std::string>& styles,
                  const std::string& temperature, const std::string& bias, bool list) {
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, source);
    SelectOnly(styles);
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText(bias);
    w.chkTouchstone.SetValue(list ? vb::vbChecked : vb::vbUnchecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);  // its files are made at its condition
    Go(w);
  }

  // A Cadence run from the source over the styles, Overwrite as given, the question about its
  // list's condition (if it comes) answered `answer`.
  void Cadence(vb::Integer source, const std::set<std::string>& styles, bool overwrite,
               int answer = vb::vbOK) {
    frmExcelForm& w = Mode(&frmExcelForm::cmdCadence, source);
    w.chkType(2).SetValue(vb::vbChecked);
    SelectOnly(styles);
    w.chkIgnoreFile.SetValue(overwrite ? vb::vbChecked : vb::vbUnchecked);
    GoAnswering(w, answer);
  }

  // Go, the question about the run's list's condition (if it comes) answered `answer`, every
  // other message with its default, each kept in said_.
  void GoAnswering(frmExcelForm& w, int answer) {
    said_.clear();
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    if (answer != vb::vbOK) {
      answering.ExpectMsgBox("", answer, "Touchstone part list of another condition");
    }
    w.cmdGo.UserClick();
    for (const auto& s : answering.Log()) said_.push_back(s.text);
  }

  // The sample workbook's Touchstone worksheet made to index C0805 alone, with every C0805 part
  // of the catalogue (some of which no model holds at 200 degC) from row 300 on.
  void TouchstoneSheetOfC0805() const {
    std::vector<std::string> parts;
    for (const catgen::CatalogueFile& f : catalogue_) {
      if (!vb::Like(f.name, "Data*.Dat")) continue;
      for (const std::string& pn : FilePartNumbers(f.name)) {
        if (vb::Like(pn, "C0805*")) parts.push_back(pn);
      }
    }
    vb::xl::Workbook book = vb::xl::Workbook::Open(vb::OutputPath(PartListPath()));
    vb::xl::Worksheet& sheet = book.Sheet("Touchstone");
    sheet.ClearContents("I8:K200");
    sheet.SetText(8, 9, "C0805");
    sheet.SetNumber(8, 11, 300);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      sheet.SetText(300 + static_cast<int>(k), 1, parts[k]);
    }
    book.Save();
  }

  // The message naming earlier files, or "".
  std::string EarlierMessage() const {
    for (const std::string& s : said_) {
      if (s.find("of an earlier run under this run's names") != std::string::npos) return s;
    }
    return "";
  }

  // The log of earlier files a Cadence run from the source adds to, and its text ("" none).
  std::string CadenceLog(vb::Integer source) const {
    return Ckts() + "Cadence/Cadence_" + (source ? "Seed" : "PartList") + "_Earlier_Files.TXT";
  }
  static std::string TextOf(const std::string& path) {
    return std::filesystem::exists(path) ? vb::ReadAllText(path) : "";
  }

  // The lines a run added to a log (`added`, the log's text after what it held before), read
  // apart from the program: those under each "Run of" line whose heading holds `what`.
  static std::vector<std::string> Logged(const std::string& added, const std::string& what) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : Lines(added)) {
      if (line.rfind("Run of ", 0) == 0) {
        in = line.find(what) != std::string::npos;
      } else if (in && !line.empty()) {
        out.push_back(line);
      }
    }
    return out;
  }
  // The file a logged line names: its path under the run folder.
  static std::string LoggedFile(const std::string& line) {
    return line.substr(0, std::min(line.find(", made at "), line.find(" (")));
  }
  // The run's message names the first of the logged lines, one a line after its heading, and
  // the log when it names only some.
  void ExpectNamedInMessage(const std::vector<std::string>& logged, const std::string& log) const {
    const std::string message = EarlierMessage();
    for (std::size_t k = 0; k < logged.size() && k < 30; ++k) {
      const std::size_t at = message.find("\r\n" + logged[k]);
      const std::size_t end = at + 2 + logged[k].size();
      EXPECT_TRUE(at != std::string::npos &&
                  (end == message.size() || message.compare(end, 2, "\r\n") == 0))
          << logged[k] << " in " << message;
    }
    const std::string shown = std::filesystem::relative(log, folder_).string();
    EXPECT_EQ(message.find("; all are named in " + shown + ".") != std::string::npos,
              logged.size() > 30)
        << message;
  }

  // The condition ("25/100") the record of the Cadence runs' files keeps for the file at `path`,
  // read by Python's csv module; "" when the record names no such file.
  std::string RecordedCondition(const std::string& path) const {
    const std::string record = Ckts() + "Cadence/Cadence_Written.Dat";
    if (!std::filesystem::exists(record)) return "";
    for (const std::vector<std::string>& row : CsvRows(record)) {
      if (row.size() == 9 && row[1] + row[2] == UnderProgram(path)) return row[4] + "/" + row[5];
    }
    return "";
  }

  std::vector<std::string> said_;
};

class ConditionsRecordTest : public EarlierRunsTest {
protected:
  std::string Record() const { return Ckts() + kConditionsRecordName; }

  // A Touchstone run as Touchstone() makes it, the stop frequency boxes (GHz, GHz, MHz) given
  // first where a text is given.
  void TouchstoneWith(vb::Integer source, const std::set<std::string>& styles,
                      const std::string& temperature, bool list,
                      const std::array<std::string, 3>& stops) {
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, source);
    SelectOnly(styles);
    w.txtTemp.SetText(temperature);
    w.txtBias.SetText("0");
    for (vb::Integer i = 0; i < 3; ++i) {
      if (!stops[static_cast<std::size_t>(i)].empty()) w.txtFq(i).SetText(stops[static_cast<std::size_t>(i)]);
    }
    w.chkTouchstone.SetValue(list ? vb::vbChecked : vb::vbUnchecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    Go(w);
  }

  // A Linear run from the source, the question about its list's condition (if it comes)
  // answered `answer`.
  void Linear(vb::Integer source, int answer = vb::vbOK) {
    GoAnswering(Mode(&frmExcelForm::cmdLinear, source), answer);
  }

  // The question about the list's condition the last run asked, "" when it asked none.
  std::string Question() const {
    for (const std::string& s : said_) {
      if (s.find("OK makes them of this list.") != std::string::npos) return s;
    }
    return "";
  }

  // The record's rows as Python's csv module reads them.
  std::vector<std::vector<std::string>> RecordRows() const { return CsvRows(Record()); }

  // The dated copies of the record beside it, by name, with their bytes.
  std::map<std::string, std::string> RecordCopies() const {
    std::map<std::string, std::string> out;
    for (const std::string& f : FilesIn(Ckts())) {
      if (f.rfind("Conditions ", 0) == 0) out[f] = vb::ReadAllText(Ckts() + f);
    }
    return out;
  }

  // The DML libraries of a Cadence run's folder with their bytes.
  std::map<std::string, std::string> Dmls(vb::Integer source) const {
    std::map<std::string, std::string> out;
    const std::string run = Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/");
    for (const auto& [name, bytes] : FilesWithBytesBelow(run)) {
      if (name.size() > 4 && name.substr(name.size() - 4) == ".dml") out[name] = bytes;
    }
    return out;
  }
};

}  // namespace lunor::testing
