// What the batch window's runs leave for the runs after them and take from the runs before: the
// condition a Touchstone run's list and files were made at, the question a Cadence or Linear run
// asks when its list was made at another condition than the last Touchstone run, and the
// libraries an earlier run left under a library or Cadence run's names, of groups the run made
// nothing of (removed or kept by "Overwrite existing files in path", and named either way, in
// the closing message and a log). A run removes only what it can tell is its own, by its name
// and its content, never on the word of a list a person can edit.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/CadenceFiles.h"
#include "batch/NetListLibrary.h"
#include "batch/RunConditions.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

std::string SamePath(const std::string& path) { return LCase(NormalizePath(path)); }

std::set<std::string> PathSet(const std::vector<std::string>& paths) {
  std::set<std::string> out;
  for (const std::string& p : paths) out.insert(SamePath(p));
  return out;
}

// The heading of the files an earlier run left: what they are, and what became of them.
std::string EarlierHeading(const std::string& what, bool removed) {
  return removed ? what + " of an earlier run under this run's names, of which it made no part, " +
                       "were removed (\"Overwrite existing files in path\" is ticked):"
                 : what + " of an earlier run under this run's names, of which it made no part, " +
                       "were kept (\"Overwrite existing files in path\" is not ticked); they " +
                       "hold the earlier run's models:";
}

// Removes a file of an earlier run named by `line`, which says so when the file cannot be
// removed.
void RemoveNamed(const std::string& path, std::string& line) {
  try {
    Kill(path);
  } catch (const Error& e) {
    line += " (not removed: " + e.Description() + ")";
  }
}

// The dielectric box (its bit in a run's mask) of a Cadence library by its name: C0G with PEN,
// X5R with PET, X7R with PPS, X8L with paper, as the runs group them; 0 for none known.
Integer CadenceNameMaskBit(const std::string& name) {
  static const std::pair<const char*, Integer> kBits[] = {
      {"c0g", 1}, {"pen", 1}, {"poly", 1}, {"x5r", 2}, {"pet", 2}, {"mno2", 2}, {"x7r", 4},
      {"pps", 4}, {"x8l", 8},  {"x8r", 16}, {"y5v", 32}, {"z5u", 64}};
  // The paper library goes with the X8L box, under either of its names.
  if (Like(name, "cap_lunor_paper_*") || Like(name, "cap_lunor_*_paper_*")) return 8;
  for (const auto& [dielectric, bit] : kBits) {
    if (Like(name, std::string("cap_lunor_*_") + dielectric + "_*")) return bit;
  }
  return 0;
}

// The DML libraries of a folder whose lower-case names are Like `pattern`.
std::vector<std::string> DmlFilesLike(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> out;
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string real = ResolvePath(folder);
  if (!fs::is_directory(real, ec)) return out;
  for (const auto& e : fs::directory_iterator(real, ec)) {
    const std::string name = ProgramText(e.path().filename().string());
    // A link, or a name no run gives (a wildcard in it), is no library of a run.
    if (e.is_symlink(ec) || !e.is_regular_file(ec) || !Like(LCase(name), pattern) ||
        name.find_first_of("*?[") != std::string::npos) {
      continue;
    }
    out.push_back(AddBackslash(folder) + name);
  }
  return out;
}

}  // namespace

// ---- Overwrite ---------------------------------------------------------------------------------

void frmExcelForm::ShowOverwriteUse() {
  // The mode a button has just chosen comes first: a flag an earlier form left set (the Linear
  // form's, Stop having closed it) does not decide.
  const bool netlist = ModeNetList || ModeAnsoft || ModeMentor || ModeSigrity || ModeSimplis;
  if (ModeTouchstone || ModeSParam || (netlist && WorkbookSource())) {
    chkIgnoreFile.SetEnabled(true);
    chkIgnoreFile.SetToolTipText("Writes file even if it exists in intended path.");
  } else if (netlist) {
    chkIgnoreFile.SetEnabled(false);
    chkIgnoreFile.SetToolTipText(
        "Not used here: a netlist run from the data files writes every file, whatever this box "
        "says.");
  } else if (ModeNetLib || ModeCadence) {
    chkIgnoreFile.SetEnabled(true);
    chkIgnoreFile.SetToolTipText(
        "The libraries a run makes replace their files. Ticked, an earlier run's library under "
        "the run's names that it makes no part of is removed; else it is kept. The run names it.");
  } else if (ModeLinear) {
    chkIgnoreFile.SetEnabled(false);
    chkIgnoreFile.SetToolTipText(
        std::string("Not used here: the Linear run rewrites ") + kLinearBookName +
        ", whatever this box says.");
  } else {
    chkIgnoreFile.SetEnabled(true);
    chkIgnoreFile.SetToolTipText("Writes file even if it exists in intended path.");
  }
}

