/*
 * Exercises the path helpers against real temporary folders: spelling alone, look-up of names
 * whatever their case, and the calls that make, rename, copy or delete. Two ways of naming a place
 * run through the tests: a plain string is matched to the name on disk whatever its case, while a
 * vb::OutputPath stands for exactly the name given. Most tests lay out entries with TempFolder,
 * call one helper, and check the disk through std::filesystem or tmp.Read rather than through
 * another helper. Refusals are expected as vb::Error with a certain number. Dir keeps its listing
 * between calls, so the order of those calls is part of the test.
 */
#include "platform/files/Paths.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/files/RecordFile.h"
#include "platform/files/TextFile.h"

namespace {
namespace fs = std::filesystem;
using testing_files::ExpectVbError;
using testing_files::TempFolder;

// Only the separators change. Letter case stays, and a backslash at the end becomes a slash at the
// end, so a path that was written as a folder still reads as one.
TEST(Paths, NormalizeTurnsBackslashesIntoSlashes) {
  EXPECT_EQ(vb::NormalizePath("Rtf\\Msg.rtf"), "Rtf/Msg.rtf");
  EXPECT_EQ(vb::NormalizePath("/a\\b/c\\"), "/a/b/c/");
}

// A place spelled plainly, however it was named; links are not followed.
TEST(Paths, PlainPathNamesThePlaceOnce) {
  // Relative cases are expected under the current folder, read here at run time because it depends
  // on where the tests are started. A last level of "." or ".." names a folder, so "/a/b/.." gives
  // "/a/" with its slash, while "/a/x/../b" gives "/a/b" without one. ".." at the root stays at
  // the root. Dots inside a longer name, as in "..c" or "...", are ordinary characters.
  const std::string here = fs::current_path().string();
  const struct {
    const char* given;
    std::string plain;
  } cases[] = {
      {"/a/b/c", "/a/b/c"},          {"/a/b/c/", "/a/b/c/"},        {"/a//b///c/", "/a/b/c/"},
      {"/a/./b/.", "/a/b/"},         {"/a/x/../b", "/a/b"},         {"/a/b/..", "/a/"},
      {"/../a", "/a"},               {"//a/b", "/a/b"},             {"/", "/"},
      {"\\a\\b\\", "/a/b/"},   {"b/c", here + "/b/c"},        {"./b/", here + "/b/"},
      {"./", here + "/"},            {".", here + "/"},             {"b//./c/", here + "/b/c/"},
      {"/a/.b/..c/.../x.", "/a/.b/..c/.../x."},  {"/a/b/./", "/a/b/"},  {"/a/b\\c", "/a/b/c"},
      {"/.", "/"},                   {"/..", "/"},                  {"/a//", "/a/"},
      {"/a/..b/c..", "/a/..b/c.."},  {"/a/.", "/a/"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::PlainPath(c.given), c.plain) << c.given;
}

// A path lies in a folder by its levels, whatever the spelling of either; a folder whose name
// only begins like the other's is elsewhere.
TEST(Paths, PathUnderComparesLevelsNotTexts) {
  // The last column is the rest of the path below the folder, in plain spelling:
  // "/p/P//CKTs/Seed/" in "/p/x/../P//" leaves "CKTs/Seed/", its closing slash kept. A folder
  // counts as lying under itself, with nothing below, whether or not either side ends in a slash.
  // "/p/P2" shares the text "/p/P" with the folder but not the level, so it is outside.
  const struct {
    const char* path;
    const char* folder;
    bool under;
    const char* below;
  } cases[] = {
      {"/p/P/CKTs/x.z1p", "/p/P/", true, "CKTs/x.z1p"},
      {"/p/P/CKTs/Seed/", "/p/P/./", true, "CKTs/Seed/"},
      {"/p/P//CKTs/Seed/", "/p/x/../P//", true, "CKTs/Seed/"},
      {"/p/P/", "/p/P", true, ""},
      {"/p/P", "/p/P/", true, ""},
      {"/p/P2/CKTs/x.z1p", "/p/P/", false, ""},
      {"/p/PCKTs/x.z1p", "/p/P", false, ""},
      {"/p/Q/../P/CKTs/a", "/p/P/", true, "CKTs/a"},
      {"/elsewhere/CKTs/a", "/p/P/", false, ""},
      {"/p", "/p/P/", false, ""},
      {"/p/P", "/p/P/CKTs", false, ""},
      {"/p/P/CKTs", "/p/P/CKTs/", true, ""},
      {"/p/P/x", "/", true, "p/P/x"},
      {"/", "/", true, ""},
      {"/p/P/x", "/p/P/x/", true, ""},
      {"/p/P/CKTs\\x.z1p", "/p/P", true, "CKTs/x.z1p"},
  };
  for (const auto& c : cases) {
    // Starts with a text no case expects, so a match with nothing below it, such as "/p/P" in
    // "/p/P/", passes only if PathUnder really writes the empty string.
    std::string below = "unchanged";
    EXPECT_EQ(vb::PathUnder(c.path, c.folder, below), c.under) << c.path << " in " << c.folder;
    // What the output holds after a "no" is not pinned down here, so callers should read it only
    // after a "yes".
    if (c.under) {
      EXPECT_EQ(below, c.below) << c.path << " in " << c.folder;
    }
  }
}

// Each level is matched on its own against the names on disk, so folder and file may both be given
// in another case. A slash at the end of the request survives in the answer.
TEST(Paths, ResolveFindsExistingNamesWhateverTheCase) {
  TempFolder tmp;
  tmp.Make("Out/Data0.dat", "x");
  EXPECT_EQ(vb::ResolvePath(tmp.path() + "\\OUT\\DATA0.DAT"), tmp / "Out/Data0.dat");
  EXPECT_EQ(vb::ResolvePath(tmp / "out/"), tmp / "Out/");
  // Missing components keep the name as written inside the folder that was found.
  EXPECT_EQ(vb::ResolvePath(tmp / "OUT/New/File.TXT"), tmp / "Out/New/File.TXT");
  // Data0.dat exists only inside Out. The look-up does not search sub-folders, so the path comes
  // back as it was written.
  EXPECT_EQ(vb::ResolvePath(tmp / "Data0.dat"), tmp / "Data0.dat");
}

// A folder looked into again and again is kept, and the system's reports keep it true: every
// name made, renamed or removed by anyone since is seen at the next look-up.
TEST(Paths, ResolveSeesEveryChangeOfAFolderItKeeps) {
  TempFolder tmp;
  tmp.Make("a.txt");
  // Many look-ups in one folder come first, so the changes below meet a folder that has already
  // been looked into. The number makes each name a new one, and as none exists, each comes back as
  // written.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(vb::ResolvePath(tmp / ("NEW" + std::to_string(i) + ".TXT")),
              tmp / ("NEW" + std::to_string(i) + ".TXT"));
  }
  // The name is asked for once while it is missing. If that miss were remembered, the same
  // question after the file is made would still answer B.TXT instead of b.txt.
  EXPECT_EQ(vb::ResolvePath(tmp / "B.TXT"), tmp / "B.TXT");
  tmp.Make("b.txt");  // by someone else, right after
  EXPECT_EQ(vb::ResolvePath(tmp / "B.TXT"), tmp / "b.txt");
  EXPECT_TRUE(vb::FileExists(tmp / "B.Txt"));
  // A rename has to be seen on both sides: the old name stops resolving to b.txt and falls back to
  // the spelling given, and the new name is found.
  fs::rename(tmp / "b.txt", tmp / "c.txt");
  EXPECT_EQ(vb::ResolvePath(tmp / "B.TXT"), tmp / "B.TXT");
  EXPECT_EQ(vb::ResolvePath(tmp / "C.TXT"), tmp / "c.txt");
  fs::remove(tmp / "c.txt");
  EXPECT_FALSE(vb::FileExists(tmp / "C.TXT"));
  tmp.Make("Sub/Deep.txt");
  EXPECT_EQ(vb::ResolvePath(tmp / "SUB/DEEP.TXT"), tmp / "Sub/Deep.txt");
  // The folder itself is replaced by one spelled differently, with a file spelled differently
  // inside. Anything kept about the old Sub must be dropped, or the answer would mix old and new
  // spellings.
  fs::remove_all(tmp / "Sub");
  tmp.Make("SUB/deep.TXT");
  EXPECT_EQ(vb::ResolvePath(tmp / "sub/Deep.txt"), tmp / "SUB/deep.TXT");
}

