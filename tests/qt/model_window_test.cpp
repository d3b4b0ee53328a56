// The model window through the real windows: Ctrl+D on the graph shows the part's circuit
// drawing with its element lines and values; "Output List" opens the save dialog, where a
// person picks the dialect and presses "Save List" at their places on screen.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "core/SpiceMain_Varaibles.h"
#include "support/text_lines.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmModel;
using lunor::frmSaveList;

class QtModelWindowTest : public RoadTest {
protected:
  // The lines of a written file, without their CR LF.
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines = lunor::testing::Lines(bytes);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

TEST_F(QtModelWindowTest, CtrlDShowsTheCircuitAndSaveWritesTheChosenDialect) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_D, Qt::ControlModifier);
  });
  person.Then("model window on screen", [] { return OnScreen(frmModel()); }, [] {
    lunor::frmModelForm& m = frmModel();
    EXPECT_EQ(ViewOf(m).Outer()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(lunor::ModelName, "RLC Cerm");
    EXPECT_EQ(ViewOf(m).Outer()->windowTitle(), "Ceramic Model with NO External RL");
    // The drawing of the model, on screen, and no other.
    ASSERT_TRUE(WidgetOf(m.pctCerm)->isVisible());
    EXPECT_FALSE(WidgetOf(m.pctCermX)->isVisible());
    EXPECT_NE(m.pctCerm.Picture().path.find("Model_Cerm.bmp"), std::string::npos);
    const QImage shot = Shoot("5-model", m);
    EXPECT_TRUE(NotBlank(shot));
    ASSERT_EQ(m.lstElem.ListCount(), 7);
    EXPECT_EQ(m.lstElem.List(0), "L1  1 2");
    EXPECT_EQ(m.lstVal.ListCount(), 7);
    EXPECT_EQ(m.txtChart.Text(), "C0805C104K5RAC");
    Click(m.cmdList);
  });
  person.Then("save dialog on screen", [] { return OnScreen(frmSaveList()); }, [] {
    lunor::frmSaveListForm& s = frmSaveList();
    EXPECT_EQ(s.lstSource.ListCount(), 7);
    Click(s.optConf(lunor::frmSaveListForm::kSimplis));
    EXPECT_EQ(s.txtName.Text(), "C0805C104K5RAC.CKT");
    Click(s.cmdSave);
  });
  person.Then("both closed", [] { return !OnScreen(frmSaveList()) && !OnScreen(frmModel()); },
              [this] {
                const std::string path = appPath_ + "C0805C104K5RAC.CKT";
                ASSERT_TRUE(std::filesystem::exists(path));
                const std::vector<std::string> lines = Lines(vb::ReadAllText(path));
                ASSERT_EQ(lines.size(), 12u);
                EXPECT_EQ(lines[0], ".SUBCKT C0805C104K5RAC 1 6");
                EXPECT_EQ(lines[1],
                          "*#ASSOC symbol=cap category=Capacitors simulator=simetrix|simplis");
                EXPECT_EQ(lines[4].substr(0, 8), "L1  1 2 ");
                EXPECT_EQ(lines.back(), ".ENDS");
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// "Cadence" in the save dialog writes the part's device file and its DCL and DML files, named
// by the name box, into the chosen folder.
TEST_F(QtModelWindowTest, TheCadenceOptionWritesThePartsCadenceFiles) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  std::string name;
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_D, Qt::ControlModifier);
  });
  person.Then("model window on screen", [] { return OnScreen(frmModel()); },
              [] { Click(frmModel().cmdList); });
  person.Then("save dialog on screen", [] { return OnScreen(frmSaveList()); }, [&] {
    lunor::frmSaveListForm& s = frmSaveList();
    Click(s.optConf(lunor::frmSaveListForm::kCadence));
    name = s.txtName.Text();
    EXPECT_EQ(name, "cap_lunor_ceramic_c0805c104k5rac");
    Click(s.cmdSave);
  });
  person.Then("both closed", [] { return !OnScreen(frmSaveList()) && !OnScreen(frmModel()); },
              [&] {
                const std::string device = appPath_ + "c0805c104k5rac.txt";
                ASSERT_TRUE(std::filesystem::exists(device));
                EXPECT_EQ(Lines(vb::ReadAllText(device))[0], "(DEVICE FILE: C0805C104K5RAC)");
                EXPECT_EQ(Lines(vb::ReadAllText(appPath_ + name + ".dcl")),
                          (std::vector<std::string>{"(", "c0805c104k5rac", ")"}));
                const std::vector<std::string> dml = Lines(vb::ReadAllText(appPath_ + name + ".dml"));
                ASSERT_GT(dml.size(), 40u);
                EXPECT_EQ(dml[0], "(\"./" + name + ".dml\"");
                EXPECT_EQ(dml[4], "  (C0805C104K5RAC");
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A save folder without sub-folders (as a batch library run leaves the model saves' folder) is
// shown in the folder list, chosen, below the folders of its path, so the list never stands
// empty; a click on a sub-folder chooses that one, and the save goes where the list shows.
TEST_F(QtModelWindowTest, TheFolderListShowsTheFolderTheSaveUses) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string seed = appPath_ + "CKTs/NetList/Library Seed";
  const std::string other = appPath_ + "CKTs/Other";
  std::filesystem::create_directories(seed);
  std::filesystem::create_directories(other + "/Mine");
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [&] {
    lunor::CerSaveDir = seed + "/";
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_D, Qt::ControlModifier);
  });
  person.Then("model window on screen", [] { return OnScreen(frmModel()); },
              [] { Click(frmModel().cmdList); });
  person.Then("save dialog on screen", [] { return OnScreen(frmSaveList()); }, [&] {
    lunor::frmSaveListForm& s = frmSaveList();
    auto* list = qobject_cast<QListWidget*>(WidgetOf(s.dirList));
    ASSERT_NE(list, nullptr);
    // The folders of its path from the root down, the open folder last and chosen.
    ASSERT_GE(list->count(), 2);
    const int open = list->count() - 1;
    EXPECT_EQ(list->item(0)->text().toStdString(), "/");
    EXPECT_EQ(list->item(open)->text().toStdString(), seed);
    EXPECT_EQ(list->item(open - 1)->text().toStdString(), appPath_ + "CKTs/NetList");
    EXPECT_TRUE(list->item(open)->isSelected());
    Click(s.optConf(lunor::frmSaveListForm::kNetListEnds));
    Click(s.cmdSave);
  });
  person.Then("both closed", [] { return !OnScreen(frmSaveList()) && !OnScreen(frmModel()); },
              [&] {
                EXPECT_TRUE(std::filesystem::exists(seed + "/C0805C104K5RAC.CKT"));
                // Again from a folder with a sub-folder: it is listed under the open folder,
                // and a click on it chooses it for the save.
                lunor::CerSaveDir = other + "/";
                QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_D, Qt::ControlModifier);
              });
  person.Then("model window on screen again", [] { return OnScreen(frmModel()); },
              [] { Click(frmModel().cmdList); });
  person.Then("save dialog on screen again", [] { return OnScreen(frmSaveList()); }, [&] {
    lunor::frmSaveListForm& s = frmSaveList();
    auto* list = qobject_cast<QListWidget*>(WidgetOf(s.dirList));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 3);
    const int open = list->count() - 2;
    EXPECT_EQ(list->item(open)->text().toStdString(), other);
    EXPECT_TRUE(list->item(open)->isSelected());
    EXPECT_EQ(list->item(open + 1)->text().toStdString(), other + "/Mine");
    ClickEntry(s.dirList, open + 1);
    EXPECT_TRUE(list->item(open + 1)->isSelected());
    Click(s.cmdSave);
  });
  person.Then("both closed again",
              [] { return !OnScreen(frmSaveList()) && !OnScreen(frmModel()); }, [&] {
                EXPECT_TRUE(std::filesystem::exists(other + "/Mine/C0805C104K5RAC.CKT"));
                EXPECT_FALSE(std::filesystem::exists(other + "/C0805C104K5RAC.CKT"));
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

TEST_F(QtModelWindowTest, CtrlJOpensTheEditorAndOkRedrawsTheGraph) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  QImage before;
  float zBefore = 0;
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [&] {
    before = Shoot("6-graph-before", frmGraph());
    zBefore = lunor::ZMag(1, lunor::LastPt);
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_J, Qt::ControlModifier);
  });
  person.Then("editor on screen", [] { return OnScreen(lunor::frmParm()); }, [] {
    lunor::frmParmForm& p = lunor::frmParm();
    EXPECT_EQ(ViewOf(p).Outer()->windowTitle(), "Change Seed Parameters");
    EXPECT_EQ(p.txtParm(7).Text(), "C0805C104K5RAC");
    EXPECT_TRUE(NotBlank(Shoot("6-editor", p)));
    // Four times the inductance, typed into the ESL box.
    Click(p.txtParm(4));
    auto* box = WidgetOf<QLineEdit>(p.txtParm(4));
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "2");
    Click(p.cmdOk);
  });
  person.Then("editor closed", [] { return !OnScreen(lunor::frmParm()); }, [&] {
    EXPECT_EQ(lunor::ESL(1), 2.0f);
    EXPECT_GT(lunor::ZMag(1, lunor::LastPt), 2 * zBefore) << "recalculated";
    const QImage after = Shoot("6-graph-after", frmGraph());
    EXPECT_NE(after, before) << "redrawn";
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
