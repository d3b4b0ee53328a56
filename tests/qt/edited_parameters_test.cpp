// Change Parameters through the real windows: a part chosen by mouse, Ctrl+J on the graph, a new
// ESL typed into the editor's box, the box left, OK pressed. The read-out then shows the new ESL
// whole, and the printed impedance plot carries it with the marks of a printout made with
// edited parameters: the lower-case bias unit, the spaced degree sign and a filled red dot at
// the middle of the frequency axis. The ripple plots show the mark where the frequency plots
// do, and a graph left with the ripple table open comes back with every part and edit.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "support/run_tool.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmParm;
using lunor::testing::RunTool;

class QtEditedParametersTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    Accept();
    pdf_ = (folder_ / "Printout.pdf").string();
    vb::SaveSetting("Printer", "PdfFile", pdf_);
  }

  // Past the splash, "&Ceramic" in the chooser and a double click on the first part listed.
  static void ChooseAPart(Person& person) {
    PastTheSplash(person);
    person.Then("chooser on screen", [] { return OnScreen(lunor::frmCapType()); },
                [] { Click(lunor::frmCapType().cmdCerm); });
    person.Then("ceramic list filled",
                [] {
                  return OnScreen(lunor::frmCermCVD()) &&
                         lunor::frmCermCVD().lstCapList.ListCount() > 0;
                },
                [] {
                  auto* list = WidgetOf<QListWidget>(lunor::frmCermCVD().lstCapList);
                  ASSERT_NE(list, nullptr);
                  DoubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
                });
  }

  // Ctrl+J on the graph, the ESL typed over the box's text, Tab out of the box, then OK.
  static void ChangeEsl(Person& person, const QString& esl) {
    person.Then("graph on screen", [] { return OnScreen(frmGraph()) && NoBox(); }, [] {
      QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_J, Qt::ControlModifier);
    });
    person.Then("editor on screen", [] { return OnScreen(frmParm()); },
                [] { Click(frmParm().txtParm(4)); });
    // A click's focus arrives through the event loop: the typing waits until the box has it.
    person.Then("ESL box has the keyboard", [] { return EslBox() && EslBox()->hasFocus(); },
                [esl] {
                  EslBox()->selectAll();
                  TypeText(esl);
                  Type(Qt::Key_Tab);
                });
    person.Then("ESL box left", [] { return !EslBox()->hasFocus(); },
                [] { Click(frmParm().cmdOk); });
  }

  static QLineEdit* EslBox() { return WidgetOf<QLineEdit>(frmParm().txtParm(4)); }

  // The read-out's ESL field as a person sees it: on screen, its whole text inside the label,
  // nothing lying over it.
  static void ExpectWholeEsl(const std::string& text) {
    auto* label = WidgetOf<QLabel>(frmGraph().y5mon);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), text);
    const int need = label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_LE(need, label->contentsRect().width()) << text;
    EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height() - 1) << text;
    EXPECT_TRUE(Reachable(label, label->rect().center())) << text;
    // The text lies inside the plot picture, where the read-out stands.
    QWidget* plot = WidgetOf(frmGraph().pctPlot);
    const QRect inPlot(label->mapTo(plot, QPoint(0, 0)), label->size());
    EXPECT_TRUE(plot->rect().contains(inPlot)) << text;
  }

  // The printout's text as pdftotext reads it, and its first page at `dpi`.
  struct Printout {
    std::string text;
    QImage page;
    bool Has(const std::string& programText) const {
      return text.find(face::ToQt(programText).toStdString()) != std::string::npos;
    }
  };
  Printout Take(const std::string& stage, int dpi) const {
    Printout out;
    const auto text = RunTool({"pdftotext", "-layout", pdf_, "-"});
    EXPECT_EQ(text.exitCode, 0) << text.output;
    out.text = text.output;
    const std::filesystem::path shots = ShotFolder("edited-" + stage);
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    const auto png = RunTool({"pdftoppm", "-png", "-r", std::to_string(dpi), "-f", "1", "-l", "1",
                              pdf_, (shots / "page").string()});
    EXPECT_EQ(png.exitCode, 0) << png.output;
    out.page = QImage(QString::fromStdString((shots / "page-1.png").string()));
    std::filesystem::remove(pdf_);
    return out;
  }

  std::string pdf_;
};

