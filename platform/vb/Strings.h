#pragma once
// String functions: 1-based positions, single-byte Windows-1252 text (one byte, one character).
// A negative count or a start below 1 raises InvalidCall (5).
#include <string>
#include <string_view>

#include "platform/vb/Types.h"

namespace vb {

Long Len(std::string_view s);
std::string Left(std::string_view s, Long n);
std::string Right(std::string_view s, Long n);
// Mid(s, start) and Mid(s, start, length): start counts from 1; start past the end gives "".
std::string Mid(std::string_view s, Long start);
std::string Mid(std::string_view s, Long start, Long length);
// The Mid statement: overwrites characters of s from start, never changing its length (a start
// past the end raises InvalidCall).
void MidAssign(std::string& s, Long start, std::string_view replacement, Long length = -1);
// InStr: 1-based position of find in s from start, 0 when absent; "" is found at start;
// an empty s or a start past its end gives 0. InStrRev: the match lies within s's first
// `start` characters (-1: all of s).
Long InStr(std::string_view s, std::string_view find);
Long InStr(Long start, std::string_view s, std::string_view find);
Long InStrRev(std::string_view s, std::string_view find, Long start = -1);
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);  // Windows-1252 letters included ("é" -> "É")
std::string LCase(std::string_view s);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::string Space(Long n);
std::string String(Long n, char c);
std::string Chr(Long code);  // 0..255
Integer Asc(std::string_view s);  // first byte 0..255; "" raises InvalidCall
std::string StrReverse(std::string_view s);
// StrComp with binary (ordinal) comparison: -1, 0, 1.
Integer StrComp(std::string_view a, std::string_view b);

// Windows-1252 <-> UTF-8, for the edges that speak Unicode (the window face, a terminal).
std::string ToUtf8(std::string_view cp1252);
std::string FromUtf8(std::string_view utf8);  // characters outside Windows-1252 become "?"

}  // namespace vb
