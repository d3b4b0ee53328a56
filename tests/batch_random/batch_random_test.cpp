// Runs after runs in the batch window, drawn at random: a sequence of a person's steps (a run of
// each mode from each source over a random few styles, at random conditions, with "Overwrite
// existing files in path" and the Touchstone list box set or cleared, each question answered
// either way, Stop pressed part-way or not; the rare roads as steps of their own; cells of the
// part-list workbook written, cleared or changed; files of the person's own put into a run's
// folder, and the hostile things a person leaves under a run's names: a run's file with the
// person's text after it, another spelling of a run's name, a link to a copy kept elsewhere, a
// folder or a link to one, a run's folder moved elsewhere and linked, DCL lines leading out of
// their folder, damaged numbers in every file a run reads back; a run's file edited in place at
// the same size, touched, its mode changed or another part's file copied over it; a run's folder
// missing beside one of another spelling; a FIFO or a link to a large file under a name a run
// reads; CR alone at a list's line ends; workbook rows with a typo, in lower case or a damaged
// number cell; the program folder copied, moved or restored; a run killed in a process of its
// own right after a random file step), each run taken through the window's own controls in one
// program that lives through the sequence.
//
// Afterwards every run is made again, with the same inputs, in a program started afresh in a
// copy of the program folder as it stood before the run, less the program's memory of earlier
// runs (CKTs/Conditions.Dat and the records of the files the runs wrote): what the two runs make
// differs only where that memory may make it differ, each rule named in CheckRun. Beside it the
// test keeps its own record, from what it saw on disk: which files each run of each mode wrote,
// at which condition, with which bytes, in which folder relative to the program folder. A file is
// still a run's while it holds those bytes in that folder, whatever its stamp says (touched,
// copied, the program folder moved or restored). A removal that record does not allow is a failure; so is any change to the tree around the program folder outside the
// run's folders, a question asked or not asked where the README says otherwise, a message naming
// a file falsely, or a damaged number read as a number. A failure shrinks to the fewest steps
// that show it. CI runs a fixed seed and a small count; scripts/random-batch-runs runs as many as
// asked from any seed, and RC_PARAMS="reproduce=..." (printed with a failure) replays one.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "batch/frmExcel.h"
#include "batch_random_fixture.h"
#include "platform/host/HeadlessHost.h"
#include "selection/frmCapType.h"

namespace lunor::testing::batchrandom {

// What is checked, by kind. Kinds may be left out for a run (RANDOM_BATCH_SKIP="kind,kind"), to
// see what else the sequences show while one fault is known.
//
// FOUND_BY_RANDOM_BATCH_RUNS_NOT_MENDED: faults this test finds, named by the kind of check they
// fail, left out until their mends are in; RANDOM_BATCH_ALL=1 checks them too.
//   "temporary-look-alike": a file of the person's named like one of the program's temporaries
//   (".notes~lunor999999~abcdef", ".My thesis~lunor999999~abc123.docx") is removed by the next
//   run's clearing, without a word, as if a killed run of the program had left it: the clearing
//   takes any such name of a process that no longer runs.
// Kinds of step are left out the same way while their faults are not mended (each drawn only
// while On): "lower-case-index" (a style typed in lower case in the index),
// "program-folder-spelled" (the program folder named otherwise than plainly), "kill-at-rename" (a
// run killed at a write of its own, between a file put in place and its record line among them).
const std::vector<std::string> kFoundNotMended = {"temporary-look-alike"};

bool On(const std::string& kind) {
  static const std::vector<std::string> skipped = [] {
    std::vector<std::string> out = kFoundNotMended;
    if (const char* env = std::getenv("RANDOM_BATCH_ALL")) {
      if (std::string(env) == "1") out.clear();
    }
    if (const char* env = std::getenv("RANDOM_BATCH_SKIP")) {
      std::stringstream list(env);
      for (std::string k; std::getline(list, k, ',');) out.push_back(k);
    }
    return out;
  }();
  return std::find(skipped.begin(), skipped.end(), kind) == skipped.end();
}

namespace {

// ---- Texts

// The lines of a text, each ended by CR LF, LF or CR alone (as a person's editor may leave them).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return out;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
bool Has(const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; }
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string FileName(const std::string& rel) { return rel.substr(rel.find_last_of('/') + 1); }
std::string Stem(const std::string& rel) {
  const std::string n = FileName(rel);
  return n.substr(0, n.find_last_of('.'));
}
std::string FolderOf(const std::string& rel) {
  const std::size_t slash = rel.find_last_of('/');
  return slash == std::string::npos ? "" : rel.substr(0, slash);
}
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// The items of a line of the runs' comma-separated files, read without the program's reader:
// quoted items (a quote inside doubled) and bare ones.
std::vector<std::string> ItemsOf(const std::string& line) {
  std::vector<std::string> out;
  std::string item;
  bool quoted = false, inQuotes = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (inQuotes) {
      if (c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
        item += '"';
        ++k;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        item += c;
      }
    } else if (c == '"' && item.empty() && !quoted) {
      inQuotes = quoted = true;
    } else if (c == ',') {
      out.push_back(item);
      item.clear();
      quoted = false;
    } else {
      item += c;
    }
  }
  out.push_back(item);
  return out;
}

// The line `line` (0-based) of a text with item `n` (1-based) replaced by `with`, as the person's
// editor leaves it: quoted where it was quoted. Lines are split as the program reads them (CR LF,
// LF or CR alone ends a line), each keeping its own ending.
std::string WithItem(const std::string& text, std::size_t line, std::size_t n,
                     const std::string& with) {
  std::size_t at = 0;
  std::string out;
  std::size_t number = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    end = end == std::string::npos ? text.size() : end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    std::string whole = text.substr(at, stop - at);
    const std::string ending = text.substr(stop, end - stop);
    if (number == line) {
      // The items' spans, quotes included.
      std::vector<std::pair<std::size_t, std::size_t>> spans;
      std::size_t start = 0;
      bool inQuotes = false;
      for (std::size_t k = 0; k <= whole.size(); ++k) {
        if (k < whole.size() && whole[k] == '"') inQuotes = !inQuotes;
        if (k == whole.size() || (whole[k] == ',' && !inQuotes)) {
          spans.emplace_back(start, k);
          start = k + 1;
        }
      }
      if (n >= 1 && n <= spans.size()) {
        const auto [a, b] = spans[n - 1];
        const bool q = b > a && whole[a] == '"';
        whole = whole.substr(0, a) + (q ? "\"" + with + "\"" : with) + whole.substr(b);
      } else {
        whole += ",\"" + with + "\"";  // an item past the last
      }
    }
    out += whole + ending;
    at = end;
    ++number;
  }
  return out;
}

// The digest the record of files written keeps of a file's bytes: XXH3 (64 bits), 16 hex digits.
std::string Digest(const std::string& bytes) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
  return text;
}

// The digest an earlier version of the program kept of a file's bytes in its record of files
// written (the older entries of 13 items): 64 bits, 16 hex digits, as that version's format has it.
std::string EarlierDigest(const std::string& bytes) {
  constexpr std::uint64_t kMix1 = 0xBF58476D1CE4E5B9ULL, kMix2 = 0x94D049BB133111EBULL;
  const auto rotate = [](std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) {
    std::uint64_t word = 0;
    for (int k = 7; k >= 0; --k) word = (word << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    h = rotate(h ^ (word * kMix1), 29) * kMix2;
  }
  std::uint64_t last = 0;
  for (std::size_t k = bytes.size(); k > at; --k) last = (last << 8) | static_cast<unsigned char>(bytes[k - 1]);
  h = rotate(h ^ (last * kMix1), 29) * kMix2;
  h ^= static_cast<std::uint64_t>(bytes.size());
  h ^= h >> 31;
  h *= kMix1;
  h ^= h >> 29;
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The line `line` (0-based) of a text replaced by `with`, its line end kept (lines split as the
// program reads them).
std::string WithLine(const std::string& text, std::size_t line, const std::string& with) {
  std::size_t at = 0, number = 0;
  std::string out;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    end = end == std::string::npos ? text.size() : end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    out += (number == line ? with : text.substr(at, stop - at)) + text.substr(stop, end - stop);
    at = end;
    ++number;
  }
  return out;
}

// The digest of a list's bytes the record of conditions knows a list by: FNV-1a over the bytes,
// with their count ("0123456789abcdef-619"), as the record's format has it.
std::string ListKey(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
  return text;
}

// The paragraphs of a message.
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find("\r\n\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 4;
  }
  return out;
}

// ---- The modes

enum class Mode { Touchstone, SParam, NetList, Ansoft, Mentor, Sigrity, Simplis, Library, Cadence,
                  Linear };
const std::vector<Mode> kModes = {Mode::Touchstone, Mode::SParam,  Mode::NetList, Mode::Ansoft,
                                  Mode::Mentor,     Mode::Sigrity, Mode::Simplis, Mode::Library,
                                  Mode::Cadence,    Mode::Linear};

const char* ModeName(Mode m) {
  switch (m) {
    case Mode::Touchstone: return "Touchstone";
    case Mode::SParam: return "S-Parameter";
    case Mode::NetList: return "NetList";
    case Mode::Ansoft: return "Ansoft";
    case Mode::Mentor: return "Mentor";
    case Mode::Sigrity: return "Sigrity";
    case Mode::Simplis: return "Simplis";
    case Mode::Library: return "Library of NetList Files";
    case Mode::Cadence: return "Cadence";
    case Mode::Linear: return "Linear";
  }
  return "";
}

vb::CommandButton frmExcelForm::*ModeButton(Mode m) {
  switch (m) {
    case Mode::Touchstone: return &frmExcelForm::cmdTouchstone;
    case Mode::SParam: return &frmExcelForm::cmdSParm;
    case Mode::NetList: return &frmExcelForm::cmdNetlist;
    case Mode::Ansoft: return &frmExcelForm::cmdAnsoft;
    case Mode::Mentor: return &frmExcelForm::cmdMentor;
    case Mode::Sigrity: return &frmExcelForm::cmdSigrity;
    case Mode::Simplis: return &frmExcelForm::cmdSimplis;
    case Mode::Library: return &frmExcelForm::cmdNetLib;
    case Mode::Cadence: return &frmExcelForm::cmdCadence;
    case Mode::Linear: return &frmExcelForm::cmdLinear;
  }
  return nullptr;
}

bool IsNetList(Mode m) {
  return m == Mode::NetList || m == Mode::Ansoft || m == Mode::Mentor || m == Mode::Sigrity ||
         m == Mode::Simplis;
}
// Modes that keep an existing file of a part while Overwrite is clear (from the workbook: the
// netlist modes too).
bool KeepsFiles(Mode m, int source) {
  return m == Mode::Touchstone || m == Mode::SParam || (IsNetList(m) && source == 0);
}
// The netlist runs from the data files write every file, Overwrite or not.
bool WritesEveryFile(Mode m, int source) { return IsNetList(m) && source == 1; }
bool PerPart(Mode m) { return m == Mode::Touchstone || m == Mode::SParam || IsNetList(m); }

// The folder under CKTs that holds a mode's logs and record.
std::string ModeFolder(Mode m) {
  switch (m) {
    case Mode::Touchstone: return "Touchstone";
    case Mode::SParam: return "S_Parm";
    case Mode::NetList:
    case Mode::Library: return "NetList";
    case Mode::Ansoft: return "Ansoft";
    case Mode::Mentor: return "Mentor";
    case Mode::Sigrity: return "Sigrity";
    case Mode::Simplis: return "Simplis";
    case Mode::Cadence: return "Cadence";
    case Mode::Linear: return "";
  }
  return "";
}
// The start of the names of a mode's logs and record in that folder.
std::string ModeFilePrefix(Mode m) {
  if (m == Mode::Library) return "NetList_Library_";
  if (m == Mode::Linear) return "";
  return ModeFolder(m) + "_";
}
// The record of the files a mode's runs wrote, under CKTs ("" for the Linear run).
std::string RecordName(Mode m) {
  if (m == Mode::Linear) return "";
  return ModeFolder(m) + "/" + ModeFilePrefix(m) + "Written.Dat";
}
// The log of the earlier files of a mode's runs from a source, under CKTs.
std::string EarlierLogName(Mode m, int source) {
  if (m == Mode::Linear) return "";
  return ModeFolder(m) + "/" + ModeFilePrefix(m) + (source ? "Seed" : "PartList") +
         "_Earlier_Files.TXT";
}
// The worksheet of the part-list workbook a mode's run from the workbook reads.
std::string SheetOf(Mode m) {
  switch (m) {
    case Mode::SParam: return "S_Param";
    case Mode::Library: return "NetList";
    default: return ModeName(m);
  }
}

// ---- What a person sets for a run

struct RunSettings {
  Mode mode = Mode::Touchstone;
  int source = 1;                // 0 the workbook, 1 the catalogue
  std::set<std::string> styles;  // those of Styles() selected (none: Go asks)
  int types = 15;                // the type boxes ticked: bit k is chkType(k)
  int dielectrics = 127;         // Cadence: the dielectric boxes ticked
  std::string temperature = "25", bias = "0";
  std::vector<std::string> frequencies;  // per shown field in order, "" as the form has it
  bool overwrite = true;
  bool record = true;     // from the workbook: the file names recorded in it
  bool newList = true;    // Touchstone: "Create new ..."
  bool allStyles = true;  // the answer to "use all styles?"
  bool goOn = true;       // the answer to a question about the list a run reads
  int stopAt = 0;         // Stop pressed as the run lets events through this many times (0 never)
  bool stopByEsc = false;  // ... by Esc, which asks first
  bool stopYes = true;     // the answer to Esc's question
  bool goOnAfterStop = false;  // the answer to "Continue?" after a netlist run's Stop
};

std::string Show(const RunSettings& s) {
  std::ostringstream out;
  out << ModeName(s.mode) << " run from " << (s.source ? "the catalogue" : "the workbook")
      << " over {";
  for (const std::string& st : s.styles) out << st << (st == *s.styles.rbegin() ? "" : " ");
  out << "}, types " << s.types;
  if (s.mode == Mode::Cadence) out << ", dielectrics " << s.dielectrics;
  out << ", " << s.temperature << " degC, " << s.bias << " V, frequencies [";
  for (const std::string& f : s.frequencies) out << (f.empty() ? "-" : f) << " ";
  out << "], overwrite " << (s.overwrite ? "ticked" : "clear");
  if (s.mode == Mode::Touchstone) out << ", new list " << (s.newList ? "ticked" : "clear");
  if (s.source == 0) out << ", names recorded " << (s.record ? "ticked" : "clear");
  out << (s.allStyles ? ", all styles: Yes" : ", all styles: No")
      << (s.goOn ? ", list question: OK" : ", list question: Cancel");
  if (s.stopAt > 0) {
    out << ", " << (s.stopByEsc ? (s.stopYes ? "Esc, Yes," : "Esc, No,") : "Stop")
        << " at event " << s.stopAt << (s.goOnAfterStop ? " (then Continue: Yes)" : "");
  }
  return out.str();
}

// ---- Conditions, as the README says a run records them

// The condition of a run's models and list: the whole degrees its parts are modelled at (a half
// to the even degree), its bias, and the three stop frequencies typed; `known` false where
// nothing records it.
struct Condition {
  bool known = false;
  double temperature = 0;
  double bias = 0;
  std::vector<double> stops;
  double typed = 0;  // the temperature typed
  bool SameModels(const Condition& o) const {
    return known && o.known && temperature == o.temperature && bias == o.bias;
  }
  bool Same(const Condition& o) const { return SameModels(o) && stops == o.stops; }
  // As the runs' messages name it: "84°C, 2.5 V".
  std::string Text() const {
    if (!known) return "an unrecorded temperature and bias";
    return vb::CStr(static_cast<vb::Single>(temperature)) + "\xB0" "C, " +
           vb::CStr(static_cast<vb::Single>(bias)) + " V";
  }
};

Condition ConditionOf(const RunSettings& s) {
  Condition c;
  c.known = true;
  c.typed = s.temperature.empty() ? 25 : vb::Val(s.temperature);
  c.temperature = std::nearbyint(c.typed);  // the current rounding: a half to the even degree
  c.bias = vb::Val(s.bias);
  const std::vector<std::string> defaults = {"10", "1", "100"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string t =
        k < s.frequencies.size() && !s.frequencies[k].empty() ? s.frequencies[k] : defaults[k];
    c.stops.push_back(vb::Val(t));
  }
  return c;
}

// ---- The test's own record of what the runs wrote

struct WrittenByRun {
  std::string record;  // the mode's record (RecordName)
  Condition condition;
  std::string group;   // a Cadence file's library ("HiVolt/cap_lunor_...dml"), "" unknown
  std::shared_ptr<const std::string> bytes;  // what the run wrote
  // The folder's real place when the run wrote it: relative to the program folder's real place
  // when under it ("CKTs/Touchstone/Seed"), else whole.
  std::string realFolder;
  bool unrecorded = false;  // the program's record no longer names it (a damaged line, no record)
  int step = 0;
};
// By the file's path under CKTs, as the program's folder names it (links not resolved). A file is
// still the one a run wrote while it is a regular file of exactly that name holding exactly the
// bytes the run wrote: what its stamp says (touched, copied, restored) decides nothing.
using OwnRecord = std::map<std::string, WrittenByRun>;

// The conditions the record of conditions holds, as the test follows them.
struct ListConditions {
  struct Of {
    Condition condition;
    bool cutShort = false;
  };
  std::map<std::string, Of> lists;  // by the list's bytes
  std::map<int, Condition> lastRun;  // by source
};

// What the person damaged that the runs read back and must name, until the program writes the
// file anew.
struct Damage {
  struct ListLine {
    std::size_t line = 0;  // 1-based
    std::string pn;
    int item = 0;
  };
  std::map<std::string, std::vector<ListLine>> lists;  // by the list's bytes
  std::set<long> conditions;                           // lines of CKTs/Conditions.Dat
  std::map<std::string, std::set<long>> records;       // lines of a record, by RecordName
};

// What the person made or changed under the program folder (paths under CKTs, through links),
// and how: "own", "look-alike", "spelling", "link", "folder", "folder link", "run folder link",
// "dcl", "name folder".
using Personal = std::map<std::string, std::string>;

// ---- The sequence

// What the person has done that the steps drawn next depend on: the workbook as it stands.
struct Model {
  Layout layout = ThePristine().layout;
  bool touchstoneRun = false;  // a Touchstone run was drawn (Cadence and Linear come after it)
  std::set<Mode> modesRun;     // the modes of the runs drawn so far
};

struct Said {
  std::string title, text;
  int buttons = 0;
};

// ---- How the program is told its folder

// The program folder named otherwise than by its plain whole path: with a trailing "/", relative
// to the working folder ("./program/", "program"), with a doubled "/", with "/./", or through a
// folder and "..". Each names the same place.
enum class Spelling { Plain, Slash, DotRelative, Relative, DoubleSlash, DotSegment, DotDot };
const std::vector<Spelling> kSpellings = {Spelling::Slash,       Spelling::DotRelative, Spelling::Relative,
                                          Spelling::DoubleSlash, Spelling::DotSegment,  Spelling::DotDot};
const char* SpellingName(Spelling s) {
  switch (s) {
    case Spelling::Plain: return "by its whole path";
    case Spelling::Slash: return "by its whole path and a trailing /";
    case Spelling::DotRelative: return "as ./ and its name, from the folder above it";
    case Spelling::Relative: return "by its name, from the folder above it";
    case Spelling::DoubleSlash: return "with doubled slashes";
    case Spelling::DotSegment: return "with /./";
    case Spelling::DotDot: return "through a folder beside it and ..";
  }
  return "";
}
// The folder `at` under `root` as the program is told it.
std::string Spelled(const std::string& root, const std::string& at, Spelling s) {
  switch (s) {
    case Spelling::Plain: return root + "/" + at;
    case Spelling::Slash: return root + "/" + at + "/";
    case Spelling::DotRelative: return "./" + at + "/";
    case Spelling::Relative: return at;
    case Spelling::DoubleSlash: return root + "//" + at + "//";
    case Spelling::DotSegment: return root + "/./" + at + "/./";
    case Spelling::DotDot: return root + "/beside/../" + at;
  }
  return root + "/" + at;
}
// The program started in `root`/`at`, told its folder so, from `root` as its working folder (a
// relative name is read from there; a run killed in a process of its own starts there too).
void StartSpelled(const std::string& root, const std::string& at, Spelling s) {
  if (::chdir(root.c_str()) != 0) std::cerr << "cannot enter " << root << std::endl;
  StartProgramIn(root + "/" + at, s == Spelling::Plain ? "" : Spelled(root, at, s));
}

// What one run saw and left.
struct RunSeen {
  Spelling spelling = Spelling::Plain;  // how the program was told its folder
  int step = 0;
  int part = 0;  // of a road's runs, 1 on
  std::string shown;
  RunSettings settings;
  bool went = false;          // the mode was offered and Go pressed
  int source = 1;             // the source the form had when Go was pressed
  std::string output;         // the output folder, relative to the program folder
  std::set<std::string> walked;  // the styles it walks
  std::string listRead;       // Cadence and Linear: the Touchstone list it reads ("" none)
  std::vector<std::string> listEntries;  // the Cadence form's "Select Data File:" entries
  std::vector<Said> beforeGo;            // what the window asked before Go (the path question)
  std::vector<std::string> omitted;      // the parts "Parts omiited Temp/Bias" showed
  std::string counter;                   // the files counter as the run left it
  bool hung = false;                     // the watchdog found it hanging
  int dielectrics = -1;                  // Cadence: the dielectric boxes ticked at Go
  bool killed = false;                   // killed part-way (in a process of its own)
  long killedAfter = 0;                  // ... right after this file step
  std::set<long> deadProcesses;          // processes of killed runs before it
  bool stopPressed = false;   // Stop (or Esc) was pressed while it went
  std::string at = "program";    // the program folder as the program was started, under the root
  std::string real = "program";  // ... its real place under the root (another where `at` is a link)
  Tree rootBefore, rootAfter;  // the program folder and the folder beside it ("program/...",
                               // "beside/..."), links not followed
  Tree before, after;          // CKTs, through links to folders
  std::vector<Said> said;
  OwnRecord record;            // the test's record as it stood before the run
  ListConditions conditions;   // ... the conditions
  Damage damage;               // ... the damage not yet written over
  Personal personal;           // ... the person's entries
  Layout layout;               // the workbook's blocks as they stood
  // The names runs from the data files gave files in each output folder under CKTs (as earlier
  // runs wrote them), as they stood.
  std::map<std::string, std::set<std::string>> givenNames;
  std::size_t casesBefore = 0;  // the hostile cases made before it (Sequence::cases)
};

struct Sequence {
  std::string root;    // holds the program folder and the folder beside it
  std::string folder;  // the program folder, as the program was started (root + "/" + at)
  std::string at = "program";    // the program folder under the root, as the program was started
  std::string real = "program";  // its real place under the root
  Spelling spelling = Spelling::Plain;  // how the program is told it
  std::string beside;  // a folder beside it, outside the program folder
  std::vector<RunSeen> runs;
  std::vector<std::string> failures;
  std::vector<std::string> did;  // what each step did, for RANDOM_BATCH_SHOW
  int step = 0;
  int part = 0;  // of a road's runs, the one under way (1 on)
  std::string command;
  Layout layout = ThePristine().layout;
  OwnRecord record;
  ListConditions conditions;
  Damage damage;
  Personal personal;
  std::map<std::string, std::set<std::string>> givenNames;  // RunSeen::givenNames
  int made = 0;  // names the person's steps have given
  std::set<long> deadProcesses;  // the processes of the runs killed part-way
  // What the person's steps made, for RANDOM_BATCH_REACH: each case with the paths under CKTs it
  // changed (a workbook edit: its sheet and style; the program folder moved: neither).
  struct Case {
    std::string label;
    std::set<std::string> paths;
    std::string sheet, style;
    bool folderMoved = false;
  };
  std::vector<Case> cases;
  std::string Ckts() const { return folder + "/CKTs/"; }
};

// The paths under which two listings differ: an entry made, gone, of another kind, bytes or
// target, or a file of another stamp.
std::set<std::string> ChangedPaths(const Tree& a, const Tree& b) {
  std::set<std::string> out;
  for (const auto& [p, e] : a) {
    const auto it = b.find(p);
    if (it == b.end() || !e.SameAs(it->second) ||
        (e.kind == Entry::File && !(e.stamp == it->second.stamp))) {
      out.insert(p);
    }
  }
  for (const auto& [p, e] : b) {
    if (!a.count(p)) out.insert(p);
  }
  return out;
}

bool ReachAsked() {
  static const bool asked = std::getenv("RANDOM_BATCH_REACH") != nullptr;
  return asked;
}



// ---- The window

// The host of a run: every message kept, each question answered as the run's settings say
// (others take their first button); Stop pressed (or Esc) as the run lets events through.
class AnsweringHost : public vb::ScopedHost {
public:
  AnsweringHost() : vb::ScopedHost(vb::HeadlessHost::Mode::CommandLine) {}
  RunSettings answers;
  std::vector<Said> said;
  int calls = 0;
  bool stopPressed = false;
  // The parts the window's list "Parts omiited Temp/Bias" showed while the run went (it grows as
  // the run leaves parts out, and is emptied as the run ends).
  std::vector<std::string> omitted;
  void SeeOmitted() {
    frmExcelForm& w = frmExcel();
    if (!w.Running() || static_cast<std::size_t>(w.lstOvv.ListCount()) < omitted.size()) return;
    omitted.clear();
    for (vb::Integer i = 0; i < w.lstOvv.ListCount(); ++i) omitted.push_back(w.lstOvv.List(i));
  }
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
    said.push_back({title, prompt, buttons});
    SeeOmitted();
    const int kind = buttons & 7;
    if (title == "Touchstone part list of another condition" ||
        title == "Not the last Touchstone part list") {
      return answers.goOn ? vb::vbOK : vb::vbCancel;
    }
    if (title == "Stop Point") return answers.goOnAfterStop ? vb::vbYes : vb::vbNo;
    if (prompt == "A run is going. Stop it after the part it is on?") return answers.stopYes ? vb::vbYes : vb::vbNo;
    if (kind == vb::vbYesNo || kind == vb::vbYesNoCancel) {
      if (Has(title, "Style")) return answers.allStyles ? vb::vbYes : vb::vbNo;
      return vb::vbYes;
    }
    return vb::vbOK;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string&) override {
    said.push_back({title, prompt, -1});
    return "";
  }
  void DoEvents() override {
    SeeOmitted();
    if (answers.stopAt <= 0 || stopPressed) return;
    frmExcelForm& w = frmExcel();
    if (!w.Running() || ++calls != answers.stopAt) return;
    stopPressed = true;
    if (answers.stopByEsc) {
      w.KeyDown(nullptr, vb::vbKeyEscape, 0);
    } else {
      w.cmdStop.UserClick();
    }
  }
};

AnsweringHost* theHost = nullptr;

const char* const kEscQuestion = "A run is going. Stop it after the part it is on?";

// The style list's entries selected as the settings say.
void SelectStyles(const std::set<std::string>& styles) {
  frmExcelForm& w = frmExcel();
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    w.lstLibrary.SetSelected(i, styles.count(w.lstLibrary.List(i)) != 0);
  }
}

// What the window showed as Go was pressed.
struct AtGo {
  int source = 1;
  std::string output;
  std::set<std::string> walked;
  std::vector<std::string> listEntries;
  std::string listChosen;
  std::vector<Said> beforeGo;         // what the window asked and said before Go
  std::vector<std::string> omitted;   // the parts "Parts omiited Temp/Bias" showed
  std::string counter;                // the files counter as the run left it
  bool hung = false;                  // the watchdog found it hanging
  int dielectrics = -1;               // Cadence: the dielectric boxes ticked as Go was pressed
                                      // (a box the form disables keeps what it held)
};

std::string RealFolder(const std::string& path);

// The folders of the sequence and of the fresh runs.
std::string HereRoot() {
  static const std::string root = RealFolder(Root().path()) + "/here";
  return root;
}
std::string FreshRoot() {
  static const std::string root = RealFolder(Root().path()) + "/fresh";
  return root;
}

// A run must end, whatever it finds under the names it reads (a FIFO, a link to /dev/zero): the
// watchdog gives each run kRunSeconds. Past them it opens every FIFO below the sequence's and the
// fresh runs' folders for writing and closes it again (a run waiting to read one reads its end),
// ends a run's process of its own, and marks the run hung; past twice as long it ends the test's
// process, naming the run.
constexpr long long kRunSeconds = 150;
class Watchdog {
public:
  static Watchdog& The() {
    static Watchdog* watchdog = new Watchdog;  // its thread lives as long as the process
    return *watchdog;
  }
  void Arm(const std::string& what, pid_t child = 0) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      what_ = what;
    }
    child_ = child;
    hung_ = false;
    deadline_ = NowMs() + kRunSeconds * 1000;
  }
  // Whether the run hung.
  bool Disarm() {
    deadline_ = 0;
    child_ = 0;
    return hung_.exchange(false);
  }

private:
  Watchdog() {
    std::thread([this] { Watch(); }).detach();
  }
  static long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Watch() {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const long long deadline = deadline_;
      if (deadline == 0 || NowMs() < deadline) continue;
      if (!hung_) {
        hung_ = true;
        deadline_ = NowMs() + kRunSeconds * 1000;
        if (const pid_t child = child_; child > 0) ::kill(child, SIGKILL);
        for (const std::string& root : {HereRoot(), FreshRoot()}) OpenFifos(root);
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      std::cerr << "A run did not end within " << 2 * kRunSeconds << " s, whatever was done to end it: "
                << what_ << std::endl;
      std::_Exit(3);
    }
  }
  static void OpenFifos(const std::string& root) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      struct ::stat st {};
      if (::lstat(it->path().c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        const int fd = ::open(it->path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
      }
    }
  }
  std::mutex mutex_;
  std::string what_;
  std::atomic<long long> deadline_{0};
  std::atomic<pid_t> child_{0};
  std::atomic<bool> hung_{false};
};

bool RunUnwatched(const RunSettings& s, const std::string& programFolder, AtGo& at,
                  const std::function<void(const AtGo&)>& beforeGo);

// The run through the window, watched. `beforeGo` is told what the window shows as Go is pressed.
bool RunThroughTheWindow(const RunSettings& s, const std::string& programFolder, AtGo& at,
                         const std::function<void(const AtGo&)>& beforeGo = {}) {
  Watchdog::The().Arm(Show(s));
  const bool went = RunUnwatched(s, programFolder, at, beforeGo);
  at.hung = Watchdog::The().Disarm();
  return went;
}

// The run through the window: its form opened from the chooser, its boxes set, Go pressed.
// Returns whether Go was pressed.
bool RunUnwatched(const RunSettings& s, const std::string& programFolder, AtGo& at,
                  const std::function<void(const AtGo&)>& beforeGo) {
  frmExcelForm& w = frmExcel();
  // Back to the chooser: a mode's form (waiting for Go, or showing what a run did) is closed by
  // Stop to the mode buttons first, then Quit.
  if (w.Visible() && w.cmdStop.Visible() && w.cmdStop.Enabled()) w.cmdStop.UserClick();
  if (w.Visible()) w.cmdQuit.UserClick();
  // What closing the last run's form asked is no part of this run (a fresh program has no form
  // to close), nor is a Stop pressed in the last run.
  theHost->said.clear();
  theHost->calls = 0;
  theHost->stopPressed = false;
  frmCapType().cmdModels.UserClick();
  const bool show = std::getenv("RANDOM_BATCH_SHOW") != nullptr;
  if (!w.Visible()) {
    if (show) std::cerr << "the window did not open\n";
    return false;
  }
  if (w.optSource(s.source).Enabled()) w.optSource(s.source).UserClick();
  if (!(w.*ModeButton(s.mode)).Enabled()) {
    if (show) std::cerr << "the mode's button is grey\n";
    return false;
  }
  (w.*ModeButton(s.mode)).UserClick();
  if (!w.optSource(s.source).Value() && w.optSource(s.source).Visible() &&
      w.optSource(s.source).Enabled()) {
    w.optSource(s.source).UserClick();
  }
  for (vb::Integer k = 0; k <= 3; ++k) {
    if (!w.chkType(k).Visible() || !w.chkType(k).Enabled()) continue;
    const int want = (s.types >> k) & 1 ? vb::vbChecked : vb::vbUnchecked;
    if (w.chkType(k).Value() != want) w.chkType(k).UserClick();
  }
  if (s.mode == Mode::Cadence) {
    for (vb::Integer k = 0; k <= 6; ++k) {
      if (!w.chkDiel.Exists(k) || !w.chkDiel(k).Visible() || !w.chkDiel(k).Enabled()) continue;
      const int want = (s.dielectrics >> k) & 1 ? vb::vbChecked : vb::vbUnchecked;
      if (w.chkDiel(k).Value() != want) w.chkDiel(k).UserClick();
    }
  }
  SelectStyles(s.styles);
  w.txtTemp.SetText(s.temperature);
  w.txtBias.SetText(s.bias);
  std::size_t f = 0;
  for (vb::Integer i = 0; i <= 4 && f < s.frequencies.size(); ++i) {
    if (!w.txtFq.Exists(i) || !w.txtFq(i).Visible()) continue;
    if (!s.frequencies[f].empty()) w.txtFq(i).SetText(s.frequencies[f]);
    ++f;
  }
  if (w.chkIgnoreFile.Enabled()) {
    w.chkIgnoreFile.SetValue(s.overwrite ? vb::vbChecked : vb::vbUnchecked);
  }
  if (w.chkXlsRec.Visible() && w.chkXlsRec.Enabled()) {
    w.chkXlsRec.SetValue(s.record ? vb::vbChecked : vb::vbUnchecked);
  }
  if (w.chkTouchstone.Visible()) {
    w.chkTouchstone.SetValue(s.newList ? vb::vbChecked : vb::vbUnchecked);
  }
  at.source = w.optSource(0).Value() ? 0 : 1;
  // As the form names it, links not followed (a run's folder may be a link the person made).
  at.output = fs::path(w.txtPath.Text())
                  .lexically_normal()
                  .lexically_relative(fs::path(programFolder).lexically_normal())
                  .generic_string();
  if (!at.output.empty() && at.output.back() == '/') at.output.pop_back();
  // The Touchstone part lists the Cadence form offers, and the one it has chosen.
  if (w.lstTouchstone.Visible()) {
    for (vb::Integer i = 0; i < w.lstTouchstone.ListCount(); ++i) {
      at.listEntries.push_back(w.lstTouchstone.List(i));
    }
    if (w.lstTouchstone.ListIndex() >= 0) at.listChosen = w.lstTouchstone.List(w.lstTouchstone.ListIndex());
  }
  if (!w.cmdGo.Enabled() || !w.cmdGo.Visible()) {
    if (show) {
      std::cerr << "Go not offered: enabled " << w.cmdGo.Enabled() << " visible " << w.cmdGo.Visible()
                << " selected " << w.lstLibrary.SelCount() << " of " << w.lstLibrary.ListCount() << "\n";
    }
    return false;
  }
  // The styles the run walks: those selected, or every one listed where the person answers
  // that all are to be used (the Touchstone run from the data files asks it; from the workbook
  // a run given no style walks none).
  std::set<std::string> listed;
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    listed.insert(w.lstLibrary.List(i));
    if (w.lstLibrary.Selected(i)) at.walked.insert(w.lstLibrary.List(i));
  }
  if (at.walked.empty() && s.mode == Mode::Touchstone && at.source == 1 && s.allStyles) {
    at.walked = listed;
  }
  if (s.mode == Mode::Cadence) {
    at.dielectrics = 0;
    for (vb::Integer k = 0; k <= 6; ++k) {
      if (w.chkDiel.Exists(k) && w.chkDiel(k).Value() == vb::vbChecked) at.dielectrics |= 1 << k;
    }
  }
  if (beforeGo) beforeGo(at);
  // The run's messages are those from Go on.
  at.beforeGo = theHost->said;
  theHost->said.clear();
  theHost->calls = 0;
  theHost->stopPressed = false;
  theHost->omitted.clear();
  w.cmdGo.UserClick();
  at.omitted = theHost->omitted;
  at.counter = w.txtRw.Text();
  return true;
}


