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

// Number to text. A Single shows at most 7 significant digits, a Double 15; no leading blank;
// ".5" and "-.5" for fractions below one; exponent form "1E+10", "1.5E-07" outside 1e-5..1e15.
std::string CStr(Single x);
std::string CStr(Double x);
std::string CStr(Integer x);
std::string CStr(Long x);
std::string CStr(int x);
// Str: as CStr with a leading blank for a number that is not negative.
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

// Text to number: leading blanks, tabs and line feeds ignored, blanks inside the number too,
// "&H"/"&O" prefixes, "E" or "D" exponent, stops at the first character that does not fit,
// 0 when nothing fits.
Double Val(std::string_view text);
// Whether the whole text (blanks around it allowed) reads as a number.
bool IsNumeric(std::string_view text);

}  // namespace vb
