// The export window's field formatters, the values each element box puts into a row, the
// one-slot blocks of delimited and fixed-field files, and the data rows of the Touchstone files.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/files/TextFile.h"
#include "platform/vb/ScientificChars.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kFile = 1;  // the export file, also the Touchstone files

Single Finite(Single value) { return frmAsciiForm::FiniteValue(value); }

// The room a same-space field needs while it is made.
constexpr int kFieldRoom = 4 + kScientificCharsRoom;

// "0.0000E+00" right-aligned in 12 characters at `out`: two blanks before a positive value, one
// before a negative one; returns the end. A finite Single's text is ten characters, eleven with
// a minus sign (its exponent has two digits), so the blanks go in first and nothing is moved.
// A text of any other length would get four blanks before it and keep its last twelve
// characters.
char* SameSpaceChars(char* out, Single value) {
  constexpr std::ptrdiff_t kWidth = 12;
  const Single v = Finite(value);
  const int blanks = v < 0 ? 1 : 2;
  std::fill(out, out + blanks, ' ');
  char* const end = ScientificChars(out + blanks, v, 4);
  if (end - out == kWidth) return end;
  std::string field(4, ' ');
  field.append(out + blanks, end);
  if (field.size() > kWidth) field.erase(0, field.size() - kWidth);
  return std::copy(field.begin(), field.end(), out);
}

void AppendSameSpaceField(std::string& row, Single value) {
  char field[kFieldRoom];
  row.append(field, SameSpaceChars(field, value));
}

std::string SameSpaceField(Single value) {
  std::string field;
  AppendSameSpaceField(field, value);
  return field;
}

// The general text of the value fitted into AsciiFieldLen characters: padded on the right, or
// cut keeping its exponent, or (a long number without exponent) rewritten in exponent form.
std::string FixedField(Single value, bool withPlus) {
  const Long n = std::max<Long>(AsciiFieldLen, 0);
  const std::string s = CStr(Finite(value));
  const Long len = Len(s);
  if (len == n) return s;
  if (len < n) return s + Space(n - len);
  const Long e = InStr(s, "E");
  const Long d = InStr(s, ".");
  if (e >= 1) return Left(s, std::max<Long>(n - 4, 0)) + Mid(s, e);
  if (d > n) {
    const std::string picture = "#.#" + String(std::max<Long>(n - 7, 0), '#') + "E+##";
    return withPlus ? FormatSigned(value, picture) : Format(value, picture);
  }
  return Left(s, n);
}

std::string EmptyFixedField() { return Space(std::max<Long>(AsciiFieldLen, 0)); }

double Sign(Single x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// The print form of a number: a blank (or the minus sign), the general text, a blank.
std::string Printed(Single value) { return PrintForm(Finite(value)); }
std::string Printed(Long value) { return PrintForm(value); }

// The measured capacitance and inductance as the graph's C/L plot shows them: the capacitance
// where the reactance is capacitive, the inductance where it is inductive. The part slots keep
// the inductance in its own curve; the combined slot derives both from its combined reactance.
Single MeasuredCapacitance(Integer p, Integer f) {
  if (p == 0) return XCurve(0, f) < 0 ? CMeasCurve(0, f) : 0.0f;
  return CMeasCurve(p, f) >= 0 ? CMeasCurve(p, f) : 0.0f;
}

std::optional<Single> MeasuredInductance(Integer p, Integer f) {
  if (p == 0) {
    if (XCurve(0, f) > 0) return ReactanceToCL(XCurve(0, f), Freq(f));
    return std::nullopt;
  }
  if (CMeasCurve(p, f) <= 0 && LMeasCurve(p, f) > 0) return LMeasCurve(p, f);
  return std::nullopt;
}

}  // namespace

// =============================================================================================
// Field formatters
// =============================================================================================

void frmAsciiForm::PrintSameSpace(const Single& value) {
  PrintNoNewline(kFile, {SameSpaceField(value)});
}

void frmAsciiForm::PrintSpace(const Single& value) {
  PrintNoNewline(kFile, {FixedField(value, false)});
}

std::string frmAsciiForm::SngSpace(const Single& value) { return FixedField(value, true); }

void frmAsciiForm::PrintNullSpace(Integer n) {
  PrintNoNewline(kFile, {Space(std::max<Long>(n, 0))});
}

std::string frmAsciiForm::SetSpace(const std::string& text) {
  const Long n = std::max<Long>(AsciiFieldLen, 0);
  return vb::Left(text + Space(n), n);
}

