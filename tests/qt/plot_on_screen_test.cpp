// What the graph shows after a step is the plot the person has: a comparison of one part names
// each temperature or bias level in the legend of every plot type, the read-out describes the
// plot the legend selects after Delete Plot, the parameter editor's OK redraws the plot on
// screen whatever its type, a range chosen in Frequency Range becomes the range of the selected
// part's own family, the S-parameter plot's legend highlights a part added, and Esc in Add
// Plot's box leaves the plot as it was.
#include <QApplication>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class QtPlotOnScreenTest : public PartWindowRoadTest {
public:
  // From the impedance plot to the pulse response's volts per ampere (Ctrl+V).
  static void ToThePulseResponse(Person& person) {
    person.Then("the graph, for the pulse response", GraphReady,
                [] { Type(Qt::Key_V, Qt::ControlModifier); });
  }
  // From the impedance plot to the combined ripple plot: a row of the ripple table (Ctrl+F9)
  // and Continue.
  static void ToTheCombinedRipple(Person& person) {
    person.Then("the graph, for the ripple table", GraphReady,
                [] { Type(Qt::Key_F9, Qt::ControlModifier); });
    person.Then("the ripple table",
                [] { return NoBox() && WidgetOf(frmGraph().fmeIRip)->isVisible(); }, [] {
                  TypeInto(frmGraph().cmbF(0), "100 kHz");
                  TypeInto(frmGraph().cmbI(0), "10 mA");
                  TypeInto(frmGraph().cmbF(1), "");
                });
    person.Then("the row's power",
                [] { return NoBox() && WidgetOf(frmGraph().txtPwr(0))->isVisible(); },
                [] { Click(frmGraph().cmdContRip); });
  }

