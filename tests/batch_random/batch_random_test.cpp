// Runs after runs in the batch window, drawn at random: a sequence of a person's steps (a run of
// each mode from each source over a random few styles, at random conditions, with "Overwrite
// existing files in path" and the Touchstone list box set or cleared, each question answered
// either way; cells of the part-list workbook written, cleared or changed; a file of the
// person's own put into a run's folder), each run taken through the window's own controls in
// one program that lives through the sequence. Afterwards every run is made again, with the
// same inputs, in a program started afresh in a fresh program folder, and the run's folders are
// held against the fresh one's, file by file. What may differ is only what the README allows,
// each rule named in CheckRun; no file outside the run's folders changes; each message is
// held against the files on disk (the parts it says got no file, the earlier files it names
// and their conditions, the counts of a log, the question about a list of another condition).
// A failure shrinks to the fewest steps that show it. CI runs a fixed seed and a small count;
// scripts/random-batch-runs runs as many as asked from any seed, and RC_PARAMS="reproduce=..."
// (printed with a failure) replays one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>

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
const std::vector<std::string> kFoundNotMended = {};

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

// ---- The steps

enum class Mode { Touchstone, SParam, NetList, Ansoft, Mentor, Sigrity, Simplis, Library, Cadence,
                  Linear };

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

// Modes whose per-part files an existing file of keeps while Overwrite is clear (from the
// workbook: the netlist modes too).
bool KeepsFiles(Mode m, int source) {
  const bool netlist = m == Mode::NetList || m == Mode::Ansoft || m == Mode::Mentor ||
                       m == Mode::Sigrity || m == Mode::Simplis;
  return m == Mode::Touchstone || m == Mode::SParam || (netlist && source == 0);
}
bool MakesLibraries(Mode m) { return m == Mode::Library || m == Mode::Cadence; }

// Everything a person sets for a run.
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
  bool goOn = true;       // the answer to the question about a list of another condition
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
      << (s.goOn ? ", other condition: OK" : ", other condition: Cancel");
  return out.str();
}

// A file of the person's own: where, under what name, and whether the person also wrote its
// name into the DCL lists of that folder.
struct OwnFile {
  std::string folder;  // under the program folder
  std::string name;
  bool listed = false;
};

// What the person has done that the steps drawn next depend on: the workbook as it stands.
struct Model {
  Layout layout = ThePristine().layout;
  std::vector<Edit> edits;
  bool touchstoneRun = false;  // a Touchstone run was drawn (Cadence and Linear come after it)
};

// What one run saw and left: its settings, the inputs the same run on a fresh folder takes, the
// run's folders before and after it, and its messages.
struct Said {
  std::string title, text;
  int buttons = 0;
};
struct RunSeen {
  int step = 0;
  std::string shown;
  RunSettings settings;
  bool went = false;          // the mode was offered and Go pressed
  int source = 1;             // the source the form had when Go was pressed
  std::string output;         // the output folder, relative to the program folder
  std::set<std::string> walked;  // the styles it walks
  std::vector<Edit> edits;    // the workbook's edits so far
  std::optional<std::string> list;  // Cadence and Linear: the Touchstone list read, its bytes
  std::set<std::string> own;  // the person's files so far, relative to the program folder
  std::set<std::string> listedOwn;  // those named in a DCL list
  Files before, after;        // CKTs/
  std::vector<Said> said;
};

// The sequence's program, its folders, and the runs so far.
struct Sequence {
  std::string folder;  // the program folder
  std::string beside;  // a folder beside it
  std::vector<RunSeen> runs;
  std::vector<Edit> edits;
  std::set<std::string> own, listedOwn;
  std::vector<std::string> failures;
  int step = 0;
  std::string command;
};

// The host of a run: every message kept, each question answered as the run's settings say
// (others take their first button).
class AnsweringHost : public vb::ScopedHost {
public:
  AnsweringHost() : vb::ScopedHost(vb::HeadlessHost::Mode::CommandLine) {}
  RunSettings answers;
  std::vector<Said> said;
  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override {
    said.push_back({title, prompt, buttons});
    const int kind = buttons & 7;
    if (kind == vb::vbYesNo || kind == vb::vbYesNoCancel) {
      if (title.find("Style") != std::string::npos) return answers.allStyles ? vb::vbYes : vb::vbNo;
      return vb::vbYes;
    }
    if (kind == vb::vbOKCancel) {
      if (title.find("another condition") != std::string::npos) {
        return answers.goOn ? vb::vbOK : vb::vbCancel;
      }
      return vb::vbOK;
    }
    return vb::vbOK;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string&) override {
    said.push_back({title, prompt, -1});
    return "";
  }
};

AnsweringHost* theHost = nullptr;

// The style list's entries selected as the settings say.
void SelectStyles(const std::set<std::string>& styles) {
  frmExcelForm& w = frmExcel();
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    w.lstLibrary.SetSelected(i, styles.count(w.lstLibrary.List(i)) != 0);
  }
}