// Values typed into the ESL box and the read-out field they give.
struct EslCase {
  const char* typed;
  float esl;            // nH, as the slot holds it
  const char* readOut;  // the read-out's field
};

const EslCase kEslCases[] = {
    {"88.888", 88.888f, "88.888nH ESL"},
    {"987.65", 987.65f, "987.65nH ESL"},
    {"0.25", 0.25f, "0.25nH ESL"},
};

void PrintTo(const EslCase& c, std::ostream* out) { *out << c.typed; }

// The impedance the read-out shows: the point the recomputation reads at the cursor.
std::string ImpedanceAtCursor() {
  return lunor::FormatResistance(lunor::ZMag(lunor::PcSel, vb::CInt(lunor::MouseX)), "");
}

class QtEditedEslTest : public QtEditedParametersTest,
                        public ::testing::WithParamInterface<EslCase> {};

TEST_P(QtEditedEslTest, TheReadOutShowsTheNewEslWhole) {
  const EslCase c = GetParam();
  Person person;
  ChooseAPart(person);
  std::string before;
  person.Then("graph with the part", [] { return OnScreen(frmGraph()) && NoBox(); }, [&] {
    ASSERT_EQ(lunor::PlotType, "ZR");
    ASSERT_EQ(lunor::ParmModMask, 0);
    EXPECT_FALSE(WidgetOf(frmGraph().shpChanged)->isVisible());
    ExpectWholeEsl(frmGraph().y5mon.Caption());
    // The cursor high up the frequency axis, where the ESL rules the impedance.
    const QPoint at = ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, 1300, 500).toPoint();
    QTest::mouseMove(WidgetOf(frmGraph().pctPlot), at);
    before = frmGraph().y1mon.Caption();
  });
  ChangeEsl(person, c.typed);
  person.Then("editor closed", [] { return !OnScreen(frmParm()); }, [c, &before] {
    EXPECT_EQ(lunor::ESL(lunor::PcSel), c.esl);
    // The read-out is the redrawn plot's, at the cursor's point.
    EXPECT_EQ(frmGraph().y1mon.Caption(), ImpedanceAtCursor());
    EXPECT_NE(frmGraph().y1mon.Caption(), before);
    EXPECT_NE(lunor::ParmModMask, 0);
    EXPECT_TRUE(WidgetOf(frmGraph().shpChanged)->isVisible());
    Shoot("edited-esl", frmGraph());
    ExpectWholeEsl(c.readOut);
    // Moving the cursor keeps the field: the ESL is the part's, at every point.
    const QPoint at = ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, 300, 500).toPoint();
    QTest::mouseMove(WidgetOf(frmGraph().pctPlot), at);
    ExpectWholeEsl(c.readOut);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Values, QtEditedEslTest, ::testing::ValuesIn(kEslCases));