// ---- Names, as the README gives them

// The output folder of a run under CKTs ("Touchstone/Seed").
std::string OutRel(const RunSeen& r) {
  return StartsWith(r.output, "CKTs/") ? r.output.substr(5) : r.output;
}

// A style's key in part numbers and names: the paper style UEK718 takes the part numbers
// beginning "UEK".
std::string StyleKey(const std::string& style) { return style == "UEK718" ? "UEK" : style; }

// A chip style as a Cadence run from the data files tells one: "C", a letter, a digit.
bool IsChipStyle(const std::string& style) {
  return style.size() >= 3 && style[0] == 'C' && std::isdigit(static_cast<unsigned char>(style[2]));
}

// Whether a file's name is of one of the styles: a part's own file (a Mentor one has "Lunor_"
// before the part number; a Cadence device file is the part number in lower case), a NetList
// library ("LUNOR C0805_X7R-NetList.LIB", "LUNOR Film_ZEX_PEN-NetList.LIB"), a Cadence DCL or DML library ("cap_lunor_ceramic_
// x7r_c0805.dml", "cap_lunor_film_pen_zex.dml", "cap_lunor_paper_uek718.dml").
bool OfStyles(const std::set<std::string>& styles, const std::string& name) {
  const std::string n = Lower(FileName(name));
  const std::string part = StartsWith(n, "lunor_") ? n.substr(6) : n;
  for (const std::string& style : styles) {
    const std::string key = Lower(StyleKey(style));
    if (StartsWith(part, key)) return true;
    if (Has(n, " " + key + "_") || Has(n, " " + key + "-")) return true;
    // A film library made from the catalogue is named by its style's first three letters
    // ("LUNOR Film_ZEX_PEN-NetList.LIB"), the paper one by its dielectric alone.
    if (Has(n, " film_" + key.substr(0, 3) + "_")) return true;
    if (key == "uek" && n == "lunor paper-netlist.lib") return true;
    if (StartsWith(n, "cap_lunor_")) {
      const std::string size = key.size() == 5 ? key : key.substr(0, 3);
      if (Has(n, "_" + size + ".")) return true;
      if (key == "uek" && Has(n, "uek")) return true;
    }
  }
  return false;
}

// The Cadence dielectric box a library's name belongs to (-1 none known): PEN with C0G, PET
// with X5R, PPS with X7R, paper with X8L.
int CadenceBox(const std::string& name) {
  const std::string n = Lower(FileName(name));
  const std::pair<const char*, int> boxes[] = {{"_c0g_", 0}, {"_pen_", 0}, {"_x5r_", 1},
                                               {"_pet_", 1}, {"_x7r_", 2}, {"_pps_", 2},
                                               {"_x8l_", 3}, {"paper", 3}, {"_x8r_", 4},
                                               {"_y5v_", 5}, {"_z5u_", 6}};
  for (const auto& [d, k] : boxes) {
    if (Has(n, d)) return k;
  }
  return -1;
}


// The program's memory of earlier runs, which a fresh folder is made without: the record of
// conditions, the records of the files written, and the copies kept of them when read damaged.
bool IsMemory(const std::string& ckRel) {
  const std::string n = FileName(ckRel);
  if (FolderOf(ckRel).empty() && (n == "Conditions.Dat" || (StartsWith(n, "Conditions ") &&
                                                            EndsWith(n, ".Dat")))) {
    return true;
  }
  return EndsWith(n, "_Written.Dat") || (Has(n, "_Written ") && EndsWith(n, ".Dat"));
}
bool IsEarlierLog(const std::string& ckRel) { return EndsWith(ckRel, "_Earlier_Files.TXT"); }
bool IsWorkbook(const std::string& ckRel) {
  return ckRel == "Part List.xlsx" || ckRel == "Linear.xlsx";
}

// Whether a path under CKTs lies in the run's folders: CKTs itself (its lists, logs, records and
// workbooks), the run's output folder and what is below it, and the logs and record of its mode
// beside the mode's folders.
bool InRunFolders(const RunSeen& r, const std::string& ckRel) {
  if (!r.went) return false;
  const Mode m = r.settings.mode;
  const std::string out = OutRel(r);
  if (FolderOf(ckRel).empty()) return true;
  if (!out.empty() && (ckRel == out || StartsWith(ckRel, out + "/"))) return true;
  if (m == Mode::Linear || FolderOf(ckRel) != ModeFolder(m)) return false;
  const std::string n = FileName(ckRel);
  if (m == Mode::NetList && StartsWith(n, "NetList_Library_")) return false;
  return StartsWith(n, ModeFilePrefix(m));
}

// The real place of a folder ("" when it is not there).
std::string RealFolder(const std::string& path) {
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  return ec ? std::string() : real.string();
}

// A real place as the record keeps it: relative to the program folder's real place when under it
// ("CKTs/Touchstone/Seed"), else whole.
std::string RelativeToProgram(const std::string& real, const std::string& programReal) {
  if (real == programReal) return "";
  if (StartsWith(real, programReal + "/")) return real.substr(programReal.size() + 1);
  return real;
}

// Whether an entry is still the file a run wrote: a regular file of exactly the bytes it wrote.
bool StillWritten(const Entry* e, const WrittenByRun& w) {
  return e && e->kind == Entry::File && w.bytes && e->Bytes() == *w.bytes;
}

// What stands under exactly a path (links not followed).
Entry::Kind KindAt(const std::string& path) {
  struct ::stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Entry::Other;
  if (S_ISLNK(st.st_mode)) return Entry::Link;
  if (S_ISDIR(st.st_mode)) return Entry::Folder;
  return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}
bool NothingAt(const std::string& path) {
  struct ::stat st {};
  return ::lstat(path.c_str(), &st) != 0;
}

// A file a killed process left beside a file it was writing: ".NAME~lunorPID~XXXXXX".
// The process whose work file a name is, or -1. A work file may keep an extension after its
// mark (".lunor-library-~lunor41~Ab12Cd.tmp").
long TemporaryProcess(const std::string& ckRel) {
  static const std::regex temporary(R"(^\..*~lunor(\d+)~[A-Za-z0-9]+(\.[A-Za-z0-9]+)?$)");
  std::smatch got;
  const std::string name = FileName(ckRel);
  return std::regex_match(name, got, temporary) ? std::stol(got[1]) : -1;
}
// The process the person's files named like the program's temporaries name: none runs, and none
// of the program's ever wrote them.
constexpr long kLookAlikeProcess = 999999;
bool LookAlikeTemporary(const std::string& path) { return TemporaryProcess(path) == kLookAlikeProcess; }
bool IsTemporaryOf(const std::string& ckRel, const std::set<long>& processes) {
  const long process = TemporaryProcess(ckRel);
  return process >= 0 && processes.count(process) > 0;
}

// The entry of a listing under a path, nullptr for none.
const Entry* Get(const Tree& t, const std::string& p) {
  const auto it = t.find(p);
  return it == t.end() ? nullptr : &it->second;
}

// Whether a run can read its own file under the path: nothing stands there, or a regular file no
// larger than a run writes (no folder, link or FIFO, nor a file far larger).
bool OwnFileUsableAt(const std::string& path) {
  struct ::stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  return S_ISREG(st.st_mode) && st.st_size <= kLargestRead;
}
bool OwnFileUsable(const Tree& t, const std::string& p) {
  const auto e = t.find(p);
  return e == t.end() || (e->second.kind == Entry::File && e->second.large < 0);
}