TEST(Paths, ResolveWorksRelativeToTheCurrentFolder) {
  TempFolder tmp;
  tmp.Make("Rtf/Msg.rtf");
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that run afterwards. The checks in between are EXPECT and not ASSERT, so a failed one still
  // reaches that step.
  fs::path before = fs::current_path();
  fs::current_path(tmp.path());
  // A relative request gets a relative answer: the names are corrected, but the current folder is
  // not put in front.
  EXPECT_EQ(vb::ResolvePath("RTF\\msg.RTF"), "Rtf/Msg.rtf");
  EXPECT_TRUE(vb::FileExists("rtf/MSG.rtf"));
  fs::current_path(before);
}

// Case is ignored, "?" takes exactly one character and "*" any run, even an empty one.
TEST(Paths, WildcardMatch) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // With "Data?.Dat", the "?" takes the 1 of Data10.Dat and the 0 then meets the dot, so there is
  // no match. "*.c" on "a.b.c" needs a second try: the star first stops before ".b", fails, and
  // must stretch over "a.b". "*.*" also matches README, which has no dot at all, so the pattern
  // means every name; "READ*.*" treats its ending the same way.
  const Case cases[] = {
      {"Data0.Dat", "data?.DAT", true},
      {"Data10.Dat", "Data?.Dat", false},
      {"Data10.Dat", "Data*.Dat", true},
      {"abc", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"abc", "a*c", true},
      {"abc", "a*b", false},
      {"a.b.c", "*.c", true},
      {"a.b.c", "*.b", false},
      {"README", "*.*", true},
      {"README", "READ*.*", true},
      {"Touchstone_PartList 2024-01-05.Dat", "touchstone_*.dat", true},
      {"x.z1p", "*.s2p", false},
      {"aXbXc", "*X*X*", true},
      {"aXb", "*X*X*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vb::WildcardMatch(c.name, c.pattern), c.match) << c.name << " / " << c.pattern;
  }
}

