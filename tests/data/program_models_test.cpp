// A handful of the catalogue's parts calculated by the program's own models: each record is put
// into slot 1 the way the part windows fill a slot from it, the sweep runs, and the curves fall
// in the bands of real parts of that size, dielectric and rating.
#include <cmath>
#include <optional>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "data/catalogue_fixture.h"
#include "data/part_codes_fixture.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/forms/Form.h"
#include "platform/host/HeadlessHost.h"
#include "platform/vb/Format.h"
#include "support/slots.h"

namespace catalogue_test {
namespace {

using namespace lunor;
using lunor::testing::PointAt;

// Four significant digits, as the slot keeps its leakage resistance ("0.000E+00" read back).
vb::Single FourDigits(double v) {
  // Rounds by writing the number out and reading it back: 123456 becomes "1.235E+05" and returns
  // as 123500.
  return static_cast<vb::Single>(vb::Val(vb::Format(v, "0.000E+00")));
}

// The program keeps its slots in globals, so the order of calls matters: SetUp resets them, a Fill
// method writes one record into slot 1, Sweep calculates the curves, and then SRF, ZMin and the
// curve arrays can be read.
class ProgramModels : public ::testing::Test {
protected:
  // The tests with several parts call this again before each band, so that values one part left in
  // slot 1 do not carry over to the next.
  void SetUp() override {
    lunor::testing::CalculationStart();
    BatchMode = vb::True;  // no graph window
    TempC(1) = 25;
    BiasV(1) = 0;
  }
  void TearDown() override { vb::UnloadAll(); }

  const CatalogueSet& Set() const { return CatalogueSet::Program(); }

  // The ceramic record-to-slot rules of the part form.
  void FillCeramic(const CermDataRecord& r, const std::string& diel, const std::string& letter) {
    MinESR(1) = r.MinESRVal;
    ESL(1) = r.ESLVal;
    CapV20(1) = r.CapV20Val;
    CTT(1) = r.CTTVal;
    AuxCapPF(1) = r.AuxCapVal / 2;
    LeadESR(1) = r.LeadESRVal;
    CapCode(1) = std::to_string(r.CapCodeNum);
    // Code 104 gives 10 times ten to the fourth, 100000 pF. The ceramic flag makes a last digit of
    // 8 or 9 a divisor. LeakR below divides by this value, so it must be set first.
    CapPF(1) = static_cast<vb::Single>(CapCodeToValue(std::to_string(r.CapCodeNum), true));
    PN(1) = Trimmed(r.PartType.str());
    VoltLimit(1) = r.RatedVolts;
    RatedV(1) = r.RatedVolts;
    // A chip count of zero still counts as one chip.
    AuxCode(1) = static_cast<vb::Integer>(std::max<int>(1, r.ChipCount));
    std::string rl = r.RLList.str();
    if (rl.find(',') != std::string::npos) {
      UseRL(1) = vb::True;
      std::vector<vb::Single> v;
      std::size_t start = 0;
      for (int k = 0; k < 4; ++k) {
        // The fourth item may have no comma after it: find then gives npos, the count runs past
        // the end, and substr takes the rest. The list must hold four items.
        std::size_t comma = rl.find(',', start);
        v.push_back(static_cast<vb::Single>(vb::Val(rl.substr(start, comma - start))));
        start = comma + 1;
      }
      RL1(1) = v[0];
      RL2(1) = v[1];
      ESL2(1) = v[2];
      ESL3(1) = v[3];
    }
    // Resistance falls with capacitance and is capped at 1e11 ohms: 100000 pF gives 1e10, while
    // 1000 pF would give 1e12 and is cut to the cap.
    LeakR(1) = FourDigits(std::min(1000.0 / CapPF(1) * 1e12, 1e11));
    CapType(1) = "C";
    DielCode(1) = letter;
    Diel(1) = diel;
    MaxTemp(1) = 125;
  }