// Whether a folder (or a link to one) stands under exactly this path.
bool FolderAt(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// ---- The notes of the messages: what the runs say of the files under their names

enum class NoteKind { Removed, KeptClear, KeptOther, KeptNoLog, LeftAlone, Other };

struct Note {
  NoteKind kind = NoteKind::Other;
  std::string heading;
  std::vector<std::string> lines;  // one a file
  long more = 0;                   // "... and N more"
  std::string namedIn;             // the log that names them all
};

NoteKind KindOfNote(const std::string& heading) {
  if (StartsWith(heading, "Files under this run's names that are not an earlier run's as it "
                          "recorded them were left alone:")) {
    return NoteKind::LeftAlone;
  }
  if (!Has(heading, "of an earlier run under this run's names")) return NoteKind::Other;
  if (Has(heading, "made at another condition than this run's")) return NoteKind::KeptOther;
  if (Has(heading, "were kept: nothing is removed that no log names")) return NoteKind::KeptNoLog;
  if (Has(heading, "were removed (")) return NoteKind::Removed;
  if (Has(heading, "were kept (")) return NoteKind::KeptClear;
  return NoteKind::Other;
}

std::vector<Note> NotesOf(const std::vector<Said>& said) {
  std::vector<Note> out;
  static const std::regex more(R"(^\.\.\. and (\d+) more(; all are named in (.*)\.|\.)$)");
  for (const Said& m : said) {
    for (const std::string& p : Paragraphs(m.text)) {
      const std::vector<std::string> lines = LinesOf(p);
      if (lines.empty()) continue;
      Note n;
      n.kind = KindOfNote(lines[0]);
      if (n.kind == NoteKind::Other) continue;
      n.heading = lines[0];
      for (std::size_t k = 1; k < lines.size(); ++k) {
        std::smatch got;
        if (std::regex_match(lines[k], got, more)) {
          n.more = std::stol(got[1]);
          n.namedIn = got[3];
        } else if (StartsWith(lines[k], "(") && Has(lines[k], "could not be written")) {
          // the log that could not be written
        } else {
          n.lines.push_back(lines[k]);
        }
      }
      out.push_back(n);
    }
  }
  return out;
}

// A file a note names, as a path under CKTs: a name under the run's folder ("HiVolt/x.dml"), or
// one under the program folder ("CKTs/...").
std::string NamedPath(const RunSeen& r, const std::string& shown, const std::string& ckts) {
  if (StartsWith(shown, "CKTs/")) return shown.substr(5);
  if (StartsWith(shown, ckts)) return shown.substr(ckts.size());
  return OutRel(r) + "/" + shown;
}

// The name and the rest of a note's line: "NAME, made at C" or "NAME (reason)".
std::pair<std::string, std::string> SplitNoteLine(NoteKind kind, const std::string& line) {
  if (kind == NoteKind::LeftAlone) {
    const std::size_t open = line.rfind(" (");
    if (open == std::string::npos || line.back() != ')') return {line, ""};
    return {line.substr(0, open), line.substr(open + 2, line.size() - open - 3)};
  }
  const std::size_t at = line.find(", made at ");
  if (at == std::string::npos) return {line, ""};
  return {line.substr(0, at), line.substr(at + 10)};
}

// Whether a message asked about the list the run reads, and whether it was cancelled.
bool AskedAboutList(const RunSeen& r) {
  for (const Said& m : r.said) {
    if (m.title == "Touchstone part list of another condition" ||
        m.title == "Not the last Touchstone part list") {
      return true;
    }
  }
  return false;
}
// A Cadence run from the workbook given no list to read (none stands under a name it offers: a
// FIFO under the list's name) does not begin: it says so, and makes nothing, as a run cancelled.
bool NotBegun(const RunSeen& r) {
  for (const Said& m : r.said) {
    if (m.title == "No Touchstone part list chosen") return true;
  }
  return false;
}
bool Cancelled(const RunSeen& r) { return (AskedAboutList(r) && !r.settings.goOn) || NotBegun(r); }

// Whether the run took its Stop (Esc asks first).
bool StopTaken(const RunSeen& r) {
  return r.stopPressed && (!r.settings.stopByEsc || r.settings.stopYes);
}

// The condition the record of conditions holds for the list a run read, as the test followed it.
Condition ListCondition(const ListConditions& c, const Tree& before, const std::string& list,
                        bool* cutShort = nullptr) {
  const auto it = before.find(list);
  if (it == before.end() || it->second.kind != Entry::File) return {};
  const auto of = c.lists.find(it->second.Bytes());
  if (of == c.lists.end()) return {};
  if (cutShort) *cutShort = of->second.cutShort;
  return of->second.condition;
}

// ---- What a run leaves for the test's own record

void UpdateAfterRun(Sequence& q, const RunSeen& r) {
  const RunSettings& s = r.settings;
  if (!r.went || Cancelled(r)) return;
  const std::string record = RecordName(s.mode);
  const std::string out = OutRel(r);
  // A record the run could not read: it knew of no earlier file, and what it writes holds none.
  const bool recordRead = !record.empty() && OwnFileUsable(r.before, record);
  const bool recordUsable = !record.empty() && OwnFileUsableAt(q.Ckts() + record);
  const bool conditionsUsable = OwnFileUsableAt(q.Ckts() + "Conditions.Dat");
  if (!record.empty() && !recordRead) {
    for (auto& [p, w] : q.record) {
      if (w.record == record) w.unrecorded = true;
    }
  }
  const Condition condition = s.mode == Mode::Cadence
                                  ? (conditionsUsable ? ListCondition(r.conditions, r.before, r.listRead)
                                                      : Condition{})
                                  : ConditionOf(s);
  // What the program forgets: the files the run named as left alone (its record named them, or
  // they are not its own).
  for (const Note& n : NotesOf(r.said)) {
    if (n.kind != NoteKind::LeftAlone) continue;
    for (const std::string& line : n.lines) {
      auto [name, reason] = SplitNoteLine(n.kind, line);
      std::string path = NamedPath(r, name, q.Ckts());
      const std::string spelling = "another spelling of ";
      if (StartsWith(reason, spelling)) {
        path = FolderOf(path) + "/" + reason.substr(spelling.size());
      }
      const auto it = q.record.find(path);
      if (it != q.record.end() && it->second.record == record) it->second.unrecorded = true;
    }
  }
  // A link of the person's under a name the run reads and writes, replaced by the run's file, is
  // the person's no more.
  for (auto it = q.personal.begin(); it != q.personal.end();) {
    const bool readLink = it->second == "zero link" || it->second == "large link";
    it = readLink && KindAt(q.Ckts() + it->first) == Entry::File ? q.personal.erase(it) : std::next(it);
  }
  // A folder of the person's that a run wrote a file in place of is the person's no more.
  for (auto it = q.personal.begin(); it != q.personal.end();) {
    const bool folder = it->second == "folder" || it->second == "folder link";
    it = folder && !FolderAt(q.Ckts() + it->first) ? q.personal.erase(it) : std::next(it);
  }
  // The files it removed (or that are no files of the program's any more).
  for (auto it = q.record.begin(); it != q.record.end();) {
    const auto before = r.before.find(it->first);
    const auto after = r.after.find(it->first);
    if (before != r.before.end() && (after == r.after.end() || after->second.kind != Entry::File)) {
      it = q.record.erase(it);
    } else {
      ++it;
    }
  }
  // The files it wrote.
  if (!record.empty() && !out.empty()) {
    for (const auto& [p, e] : r.after) {
      if (e.kind != Entry::File || !StartsWith(p, out + "/")) continue;
      const auto b = r.before.find(p);
      if (b != r.before.end() && b->second.kind == Entry::File && b->second.stamp == e.stamp) continue;
      WrittenByRun w;
      w.record = record;
      w.condition = condition;
      w.bytes = e.bytes;
      w.realFolder = RelativeToProgram(RealFolder(q.Ckts() + FolderOf(p)), RealFolder(q.folder));
      w.unrecorded = !recordUsable;
      w.step = r.step;
      if (s.mode == Mode::Cadence && EndsWith(Lower(p), ".dml")) {
        w.group = p.substr(out.size() + 1);
      }
      q.record[p] = w;
      if (r.source == 1 && TemporaryProcess(p) < 0) q.givenNames[out].insert(FileName(p));
    }
  }
  // A file or link of the person's that the run wrote its own file in place of (as a fresh run
  // writes that name) is the run's now: a later run settles it by the record.
  for (auto it = q.personal.begin(); it != q.personal.end();) {
    const auto w = q.record.find(it->first);
    it = w != q.record.end() && w->second.step == r.step ? q.personal.erase(it) : std::next(it);
  }
  // A Cadence library's DCL list names its device files: each file is of that library.
  if (s.mode == Mode::Cadence) {
    for (const auto& [p, e] : r.after) {
      if (!EndsWith(Lower(p), ".dcl") || !q.record.count(p) || q.record[p].step != r.step) continue;
      const std::string library = p.substr(out.size() + 1, p.size() - out.size() - 5) + ".dml";
      q.record[p].group = library;
      for (const std::string& line : LinesOf(e.Bytes())) {
        const std::string name = vb::Trim(line);
        if (name.empty() || name == "(" || name == ")") continue;
        const auto device = q.record.find(FolderOf(p) + "/" + Lower(name) + ".txt");
        if (device != q.record.end() && device->second.step == r.step) {
          device->second.group = library;
        }
      }
    }
  }
  if (!recordUsable) {
    for (auto& [p, w] : q.record) {
      if (w.record == record) w.unrecorded = true;
    }
  }
  // The record written anew holds no damaged line any more.
  if (!record.empty()) {
    const auto b = r.before.find(record), a = r.after.find(record);
    if (a != r.after.end() && (b == r.before.end() || b->second.Bytes() != a->second.Bytes())) {
      q.damage.records[record].clear();
    }
  }
  // A Touchstone run that made files records its condition, and that of the list it put in place
  // (at its end: a run killed before records nothing).
  const Entry* conditionsBefore = Get(r.before, "Conditions.Dat");
  const Entry* conditionsAfter = Get(r.after, "Conditions.Dat");
  bool stoppedByError = false;
  for (const Said& m : r.said) stoppedByError = stoppedByError || StartsWith(m.text, "The run stopped: ");
  const bool recordedConditions =
      !(r.killed || stoppedByError) || !(conditionsBefore && conditionsAfter ? conditionsBefore->SameAs(*conditionsAfter)
                                                         : conditionsBefore == conditionsAfter);
  if (s.mode == Mode::Touchstone && conditionsUsable && recordedConditions) {
    bool made = false;
    for (const auto& [p, e] : r.after) {
      if (e.kind != Entry::File || !StartsWith(p, out + "/") || !EndsWith(Lower(p), ".z1p")) continue;
      const auto b = r.before.find(p);
      made = made || b == r.before.end() || !(b->second.stamp == e.stamp);
    }
    if (made) {
      q.conditions.lastRun[r.source] = ConditionOf(s);
      const std::string list = std::string("Touchstone_") + (r.source ? "Seed" : "PartList") + ".Dat";
      const auto b = r.before.find(list), a = r.after.find(list);
      // Written again, also with the same bytes (a condition that changes no value in it), the
      // list is of this run's condition.
      if (a != r.after.end() && a->second.kind == Entry::File &&
          (b == r.before.end() || b->second.Bytes() != a->second.Bytes() ||
           !(b->second.stamp == a->second.stamp))) {
        q.conditions.lists[a->second.Bytes()] = {ConditionOf(s), StopTaken(r)};
      }
      q.damage.conditions.clear();
    }
  }
}

// One run through the window, with what it saw and left.
void DoRun(const RunSettings& s, Sequence& q) {
  RunSeen r;
  r.at = q.at;
  r.real = q.real;
  r.step = q.step;
  r.part = q.part;
  r.shown = Show(s);
  r.settings = s;
  r.record = q.record;
  r.conditions = q.conditions;
  r.damage = q.damage;
  r.personal = q.personal;
  r.layout = q.layout;
  r.givenNames = q.givenNames;
  r.deadProcesses = q.deadProcesses;
  r.casesBefore = q.cases.size();
  r.spelling = q.spelling;
  r.rootBefore = ListTree(q.root, false);
  r.before = ListTree(q.Ckts(), true);
  theHost->answers = s;
  theHost->said.clear();
  AtGo at;
  r.went = RunThroughTheWindow(s, q.folder, at);
  r.source = at.source;
  r.output = at.output;
  r.walked = at.walked;
  r.listEntries = at.listEntries;
  r.beforeGo = at.beforeGo;
  r.omitted = at.omitted;
  r.counter = at.counter;
  r.hung = at.hung;
  r.dielectrics = at.dielectrics;
  r.said = theHost->said;
  r.stopPressed = theHost->stopPressed;
  r.rootAfter = ListTree(q.root, false);
  r.after = ListTree(q.Ckts(), true);
  if (s.mode == Mode::Cadence && r.source == 0) {
    r.listRead = at.listChosen;
  } else if (s.mode == Mode::Cadence || s.mode == Mode::Linear) {
    r.listRead = std::string("Touchstone_") + (r.source ? "Seed" : "PartList") + ".Dat";
  }
  UpdateAfterRun(q, r);
  q.runs.push_back(std::move(r));
}


// ---- A run killed part-way, in a process of its own

// A text in a file of lines: its length, then it.
void PutText(std::ostream& out, const std::string& text) { out << text.size() << "\n" << text << "\n"; }
bool GetText(std::istream& in, std::string& text) {
  std::size_t size = 0;
  if (!(in >> size)) return false;
  in.get();
  text.assign(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  in.get();
  return static_cast<bool>(in);
}

void PutSettings(std::ostream& out, const RunSettings& s) {
  const std::vector<long> numbers = {static_cast<long>(s.mode), s.source,       s.types,
                                     s.dielectrics,            s.overwrite,    s.record,
                                     s.newList,                s.allStyles,    s.goOn};
  for (const long n : numbers) PutText(out, std::to_string(n));
  PutText(out, s.temperature);
  PutText(out, s.bias);
  PutText(out, std::to_string(s.styles.size()));
  for (const std::string& st : s.styles) PutText(out, st);
  PutText(out, std::to_string(s.frequencies.size()));
  for (const std::string& f : s.frequencies) PutText(out, f);
}
RunSettings GetSettings(std::istream& in) {
  RunSettings s;
  std::string t;
  std::vector<long> numbers;
  for (int k = 0; k < 9 && GetText(in, t); ++k) numbers.push_back(std::stol(t));
  numbers.resize(9);
  s.mode = static_cast<Mode>(numbers[0]);
  s.source = static_cast<int>(numbers[1]);
  s.types = static_cast<int>(numbers[2]);
  s.dielectrics = static_cast<int>(numbers[3]);
  s.overwrite = numbers[4];
  s.record = numbers[5];
  s.newList = numbers[6];
  s.allStyles = numbers[7];
  s.goOn = numbers[8];
  GetText(in, s.temperature);
  GetText(in, s.bias);
  GetText(in, t);
  for (long k = std::stol(t); k > 0 && GetText(in, t); --k) s.styles.insert(t);
  GetText(in, t);
  for (long k = std::stol(t); k > 0 && GetText(in, t); --k) s.frequencies.push_back(t);
  return s;
}

// The process of a killed run: the program started in the folder, the run taken through the
// window as the settings say, and the process killed by the program right after its file step
// `after`. What the window showed at Go, and (when the run ends before) what it said, go to the
// result file.
const char* const kChildSpec = "LUNOR_BATCH_RANDOM_KILLED_RUN";
[[noreturn]] void TakeKilledRun(const std::string& specPath) {
  std::ifstream spec(specPath, std::ios::binary);
  std::string folder, resultPath, after;
  GetText(spec, folder);
  GetText(spec, resultPath);
  GetText(spec, after);
  const RunSettings s = GetSettings(spec);
  std::string spelled;
  GetText(spec, spelled);
  // The moment of the file step the kill waits for (none given: the step done).
  std::string moment;
  if (!GetText(spec, moment)) moment = std::to_string(static_cast<int>(FileMoment::Recorded));
  AnsweringHost host;
  theHost = &host;
  host.answers = s;
  StartProgramIn(folder, spelled);
  std::ofstream(resultPath + ".pid") << ::getpid() << "\n";
  std::ofstream result(resultPath, std::ios::binary | std::ios::trunc);
  KillRunAfterFileStep(std::stol(after), static_cast<FileMoment>(std::stoi(moment)));
  AtGo at;
  const bool went = RunThroughTheWindow(s, folder, at, [&](const AtGo& a) {
    PutText(result, "go");
    PutText(result, a.output);
    PutText(result, std::to_string(a.source));
    PutText(result, a.listChosen);
    PutText(result, std::to_string(a.walked.size()));
    for (const std::string& st : a.walked) PutText(result, st);
    // What the window asked and said before Go (the path question).
    PutText(result, std::to_string(host.said.size()));
    for (const Said& m : host.said) {
      PutText(result, m.title);
      PutText(result, m.text);
    }
    result.flush();
  });
  KillRunAfterFileStep(0);
  PutText(result, went ? "ended" : "no go");
  PutText(result, std::to_string(host.said.size()));
  for (const Said& m : host.said) {
    PutText(result, m.title);
    PutText(result, m.text);
  }
  // What the window showed as the run ended whole (the file step it was to be killed after not
  // reached): the parts it listed as left out, its files counter.
  PutText(result, std::to_string(at.omitted.size()));
  for (const std::string& o : at.omitted) PutText(result, o);
  PutText(result, at.counter);
  result.close();
  EndProgram();
  std::_Exit(0);
}

std::string ThisProgram() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

// A run killed right after its file step `after` (a file written and recorded, or removed): in
// a process of its own, as a person kills the program; the program is started again after it.
// What it left is what the next run finds.
// `atWrite`: killed by the system's tracer at the process's `after`th write instead (a write of a
// record line, of a log, of a file: between a file put in place and its record line among them).
// `moment`: killed within the file step `after`, at that moment of it (its bytes named in the
// record and the file not yet in place, or in place and not yet recorded).
const char* MomentName(FileMoment moment) {
  switch (moment) {
    case FileMoment::Named: return ", killed with its bytes named in the record, not in place, at its file step ";
    case FileMoment::Placed: return ", killed with its file in place, not recorded, at its file step ";
    case FileMoment::Recorded: break;
  }
  return ", killed after its file step ";
}
void KilledRun(const RunSettings& s, long after, Sequence& q, bool atWrite = false,
               FileMoment moment = FileMoment::Recorded) {
  RunSeen r;
  r.at = q.at;
  r.real = q.real;
  r.step = q.step;
  r.part = q.part;
  r.shown = Show(s) + (atWrite ? ", killed at its write " : MomentName(moment)) + std::to_string(after);
  r.settings = s;
  r.record = q.record;
  r.conditions = q.conditions;
  r.damage = q.damage;
  r.personal = q.personal;
  r.layout = q.layout;
  r.givenNames = q.givenNames;
  r.deadProcesses = q.deadProcesses;
  r.casesBefore = q.cases.size();
  r.spelling = q.spelling;
  r.killedAfter = after;
  r.rootBefore = ListTree(q.root, false);
  r.before = ListTree(q.Ckts(), true);
  EndProgram();
  const std::string specPath = Root() / "killed run";
  const std::string resultPath = Root() / "killed run result";
  {
    std::ofstream spec(specPath, std::ios::binary | std::ios::trunc);
    PutText(spec, q.folder);
    PutText(spec, resultPath);
    PutText(spec, std::to_string(atWrite ? 0 : after));
    PutSettings(spec, s);
    PutText(spec, q.spelling == Spelling::Plain ? "" : Spelled(q.root, q.at, q.spelling));
    PutText(spec, std::to_string(static_cast<int>(moment)));
  }
  std::error_code ec;
  fs::remove(resultPath, ec);
  const std::string program = ThisProgram();
  const std::string env = std::string(kChildSpec) + "=" + specPath;
  std::vector<std::string> args = {program, "--gtest_filter=BatchRandomRuns.KilledRunInAProcessOfItsOwn",
                                   "--gtest_brief=1"};
  const std::string tracer = "/usr/bin/strace";
  if (atWrite) {
    args.insert(args.begin(), {tracer, "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                               "inject=write:signal=KILL:when=" + std::to_string(after)});
  }
  const std::string pidPath = resultPath + ".pid";
  fs::remove(pidPath, ec);
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  envs.push_back(env);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string outPath = Root() / "killed run output";
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, (atWrite ? tracer : program).c_str(), &actions, nullptr,
                                    argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned == 0) {
    Watchdog::The().Arm(r.shown, child);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    r.hung = Watchdog::The().Disarm();
  }
  r.killed = spawned == 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && !r.hung;
  if (r.killed) {
    // The process of the program (under the tracer, the tracer's child): it names its own pid.
    long pid = child;
    if (std::ifstream named(pidPath); named >> pid) {
    }
    q.deadProcesses.insert(pid);
    r.deadProcesses.insert(pid);
  }
  std::ifstream result(resultPath, std::ios::binary);
  std::string t;
  if (GetText(result, t) && t == "go") {
    r.went = true;
    GetText(result, r.output);
    GetText(result, t);
    r.source = std::stoi(t);
    std::string chosen;
    GetText(result, chosen);
    GetText(result, t);
    for (long k = std::stol(t); k > 0 && GetText(result, t); --k) r.walked.insert(t);
    if (GetText(result, t)) {
      for (long k = std::stol(t); k > 0; --k) {
        Said m;
        if (!GetText(result, m.title) || !GetText(result, m.text)) break;
        r.beforeGo.push_back(m);
      }
    }
    if (s.mode == Mode::Cadence && r.source == 0) {
      r.listRead = chosen;
    } else if (s.mode == Mode::Cadence || s.mode == Mode::Linear) {
      r.listRead = std::string("Touchstone_") + (r.source ? "Seed" : "PartList") + ".Dat";
    }
    if (GetText(result, t) && t == "ended" && GetText(result, t)) {
      for (long k = std::stol(t); k > 0; --k) {
        Said m;
        if (!GetText(result, m.title) || !GetText(result, m.text)) break;
        r.said.push_back(m);
      }
      if (GetText(result, t)) {
        for (long k = std::stol(t); k > 0 && GetText(result, t); --k) r.omitted.push_back(t);
      }
      GetText(result, r.counter);
    }
  }
  if (spawned != 0 || (!r.killed && !r.hung && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))) {
    q.failures.push_back("step " + std::to_string(q.step) + ": the process of the run to be killed ended " +
                         (spawned != 0 ? "before it began" : "otherwise than killed or whole") + ": " +
                         ReadBytes(outPath).substr(0, 2000));
  }
  StartSpelled(q.root, q.at, q.spelling);
  r.rootAfter = ListTree(q.root, false);
  r.after = ListTree(q.Ckts(), true);
  if (ReachAsked()) {
    const std::string how = atWrite ? " at a write"
                            : moment == FileMoment::Named ? " with its file named, not in place"
                            : moment == FileMoment::Placed ? " with its file in place, not recorded"
                                                           : "";
    q.cases.push_back({"a run killed part-way" + how + ": " + ModeName(s.mode) + " run's leftovers",
                       ChangedPaths(r.before, r.after), "", "", false});
  }
  UpdateAfterRun(q, r);
  q.runs.push_back(std::move(r));
}

// ---- The steps

using Command = rc::state::Command<Model, Sequence>;

const std::vector<std::string> kTemperatures = {"25", "25", "85", "84.5", "84", "-55", "125",
                                                "150", "200", "36.6"};
const std::vector<std::string> kBiases = {"0", "0", "2.5", "10", "16", "35", "100"};
// Per shown frequency field: the form's own text, or another.
const std::vector<std::string> kFrequencies = {"", "", "", "1", "0.1", "5", "50"};
// When Stop is pressed: after this many times the run let events through.
const std::vector<int> kStopAt = {1, 2, 4, 8, 16, 40};

// 0 .. n-1, to draw an index from with rc::gen::elementOf (which draws every entry at any size).
std::vector<std::size_t> Indices(std::size_t n) {
  std::vector<std::size_t> out(n);
  for (std::size_t k = 0; k < n; ++k) out[k] = k;
  return out;
}

// A number to choose among what a person finds at the time (files of the folder, lines of a
// file), drawn whatever the size.
int DrawPick() { return *rc::gen::resize(100, rc::gen::inRange(0, 1 << 20)); }

// Everything a person sets for a run of `mode`, each choice drawn whatever the size.
RunSettings DrawSettings(Mode mode) {
  RunSettings s;
  s.mode = mode;
  s.source = *rc::gen::element(0, 1);
  const auto picked = *rc::gen::container<std::vector<bool>>(
      Styles().size(), rc::gen::weightedElement<bool>({{3, false}, {1, true}}));
  for (std::size_t k = 0; k < Styles().size(); ++k) {
    if (picked[k]) s.styles.insert(Styles()[k]);
  }
  s.types = *rc::gen::weightedElement<int>({{6, 15}, {1, 2}, {1, 4}, {1, 6}, {1, 9}});
  s.dielectrics = *rc::gen::weightedElement<int>({{4, 127}, {1, 1}, {1, 4}, {1, 8}, {1, 5}});
  s.temperature = *rc::gen::elementOf(kTemperatures);
  s.bias = *rc::gen::elementOf(kBiases);
  const int shown = *rc::gen::weightedElement<int>({{3, 0}, {1, 3}});
  for (int k = 0; k < shown; ++k) s.frequencies.push_back(*rc::gen::elementOf(kFrequencies));
  s.overwrite = *rc::gen::element(false, true);
  s.newList = *rc::gen::element(false, true);
  s.record = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
  s.allStyles = *rc::gen::element(false, true);
  s.goOn = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
  if (*rc::gen::weightedElement<bool>({{5, false}, {1, true}})) {
    s.stopAt = *rc::gen::elementOf(kStopAt);
    s.stopByEsc = *rc::gen::element(false, true);
    s.stopYes = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    s.goOnAfterStop = *rc::gen::element(false, true);
  }
  return s;
}

struct RunStep : Command {
  RunSettings s;
  RunStep(const Model&, Mode mode) : s(DrawSettings(mode)) {}
  void apply(Model& m) const override {
    if (s.mode == Mode::Touchstone) m.touchstoneRun = true;
    m.modesRun.insert(s.mode);
  }
  void run(const Model&, Sequence& q) const override { DoRun(s, q); }
  void show(std::ostream& os) const override { os << Show(s); }
};

template <Mode M>
struct RunOf : RunStep {
  explicit RunOf(const Model& m) : RunStep(m, M) {}
  void checkPreconditions(const Model& m) const override {
    if (M == Mode::Cadence || M == Mode::Linear) RC_PRE(m.touchstoneRun);
  }
};

// The person keeps a copy of the workbook's Touchstone list beside it, a name that sorts after
// the list's own (the Cadence form from the workbook chooses the last entry).
const char* const kKeptList = "Touchstone_PartList_keep.Dat";
void CopyTheList(Sequence& q) {
  const fs::path list = q.Ckts() + "Touchstone_PartList.Dat";
  struct ::stat st {};
  if (::lstat(list.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    q.did.push_back("step " + std::to_string(q.step) + ": no list to copy");
    return;
  }
  WriteBytes(q.Ckts() + kKeptList, ReadBytes(list));
  q.personal[kKeptList] = "copy";
  q.did.push_back("step " + std::to_string(q.step) + ": the list copied to " + kKeptList);
}

// The rare roads, each a step of its own: a Touchstone run and two Cadence runs after it in one
// folder; a list made at 84.5 °C, a Touchstone run at 84 and a run reading the list; a Touchstone
// run stopped part-way and a run reading the list it left; a copy of the workbook's list kept,
// a new list made, and the Cadence run from the workbook (which chooses the copy).
enum class Road { TouchstoneCadenceCadence, HalfDegree, Stopped, KeptCopy };

struct RoadStep : Command {
  Road road = Road::TouchstoneCadenceCadence;
  std::vector<RunSettings> runs;
  explicit RoadStep(const Model&) {
    road = *rc::gen::element(Road::TouchstoneCadenceCadence, Road::HalfDegree, Road::Stopped,
                             Road::KeptCopy);
    const int source = road == Road::KeptCopy ? 0 : *rc::gen::element(0, 1);
    RunSettings a = DrawSettings(Mode::Touchstone);
    a.source = source;
    // The road's first run makes a list: it walks a style at least.
    if (a.styles.empty()) a.styles.insert(*rc::gen::elementOf(Styles()));
    a.types = 15;
    a.newList = true;
    a.stopAt = 0;
    const Mode reader = *rc::gen::weightedElement<Mode>({{3, Mode::Cadence}, {1, Mode::Linear}});
    switch (road) {
      case Road::TouchstoneCadenceCadence: {
        RunSettings b = DrawSettings(Mode::Cadence), c = DrawSettings(Mode::Cadence);
        b.source = c.source = source;
        b.styles = a.styles;
        // Mostly over the libraries the first made.
        if (*rc::gen::weightedElement<bool>({{1, false}, {3, true}})) c.styles = a.styles;
        runs = {a, b, c};
        break;
      }
      case Road::HalfDegree: {
        a.temperature = "84.5";
        RunSettings b = a;
        b.temperature = "84";
        b.newList = *rc::gen::element(false, true);
        b.overwrite = *rc::gen::element(false, true);
        RunSettings c = DrawSettings(reader);
        c.source = source;
        c.styles = a.styles;
        runs = {a, b, c};
        break;
      }
      case Road::Stopped: {
        a.stopAt = *rc::gen::elementOf(kStopAt);
        a.stopByEsc = *rc::gen::element(false, true);
        a.stopYes = true;
        RunSettings b = DrawSettings(reader);
        b.source = source;
        b.styles = a.styles;
        runs = {a, b};
        break;
      }
      case Road::KeptCopy: {
        RunSettings b = DrawSettings(Mode::Touchstone), c = DrawSettings(Mode::Cadence);
        b.source = c.source = 0;
        b.newList = true;
        c.styles = a.styles;
        runs = {a, b, c};
        break;
      }
    }
  }
  void apply(Model& m) const override {
    m.touchstoneRun = true;
    for (const RunSettings& r : runs) m.modesRun.insert(r.mode);
  }
  void run(const Model&, Sequence& q) const override {
    for (std::size_t k = 0; k < runs.size(); ++k) {
      if (road == Road::KeptCopy && k == 1) CopyTheList(q);
      q.part = static_cast<int>(k + 1);
      DoRun(runs[k], q);
    }
    q.part = 0;
  }
  void show(std::ostream& os) const override {
    const char* names[] = {"Touchstone, Cadence, Cadence", "a list at 84.5 degC, a run at 84",
                           "a run stopped part-way, its list read", "a copy of the list kept"};
    os << "road: " << names[static_cast<int>(road)] << ":";
    for (std::size_t k = 0; k < runs.size(); ++k) {
      os << (k ? "; " : " ") << (road == Road::KeptCopy && k == 1 ? "the list copied; " : "")
         << Show(runs[k]);
    }
  }
};

// What a person leaves in a number cell of the workbook: a number too large for any, 400 digits.
const std::vector<std::string> kCellDamages = {"1e400", std::string(400, '9')};

// A cell of the workbook written: a row added to a style's block, a row emptied (the last or
// one in the middle), a row's part number changed, or a number cell damaged (a row's pieces, or
// the style's first row in the index).
struct EditStep : Command {
  // Also: a row added that repeats a row of the block, the block's style written in lower case
  // in the index (column I), and a part of another style typed under the block's last row (a row
  // the index gives the block's style: a run over that style refuses it and names it).
  enum Kind { Add, Remove, Change, Damage, Repeat, LowerIndex, Outside } kind;
  std::string sheet;
  std::size_t block = 0;
  std::size_t row = 0;
  std::string text;
  bool index = false;  // Damage: the block's first row in column K of the index, else a row's
                       // pieces in column E
  explicit EditStep(const Model& m) {
    sheet = *rc::gen::elementOf(Sheets());
    const std::vector<Block>& blocks = m.layout.at(sheet);
    block = *rc::gen::elementOf(Indices(blocks.size()));
    const Block& b = blocks[block];
    kind = *rc::gen::weightedElement<Kind>(
        {{2, Add}, {2, Remove}, {2, Change}, {1, Damage}, {1, Repeat}, {1, LowerIndex}, {2, Outside}});
    row = b.rows.empty() ? 0 : *rc::gen::elementOf(Indices(b.rows.size()));
    if (kind == Damage) {
      text = *rc::gen::elementOf(kCellDamages);
    } else if (kind == Outside) {
      // A part of another style of the worksheet (on the Cadence worksheet one the Cadence run
      // makes files of: a tantalum part's row is named by every Cadence run wherever it stands).
      std::vector<std::string> others;
      for (const Block& o : blocks) {
        for (const std::string& pn : o.own) {
          const bool tantalum = pn[0] == 'W' || pn[0] == 'J';
          if (!StartsWith(Upper(pn), b.style) && !(sheet == "Cadence" && tantalum)) others.push_back(pn);
        }
      }
      text = others.empty() ? b.style + "99Z" : *rc::gen::elementOf(others);
    } else {
      // The rows a person's typing gives are drawn often, whatever the size of the style: one
      // of its parts, one typed in lower case, or another text (a typo, a number the catalogue
      // does not hold, a note, another style's part).
      std::vector<std::string> own, lower, rest;
      for (const std::string& t : b.pool) {
        const bool isOwn = std::find(b.own.begin(), b.own.end(), t) != b.own.end();
        const bool isLower = !isOwn && !OwnSpelling(b, t).empty();
        (isOwn ? own : isLower ? lower : rest).push_back(t);
      }
      std::vector<const std::vector<std::string>*> kinds;  // weighted 3 : 2 : 2
      for (const auto& [weight, texts] : {std::pair{3, &own}, std::pair{2, &lower}, std::pair{2, &rest}}) {
        if (!texts->empty()) kinds.insert(kinds.end(), weight, texts);
      }
      text = *rc::gen::elementOf(**rc::gen::elementOf(kinds));
    }
    index = kind == Damage && *rc::gen::element(false, true);
    // Half the time a run of the sheet's mode from the workbook over the block's style follows at
    // once, so that the row or cell written is read (a typo, a lower-case part number, a damaged
    // number); always after a row under the block's last row or one repeating another.
    if (*rc::gen::element(false, true) || kind == Outside || kind == Repeat) {
      std::vector<Mode> modes;
      for (const Mode md : kModes) {
        if (SheetOf(md) == sheet && md != Mode::Linear && (md != Mode::Cadence || m.touchstoneRun)) {
          modes.push_back(md);
        }
      }
      if (!modes.empty()) {
        RunSettings s = DrawSettings(*rc::gen::elementOf(modes));
        s.source = 0;
        s.styles.clear();
        for (const std::string& st : Styles()) {
          if (StyleKey(st) == b.style) s.styles.insert(st);
        }
        s.stopAt = 0;
        s.types = 15;
        s.dielectrics = 127;
        then = s;
        // Now and then the run taken again with "Overwrite existing files in path" clear: the
        // files of the rows are there, and the run counts those it keeps (a row repeating
        // another, a damaged pieces cell, a part added among them).
        thenAgain = kind == Repeat || ((kind == Add || kind == Damage) && *rc::gen::element(false, true));
      }
    }
  }
  std::optional<RunSettings> then;  // the run that reads the edit at once
  bool thenAgain = false;           // ... and again, with "Overwrite existing files in path" clear
  void checkPreconditions(const Model& m) const override {
    if (then && then->mode == Mode::Cadence) RC_PRE(m.touchstoneRun);
    RC_PRE(m.layout.count(sheet) && block < m.layout.at(sheet).size());
    const Block& b = m.layout.at(sheet)[block];
    if (kind == Add || kind == Repeat || kind == Outside) RC_PRE(static_cast<int>(b.rows.size()) < b.capacity);
    if (kind != Add && kind != LowerIndex && kind != Outside && !index) RC_PRE(row < b.rows.size());
    if (kind == Repeat) RC_PRE(!b.rows[row].empty());
    if (kind == LowerIndex) RC_PRE(On("lower-case-index") && !b.lowerIndex);
  }
  Edit TheEdit(const Model& m) const {
    const Block& b = m.layout.at(sheet)[block];
    if (kind == Damage) {
      return index ? Edit{sheet, b.indexRow, text, 11} : Edit{sheet, b.first + static_cast<int>(row), text, 5};
    }
    if (kind == Add || kind == Outside) return {sheet, b.first + static_cast<int>(b.rows.size()), text};
    if (kind == Repeat) return {sheet, b.first + static_cast<int>(b.rows.size()), b.rows[row]};
    if (kind == LowerIndex) return {sheet, b.indexRow, LowerText(b.style), 9};
    return {sheet, b.first + static_cast<int>(row), kind == Remove ? "" : text};
  }
  void apply(Model& m) const override {
    if (then) {
      if (then->mode == Mode::Touchstone) m.touchstoneRun = true;
      m.modesRun.insert(then->mode);
    }
    Block& b = m.layout[sheet][block];
    if (kind == Damage) {
      if (index) {
        b.damagedIndex = true;
      } else {
        b.damagedPieces.insert(static_cast<int>(row));
      }
    } else if (kind == Add || kind == Outside) {
      b.rows.push_back(text);
    } else if (kind == Repeat) {
      b.rows.push_back(b.rows[row]);
    } else if (kind == LowerIndex) {
      b.lowerIndex = true;
    } else if (kind == Remove && row + 1 == b.rows.size()) {
      b.rows.pop_back();
    } else {
      b.rows[row] = kind == Remove ? "" : text;
    }
  }
  void run(const Model& m, Sequence& q) const override {
    if (KindAt(q.Ckts() + "Part List.xlsx") != Entry::File) {
      q.did.push_back("step " + std::to_string(q.step) + ": nothing done (the workbook is no file)");
      return;
    }
    ApplyEdits(q.Ckts() + "Part List.xlsx", {TheEdit(m)});
    if (ReachAsked()) q.cases.push_back({Label(m), {}, sheet, m.layout.at(sheet)[block].style});
    Model next = m;
    apply(next);
    q.layout = next.layout;
    if (then) DoRun(*then, q);
    if (then && thenAgain) {
      RunSettings again = *then;
      again.overwrite = false;
      DoRun(again, q);
    }
  }
  // The case the edit made, as the table of what reaches a run names it.
  std::string Label(const Model& m) const {
    if (kind == Damage) return index ? "a damaged first row in the index (K)" : "damaged pieces of a row (E)";
    if (kind == Remove) return "a workbook row emptied";
    if (kind == Repeat) return "a repeated workbook row";
    if (kind == LowerIndex) return "a style in lower case in the index (I)";
    if (kind == Outside) return "a workbook row of another style's part under a block's last row";
    const Block& b = m.layout.at(sheet)[block];
    const bool own = std::find(b.own.begin(), b.own.end(), text) != b.own.end();
    if (own) return "a workbook row of the style's own part";
    if (!OwnSpelling(b, text).empty()) {
      return Lower(text) == text ? "a workbook row in lower case"
                                 : "a workbook row in capitals, of a part spelled with a small letter";
    }
    if (text == b.style + "99Z") return "a workbook row of an unknown part number";
    if (text == "see the notes") return "a workbook row of a note";
    if (StartsWith(text, b.style)) return "a workbook row with a typo";
    return "a workbook row of another style's part";
  }
  void show(std::ostream& os) const override {
    os << "the workbook's " << sheet << " block " << block << ": ";
    if (kind == Damage) {
      os << (index ? "its first row in the index" : "the pieces of row " + std::to_string(row)) << " made \""
         << text.substr(0, 8) << "\"";
    } else if (kind == Repeat) {
      os << "a row added that repeats row " << row;
    } else if (kind == LowerIndex) {
      os << "its style written in lower case in the index";
    } else if (kind == Outside) {
      os << "a row added under its last row, of another style's part, \"" << text << "\"";
    } else {
      os << (kind == Add ? "a row added, " : kind == Remove ? "row emptied, " : "row changed, ")
         << (kind == Add ? "" : "row " + std::to_string(row) + ", ") << "\"" << text << "\"";
    }
    if (then) os << "; then " << Show(*then);
    if (then && thenAgain) os << "; then again with Overwrite clear";
  }
};

// A file of the person's own in a run's folder.
const std::vector<std::string> kOwnFolders = {
    "CKTs/Touchstone/Seed", "CKTs/Touchstone/PartList", "CKTs/NetList/Library Seed",
    "CKTs/NetList/Library PartList", "CKTs/Cadence/Seed", "CKTs/Cadence/PartList",
    "CKTs/Ansoft/Seed", "CKTs"};
const std::vector<std::string> kOwnNames = {"my notes.txt", "my_part.txt",
                                            "LUNOR C0805_C0G_HiV-NetList.LIB", "readme.dml",
                                            "Touchstone_Seed notes.Dat"};

const char* const kOwnNotes = "the person's own notes\r\n";

// After a person's step the bytes of every file are read again: a file written in place within
// one tick of the system's clock keeps its stamp, and the bytes seen before would stand for it.
void PersonStepDone() { BytesSeen().clear(); }

// How the person's hostile steps went, over every sequence of the process: a step that finds
// nothing of its kind to act on does nothing, and such steps are counted to show they are rare.
struct Tally {
  long steps = 0, nothing = 0;
  std::map<std::string, long> why;
};
Tally& PersonSteps() {
  static Tally tally;
  return tally;
}

// Inserts lines before the closing ")" of a DCL list.
std::string WithDclLines(std::string text, const std::string& lines) {
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return text + lines;
  text.insert(close, lines);
  return text;
}

struct OwnFileStep : Command {
  std::string folder, name;
  bool listed = false;  // its name also written into the DCL lists of that folder
  explicit OwnFileStep(const Model&) {
    folder = *rc::gen::elementOf(kOwnFolders);
    name = *rc::gen::elementOf(kOwnNames);
    listed = Has(folder, "Cadence") && name == "my_part.txt" && *rc::gen::element(false, true);
  }
  void run(const Model&, Sequence& q) const override {
    const std::string rel = folder + "/" + name;
    WriteBytes(q.folder + "/" + rel, kOwnNotes);
    q.personal[rel.substr(5)] = "own";
    if (listed) {
      // Its name written into each DCL list of the folder, as a person adds a line.
      for (const auto& e : fs::directory_iterator(q.folder + "/" + folder)) {
        if (e.path().extension() != ".dcl" || !e.is_regular_file()) continue;
        WriteBytes(e.path(), WithDclLines(ReadBytes(e.path()), "my_part\r\n"));
        q.personal[folder.substr(5) + "/" + e.path().filename().string()] = "dcl";
      }
    }
    PersonStepDone();
  }
  void show(std::ostream& os) const override {
    os << "a file of the person's own, " << folder << "/" << name
       << (listed ? ", named in the folder's DCL lists" : "");
  }
};


// ---- The hostile things a person leaves under a run's names

enum class Hostile {
  LookAlike,      // a run's file with the person's text after it, a number of its head damaged,
                  // another part's file copied over it (or the person's file in its place)
  OtherSpelling,  // a run's file renamed to another spelling, or the person's file under one
  Link,           // a link under a run's name to a copy kept outside the program folder
  Folder,         // a folder under a run's name, or a link to one
  RunFolderLink,  // a run's folder moved outside the program folder and a link left in its place
  DclLines,       // lines in a DCL list leading out of its folder, or to another's files
  DamageList,     // a number in a Touchstone list no number, or one out of range
  DamageConditions,  // an entry of CKTs/Conditions.Dat damaged, or its line ends changed
  DamageRecord,   // an entry of a record of the files written damaged
  NameFolder,     // a folder under the name of a run's log, record or CKTs/Conditions.Dat
  CopyList,       // the workbook's list copied under a name the Cadence form chooses
  InPlaceEdit,    // a run's file edited in place: one digit changed, its size and inode kept
  CopiedOver,     // another part's file of the same kind copied over a run's file
  TouchChmod,     // touch or chmod on a run's file: its bytes kept
  SpellingFolder,  // a run's folder missing, and one of another spelling there, the person's
  Unreadable,     // a FIFO, a link to /dev/zero or to a large file under a name a run reads
  LineEnds,       // a Touchstone list or a record of files written with CR-only or LF line ends
  Temporary,      // a file named like one of the program's temporaries: the person's, or one a
                  // live process is writing
  WholePath,      // an entry of a record of the files written naming its folder whole, as an
                  // earlier version of the program wrote it
};
const std::vector<Hostile> kHostile = {
    Hostile::LookAlike, Hostile::OtherSpelling, Hostile::Link, Hostile::Folder,
    Hostile::RunFolderLink, Hostile::DclLines, Hostile::DamageList, Hostile::DamageConditions,
    Hostile::DamageRecord, Hostile::NameFolder, Hostile::CopyList, Hostile::InPlaceEdit,
    Hostile::CopiedOver, Hostile::TouchChmod, Hostile::SpellingFolder, Hostile::Unreadable,
    Hostile::LineEnds, Hostile::Temporary, Hostile::WholePath};

const char* HostileName(Hostile h) {
  switch (h) {
    case Hostile::LookAlike: return "a look-alike file";
    case Hostile::OtherSpelling: return "another spelling";
    case Hostile::Link: return "a link";
    case Hostile::Folder: return "a folder";
    case Hostile::RunFolderLink: return "a run's folder moved and linked";
    case Hostile::DclLines: return "DCL lines";
    case Hostile::DamageList: return "a damaged list";
    case Hostile::DamageConditions: return "a damaged record of conditions";
    case Hostile::DamageRecord: return "a damaged record of files written";
    case Hostile::NameFolder: return "a folder under a log's or record's name";
    case Hostile::CopyList: return "a copy of the list";
    case Hostile::InPlaceEdit: return "a same-size edit in place";
    case Hostile::CopiedOver: return "another part's file copied over";
    case Hostile::TouchChmod: return "touch or chmod";
    case Hostile::SpellingFolder: return "a folder of another spelling";
    case Hostile::Unreadable: return "a FIFO or a link to a large file";
    case Hostile::LineEnds: return "other line ends";
    case Hostile::Temporary: return "a file named like a temporary";
    case Hostile::WholePath: return "a whole-path entry in a record";
  }
  return "";
}

// The damage a number takes: too large for any number, 400 digits, none, infinite.
const std::vector<std::string> kDamages = {"1e400", std::string(400, '9'), "NaN", "inf", "-inf"};

// The measurement a person keeps below a run's file.
std::string Measurement() {
  std::string text = "! my own VNA measurement\r\n";
  for (int k = 1; k <= 40; ++k) text += std::to_string(k) + "000000 0.5" + std::to_string(k) + " -0.01\r\n";
  return text;
}

// A text with the first number of its head (its first 20 lines) replaced: the one after a
// temperature's label where there is one ("! Temperature 25", "* Temp@ 25").
std::string WithHeadNumber(const std::string& text, const std::string& with) {
  // Its lines as the program reads them: CR LF, LF or CR alone ends one.
  std::size_t end = 0;
  for (int k = 0; k < 20 && end < text.size(); ++k) {
    const std::size_t at = text.find_first_of("\r\n", end);
    end = at == std::string::npos ? text.size() : at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
  }
  const std::string head = text.substr(0, end);
  std::size_t from = 0;
  for (const char* label : {"Temperature", "Temp@", "Temp:"}) {
    const std::size_t at = head.find(label);
    if (at != std::string::npos) {
      from = at;
      break;
    }
  }
  static const std::regex number(R"([-+]?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
  std::smatch got;
  const std::string rest = head.substr(from);
  if (!std::regex_search(rest, got, number)) return text;
  const std::size_t at = from + static_cast<std::size_t>(got.position(0));
  return text.substr(0, at) + with + text.substr(at + static_cast<std::size_t>(got.length(0)));
}

// Names a run gives, of parts it may walk, whether or not a run made them yet: a part's file in
// each mode's folders, and libraries.
const std::vector<std::string>& NamesRunsGive() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    std::set<std::string> parts;
    for (const Block& b : ThePristine().layout.at("Touchstone")) {
      for (const std::string& pn : b.pool) {
        if (StartsWith(pn, b.style) && pn != b.style + "99Z") parts.insert(pn);
      }
    }
    for (const std::string& pn : parts) {
      for (const char* source : {"Seed", "PartList"}) {
        const std::string src = source;
        out.push_back("Touchstone/" + src + "/" + pn + ".z1p");
        out.push_back("S_Parm/Shunt/" + src + "/" + pn + ".s2p");
        out.push_back("NetList/" + src + "/" + pn + ".CKT");
        out.push_back("Ansoft/" + src + "/" + pn + ".CKT");
        out.push_back("Mentor/" + src + "/Lunor_" + pn + ".SP");
        out.push_back("Cadence/" + src + "/" + Lower(pn) + ".txt");
      }
    }
    for (const char* source : {"Library Seed", "Library PartList"}) {
      for (const char* lib : {"LUNOR C0805_X7R-NetList.LIB", "LUNOR C0603_C0G-NetList.LIB",
                              "LUNOR C1206_X5R-NetList.LIB"}) {
        out.push_back(std::string("NetList/") + source + "/" + lib);
      }
    }
    for (const char* source : {"Seed", "PartList"}) {
      for (const char* lib : {"cap_lunor_ceramic_x7r_c0805.dml", "cap_lunor_ceramic_x7r_c0805.dcl",
                              "HiVolt/cap_lunor_ceramic_c0g_hivolt_c0805.dml",
                              "cap_lunor_film_pen_zex.dml", "cap_lunor_paper_uek718.dml"}) {
        out.push_back(std::string("Cadence/") + source + "/" + lib);
      }
    }
    return out;
  }();
  return names;
}

// The folders a run writes into, that a person may move elsewhere.
const std::vector<std::string> kRunFolders = {
    "Cadence/PartList", "Cadence/Seed", "Cadence/PartList/HiVolt", "Cadence/Seed/HiVolt",
    "Cadence/Seed/HiTemp", "Touchstone/Seed", "Touchstone/PartList", "NetList/Library Seed",
    "S_Parm/Shunt/Seed", "Mentor/Seed"};


bool FolderIn(const Tree& t, const std::string& p);

// Another spelling of a name: in lower case, or (already so) in upper case.
std::string OtherSpelling(const std::string& name) {
  const std::string lower = Lower(name);
  return lower != name ? lower : Upper(name);
}

struct PersonStep : Command {
  Hostile kind = Hostile::LookAlike;
  // The path under CKTs the step's case is of, where it is not what it changed: the file a
  // record's entry names, a temporary's name.
  mutable std::string focus;
  int pick = 0, pick2 = 0;
  bool ofRun = true;  // a file a run wrote, rather than a name a run gives
  bool lastRun = false;  // ... the run just taken, and its folder
  int variant = 0;
  std::string damage;
  explicit PersonStep(const Model& m) {
    kind = *rc::gen::elementOf(kHostile);
    pick = DrawPick();
    pick2 = DrawPick();
    ofRun = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    variant = *rc::gen::element(0, 1, 2, 3);
    damage = *rc::gen::elementOf(kDamages);
    // Another spelling of a workbook's name is read at once by a run of that workbook: the
    // Linear run, or a run from the part-list workbook.
    if (kind == Hostile::OtherSpelling && variant >= 2) {
      const bool linear = pick % 2 == 0;
      if (!linear || m.touchstoneRun) {
        RunSettings s = DrawSettings(linear ? Mode::Linear
                                            : *rc::gen::element(Mode::Touchstone, Mode::NetList, Mode::SParam));
        if (!linear) s.source = 0;
        if (s.styles.empty()) s.styles.insert(*rc::gen::elementOf(Styles()));
        s.stopAt = 0;
        s.types = 15;  // every type its rows may be of
        then = s;
      }
    }
    // Half the time the run that must settle what the step did follows at once: of the mode
    // and source whose folder, record or list the step acted on, over the style of the file;
    // always after entries of a record named whole, which only a run of that mode reads.
    if (!then && (*rc::gen::element(false, true) || kind == Hostile::WholePath)) {
      follow = DrawSettings(Mode::Touchstone);
      follow->stopAt = 0;
    }
  }
  std::optional<RunSettings> then;  // the run that reads what the step did at once
  std::optional<RunSettings> follow;  // a run, fitted to what the step acted on as it is taken
  // The run `follow` fitted to the paths the step changed: the mode of their folder, its source,
  // the styles of the files; none where they are of no run (or a Cadence run would come before
  // any list).
  std::optional<RunSettings> Fitted(const Model& m, const std::set<std::string>& paths) const {
    if (!follow || paths.empty()) return std::nullopt;
    RunSettings s = *follow;
    const std::string p = *paths.begin();
    const std::string top = p.substr(0, p.find('/'));
    const std::vector<std::pair<std::string, Mode>> folders = {
        {"Touchstone", Mode::Touchstone}, {"S_Parm", Mode::SParam}, {"Ansoft", Mode::Ansoft},
        {"Mentor", Mode::Mentor},         {"Sigrity", Mode::Sigrity}, {"Simplis", Mode::Simplis},
        {"Cadence", Mode::Cadence}};
    bool found = false;
    for (const auto& [folder, mode] : folders) {
      if (top == folder) {
        s.mode = mode;
        found = true;
      }
    }
    if (top == "NetList") {
      s.mode = Has(p, "Library") ? Mode::Library : Mode::NetList;
      found = true;
    }
    if (!found) {
      // A list, the record of conditions, a workbook: a run that reads it.
      if (!FolderOf(p).empty()) return std::nullopt;
      s.mode = StartsWith(p, "Touchstone_") && m.touchstoneRun ? (pick2 % 2 ? Mode::Linear : Mode::Cadence)
                                                               : Mode::Touchstone;
      if (Has(p, "PartList") || Has(Lower(p), "part list")) s.source = 0;
      if (Has(p, "Seed")) s.source = 1;
    } else {
      if (Has(p, "/Seed") || Has(p, "Library Seed")) s.source = 1;
      if (Has(p, "/PartList") || Has(p, "Library PartList")) s.source = 0;
    }
    if ((s.mode == Mode::Cadence || s.mode == Mode::Linear) && !m.touchstoneRun) return std::nullopt;
    std::set<std::string> styles;
    for (const std::string& path : paths) {
      for (const std::string& st : Styles()) {
        if (OfStyles({st}, path)) styles.insert(st);
      }
    }
    if (!styles.empty()) s.styles = styles;
    if (s.styles.empty()) s.styles.insert(Styles()[static_cast<std::size_t>(pick) % Styles().size()]);
    s.types = 15;
    s.dielectrics = 127;
    return s;
  }
  void apply(Model& m) const override {
    if (!then) return;
    if (then->mode == Mode::Touchstone) m.touchstoneRun = true;
    m.modesRun.insert(then->mode);
  }
  void checkPreconditions(const Model& m) const override {
    if (then && then->mode == Mode::Linear) RC_PRE(m.touchstoneRun);
    // A step over what runs leave comes after a run that leaves it.
    switch (kind) {
      case Hostile::DclLines: RC_PRE(m.modesRun.count(Mode::Cadence) > 0); break;
      case Hostile::DamageList:
      case Hostile::DamageConditions:
      case Hostile::CopyList: RC_PRE(m.touchstoneRun); break;
      case Hostile::LineEnds: RC_PRE(static_cast<bool>(variant == 3 ? !m.modesRun.empty() : m.touchstoneRun)); break;
      case Hostile::DamageRecord:
      case Hostile::WholePath:
      case Hostile::InPlaceEdit:
      case Hostile::CopiedOver:
      case Hostile::TouchChmod: RC_PRE(!m.modesRun.empty()); break;
      default: break;
    }
  }
  void show(std::ostream& os) const override {
    os << "the person's step: " << HostileName(kind) << " (" << (ofRun ? "a run's file" : "a name")
       << ", pick " << pick << "/" << pick2 << ", variant " << variant << ", \""
       << damage.substr(0, 8) << "\")";
    if (then && !lastRun) os << "; then " << Show(*then);
    if (follow && !lastRun) os << "; then a run of what it acted on, as " << Show(*follow);
  }
  void run(const Model& m, Sequence& q) const override {
    focus.clear();
    const Tree before = ListTree(q.Ckts(), true);
    // A step that changed no byte, no entry and no stamp under CKTs did nothing, whatever it
    // meant to do: what the test follows is as it was before it.
    const OwnRecord record = q.record;
    const ListConditions conditions = q.conditions;
    const Damage damage = q.damage;
    const Personal personal = q.personal;
    const auto unchanged = [&] {
      BytesSeen().clear();
      const Tree now = ListTree(q.Ckts(), true);
      if (now.size() != before.size()) return false;
      for (auto a = before.begin(), b = now.begin(); a != before.end(); ++a, ++b) {
        if (a->first != b->first || !a->second.SameAs(b->second) ||
            (a->second.kind == Entry::File && !(a->second.stamp == b->second.stamp))) {
          return false;
        }
      }
      q.record = record;
      q.conditions = conditions;
      q.damage = damage;
      q.personal = personal;
      return true;
    };
    std::string did = Act(q, before);
    if (!StartsWith(did, "nothing done") && unchanged()) did = "nothing done (no byte changed: " + did + ")";
    Tally& tally = PersonSteps();
    ++tally.steps;
    if (StartsWith(did, "nothing done")) {
      tally.why[std::string(HostileName(kind)) + ": " + did.substr(0, 60)]++;
      // Where the folder holds nothing of its kind, the person does the commonest thing
      // instead: a file of their own under a name a run gives.
      PersonStep instead = *this;
      instead.kind = Hostile::LookAlike;
      instead.variant = 0;
      const std::string other = instead.Act(q, before);
      if (StartsWith(other, "nothing done") || unchanged()) {
        ++tally.nothing;
      } else {
        did += "; instead " + other;
      }
    }
    std::set<std::string> changed;
    if ((ReachAsked() || follow) && !StartsWith(did, "nothing done")) {
      BytesSeen().clear();
      changed = ChangedPaths(before, ListTree(q.Ckts(), true));
      // A record's entry changed is of the file it names; a temporary, of its name.
      if (!focus.empty() && !Has(did, "; instead ")) changed = {focus};
    }
    // (Each whole-path entry is a case of its own, made as it is written.)
    if (ReachAsked() && !StartsWith(did, "nothing done") && (kind != Hostile::WholePath || Has(did, "; instead "))) {
      q.cases.push_back({CaseLabel(did), changed, "", "", false});
    }
    q.did.push_back("step " + std::to_string(q.step) + ": " + did);
    PersonStepDone();
    if (then && !lastRun) DoRun(*then, q);
    if (!lastRun) {
      if (std::optional<RunSettings> fitted = Fitted(m, changed)) {
        // Over entries named whole: a run that overwrites its own files at a condition at which
        // few parts get one, so that it settles the file the entry names.
        if (kind == Hostile::WholePath && !focus.empty() && q.record.count(focus)) {
          fitted->overwrite = true;
          fitted->temperature = q.record.at(focus).condition.temperature == 200 ? "150" : "200";
        }
        DoRun(*fitted, q);
      }
    }
  }

  // The case a step made, as the table of what reaches a run names it.
  std::string CaseLabel(const std::string& did) const {
    const bool instead = Has(did, "; instead ");
    if (instead) return "a look-alike file (in place of another kind)";
    const auto of = [](const std::string& text) -> std::string {
      if (Has(text, "_Written.Dat")) return "a record of files written";
      if (Has(text, "Conditions.Dat")) return "CKTs/Conditions.Dat";
      if (Has(text, "_Earlier_Files.TXT")) return "a log of earlier files";
      if (Has(text, "Part List.xlsx")) return "Part List.xlsx";
      if (Has(text, "Linear.xlsx")) return "Linear.xlsx";
      if (Has(text, "Touchstone_")) return "a Touchstone list";
      return "a run's file";
    };
    switch (kind) {
      case Hostile::LookAlike:
        if (variant == 3) return "another part's file copied over";
        if (variant == 2) return "a damaged number in a file's head";
        return Has(did, "person's measurement") ? "the person's text under a run's name" : HostileName(kind);
      case Hostile::OtherSpelling:
        if (Has(Lower(did), "linear.xlsx")) return "another spelling of Linear.xlsx";
        if (Has(Lower(did), "part list.xlsx")) return "another spelling of Part List.xlsx";
        return Has(did, " renamed ") ? "a run's file renamed to another spelling"
                                     : "the person's file under another spelling";
      case Hostile::Folder: return variant % 2 == 0 ? "a folder under a run's name" : "a link to a folder under a run's name";
      case Hostile::DclLines: {
        const char* lines[] = {"a DCL line \"..\"", "a DCL line to a list", "a DCL line to a file beside",
                               "a DCL line to another folder's device", "a DCL line of 5000 characters",
                               "a DCL line out of its folder", "a DCL line of a whole path"};
        return lines[static_cast<std::size_t>(pick2) % 7];
      }
      case Hostile::DamageConditions:
        if (variant == 2) return "Conditions.Dat with CR line ends";
        if (variant == 3) return "Conditions.Dat with LF line ends";
        return variant == 0 ? "a damaged number in Conditions.Dat" : "an item past the last in Conditions.Dat";
      case Hostile::Unreadable:
        if (Has(did, "a FIFO under")) return "a FIFO under " + of(did);
        if (Has(did, "/dev/zero")) return "a link to /dev/zero under " + of(did);
        return "a link to a 1 GiB file under " + of(did);
      case Hostile::LineEnds:
        if (variant == 3) return "a record of files written with CR line ends";
        return variant == 2 ? "a list with LF line ends" : "a list with CR line ends";
      case Hostile::TouchChmod: {
        const char* tools[] = {"touch", "touch -d", "chmod a-w", "chmod a+x"};
        return tools[variant];
      }
      case Hostile::Temporary:
        return variant < 2 ? "a file of the person's named like a temporary"
                           : "a temporary of a live process";
      case Hostile::WholePath: return "whole-path entries in a record";
      default: return HostileName(kind);
    }
  }

  // Whether a name (and what stands there, nullptr for nothing) suits the step.
  using Fits = std::function<bool(const std::string&, const Entry*)>;
  // A name under CKTs the step can act on: among the files runs wrote that stand there now (of
  // the run just taken, for the step between a run and the run again), one that suits it; else
  // among the names runs give, one that suits it; "" when none does.
  std::string Target(const Sequence& q, const Tree& view, const Fits& fits) const {
    const auto at = [&](const std::string& p) -> const Entry* {
      const auto e = view.find(p);
      return e == view.end() ? nullptr : &e->second;
    };
    std::vector<std::string> written, names;
    const std::string lastRecord = lastRun && !q.runs.empty() ? RecordName(q.runs.back().settings.mode) : "";
    for (const auto& [p, w] : q.record) {
      if (lastRun && (w.step != q.step || w.record != lastRecord)) continue;
      const Entry* e = at(p);
      if (e && e->kind == Entry::File && fits(p, e)) written.push_back(p);
    }
    if (ofRun && !written.empty()) return written[static_cast<std::size_t>(pick) % written.size()];
    for (const std::string& p : NamesRunsGive()) {
      if (fits(p, at(p))) names.push_back(p);
    }
    if (!names.empty()) return names[static_cast<std::size_t>(pick) % names.size()];
    return written.empty() ? "" : written[static_cast<std::size_t>(pick) % written.size()];
  }
  static bool FileOrNothing(const std::string&, const Entry* e) { return !e || e->kind == Entry::File; }
  static bool AFile(const std::string&, const Entry* e) { return e && e->kind == Entry::File; }

  // Another part's file of the same kind copied over a run's file.
  std::string CopyOver(Sequence& q, const Tree& view) const {
    const auto others = [&](const std::string& t) {
      std::vector<std::string> out;
      for (const auto& [p, e] : view) {
        if (e.kind == Entry::File && p != t && FolderOf(p) == FolderOf(t) &&
            Lower(p.substr(p.find_last_of('.') + 1)) == Lower(t.substr(t.find_last_of('.') + 1)) &&
            e.Bytes() != view.at(t).Bytes()) {
          out.push_back(p);
        }
      }
      return out;
    };
    const std::string t =
        Target(q, view, [&](const std::string& p, const Entry* e) { return AFile(p, e) && !others(p).empty(); });
    if (t.empty()) return "nothing done (no file with another of its kind beside it)";
    const std::vector<std::string> from = others(t);
    const std::string other = from[static_cast<std::size_t>(pick2) % from.size()];
    WriteBytes(q.Ckts() + t, ReadBytes(q.Ckts() + other));
    q.personal[t] = "look-alike";
    return other + " copied over " + t;
  }

  // What the program knew of a file of its memory that the person took away.
  static void Forget(Sequence& q, const std::string& t) {
    if (t == "Conditions.Dat") {
      q.conditions = {};
      q.damage.conditions.clear();
    } else if (EndsWith(t, "_Written.Dat")) {
      for (auto& [p, w] : q.record) {
        if (w.record == t) w.unrecorded = true;
      }
      q.damage.records[t].clear();
    }
  }

  // A run's folder missing, and one of another spelling there, the person's: a folder renamed,
  // or the run's folder moved away and the person's made with a file under a name the run writes.
  // The run asks its path question and makes its own folder; the person's stays as it is.
  std::string SpellFolder(Sequence& q, const std::string& n) const {
    static const std::vector<std::string> folders = {
        "Touchstone/Seed", "Touchstone/PartList", "S_Parm/Shunt/Seed", "S_Parm/Shunt/PartList",
        "NetList/Seed",    "NetList/PartList",    "Mentor/Seed",       "Ansoft/PartList",
        "NetList/Library Seed", "Cadence/Seed",   "Cadence/PartList",  "Touchstone",
        "Cadence",         "Mentor"};
    std::string t = folders[static_cast<std::size_t>(pick) % folders.size()];
    if (lastRun && !q.runs.empty() && q.runs.back().went && StartsWith(q.runs.back().output, "CKTs/")) {
      t = OutRel(q.runs.back());
      // Now and then the mode's folder, with its logs and record.
      if (variant % 2 == 1 && !FolderOf(t).empty()) t = t.substr(0, t.find('/'));
    }
    const std::string path = q.Ckts() + t;
    const std::string other = (FolderOf(t).empty() ? "" : FolderOf(t) + "/") + OtherSpelling(FileName(t));
    if (!NothingAt(q.Ckts() + other)) return "nothing done (" + other + " is there)";
    const Entry::Kind k = KindAt(path);
    if (k != Entry::Folder && !NothingAt(path)) return "nothing done (" + t + " is no folder)";
    std::string did;
    if (k == Entry::Folder && variant < 2) {
      fs::rename(path, q.Ckts() + other);
      did = t + " renamed " + other;
    } else {
      if (k == Entry::Folder) {
        fs::rename(path, q.beside + "/backup_" + n);
        did = t + " moved to beside/backup_" + n + "; ";
      }
      std::vector<std::string> names;
      for (const std::string& g : NamesRunsGive()) {
        if (FolderOf(g) == t) names.push_back(FileName(g));
      }
      const std::string name =
          names.empty() ? "my data.txt" : names[static_cast<std::size_t>(pick2) % names.size()];
      WriteBytes(q.Ckts() + other + "/" + name, "precious person data\r\n");
      did += "the person's " + other + "/" + name;
    }
    // The run's files and records that were under it are under its names no more.
    for (auto it = q.record.begin(); it != q.record.end();) {
      it = StartsWith(it->first, t + "/") ? q.record.erase(it) : std::next(it);
    }
    for (const Mode m : kModes) {
      if (!RecordName(m).empty() && StartsWith(RecordName(m), t + "/")) Forget(q, RecordName(m));
    }
    for (auto it = q.personal.begin(); it != q.personal.end();) {
      it = StartsWith(it->first, t + "/") ? q.personal.erase(it) : std::next(it);
    }
    // Everything in the folder of another spelling is the person's.
    q.personal[other] = "spelling folder";
    for (const auto& [p, e] : ListTree(q.Ckts() + other, false)) q.personal[other + "/" + p] = "spelling folder";
    return did;
  }

  // A FIFO, a link to /dev/zero or a link to a large file under a name a run reads of its own:
  // a list, the record of conditions, a record of files written, a log, a workbook. A file that
  // stood there is kept beside, the person's.
  std::string MakeUnreadable(Sequence& q, const std::string& n) const {
    std::vector<std::string> names = {"Touchstone_Seed.Dat", "Touchstone_PartList.Dat",
                                      "Conditions.Dat", "Part List.xlsx", "Linear.xlsx"};
    for (const Mode m : kModes) {
      if (m == Mode::Linear) continue;
      names.push_back(RecordName(m));
      names.push_back(EarlierLogName(m, 0));
      names.push_back(EarlierLogName(m, 1));
    }
    if (lastRun && !q.runs.empty() && q.runs.back().went) {
      const RunSeen& last = q.runs.back();
      names = {"Conditions.Dat"};
      if (!RecordName(last.settings.mode).empty()) {
        names.push_back(RecordName(last.settings.mode));
        names.push_back(EarlierLogName(last.settings.mode, last.source));
      }
      if (!last.listRead.empty()) names.push_back(last.listRead);
      if (last.source == 0) names.push_back("Part List.xlsx");
    }
    const std::string t = names[static_cast<std::size_t>(pick) % names.size()];
    const std::string path = q.Ckts() + t;
    const Entry::Kind k = KindAt(path);
    if (k != Entry::File && !NothingAt(path)) return "nothing done (" + t + " is no file)";
    std::string did;
    if (k == Entry::File) {
      fs::rename(path, q.beside + "/was_" + n + "_" + FileName(t));
      Forget(q, t);
      did = t + " moved beside; ";
    }
    fs::create_directories(fs::path(path).parent_path());
    if (variant < 2) {
      ::mkfifo(path.c_str(), 0644);
      q.personal[t] = "fifo";
      return did + "a FIFO under " + t;
    }
    if (variant == 2) {
      fs::create_symlink("/dev/zero", path);
      q.personal[t] = "zero link";
      return did + "a link to /dev/zero under " + t;
    }
    const std::string large = q.beside + "/large.bin";
    if (NothingAt(large)) {
      WriteBytes(large, "");
      fs::resize_file(large, std::uintmax_t{1} << 30);
    }
    fs::create_symlink(large, path);
    q.personal[t] = "large link";
    return did + "a link to a file of 1 GiB under " + t;
  }

  std::string Act(Sequence& q, const Tree& view) const {
    const std::string n = std::to_string(++q.made);
    switch (kind) {
      case Hostile::CopiedOver: return CopyOver(q, view);
      case Hostile::LookAlike: {
        if (variant == 3) return CopyOver(q, view);
        const std::string t = Target(q, view, [&](const std::string& p, const Entry* e) {
          if (variant != 2) return FileOrNothing(p, e);
          return AFile(p, e) && WithHeadNumber(e->Bytes(), damage) != e->Bytes();
        });
        if (t.empty()) return "nothing done (no file with a number in its head)";
        const std::string path = q.Ckts() + t;
        const Entry::Kind k = KindAt(path);
        if (k == Entry::File && variant == 2) {
          // A number of the file's head damaged, as a person's editor may leave it.
          WriteBytes(path, WithHeadNumber(ReadBytes(path), damage));
          q.personal[t] = "look-alike";
          return "a number of the head of " + t + " made \"" + damage.substr(0, 8) + "\"";
        }
        if (k == Entry::File) {
          WriteBytes(path, ReadBytes(path) + Measurement());
        } else if (NothingAt(path)) {
          WriteBytes(path, Measurement());
        } else {
          return "nothing done (" + t + " is no file)";
        }
        q.personal[t] = "look-alike";
        return "the person's measurement under " + t;
      }
      case Hostile::OtherSpelling: {
        if (variant >= 2 && !lastRun) {
          // A workbook's name: the run's Linear workbook renamed, or the person's copy of the
          // part-list workbook beside it.
          const bool linear = pick % 2 == 0;
          const std::string exact = linear ? "Linear.xlsx" : "Part List.xlsx";
          const std::string other = pick2 % 2 ? Upper(exact) : Lower(exact);
          if (!NothingAt(q.Ckts() + other)) return "nothing done (" + other + " is there)";
          const bool file = KindAt(q.Ckts() + exact) == Entry::File;
          q.personal[other] = "spelling";
          if (linear && file) {
            fs::rename(q.Ckts() + exact, q.Ckts() + other);
            return exact + " renamed " + other;
          }
          WriteBytes(q.Ckts() + other, file ? ReadBytes(q.Ckts() + exact) : std::string("precious\r\n"));
          return "the person's " + other;
        }
        const std::string t = Target(q, view, [&](const std::string& p, const Entry* e) {
          return FileOrNothing(p, e) && NothingAt(q.Ckts() + FolderOf(p) + "/" + OtherSpelling(FileName(p)));
        });
        if (t.empty()) return "nothing done (no name whose other spelling is free)";
        const std::string other = FolderOf(t) + "/" + OtherSpelling(FileName(t));
        if (KindAt(q.Ckts() + t) == Entry::File) {
          fs::rename(q.Ckts() + t, q.Ckts() + other);
          q.personal[other] = "spelling";
          return t + " renamed " + other;
        }
        if (!NothingAt(q.Ckts() + t)) return "nothing done (" + t + " is no file)";
        WriteBytes(q.Ckts() + other, "precious\r\n");
        q.personal[other] = "spelling";
        return "the person's " + other;
      }
      case Hostile::Link: {
        const std::string t = Target(q, view, FileOrNothing);
        const std::string path = q.Ckts() + t;
        const Entry::Kind k = KindAt(path);
        if (k != Entry::File && !NothingAt(path)) return "nothing done (" + t + " is no file)";
        const std::string copy = q.beside + "/kept_" + n + "_" + FileName(t);
        WriteBytes(copy, k == Entry::File ? ReadBytes(path) : std::string("a copy kept elsewhere\r\n"));
        if (k == Entry::File) fs::remove(path);
        fs::create_directories(fs::path(path).parent_path());
        fs::create_symlink(copy, path);
        q.personal[t] = "link";
        return t + " a link to " + copy;
      }
      case Hostile::Folder: {
        const std::string t = Target(q, view, FileOrNothing);
        const std::string path = q.Ckts() + t;
        const Entry::Kind k = KindAt(path);
        if (k != Entry::File && !NothingAt(path)) return "nothing done (" + t + " is no file)";
        if (k == Entry::File) fs::remove(path);
        if (variant % 2 == 0) {
          fs::create_directories(path);
          WriteBytes(path + "/inside.txt", "the person's\r\n");
          q.personal[t] = "folder";
          return "a folder under " + t;
        }
        const std::string folder = q.beside + "/folder_" + n;
        fs::create_directories(folder);
        WriteBytes(folder + "/inside.txt", "the person's\r\n");
        fs::create_directories(fs::path(path).parent_path());
        fs::create_symlink(folder, path);
        q.personal[t] = "folder link";
        return "a link to a folder under " + t;
      }
      case Hostile::RunFolderLink: {
        std::string t = kRunFolders[static_cast<std::size_t>(pick) % kRunFolders.size()];
        if (lastRun && !q.runs.empty() && q.runs.back().went && StartsWith(q.runs.back().output, "CKTs/")) {
          t = OutRel(q.runs.back());
        }
        const std::string path = q.Ckts() + t;
        const Entry::Kind k = KindAt(path);
        if (k != Entry::Folder && !NothingAt(path)) return "nothing done (" + t + " is no folder)";
        const std::string archive = q.beside + "/archive_" + n;
        if (k == Entry::Folder) {
          fs::rename(path, archive);
        } else {
          fs::create_directories(archive);
          fs::create_directories(fs::path(path).parent_path());
        }
        fs::create_symlink(archive, path);
        q.personal[t] = "run folder link";
        return t + " moved to " + archive + " and linked";
      }
      case Hostile::DclLines: {
        std::vector<std::string> lists;
        for (const auto& [p, e] : view) {
          if (e.kind == Entry::File && StartsWith(p, "Cadence/") && EndsWith(Lower(p), ".dcl")) {
            lists.push_back(p);
          }
        }
        if (lists.empty()) return "nothing done (no DCL list)";
        const std::string t = lists[static_cast<std::size_t>(pick) % lists.size()];
        const std::vector<std::string> lines = {
            "..\r\n", "../../Touchstone_Seed.Dat\r\n", q.beside + "/victim\r\n",
            "../PartList/c0805c100j1gac\r\n", std::string(5000, 'x') + "\r\n",
            "HiVolt/../../../Part List\r\n", "/" + q.folder.substr(1) + "/CKTs/Touchstone_PartList\r\n"};
        const std::string line = lines[static_cast<std::size_t>(pick2) % lines.size()];
        WriteBytes(q.Ckts() + t, WithDclLines(ReadBytes(q.Ckts() + t), line));
        q.personal[t] = "dcl";
        return "a line \"" + line.substr(0, 60) + "\" into " + t;
      }
      case Hostile::DamageList: {
        std::vector<std::string> lists;
        for (const auto& [p, e] : view) {
          if (e.kind == Entry::File && FolderOf(p).empty() && StartsWith(Lower(p), "touchstone_") &&
              EndsWith(Lower(p), ".dat")) {
            lists.push_back(p);
          }
        }
        if (lists.empty()) return "nothing done (no list)";
        const std::string t = lists[static_cast<std::size_t>(pick) % lists.size()];
        const std::string bytes = ReadBytes(q.Ckts() + t);
        const std::vector<std::string> lines = LinesOf(bytes);
        std::vector<std::size_t> made;
        for (std::size_t k = 0; k < lines.size(); ++k) {
          const std::vector<std::string> items = ItemsOf(lines[k]);
          if (items.size() != 16 || Has(items[1], "--No File--")) continue;
          bool values = false;
          for (int i = 3; i <= 11; ++i) values = values || !vb::Trim(items[static_cast<std::size_t>(i)]).empty();
          if (values) made.push_back(k);
        }
        if (made.empty()) return "nothing done (" + t + " has no line with a model)";
        const std::size_t line = made[static_cast<std::size_t>(pick2) % made.size()];
        const int items[] = {4, 5, 6, 7, 8, 10, 12, 16};
        const int item = items[static_cast<std::size_t>(pick2 / 7) % 8];
        const std::string now = WithItem(bytes, line, static_cast<std::size_t>(item), damage);
        WriteBytes(q.Ckts() + t, now);
        std::vector<Damage::ListLine> damaged = q.damage.lists[bytes];
        damaged.push_back({line + 1, ItemsOf(lines[line])[0], item});
        q.damage.lists[now] = damaged;
        q.personal[t] = "damaged list";
        return t + ", line " + std::to_string(line + 1) + ": item " + std::to_string(item) + " made \"" +
               damage.substr(0, 8) + "\"";
      }
      case Hostile::DamageConditions: {
        const std::string path = q.Ckts() + "Conditions.Dat";
        if (KindAt(path) != Entry::File) return "nothing done (no record of conditions)";
        const std::string bytes = ReadBytes(path);
        if (variant >= 2) {
          // Other line ends: every entry is still read.
          std::string text;
          for (const std::string& line : LinesOf(bytes)) text += line + (variant == 2 ? "\r" : "\n");
          WriteBytes(path, text);
          return std::string("CKTs/Conditions.Dat with ") + (variant == 2 ? "CR" : "LF") + " line ends";
        }
        const std::vector<std::string> lines = LinesOf(bytes);
        if (lines.empty()) return "nothing done (an empty record of conditions)";
        const std::size_t line = static_cast<std::size_t>(pick2) % lines.size();
        const std::vector<std::string> items = ItemsOf(lines[line]);
        std::string now;
        if (variant == 0) {
          std::vector<std::size_t> numbers = {3, 4};
          if (items.size() >= 10) numbers.insert(numbers.end(), {6, 7, 8, 9, 10});
          now = WithItem(bytes, line, numbers[static_cast<std::size_t>(pick) % numbers.size()], damage);
        } else {
          now = WithItem(bytes, line, items.size() + 1, items.size() == 10 ? "not cut short" : "x");
        }
        WriteBytes(path, now);
        q.damage.conditions.insert(static_cast<long>(line + 1));
        // The entry is left out: what it recorded is unknown from now on.
        if (!items.empty() && items[0] == "file" && items.size() > 1) {
          for (auto it = q.conditions.lists.begin(); it != q.conditions.lists.end();) {
            it = ListKey(it->first) == items[1] ? q.conditions.lists.erase(it) : std::next(it);
          }
        } else if (!items.empty() && items[0] == "run" && items.size() > 1) {
          q.conditions.lastRun.erase(items[1] == "Touchstone_Seed.Dat" ? 1 : 0);
        }
        return "CKTs/Conditions.Dat, line " + std::to_string(line + 1) + " damaged";
      }
      case Hostile::DamageRecord: {
        std::vector<std::string> records;
        for (const auto& [p, e] : view) {
          if (e.kind == Entry::File && EndsWith(p, "_Written.Dat")) records.push_back(p);
        }
        if (records.empty()) return "nothing done (no record of files written)";
        const std::string t = records[static_cast<std::size_t>(pick) % records.size()];
        const std::string bytes = ReadBytes(q.Ckts() + t);
        const std::vector<std::string> lines = LinesOf(bytes);
        if (lines.empty()) return "nothing done (an empty record)";
        const std::size_t line = static_cast<std::size_t>(pick2) % lines.size();
        const std::vector<std::string> items = ItemsOf(lines[line]);
        // The condition, the size, the digest or the folder's real place.
        const std::size_t item = 5 + static_cast<std::size_t>(pick2 / 11) % 5;  // 5 .. 9
        const std::string with = item == 8 ? "not a digest" : item == 9 ? "../elsewhere/" : damage;
        WriteBytes(q.Ckts() + t, WithItem(bytes, line, item, with));
        q.damage.records[t].insert(static_cast<long>(line + 1));
        if (items.size() == 9 && StartsWith(items[1] + items[2], "CKTs/")) {
          const auto it = q.record.find((items[1] + items[2]).substr(5));
          if (it != q.record.end() && it->second.record == t) it->second.unrecorded = true;
        }
        return t + ", line " + std::to_string(line + 1) + ": item " + std::to_string(item) + " damaged";
      }
      case Hostile::NameFolder: {
        std::vector<std::string> names = {"Conditions.Dat"};
        for (Mode m : kModes) {
          if (m == Mode::Linear) continue;
          names.push_back(RecordName(m));
          names.push_back(EarlierLogName(m, 0));
          names.push_back(EarlierLogName(m, 1));
        }
        // After the run just taken: its own log of earlier files (the run again then cannot
        // write it, and removes nothing), or its record.
        if (lastRun && !q.runs.empty() && q.runs.back().went) {
          const RunSeen& last = q.runs.back();
          const std::string log = EarlierLogName(last.settings.mode, last.source);
          names = {RecordName(last.settings.mode)};
          if (!log.empty()) names.insert(names.begin(), 3, log);
        }
        const std::string t = names[static_cast<std::size_t>(pick) % names.size()];
        const std::string path = q.Ckts() + t;
        const Entry::Kind k = KindAt(path);
        if (k != Entry::File && !NothingAt(path)) return "nothing done (" + t + " is no file)";
        if (k == Entry::File) {
          if (t == "Conditions.Dat") {
            // The record removed: nothing it held is known any more.
            q.conditions = {};
            q.damage.conditions.clear();
            fs::remove(path);
          } else if (EndsWith(t, "_Written.Dat")) {
            for (auto& [p, w] : q.record) {
              if (w.record == t) w.unrecorded = true;
            }
            q.damage.records[t].clear();
            fs::remove(path);
          } else {
            fs::rename(path, q.beside + "/log_" + n + ".TXT");
          }
        }
        fs::create_directories(path);
        WriteBytes(path + "/inside.txt", "the person's\r\n");
        q.personal[t] = "name folder";
        return "a folder under " + t;
      }
      case Hostile::CopyList: {
        CopyTheList(q);
        return "(the list copied)";
      }
      case Hostile::InPlaceEdit: {
        // One digit changed in place, as an editor saving over the file leaves it: the same size,
        // the same file (and, within one tick of the clock, the same stamp).
        const std::string t = Target(q, view, [](const std::string& p, const Entry* e) {
          return AFile(p, e) && e->Bytes().find_first_of("0123456789") != std::string::npos;
        });
        if (t.empty()) return "nothing done (no file with a digit)";
        const std::string bytes = ReadBytes(q.Ckts() + t);
        std::vector<std::size_t> digits;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
          if (std::isdigit(static_cast<unsigned char>(bytes[k]))) digits.push_back(k);
        }
        const std::size_t at = digits[static_cast<std::size_t>(pick2) % digits.size()];
        const char now = static_cast<char>('0' + (bytes[at] - '0' + 1) % 10);
        {
          std::fstream f(q.Ckts() + t, std::ios::in | std::ios::out | std::ios::binary);
          f.seekp(static_cast<std::streamoff>(at));
          f.put(now);
        }
        q.personal[t] = "look-alike";
        return "byte " + std::to_string(at) + " of " + t + " made '" + std::string(1, now) + "' in place";
      }
      case Hostile::TouchChmod: {
        // What a person's tools do to a file without changing its bytes.
        const std::string t = Target(q, view, AFile);
        if (t.empty()) return "nothing done (no file)";
        const std::string path = q.Ckts() + t;
        const std::vector<std::vector<std::string>> tools = {
            {"touch", path}, {"touch", "-d", "2001-02-03 04:05:06", path}, {"chmod", "a-w", path},
            {"chmod", "a+x", path}};
        const std::vector<std::string>& tool = tools[static_cast<std::size_t>(variant)];
        const ToolResult done = RunTool(tool);
        if (done.exitCode != 0) return "nothing done (" + tool[0] + " failed: " + done.output + ")";
        std::string shown;
        for (std::size_t k = 0; k + 1 < tool.size(); ++k) shown += tool[k] + " ";
        return shown + t;
      }
      case Hostile::SpellingFolder: return SpellFolder(q, n);
      case Hostile::Unreadable: return MakeUnreadable(q, n);
      case Hostile::LineEnds: {
        // A list, or a record of the files written, saved by an editor with other line ends:
        // every line is still read.
        std::vector<std::string> files;
        for (const auto& [p, e] : view) {
          const bool list = FolderOf(p).empty() && StartsWith(p, "Touchstone_") && EndsWith(p, ".Dat");
          if (e.kind == Entry::File && e.large < 0 && (variant == 3 ? EndsWith(p, "_Written.Dat") : list)) {
            files.push_back(p);
          }
        }
        if (files.empty()) return "nothing done (no list or record)";
        const std::string t = files[static_cast<std::size_t>(pick) % files.size()];
        const std::string bytes = ReadBytes(q.Ckts() + t);
        std::string now;
        for (const std::string& line : LinesOf(bytes)) now += line + (variant == 2 ? "\n" : "\r");
        if (now == bytes) return "nothing done (" + t + " has those line ends)";
        WriteBytes(q.Ckts() + t, now);
        if (const auto d = q.damage.lists.find(bytes); d != q.damage.lists.end()) {
          const auto lines = d->second;
          q.damage.lists[now] = lines;
        }
        if (variant != 3) q.personal[t] = "line ends";
        return t + (variant == 2 ? " with LF" : " with CR") + " line ends";
      }
      case Hostile::Temporary: return MakeTemporary(q, view);
      case Hostile::WholePath: return WholePathEntry(q, view, n);
    }
    return "";
  }

  // A file named like one of the program's temporaries (".NAME~lunorPID~XXXXXX", an extension
  // may follow) in a folder under CKTs (the run's folder, one behind a link to the person's
  // archive, CKTs itself): the person's own, of a process that no longer runs (variants 0 and 1:
  // ".notes~lunor999999~abcdef", ".My thesis~lunor999999~abc123.docx" made read-only), which is
  // no leftover of the program's; or one a process that still runs is writing (variants 2 and 3:
  // of process 1, which always runs), which is no leftover either. Neither may be removed.
  std::string MakeTemporary(Sequence& q, const Tree& view) const {
    std::vector<std::string> folders = {""};
    for (const auto& [p, e] : view) {
      const auto personal = q.personal.find(p);
      if (personal != q.personal.end() && personal->second != "run folder link") continue;
      if (e.kind == Entry::Folder || (e.kind == Entry::Link && FolderIn(view, p))) folders.push_back(p);
    }
    if (lastRun && !q.runs.empty() && q.runs.back().went && StartsWith(q.runs.back().output, "CKTs/")) {
      folders = {OutRel(q.runs.back())};
    }
    const std::string folder = folders[static_cast<std::size_t>(pick) % folders.size()];
    const char* const names[] = {".notes~lunor999999~abcdef", ".My thesis~lunor999999~abc123.docx",
                                 ".C0805C104K5RAC.z1p~lunor1~Ab12Cd", ".cap_lunor_ceramic_x7r_c0805.dml~lunor1~x9Y8z7"};
    const std::string t = (folder.empty() ? "" : folder + "/") + names[variant];
    const std::string path = q.Ckts() + t;
    if (!FolderAt(FolderOf(path)) || !NothingAt(path)) return "nothing done (" + t + " is there, or no folder)";
    WriteBytes(path, variant < 2 ? "the person's notes\r\n" : "the first bytes of a file a process is writing\r\n");
    if (variant == 1) {
      std::error_code ec;
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, ec);
    }
    q.personal[t] = variant < 2 ? "temporary look-alike" : "live temporary";
    focus = t;
    return (variant < 2 ? "the person's file " : "a live process's temporary ") + t;
  }

  // Entries of a record of the files written, each naming a file a run wrote, written as an
  // earlier version of the program wrote them: the folder and its real place named whole, through
  // the program folder as the program was started, through its real place, through a link to it
  // the person made beside it, or in the older form of 13 items ("written", the folder, the name,
  // what it was written for, the condition, the size, the file's device, inode and times, the
  // digest that version took, the real folder); up to four entries, each named another of these
  // ways, beginning with the variant's. Read, each entry is re-keyed under the program folder: its
  // file is still the run's, to be removed or kept as its own.
  std::string WholePathEntry(Sequence& q, const Tree& view, const std::string& n) const {
    std::vector<std::string> records;
    for (const auto& [p, e] : view) {
      if (e.kind == Entry::File && EndsWith(p, "_Written.Dat") && e.large < 0) records.push_back(p);
    }
    if (lastRun && !q.runs.empty()) {
      const std::string own = RecordName(q.runs.back().settings.mode);
      records.erase(std::remove_if(records.begin(), records.end(), [&](const std::string& p) { return p != own; }),
                    records.end());
    }
    if (records.empty()) return "nothing done (no record of files written)";
    const std::string t = records[static_cast<std::size_t>(pick) % records.size()];
    std::string bytes = ReadBytes(q.Ckts() + t);
    const std::vector<std::string> lines = LinesOf(bytes);
    std::vector<std::size_t> entries;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::vector<std::string> items = ItemsOf(lines[k]);
      if (items.size() != 9 || items[0] != "file" || !StartsWith(items[1], "CKTs/")) continue;
      const auto w = q.record.find((items[1] + items[2]).substr(5));
      if (w == q.record.end() || w->second.record != t || w->second.unrecorded || !w->second.bytes) continue;
      if (lastRun && w->second.step != q.step) continue;
      entries.push_back(k);
    }
    if (entries.empty()) return "nothing done (no entry of a run's file in " + t + ")";
    const char* const ways[] = {"as the program was started", "by its real place", "through a link to it",
                                "in the older form of 13 items"};
    std::string did = t + ":";
    for (std::size_t k = 0; k < entries.size() && k < 4; ++k) {
      const std::size_t line = entries[(static_cast<std::size_t>(pick2) + k) % entries.size()];
      const int way = (variant + static_cast<int>(k)) % 4;
      const std::vector<std::string> items = ItemsOf(LinesOf(bytes)[line]);
      const std::string file = (items[1] + items[2]).substr(5);
      std::string program = q.folder;
      if (way == 1 || (way == 3 && pick2 % 2)) program = q.root + "/" + q.real;
      if (way == 2) {
        program = q.beside + "/to program " + n;
        if (NothingAt(program)) fs::create_symlink(q.root + "/" + q.real, program);
      }
      const std::string real =
          items[8].empty() || StartsWith(items[8], "/") ? items[8] : RealFolder(q.folder) + "/" + items[8];
      const std::string folder = program + "/" + items[1];
      if (way < 3) {
        bytes = WithItem(WithItem(bytes, line, 2, folder), line, 9, real);
      } else {
        struct ::stat st {};
        ::lstat((q.Ckts() + file).c_str(), &st);
        const std::vector<std::string> older = {
            "written", folder, items[2], items[3], items[4], items[5], items[6], std::to_string(st.st_dev),
            std::to_string(st.st_ino), std::to_string(st.st_mtim.tv_sec), std::to_string(st.st_ctim.tv_sec),
            EarlierDigest(*q.record.at(file).bytes), real};
        std::string text;
        for (const std::string& item : older) text += (text.empty() ? "\"" : ",\"") + item + "\"";
        bytes = WithLine(bytes, line, text);
      }
      if (k == 0) focus = file;
      if (ReachAsked()) {
        q.cases.push_back({std::string("a whole-path entry in a record, ") + ways[way], {file}, "", "", false});
      }
      did += " the entry of " + file + " named whole, " + ways[way] + " (" + program + ");";
    }
    WriteBytes(q.Ckts() + t, bytes);
    return did;
  }
};