// The run through the window: its form opened from the chooser, its boxes set, Go pressed.
// Returns whether Go was pressed; the source the form had then and its output folder.
bool RunThroughTheWindow(const RunSettings& s, const std::string& programFolder, int& source,
                         std::string& output, std::set<std::string>& walked) {
  frmExcelForm& w = frmExcel();
  // Back to the chooser: a mode's form (waiting for Go, or showing what a run did) is closed by
  // Stop to the mode buttons first, then Quit.
  if (w.Visible() && w.cmdStop.Visible() && w.cmdStop.Enabled()) w.cmdStop.UserClick();
  if (w.Visible()) w.cmdQuit.UserClick();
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
  source = w.optSource(0).Value() ? 0 : 1;
  output = fs::relative(fs::path(w.txtPath.Text()), programFolder).generic_string();
  if (!w.cmdGo.Enabled() || !w.cmdGo.Visible()) {
    if (std::getenv("RANDOM_BATCH_SHOW")) {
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
    if (w.lstLibrary.Selected(i)) walked.insert(w.lstLibrary.List(i));
  }
  if (walked.empty() && s.mode == Mode::Touchstone && source == 1 && s.allStyles) walked = listed;
  // The run's messages are those from Go on.
  theHost->said.clear();
  w.cmdGo.UserClick();
  return true;
}

std::string AtStep(const Sequence& q) {
  return "step " + std::to_string(q.step) + " (" + q.command + ")";
}

// Every file of the program folder outside CKTs/, and of the folder beside it, with its bytes.
Files Outside(const Sequence& q) {
  Files out;
  for (const auto& [name, bytes] : ReadFilesBelow(q.folder)) {
    if (name.rfind("CKTs/", 0) != 0) out["program/" + name] = bytes;
  }
  for (const auto& [name, bytes] : ReadFilesBelow(q.beside)) out["beside/" + name] = bytes;
  return out;
}

// ---- The commands

using Command = rc::state::Command<Model, Sequence>;

const std::vector<std::string> kTemperatures = {"25", "25", "85", "84.5", "84", "-55", "125",
                                                "150", "200", "36.6"};
const std::vector<std::string> kBiases = {"0", "0", "2.5", "10", "16", "35", "100"};
// Per shown frequency field: the form's own text, or another.
const std::vector<std::string> kFrequencies = {"", "", "", "1", "0.1", "5", "50"};

struct RunStep : Command {
  RunSettings s;
  explicit RunStep(const Model& m, Mode mode) {
    s.mode = mode;
    s.source = *rc::gen::inRange(0, 2);
    const auto picked = *rc::gen::container<std::vector<bool>>(Styles().size(),
                                                                rc::gen::weightedElement<bool>(
                                                                    {{3, false}, {1, true}}));
    for (std::size_t k = 0; k < Styles().size(); ++k) {
      if (picked[k]) s.styles.insert(Styles()[k]);
    }
    s.types = *rc::gen::weightedElement<int>({{6, 15}, {1, 2}, {1, 4}, {1, 6}, {1, 9}});
    s.dielectrics = *rc::gen::weightedElement<int>({{4, 127}, {1, 1}, {1, 4}, {1, 8}, {1, 5}});
    s.temperature = *rc::gen::elementOf(kTemperatures);
    s.bias = *rc::gen::elementOf(kBiases);
    const int shown = *rc::gen::weightedElement<int>({{3, 0}, {1, 3}});
    for (int k = 0; k < shown; ++k) s.frequencies.push_back(*rc::gen::elementOf(kFrequencies));
    s.overwrite = *rc::gen::weightedElement<bool>({{1, false}, {1, true}});
    s.newList = *rc::gen::weightedElement<bool>({{1, false}, {1, true}});
    s.record = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    s.allStyles = *rc::gen::arbitrary<bool>();
    s.goOn = *rc::gen::weightedElement<bool>({{1, false}, {3, true}});
    (void)m;
  }
  void apply(Model& m) const override {
    if (s.mode == Mode::Touchstone) m.touchstoneRun = true;
  }
  void run(const Model&, Sequence& q) const override;
  void show(std::ostream& os) const override { os << Show(s); }
};

template <Mode M>
struct RunOf : RunStep {
  explicit RunOf(const Model& m) : RunStep(m, M) {}
  void checkPreconditions(const Model& m) const override {
    if (M == Mode::Cadence || M == Mode::Linear) RC_PRE(m.touchstoneRun);
  }
};

void RunStep::run(const Model&, Sequence& q) const {
  RunSeen r;
  r.step = q.step;
  r.shown = Show(s);
  r.settings = s;
  r.edits = q.edits;
  r.own = q.own;
  r.listedOwn = q.listedOwn;
  r.before = ReadFilesBelow(q.folder + "/CKTs");
  const Files outsideBefore = Outside(q);
  theHost->answers = s;
  theHost->said.clear();
  // The Touchstone list the run will read, as it stands (the form may choose the other source).
  r.went = RunThroughTheWindow(s, q.folder, r.source, r.output, r.walked);
  r.said = theHost->said;
  r.after = ReadFilesBelow(q.folder + "/CKTs");
  if (s.mode == Mode::Cadence || s.mode == Mode::Linear) {
    const std::string name = std::string("Touchstone_") + (r.source ? "Seed" : "PartList") + ".Dat";
    const auto found = r.before.find(name);
    if (found != r.before.end()) r.list = found->second;
  }
  if (On("outside")) {
    const Files outsideAfter = Outside(q);
    for (const auto& [name, bytes] : outsideAfter) {
      if (name == "program/settings.ini") continue;  // the program's settings store
      const auto was = outsideBefore.find(name);
      if (was == outsideBefore.end() || was->second != bytes) {
        q.failures.push_back(AtStep(q) + ": outside: " + name + " outside the run's folders " +
                             (was == outsideBefore.end() ? "was made" : "was changed"));
      }
    }
    for (const auto& [name, bytes] : outsideBefore) {
      if (!outsideAfter.count(name)) {
        q.failures.push_back(AtStep(q) + ": outside: " + name +
                             " outside the run's folders is gone");
      }
    }
  }
  q.runs.push_back(std::move(r));
}

// A cell of the workbook written: a row added to a style's block, a row emptied (the last or
// one in the middle), or a row's part number changed.
struct EditStep : Command {
  enum Kind { Add, Remove, Change } kind;
  std::string sheet;
  std::size_t block = 0;
  std::size_t row = 0;
  std::string text;
  explicit EditStep(const Model& m) {
    sheet = *rc::gen::elementOf(Sheets());
    const std::vector<Block>& blocks = m.layout.at(sheet);
    block = *rc::gen::inRange<std::size_t>(0, blocks.size());
    const Block& b = blocks[block];
    kind = *rc::gen::element(Add, Remove, Change);
    row = b.rows.empty() ? 0 : *rc::gen::inRange<std::size_t>(0, b.rows.size());
    text = *rc::gen::elementOf(b.pool);
  }
  void checkPreconditions(const Model& m) const override {
    RC_PRE(m.layout.count(sheet) && block < m.layout.at(sheet).size());
    const Block& b = m.layout.at(sheet)[block];
    if (kind == Add) RC_PRE(static_cast<int>(b.rows.size()) < b.capacity);
    if (kind != Add) RC_PRE(row < b.rows.size());
  }
  Edit TheEdit(const Model& m) const {
    const Block& b = m.layout.at(sheet)[block];
    if (kind == Add) return {sheet, b.first + static_cast<int>(b.rows.size()), text};
    return {sheet, b.first + static_cast<int>(row), kind == Remove ? "" : text};
  }
  void apply(Model& m) const override {
    const Edit e = TheEdit(m);
    Block& b = m.layout[sheet][block];
    if (kind == Add) {
      b.rows.push_back(text);
    } else if (kind == Remove && row + 1 == b.rows.size()) {
      b.rows.pop_back();
    } else {
      b.rows[row] = kind == Remove ? "" : text;
    }
    m.edits.push_back(e);
  }
  void run(const Model& m, Sequence& q) const override {
    const Edit e = TheEdit(m);
    ApplyEdits(q.folder + "/CKTs/Part List.xlsx", {e});
    q.edits.push_back(e);
  }
  void show(std::ostream& os) const override {
    os << "the workbook's " << sheet << " block " << block << ": "
       << (kind == Add ? "a row added, " : kind == Remove ? "row emptied, " : "row changed, ")
       << (kind == Add ? "" : "row " + std::to_string(row) + ", ") << "\"" << text << "\"";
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

struct OwnFileStep : Command {
  OwnFile f;
  explicit OwnFileStep(const Model&) {
    f.folder = *rc::gen::elementOf(kOwnFolders);
    f.name = *rc::gen::elementOf(kOwnNames);
    f.listed = f.folder.find("Cadence") != std::string::npos && f.name == "my_part.txt" &&
               *rc::gen::arbitrary<bool>();
  }
  void apply(Model&) const override {}
  void run(const Model&, Sequence& q) const override {
    const std::string rel = f.folder + "/" + f.name;
    vb::WriteAllText(q.folder + "/" + rel, kOwnNotes);
    q.own.insert(rel);
    if (f.listed) {
      // Its name written into each DCL list of the folder, as a person adds a line.
      for (const auto& e : fs::directory_iterator(q.folder + "/" + f.folder)) {
        if (e.path().extension() != ".dcl") continue;
        std::string text = vb::ReadAllText(e.path().string());
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        text.insert(close, "my_part\r\n");
        vb::WriteAllText(e.path().string(), text);
      }
      q.listedOwn.insert(rel);
    }
  }
  void show(std::ostream& os) const override {
    os << "a file of the person's own, " << f.folder << "/" << f.name
       << (f.listed ? ", named in the folder's DCL lists" : "");
  }
};

// ---- The checks after the sequence

// The condition a Touchstone run's files were made at, as they say it: the temperature line of
// a Touchstone file it made, with the bias and stop frequencies typed.
struct Condition {
  std::string temperature;  // as the file says it
  double bias = 0;
  std::vector<double> frequencies;
  double typed = 0;  // the temperature typed
  std::string Text() const {
    std::ostringstream out;
    out << temperature << " degC (typed " << typed << "), " << bias << " V, stops";
    for (double f : frequencies) out << " " << f;
    return out.str();
  }
};

// The lines of a text.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    at = end + 1;
  }
  return out;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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

// Whether a path (relative to CKTs/) lies in the run's folders: its output folder and what is
// below it, CKTs/ itself, and the omissions logs beside the mode folders.
bool InRunFolders(const RunSeen& r, const std::string& rel) {
  const std::string out = r.output.rfind("CKTs", 0) == 0 ? r.output.substr(std::min<std::size_t>(5, r.output.size())) : r.output;
  if (FolderOf(rel).empty()) return true;
  if (!out.empty() && StartsWith(rel, out + "/")) return true;
  return (EndsWith(rel, "_Omits.TXT") || EndsWith(rel, "_Earlier_Files.TXT")) &&
         FolderOf(FolderOf(rel)).empty();
}

// A style of the run's as a file names it: a part number's or a library's.
bool OfStyles(const RunSeen& r, const std::string& name) {
  const std::string n = Lower(name);
  // A part's own file of the Mentor form has "Lunor_" before the part number.
  const std::string part = StartsWith(n, "lunor_") ? n.substr(6) : n;
  for (const std::string& style : r.walked) {
    const std::string key = Lower(style == "UEK718" ? "UEK" : style);
    if (StartsWith(part, key)) return true;                            // a part's own file
    if (n.find(" " + key + "_") != std::string::npos ||                // a NetList library
        n.find(" " + key + "-") != std::string::npos) {
      return true;
    }
    const std::string size = key.size() == 5 ? key : key.substr(0, 3);  // a Cadence library
    if (StartsWith(n, "cap_lunor_") && n.find("_" + size + ".") != std::string::npos) return true;
    if (key == "uek" && StartsWith(n, "cap_lunor_") && n.find("uek") != std::string::npos) return true;
  }
  return false;
}

// The Cadence dielectric box a library's name belongs to (0 none known).
int CadenceBox(const std::string& name) {
  const std::string n = Lower(name);
  const std::pair<const char*, int> boxes[] = {{"_c0g_", 0}, {"_pen_", 0}, {"_x5r_", 1},
                                               {"_pet_", 1}, {"_x7r_", 2}, {"_pps_", 2},
                                               {"_x8l_", 3}, {"paper", 3}, {"_x8r_", 4},
                                               {"_y5v_", 5}, {"_z5u_", 6}};
  for (const auto& [d, k] : boxes) {
    if (n.find(d) != std::string::npos) return k;
  }
  return -1;
}

// A library this program writes: a NetList library or a Cadence DML library.
bool IsLibrary(const std::string& rel) {
  const std::string n = Lower(FileName(rel));
  return (StartsWith(n, "lunor ") && EndsWith(n, "-netlist.lib")) ||
         (StartsWith(n, "cap_lunor_") && EndsWith(n, ".dml"));
}

// A per-part file of the runs: a Touchstone, S-parameter or netlist file.
bool IsPartFile(const std::string& rel) {
  const std::string ext = Lower(rel.substr(rel.find_last_of('.') + 1));
  return ext == "z1p" || ext == "s2p" || ext == "ckt" || ext == "cir" || ext == "sp";
}

// The workbooks of the checks, read together once.
using Cells = std::map<std::string, std::string>;

struct Checker {
  Sequence& q;
  std::vector<std::string>& failures;
  void Fail(const RunSeen& r, const std::string& kind, const std::string& what) {
    if (!On(kind)) return;
    failures.push_back("step " + std::to_string(r.step) + " (" + r.shown + "): " + kind + ": " +
                       what);
  }
};

std::string AllSaid(const std::vector<Said>& said) {
  std::string out;
  for (const Said& s : said) out += " [" + s.title + ": " + s.text + "]";
  return out;
}

// The paragraphs of the messages naming an earlier run's files; the rest of each message.
bool IsEarlierNote(const std::string& paragraph) {
  return paragraph.find("of an earlier run under this run's names") != std::string::npos;
}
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
std::string WithoutEarlierNotes(const std::string& text) {
  std::string out;
  for (const std::string& p : Paragraphs(text)) {
    if (!IsEarlierNote(p)) out += p + "\r\n\r\n";
  }
  return out;
}

// The fresh run of a run: the pristine folder copied, the workbook as the person had edited it,
// the Touchstone list it read; the same settings; its folders before and after.
struct Fresh {
  Files before, after;
  std::vector<Said> said;
  bool went = false;
  int source = 1;
  std::string output;
  std::set<std::string> walked;
};

Fresh FreshRun(const RunSeen& r) {
  Fresh f;
  const std::string folder = Root() / "fresh";
  CopyFolder(ThePristine().folder, folder);
  ApplyEdits(folder + "/CKTs/Part List.xlsx", r.edits);
  // The person's own files are there too (a file named like a part list opens the modes that
  // read one).
  for (const std::string& own : r.own) vb::WriteAllText(folder + "/" + own, kOwnNotes);
  if (r.list) {
    vb::WriteAllText(folder + "/CKTs/Touchstone_" + (r.source ? "Seed" : "PartList") + ".Dat",
                     *r.list);
  }
  StartProgramIn(folder);
  f.before = ReadFilesBelow(folder + "/CKTs");
  RunSettings s = r.settings;
  s.goOn = true;  // the fresh run reads the list it was given
  theHost->answers = s;
  theHost->said.clear();
  f.went = RunThroughTheWindow(s, folder, f.source, f.output, f.walked);
  f.said = theHost->said;
  f.after = ReadFilesBelow(folder + "/CKTs");
  EndProgram();
  return f;
}

// The condition the files of a Touchstone run say: the temperature line of a file it made.
std::optional<Condition> TouchstoneCondition(const RunSeen& r) {
  for (const auto& [name, bytes] : r.after) {
    if (!EndsWith(Lower(name), ".z1p")) continue;
    const auto was = r.before.find(name);
    if (was != r.before.end() && was->second == bytes) continue;
    Condition c;
    // "! Temperature  85 degC, Bias @  2.5 Vdc"
    for (const std::string& line : LinesOf(bytes)) {
      if (!StartsWith(line, "! Temperature ")) continue;
      const std::size_t degree = line.find("degC");
      const std::size_t bias = line.find("Bias @ ");
      const std::size_t vdc = line.find("Vdc", bias == std::string::npos ? 0 : bias);
      if (degree == std::string::npos || bias == std::string::npos || vdc == std::string::npos) break;
      c.temperature = vb::Trim(line.substr(14, degree - 14));
      c.bias = vb::Val(line.substr(bias + 7, vdc - bias - 7));
      break;
    }
    c.typed = vb::Val(r.settings.temperature);
    const std::vector<std::string> defaults = {"10", "1", "100"};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string t = k < r.settings.frequencies.size() && !r.settings.frequencies[k].empty()
                                ? r.settings.frequencies[k]
                                : defaults[k];
      c.frequencies.push_back(vb::Val(t));
    }
    return c;
  }
  return std::nullopt;
}

// Whether an omissions log is the log before and the fresh run's lines, but for lines naming a
// part ("...","PN",...) of which an earlier run's file (its name holding the part number, as
// "Lunor_PN.SP") stood in the run's output folder.
bool OmitsLessKept(const std::string& before, const std::string& after, const std::string& fresh,
                   const RunSeen& r) {
  if (!StartsWith(after, before) || r.output.size() <= 5) return false;
  const std::vector<std::string> mine = LinesOf(after.substr(before.size()));
  std::size_t k = 0;
  for (const std::string& line : LinesOf(fresh)) {
    if (k < mine.size() && mine[k] == line) {
      ++k;
      continue;
    }
    // The fresh run's marking line, where this run logged no line at all.
    if (mine.empty() && StartsWith(line, "0,")) continue;
    // A line of the fresh log only: its part must have had a file here before the run.
    const std::size_t a = line.find("\",\"");
    if (a == std::string::npos) return false;
    const std::size_t b = line.find('"', a + 3);
    if (b == std::string::npos) return false;
    const std::string pn = line.substr(a + 3, b - a - 3);
    bool had = false;
    for (const auto& [name, bytes] : r.before) {
      had = had || (StartsWith(name, r.output.substr(5) + "/") && FileName(name).find(pn) != std::string::npos);
    }
    if (!had) return false;
  }
  return k == mine.size();
}

// Whether a run walked the part whose file this is: from the data files, every part of a walked
// style; from the workbook, a part on a row of column A of the run's worksheet as it stood
// before the run (a row emptied takes its part out of the run).
bool WalkedPartOf(const RunSeen& r, const std::string& name, const std::map<std::string, std::string>& cellsBefore) {
  if (r.source != 0) return true;
  std::string sheet = ModeName(r.settings.mode);
  if (r.settings.mode == Mode::SParam) sheet = "S_Param";
  std::string stem = Lower(Stem(name));
  if (StartsWith(stem, "lunor_")) stem = stem.substr(6);
  const std::string head = "Part List.xlsx!" + sheet + "!A";
  for (const auto& [k, v] : cellsBefore) {
    if (!StartsWith(k, head)) continue;
    std::string pn;
    for (char ch : v) {
      if (std::isalnum(static_cast<unsigned char>(ch))) pn += static_cast<char>(std::tolower(ch));
    }
    if (pn.size() > 4 && StartsWith(stem, pn)) return true;
  }
  return false;
}

// The rules by which a file of the run's folders may differ from the fresh run's, each named.
// A rule returns "" when it allows the file as it is, else what it found.
void CheckRun(Checker& c, const RunSeen& r, const Fresh& f, const Cells& cellsBefore,
              const Cells& cellsAfter, const Cells& freshBefore, const Cells& freshAfter,
              const std::map<std::string, Condition>& madeAt,
              const std::optional<Condition>& listCondition,
              const std::optional<Condition>& lastRunCondition) {
  const RunSettings& s = r.settings;
  if (r.went != f.went) {
    c.Fail(r, "same-files", std::string("Go was ") + (r.went ? "" : "not ") +
                                "offered here, and " + (f.went ? "" : "not ") + "on a fresh folder");
    return;
  }
  if (!r.went) return;
  // The question about the list's condition: asked exactly when the list the run reads was made
  // at another condition than the last Touchstone run of its source.
  bool asked = false;
  for (const Said& m : r.said) asked |= m.title.find("another condition") != std::string::npos;
  const bool reads = s.mode == Mode::Cadence || s.mode == Mode::Linear;
  // A Cadence run given no style (none of the ticked types' styles chosen) reads no list: it
  // says so and asks nothing.
  const bool readsList = reads && !(s.mode == Mode::Cadence && r.walked.empty());
  if (readsList && r.list && listCondition && lastRunCondition) {
    const Condition& l = *listCondition;
    const Condition& t = *lastRunCondition;
    const bool models = l.temperature != t.temperature || l.bias != t.bias;
    const bool sweep = l.frequencies != t.frequencies;
    std::string kind;
    if (asked && !models && !sweep) {
      kind = l.typed != t.typed ? "question-fractional-temperature" : "question-other-condition";
    } else if (!asked && models) {
      kind = "question-other-condition";
    } else if (!asked && sweep) {
      kind = "question-other-sweep";
    }
    if (!kind.empty()) {
      c.Fail(r, kind, std::string(asked ? "asked" : "did not ask") +
                          " about the list's condition: list " + l.Text() +
                          ", last Touchstone run " + t.Text() + AllSaid(r.said));
    }
  }
  if (reads && asked && !s.goOn) {
    // Cancel makes nothing.
    for (const auto& [name, bytes] : r.after) {
      const auto was = r.before.find(name);
      if (was == r.before.end() || was->second != bytes) {
        c.Fail(r, "cancel-makes-nothing", name + " was made or changed after Cancel");
      }
    }
    return;
  }

  const bool keptAny = [&] {
    for (const auto& [name, bytes] : f.after) {
      const auto freshWas = f.before.find(name);
      if (freshWas != f.before.end() && freshWas->second == bytes) continue;
      // A file of the run's names that was there and stays as it was while Overwrite is clear
      // (its bytes may be those the run would make, at the same condition).
      const auto was = r.before.find(name);
      const auto now = r.after.find(name);
      if (KeepsFiles(s.mode, r.source) && !s.overwrite && was != r.before.end() &&
          now != r.after.end() && was->second == now->second) {
        return true;
      }
    }
    // An earlier run's file of a walked part, which the run keeps while Overwrite is clear where
    // a fresh run leaves the part out (at another condition): the part is taken as kept.
    if (!KeepsFiles(s.mode, r.source) || s.overwrite || r.output.size() <= 5) return false;
    for (const auto& [name, bytes] : r.before) {
      const auto now = r.after.find(name);
      if (IsPartFile(name) && StartsWith(name, r.output.substr(5) + "/") &&
          OfStyles(r, FileName(name)) && !f.after.count(name) && now != r.after.end() &&
          now->second == bytes) {
        return true;
      }
    }
    return false;
  }();

  // An earlier run's file of a walked part in the output folder, in a mode that keeps it while
  // Overwrite is clear: the run takes the part as kept whatever its condition, so what the run
  // says of the part and writes in its row differs from a fresh run's by that file.
  const bool earlierAround = [&] {
    if (!KeepsFiles(s.mode, r.source) || s.overwrite || r.output.size() <= 5) return false;
    for (const auto& [name, bytes] : r.before) {
      if (IsPartFile(name) && StartsWith(name, r.output.substr(5) + "/") &&
          OfStyles(r, FileName(name))) {
        return true;
      }
    }
    return false;
  }();
  // Whether the run made a model file in its output folder.
  const bool madeModel = [&] {
    if (r.output.size() <= 5) return false;
    for (const auto& [name, bytes] : r.after) {
      if (!StartsWith(name, r.output.substr(5) + "/")) continue;
      const auto was = r.before.find(name);
      if (was == r.before.end() || was->second != bytes) return true;
    }
    return false;
  }();
  const std::string messagesKind = earlierAround ? "earlier-part-files" : "messages-as-fresh";
  const std::string cellsKind = earlierAround ? "earlier-part-files" : "workbook-cells";

  std::string allText;
  for (const Said& m : r.said) allText += m.text + "\r\n";

  std::set<std::string> names;
  for (const auto& m : {&r.before, &r.after, &f.after, &f.before}) {
    for (const auto& [name, bytes] : *m) names.insert(name);
  }
  const std::string book = "Part List.xlsx";
  const std::string record = "Conditions.Dat";
  for (const std::string& name : names) {
    const auto get = [&name](const Files& m) -> std::optional<std::string> {
      const auto it = m.find(name);
      if (it == m.end()) return std::nullopt;
      return it->second;
    };
    const auto before = get(r.before), after = get(r.after);
    const auto fBefore = get(f.before), fAfter = get(f.after);
    const bool freshMade = fAfter && fAfter != fBefore;
    const bool changed = before != after;
    if (!InRunFolders(r, name)) {
      if (changed) c.Fail(r, "outside", name + " outside the run's folders changed");
      continue;
    }
    // Rule "record": the record of conditions is the runs' memory, read by the checks of the
    // question above.
    if (name == record) continue;
    // Rule "workbook-cells": below.
    if (name == book || name == "Linear.xlsx") continue;
    // Rule "own-files": the person's files stay as they were, and no message names them.
    if (r.own.count("CKTs/" + name)) {
      const bool listed = r.listedOwn.count("CKTs/" + name) != 0;
      if (changed) {
        c.Fail(r, listed ? "own-files-named-in-lists" : "own-files",
               "the person's " + name + (after ? " was changed" : " is gone"));
      }
      if (allText.find(FileName(name)) != std::string::npos) {
        c.Fail(r, listed ? "own-files-named-in-lists" : "own-files",
               "a message names the person's " + name + AllSaid(r.said));
      }
      continue;
    }
    if (freshMade) {
      if (after == fAfter) continue;  // Rule "same-files"
      // Rule "logs-accumulate": an omissions log holds the runs before, then this run's lines
      // under its marking line, as the fresh run wrote them.
      if (EndsWith(name, "_Omits.TXT") && after && before && *after == *before + *fAfter) continue;
      // The same, less the lines of parts the run took as kept (an earlier run's file of the
      // part under the run's name, while Overwrite is clear), which a fresh run logs.
      if (EndsWith(name, "_Omits.TXT") && after && earlierAround &&
          OmitsLessKept(before ? *before : std::string(), *after, *fAfter, r)) {
        continue;
      }
      // Rule "no-model-leaves-lists": a run that made no model (every file kept, say) leaves
      // its part list, the skip log and the omissions logs as the runs before left them.
      const bool listOrLog = EndsWith(name, "_Omits.TXT") || name == "S_Parm_Skipped.Dat" ||
                             (StartsWith(name, "Touchstone_") && EndsWith(name, ".Dat"));
      if (listOrLog && !madeModel && after == before) continue;
      // Rule "kept-with-overwrite-cleared": a mode that keeps an existing file while Overwrite
      // is clear left the earlier run's file as it was.
      if (KeepsFiles(s.mode, r.source) && !s.overwrite && before && after == before) continue;
      // Rule "list-kept-as-backup" does not apply to the list itself; the list of a run that
      // kept files differs where its lines say kept.
      const bool list = StartsWith(name, "Touchstone_") && EndsWith(name, ".Dat");
      if (keptAny && list) continue;
      if (earlierAround && list) {
        c.Fail(r, "earlier-part-files", name + " takes a part as kept whose earlier file the "
                                        "fresh run does not make" + AllSaid(r.said));
        continue;
      }
      // The same for a log this run did not begin, every part the fresh run logs taken as kept.
      if (EndsWith(name, "_Omits.TXT") && !after && !before && earlierAround &&
          OmitsLessKept(std::string(), std::string(), *fAfter, r)) {
        continue;
      }
      if (!after) {
        c.Fail(r, "files-made", name + " is made on a fresh folder but not here" + AllSaid(r.said));
      } else {
        std::string detail;
        const std::vector<std::string> a = LinesOf(*after), b = LinesOf(*fAfter);
        for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
          const std::string x = k < a.size() ? a[k] : "(none)", y = k < b.size() ? b[k] : "(none)";
          if (x != y) {
            detail = "line " + std::to_string(k + 1) + " \"" + x.substr(0, 120) +
                     "\" here, \"" + y.substr(0, 120) + "\" on a fresh folder";
            break;
          }
        }
        c.Fail(r, "same-files", name + " differs from the fresh run's: " + detail);
      }
      continue;
    }
    // Files the fresh run did not make.
    if (!changed) {
      if (!before) continue;
      // Rule "earlier-libraries": an earlier run's library of a style the run walked, of its
      // group, that the run made nothing of, is removed with Overwrite ticked, else kept; named
      // either way.
      const bool ofRun = OfStyles(r, FileName(name)) &&
                         (s.mode != Mode::Cadence || CadenceBox(name) < 0 ||
                          ((s.dielectrics >> CadenceBox(name)) & 1));
      const bool runsKind =
          (s.mode == Mode::Library && EndsWith(Lower(name), "-netlist.lib")) ||
          (s.mode == Mode::Cadence && EndsWith(Lower(name), ".dml"));
      if (IsLibrary(name) && ofRun && runsKind && !r.walked.empty()) {
        const std::string kind = Lower(name).find("paper") != std::string::npos ||
                                         Lower(name).find("uek") != std::string::npos
                                     ? "earlier-paper-library"
                                     : "earlier-libraries";
        if (s.overwrite) {
          c.Fail(r, kind, "the earlier " + name + " stays with Overwrite ticked" + AllSaid(r.said));
        } else if (allText.find(FileName(name)) == std::string::npos) {
          c.Fail(r, kind, "the earlier " + name + " is kept without a word" + AllSaid(r.said));
        }
      }
      // Rule "earlier-part-files": an earlier run's file of a part the run walked, which this run
      // made no file for, goes with Overwrite ticked, else is kept and named.
      const bool modeFolder = r.output.size() > 5 && StartsWith(name, r.output.substr(5) + "/");
      if (IsPartFile(name) && modeFolder && OfStyles(r, FileName(name)) && !r.walked.empty() &&
          WalkedPartOf(r, name, cellsBefore)) {
        if (s.overwrite && KeepsFiles(s.mode, r.source)) {
          c.Fail(r, "earlier-part-files",
                 "the earlier " + name + " stays with Overwrite ticked, of a part the run made no "
                 "file of");
        } else if (!s.overwrite && allText.find(Stem(name)) == std::string::npos) {
          c.Fail(r, "earlier-part-files", "the earlier " + name + " is kept without a word");
        }
      }
      continue;
    }
    // Changed or made here, not by the fresh run.
    if (before && !after) {
      // Rule "removed-named": a library or Cadence run with Overwrite ticked removes an earlier
      // library of its style and group, with its DCL list and device files; the message names
      // the library.
      // So does a run that makes a file per part, with Overwrite ticked (a netlist run from the
      // data files always), of an earlier run's file of a walked part it made no file of, in its
      // output folder; the message names it (or the first ones and its log).
      const bool perPart = s.mode != Mode::Library && s.mode != Mode::Cadence &&
                           s.mode != Mode::Linear;
      if (perPart && IsPartFile(name) && r.output.size() > 5 &&
          StartsWith(name, r.output.substr(5) + "/") && OfStyles(r, FileName(name)) &&
          (s.overwrite || !KeepsFiles(s.mode, r.source))) {
        if (allText.find(FileName(name)) == std::string::npos &&
            allText.find("; all are named in ") == std::string::npos) {
          c.Fail(r, "earlier-part-files", "the earlier " + name + " was removed without a word");
        }
        continue;
      }
      const bool allowed = MakesLibraries(s.mode) && s.overwrite;
      if (!allowed) {
        c.Fail(r, "removed-only-own", name + " was removed" + AllSaid(r.said));
      } else if (IsLibrary(name)) {
        if (!OfStyles(r, FileName(name))) {
          c.Fail(r, "removed-only-own", "the library " + name + " of a style the run did not walk "
                                        "was removed");
        } else if (allText.find(FileName(name)) == std::string::npos) {
          c.Fail(r, "removed-named", "the library " + name + " was removed without a word");
        }
      } else if (s.mode == Mode::Cadence && EndsWith(Lower(name), ".txt") &&
                 !OfStyles(r, FileName(name))) {
        c.Fail(r, "removed-only-own", "the device file " + name + " of a part the run did not walk "
                                      "was removed");
      }
      continue;
    }
    // Rule "list-kept-as-backup": a Touchstone run that puts a new list in place keeps the old one
    // under its name with the time, byte for byte.
    if (!before && after && StartsWith(name, "Touchstone_") && name.find(" 20") != std::string::npos) {
      const std::string list = name.substr(0, name.find(' ')) + ".Dat";
      const auto was = r.before.find(list);
      if (was == r.before.end() || was->second != *after) {
        c.Fail(r, "same-files", name + " is not the list before the run");
      }
      continue;
    }
    // Rule "logs-accumulate" for a log the fresh run leaves as it was (it made no line).
    if (EndsWith(name, "_Omits.TXT") && before && after && *after == *before) continue;
    // Rule "earlier-files-log": the log of the earlier files a run removed or kept grows by the
    // run's lines when its message names such files (each checked above).
    if (EndsWith(name, "_Earlier_Files.TXT") && after && (!before || StartsWith(*after, *before))) {
      bool named = false;
      for (const Said& m : r.said) {
        for (const std::string& p : Paragraphs(m.text)) named = named || IsEarlierNote(p);
      }
      if (named) continue;
    }
    c.Fail(r, "stray-files", name + (before ? " was changed" : " was made") +
                                 ", where the fresh run leaves it" + AllSaid(r.said));
  }

  // Rule "workbook-cells": a cell the fresh run wrote holds what it wrote; every other cell
  // stays as the runs before left it.
  {
    std::set<std::string> at;
    for (const auto* m : {&cellsBefore, &cellsAfter, &freshBefore, &freshAfter}) {
      for (const auto& [k, v] : *m) at.insert(k);
    }
    const auto get = [](const Cells& m, const std::string& k) {
      const auto it = m.find(k);
      return it == m.end() ? std::string("None") : it->second;
    };
    // A cell naming a file the run kept as it was ("'name.z1p'").
    const auto namesKeptFile = [&](const std::string& cell) {
      if (cell.size() < 3 || cell.front() != '\'' || cell.back() != '\'') return false;
      const std::string file = cell.substr(1, cell.size() - 2);
      for (const auto& [name, bytes] : r.after) {
        const auto was = r.before.find(name);
        if (FileName(name) == file && was != r.before.end() && was->second == bytes) return true;
      }
      return false;
    };
    int told = 0;
    for (const std::string& k : at) {
      const std::string fb = get(freshBefore, k), fa = get(freshAfter, k);
      const std::string b = get(cellsBefore, k), a = get(cellsAfter, k);
      if (fb != fa ? a == fa : a == b) continue;
      if (told++ >= 3) break;
      // With the file names not recorded, the row of a part whose file was kept is left as the
      // runs before left it, as every row of a kept file is.
      if (fb != fa && keptAny && a == b && !s.record) continue;
      if (fb != fa && keptAny && a == b && !namesKeptFile(a)) {
        // A row of a file kept while Overwrite is clear, which the fresh run names: the row does
        // not say the file is there, nor that it was kept.
        c.Fail(r, "earlier-part-files", "cell " + k + " stays " + b + " for a file kept, where a " +
                                            "fresh run writes " + fa);
      } else if (!(fb != fa && keptAny && a != "None")) {
        c.Fail(r, cellsKind, "cell " + k + " is " + a + ", was " + b + ", fresh " + fb +
                                        " -> " + fa);
      }
    }
  }

  // Messages. The run's messages are the fresh run's but for the notes of earlier files and the
  // question about the list's condition (and the counts of files kept, where it kept some).
  if (!keptAny) {
    // A message naming a file names it in its own folder: the two folders read as one.
    const auto inFolder = [](std::string t, const std::string& folder) {
      for (std::size_t at = t.find(folder); at != std::string::npos;
           at = t.find(folder, at + 8)) {
        t.replace(at, folder.size(), "<folder>");
      }
      return t;
    };
    const std::string program = Root() / "program", freshFolder = Root() / "fresh";
    std::vector<std::string> here, there;
    for (const Said& m : r.said) {
      if (m.title.find("another condition") != std::string::npos) continue;
      const std::string t = WithoutEarlierNotes(m.text);
      if (t != "\r\n\r\n") here.push_back(m.title + ": " + inFolder(t, program));
    }
    for (const Said& m : f.said) {
      if (m.title.find("another condition") != std::string::npos) continue;
      there.push_back(m.title + ": " + inFolder(WithoutEarlierNotes(m.text), freshFolder));
    }
    if (here != there) {
      std::string a, b;
      for (const auto& x : here) a += "[" + x + "]";
      for (const auto& x : there) b += "[" + x + "]";
      c.Fail(r, messagesKind, "here " + a + " against a fresh folder's " + b);
    }
  }
  // Each earlier file named: removed means gone, kept means there as it was; with the
  // condition it was made at.
  for (const Said& m : r.said) {
    for (const std::string& p : Paragraphs(m.text)) {
      if (!IsEarlierNote(p)) continue;
      const bool removed = p.find("were removed") != std::string::npos;
      const std::vector<std::string> lines = LinesOf(p);
      for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::size_t at = line.find(", made at ");
        if (at == std::string::npos) continue;
        std::string file = line.substr(0, at);
        file = file.substr(0, file.find(" with "));
        file = file.substr(0, file.find(" and "));
        std::string found;
        for (const auto& [name, bytes] : r.before) {
          if (FileName(name) == file && InRunFolders(r, name)) found = name;
        }
        if (found.empty()) {
          c.Fail(r, "earlier-named-true", "names " + file + ", which was not there");
          continue;
        }
        const bool gone = !r.after.count(found);
        if (removed != gone) {
          c.Fail(r, "earlier-named-true", "says " + file + (removed ? " was removed" : " was kept") +
                                              ", yet it is " + (gone ? "gone" : "there"));
        }
        const auto made = madeAt.find(found);
        const std::string said = line.substr(at + 10);
        if (made != madeAt.end()) {
          const std::string t = made->second.temperature;
          const std::string want =
              t + "\xB0" "C, " + vb::CStr(static_cast<vb::Single>(made->second.bias)) + " V";
          if (said != want) {
            c.Fail(r, "earlier-named-true", "says " + file + " was made at " + said +
                                                ", it was made at " + want);
          }
        }
      }
    }
  }
  // Parts a message says got no file (a line "PN: why" under a heading) have none of this run.
  for (const Said& m : r.said) {
    const std::vector<std::string> lines = LinesOf(m.text);
    bool listing = false;
    for (const std::string& line : lines) {
      if (!line.empty() && line.back() == ':' &&
          (line.find("no file") != std::string::npos || line.find("left out") != std::string::npos)) {
        listing = true;
        continue;
      }
      if (!listing) continue;
      const std::size_t colon = line.find(": ");
      if (colon == std::string::npos || colon == 0) {
        listing = false;
        continue;
      }
      const std::string pn = line.substr(0, colon);
      if (pn.find(' ') != std::string::npos) continue;
      for (const auto& [name, bytes] : r.after) {
        if (!IsPartFile(name) || Stem(name) != pn) continue;
        if (!StartsWith(name, r.output.substr(std::min<std::size_t>(5, r.output.size())) + "/")) continue;
        const auto was = r.before.find(name);
        if (was == r.before.end() || was->second != bytes) {
          c.Fail(r, "said-no-file", "says " + pn + " got no file, yet the run made " + name);
        } else {
          c.Fail(r, "earlier-part-files", "says " + pn + " got no file, yet the earlier " + name +
                                              " stays without a word");
        }
      }
    }
  }
  // The count of parts a netlist run says got no netlist: the lines it added to its log, after
  // the line that marks the run.
  static const std::regex count(R"((\d+) part\(s\) got no netlist; they are listed in\r\n([^\r\n]*))");
  for (const Said& m : r.said) {
    std::smatch got;
    if (!std::regex_search(m.text, got, count)) continue;
    const std::size_t said = std::stoul(got[1]);
    const std::string rel =
        fs::path(std::string(got[2])).lexically_relative(fs::path(c.q.folder) / "CKTs").generic_string();
    const auto now = r.after.find(rel);
    if (now == r.after.end()) {
      c.Fail(r, "log-count", "names the log " + std::string(got[2]) + ", which is not there");
      continue;
    }
    const auto was = r.before.find(rel);
    const std::size_t added = LinesOf(now->second).size() -
                              (was == r.before.end() ? 0 : LinesOf(was->second).size());
    if (added != said + 1) {
      c.Fail(r, "log-count", "says " + std::to_string(said) + " part(s) got no netlist; the log " +
                                 "got " + std::to_string(added) + " lines with the run's mark");
    }
  }
}

