// Files are written beside their target and take its place only when complete.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/files/Replacement.h"
#include "platform/files/TextFile.h"
#include "support/disk_full.h"

namespace {
using testing_files::ExpectVbError;
using testing_files::TempFolder;
namespace fs = std::filesystem;

// The names in a folder: a finished write leaves nothing of its own behind.
std::vector<std::string> Names(const TempFolder& tmp) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename());
  // A directory iterator gives names in no fixed order, so they are sorted before being compared.
  std::sort(names.begin(), names.end());
  return names;
}

// File numbers are shared by the whole process, so every test ends by closing them all; a test
// that stopped halfway would otherwise leave number 1 taken for the next. TearDown runs before the
// members are destroyed, so the files are closed while the folder object still exists.
class Replacing : public ::testing::Test {
protected:
  void TearDown() override { vb::CloseAll(); }
  TempFolder tmp;
};

TEST_F(Replacing, TheTargetChangesOnlyAtClose) {
  tmp.Make("Deflts.Dat", "old\r\n");
  vb::Open(vb::OutputPath(tmp / "Deflts.Dat"), vb::OpenMode::Output, 1);
  vb::PrintLine(1, {"new"});
  EXPECT_EQ(tmp.Read("Deflts.Dat"), "old\r\n");
  // Three letters plus the CR LF that PrintLine adds.
  EXPECT_EQ(vb::LOF(1), 5);
  vb::Close(1);
  EXPECT_EQ(tmp.Read("Deflts.Dat"), "new\r\n");
  EXPECT_EQ(Names(tmp), std::vector<std::string>{"Deflts.Dat"});
}

TEST_F(Replacing, AppendKeepsTheContentAndAddsToItAtClose) {
  tmp.Make("Log.txt", "one\r\n");
  vb::Open(vb::OutputPath(tmp / "Log.txt"), vb::OpenMode::Append, 2);
  vb::PrintLine(2, {"two"});
  EXPECT_EQ(tmp.Read("Log.txt"), "one\r\n");
  vb::Close(2);
  EXPECT_EQ(tmp.Read("Log.txt"), "one\r\ntwo\r\n");
  // Append to a file that does not exist starts an empty one.
  vb::Open(vb::OutputPath(tmp / "New.txt"), vb::OpenMode::Append, 2);
  vb::PrintLine(2, {"first"});
  vb::Close(2);
  EXPECT_EQ(tmp.Read("New.txt"), "first\r\n");
}

TEST_F(Replacing, AnAbandonedOrFailedWriteLeavesTheTargetAsItWas) {
  tmp.Make("Part.z1p", "complete\r\n");
  vb::Open(vb::OutputPath(tmp / "Part.z1p"), vb::OpenMode::Output, 1);
  vb::PrintLine(1, {"half"});
  // Abandon ends the write like Close but gives up what was written, so the old content stays.
  vb::Abandon(1);
  EXPECT_EQ(tmp.Read("Part.z1p"), "complete\r\n");

  // The error raised by the body must reach the caller unchanged, after the half-written content
  // has been dropped.
  ExpectVbError(vb::err::Overflow, [&] {
    vb::WriteWholeFile(vb::OutputPath(tmp / "Part.z1p"), 1, [] {
      vb::PrintLine(1, {"half"});
      vb::Raise(vb::err::Overflow);
    });
  });
  EXPECT_EQ(tmp.Read("Part.z1p"), "complete\r\n");
  // Number 1 is used again right after the failure, which works only if the failed write released
  // it.
  vb::WriteWholeFile(vb::OutputPath(tmp / "Fresh.z1p"), 1, [] { vb::PrintLine(1, {"whole"}); });
  EXPECT_EQ(tmp.Read("Fresh.z1p"), "whole\r\n");
  EXPECT_EQ(Names(tmp), (std::vector<std::string>{"Fresh.z1p", "Part.z1p"}));
}

// A full disk found by a write on the way or by the final write at Close: either way the error
// is raised, the target keeps its content, and nothing is left beside it.
TEST_F(Replacing, AFullDiskIsRaisedAndTheTargetKept) {
  for (std::size_t size : {std::size_t{1000}, std::size_t{300000}}) {
    tmp.Make("Deflts.Dat", "valid\r\n");
    {
      // The full disk lasts as long as this object. The inner block ends it before the checks, so
      // they and the next round's Make run under normal conditions.
      testsupport::DiskFull full(512);
      ExpectVbError(vb::err::DiskFull, [&] {
        vb::WriteWholeFile(vb::OutputPath(tmp / "Deflts.Dat"), 1,
                           [&] { vb::PrintLine(1, {std::string(size, 'x')}); });
      });
    }
    EXPECT_EQ(tmp.Read("Deflts.Dat"), "valid\r\n") << size;
    EXPECT_EQ(Names(tmp), std::vector<std::string>{"Deflts.Dat"}) << size;
    // FreeFile can answer 1 only if the failed write let go of that number.
    EXPECT_EQ(vb::FreeFile(), 1) << "the number is free again";
  }
  {
    // Here there was no target before, so after the failure there must be none, not an empty or
    // partial one.
    testsupport::DiskFull full(512);
    ExpectVbError(vb::err::DiskFull,
                  [&] { vb::WriteAllText(vb::OutputPath(tmp / "settings.ini"), std::string(4096, 's')); });
  }
  EXPECT_FALSE(fs::exists(tmp / "settings.ini"));
}