// ---- The Touchstone list's condition -----------------------------------------------------------

void frmExcelForm::ShowTouchstoneListCaption() {
  const std::string list = WorkbookSource() ? kPartListListName : kSeedListName;
  chkTouchstone.SetCaption("Create new " + list + " at " +
                           ConditionOfTexts(txtTemp.Text(), txtBias.Text()).Text());
}

void frmExcelForm::BeginTouchstoneRecord(const std::string& listName, const RunValues& v) {
  runCondition_ = ConditionOfRun(v);
  recordList_ = listName;
  placedList_.clear();
}

void frmExcelForm::RecordTouchstoneRun() {
  const std::string listName = recordList_;
  const std::string placed = placedList_;
  recordList_.clear();
  placedList_.clear();
  if (listName.empty() || filesMade_ == 0) return;
  // One read and one write: the list (which does not say its condition) and the run.
  ConditionsRecord record;
  if (!placed.empty()) record.SetFile(placed, runCondition_);
  record.SetLastRun(listName, runCondition_);
  std::string why;
  const bool saved = record.Save(why);
  AddRunNote(record.Problems());
  if (saved) return;
  AddRunNote("The condition of this run (" + runCondition_.Text() + ") could not be recorded in [" +
             CktsFolder() + kConditionsRecordName + "]: " + why + "." + kCrLf +
             (placed.empty()
                  ? "A Cadence or Linear run that reads " + listName + " will not know of this run."
                  : "A Cadence or Linear run will take " + listName +
                        " as a list of unknown condition, and ask before it reads it."));
}

void frmExcelForm::RecordCadenceFiles(ConditionsRecord& record,
                                      const std::vector<std::string>& files,
                                      const RunCondition& condition) {
  bool any = false;
  for (const std::string& path : files) {
    if (LCase(Right(path, 4)) != ".dml" || !FileExists(path)) continue;
    record.SetFile(path, condition);
    any = true;
  }
  std::string why;
  if (!record.Save(why) && any) {
    AddRunNote("The condition of the Cadence libraries this run wrote (" + condition.Text() +
               ") could not be recorded in [" + CktsFolder() + kConditionsRecordName + "]: " + why +
               "." + kCrLf + "A later Cadence run names them as made at an unrecorded temperature " +
               "and bias.");
  }
  AddRunNote(record.KeptText());
}

void frmExcelForm::AddRunNote(const std::string& text) {
  if (text.empty()) return;
  earlierFiles_ += (earlierFiles_.empty() ? "" : kCrLf + kCrLf) + text;
}

bool frmExcelForm::ListConditionAccepted(const ConditionsRecord& record,
                                         const std::string& listPath,
                                         const std::string& sourceList, const std::string& made) {
  const std::string question = ListConditionQuestion(record, listPath, sourceList, made);
  if (question.empty()) {
    AddRunNote(record.Problems());
    return true;
  }
  return MsgBox(question, vbOKCancel | vbExclamation, "Touchstone part list of another condition") ==
         vbOK;
}

// ---- Files an earlier run left ---------------------------------------------------------------

std::string frmExcelForm::WithEarlierFiles(const std::string& text) const {
  if (earlierFiles_.empty()) return text;
  std::string out = text.empty() ? earlierFiles_ : text + kCrLf + kCrLf + earlierFiles_;
  earlierFiles_.clear();
  return out;
}

void frmExcelForm::NoteEarlierFiles(const std::string& heading,
                                    const std::vector<std::string>& lines,
                                    const std::string& folder, const std::string& logPath) {
  if (lines.empty()) return;
  // Every file is named in the log (added to, under a line that marks the run and names the
  // folder), the first ones in the message too; a log that cannot be written leaves the message
  // to name them all.
  std::string why;
  try {
    const int n = FreeFile();
    WriteWholeFile(logPath, n, [&] {
      PrintTextLine(n, "Run of " + Format(Date{RunStart}, "yyyy-mm-dd hh:mm:ss") + " in " +
                           ShownUnderProgram(folder) + ": " + heading);
      for (const std::string& line : lines) PrintTextLine(n, line);
    }, OpenMode::Append);
  } catch (const Error& e) {
    why = e.Description();
  }
  std::string note = heading;
  if (why.empty()) {
    note += FirstLinesText(lines, ShownUnderProgram(logPath));
  } else {
    for (const std::string& line : lines) note += kCrLf + line;
    note += kCrLf + "(" + ShownUnderProgram(logPath) + " could not be written: " + why + ")";
  }
  earlierFiles_ += (earlierFiles_.empty() ? "" : kCrLf + kCrLf) + note;
}

