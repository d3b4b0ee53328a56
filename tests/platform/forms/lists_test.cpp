// List entries, selection, and the drive, folder and file lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>

#include <unistd.h>

#include "forms_fixture.h"
#include "support/temp_folder.h"

namespace formstest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const vb::ListControl& list) {
  std::vector<std::string> out;
  for (Integer i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

class Lists : public FormsTest {};

TEST_F(Lists, SortedListsInsertInOrderIgnoringCase) {
  TestForm& f = Fresh();
  vb::ListBox lstD{&f, "lstD"};
  lstD.SetSorted(true);
  for (const char* pn : {"T491B", "c0805", "C0603", "t491a", "C0805"}) lstD.AddItem(pn);
  EXPECT_EQ(Entries(lstD),
            (std::vector<std::string>{"C0603", "c0805", "C0805", "t491a", "T491B"}));
  EXPECT_EQ(lstD.NewIndex(), 2);
  lstD.AddItem("first", 0);  // an index given wins over the order
  EXPECT_EQ(lstD.List(0), "first");
}

TEST_F(Lists, TheCurrentEntryStaysWithItsTextWhenEntriesComeAndGo) {
  TestForm& f = Fresh();
  f.lstA.SetListIndex(1);  // "one"
  f.log.clear();
  f.lstA.AddItem("new", 0);
  EXPECT_EQ(f.lstA.ListIndex(), 2);
  f.lstA.RemoveItem(0);
  EXPECT_EQ(f.lstA.ListIndex(), 1);
  EXPECT_EQ(f.lstA.Text(), "one");
  f.lstA.RemoveItem(1);
  EXPECT_EQ(f.lstA.ListIndex(), -1);
  EXPECT_EQ(f.lstA.NewIndex(), -1);
  EXPECT_TRUE(f.log.empty());  // none of this raises Click
  f.lstA.SetItemData(1, 42);
  EXPECT_EQ(f.lstA.ItemData(1), 42);
  EXPECT_EQ(f.lstA.List(9), "");
}

TEST_F(Lists, PeopleSelectSeveralEntriesWithCtrlAndShift) {
  TestForm& f = Fresh();
  for (const char* e : {"three", "four"}) f.lstA.AddItem(e);
  f.lstA.SetMultiSelect(vb::vbMultiSelectExtended);
  const auto selected = [&] {
    std::string marks;
    for (Integer i = 0; i < f.lstA.ListCount(); ++i) marks += f.lstA.Selected(i) ? 'x' : '.';
    return marks;
  };
  f.lstA.UserClickItem(1);
  EXPECT_EQ(selected(), ".x...");
  f.lstA.UserClickItem(3, vb::vbShiftMask);
  EXPECT_EQ(selected(), ".xxx.");
  f.lstA.UserClickItem(2, vb::vbCtrlMask);
  EXPECT_EQ(selected(), ".x.x.");
  f.lstA.UserClickItem(0);
  EXPECT_EQ(selected(), "x....");
  EXPECT_EQ(f.lstA.SelCount(), 1);
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "lstA_Click"), 4);

  f.lstA.SetMultiSelect(vb::vbMultiSelectSimple);
  f.lstA.UserClickItem(4);
  EXPECT_EQ(selected(), "x...x");
}

// What a person's keys did to the screen's list (Space, Shift with the arrows, Ctrl+A) is
// taken whole: the entries marked, the current one, and one Click; nothing changed raises none.
TEST_F(Lists, APersonsSelectionMadeOnTheScreenIsTakenWhole) {
  TestForm& f = Fresh();
  for (const char* e : {"three", "four"}) f.lstA.AddItem(e);
  const auto clicks = [&] { return std::count(f.log.begin(), f.log.end(), "lstA_Click"); };
  for (const Integer kind : {vb::vbMultiSelectSimple, vb::vbMultiSelectExtended}) {
    SCOPED_TRACE(kind);
    f.lstA.SetMultiSelect(kind);
    for (Integer i = 0; i < f.lstA.ListCount(); ++i) f.lstA.SetSelected(i, false);
    f.log.clear();
    f.lstA.UserSelect(3, {false, true, true, true, false});
    EXPECT_EQ(f.lstA.SelCount(), 3);
    EXPECT_TRUE(f.lstA.Selected(2));
    EXPECT_EQ(f.lstA.ListIndex(), 3);
    EXPECT_EQ(clicks(), 1);
    f.lstA.UserSelect(3, {false, true, true, true, false});  // nothing new
    EXPECT_EQ(clicks(), 1);
    f.lstA.UserSelect(3, {false, true, false, true, false});  // Ctrl+Space on entry 2
    EXPECT_FALSE(f.lstA.Selected(2));
    EXPECT_EQ(f.lstA.SelCount(), 2);
    EXPECT_EQ(clicks(), 2);
  }
  // A list of one selected entry is chosen by a click or a key's move alone.
  f.lstA.SetMultiSelect(vb::vbMultiSelectNone);
  f.lstA.SetListIndex(0);
  f.log.clear();
  f.lstA.UserSelect(3, {true, true, true, true, true});
  EXPECT_EQ(f.lstA.ListIndex(), 0);
  EXPECT_EQ(clicks(), 0);
}

