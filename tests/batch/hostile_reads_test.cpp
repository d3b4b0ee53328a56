// What the batch runs read back from files is outside input, whoever wrote it: a Touchstone part
// list, the record of conditions and the records of the files the runs wrote. A damaged number
// (too large to read, four hundred digits, not a number, infinite, a text) makes its line or
// entry damaged: left out, named with its file and line, and the run goes on; a file far larger
// than the runs write is refused, naming it. Each file a run reads, in each mode and source that
// reads it, with each damage. Beside them, which list a Cadence run reads and what it says of it,
// a list a stopped run left, and Esc while a run goes on.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "earlier_runs_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::pair<std::string, std::string>> kDamages = {
    {"a number too large to read", "1e400"},
    {"four hundred digits", std::string(400, '9')},
    {"not a number", "NaN"},
    {"an infinite one", "inf"},
    {"a text", "12 Ohm"},
    {"a negative ESR", "-0.5"},
};

class HostileReadsTest : public ConditionsRecordTest {
protected:
  std::string ListName(vb::Integer source) const {
    return source ? kSeedListName : kPartListListName;
  }

  // The lines of a list file, and the list written back from them.
  std::vector<std::string> ListLines(const std::string& name) const {
    std::vector<std::string> out = Lines(vb::ReadAllText(Ckts() + name));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  void WriteList(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    vb::WriteAllText(vb::OutputPath(Ckts() + name), text);
  }

  // A list line with its item `n` (1-based) made `text`, the line as the runs write it: fifteen
  // quoted items and the capacitance bare.
  static std::string WithItem(const std::string& line, int n, const std::string& text) {
    std::vector<std::string> items = ListLineItems(line);
    items.resize(16);
    items[static_cast<std::size_t>(n - 1)] = text;
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
      out += (k ? "," : "") + (k == 15 ? items[k] : "\"" + items[k] + "\"");
    }
    return out;
  }

  // The 1-based line of the first made line of the list whose part is Like `pattern`, and the
  // part; 0 when none.
  int MadeLine(const std::string& name, const std::string& pattern, std::string& pn) const {
    const std::vector<std::string> lines = ListLines(name);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::vector<std::string> items = ListLineItems(lines[k]);
      if (items.size() == 16 && vb::Like(items[0], pattern) && items[1] != kNoFile &&
          !vb::Trim(items[4]).empty()) {
        pn = items[0];
        return static_cast<int>(k + 1);
      }
    }
    return 0;
  }

  // Whether a message said during the last run holds the text.
  bool SaidIt(const std::string& text) const { return Said().find(text) != std::string::npos; }

  // The device files of the Cadence run folder of the source.
  std::set<std::string> Devices(vb::Integer source) const {
    std::set<std::string> out;
    for (const std::string& f : FilesIn(Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/"))) {
      if (f.size() > 4 && f.substr(f.size() - 4) == ".txt") out.insert(f);
    }
    return out;
  }

  // The part numbers in column C of the Linear workbook, as an independent reader sees them.
  std::set<std::string> LinearParts() const {
    std::set<std::string> out;
    for (const auto& [at, value] : WorkbookCells(Ckts() + kLinearBookName)) {
      if (at.rfind("Linear!C", 0) == 0 && at != "Linear!C1") out.insert(value);
    }
    return out;
  }

  // A file made as large as `bytes` with nothing written (no disk is filled).
  static void Swell(const std::string& path, std::uintmax_t bytes) {
    fs::resize_file(path, bytes);
  }
};

// ---- The Touchstone part lists -----------------------------------------------------------------

