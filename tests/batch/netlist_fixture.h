#pragma once
// The batch window's netlist runs judged by a circuit simulator: a subcircuit of a written file
// (a netlist file or a library) placed in a test bench, ngspice's AC analysis at the model's
// frequency, and the program's own impedance and ESR of that part, made in process as a netlist
// request makes them.
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "models/Spice_Impedance_Calc.h"
#include "support/ngspice.h"

namespace lunor::testing {

// The program's impedance and ESR of a part at its model frequency.
struct ModelPoint {
  double f = 0;
  double z = 0;
  double esr = 0;
};

class NetListRunTest : public BatchTest {
protected:
  // The first `n` part numbers of a catalogue file (file order) that are Like `pattern`.
  std::vector<std::string> FirstParts(const std::string& file, const std::string& pattern,
                                      std::size_t n) const {
    std::vector<std::string> out;
    for (const std::string& pn : FilePartNumbers(file)) {
      if (out.size() < n && vb::Like(pn, pattern)) out.push_back(pn);
    }
    return out;
  }

  // The part as a netlist request loads it ("/N" with these fields) and calculated at its
  // model frequency, the way the runs make the model they write.
  static ModelPoint ProgramPoint(const std::string& requestPN, double hz, int pieces = 1,
                                 const std::string& temperature = "25",
                                 const std::string& bias = "0") {
    NetListMode = vb::True;
    MultiPlotMode = 0;
    CmdNetListExtraction("/N", {requestPN, temperature, bias, vb::CStr(hz), "probe", "",
                                std::to_string(pieces)});
    EXPECT_TRUE(BatchMode) << requestPN << " is not recognised";
    EXPECT_TRUE(CalculateAllPieces());
    const ModelPoint p{Freq(0), ZMag(1, 0), EsrCurve(1, 0)};
    NetListMode = vb::False;
    BatchMode = vb::False;
    return p;
  }

  // The names of the subcircuits a file defines, in file order.
  static std::vector<std::string> Subcircuits(const std::string& path) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(vb::ReadAllText(path))) {
      if (line.rfind(".SUBCKT ", 0) != 0) continue;
      const std::size_t end = line.find(' ', 8);
      names.push_back(line.substr(8, end - 8));
    }
    return names;
  }

  // ngspice, with the file included, finds the program's |Z| and ESR for the subcircuit
  // `name` at the point's frequency, within 1 %.
  void ExpectSpiceMatches(const std::string& file, const std::string& name, const ModelPoint& p) {
    const SpiceRun run = RunSpiceAc(file, name, "lin 1 " + vb::CStr(p.f) + " " + vb::CStr(p.f),
                                    folder_.string());
    ASSERT_TRUE(run.ok) << name << "\n" << run.log;
    ASSERT_EQ(run.z.size(), 1u);
    EXPECT_NEAR(std::abs(run.z[0]) / p.z, 1.0, 0.01) << name << " |Z| at " << p.f << " Hz";
    EXPECT_NEAR(run.z[0].real() / p.esr, 1.0, 0.01) << name << " ESR at " << p.f << " Hz";
  }
};

}  // namespace lunor::testing