void frmExcelForm::HandleEarlierLibraries(const std::vector<EarlierLibrary>& candidates,
                                          const std::vector<std::string>& written, bool overwrite,
                                          const std::string& logPath) {
  const std::set<std::string> made = PathSet(written);
  std::set<std::string> seen;
  std::vector<std::string> lines;
  std::string folder;  // the libraries'
  for (const EarlierLibrary& c : candidates) {
    const std::string key = SamePath(c.path);
    if (made.count(key) || !seen.insert(key).second) continue;
    if (!IsStyleLibrary(c.path, c.styleLines)) continue;
    const RunCondition condition = LibraryCondition(c.path);
    lines.push_back(FileNameOf(c.path) + ", made at " + condition.Text());
    if (overwrite) RemoveNamed(c.path, lines.back());
    folder = c.path.substr(0, c.path.find_last_of('/') + 1);
  }
  NoteEarlierFiles(EarlierHeading("Libraries", overwrite), lines, folder, logPath);
}

void frmExcelForm::HandleEarlierCadenceFiles(const std::vector<std::string>& styles,
                                             const std::string& folder,
                                             const std::vector<std::string>& written,
                                             bool overwrite, Integer mask,
                                             const std::string& logPath) {
  const std::set<std::string> made = PathSet(written);
  const ConditionsRecord record;
  std::set<std::string> seen;
  // Every file named, by its path under the run folder: the libraries with their DCL lists
  // first, then their device files; and the lines of DCL lists that name no device file of their
  // library, which were not followed.
  std::vector<std::string> libraries, devices, strays;
  const std::string dir = AddBackslash(folder);
  for (const std::string& style : styles) {
    // The names a style's groups take: a chip style's by its size (its C0G high-voltage and
    // high-temperature ones in their folders), a film style's by its first three letters (the
    // paper style's among them), the paper style's older name its own. Leadframe styles get
    // theirs under their chip size.
    std::vector<std::pair<std::string, Integer>> dmls;  // with the work list of their folder
    const std::string s5 = LCase(vb::Left(style, 5)), s3 = LCase(vb::Left(style, 3));
    if (Like(style, "C?#*") || Like(style, "Q#*")) {
      for (const std::string& p : DmlFilesLike(dir, "cap_lunor_ceramic_*_" + s5 + ".dml")) {
        dmls.emplace_back(p, 0);
      }
      for (const std::string& p : DmlFilesLike(dir + "HiVolt/", "cap_lunor_ceramic_c0g_hivolt_" + s5 + ".dml")) {
        dmls.emplace_back(p, 8);
      }
      for (const std::string& p : DmlFilesLike(dir + "HiTemp/", "cap_lunor_ceramic_c0g_hitemp_" + s5 + ".dml")) {
        dmls.emplace_back(p, 9);
      }
    } else if (Like(style, "[ZQYU][A-Z]*")) {
      for (const std::string& p : DmlFilesLike(dir, "cap_lunor_film_*_" + s3 + ".dml")) {
        dmls.emplace_back(p, 0);
      }
      if (Like(style, "UEK*")) {
        for (const std::string& p : DmlFilesLike(dir, "cap_lunor_paper_uek718.dml")) {
          dmls.emplace_back(p, 0);
        }
      }
    }
    for (const auto& [dml, list] : dmls) {
      const std::string key = SamePath(dml);
      if (made.count(key) || !seen.insert(key).second) continue;
      const std::string name = FileNameOf(dml);
      // A dielectric the person left out of the run (its box unticked) is not the run's, nor is
      // a file under the name that is no DML library of this program.
      if (!HasBit(mask, CadenceNameMaskBit(LCase(name))) || !IsCadenceLibrary(dml)) continue;
      const RunCondition condition = record.OfFile(dml);
      const std::string sub = CadenceSubFolder(list);
      const std::size_t dmlLine = libraries.size();
      libraries.push_back(sub + name + ", made at " + condition.Text());
      // Its DCL list beside it, when it is one as the runs write it; and the device files it
      // names that are the library's by their content, in the library's own folder.
      const std::string dcl = vb::Left(dml, Len(dml) - 4) + ".dcl";
      const std::string dclDir = dml.substr(0, dml.find_last_of('/') + 1);
      std::vector<std::string> own;
      bool dclOwn = false;
      if (FileExists(dcl) && !made.count(SamePath(dcl))) {
        const std::optional<std::vector<std::string>> parts = DclListLines(dcl);
        dclOwn = parts.has_value();
        if (!parts) {
          strays.push_back(sub + FileNameOf(dcl) + ": not a DCL list of this program; left alone");
        } else {
          std::set<std::string> named;
          for (const std::string& part : *parts) {
            if (part.empty()) continue;
            const std::string device = dclDir + part + ".txt";
            if (!IsDeviceName(part)) {
              strays.push_back(sub + FileNameOf(dcl) + ": \"" + ShownPartNumber(part) + "\"");
              continue;
            }
            if (made.count(SamePath(device)) || !named.insert(part).second) continue;
            if (!FileExists(device)) continue;  // gone already
            if (!IsLibraryDeviceFile(device, part, name, list)) {
              strays.push_back(sub + FileNameOf(dcl) + ": \"" + part + "\"");
              continue;
            }
            own.push_back(device);
          }
          libraries.push_back(sub + FileNameOf(dcl));
        }
      }
      for (const std::string& device : own) {
        devices.push_back(sub + FileNameOf(device));
        if (overwrite) RemoveNamed(device, devices.back());
      }
      if (overwrite && dclOwn) RemoveNamed(dcl, libraries.back());
      if (overwrite) RemoveNamed(dml, libraries[dmlLine]);
    }
  }
  std::vector<std::string> lines = libraries;
  lines.insert(lines.end(), devices.begin(), devices.end());
  NoteEarlierFiles(EarlierHeading("Cadence libraries (with their DCL lists and device files)",
                                  overwrite),
                   lines, dir, logPath);
  // What the lists named that is not theirs matters where the rest went.
  if (overwrite) {
    NoteEarlierFiles("Lines of these DCL lists name no device file of their library (a folder "
                     "part, a file of another library or of yours); the files they name were "
                     "left alone:",
                     strays, dir, logPath);
  }
}

