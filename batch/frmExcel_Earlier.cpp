// What a batch run wrote, and what it does with the files an earlier run left under its names.
// Every run that writes model files, libraries or Cadence files records each file it wrote (its
// mode and source's record, WrittenRecord) and, at its end, settles the files of earlier runs
// it did not make again: a part it walked and made no file of, a library of a style it walked
// that it made nothing of, a Cadence file of a library of its styles it did not write again.
// One rule decides what is the run's own, here and nowhere else: a regular file the record names,
// under exactly that name, still the very file the record describes (its stamp and bytes, in the
// same real folder). Such a file is removed with "Overwrite existing files in path" ticked (the
// log naming it is written before it goes) and kept with it clear; everything else under the
// run's names (a file the record does not name, one changed since, another spelling, a link, a
// folder) is the person's: left alone, and named. Each file is named, the first ones in the
// closing message and all in the mode and source's log beside its folder.
#include <algorithm>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/WrittenRecord.h"
#include "batch/frmExcel.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";
const char* const kOverwriteTicked = "\"Overwrite existing files in path\" is ticked";
const char* const kOverwriteClear = "\"Overwrite existing files in path\" is not ticked";

// A run's folder under the program folder that leads elsewhere through a link (a person's
// archive linked in place of the folder): the run writes there, and says so.
std::string FolderLinkNote(const std::string& folder) {
  const std::string relative = ProgramRelative(folder);
  if (relative.empty() || relative.front() == '/') return "";
  const std::string real = RealFolder(OutputPath(folder));
  if (real.empty()) return "";
  const std::string app = RealProgramFolder();
  if (real + "/" == app + "/" + OutputPath(relative).System()) return "";
  return "[" + relative + "] leads through a link to [" + ProgramText(real) +
         "]: this run's files were written there.";
}

}  // namespace

void frmExcelForm::BeginOwnFiles(const std::string& what, const std::string& scope,
                                 const std::string& folder, const std::string& logPath,
                                 bool overwrite, const RunCondition& condition,
                                 bool writesEveryFile) {
  own_ = OwnFilesOfRun{};
  own_.active = true;
  own_.what = what;
  own_.scope = scope;
  own_.folder = WrittenKey(AddBackslash(folder));
  own_.shownFolder = AddBackslash(folder);
  own_.logPath = logPath;
  own_.overwrite = overwrite || writesEveryFile;
  own_.writesEveryFile = writesEveryFile;
  own_.condition = condition;
  own_.record = WrittenRecord(WrittenRecordPath(logPath));
  // Each file of the run's own is named in the record before it stands under its name.
  PlaceOwnFilesInto(&own_.record, &own_.group, &own_.condition);
  AddRunNote(own_.record.Problems());
  AddRunNote(FolderLinkNote(own_.folder));
}

void frmExcelForm::WalkingGroup(const std::string& group) { own_.group = group; }

void frmExcelForm::GroupWalked(const std::string& group) { own_.groupsDone.insert(group); }

void frmExcelForm::CountFileMade(const std::string& path, const std::string& group) {
  bool another = true;
  if (own_.active && !path.empty()) {
    own_.record.Wrote(path, group.empty() ? own_.group : group, own_.condition);
    another = own_.written.insert(WrittenKey(path)).second;
    own_.saved = false;
  }
  // A file written again in the same run (a workbook row repeated) is still one file.
  if (!another) return;
  ++filesMade_;
  txtRw.SetText(CStr(filesMade_));
  txtRw.Refresh();
}

void frmExcelForm::PartWithoutFile(const std::string& path) {
  if (own_.active && !path.empty()) own_.without.push_back(WrittenKey(path));
}

bool frmExcelForm::PartFileKept(const std::string& path) {
  if (path.empty()) return false;
  const std::string key = WrittenKey(path);
  if (own_.active) own_.kept.push_back(key);
  // Counted once, and only a file that stood before the run: a row repeating a part keeps no
  // further file, and a file this run wrote at an earlier row was not kept.
  return own_.written.count(key) == 0 && own_.keptCounted.insert(key).second;
}

void frmExcelForm::NameIfNotRecorded(const std::string& path) {
  if (own_.active && !path.empty()) own_.unrecorded.push_back(WrittenKey(path));
}

void frmExcelForm::ForgetOwn(const std::string& key) {
  // A record that forgets a file is saved even when the run made none: a later run must not
  // take a file the person changed, or one removed, for the earlier run's again.
  own_.record.Forget(key);
  own_.saved = false;
}

bool frmExcelForm::RemoveWrittenThisRun(const std::string& path) {
  const std::string key = WrittenKey(path);
  const WrittenFile* f = own_.record.Find(key);
  if (!own_.active || f == nullptr || !own_.written.count(key)) return false;
  std::string why;
  if (!own_.record.RemoveIfStill(*f, key, why)) return false;
  FileStepDone();
  ForgetOwn(key);
  own_.written.erase(key);
  return true;
}

