// The export window's field formatters and the data rows of the Touchstone files.
#include <algorithm>
#include <cmath>
#include <string>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kFile = 1;  // the export file, also the Touchstone files

// "0.0000E+00" right-aligned in 12 characters: two blanks before a positive value, one before
// a negative one.
std::string SameSpaceField(Single value) {
  return Right("    " + Format(value, "0.0000E+00"), 12);
}

// The general text of the value fitted into AsciiFieldLen characters: padded on the right, or
// cut keeping its exponent, or (a long number without exponent) rewritten in exponent form.
std::string FixedField(Single value, bool withPlus) {
  const Long n = std::max<Long>(AsciiFieldLen, 0);
  const std::string s = CStr(value);
  const Long len = Len(s);
  if (len == n) return s;
  if (len < n) return s + Space(n - len);
  const Long e = InStr(s, "E");
  const Long d = InStr(s, ".");
  if (e >= 1) return Left(s, std::max<Long>(n - 4, 0)) + Mid(s, e);
  if (d > n) {
    const std::string picture =
        std::string(withPlus ? "+#.#" : "#.#") + String(std::max<Long>(n - 7, 0), '#') + "E+##";
    return Format(value, picture);
  }
  return Left(s, n);
}

double Sign(Single x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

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

std::string frmAsciiForm::AddDel(const Single& value) {
  return LineBuf + CStr(value) + FieldDelim;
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

void frmAsciiForm::DataS_Parm() {
  const Integer p = PcSel;
  Pc = p;
  for (Integer i = 0; i <= LastPt; ++i) {
    std::string row = Format(Freq(i), "0.0000E+00");
    // S11, S21, S12 (= S21), S22 (= S11): the part is a symmetric two-port.
    for (const CurveArray* curve : {&S11dBCurve, &S11DegCurve, &S21dBCurve, &S21DegCurve,
                                    &S21dBCurve, &S21DegCurve, &S11dBCurve, &S11DegCurve}) {
      row += SameSpaceField((*curve)(p, i));
    }
    PrintLine(kFile, {row});
  }
}

void frmAsciiForm::DataTouchstone() {
  const Integer p = PcSel;
  Pc = p;
  for (Integer i = 0; i <= LastPt; ++i) {
    PrintLine(kFile, {Format(Freq(i), "0.0000E+00") + SameSpaceField(ZMag(p, i)) +
                          SameSpaceField(PhaseDeg(EsrCurve(p, i), XCurve(p, i)))});
  }
}

}  // namespace lunor
