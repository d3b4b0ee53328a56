// A Touchstone run killed at any change it makes on disk (a file renamed into place, the old
// list's second name made, a line added to a record, a file removed), over an earlier run of its
// source at another condition, in a process of its own killed as a person's kill would: every
// Touchstone part list it leaves in CKTs (the list, and the old one under its dated name) is
// recorded at the condition its values were made at, and the Cadence and Linear runs after it
// ask a true question about the list, or none, and make their files of it at its condition.
// The lists' values and the record are read back by an independent reader (Python's csv module,
// the record's fingerprints taken anew), never by the program's own readers.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "earlier_runs_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// A list's made lines: part number -> items 4 to 8 (the values at self-resonance).
using ListValues = std::map<std::string, std::vector<std::string>>;

// A host that answers every question with its default and presses Stop at the `stopAt`th
// chance the run gives (0: never).
class StoppingHost : public vb::ScopedHost {
public:
  StoppingHost(frmExcelForm& w, int stopAt) : ScopedHost(Mode::CommandLine), w_(w), stopAt_(stopAt) {}
  void DoEvents() override {
    if (++calls_ == stopAt_) w_.cmdStop.UserClick();
  }

private:
  frmExcelForm& w_;
  int stopAt_;
  int calls_ = 0;
};

class KilledListConditionTest : public ConditionsRecordTest {
protected:
  static std::string ListName(vb::Integer source) {
    return source ? kSeedListName : kPartListListName;
  }