class FolderLists : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    temp_ = std::make_unique<testsupport::TempFolder>("lunor_forms_lists");
    root = temp_->path();
    for (const char* d : {"Beta", "alpha", ".hidden"}) fs::create_directories(root / d);
    for (const char* name :
         {"b.TXT", "a.txt", "c.dat", "d.csv", ".e.txt", "Touchstone_Seed1.Dat"}) {
      std::ofstream(root / name) << "x";
    }
  }
  void TearDown() override {
    temp_.reset();
    FormsTest::TearDown();
  }
  std::unique_ptr<testsupport::TempFolder> temp_;
  fs::path root;
};

// The folders above the open one from the root down, the open one (the current entry), then
// its sub-folders: a person goes up the list as down it.
std::vector<std::string> WayTo(const fs::path& folder) {
  std::vector<std::string> way;
  for (fs::path above = folder; above.has_relative_path(); above = above.parent_path()) {
    way.insert(way.begin(), above.string());
  }
  way.insert(way.begin(), "/");
  return way;
}

TEST_F(FolderLists, AFolderListShowsTheWayDownAndSubFoldersAndReportsAChangeOfPath) {
  TestForm& f = Fresh();
  vb::DirListBox dirFile{&f, "dirFile"};
  int changes = 0;
  dirFile.Change = [&] { ++changes; };
  dirFile.SetPath(root.string() + "\\");  // either separator, a trailing one ignored
  EXPECT_EQ(dirFile.Path(), root.string());
  std::vector<std::string> entries = WayTo(root);
  const auto open = static_cast<Integer>(entries.size() - 1);
  entries.push_back((root / "alpha").string());
  entries.push_back((root / "Beta").string());
  EXPECT_EQ(Entries(dirFile), entries);
  EXPECT_EQ(dirFile.ListIndex(), open);
  EXPECT_EQ(dirFile.ChosenFolder(), root.string());
  dirFile.SetPath(root.string());
  EXPECT_EQ(changes, 1);
  // Given with "." and ".." steps, or from the current folder, it is the same folder.
  dirFile.SetPath((root / "alpha" / ".." / "." ).string());
  EXPECT_EQ(dirFile.Path(), root.string());
  EXPECT_EQ(changes, 1);

  try {
    dirFile.SetPath((root / "missing").string());
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::PathNotFound);
  }
  EXPECT_EQ(dirFile.Path(), root.string());

  dirFile.SetListIndex(open + 2);  // chosen: not yet open
  EXPECT_EQ(dirFile.ChosenFolder(), (root / "Beta").string());
  EXPECT_EQ(dirFile.Path(), root.string());
  dirFile.UserDblClick();  // opens the folder
  EXPECT_EQ(dirFile.Path(), (root / "Beta").string());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Entries(dirFile), WayTo(root / "Beta"));
  // The folder above, chosen and opened: back up.
  dirFile.SetListIndex(dirFile.ListIndex() - 1);
  dirFile.UserDblClick();
  EXPECT_EQ(dirFile.Path(), root.string());
  EXPECT_EQ(dirFile.ListIndex(), open);
  EXPECT_EQ(changes, 3);
}

TEST_F(FolderLists, AFileListShowsTheFilesMatchingItsPatterns) {
  TestForm& f = Fresh();
  vb::FileListBox lstTouchstone{&f, "lstTouchstone"};
  lstTouchstone.SetPath(root.string());
  EXPECT_EQ(lstTouchstone.ListCount(), 5);  // no folders, no hidden files
  lstTouchstone.SetPattern("*.txt;*.dat");
  EXPECT_EQ(Entries(lstTouchstone),
            (std::vector<std::string>{"a.txt", "b.TXT", "c.dat", "Touchstone_Seed1.Dat"}));
  lstTouchstone.SetPattern("Touchstone_Seed*.dat");
  lstTouchstone.Refresh();
  EXPECT_EQ(lstTouchstone.ListIndex(), -1);
  lstTouchstone.SetListIndex(lstTouchstone.ListCount() - 1);
  EXPECT_EQ(lstTouchstone.FileName(), "Touchstone_Seed1.Dat");
  lstTouchstone.SetFileName((root / "*.csv").string());
  EXPECT_EQ(Entries(lstTouchstone), std::vector<std::string>{"d.csv"});
}

TEST_F(FolderLists, TheDriveListHasTheOneRoot) {
  TestForm& f = Fresh();
  vb::DriveListBox drvFile{&f, "drvFile"};
  int changes = 0;
  drvFile.Change = [&] { ++changes; };
  drvFile.SetDrive("c:");
  EXPECT_EQ(drvFile.Drive(), "/");
  EXPECT_EQ(Entries(drvFile), std::vector<std::string>{"/"});
  EXPECT_EQ(drvFile.ListIndex(), 0);  // the one shown
  EXPECT_EQ(drvFile.Text(), "/");
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace formstest
