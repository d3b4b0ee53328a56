// What a Touchstone run leaves when it cannot finish: a full disk, a program folder nobody may
// write into, a process killed in the middle. The old part list is never lost or cut short,
// the workbook stays as it was, nothing half-written stays behind for good, and the window
// says what happened instead of failing with a run-time error.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch_fixture.h"
#include "platform/files/Replacement.h"
#include "support/disk_full.h"
#include "support/read_only.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class RunFilesTest : public BatchTest {
protected:
  void SetUp() override {
    BatchTest::SetUp();
    MakeModeFolders();
  }

  // The window in Touchstone mode for the source, a new part list asked for.
  frmExcelForm& Prepare(vb::Integer source) {
    frmExcelForm& w = OpenWindow();
    ChooseSource(source);
    w.cmdTouchstone.UserClick();
    if (w.chkTouchstone.Value() != vb::vbChecked) w.chkTouchstone.UserClick();
    return w;
  }

  // The program's temporary files anywhere in the program folder, by path.
  std::set<std::string> Temporaries() const {
    std::set<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder_)) {
      long process = 0;
      if (e.is_regular_file() && vb::IsTemporaryName(e.path().filename().string(), process)) {
        found.insert(fs::relative(e.path(), folder_).string());
      }
    }
    return found;
  }

  std::vector<std::string> C0805Parts() const {
    std::vector<std::string> out;
    for (const std::string& pn : FilePartNumbers("Data2.Dat")) {
      if (vb::Like(pn, "C0805*")) out.push_back(pn);
    }
    return out;
  }

  // An earlier run's list: three lines that must survive whatever this run meets.
  std::string WriteOldList(const std::string& name) const {
    const std::string old =
        "\"OLD1\",\"OLD1.z1p\"\r\n\"OLD2\",\"OLD2.z1p\"\r\n\"OLD3\",\"OLD3.z1p\"\r\n";
    vb::WriteAllText(vb::OutputPath(Ckts() + name), old);
    return old;
  }
};

// A full disk when the first model file is written, after sixteen refused rows have their
// list lines: the run stops saying so, and the list and the workbook of before are whole.
TEST_F(RunFilesTest, AFullDiskLeavesTheOldListAndTheWorkbookAsTheyWere) {
  const std::vector<std::string> real = C0805Parts();
  ASSERT_FALSE(real.empty());
  std::vector<Row> rows;
  for (int i = 1; i <= 16; ++i) rows.push_back({"C0805,refused" + std::to_string(i)});
  rows.push_back({real[0]});
  WritePartList("Touchstone", {{"C0805", rows}});
  const std::string old = WriteOldList(kPartListListName);
  const std::string book = vb::ReadAllText(PartListPath());
  const std::set<std::string> before = AllFilesBelow(folder_);

  frmExcelForm& w = Prepare(0);
  SelectOnly({"C0805"});
  host_.ExpectMsgBox("The files written before stay; Touchstone_PartList.Dat and Part List.xlsx "
                     "were not changed by this run.",
                     vb::vbOK, "Create Known Spice Models");
  {
    testsupport::DiskFull full(4096);
    w.cmdGo.UserClick();
  }
  EXPECT_NE(host_.Log().back().text.find("The run stopped: Disk full"), std::string::npos)
      << host_.Log().back().text;
  EXPECT_EQ(vb::ReadAllText(Ckts() + kPartListListName), old);
  EXPECT_EQ(vb::ReadAllText(PartListPath()), book);
  EXPECT_EQ(AllFilesBelow(folder_), before) << "no backup, no half-written file";
  EXPECT_FALSE(ExcelActive);
  EXPECT_TRUE(w.cmdTouchstone.Enabled()) << "the window is usable again";

  // The same run with room enough replaces the list, keeping the old one under its time.
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"C0805"});
  host_.ExpectMsgBox("were left out:\r\nRow 8: C0805,refused1: Refused: part number holds a comma", vb::vbOK,
                     "Part List.xlsx");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  const std::vector<std::vector<std::string>> list = CsvRows(Ckts() + kPartListListName);
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ(list[16][1], real[0] + ".z1p");
  EXPECT_EQ(vb::ReadAllText(Ckts() + "Touchstone_PartList 2026-12-11 10.00.00.Dat"), old);
}