  // The tantalum / aluminium record-to-slot rules of the part form.
  void FillElectrolytic(const TantDataRecord& r) {
    PN(1) = Trimmed(r.PartNumber.str());
    RatedV(1) = r.RatedVolts;
    VoltLimit(1) = r.RatedVolts;
    // Power20C is scaled from a 20 degree rise to TRise. CTT on the next line is degrees per watt
    // from the same figure, so CasePower times CTT comes back to TRise. Power20C must not be zero.
    CasePower(1) = TRise * r.Power20C / 20;
    CTT(1) = 20 / r.Power20C;
    ESL(1) = r.Esl;
    MinESR(1) = r.MinEsr;
    FreqNodeLo(1) = r.FreqLo;
    FreqNodeHi(1) = r.FreqHi;
    SeriesR(1) = r.SeriesRes;
    NumRC(1) = r.RCStages;
    CapCode(1) = std::to_string(r.CapCodeNum);
    CapPF(1) = static_cast<vb::Single>(CapCodeToValue(std::to_string(r.CapCodeNum), false));
    CapType(1) = PN(1).substr(0, 1);
    RCMultList(1) = r.RCMultText.str();
    // The multipliers are stored backwards: "01,3,1" turns into "1,3,10". LTrim drops the padding
    // that the reversal moves to the front, and the added comma ends the last item like the
    // others.
    std::string text = vb::LTrim(vb::StrReverse(r.RCMultText.str())) + ",";
    // Stages the text does not list keep a multiplier of 1. The loop below writes at most entries
    // 0 to 8.
    for (int k = 0; k <= 9; ++k) RCMult(1, k) = 1;
    for (int k = 0; k < 9 && !text.empty(); ++k) {
      RCMult(1, k) = static_cast<vb::Single>(vb::Val(text.substr(0, text.find(','))));
      text = text.substr(text.find(',') + 1);
    }
    double k = vb::Like(PN(1), "W8[34]*") ? 0.1 : 0.01;
    // Leakage in microamps is microfarads times volts times k, at least 0.5. For 100 uF at 16 V
    // and k = 0.01 that is 16 uA, and LeakR becomes 1e6 ohms.
    double leak = std::max(0.5, CapPF(1) / 1e6 * RatedV(1) * k);
    LeakR(1) = FourDigits(RatedV(1) / leak * 1e6);
    MaxTemp(1) = 125;
    Diel(1) = DielectricFromPN(PN(1));
  }

  // The film record-to-slot rules of the part form (size caption "1812").
  void FillFilm(const FilmDataRecord& r, const std::string& diel) {
    std::string d = r.Description.str();
    // Without a dash, find gives npos and adding 1 wraps to 0, so the whole description is taken.
    PN(1) = Trimmed(d.substr(d.find('-') + 1));
    CapType(1) = "F";
    DielCode(1) = "F";
    Diel(1) = diel;
    MaxTemp(1) = 125;
    CapPF(1) = r.CapacitancePF;
    CapCode(1) = std::to_string(r.CapCodeNum);
    RatedV(1) = r.RatedVolts;
    VoltLimit(1) = r.RatedVolts;
    MinESR(1) = r.MinEsr;
    ESL(1) = r.Inductance;
    CTT(1) = r.ThermCoef;
    FreqNodeLo(1) = r.NodeLow;
    FreqNodeHi(1) = r.NodeHigh;
    AuxCode(1) = 1;
    // The size code is read as a number: "1812" gives 0.4 times 1812, or 724.8 pF.
    AuxCapPF(1) = static_cast<vb::Single>(0.4 * vb::Val(r.SizeCode.str()));
    LeakR(1) = FourDigits(70000.0 / CapPF(1) * 1e12);
  }

  void Sweep(double from, double to) {
    Fstart = static_cast<vb::Single>(from);
    Fstop = static_cast<vb::Single>(to);
    ASSERT_TRUE(CalculateAllPieces());
  }
  // Starts from a value far above real impedances; the loop includes LastPt itself.
  static double ZMin() {
    double z = 1e30;
    for (vb::Integer i = 0; i <= LastPt; ++i) z = std::min<double>(z, ZMag(1, i));
    return z;
  }