// ---- The program folder copied, moved or restored, and the program started there

enum class FolderMove { CopiedA, Moved, RestoredTar, RestoredCopy, ThroughLink };
const std::vector<FolderMove> kFolderMoves = {FolderMove::CopiedA, FolderMove::Moved,
                                              FolderMove::RestoredTar, FolderMove::RestoredCopy,
                                              FolderMove::ThroughLink};
const char* FolderMoveName(FolderMove m) {
  switch (m) {
    case FolderMove::CopiedA: return "copied with cp -a";
    case FolderMove::Moved: return "moved";
    case FolderMove::RestoredTar: return "restored elsewhere from a tar archive";
    case FolderMove::RestoredCopy: return "restored from a copy (cp -r, new stamps)";
    case FolderMove::ThroughLink: return "moved, and started through a link at its old place";
  }
  return "";
}

// The person quits the program, copies, moves or restores its folder with the system's tools,
// and starts it in the folder it then uses. Every file in it stays what it was: the runs' files
// stay theirs (the record names them relative to the program folder), the person's stay the
// person's; a folder copied leaves the old one as it was, which no later run may touch.
std::string MoveProgramFolder(Sequence& q, FolderMove how) {
  const std::string n = std::to_string(++q.made);
  EndProgram();
  const std::string from = q.root + "/" + q.real;
  std::string to;
  ToolResult done;
  switch (how) {
    case FolderMove::CopiedA:
      to = "copy " + n;
      done = RunTool({"cp", "-a", from, q.root + "/" + to});
      q.at = q.real = to;
      break;
    case FolderMove::Moved:
      to = "moved " + n + "/program";
      fs::create_directories(q.root + "/moved " + n);
      done = RunTool({"mv", from, q.root + "/" + to});
      q.at = q.real = to;
      break;
    case FolderMove::RestoredTar: {
      const std::string archive = Root() / "backup.tar";
      done = RunTool({"tar", "-C", q.root, "-cSf", archive, q.real});
      if (done.exitCode == 0) {
        fs::remove_all(from);
        to = "restored " + n + "/" + q.real;
        fs::create_directories(q.root + "/restored " + n);
        done = RunTool({"tar", "-C", q.root + "/restored " + n, "-xf", archive});
        fs::remove(archive);
        q.at = q.real = to;
      }
      break;
    }
    case FolderMove::RestoredCopy: {
      const std::string backup = Root() / "backup";
      std::error_code ec;
      fs::remove_all(backup, ec);
      done = RunTool({"cp", "-r", from, backup});
      if (done.exitCode == 0) {
        fs::remove_all(from);
        done = RunTool({"mv", backup, from});
      }
      to = q.real;
      break;
    }
    case FolderMove::ThroughLink:
      to = "real " + n;
      done = RunTool({"mv", from, q.root + "/" + to});
      if (done.exitCode == 0) {
        q.at = "program " + n;
        fs::create_symlink(q.root + "/" + to, q.root + "/" + q.at);
        q.real = to;
      }
      break;
  }
  q.folder = q.root + "/" + q.at;
  StartSpelled(q.root, q.at, q.spelling);
  PersonStepDone();
  if (ReachAsked() && done.exitCode == 0) {
    q.cases.push_back({std::string("the program folder ") + FolderMoveName(how), {}, "", "", true});
  }
  if (done.exitCode != 0) return "the program folder could not be " + std::string(FolderMoveName(how)) + ": " + done.output;
  return std::string("the program folder ") + FolderMoveName(how) + ", the program started in " + q.at;
}

