// The cursor read-out shows the point under the cursor as the plot on screen has it, after
// every command that draws the plot again: a new load, another frequency range, the other
// S-parameter mode, edited model parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/Spice_Qov_VB.h"
#include "graph/frmFreqRange.h"
#include "modelview/frmParm.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Plots.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

using vb::Integer;

class CursorReadOutTest : public GraphTest {
protected:
  void SetUp() override {
    GraphTest::SetUp();
    CeramicSlots(1);
    graph().mnuMonFreq.SetChecked(true);
    GraphLoad();
  }

  // The point the cursor stands on: its place on the axis, to the nearest sweep point.
  static Integer CursorPoint() {
    return static_cast<Integer>(std::nearbyint(CursorX / 1400 * LastPt));
  }

  // The cursor moved by the keys (ten points right, Ctrl), which read the point out at once.
  void CursorRight() { graph().KeyDown(nullptr, vb::vbKeyRight, vb::vbCtrlMask); }

  // What the read-out must show at the cursor, plot type by plot type; empty when it does.
  std::string Stale() {
    frmGraphForm& g = graph();
    const Integer p = PcSel;
    const Integer i = CursorPoint();
    std::string faults;
    const auto expect = [&faults](const vb::Label& label, const std::string& text) {
      if (label.Caption() != text) {
        faults += label.Name() + " \"" + label.Caption() + "\", not \"" + text + "\"; ";
      }
    };
    expect(g.monFreq, FormatFrequency(Freq(i), ""));
    if (PlotType == "ZR") {
      expect(g.y1mon, FormatResistance(ZMag(p, i), ""));
      expect(g.y3mon, FormatResistance(EsrCurve(p, i), ""));
      expect(g.y5mon, vb::Format(ESL(p) / PcMultiple(p), "0.###") + "nH ESL");
      if (!g.y5mon.Visible()) faults += "y5mon hidden; ";
    } else if (PlotType == "S11" || PlotType == "S21") {
      const bool s11 = PlotType == "S11";
      expect(g.y1mon, FormatEngSep(s11 ? S11dBCurve(p, i) : S21dBCurve(p, i), ""));
      expect(g.y3mon, vb::CStr(s11 ? S11DegCurve(p, i) : S21DegCurve(p, i)) + "\xB0");
    }
    return faults;
  }
};

TEST_F(CursorReadOutTest, TheReadOutFollowsEveryRedrawOfThePlot) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a graph load", [] {}},
      {"another frequency range",
       [this] {
         CursorRight();
         host_.OnModal("frmFreqRange", [](vb::Form& form) {
           auto& range = static_cast<frmFreqRangeForm&>(form);
           range.LowF(2).UserClick();
           range.HiF(4).UserClick();
           range.cmdReturn.UserClick();
         });
         graph().mnuFreqRnge.UserClick();
       }},
      {"edited parameters",
       [this] {
         CursorRight();
         graph().mnuChangeParams.UserClick();
         frmParm().txtParm(4).SetFocus();
         frmParm().txtParm(4).UserSetText("0.75");  // the ESL
         frmParm().cmdOk.UserClick();
       }},
      {"the other S-parameter mode",
       [this] {
         CursorRight();
         graph().KeyDown(nullptr, vb::vbKeyF11, 0);  // S11
         graph().KeyDown(nullptr, vb::vbKeyO, vb::vbCtrlMask);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(PlotType == "ZR" || PlotType == "S11", true) << PlotType;
    EXPECT_EQ(Stale(), "");
  }
}

}  // namespace
}  // namespace lunor::graphtest