// A made line whose ESR item is damaged, read by the Cadence and the Linear run of each source:
// the part gets no files and no row, the line is named with the list and its number, and every
// other part gets what it gets from the list untouched.
TEST_F(HostileReadsTest, ADamagedNumberInAListLeavesItsPartOutAndTheRunGoesOn) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    for (const auto& [what, damage] : kDamages) {
      SCOPED_TRACE(std::string(source ? "from the data files, " : "from the workbook, ") + what);
      Touchstone(source, {"C0805", "W610"}, "25", "0", true);
      const std::string list = ListName(source);
      const std::vector<std::string> good = ListLines(list);
      std::string chip, tantalum;
      const int chipLine = MadeLine(list, "C0805*", chip);
      const int tantalumLine = MadeLine(list, "W610*", tantalum);
      ASSERT_GT(chipLine, 0);
      ASSERT_GT(tantalumLine, 0);
      std::vector<std::string> lines = good;
      lines[static_cast<std::size_t>(chipLine - 1)] = WithItem(lines[static_cast<std::size_t>(chipLine - 1)], 5, damage);
      lines[static_cast<std::size_t>(tantalumLine - 1)] =
          WithItem(lines[static_cast<std::size_t>(tantalumLine - 1)], 5, damage);
      WriteList(list, lines);
      const std::string shown = damage.size() > 60 ? damage.substr(0, 60) + "..." : damage;
      const auto named = [&](int line) {
        return list + ", line " + std::to_string(line) + ": item 5 (\"" + shown +
               "\") is no ESR the list can hold";
      };

      // Cadence: first of the list untouched; then of the list with its damaged lines, which,
      // changed by hand, is of no recorded condition: OK makes its files.
      const std::string run = Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/");
      WriteList(list, good);
      for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
      Cadence(source, {"C0805"}, true);
      std::set<std::string> whole = Devices(source);
      ASSERT_TRUE(whole.count(vb::LCase(chip) + ".txt")) << chip;
      whole.erase(vb::LCase(chip) + ".txt");
      WriteList(list, lines);
      for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
      Cadence(source, {"C0805"}, true);
      EXPECT_FALSE(SaidIt("The run stopped")) << Said();
      EXPECT_TRUE(SaidIt(named(chipLine))) << Said();
      // Every other part got the device file it gets of the list untouched.
      EXPECT_EQ(Devices(source), whole);

      // Linear: the tantalum part of the damaged line gets no row; the others do.
      fs::remove(Ckts() + kLinearBookName);
      Linear(source);
      EXPECT_FALSE(SaidIt("The run stopped")) << Said();
      EXPECT_TRUE(SaidIt(named(tantalumLine))) << Said();
      ASSERT_TRUE(fs::exists(Ckts() + kLinearBookName)) << Said();
      const std::set<std::string> rows = LinearParts();
      EXPECT_FALSE(rows.count("'" + tantalum + "'")) << tantalum;
      EXPECT_FALSE(rows.empty());
    }
  }
}

// A list far larger than the runs write is not read: the run says so, naming the list and its
// size, and makes nothing.
TEST_F(HostileReadsTest, AListFarLargerThanTheRunsWriteIsRefusedNamingIt) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    Touchstone(source, {"C0805"}, "25", "0", true);
    Swell(Ckts() + ListName(source), 65ull << 20);
    const FolderState before = StateOfFolder();
    Cadence(source, {"C0805"}, true);
    EXPECT_TRUE(SaidIt("[" + Ckts() + ListName(source) + "] is 65 MB, far larger than the program "
                       "writes it (64 MB at most); it was not read.\r\nNothing was made."))
        << Said();
    ExpectFolderAsBefore(before, "", "Cadence");
    Linear(source);
    EXPECT_TRUE(SaidIt("is 65 MB, far larger than the program writes it")) << Said();
    ExpectFolderAsBefore(before, "", "Linear");
  }
}

// ---- The record of conditions ------------------------------------------------------------------

// Line ends of a carriage return alone are line ends; an entry of more items than the program
// writes is no entry of its (dropped and named, never read as its first ten); a record far
// larger than the program writes is refused, named, and written anew by the next Touchstone
// run, as it was kept under a dated name; entries of lists no longer there go.
TEST_F(HostileReadsTest, TheRecordOfConditionsIsReadAsOutsideInput) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  const std::string good = vb::ReadAllText(Record());

  // Carriage returns alone: read as lines; the list and its run agree, nothing is asked.
  std::string cr = good;
  for (std::size_t at; (at = cr.find("\r\n")) != std::string::npos;) cr.erase(at + 1, 1);
  vb::WriteAllText(vb::OutputPath(Record()), cr);
  Cadence(1, {"C0805"}, true);
  EXPECT_EQ(Question(), "") << Said();
  EXPECT_FALSE(SaidIt("cannot be read")) << Said();

  // Eleven and twelve items where the eleventh is no mark of the program's.
  const std::vector<std::vector<std::string>> rows = RecordRows();
  ASSERT_FALSE(rows.empty());
  std::string longer;
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (const std::string& item : row) line += (line.empty() ? "" : ",") + ("\"" + item + "\"");
    longer += line + (row.size() == 10 ? ",\"11th\",\"12th\"" : "") + "\r\n";
  }
  vb::WriteAllText(vb::OutputPath(Record()), longer);
  Cadence(1, {"C0805"}, true);
  EXPECT_TRUE(SaidIt("holds entries that cannot be read")) << Said();
  EXPECT_NE(Question().find("does not say the temperature and bias"), std::string::npos)
      << "the list's entry was left out, never read as its first ten items: " << Said();

  // Far larger than the program writes: refused, then written anew and kept as it was.
  vb::WriteAllText(vb::OutputPath(Record()), good);
  Swell(Record(), 17ull << 20);
  Cadence(1, {"C0805"}, true);
  EXPECT_TRUE(SaidIt("[" + Record() + "] cannot be read (it is 17 MB, far larger "
                     "than the program writes it (16 MB at most))"))
      << Said();
  Touchstone(1, {"C0805"}, "25", "0", true);
  EXPECT_LT(fs::file_size(Record()), 4096u);
  EXPECT_EQ(RecordCopies().size(), 1u);
  for (const auto& [name, bytes] : RecordCopies()) fs::remove(Ckts() + name);

  // A hundred thousand entries of lists that are not there: the next run keeps none of them.
  std::string many = vb::ReadAllText(Record());
  for (int k = 0; k < 100000; ++k) {
    char key[32];
    std::snprintf(key, sizeof key, "%016x-%d", k, 1000 + k);
    many += "\"file\",\"" + std::string(key) + "\",\"25\",\"0\",\"Touchstone_Seed.Dat\"\r\n";
  }
  vb::WriteAllText(vb::OutputPath(Record()), many);
  Touchstone(1, {"C0805"}, "85", "0", true);
  std::size_t files = 0;
  for (const std::vector<std::string>& row : RecordRows()) files += row[0] == "file";
  // The list and its backups of this test, no more.
  std::size_t lists = 0;
  for (const std::string& f : FilesIn(Ckts())) lists += f.rfind("Touchstone_Seed", 0) == 0;
  EXPECT_LE(files, lists);
  EXPECT_LT(fs::file_size(Record()), 4096u);
}

