#pragma once
// Program state as start-up leaves it for a calculation, and slots filled as the part windows
// fill them: one typical part per family, each field open to change by a test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "platform/forms/Form.h"
#include "platform/host/HeadlessHost.h"

namespace lunor::testing {

// A 100 nF X7R 0805 chip, 50 V.
inline void Ceramic(vb::Integer p) {
  PN(p) = "C0805C104K5RAC";
  CapType(p) = "C";
  DielCode(p) = "R";
  Diel(p) = "X7R";
  CapPF(p) = 1e5f;
  AuxCapPF(p) = 1e3f;
  MinESR(p) = 0.01f;
  ESL(p) = 0.5f;
  CTT(p) = 100;
  LeakR(p) = 1e9f;
  MaxTemp(p) = 125;
  RatedV(p) = 50;
  VoltLimit(p) = 50;
  TempC(p) = 25;
}

// A 100 nF PET film, 100 V.
inline void Film(vb::Integer p) {
  PN(p) = "YEXA104K1";
  CapType(p) = "F";
  Diel(p) = "PET";
  CapPF(p) = 1e5f;
  AuxCapPF(p) = 1e3f;
  MinESR(p) = 0.02f;
  ESL(p) = 2;
  CTT(p) = 50;
  LeakR(p) = 1e10f;
  MaxTemp(p) = 125;
  RatedV(p) = 100;
  FreqNodeHi(p) = 6;
  FreqNodeLo(p) = 1;
  TempC(p) = 25;
}

// A 10 µF MnO2 tantalum, 16 V, case power as the part window stores it (TRise / 20 scaled).
inline void Tantalum(vb::Integer p) {
  PN(p) = "W610B106K016";
  CapType(p) = "W";
  Diel(p) = "MnO2";
  CapPF(p) = 1e7f;
  MinESR(p) = 0.05f;
  SeriesR(p) = 0.01f;
  LeakR(p) = 1e7f;
  CasePower(p) = static_cast<vb::Single>(TRise * 0.1 / 20);
  ESL(p) = 2;
  NumRC(p) = 5;
  FreqNodeLo(p) = 3;
  FreqNodeHi(p) = 5;
  MaxTemp(p) = 125;
  RatedV(p) = 16;
  TempC(p) = 25;
}

// The point of the grid nearest to f.
inline vb::Integer PointAt(double f) {
  vb::Integer best = 0;
  for (vb::Integer i = 1; i <= LastPt; ++i) {
    if (std::fabs(std::log10(Freq(i) / f)) < std::fabs(std::log10(Freq(best) / f))) best = i;
  }
  return best;
}

// One slot's curve, points 0..LastPt.
inline std::vector<float> Curve(const CurveArray& c, vb::Integer p) {
  std::vector<float> v;
  for (vb::Integer i = 0; i <= LastPt; ++i) v.push_back(c(p, i));
  return v;
}

enum class Family { Ceramic, Film, Tantalum };

inline void Fill(Family family, vb::Integer p) {
  switch (family) {
    case Family::Ceramic: Ceramic(p); break;
    case Family::Film: Film(p); break;
    case Family::Tantalum: Tantalum(p); break;
  }
}

class CalcTest : public ::testing::Test {
protected:
  void SetUp() override {
    vb::UnloadAll();
    ResetProgramState();
    Pi = static_cast<vb::Single>(4 * std::atan(1.0));
    Z0 = 50;
    TRise = 20;
    DefTempC = 25;
    PtsPerDecade = 50;
    FstartC0GHi = 1000;
    FstopC0GHi = 1e9;
    FstartC0GLo = 1e5;
    FstopC0GLo = 1e10;
    FstartCer = 1000;
    FstopCer = 1e8;
    FstartFilm = 100;
    FstopFilm = 1e7;
    FstartTa = 100;
    FstopTa = 1e7;
    for (vb::Integer p = 0; p <= 10; ++p) PcMultiple(p) = 1;
    PN(0) = "Combined";
    PieceCount = 1;
    Pc = 1;
    PcSel = 1;
  }
  void TearDown() override { vb::UnloadAll(); }

  vb::ScopedHost host_;
};

}  // namespace lunor::testing