TEST_F(Replacing, ARecordWriteOnAFullDiskLeavesTheRecordFileAsItWas) {
  tmp.Make("Data.Dat", "abcd");
  vb::RecordFile file(tmp / "Data.Dat", 4);
  {
    testsupport::DiskFull full(6);
    // Record 3 would end at byte 12. The failed write must not leave the gap of record 2 behind
    // either.
    ExpectVbError(vb::err::DiskFull, [&] { file.PutBytes(3, "wxyz"); });
  }
  // Committing after the failed write changes nothing: the file keeps its four bytes.
  file.Commit();
  EXPECT_EQ(tmp.Read("Data.Dat"), "abcd");
  EXPECT_EQ(Names(tmp), std::vector<std::string>{"Data.Dat"});
}

TEST_F(Replacing, TheErrorOfAClosedFileNamesIt) {
  tmp.Make("Out.txt", "");
  // Caught by hand because the text matters as well as the number: CloseAll may close several
  // files, and only the name in the message tells which one failed. The error may come from
  // PrintLine or from CloseAll; the test accepts both. The full-disk object is destroyed before
  // the handler runs.
  try {
    testsupport::DiskFull full(8);
    vb::Open(vb::OutputPath(tmp / "Out.txt"), vb::OpenMode::Output, 3);
    vb::PrintLine(3, {"more than eight bytes"});
    vb::CloseAll();
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::DiskFull);
    EXPECT_NE(e.Description().find("Out.txt"), std::string::npos) << e.Description();
  }
}

TEST_F(Replacing, TargetsThatCannotBeWritten) {
  // All these targets are refused at Open, before anything is written. A folder in the target's
  // place is PathFileAccess; a missing folder, or a file where a folder should be, is
  // PathNotFound.
  fs::create_directories(tmp / "Folder.z1p");
  ExpectVbError(vb::err::PathFileAccess,
                [&] { vb::Open(vb::OutputPath(tmp / "Folder.z1p"), vb::OpenMode::Output, 1); });
  ExpectVbError(vb::err::PathNotFound,
                [&] { vb::Open(vb::OutputPath(tmp / "No/Part.z1p"), vb::OpenMode::Output, 1); });
  tmp.Make("AFile", "x");
  ExpectVbError(vb::err::PathNotFound,
                [&] { vb::Open(vb::OutputPath(tmp / "AFile/Part.z1p"), vb::OpenMode::Output, 1); });
  // The superuser may write in spite of the mode, so this part is skipped for it. Replacing a file
  // by renaming needs write permission on the folder only, so a read-only target has to be noticed
  // separately to be refused.
  if (::geteuid() != 0) {
    const std::string locked = tmp.Make("Locked.txt", "keep");
    ::chmod(locked.c_str(), 0444);
    ExpectVbError(vb::err::PermissionDenied,
                  [&] { vb::Open(vb::OutputPath(locked), vb::OpenMode::Output, 1); });
    EXPECT_EQ(tmp.Read("Locked.txt"), "keep");
  }
}