// ---- The records of the files the runs wrote ---------------------------------------------------

// A damaged entry of a mode's record is left out and named; the file it named is then one no
// run recorded, which a later run leaves alone and names; a record far larger than the program
// writes is refused, and the run removes nothing of an earlier run's.
TEST_F(HostileReadsTest, TheRecordOfTheFilesWrittenIsReadAsOutsideInput) {
  const std::string record = Ckts() + "Touchstone/Touchstone_Written.Dat";
  const std::string folder = Ckts() + "Touchstone/Seed/";
  for (const auto& [what, damage] : kDamages) {
    SCOPED_TRACE(what);
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
    fs::remove(record);
    Touchstone(1, {"C0805"}, "25", "0", true);
    const std::set<std::string> first = FilesIn(folder);
    // Which files the run at 100 V makes none of.
    const std::vector<std::vector<std::string>> rows = CsvRows(record);
    ASSERT_EQ(rows.size(), first.size());
    std::string text = vb::ReadAllText(record);
    // The size item of the entry of the first file a 100 V run leaves out (a part rated below
    // it; the C0805 parts of the fixture include 16 V ones).
    std::string victim;
    for (const std::vector<std::string>& row : rows) {
      if (row[2].find("C0805C") == 0 && row[2].find("J4") != std::string::npos) victim = row[2];
    }
    ASSERT_FALSE(victim.empty());
    const std::string entry = "\"" + victim + "\",\"C0805\",\"25\",\"0\",\"";
    const std::size_t at = text.find(entry);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    const std::size_t sizeAt = at + entry.size();
    text.replace(sizeAt, text.find('"', sizeAt) - sizeAt, damage);
    vb::WriteAllText(vb::OutputPath(record), text);
    const std::size_t line = Lines(text.substr(0, at)).size();

    Touchstone(1, {"C0805"}, "25", "100", true);
    EXPECT_FALSE(SaidIt("The run stopped")) << Said();
    EXPECT_TRUE(SaidIt("CKTs/Touchstone/Touchstone_Written.Dat] holds an entry that cannot be "
                       "read; it was left out, and the file it named is left alone:\r\nline " +
                       std::to_string(line) + ": "))
        << Said();
    EXPECT_TRUE(fs::exists(folder + victim)) << "the file of the damaged entry stays";
    EXPECT_TRUE(SaidIt(victim + " (no run of this mode recorded writing it)")) << Said();
    // The other files of the parts the run left out went, as the record named them.
    EXPECT_TRUE(SaidIt("were removed")) << Said();
  }

  // Far larger than the program writes: nothing of an earlier run's is removed.
  for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
  fs::remove(record);
  Touchstone(1, {"C0805"}, "25", "0", true);
  const std::set<std::string> first = FilesIn(folder);
  Swell(record, 65ull << 20);
  Touchstone(1, {"C0805"}, "25", "100", true);
  EXPECT_TRUE(SaidIt("cannot be read (it is 65 MB, far larger than the program "
                     "writes it (64 MB at most)): this run knows of no file an "
                     "earlier run wrote, and removes none."))
      << Said();
  for (const std::string& f : first) EXPECT_TRUE(fs::exists(folder + f)) << f;
  EXPECT_FALSE(SaidIt("were removed")) << Said();
}

// ---- Which list a Cadence run reads ------------------------------------------------------------

