// Lists on a real display, keys pressed through the X server: in the ceramic list Shift+Down
// and Ctrl+Space select what the list shows and Enter plots it; in the export window's folder
// list Down chooses a folder, Enter opens it and writes nothing, Up and Enter go back up, and OK
// saves into the folder chosen.
#include <QListWidget>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using lunor::frmAscii;
using lunor::frmCermCVD;
using lunor::frmGraph;

class XListKeysTest : public XRoadTest {
protected:
  static std::string Chosen(vb::Control& list) {
    auto* widget = WidgetOf<QListWidget>(list);
    if (!widget || widget->selectedItems().size() != 1) return {};
    return widget->selectedItems().front()->text().toStdString();
  }
  static bool InFolderList() {
    return NoBox() && HasKeyboard(frmAscii()) && KeyboardIn(WidgetOf(frmAscii().dirDir));
  }
  static bool OnTheGraph() { return NoBox() && !OnScreen(frmAscii()) && HasKeyboard(frmGraph()); }
};

TEST_F(XListKeysTest, TheCeramicListPlotsWhatTheKeysSelect) {
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              Pressing({"alt+c"}));
  person.Then("the ceramic list has the keyboard", [] {
    return NoBox() && HasKeyboard(frmCermCVD()) && KeyboardIn(WidgetOf(frmCermCVD().lstCapList)) &&
           frmCermCVD().lstCapList.ListCount() >= 3;
  }, Pressing({"Down", "shift+Down", "shift+Down"}));
  person.Then("three entries shown selected", [] {
    return ShownSelected(frmCermCVD().lstCapList) == std::set<int>{0, 1, 2};
  }, Pressing({"ctrl+space"}));
  person.Then("the third one taken away", [] {
    return ShownSelected(frmCermCVD().lstCapList) == std::set<int>{0, 1};
  }, [] {
    EXPECT_EQ(HeldSelected(frmCermCVD().lstCapList), (std::set<int>{0, 1}));
    Press({"Return"});
  });
  person.Then("the graph of the two shown", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {
                EXPECT_EQ(lunor::PieceCount, 2);
                Press({"ctrl+x"});
              });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

TEST_F(XListKeysTest, TheExportFolderListGoesDownAndBackUpByKeys) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string program = folder_.string();
  const std::string ckts = program + "/CKTs";
  const fs::path inCkts = fs::path(ckts) / "KEYED.PRN";
  const fs::path inProgram = fs::path(program) / "KEYED.PRN";
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              Pressing({"ctrl+e"}));
  person.Then("the name box has the keyboard", [] {
    return NoBox() && HasKeyboard(frmAscii()) && KeyboardIn(WidgetOf(frmAscii().txtName));
  }, [] {
    Write("keyed");
    // Tab from the name box: the drive list, then the folder list.
    Press({"Tab", "Tab"});
  });
  person.Then("the folder list has the keyboard, the program folder chosen", [program] {
    return InFolderList() && Chosen(frmAscii().dirDir) == program;
  }, Pressing({"Down"}));
  person.Then("CKTs chosen", [ckts] { return InFolderList() && Chosen(frmAscii().dirDir) == ckts; },
              [ckts] {
                EXPECT_EQ(frmAscii().txtPath.Text(), ckts);
                Press({"Return"});
              });
  person.Then("CKTs open", [ckts] {
    return InFolderList() && frmAscii().dirDir.Path() == ckts;
  }, [inCkts, inProgram] {
    EXPECT_FALSE(fs::exists(inCkts) || fs::exists(inProgram)) << "Enter in the list saves nothing";
    Press({"Up"});
  });
  person.Then("the program folder chosen above CKTs", [program] {
    return InFolderList() && Chosen(frmAscii().dirDir) == program;
  }, Pressing({"Return"}));
  person.Then("the program folder open again", [program] {
    return InFolderList() && frmAscii().dirDir.Path() == program;
  }, Pressing({"Down"}));
  person.Then("CKTs chosen again", [ckts] {
    return InFolderList() && Chosen(frmAscii().dirDir) == ckts;
  }, Pressing({"alt+o"}));
  person.Then("saved into CKTs, back on the graph", OnTheGraph, [inCkts, inProgram] {
    EXPECT_TRUE(fs::exists(inCkts));
    EXPECT_FALSE(fs::exists(inProgram));
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
