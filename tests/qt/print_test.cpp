// Printing through the real window: a person shows each plot and presses its print key; the pages
// go into the PDF file the settings name, and real tools read them back — pdftotext finds the
// titles, axis captions, part numbers and the read-out values the screen shows at the cursor,
// pdfinfo the page's orientation, and pdftoppm renders a page that is not blank.
#include <QImage>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmExplain.h"
#include "models/Spice_Ripple.h"
#include "plotting/PlotAxes.h"
#include "frontend/qt/Convert.h"
#include "graph/frmGraph.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Convert.h"
#include "road_fixture.h"
#include "support/run_tool.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::testing::RunTool;

// A step of the road: the plot put on screen by its key, then printed by the print key.
struct PrintStep {
  std::string name;
  Qt::Key showKey;
  Qt::KeyboardModifiers showModifiers;
  std::string plotType;  // on screen before printing
  Qt::Key printKey;
  Qt::KeyboardModifiers printModifiers;
  // The checks of the printout, with the screen's read-out captions taken before printing.
  std::function<void(const Printout&, const std::vector<std::string>&)> check;
  bool landscape = true;
};

class QtPrintTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    PrintIntoFile();
  }

  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), key, modifiers);
  }

  // The screen's read-out: frequency (or time), first and third value.
  static std::vector<std::string> ReadOut() {
    const lunor::frmGraphForm& g = frmGraph();
    return {g.monFreq.Caption(), g.y1mon.Caption(), g.y3mon.Caption()};
  }

  Printout Take(const std::string& stage) const { return TakePrintout(stage); }

  // The pointer over the plot at (x, y) in the plot's units.
  static void PointAt(double x, double y) {
    const QPoint at = ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, x, y).toPoint();
    QTest::mouseMove(WidgetOf(frmGraph().pctPlot), at);
  }

};

// Each part's line of a read-out list holds its part number and its value.
void ExpectListed(const Printout& p, const std::string& value) {
  EXPECT_TRUE(p.Has(lunor::PN(lunor::PcSel) + " " + value))
      << lunor::PN(lunor::PcSel) << " " << value << "\n" << p.text;
}

void ExpectParts(const Printout& p) {
  for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) EXPECT_TRUE(p.Has(lunor::PN(s))) << s;
}

// An S-parameter value the screen shows ("-35.92") against the printed tenth ("-35.9 db").
void ExpectSValue(const Printout& p, const std::string& name, const std::string& screen) {
  const std::size_t line = p.text.find(Utf8(name));
  ASSERT_NE(line, std::string::npos) << name;
  const std::size_t list = p.text.find(lunor::PN(lunor::PcSel) + " ", line);
  ASSERT_NE(list, std::string::npos);
  const double printed = vb::Val(p.text.substr(list + lunor::PN(lunor::PcSel).size() + 1, 20));
  double shown = vb::Val(screen);
  if (!screen.empty() && screen.back() == 'm') shown *= 1e-3;
  if (!screen.empty() && screen.back() == 'u') shown *= 1e-6;
  EXPECT_NEAR(printed, shown, 0.051) << name << " " << screen;
}