// Each check answers for its own kind only: a folder is not an existing file, nor a file an
// existing folder. A missing name is a plain false, not an error.
TEST(Paths, ExistenceOfFilesAndFolders) {
  TempFolder tmp;
  tmp.Make("Sub/File.txt");
  EXPECT_TRUE(vb::FileExists(tmp / "sub/file.TXT"));
  EXPECT_FALSE(vb::FileExists(tmp / "Sub"));
  EXPECT_TRUE(vb::FolderExists(tmp / "SUB"));
  EXPECT_FALSE(vb::FolderExists(tmp / "Sub/File.txt"));
  EXPECT_FALSE(vb::FileExists(tmp / "Missing.txt"));
  EXPECT_FALSE(vb::FolderExists(tmp / "Missing"));
}

// Gives each Dir test the same five entries. The folder sub.txt is there on purpose: its name
// matches *.txt, so a listing that forgot to look at the kind of entry would return it. Each test
// starts with a pattern of its own, so a listing left over from an earlier test does no harm.
class DirTest : public ::testing::Test {
protected:
  void SetUp() override {
    tmp.Make("b.txt");
    tmp.Make("A.TXT");
    tmp.Make("c.dat");
    fs::create_directory(tmp / "Sub");
    fs::create_directory(tmp / "sub.txt");
  }
  TempFolder tmp;
};

// Dir with a path starts a listing and gives its first name; Dir without one gives the next. The
// end is an empty string, and asking again after the end gives an empty string once more instead
// of an error.
TEST_F(DirTest, ListsMatchingFilesInNameOrderThenRunsOut) {
  EXPECT_EQ(vb::Dir(tmp / "*.txt"), "A.TXT");
  EXPECT_EQ(vb::Dir(), "b.txt");
  EXPECT_EQ(vb::Dir(), "");
  EXPECT_EQ(vb::Dir(), "");
}

// Without the attribute "*" gives the three files and skips both folders. With vbDirectory, "s*"
// gives Sub and sub.txt; no file begins with s, so this says nothing about how files and folders
// are mixed.
TEST_F(DirTest, FoldersOnlyWithTheDirectoryAttribute) {
  EXPECT_EQ(vb::Dir(tmp / "*"), "A.TXT");
  EXPECT_EQ(vb::Dir(), "b.txt");
  EXPECT_EQ(vb::Dir(), "c.dat");
  EXPECT_EQ(vb::Dir(), "");
  EXPECT_EQ(vb::Dir(tmp / "s*", vb::vbDirectory), "Sub");
  EXPECT_EQ(vb::Dir(), "sub.txt");
  EXPECT_EQ(vb::Dir(), "");
}

// A path that ends in a separator has no name part and lists as if "*" followed. Only the first
// name is checked.
TEST_F(DirTest, AFolderAloneListsEverythingInIt) {
  EXPECT_EQ(vb::Dir(tmp.path() + "\\"), "A.TXT");
}

