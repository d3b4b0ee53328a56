// The Save List dialog's folder list on a real display, by keys alone, keys pressed through the
// X server: the list shows the folders above the open one, so Down and Enter go into a folder
// and Up and Enter come back out of it; the save goes into the folder chosen, opened or only
// chosen, and Enter in the list saves and closes nothing.
#include <QListWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using lunor::frmGraph;
using lunor::frmModel;
using lunor::frmSaveList;

class XSaveListFoldersTest : public XRoadTest {
protected:
  static QListWidget* FolderList() { return WidgetOf<QListWidget>(frmSaveList().dirList); }
  // The entry the folder list shows chosen, as it reads on screen.
  static std::string Chosen() {
    QListWidget* list = FolderList();
    if (!list || list->selectedItems().size() != 1) return {};
    return list->selectedItems().front()->text().toStdString();
  }
  // The entry shown just above the chosen one.
  static std::string AboveChosen() {
    QListWidget* list = FolderList();
    if (!list || list->selectedItems().size() != 1) return {};
    const int row = list->row(list->selectedItems().front());
    return row > 0 ? list->item(row - 1)->text().toStdString() : std::string();
  }
  static bool InFolderList() { return NoBox() && KeyboardIn(FolderList()); }
  // Whether the chosen entry's row shows in the list's view (a long path may run past its
  // right edge).
  static bool ChosenInView() {
    QListWidget* list = FolderList();
    if (!list || list->selectedItems().size() != 1) return false;
    const QRect row = list->visualItemRect(list->selectedItems().front());
    return row.top() >= 0 && row.bottom() <= list->viewport()->height();
  }

  // From the graph to the dialog by its keys: Ctrl+D, then Alt+O in the model window.
  static void ToTheSaveList(Person& person, const std::string& why) {
    person.Then("graph with the keyboard " + why,
                [] { return NoBox() && HasKeyboard(frmGraph()); }, Pressing({"ctrl+d"}));
    person.Then("model window with the keyboard " + why,
                [] { return NoBox() && HasKeyboard(frmModel()); }, Pressing({"alt+o"}));
    // Tab from the dialog's first stop until the folder list has the keyboard, a key at a time.
    auto last = std::make_shared<QWidget*>(nullptr);
    auto tabs = std::make_shared<int>(0);
    person.Then("Tab to the folder list " + why, [last, tabs] {
      if (!NoBox() || !HasKeyboard(frmSaveList())) return false;
      if (InFolderList()) return true;
      if (KeyboardWidget() == *last) return false;  // the last Tab has not arrived yet
      *last = KeyboardWidget();
      if (++*tabs > 20) {
        ADD_FAILURE() << "Tab never reached the folder list";
        face::QtFace::Instance().EndProgram();
      }
      Press({"Tab"});
      return false;
    }, [] {});
  }
  // Down (or Up) until the list shows the folder chosen, a key at a time.
  static void MoveTo(Person& person, const std::string& folder, const char* key) {
    auto last = std::make_shared<std::string>("\n");
    person.Then(std::string(key) + " to " + folder, [folder, key, last] {
      if (!InFolderList()) return false;
      if (Chosen() == folder) return true;
      if (Chosen() == *last) return false;
      *last = Chosen();
      Press({key});
      return false;
    }, [] {});
  }
  static bool BackOnTheGraph() {
    return NoBox() && !OnScreen(frmSaveList()) && !OnScreen(frmModel()) &&
           HasKeyboard(frmGraph());
  }
};

TEST_F(XSaveListFoldersTest, TheFolderListGoesDownAndBackUpByKeys) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string program = fs::canonical(folder_).string();
  const std::string ckts = program + "/CKTs";
  const std::string netlists = ckts + "/NetList";
  const std::string deep = netlists + "/One/Two/Three/Four/Five";
  fs::create_directories(deep);
  const fs::path saved = fs::path(program) / "C0805C104K5RAC.CKT";
  Person person;

  // Down into CKTs, Enter; Up to the program folder above it, Enter; the save goes there.
  ToTheSaveList(person, "to save into the program folder");
  person.Then("the program folder chosen, the folders above it over it", [] {
    return InFolderList();
  }, [program] {
    EXPECT_EQ(frmSaveList().dirList.Path(), program);
    EXPECT_EQ(Chosen(), program);
    EXPECT_EQ(AboveChosen(), fs::path(program).parent_path().string());
  });
  MoveTo(person, ckts, "Down");
  person.Then("CKTs chosen", [] { return InFolderList(); }, Pressing({"Return"}));
  person.Then("CKTs open", [ckts] {
    return InFolderList() && frmSaveList().dirList.Path() == ckts && Chosen() == ckts;
  }, [program] {
    EXPECT_TRUE(OnScreen(frmSaveList())) << "Enter in the list closes nothing";
    EXPECT_EQ(AboveChosen(), program);
    Press({"Up"});
  });
  person.Then("the program folder chosen again", [program] {
    return InFolderList() && Chosen() == program;
  }, Pressing({"Return"}));
  person.Then("the program folder open again", [program] {
    return InFolderList() && frmSaveList().dirList.Path() == program && Chosen() == program;
  }, [saved] {
    EXPECT_FALSE(fs::exists(saved)) << "Enter in the list saves nothing";
    Press({"alt+s"});
  });
  person.Then("saved, back on the graph", BackOnTheGraph, [saved, ckts] {
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(fs::path(ckts) / saved.filename()));
    fs::remove(saved);
  });

  // Two folders down, then two up without opening: the folder chosen is where the save goes.
  ToTheSaveList(person, "to save into a folder chosen above");
  person.Then("the folder of the last save open", [] { return InFolderList(); }, [program] {
    EXPECT_EQ(frmSaveList().dirList.Path(), program);
  });
  MoveTo(person, ckts, "Down");
  person.Then("CKTs chosen again", [] { return InFolderList(); }, Pressing({"Return"}));
  person.Then("CKTs open again", [ckts] {
    return InFolderList() && frmSaveList().dirList.Path() == ckts;
  }, [] {});
  MoveTo(person, netlists, "Down");
  person.Then("NetList chosen", [] { return InFolderList(); }, Pressing({"Return"}));
  person.Then("NetList open", [netlists] {
    return InFolderList() && frmSaveList().dirList.Path() == netlists;
  }, [] {});
  MoveTo(person, program, "Up");
  person.Then("the program folder chosen, NetList open", [] { return InFolderList(); },
              [netlists] {
                EXPECT_EQ(frmSaveList().dirList.Path(), netlists);
                Press({"alt+s"});
              });
  person.Then("saved again, back on the graph", BackOnTheGraph, [saved, ckts, netlists, deep] {
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(fs::path(ckts) / saved.filename()));
    EXPECT_FALSE(fs::exists(fs::path(netlists) / saved.filename()));
    // A folder of the defaults deep down: the list opens on it, in view below the folders of
    // its path.
    lunor::CerSaveDir = deep + "/";
  });
  ToTheSaveList(person, "opened on a deep folder");
  person.Then("the deep folder chosen, in view", [] { return InFolderList(); }, [deep] {
    EXPECT_EQ(frmSaveList().dirList.Path(), deep);
    EXPECT_EQ(Chosen(), deep);
    EXPECT_TRUE(ChosenInView());
    Press({"Up"});
  });
  person.Then("the folder above it chosen, in view", [deep] {
    return InFolderList() && Chosen() == fs::path(deep).parent_path().string();
  }, [] {
    EXPECT_TRUE(ChosenInView());
    Press({"Escape"});
  });
  person.Then("left, back on the graph", BackOnTheGraph, [] { Press({"ctrl+x"}); });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
