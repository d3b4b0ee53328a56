#pragma once
// A part's own file as this program writes it, told by its first lines: a Touchstone file
// (.z1p), an S-parameter file (.s2p) or a netlist file of one part. What a run reads of a file
// under one of its names before it removes the file or names it as kept: whether the program
// wrote it, the part it names, and the condition its model was made at.
#include <string>

#include "batch/RunConditions.h"

namespace lunor {

enum class PartFileKind { Touchstone, SParameter, NetList };

struct PartFileHead {
  bool ours = false;       // its first lines are those this program writes for the kind
  std::string part;        // the part it names: a Touchstone file's "Part No.", a netlist's
                           // subcircuit, an S-parameter file's capacitance (it names no part
                           // number: "100.0nF", the micro sign as "u")
  RunCondition condition;  // the temperature and bias it states (known when ours)
};

// The head of the file at `path` read as a file of `kind`; not ours when it cannot be read or
// its lines are not the program's.
PartFileHead ReadPartFileHead(const std::string& path, PartFileKind kind);

// Whether the part a file names (`named`) is `part`, as the writer names it: the same letters
// and digits, case and other characters aside, a count of pieces after them allowed
// ("C0805C104K5RAC[2]" and, in a Simplis netlist, "C0805C104K5RAC_x2" name C0805C104K5RAC).
// An S-parameter file names its part by its capacitance alone, which is held exactly
// (SParameterFilePart).
bool NamesPart(const std::string& named, const std::string& part);

// What an S-parameter file of slot 1's part names of it: its capacitance, as the header
// writes it.
std::string SParameterFilePart();

}  // namespace lunor