  // As a member it outlives TearDown, so the forms are unloaded while the host still exists.
  vb::ScopedHost host_;
};

TEST_F(ProgramModels, CeramicParts) {
  struct Band {
    const char *file, *key;
    int code;
    // Kept as a float so that 6.3f equals a rating held in single precision; the double 6.3 would
    // not.
    float volts;
    const char *diel, *letter;
    // Wide limits such as 0 to 1 or 0 to 1e9 leave a quantity practically open. For 100 nF, 15 to
    // 30 MHz corresponds to about 1.13 down to 0.28 nH.
    double srfLo, srfHi, zLo, zHi, dfLo, dfHi;
  } bands[] = {
      {"Data3.Dat", "C0603", 104, 50, "X7R", "R", 15e6, 30e6, 0.020, 0.080, 0.01, 0.05},
      {"Data0.Dat", "C0805", 106, 6.3f, "X5R", "P", 2e6, 5e6, 0.003, 0.010, 0, 1},
      {"Data2.Dat", "C0603", 102, 50, "C0G", "G", 150e6, 300e6, 0.05, 0.5, 0, 0.001},
      {"Data2.Dat", "C0402", 101, 50, "C0G", "G", 0.8e9, 2e9, 0, 1e9, 0, 1},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(std::string(b.key) + " " + std::to_string(b.code));
    SetUp();
    std::optional<CermDataRecord> rec;
    for (const auto& r : Set().Records<CermDataRecord>(b.file)) {
      if (Trimmed(r.PNKey.str()) == b.key && r.CapCodeNum == b.code && r.RatedVolts == b.volts)
        rec = r;
    }
    ASSERT_TRUE(rec);
    FillCeramic(*rec, b.diel, b.letter);
    Sweep(100, 1e10);
    EXPECT_GE(SRF(1), b.srfLo);
    EXPECT_LE(SRF(1), b.srfHi);
    EXPECT_GE(ZMin(), b.zLo);
    EXPECT_LE(ZMin(), b.zHi);
    double df = DFCurve(1, PointAt(1e3));
    EXPECT_GE(df, b.dfLo);
    EXPECT_LE(df, b.dfHi);
  }
}

TEST_F(ProgramModels, ElectrolyticParts) {
  struct Band {
    // The ? stands at character 9, the tolerance letter, so the band does not depend on the
    // tolerance stocked. If several records match, the last one is used.
    const char* pattern;
    double esrLo, esrHi, srfLo, srfHi;
  } bands[] = {
      {"W610D107?016*", 0.1, 0.3, 0.5e6, 1.5e6},
      {"W830D227?006*", 0.015, 0.045, 0, 1e10},
      {"J358D337?2R5*", 0.006, 0.015, 0, 1e10},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(b.pattern);
    SetUp();
    std::optional<TantDataRecord> rec;
    for (const auto& r : Set().Records<TantDataRecord>("Data1.Dat")) {
      if (vb::Like(Trimmed(r.PartNumber.str()), b.pattern)) rec = r;
    }
    ASSERT_TRUE(rec);
    FillElectrolytic(*rec);
    Sweep(100, 1e8);
    EXPECT_GE(EsrCurve(1, PointAt(1e5)), b.esrLo);
    EXPECT_LE(EsrCurve(1, PointAt(1e5)), b.esrHi);
    EXPECT_GE(SRF(1), b.srfLo);
    EXPECT_LE(SRF(1), b.srfHi);
  }
}

TEST_F(ProgramModels, PenFilmChip) {
  std::optional<FilmDataRecord> rec;
  for (const auto& r : Set().Records<FilmDataRecord>("QBN.Dat")) {
    if (r.SizeCode.str() == "1812" && r.CapCodeNum == 104 && r.RatedVolts == 50) rec = r;
  }
  ASSERT_TRUE(rec);
  FillFilm(*rec, "PEN");
  Sweep(100, 1e9);
  EXPECT_GE(SRF(1), 5e6);
  EXPECT_LE(SRF(1), 15e6);
}

}  // namespace
}  // namespace catalogue_test