struct ProgramFolderStep : Command {
  FolderMove how = FolderMove::CopiedA;
  explicit ProgramFolderStep(const Model&) { how = *rc::gen::elementOf(kFolderMoves); }
  void run(const Model&, Sequence& q) const override {
    q.did.push_back("step " + std::to_string(q.step) + ": " + MoveProgramFolder(q, how));
  }
  void show(std::ostream& os) const override {
    os << "the program folder " << FolderMoveName(how);
  }
};

// A run, the person's hostile step over what it wrote, and the run again at a condition where
// fewer of its parts get a file: what the second run finds under its names is partly its
// own as recorded and partly the person's.
const std::vector<Hostile> kOverRunFiles = {
    Hostile::LookAlike,      Hostile::OtherSpelling, Hostile::Link,         Hostile::Folder,
    Hostile::RunFolderLink,  Hostile::DamageRecord,  Hostile::DclLines,     Hostile::NameFolder,
    Hostile::DamageConditions, Hostile::InPlaceEdit, Hostile::CopiedOver,   Hostile::TouchChmod,
    Hostile::SpellingFolder, Hostile::Unreadable,    Hostile::LineEnds,     Hostile::Temporary,
    Hostile::WholePath};
const std::vector<Mode> kAgainModes = {Mode::Touchstone, Mode::SParam, Mode::NetList,
                                       Mode::Ansoft,     Mode::Mentor, Mode::Library,
                                       Mode::Cadence};

struct AgainStep : Command {
  RunSettings first, again;
  PersonStep person;
  // Between the two runs, in place of the person's step: the program folder copied, moved or
  // restored, and the program started there.
  std::optional<FolderMove> moved;
  explicit AgainStep(const Model& m) : person(m) {
    const Mode mode = *rc::gen::elementOf(kAgainModes);
    first = DrawSettings(mode);
    first.stopAt = 0;
    first.goOn = true;
    if (first.styles.empty()) first.styles.insert(*rc::gen::elementOf(Styles()));
    first.types = 15;
    first.overwrite = true;
    // A folder under the run's own log is drawn as often as three other kinds: the run again
    // then removes nothing, and names what it keeps. The roads of ownership are drawn often: a
    // same-size edit in place, a link, another part's file copied over one of the run's, a
    // file touched or its mode changed.
    std::vector<Hostile> kinds = kOverRunFiles;
    kinds.insert(kinds.end(), 2, Hostile::NameFolder);
    kinds.insert(kinds.end(), 3, Hostile::InPlaceEdit);
    kinds.insert(kinds.end(), 2, Hostile::Link);
    kinds.insert(kinds.end(), 2, Hostile::CopiedOver);
    kinds.insert(kinds.end(), 1, Hostile::TouchChmod);
    kinds.insert(kinds.end(), 2, Hostile::SpellingFolder);
    // An entry of its record named whole, as an earlier version wrote it: the run again must
    // take the file for its own.
    kinds.insert(kinds.end(), 3, Hostile::WholePath);
    person.kind = *rc::gen::elementOf(kinds);
    if (*rc::gen::weightedElement<bool>({{3, false}, {1, true}})) moved = *rc::gen::elementOf(kFolderMoves);
    person.ofRun = true;
    person.lastRun = true;
    again = first;
    // Now and then the run again walks one style fewer: the files of the style it leaves are
    // no concern of it.
    std::vector<int> drops = {-1, -1};
    for (int k = 0; k < static_cast<int>(first.styles.size()); ++k) drops.push_back(k);
    const int dropped = *rc::gen::elementOf(drops);
    if (first.styles.size() > 1 && dropped >= 0) {
      again.styles.erase(std::next(again.styles.begin(), dropped));
    }
    again.temperature = *rc::gen::element<std::string>("200", "150", "125", "-55");
    again.bias = *rc::gen::elementOf(kBiases);
    again.overwrite = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    // Now and then with a type box clear: the style list then offers fewer styles.
    again.types = *rc::gen::weightedElement<int>({{4, 15}, {1, 2}, {1, 9}, {1, 6}});
  }
  void checkPreconditions(const Model& m) const override {
    if (first.mode == Mode::Cadence) RC_PRE(m.touchstoneRun);
  }
  void apply(Model& m) const override {
    if (first.mode == Mode::Touchstone) m.touchstoneRun = true;
    m.modesRun.insert(first.mode);
  }
  void run(const Model& m, Sequence& q) const override {
    q.part = 1;
    DoRun(first, q);
    if (moved) {
      q.did.push_back("step " + std::to_string(q.step) + ": " + MoveProgramFolder(q, *moved));
    } else {
      person.run(m, q);
    }
    q.part = 2;
    DoRun(again, q);
    q.part = 0;
  }
  void show(std::ostream& os) const override {
    os << "again: " << Show(first) << "; ";
    if (moved) {
      os << "the program folder " << FolderMoveName(*moved);
    } else {
      person.show(os);
    }
    os << "; " << Show(again);
  }
};

// The program started with its folder named otherwise than plainly (LUNOR_APP_PATH), then a run,
// the folder copied, moved or restored (the program started there, named the same way), and the
// run again at another condition: the first run's files are the program's wherever the folder
// stands and however it is named.
struct SpellingStep : Command {
  Spelling spelling = Spelling::Slash;
  AgainStep again;
  explicit SpellingStep(const Model& m) : again(m) {
    spelling = *rc::gen::elementOf(kSpellings);
    if (!again.moved) again.moved = *rc::gen::elementOf(kFolderMoves);
  }
  void checkPreconditions(const Model& m) const override {
    RC_PRE(On("program-folder-spelled"));
    again.checkPreconditions(m);
  }
  void apply(Model& m) const override { again.apply(m); }
  void run(const Model& m, Sequence& q) const override {
    EndProgram();
    q.spelling = spelling;
    StartSpelled(q.root, q.at, q.spelling);
    PersonStepDone();
    q.did.push_back("step " + std::to_string(q.step) + ": the program started with its folder named " +
                    SpellingName(spelling) + " (" + Spelled(q.root, q.at, q.spelling) + ")");
    if (ReachAsked()) {
      q.cases.push_back({std::string("the program folder named ") + SpellingName(spelling), {}, "", "", true});
    }
    again.run(m, q);
  }
  void show(std::ostream& os) const override {
    os << "the program folder named " << SpellingName(spelling) << "; ";
    again.show(os);
  }
};

// A run killed part-way, at a random write or removal (after an earlier run whose files it may
// remove, now and then), and the next run of the mode: every file the killed run wrote is its
// own (recorded as it was written), removed or named by the next run as the rule says; what it
// left half-written is removed or named.
const std::vector<Mode> kKillModes = {Mode::Touchstone, Mode::SParam, Mode::NetList, Mode::Mentor,
                                      Mode::Library,    Mode::Cadence};
const std::vector<long> kKillAfter = {1, 2, 3, 5, 8, 13, 30};
const std::vector<long> kKillAtWrite = {12, 19, 27, 40, 60, 90};

// After a run killed with a file's bytes named in its record by a "placing" line and the file not
// yet in place: the person's file of exactly that size and other bytes under that name (over an
// earlier run's file of the name, or where none stood). The line names no file of the run's: the
// size alone proves nothing.
std::string SameSizeUnderPlacing(Sequence& q, Mode mode, int source) {
  const std::string record = RecordName(mode);
  if (record.empty() || KindAt(q.Ckts() + record) != Entry::File) return "nothing done (no record)";
  std::map<std::string, std::vector<std::string>> placings;  // by "CKTs/..." folder and name
  for (const std::string& line : LinesOf(ReadBytes(q.Ckts() + record))) {
    const std::vector<std::string> items = ItemsOf(line);
    if (items.size() != 9 || !StartsWith(items[1], "CKTs/")) continue;
    if (items[0] == "placing") placings[items[1] + items[2]] = items;
    if (items[0] == "file") placings.erase(items[1] + items[2]);
  }
  for (const auto& [key, items] : placings) {
    const std::string t = key.substr(5);
    const std::string path = q.Ckts() + t;
    const Entry::Kind k = KindAt(path);
    if ((k != Entry::File && !NothingAt(path)) || (k == Entry::File && Digest(ReadBytes(path)) == items[7])) continue;
    const std::size_t size = static_cast<std::size_t>(std::max(0L, std::atol(items[6].c_str())));
    std::string bytes = Measurement();
    while (bytes.size() < size) bytes += bytes;
    bytes.resize(size);
    if (size == 0 || Digest(bytes) == items[7]) continue;
    WriteBytes(path, bytes);
    q.personal[t] = "look-alike";
    // The name is one a run from the data files gives (the killed run was about to write it).
    if (source == 1) q.givenNames[FolderOf(t)].insert(FileName(t));
    PersonStepDone();
    if (ReachAsked()) q.cases.push_back({"a same-size file under a placing line", {t}, "", "", false});
    return "the person's file of " + items[6] + " bytes under " + t + ", which the killed run's placing line names";
  }
  return "nothing done (no placing line without its file)";
}

struct KillStep : Command {
  std::optional<RunSettings> earlier;
  RunSettings killed, next;
  long after = 1;
  bool atWrite = false;
  FileMoment moment = FileMoment::Recorded;
  bool sameSize = false;  // killed with a file named, not in place: the person's file of its size there
  explicit KillStep(const Model&) {
    const Mode mode = *rc::gen::elementOf(kKillModes);
    killed = DrawSettings(mode);
    killed.stopAt = 0;
    killed.goOn = true;
    if (killed.styles.empty()) killed.styles.insert(*rc::gen::elementOf(Styles()));
    killed.types = 15;
    killed.overwrite = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    if (*rc::gen::element(false, true)) {
      earlier = killed;
      earlier->temperature = "25";
      earlier->bias = "0";
      earlier->overwrite = true;
      killed.temperature = *rc::gen::element<std::string>("200", "150", "125", "-55");
    }
    after = *rc::gen::elementOf(kKillAfter);
    // Now and then killed at a write of the process instead, whatever the write.
    atWrite = *rc::gen::weightedElement<bool>({{3, false}, {1, true}}) && On("kill-at-rename") &&
              fs::exists("/usr/bin/strace");
    if (atWrite) after = *rc::gen::elementOf(kKillAtWrite);
    // Now and then within its file step: its bytes named in the record and the file not yet in
    // place (an earlier run's file of the name, at another condition, may stand there), or the
    // file in place and its record line not yet added.
    if (!atWrite) {
      moment = *rc::gen::weightedElement<FileMoment>(
          {{4, FileMoment::Recorded}, {2, FileMoment::Named}, {1, FileMoment::Placed}});
      sameSize = moment == FileMoment::Named && *rc::gen::weightedElement<bool>({{1, false}, {2, true}});
      // Killed at its first file, so that the kill comes before the run ends.
      if (sameSize) after = 1;
    }
    next = killed;
    next.temperature = *rc::gen::element<std::string>("200", "150", "125", "-55", "25");
    next.bias = *rc::gen::elementOf(kBiases);
    next.overwrite = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    // Over the person's file of the size a placing line names: the next run, at a condition at
    // which few parts get a file, overwrites its own files and names what it leaves, so that it
    // says whose that file is.
    if (sameSize) {
      next.overwrite = true;
      next.temperature = killed.temperature == "200" ? "150" : "200";
    }
  }
  void checkPreconditions(const Model& m) const override {
    if (killed.mode == Mode::Cadence) RC_PRE(m.touchstoneRun);
  }
  void apply(Model& m) const override {
    if (killed.mode == Mode::Touchstone) m.touchstoneRun = true;
    m.modesRun.insert(killed.mode);
  }
  void run(const Model&, Sequence& q) const override {
    q.part = 1;
    if (earlier) {
      DoRun(*earlier, q);
      ++q.part;
    }
    KilledRun(killed, after, q, atWrite, moment);
    if (sameSize) q.did.push_back("step " + std::to_string(q.step) + ": " + SameSizeUnderPlacing(q, killed.mode, killed.source));
    ++q.part;
    DoRun(next, q);
    q.part = 0;
  }
  void show(std::ostream& os) const override {
    os << "killed: " << (earlier ? Show(*earlier) + "; " : std::string()) << Show(killed)
       << (atWrite ? ", killed at its write " : MomentName(moment)) << after
       << (sameSize ? "; the person's file of the same size under its placing line" : "") << "; " << Show(next);
  }
};

// A Cadence run over an earlier Cadence library in its own folder: a Touchstone run, a Cadence
// run, the person's step over its files (or the program folder moved), a Touchstone run of the
// same styles at another condition (fewer of their parts get a model), and the Cadence run again
// over what the first left.
struct CadenceAgainStep : Command {
  RunSettings list, first, list2, again;
  PersonStep person;
  std::optional<FolderMove> moved;
  explicit CadenceAgainStep(const Model& m) : person(m) {
    list = DrawSettings(Mode::Touchstone);
    if (list.styles.empty()) list.styles.insert(*rc::gen::elementOf(Styles()));
    list.types = 15;
    list.newList = true;
    list.stopAt = 0;
    list.temperature = "25";
    list.bias = "0";
    first = DrawSettings(Mode::Cadence);
    first.source = list.source;
    first.styles = list.styles;
    first.stopAt = 0;
    first.goOn = true;
    first.overwrite = true;
    // Among them the list given other line ends (the Cadence run again reads it as it stands)
    // and a folder of another spelling where the Cadence run's is missing.
    person.kind = *rc::gen::elementOf(std::vector<Hostile>{
        Hostile::InPlaceEdit, Hostile::CopiedOver, Hostile::Link, Hostile::TouchChmod,
        Hostile::LookAlike, Hostile::OtherSpelling, Hostile::DamageRecord, Hostile::Unreadable,
        Hostile::LineEnds, Hostile::SpellingFolder, Hostile::WholePath, Hostile::Temporary});
    person.ofRun = true;
    person.lastRun = true;
    if (*rc::gen::weightedElement<bool>({{3, false}, {1, true}})) moved = *rc::gen::elementOf(kFolderMoves);
    list2 = list;
    list2.temperature = *rc::gen::element<std::string>("200", "150", "125", "-55");
    list2.bias = *rc::gen::elementOf(kBiases);
    again = first;
    again.overwrite = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    // Now and then the run again is stopped part-way: what it says it left is read against the
    // files, over an earlier library.
    if (*rc::gen::weightedElement<bool>({{2, false}, {1, true}})) {
      again.stopAt = *rc::gen::elementOf(kStopAt);
      again.stopByEsc = *rc::gen::element(false, true);
      again.stopYes = true;
    }
  }
  void apply(Model& m) const override {
    m.touchstoneRun = true;
    m.modesRun.insert(Mode::Touchstone);
    m.modesRun.insert(Mode::Cadence);
  }
  void run(const Model& m, Sequence& q) const override {
    q.part = 1;
    DoRun(list, q);
    q.part = 2;
    DoRun(first, q);
    if (moved) {
      q.did.push_back("step " + std::to_string(q.step) + ": " + MoveProgramFolder(q, *moved));
    } else {
      person.run(m, q);
    }
    q.part = 3;
    // A list given other line ends is read by the Cadence run as the person left it.
    if (moved || person.kind != Hostile::LineEnds) DoRun(list2, q);
    q.part = 4;
    DoRun(again, q);
    q.part = 0;
  }
  void show(std::ostream& os) const override {
    os << "Cadence again: " << Show(list) << "; " << Show(first) << "; ";
    if (moved) {
      os << "the program folder " << FolderMoveName(*moved);
    } else {
      person.show(os);
    }
    if (moved || person.kind != Hostile::LineEnds) os << "; " << Show(list2);
    os << "; " << Show(again);
  }
};

// ---- The same run on a fresh folder

struct Fresh {
  Tree before, after;
  std::vector<Said> said;
  bool went = false;
  AtGo at;
  bool capitals = false;  // part numbers typed in lower case were written in capitals for it
};

// A Touchstone part list, or one kept under its name with the time, or the person's copy.
bool IsListName(const std::string& ckRel) {
  return FolderOf(ckRel).empty() && StartsWith(ckRel, "Touchstone_") && EndsWith(ckRel, ".Dat");
}

// A text with every line ended by CR LF.
std::string CrLfLines(const std::string& text) {
  std::string out;
  for (const std::string& line : LinesOf(text)) out += line + "\r\n";
  return out;
}


// The run made again in a program started afresh in a copy of the program folder (and the
// folder beside it) as they stood before the run, less the program's memory of earlier runs and
// its settings.
Fresh FreshRun(const RunSeen& r) {
  Fresh f;
  const std::string program = r.real + "/";
  MakeFromTree(r.rootBefore, HereRoot(), FreshRoot(), [&](const std::string& rel, const Entry& e) {
    if (rel == program + "settings.ini") return true;
    return e.kind == Entry::File && StartsWith(rel, program + "CKTs/") &&
           IsMemory(rel.substr(program.size() + 5));
  });
  const std::string folder = FreshRoot() + "/" + r.at;
  const std::string ckts = folder + "/CKTs/";
  // A list of CR-only or LF line ends is read as the same list of CR LF ones: the fresh run reads
  // that, and makes what a run of such a list must make.
  for (const auto& [rel, e] : r.before) {
    if (e.kind == Entry::File && e.large < 0 && IsListName(rel) && CrLfLines(e.Bytes()) != e.Bytes()) {
      WriteBytes(ckts + rel, CrLfLines(e.Bytes()));
    }
  }
  // A part number typed in lower case is read as the command line reads it, and one typed in
  // another letter case than the catalogue's takes the catalogue's spelling: the fresh run reads
  // it as the catalogue spells it (in capitals, or "W612D107M010AH6x10"), and makes what a run of
  // it must make.
  if (r.source == 0 && KindAt(ckts + "Part List.xlsx") == Entry::File) {
    std::vector<Edit> capitals;
    const std::string sheet = SheetOf(r.settings.mode);
    if (const auto blocks = r.layout.find(sheet); blocks != r.layout.end()) {
      for (const Block& b : blocks->second) {
        // A style written in lower case in the index is read as in capitals.
        if (b.lowerIndex) capitals.push_back({sheet, b.indexRow, b.style, 9});
        for (std::size_t k = 0; k < b.rows.size(); ++k) {
          const std::string spelled = OwnSpelling(b, b.rows[k]);
          if (!spelled.empty() && spelled != b.rows[k]) {
            capitals.push_back({sheet, b.first + static_cast<int>(k), spelled});
          }
        }
      }
    }
    ApplyEdits(ckts + "Part List.xlsx", capitals);
    f.capitals = !capitals.empty();
  }
  StartSpelled(FreshRoot(), r.at, r.spelling);
  f.before = ListTree(folder + "/CKTs/", true);
  RunSettings s = r.settings;
  s.goOn = true;  // the fresh run reads the list it was given
  // Esc answered No lets the run go on to its end, as a run nobody stopped.
  if (s.stopByEsc && !s.stopYes) s.stopAt = 0;
  theHost->answers = s;
  theHost->said.clear();
  f.went = RunThroughTheWindow(s, folder, f.at);
  f.said = theHost->said;
  f.after = ListTree(folder + "/CKTs/", true);
  EndProgram();
  return f;
}

// ---- The checks after the sequence

// Cells by "Book.xlsx!Sheet!A9", each value as the reader prints it ("'C0805C471K4RAC'", "25").
using Cells = std::map<std::string, std::string>;

// The text of a cell's value as the reader prints it: a text without its quotes.
std::string CellText(const std::string& v) {
  if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

struct Checker {
  Sequence& q;
  std::vector<std::string>& failures;
  void Fail(const RunSeen& r, const std::string& kind, const std::string& what) {
    if (!On(kind)) return;
    failures.push_back("step " + std::to_string(r.step) +
                       (r.part ? "." + std::to_string(r.part) : std::string()) + " (" + r.shown +
                       "): " + kind + ": " + what);
  }
};

std::string AllSaid(const std::vector<Said>& said) {
  std::string out;
  for (const Said& s : said) out += " [" + s.title + ": " + s.text + "]";
  return out;
}
std::string AllText(const std::vector<Said>& said) {
  std::string out;
  for (const Said& s : said) out += s.text + "\r\n\r\n";
  return out;
}


// The same entry in the folder of the sequence and a fresh one: a link's target read in its own
// folder.
bool SameEntry(const Entry& a, const Entry& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == Entry::File) return a.Bytes() == b.Bytes();
  if (a.kind == Entry::Link) {
    return Replaced(a.target, HereRoot(), "<root>") == Replaced(b.target, FreshRoot(), "<root>");
  }
  return true;
}

// An entry as it was: of the same kind, bytes, target and, for a file, stamp.
bool Unchanged(const Entry* before, const Entry* after) {
  if (!before || !after) return before == after;
  return before->SameAs(*after) && (before->kind != Entry::File || before->stamp == after->stamp);
}

// Whether a run wrote the file: there after the run, new or written again.
bool Wrote(const Tree& before, const Tree& after, const std::string& p) {
  const Entry* a = Get(after, p);
  if (!a || a->kind != Entry::File) return false;
  const Entry* b = Get(before, p);
  return !b || b->kind != Entry::File || !(b->stamp == a->stamp);
}

// Whether a folder, or a link that leads to one, stands under the path (in a listing through
// links).
bool FolderIn(const Tree& t, const std::string& p) {
  const Entry* e = Get(t, p);
  if (!e) return false;
  if (e->kind == Entry::Folder) return true;
  if (e->kind != Entry::Link) return false;
  const auto below = t.lower_bound(p + "/");
  return below != t.end() && StartsWith(below->first, p + "/");
}

// A path under the root with the links of a listing followed (links into the root only).
std::string Resolved(const Tree& t, std::string rel) {
  for (int round = 0; round < 8; ++round) {
    bool changed = false;
    std::size_t at = 0;
    while (!changed) {
      const std::size_t slash = rel.find('/', at);
      const std::string prefix = rel.substr(0, slash);
      const Entry* e = Get(t, prefix);
      if (e && e->kind == Entry::Link && StartsWith(e->target, HereRoot() + "/")) {
        rel = e->target.substr(HereRoot().size() + 1) + (slash == std::string::npos ? "" : rel.substr(slash));
        changed = true;
      }
      if (slash == std::string::npos) break;
      at = slash + 1;
    }
    if (!changed) break;
  }
  return rel;
}

// The real place of the folders the run writes into, under the root ("beside/archive_3").
std::set<std::string> RunFolderPlaces(const RunSeen& r) {
  std::set<std::string> out;
  if (!r.went || r.output.empty()) return out;
  for (const Tree* t : {&r.rootBefore, &r.rootAfter}) {
    for (const char* sub : {"", "/HiVolt", "/HiTemp"}) {
      out.insert(Resolved(*t, r.at + "/" + r.output + sub));
    }
  }
  return out;
}

// Rule "outside": nothing outside the run's folders changes, in the program folder or beside it.
void CheckOutside(Checker& c, const RunSeen& r) {
  const std::set<std::string> places = RunFolderPlaces(r);
  std::set<std::string> names;
  for (const Tree* t : {&r.rootBefore, &r.rootAfter}) {
    for (const auto& [p, e] : *t) names.insert(p);
  }
  int told = 0;
  for (const std::string& p : names) {
    if (p == r.real + "/settings.ini") continue;
    if (StartsWith(p, r.real + "/CKTs/") && InRunFolders(r, p.substr(r.real.size() + 6))) continue;
    // What killed runs left half-written anywhere in CKTs, which Go clears.
    if (StartsWith(p, r.real + "/CKTs/") && IsTemporaryOf(p, r.deadProcesses)) continue;
    bool inPlace = false;
    for (const std::string& place : places) inPlace = inPlace || p == place || StartsWith(p, place + "/");
    if (inPlace) continue;
    const Entry* b = Get(r.rootBefore, p);
    const Entry* a = Get(r.rootAfter, p);
    if (Unchanged(b, a)) continue;
    // An empty folder of the mode's own, under exactly its name, made where the person took the
    // mode's folder away (the run's path question makes the folders of both its sources).
    const std::string modeFolder = r.real + "/CKTs/" + ModeFolder(r.settings.mode);
    if (!b && a && a->kind == Entry::Folder && r.went &&
        StartsWith(r.real + "/CKTs/" + OutRel(r), p + "/")) {
      continue;  // a folder on the way to the run's own, made with it
    }
    if (!b && a && a->kind == Entry::Folder && r.went &&
        (p == modeFolder || StartsWith(p, modeFolder + "/"))) {
      bool empty = true;
      for (const auto& [q, e] : r.rootAfter) empty = empty && !StartsWith(q, p + "/");
      if (empty) continue;
    }
    if (!a && LookAlikeTemporary(p)) {
      c.Fail(r, "temporary-look-alike", "the person's " + p + ", named like a temporary, is gone");
    } else if (told++ < 3) {
      c.Fail(r, "outside", p + " outside the run's folders " +
                               (!b ? "was made" : !a ? "is gone" : "was changed"));
    }
  }
}

// The messages without what depends on the program's memory of earlier runs: the notes of the
// files under the run's names, those of its records and of the list it read, and the questions
// about the list; a message left with nothing else is none. Paths read in their own folder.
std::vector<std::string> MessagesAsFresh(const std::vector<Said>& said, const std::string& root) {
  std::vector<std::string> out;
  for (const Said& m : said) {
    if (m.title == "Touchstone part list of another condition" ||
        m.title == "Not the last Touchstone part list" || m.text == kEscQuestion) {
      continue;
    }
    std::string text;
    for (const std::string& p : Paragraphs(m.text)) {
      const std::vector<std::string> lines = LinesOf(p);
      const bool note = !lines.empty() && KindOfNote(lines[0]) != NoteKind::Other;
      const bool memory = Has(p, "Conditions.Dat]") || Has(p, "_Written.Dat]") ||
                          StartsWith(p, "This Cadence run read ");
      if (!note && !memory) text += (text.empty() ? "" : "\r\n\r\n") + p;
    }
    if (vb::Trim(Replaced(Replaced(text, "\r", ""), "\n", "")).empty()) continue;
    out.push_back(m.title + ": " + Replaced(text, root, "<root>"));
  }
  return out;
}

// Rule "messages-as-fresh".
void CheckMessages(Checker& c, const RunSeen& r, const Fresh& f) {
  std::vector<std::string> here = MessagesAsFresh(r.said, HereRoot());
  std::vector<std::string> there = MessagesAsFresh(f.said, FreshRoot());
  // A row is named as its cell holds it: as typed here, as the catalogue spells it on the fresh
  // folder.
  if (f.capitals) {
    for (std::string& m : here) m = Upper(m);
    for (std::string& m : there) m = Upper(m);
  }
  if (here == there) return;
  std::string a, b;
  for (const auto& x : here) a += "[" + x + "]";
  for (const auto& x : there) b += "[" + x + "]";
  c.Fail(r, "messages-as-fresh", "here " + a + " against a fresh folder's " + b);
}

// Rule "esc-asks": Esc during a run asks before it stops it (a stray key must not end a run).
void CheckEscAsks(Checker& c, const RunSeen& r) {
  if (!r.stopPressed || !r.settings.stopByEsc) return;
  for (const Said& m : r.said) {
    if (m.text == kEscQuestion) return;
  }
  c.Fail(r, "esc-asks", "Esc during the run did not ask before it stopped it" + AllSaid(r.said));
}

// Rule "run-error": no run ends in an error: what a person left in the folders is handled.
void CheckNoError(Checker& c, const RunSeen& r) {
  for (const Said& m : r.said) {
    if (StartsWith(m.text, "The run stopped: ")) c.Fail(r, "run-error", m.text);
  }
}

std::string SourceList(int source) {
  return std::string("Touchstone_") + (source ? "Seed" : "PartList") + ".Dat";
}

// Whether the run reads its list: Cadence and Linear runs, but a Cadence run given no style.
bool ReadsList(const RunSeen& r) {
  const Mode m = r.settings.mode;
  // The Cadence form from the workbook with no list chosen asks for one and reads none.
  if (m == Mode::Cadence && r.source == 0 && r.listRead.empty()) return false;
  return (m == Mode::Cadence && !r.walked.empty()) || m == Mode::Linear;
}

// Rules "question-...": a Cadence or Linear run asks before it reads a list other than the one
// the last Touchstone run of its source wrote, one of unknown condition, one made at another
// condition or over another sweep than that run, or one a stopped run left; else it asks
// nothing. Rule "list-read-named": the Cadence run from the workbook names the list it read.
void CheckQuestion(Checker& c, const RunSeen& r) {
  const bool asked = AskedAboutList(r);
  if (!ReadsList(r)) {
    if (asked) c.Fail(r, "question-other-condition", "a run that reads no list asked about it" + AllSaid(r.said));
    return;
  }
  // No list there to read: the run says the file is missing and asks nothing about it.
  const Entry* listEntry = Get(r.before, r.listRead);
  if (!listEntry || listEntry->kind != Entry::File) {
    if (asked) c.Fail(r, "question-other-condition", "asked about a list that is not there" + AllSaid(r.said));
    return;
  }
  const bool usable = OwnFileUsable(r.before, "Conditions.Dat");
  bool cut = false;
  const Condition list = usable ? ListCondition(r.conditions, r.before, r.listRead, &cut) : Condition{};
  const auto lastIt = r.conditions.lastRun.find(r.source);
  const Condition last = usable && lastIt != r.conditions.lastRun.end() ? lastIt->second : Condition{};
  const std::string own = SourceList(r.source);
  const bool other = r.listRead != own;
  const bool expected = other || cut || !list.Same(last);
  std::string text;
  for (const Said& m : r.said) {
    if (m.title == "Touchstone part list of another condition" ||
        m.title == "Not the last Touchstone part list") {
      text += m.text;
    }
  }
  const std::string what = " (list " + r.listRead + (list.known ? " at " + list.Text() : " of no known condition") +
                           (cut ? ", cut short" : "") + "; last run " +
                           (last.known ? last.Text() : "not known") + ")" + AllSaid(r.said);
  if (asked && !expected) {
    c.Fail(r, list.typed != last.typed ? "question-fractional-temperature" : "question-other-condition",
           "asked about a list of the last run's condition" + what);
  } else if (!asked && expected) {
    c.Fail(r, other ? "question-other-list" : cut ? "question-cut-short"
                      : list.SameModels(last) ? "question-other-sweep" : "question-other-condition",
           "did not ask" + what);
  } else if (asked && other && (!Has(text, r.listRead) || !Has(text, own))) {
    c.Fail(r, "question-other-list", "the question does not name both lists" + what);
  } else if (asked && cut && !Has(text, "was left by a Touchstone run that was stopped part-way")) {
    c.Fail(r, "question-cut-short", "the question does not say the list was cut short" + what);
  }
  if (r.settings.mode == Mode::Cadence && r.source == 0) {
    if (!r.listEntries.empty() && r.listRead != r.listEntries.back()) {
      c.Fail(r, "list-read-named", "the form chose " + r.listRead + ", not its last entry " +
                                       r.listEntries.back());
    }
    if (Cancelled(r)) return;
    const std::string note = "This Cadence run read CKTs/" + r.listRead +
                             (list.known ? ", made at " + list.Text()
                                         : ", of an unrecorded temperature and bias") +
                             (cut ? ", left by a Touchstone run that was stopped part-way" : "") + ".";
    bool found = false;
    for (const Said& m : r.said) {
      for (const std::string& p : Paragraphs(m.text)) found = found || p == note;
    }
    if (!found) c.Fail(r, "list-read-named", "no note \"" + note + "\"" + AllSaid(r.said));
  }
}

