#pragma once
// Ripple calculations on slot 1: the part's conditions, a sweep written directly (so every test
// knows the ESR and reactance at each grid point), and readers of the ripple table.
#include <cmath>
#include <functional>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "models/Spice_Ripple.h"
#include "models/calc_fixture.h"

namespace lunor::testing {

class RippleTest : public CalcTest {
protected:
  void SetUp() override {
    CalcTest::SetUp();
    Ceramic(1);
    TempRangeHi = 125;
    InitDeltaTList();
    RipMin = 99999;
    RipMax = -9999;
    RipSel = 1;
  }

  // Slot 1's sweep: 1 kHz .. 1 MHz at 10 points per decade (LastPt 30), with the given ESR and
  // reactance at each frequency.
  static void Sweep(const std::function<double(double)>& esr,
                    const std::function<double(double)>& x) {
    PtsPerDecade = 10;
    Fstart = 1e3f;
    Fstop = 1e6f;
    LastPt = 30;
    for (vb::Integer i = 0; i <= LastPt; ++i) {
      Freq(i) = static_cast<vb::Single>(std::pow(10.0, 3 + i / 10.0));
      EsrCurve(1, i) = static_cast<vb::Single>(esr(Freq(i)));
      XCurve(1, i) = static_cast<vb::Single>(x(Freq(i)));
      ZMag(1, i) = static_cast<vb::Single>(std::hypot(EsrCurve(1, i), XCurve(1, i)));
    }
  }
  static void FlatSweep(double esr, double x) {
    Sweep([esr](double) { return esr; }, [x](double) { return x; });
  }

  // Rows 0..46 of column e.
  static std::vector<float> Column(long e) {
    std::vector<float> rows;
    for (long j = 0; j <= 46; ++j) rows.push_back(RipTbl(j, e));
    return rows;
  }
  // The last row of column e (1..42) holding a current; 0 when none does.
  static long LastRow(long e) {
    long last = 0;
    for (long j = 1; j <= 42; ++j) {
      if (RipTbl(j, e) != 0) last = j;
    }
    return last;
  }
  // Marks column e so that a test can see whether it was written.
  static void Mark(long e) {
    for (long j = 0; j <= 46; ++j) RipTbl(j, e) = 7;
  }
};

}  // namespace lunor::testing