// ---- The property

using Commands = rc::state::Commands<Command>;

// The temperature and bias a NetList library's models state ("* Temp@ 25°C, Bias@ 0Vdc"), as
// a message names them ("25°C, 0 V"); "" when it states none.
std::string LibraryStates(const std::string& bytes) {
  for (const std::string& line : LinesOf(bytes)) {
    if (!StartsWith(line, "* Temp@ ")) continue;
    const std::size_t degree = line.find("\xB0" "C");
    const std::size_t bias = line.find("Bias@ ");
    const std::size_t vdc = line.find("Vdc", bias);
    if (degree == std::string::npos || bias == std::string::npos || vdc == std::string::npos) break;
    return line.substr(8, degree - 8) + "\xB0" "C, " + line.substr(bias + 6, vdc - bias - 6) + " V";
  }
  return "";
}

// The steps of one sequence taken in one program; then each run made again on a fresh folder and
// held against it. "" when every check held, else what did not.
std::string Walk(const Commands& commands) {
  Sequence q;
  q.folder = Root() / "program";
  q.beside = Root() / "beside";
  CopyFolder(ThePristine().folder, q.folder);
  {
    std::error_code ec;
    fs::remove_all(q.beside, ec);
    fs::create_directories(q.beside);
    vb::WriteAllText(q.beside + "/victim.txt", "a file beside the program folder\r\n");
    vb::WriteAllText(q.beside + "/my_part.txt", "another\r\n");
  }
  std::vector<Fresh> fresh;
  {
    AnsweringHost host;
    theHost = &host;
    StartProgramIn(q.folder);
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
    for (const RunSeen& r : q.runs) fresh.push_back(FreshRun(r));
    theHost = nullptr;
  }
  // The workbooks, read together.
  std::vector<std::string> books;
  const std::string bookFolder = Root() / "books";
  CopyFolder(ThePristine().folder + "/CKTs/Cadence", bookFolder);  // an empty folder
  for (const auto& e : fs::directory_iterator(bookFolder)) fs::remove_all(e.path());
  const auto bookOf = [&](const Files& files, const std::string& name, const std::string& tag) {
    const auto it = files.find(name);
    if (it == files.end()) return std::string();
    const std::string path = bookFolder + "/" + tag + ".xlsx";
    vb::WriteAllText(path, it->second);
    books.push_back(path);
    return path;
  };
  struct Books {
    std::string before, after, freshBefore, freshAfter;
  };
  std::vector<std::array<Books, 2>> paths;
  for (std::size_t i = 0; i < q.runs.size(); ++i) {
    std::array<Books, 2> b;
    const char* names[] = {"Part List.xlsx", "Linear.xlsx"};
    for (int k = 0; k < 2; ++k) {
      const std::string tag = std::to_string(i) + "_" + std::to_string(k);
      b[k] = {bookOf(q.runs[i].before, names[k], tag + "_b"), bookOf(q.runs[i].after, names[k], tag + "_a"),
              bookOf(fresh[i].before, names[k], tag + "_fb"), bookOf(fresh[i].after, names[k], tag + "_fa")};
    }
    paths.push_back(b);
  }
  const auto cells = ReadWorkbooks(books);
  if (cells.count("(reader)")) q.failures.push_back("the workbooks could not be read: " + cells.at("(reader)").at("error"));
  const auto cellsOf = [&](const std::string& path, const std::string& tag) {
    Cells out;
    if (path.empty()) return out;
    const auto it = cells.find(path);
    if (it == cells.end()) return out;
    for (const auto& [k, v] : it->second) out[tag + k] = v;
    return out;
  };

  Checker checker{q, q.failures};
  std::map<int, Condition> listCondition, lastRun;  // by source
  std::map<std::string, Condition> madeAt;          // a Cadence library's list's condition
  for (std::size_t i = 0; i < q.runs.size(); ++i) {
    const RunSeen& r = q.runs[i];
    Cells cb, ca, fb, fa;
    const char* tags[] = {"Part List.xlsx!", "Linear.xlsx!"};
    for (int k = 0; k < 2; ++k) {
      for (auto [from, to] : {std::pair{&paths[i][k].before, &cb}, std::pair{&paths[i][k].after, &ca},
                              std::pair{&paths[i][k].freshBefore, &fb}, std::pair{&paths[i][k].freshAfter, &fa}}) {
        const Cells got = cellsOf(*from, tags[k]);
        to->insert(got.begin(), got.end());
      }
    }
    std::map<std::string, Condition> named = madeAt;
    for (const auto& [name, bytes] : r.before) {
      if (!EndsWith(Lower(name), "-netlist.lib")) continue;
      const std::string states = LibraryStates(bytes);
      if (states.empty()) continue;
      Condition c;
      c.temperature = states.substr(0, states.find("\xB0"));
      const std::size_t comma = states.find(", ");
      c.bias = vb::Val(states.substr(comma + 2));
      named[name] = c;
    }
    const std::optional<Condition> list =
        listCondition.count(r.source) ? std::optional(listCondition[r.source]) : std::nullopt;
    const std::optional<Condition> last =
        lastRun.count(r.source) ? std::optional(lastRun[r.source]) : std::nullopt;
    CheckRun(checker, r, fresh[i], cb, ca, fb, fa, named, list, last);
    // What the run leaves for the runs after it.
    if (r.went && r.settings.mode == Mode::Touchstone) {
      if (const std::optional<Condition> c = TouchstoneCondition(r)) {
        lastRun[r.source] = *c;
        const std::string listName = std::string("Touchstone_") + (r.source ? "Seed" : "PartList") + ".Dat";
        const auto was = r.before.find(listName);
        const auto now = r.after.find(listName);
        if (now != r.after.end() && (was == r.before.end() || was->second != now->second)) {
          listCondition[r.source] = *c;
        }
      }
    }
    if (r.went && r.settings.mode == Mode::Cadence && list) {
      for (const auto& [name, bytes] : r.after) {
        if (!EndsWith(Lower(name), ".dml")) continue;
        const auto was = r.before.find(name);
        if (was == r.before.end() || was->second != bytes) madeAt[name] = *list;
      }
    }
  }
  // RANDOM_BATCH_SHOW=1 prints each sequence's runs: what was pressed, the files made, what
  // was said.
  if (const char* show = std::getenv("RANDOM_BATCH_SHOW"); show && std::string(show) == "1") {
    std::ostringstream out;
    out << "sequence of " << commands.size() << " steps\n";
    for (std::size_t i = 0; i < q.runs.size(); ++i) {
      const RunSeen& r = q.runs[i];
      int made = 0, freshMade = 0;
      for (const auto& [name, bytes] : r.after) {
        const auto was = r.before.find(name);
        made += was == r.before.end() || was->second != bytes;
      }
      for (const auto& [name, bytes] : fresh[i].after) {
        const auto was = fresh[i].before.find(name);
        freshMade += was == fresh[i].before.end() || was->second != bytes;
      }
      out << "  step " << r.step << ": " << r.shown << (r.went ? "" : " (no Go)") << " -> "
          << r.output << ", " << made << " files made or changed (fresh " << freshMade << ")"
          << AllSaid(r.said).substr(0, 600) << "\n";
    }
    std::cerr << out.str();
  }
  std::string told;
  for (std::size_t i = 0; i < q.failures.size() && i < 6; ++i) told += q.failures[i] + "\n";
  return told;
}

