// The part numbers the tantalum/aluminium window lists are the ones the part-number recognition
// finds again: chosen on the window, then typed, a part fills its slot with the same values.
// The leakage differs by rule only: the window takes the exact current, the recognition rounds
// it (at most a twentieth of a microampere below 10, half a microampere above) and raises it to
// half a microampere.
#include <string>
#include <vector>

#include "support/slots.h"
#include "tant_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

struct Picked {
  std::string pn;
  vb::Single capPF, ratedV, esl, minESR, casePower, leakR;
  std::string diel;
  Integer maxTemp;
};

TEST_F(TantTest, EveryListedPartIsRecognisedFromItsPartNumber) {
  frmTantCaseForm& w = OpenTantalum();
  // The first and the last entry of every list the window offers.
  std::vector<Picked> picked;
  for (Integer series = 0; series < w.lstStyle.ListCount(); ++series) {
    w.lstStyle.UserClickItem(series);
    for (Integer c = 0; c <= w.optCase.UBound(); ++c) {
      if (!w.optCase.Exists(c) || !w.optCase(c).Enabled()) continue;
      w.optCase(c).UserClick();
      for (Integer v = 0; v <= w.TaVolt.UBound(); ++v) {
        if (!w.TaVolt.Exists(v) || !w.TaVolt(v).Enabled()) continue;
        w.TaVolt(v).UserClick();
        const Integer last = static_cast<Integer>(w.lstTaVals.ListCount() - 1);
        for (Integer entry : {Integer{0}, last}) {
          // A command-line run: Done fills slot 1 and opens no window.
          CommandLineSlot();
          for (Integer i = 0; i <= last; ++i) w.lstTaVals.SetSelected(i, i == entry);
          w.cmdDone.SetValue(true);
          picked.push_back({PN(1), CapPF(1), RatedV(1), ESL(1), MinESR(1), CasePower(1),
                            LeakR(1), Diel(1), MaxTemp(1)});
          BatchMode = vb::False;
        }
      }
    }
  }
  ASSERT_GT(picked.size(), 200u);

  for (const Picked& p : picked) {
    SCOPED_TRACE(p.pn);
    CommandLineSlot();
    PN(1) = "";
    CapPF(1) = 0;
    std::string pn = p.pn;
    vb::Boolean removed = vb::False;
    ASSERT_TRUE(ExtractTantAlumPN(pn, removed));
    // The alias series is looked up, and plotted, as the series it stands for.
    const std::string expected = vb::Left(p.pn, 4) == "W616" ? "W610" + vb::Mid(p.pn, 5) : p.pn;
    EXPECT_EQ(PN(1), expected);
    EXPECT_EQ(CapPF(1), p.capPF);
    EXPECT_EQ(RatedV(1), p.ratedV);
    EXPECT_EQ(ESL(1), p.esl);
    EXPECT_EQ(MinESR(1), p.minESR);
    EXPECT_EQ(CasePower(1), p.casePower);
    const double chosen = p.ratedV / p.leakR * 1e6, typed = RatedV(1) / LeakR(1) * 1e6;  // uA
    EXPECT_GE(typed, 0.5 * 0.999);
    if (chosen >= 0.55) {
      const double rounding = chosen >= 10 ? 0.55 : 0.05;
      EXPECT_NEAR(typed, chosen, rounding + 1e-3 * chosen) << "window " << p.leakR;
    }
    EXPECT_EQ(Diel(1), p.diel);
    EXPECT_EQ(MaxTemp(1), p.maxTemp);
  }
  EXPECT_FALSE(frmGraph().Visible()) << "recognised parts open no window in a batch run";
}

}  // namespace
}  // namespace lunor::testing