void frmAsciiForm::PrintStr(const std::string& text) { PrintNoNewline(kFile, {SetSpace(text)}); }

// No export holds a value that is not finite: a row that would is refused, and the writer
// abandons its file (the file under the name stays as it was).
Single frmAsciiForm::FiniteValue(Single value) {
  if (!std::isfinite(value)) {
    Raise(err::Overflow, "A value that is not finite (" + CStr(value) +
                             ") cannot be written: the model of " + PN(Pc) +
                             " gives one. The file was not written.");
  }
  return value;
}

std::string frmAsciiForm::AddDel(const Single& value) {
  return LineBuf + CStr(Finite(value)) + FieldDelim;
}

void frmAsciiForm::PrintNullDelim() {
  ++FieldCounter;
  PrintNoNewline(kFile, {FieldCounter < ColumnCount ? " " + AsciiDelim.str() : " "});
}

Single frmAsciiForm::PhaseRad(const Single& R, const Single& X) {
  if (R <= 0) return static_cast<Single>(Sign(X) * Pi / 2);
  return static_cast<Single>(std::atan(static_cast<double>(X) / R));
}

Single frmAsciiForm::PhaseDeg(const Single& R, const Single& X) {
  if (R <= 0) return static_cast<Single>(Sign(X) * 90);
  return static_cast<Single>(std::atan(static_cast<double>(X) / R) / Pi * 180);
}

// =============================================================================================
// What every writer of the export shares
// =============================================================================================

std::vector<Integer> frmAsciiForm::ElementColumns(bool timePlot) const {
  std::vector<Integer> columns;
  const Integer last = timePlot ? 1 : 15;
  for (Integer k = 0; k <= last; ++k) {
    if (optEl(k).Value() != vbChecked) continue;
    // A pair gives one column: its second box only when the first is not ticked.
    if ((k == 4 && optEl(3).Value() == vbChecked) || (k == 8 && optEl(7).Value() == vbChecked)) {
      continue;
    }
    columns.push_back(k);
  }
  return columns;
}

std::vector<std::optional<Single>> frmAsciiForm::ElementValues(Integer box, Integer p, Integer f) {
  const Single R = EsrCurve(p, f);
  const Single X = XCurve(p, f);
  switch (box) {
    case 0: return {ZMag(p, f)};
    case 1: return {R};
    case 2: return {X};
    case 3: return {PhaseDeg(R, X)};
    case 4: return {PhaseRad(R, X)};
    case 5: return {MeasuredCapacitance(p, f)};
    case 6: return {CActCurve(p, f)};
    case 7: return {MeasuredInductance(p, f).value_or(0.0f)};
    case 8: return {MeasuredInductance(p, f)};
    case 9: return {ImaxCurve(p, f)};
    case 10: return {VmaxCurve(p, f)};
    case 11: return {S11dBCurve(p, f), S11DegCurve(p, f)};
    case 12: return {S21dBCurve(p, f), S21DegCurve(p, f)};
    case 13: return {BCurve(p, f)};
    case 14: return {GCurve(p, f)};
    case 15:
      // A zero impedance has no finite admittance: the field stays empty.
      if (ZMag(p, f) == 0) return {std::nullopt};
      return {1 / ZMag(p, f)};
    default: return {};
  }
}

Single frmAsciiForm::TimeAt(Integer t) const {
  const Single f = Freq(TimePts - t);
  return f > 0 ? 1 / f : 0.0f;
}

// The pulse response is written with the sign the graph shows it with: the voltage falls by
// that many volts per ampere.
std::optional<Single> frmAsciiForm::TimeValue(Integer box, Integer p, Integer t) const {
  if (box == 0) return -DvCurve(p, t);
  if (box == 1) return CActCurve(p, TimePts - t);
  return std::nullopt;
}

bool frmAsciiForm::TimePlotShown() { return Like(PlotType, "D?"); }

Integer frmAsciiForm::FirstSlot() const { return CombineZ ? 0 : 1; }

bool frmAsciiForm::MarkersTicked() const { return chkHeader(4).Value() > 0; }

void frmAsciiForm::BatchPreset() {
  FieldDelim = AsciiDelim.str();
  LoadingOn();
  for (Integer k = 0; k <= 15; ++k) {
    optEl(k).SetValue((CmdAsciiMask & (Long{1} << k)) > 0 ? vbChecked : vbUnchecked);
  }
  LoadingOff();
  AsciiSRRow = True;
}