// The Cadence run from the workbook reads the list chosen, which the form selects last: a copy
// the person keeps beside the list, after a new list, is asked about before the run, naming
// both; Cancel makes nothing; OK makes the files of the copy, and the run's message names the
// list it read. The list itself is read without a question, and named too.
TEST_F(HostileReadsTest, TheCadenceRunAsksBeforeItReadsAListNotTheLastRunsAndNamesTheListRead) {
  Touchstone(0, {"C0805", "ZEX"}, "25", "0", true);
  fs::copy_file(Ckts() + "Touchstone_PartList.Dat", Ckts() + "Touchstone_PartList_keep.Dat");
  Touchstone(0, {"C0805"}, "25", "0", true);

  frmExcelForm& w = Mode(&frmExcelForm::cmdCadence, 0);
  ASSERT_EQ(w.lstTouchstone.List(w.lstTouchstone.ListIndex()), "Touchstone_PartList_keep.Dat");
  w.chkType(2).SetValue(vb::vbChecked);
  SelectOnly({"C0805", "ZEX"});
  const FolderState before = StateOfFolder();
  said_.clear();
  {
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    answering.ExpectMsgBox("Touchstone_PartList_keep.Dat is not the list the last Touchstone run "
                           "from the workbook wrote, Touchstone_PartList.Dat.\r\nThe Cadence "
                           "files will be made of Touchstone_PartList_keep.Dat.",
                           vb::vbCancel, "Not the last Touchstone part list");
    w.cmdGo.UserClick();
    EXPECT_TRUE(answering.AllAnswered());
  }
  ExpectFolderAsBefore(before, "", "Cancel");

  frmExcelForm& again = Mode(&frmExcelForm::cmdCadence, 0);
  again.chkType(2).SetValue(vb::vbChecked);
  SelectOnly({"C0805", "ZEX"});
  GoAnswering(again, vb::vbOK);
  EXPECT_TRUE(SaidIt("This Cadence run read CKTs/Touchstone_PartList_keep.Dat, made at "
                     "25\xB0" "C, 0 V."))
      << Said();
  EXPECT_TRUE(fs::exists(Ckts() + "Cadence/PartList/cap_lunor_film_pen_zex.dml"))
      << "the copy's film parts got their files";

  // The list itself: no question, and the message names it.
  frmExcelForm& own = Mode(&frmExcelForm::cmdCadence, 0);
  for (vb::Integer i = 0; i < own.lstTouchstone.ListCount(); ++i) {
    if (own.lstTouchstone.List(i) == "Touchstone_PartList.Dat") own.lstTouchstone.SetListIndex(i);
  }
  ASSERT_EQ(own.lstTouchstone.List(own.lstTouchstone.ListIndex()), "Touchstone_PartList.Dat");
  SelectOnly({"C0805"});
  GoAnswering(own, vb::vbOK);
  EXPECT_FALSE(SaidIt("Not the last")) << Said();
  EXPECT_TRUE(SaidIt("This Cadence run read CKTs/Touchstone_PartList.Dat, made at "
                     "25\xB0" "C, 0 V."))
      << Said();
}

// A list a stopped Touchstone run put in place holds the parts up to the stop: the Cadence and
// Linear runs of its source ask before they read it, naming it as cut short, also when its
// condition is the last run's; a whole list afterwards is read without a word.
TEST_F(HostileReadsTest, AListAStoppedRunLeftIsAskedAboutAsCutShort) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, source);
    SelectOnly({"C0805", "W610"});
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    {
      EventsHost events;
      events.act = [&](int calls) {
        if (calls == 3) w.cmdStop.UserClick();
      };
      events.ExpectMsgBox("The run was stopped.", vb::vbOK, "Create Known Spice Models");
      w.cmdGo.UserClick();
      ASSERT_TRUE(events.AllAnswered());
    }
    const std::string cut = ListName(source) + " was left by a Touchstone run that was stopped "
                                               "part-way: it holds the parts up to the stop, and "
                                               "no others.";
    Cadence(source, {"C0805"}, true, vb::vbCancel);
    EXPECT_NE(Question().find(cut), std::string::npos) << Said();
    Linear(source, vb::vbCancel);
    EXPECT_NE(Question().find(cut), std::string::npos) << Said();
    Touchstone(source, {"C0805", "W610"}, "25", "0", true);
    Cadence(source, {"C0805"}, true);
    EXPECT_EQ(Question(), "") << Said();
  }
}

// ---- Esc while a run goes on -------------------------------------------------------------------

// Esc during a run asks before it stops the run: No lets the run make every file, Yes stops it
// after the part it is on. The Stop button itself stops at once.
TEST_F(HostileReadsTest, EscDuringARunAsksFirst) {
  const std::string folder = Ckts() + "Touchstone/Seed/";
  const auto run = [&](int answer) {
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
    frmExcelForm& w = Mode(&frmExcelForm::cmdTouchstone, 1);
    SelectOnly({"C0805"});
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    EventsHost events;
    events.act = [&](int calls) {
      if (calls == 5) w.KeyDown(nullptr, vb::vbKeyEscape, 0);
    };
    events.ExpectMsgBox("A run is going. Stop it after the part it is on?", answer,
                        "Create Known Spice Models");
    if (answer == vb::vbYes) {
      events.ExpectMsgBox("The run was stopped.", vb::vbOK, "Create Known Spice Models");
    }
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
    return FilesIn(folder).size();
  };
  const std::size_t all = run(vb::vbNo);
  const std::size_t stopped = run(vb::vbYes);
  EXPECT_GT(all, 10u);
  EXPECT_LT(stopped, all);
  EXPECT_GT(stopped, 0u);
}

// ---- A folder under a device file's name -------------------------------------------------------