TEST_F(QtPrintTest, EachPrintKeyPrintsItsPlotWithTheScreensReadOut) {
  Accept();
  vb::App::SetCommandLine({"C0805C103K5RAC", "C0805C104K5RAC", "C0805C102K5RAC"});
  const auto footer = [](const Printout& p) {
    // The version text ends in a blank, which a text reader drops at the end of a line.
    EXPECT_TRUE(p.Has(lunor::CompanyText + " - " + lunor::VersionText.substr(0, lunor::VersionText.size() - 1)));
    EXPECT_TRUE(p.Has("Frequency (Hz)") || p.Has("Time (Seconds)"));
  };
  const std::vector<PrintStep> steps = {
      {"Z/R", Qt::Key_Z, Qt::ControlModifier, "ZR", Qt::Key_F2, {},
       [&](const Printout& p, const std::vector<std::string>& screen) {
         for (const char* text : {"Impedance and ESR vs. Freq.", "Impedance", "ESR", "(Ohms)",
                                  "Impedance :", "ESR :", "1k", "100M"}) {
           EXPECT_TRUE(p.Has(text)) << text;
         }
         EXPECT_TRUE(p.Has("Freq = " + screen[0]));
         ExpectListed(p, screen[1]);
         ExpectListed(p, screen[2]);
       }},
      {"C/L", Qt::Key_C, Qt::ControlModifier, "CL", Qt::Key_F3, {},
       [&](const Printout& p, const std::vector<std::string>& screen) {
         for (const char* text : {"Capacitance and Inductance vs. Freq.",
                                  "Meas. Capacitance (F)", "Meas. Inductance (H)", "Actual",
                                  "Meas. Cap :", "Act. Cap :"}) {
           EXPECT_TRUE(p.Has(text)) << text;
         }
         EXPECT_TRUE(p.Has("Freq = " + screen[0]));
         ExpectListed(p, screen[1]);
       }},
      {"I/V", Qt::Key_I, Qt::ControlModifier, "IV", Qt::Key_F4, {},
       [&](const Printout& p, const std::vector<std::string>& screen) {
         for (const char* text : {"Max I and V vs. Freq.", "Maximum Current (ARMS)",
                                  "Maximum AC Voltage (VRMS)", "Max. RMS Curr :", "CTT"}) {
           EXPECT_TRUE(p.Has(text)) << text;
         }
         ExpectListed(p, screen[1]);
         ExpectListed(p, screen[2]);
       }},
      {"All Freq", Qt::Key_Z, Qt::ControlModifier, "ZR", Qt::Key_P, Qt::ControlModifier,
       [&](const Printout& p, const std::vector<std::string>& screen) {
         for (const char* text : {"Impedance and ESR vs. Freq.",
                                  "Capacitance and Inductance vs. Freq.", "Max I and V vs. Freq.",
                                  "Max. I assumes all power at singular frequency!"}) {
           EXPECT_TRUE(p.Has(text)) << text;
         }
         ExpectListed(p, screen[1]);
         EXPECT_EQ(p.pageSize, "612 x 792");  // always portrait
       }},
      {"s11", Qt::Key_F11, {}, "S11", Qt::Key_F11, Qt::ShiftModifier,
       [&](const Printout& p, const std::vector<std::string>& screen) {
         for (const char* text : {"S11/S22 Magnitude [db]", "S11/S22 Phase [Deg]",
                                  "Ohm Line]"}) {
           EXPECT_TRUE(p.Has(text)) << text;
         }
         ExpectSValue(p, "S11/S22 Mag:", screen[1]);
         ExpectSValue(p, "S11/S22 Ang:", screen[2]);
       }},
      {"s21", Qt::Key_F12, {}, "S21", Qt::Key_F12, Qt::ShiftModifier,
       [&](const Printout& p, const std::vector<std::string>& screen) {
         for (const char* text : {"S12/S21 Magnitude [db]", "S12/S21 Phase [Deg]"}) {
           EXPECT_TRUE(p.Has(text)) << text;
         }
         ExpectSValue(p, "S12/S21 Mag:", screen[1]);
         ExpectSValue(p, "S12/S21 Ang:", screen[2]);
       }},
      {"dv/dt", Qt::Key_V, Qt::ControlModifier, "Dv", Qt::Key_F6, {},
       [&](const Printout& p, const std::vector<std::string>& screen) {
         EXPECT_TRUE(p.Has("dv (Volts per Ampere)"));
         EXPECT_TRUE(p.Has("Multiple Parts @ 25\xB0" "C with 0VDC"));
         const auto t = static_cast<vb::Integer>(std::floor(lunor::LogAxisIndex(lunor::CursorX)));
         EXPECT_TRUE(p.Has("Time = " + lunor::FormatEngSep(lunor::TimeList(t), "") + "S"));
         // Negative, as the screen's read-out shows it.
         ASSERT_EQ(screen[1].substr(0, 1), "-") << screen[1];
         ExpectListed(p, "-" + lunor::FormatEngSep(lunor::DvCurve(lunor::PcSel, t), "") + "V/A");
       }},
      {"Cap/dt", Qt::Key_U, Qt::ControlModifier, "Dc", Qt::Key_F7, {},
       [&](const Printout& p, const std::vector<std::string>&) {
         EXPECT_TRUE(p.Has("Cap (F)"));
         EXPECT_TRUE(p.Has("Cap ="));
       }},
      {"All Time", Qt::Key_V, Qt::ControlModifier, "Dv", Qt::Key_F8, {},
       [&](const Printout& p, const std::vector<std::string>& screen) {
         EXPECT_TRUE(p.Has("dv (Volts per Ampere)"));
         EXPECT_TRUE(p.Has("Cap (F)"));
         const auto t = static_cast<vb::Integer>(std::floor(lunor::LogAxisIndex(lunor::CursorX)));
         ASSERT_EQ(screen[1].substr(0, 1), "-") << screen[1];
         ExpectListed(p, "-" + lunor::FormatEngSep(lunor::DvCurve(lunor::PcSel, t), "") + "V/A");
         EXPECT_EQ(p.pageSize, "612 x 792");
       }},
      {"Z/R portrait", Qt::Key_Z, Qt::ControlModifier, "ZR", Qt::Key_F2, {},
       [&](const Printout& p, const std::vector<std::string>& screen) {
         EXPECT_TRUE(p.Has("Impedance and ESR vs. Freq."));
         ExpectListed(p, screen[1]);
       },
       false},
  };

  auto screen = std::make_shared<std::vector<std::string>>();
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {
    // The cursor to a third of the way from the right edge, where the mouse puts it.
    const QPoint at = ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, 900, 500).toPoint();
    QTest::mouseMove(WidgetOf(frmGraph().pctPlot), at);
  });
  // The pointer's move arrives through the window system: the first plot is shown once the
  // cursor stands where the mouse put it.
  person.Then("the cursor where the mouse put it",
              [] { return frmGraph().frqLine.X1() > 850 && lunor::CursorX > 850; },
              [&steps] { Key(steps[0].showKey, steps[0].showModifiers); });
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const PrintStep& step = steps[n];
    person.Then(step.name + " on screen",
                [&step] { return NoBox() && lunor::PlotType == step.plotType; },
                [&step, screen] {
                  lunor::PrintLandscape = step.landscape ? vb::True : vb::False;
                  *screen = ReadOut();
                  Key(step.printKey, step.printModifiers);
                });
    person.Then(step.name + " printed",
                [this] { return NoBox() && std::filesystem::exists(pdf_); },
                [this, &step, &steps, n, screen, footer] {
                  const Printout p = Take(step.name);
                  step.check(p, *screen);
                  footer(p);
                  ExpectParts(p);
                  if (step.name != "All Freq" && step.name != "All Time") {
                    EXPECT_EQ(p.pageSize, step.landscape ? "792 x 612" : "612 x 792");
                  }
                  EXPECT_TRUE(NotBlank(p.page)) << step.name;
                  // The screen shows its plot and read-out again.
                  EXPECT_EQ(lunor::PlotType, step.plotType);
                  EXPECT_EQ(ReadOut(), *screen);
                  EXPECT_FALSE(OnScreen(lunor::frmExplain()));
                  if (n + 1 < steps.size()) {
                    Key(steps[n + 1].showKey, steps[n + 1].showModifiers);
                  } else {
                    Key(Qt::Key_X, Qt::ControlModifier);
                  }
                });
  }
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The ripple prints: the combined-currents plot (Shift+F9, portrait) with the screen's table
// and totals at the cursor's rise, then the single-frequency plot (Shift+F1, landscape) with
// the rise of every plotted frequency at the cursor's current, the selected one's as the screen
// reads it.
TEST_F(QtPrintTest, TheRipplePrintKeysPrintTheRipplePlotOnScreen) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "C0805C103K5RAC"});
  auto screen = std::make_shared<std::vector<std::string>>();
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); },
              [] { Key(Qt::Key_F9, Qt::ControlModifier); });
  person.Then("ripple table", [] { return NoBox() && frmGraph().fmeIRip.Visible(); }, [] {
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "50 mA");
    TypeInto(frmGraph().cmbF(1), "1 MHz");
    TypeInto(frmGraph().cmbI(1), "20 mA");
    TypeInto(frmGraph().cmbF(2), "");
  });
  person.Then("two rows", [] { return NoBox() && frmGraph().txtPwr(1).Visible(); },
              [] { Click(frmGraph().cmdContRip); });
  person.Then("combined plot", [] { return NoBox() && lunor::PlotType == "iRipple"; }, [] {
    PointAt(700, 300);  // a rise of 30 °C
  });
  person.Then("combined read-out", [] { return !frmGraph().txtCurrC(0).Text().empty(); },
              [screen] {
                const lunor::frmGraphForm& g = frmGraph();
                *screen = {g.txtCurrC(0).Text(), g.txtCurrP(0).Text(), g.txtCurrC(1).Text(),
                           g.y3mon.Caption(),    g.y5mon.Caption(),    g.monFreq.Caption()};
                lunor::PrintLandscape = vb::False;
                Key(Qt::Key_F9, Qt::ShiftModifier);
              });
  person.Then("combined printed", [this] { return NoBox() && std::filesystem::exists(pdf_); },
              [this, screen] {
                const Printout p = Take("ripple combined");
                const std::vector<std::string>& s = *screen;
                for (const std::string& text :
                     {std::string("Temperature Rise vs. Combined Currents (Multiple Freq.)"),
                      std::string("Current (ARMS)"), std::string("Temperature Rise (\xB0" "C)"),
                      lunor::PN(lunor::PcSel) + " @ 25\xB0" "C with 0VDC", std::string("Freq"),
                      lunor::FormatEngSep(lunor::RipRowFreq(0), " ") + "Hz",
                      lunor::FormatEngSep(lunor::RipRowFreq(1), " ") + "Hz", s[0], s[1], s[2],
                      "Total Power = " + s[3], "Percent Power = " + s[4],
                      "TempRise of " + s[5]}) {
                  EXPECT_TRUE(p.Has(text)) << text << "\n" << p.text;
                }
                EXPECT_EQ(p.pageSize, "612 x 792");
                EXPECT_TRUE(NotBlank(p.page));
                EXPECT_EQ(lunor::PlotType, "iRipple");
                EXPECT_EQ(frmGraph().y3mon.Caption(), s[3]);
                Key(Qt::Key_F1, Qt::ControlModifier);
              });
  auto chosen = std::make_shared<long>(0);
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [chosen] {
    // A frequency whose curve runs past its 13th step, chosen in the legend.
    for (long e = 1; e <= 10 && lunor::RipFreq(e) > 0 && *chosen == 0; ++e) {
      if (lunor::RipTbl(13, e) > 0) *chosen = e;
    }
    ASSERT_GT(*chosen, 0);
    ClickEntry(frmGraph().lstMult, static_cast<int>(*chosen));
  });
  person.Then("frequency chosen", [chosen] { return NoBox() && lunor::RipSel == *chosen; }, [] {
    // Between two steps of the selected frequency's curve.
    const long e = lunor::RipSel;
    const double amps = std::sqrt(static_cast<double>(lunor::RipTbl(12, e)) * lunor::RipTbl(13, e));
    PointAt(lunor::RippleCurrentX(static_cast<vb::Single>(amps)), 500);
  });
  person.Then("ripple read-out", [] { return !frmGraph().monFreq.Caption().empty() &&
                                             frmGraph().monFreq.Caption().back() == 'A'; },
              [screen] {
                *screen = {frmGraph().monFreq.Caption(), frmGraph().y1mon.Caption()};
                lunor::PrintLandscape = vb::True;
                Key(Qt::Key_F1, Qt::ShiftModifier);
              });
  person.Then("ripple printed", [this] { return NoBox() && std::filesystem::exists(pdf_); },
              [this, screen] {
                const Printout p = Take("ripple");
                const std::vector<std::string>& s = *screen;
                for (const std::string& text :
                     {std::string("Temperature Rise vs. Ripple Current (Constant Freq."),
                      std::string("Current (ARMS)"), std::string("+100.0\xB0" "C"),
                      lunor::PN(lunor::PcSel),
                      s[0].substr(0, s[0].size() - 1) + "A(rms) Temp Rise :"}) {
                  EXPECT_TRUE(p.Has(text)) << text << "\n" << p.text;
                }
                // Every frequency on the plot is named with its rise, whatever rows the
                // frequency/current table has ticked.
                int named = 0;
                for (long e = 1; e <= 10 && lunor::RipFreq(e) > 0; ++e, ++named) {
                  const std::string at = "@" + lunor::FormatEngSep(lunor::RipFreq(e), "") + "Hz";
                  EXPECT_TRUE(p.Has(at)) << at << "\n" << p.text;
                }
                EXPECT_GE(named, 8);
                // The selected frequency's rise, as the screen reads it.
                const std::string name =
                    "@" + lunor::FormatEngSep(lunor::RipFreq(lunor::RipSel), "") + "Hz";
                const std::size_t at = p.text.find(name);
                ASSERT_NE(at, std::string::npos) << name << "\n" << p.text;
                EXPECT_NEAR(vb::Val(p.text.substr(at + name.size(), 20)), vb::Val(s[1]), 0.051)
                    << s[1];
                EXPECT_EQ(p.pageSize, "792 x 612");
                EXPECT_TRUE(NotBlank(p.page));
                EXPECT_EQ(lunor::PlotType, "Ripple");
                EXPECT_EQ(frmGraph().y1mon.Caption(), s[1]);
                Key(Qt::Key_X, Qt::ControlModifier);
              });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The single-frequency page says of each frequency what the screen's read-out says of it at the
