// What the graph window shows whole: the cursor read-out of every plot type with the longest
// values its fields take, side by side within the plot's margin, and the ripple table and the
// combined-currents legend filled by a person's entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "plotting/ripple_graph_fixture.h"
#include "support/text_room.h"

namespace lunor::graphtest {
namespace {

using lunor::testing::CutText;
using lunor::testing::CutTexts;

class ReadOutRoomTest : public RippleGraphTest {};

TEST_F(ReadOutRoomTest, EveryReadOutFieldHoldsItsLongestValue) {
  frmGraphForm& g = graph();
  g.mnuMonFreq.SetChecked(true);
  LayOutGraphWindow();  // the window at its design size, its plot in the plot's scale
  StartFrequencyPicture(g.pctPlot);
  const std::string degC = "\xB0" "C";
  const std::string frequency = FormatFrequency(888.888e6f, "");
  const std::string ohms = FormatResistance(888.888e-3f, "");
  const std::string farads = FormatCapacitance(888.888e3f, "");
  const std::string henries = FormatInductance(888.888f, "");
  struct Case {
    const char* type;
    vb::Long mask;
    std::vector<std::pair<vb::Label*, std::string>> shown;
  };
  const Case cases[] = {
      {"ZR", kMonFreq | kMonY1 | kMonY3 | kMonY5 | kMonY6,
       {{&g.monFreq, frequency}, {&g.y1mon, ohms}, {&g.y3mon, ohms},
        {&g.y5mon, "88.888nH ESL"}, {&g.y6mon, "Q " + FormatEngSep(888.888e3f, "")}}},
      {"CL", kMonFreq | kMonY1 | kMonY2 | kMonY3 | kMonY4 | kMonY5 | kMonY6,
       {{&g.monFreq, frequency}, {&g.y1mon, farads}, {&g.y2mon, farads}, {&g.y3mon, henries},
        {&g.y4mon, henries}, {&g.y5mon, vb::Format(8.88888f, "##0.000% DF")},
        {&g.y6mon, "Q " + FormatEngSep(888.888e3f, "")}}},
      {"IV", kMonFreq | kMonY1 | kMonY3 | kMonY5,
       {{&g.monFreq, frequency}, {&g.y1mon, FormatEngSep(888.888e-3f, "") + "A"},
        {&g.y3mon, FormatEngSep(888.888f, "") + "V"},
        {&g.y5mon, FormatEngSep(888.888e-3f, "") + "W (+" + vb::Format(8888.0f, "#,##0") +
                       degC + "/W @+" + vb::Format(88.8f, "##0.0") + degC + ")"}}},
      {"S11", kMonFreq | kMonY1 | kMonY3,
       {{&g.monFreq, frequency}, {&g.y1mon, FormatEngSep(-88.888f, "")},
        {&g.y3mon, vb::CStr(-179.9999f) + "\xB0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PlotType = c.type;
    MonitorMask = c.mask;
    SetMonitorVisible(MonitorMask);
    std::vector<std::pair<vb::Single, vb::Single>> spans;  // left and right of each shown label
    for (const auto& [label, text] : c.shown) {
      label->SetCaption(text);
      EXPECT_TRUE(label->Visible()) << label->Name();
      EXPECT_EQ(CutText(*label), "") << label->Name();
      EXPECT_LE(label->Left() + label->Width(), 1500) << label->Name() << " beyond the picture";
      spans.emplace_back(label->Left(), label->Left() + label->Width());
    }
    for (vb::Label* name : {&g.lblFreq, &g.y1lbl, &g.y2lbl, &g.y3lbl, &g.y4lbl}) {
      if (name->Visible()) spans.emplace_back(name->Left(), name->Left() + name->Width());
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 1; k < spans.size(); ++k) {
      EXPECT_LE(spans[k - 1].second, spans[k].first) << "two read-out fields overlap";
    }
  }
}

// The README's road: 250 mA at 100 kHz and 100 mA at 1 MHz, the table's totals, then the
// combined plot with its legend at the cursor.
TEST_F(ReadOutRoomTest, TheRippleTableAndItsLegendShowTheirTextsWhole) {
  PlotType = "ZR";
  AppPath = "/nonexistent-lunor-folder/";
  graph().mnuMonFreq.SetChecked(true);
  LayOutGraphWindow();
  DrawFrequencyGraph();
  graph().KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask);
  ASSERT_TRUE(graph().fmeIRip.Visible());
  EnterRippleRow(0, "100 kHz", "250 mA");
  EnterRippleRow(1, "1 MHz", "100 mA");
  ASSERT_TRUE(graph().txtTotPwr.Visible());
  graph().lblRipOV.SetVisible(true);  // the note as an over-voltage shows it
  EXPECT_EQ(CutTexts(graph(), true), std::vector<std::string>{});
  // Nothing of the table lies below its buttons or outside its frame.
  const vb::Frame& table = graph().fmeIRip;
  for (vb::Control* c : graph().Controls()) {
    if (c->Container() != &table || !c->Visible()) continue;
    EXPECT_LE(c->Top() + c->Height(), table.Height()) << c->Name();
    if (c != &graph().cmdLoad && c != &graph().cmdSave && c != &graph().cmdContRip &&
        c != &graph().cmdQuitRip) {
      EXPECT_LE(c->Top() + c->Height(), graph().cmdContRip.Top()) << c->Name();
    }
  }

  graph().cmdContRip.UserClick();
  ASSERT_TRUE(graph().fmeCurr.Visible());
  graph().pctPlot.UserMouseMove(0, 0, 700, 500);
  graph().MouseTest();
  ASSERT_FALSE(graph().txtCurrC(0).Text().empty());
  graph().lblOV.SetVisible(true);
  EXPECT_EQ(CutTexts(graph(), true), std::vector<std::string>{});
  for (vb::TextBox& box : graph().txtCurrP) {
    box.SetText(FormatEngSep(888.888e-3f, " ") + "W");
    EXPECT_EQ(CutText(box), "");
  }
  for (vb::TextBox& box : graph().txtCurrC) {
    box.SetText(FormatEngSep(888.888e-3f, " ") + "A");
    EXPECT_EQ(CutText(box), "");
  }
}

}  // namespace
}  // namespace lunor::graphtest