// A folder where a part's device file goes leaves that part without Cadence files, named with
// why; the run goes on with the others.
TEST_F(HostileReadsTest, AFolderUnderADeviceFilesNameLeavesItsPartOut) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  std::string chip;
  ASSERT_GT(MadeLine(kSeedListName, "C0805*", chip), 0);
  const std::string run = Ckts() + "Cadence/Seed/";
  fs::create_directories(run + vb::LCase(chip) + ".txt/the person's");
  Cadence(1, {"C0805"}, true);
  EXPECT_TRUE(SaidIt(chip + ": " + FolderUnderNameReason(vb::LCase(chip) + ".txt"))) << Said();
  EXPECT_TRUE(fs::is_directory(run + vb::LCase(chip) + ".txt/the person's"));
  EXPECT_GT(Devices(1).size(), 3u);
  EXPECT_FALSE(SaidIt("The run stopped")) << Said();
}

// ---- A folder under a library's name ------------------------------------------------------------

// A folder, or a link to a folder, where a NetList library goes is the person's: that library is
// not written, the run says which and why and goes on with the others, the folder and the link
// stay as they were, and no row of the workbook names the library that was not made.
TEST_F(HostileReadsTest, AFolderUnderALibrarysNameLeavesThatLibraryOut) {
  for (const vb::Integer source : {1, 0}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    const std::string folder = LibraryRun(source, {"C0805"}, "0", true);
    std::vector<std::string> libraries;
    for (const std::string& f : FilesIn(folder)) {
      if (vb::Right(f, 4) == ".LIB") libraries.push_back(f);
    }
    ASSERT_GE(libraries.size(), 2u) << Said();
    const std::string blocked = libraries[0], linked = libraries[1];
    fs::remove(folder + blocked);
    fs::create_directories(folder + blocked + "/the person's");
    const std::string elsewhere = Ckts() + "elsewhere " + std::to_string(source);
    fs::create_directories(elsewhere + "/kept");
    fs::remove(folder + linked);
    fs::create_directory_symlink(elsewhere, folder + linked);

    LibraryRun(source, {"C0805"}, "0", true);
    for (const std::string& name : {blocked, linked}) {
      EXPECT_TRUE(SaidIt("The library " + name + " was not written: " +
                         FolderUnderNameReason(name) + "."))
          << Said();
    }
    EXPECT_FALSE(SaidIt("The run stopped")) << Said();
    EXPECT_TRUE(fs::is_directory(folder + blocked + "/the person's"));
    EXPECT_TRUE(fs::is_symlink(folder + linked));
    EXPECT_TRUE(fs::is_directory(elsewhere + "/kept"));
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
    for (std::size_t k = 2; k < libraries.size(); ++k) {
      EXPECT_TRUE(fs::is_regular_file(folder + libraries[k])) << libraries[k];
    }
    if (source == 0) {
      for (const auto& [at, value] : WorkbookCells(PartListPath())) {
        EXPECT_NE(value, blocked) << at;
        EXPECT_NE(value, linked) << at;
      }
    }
  }
}

// ---- What stands under a name a run reads ----------------------------------------------------

// A watchdog for a run that could hang: the test process ends, saying where, when the run is
// not back within the time a person would wait.
class Watchdog {
public:
  explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!done_cv_.wait_for(lock, std::chrono::seconds(120), [this] { return done_; })) {
      std::fprintf(stderr, "the run hung: %s\n", what_.c_str());
      std::abort();
    }
  }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }

private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};

// A FIFO, a link to a device or to a huge file, under the name of a file a run reads back as
// its own (the Touchstone part list, the record of conditions, the record of files written, the
// log of earlier files): no run waits on it or reads it. A run that only reads the file (the
// Cadence and Linear runs, of the list) names it and makes nothing; a run that writes the file
// too goes on with its parts, and leaves a FIFO as it was (a link under its name it replaces
// with its own file, never writing into what the link leads to).
TEST_F(HostileReadsTest, NoRunWaitsOnOrReadsWhatIsNoFileOfItsOwn) {
  const std::string huge = folder_.string() + "_huge.bin";
  const RemovedAtEnd removed{huge};
  {
    std::ofstream(huge, std::ios::binary).put('x');
    fs::resize_file(huge, 200ull << 20);
  }
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> kinds = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to a 200 MB file", [&](const std::string& p) { fs::create_symlink(huge, p); }},
  };
  const std::vector<std::string> names = {
      kSeedListName, kConditionsRecordName, "Touchstone/Touchstone_Written.Dat",
      "Touchstone/Touchstone_Seed_Earlier_Files.TXT"};
  for (const std::string& name : names) {
    for (const auto& [kind, make] : kinds) {
      SCOPED_TRACE(kind + " under " + name);
      const bool fifo = kind == "a FIFO";
      // An earlier run, then the thing in place of its file.
      Touchstone(1, {"C0805"}, "25", "0", true);
      const std::string path = Ckts() + name;
      fs::remove(path);
      make(path);
      if (name == kSeedListName) {
        const Watchdog watchdog("Cadence and Linear, " + kind + " under " + name);
        const FolderState before = StateOfFolder();
        Cadence(1, {"C0805"}, true);
        EXPECT_TRUE(SaidIt("[" + path + "] is a " + (fifo ? "FIFO" : "link") +
                           "; it was not read.\r\nNothing was made."))
            << Said();
        Linear(1);
        EXPECT_TRUE(SaidIt("[" + path + "] is a " + (fifo ? "FIFO" : "link") +
                           "; it was not read.\r\nNothing was made."))
            << Said();
        ExpectFolderAsBefore(before, "", "the readers of the list");
      } else {
        const Watchdog watchdog("Touchstone, " + kind + " under " + name);
        Touchstone(1, {"C0805"}, "200", "0", true);
        EXPECT_FALSE(SaidIt("The run stopped")) << Said();
        EXPECT_FALSE(FilesIn(Ckts() + "Touchstone/Seed/").empty());
        if (fifo) {
          EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
        }
      }
      EXPECT_EQ(fs::file_size(huge), 200ull << 20);
      fs::remove(path);
    }
  }
}