std::vector<frmExcelForm::EarlierDcl> frmExcelForm::EarlierDclLists(const std::string& folder) {
  std::vector<EarlierDcl> out;
  const std::string dir = AddBackslash(folder);
  for (const auto& [sub, list] : {std::pair<std::string, Integer>{"", 0}, {"HiVolt/", 8},
                                  {"HiTemp/", 9}}) {
    for (const std::string& dml : DmlFilesLike(dir + sub, "cap_lunor_*.dml")) {
      if (!IsCadenceLibrary(dml)) continue;
      const std::string dcl = vb::Left(dml, Len(dml) - 4) + ".dcl";
      if (!FileExists(dcl)) continue;
      if (std::optional<std::vector<std::string>> parts = DclListLines(dcl)) {
        out.push_back({dcl, list, std::move(*parts)});
      }
    }
  }
  return out;
}

void frmExcelForm::HandleDroppedDevices(const std::vector<EarlierDcl>& earlier,
                                        const std::vector<std::string>& written, bool overwrite,
                                        const std::string& folder, const std::string& logPath) {
  const std::set<std::string> made = PathSet(written);
  const std::string dir = AddBackslash(folder);
  std::set<std::string> seen;
  std::vector<std::string> lines;
  for (const EarlierDcl& e : earlier) {
    // Only a library this run made again: its list as the run wrote it.
    if (!made.count(SamePath(e.path))) continue;
    const std::optional<std::vector<std::string>> now = DclListLines(e.path);
    if (!now) continue;
    const std::set<std::string> held(now->begin(), now->end());
    const std::string dclDir = e.path.substr(0, e.path.find_last_of('/') + 1);
    const std::string dmlName = FileNameOf(vb::Left(e.path, Len(e.path) - 4) + ".dml");
    const std::string sub = CadenceSubFolder(e.list);
    for (const std::string& part : e.parts) {
      if (part.empty() || held.count(part) || !IsDeviceName(part)) continue;
      const std::string device = dclDir + part + ".txt";
      // A device file the run wrote is its own; one of another library, or of the person's,
      // under the name is left alone, unnamed.
      if (made.count(SamePath(device)) || !seen.insert(SamePath(device)).second) continue;
      if (!FileExists(device) || !IsLibraryDeviceFile(device, part, dmlName, e.list)) continue;
      lines.push_back(sub + FileNameOf(device) + " (of " + dmlName + ")");
      if (overwrite) RemoveNamed(device, lines.back());
    }
  }
  const std::string heading =
      "Device files of an earlier run under this run's names, of parts the libraries this run "
      "made again no longer hold, ";
  NoteEarlierFiles(heading + (overwrite ? "were removed (\"Overwrite existing files in path\" is "
                                          "ticked):"
                                        : "were kept (\"Overwrite existing files in path\" is not "
                                          "ticked); they hold the earlier run's models:"),
                   lines, dir, logPath);
}

}  // namespace lunor