// A path without wildcards gives back the entry's own spelling. Here the folder Sub is found even
// without vbDirectory, unlike in a listing by pattern. A missing name and a missing folder both
// give an empty string.
TEST_F(DirTest, AnExactNameGivesTheNameOnDisk) {
  EXPECT_EQ(vb::Dir(tmp / "a.txt"), "A.TXT");
  EXPECT_EQ(vb::Dir(tmp.path() + "\\SUB"), "Sub");
  EXPECT_EQ(vb::Dir(tmp / "Missing.txt"), "");
  EXPECT_EQ(vb::Dir(tmp / "Missing/*.txt"), "");
}

// The pattern takes both spellings of the ending, and passes over the folder whose name matches
// too.
TEST(Paths, KillDeletesFilesByNameOrPattern) {
  TempFolder tmp;
  tmp.Make("One.z1p");
  tmp.Make("Two.Z1P");
  tmp.Make("Keep.txt");
  fs::create_directory(tmp / "Folder.z1p");
  vb::Kill(tmp / "*.z1p");
  EXPECT_FALSE(fs::exists(tmp / "One.z1p"));
  EXPECT_FALSE(fs::exists(tmp / "Two.Z1P"));
  EXPECT_TRUE(fs::exists(tmp / "Folder.z1p"));
  vb::Kill(tmp / "KEEP.TXT");
  EXPECT_FALSE(fs::exists(tmp / "Keep.txt"));
  // Folder.z1p is now the only entry that fits the pattern. Kill does not count folders, so a
  // pattern with only folders left, a name already gone and a folder's own name all end in the
  // same error.
  ExpectVbError(vb::err::FileNotFound, [&] { vb::Kill(tmp / "*.z1p"); });
  ExpectVbError(vb::err::FileNotFound, [&] { vb::Kill(tmp / "Keep.txt"); });
  ExpectVbError(vb::err::FileNotFound, [&] { vb::Kill(tmp / "Folder.z1p"); });
}

TEST(Paths, NameRenamesAndRefusesToReplace) {
  TempFolder tmp;
  tmp.Make("CKTs/Touchstone_PartList.Dat", "list");
  tmp.Make("CKTs/Other.Dat", "other");
  // Name takes exact paths on both sides. Backslashes are still accepted in them, as the first
  // rename shows.
  const auto exact = [&](const std::string& name) { return vb::OutputPath(tmp / name); };
  vb::Name(exact("CKTs\\Touchstone_PartList.Dat"), exact("CKTs\\Touchstone_PartList 2024.Dat"));
  EXPECT_EQ(tmp.Read("CKTs/Touchstone_PartList 2024.Dat"), "list");
  EXPECT_FALSE(fs::exists(tmp / "CKTs/Touchstone_PartList.Dat"));
  ExpectVbError(vb::err::FileExists,
                [&] { vb::Name(exact("CKTs/Other.Dat"), exact("CKTs/Touchstone_PartList 2024.Dat")); });
  // Only the very names given: another spelling of either is another file.
  ExpectVbError(vb::err::FileNotFound,
                [&] { vb::Name(exact("ckts/other.dat"), exact("CKTs/New.Dat")); });
  // A missing source is FileNotFound, but a missing target folder is PathNotFound. The folder is
  // on disk as CKTs, so ckts does not exist for an exact path.
  ExpectVbError(vb::err::PathNotFound,
                [&] { vb::Name(exact("CKTs/Other.Dat"), exact("ckts/New.Dat")); });
  // A rename that changes only the case is allowed. A check of the target that ignored case would
  // find the source itself and refuse with FileExists.
  vb::Name(exact("CKTs/Other.Dat"), exact("CKTs/other.dat"));
  EXPECT_EQ(tmp.Read("CKTs/other.dat"), "other");
  ExpectVbError(vb::err::FileNotFound, [&] { vb::Name(exact("Missing"), exact("New")); });
  ExpectVbError(vb::err::PathNotFound, [&] { vb::Name(exact("CKTs/other.dat"), exact("No/New")); });
  EXPECT_EQ(tmp.Read("CKTs/other.dat"), "other");
}