// The steps drawn: runs of every mode (Touchstone runs more often, as the Cadence and Linear
// runs read their lists), edits of the workbook, files of the person's own.
auto DrawCommand = rc::state::gen::execOneOfWithArgs<
    RunOf<Mode::Touchstone>, RunOf<Mode::Touchstone>, RunOf<Mode::Touchstone>,
    RunOf<Mode::Touchstone>, RunOf<Mode::SParam>, RunOf<Mode::NetList>, RunOf<Mode::Ansoft>,
    RunOf<Mode::Mentor>, RunOf<Mode::Sigrity>, RunOf<Mode::Simplis>, RunOf<Mode::Library>,
    RunOf<Mode::Library>, RunOf<Mode::Cadence>, RunOf<Mode::Cadence>, RunOf<Mode::Cadence>,
    RunOf<Mode::Linear>, RunOf<Mode::Linear>, EditStep, EditStep, OwnFileStep>();

// Up to this many steps in a sequence.
constexpr int kMostSteps = 8;

// What CI runs when RC_PARAMS does not say: a fixed seed and a small count.
constexpr const char* kCiParams = "seed=88306 max_success=25";

TEST(BatchRandomRuns, EachRunMakesWhatAFreshFolderMakes) {
  if (!std::getenv("RC_PARAMS")) setenv("RC_PARAMS", kCiParams, 1);
  ThePristine();
  rc::detail::checkGTest([] {
    const Commands commands =
        *rc::gen::resize(kMostSteps - 1, rc::state::gen::commands(Model{}, DrawCommand));
    RC_PRE(!commands.empty());
    const std::string failed = Walk(commands);
    if (!failed.empty()) RC_FAIL(failed);
  });
}

}  // namespace
}  // namespace lunor::testing::batchrandom
