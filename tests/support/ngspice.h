#pragma once
// The circuit simulator as the judge of our netlists: a subcircuit file is placed in a small
// test bench (a 1 A AC current source across its two terminals, so the terminal voltage is the
// impedance) and ngspice runs an AC analysis in batch mode; the impedance it finds at each
// frequency comes back.
#include <complex>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_tool.h"

namespace lunor::testing {

struct SpiceRun {
  bool ok = false;
  std::string log;                        // what ngspice printed
  std::vector<double> freq;               // Hz
  std::vector<std::complex<double>> z;    // ohm
};

// Runs an AC analysis of the subcircuit `name` of the file `netlist`: `sweep` is the analysis
// card's tail, e.g. "lin 1 1e6 1e6" or "dec 20 1e3 1e7". The bench is written in `folder`.
inline SpiceRun RunSpiceAc(const std::string& netlist, const std::string& name,
                           const std::string& sweep, const std::string& folder) {
  const std::string bench = folder + "/bench.cir";
  {
    std::ofstream out(bench, std::ios::binary);
    out << "impedance of " << name << "\n"
        << ".include \"" << netlist << "\"\n"
        << "I1 0 in DC 0 AC 1\n"
        << "X1 in 0 " << name << "\n"
        << ".ac " << sweep << "\n"
        << ".print ac vr(in) vi(in)\n"
        << ".end\n";
  }
  SpiceRun run;
  const ToolResult r = RunTool({"ngspice", "-b", bench}, folder);
  run.log = r.output;
  if (r.exitCode != 0) return run;
  // The table: "index<TAB>frequency<TAB>vr<TAB>vi" after the dashed header lines.
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    int index = 0;
    double f = 0, re = 0, im = 0;
    if (!(fields >> index >> f >> re >> im)) continue;
    run.freq.push_back(f);
    run.z.emplace_back(re, im);
  }
  run.ok = !run.freq.empty() && r.output.find("rror") == std::string::npos;
  return run;
}

}  // namespace lunor::testing
