// The ripple plots through the real window: Ctrl+F1 shows the temperature rise against ripple
// current with its frequency legend; Ctrl+F9 opens the frequency/current table over the plot,
// a person clicks into a row's boxes and types a frequency and a current, the row's power
// appears, and "&Continue", clicked where it is on screen, draws the combined plot with its
// legend frame.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class QtRipplePlotsTest : public RoadTest {
protected:
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), key, modifiers);
  }
  static bool Shown(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    return widget && widget->isVisible();
  }
  // A click into a row's box where it is on screen, then the text typed as a person types it.
  static void TypeInto(vb::ComboBox& box, const QString& text) {
    auto* combo = WidgetOf<QComboBox>(box);
    ASSERT_NE(combo, nullptr) << box.Name();
    ASSERT_NE(combo->lineEdit(), nullptr) << box.Name();
    QLineEdit* edit = combo->lineEdit();
    ClickAt(edit, edit->rect().center());
    edit->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
};

TEST_F(QtRipplePlotsTest, CtrlF1AndCtrlF9ShowThePlotsAndTheTable) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto shots = std::make_shared<std::vector<QImage>>();
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [shots] {
    shots->push_back(Shoot("ripple-before", frmGraph()));
    Key(Qt::Key_F1, Qt::ControlModifier);
  });
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [shots] {
    const QImage shot = Shoot("ripple-plot", frmGraph());
    EXPECT_TRUE(NotBlank(shot));
    EXPECT_NE(shot, shots->front());
    shots->push_back(shot);
    EXPECT_TRUE(Shown(frmGraph().lstMult));
    EXPECT_EQ(frmGraph().lstMult.List(0), "Frequencies:");
    EXPECT_FALSE(Shown(frmGraph().fmeIRip));
    Key(Qt::Key_F9, Qt::ControlModifier);
  });
  person.Then("ripple table", [] { return NoBox() && Shown(frmGraph().fmeIRip); }, [] {
    EXPECT_TRUE(lunor::RipTableShown);
    EXPECT_TRUE(NotBlank(Shoot("ripple-table", frmGraph())));
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "500 mA");
    TypeInto(frmGraph().cmbF(1), "");  // leaving the current box evaluates it
  });
  person.Then("the row's power", [] { return NoBox() && Shown(frmGraph().txtPwr(0)); }, [] {
    EXPECT_FLOAT_EQ(lunor::RipFreq(0), 1e5f);
    EXPECT_FLOAT_EQ(lunor::RipCurr(0), 0.5f);
    EXPECT_TRUE(Shown(frmGraph().txtTotPwr));
    EXPECT_EQ(frmGraph().ckFq(0).Value(), vb::vbChecked);
    Click(frmGraph().cmdContRip);
  });
  person.Then("combined ripple plot",
              [] { return NoBox() && lunor::PlotType == "iRipple" && Shown(frmGraph().fmeCurr); },
              [shots] {
                EXPECT_FALSE(Shown(frmGraph().fmeIRip));
                const QImage shot = Shoot("ripple-combined", frmGraph());
                EXPECT_TRUE(NotBlank(shot));
                EXPECT_NE(shot, shots->back());
                EXPECT_TRUE(Shown(frmGraph().txtCurrF(0)));
                EXPECT_EQ(frmGraph().txtCurrF(0).Text(), "100 kHz");
                EXPECT_FALSE(Shown(frmGraph().txtCurrF(1)));
                Key(Qt::Key_X, Qt::ControlModifier);
              });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