// Only the last level is made: a missing parent is PathNotFound, an existing folder
// PathFileAccess. Cadence and CADENCE are made side by side, so the temporary folder must lie on a
// file system that tells case apart.
TEST(Paths, MkDirMakesOneLevel) {
  TempFolder tmp;
  fs::create_directory(tmp / "CKTs");
  vb::MkDir(vb::OutputPath(tmp / "CKTs\\Cadence"));
  EXPECT_TRUE(fs::is_directory(tmp / "CKTs/Cadence"));
  ExpectVbError(vb::err::PathFileAccess, [&] { vb::MkDir(vb::OutputPath(tmp / "CKTs/Cadence")); });
  // The folder of exactly the name given: another spelling of a level is another folder.
  vb::MkDir(vb::OutputPath(tmp / "CKTs/CADENCE"));
  EXPECT_TRUE(fs::is_directory(tmp / "CKTs/CADENCE"));
  ExpectVbError(vb::err::PathNotFound, [&] { vb::MkDir(vb::OutputPath(tmp / "ckts/Seed")); });
  ExpectVbError(vb::err::PathNotFound, [&] { vb::MkDir(vb::OutputPath(tmp / "CKTs/Missing/Seed")); });
}

// The folder to remove is found whatever its case. One with content is refused with PathFileAccess
// and one already gone with PathNotFound.
TEST(Paths, RmDirRemovesOnlyEmptyFolders) {
  TempFolder tmp;
  tmp.Make("Full/x.txt");
  fs::create_directory(tmp / "Empty");
  vb::RmDir(tmp / "EMPTY");
  EXPECT_FALSE(fs::exists(tmp / "Empty"));
  ExpectVbError(vb::err::PathFileAccess, [&] { vb::RmDir(tmp / "Full"); });
  ExpectVbError(vb::err::PathNotFound, [&] { vb::RmDir(tmp / "Empty"); });
}

TEST(Paths, FileLenAndFileCopy) {
  TempFolder tmp;
  tmp.Make("Seed.Dat", std::string(117, 'x'));
  // The target exists beforehand: FileCopy replaces it, where Name would refuse with FileExists.
  tmp.Make("Copy.Dat", "old content that is longer");
  EXPECT_EQ(vb::FileLen(tmp / "SEED.DAT"), 117);
  // The source is found whatever its case; the copy takes exactly the name given.
  vb::FileCopy(tmp / "seed.dat", vb::OutputPath(tmp / "Copy.Dat"));
  EXPECT_EQ(tmp.Read("Copy.Dat"), std::string(117, 'x'));
  ExpectVbError(vb::err::FileNotFound, [&] { vb::FileLen(tmp / "Missing"); });
  ExpectVbError(vb::err::FileNotFound,
                [&] { vb::FileCopy(tmp / "Missing", vb::OutputPath(tmp / "x")); });
  ExpectVbError(vb::err::PathNotFound,
                [&] { vb::FileCopy(tmp / "Seed.Dat", vb::OutputPath(tmp / "No/x")); });
}

TEST(Paths, FileDateTimeIsTheLocalModificationTime) {
  TempFolder tmp;
  std::string file = tmp.Make("Stamp.txt");
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so these fields mean 2021 and March,
  // matching DateTimeSerial(2021, 3, 4, ...) below.
  local.tm_year = 2021 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 5;
  local.tm_min = 6;
  local.tm_sec = 7;
  // A negative value lets mktime work out whether daylight saving time applies, so the test does
  // not depend on the time zone of the machine.
  local.tm_isdst = -1;
  auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  // last_write_time takes a time of the file clock, whose epoch may differ from the system
  // clock's, hence the conversion.
  fs::last_write_time(file, std::chrono::file_clock::from_sys(when));
  vb::Date d = vb::FileDateTime(tmp / "STAMP.TXT");
  EXPECT_DOUBLE_EQ(d.serial, vb::DateTimeSerial(2021, 3, 4, 5, 6, 7).serial);
  ExpectVbError(vb::err::FileNotFound, [&] { vb::FileDateTime(tmp / "Missing"); });
}