std::string frmExcelForm::OwnShownName(const std::string& key) const {
  std::string below;
  if (PathUnder(key, own_.folder, below)) return below;
  return ShownUnderProgram(key);
}

std::string frmExcelForm::NotTheRunsOwn(const std::string& key, const WrittenFile* entry,
                                        const ExactEntry& look, bool& forget) const {
  const std::string shown = OwnShownName(key);
  forget = entry != nullptr;
  switch (look.kind) {
    case EntryKind::None:
      if (look.otherSpelling.empty()) return "";
      return OwnShownName(key.substr(0, key.rfind('/') + 1) + look.otherSpelling) +
             " (another spelling of " + FileNameOf(key) + ")";
    case EntryKind::Link: return shown + " (a link)";
    case EntryKind::Folder: return shown + " (a folder)";
    case EntryKind::Other: return shown + " (no regular file)";
    case EntryKind::File: break;
  }
  if (entry == nullptr) return shown + " (no run of this mode recorded writing it)";
  switch (own_.record.Check(*entry, key, look)) {
    case Recorded::FolderMoved: return shown + " (its folder now leads elsewhere)";
    case Recorded::Changed: return shown + " (changed since a run wrote it)";
    case Recorded::Same: break;
  }
  forget = false;
  return "";
}

void frmExcelForm::SettleEarlierFiles(const std::function<bool(const WrittenFile&)>& inScope) {
  if (!own_.active) return;
  const std::set<std::string> made(own_.written.begin(), own_.written.end());
  const std::set<std::string> keptNow(own_.kept.begin(), own_.kept.end());
  // The candidates, each once, in the order the run met them: the parts it walked without a
  // file, the recorded files of what it walked, the names it gives that may hold older files.
  std::vector<std::string> candidates;
  std::set<std::string> seen;
  const auto add = [&](const std::string& key) {
    if (made.count(key) || keptNow.count(key) || !seen.insert(key).second) return;
    candidates.push_back(key);
  };
  for (const std::string& key : own_.without) add(key);
  if (inScope) {
    // Named as the libraries are read: each library with its list first, then the other files
    // (a Cadence library's device files), each group together.
    std::vector<std::pair<std::tuple<bool, std::string, int, std::string>, std::string>> files;
    for (const WrittenFile* f : own_.record.Entries()) {
      if (!inScope(*f)) continue;
      std::string path = f->Path();
      const std::string shown = OwnShownName(path);
      const std::string stem = shown.substr(0, shown.rfind('.'));
      const int rank = shown == f->group ? 0 : stem == f->group.substr(0, f->group.rfind('.')) ? 1 : 2;
      files.push_back({{rank == 2, f->group, rank, shown}, std::move(path)});
    }
    std::sort(files.begin(), files.end());
    for (const auto& [order, path] : files) add(path);
  }
  for (const std::string& key : own_.unrecorded) add(key);

  // Each file looked at once, its folder's real place once a folder.
  std::map<std::string, std::string> realFolders;
  const auto look = [&](const std::string& key) {
    ExactEntry e = LookExact(OutputPath(key), false);
    const std::string folder = key.substr(0, key.rfind('/') + 1);
    auto [it, fresh] = realFolders.try_emplace(folder);
    if (fresh) it->second = RealFolder(OutputPath(folder));
    e.realFolder = it->second;
    return e;
  };
  struct Own {
    std::string key, line;
  };
  std::vector<Own> ours;
  std::vector<std::string> leftAlone, keptOther;
  for (const std::string& key : candidates) {
    const WrittenFile* entry = own_.record.Find(key);
    const ExactEntry found = look(key);
    bool forget = false;
    const std::string notOurs = NotTheRunsOwn(key, entry, found, forget);
    if (forget) ForgetOwn(key);
    if (!notOurs.empty()) leftAlone.push_back(notOurs);
    if (forget || !notOurs.empty() || found.kind != EntryKind::File) continue;
    ours.push_back({key, OwnShownName(key) + ", made at " + entry->condition.Text()});
  }
  // A file the run kept (Overwrite clear: the file exists, whoever's it is) is named when it is
  // an earlier run's as recorded, of another condition than the run's.
  std::set<std::string> keptSeen;
  for (const std::string& key : own_.kept) {
    if (!keptSeen.insert(key).second || made.count(key)) continue;
    const WrittenFile* entry = own_.record.Find(key);
    const ExactEntry found = look(key);
    // The run leaves a kept file as it is, and says nothing of it here: its record entry stays
    // for a later run to settle and name.
    bool forget = false;
    const std::string notOurs = NotTheRunsOwn(key, entry, found, forget);
    if (notOurs.empty() && entry != nullptr && found.kind == EntryKind::File &&
        !entry->condition.SameAs(own_.condition)) {
      keptOther.push_back(OwnShownName(key) + ", made at " + entry->condition.Text());
    }
  }

  const std::string earlier = own_.what + " of an earlier run under this run's names, " +
                              own_.scope + ", ";
  if (own_.overwrite && !ours.empty()) {
    const std::string heading =
        earlier + "were removed (" +
        (own_.writesEveryFile ? std::string("a run from the data files writes every file of its parts")
                              : std::string(kOverwriteTicked)) +
        "):";
    std::vector<std::string> lines;
    for (const Own& o : ours) lines.push_back(o.line);
    // Named before they go: a run killed in the middle leaves each removed file named.
    const std::string logWhy = WriteEarlierLog(heading, lines, own_.shownFolder, own_.logPath);
    if (!logWhy.empty()) {
      // Nothing goes that no log names: the message names them all, kept.
      AddEarlierNote(earlier + "were kept: nothing is removed that no log names, and " +
                         ShownUnderProgram(own_.logPath) + " could not be written:",
                     lines, own_.logPath, logWhy);
    } else {
      std::vector<std::string> failed;
      for (std::size_t k = 0; k < ours.size(); ++k) {
        const WrittenFile* entry = own_.record.Find(ours[k].key);
        std::string why;
        if (entry != nullptr && own_.record.RemoveIfStill(*entry, ours[k].key, why)) {
          FileStepDone();
          ForgetOwn(ours[k].key);
          continue;
        }
        lines[k] += " (not removed: " + why + ")";
        failed.push_back(lines[k]);
      }
      if (!failed.empty()) {
        WriteEarlierLog("Of the files above, these were not removed:", failed, own_.shownFolder,
                        own_.logPath);
      }
      AddEarlierNote(heading, lines, own_.logPath, "");
    }
  } else if (!ours.empty()) {
    std::vector<std::string> lines;
    for (const Own& o : ours) lines.push_back(o.line);
    NoteEarlierFiles(earlier + "were kept (" + kOverwriteClear +
                         "); they hold the earlier run's models:",
                     lines, own_.shownFolder, own_.logPath);
  }
  NoteEarlierFiles(own_.what + " of an earlier run under this run's names, made at another " +
                       "condition than this run's " + own_.condition.Text() + ", were kept (" +
                       kOverwriteClear + "):",
                   keptOther, own_.shownFolder, own_.logPath);
  NoteEarlierFiles("Files under this run's names that are not an earlier run's as it recorded " +
                       std::string("them were left alone:"),
                   leftAlone, own_.shownFolder, own_.logPath);
  SaveOwnRecord();
}

