#pragma once
// The program's equivalent-circuit models evaluated point by point at 25 degC, without DC bias,
// one piece and nothing added by the user. The catalogue is written so that these curves look
// like real parts; the generator uses them to settle the electrolytic values, the tests to check
// every family against typical bands. They follow the model equations as the program computes
// them, written out here on their own so that the catalogue does not depend on the program.
#include <string>
#include <vector>

#include "core/DataRecords.h"

namespace lunor::catgen {

struct ZPoint {
  double f = 0;  // Hz
  double R = 0;  // ohm
  double X = 0;  // ohm
  double C = 0;  // the model's actual capacitance, F
};

// Values of a ceramic slot as the part form fills it from a record.
struct CeramicInputs {
  double capPF = 0, auxCapPF = 0, minESR = 0, esl = 0, capV20 = 0, leakR = 0, leadESR = 0;
  bool useRL = false;
  double rl1 = 0, rl2 = 0, esl2 = 0, esl3 = 0;
  std::string diel;  // "C0G", "X7R", ... as the slot's dielectric name
  static CeramicInputs FromRecord(const CermDataRecord& rec, const std::string& diel);
};

// The resistance corner F0 and slope n of the ceramic ESR law for a resonance fr.
void CeramicCorner(const std::string& diel, double fr, double capV20, double& f0, double& n);
// The ceramic capacitance factor against frequency (the coefficient sets).
double CeramicCapFactor(const std::string& diel, double capPF, double f);
ZPoint CeramicAt(const CeramicInputs& in, double f, bool pastResonance);

// Tantalum / aluminium slot values from a record (the ladder multipliers decoded).
struct TantalumInputs {
  double capPF = 0, minEsr = 0, freqLo = 0, freqHi = 0, ratedV = 0, seriesR = 0, esl = 0;
  double leakR = 0;
  int stages = 3;
  std::vector<double> mult;
  bool polymer = false;
  static TantalumInputs FromRecord(const TantDataRecord& rec);
};
ZPoint TantalumAt(const TantalumInputs& in, double f);

// Film slot values from a record.
struct FilmInputs {
  double capPF = 0, auxCapPF = 0, minEsr = 0, nodeLow = 0, nodeHigh = 0, esl = 0, leakR = 0;
  double dk = 0;
  std::string diel;  // "PEN", "PET", "PPS" or "Paper"
  static FilmInputs FromRecord(const FilmDataRecord& rec, const std::string& diel);
};
ZPoint FilmAt(const FilmInputs& in, double f);

// A sweep from 100 Hz to 10 GHz, 200 points per decade. The ceramic RL law changes once the
// reactance has crossed zero, as the program's sweep does after it captures the resonance.
struct Sweep {
  std::vector<ZPoint> points;
  double srf = 0;   // first crossing of the reactance from negative to zero or above, Hz
  double zMin = 0;  // smallest impedance magnitude, ohm
};
Sweep SweepCeramic(const CeramicInputs& in);
Sweep SweepTantalum(const TantalumInputs& in);
Sweep SweepFilm(const FilmInputs& in);

}  // namespace lunor::catgen