// Three parts compared; the second chosen by a click on its legend entry, then edited.
TEST_F(QtEditedParametersTest, TheReadOutShowsTheNewEslOfThePartChosenInTheLegend) {
  vb::App::SetCommandLine({"C0805C103K5RAC", "C0805C104K5RAC", "C0805C102K5RAC"});
  Person person;
  person.Then("comparison on screen", [] { return OnScreen(frmGraph()) && NoBox(); }, [] {
    ASSERT_EQ(lunor::PieceCount, 3);
    ClickEntry(frmGraph().lstMult, 2);
    EXPECT_EQ(lunor::PcSel, 2);
  });
  ChangeEsl(person, "88.888");
  person.Then("editor closed", [] { return !OnScreen(frmParm()); }, [] {
    EXPECT_EQ(lunor::ESL(2), 88.888f);
    EXPECT_NE(lunor::ESL(1), 88.888f);
    Shoot("edited-legend", frmGraph());
    ExpectWholeEsl("88.888nH ESL");
    ClickEntry(frmGraph().lstMult, 1);
    ExpectWholeEsl(vb::Format(lunor::ESL(1) / lunor::PcMultiple(1), "0.###") + "nH ESL");
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A printout of the frequency plots: its key, the page's user scale (top and bottom; every page
// spans X -650 .. 1550 over the whole Letter sheet) and the bottom edges of its plot boxes.
struct PageCase {
  std::string name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool landscape;
  double top, bottom;
  std::vector<double> boxBottoms;
};

// The pixel of the user point (x, y) on the rendered page.
QPoint PagePixel(const QImage& page, const PageCase& c, double x, double y) {
  return QPoint(static_cast<int>(std::lround((x + 650) / 2200 * page.width())),
                static_cast<int>(std::lround((c.top - y) / (c.top - c.bottom) * page.height())));
}

// Whether (x, y) bears a red dot of `radius` user units: most pixels within it red (the
// box's edge and the grid lines are drawn over the dot).
bool RedDot(const QImage& page, const PageCase& c, double x, double y, double radius) {
  const QPoint at = PagePixel(page, c, x, y);
  const int r = static_cast<int>(radius / 2200 * page.width());
  int red = 0, all = 0;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy > r * r) continue;
      const QColor colour = page.pixelColor(at + QPoint(dx, dy));
      ++all;
      if (colour.red() > 200 && colour.green() < 90 && colour.blue() < 90) ++red;
    }
  }
  return r >= 3 && red * 20 >= all * 11;
}

const PageCase kPages[] = {
    {"landscape", Qt::Key_F2, {}, true, 1150, -200, {0}},
    {"portrait", Qt::Key_F2, {}, false, 2400, -200, {1000}},
    {"all", Qt::Key_P, Qt::ControlModifier, true, 4000, -200, {2800, 1500, 200}},
};