// same current: a rise within the curve, "<0.1°C" below its first step (the screen's words too),
// and past the +100 °C end of a curve ">100°C" (the screen's " >100"), never the opposite. A
// person picks each frequency in the legend, points at the current and reads the read-out, then
// prints; pdftotext reads each frequency's line. The pointer stands past the end of every curve
// (3.24 A), left of every curve's first step, and, for each frequency, just below its +100 °C.
class QtRipplePageTest : public QtPrintTest {
protected:
  // The ripple frequencies a plot starts with: 1 kHz .. 10 MHz.
  static constexpr long kFrequencies = 9;

  // The page's words for what the screen's read-out shows.
  void ExpectPageSays(const std::string& page, const std::string& screen,
                      const std::string& where) {
    const std::string degC = "\xB0" "C";
    std::string words;
    if (screen == " >100" || screen == ">100" + degC) words = ">100" + degC;
    if (screen == "<0.1" + degC) words = "<0.1" + degC;
    if (screen == " >OvrVlt") words = "Over Volt";
    if (screen == " >OvrTmp") words = "Over Temp";
    if (screen == " >RevVlt") words = "Rev Volt";
    if (!words.empty()) {
      EXPECT_EQ(page, Utf8(words)) << where << ", the screen: " << screen;
      ++seen_[words];
      return;
    }
    ASSERT_GE(screen.size(), 3u) << where;
    ASSERT_EQ(screen.substr(screen.size() - 2), degC) << where << ": " << screen;
    ASSERT_GE(page.size(), 3u) << where << ", the screen: " << screen;
    EXPECT_EQ(page.substr(page.size() - Utf8(degC).size()), Utf8(degC)) << where << ": " << page;
    EXPECT_NEAR(vb::Val(page), vb::Val(screen), 0.051) << where << ": " << page << " / " << screen;
    ++seen_[vb::Val(screen) > 95 ? "a rise near 100" : "a rise"];
  }