  // The Touchstone run of the walk: from the source over `style` at 85 degC, its list asked
  // for, stopped at the run's `stopAt`th chance to let events through (0: never).
  void Run85(vb::Integer source, const std::string& style, int stopAt) {
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, source);
    SelectOnly({style});
    w.txtTemp.SetText("85");
    w.txtBias.SetText("0");
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    StoppingHost host(w, stopAt);
    w.cmdGo.UserClick();
  }

  // That run in a process of its own, killed just before its `n`th change on disk; true when it
  // was killed (false: the run ended before it).
  bool KilledBefore(long n, vb::Integer source, const std::string& style, int stopAt) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      vb::KillBeforeFileChange(n);
      Run85(source, style, stopAt);
      std::_Exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the run's process ended by " << status;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // The made lines of the list at `path`, read by Python's csv module.
  static ListValues ValuesOf(const std::string& path) {
    ListValues out;
    for (const std::vector<std::string>& row : CsvRows(path)) {
      if (row.size() == 16 && row[12] == "1") out[row[0]] = {row.begin() + 3, row.begin() + 8};
    }
    return out;
  }

  // The record of conditions as an independent reader reads it: each Touchstone list in CKTs
  // (by name) with the entry of its bytes' fingerprint (FNV-1a of its bytes and their count),
  // "85/0", "85/0 cut short", or "" when the record has none; and the last Touchstone run of
  // each source, "run Touchstone_Seed.Dat" -> "85/0".
  std::map<std::string, std::string> RecordAsRead() const {
    const ToolResult r = RunTool(
        {"/usr/bin/python3", "-c",
         "import csv, os, sys\n"
         "ckts = sys.argv[1]\n"
         "files, runs = {}, {}\n"
         "p = os.path.join(ckts, 'Conditions.Dat')\n"
         "if os.path.isfile(p):\n"
         "    for row in csv.reader(open(p, newline='', encoding='cp1252')):\n"
         "        if len(row) < 5 or row[0] not in ('file', 'run'):\n"
         "            continue\n"
         "        c = '%g/%g' % (float(row[2]), float(row[3]))\n"
         "        if row[0] == 'file':\n"
         "            files[row[1]] = c + (' cut short' if row[10:] == ['cut short'] else '')\n"
         "        else:\n"
         "            runs[row[1]] = c\n"
         "for name in sorted(os.listdir(ckts)):\n"
         "    low = name.lower()\n"
         "    if not (low.startswith('touchstone') and low.endswith('.dat')):\n"
         "        continue\n"
         "    data = open(os.path.join(ckts, name), 'rb').read()\n"
         "    h = 1469598103934665603\n"
         "    for b in data:\n"
         "        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF\n"
         "    print(name + '\\x1f' + files.get('%016x-%d' % (h, len(data)), ''))\n"
         "for name, c in runs.items():\n"
         "    print('run ' + name + '\\x1f' + c)\n",
         Ckts()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    while (at < r.output.size()) {
      const std::size_t end = std::min(r.output.find('\n', at), r.output.size());
      const std::string line = r.output.substr(at, end - at);
      const std::size_t sep = line.find('\x1f');
      if (sep != std::string::npos) out[line.substr(0, sep)] = line.substr(sep + 1);
      at = end + 1;
    }
    return out;
  }

  // Every file under CKTs with its bytes.
  std::map<std::string, std::string> CktsNow() const { return FilesWithBytesBelow(Ckts()); }
  // CKTs made again as it was: every file as it was, none other (the killed run's half-written
  // files, the runs' new files and logs gone).
  void PutBack(const std::map<std::string, std::string>& was) const {
    for (const std::string& f : AllFilesBelow(Ckts())) {
      if (!was.count(f)) fs::remove(Ckts() + f);
    }
    for (const auto& [f, bytes] : was) {
      if (fs::exists(Ckts() + f) && vb::ReadAllText(Ckts() + f) == bytes) continue;
      vb::WriteAllText(vb::OutputPath(Ckts() + f), bytes);
    }
  }

  // After a kill (or the whole run): what stands against what the record says and what the
  // Cadence and Linear runs of the source ask and make. `made` gives the values of each run's
  // list by its condition ("25/0", "85/0", "85/0 cut short").
  void ExpectTrueAnswers(vb::Integer source, const std::string& style,
                         const std::map<std::string, ListValues>& made) {
    const std::string name = ListName(source);
    // Each list of the source under CKTs (the list and the old ones under their dated names):
    // whose values, and the record's entry of its bytes.
    const std::map<std::string, std::string> record = RecordAsRead();
    std::string listCondition;
    const std::string stem = name.substr(0, name.size() - 4);  // without ".Dat"
    for (const std::string& f : FilesIn(Ckts())) {
      if (!vb::Like(f, stem + "*.Dat")) continue;
      const ListValues values = ValuesOf(Ckts() + f);
      std::string whose;
      for (const auto& [condition, v] : made) {
        if (v == values) whose = condition;
      }
      ASSERT_FALSE(whose.empty()) << f << " holds the lines of neither run";
      const auto entry = record.find(f);
      EXPECT_TRUE(entry != record.end() && entry->second == whose)
          << f << " holds the values made at " << whose << "; the record says \""
          << (entry == record.end() ? "" : entry->second) << "\"";
      if (f == name) listCondition = whose;
    }
    ASSERT_FALSE(listCondition.empty()) << name << " stands";
    const auto lastEntry = record.find("run " + name);
    ASSERT_TRUE(lastEntry != record.end()) << "the last run is recorded";
    const std::string last = lastEntry->second;
    // Once the 85 degC run's list stands, the record says that run was the last.
    if (listCondition != "25/0") {
      EXPECT_EQ(last, "85/0");
    }
    const bool cut = listCondition.find("cut short") != std::string::npos;
    const std::string made85 = listCondition.substr(0, listCondition.find(' '));
    const auto asText = [](const std::string& c) {
      return c.substr(0, c.find('/')) + "\xB0" "C, " + c.substr(c.find('/') + 1) + " V";
    };
    const std::string from = source ? "the data files" : "the workbook";
    // The question each reader asks, and what it must say.
    const auto expectQuestion = [&](const std::string& reader, const std::string& makes) {
      const std::string q = Question();
      SCOPED_TRACE(reader + " asked: " + q);
      EXPECT_EQ(q.find("does not say the temperature and bias"), std::string::npos);
      EXPECT_EQ(q.find("not recorded"), std::string::npos);
      if (made85 == last && !cut) {
        EXPECT_EQ(q, "") << "the list and the last run agree";
        return;
      }
      ASSERT_NE(q, "");
      EXPECT_EQ(q.find("stopped part-way") != std::string::npos, cut);
      if (made85 != last) {
        EXPECT_NE(q.find(name + " was made at " + asText(made85) + ", while the last Touchstone "
                         "run from " + from + " was at " + asText(last) + "."),
                  std::string::npos);
        EXPECT_NE(q.find(makes + " will hold the list's values, made at " + asText(made85) + "."),
                  std::string::npos);
      }
      // What it offers: a run at the last run's condition (a list whole at the condition it
      // has, when only the stop differs).
      EXPECT_NE(q.find("a Touchstone run from " + from +
                       (made85 != last ? " at " + asText(last) : std::string()) + " with"),
                std::string::npos);
    };
    Cadence(source, {style}, true);
    expectQuestion("the Cadence run", "The Cadence files");
    // The run from the workbook names the list it read in its closing message.
    if (!source) {
      EXPECT_NE(Said().find("This Cadence run read CKTs/" + name + ", made at " + asText(made85) +
                            (cut ? ", left by a Touchstone run that was stopped part-way." : ".")),
                std::string::npos)
          << Said();
    }
    // The Cadence run's files are recorded at the list's condition.
    std::set<std::string> dmls;
    for (const auto& [dml, bytes] : Dmls(source)) dmls.insert(dml);
    ASSERT_FALSE(dmls.empty()) << Said();
    for (const std::string& dml : dmls) {
      EXPECT_EQ(RecordedCondition(Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/") + dml),
                made85)
          << dml;
    }
    Linear(source);
    expectQuestion("the Linear run", "The workbook Linear.xlsx");
  }

  // The walk: the run from the source over `style` at 85 degC, after a whole run at 25 degC,
  // killed before each of its changes in `steps` (all: every change the run makes) in turn,
  // stopped at its `stopAt`th chance (0: never); each kill's leavings read as above.
  void Walk(vb::Integer source, const std::string& style, int stopAt, bool everyChange) {
    Touchstone(source, {style}, "25", "0", true);
    const std::map<std::string, std::string> at25 = CktsNow();
    std::map<std::string, ListValues> made = {{"25/0", ValuesOf(Ckts() + ListName(source))}};
    // The run whole, once, for its list and its count of changes.
    vb::KillBeforeFileChange(0);
    Run85(source, style, stopAt);
    const long changes = vb::FileChangesCounted();
    made[stopAt ? "85/0 cut short" : "85/0"] = ValuesOf(Ckts() + ListName(source));
    ASSERT_NE(made.begin()->second, made.rbegin()->second) << "the two runs' values differ";
    ASSERT_GT(changes, 5);
    // The changes of the run's end: its list, the record of conditions, its logs and records
    // of files; the first of them follows the last model file's.
    std::set<long> steps;
    for (long n = 1; n <= changes; ++n) {
      if (everyChange || n <= 4 || n == changes / 2 || n > changes - 12) steps.insert(n);
    }
    steps.insert(changes + 1);  // no kill: the run whole
    for (const long n : steps) {
      SCOPED_TRACE("killed before change " + std::to_string(n) + " of " + std::to_string(changes));
      PutBack(at25);
      const bool killed = KilledBefore(n, source, style, stopAt);
      EXPECT_EQ(killed, n <= changes);
      ExpectTrueAnswers(source, style, made);
      if (HasFatalFailure()) return;
    }
  }
};

// The run from the workbook (the sample's three C0402 rows, whose X7R and X5R parts' values
// move between 25 and 85 degC): killed before every change it makes, its worksheet's save too.
TEST_F(KilledListConditionTest, AKillAtAnyChangeOfARunFromTheWorkbookLeavesATrueQuestion) {
  Walk(0, "C0402", 0, true);
}

// The run from the data files over C0402, the road: killed before each change of the
// run's end (the last model files, the old list's dated name, the record of conditions, the
// list, the logs and the record of files) and before its first and middle changes, which are
// model files as the others are.
TEST_F(KilledListConditionTest, AKillAtTheEndOfARunFromTheDataFilesLeavesATrueQuestion) {
  Walk(1, "C0402", 0, false);
}

// A run stopped after a few parts puts in place a list of the parts up to the stop: killed
// before every change it makes, from either source, the list that stands is asked about as cut
// short exactly when it is the stopped run's.
TEST_F(KilledListConditionTest, AKillAtAnyChangeOfAStoppedRunLeavesATrueQuestion) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    Walk(source, "C0402", 3, true);
    if (HasFatalFailure()) return;
  }
}