// A Touchstone part list whose lines end in CR alone (as another program may write it) is read
// line by line, as one ending in CR LF: the Cadence and Linear runs make of it what they make of
// the list as the Touchstone run wrote it.
TEST_F(HostileReadsTest, AListWhoseLinesEndInCrAloneIsReadLineByLine) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    Touchstone(source, {"C0805", "ZEX"}, "25", "0", true);
    Cadence(source, {"C0805", "ZEX"}, true);
    const std::set<std::string> devices = Devices(source);
    ASSERT_GT(devices.size(), 5u);
    Linear(source);
    const std::set<std::string> rows = LinearParts();
    ASSERT_GT(rows.size(), 5u);
    // The same list, its line ends CR alone (its bytes recorded at the same condition).
    std::string text = vb::ReadAllText(Ckts() + ListName(source));
    std::string crOnly;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
      crOnly += text[k] == '\n' ? '\r' : text[k];
    }
    ASSERT_EQ(crOnly.find('\n'), std::string::npos);
    WriteList(ListName(source), Lines(crOnly));
    vb::WriteAllText(vb::OutputPath(Ckts() + ListName(source)), crOnly);
    for (const std::string& d : Devices(source)) {
      fs::remove(Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/") + d);
    }
    Cadence(source, {"C0805", "ZEX"}, true, vb::vbOK);
    EXPECT_FALSE(SaidIt("Tick the boxes")) << Said();
    EXPECT_EQ(Devices(source), devices);
    Linear(source, vb::vbOK);
    EXPECT_EQ(LinearParts(), rows);
  }
}

// A number cell of the workbook no number can hold ("1e400", 400 digits), in the pieces column or
// the style index, refuses its row or style, naming the cell; the other rows are made.
TEST_F(HostileReadsTest, AWorkbookCellNoNumberHoldsRefusesItsRowAndTheOthersAreMade) {
  for (const std::string& damage : {std::string("1e400"), std::string(400, '9')}) {
    SCOPED_TRACE(damage.substr(0, 10));
    WritePartList("Touchstone", {{"C0805", {{"C0805C104K5RAC"}, {"C0805C103K5RAC"}}},
                                 {"W610", {{"W610D106M016AT"}}}});
    {
      vb::xl::Workbook book = vb::xl::Workbook::Open(PartListPath());
      book.Sheet("Touchstone").SetText(8, 5, damage);   // the first row's pieces
      book.Sheet("Touchstone").SetText(9, 11, damage);  // the second style's first row
      book.Save();
    }
    const std::string folder = Ckts() + "Touchstone/PartList/";
    for (const std::string& f : FilesIn(folder)) fs::remove(folder + f);
    Touchstone(0, {"C0805", "W610"}, "25", "0", true);
    EXPECT_FALSE(SaidIt("The run stopped")) << Said();
    EXPECT_TRUE(SaidIt("cell E8 (" + ShownPartNumber(damage) + ") is not a whole number from 1 "
                       "to 32767"))
        << Said();
    EXPECT_TRUE(SaidIt("cell K9 (" + ShownPartNumber(damage) + ") is not a whole number"))
        << Said();
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"C0805C103K5RAC.z1p"}));
  }
}

