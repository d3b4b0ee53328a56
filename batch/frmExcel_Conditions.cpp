// What the batch window's runs leave for the runs after them and take from the runs before: the
// condition a Touchstone run's list and files were made at, the question a Cadence or Linear run
// asks when its list was made at another condition than the last Touchstone run, and the
// libraries an earlier run left under a library or Cadence run's names, of groups the run made
// nothing of (removed or kept by "Overwrite existing files in path", and named either way).
#include <filesystem>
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

// A message names this many files of an earlier run, then how many more.
constexpr std::size_t kNamed = 30;

std::string SamePath(const std::string& path) { return LCase(NormalizePath(path)); }

std::set<std::string> PathSet(const std::vector<std::string>& paths) {
  std::set<std::string> out;
  for (const std::string& p : paths) out.insert(SamePath(p));
  return out;
}

// The note of files an earlier run left: what became of them, then one line each.
std::string EarlierNote(const std::string& what, bool removed, const std::vector<std::string>& lines) {
  if (lines.empty()) return "";
  std::string text =
      removed ? what + " of an earlier run under this run's names, of which it made no part, " +
                    "were removed (\"Overwrite existing files in path\" is ticked):"
              : what + " of an earlier run under this run's names, of which it made no part, " +
                    "were kept (\"Overwrite existing files in path\" is not ticked); they hold " +
                    "the earlier run's models:";
  for (std::size_t k = 0; k < lines.size() && k < kNamed; ++k) text += kCrLf + lines[k];
  if (lines.size() > kNamed) {
    text += kCrLf + "... and " + CStr(static_cast<Long>(lines.size() - kNamed)) + " more.";
  }
  return text;
}

// The lower-case names of the device files a DCL list names ("(", a part a line, ")").
std::vector<std::string> DclParts(const std::string& dclPath) {
  std::vector<std::string> parts;
  std::string text;
  try {
    text = ReadAllText(dclPath);
  } catch (const Error&) {
    return parts;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(Replace(text.substr(at, end - at), "\r", ""));
    at = end + 1;
    if (line.empty() || line == "(" || line == ")") continue;
    parts.push_back(line);
  }
  return parts;
}

// The dielectric box (its bit in a run's mask) of a Cadence library by its name: C0G with PEN,
// X5R with PET, X7R with PPS, X8L with paper, as the runs group them; 0 for none known.
Integer CadenceNameMaskBit(const std::string& name) {
  static const std::pair<const char*, Integer> kBits[] = {
      {"c0g", 1}, {"pen", 1}, {"poly", 1}, {"x5r", 2}, {"pet", 2}, {"mno2", 2}, {"x7r", 4},
      {"pps", 4}, {"x8l", 8},  {"x8r", 16}, {"y5v", 32}, {"z5u", 64}};
  if (Like(name, "cap_lunor_paper_*")) return 8;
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
    if (!e.is_regular_file(ec) || !Like(LCase(name), pattern)) continue;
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

void frmExcelForm::HandleEarlierLibraries(const std::vector<EarlierLibrary>& candidates,
                                          const std::vector<std::string>& written, bool overwrite) {
  const std::set<std::string> made = PathSet(written);
  std::set<std::string> seen;
  std::vector<std::string> lines;
  for (const EarlierLibrary& c : candidates) {
    const std::string key = SamePath(c.path);
    if (made.count(key) || !seen.insert(key).second) continue;
    if (!IsStyleLibrary(c.path, c.styleLines)) continue;
    const RunCondition condition = LibraryCondition(c.path);
    if (overwrite) Kill(c.path);
    lines.push_back(FileNameOf(c.path) + ", made at " + condition.Text());
  }
  const std::string note = EarlierNote("Libraries", overwrite, lines);
  if (!note.empty()) earlierFiles_ += (earlierFiles_.empty() ? "" : kCrLf + kCrLf) + note;
}

void frmExcelForm::HandleEarlierCadenceFiles(const std::vector<std::string>& styles,
                                             const std::string& folder,
                                             const std::vector<std::string>& written,
                                             bool overwrite, Integer mask) {
  const std::set<std::string> made = PathSet(written);
  const ConditionsRecord record;
  std::set<std::string> seen;
  std::vector<std::string> lines;
  const std::string dir = AddBackslash(folder);
  for (const std::string& style : styles) {
    // The names a style's groups take: a chip style's by its size (its C0G high-voltage and
    // high-temperature ones in their folders), a film style's by its first three letters, the
    // paper style's its own. Leadframe styles get theirs under their chip size.
    std::vector<std::string> dmls;
    const std::string s5 = LCase(vb::Left(style, 5)), s3 = LCase(vb::Left(style, 3));
    if (Like(style, "C?#*") || Like(style, "Q#*")) {
      for (const std::string& p : DmlFilesLike(dir, "cap_lunor_ceramic_*_" + s5 + ".dml")) {
        dmls.push_back(p);
      }
      for (const std::string& p : DmlFilesLike(dir + "HiVolt/", "cap_lunor_ceramic_c0g_hivolt_" + s5 + ".dml")) {
        dmls.push_back(p);
      }
      for (const std::string& p : DmlFilesLike(dir + "HiTemp/", "cap_lunor_ceramic_c0g_hitemp_" + s5 + ".dml")) {
        dmls.push_back(p);
      }
    } else if (Like(style, "[ZQYU][A-Z]*")) {
      for (const std::string& p : DmlFilesLike(dir, "cap_lunor_film_*_" + s3 + ".dml")) {
        dmls.push_back(p);
      }
      if (Like(style, "UEK*")) {
        for (const std::string& p : DmlFilesLike(dir, "cap_lunor_paper_uek718.dml")) {
          dmls.push_back(p);
        }
      }
    }
    for (const std::string& dml : dmls) {
      const std::string key = SamePath(dml);
      if (made.count(key) || !seen.insert(key).second) continue;
      // A dielectric the person left out of the run (its box unticked) is not the run's.
      if (!HasBit(mask, CadenceNameMaskBit(LCase(FileNameOf(dml))))) continue;
      std::string head;
      try {
        head = ReadAllText(dml).substr(0, 3);
      } catch (const Error&) {
        continue;
      }
      if (head != "(\".") continue;  // not a DML library of this program
      const RunCondition condition = record.OfFile(dml);
      const std::string dcl = vb::Left(dml, Len(dml) - 4) + ".dcl";
      const std::string dclDir = dml.substr(0, dml.find_last_of('/') + 1);
      std::vector<std::string> devices;
      if (FileExists(dcl) && !made.count(SamePath(dcl))) {
        for (const std::string& part : DclParts(dcl)) {
          const std::string device = dclDir + part + ".txt";
          if (FileExists(device) && !made.count(SamePath(device))) devices.push_back(device);
        }
      }
      std::string line = FileNameOf(dml);
      if (FileExists(dcl) && !made.count(SamePath(dcl))) line += " with " + FileNameOf(dcl);
      if (!devices.empty()) {
        line += " and " + CStr(static_cast<Long>(devices.size())) +
                (devices.size() == 1 ? " device file" : " device files");
      }
      line += ", made at " + condition.Text();
      if (overwrite) {
        for (const std::string& device : devices) Kill(device);
        if (FileExists(dcl) && !made.count(SamePath(dcl))) Kill(dcl);
        Kill(dml);
      }
      lines.push_back(line);
    }
  }
  const std::string note = EarlierNote("Cadence libraries", overwrite, lines);
  if (!note.empty()) earlierFiles_ += (earlierFiles_.empty() ? "" : kCrLf + kCrLf) + note;
}

}  // namespace lunor