// Rule "cancel-makes-nothing": the question is all the run says, and nothing is made.
void CheckCancelled(Checker& c, const RunSeen& r) {
  if (r.said.size() != 1) c.Fail(r, "cancel-makes-nothing", "said more than its question" + AllSaid(r.said));
  std::set<std::string> names;
  for (const Tree* t : {&r.rootBefore, &r.rootAfter}) {
    for (const auto& [p, e] : *t) names.insert(p);
  }
  // The folders its path question made before Go are the person's answer to that question.
  bool pathAsked = false;
  for (const Said& m : r.beforeGo) pathAsked = pathAsked || m.title == "Path does not exist!";
  const std::string output = r.at + "/" + r.output + "/";
  for (const std::string& p : names) {
    if (p == r.real + "/settings.ini") continue;
    const Entry* made = Get(r.rootAfter, p);
    if (pathAsked && !Get(r.rootBefore, p) && made && made->kind == Entry::Folder &&
        StartsWith(output, p + "/")) {
      continue;
    }
    if (!Unchanged(Get(r.rootBefore, p), Get(r.rootAfter, p))) {
      if (LookAlikeTemporary(p) && !Get(r.rootAfter, p)) {
        c.Fail(r, "temporary-look-alike", "the person's " + p + ", named like a temporary, is gone");
        continue;
      }
      c.Fail(r, "cancel-makes-nothing", p + " was made or changed after Cancel");
      return;
    }
  }
}

// The Cadence library a recorded file belongs to: its own for a DCL or DML file, else the one
// the record knows ("" none known).
std::string GroupOf(const RunSeen& r, const std::string& p, const WrittenByRun& w) {
  const std::string out = OutRel(r);
  if (!w.group.empty()) return w.group;
  const std::string n = Lower(p);
  if ((EndsWith(n, ".dml") || EndsWith(n, ".dcl")) && StartsWith(p, out + "/")) {
    return p.substr(out.size() + 1, p.size() - out.size() - 5) + ".dml";
  }
  return "";
}

// The part numbers on the rows of a run from the workbook: each in its own style's block of a
// style the run walked (lower case, letters and digits only). `sure`: only rows the run surely
// reads, not those whose pieces (column E) or whose block's first row (column K) the person
// damaged.
std::set<std::string> WalkedRows(const RunSeen& r, const Cells& before, bool sure) {
  std::set<std::string> out;
  const std::string sheet = SheetOf(r.settings.mode);
  const auto blocks = r.layout.find(sheet);
  if (blocks == r.layout.end()) return out;
  for (const Block& b : blocks->second) {
    bool walked = false;
    for (const std::string& st : r.walked) walked = walked || StyleKey(st) == b.style;
    if (!walked || (sure && b.damagedIndex)) continue;
    for (int row = b.first; row < b.first + b.capacity; ++row) {
      if (sure && b.damagedPieces.count(row - b.first)) continue;
      const auto cell = before.find("Part List.xlsx!" + sheet + "!A" + std::to_string(row));
      if (cell == before.end() || !StartsWith(Upper(vb::Trim(CellText(cell->second))), b.style)) {
        continue;
      }
      std::string pn;
      for (char ch : CellText(cell->second)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) pn += static_cast<char>(std::tolower(ch));
      }
      out.insert(pn);
    }
  }
  return out;
}

// Whether a recorded file is of what the run answers for: of a part it walked (a style of the run
// from the data files; a row of its style's block from the workbook), a library of a style it
// walked, a Cadence file of a library of its styles and ticked dielectrics in its three
// folders; and the run did not write it again. `strict`: the Cadence library must be known.
bool InScope(const RunSeen& r, const Fresh& f, const Cells& cellsBefore, const std::string& p,
             const WrittenByRun& w, bool strict) {
  const Mode m = r.settings.mode;
  const std::string out = OutRel(r);
  if (out.empty() || !StartsWith(p, out + "/")) return false;
  if (Wrote(f.before, f.after, p)) return false;
  const std::string folder = FolderOf(p);
  if (PerPart(m)) {
    if (folder != out || !OfStyles(r.walked, p)) return false;
    if (r.source == 1) return true;
    std::string stem;
    for (char ch : Lower(Stem(p))) {
      if (std::isalnum(static_cast<unsigned char>(ch))) stem += ch;
    }
    if (StartsWith(stem, "lunor")) stem = stem.substr(5);
    for (const std::string& pn : WalkedRows(r, cellsBefore, strict)) {
      if (pn.size() > 4 && StartsWith(stem, pn)) return true;
    }
    return false;
  }
  if (m == Mode::Library) {
    return folder == out && OfStyles(r.walked, p) && EndsWith(Lower(p), "-netlist.lib");
  }
  if (m == Mode::Cadence) {
    if (folder != out && folder != out + "/HiVolt" && folder != out + "/HiTemp") return false;
    const std::string group = GroupOf(r, p, w);
    if (group.empty()) return !strict && OfStyles(r.walked, p);
    // A style whose first row the workbook's index no longer gives is passed over: the run
    // walks nothing of it.
    std::set<std::string> walked = r.walked;
    if (r.source == 0) {
      if (const auto blocks = r.layout.find(SheetOf(m)); blocks != r.layout.end()) {
        for (const Block& b : blocks->second) {
          if (!b.damagedIndex) continue;
          std::erase_if(walked, [&b](const std::string& st) { return StyleKey(st) == b.style; });
        }
      }
    }
    const int box = CadenceBox(group);
    int ticked = r.dielectrics >= 0 ? r.dielectrics : r.settings.dielectrics;
    // A pass that begins with a film style (no chip style before it) takes every film
    // library: the boxes are the chip dielectrics'. A film pass after a chip pass keeps the
    // chip pass's boxes.
    const std::string g = Lower(FileName(group));
    const bool film = StartsWith(g, "cap_lunor_film_") || StartsWith(g, "cap_lunor_paper");
    bool chipWalked = false;
    for (const std::string& st : walked) chipWalked = chipWalked || IsChipStyle(st);
    if (film && !chipWalked) ticked = 15;
    return box >= 0 && ((ticked >> box) & 1) && OfStyles(walked, group);
  }
  return false;
}

// Whether the folder of a recorded file now leads elsewhere than where the run wrote it.
bool FolderMoved(const RunSeen& r, const std::string& p, const WrittenByRun& w) {
  const std::string now = Resolved(r.rootBefore, r.at + "/CKTs/" + FolderOf(p));
  const std::string program = Resolved(r.rootBefore, r.at);
  return RelativeToProgram(HereRoot() + "/" + now, HereRoot() + "/" + program) != w.realFolder;
}

// The rules of the files under a run's names (the one rule of what is the run's own, held
// against the test's record): "removed-only-own", "removed-named", "earlier-part-files",
// "earlier-libraries", "earlier-cadence-files", "earlier-named-true", "left-alone-true",
// "earlier-files-log".
void CheckEarlier(Checker& c, const RunSeen& r, const Fresh& f, const Cells& cellsBefore) {
  const RunSettings& s = r.settings;
  const Mode m = s.mode;
  const std::string record = RecordName(m);
  const std::string log = EarlierLogName(m, r.source);
  // The log is added to where a file stands, and starts afresh in place of a link (a run's file
  // never writes through a link under its name); a FIFO under its name is never replaced.
  const Entry* logBefore = log.empty() ? nullptr : Get(r.before, log);
  const bool logWritable =
      !log.empty() && (!logBefore || logBefore->kind == Entry::File || logBefore->kind == Entry::Link);
  const bool recordReadable = !record.empty() && OwnFileUsable(r.before, record);
  const bool effective = s.overwrite || WritesEveryFile(m, r.source);
  const std::string ckts = HereRoot() + "/" + r.at + "/CKTs/";
  const Condition runCondition =
      m == Mode::Cadence
          ? (!OwnFileUsable(r.before, "Conditions.Dat") ? Condition{}
                                                         : ListCondition(r.conditions, r.before, r.listRead))
          : ConditionOf(s);
  const std::vector<Note> notes = NotesOf(r.said);
  // What the run added to its log of earlier files.
  std::string logAdded;
  if (const Entry* a = Get(r.after, log); a && a->kind == Entry::File) {
    const Entry* b = Get(r.before, log);
    const std::string was = b && b->kind == Entry::File ? b->Bytes() : std::string();
    if (!StartsWith(a->Bytes(), was)) {
      c.Fail(r, "earlier-files-log", log + " was not added to: what it held is changed");
    } else {
      logAdded = a->Bytes().substr(was.size());
    }
  }
  std::map<NoteKind, std::set<std::string>> named;
  for (const Note& n : notes) {
    for (const std::string& line : n.lines) {
      named[n.kind].insert(NamedPath(r, SplitNoteLine(n.kind, line).first, ckts));
    }
  }
  // A note names up to 30 files in the message; only those past them are named in the log alone.
  std::map<NoteKind, bool> longNote;
  for (const Note& n : notes) longNote[n.kind] = longNote[n.kind] || n.more > 0;
  const auto namedInLog = [&](const std::string& p, NoteKind kind) {
    if (!longNote[kind]) return false;
    const std::string shown = StartsWith(p, OutRel(r) + "/") ? p.substr(OutRel(r).size() + 1) : "CKTs/" + p;
    return Has(logAdded, "\r\n" + shown + ", made at ");
  };
  const auto why = [&](const std::string& p) -> std::string {
    const auto it = r.record.find(p);
    if (it == r.record.end()) return "no run wrote it";
    const WrittenByRun& w = it->second;
    if (w.record != record) return "a run of another mode wrote it (" + w.record + ")";
    if (w.unrecorded) return "no record names it any more";
    const Entry* b = Get(r.before, p);
    if (!b || b->kind != Entry::File) return "it is no regular file";
    if (!StillWritten(b, w)) return "its bytes are not those the run wrote";
    if (FolderMoved(r, p, w)) return "its folder now leads elsewhere";
    if (!effective) return "\"Overwrite existing files in path\" is clear";
    if (!logWritable) return "its log of earlier files cannot be written";
    if (!recordReadable) return "the record cannot be read";
    if (!InScope(r, f, cellsBefore, p, w, false)) return "the run does not answer for it";
    return "";
  };
  // Each removal is of a file the record allows, and named.
  for (const auto& [p, e] : r.before) {
    if (Get(r.after, p) || !InRunFolders(r, p) || IsMemory(p) || IsTemporaryOf(p, r.deadProcesses)) continue;
    if (LookAlikeTemporary(p)) {
      c.Fail(r, "temporary-look-alike", "the person's " + p + ", named like a temporary, was removed");
      continue;
    }
    if (!Get(f.after, p)) {
      // A fresh run removed it too: only a stopped Cadence pass removes its own files.
      if (!(m == Mode::Cadence && StopTaken(r))) {
        c.Fail(r, "removed-only-own", p + " was removed (a fresh run removed it too)" + AllSaid(r.said));
      }
      continue;
    }
    const std::string no = e.kind == Entry::File ? why(p) : "it is no regular file";
    if (!no.empty()) {
      c.Fail(r, "removed-only-own", p + " was removed: " + no + AllSaid(r.said).substr(0, 2000));
    } else if (!named[NoteKind::Removed].count(p) && !namedInLog(p, NoteKind::Removed)) {
      c.Fail(r, "removed-named", p + " was removed without a word" + AllSaid(r.said).substr(0, 2000));
    }
  }
  // Each earlier file of the run's own is removed (Overwrite ticked) or kept and named.
  if (recordReadable && !StopTaken(r)) {
    const std::string kind = m == Mode::Library ? "earlier-libraries"
                             : m == Mode::Cadence ? "earlier-cadence-files"
                                                  : "earlier-part-files";
    for (const auto& [p, w] : r.record) {
      if (w.record != record || w.unrecorded) continue;
      const Entry* b = Get(r.before, p);
      if (!StillWritten(b, w) || FolderMoved(r, p, w)) continue;
      if (!InScope(r, f, cellsBefore, p, w, true)) continue;
      const Entry* a = Get(r.after, p);
      if (effective && logWritable) {
        if (a) c.Fail(r, kind, "the earlier " + p + " stays with Overwrite ticked" + AllSaid(r.said).substr(0, 2000));
        continue;
      }
      if (!Unchanged(b, a)) {
        c.Fail(r, kind, "the earlier " + p + " was changed or removed, where it is kept");
        continue;
      }
      if (effective) {
        if (!named[NoteKind::KeptNoLog].count(p)) {
          c.Fail(r, kind, "the earlier " + p + " is kept, its log not written, without a word");
        }
      } else if (PerPart(m)) {
        if (w.condition.Text() != runCondition.Text() && !named[NoteKind::KeptOther].count(p) &&
            !namedInLog(p, NoteKind::KeptOther)) {
          c.Fail(r, kind, "the earlier " + p + " of " + w.condition.Text() + " is kept without a word" +
                              AllSaid(r.said).substr(0, 2000));
        }
      } else if (!named[NoteKind::KeptClear].count(p) && !namedInLog(p, NoteKind::KeptClear)) {
        c.Fail(r, kind, "the earlier " + p + " is kept without a word" + AllSaid(r.said).substr(0, 2000));
      }
    }
  }
  // Rule "earlier-cadence-unrecorded": a device file an earlier Cadence run wrote, of a library
  // the run answers for, that no record names any more (its line damaged, the record gone) and
  // that the run does not write again, is named as left alone: no run of this mode recorded
  // writing it.
  if (m == Mode::Cadence && recordReadable && !StopTaken(r) && !longNote[NoteKind::LeftAlone]) {
    for (const auto& [p, w] : r.record) {
      if (w.record != record || !w.unrecorded || !EndsWith(p, ".txt") || FileName(p) != Lower(FileName(p))) continue;
      const Entry* b = Get(r.before, p);
      if (!b || b->kind != Entry::File || !StillWritten(b, w) || Wrote(r.before, r.after, p)) continue;
      if (!InScope(r, f, cellsBefore, p, w, true)) continue;
      if (!named[NoteKind::LeftAlone].count(p)) {
        c.Fail(r, "earlier-cadence-unrecorded", "the device file " + p + " of " + w.group +
                                                    ", which no record names, is not named" +
                                                    AllSaid(r.said).substr(0, 1500));
      }
    }
  }
  // What the notes say of each file is true.
  for (const Note& n : notes) {
    for (const std::string& line : n.lines) {
      const auto [name, rest] = SplitNoteLine(n.kind, line);
      const std::string p = NamedPath(r, name, ckts);
      const Entry* b = Get(r.before, p);
      const Entry* a = Get(r.after, p);
      const auto it = r.record.find(p);
      const WrittenByRun* w = it == r.record.end() ? nullptr : &it->second;
      const bool own = w && w->record == record && !w->unrecorded;
      if (n.kind == NoteKind::LeftAlone) {
        const std::string spelling = "another spelling of ";
        bool right = false;
        if (StartsWith(rest, spelling)) {
          const std::string exact = FolderOf(p) + "/" + rest.substr(spelling.size());
          right = !Get(r.before, exact) && b && Lower(FileName(p)) == Lower(FileName(exact)) &&
                  FileName(p) != FileName(exact);
        } else if (rest == "a link") {
          right = b && b->kind == Entry::Link;
        } else if (rest == "a folder") {
          right = b && b->kind == Entry::Folder;
        } else if (rest == "no regular file") {
          right = b && b->kind == Entry::Other;
        } else if (rest == "no run of this mode recorded writing it") {
          right = b && b->kind == Entry::File && !own;
        } else if (rest == "changed since a run wrote it") {
          right = b && b->kind == Entry::File && own && !StillWritten(b, *w);
        } else if (rest == "its folder now leads elsewhere") {
          right = b && b->kind == Entry::File && own && FolderMoved(r, p, *w);
        }
        if (!right) {
          c.Fail(r, "left-alone-true", "names " + name + " (" + rest + ")" +
                                           (b ? "" : ", which was not there") +
                                           (own ? ", a file the record names" : "") +
                                           (own && !StillWritten(b, *w) ? ", changed since" : ""));
        } else if (a ? !Unchanged(b, a) : true) {
          c.Fail(r, "left-alone-true", "says " + name + " was left alone, yet it " +
                                           (a ? "changed" : "is gone"));
        }
        continue;
      }
      std::string wrong;
      if (Has(rest, " (not removed: ")) {
        wrong = "was not removed";
      } else if (!own || !StillWritten(b, *w)) {
        wrong = "is no earlier run's file as recorded";
      } else if (rest != w->condition.Text()) {
        wrong = "was made at " + w->condition.Text();
      } else if (n.kind == NoteKind::Removed && a) {
        wrong = "is still there";
      } else if (n.kind != NoteKind::Removed && !Unchanged(b, a)) {
        wrong = "did not stay as it was";
      } else if (n.kind == NoteKind::KeptNoLog && logWritable) {
        wrong = "was kept although its log could be written";
      } else if (n.kind == NoteKind::KeptOther && !Has(n.heading, "than this run's " + runCondition.Text() + ",")) {
        wrong = "is held against another condition than the run's " + runCondition.Text();
      }
      if (!wrong.empty()) c.Fail(r, "earlier-named-true", "names " + line + ", which " + wrong);
    }
    // A long note names its first 30 files and says where all are named.
    if (n.more > 0 && (n.lines.size() != 30 || (n.kind != NoteKind::KeptNoLog &&
                                                 !EndsWith(n.namedIn, FileName(log))))) {
      c.Fail(r, "earlier-named-true", "a note of " + std::to_string(n.lines.size() + n.more) +
                                          " files names " + std::to_string(n.lines.size()) +
                                          " and sends the rest to \"" + n.namedIn + "\"");
    }
    // The rest of a long note are in the log, as are the first.
    if (n.kind != NoteKind::KeptNoLog && logWritable && !n.lines.empty()) {
      const std::size_t at = logAdded.find(n.heading);
      std::size_t inLog = 0;
      if (at != std::string::npos) {
        // The lines below the heading, up to the next run's or note's heading.
        const std::vector<std::string> lines = LinesOf(logAdded.substr(at));
        for (std::size_t k = 1; k < lines.size() && !StartsWith(lines[k], "Run of "); ++k) ++inLog;
      }
      // As many as the note counts: its lines and "... and N more".
      if (at == std::string::npos || inLog != n.lines.size() + static_cast<std::size_t>(n.more)) {
        c.Fail(r, "earlier-files-log", log + " names " + std::to_string(inLog) + " files of \"" +
                                           n.heading.substr(0, 80) + "\", where the note counts " +
                                           std::to_string(n.lines.size() + n.more));
      }
    }
  }
}

// How many files a stopped Cadence run erased that it had written over files of the same names
// ("It had been written over a file of the same name, which is gone too", "All 4 of them had
// been ...", "2 of them had been ...").
long WrittenOverAndErased(const RunSeen& r) {
  static const std::regex over(R"((It|All (\d+) of them|(\d+) of them) had been written over)");
  for (const Said& m : r.said) {
    std::smatch got;
    if (!std::regex_search(m.text, got, over)) continue;
    if (got[1] == "It") return 1;
    return std::stol(got[2].matched ? got[2].str() : got[3].str());
  }
  return 0;
}

// Rule "person-entries": what the person left under the run's names stays as it was: another
// spelling, a folder, a link to one, a run's folder moved and linked; a file or a link under a
// name the run writes becomes the run's file only where the run writes that name (as a fresh run
// does), never while "Overwrite existing files in path" keeps it.
void CheckPersonal(Checker& c, const RunSeen& r, const Fresh& f) {
  const RunSettings& s = r.settings;
  long goneWithPass = 0;
  for (const auto& [p, how] : r.personal) {
    const Entry* b = Get(r.before, p);
    const Entry* a = Get(r.after, p);
    if (!b || Unchanged(b, a)) continue;
    const bool fileLike = how == "own" || how == "look-alike" || how == "link" || how == "dcl" ||
                          how == "damaged list" || how == "copy" || how == "line ends";
    // A link under a name the run reads and writes of its own (its record of conditions, of
    // files written, its log) is named and replaced by the run's file; what it led to stays (the
    // rule "outside").
    const bool readLink = (how == "zero link" || how == "large link") && b->kind == Entry::Link;
    if (readLink && a && a->kind == Entry::File) continue;
    // A stopped Cadence run from the workbook erases the files of the pass under way, those it
    // wrote over a file or link of the person's with "Overwrite existing files in path" ticked
    // among them: its message counts them as written over files of the same names, gone too.
    if (!a && fileLike && s.mode == Mode::Cadence && r.source == 0 && s.overwrite && StopTaken(r) &&
        StartsWith(p, OutRel(r) + "/") && goneWithPass < WrittenOverAndErased(r)) {
      ++goneWithPass;
      continue;
    }
    std::string wrong;
    if (!fileLike) {
      wrong = !a ? "is gone" : "was changed";
    } else if (!a || a->kind != Entry::File) {
      wrong = !a ? "is gone" : "is no file any more";
    } else if (!Wrote(f.before, f.after, p) || !SameEntry(*a, *Get(f.after, p))) {
      wrong = "was written where the run writes no file of that name";
    } else if (KeepsFiles(s.mode, r.source) && !s.overwrite && StartsWith(p, OutRel(r) + "/")) {
      wrong = "was written over with \"Overwrite existing files in path\" clear";
    }
    if (!wrong.empty()) {
      c.Fail(r, how == "temporary look-alike" ? "temporary-look-alike" : "person-entries",
             "the person's " + p + " (" + how + ") " + wrong);
    }
  }
}

// The lines of a record file (the program's): items by line.
std::vector<std::vector<std::string>> RecordLines(const Tree& t, const std::string& p) {
  std::vector<std::vector<std::string>> out;
  const Entry* e = Get(t, p);
  if (!e || e->kind != Entry::File) return out;
  std::string text = Replaced(e->Bytes(), "\r\n", "\n");
  text = Replaced(text, "\r", "\n");
  for (const std::string& line : LinesOf(text)) out.push_back(ItemsOf(line));
  return out;
}

// The lines a message names as left out of a record ("line 3: ...") in the paragraphs naming
// it (`shown`, as "Conditions.Dat]").
std::set<long> LinesNamed(const std::vector<Said>& said, const std::string& shown) {
  std::set<long> out;
  static const std::regex line(R"(^line (\d+): )");
  for (const Said& m : said) {
    for (const std::string& p : Paragraphs(m.text)) {
      if (!Has(p, shown)) continue;
      for (const std::string& l : LinesOf(p)) {
        std::smatch got;
        if (std::regex_search(l, got, line)) out.insert(std::stol(got[1]));
      }
    }
  }
  return out;
}

// Rules "record-names-written", "conditions-record", "record-damage-named".
// Rule "record-names-written". Returns whether the run wrote a file.
bool CheckRecordNamesWritten(Checker& c, const RunSeen& r) {
  const RunSettings& s = r.settings;
  const std::string record = RecordName(s.mode);
  const std::string out = OutRel(r);
  bool wroteAny = false;
  // The record of the mode names each file the run wrote: "file", its folder relative to the
  // program folder ("CKTs/Touchstone/Seed/"), its exact name, what it was written for, the
  // condition of its model, its size, the XXH3 digest of its bytes (16 hex digits) and its
  // folder's real place relative to the program folder's real place.
  // A run killed between a file put in place and its record line leaves the line it added just
  // before the file's rename, "placing" with the same items: it names the file once the file
  // under its name holds exactly the bytes it names (size and digest), as a later "file" line of
  // the name does.
  if (!record.empty()) {
    std::map<std::string, std::vector<std::string>> entries, placings;
    for (const auto& items : RecordLines(r.after, record)) {
      if (items.size() != 9) continue;
      if (items[0] == "file") {
        entries[items[1] + items[2]] = items;
        placings.erase(items[1] + items[2]);
      } else if (items[0] == "placing") {
        placings[items[1] + items[2]] = items;
      }
    }
    for (const auto& [key, items] : placings) {
      const Entry* e = StartsWith(key, "CKTs/") ? Get(r.after, key.substr(5)) : nullptr;
      if (e && e->kind == Entry::File && items[6] == std::to_string(e->Bytes().size()) &&
          items[7] == Digest(e->Bytes())) {
        entries[key] = items;
      }
    }
    const bool readable = Get(r.after, record) && Get(r.after, record)->kind == Entry::File;
    const std::string program = HereRoot() + "/" + Resolved(r.rootAfter, r.at);
    const Condition condition =
        s.mode == Mode::Cadence
            ? (!OwnFileUsable(r.before, "Conditions.Dat") ? Condition{}
                                                           : ListCondition(r.conditions, r.before, r.listRead))
            : ConditionOf(s);
    int told = 0;
    for (const auto& [p, e] : r.after) {
      if (out.empty() || !StartsWith(p, out + "/") || !Wrote(r.before, r.after, p)) continue;
      // A work file a killed run left is no file it wrote: the next run clears it away.
      if ((StopTaken(r) || r.killedAfter > 0) && TemporaryProcess(p) >= 0) continue;
      wroteAny = true;
      if (!readable || !OwnFileUsable(r.before, record)) continue;
      const auto it = entries.find("CKTs/" + p);
      std::string wrong;
      if (it == entries.end()) {
        wrong = "does not name";
      } else {
        const std::vector<std::string>& items = it->second;
        const std::string real = RelativeToProgram(
            HereRoot() + "/" + Resolved(r.rootAfter, r.at + "/CKTs/" + FolderOf(p)), program);
        const std::string degrees =
            condition.known ? vb::CStr(static_cast<vb::Single>(condition.temperature)) : "";
        const std::string volts = condition.known ? vb::CStr(static_cast<vb::Single>(condition.bias)) : "";
        if (items[6] != std::to_string(e.Bytes().size())) {
          wrong = "names another size (" + items[6] + ") of";
        } else if (items[7] != Digest(e.Bytes())) {
          wrong = "names another digest (" + items[7] + ") of";
        } else if (items[8] != (real.empty() ? "" : real + "/")) {
          wrong = "names another real folder (\"" + items[8] + "\", not \"" + real + "/\") of";
        } else if (items[4] != degrees || items[5] != volts) {
          wrong = "names another condition (" + items[4] + " degC, " + items[5] + " V, not " +
                  condition.Text() + ") of";
        }
      }
      if (!wrong.empty() && told++ < 3) c.Fail(r, "record-names-written", record + " " + wrong + " " + p);
    }
  }
  return wroteAny;
}

void CheckRecords(Checker& c, const RunSeen& r) {
  const RunSettings& s = r.settings;
  const std::string record = RecordName(s.mode);
  const std::string out = OutRel(r);
  const bool wroteAny = CheckRecordNamesWritten(c, r);
  const bool conditionsFile = Get(r.before, "Conditions.Dat") &&
                              Get(r.before, "Conditions.Dat")->kind == Entry::File;
  // The record of conditions: a Touchstone run that made files records its condition as the last
  // run of its source, and that of the list it put in place; no other run changes it.
  bool madeModels = false;
  for (const auto& [p, e] : r.after) {
    madeModels = madeModels || (StartsWith(p, out + "/") && EndsWith(Lower(p), ".z1p") &&
                                Wrote(r.before, r.after, p));
  }
  const bool recordsRun = s.mode == Mode::Touchstone && madeModels && !Cancelled(r);
  // A link or FIFO under its name (to /dev/zero, to a large file, to a record kept elsewhere) is
  // the person's: not read, left as it is, and the run's condition recorded nowhere (the rule
  // below: it stays unchanged; "unreadable-named": it is named).
  if (recordsRun && OwnFileUsable(r.before, "Conditions.Dat")) {
    const Condition cond = ConditionOf(s);
    const auto lines = RecordLines(r.after, "Conditions.Dat");
    const auto same = [&](const std::vector<std::string>& items) {
      if (items.size() < 10) return false;
      const double units[] = {1e9, 1e9, 1e6};
      bool stops = true;
      for (int k = 0; k < 3; ++k) {
        const double hz = vb::Val(items[static_cast<std::size_t>(5 + k)]);
        stops = stops && std::abs(hz - cond.stops[static_cast<std::size_t>(k)] * units[k]) <=
                             1e-6 * std::abs(hz);
      }
      return items[2] == vb::CStr(static_cast<vb::Single>(cond.temperature)) &&
             items[3] == vb::CStr(static_cast<vb::Single>(cond.bias)) && stops;
    };
    bool run = false;
    for (const auto& items : lines) run = run || (items.size() >= 2 && items[0] == "run" && items[1] == SourceList(r.source) && same(items));
    if (!run) c.Fail(r, "conditions-record", "CKTs/Conditions.Dat does not hold the run at " + cond.Text());
    const Entry* b = Get(r.before, SourceList(r.source));
    const Entry* a = Get(r.after, SourceList(r.source));
    if (a && a->kind == Entry::File && (!b || b->Bytes() != a->Bytes())) {
      bool file = false;
      for (const auto& items : lines) {
        file = file || (items.size() >= 10 && items[0] == "file" && items[1] == ListKey(a->Bytes()) &&
                        same(items) && (items.size() == 11) == StopTaken(r) &&
                        (items.size() == 10 || items[10] == "cut short"));
      }
      if (!file) {
        c.Fail(r, "conditions-record", "CKTs/Conditions.Dat does not hold the list " + SourceList(r.source) +
                                           " at " + cond.Text() + (StopTaken(r) ? ", cut short" : ""));
      }
    }
  } else if (!Unchanged(Get(r.before, "Conditions.Dat"), Get(r.after, "Conditions.Dat"))) {
    c.Fail(r, "conditions-record", "CKTs/Conditions.Dat was changed by a run that records nothing");
  }
  // A record read names each entry it left out: those the person damaged, and no others.
  const bool readsConditions = recordsRun || (ReadsList(r) && !Cancelled(r)) ||
                               (ReadsList(r) && AskedAboutList(r));
  if (conditionsFile && readsConditions && r.went) {
    const std::set<long> named = LinesNamed(r.said, "Conditions.Dat]");
    if (named != r.damage.conditions) {
      std::string a, b;
      for (long n : named) a += " " + std::to_string(n);
      for (long n : r.damage.conditions) b += " " + std::to_string(n);
      c.Fail(r, "record-damage-named", "CKTs/Conditions.Dat: lines named left out:" + a +
                                           "; lines damaged:" + b + AllSaid(r.said).substr(0, 1500));
    }
  }
  if (!record.empty() && wroteAny && Get(r.before, record) && Get(r.before, record)->kind == Entry::File) {
    const std::set<long> named = LinesNamed(r.said, FileName(record) + "]");
    const auto d = r.damage.records.find(record);
    const std::set<long> damaged = d == r.damage.records.end() ? std::set<long>{} : d->second;
    if (named != damaged) {
      std::string a, b;
      for (long n : named) a += " " + std::to_string(n);
      for (long n : damaged) b += " " + std::to_string(n);
      c.Fail(r, "record-damage-named", record + ": lines named left out:" + a + "; lines damaged:" + b);
    }
  }
}

// Rule "damaged-list": a made line of the list a Cadence or Linear run reads whose number the
// person damaged gives its part no files and no row, and the run names the line.
void CheckDamagedList(Checker& c, const RunSeen& r, const Cells& cb, const Cells& ca) {
  const Mode m = r.settings.mode;
  if (!ReadsList(r) || Cancelled(r) || StopTaken(r)) return;
  const Entry* list = Get(r.before, r.listRead);
  if (!list) return;
  const auto damaged = r.damage.lists.find(list->Bytes());
  if (damaged == r.damage.lists.end()) return;
  const std::vector<std::string> lines = LinesOf(list->Bytes());
  const std::string text = AllText(r.said);
  for (const Damage::ListLine& d : damaged->second) {
    // The part's first line with a model is the damaged one.
    bool first = true;
    for (std::size_t k = 0; k + 1 < d.line && k < lines.size(); ++k) {
      const std::vector<std::string> items = ItemsOf(lines[k]);
      if (items.size() == 16 && items[0] == d.pn && !Has(items[1], "--No File--")) first = false;
    }
    if (!first) continue;
    bool inScope = m == Mode::Linear;
    if (m == Mode::Cadence) {
      inScope = OfStyles(r.walked, d.pn);
      if (r.source == 0) {
        bool onRow = false;
        for (const auto& [k, v] : cb) onRow = onRow || (StartsWith(k, "Part List.xlsx!Cadence!A") && vb::Trim(CellText(v)) == d.pn);
        inScope = inScope && onRow;
      }
    }
    if (!inScope) continue;
    const std::string said = r.listRead + ", line " + std::to_string(d.line) + ": item " +
                             std::to_string(d.item) + " (";
    if (!Has(text, said)) {
      c.Fail(r, "damaged-list", "does not name " + said + "...)" + AllSaid(r.said).substr(0, 1500));
    }
    if (m == Mode::Cadence) {
      for (const auto& [p, e] : r.after) {
        if (StartsWith(p, OutRel(r) + "/") && FileName(p) == Lower(d.pn) + ".txt" && Wrote(r.before, r.after, p)) {
          c.Fail(r, "damaged-list", p + " was made of the damaged line " + std::to_string(d.line));
        }
      }
    } else {
      long was = 0, now = 0;
      for (const auto& [k, v] : cb) was += StartsWith(k, "Linear.xlsx!") && CellText(v) == d.pn;
      for (const auto& [k, v] : ca) now += StartsWith(k, "Linear.xlsx!") && CellText(v) == d.pn;
      if (now > was) c.Fail(r, "damaged-list", "Linear.xlsx got a row of the damaged line " + std::to_string(d.line));
    }
  }
}

