// The curves the models compute from the catalogue's values look like real parts: typical bands
// of self-resonance, impedance minimum, ESR and loss at 25 degC without bias, and typical inputs
// (inductance, thermal transfer, voltage coefficient, rated power) across the families.
#include <cmath>
#include <map>
#include <optional>

#include "data/catalogue_fixture.h"
#include "data/part_codes_fixture.h"
#include "data/gen/ModelCheck.h"

namespace catalogue_test {
namespace {

using lunor::CermDataRecord;
using lunor::FilmDataRecord;
using lunor::TantDataRecord;
namespace cg = lunor::catgen;

// Finds catalogue records for the tests that hold single parts against typical bands. Each lookup
// scans a file in order and returns a copy of the first record that fits, or nullopt, so a test
// must assert the result before it uses it. The record then becomes model inputs through
// FromRecord, and these give either one frequency point or a whole sweep with its resonance and
// impedance minimum. The other tests skip the lookups and check stored fields over whole files.
class ModelBands : public OverCatalogues {
protected:
  // The key is compared without its padding, the code and voltage exactly. If several records
  // share all three, the first in the file counts.
  std::optional<CermDataRecord> Ceramic(const std::string& file, const std::string& key, int code,
                                        float volts) const {
    for (const auto& r : Set().Records<CermDataRecord>(file)) {
      if (Trimmed(r.PNKey.str()) == key && r.CapCodeNum == code && r.RatedVolts == volts) return r;
    }
    return std::nullopt;
  }
  // The pattern follows Like: in "W610D107?016*" the ninth character may be anything and whatever
  // follows 016 is open. The first match in file order is taken.
  std::optional<TantDataRecord> Electrolytic(const std::string& pattern) const {
    for (const auto& r : Set().Records<TantDataRecord>("Data1.Dat")) {
      if (vb::Like(Trimmed(r.PartNumber.str()), pattern)) return r;
    }
    return std::nullopt;
  }
};

struct CeramicBand {
  const char* what;
  const char* file;
  const char* key;
  int code;
  float volts;
  const char* diel;
  double srfLo, srfHi;    // Hz
  double zMinLo, zMinHi;  // ohm (0: not checked)
  double dfLo, dfHi;      // at 1 kHz (both 0: not checked)
};

TEST_P(ModelBands, CeramicPartsResonateAndLoseLikeRealOnes) {
  const CeramicBand bands[] = {
      {"X7R 100 nF 50 V 0603", "Data3.Dat", "C0603", 104, 50, "X7R", 15e6, 30e6, 0.020, 0.080, 0.01,
       0.05},
      {"X5R 10 uF 6.3 V 0805", "Data0.Dat", "C0805", 106, 6.3f, "X5R", 2e6, 5e6, 0.003, 0.010, 0,
       0},
      {"C0G 1 nF 50 V 0603", "Data2.Dat", "C0603", 102, 50, "C0G", 150e6, 300e6, 0.05, 0.5, 0,
       0.001},
      {"C0G 100 pF 50 V 0402", "Data2.Dat", "C0402", 101, 50, "C0G", 0.8e9, 2e9, 0, 0, 0, 0},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(b.what);
    auto rec = Ceramic(b.file, b.key, b.code, b.volts);
    ASSERT_TRUE(rec) << "not in the catalogue";
    auto in = cg::CeramicInputs::FromRecord(*rec, b.diel);
    auto sweep = cg::SweepCeramic(in);
    // A series L and C resonate at 1 / (2 pi sqrt(LC)). For the 100 nF part, 15 to 30 MHz
    // therefore allows about 1.1 down to 0.28 nH.
    EXPECT_GE(sweep.srf, b.srfLo);
    EXPECT_LE(sweep.srf, b.srfHi);
    if (b.zMinHi > 0) {
      EXPECT_GE(sweep.zMin, b.zMinLo);
      EXPECT_LE(sweep.zMin, b.zMinHi);
    }
    // The upper limit alone switches the check on, so the 1 nF C0G part, with limits 0 and 0.001,
    // is still checked from above.
    if (b.dfHi > 0) {
      auto p = cg::CeramicAt(in, 1e3, false);
      // The reactance is negative below resonance, hence the absolute value. For 100 nF at 1 kHz
      // it is about 1592 ohm, so a loss of 0.02 means R near 32 ohm.
      double df = p.R / std::abs(p.X);
      EXPECT_GE(df, b.dfLo);
      EXPECT_LE(df, b.dfHi);
    }
  }
}

TEST_P(ModelBands, X5RLosesAFifthOfItsCapacitanceAtAFewVolts) {
  // This is the 10 uF part whose curve is banded above. Here only its stored CapV20Val is checked,
  // and no curve is computed.
  auto rec = Ceramic("Data0.Dat", "C0805", 106, 6.3f);
  ASSERT_TRUE(rec);
  EXPECT_GE(rec->CapV20Val, 1.5f);
  EXPECT_LE(rec->CapV20Val, 5.0f);
}

TEST_P(ModelBands, ElectrolyticPartsHaveTypicalEsrAndResonance) {
  struct Band {
    const char* what;
    const char* pattern;
    double esrLo, esrHi;  // at 100 kHz
    double srfLo, srfHi;  // 0: not checked
  } bands[] = {
      {"MnO2 tantalum D 100 uF 16 V", "W610D107?016*", 0.1, 0.3, 0.5e6, 1.5e6},
      {"polymer tantalum D 220 uF 6.3 V", "W830D227?006*", 0.015, 0.045, 0, 0},
      {"polymer aluminium D 330 uF 2.5 V", "J358D337?2R5*", 0.006, 0.015, 0, 0},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(b.what);
    auto rec = Electrolytic(b.pattern);
    ASSERT_TRUE(rec) << "not in the catalogue";
    auto in = cg::TantalumInputs::FromRecord(*rec);
    // The ESR is the real part at the single point of 100 kHz, so no sweep is needed. Only the
    // first row goes on to one, since the polymer rows have no resonance band.
    double esr = cg::TantalumAt(in, 1e5).R;
    EXPECT_GE(esr, b.esrLo);
    EXPECT_LE(esr, b.esrHi);
    if (b.srfHi > 0) {
      auto sweep = cg::SweepTantalum(in);
      EXPECT_GE(sweep.srf, b.srfLo);
      EXPECT_LE(sweep.srf, b.srfHi);
    }
  }
}

TEST_P(ModelBands, PenFilmChipResonatesLikeARealOne) {
  std::optional<FilmDataRecord> rec;
  for (const auto& r : Set().Records<FilmDataRecord>("QBN.Dat")) {
    // There is no break, so the last matching record is the one swept, unlike in the lookups
    // above.
    if (r.SizeCode.str() == "1812" && r.CapCodeNum == 104 && r.RatedVolts == 50) rec = r;
  }
  ASSERT_TRUE(rec) << "PEN 100 nF 50 V 1812 not in the catalogue";
  auto sweep = cg::SweepFilm(cg::FilmInputs::FromRecord(*rec, "PEN"));
  EXPECT_GE(sweep.srf, 5e6);
  EXPECT_LE(sweep.srf, 15e6);
}

TEST_P(ModelBands, CeramicInductanceAndThermalTransferFollowTheBody) {
  // Limits of 0 and 1000 leave the thermal value almost free. For the last two bodies the
  // inductance is the check that counts.
  struct Body {
    const char* key;
    double eslLo, eslHi, cttLo, cttHi;
  } bodies[] = {
      {"C0201", 0.25, 0.35, 450, 550}, {"C0603", 0.35, 0.6, 150, 220},
      {"C2225", 1.3, 1.7, 30, 40},     {"C0612", 0.1, 0.4, 0, 1000},  // reverse geometry
      {"CA064", 0.1, 0.6, 0, 1000},                                   // array
  };
  for (const auto& b : bodies) {
    bool found = false;
    for (const char* f : {"Data2.Dat", "Data3.Dat", "Data22.Dat"}) {
      for (const auto& r : Set().Records<CermDataRecord>(f)) {
        if (Trimmed(r.PNKey.str()) != b.key) continue;
        found = true;
        EXPECT_GE(r.ESLVal, b.eslLo) << b.key;
        EXPECT_LE(r.ESLVal, b.eslHi) << b.key;
        EXPECT_GE(r.CTTVal, b.cttLo) << b.key;
        EXPECT_LE(r.CTTVal, b.cttHi) << b.key;
      }
    }
    // Only the "program" catalogue must hold every body. With another parameter a missing body
    // passes, though any record of it that is there has to fit the bands.
    if (GetParam() == "program") {
      EXPECT_TRUE(found) << b.key;
    }
  }
}

TEST_P(ModelBands, OnlyClassTwoDielectricsLoseCapacitanceUnderBias) {
  // Class II files: CapV20 above 1, falling as the capacitance of a style and rating grows.
  for (const char* f :
       {"Data0.Dat", "Data3.Dat", "Data4.Dat", "Data5.Dat", "Data7.Dat", "Data9.Dat", "Data11.Dat",
        "Data14.Dat", "Data15.Dat", "Data16.Dat", "Data17.Dat", "Data22.Dat"}) {
    // Keeps, for each style and rating, the capacitance and CapV20 of the record read last, so the
    // comparison follows the order of the file.
    std::map<std::pair<std::string, float>, std::pair<int, float>> last;  // key, volts -> cap
    for (const auto& r : Set().Records<CermDataRecord>(f)) {
      EXPECT_GT(r.CapV20Val, 1) << r.PartType.str();
      // Parts of several chips are compared by the capacitance of one chip, since the code gives
      // that of the whole part.
      double cap = CapCodeToValue(std::to_string(r.CapCodeNum), true) / r.ChipCount;
      auto k = std::make_pair(r.PNKey.str(), r.RatedVolts);
      auto it = last.find(k);
      // Only a step up in capacitance is compared. With one chip each, code 104 followed by 105
      // goes from 100000 to 1000000 pF, so the second CapV20 may not exceed the first. A step down
      // just becomes the new reference.
      if (it != last.end() && cap > it->second.first) {
        EXPECT_LE(r.CapV20Val, it->second.second) << r.PartType.str();
      }
      last[k] = {static_cast<int>(cap), r.CapV20Val};
    }
  }
  // In these files CapV20 may not exceed 1, the very value that each record of the files above
  // must exceed.
  for (const char* f : {"Data2.Dat", "Data6.Dat", "Data8.Dat", "Data13.Dat", "Data21.Dat"}) {
    for (const auto& r : Set().Records<CermDataRecord>(f)) {
      EXPECT_LE(r.CapV20Val, 1) << r.PartType.str();
    }
  }
}

TEST_P(ModelBands, CeramicValuesStayWithinWhatTheBodyHolds) {
  // The largest value of a commercial size at a rating never exceeds that of the next larger
  // size, and none of the impossible parts is listed.
  const std::vector<std::string> order{"C0201", "C0402", "C0603", "C0805",
                                       "C1206", "C1210", "C1812"};
  for (const char* f : {"Data0.Dat", "Data2.Dat", "Data3.Dat"}) {
    std::map<std::pair<std::string, float>, double> largest;
    for (const auto& r : Set().Records<CermDataRecord>(f)) {
      // A new key starts at 0, so the first record always sets the maximum.
      auto& v = largest[{Trimmed(r.PNKey.str()), r.RatedVolts}];
      v = std::max(v, CapCodeToValue(std::to_string(r.CapCodeNum), true));
      double pf = CapCodeToValue(std::to_string(r.CapCodeNum), true);
      std::string key = Trimmed(r.PNKey.str());
      // The values are in pF: 100e6 is 100 uF and 47e6 is 47 uF.
      EXPECT_FALSE(key == "C0201" && pf >= 100e6) << r.PartType.str();
      EXPECT_FALSE(key == "C0603" && r.RatedVolts >= 100 && pf >= 47e6) << r.PartType.str();
    }
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
      for (const auto& [k, v] : largest) {
        if (k.first != order[i]) continue;
        // Sizes are compared at the same rating only, such as C0402 at 50 V with C0603 at 50 V. If
        // the next size lacks that rating, the pair is passed over and no larger size is tried
        // instead.
        auto next = largest.find({order[i + 1], k.second});
        if (next != largest.end()) {
          EXPECT_LE(v, next->second) << f << " " << k.first << " " << k.second;
        }
      }
    }
  }
}

TEST_P(ModelBands, ElectrolyticAndFilmInputsAreTypical) {
  for (const auto& r : Set().Records<TantDataRecord>("Data1.Dat")) {
    EXPECT_GE(r.Esl, 1.5f) << r.PartNumber.str();
    EXPECT_LE(r.Esl, 2.5f) << r.PartNumber.str();
    std::string style = r.StyleCode.str();
    bool molded = vb::Like(style, "W61[0249]*") || vb::Like(style, "W8[34]*");
    // The fifth character of the style is the case letter, as the D in W610D. Only molded cases A
    // and X have a power band: 0.065 to 0.085 and 0.25 to 0.29.
    if (molded && style[4] == 'A') {
      EXPECT_NEAR(r.Power20C, 0.075, 0.01);
    }
    if (molded && style[4] == 'X') {
      EXPECT_NEAR(r.Power20C, 0.27, 0.02);
    }
  }
  for (const char* f : {"DataA.Dat", "DataB.Dat", "DataC.Dat", "DataD.Dat", "QBT.Dat", "QBN.Dat"}) {
    for (const auto& r : Set().Records<FilmDataRecord>(f)) {
      EXPECT_GE(r.Inductance, 2.0f) << r.Description.str();
      EXPECT_LE(r.Inductance, 10.0f) << r.Description.str();
    }
  }
}

// Over the small fixture set, every part's curve is that of a capacitor: capacitive at low
// frequency, resonating, its impedance minimum well below its impedance at 100 Hz.
TEST(ModelCurves, EveryFixturePartResonates) {
  const auto& set = CatalogueSet::Fixture();
  auto check = [](const cg::Sweep& s, const std::string& pn) {
    EXPECT_GT(s.srf, 1e3) << pn;
    // Large capacitors come closest to this limit, as their impedance is already low at 100 Hz:
    // 330 uF has about 4.8 ohm there, so its minimum must lie below 1.6 ohm.
    EXPECT_LT(s.zMin, std::hypot(s.points[0].R, s.points[0].X) / 3) << pn;
    EXPECT_LT(s.points.front().X, 0) << pn;
  };
  // One dielectric is used for all records of a file. A file that is not in this map is not swept,
  // so a new fixture file needs an entry.
  static const std::map<std::string, std::string> dielOfFile{
      {"Data0.Dat", "X5R"},  {"Data2.Dat", "C0G"},  {"Data3.Dat", "X7R"},  {"Data4.Dat", "Y5V"},
      {"Data5.Dat", "Z5U"},  {"Data13.Dat", "C0G"}, {"Data14.Dat", "X7R"}, {"Data15.Dat", "X8L"},
      {"Data16.Dat", "X8R"}, {"Data17.Dat", "X7R"}, {"Data21.Dat", "C0G"}, {"Data22.Dat", "X7R"}};
  for (const auto& [file, diel] : dielOfFile) {
    for (const auto& r : set.Records<CermDataRecord>(file)) {
      check(cg::SweepCeramic(cg::CeramicInputs::FromRecord(r, diel)), r.PartType.str());
    }
  }
  for (const auto& r : set.Records<TantDataRecord>("Data1.Dat")) {
    check(cg::SweepTantalum(cg::TantalumInputs::FromRecord(r)), r.PartNumber.str());
  }
  // The film files get their dielectric the same way. The map is a temporary, which the loop keeps
  // alive until it ends.
  for (const auto& [file, diel] : std::map<std::string, std::string>{{"DataA.Dat", "PEN"},
                                                                     {"DataC.Dat", "Paper"},
                                                                     {"DataD.Dat", "PET"},
                                                                     {"QBN.Dat", "PEN"}}) {
    for (const auto& r : set.Records<FilmDataRecord>(file)) {
      check(cg::SweepFilm(cg::FilmInputs::FromRecord(r, diel)), r.Description.str());
    }
  }
}

CATALOGUE_TEST_SUITE(ModelBands);

}  // namespace
}  // namespace catalogue_test