// The program folder on a read-only mount, its mode's folder still to be made: the mode button
// says the folder cannot be created and stays at the deepest one there is; Go says which folder
// cannot be written and makes nothing. No error ends the program, and the window stays usable.
TEST_F(RunFilesTest, AReadOnlyProgramFolderIsNamedAndTheRunMakesNothing) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source == 0 ? "part list" : "data files");
    const std::string mode = source == 0 ? "PartList" : "Seed";
    fs::remove_all(folder_ / "CKTs" / "Touchstone" / mode);
    const std::set<std::string> before = AllFilesBelow(folder_);
    {
      testsupport::ReadOnlyFolder locked(folder_.string());
      if (!locked.Made()) GTEST_SKIP() << "no folder can be made read-only here";
      host_.ExpectMsgBox("Path [" + Ckts() + "Touchstone/" + mode + "] does not exisit.",
                         vb::vbYes, "Path does not exist!");
      host_.ExpectMsgBox("The folder [" + Ckts() + "Touchstone/" + mode + "] cannot be created",
                         vb::vbOK, "Path cannot be created!");
      frmExcelForm* w = nullptr;
      ASSERT_NO_THROW(w = &Prepare(source));
      SelectOnly({"C0805"});
      EXPECT_EQ(w->txtPath.Text(), Ckts() + "Touchstone/") << "the deepest folder there is";
      host_.ExpectMsgBox("The folder [" + Ckts() + "Touchstone/] cannot be written: ", vb::vbOK,
                         "Create Known Spice Models");
      EXPECT_NO_THROW(w->cmdGo.UserClick());
      EXPECT_TRUE(host_.AllAnswered());
      EXPECT_NE(host_.Log().back().text.find("\r\nNothing was created."), std::string::npos)
          << host_.Log().back().text;
      EXPECT_FALSE(w->Running());
      EXPECT_FALSE(ExcelActive);
      EXPECT_TRUE(w->cmdTouchstone.Enabled()) << "the window is usable again";
    }
    EXPECT_EQ(AllFilesBelow(folder_), before);
  }
}

// A list folder that cannot be written, under an output folder that can: the run is stopped
// before it makes a file, naming the CKTs folder.
TEST_F(RunFilesTest, AListFolderThatCannotBeWrittenIsNamedBeforeAnyFileIsMade) {
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C0805"});
  // The output folder lies elsewhere, outside the read-only folder.
  testsupport::TempFolder elsewhere("lunor_output");
  w.txtPath.SetText(elsewhere.path() + "/");
  testsupport::ReadOnlyFolder locked(folder_.string());
  if (!locked.Made()) GTEST_SKIP() << "no folder can be made read-only here";
  host_.ExpectMsgBox("The folder [" + Ckts() + "] cannot be written", vb::vbOK,
                     "Create Known Spice Models");
  EXPECT_NO_THROW(w.cmdGo.UserClick());
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// A process killed in the middle of a run (kill -9 while it lets the window's events through)
// leaves the old list whole under its name; what it had begun stays hidden until the next
// run, which removes exactly that and nothing else.
TEST_F(RunFilesTest, AKilledRunLeavesTheOldListAndTheNextRunRemovesItsTemporaries) {
  const std::string old = WriteOldList(kSeedListName);
  frmExcelForm& w = Prepare(1);
  SelectOnly({"C0805"});

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The run in a process of its own, which says when it is well under way and then waits to
    // be killed.
    ::close(ready[0]);
    EventsHost events;
    events.act = [&](int calls) {
      if (calls != 6) return;
      const char byte = 'x';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
      for (;;) ::pause();
    };
    try {
      w.cmdGo.UserClick();
    } catch (...) {
    }
    ::_exit(3);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the run went under way";
  ::close(ready[0]);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(vb::ReadAllText(Ckts() + kSeedListName), old) << "the old list is whole";
  const std::set<std::string> left = Temporaries();
  ASSERT_FALSE(left.empty()) << "the killed run had begun its list";
  for (const std::string& t : left) {
    long process = 0;
    ASSERT_TRUE(vb::IsTemporaryName(fs::path(t).filename().string(), process));
    EXPECT_EQ(process, child) << t;
  }

  // Beside them: a temporary of a process that still runs, a hidden file of the user's, a file
  // and a folder that only look like temporaries.
  const std::string living = "CKTs/.Touchstone_Seed.Dat~lunor1~AbC123";
  const std::set<std::string> others = {living, "CKTs/.notes",
                                        "CKTs/Touchstone_Seed.Dat~lunor999999~AbC123",
                                        "CKTs/Touchstone/Seed/.x~lunor9x~AbC123"};
  for (const std::string& f : others) vb::WriteAllText(vb::OutputPath((folder_ / f).string()), "mine");
  const std::string dead = "CKTs/.dir~lunor" + std::to_string(child) + "~AbC123";
  fs::create_directories(folder_ / dead);

  // The next run: begun afresh from the mode button, as a person would.
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"C0805"});
  w.cmdGo.UserClick();
  EXPECT_EQ(Temporaries(), (std::set<std::string>{living})) << "only the living one's stays";
  for (const std::string& f : others) {
    EXPECT_EQ(vb::ReadAllText((folder_ / f).string()), "mine") << f;
  }
  EXPECT_TRUE(fs::is_directory(folder_ / dead)) << "a folder is never removed";
  EXPECT_EQ(vb::ReadAllText(Ckts() + "Touchstone_Seed 2026-12-11 10.00.00.Dat"), old);
  EXPECT_GT(CsvRows(Ckts() + kSeedListName).size(), 6u);
}

}  // namespace
}  // namespace lunor::testing