// Rule "same-files": the run's folders hold what the fresh run's hold, but for the program's
// memory, the logs of earlier files and the files the record let the run remove.
void CheckFiles(Checker& c, const RunSeen& r, const Fresh& f) {
  std::set<std::string> names;
  for (const Tree* t : {&r.before, &r.after, &f.after}) {
    for (const auto& [p, e] : *t) names.insert(p);
  }
  int told = 0;
  for (const std::string& p : names) {
    if (!InRunFolders(r, p) || IsMemory(p) || IsEarlierLog(p) || IsWorkbook(p)) continue;
    const Entry* a = Get(r.after, p);
    const Entry* fa = Get(f.after, p);
    if (a && fa && SameEntry(*a, *fa)) continue;
    // A list of other line ends here is one of CR LF ones on the fresh folder.
    if (a && fa && a->kind == Entry::File && fa->kind == Entry::File && IsListName(p) &&
        CrLfLines(a->Bytes()) == CrLfLines(fa->Bytes())) {
      continue;
    }
    if (!a && !fa) continue;
    if (!a && fa && Get(r.before, p)) continue;  // removed here: CheckEarlier
    std::string detail;
    if (!a) {
      detail = " is made on a fresh folder but not here";
    } else if (!fa) {
      detail = " is made here but not on a fresh folder";
    } else if (a->kind != fa->kind) {
      detail = " is of another kind than on a fresh folder";
    } else {
      const std::vector<std::string> x = LinesOf(a->Bytes()), y = LinesOf(fa->Bytes());
      for (std::size_t k = 0; k < std::max(x.size(), y.size()); ++k) {
        const std::string u = k < x.size() ? x[k] : "(none)", v = k < y.size() ? y[k] : "(none)";
        if (u != v) {
          detail = " differs from the fresh run's: line " + std::to_string(k + 1) + " \"" +
                   u.substr(0, 120) + "\" here, \"" + v.substr(0, 120) + "\" on a fresh folder";
          break;
        }
      }
    }
    if (told++ < 3) c.Fail(r, "same-files", p + detail + (told == 1 ? AllSaid(r.said).substr(0, 1500) : ""));
  }
}

// Rule "workbook-cells": the workbooks hold what the fresh run's hold (part numbers typed in another
// letter case here are spelled as the catalogue spells them on the fresh folder).
void CheckCells(Checker& c, const RunSeen& r, const Fresh& f, const Cells& after, const Cells& freshAfter) {
  std::set<std::string> at;
  for (const Cells* m : {&after, &freshAfter}) {
    for (const auto& [k, v] : *m) at.insert(k);
  }
  int told = 0;
  for (const std::string& k : at) {
    const auto a = after.find(k), b = freshAfter.find(k);
    const std::string x = a == after.end() ? "None" : a->second;
    const std::string y = b == freshAfter.end() ? "None" : b->second;
    // (And a style written in lower case in the index, column I, is in capitals there.)
    const bool partNumber = f.capitals && (StartsWith(k, "Part List.xlsx!" + SheetOf(r.settings.mode) + "!A") ||
                                           StartsWith(k, "Part List.xlsx!" + SheetOf(r.settings.mode) + "!I"));
    if ((partNumber ? Upper(x) != Upper(y) : x != y) && told++ < 3) c.Fail(r, "workbook-cells", "cell " + k + " is " + x + ", fresh " + y);
  }
}

// The files a run wrote that stay after it: its part files, libraries, Cadence files, the Linear
// workbook (the files its counter and its messages count).
std::vector<std::string> FilesWritten(const RunSeen& r) {
  std::vector<std::string> out;
  if (r.settings.mode == Mode::Linear) {
    if (Wrote(r.before, r.after, "Linear.xlsx")) out.push_back("Linear.xlsx");
    return out;
  }
  const std::string folder = OutRel(r);
  for (const auto& [p, e] : r.after) {
    if (!folder.empty() && StartsWith(p, folder + "/") && Wrote(r.before, r.after, p)) out.push_back(p);
  }
  return out;
}

// The part number a part's file is named by ("Lunor_C0805C104K5RAC.SP" and "C0805C104K5RAC[2].z1p"
// give "C0805C104K5RAC"), in capitals.
std::string PartOfFile(const std::string& p) {
  std::string stem = Stem(p);
  if (StartsWith(Lower(stem), "lunor_")) stem = stem.substr(6);
  return Upper(stem.substr(0, stem.find('[')));
}

// What a run added to a file of its (a log), "" when it was not added to.
std::string AddedTo(const RunSeen& r, const std::string& p) {
  const Entry* a = Get(r.after, p);
  if (!a || a->kind != Entry::File) return "";
  const Entry* b = Get(r.before, p);
  const std::string was = b && b->kind == Entry::File ? b->Bytes() : std::string();
  return StartsWith(a->Bytes(), was) ? a->Bytes().substr(was.size()) : a->Bytes();
}

// Rules "count-...": every count a run's messages give, read against the files on disk, its logs
// and what its window showed: the files made before a stop and the files counter, the parts that
// got no netlist (or no model in their library) and their omissions log, the parts left out and
// the window's list of them, a library's count of its part types.
// The count a stopped Cadence run gives of files: "3 files (2 device files, 1 DCL list)", held
// against the files.
std::string CadenceCountOf(const std::vector<std::string>& files) {
  long devices = 0, lists = 0, libraries = 0;
  for (const std::string& f : files) {
    const std::string ext = Lower(f.substr(f.size() >= 4 ? f.size() - 4 : 0));
    devices += ext == ".txt";
    lists += ext == ".dcl";
    libraries += ext == ".dml";
  }
  const auto count = [](long n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string parts;
  for (const auto& [n, one, many] : {std::tuple<long, const char*, const char*>{devices, "device file", "device files"},
                                     {lists, "DCL list", "DCL lists"},
                                     {libraries, "DML library", "DML libraries"}}) {
    if (n > 0) parts += (parts.empty() ? "" : ", ") + count(n, one, many);
  }
  return count(static_cast<long>(files.size()), "file", "files") + (parts.empty() ? "" : " (" + parts + ")");
}

// The lines of a Touchstone list with no model the Linear run can take (no 16 items, no model,
// or a number the person damaged), of its lines that hold anything.
std::pair<long, long> ListLinesWithoutModel(const RunSeen& r, const std::string& bytes) {
  long parts = 0, without = 0;
  std::set<std::size_t> damaged;
  if (const auto d = r.damage.lists.find(bytes); d != r.damage.lists.end()) {
    for (const Damage::ListLine& l : d->second) damaged.insert(l.line);
  }
  const std::vector<std::string> lines = LinesOf(bytes);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (vb::Trim(lines[k]).empty()) continue;
    ++parts;
    const std::vector<std::string> items = ItemsOf(lines[k]);
    bool model = items.size() == 16 && !Has(items[1], "--No File--") && !damaged.count(k + 1);
    bool values = false;
    for (std::size_t i = 3; model && i <= 11; ++i) values = values || !vb::Trim(items[i]).empty();
    without += !(model && values);
  }
  return {parts, without};
}

// The part a file of a run is named by, exactly as named: "Lunor_C0805C104K5RAC.SP" and
// "C0805C104K5RAC[2].z1p" give "C0805C104K5RAC", "W612D107M010AH6x10.z1p" "W612D107M010AH6x10".
std::string PartNamed(const std::string& p) {
  std::string stem = Stem(p);
  if (StartsWith(stem, "Lunor_")) stem = stem.substr(6);
  return stem.substr(0, stem.find('['));
}

// The files under the names of the parts a run meets (in its folder, whatever stands under the
// name of a part it meets, but a folder: a link the person put there is a file that exists and
// is kept as much as a regular one). The parts a run from the workbook meets: each part once,
// however many rows repeat it, of the rows of the styles it walks whose pieces cell (column E)
// can be read, as the catalogue spells it however it was typed; none of a style whose first row
// in the index (column K) cannot be read. Those a run from the data files meets: every part of
// the styles it walks, which the test knows by the parts of the fixture's catalogue and the
// names such runs gave files before. A type box clear leaves its styles out of the style list:
// the styles walked are those listed and selected. -1 where the test cannot tell the parts met:
// a run stopped, a style in lower case in the index, a block after a walked one whose first row
// cannot be read (the walked block's rows then reach into it).
long FilesOfPartsMet(const RunSeen& r) {
  const Mode m = r.settings.mode;
  if (!PerPart(m) || StopTaken(r)) return -1;
  const std::string out = OutRel(r);
  std::set<std::string> met;  // the parts, spelled as the runs name their files
  if (r.source == 1) {
    const auto blocks = r.layout.find("Touchstone");
    if (blocks == r.layout.end()) return -1;
    for (const Block& b : blocks->second) {
      bool walked = false;
      for (const std::string& st : r.walked) walked = walked || StyleKey(st) == b.style;
      if (walked) met.insert(b.own.begin(), b.own.end());
    }
    if (const auto given = r.givenNames.find(out); given != r.givenNames.end()) {
      for (const std::string& name : given->second) {
        if (OfStyles(r.walked, name)) met.insert(PartNamed(name));
      }
    }
  } else {
    const auto blocks = r.layout.find(SheetOf(m));
    if (blocks == r.layout.end()) return -1;
    std::vector<const Block*> inOrder;
    for (const Block& b : blocks->second) inOrder.push_back(&b);
    std::sort(inOrder.begin(), inOrder.end(), [](const Block* x, const Block* y) { return x->first < y->first; });
    for (std::size_t k = 0; k < inOrder.size(); ++k) {
      const Block& b = *inOrder[k];
      bool walked = false;
      for (const std::string& st : r.walked) walked = walked || StyleKey(st) == b.style;
      if (!walked) continue;
      if (b.lowerIndex) return -1;
      if (b.damagedIndex) continue;
      if (k + 1 < inOrder.size() && inOrder[k + 1]->damagedIndex) return -1;
      for (std::size_t row = 0; row < b.rows.size(); ++row) {
        if (b.damagedPieces.count(static_cast<int>(row))) continue;
        const std::string spelled = OwnSpelling(b, vb::Trim(b.rows[row]));
        if (!spelled.empty()) met.insert(spelled);
      }
    }
  }
  long files = 0;
  for (const auto& [p, e] : r.before) {
    // A file of the person's under another spelling of a part's name is no file of the part's:
    // the run neither keeps nor counts it. One under the part's own name that the person changed
    // (another part's file copied over it, a measurement added) is kept and counted as any.
    const auto personal = r.personal.find(p);
    const bool otherSpelling = personal != r.personal.end() && personal->second == "spelling";
    files += e.kind != Entry::Folder && !FolderIn(r.before, p) && FolderOf(p) == out &&
             !otherSpelling && TemporaryProcess(p) < 0 && met.count(PartNamed(p));
  }
  return files;
}

void CheckCounts(Checker& c, const RunSeen& r) {
  if (!r.went || Cancelled(r)) return;
  const std::vector<std::string> written = FilesWritten(r);
  std::set<std::string> partsWritten;
  for (const std::string& p : written) partsWritten.insert(PartOfFile(p));
  const std::string ckts = HereRoot() + "/" + r.at + "/CKTs/";
  // "N files of the selected styles exist and were kept": as many files as the same run writes
  // over them on a fresh folder with "Overwrite existing files in path" ticked.
  static const std::regex kept(R"(^(\d+) files? of the selected styles exists? and (were|was) kept)");
  // A stopped Cadence run: the files that stay, and that the run had written none.
  static const std::regex stay(R"(stay in .*: (\d+ files? ?[^.]*)\.$)");
  // The Linear run that made no row: the list's lines that gave none.
  static const std::regex linear(R"(^(\d+) parts? could not be made of (its|their) list lines?;)");
  for (const Said& m : r.said) {
    for (const std::string& line : LinesOf(m.text)) {
      std::smatch got;
      if (std::regex_search(line, got, kept)) {
        const long files = FilesOfPartsMet(r);
        if (files >= 0 && std::stol(got[1]) != files) {
          c.Fail(r, "count-files-kept", "says \"" + line.substr(0, 90) + "\", and " + std::to_string(files) +
                                        " files of the parts it met stand under their names");
        }
      }
      if (r.settings.mode == Mode::Cadence && StartsWith(m.text, "Program stopped before completing.")) {
        std::vector<std::string> stays;
        for (const std::string& p : written) {
          if (TemporaryProcess(p) < 0) stays.push_back(p);
        }
        const bool none = Has(line, "The run had written no file.") || Has(line, "no file of this run stays.");
        if ((std::regex_search(line, got, stay) && got[1] != CadenceCountOf(stays)) || (none && !stays.empty())) {
          c.Fail(r, "count-cadence-stop", "says \"" + line.substr(0, 160) + "\", and " + CadenceCountOf(stays) +
                                          " the run wrote stay");
        }
      }
      if (r.settings.mode == Mode::Linear && std::regex_search(line, got, linear)) {
        const Entry* list = Get(r.before, r.listRead);
        if (!list || list->kind != Entry::File) continue;
        const auto [parts, without] = ListLinesWithoutModel(r, list->Bytes());
        if (std::stol(got[1]) != without) {
          c.Fail(r, "count-linear-lines", "says \"" + line.substr(0, 90) + "\", and " + std::to_string(without) +
                                          " of the " + std::to_string(parts) + " lines of " + r.listRead +
                                          " hold no model");
        }
      }
    }
  }
  static const std::regex madeBeforeStop(R"(^(\d+) files? (was|were) made before the stop\.$)");
  static const std::regex gotNo(R"(^(\d+) part\(s\) got no (netlist|model in their library); they are listed in$)");
  static const std::regex more(R"(^\.\.\. and (\d+) more(;.*|\.)$)");
  for (const Said& m : r.said) {
    for (const std::string& p : Paragraphs(m.text)) {
      const std::vector<std::string> lines = LinesOf(p);
      for (std::size_t k = 0; k < lines.size(); ++k) {
        std::smatch got;
        if (std::regex_match(lines[k], got, madeBeforeStop)) {
          const long n = std::stol(got[1]);
          if (n != static_cast<long>(written.size())) {
            c.Fail(r, "count-made-before-stop", "says \"" + lines[k] + "\", and " +
                                                    std::to_string(written.size()) + " files it wrote stay");
          }
        } else if (std::regex_match(lines[k], got, gotNo) && k + 1 < lines.size()) {
          // Each such part is a line of the omissions log that the run added (after its "Run"
          // line), and got no file.
          const long n = std::stol(got[1]);
          const std::string path = lines[k + 1];
          const std::string rel = StartsWith(path, ckts) ? path.substr(ckts.size()) : path;
          long logged = 0;
          for (const std::string& line : LinesOf(AddedTo(r, rel))) {
            const std::vector<std::string> items = ItemsOf(line);
            if (items.size() < 3 || items[1] == "Run") continue;
            ++logged;
            if (partsWritten.count(Upper(items[2]))) {
              c.Fail(r, "count-no-netlist", rel + " lists " + items[2] + ", which got a file");
            }
          }
          if (n != logged) {
            c.Fail(r, "count-no-netlist", "says \"" + lines[k] + "\", and the run added " +
                                              std::to_string(logged) + " parts to " + rel);
          }
        }
      }
      // The parts left out: as many as the window's list showed, the same first ones, none of
      // them with a file of this run.
      if (lines.empty() || (lines[0] != "This part was left out and got no file:" &&
                            lines[0] != "These parts were left out and got no file:")) {
        continue;
      }
      std::vector<std::string> named;
      long moreCount = 0;
      for (std::size_t k = 1; k < lines.size(); ++k) {
        std::smatch got;
        if (std::regex_match(lines[k], got, more)) {
          moreCount = std::stol(got[1]);
        } else {
          named.push_back(lines[k].substr(0, lines[k].find(": ")));
        }
      }
      const std::size_t total = named.size() + static_cast<std::size_t>(moreCount);
      if (total != r.omitted.size() || (moreCount > 0 && named.size() != 30)) {
        c.Fail(r, "count-left-out", "names " + std::to_string(named.size()) + " parts left out and " +
                                        std::to_string(moreCount) + " more, where the window listed " +
                                        std::to_string(r.omitted.size()));
      }
      for (std::size_t k = 0; k < named.size(); ++k) {
        if (k < r.omitted.size() && named[k] != r.omitted[k]) {
          c.Fail(r, "count-left-out", "names " + named[k] + " left out in place " + std::to_string(k + 1) +
                                          ", where the window listed " + r.omitted[k]);
          break;
        }
        if (PerPart(r.settings.mode) && partsWritten.count(Upper(named[k]))) {
          c.Fail(r, "count-left-out", "names " + named[k] + " left out, and the run wrote its file");
        }
      }
    }
  }
  // The files counter: every file the run wrote that stays, and each file written again for a
  // row that repeats an earlier row's part number (from the workbook) counted again.
  std::size_t repeated = 0;
  if (r.source == 0) {
    std::set<std::string> rowsSeen;
    if (const auto blocks = r.layout.find(SheetOf(r.settings.mode)); blocks != r.layout.end()) {
      for (const Block& b : blocks->second) {
        bool walked = false;
        for (const std::string& st : r.walked) walked = walked || StyleKey(st) == b.style;
        if (!walked) continue;
        for (const std::string& row : b.rows) {
          const std::string pn = Upper(vb::Trim(row));
          if (!pn.empty() && !rowsSeen.insert(pn).second) ++repeated;
        }
      }
    }
  }
  const double counted = r.counter.empty() ? 0 : vb::Val(r.counter);
  if (!r.counter.empty() &&
      (counted < static_cast<double>(written.size()) ||
       counted > static_cast<double>(written.size() + repeated))) {
    c.Fail(r, "count-files-counter", "the files counter says " + r.counter + ", and " +
                                         std::to_string(written.size()) + " files the run wrote stay");
  } else if (!r.counter.empty() && repeated > 0 && counted != static_cast<double>(written.size())) {
    // The counter counts files: a row that repeats an earlier row's part number adds none.
    c.Fail(r, "count-files-counter-repeated", "the files counter says " + r.counter + ", and " +
                                                  std::to_string(written.size()) + " files the run wrote stay (" +
                                                  std::to_string(repeated) + " rows repeat an earlier row)");
  }
  // A library names the count of its part types: as many subcircuits as it holds.
  static const std::regex types(R"(^\* Part Types in this Library\((\d+)\):)");
  for (const std::string& p : written) {
    if (!EndsWith(Lower(p), "-netlist.lib")) continue;
    long said = -1, subcircuits = 0;
    for (const std::string& line : LinesOf(Get(r.after, p)->Bytes())) {
      std::smatch got;
      if (said < 0 && std::regex_search(line, got, types)) said = std::stol(got[1]);
      subcircuits += StartsWith(Upper(line), ".SUBCKT");
    }
    if (said != subcircuits) {
      c.Fail(r, "count-library-part-types", p + " says " + std::to_string(said) +
                                                 " part types and holds " + std::to_string(subcircuits) + " subcircuits");
    }
  }
}

// Rule "path-question": a run whose folder is missing (a folder of another spelling may stand
// there, the person's) asks its path question for exactly that folder before Go, and writes into
// its own folder of exactly that name.
void CheckPathQuestion(Checker& c, const RunSeen& r) {
  const std::string out = OutRel(r);
  if (!r.went || !StartsWith(r.output, "CKTs/")) return;
  const std::string at = Resolved(r.rootBefore, r.at + "/" + r.output);
  const Entry* before = Get(r.rootBefore, at);
  if (before && (before->kind == Entry::Folder || before->kind == Entry::Link)) return;
  // Each missing folder on the way is asked for as the button meets it: the question names the
  // run's folder or one above it.
  bool asked = false;
  for (const Said& m : r.beforeGo) {
    asked = asked || (m.title == "Path does not exist!" &&
                      Has(m.text, "Path [" + HereRoot() + "/" + r.at + "/CKTs/") &&
                      Has(m.text, "] does not exisit.\r\nDo you want to create this path?"));
  }
  if (!asked) {
    c.Fail(r, "path-question", "its folder " + r.output + " was missing, and no path question was asked" +
                                   AllSaid(r.beforeGo));
  }
  const Entry* after = Get(r.rootAfter, Resolved(r.rootAfter, r.at + "/" + r.output));
  if (!after || after->kind != Entry::Folder) {
    c.Fail(r, "path-question", "its folder " + r.output + " was missing, and is not there after the run");
  }
}

// Rule "link-on-path-named": a run whose folder leads through a link of the person's inside the
// program folder (the run's folder or one above it moved elsewhere and linked) says so, naming
// the folder, as it writes its files there.
void CheckLinkOnPath(Checker& c, const RunSeen& r) {
  if (!r.went || Cancelled(r) || !StartsWith(r.output, "CKTs/") || r.settings.mode == Mode::Linear) return;
  if (FilesWritten(r).empty()) return;
  const std::string real = Resolved(r.rootBefore, r.at + "/" + r.output);
  if (real == r.real + "/" + r.output || !Get(r.rootBefore, real)) return;
  if (!Has(AllText(r.said), "[" + r.output + "/] leads through a link to [")) {
    c.Fail(r, "link-on-path-named", r.output + " leads through a link to " + real +
                                        ", and the run does not say so" + AllSaid(r.said).substr(0, 800));
  }
}

// Rule "unreadable-named": a FIFO, a link to /dev/zero or to a large file under a name the run
// reads of its own is not read (the run does not hang: the watchdog) and is named.
void CheckUnreadable(Checker& c, const RunSeen& r) {
  if (!r.went || Cancelled(r)) return;
  const Mode m = r.settings.mode;
  const std::string said = AllSaid(r.said);
  for (const auto& [p, how] : r.personal) {
    if (how != "fifo" && how != "zero link" && how != "large link") continue;
    const Entry* b = Get(r.before, p);
    if (!b || b->kind == Entry::File) continue;
    bool reads = false;
    if (p == "Conditions.Dat") {
      reads = (ReadsList(r) && !r.walked.empty()) || (m == Mode::Touchstone && !FilesWritten(r).empty());
    } else if (p == RecordName(m)) {
      reads = !r.walked.empty() && !StopTaken(r);
    } else if (p == r.listRead) {
      reads = ReadsList(r);
    } else if (p == "Part List.xlsx") {
      reads = r.source == 0 && m != Mode::Linear;
    }
    if (reads && !Has(said, FileName(p))) {
      c.Fail(r, "unreadable-named", "the " + how + " under " + p + " is not named" + said.substr(0, 1500));
    }
  }
}

// Rule "temporaries": what a killed run left half-written is removed by the next run that writes
// into CKTs (every run's Go clears it), or named.
void CheckTemporaries(Checker& c, const RunSeen& r) {
  if (!r.went || r.deadProcesses.empty()) return;
  const std::string said = AllSaid(r.said);
  for (const auto& [p, e] : r.after) {
    if (IsTemporaryOf(p, r.deadProcesses) && !Has(said, FileName(p))) {
      c.Fail(r, "temporaries", p + ", left by a killed run, stays after the next run, named nowhere");
    }
  }
}

// Rules "rows-accounted" and "cell-named": a run from the workbook names in its closing message
// every row of the styles it walked that got no file ("--No File--" in the row), and names the
// cell of each damaged number it met: a row's pieces (column E), its style's first row (K).
void CheckRows(Checker& c, const RunSeen& r, const Cells& before, const Cells& after) {
  const Mode m = r.settings.mode;
  if (!r.went || r.source != 0 || m == Mode::Linear || Cancelled(r) || StopTaken(r)) return;
  const std::string said = AllSaid(r.said);
  // A run that found no part rows of its styles read none.
  if (Has(said, "The selected styles have no part rows in the worksheet")) return;
  const std::string sheet = SheetOf(m);
  const auto blocks = r.layout.find(sheet);
  if (blocks == r.layout.end()) return;
  if (r.walked.empty()) return;
  for (const Block& b : blocks->second) {
    bool walked = false;
    for (const std::string& st : r.walked) walked = walked || StyleKey(st) == b.style;
    // A row under the style's last part row, up to the next block, is the style's row: a run
    // over the style names it.
    if (!walked) continue;
    if (b.damagedIndex && !Has(said, "cell K" + std::to_string(b.indexRow))) {
      c.Fail(r, "cell-named", "the damaged first row of " + b.style + " (cell K" +
                                  std::to_string(b.indexRow) + ") is not named" + said.substr(0, 1000));
    }
    if (b.damagedIndex) continue;
    // Rule "rows-outside-named": a row after the style's last part row, before the next block,
    // whose cell reads as a part number (letters and digits, a letter first) is the style's row
    // all the same: the run names it.
    int last = -1;
    for (int row = b.first; row < b.first + b.capacity; ++row) {
      const auto a = before.find("Part List.xlsx!" + sheet + "!A" + std::to_string(row));
      if (a != before.end() && StartsWith(Upper(vb::Trim(CellText(a->second))), b.style)) last = row;
    }
    for (int row = std::max(last + 1, b.first); row < b.first + b.capacity; ++row) {
      const auto a = before.find("Part List.xlsx!" + sheet + "!A" + std::to_string(row));
      const std::string typed = a == before.end() ? "" : vb::Trim(CellText(a->second));
      bool reads = typed.size() >= 6 && std::isalpha(static_cast<unsigned char>(typed[0]));
      for (const char ch : typed) reads = reads && std::isalnum(static_cast<unsigned char>(ch));
      if (m == Mode::Cadence && OfStyles(r.walked, typed)) continue;
      if (reads && !Has(said, "Row " + std::to_string(row) + ": ")) {
        c.Fail(r, "rows-outside-named", "row " + std::to_string(row) + " (" + typed + ") stands after the last row of " +
                                            b.style + ", and no message names it" + said.substr(0, 600));
      }
    }
    for (int row = b.first; row < b.first + b.capacity; ++row) {
      const auto a = before.find("Part List.xlsx!" + sheet + "!A" + std::to_string(row));
      if (a == before.end() || vb::Trim(CellText(a->second)).empty()) continue;
      const std::string typed = Upper(vb::Trim(CellText(a->second)));
      if (b.damagedPieces.count(row - b.first) && !OwnSpelling(b, typed).empty() &&
          !Has(said, "cell E" + std::to_string(row))) {
        c.Fail(r, "cell-named", "the damaged pieces of row " + std::to_string(row) + " (cell E" +
                                    std::to_string(row) + ") are not named" + said.substr(0, 1000));
      }
      // The row got no file: its mark written by this run. With the names recorded clear a row
      // that got a file is not written, so a mark an earlier run left may stand: only a mark the
      // run put there where none stood tells then.
      bool noFile = false;
      for (const char* column : {"B", "C", "D"}) {
        const std::string key = "Part List.xlsx!" + sheet + "!" + column + std::to_string(row);
        const auto cell = after.find(key);
        const auto was = before.find(key);
        const bool marked = cell != after.end() && CellText(cell->second) == "--No File--";
        const bool markedBefore = was != before.end() && CellText(was->second) == "--No File--";
        // (The NetList and library runs share a sheet and mark different columns.)
        noFile = noFile || (marked && !markedBefore);
      }
      if (noFile && !Has(said, "Row " + std::to_string(row) + ": ")) {
        c.Fail(r, "rows-accounted", "row " + std::to_string(row) + " (" + CellText(a->second) +
                                        ") got no file, and the closing message does not name it" +
                                        said.substr(0, 1000));
      }
    }
  }
}

// The part numbers the catalogue spells with a small letter ("W612D107M010AH6x10"), of the styles
// the runs choose among.
const std::set<std::string>& SpelledWithSmallLetters() {
  static const std::set<std::string> spelled = [] {
    std::set<std::string> out;
    for (const auto& [sheet, blocks] : ThePristine().layout) {
      for (const Block& b : blocks) {
        for (const std::string& pn : b.own) {
          if (Upper(pn) != pn) out.insert(pn);
        }
      }
    }
    return out;
  }();
  return spelled;
}

// Rule "catalogue-spelling": a part the catalogue spells with a small letter is so spelled in
// everything a run writes, however the person typed it in the workbook (in capitals, in lower
// case): no file of a run's folder the run wrote bears the part number in capitals, in its name
// or its text ("W612D107M010AH6X10.z1p", ".SUBCKT W612D107M010AH6X10"; the libraries of the
// NetList and Cadence runs among them), nor does the Touchstone list it wrote
// (CKTs/Touchstone_Seed.Dat, CKTs/Touchstone_PartList.Dat), a row it gave the Linear workbook, or
// a cell it wrote into the part-list workbook (the file names and marks beside a row). The cells
// as the independent reader reads them.
void CheckSpelling(Checker& c, const RunSeen& r, const Cells& before, const Cells& after) {
  const auto bears = [](const std::string& text, std::string& part) {
    for (const std::string& pn : SpelledWithSmallLetters()) {
      if (Has(text, Upper(pn))) {
        part = pn;
        return true;
      }
    }
    return false;
  };
  std::string pn;
  for (const std::string& p : FilesWritten(r)) {
    if (EndsWith(Lower(p), ".xlsx")) continue;
    const Entry* e = Get(r.after, p);
    if (bears(FileName(p), pn)) {
      c.Fail(r, "catalogue-spelling", p + " is named " + Upper(pn) + " where the catalogue spells the part " + pn);
      return;
    }
    if (e && e->kind == Entry::File && bears(e->Bytes(), pn)) {
      c.Fail(r, "catalogue-spelling", p + " names the part " + Upper(pn) + " where the catalogue spells it " + pn);
      return;
    }
  }
  for (const int source : {0, 1}) {
    const std::string list = SourceList(source);
    const Entry* e = Get(r.after, list);
    if (!Wrote(r.before, r.after, list) || !e || e->kind != Entry::File) continue;
    const std::vector<std::string> lines = LinesOf(e->Bytes());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (bears(lines[k], pn)) {
        c.Fail(r, "catalogue-spelling", "CKTs/" + list + ", line " + std::to_string(k + 1) + " names the part " +
                                            Upper(pn) + " where the catalogue spells it " + pn + ": " +
                                            lines[k].substr(0, 120));
        return;
      }
    }
  }
  for (const auto& [cell, value] : after) {
    const bool linear = StartsWith(cell, "Linear.xlsx!") && Wrote(r.before, r.after, "Linear.xlsx");
    // A cell of the part-list workbook the run wrote: not the part number the person typed.
    const auto was = before.find(cell);
    const char column = cell[cell.rfind('!') + 1];
    const bool marked = StartsWith(cell, "Part List.xlsx!") && (was == before.end() || was->second != value) &&
                        column != 'A' && column != 'I';
    if ((linear || marked) && bears(CellText(value), pn)) {
      c.Fail(r, "catalogue-spelling", "the cell " + cell + " holds " + CellText(value) +
                                          " where the catalogue spells the part " + pn);
      return;
    }
  }
}

// Rule "removed-only-own" for a run killed part-way: what it removed before the kill was its own,
// as recorded, still holding the bytes it wrote, in its folder.
void CheckKilled(Checker& c, const RunSeen& r) {
  const std::string record = RecordName(r.settings.mode);
  for (const auto& [p, e] : r.before) {
    if (Get(r.after, p) || !InRunFolders(r, p) || IsMemory(p) || IsTemporaryOf(p, r.deadProcesses)) continue;
    if (LookAlikeTemporary(p)) {
      c.Fail(r, "temporary-look-alike", "the person's " + p + ", named like a temporary, was removed by a run cut short");
      continue;
    }
    const auto it = r.record.find(p);
    std::string no;
    if (e.kind != Entry::File) {
      no = "it is no regular file";
    } else if (it == r.record.end() || it->second.record != record) {
      no = "no run of the mode wrote it";
    } else if (it->second.unrecorded) {
      no = "no record names it any more";
    } else if (!StillWritten(&e, it->second)) {
      no = "its bytes are not those the run wrote";
    } else if (FolderMoved(r, p, it->second)) {
      no = "its folder now leads elsewhere";
    }
    if (!no.empty()) c.Fail(r, "removed-only-own", p + " was removed by a run cut short: " + no);
  }
}

void CheckRun(Checker& c, const RunSeen& r, const Fresh& f, const Cells& before, const Cells& after,
              const Cells& freshAfter) {
  if (r.killed || r.hung || f.at.hung) {
    // Held against no fresh run: what it did up to the kill (or the watchdog) is its own.
    if (r.hung || f.at.hung) {
      c.Fail(r, "run-hangs", std::string("the run ") + (r.hung ? "here" : "on a fresh folder") +
                                 " did not end within the watchdog's time");
    }
    CheckOutside(c, r);
    CheckKilled(c, r);
    if (r.went) CheckRecordNamesWritten(c, r);
    return;
  }
  if (r.went != f.went) {
    c.Fail(r, "same-files", std::string("Go was ") + (r.went ? "" : "not ") +
                                "offered here, and " + (f.went ? "" : "not ") + "on a fresh folder");
    return;
  }
  // Rule "library-folder-named": a folder (or a link to one) under a library's name leaves that
  // library out, and the run says which and why. A fresh folder writes the library, so such a
  // run is not held against the fresh one further.
  if (r.settings.mode == Mode::Library && r.went) {
    for (const auto& [p, how] : r.personal) {
      // Only a library the run writes (as a fresh folder's run does) is left out for it.
      if ((how == "folder" || how == "folder link") && EndsWith(p, "-NetList.LIB") &&
          StartsWith(p, OutRel(r) + "/") && FolderIn(r.before, p) &&
          Wrote(f.before, f.after, p)) {
        const std::string name = p.substr(p.rfind('/') + 1);
        const std::string said = "The library " + name + " was not written: a folder stands "
                                 "under the name of its file, " + name +
                                 "; nothing was written there.";
        if (!Has(AllSaid(r.said), said)) {
          c.Fail(r, "library-folder-named", "the person's " + how + " under " + p +
                                                " is not named: " + AllSaid(r.said).substr(0, 300));
        }
        CheckOutside(c, r);
        return;
      }
    }
  }
  // Rule "list-under-fifo": a FIFO of the person's under the name of the list a Touchstone run
  // writes may stop the run, the message naming it: what the run did up to then is held as a
  // killed run's is (only its own removed, what it wrote recorded, nothing outside changed), and
  // the FIFO stays.
  if (r.went && r.settings.mode == Mode::Touchstone) {
    const std::string list = std::string("Touchstone_") + (r.source ? "Seed" : "PartList") + ".Dat";
    const Entry* b = Get(r.before, list);
    bool stopped = false;
    for (const Said& m : r.said) {
      stopped = stopped || (StartsWith(m.text, "The run stopped: ") &&
                            Has(m.text, "/CKTs/" + list + " (it is no regular file)"));
    }
    if (stopped && b && b->kind == Entry::Other && b->fifo) {
      const Entry* a = Get(r.after, list);
      if (!a || !a->fifo) c.Fail(r, "list-under-fifo", "the person's FIFO under " + list + " is gone");
      CheckOutside(c, r);
      CheckKilled(c, r);
      CheckRecordNamesWritten(c, r);
      return;
    }
  }
  // Rule "workbook-unreadable": a run from the workbook where the person left a FIFO or a link to
  // /dev/zero or to a large file under its name says it cannot read it, naming it, and makes and
  // removes nothing of the workbook's rows: held as a run cut short.
  // A run the person cancelled at its list question reads no workbook.
  if (r.went && r.source == 0 && r.settings.mode != Mode::Linear && !Cancelled(r)) {
    const auto how = r.personal.find("Part List.xlsx");
    const Entry* b = Get(r.before, "Part List.xlsx");
    bool said = false;
    for (const Said& m : r.said) {
      said = said || (m.title == "Cannot open Part List.xlsx" && Has(m.text, "/CKTs/Part List.xlsx]"));
    }
    if (how != r.personal.end() && b && b->kind != Entry::File &&
        (how->second == "fifo" || how->second == "zero link" || how->second == "large link")) {
      if (!said) {
        c.Fail(r, "workbook-unreadable", "the " + how->second + " under Part List.xlsx is not named" +
                                             AllSaid(r.said).substr(0, 600));
      }
      CheckOutside(c, r);
      CheckKilled(c, r);
      CheckRecordNamesWritten(c, r);
      return;
    }
  }
  // Rule "list-unreadable": a Cadence or Linear run whose list is a FIFO or a link to /dev/zero
  // or to a large file says it did not read it, naming it, and makes and removes nothing of it:
  // held as a run cut short.
  if (r.went && !r.listRead.empty() && !Cancelled(r)) {
    const auto how = r.personal.find(r.listRead);
    const Entry* b = Get(r.before, r.listRead);
    bool said = false, noStyle = false;
    for (const Said& m : r.said) {
      said = said || (m.title == "Touchstone part list not read" && Has(m.text, "/CKTs/" + r.listRead + "]"));
      // A run given no style to walk stops before it reads its list.
      noStyle = noStyle || m.title == "No Style selected.";
    }
    if (!noStyle && how != r.personal.end() && b && b->kind != Entry::File &&
        (how->second == "fifo" || how->second == "zero link" || how->second == "large link")) {
      if (!said) {
        c.Fail(r, "list-unreadable", "the " + how->second + " under " + r.listRead + " is not named" +
                                         AllSaid(r.said).substr(0, 600));
      }
      CheckOutside(c, r);
      CheckKilled(c, r);
      CheckRecordNamesWritten(c, r);
      return;
    }
  }
  CheckNoError(c, r);
  CheckEscAsks(c, r);
  CheckOutside(c, r);
  if (r.went) CheckQuestion(c, r);
  if (r.went && Cancelled(r)) {
    CheckCancelled(c, r);
    return;
  }
  CheckMessages(c, r, f);
  if (!r.went) return;
  CheckFiles(c, r, f);
  CheckEarlier(c, r, f, before);
  CheckPersonal(c, r, f);
  CheckRecords(c, r);
  CheckDamagedList(c, r, before, after);
  CheckCells(c, r, f, after, freshAfter);
  CheckCounts(c, r);
  CheckPathQuestion(c, r);
  CheckLinkOnPath(c, r);
  CheckUnreadable(c, r);
  CheckTemporaries(c, r);
  CheckRows(c, r, before, after);
  CheckSpelling(c, r, before, after);
}


