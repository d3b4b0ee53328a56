// The per-point model equations as functions of values: given the inputs a slot yields, they
// give every curve value the calculation stores, with the rest of the program state wiped; and
// the rules that live in a point (resonance, the 500 Hz AC limit) follow their inputs.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "models/ModelEquations.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Impedance_Sweep.h"
#include "models/calc_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor {
namespace {

using namespace testing;

struct Case {
  const char* name;
  Family family;
  std::function<void()> adjust;  // changes to slot 1 and the conditions
};

// Every value the calculation stores for slot 1 at point i.
struct Stored {
  float zMag, esr, x, rf, cAct, lAct, cMeas, lMeas, df, iMax, vMax;
};

Stored StoredAt(vb::Integer i) {
  return {ZMag(1, i),     EsrCurve(1, i),   XCurve(1, i),    RfCurve(1, i),
          CActCurve(1, i), LActCurve(1, i), CMeasCurve(1, i), LMeasCurve(1, i),
          DFCurve(1, i),  ImaxCurve(1, i),  VmaxCurve(1, i)};
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ModelEquations : public CalcTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ModelEquations, GiveTheStoredCurvesFromTheirInputsAlone) {
  const Case& c = GetParam();
  BatchMode = vb::True;
  Fill(c.family, 1);
  c.adjust();
  ASSERT_TRUE(CalculateAllPieces());
  ASSERT_GT(LastPt, 100);

  std::vector<Stored> stored;
  for (vb::Integer i = 0; i <= LastPt; ++i) stored.push_back(StoredAt(i));
  std::vector<SweepPoint> points;
  int decade = 0;
  sweep::ForEachGridPoint(
      sweep::GridDecades(c.family == Family::Ceramic), [&](int d) { decade = d; },
      [&](vb::Integer i, vb::Single x) { points.push_back({x, Freq(i), DecadeLiesIn(x, decade)}); });
  ASSERT_EQ(points.size(), stored.size());

  Pc = 1;
  const CermInputs cerm = c.family == Family::Ceramic ? CermSlotInputs() : CermInputs{};
  const FilmInputs film = c.family == Family::Film ? FilmSlotInputs() : FilmInputs{};
  const TantInputs tant = c.family == Family::Tantalum ? TantSlotInputs() : TantInputs{};

  // Nothing of the program state but the constant Pi is left.
  const vb::Single pi = Pi;
  ResetProgramState();
  Pi = pi;

  bool pastResonance = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    const ModelPoint v = c.family == Family::Ceramic ? CermPointAt(cerm, points[i], pastResonance)
                          : c.family == Family::Film  ? FilmPointAt(film, points[i])
                                                      : TantPointAt(tant, points[i]);
    const Stored& s = stored[i];
    EXPECT_EQ(v.zMag, s.zMag);
    EXPECT_EQ(v.R, s.esr);
    EXPECT_EQ(v.X, s.x);
    EXPECT_EQ(v.rf, s.rf);
    EXPECT_EQ(v.cAct, s.cAct);
    if (v.lAct) { EXPECT_EQ(*v.lAct, s.lAct); }
    EXPECT_EQ(v.cMeas, s.cMeas);
    EXPECT_EQ(v.lMeas, s.lMeas);
    if (v.df) { EXPECT_EQ(*v.df, s.df); }
    EXPECT_EQ(v.iMax, s.iMax);
    EXPECT_EQ(v.vMax, s.vMax);
    // The ceramic sweep passes the resonance at the first point past point 1 that is not
    // capacitive.
    if (i > 1 && s.x >= 0) pastResonance = true;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, ModelEquations,
    ::testing::Values(
        Case{"Ceramic", Family::Ceramic, [] {}},
        Case{"CeramicHotBiasedWithRLNetworkSourceAndLeads", Family::Ceramic,
             [] {
               TempC(1) = 85;
               CapV20(1) = 50;
               BiasV(1) = 10;
               UseRL(1) = vb::True;
               RL1(1) = 2;
               RL2(1) = 5;
               ESL2(1) = 0.3f;
               ESL3(1) = 0.2f;
               ExtR(1) = 0.005f;
               ExtL(1) = 1e-10f;
               LeadESR(1) = 0.002f;
               PcMultiple(1) = 3;
               ACROn = vb::True;
               ACSrcR(1) = 0.5f;
             }},
        Case{"C0GAboveItsKnee", Family::Ceramic,
             [] {
               Diel(1) = "C0G";
               DielCode(1) = "G";
               CapPF(1) = 100;
               AuxCapPF(1) = 0;
               Fstart = 1e5f;
               Fstop = 1e10f;
             }},
        Case{"Film", Family::Film, [] {}},
        Case{"PaperFilmHotWithSourceAndPieces", Family::Film,
             [] {
               PN(1) = "UEK12.7_104M250";
               Diel(1) = "Paper";
               RatedV(1) = 250;
               TempC(1) = 100;
               BiasV(1) = 40;
               ExtR(1) = 0.01f;
               LeadESR(1) = 0.003f;
               PcMultiple(1) = 2;
               ACROn = vb::True;
               ACSrcR(1) = 1;
             }},
        Case{"Tantalum", Family::Tantalum, [] {}},
        Case{"TantalumColdBiasedWithRLNetworkAndPieces", Family::Tantalum,
             [] {
               TempC(1) = -40;
               BiasV(1) = 5;
               NumRC(1) = 9;
               for (vb::Integer k = 0; k <= 9; ++k) RCMult(1, k) = 1 + 0.1f * k;
               UseRL(1) = vb::True;
               RL1(1) = 0.02f;
               RL2(1) = 0.05f;
               ESL2(1) = 0.5f;
               ESL3(1) = 0.8f;
               ExtL(1) = 2e-10f;
               ExtR(1) = 0.01f;
               PcMultiple(1) = 4;
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With the RL network, once past the resonance the main branch keeps its corner resistance
// R0 (1 + 10^-n) however far the frequency is from the corner.
using CermPoint = CalcTest;

TEST_F(CermPoint, PastTheResonanceTheRLNetworkKeepsTheCornerResistance) {
  CermInputs in;
  in.C = 1e-7;
  in.R0 = 0.01;
  in.n = 1.5;
  in.logF0 = 7;
  in.laws.fill(CapLaw{0, 0, 1});
  in.useRL = true;
  in.esl = 0.5f;
  in.leak = 1e9;
  in.ratedV = 50;
  in.pwrAllowed = 0.2f;
  const vb::Single corner = static_cast<vb::Single>(0.01 * (1 + std::pow(10.0, -1.5)));
  for (const vb::Single x : {7.0f, 8.0f, 9.0f}) {
    const SweepPoint pt{x, static_cast<vb::Single>(std::pow(10.0, x)), static_cast<int>(x)};
    EXPECT_FLOAT_EQ(CermPointAt(in, pt, true).rf, corner) << x;
    if (x != 7.0f) { EXPECT_GT(CermPointAt(in, pt, false).rf, 1.2f * corner) << x; }
  }
}

// From 500 Hz on the film's AC voltage limit is its second value: a bias between the two limits
// allows ripple below 500 Hz and none from 500 Hz on.
using FilmPoint = CalcTest;

TEST_F(FilmPoint, TheACLimitChangesAt500Hz) {
  FilmInputs in;
  in.cFilm = 1e-7;
  in.esr = 0.02f;
  in.nodeHi = 6;
  in.nodeLo = 1;
  in.leak = 1e10;
  in.esl = 2;
  in.pwrAllowed = 0.5f;
  in.vacPeak = 80;
  in.vacPeak500 = 60;
  in.biasV = 70;
  const auto at = [&in](vb::Single f) {
    return FilmPointAt(in, {static_cast<vb::Single>(std::log10(f)), f, 2});
  };
  EXPECT_GT(at(499).iMax, 0);
  EXPECT_EQ(at(500).iMax, 0);
  EXPECT_EQ(at(500).vMax, 0);
}

}  // namespace
}  // namespace lunor
