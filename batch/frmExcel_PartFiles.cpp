// A part's own file that an earlier run left under a run's name: a Touchstone, S-parameter or
// netlist file of a part the run walked and made no file of (left out at the run's bias, a model
// no file holds at its temperature, data no model is made of) is removed with "Overwrite existing
// files in path" ticked, and kept with it clear; a file a run keeps with it clear is named with
// the condition it holds when that is not the run's. Only a file whose first lines show this
// program wrote it (for that part, where the kind of file names its part) is taken, under the
// name the run gives the part, in the folder the run writes; each one is named in the run's
// closing message.
#include <set>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/PartFiles.h"
#include "batch/frmExcel.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

std::string SamePath(const std::string& path) { return LCase(NormalizePath(path)); }

const char* KindText(PartFileKind kind) {
  switch (kind) {
    case PartFileKind::Touchstone: return "Touchstone files";
    case PartFileKind::SParameter: return "S-parameter files";
    case PartFileKind::NetList: return "Netlist files";
  }
  return "Files";
}

}  // namespace

void frmExcelForm::BeginPartFiles(PartFileKind kind, bool overwrite, const RunCondition& condition,
                                  const std::string& folder, const std::string& logPath,
                                  bool writesEveryFile) {
  partFiles_ = PartFilesOfRun{};
  partFiles_.active = true;
  partFiles_.kind = kind;
  partFiles_.overwrite = overwrite || writesEveryFile;
  partFiles_.writesEveryFile = writesEveryFile;
  partFiles_.condition = condition;
  partFiles_.folder = SamePath(AddBackslash(folder));
  partFiles_.shownFolder = AddBackslash(folder);
  partFiles_.logPath = logPath;
}

bool frmExcelForm::PartFilesOfRun::InFolder(const std::string& path) const {
  // A plain file name in the run's own folder, never a path a name could lead elsewhere.
  const std::string p = SamePath(path);
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos || p.substr(0, slash + 1) != folder) return false;
  const std::string name = p.substr(slash + 1);
  return !name.empty() && name != "." && name != "..";
}

void frmExcelForm::PartWithoutFile(const std::string& path, const std::string& part) {
  if (partFiles_.active && partFiles_.InFolder(path)) partFiles_.without.push_back({path, part});
}

void frmExcelForm::PartFileKept(const std::string& path, const std::vector<std::string>& parts) {
  if (partFiles_.active && partFiles_.InFolder(path)) partFiles_.kept.push_back({path, parts});
}

void frmExcelForm::SettleEarlierPartFiles() {
  if (!partFiles_.active) return;
  PartFilesOfRun run = std::move(partFiles_);
  partFiles_ = PartFilesOfRun{};
  std::set<std::string> seen = run.written;
  std::vector<std::string> removed, keptWithout, keptOther;
  for (const auto& [path, part] : run.without) {
    if (!seen.insert(SamePath(path)).second || !FileExists(path)) continue;
    const PartFileHead head = ReadPartFileHead(path, run.kind);
    // Only this program's file of that part: a file of another part, or of the person's, under
    // the name stays as it is, unnamed.
    const bool itsPart = run.kind == PartFileKind::SParameter ? head.part == part
                                                               : NamesPart(head.part, part);
    if (!head.ours || !itsPart) continue;
    std::string line = FileNameOf(path) + ", made at " + head.condition.Text();
    if (!run.overwrite) {
      keptWithout.push_back(line);
      continue;
    }
    try {
      Kill(path);
    } catch (const Error& e) {
      line += " (not removed: " + e.Description() + ")";
    }
    removed.push_back(line);
  }
  for (const auto& [path, parts] : run.kept) {
    if (!seen.insert(SamePath(path)).second) continue;
    const PartFileHead head = ReadPartFileHead(path, run.kind);
    if (!head.ours || head.condition.SameAs(run.condition)) continue;
    // A file of that part, by the names the run knows it by (an S-parameter file names none).
    bool itsPart = run.kind == PartFileKind::SParameter;
    for (const std::string& part : parts) itsPart = itsPart || NamesPart(head.part, part);
    if (!itsPart) continue;
    keptOther.push_back(FileNameOf(path) + ", made at " + head.condition.Text());
  }
  const std::string kind = KindText(run.kind);
  const std::string earlier = kind + " of an earlier run under this run's names, of parts it made no file of, ";
  NoteEarlierFiles(earlier + "were removed (" +
                       (run.writesEveryFile
                            ? std::string("a run from the data files writes every file of its parts")
                            : std::string("\"Overwrite existing files in path\" is ticked")) +
                       "):",
                   removed, run.shownFolder, run.logPath);
  NoteEarlierFiles(earlier + "were kept (\"Overwrite existing files in path\" is not ticked):",
                   keptWithout, run.shownFolder, run.logPath);
  NoteEarlierFiles(kind + " of an earlier run under this run's names, made at another condition " +
                       "than this run's " + run.condition.Text() + ", were kept (\"Overwrite " +
                       "existing files in path\" is not ticked):",
                   keptOther, run.shownFolder, run.logPath);
}

}  // namespace lunor