protected:
  // The graph's menu item by its shortcut, typed into the plot.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), key, modifiers);
  }
  // Add Plot of one part (Shift+Insert): the kind of comparison chosen by its letter, then the
  // value typed.
  // The question what to compare comes while one part is plotted alone.
  static void AddPlot(Person& person, char letter, const std::string& value, bool first) {
    person.Then("the graph, for Add Plot", GraphReady,
                [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
    if (first) {
      person.Then("the question what to compare",
                  [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                  [letter] { Type(static_cast<Qt::Key>(letter), Qt::AltModifier); });
    }
    person.Then("the value's input box", InputBoxReady,
                [value] { AnswerInputBox(QString::fromStdString(value)); });
    UntilGraph(person, "the graph with the plot added", [] { return true; });
  }
  // The number the read-out's label shows ("1.553 kOhm", "12.5mOhm").
  static double Shown(const vb::Label& label) {
    std::string text = label.Caption();
    const double number = vb::Val(text);
    const std::size_t unit = text.find_first_not_of("-0123456789. ");
    const char prefix = unit == std::string::npos ? ' ' : text[unit];
    return number * (prefix == 'm' ? 1e-3 : prefix == 'k' ? 1e3 : prefix == 'M' ? 1e6
                     : prefix == 'G' ? 1e9 : 1);
  }
  // The point of the sweep the read-out names, the nearest to the frequency it shows.
  static vb::Integer ReadOutPoint() {
    const double hz = Shown(frmGraph().monFreq);
    vb::Integer best = 0;
    for (vb::Integer i = 1; i <= lunor::LastPt; ++i) {
      if (std::fabs(std::log(lunor::Freq(i) / hz)) < std::fabs(std::log(lunor::Freq(best) / hz))) best = i;
    }
    return best;
  }
};

// The legend of every plot type names each plot of a part compared at several temperatures, or
// at several bias levels, by its own temperature or level, as the impedance plot's does.
struct Comparison {
  const char* name;
  char letter;  // Add Plot's choice
  std::vector<std::string> added;
  std::function<std::string(vb::Integer)> entry;  // what the legend names slot s by
};
void PrintTo(const Comparison& c, std::ostream* out) { *out << c.name; }
class QtLegendTest : public QtPlotOnScreenTest,
                     public ::testing::WithParamInterface<Comparison> {};

TEST_P(QtLegendTest, EveryPlotTypeNamesEachPlotOfTheComparison) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const Comparison c = GetParam();
  Person person;
  UntilGraph(person, "the graph of the part", [] { return true; });
  for (std::size_t k = 0; k < c.added.size(); ++k) AddPlot(person, c.letter, c.added[k], k == 0);
  struct Type {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* plotType;
  };
  const Type types[] = {{Qt::Key_F11, {}, "S11"},
                        {Qt::Key_F12, {}, "S21"},
                        {Qt::Key_V, Qt::ControlModifier, "Dv"},
                        {Qt::Key_U, Qt::ControlModifier, "Dc"},
                        {Qt::Key_C, Qt::ControlModifier, "CL"},
                        {Qt::Key_Z, Qt::ControlModifier, "ZR"}};
  for (const Type& t : types) {
    person.Then(std::string("the graph, for ") + t.plotType, GraphReady,
                [t] { Key(t.key, t.modifiers); });
    person.Then(std::string("the ") + t.plotType + " plot",
                [t] { return GraphReady() && lunor::PlotType == t.plotType; }, [c, t] {
                  const std::vector<std::string> legend = Legend();
                  ASSERT_EQ(legend.size(), c.added.size() + 1) << t.plotType;
                  for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
                    EXPECT_EQ(legend[static_cast<std::size_t>(s - 1)], c.entry(s))
                        << t.plotType << " slot " << s;
                  }
                });
  }
  person.Then("the graph, to end", GraphReady,
              [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, QtLegendTest,
    ::testing::Values(
        Comparison{"Temperatures", 'T', {"85", "-20"},
                   [](vb::Integer s) { return vb::CStr(lunor::TempC(s)); }},
        Comparison{"BiasLevels", 'V', {"10", "2.5"},
                   [](vb::Integer s) { return vb::CStr(lunor::BiasV(s)); }}),
    [](const ::testing::TestParamInfo<Comparison>& info) { return std::string(info.param.name); });

// Delete Plot keeping a part the legend did not select: the read-out then shows that part's
// values at its frequency, not the values of the part removed.
TEST_F(QtPlotOnScreenTest, AfterDeletePlotTheReadOutDescribesThePartLeft) {
  Accept();
  vb::App::SetCommandLine({"C0201C103K9PAC", "QBNPH683AJ", "W615E335M010AT"});
  Person person;
  UntilGraph(person, "the graph of the parts", [] { return true; });
  person.Then("the graph, for Delete Plot", GraphReady, [] {
    EXPECT_EQ(lunor::PcSel, 3);
    Type(Qt::Key_Delete, Qt::ShiftModifier);
  });
  person.Then("the removal dialog", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
              [] {
                Click(lunor::frmPlots().chkPlot(1));
                Click(lunor::frmPlots().chkPlot(3));
                Click(lunor::frmPlots().cmdCont);
              });
  UntilGraph(person, "the graph of the part kept", [] { return lunor::PieceCount == 1; });
  person.Then("the read-out", GraphReady, [] {
    ASSERT_EQ(lunor::PN(1), "QBNPH683AJ");
    const vb::Integer i = ReadOutPoint();
    EXPECT_NEAR(Shown(frmGraph().y1mon), lunor::ZMag(1, i), 3e-3 * lunor::ZMag(1, i))
        << frmGraph().y1mon.Caption() << " at " << frmGraph().monFreq.Caption();
    EXPECT_NEAR(Shown(frmGraph().y3mon), lunor::EsrCurve(1, i), 3e-3 * lunor::EsrCurve(1, i))
        << frmGraph().y3mon.Caption();
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The parameter editor's OK from a time plot and from the combined ripple plot: the plot stays
// the one on screen, drawn with the edited part, and the read-out is that plot's.
struct EditedPlot {
  const char* name;
  void (*show)(Person&);  // from the impedance plot to the plot
  const char* plotType;
};
void PrintTo(const EditedPlot& e, std::ostream* out) { *out << e.name; }
class QtEditedPlotTest : public QtPlotOnScreenTest,
                         public ::testing::WithParamInterface<EditedPlot> {};

TEST_P(QtEditedPlotTest, OkRedrawsThePlotOnScreen) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const EditedPlot e = GetParam();
  Person person;
  UntilGraph(person, "the graph of the part", [] { return true; });
  e.show(person);
  person.Then("the plot, for the parameter editor",
              [e] { return GraphReady() && lunor::PlotType == e.plotType; },
              [] { Type(Qt::Key_J, Qt::ControlModifier); });
  person.Then("the parameter editor",
              [] { return NoBox() && OnScreen(lunor::frmParm()); },
              [] { Click(lunor::frmParm().txtParm(4)); });
  person.Then("the ESL box with the keyboard", [] {
    return WidgetOf(lunor::frmParm().txtParm(4))->hasFocus();
  }, [] {
    Retype("3");
    Type(Qt::Key_Tab);
  });
  person.Then("the box left", [] { return !WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
              [] { Click(lunor::frmParm().cmdOk); });
  UntilGraph(person, "the graph again", [] { return !OnScreen(lunor::frmParm()); });
  person.Then("the plot redrawn", GraphReady, [e] {
    EXPECT_EQ(lunor::PlotType, e.plotType);
    EXPECT_FLOAT_EQ(lunor::ESL(1), 3.0f);
    EXPECT_TRUE(frmGraph().shpChanged.Visible());
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Plots, QtEditedPlotTest,
    ::testing::Values(EditedPlot{"PulseResponse", &QtPlotOnScreenTest::ToThePulseResponse, "Dv"},
                      EditedPlot{"CombinedRipple", &QtPlotOnScreenTest::ToTheCombinedRipple,
                                 "iRipple"}),
    [](const ::testing::TestParamInfo<EditedPlot>& info) { return std::string(info.param.name); });

// A range chosen in Frequency Range becomes the range of the selected part's own family, also
// for an X5R part (whose dielectric letter a C0G range does not take) and after the drawing
// walked the slots: the plot of X5R parts keeps it, and a new plot of such a part comes up at
// it.
TEST_F(QtPlotOnScreenTest, ARangeChosenBecomesTheSelectedPartsFamilyRange) {
  Accept();
  vb::App::SetCommandLine({"C0201C474K9PAC", "C0201C224K9PAC"});
  Person person;
  UntilGraph(person, "the graph of the parts", [] { return true; });
  person.Then("the graph, for Frequency Range", GraphReady,
              [] { Type(Qt::Key_F, Qt::ControlModifier); });
  person.Then("the dialog", [] { return NoBox() && HasKeyboard(lunor::frmFreqRange()); }, [] {
    Click(lunor::frmFreqRange().LowF(3));  // 10 kHz
    Click(lunor::frmFreqRange().HiF(4));   // 1 MHz
    Click(lunor::frmFreqRange().cmdReturn);
  });
  UntilGraph(person, "the graph swept anew", [] { return !OnScreen(lunor::frmFreqRange()); });
  person.Then("the sweep chosen", GraphReady, [] {
    EXPECT_FLOAT_EQ(lunor::Fstart, 1e4f);
    EXPECT_FLOAT_EQ(lunor::Fstop, 1e6f);
    Type(Qt::Key_F5);  // Choose Another
  });
  person.Then("the chooser", ChooserReady, [] { TypeIntoTheBox("C0201C103K9PAC"); });
  UntilGraph(person, "the graph of the new part", [] { return lunor::PN(1) == "C0201C103K9PAC"; });
  person.Then("the new plot at the family's range", GraphReady, [] {
    EXPECT_FLOAT_EQ(lunor::Fstart, 1e4f);
    EXPECT_FLOAT_EQ(lunor::Fstop, 1e6f);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// In a plot a ceramic part leads, Frequency Range shows the sweep over every plotted family:
// Return, with nothing clicked, gives the selected tantalum part's family that sweep, and a new
// plot of an aluminium part (the same family) comes up at it. Esc after a click leaves the sweep
// and the family's range as they were, also in a plot the tantalum part leads (where nothing
// sweeps the plot afresh from its family's range).
struct RangeLeft {
  const char* name;
  std::vector<std::string> parts;
  vb::Integer tantalum;  // its slot, selected in the legend
  bool esc;
};

void PrintTo(const RangeLeft& r, std::ostream* out) { *out << r.name; }

class QtRangeLeftTest : public QtPlotOnScreenTest,
                        public ::testing::WithParamInterface<RangeLeft> {};

TEST_P(QtRangeLeftTest, TheFamilyKeepsTheRangeReturnLeaves) {
  const RangeLeft r = GetParam();
  Accept();
  vb::App::SetCommandLine(r.parts);
  struct Sweep {
    float start = 0, stop = 0;
  };
  auto shown = std::make_shared<Sweep>();
  auto family = std::make_shared<Sweep>();
  Person person;
  UntilGraph(person, "the graph of the parts", [] { return true; });
  person.Then("the graph, to select the tantalum part", GraphReady,
              [r] { ClickEntry(frmGraph().lstMult, r.tantalum); });
  person.Then("the tantalum part selected",
              [r] { return GraphReady() && lunor::PcSel == r.tantalum; }, [r, shown, family] {
                *shown = {lunor::Fstart, lunor::Fstop};
                *family = {lunor::FstartTa, lunor::FstopTa};
                // The plot the ceramic part leads shows a sweep other than the family's own;
                // the one the tantalum part leads shows the family's.
                EXPECT_EQ(shown->start == family->start && shown->stop == family->stop, r.esc);
                Type(Qt::Key_F, Qt::ControlModifier);
              });
  person.Then("the dialog", [] { return NoBox() && HasKeyboard(lunor::frmFreqRange()); },
              [r] {
                if (!r.esc) {
                  Click(lunor::frmFreqRange().cmdReturn);
                  return;
                }
                Click(lunor::frmFreqRange().LowF(3));  // 10 kHz
                Type(Qt::Key_Escape);
              });
  UntilGraph(person, "the graph again", [] { return !OnScreen(lunor::frmFreqRange()); });
  person.Then("the plot's sweep", GraphReady, [r, shown] {
    EXPECT_FLOAT_EQ(lunor::Fstart, shown->start);
    EXPECT_FLOAT_EQ(lunor::Fstop, shown->stop);
    Type(Qt::Key_F5);  // Choose Another
  });
  person.Then("the chooser", ChooserReady, [] { TypeIntoTheBox("J356V476M2R5ZT"); });
  UntilGraph(person, "the graph of the aluminium part",
             [] { return lunor::PN(1) == "J356V476M2R5ZT"; });
  person.Then("the new plot at the family's range", GraphReady, [r, shown, family] {
    const Sweep want = r.esc ? *family : *shown;
    EXPECT_FLOAT_EQ(lunor::Fstart, want.start);
    EXPECT_FLOAT_EQ(lunor::Fstop, want.stop);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, QtRangeLeftTest,
    ::testing::Values(
        RangeLeft{"ReturnInAPlotACeramicPartLeads", {"C0805C104K5RAC", "W610D106M016AT"}, 2, false},
        RangeLeft{"EscAfterAClick", {"W610D106M016AT", "C0805C104K5RAC"}, 1, true}),
    [](const ::testing::TestParamInfo<RangeLeft>& info) { return std::string(info.param.name); });

// A frequency has one value whether the sweep ends there or goes on past it: a Y5V part's
// capacitance law changes at 1 kHz and 100 kHz, and a sweep chosen to end (or start) at one of
// them shows there what the default sweep through it shows.
TEST_F(QtPlotOnScreenTest, AValueIsTheSameWhereTheSweepEndsAsInsideALongerSweep) {
  struct Sweep {
    int start, stop;  // the dialog's options: 10^(start+1) and 10^(stop+2) Hz
    float at;         // the frequency compared, an end of the sweep
  };
  const std::vector<Sweep> sweeps = {{1, 1, 1e3f}, {2, 3, 1e5f}, {4, 6, 1e5f}};
  Accept();
  vb::App::SetCommandLine({"C0402C105Z9VAC"});
  Person person;
  UntilGraph(person, "the graph of the part", [] { return true; });
  auto inside = std::make_shared<std::vector<float>>();
  auto zAt = [](float hz) {
    for (vb::Integer i = 0; i <= lunor::LastPt; ++i) {
      if (lunor::Freq(i) == hz) return lunor::ZMag(1, i);
    }
    ADD_FAILURE() << "no point at " << hz << " Hz";
    return 0.0f;
  };
  person.Then("the default sweep, read", GraphReady, [inside, zAt, sweeps] {
    ASSERT_FLOAT_EQ(lunor::Fstart, 1e3f);
    ASSERT_FLOAT_EQ(lunor::Fstop, 1e8f);
    for (const Sweep& s : sweeps) inside->push_back(zAt(s.at));
  });
  for (std::size_t k = 0; k < sweeps.size(); ++k) {
    const Sweep s = sweeps[k];
    person.Then("the graph, for Frequency Range", GraphReady,
                [] { Type(Qt::Key_F, Qt::ControlModifier); });
    person.Then("the dialog", [] { return NoBox() && HasKeyboard(lunor::frmFreqRange()); }, [s] {
      // The start first where it lies below the stop on offer, else the stop first.
      if (std::pow(10.0f, static_cast<float>(s.start + 1)) < lunor::Fstop) {
        Click(lunor::frmFreqRange().LowF(s.start));
        Click(lunor::frmFreqRange().HiF(s.stop));
      } else {
        Click(lunor::frmFreqRange().HiF(s.stop));
        Click(lunor::frmFreqRange().LowF(s.start));
      }
      Click(lunor::frmFreqRange().cmdReturn);
    });
    UntilGraph(person, "the graph swept anew", [] { return !OnScreen(lunor::frmFreqRange()); });
    person.Then("the value at the sweep's end", GraphReady, [inside, zAt, s, k] {
      const float end = s.at == lunor::Fstart ? lunor::Freq(0) : lunor::Freq(lunor::LastPt);
      ASSERT_FLOAT_EQ(end, s.at);
      EXPECT_FLOAT_EQ(zAt(s.at), inside->at(k)) << "|Z| at " << s.at << " Hz";
    });
  }
  person.Then("the graph, to end", GraphReady, [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A part added with Add Plot while the S-parameter plot is on screen is the one the legend
// highlights, as it is the one the read-out describes.
TEST_F(QtPlotOnScreenTest, InTheSParameterPlotTheLegendHighlightsTheAddedPart) {
  Accept();
  Person person;
  PastTheSplash(person);
  // A tantalum part picked, then another picked in its place: the legend of the plot before is
  // kept, as long as the new plot has one part.
  OpenAndPlot(person, kTantalum, 1, 3);
  UntilGraph(person, "the graph of the part", [] { return true; });
  person.Then("the graph, for S21", GraphReady, [] { Key(Qt::Key_F12); });
  person.Then("the S21 plot, for Choose Another",
              [] { return GraphReady() && lunor::PlotType == "S21"; }, [] { Key(Qt::Key_F5); });
  person.Then("the chooser", ChooserReady, [] { Click(kTantalum.open()); });
  person.Then("the tantalum window", [] { return NoBox() && HasKeyboard(kTantalum.window()); },
              [] {
                ClickEntry(kTantalum.list(), 1);
                Click(kTantalum.done());
              });
  UntilGraph(person, "the S21 plot of the new part", [] { return true; });
  person.Then("the S21 plot, for Add Plot",
              [] { return GraphReady() && lunor::PlotType == "S21"; },
              [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
  person.Then("the question what to compare",
              [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
              [] { Type(Qt::Key_P, Qt::AltModifier); });
  person.Then("the chooser", ChooserReady, [] { Click(kTantalum.open()); });
  person.Then("the tantalum window again",
              [] { return NoBox() && HasKeyboard(kTantalum.window()); }, [] {
                ClickEntry(kTantalum.list(), 2);
                Click(kTantalum.done());
              });
  UntilGraph(person, "the S21 plot of both parts", [] { return lunor::PieceCount == 2; });
  person.Then("the legend", GraphReady, [] {
    EXPECT_EQ(lunor::PlotType, "S21");
    EXPECT_EQ(lunor::PcSel, 2);
    EXPECT_EQ(frmGraph().lstMult.ListIndex(), 2);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Esc in the box Add Plot asks a temperature or bias level in leaves the plot as it was: its
// title names the part's temperature and bias, Temp Adj. and Bias Change name them, and the next
// Add Plot asks again what to compare.
TEST_F(QtPlotOnScreenTest, EscInAddPlotsBoxLeavesThePlotAsItWas) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  UntilGraph(person, "the graph of the part", [] { return true; });
  for (const char letter : {'T', 'V'}) {
    person.Then("the graph, for Add Plot", GraphReady,
                [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
    person.Then("the question what to compare",
                [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                [letter] { Type(static_cast<Qt::Key>(letter), Qt::AltModifier); });
    person.Then("the input box", InputBoxReady, [] { Type(Qt::Key_Escape); });
    UntilGraph(person, "the graph as it was", [] { return true; });
    person.Then("the plot of one part", GraphReady, [] {
      EXPECT_EQ(lunor::PieceCount, 1);
      EXPECT_EQ(lunor::MultiPlotMode, 0);
      EXPECT_NE(frmGraph().lblTitle.Caption().find("with 0 VDC"), std::string::npos)
          << frmGraph().lblTitle.Caption();
      EXPECT_TRUE(frmGraph().mnuTempAdj.Enabled());
      EXPECT_TRUE(frmGraph().mnuBias.Enabled());
      EXPECT_TRUE(frmGraph().mnuPerc(4).Checked());
    });
  }
  person.Then("the graph, for Add Plot again", GraphReady,
              [] { Type(Qt::Key_Insert, Qt::ShiftModifier); });
  person.Then("the question what to compare again",
              [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
              [] { Type(Qt::Key_Q, Qt::AltModifier); });
  person.Then("the graph", GraphReady, [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