// S11 and S21 of the pure resistance at self-resonance, computed in the spare point beyond the
// sweep (601) of the spare slot 11 and put back afterwards, so no shown point changes.
void frmAsciiForm::SelfResonanceSParams(Single R, Single out[4]) const {
  constexpr Integer kSlot = 11;
  constexpr Integer kPoint = 601;
  CurveArray* curves[] = {&S11dBCurve, &S11DegCurve, &S21dBCurve, &S21DegCurve};
  Single saved[4];
  for (int k = 0; k < 4; ++k) saved[k] = (*curves[k])(kSlot, kPoint);
  if (SeriesMode) {
    CalcSParamsSeries(R, 0, kSlot, kPoint);
  } else {
    CalcSParamsShunt(R, 0, kSlot, kPoint);
  }
  for (int k = 0; k < 4; ++k) {
    out[k] = (*curves[k])(kSlot, kPoint);
    (*curves[k])(kSlot, kPoint) = saved[k];
  }
}

// =============================================================================================
// One slot as one block, delimited
// =============================================================================================

void frmAsciiForm::WriteDelimRow(Integer f) {
  const Integer p = Pc;
  std::string row = Printed(Freq(f));
  for (Integer box : ElementColumns(false)) {
    if (TouchstoneMode && box > 4) break;
    for (const std::optional<Single>& value : ElementValues(box, p, f)) {
      row += FieldDelim;
      row += value ? Printed(*value) : std::string(" ");
    }
  }
  PrintLine(kFile, {row});
}

void frmAsciiForm::WriteDelimSelfResonanceRow(Integer f) {
  const Integer p = Pc;
  Single s[4];
  SelfResonanceSParams(ZatSR(p), s);
  const std::string zero = Printed(Long{0});
  std::string row = Printed(SRF(p));
  for (Integer box : ElementColumns(false)) {
    if ((NetListMode || TouchstoneMode) && box > 4) break;
    std::vector<std::string> fields;
    switch (box) {
      case 0:
      case 1: fields = {Printed(ZatSR(p))}; break;
      case 6: fields = {Printed(CActCurve(p, f))}; break;
      case 9: fields = {Printed(ImaxAtSR(p))}; break;
      case 10: fields = {Printed(ImaxAtSR(p) * ZatSR(p))}; break;
      case 11: fields = {Printed(s[0]), Printed(s[1])}; break;
      case 12: fields = {Printed(s[2]), Printed(s[3])}; break;
      case 14:
      case 15: fields = {ZatSR(p) != 0 ? Printed(1 / ZatSR(p)) : std::string(" ")}; break;
      default: fields = {zero}; break;  // reactance, phase, measured C, inductance, B
    }
    for (const std::string& field : fields) row += FieldDelim + field;
  }
  PrintLine(kFile, {row});
}

void frmAsciiForm::DataDelim() {
  if (BatchMode) BatchPreset();
  Boolean srPending = AsciiSRRow;
  const Integer p = Pc;
  const bool markers = MarkersTicked();
  if (markers && !TouchstoneMode) {
    PrintLine(kFile, {"<DATA> " + PN(p) + ", " + Printed(Long{TempC(p)}) + "\xB0" "C ," +
                      Printed(BiasV(p)) + " VDC"});
  }
  if (TimePlotShown()) {
    const std::vector<Integer> columns = ElementColumns(true);
    for (Integer t = 0; t <= TimePts; ++t) {
      // The time is always followed by a separator, also when no value follows it.
      std::string row = Printed(TimeAt(t)) + FieldDelim;
      for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k > 0) row += FieldDelim;
        row += Printed(*TimeValue(columns[k], p, t));
      }
      PrintLine(kFile, {row});
    }
    if (markers) PrintLine(kFile, {"<END>"});
    return;
  }
  const int step = std::max(FreqSkip + 1, 1);
  Single Xp = 0;
  for (int f = 0; f <= LastPt; f += step) {
    const Single X = XCurve(p, f);
    if (f == 0) Xp = X;
    if (srPending && Xp < 0 && X > 0) {
      WriteDelimSelfResonanceRow(static_cast<Integer>(f));
      srPending = False;
    }
    WriteDelimRow(static_cast<Integer>(f));
    Xp = X;
  }
  if (markers && !TouchstoneMode) PrintLine(kFile, {"<END>"});
}

// =============================================================================================
// One slot as one block, fixed fields
// =============================================================================================

void frmAsciiForm::WriteSpaceRow(Integer f) {
  const Integer p = Pc;
  std::string row = FixedField(Freq(f), false);
  for (Integer box : ElementColumns(false)) {
    for (const std::optional<Single>& value : ElementValues(box, p, f)) {
      row += value ? FixedField(*value, false) : EmptyFixedField();
    }
  }
  PrintLine(kFile, {row});
}