// A work file never takes the name of a file that is there, nor of another work file.
TEST(Paths, MakeWorkFileGivesANewEmptyFileOfItsOwn) {
  TempFolder tmp;
  tmp.Make("Out/Temp1.Txt", "mine");
  const std::string a = vb::MakeWorkFile(vb::OutputPath(tmp / "Out"), ".work-", ".tmp").Text();
  const std::string b = vb::MakeWorkFile(vb::OutputPath(tmp / "Out"), ".work-", ".tmp").Text();
  EXPECT_NE(a, b);
  // Checks the folder, the prefix and the ending of both names. The size check also proves that
  // the file is already on disk when the call returns, so its name is taken at once.
  for (const std::string& p : {a, b}) {
    EXPECT_EQ(fs::path(p).parent_path(), fs::path(tmp / "Out"));
    EXPECT_TRUE(fs::path(p).filename().string().rfind(".work-", 0) == 0) << p;
    EXPECT_EQ(fs::path(p).extension(), ".tmp");
    EXPECT_EQ(fs::file_size(p), 0u);
  }
  EXPECT_EQ(fs::file_size(tmp / "Out/Temp1.Txt"), 4u);
  ExpectVbError(vb::err::PathNotFound,
                [&] { vb::MakeWorkFile(vb::OutputPath(tmp / "Missing"), ".work-", ".tmp"); });
}

}  // namespace

namespace {

// The description of the run-time error an action raises ("" when none).
std::string DescriptionOf(const std::function<void()>& action) {
  // The number is checked here, so the cases compare only the text. ADD_FAILURE does not stop the
  // test; after it the empty result also fails the caller's text checks, under the trace of that
  // case.
  try {
    action();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::BadFileNameOrNumber) << e.Description();
    return e.Description();
  }
  ADD_FAILURE() << "no error raised";
  return "";
}

// A file or folder name longer than the file system takes is refused as such by every way of
// making a file or folder, naming the path and the name's length; nothing is made. A name of
// 255 bytes is made; a name of fewer characters than that may still take more bytes.
TEST(Paths, ANameTooLongForTheFileSystemIsSaidToBeOne) {
  TempFolder tmp;
  tmp.Make("Source.Dat", "x");
  // 300 bytes is beyond the limit of 255. The wide name has only 200 characters, so a check that
  // counted characters would let it through although it takes 400 bytes on disk.
  const std::string longName(300, 'N');
  const std::string inLongFolder = tmp / (std::string(300, 'd') + "/x.txt");
  const std::string wide = tmp / std::string(200, '\xB5');  // two bytes each on disk
  // Each action is held as a function and run later inside DescriptionOf, which catches its error.
  // They refer to the local names above, which outlive the loop.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string named;   // the path the message names
    const char* length;  // how it names the length
  } cases[] = {
      {"a file written whole", [&] { vb::WriteAllText(vb::OutputPath(tmp / longName), "x"); }, tmp / longName,
       "(300 characters)"},
      {"a file in a folder of a long name", [&] { vb::WriteAllText(vb::OutputPath(inLongFolder), "x"); },
       inLongFolder, "(300 characters)"},
      {"a file of two-byte characters", [&] { vb::WriteAllText(vb::OutputPath(wide), "x"); }, wide,
       "(200 characters, 400 bytes)"},
      {"a folder", [&] { vb::MkDir(vb::OutputPath(tmp / longName)); }, tmp / longName, "(300 characters)"},
      {"a renamed file",
       [&] { vb::Name(vb::OutputPath(tmp / "Source.Dat"), vb::OutputPath(tmp / longName)); },
       tmp / longName, "(300 characters)"},
      {"a copy", [&] { vb::FileCopy(tmp / "Source.Dat", vb::OutputPath(tmp / longName)); },
       tmp / longName, "(300 characters)"},
      {"a record file", [&] { vb::RecordFile(tmp / longName, 8); }, tmp / longName,
       "(300 characters)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = DescriptionOf(c.make);
    // rfind with position 0 asks whether the message starts with this text. The path must appear
    // in full, even where the name at fault is a folder in the middle of it.
    EXPECT_EQ(said.rfind("File name too long: " + c.named + ": the name \"", 0), 0u) << said;
    EXPECT_NE(said.find(std::string("\" is too long ") + c.length +
                        "; a file or folder name may take at most 255 bytes"),
              std::string::npos)
        << said;
  }
  // Source.Dat is the one entry left: no refused call made a file or folder, or left a temporary
  // behind, and the refused rename did not move it.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(tmp.Read("Source.Dat"), "x");
  // The longest name allowed must really work. A write that goes through a temporary beside the
  // target cannot simply add to such a name, as the longer one would pass the limit itself.
  vb::WriteAllText(vb::OutputPath(tmp / std::string(255, 'N')), "x");
  EXPECT_EQ(tmp.Read(std::string(255, 'N')), "x");
  EXPECT_EQ(vb::NameLengthProblem(tmp / std::string(255, 'N')), "");
}

}  // namespace
