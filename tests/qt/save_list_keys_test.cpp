// The Save List dialog by keyboard alone: Tab reaches every control in the order of the layout,
// each showing that it has the keyboard, so the folder and the order of the elements are chosen
// by keys and the save goes where the folder list shows; Enter in an acceptable name goes on to
// "Save List"; Esc, Alt+Q and Alt+S close the dialog and the model window behind it, and the
// graph has the keyboard again.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "road_fixture.h"
#include "support/text_lines.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmModel;
using lunor::frmSaveList;
using lunor::frmSaveListForm;

class QtSaveListKeysTest : public RoadTest {
protected:
  // From the graph to the Save List dialog by keys: Ctrl+D, then "&Output List".
  static void ToTheSaveList(Person& person, const std::string& why, std::function<void()> act) {
    person.Then("graph with the keyboard " + why, [] { return HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_D, Qt::ControlModifier); });
    person.Then("model window with the keyboard " + why,
                [] { return HasKeyboard(frmModel()); },
                [] { Type(Qt::Key_O, Qt::AltModifier); });
    person.Then("Save List with the keyboard " + why,
                [] { return HasKeyboard(frmSaveList()); }, std::move(act));
  }
  // Tab until the control has the keyboard (one round of the dialog at most).
  static void TabTo(vb::Control& control) {
    for (int tab = 0; tab < 16 && QApplication::focusWidget() != WidgetOf(control); ++tab) {
      Type(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(control)) << "Tab never reached "
                                                               << control.Name();
  }
  static bool BackOnTheGraph() {
    return NoBox() && !OnScreen(frmSaveList()) && !OnScreen(frmModel()) &&
           HasKeyboard(frmGraph());
  }
  // The lines of a written file, without their CR LF.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines = lunor::testing::Lines(vb::ReadAllText(file.string()));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

// Each way of closing the dialog closes the model window too (its "Output List" hands the part
// over and is done); only "Save List" writes the file.
TEST_F(QtSaveListKeysTest, EachWayOutClosesTheDialogAndTheModelWindow) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::filesystem::path file = folder_ / "C0805C104K5RAC.CKT";
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool writes;
  };
  static const Case cases[] = {
      {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
      {"Alt+Q", Qt::Key_Q, Qt::AltModifier, false},
      {"Alt+S", Qt::Key_S, Qt::AltModifier, true},
  };
  Person person;
  for (const Case& c : cases) {
    ToTheSaveList(person, std::string("for ") + c.name, [&c] { Type(c.key, c.modifiers); });
    person.Then(std::string("closed by ") + c.name, BackOnTheGraph, [&c, file] {
      EXPECT_EQ(std::filesystem::exists(file), c.writes) << c.name;
      EXPECT_EQ(lunor::PlotType, "ZR");  // the graph took none of the keys
    });
  }
  person.Then("graph at the end", BackOnTheGraph, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Tab goes round every control in the order of the layout: the two option groups at the top,
// the left column (conditions, name, drive, folder), the right one (the element lines and their
// values, the arrows), then the two buttons; each stop looks different with the keyboard than
// without. The folder (opened with Enter, as with a double click) and the order of the elements
// are then chosen by keys, and the file goes into the folder chosen, its lines in that order.
TEST_F(QtSaveListKeysTest, TabReachesEveryControlAndTheFolderIsChosenByKeys) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // a caret that does not blink: pictures stay comparable
  const std::filesystem::path chosen = folder_ / "Keyed" / "Deeper";
  std::filesystem::create_directories(chosen);
  Person person;
  ToTheSaveList(person, "to walk it", [] {
    frmSaveListForm& s = frmSaveList();
    const std::vector<vb::Control*> layout = {
        &s.optConf(frmSaveListForm::kNone), &s.optType(1), &s.chkCond, &s.txtName,
        &s.drvList, &s.dirList, &s.lstSource, &s.lstList, &s.cmdUp, &s.cmdDown, &s.cmdSave,
        &s.cmdQuit};
    // The dialog opens on its first stop, the conformance chosen; then each Tab goes to the
    // next of the layout, round twice.
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(s.optConf(frmSaveListForm::kNone)));
    std::vector<vb::Control*> stops;
    QWidget* before = nullptr;
    QImage beforeWith;
    for (std::size_t tab = 0; tab < 2 * layout.size(); ++tab) {
      Type(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      vb::Control* stop = nullptr;
      for (vb::Control* c : layout) {
        if (WidgetOf(*c) == focus) stop = c;
      }
      ASSERT_NE(stop, nullptr) << "Tab " << tab << " went to a "
                               << (focus ? focus->metaObject()->className() : "nothing");
      if (!stops.empty()) {
        const auto at = std::find(layout.begin(), layout.end(), stops.back()) - layout.begin();
        EXPECT_EQ(stop, layout[(at + 1) % layout.size()])
            << "after " << stops.back()->Name() << " came " << stop->Name();
      }
      if (before) {
        EXPECT_NE(before->grab().toImage(), beforeWith)
            << "no focus shown on " << stops.back()->Name();
      }
      stops.push_back(stop);
      before = focus;
      beforeWith = focus->grab().toImage();
    }
    // The drive list shows its drive.
    auto* drive = WidgetOf<QComboBox>(s.drvList);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->currentText(), QStringLiteral("/"));
    // To the folder list: Down moves to a folder under the open one, Enter opens it (as a
    // double click does), Down chooses the folder under that one.
    TabTo(s.dirList);
    ASSERT_EQ(s.dirList.List(s.dirList.ListIndex()), s.dirList.Path());
    const std::string keyed = s.dirList.Path() + "/Keyed";
    while (s.dirList.List(s.dirList.ListIndex()) != keyed &&
           s.dirList.ListIndex() + 1 < s.dirList.ListCount()) {
      Type(Qt::Key_Down);
    }
    ASSERT_EQ(s.dirList.List(s.dirList.ListIndex()), keyed);
    Type(Qt::Key_Return);
    EXPECT_EQ(s.dirList.Path(), keyed);
    // The folders above it, the open folder, and the one under it.
    ASSERT_EQ(s.dirList.List(s.dirList.ListCount() - 2), keyed);
    Type(Qt::Key_Down);
    EXPECT_EQ(s.dirList.List(s.dirList.ListIndex()), keyed + "/Deeper");
    EXPECT_TRUE(OnScreen(s));  // Enter on the folder list saved nothing and closed nothing
    // To the values: Down picks the first element, the arrow button below moves it down.
    Type(Qt::Key_Tab);
    Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.lstList));
    Type(Qt::Key_Down);
    ASSERT_EQ(s.lstList.ListIndex(), 0);
    EXPECT_EQ(s.lstSource.ListIndex(), 0);
    const std::string first = s.lstSource.List(0);
    Type(Qt::Key_Tab);
    Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.cmdDown));
    Type(Qt::Key_Space);
    EXPECT_EQ(s.lstSource.List(1), first);
    EXPECT_EQ(s.lstList.ListIndex(), 1);
    Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.cmdSave));
    Type(Qt::Key_Space);
  });
  person.Then("saved, back on the graph", BackOnTheGraph, [this, chosen] {
    const std::filesystem::path file = chosen / "C0805C104K5RAC.CKT";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "C0805C104K5RAC.CKT"));
    const std::vector<std::string> lines = Lines(file);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[0], ".SUBCKT C0805C104K5RAC 1 6");
    EXPECT_EQ(lines[3].substr(0, 2), "L2");  // the first element, moved below the second
    EXPECT_EQ(lines[4].substr(0, 2), "L1");
  });
  // The name box: Tab from an acceptable name goes on to the drive list, Enter to "Save List".
  ToTheSaveList(person, "for the name", [] {
    frmSaveListForm& s = frmSaveList();
    TabTo(s.txtName);
    Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(s.drvList));
    TabTo(s.txtName);
    Type(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(s.cmdSave));
    Type(Qt::Key_Escape);
  });
  person.Then("left, back on the graph", BackOnTheGraph,
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  QApplication::setCursorFlashTime(flash);
}

}  // namespace
}  // namespace qttest