// Renaming a new file onto the link would replace the link itself, so the write has to go to the
// file it points to.
TEST_F(Replacing, ALinkStaysAndItsFileGetsTheContent) {
  const std::string real = tmp.Make("real.txt", "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, tmp / "link.txt");
  vb::WriteAllText(vb::OutputPath(tmp / "link.txt"), "new");
  EXPECT_TRUE(fs::is_symlink(tmp / "link.txt"));
  EXPECT_EQ(tmp.Read("real.txt"), "new");
  struct stat st{};
  ::stat(real.c_str(), &st);
  // The mask keeps only the permission bits. The content arrives in a newly made file, which must
  // take over the 0640 of the old one.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file keeps its permissions";
}

// The names of the program's temporaries, and look-alikes that are not.
TEST(Temporaries, TheirNamesAreKnownByTheProcessMark) {
  long process = 0;
  const std::string made = vb::TemporaryTemplate("/x", "Touchstone_PartList.Dat");
  // A leading dot, the target's name, the mark with this process's number, and six X to be
  // replaced by random characters, as mkstemp expects.
  EXPECT_EQ(made, "/x/.Touchstone_PartList.Dat~lunor" + std::to_string(::getpid()) + "~XXXXXX");
  struct Case {
    const char* name;
    long process;  // 0: not a temporary
  };
  // The forms accepted have a leading dot, a process number without a leading zero, then exactly
  // six letters or digits and at most a short extension: ".tmp" passes, ".toolongext" does not.
  // These names decide what may be deleted, so a user's file must not fit by accident.
  const Case cases[] = {
      {".Touchstone_PartList.Dat~lunor4242~aB3dE9", 4242},
      {".lunor-library-~lunor17~Zz0000.tmp", 17},
      {".C0805C104K5RAC.z1p~lunor1~abcdef", 1},
      {"Touchstone_PartList.Dat~lunor4242~aB3dE9", 0},   // not hidden
      {".Touchstone_PartList.Dat.aB3dE9", 0},            // no mark
      {".x~lunor~aB3dE9", 0},                            // no process
      {".x~lunor042~aB3dE9", 0},                         // not a process number
      {".x~lunor12a~aB3dE9", 0},
      {".x~lunor12~aB3dE", 0},                           // five random characters
      {".x~lunor12~aB3dE9-", 0},
      {".x~lunor12~aB3dE9.toolongext", 0},
      {"~lunor12~aB3dE9", 0},
      {".notes", 0},
  };
  for (const Case& c : cases) {
    // Reset for each name, so a number left from the case before cannot pass for this one. A
    // refused name must leave it at 0.
    process = 0;
    EXPECT_EQ(vb::IsTemporaryName(c.name, process), c.process != 0) << c.name;
    EXPECT_EQ(process, c.process) << c.name;
  }
}

// The first write into a folder removes the temporaries of processes that have ended there,
// and nothing else: not those of a process that runs, not the user's files, not a folder or a
// link of such a name.
TEST(Temporaries, TheFirstWriteIntoAFolderRemovesThoseOfEndedProcesses) {
  TempFolder tmp;
  // Gives the number of a process that has really ended. The child leaves by _exit, so it neither
  // runs the parent's exit handlers nor flushes its buffers a second time. The parent waits for
  // it, because a child not yet waited for still holds its number.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string mark = "~lunor" + std::to_string(ended) + "~";
  const std::string own = "~lunor" + std::to_string(::getpid()) + "~";
  // Of all these entries only this one and the .work- file are to go. Each of the others differs
  // in one respect: the folder, a process still running, the form of the name, or the kind of
  // entry.
  tmp.Make(".Part.z1p" + mark + "aB3dE9", "half");
  tmp.Make(".work-" + mark + "Zz0000.tmp", "half");
  tmp.Make("Sub/.Part.z1p" + mark + "aB3dE9", "another folder");
  tmp.Make(".Part.z1p" + own + "aB3dE9", "this process's");
  // Process 1 is the system's first process and runs as long as the system does.
  tmp.Make(".Part.z1p~lunor1~aB3dE9", "a process that runs");
  tmp.Make(".notes", "mine");
  tmp.Make("Part.z1p" + mark + "aB3dE9", "mine");
  fs::create_directories(tmp / (".Dir" + mark + "aB3dE9"));
  fs::create_symlink(tmp / ".notes", tmp / (".Link" + mark + "aB3dE9"));

  // An ordinary write is enough to set off the clean-up; nothing calls it by name.
  vb::WriteAllText(vb::OutputPath(tmp / "Part.z1p"), "whole");
  const std::vector<std::string> names = Names(tmp);
  // Compared as a whole set, so a file wrongly removed fails as surely as one wrongly kept.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{".Dir" + mark + "aB3dE9", ".Link" + mark + "aB3dE9",
                                      ".Part.z1p~lunor1~aB3dE9", ".Part.z1p" + own + "aB3dE9",
                                      ".notes", "Part.z1p", "Part.z1p" + mark + "aB3dE9", "Sub"}));
  EXPECT_TRUE(fs::exists(tmp / ("Sub/.Part.z1p" + mark + "aB3dE9"))) << "only the folder written";
  // A work file of the folder is named the same way, and the folder's sweep is done once.
  const std::string work = vb::MakeWorkFile(vb::OutputPath(tmp / "Sub"), ".work-", ".tmp").Text();
  long process = 0;
  EXPECT_TRUE(vb::IsTemporaryName(fs::path(work).filename().string(), process));
  EXPECT_EQ(process, ::getpid());
  // Making the work file was the first write into Sub, so the ended process's temporary there is
  // gone now, though it had survived the write into the folder above.
  EXPECT_FALSE(fs::exists(tmp / ("Sub/.Part.z1p" + mark + "aB3dE9")));
}

}  // namespace
