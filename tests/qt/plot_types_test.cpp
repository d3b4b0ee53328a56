// Every plot type of the graph window through the real window: each reached by its shortcut
// key shows a plot of its own that is not blank, a condition change redraws the plot, and the
// quit question ends the road.
#include <QImage>
#include <QTest>

#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class QtPlotTypesTest : public RoadTest {
protected:
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), key, modifiers);
  }
  static QImage Plot(const std::string& stage) { return Shoot(stage, frmGraph()); }
};

TEST_F(QtPlotTypesTest, EachShortcutShowsItsOwnPlotAndAConditionRedraws) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  struct Type {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string plotType;
  };
  const std::vector<Type> types = {
      {Qt::Key_C, Qt::ControlModifier, "CL"},  {Qt::Key_I, Qt::ControlModifier, "IV"},
      {Qt::Key_V, Qt::ControlModifier, "Dv"},  {Qt::Key_U, Qt::ControlModifier, "Dc"},
      {Qt::Key_F11, Qt::NoModifier, "S11"},    {Qt::Key_F12, Qt::NoModifier, "S21"},
      {Qt::Key_Z, Qt::ControlModifier, "ZR"},
  };
  auto shots = std::make_shared<std::vector<QImage>>();
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [shots, types] {
    EXPECT_EQ(lunor::PlotType, "ZR");
    shots->push_back(Plot("plot-ZR-first"));
    Key(types[0].key, types[0].modifiers);
  });
  for (std::size_t n = 0; n < types.size(); ++n) {
    const Type now = types[n];
    person.Then("plot " + now.plotType, [now] { return NoBox() && lunor::PlotType == now.plotType; },
                [shots, now, n, types] {
                  const QImage shot = Plot("plot-" + now.plotType);
                  EXPECT_TRUE(NotBlank(shot)) << now.plotType;
                  // Different from every other plot type's picture (the first impedance plot
                  // is the same plot).
                  for (std::size_t b = 1; b < shots->size(); ++b) {
                    EXPECT_NE(shot, (*shots)[b]) << now.plotType;
                  }
                  shots->push_back(shot);
                  if (n + 1 < types.size()) Key(types[n + 1].key, types[n + 1].modifiers);
                });
  }
  // The coldest temperature of the part's range (Ctrl+L): the impedance curves move.
  person.Then("impedance plot before the condition", NoBox, [] {
    EXPECT_EQ(lunor::TempC(1), 25);
    Key(Qt::Key_L, Qt::ControlModifier);
  });
  person.Then("impedance plot at the low temperature",
              [] { return NoBox() && lunor::TempC(1) == lunor::TempRangeLo; }, [shots] {
                const QImage shot = Plot("plot-ZR-cold");
                EXPECT_TRUE(NotBlank(shot));
                EXPECT_NE(shot, shots->back());
                EXPECT_TRUE(frmGraph().mnuTempCk(2).Checked());
                Key(Qt::Key_X, Qt::ControlModifier);
              });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