// The printed frequency plots before and after the edit: the edited printout names the new ESL,
// writes its units as an edited printout does, and carries a filled red dot of radius 10 at the
// middle of each plot box's bottom edge, the frequency axis, where the plain printout has none.
TEST_F(QtEditedParametersTest, ThePrintoutMarksTheEditedParametersOnTheFrequencyAxis) {
  constexpr int kDpi = 200;
  Person person;
  ChooseAPart(person);
  const auto print = [this, &person](const PageCase& c, bool edited) {
    const std::string stage = c.name + (edited ? " edited" : " plain");
    person.Then(stage + " to print", [] { return OnScreen(frmGraph()) && NoBox(); }, [c] {
      lunor::PrintLandscape = c.landscape ? vb::True : vb::False;
      QTest::keyClick(WidgetOf(frmGraph().pctPlot), c.key, c.modifiers);
    });
    person.Then(stage + " printed", [this] { return NoBox() && std::filesystem::exists(pdf_); },
                [this, c, edited] {
                  const Printout p = Take(c.name + (edited ? "-edited" : "-plain"), kDpi);
                  const char* joined = edited ? "Impedance & ESR vs. Freq."
                                              : "Impedance and ESR vs. Freq.";
                  EXPECT_TRUE(p.Has(joined)) << c.name << "\n" << p.text;
                  EXPECT_EQ(p.Has("Vdc"), edited) << c.name << "\n" << p.text;
                  EXPECT_EQ(p.Has("\xB0 C with "), edited) << c.name << "\n" << p.text;
                  if (edited) {
                    EXPECT_TRUE(p.Has("ESL = 88.888 nH")) << c.name << "\n" << p.text;
                  }
                  for (const double y : c.boxBottoms) {
                    EXPECT_EQ(RedDot(p.page, c, 700, y, 6), edited) << c.name << " " << y;
                    EXPECT_FALSE(RedDot(p.page, c, 700, y, 16)) << c.name << ": no larger";
                    // Nowhere else on the box's edges.
                    EXPECT_FALSE(RedDot(p.page, c, 700, y + 1000, 6)) << c.name;
                    EXPECT_FALSE(RedDot(p.page, c, 0, y + 500, 6)) << c.name;
                    EXPECT_FALSE(RedDot(p.page, c, 350, y, 6)) << c.name;
                  }
                });
  };
  print(kPages[0], false);
  ChangeEsl(person, "88.888");
  for (const PageCase& c : kPages) print(c, true);
  person.Then("graph to close", [] { return OnScreen(frmGraph()) && NoBox(); },
              [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The mark of edited parameters stands at the same place of the window in the ripple plots as
// in the frequency plots, under the current axis's labels: not on the axis, where it would read
// as a current.
TEST_F(QtEditedParametersTest, TheRipplePlotsShowTheMarkWhereTheFrequencyPlotsDo) {
  Person person;
  ChooseAPart(person);
  ChangeEsl(person, "88.888");
  auto place = std::make_shared<QRect>();
  person.Then("edited impedance plot", [] { return !OnScreen(frmParm()) && NoBox(); }, [place] {
    QWidget* mark = WidgetOf(frmGraph().shpChanged);
    ASSERT_TRUE(mark->isVisible());
    *place = mark->geometry();
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_F1, Qt::ControlModifier);
  });
  const auto check = [place](const char* plot) {
    QWidget* mark = WidgetOf(frmGraph().shpChanged);
    EXPECT_TRUE(mark->isVisible()) << plot;
    const QRect now = mark->geometry();
    EXPECT_LE(std::abs(now.center().x() - place->center().x()), 1) << plot;
    EXPECT_LE(std::abs(now.center().y() - place->center().y()), 1) << plot;
    EXPECT_LE(std::abs(now.width() - place->width()), 1) << plot;
    // Below the labels of the current axis, which end 50 units under the axis.
    const face::FormView& view = ViewOf(frmGraph());
    EXPECT_GT(now.top(), view.ContainerPoint(frmGraph().shpChanged, 0, -50).y()) << plot;
  };
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [check] {
    check("Ripple");
    Shoot("edited-ripple", frmGraph());
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_F9, Qt::ControlModifier);
  });
  person.Then("ripple table", [] { return NoBox() && frmGraph().fmeIRip.Visible(); }, [] {
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "10 mA");
    TypeInto(frmGraph().cmbF(1), "");
  });
  person.Then("the row's power", [] { return NoBox() && frmGraph().txtPwr(0).Visible(); },
              [] { Click(frmGraph().cmdContRip); });
  person.Then("combined plot", [] { return NoBox() && lunor::PlotType == "iRipple"; },
              [check] {
                check("iRipple");
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// How the graph is left with a box of the ripple table holding the keyboard.
struct LeaveCase {
  const char* name;
  bool byMenu;  // File > Run Another, chosen with the mouse; else Esc
};

class QtLeaveRippleTableTest : public QtEditedParametersTest,
                               public ::testing::WithParamInterface<LeaveCase> {};

// Three parts picked at once, one edited, the single-frequency ripple plot with the table open
// over it and a frequency typed into row 1: Esc, or File > Run Another, leave the graph for the
// ceramic window, whose Done shows it again whole — the three parts, the edit, the impedance plot with its own captions
// and read-out, no table over it — and the frequency typed is kept in its row.
TEST_P(QtLeaveRippleTableTest, TheGraphComesBackWhole) {
  const LeaveCase c = GetParam();
  Person person;
  PastTheSplash(person);
  person.Then("chooser on screen", [] { return OnScreen(lunor::frmCapType()); },
              [] { Click(lunor::frmCapType().cmdCerm); });
  person.Then("ceramic list filled",
              [] {
                return OnScreen(lunor::frmCermCVD()) &&
                       lunor::frmCermCVD().lstCapList.ListCount() >= 3;
              },
              [] {
                ClickEntry(lunor::frmCermCVD().lstCapList, 0);
                ClickEntry(lunor::frmCermCVD().lstCapList, 2, Qt::ShiftModifier);
                Click(lunor::frmCermCVD().cmdDoneCVD);
              });
  ChangeEsl(person, "88.888");
  struct Before {
    std::vector<std::string> parts;
    vb::Long edited = 0;
    vb::Integer slot = 0;
  };
  auto before = std::make_shared<Before>();
  person.Then("edited comparison",
              [] { return !OnScreen(frmParm()) && NoBox() && HasKeyboard(frmGraph()); },
              [before] {
    ASSERT_EQ(lunor::PieceCount, 3);
    for (vb::Integer s = 1; s <= 3; ++s) before->parts.push_back(lunor::PN(s));
    before->edited = lunor::ParmModMask;
    before->slot = lunor::PcSel;
    ASSERT_NE(before->edited, 0);
    Type(Qt::Key_F1, Qt::ControlModifier);
  });
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; },
              [] { Type(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && frmGraph().fmeIRip.Visible(); },
              [] { TypeInto(frmGraph().cmbF(0), "100 kHz"); });
  person.Then("the box has the keyboard",
              [] {
                QWidget* focus = QApplication::focusWidget();
                QWidget* box = WidgetOf(frmGraph().cmbF(0));
                return focus && (focus == box || box->isAncestorOf(focus));
              },
              [c] {
                if (c.byMenu) {
                  ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuRunSame);
                } else {
                  Type(Qt::Key_Escape);
                }
              });
  person.Then("ceramic window again",
              [] { return NoBox() && OnScreen(lunor::frmCermCVD()) && !OnScreen(frmGraph()); },
              [] { Click(lunor::frmCermCVD().cmdDoneCVD); });
  person.Then("graph again", [] { return NoBox() && HasKeyboard(frmGraph()); }, [before] {
    const lunor::frmGraphForm& g = frmGraph();
    std::vector<std::string> parts;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) parts.push_back(lunor::PN(s));
    EXPECT_EQ(parts, before->parts);
    EXPECT_EQ(lunor::ParmModMask, before->edited);
    EXPECT_EQ(lunor::ESL(before->slot), 88.888f);
    EXPECT_EQ(lunor::PlotType, "ZR");
    EXPECT_EQ(g.lblYaxis.Caption(), "Impedance and ESR (Ohms)");
    EXPECT_EQ(g.lblXaxis.Caption(), "Frequency (Hz)");
    EXPECT_EQ(g.y1lbl.Caption(), "Z");
    EXPECT_TRUE(g.monFreq.Caption().ends_with("Hz")) << g.monFreq.Caption();
    EXPECT_TRUE(g.y1mon.Caption().ends_with("Ohm")) << g.y1mon.Caption();
    EXPECT_FALSE(WidgetOf(frmGraph().fmeIRip)->isVisible());
    EXPECT_FALSE(WidgetOf(frmGraph().fmeCurr)->isVisible());
    EXPECT_FALSE(lunor::RipTableShown);
    EXPECT_TRUE(WidgetOf(frmGraph().shpChanged)->isVisible());
    Shoot("leave-ripple-table-back", frmGraph());
    Type(Qt::Key_F9, Qt::ControlModifier);
  });
  // The frequency typed before leaving is the row's.
  person.Then("the table again", [] { return NoBox() && frmGraph().fmeIRip.Visible(); }, [] {
    EXPECT_FLOAT_EQ(lunor::RipRowFreq(0), 1e5f);
    EXPECT_EQ(frmGraph().cmbF(0).Text(), "100 kHz");
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

const LeaveCase kLeaveCases[] = {
    {"Esc", false},
    {"RunAnother", true},
};

INSTANTIATE_TEST_SUITE_P(Keys, QtLeaveRippleTableTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
