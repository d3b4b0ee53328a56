// Change Parameters through the real windows: a part chosen by mouse, Ctrl+J on the graph, a new
// ESL typed into the editor's box, the box left, OK pressed. The read-out then shows the new ESL
// whole, and the printed impedance plot carries it with the marks of a printout made with
// edited parameters: the lower-case bias unit, the spaced degree sign and a filled red dot at
// the middle of the frequency axis.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "platform/settings/Settings.h"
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
    person.Then("editor on screen", [] { return OnScreen(frmParm()); }, [esl] {
      lunor::frmParmForm& p = frmParm();
      Click(p.txtParm(4));
      auto* box = WidgetOf<QLineEdit>(p.txtParm(4));
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(box->hasFocus());
      box->selectAll();
      TypeText(esl);
      Type(Qt::Key_Tab);
      EXPECT_FALSE(box->hasFocus());
      Click(p.cmdOk);
    });
  }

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

// Values typed into the ESL box and the read-out and printed texts they give.
struct EslCase {
  const char* typed;
  float esl;               // nH, as the slot holds it
  const char* readOut;     // the read-out's field
  const char* printedEsl;  // the printed read-out line
};

const EslCase kEslCases[] = {
    {"88.888", 88.888f, "88.888nH ESL", "ESL = 88.888 nH"},
    {"1234.5", 1234.5f, "1234.5nH ESL", "ESL = 1234.500 nH"},
    {"0.5", 0.5f, "0.5nH ESL", "ESL = 0.500 nH"},
};

class QtEditedEslTest : public QtEditedParametersTest,
                        public ::testing::WithParamInterface<EslCase> {};

TEST_P(QtEditedEslTest, TheReadOutShowsTheNewEslWhole) {
  const EslCase c = GetParam();
  Person person;
  ChooseAPart(person);
  person.Then("graph with the part", [] { return OnScreen(frmGraph()) && NoBox(); }, [] {
    ASSERT_EQ(lunor::PlotType, "ZR");
    ASSERT_EQ(lunor::ParmModMask, 0);
    EXPECT_FALSE(WidgetOf(frmGraph().shpChanged)->isVisible());
    ExpectWholeEsl(frmGraph().y5mon.Caption());
  });
  ChangeEsl(person, c.typed);
  person.Then("editor closed", [] { return !OnScreen(frmParm()); }, [c] {
    EXPECT_EQ(lunor::ESL(lunor::PcSel), c.esl);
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

// The printed impedance plot before and after the edit: the edited printout names the new ESL,
// writes its units as an edited printout does, and carries the filled red dot at the middle of
// the frequency axis, where the plain printout has none.
TEST_F(QtEditedParametersTest, ThePrintoutMarksTheEditedParametersOnTheFrequencyAxis) {
  constexpr int kDpi = 150;
  // The landscape page's user scale (-650, 1150)-(1550, -200) over the whole Letter page; the
  // plot box's bottom edge is at 0, its middle at 700.
  const auto pixel = [](const QImage& page, double x, double y) {
    return QPoint(static_cast<int>(std::lround((x + 650) / 2200 * page.width())),
                  static_cast<int>(std::lround((1150 - y) / 1350 * page.height())));
  };
  // Whether (x, y) bears a red dot of `radius` user units: nearly all pixels within it red (the
  // box's edge and the grid lines are drawn over the dot).
  const auto redDot = [&pixel](const QImage& page, double x, double y, double radius) {
    const QPoint c = pixel(page, x, y);
    const int r = static_cast<int>(radius / 2200 * page.width());
    int red = 0, all = 0;
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        if (dx * dx + dy * dy > r * r) continue;
        const QColor colour = page.pixelColor(c + QPoint(dx, dy));
        ++all;
        if (colour.red() > 200 && colour.green() < 90 && colour.blue() < 90) ++red;
      }
    }
    return r >= 3 && red * 10 >= all * 7;
  };
  const auto print = [this](Person& person, const std::string& stage,
                            std::function<void()> then) {
    person.Then(stage + " to print", [] { return OnScreen(frmGraph()) && NoBox(); }, [] {
      lunor::PrintLandscape = vb::True;
      QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_F2);
    });
    person.Then(stage + " printed",
                [this] { return NoBox() && std::filesystem::exists(pdf_); }, std::move(then));
  };

  Person person;
  ChooseAPart(person);
  print(person, "plain", [&] {
    const Printout p = Take("plain", kDpi);
    EXPECT_TRUE(p.Has("Impedance and ESR vs. Freq.")) << p.text;
    EXPECT_TRUE(p.Has("\xB0" "C with ")) << p.text;
    EXPECT_TRUE(p.Has("VDC")) << p.text;
    EXPECT_FALSE(redDot(p.page, 700, 0, 6));
  });
  ChangeEsl(person, "88.888");
  print(person, "edited", [&] {
    const Printout p = Take("edited", kDpi);
    EXPECT_TRUE(p.Has("Impedance & ESR vs. Freq.")) << p.text;
    EXPECT_TRUE(p.Has("ESL = 88.888 nH")) << p.text;
    EXPECT_TRUE(p.Has("\xB0 C with ")) << p.text;
    EXPECT_TRUE(p.Has("Vdc")) << p.text;
    EXPECT_TRUE(redDot(p.page, 700, 0, 6));
    EXPECT_FALSE(redDot(p.page, 700, 0, 16)) << "a dot of radius 10, no larger";
    // Only there: not at the box's other edges' middles.
    EXPECT_FALSE(redDot(p.page, 700, 1000, 6));
    EXPECT_FALSE(redDot(p.page, 0, 500, 6));
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