// The same cell on the Cadence worksheet: the Cadence run refuses that row, naming the cell, where
// it took the part as one piece without a word; the part's other row, and the other parts, get
// their files.
TEST_F(HostileReadsTest, ACadenceRowWhosePiecesNoNumberHoldsIsRefusedByItsCell) {
  for (const std::string& damage : {std::string("1e400"), std::string(400, '9')}) {
    SCOPED_TRACE(damage.substr(0, 10));
    {
      vb::xl::Workbook book = vb::xl::Workbook::Create({"Touchstone", "Cadence"});
      for (const std::string name : {"Touchstone", "Cadence"}) {
        vb::xl::Worksheet& sheet = book.Sheet(name);
        sheet.SetText(8, 9, "C0805");
        sheet.SetNumber(8, 11, 8);
        sheet.SetText(8, 1, "C0805C104K5RAC");
        sheet.SetText(9, 1, "C0805C103K5RAC");
        sheet.SetText(10, 1, "C0805C104K5RAC");  // the first part again, its pieces readable
      }
      book.Sheet("Cadence").SetText(8, 5, damage);
      book.SaveAs(vb::OutputPath(PartListPath()));
    }
    Touchstone(0, {"C0805"}, "25", "0", true);
    Cadence(0, {"C0805"}, true);
    EXPECT_FALSE(SaidIt("The run stopped")) << Said();
    EXPECT_TRUE(SaidIt("Row 8: " + ShownPartNumber("C0805C104K5RAC") + ": Refused: cell E8 (" +
                       ShownPartNumber(damage) + ") is not a whole number from 1 to 32767"))
        << Said();
    const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
    EXPECT_EQ(cells.at("Cadence!B8"), "'--No File--'");
    for (const char* at : {"Cadence!B9", "Cadence!B10"}) {
      ASSERT_TRUE(cells.count(at)) << at;
      EXPECT_NE(cells.at(at), "'--No File--'") << at;
    }
  }
}

// The record of conditions holding entries of runs the program does not record (a hundred
// thousand "run" lines another program added): they are dropped, the record as it was kept under
// a dated name, and the run says so; the record is written small again.
TEST_F(HostileReadsTest, EntriesOfRunsTheProgramDoesNotRecordAreDroppedWithAWord) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  std::string text = vb::ReadAllText(Record());
  for (int k = 0; k < 100000; ++k) {
    text += "\"run\",\"Other_List_" + std::to_string(k) + ".Dat\",\"25\",\"0\",\"\"\r\n";
  }
  vb::WriteAllText(vb::OutputPath(Record()), text);
  Touchstone(1, {"C0805"}, "25", "0", true);
  EXPECT_TRUE(SaidIt("held 100000 entries of runs the program does not record")) << Said();
  EXPECT_TRUE(SaidIt("... and 99990 more.")) << Said();
  EXPECT_TRUE(SaidIt("as it was, it is kept as")) << Said();
  EXPECT_LT(fs::file_size(Record()), 4096u);
  EXPECT_EQ(RecordCopies().size(), 1u);
  // The list's condition is still known: a Cadence run reads it without a question.
  Cadence(1, {"C0805"}, true);
  EXPECT_EQ(Question(), "") << Said();
}

// ---- Folders a run writes ----------------------------------------------------------------------

// A folder under the name of a Cadence library (its DML library or its DCL list) leaves that
// library out, named, and the run writes the others.
TEST_F(HostileReadsTest, AFolderUnderACadenceLibrarysNameLeavesThatLibraryOut) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  Cadence(1, {"C0805"}, true);
  const std::string run = Ckts() + "Cadence/Seed/";
  std::vector<std::string> libraries;
  for (const std::string& f : FilesIn(run)) {
    if (f.size() > 4 && f.substr(f.size() - 4) == ".dml") libraries.push_back(f);
  }
  ASSERT_GE(libraries.size(), 2u);
  for (const std::string& ext : {std::string(".dml"), std::string(".dcl")}) {
    SCOPED_TRACE(ext);
    const std::string base = libraries[0].substr(0, libraries[0].size() - 4);
    fs::remove(run + base + ext);
    fs::create_directories(run + base + ext);
    Cadence(1, {"C0805"}, true);
    EXPECT_FALSE(SaidIt("The run stopped")) << Said();
    EXPECT_TRUE(SaidIt("The library " + base + ".dml was not written: a folder stands under the "
                       "name of its file, " + base + ext))
        << Said();
    EXPECT_TRUE(fs::is_directory(run + base + ext));
    for (std::size_t k = 1; k < libraries.size(); ++k) {
      EXPECT_TRUE(fs::is_regular_file(run + libraries[k])) << libraries[k];
    }
    fs::remove_all(run + base + ext);
  }
}

// A Cadence folder that takes no new file is told at Go, before a file is written: nothing made.
TEST_F(HostileReadsTest, ACadenceFolderThatTakesNoFileIsToldAtGo) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  const std::string run = Ckts() + "Cadence/Seed/";
  fs::create_directories(run);
  // No new file in it: without the right to write for a user, immutable for the superuser.
  const bool super = ::geteuid() == 0;
  const auto immutable = [&](bool on) {
    const int fd = ::open(run.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      ::ioctl(fd, FS_IOC_SETFLAGS,
                              (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                               &flags)) == 0;
    if (fd >= 0) ::close(fd);
    return done;
  };
  if (super) {
    if (!immutable(true)) GTEST_SKIP() << "this file system keeps no folder from new files";
  } else {
    fs::permissions(run, fs::perms::owner_write, fs::perm_options::remove);
  }
  // Writable again however the test ends, so that its folder can go.
  struct Undo {
    std::function<void()> undo;
    ~Undo() { undo(); }
  } const undo{[&] {
    if (super) {
      immutable(false);
    } else {
      fs::permissions(run, fs::perms::owner_write, fs::perm_options::add);
    }
  }};
  const FolderState before = StateOfFolder();
  Cadence(1, {"C0805"}, true);
  EXPECT_TRUE(SaidIt("The folder [" + run + "] cannot be written: permission denied.")) << Said();
  ExpectFolderAsBefore(before, "", "Cadence");
}

