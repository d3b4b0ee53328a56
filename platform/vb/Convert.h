#pragma once
// Numeric conversions and the number <-> text forms the program relies on.
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace vb {

// To integers: nearest, halves to even; out of range raises Overflow (6).
Integer CInt(double x);
Long CLng(double x);
Byte CByte(double x);
// Int: floor; Fix: toward zero (results keep the floating type).
double Int(double x);
double Fix(double x);
// Integer division (operands rounded to integers first, halves to even) and Mod,
// both with the dividend's sign; division by zero raises DivisionByZero (11).
Long IntDiv(double a, double b);
Long Mod(double a, double b);
// To Single: out of float range raises Overflow.
Single CSng(double x);
// CSng/CDbl/CInt of text: the text must be numeric (IsNumeric), else TypeMismatch (13).
Single CSng(std::string_view text);
Double CDbl(std::string_view text);
Integer CInt(std::string_view text);
Long CLng(std::string_view text);

// Number to text, no leading blank. A Single shows at most 7 significant digits, a Double 15,
// trailing fraction zeros dropped; "0.5" and "-0.5" for fractions below one. The exponent form
// ("1E+10", "1.5E-07", "1.234568E+07") is used when the decimal exponent is below -4 or reaches
// the digit count (Single: below 0.0001 or from 1E+07 on; Double: from 1E+15 on).
std::string CStr(Single x);
std::string CStr(Double x);
std::string CStr(Integer x);
std::string CStr(Long x);
std::string CStr(int x);
// Str: as CStr but without the "0" before the point (" .5", "-.5"), and with a leading blank
// for a number that is not negative.
std::string Str(Single x);
std::string Str(Double x);
std::string Str(Integer x);
std::string Str(Long x);
std::string Str(int x);
// The Print # form: Str and one trailing blank (" 5 ", "-2.5 ").
std::string PrintForm(Single x);
std::string PrintForm(Double x);
std::string PrintForm(Long x);
std::string PrintForm(int x);

// Text to number: blanks, tabs and line feeds ignored anywhere in the number (" 1 2 3" is 123),
// a sign, digits, one point, an "E" or "D" exponent (only when a digit follows: "2E" is 2),
// "&H"/"&O" prefixes ("&HFFFF" is -1, as a 16-bit value); stops at the first character that
// does not fit ("2000WVDC" is 2000), 0 when nothing fits. An exponent too large raises Overflow.
Double Val(std::string_view text);
// Whether the whole text (blanks and tabs around it allowed) reads as a number: a sign, digits
// with commas allowed between two digits before the point ("1,000"), one point, an exponent
// with at least one digit; or "&H"/"&O" digits. "", ".", "-" are not numeric.
bool IsNumeric(std::string_view text);

}  // namespace vb