  // What the page prints beside frequency entry e (the text after "@<frequency>Hz").
  static std::string PrintedBeside(const std::string& page, long e) {
    const std::string name = "@" + lunor::FormatEngSep(lunor::RipFreq(e), "") + "Hz";
    const std::size_t at = page.find(name);
    if (at == std::string::npos) return "(not printed)";
    // The text up to the line's end, or to the next column the layout puts on the line.
    const std::size_t from = page.find_first_not_of(' ', at + name.size());
    const std::size_t end = std::min(page.find('\n', from), page.find("  ", from));
    return page.substr(from, end - from);
  }

  // Whether the read-out follows the pointer at x on the current axis (0 .. 1400).
  static bool ReadOutAt(double x) {
    return NoBox() && std::fabs(lunor::MouseX - x) < 8 && !frmGraph().monFreq.Caption().empty() &&
           frmGraph().monFreq.Caption().back() == 'A';
  }

  // A road stage: each frequency picked in the legend, the pointer at where(e), the screen's
  // read-out taken; the page printed once at the end, or after each frequency (perFrequency),
  // and each frequency's line held against the screen's read-out of it.
  void Compare(Person& person, const std::string& stage,
               const std::function<double(long)>& where, bool perFrequency) {
    auto screen = std::make_shared<std::vector<std::string>>(kFrequencies + 1);
    for (long e = 1; e <= kFrequencies; ++e) {
      const std::string f = stage + ", frequency " + std::to_string(e);
      person.Then(f + " picked", [] { return NoBox(); },
                  [e] { ClickEntry(frmGraph().lstMult, static_cast<int>(e)); });
      person.Then(f + ": the pointer", [e] { return NoBox() && lunor::RipSel == e; },
                  [e, where] { PointAt(where(e), 500); });
      person.Then(f + ": the read-out", [e, where] { return ReadOutAt(where(e)); },
                  [e, screen, perFrequency] {
                    (*screen)[static_cast<std::size_t>(e)] = frmGraph().y1mon.Caption();
                    if (perFrequency) PrintPage();
                  });
      if (perFrequency) ReadPage(person, f, e, screen);
    }
    if (!perFrequency) {
      person.Then(stage + ": print", [] { return NoBox(); }, [] { PrintPage(); });
      ReadPage(person, stage, 0, screen);
    }
  }

