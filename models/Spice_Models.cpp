#include "models/Spice_Models.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_ModelElements.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kFile = 1;

// Writes FilePath as file 1 with what `write` prints: the file appears only when complete, and
// a failure leaves an earlier file of that name as it was.
template <class Fn>
void WriteFile(Fn write) {
  WriteWholeFile(OutputPath(FilePath), kFile, write);
}

// Touchstone files are ASCII: a comment's degree sign is written "deg" ("degC"), its micro sign
// "u", and any other character outside ASCII "?", so every reader of the format reads it.
std::string AsciiComment(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\xB0') {
      out += "deg";
    } else if (c == '\xB5') {
      out += 'u';
    } else {
      out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
  }
  return out;
}

void Comment(const std::string& line) { PrintLine(kFile, {AsciiComment(line)}); }

void Lines(std::initializer_list<const char*> lines) {
  for (const char* line : lines) PrintLine(kFile, {line});
}

// No file holds the curves of a model no netlist could hold (an element value that is not
// finite, or a resistance or capacitance of the part's own at zero or below, anywhere in the
// sweep), nor a value that is not finite: a model that gives one (values no part has, or a part
// far beyond its temperature range) is refused before the file is opened, naming the file, the
// temperature and the element (and the kind of file, `file`), or the part.
void RequireFinite(Integer p, std::initializer_list<const CurveArray*> curves, const char* file) {
  if (p >= 1 && IsSlotIndex(p)) {
    const ModelValueFault fault = SlotModelFault(p);
    if (!fault.element.empty()) Raise(err::Overflow, ModelRefusalText(FilePath, p, fault, file));
  }
  const auto refuse = [&](const std::string& where) {
    Raise(err::Overflow, "The file " + FilePath + " was not written: the model of " + PN(p) +
                             " gives a value that is not finite " + where + ".");
  };
  for (const Single v : {CapPF(p), ZatSR(p), ESL(p), SRF(p), Z0}) {
    if (!std::isfinite(v)) refuse("in its description");
  }
  for (Integer i = 0; i <= LastPt; ++i) {
    bool finite = std::isfinite(Freq(i));
    for (const CurveArray* curve : curves) finite = finite && std::isfinite((*curve)(p, i));
    if (!finite) refuse("at point " + CStr(i));
  }
}

// Where the sweep did not cross the self-resonance, the resonance values are those of its last
// frequency: the header says where the resonance lies and where its ESR was taken.
// "above 100.0MHz (ESR at 100.0MHz)"; "" for a resonance inside the sweep.
std::string OutsideSweepNote(Integer p) {
  const Resonance place = ResonancePlace(p);
  if (place == Resonance::Inside) return "";
  const std::string f = FormatFrequency(SRF(p), "");
  return std::string(place == Resonance::Above ? "above " : "below ") + f + " (ESR at " + f + ")";
}

// " [x3 Pcs. in ...]" after the condition line when pieces are paralleled.
std::string PiecesNote(Integer p, const char* parallel) {
  if (PcMultiple(p) <= 1) return "";
  return " [x" + CStr(PcMultiple(p)) + " Pcs. in " + parallel + "]";
}

void WriteS2p(bool series) {
  const Integer p = PcSel;
  FilePath = AddBackslash(OutFolder) + S2pFileName(OutName);
  RequireFinite(p, {&S11dBCurve, &S11DegCurve, &S21dBCurve, &S21DegCurve}, "S-parameter file");
  WriteFile([&] {
    PrintLine(kFile, {"! 2-port S-parameter, multiple frequency points"});
    if (series) {
      Lines({"!                   ||",
             "!   +----o S11 o----||----o S22 o----+",
             "!   |               ||               | ",
             "!   Zi    Port 1          Port 2     Zo",
             "!   |                                |",
             "!   +----o S12 o----------o S21 o----+"});
    } else {
      Lines({"!   +----o S11 o----+----o S22 o----+",
             "!   |               |               |",
             "!   Zi   Port 1    ===    Port 2    Zo",
             "!   |               |               |",
             "!   +----o S12 o----+----o S21 o----+"});
    }
    PrintLine(kFile, {"!"});
    Comment("! Zi = Zo = " + CStr(Z0) + " Ohms");
    Comment("! Cap: " + FormatCapacitance(CapPF(p), "") + ", ESR: " +
            FormatResistance(ZatSR(p), "") + ", ESL: " + FormatInductance(ESL(p), "") +
            ", Self-Res: " +
            (SROutsideSweep(p) ? OutsideSweepNote(p) : FormatFrequency(SRF(p), "")));
    Comment("! Temp: " + CStr(TempC(p)) + "\xB0" "C, Bias: " + CStr(BiasV(p)) + "Vdc" +
            PiecesNote(p, "Paralell"));
    PrintLine(kFile, {"# HZ S DB R " + CStr(Z0)});
    PrintLine(kFile, {"!freq         dbS11       angS11      dbS21       angS21      dbS12       "
                      "angS12      dbS22       angS22"});
    frmAscii().DataS_Parm();
  });
}

}  // namespace

std::string S2pFileName(const std::string& name) {
  return name + (Like(name, "*.s2p") ? "" : ".s2p");
}

std::string Z1pFileName(const std::string& name) {
  return name + (Like(UCase(name), "*.Z1P") ? "" : ".z1p");
}

void WriteS2pSeries() { WriteS2p(true); }

void WriteS2pShunt() { WriteS2p(SeriesMode != 0); }

void WriteZ1p() {
  const Integer p = PcSel;
  if (AliasSeries) {
    // The part is published under the alias series code.
    OutName = "W616" + Mid(OutName, 5);
    PN(p) = "W616" + Mid(PN(p), 5);
  }
  FilePath = AddBackslash(OutFolder) + Z1pFileName(OutName);
  RequireFinite(p, {&ZMag, &EsrCurve, &XCurve}, "Touchstone file");
  WriteFile([&] {
    PrintLine(kFile, {"! 1-port Z-parameter file, multiple frequency points"});
    Comment("! Part No.'" + PN(p) + "' Capacitance " + FormatCapacitance(CapPF(p), "") +
            ", ESR " + FormatResistance(ZatSR(p), "") + ", ESL " + FormatInductance(ESL(p), "") +
            (SROutsideSweep(p) ? ", Self-Res " + OutsideSweepNote(p) : ""));
    Comment("! Temperature " + PrintForm(TempC(p)) + "\xB0" "C, Bias @ " + PrintForm(BiasV(p)) +
            "Vdc" + PiecesNote(p, "Parallel"));
    // The rows are in ohms; normalised to a 1-ohm reference every reader takes them as ohms.
    PrintLine(kFile, {"# HZ Z MA R 1"});
    PrintLine(kFile, {"! freq magZ angZ"});
    frmAsciiForm::DataTouchstone();
  });
}

}  // namespace lunor