std::function<bool(const WrittenFile&)> frmExcelForm::OfStylesWalked() const {
  return [this, folder = ProgramRelative(own_.folder)](const WrittenFile& f) {
    return f.folder == folder && own_.groupsDone.count(f.group) > 0;
  };
}

void frmExcelForm::SaveOwnRecord() {
  if (!own_.active || own_.saved) return;
  own_.saved = true;
  std::string why;
  if (own_.record.Save(why)) return;
  AddRunNote("The files this run wrote could not be recorded in [" +
             ShownUnderProgram(own_.record.Path()) + "]: " + why + "." + kCrLf +
             "A later run will take them for files it did not write, and leave them alone.");
}

// ---- The log of earlier files and the closing message -----------------------------------------

std::string frmExcelForm::WriteEarlierLog(const std::string& heading,
                                          const std::vector<std::string>& lines,
                                          const std::string& folder, const std::string& logPath) {
  if (lines.empty()) return "";
  // Added to, under a line that marks the run and names the folder.
  try {
    const int n = FreeFile();
    WriteWholeFile(OutputPath(logPath), n, [&] {
      PrintTextLine(n, "Run of " + Format(Date{RunStart}, "yyyy-mm-dd hh:mm:ss") + " in " +
                           ShownUnderProgram(folder) + ": " + heading);
      for (const std::string& line : lines) PrintTextLine(n, line);
    }, OpenMode::Append);
  } catch (const Error& e) {
    return e.Description();
  }
  return "";
}

void frmExcelForm::AddEarlierNote(const std::string& heading, const std::vector<std::string>& lines,
                                  const std::string& logPath, const std::string& logWhy) {
  if (lines.empty()) return;
  // The first ones in the message; a log that could not be written leaves it to name them all.
  std::string note = heading;
  if (logWhy.empty()) {
    note += FirstLinesText(lines, ShownUnderProgram(logPath));
  } else {
    for (const std::string& line : lines) note += kCrLf + line;
    note += kCrLf + "(" + ShownUnderProgram(logPath) + " could not be written: " + logWhy + ")";
  }
  earlierFiles_ += (earlierFiles_.empty() ? "" : kCrLf + kCrLf) + note;
}

void frmExcelForm::NoteEarlierFiles(const std::string& heading,
                                    const std::vector<std::string>& lines,
                                    const std::string& folder, const std::string& logPath) {
  if (lines.empty()) return;
  AddEarlierNote(heading, lines, logPath, WriteEarlierLog(heading, lines, folder, logPath));
}

std::string frmExcelForm::WithEarlierFiles(const std::string& text) const {
  if (earlierFiles_.empty()) return text;
  std::string out = text.empty() ? earlierFiles_ : text + kCrLf + kCrLf + earlierFiles_;
  earlierFiles_.clear();
  return out;
}

}  // namespace lunor