  static void PrintPage() {
    lunor::PrintLandscape = vb::True;
    Key(Qt::Key_F1, Qt::ShiftModifier);
  }

  // The page printed: frequency `only` (0: every one) held against the screen's read-out of it.
  void ReadPage(Person& person, const std::string& stage, long only,
                const std::shared_ptr<std::vector<std::string>>& screen) {
    person.Then(stage + ": printed", [this] { return NoBox() && Printed(); },
                [this, stage, only, screen] {
                  const Printout p = Take(stage);
                  for (long e = 1; e <= kFrequencies; ++e) {
                    if (only != 0 && e != only) continue;
                    ExpectPageSays(PrintedBeside(p.text, e),
                                   (*screen)[static_cast<std::size_t>(e)],
                                   stage + ", frequency " + std::to_string(e));
                  }
                  ++pages_;
                });
  }

  int pages_ = 0;
  std::map<std::string, int> seen_;  // what the pages said, by kind
};

TEST_F(QtRipplePageTest, ThePageSaysOfEveryFrequencyWhatTheScreenSays) {
  Accept();
  vb::App::SetCommandLine({"W610D106M016AT"});
  const auto x = [](double amps) {
    return static_cast<double>(lunor::RippleCurrentX(static_cast<vb::Single>(amps)));
  };
  Person person;
  person.Then("the graph", [] { return OnScreen(frmGraph()) && NoBox(); },
              [] { Key(Qt::Key_F1, Qt::ControlModifier); });
  auto fromTenKilohertz = std::make_shared<int>(0);
  person.Then("the ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; },
              [fromTenKilohertz] {
    for (long e = 1; e <= kFrequencies; ++e) *fromTenKilohertz += lunor::RipFreq(e) >= 1e4f;
    ASSERT_EQ(lunor::RipFreq(kFrequencies + 1), 0);
    ASSERT_GT(lunor::RipFreq(kFrequencies), 0);
    // 3.24 A lies on the axis, past the +100 °C end of the curves from 10 kHz up.
    ASSERT_LT(lunor::RippleCurrentX(3.24f), 1400);
  });
  Compare(person, "past the end", [x](long) { return x(3.24); }, false);
  // The axis' left edge: left of every curve's first step.
  Compare(person, "the low end", [](long) { return 0.0; }, false);
  // Just below +100 °C: between the last two steps of the frequency's own curve (a curve that
  // stops early, just below the step it stops at).
  Compare(person, "just below the end", [x](long e) {
    long last = 0;
    while (last < 42 && lunor::RipTbl(last + 1, e) > 0) ++last;
    if (last < 2) return x(3.24);
    return x(std::sqrt(static_cast<double>(lunor::RipTbl(last - 1, e)) * lunor::RipTbl(last, e)));
  }, true);
  person.Then("the graph, to end", [] { return NoBox(); },
              [] { Key(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(pages_, 2 + kFrequencies);
  // Each edge was met: past the +100 °C end of every curve from 10 kHz on (the lower ones stop
  // earlier, at the voltage limit), left of every curve, just below +100 °C.
  EXPECT_GE(*fromTenKilohertz, 7);
  EXPECT_EQ(seen_[">100\xB0" "C"], *fromTenKilohertz);
  EXPECT_EQ(seen_["<0.1\xB0" "C"], kFrequencies);
  EXPECT_EQ(seen_["a rise near 100"], *fromTenKilohertz);
}

}  // namespace
}  // namespace qttest