// ---- What reaches a run (RANDOM_BATCH_REACH=1)

// Over every sequence of the process: the hostile cases made and those that reached a run, and
// the notes and messages the runs gave, by kind.
struct ReachTally {
  long sequences = 0, runs = 0;
  std::map<std::string, long> made, reached, said;
};
ReachTally& TheReach() {
  static ReachTally tally;
  return tally;
}

// Whether a run must settle what stands under a path under CKTs: a file of its memory or the
// list it reads, a name it writes (or another spelling of one), a file of what it answers for in
// its folder, its folder or one above it. `written`: the names (in lower case) the fresh run wrote.
bool Settles(const RunSeen& r, const Fresh& f, const Cells& cells, const std::set<std::string>& written,
             const std::string& p) {
  if (!r.went || Cancelled(r)) return false;
  const Mode m = r.settings.mode;
  const std::string out = OutRel(r);
  // Go clears what killed runs left half-written under CKTs and in the run's folders.
  if (TemporaryProcess(p) >= 0) return true;
  if (!RecordName(m).empty() && (p == RecordName(m) || p == EarlierLogName(m, r.source))) return true;
  if (p == "Conditions.Dat") return m == Mode::Touchstone || ReadsList(r);
  if (!r.listRead.empty() && p == r.listRead) return ReadsList(r);
  if (Lower(p) == "part list.xlsx") return r.source == 0 && m != Mode::Linear;
  if (Lower(p) == "linear.xlsx") return m == Mode::Linear;
  if (!out.empty() && (p == out || StartsWith(out, p + "/"))) return true;
  if (written.count(Lower(p))) return true;
  WrittenByRun w;
  if (const auto it = r.record.find(p); it != r.record.end()) w = it->second;
  return InScope(r, f, cells, p, w, false);
}

// The kinds of the notes and messages a run gave, each once.
std::set<std::string> SaidKinds(const RunSeen& r) {
  std::set<std::string> out;
  for (const Note& n : NotesOf(r.said)) {
    const char* kinds[] = {"removed", "kept (Overwrite clear)", "kept (made at another condition)",
                           "kept (its log cannot be written)", "left alone", "other"};
    if (n.kind == NoteKind::LeftAlone) {
      for (const std::string& line : n.lines) {
        std::string why = SplitNoteLine(n.kind, line).second;
        if (StartsWith(why, "another spelling of ")) why = "another spelling";
        out.insert("note: left alone (" + why + ")");
      }
    } else {
      out.insert(std::string("note: earlier files ") + kinds[static_cast<int>(n.kind)]);
    }
    if (n.more > 0) out.insert("note: of more than 30 files, all named in the log");
  }
  static const std::vector<std::pair<std::regex, std::string>> messages = [] {
    std::vector<std::pair<std::regex, std::string>> m;
    const auto add = [&](const char* re, const char* label) { m.emplace_back(std::regex(re), label); };
    add(R"((were|was) made before the stop\.)", "message: files made before the stop");
    add(R"(of the selected styles exists? and (were|was) kept)", "message: files of the selected styles kept");
    add(R"((^|\n)No [^\r\n]* was made\.)", "message: no file was made");
    add(R"(Program stopped before completing\.)", "message: a stopped Cadence run's account");
    add(R"(got no (netlist|model in their library))", "message: parts that got no netlist");
    add(R"(left out and got no file)", "message: parts left out");
    add(R"(leads through a link)", "message: a folder leading through a link");
    add(R"(\.Dat, line \d+: item \d+ \()", "message: a damaged list line");
    add(R"(Conditions\.Dat\][^\0]*line \d+: )", "message: a line of Conditions.Dat left out");
    add(R"(_Written\.Dat\][^\0]*line \d+: )", "message: a line of a record of files written left out");
    add(R"(Refused: )", "message: a row refused");
    add(R"(Row \d+: )", "message: a row named");
    add(R"(outside the rows the index gives)", "message: a row outside the index");
    add(R"(cell E\d+)", "message: a damaged pieces cell");
    add(R"(cell K\d+)", "message: a damaged index cell");
    add(R"(This Cadence run read )", "message: the list a Cadence run read");
    add(R"(~lunor\d+~)", "message: a killed run's work file");
    add(R"(The run stopped: )", "message: a run stopped by an error");
    add(R"(it is no regular file|could not be read|not read)", "message: a file that is no regular file");
    return m;
  }();
  for (const Said& m : r.said) {
    if (m.title == "Touchstone part list of another condition" || m.title == "Not the last Touchstone part list") {
      out.insert("message: the question about the list");
    }
    for (const auto& [re, label] : messages) {
      if (std::regex_search(m.text, re)) out.insert(label);
    }
  }
  // The count of files kept, given where the test once could not tell the parts met.
  if (out.count("message: files of the selected styles kept")) {
    const std::string kept = "message: files of the selected styles kept, ";
    if (r.source == 1) out.insert(kept + "a run from the data files");
    if (r.settings.types != 15) out.insert(kept + "a type box clear");
    const auto blocks = r.layout.find(SheetOf(r.settings.mode));
    if (r.source == 0 && blocks != r.layout.end()) {
      std::set<std::string> parts;
      for (const Block& b : blocks->second) {
        bool walked = false;
        for (const std::string& st : r.walked) walked = walked || StyleKey(st) == b.style;
        if (!walked) continue;
        if (!b.damagedPieces.empty() || b.damagedIndex) out.insert(kept + "a damaged number cell");
        for (const std::string& row : b.rows) {
          const std::string spelled = OwnSpelling(b, vb::Trim(row));
          if (!spelled.empty() && !parts.insert(spelled).second) out.insert(kept + "a row repeating another");
        }
      }
    }
    if (FilesOfPartsMet(r) >= 0) out.insert(kept + "read against the files");
  }
  return out;
}

// Tallies what reached the run: each hostile case made before it that it must settle (once, at
// the first run it reaches), and the kinds of what it said.
void TallyReach(const Sequence& q, const RunSeen& r, const Fresh& f, const Cells& cells,
                std::set<std::size_t>& reached) {
  ReachTally& t = TheReach();
  ++t.runs;
  if (!r.went || r.killed || r.hung) return;
  std::set<std::string> written;
  for (const auto& [p, e] : f.after) {
    if (Wrote(f.before, f.after, p)) written.insert(Lower(p));
  }
  const std::string record = RecordName(r.settings.mode);
  for (std::size_t k = 0; k < r.casesBefore && k < q.cases.size(); ++k) {
    if (reached.count(k)) continue;
    const Sequence::Case& c = q.cases[k];
    bool got = false;
    if (c.folderMoved) {
      // The run meets a file an earlier run wrote before the folder moved.
      for (const auto& [p, w] : r.record) {
        if (got || w.record != record || w.unrecorded) continue;
        got = StillWritten(Get(r.before, p), w) &&
              (written.count(Lower(p)) || InScope(r, f, cells, p, w, false));
      }
    } else if (!c.sheet.empty()) {
      bool walked = false;
      for (const std::string& st : r.walked) walked = walked || StyleKey(st) == c.style;
      got = !Cancelled(r) && r.source == 0 && r.settings.mode != Mode::Linear &&
            SheetOf(r.settings.mode) == c.sheet && (walked || (c.style.empty() && !r.walked.empty()));
    } else {
      for (const std::string& p : c.paths) got = got || Settles(r, f, cells, written, p);
    }
    if (got) {
      reached.insert(k);
      t.reached[c.label]++;
    }
  }
  for (const std::string& kind : SaidKinds(r)) {
    t.said[kind]++;
    if (r.settings.mode == Mode::Cadence && StartsWith(kind, "note: ")) t.said["Cadence run's " + kind]++;
  }
}

// ---- The property

using Commands = rc::state::Commands<Command>;

// Up to this many steps in a sequence.
constexpr int kMostSteps = 8;

// The steps drawn: runs of every mode (Touchstone runs more often, as the Cadence and Linear
// runs read their lists), the rare roads, edits of the workbook, files of the person's own and
// the hostile things a person leaves.
auto DrawCommand = rc::state::gen::execOneOfWithArgs<
    RunOf<Mode::Touchstone>, RunOf<Mode::Touchstone>, RunOf<Mode::Touchstone>,
    RunOf<Mode::Touchstone>, RunOf<Mode::SParam>, RunOf<Mode::NetList>, RunOf<Mode::Ansoft>,
    RunOf<Mode::Mentor>, RunOf<Mode::Sigrity>, RunOf<Mode::Simplis>, RunOf<Mode::Library>,
    RunOf<Mode::Library>, RunOf<Mode::Cadence>, RunOf<Mode::Cadence>, RunOf<Mode::Cadence>,
    RunOf<Mode::Linear>, RunOf<Mode::Linear>, RoadStep, RoadStep, AgainStep, AgainStep, AgainStep,
    CadenceAgainStep, KillStep, KillStep, ProgramFolderStep, SpellingStep, EditStep, EditStep, EditStep,
    OwnFileStep, PersonStep, PersonStep, PersonStep, PersonStep, PersonStep>();

// A sequence as the property draws it: up to kMostSteps steps, each choice in it drawn whatever
// the size.
rc::Gen<Commands> DrawSequence() {
  return rc::gen::resize(kMostSteps - 1, rc::state::gen::commands(Model{}, DrawCommand));
}

// The workbooks of the checks, read together once: per run, the part-list and Linear workbooks
// before and after it, and after the fresh run.
struct RunCells {
  Cells before, after, freshAfter;
};
std::vector<RunCells> ReadRunCells(const std::vector<RunSeen>& runs, const std::vector<Fresh>& fresh,
                                   std::vector<std::string>& failures) {
  const std::string folder = Root() / "books";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  std::vector<std::string> books;
  std::vector<std::array<std::string, 6>> paths;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::array<std::string, 6> at;
    const Tree* trees[] = {&runs[i].before, &runs[i].after, &fresh[i].after};
    const char* names[] = {"Part List.xlsx", "Linear.xlsx"};
    for (int t = 0; t < 3; ++t) {
      for (int k = 0; k < 2; ++k) {
        const Entry* e = Get(*trees[t], names[k]);
        if (!e || e->kind != Entry::File) continue;
        const std::string path = folder + "/" + std::to_string(i) + "_" + std::to_string(t) + "_" +
                                 std::to_string(k) + ".xlsx";
        WriteBytes(path, e->Bytes());
        books.push_back(path);
        at[static_cast<std::size_t>(t * 2 + k)] = path;
      }
    }
    paths.push_back(at);
  }
  const auto cells = ReadWorkbooks(books);
  if (cells.count("(reader)")) {
    failures.push_back("the workbooks could not be read: " + cells.at("(reader)").at("error"));
  }
  std::vector<RunCells> out;
  for (const auto& at : paths) {
    RunCells rc;
    Cells* into[] = {&rc.before, &rc.after, &rc.freshAfter};
    const char* tags[] = {"Part List.xlsx!", "Linear.xlsx!"};
    for (int t = 0; t < 3; ++t) {
      for (int k = 0; k < 2; ++k) {
        const std::string& path = at[static_cast<std::size_t>(t * 2 + k)];
        const auto it = cells.find(path);
        if (path.empty() || it == cells.end()) continue;
        for (const auto& [cell, v] : it->second) (*into[t])[tags[k] + cell] = v;
      }
    }
    out.push_back(rc);
  }
  return out;
}

// The steps of one sequence taken in one program; then each run made again on a fresh folder and
// held against it. "" when every check held, else what did not.
std::string Walk(const Commands& commands) {
  Sequence q;
  q.root = HereRoot();
  q.folder = q.root + "/program";
  q.beside = q.root + "/beside";
  BytesSeen().clear();
  {
    std::error_code ec;
    fs::remove_all(q.root, ec);
    CopyFolder(ThePristine().folder, q.folder);
    fs::create_directories(q.beside);
    WriteBytes(q.beside + "/victim", "a file beside the program folder\r\n");
    WriteBytes(q.beside + "/victim.txt", "a file beside the program folder\r\n");
    WriteBytes(q.beside + "/my_part.txt", "another\r\n");
  }
  std::vector<Fresh> fresh;
  {
    AnsweringHost host;
    theHost = &host;
    StartSpelled(q.root, q.at, q.spelling);
    Model model;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      std::ostringstream what;
      commands[i]->show(what);
      q.step = static_cast<int>(i + 1);
      q.command = what.str();
      commands[i]->run(model, q);
      commands[i]->apply(model);
    }
    EndProgram();
    for (const RunSeen& r : q.runs) fresh.push_back(r.killed || r.hung ? Fresh{} : FreshRun(r));
    theHost = nullptr;
  }
  const std::vector<RunCells> cells = ReadRunCells(q.runs, fresh, q.failures);
  Checker checker{q, q.failures};
  std::set<std::size_t> reached;
  for (std::size_t i = 0; i < q.runs.size(); ++i) {
    CheckRun(checker, q.runs[i], fresh[i], cells[i].before, cells[i].after, cells[i].freshAfter);
    if (ReachAsked()) TallyReach(q, q.runs[i], fresh[i], cells[i].before, reached);
  }
  if (ReachAsked()) {
    ++TheReach().sequences;
    for (const Sequence::Case& c : q.cases) TheReach().made[c.label]++;
  }
  // RANDOM_BATCH_SHOW=1 prints each sequence's runs: what was pressed, the files made, the
  // beginning of what was said (RANDOM_BATCH_SHOW=2: all of it).
  const char* show = std::getenv("RANDOM_BATCH_SHOW");
  if (show && (std::string(show) == "1" || std::string(show) == "2")) {
    const std::size_t said = std::string(show) == "2" ? std::string::npos : 600;
    std::ostringstream out;
    out << "sequence of " << commands.size() << " steps\n";
    for (const std::string& d : q.did) out << "  " << d << "\n";
    for (std::size_t i = 0; i < q.runs.size(); ++i) {
      const RunSeen& r = q.runs[i];
      int made = 0, freshMade = 0;
      for (const auto& [name, e] : r.after) made += Wrote(r.before, r.after, name);
      for (const auto& [name, e] : fresh[i].after) freshMade += Wrote(fresh[i].before, fresh[i].after, name);
      out << "  step " << r.step << (r.part ? "." + std::to_string(r.part) : std::string()) << ": " << r.shown << (r.went ? "" : " (no Go)") << " -> "
          << r.output << ", " << made << " files written (fresh " << freshMade << ")"
          << AllSaid(r.said).substr(0, said) << "\n";
    }
    std::cerr << out.str();
  }
  std::string told;
  for (std::size_t i = 0; i < q.failures.size() && i < 6; ++i) told += q.failures[i] + "\n";
  return told;
}

// What CI runs when RC_PARAMS does not say: a fixed seed and a small count.
constexpr const char* kCiParams = "seed=88306 max_success=25";

TEST(BatchRandomRuns, EachRunMakesWhatAFreshFolderMakes) {
  if (!std::getenv("RC_PARAMS")) setenv("RC_PARAMS", kCiParams, 1);
  ThePristine();
  // RANDOM_BATCH_PROGRESS=1 prints a line as each sequence is found clean, so that a long run
  // cut short says how many it took.
  const bool progress = std::getenv("RANDOM_BATCH_PROGRESS") != nullptr;
  long clean = 0;
  // RANDOM_BATCH_FIND="text": the sequences are drawn, not taken, until one whose steps show the
  // text, which fails naming it (to find a seed and count that reach a rare step; "re:" before
  // it: a regular expression that one step's show matches).
  const char* find = std::getenv("RANDOM_BATCH_FIND");
  rc::detail::checkGTest([&] {
    const Commands commands = *DrawSequence();
    RC_PRE(!commands.empty());
    ++clean;
    if (find) {
      // "re:" before the text makes it a regular expression, looked for in each step alone.
      const bool pattern = StartsWith(find, "re:");
      std::ostringstream shown;
      bool found = false;
      for (const auto& c : commands) {
        std::ostringstream one;
        c->show(one);
        shown << one.str();
        found = found || (pattern && std::regex_search(one.str(), std::regex(std::string(find).substr(3))));
      }
      if (found || (!pattern && Has(shown.str(), find))) {
        RC_FAIL("sequence " + std::to_string(clean) + " shows \"" + find + "\"");
      }
      return;
    }
    --clean;
    const std::string failed = Walk(commands);
    if (!failed.empty()) RC_FAIL(failed);
    if (progress) std::cerr << "clean: " << ++clean << " sequences" << std::endl;
  });
  // The person's hostile steps act on what is there: one that finds nothing of its kind to act
  // on, and does nothing, is rare.
  const Tally& tally = PersonSteps();
  std::cerr << "The person's hostile steps: " << tally.steps << ", of which did nothing: " << tally.nothing
            << std::endl;
  if (std::getenv("RANDOM_BATCH_SHOW")) {
    for (const auto& [why, n] : tally.why) std::cerr << "  " << n << " x " << why << std::endl;
  }
  EXPECT_LE(tally.nothing * 10, tally.steps) << "more than one in ten of the person's steps did nothing";
  // RANDOM_BATCH_REACH=1: how often, per 100 sequences, each hostile case was made and reached a
  // run that must settle it, and each kind of note and message was given.
  if (ReachAsked()) {
    const ReachTally& t = TheReach();
    const double per = 100.0 / static_cast<double>(std::max<long>(1, t.sequences));
    std::ostringstream out;
    out << "What reaches a run, per 100 sequences (" << t.sequences << " sequences, " << t.runs
        << " runs)\n  hostile case                                                        made  reached\n";
    char line[200];
    for (const auto& [label, n] : t.made) {
      const auto got = t.reached.find(label);
      std::snprintf(line, sizeof line, "  %-64s %6.1f %8.1f\n", label.c_str(), n * per,
                    (got == t.reached.end() ? 0 : got->second) * per);
      out << line;
    }
    out << "  note or message                                                  runs\n";
    for (const auto& [label, n] : t.said) {
      std::snprintf(line, sizeof line, "  %-64s %6.1f\n", label.c_str(), n * per);
      out << line;
    }
    std::cerr << out.str();
  }
}

// The helpers that edit a file as a person's editor does find its lines as the program reads them:
// ended by CR LF, LF or CR alone, each keeping its own ending.
TEST(BatchRandomRuns, EditsFindLinesAsTheProgramReadsThem) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    const std::string text = "file,\"CKTs/A/\",a.z1p" + end + "file,\"CKTs/B/\",b.z1p" + end + "x,y" + end;
    EXPECT_EQ(WithItem(text, 1, 3, "c.z1p"),
              "file,\"CKTs/A/\",a.z1p" + end + "file,\"CKTs/B/\",c.z1p" + end + "x,y" + end);
    EXPECT_EQ(WithItem(text, 1, 2, "D"), "file,\"CKTs/A/\",a.z1p" + end + "file,\"D\",b.z1p" + end + "x,y" + end);
    EXPECT_EQ(WithItem(text, 2, 4, "z"), "file,\"CKTs/A/\",a.z1p" + end + "file,\"CKTs/B/\",b.z1p" + end + "x,y,\"z\"" + end);
    EXPECT_EQ(LinesOf(text).size(), 3u);
    // The head's number after the label, whatever ends its lines.
    std::string head = "! Touchstone" + end + "! Temperature 25" + end;
    for (int k = 0; k < 30; ++k) head += "1 2 3" + end;
    const std::string damaged = WithHeadNumber(head, "NaN");
    EXPECT_TRUE(StartsWith(damaged, "! Touchstone" + end + "! Temperature NaN" + end)) << damaged.substr(0, 40);
  }
  // A head past 20 lines is not looked into.
  std::string far;
  for (int k = 0; k < 25; ++k) far += "no number here\r";
  far += "! Temperature 25\r";
  EXPECT_EQ(WithHeadNumber(far, "NaN"), far);
}

// The process of a run the property kills part-way (KillStep): it takes the run it is given and is
// killed by the program's own count of its file steps; started by the property, never alone.
TEST(BatchRandomRuns, KilledRunInAProcessOfItsOwn) {
  const char* spec = std::getenv(kChildSpec);
  if (!spec) GTEST_SKIP() << "the process of a run the random test kills part-way, started by it";
  TakeKilledRun(spec);
}

// Every choice a step makes is drawn: each source, mode, style, answer and setting of a run,
// each rare road, each block of each worksheet and each kind of edit, each of the person's
// steps. The sequences are drawn as the property draws them (at its size), without running them.
TEST(BatchRandomRuns, EveryChoiceIsDrawn) {
  ThePristine();
  const rc::Gen<Commands> gen = DrawSequence();
  rc::Random random(rc::Random::Key{{88306, 1, 2, 3}});
  std::map<std::string, int> seen;
  const auto countRun = [&](const RunSettings& s) {
    seen[std::string("mode ") + ModeName(s.mode)]++;
    seen["source " + std::to_string(s.source)]++;
    for (const std::string& st : s.styles) seen["style " + st]++;
    seen["no style " + std::to_string(s.styles.empty())]++;
    seen["types " + std::to_string(s.types)]++;
    seen["dielectrics " + std::to_string(s.dielectrics)]++;
    seen["temperature " + s.temperature]++;
    seen["bias " + s.bias]++;
    seen["frequencies " + std::to_string(s.frequencies.size())]++;
    seen["overwrite " + std::to_string(s.overwrite)]++;
    seen["record " + std::to_string(s.record)]++;
    seen["new list " + std::to_string(s.newList)]++;
    seen["all styles " + std::to_string(s.allStyles)]++;
    seen["list question " + std::to_string(s.goOn)]++;
    seen["stop " + std::to_string(s.stopAt)]++;
    if (s.stopAt > 0) {
      seen["stop by Esc " + std::to_string(s.stopByEsc)]++;
      seen["Esc answered " + std::to_string(s.stopYes)]++;
      seen["continue after stop " + std::to_string(s.goOnAfterStop)]++;
    }
  };
  // As many sequences as it takes for the rarest choice (a kind of the person's step between a
  // run and the run again, with one variant of it) to be drawn.
  for (int k = 0; k < 3000; ++k) {
    const Commands commands = gen(random.split(), kMostSteps - 1).value();
    for (const auto& command : commands) {
      if (const auto* run = dynamic_cast<const RunStep*>(command.get())) {
        countRun(run->s);
      } else if (const auto* road = dynamic_cast<const RoadStep*>(command.get())) {
        seen["road " + std::to_string(static_cast<int>(road->road))]++;
        for (const RunSettings& s : road->runs) countRun(s);
      } else if (const auto* again = dynamic_cast<const AgainStep*>(command.get())) {
        seen[std::string("again ") + ModeName(again->first.mode)]++;
        if (again->moved) {
          seen[std::string("again folder ") + FolderMoveName(*again->moved)]++;
        } else {
          seen[std::string("again person ") + HostileName(again->person.kind)]++;
          seen["again person variant " + std::to_string(again->person.variant)]++;
          seen[std::string("again person ") + HostileName(again->person.kind) + " variant " +
               std::to_string(again->person.variant)]++;
        }
        seen["again fewer styles " +
             std::to_string(again->again.styles.size() < again->first.styles.size())]++;
        countRun(again->first);
        countRun(again->again);
      } else if (const auto* cadence = dynamic_cast<const CadenceAgainStep*>(command.get())) {
        seen["cadence again"]++;
        if (cadence->moved) {
          seen[std::string("cadence again folder ") + FolderMoveName(*cadence->moved)]++;
        } else {
          seen[std::string("cadence again person ") + HostileName(cadence->person.kind)]++;
        }
        for (const RunSettings* s : {&cadence->list, &cadence->first, &cadence->list2, &cadence->again}) countRun(*s);
      } else if (const auto* kill = dynamic_cast<const KillStep*>(command.get())) {
        seen[std::string("killed ") + ModeName(kill->killed.mode)]++;
        seen["killed after " + std::to_string(kill->after)]++;
        seen["killed at moment " + std::to_string(static_cast<int>(kill->moment))]++;
        seen["killed after an earlier run " + std::to_string(kill->earlier.has_value())]++;
        seen["killed overwrite " + std::to_string(kill->killed.overwrite)]++;
        seen["killed same size " + std::to_string(kill->sameSize)]++;
        countRun(kill->killed);
        countRun(kill->next);
      } else if (const auto* folder = dynamic_cast<const ProgramFolderStep*>(command.get())) {
        seen[std::string("folder ") + FolderMoveName(folder->how)]++;
      } else if (const auto* edit = dynamic_cast<const EditStep*>(command.get())) {
        seen["edit " + edit->sheet + " block " + std::to_string(edit->block)]++;
        seen["edit kind " + std::to_string(edit->kind)]++;
        seen["edit then a run " + std::to_string(edit->then.has_value())]++;
        seen["edit then again " + std::to_string(edit->thenAgain)]++;
        if (edit->then) countRun(*edit->then);
        seen["edit row " + std::to_string(edit->row)]++;
        if (edit->kind == EditStep::Damage) {
          seen["edit damage " + std::string(edit->index ? "K " : "E ") + edit->text.substr(0, 5)]++;
        } else if (edit->kind != EditStep::Remove) {
          const Block& b = ThePristine().layout.at(edit->sheet)[edit->block];
          const bool own = std::find(b.own.begin(), b.own.end(), edit->text) != b.own.end();
          const bool lower = !OwnSpelling(b, edit->text).empty() && !own;
          const bool typo = StartsWith(edit->text, b.style) && !own && !lower &&
                            edit->text != b.style + "99Z";
          seen[std::string("edit text ") + (own ? "own" : lower ? "lower case" : typo ? "typo" : "other")]++;
        }
      } else if (const auto* own = dynamic_cast<const OwnFileStep*>(command.get())) {
        seen["own folder " + own->folder]++;
        seen["own name " + own->name]++;
        seen["own listed " + std::to_string(own->listed)]++;
      } else if (const auto* person = dynamic_cast<const PersonStep*>(command.get())) {
        seen[std::string("person ") + HostileName(person->kind)]++;
        seen["person of a run " + std::to_string(person->ofRun)]++;
        seen["person variant " + std::to_string(person->variant)]++;
        seen["person damage " + person->damage.substr(0, 5)]++;
        seen[std::string("person ") + HostileName(person->kind) + " variant " + std::to_string(person->variant)]++;
      }
    }
  }
  std::vector<std::string> wanted;
  for (Mode m : kModes) wanted.push_back(std::string("mode ") + ModeName(m));
  for (const std::string& st : Styles()) wanted.push_back("style " + st);
  for (const std::string& t : kTemperatures) wanted.push_back("temperature " + t);
  for (const std::string& b : kBiases) wanted.push_back("bias " + b);
  for (int v : {15, 2, 4, 6, 9}) wanted.push_back("types " + std::to_string(v));
  for (int v : {127, 1, 4, 8, 5}) wanted.push_back("dielectrics " + std::to_string(v));
  for (int v : kStopAt) wanted.push_back("stop " + std::to_string(v));
  for (const char* name : {"source ", "no style ", "overwrite ", "record ", "new list ",
                           "all styles ", "list question ", "stop by Esc ", "Esc answered ",
                           "continue after stop ", "own listed ", "person of a run ",
                           "again fewer styles "}) {
    for (int v : {0, 1}) wanted.push_back(name + std::to_string(v));
  }
  wanted.push_back("stop 0");
  wanted.push_back("frequencies 0");
  wanted.push_back("frequencies 3");
  for (int road = 0; road < 4; ++road) wanted.push_back("road " + std::to_string(road));
  for (const auto& [sheet, blocks] : ThePristine().layout) {
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      wanted.push_back("edit " + sheet + " block " + std::to_string(b));
    }
  }
  // (A style in lower case in the index, kind 5, is drawn while its kind of step is on.)
  for (int kind = 0; kind < 5; ++kind) wanted.push_back("edit kind " + std::to_string(kind));
  wanted.push_back("edit kind " + std::to_string(EditStep::Outside));
  for (int v : {0, 1}) wanted.push_back("edit then a run " + std::to_string(v));
  for (const char* column : {"E ", "K "}) {
    for (const std::string& d : kCellDamages) wanted.push_back(std::string("edit damage ") + column + d.substr(0, 5));
  }
  for (const char* text : {"own", "lower case", "typo", "other"}) wanted.push_back(std::string("edit text ") + text);
  for (const FolderMove m : kFolderMoves) {
    wanted.push_back(std::string("folder ") + FolderMoveName(m));
    wanted.push_back(std::string("again folder ") + FolderMoveName(m));
    wanted.push_back(std::string("cadence again folder ") + FolderMoveName(m));
  }
  for (const Mode m : kKillModes) wanted.push_back(std::string("killed ") + ModeName(m));
  for (const long n : kKillAfter) wanted.push_back("killed after " + std::to_string(n));
  for (const FileMoment moment : {FileMoment::Named, FileMoment::Placed, FileMoment::Recorded}) {
    wanted.push_back("killed at moment " + std::to_string(static_cast<int>(moment)));
  }
  for (int v : {0, 1}) {
    wanted.push_back("killed after an earlier run " + std::to_string(v));
    wanted.push_back("killed overwrite " + std::to_string(v));
    wanted.push_back("killed same size " + std::to_string(v));
    wanted.push_back("edit then again " + std::to_string(v));
  }
  for (int v = 0; v < 4; ++v) wanted.push_back("again person variant " + std::to_string(v));
  wanted.push_back("cadence again");
  for (const Hostile h : {Hostile::InPlaceEdit, Hostile::CopiedOver, Hostile::Link, Hostile::TouchChmod,
                          Hostile::LookAlike, Hostile::OtherSpelling, Hostile::DamageRecord, Hostile::Unreadable}) {
    wanted.push_back(std::string("cadence again person ") + HostileName(h));
  }
  for (int row = 0; row < 2; ++row) wanted.push_back("edit row " + std::to_string(row));
  for (const std::string& f : kOwnFolders) wanted.push_back("own folder " + f);
  for (const std::string& n : kOwnNames) wanted.push_back("own name " + n);
  for (Hostile h : kHostile) wanted.push_back(std::string("person ") + HostileName(h));
  for (Hostile h : kOverRunFiles) wanted.push_back(std::string("again person ") + HostileName(h));
  for (Mode m : kAgainModes) wanted.push_back(std::string("again ") + ModeName(m));
  for (int v = 0; v < 4; ++v) wanted.push_back("person variant " + std::to_string(v));
  // The new kinds whose variant decides what the person does: the tool (touch, touch -d, chmod
  // a-w, chmod a+x), what stands under the name read (a FIFO, a link to /dev/zero, a link to a
  // file of 1 GiB), the line ends (CR alone, LF, a record with CR alone), the folder of another
  // spelling (the run's renamed, or moved away and the person's made): each drawn alone and
  // between a run and the run again.
  for (const Hostile h : {Hostile::TouchChmod, Hostile::Unreadable, Hostile::LineEnds, Hostile::SpellingFolder,
                          Hostile::Temporary, Hostile::WholePath}) {
    for (int v = 0; v < 4; ++v) {
      wanted.push_back(std::string("person ") + HostileName(h) + " variant " + std::to_string(v));
      wanted.push_back(std::string("again person ") + HostileName(h) + " variant " + std::to_string(v));
    }
  }
  for (const std::string& d : kDamages) wanted.push_back("person damage " + d.substr(0, 5));
  for (const std::string& w : wanted) EXPECT_GT(seen[w], 0) << w << " is never drawn";
}

}  // namespace
}  // namespace lunor::testing::batchrandom