void frmAsciiForm::WriteSpaceSelfResonanceRow() {
  const Integer p = Pc;
  Single s[4];
  SelfResonanceSParams(ZatSR(p), s);
  const auto field = [](Single v) { return FixedField(v, false); };
  std::string row = field(SRF(p));
  for (Integer box : ElementColumns(false)) {
    switch (box) {
      case 0:
      case 1: row += field(ZatSR(p)); break;
      case 6:
      case 8:
      case 13: row += EmptyFixedField(); break;
      case 9: row += field(ImaxAtSR(p)); break;
      case 10: row += field(ImaxAtSR(p) * ZatSR(p)); break;
      case 11: row += field(s[0]) + field(s[1]); break;
      case 12: row += field(s[2]) + field(s[3]); break;
      case 14:
      case 15: row += ZatSR(p) != 0 ? field(1 / ZatSR(p)) : EmptyFixedField(); break;
      default: row += field(0); break;  // reactance, phase, measured C, inductance
    }
  }
  PrintLine(kFile, {row});
}

void frmAsciiForm::DataSpace() {
  Boolean srPending = AsciiSRRow;
  const Integer p = Pc;
  const bool markers = MarkersTicked();
  if (markers) {
    PrintLine(kFile, {"<DATA> " + PN(p) + ", " + Printed(Long{TempC(p)}) + "\xB0" "C , " +
                      Printed(BiasV(p)) + " VDC"});
  }
  if (TimePlotShown()) {
    const std::vector<Integer> columns = ElementColumns(true);
    for (Integer t = 0; t <= TimePts; ++t) {
      std::string row = FixedField(TimeAt(t), false);
      for (Integer box : columns) row += FixedField(*TimeValue(box, p, t), false);
      PrintLine(kFile, {row});
    }
  } else {
    // Fixed-field blocks hold every calculated point.
    Single Xp = 0;
    for (Integer f = 0; f <= LastPt; ++f) {
      const Single X = XCurve(p, f);
      if (f == 0) Xp = X;
      if (srPending && Xp < 0 && X > 0) {
        WriteSpaceSelfResonanceRow();
        srPending = False;
      }
      WriteSpaceRow(f);
      Xp = X;
    }
  }
  if (markers) PrintLine(kFile, {"<END>"});
}

// =============================================================================================
// Touchstone rows
// =============================================================================================

void frmAsciiForm::DataS_Parm() {
  const Integer p = PcSel;
  Pc = p;
  for (Integer i = 0; i <= LastPt; ++i) {
    std::string row = Format(Freq(i), "0.0000E+00");
    // S11, S21, S12 (= S21), S22 (= S11): the part is a symmetric two-port.
    for (const CurveArray* curve : {&S11dBCurve, &S11DegCurve, &S21dBCurve, &S21DegCurve,
                                    &S21dBCurve, &S21DegCurve, &S11dBCurve, &S11DegCurve}) {
      AppendSameSpaceField(row, (*curve)(p, i));
    }
    PrintLine(kFile, {row});
  }
}

void frmAsciiForm::DataTouchstone() {
  const Integer p = PcSel;
  Pc = p;
  // Every row is made in one buffer: the rows are many (601 at 100 points per decade).
  char row[3 * kFieldRoom];
  // A batch run writes thousands of files over the same sweep: each frequency's text is kept
  // with the exact value it was made from and made again only for another value.
  static std::vector<std::pair<std::uint32_t, std::string>> frequencyTexts;
  for (Integer i = 0; i <= LastPt; ++i) {
    const Single f = Freq(i);
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const auto at = static_cast<std::size_t>(i);
    if (at >= frequencyTexts.size()) frequencyTexts.resize(at + 1, {~bits, std::string()});
    auto& [keptBits, text] = frequencyTexts[at];
    if (keptBits != bits || text.empty()) {
      char made[kScientificCharsRoom];
      text.assign(made, ScientificChars(made, f, 4));
      keptBits = bits;
    }
    char* end = std::copy(text.begin(), text.end(), row);
    end = SameSpaceChars(end, ZMag(p, i));
    end = SameSpaceChars(end, PhaseDeg(EsrCurve(p, i), XCurve(p, i)));
    PrintTextLine(kFile, std::string_view(row, static_cast<std::size_t>(end - row)));
  }
}

}  // namespace lunor