// A run's folder the person moved away and linked back (an archive): the run writes through the
// link, and says so.
TEST_F(HostileReadsTest, ARunWritingThroughAFolderLinkSaysSo) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  const std::string archive = folder_.string() + "_archive";
  const RemovedAtEnd removed{archive};
  fs::rename(Ckts() + "Touchstone/Seed", archive);
  fs::create_directory_symlink(archive, Ckts() + "Touchstone/Seed");
  Touchstone(1, {"C0805"}, "200", "0", true);
  EXPECT_TRUE(SaidIt("[CKTs/Touchstone/Seed/] leads through a link to [" +
                     fs::canonical(archive).string() + "]: this run's files were written there."))
      << Said();
  // What the earlier run left there is the person's now (its folder leads elsewhere): kept.
  EXPECT_TRUE(SaidIt("(its folder now leads elsewhere)")) << Said();
}

// What a killed process of the program left half-written in a run's folder that leads through a
// link goes with the next run there, also when this process has written there before (it looked
// at that folder once already), while a file of the person's of a like name stays.
TEST_F(HostileReadsTest, AKilledProcessHalfWrittenFileInALinkedRunFolderGoesAtTheNextRun) {
  const std::string archive = folder_.string() + "_archive";
  const RemovedAtEnd removed{archive};
  Touchstone(1, {"C0805"}, "25", "0", true);
  fs::rename(Ckts() + "Touchstone/Seed", archive);
  fs::create_directory_symlink(archive, Ckts() + "Touchstone/Seed");
  Touchstone(1, {"C0805"}, "85", "0", true);
  // A process of the program that is gone: one that ended.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string left = archive + "/.C0805C104K5RAC.z1p~lunor" + std::to_string(gone) + "~AbC123";
  const std::string mine = archive + "/.C0805C104K5RAC.z1p~mine~AbC123";
  vb::WriteAllText(vb::OutputPath(left), "half");
  vb::WriteAllText(vb::OutputPath(mine), "mine");
  Touchstone(1, {"C0805"}, "200", "0", true);
  EXPECT_FALSE(fs::exists(left)) << Said();
  EXPECT_EQ(vb::ReadAllText(mine), "mine");
}

// A FIFO or a link under the record of conditions is the person's: a Touchstone run leaves it as
// it is (the link still a link to its file, that file's bytes as they were, no dated copy made of
// it), writes nothing in its place, and says so and that its condition was recorded nowhere; a
// Cadence run then asks about its list as one of unknown condition.
TEST_F(HostileReadsTest, AFifoOrLinkUnderTheRecordOfConditionsIsLeftAndNamed) {
  Touchstone(1, {"C0805"}, "25", "0", true);
  const std::string good = vb::ReadAllText(Record());
  const std::string elsewhere = folder_.string() + "_record_elsewhere.Dat";
  const RemovedAtEnd removed{elsewhere};
  const std::vector<std::pair<std::string, std::function<void()>>> kinds = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(Record().c_str(), 0600), 0); }},
      {"a link", [&] {
         vb::WriteAllText(vb::OutputPath(elsewhere), good);
         fs::create_symlink(elsewhere, Record());
       }},
      {"a link", [&] { fs::create_symlink("/dev/zero", Record()); }},
  };
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    fs::remove(Record());
    make();
    const fs::file_status before = fs::symlink_status(Record());
    const std::string target = fs::is_symlink(before) ? fs::read_symlink(Record()).string() : "";
    {
      const Watchdog watchdog("Touchstone, " + kind + " under the record");
      Touchstone(1, {"C0805"}, "85", "0", true);
    }
    EXPECT_TRUE(SaidIt("The condition of this run (85\xB0" "C, 0 V) could not be recorded in [" +
                       Record() + "]: it is " + kind +
                       ", not a file of the program's; it was left as it is, and the condition "
                       "was recorded nowhere."))
        << Said();
    EXPECT_EQ(fs::symlink_status(Record()).type(), before.type());
    if (!target.empty()) {
      EXPECT_EQ(fs::read_symlink(Record()).string(), target);
    }
    if (target == elsewhere) {
      EXPECT_EQ(vb::ReadAllText(elsewhere), good) << "its file as it was";
    }
    EXPECT_TRUE(RecordCopies().empty()) << "no dated copy of what is not the program's";
    {
      const Watchdog watchdog("Cadence, " + kind + " under the record");
      Cadence(1, {"C0805"}, true);
    }
    EXPECT_NE(Question().find("does not say the temperature and bias"), std::string::npos)
        << Said();
  }
}

}  // namespace
}  // namespace lunor::testing