// The program ended under a run (its window closed while the run lets events through): the list
// it puts in place with what the run made holds the parts up to there, and is recorded and asked
// about as a stopped run's, from either source.
TEST_F(KilledListConditionTest, AListTheProgramEndedUnderIsAskedAboutAsCutShort) {
  // A host through which the program ends at the run's third chance to let events through.
  class EndingHost : public vb::ScopedHost {
  public:
    EndingHost() : ScopedHost(Mode::CommandLine) {}
    void DoEvents() override {
      if (++calls_ == 3) throw vb::ProgramEnd();
    }

  private:
    int calls_ = 0;
  };
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    Touchstone(source, {"C0402"}, "25", "0", true);
    const std::string list = Ckts() + ListName(source);
    const std::size_t whole = ValuesOf(list).size();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, source);
      SelectOnly({"C0402"});
      w.txtTemp.SetText("85");
      w.chkTouchstone.SetValue(vb::vbChecked);
      w.chkIgnoreFile.SetValue(vb::vbChecked);
      EndingHost ending;
      try {
        w.cmdGo.UserClick();
      } catch (const vb::ProgramEnd&) {
        std::_Exit(3);
      }
      std::_Exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the program ended: " << status;
    const ListValues cut = ValuesOf(list);
    EXPECT_GT(cut.size(), 0u);
    EXPECT_LT(cut.size(), whole) << "the list holds the parts up to the end";
    EXPECT_EQ(RecordAsRead()[ListName(source)], "85/0 cut short");
    const std::string asked = ListName(source) + " was left by a Touchstone run that was stopped "
                                                 "part-way: it holds the parts up to the stop, "
                                                 "and no others.";
    Cadence(source, {"C0402"}, true, vb::vbCancel);
    EXPECT_NE(Question().find(asked), std::string::npos) << Said();
    Linear(source, vb::vbCancel);
    EXPECT_NE(Question().find(asked), std::string::npos) << Said();
  }
}

}  // namespace
}  // namespace lunor::testing
