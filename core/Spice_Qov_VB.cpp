/*
 * Rounds and converts numbers, cuts text fields apart, writes values with engineering prefixes and
 * decodes capacitor part numbers. The formatters share one path: pick a decade or band for the
 * value, scale it by that power of ten, then render it with a picture and unit. Text cutters with
 * a remove flag consume their source, so repeated calls walk along it. Results can also depend on
 * shared state: CapCodeToValue and the marker functions look at slot PcSel, BiasRatioFactor and
 * PrintLegendLine at slot Pc. FlagListMarkers collects bits in MarkerBits that MarkerLegend later
 * turns into text, so the flagging has to come first.
 */
#include "core/Spice_Qov_VB.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/canvas/Printer.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";
constexpr double kHuge = std::numeric_limits<double>::infinity();

bool IsSet(Boolean flag) { return flag != 0; }

// 10^e in double precision.
double TenTo(double e) { return std::pow(10.0, e); }

// The whole number nearest to x (halves to even) plus 1 when x has a fraction; kept in double
// so that a value outside the 16-bit range does not overflow.
double RoundUpWhole(Single x) {
  // The fraction test looks at x itself, not at the rounded r, so 2.3 gives 2 + 1 = 3 and 2.7
  // gives 3 + 1 = 4, while a whole 2 stays 2.
  double r = std::nearbyint(static_cast<double>(x));
  if (FracPart(x) > 0) r += 1;
  return r;
}

// The text before the first c (the whole text when there is none); with remove, src keeps
// what follows c, or becomes empty when there is no c.
std::string CutAtChar(std::string& src, char c, Boolean remove) {
  // A missing c makes p npos, which substr reads as "to the end", so head is then the whole text.
  // It is copied before src is overwritten.
  const std::size_t p = src.find(c);
  std::string head = src.substr(0, p);
  if (IsSet(remove)) src = p == std::string::npos ? "" : src.substr(p + 1);
  return head;
}

}  // namespace

// =============================================================================================
// Numbers
// =============================================================================================

Double LeadingNumber(std::string_view text) {
  // Only blanks, digits, signs, points and exponent letters can belong to a number; cutting the
  // text at anything else keeps Val from reading prefixes like "&H" or skipping tabs.
  std::size_t end = text.find_first_not_of("0123456789+-.EeDd ");
  // For "4.7 uF" the cut falls at "u" and Val sees "4.7 ". When nothing foreign is found, end is
  // npos and the whole text is read.
  return Val(text.substr(0, end));
}

// Zero, negative and not-a-number input give 0 instead of an infinity or an error, so callers can
// pass any value. The result 0 therefore does not prove that x was 1.
Single Log10(Single x) {
  if (x > 0) return static_cast<Single>(std::log(static_cast<double>(x)) / std::log(10.0));
  return 0;
}

// The exponent is clamped to -37..37, which keeps the result finite and above zero in single
// precision. Negative exponents are taken as the reciprocal of a positive power.
Single Pow10(Single x) {
  if (x > 37) return 1e37f;
  if (x > 0) return static_cast<Single>(TenTo(x));
  if (x >= -37) return static_cast<Single>(1.0 / TenTo(-static_cast<double>(x)));
  return 1e-37f;  // also for a value that is not a number
}

// Rounds to n decimals; a negative n rounds to tens, hundreds and so on. The fraction must exceed
// one half to go up, so with n = 0 the value 2.5 becomes 2 and -2.5 becomes -3.
Single RoundSng(Single x, Integer n) {
  if (x == 0) return 0;
  // The digits of x and the shift n together estimate how large the scaled number can get. Past 32
  // the work moves to RoundDbl, because y is a Single and could overflow: 1e30 with n = 3 gives m
  // = 33.
  Single m = std::fabs(Log10(x)) + static_cast<Single>(std::abs(n));
  if (m > 32) return static_cast<Single>(RoundDbl(x, n));
  double scale = TenTo(n);
  Single y = static_cast<Single>(x * scale);
  Single f = FracPart(y);
  double whole = std::floor(static_cast<double>(y));
  if (f > 0.5f) whole += 1;
  return static_cast<Single>(whole / scale);
}

// Follows the same rule as RoundSng, floor and then up only above one half, but keeps the scaled
// value in double precision.
Double RoundDbl(Double x, Integer n) {
  if (x == 0) return 0;
  // The magnitude of x decides, also for a negative x.
  double m = std::fabs(std::log10(std::fabs(x))) + std::abs(n);
  // Beyond this combined magnitude the result is 0, not x unchanged, so very large numbers are
  // lost here as well as very small ones.
  if (m > 128) return 0;
  double scale = TenTo(n);
  double y = x * scale;
  double whole = std::floor(y);
  if (y - whole > 0.5) whole += 1;
  return whole / scale;
}

// Measured from the floor, so the result is not negative for negative input either: -2.25 gives
// -2.25 + 3 = 0.75.
Single FracPart(Single x) { return x - static_cast<Single>(std::floor(x)); }

// CInt decides what happens when the rounded value does not fit the Integer; RoundUpWhole itself
// can return larger numbers.
Integer RoundUpInt(Single x) { return CInt(RoundUpWhole(x)); }

// The angle is in radians. A zero real part is handled first because the quotient im / re would
// divide by zero.
Single PhaseAngle(Single re, Single im) {
  if (re == 0) return im > 0 ? Pi / 2 : -Pi / 2;
  double a = std::atan(static_cast<double>(im / re));
  // atan covers only the right half plane, so the left half is turned by Pi. For re = -1 and im =
  // -1 this gives Pi/4 + Pi = 5Pi/4; the result is not folded back to -3Pi/4.
  if (re < 0) a += Pi;
  return static_cast<Single>(a);
}

// Folds an angle in degrees into -180..180 in place; both ends stay as they are. Beyond 360 the
// fraction is dropped: 725.4 is rounded to 725 and leaves 5.
void WrapAngle180(Single& angle) {
  if (std::fabs(angle) > 360) {
    // Rounded in double precision so that no angle can overflow an integer.
    angle = static_cast<Single>(std::fmod(std::nearbyint(static_cast<double>(angle)), 360.0));
  }
  // One turn is enough here because the magnitude is at most 360 by now: 270 becomes -90 and -270
  // becomes 90.
  if (angle > 180) {
    angle -= 360;
  } else if (angle < -180) {
    angle += 360;
  }
}

// For a positive ratio r this works out to 10 / (12.5 r) = 0.8 / r, within the clamps of Pow10; at
// r = 1 it is 0.8. A ratio of zero or less gives 10, because Log10 then returns 0.
Single BiasRatioFactor() {
  Single r = BiasV(Pc) / CapV20(Pc);
  Single t = 12.5f * r;
  return Pow10(1 - Log10(t));
}

// tol is an absolute distance and both limits count as inside. The limits are formed in double
// precision and then rounded to Single, so that they are compared at the precision of a.
Boolean WithinTolerance(Single a, Single b, Single tol) {
  Single hi = static_cast<Single>(static_cast<double>(b) + tol);
  Single lo = static_cast<Single>(static_cast<double>(b) - tol);
  return CBool(lo <= a && a <= hi);
}

// Bit numbers outside 0..30 read as False without being shifted, which keeps the shift off the
// sign bit of a 32-bit Long.
Boolean BitIsSet(Long mask, Integer bit) {
  if (bit < 0 || bit > 30) return False;
  return CBool((mask & (Long{1} << bit)) != 0);
}

// The sum is formed in double so that the step itself cannot overflow; the range check is left to
// CInt.
Integer IncInt(Integer x) { return CInt(static_cast<double>(x) + 1); }
Integer DecInt(Integer x) { return CInt(static_cast<double>(x) - 1); }

void SwapInt(Integer& a, Integer& b) { std::swap(a, b); }
void SwapSng(Single& a, Single& b) { std::swap(a, b); }

// Turns a time into a position counted in computed points, PtsPerDecade for each decade. The
// number of decades k between TimeDecade and TimeDecades decides which anchor is point 0; times
// below that anchor give 0.
Single LogAxisIndex(Single t) {
  const double p = PtsPerDecade;
  const int k = TimeDecades - TimeDecade;
  // Log10 of t over an anchor of the axis (1.4, 14 or 140).
  auto decadeOf = [t](double anchor) { return Log10(static_cast<Single>(t / anchor)); };
  double pos = 0;
  if (k <= 0) {
    if (t >= 140) pos = p * decadeOf(140);
  } else if (k == 1) {
    // The larger anchors are tested first, and the branches meet at them. With p = 100 and k = 1,
    // t = 14 gives 0, t = 140 gives 100 and t = 1400 gives 100 * (1 + 1) = 200.
    if (t >= 140) {
      pos = p * (1 + decadeOf(140));
    } else if (t >= 14) {
      pos = p * decadeOf(14);
    }
  } else {
    if (t >= 140) {
      pos = p * (k + decadeOf(140));
    } else if (t >= 14) {
      pos = p * (k - 1 + decadeOf(14));
    } else if (t >= 1.4f) {
      // With k = 2 this anchor is point 0. For each further decade the whole scale moves up by p
      // points, so the three branches keep joining at 14 and 140.
      pos = p * (k - 2 + decadeOf(1.4));
    }
  }
  return static_cast<Single>(pos);
}

// =============================================================================================
// Text
// =============================================================================================

std::string AddBackslash(const std::string& path) {
  // Paths of up to three characters, such as "C:/", come back unchanged. Longer ones get a "/"
  // unless they already end in either kind of slash.
  if (path.size() < 4) return path;
  char last = path.back();
  if (last == '\\' || last == '/') return path;
  return path + "/";
}

// The field is not trimmed. An empty result can mean an empty field or a used-up source, so a loop
// has to test src to know when to stop.
std::string PopCommaField(std::string& src, Boolean remove) { return CutAtChar(src, ',', remove); }

// Without the delimiter, or with an empty one, the whole text is returned trimmed. TailOf differs
// in just this case and returns an empty string.
std::string TextAfter(const std::string& src, Integer /*pos*/, const std::string& delim) {
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0) return Trim(src);
  return Trim(Mid(src, p + Len(delim)));
}

// Returns the trimmed text left of the first delimiter. With both flags set, " 12 , 34" cut at ","
// gives "12," and leaves "34" in src.
std::string SplitToken(std::string& src, const std::string& delim, Boolean withDelim,
                       Boolean remove) {
  Long p = delim.empty() ? 0 : InStr(src, delim);
  // src stays untouched in these cases even when remove is set, so a loop that waits for src to
  // become empty would not end here.
  if (p == 0 || src == delim) return "";
  const std::string tail = IsSet(withDelim) ? delim : "";
  if (p == 1) {
    if (IsSet(remove)) src = Mid(src, 2);
    return tail;
  }
  std::string token = Trim(Left(src, p - 1)) + tail;
  if (IsSet(remove)) src = LTrim(Mid(src, p + Len(delim)));
  return token;
}

// Cuts at the last delimiter and returns what stands to its right: "a/b" gives "b" and leaves "a".
// EnsurePath relies on this to climb one folder level per call.
std::string SplitTokenRight(std::string& src, const std::string& delim, Boolean remove) {
  Long p = delim.empty() ? 0 : InStrRev(src, delim);
  if (p == 0) return "";
  // A delimiter at the very end is dropped on its own, so "a/b/" gives an empty token and leaves
  // "a/b" rather than "a".
  if (p + Len(delim) - 1 == Len(src)) {
    if (IsSet(remove)) src = Left(src, Len(src) - Len(delim));
    return "";
  }
  std::string token = LTrim(Mid(src, p + Len(delim)));
  if (IsSet(remove)) src = RTrim(Left(src, p - 1));
  return token;
}

// Just one blank is consumed per call, so two blanks in a row produce an empty word between them.
std::string NextWord(std::string& src, Boolean remove) { return CutAtChar(src, ' ', remove); }

// Two modes: with n of 1 or more the last n characters are dropped and delim is ignored, so
// "abcdef" with 2 gives "abcd". Otherwise the text before the first delim is returned, or all of
// it when there is none.
std::string HeadOf(const std::string& src, Integer n, const std::string& delim) {
  if (n >= 1) {
    if (Len(src) <= n) return "";
    return Left(src, Len(src) - n);
  }
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0) return src;
  return Left(src, p - 1);
}

std::string TailOf(const std::string& src, Integer /*n*/, const std::string& delim) {
  Long p = delim.empty() ? 0 : InStr(src, delim);
  if (p == 0) return "";
  return Trim(Mid(src, p + Len(delim)));
}

// The order of chars decides, not the position in name: the first listed character that occurs
// anywhere makes the cut. CutAtWildcard("A?B*C") therefore gives "A?B", because "*" is listed
// before "?".
std::string CutAtFirstOf(const std::string& name, std::string_view chars) {
  for (char c : chars) {
    if (name.find(c) != std::string::npos) return HeadOf(name, 0, std::string(1, c));
  }
  return name;
}

std::string CutAtWildcard(const std::string& name) { return CutAtFirstOf(name, "*#+(?"); }

// Reads a number followed by a blank and a unit, using the first letters of the unit as the
// prefix: "4.7 uF" gives 4.7e-6. Text without a blank leaves no unit part, and its number is
// returned unscaled.
Single ParseEngValue(const std::string& text) {
  const std::string trimmed = Trim(text);
  std::string s = trimmed;
  const Single v = static_cast<Single>(LeadingNumber(s));
  NextWord(s, True);  // s keeps the unit part

  // Catches an exponent set off by a blank. "1.5 E-03" leaves "E-03" in s; the split at "E" then
  // yields the mantissa "1.5" and the rest "-03", so the result is 0.0015.
  if (Like(s, "*E?##*")) {
    std::string rest = trimmed;
    std::string mantissa = SplitToken(rest, "E", False, True);
    // Rounded like an integer conversion, kept within the range a double can scale by.
    double e = std::nearbyint(LeadingNumber(rest));
    e = std::clamp(e, -400.0, 400.0);
    return static_cast<Single>(LeadingNumber(mantissa) * TenTo(e));
  }

  struct Prefix {
    const char* pattern;
    double factor;
  };
  // Case matters: "m" divides by a thousand while "M" multiplies by a million. Units that start
  // with A or H carry no prefix and get factor 1, and unlisted first letters go on to the prompt.
  static const Prefix kPrefixes[] = {
      {"f*", 1e-15},    {"p*", 1e-12}, {"n*", 1e-9}, {"[u\xB5]*", 1e-6},
      {"m*", 1e-3},     {"[kK]*", 1e3}, {"M*", 1e6}, {"G*", 1e9},
      {"T*", 1e12},     {"P*", 1e15},  {"[AaHh]*", 1},
  };
  for (const Prefix& prefix : kPrefixes) {
    if (Like(s, prefix.pattern)) return static_cast<Single>(v * prefix.factor);
  }
  if (s.empty()) return v;

  const std::string prompt = "Standard label not included in [" + trimmed + "]." + kCrLf +
                             "Enter multiplier for \"" + CStr(v) + "\".";
  // An empty answer, which is also what Cancel gives, accepts the number without a multiplier.
  // Text that is not numeric brings the question up again.
  for (;;) {
    std::string answer = InputBox(prompt, "Verify Entry", "1");
    if (answer.empty()) return v;
    if (IsNumeric(answer)) return static_cast<Single>(v * CDbl(answer));
  }
}

// Returns an empty string for an acceptable name, otherwise a message about the first offending
// character. An empty name passes.
std::string CheckFileName(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::string c(1, name[i]);
    if (c == " " || c == "-" || c == "_" || c == ".") {
      if (i == 0) {
        return "A space, dash, underscore, or period was detected as 1st Char - not allowed.";
      }
      continue;
    }
    if (c == "*" || c == "?") return "No wildcard characters allowed in name.";
    if (c == "\\" || c == "/") return "No slashes allowed in name.";
    // The square brackets are compared directly because they delimit character sets in a Like
    // pattern.
    if (Like(c, "[0-9A-Za-z]") || c == "[" || c == "]") continue;
    if (Like(c, "[|\xB0+@]") || Like(c, "[(){}<>]")) continue;
    return "A character [" + c + "] not number, letter, dash, underscore, or period, " +
           "was detected.";
  }
  return "";
}

// path is in and out: it is shortened to the existing part when the user declines, and stays as
// given when the folders are to be created.
void EnsurePath(std::string& path) {
  if (FolderExists(path)) return;
  const int answer = MsgBox("Path [" + path + "] does not exisit." + kCrLf +
                                "Do you want to create this path?",
                            vbYesNo, "Path does not exist!");

  // The deepest level that exists: cut one level at a time until a folder or a drive root is
  // left. On this platform "/" is the root of every absolute path.
  const std::string full = NormalizePath(path);
  std::string existing = full;
  // With only "/a" present, "/a/b/c" shrinks to "/a/b" and then to "/a". A relative path of which
  // no level exists ends up empty.
  while (!existing.empty() && !FolderExists(existing) && !Like(existing, "*:/")) {
    if (existing.find('/') == std::string::npos) {
      existing.clear();
    } else {
      SplitTokenRight(existing, "/", True);
      // Cutting "/a" leaves nothing, so the root is put back. full.front() is valid because the
      // loop runs only while existing, which began as a copy of full, holds text.
      if (existing.empty() && full.front() == '/') existing = "/";
    }
  }

  if (answer == vbYes) {
    // Each missing level in turn, from the outermost: the path up to the next separator after
    // the existing part, then the whole path.
    std::size_t done = existing.size();
    while (done < full.size()) {
      // Searching from done + 1 steps over the separator that ends the previous level, so each
      // pass moves forward. From "/a" in "/a/b/c" the levels are "/a/b" and then the full path.
      std::size_t next = full.find('/', done + 1);
      std::string level = next == std::string::npos ? full : full.substr(0, next);
      if (!level.empty() && !FolderExists(level)) MkDir(level);
      done = next == std::string::npos ? full.size() : next;
    }
    return;
  }
  MsgBox("Path truncated to [" + existing + "]." + kCrLf +
             "This is where data files will be created.",
         vbOKOnly, "Using existing path.");
  path = existing;
}

// =============================================================================================
// Windows, printer, flags
// =============================================================================================

void FillStepsPerDecadeList() {
  // Buttons 0..4 offer 100, 50, 25, 20 and 10 exported steps per decade; a button is usable
  // when its step count divides the computed points per decade, and its caption tells how many
  // computed points lie between two exported ones.
  static const Integer kSteps[] = {100, 50, 25, 20, 10};
  auto& form = frmAscii();
  Integer first = -1;
  for (Integer i = 0; i < 5; ++i) {
    const Integer steps = kSteps[i];
    auto& button = form.optFrq(i);
    // The test for a positive count is needed because 0 divides evenly by every step count and
    // would enable all the buttons. With 50 points per decade the steps 50, 25 and 10 remain, with
    // skips of 0, 1 and 4.
    const bool usable = PtsPerDecade > 0 && PtsPerDecade % steps == 0;
    if (usable) {
      const std::string count = (steps < 100 ? " " : "") + CStr(steps);
      button.SetCaption(count + " Steps/Decade (Skip " + CStr(PtsPerDecade / steps - 1) + ")");
      if (first < 0) first = i;
    }
    button.SetEnabled(usable);
  }
  // The lowest usable button, which has the finest step, is preselected. If none is usable, the
  // selection is left as it was.
  if (first >= 0) form.optFrq(first).SetValue(true);
}

// Gives the left edge at which text has to start so that it ends at x. The width depends on the
// printer's current font, so set the font first.
Single RightTextX(const std::string& text, Single x) { return x - ThePrinter().TextWidth(text); }

// Prints the legend entry for slot Pc: the selected slot in bold and in the given colour, others
// in their own plot colour. Part names take precedence over temperatures, and bias voltage is the
// fallback.
void PrintLegendLine(Long colour) {
  Printer& printer = ThePrinter();
  const bool selected = Pc == PcSel;
  printer.SetFontBold(selected);
  printer.SetForeColor(selected ? colour : PlotColors(Pc));
  if (HasBit(MultiPlotMode, kMultiParts)) {
    printer.Print(PN(Pc) + " ", false);
    return;
  }
  if (HasBit(MultiPlotMode, kMultiTemps)) {
    // The literal is split after the degree sign because a hex escape takes in all hex digits that
    // follow, and "C" is one.
    printer.Print("@ " + CStr(TempC(Pc)) + "\xB0" "C", false);
  } else {
    printer.Print(PrintForm(BiasV(Pc)) + "VDC", false);
  }
  printer.SetCurrentX(-300);
}

// Timer counts seconds since midnight and starts again at 0. At 86390 a wait of 20 gives target
// 86410; the wait first runs past midnight and then until 86410 - 86400 = 10. DoEvents lets other
// event handlers run meanwhile, so shared state may change during the call.
void WaitSeconds(Single secs) {
  double target = static_cast<double>(Timer()) + secs;
  if (target > 86400) {
    while (Timer() >= 2) DoEvents();  // until the clock has passed midnight
    target -= 86400;
  }
  while (Timer() < target) DoEvents();
}

void LoadingOn() { Loading = True; }
void LoadingOff() { Loading = False; }

// Only builds the joined text; StatusLog changes when the caller stores the result there.
std::string AppendLog(const std::string& text) { return StatusLog + kCrLf + text; }

Boolean ConfirmQuit() {
  int answer = MsgBox("You are quitting the LUNOR Spice Program." + kCrLf + "Is this OK?",
                      vbOKCancel, "Quitting LUNOR Spice.");
  return CBool(answer == vbOK);
}

void QuitProgram() {
  // Help has to be told to close before End, which terminates the program.
  host().Help(App::HelpFile(), HELP_QUIT, 0);
  End();
}

// =============================================================================================
// Engineering-prefix formatters
// =============================================================================================

namespace {

// One decade of a unit formatter: the number shown is the value divided by 10^exp, rendered
// with the picture and followed by the unit. A band without a picture renders as "".
struct Band {
  // In the unit of the value being tested, which need not be the unit that exp refers to. It is a
  // lower limit in tables searched with AtLeast and an upper limit with AtMost or Below, so those
  // tables run downwards and upwards respectively.
  double bound;
  int exp;
  const char* picture;
  const char* unit;
};

// The number shown for a decade: a multiplication for the small ones, a division for the large.
double ScaleToDecade(double value, int exp) {
  // Both branches use a power with a non-negative exponent. For the decades used here such powers
  // are exact in a double, whereas 1e-6 is not.
  return exp < 0 ? value * TenTo(-exp) : value / TenTo(exp);
}

std::string Picture(double shown, std::string_view picture) {
  return Format(static_cast<Single>(shown), picture);
}

std::string Render(const Band& band, double value, const std::string& sep) {
  // The separator is left out as well, so a value outside the table's range yields a truly empty
  // string.
  if (band.picture == nullptr) return "";
  return Picture(ScaleToDecade(value, band.exp), band.picture) + sep + band.unit;
}

// The first band whose bound passes the test; the last band of every table catches the rest.
template <std::size_t N, class Test>
const Band& PickBand(const Band (&bands)[N], Test passes) {
  // The first match wins, so the order of the table is part of its meaning.
  for (const Band& band : bands) {
    if (passes(band.bound)) return band;
  }
  // Also reached by a value that is not a number, since it fails every comparison.
  return bands[N - 1];
}

// Single-precision comparisons of a value with a band bound.
auto AtLeast(Single v) {
  // The bound is rounded to Single like the value. Otherwise 1e-6f, which is slightly below the
  // double 1e-6, would drop into the next lower band.
  return [v](double bound) { return v >= static_cast<Single>(bound); };
}
auto AtMost(Single v) {
  return [v](double bound) { return v <= static_cast<Single>(bound); };
}
auto Below(Single v) {
  return [v](double bound) { return v < static_cast<Single>(bound); };
}

// The generic prefix ladder, exponents -18..15.
const char* const kPrefixes[] = {"a", "f", "p", "n", "u", "m", "", "k", "M", "G", "T", "P"};
constexpr int kNoDecade = 99;

// exp must be a multiple of 3 from -18 to 15; -6 gives index 4, "u". kNoDecade would point far
// outside the table, so callers handle it first.
const char* PrefixOf(int exp) { return kPrefixes[(exp + 18) / 3]; }

// The decade of |value|: 10^exp <= |value| < 10^(exp+3), "P" from 1e15 on; kNoDecade below
// 1e-18 (zero included).
int EngDecade(Single value) {
  const Single a = std::fabs(value);
  for (int exp = 15; exp >= -18; exp -= 3) {
    if (a >= static_cast<Single>(TenTo(exp))) return exp;
  }
  return kNoDecade;
}

// The pictures are empty because both users supply their own and take only the decade and unit
// from here. The last bound catches everything below 1 kHz, zero and negatives included.
const Band kFrequencyBands[] = {
    {1e15, 15, "", "PHz"}, {1e12, 12, "", "THz"}, {1e9, 9, "", "GHz"},
    {1e6, 6, "", "MHz"},   {1e3, 3, "", "kHz"},   {-kHuge, 0, "", "Hz"},
};

}  // namespace

// 4.7e-6 with unit "F" falls in decade -6 and is shown as "4.70uF". The sign is kept, because only
// the choice of decade uses the absolute value.
std::string FormatEngUnit(Single value, const std::string& unit) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0" + unit;
  return Picture(ScaleToDecade(value, exp), "##0.00") + PrefixOf(exp) + unit;
}

std::string FormatEngSep(Single value, const std::string& sep) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0" + sep;
  return Picture(ScaleToDecade(value, exp), "##0.00") + sep + PrefixOf(exp);
}

std::string FormatEngIntSpace(Single value) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0";
  return Picture(ScaleToDecade(value, exp), std::string("##0 ") + PrefixOf(exp));
}

// Exponents are multiples of three, which is why they are appended as text instead of being left
// to the picture. 2.5e6 becomes "2.500E+06", 2.5e-6 becomes "2.50E-06", and numbers from 1 up to
// 1000 carry no exponent.
std::string FormatEngExp(Single value) {
  const int exp = EngDecade(value);
  if (exp == kNoDecade) return "0";
  const double shown = ScaleToDecade(value, exp);
  if (exp == 0) return Picture(shown, "##0.00");
  const std::string expText =
      std::string(exp < 0 ? "E-" : "E+") + Format(static_cast<Integer>(std::abs(exp)), "00");
  return Picture(shown, exp >= 6 ? "##0.000" : "##0.00") + expText;
}

// The prefix comes from reference, not from value, so a series of numbers can share one scale: 500
// against a reference of 2000 is shown as "0.50k".
std::string FormatEngValue(Single value, Single reference) {
  if (reference == 0) return "0";
  int exp = -18;  // below 1e-15, negative references included
  for (int e = 15; e >= -15; e -= 3) {
    if (reference >= static_cast<Single>(TenTo(e))) {
      exp = e;
      break;
    }
  }
  return Picture(ScaleToDecade(value, exp), "##0.00") + PrefixOf(exp);
}

// The bounds are in farads while exp is relative to the pF passed in. 4700 pF is 4.7e-9 F, which
// picks the nF band, and 4700 / 10^3 shows 4.7. From 1 F upwards the result is empty.
std::string FormatCapacitance(Single pF, const std::string& sep) {
  static const Band kBands[] = {
      {1, 0, nullptr, ""},           {1e-3, 9, "##0.###", "mF"}, {1e-6, 6, "##0.###", "\xB5" "F"},
      {1e-9, 3, "##0.###", "nF"},    {1e-12, 0, "##0.###", "pF"},
      {-kHuge, -3, "###.###", "fF"},
  };
  const double farad = pF / 1e12;
  if (farad == 0) return "0" + sep + "F";
  return Render(PickBand(kBands, [farad](double bound) { return farad >= bound; }), pF, sep);
}

// Bounds are upper limits in henries and exp is relative to nH. 1500 nH shows as 1.50 with the
// micro prefix, while exactly 1000 nH still belongs to the nH band. Above 1 H the result is empty.
std::string FormatInductance(Single nH, const std::string& sep) {
  static const Band kBands[] = {
      {1e-12, -6, "###.00", "fH"}, {1e-9, -3, "##0.00", "pH"}, {1e-6, 0, "##0.00", "nH"},
      {1e-3, 3, "##0.00", "\xB5" "H"}, {1, 6, "##0.00", "mH"}, {kHuge, 0, nullptr, ""},
  };
  const double henry = nH / 1e9;
  if (henry == 0) return "0" + sep + "H";
  return Render(PickBand(kBands, [henry](double bound) { return henry <= bound; }), nH, sep);
}

// Upper limits are inclusive, so 1000 stays in Ohm and 4700 becomes 4.700 kOhm. Zero falls in the
// first band, and values above 1e15 remain in TOhm without decimals.
std::string FormatResistance(Single ohm, const std::string& sep) {
  static const Band kBands[] = {
      {1e-3, -6, "##0.00", "\xB5" "Ohm"}, {1, -3, "##0.00", "mOhm"},
      {1e3, 0, "##0.000", "Ohm"},         {1e6, 3, "##0.000", "kOhm"},
      {1e9, 6, "##0.000", "MOhm"},        {1e12, 9, "##0.000", "GOhm"},
      {1e15, 12, "##0.00", "TOhm"},       {kHuge, 12, "#,##0", "TOhm"},
  };
  return Render(PickBand(kBands, AtMost(ohm)), ohm, sep);
}

std::string FormatFrequency(Single hz, const std::string& sep) {
  const Band& band = PickBand(kFrequencyBands, AtLeast(hz));
  return Picture(ScaleToDecade(hz, band.exp), "##0.000") + sep + band.unit;
}

std::string FormatFrequencyAxis(Single hz) {
  const Band& band = PickBand(kFrequencyBands, AtLeast(hz));
  return Picture(ScaleToDecade(hz, band.exp), std::string("###0") + band.unit);
}

// Each prefix has three bands, so that about three significant digits remain: 0.0123 A is shown as
// 12.3 mA. Zero, negative currents and those below 1e-15 reach the last band and appear in
// scientific form.
std::string FormatCurrent(Single amps, const std::string& sep) {
  static const Band kBands[] = {
      {1e9, 0, "0.000E+00", "A"},
      {1e8, 6, "##0", "MA"},       {1e7, 6, "##0.0", "MA"},     {1e6, 6, "0.00", "MA"},
      {1e5, 3, "##0", "kA"},       {1e4, 3, "#0.0", "kA"},      {1e3, 3, "0.00", "kA"},
      {1e2, 0, "##0", "A"},        {1e1, 0, "#0.0", "A"},       {1, 0, "0.00", "A"},
      {1e-1, -3, "##0", "mA"},     {1e-2, -3, "#0.0", "mA"},    {1e-3, -3, "0.00", "mA"},
      {1e-4, -6, "##0", "\xB5" "A"}, {1e-5, -6, "#0.0", "\xB5" "A"}, {1e-6, -6, "0.00", "\xB5" "A"},
      {1e-7, -9, "##0", "nA"},     {1e-8, -9, "#0.0", "nA"},    {1e-9, -9, "0.00", "nA"},
      {1e-10, -12, "##0", "pA"},   {1e-11, -12, "#,##0.0", "pA"}, {1e-12, -12, "0.00", "pA"},
      {1e-13, -15, "##0", "fA"},   {1e-14, -15, "#0.0", "fA"},  {1e-15, -15, "0.00", "fA"},
      {-kHuge, 0, "0.00E+00", "A"},
  };
  return Render(PickBand(kBands, AtLeast(amps)), amps, sep);
}

std::string FormatFrequencyShort(Single hz, const std::string& sep) {
  static const Band kBands[] = {
      {1e15, 0, "0.00E+00", "Hz"},
      {1e14, 12, "##0", "THz"}, {1e13, 12, "##0.0", "THz"}, {1e12, 12, "##0.00", "THz"},
      {1e11, 9, "##0", "GHz"},  {1e10, 9, "##0.0", "GHz"},  {1e9, 9, "##0.00", "GHz"},
      {1e8, 6, "###", "MHz"},   {1e7, 6, "##0.0", "MHz"},   {1e6, 6, "##0.00", "MHz"},
      {1e5, 3, "###", "kHz"},   {1e4, 3, "##0.0", "kHz"},   {1e3, 3, "##0.00", "kHz"},
      {1e2, 0, "##0", "Hz"},    {1e1, 0, "##0.0", "Hz"},    {-kHuge, 0, "##0.00", "Hz"},
  };
  return Render(PickBand(kBands, AtLeast(hz)), hz, sep);
}

// Upper limits are exclusive here: 9.5 is shown with a decimal, 10 without, and 1000 already
// becomes 1.0 nF. 4700 gives "4.7 nF".
std::string FormatCapPF(Single pF) {
  static const Band kBands[] = {
      {10, 0, "0.0", "pF"},  {1e3, 0, "##0", "pF"},       {1e4, 3, "0.0", "nF"},
      {1e6, 3, "##0", "nF"}, {1e7, 6, "0.0", "\xB5" "F"}, {kHuge, 6, "#,##0", "\xB5" "F"},
  };
  return Render(PickBand(kBands, Below(pF)), pF, " ");
}

// The code "104" means 10 * 10^4 pF and comes out as "100 nF". A code that is not numeric counts
// as 0 and is shown as "0.0 pF".
std::string FormatCapFromPN(const std::string& code) { return FormatCapPF(CapCodeToValue(code)); }

std::string FormatEngInt(Single value) {
  const double e = RoundUpWhole(Log10(value));
  int exp = 0;  // outside -18..14 neither a prefix nor a scaling
  // floor is needed for negative exponents: e = -4 has to give -6, where plain integer division
  // would give -3. The range test keeps exp within the prefix table.
  if (e >= -18 && e <= 14) exp = 3 * static_cast<int>(std::floor(e / 3));
  const Single scaled = static_cast<Single>(value * TenTo(-exp));
  const double m = RoundUpWhole(scaled);
  // Beyond the 16-bit range the whole number is shown as the Single it came from.
  const std::string number =
      std::fabs(m) <= 32767 ? Str(static_cast<Integer>(m)) : Str(static_cast<Single>(m));
  return number + PrefixOf(exp);
}

// =============================================================================================
// Part-number codes
// =============================================================================================

Single CapCodeToValue(const std::string& code) {
  // A code is two significant digits and a multiplier digit, and the result is in pF. Anything
  // that is not numeric gives 0.
  if (!IsNumeric(code)) return 0;
  const double m = LeadingNumber(Left(code, 2));
  const int d = static_cast<int>(LeadingNumber(Right(code, 1)));
  // For these types of the selected slot the digits 8 and 9 stand for division: "479" is 4.7 and
  // "478" is 0.47. For other types they are ordinary powers of ten, so the result depends on
  // PcSel.
  if (Like(CapType(PcSel).str(), "[CLM]")) {
    if (d == 8) return static_cast<Single>(m / 100);
    if (d == 9) return static_cast<Single>(m / 10);
  }
  return static_cast<Single>(m * TenTo(d));
}

// The reverse of CapCodeToValue: 4.7 becomes "479" and 100000 becomes "104". Codes ending in 8 or
// 9 read back correctly only while the selected slot has type C, L or M.
std::string CapValueToCode(Single capPF) {
  if (!std::isfinite(capPF)) return "";
  const double c = capPF;
  // Decade exponent of the multiplier digit: "8" stands for -2, "9" for -1.
  int k = c < 1 ? -2 : c < 10 ? -1 : static_cast<int>(std::floor(std::log10(c))) - 1;
  double mantissa = std::nearbyint(c / TenTo(k));
  // 99.7 has k = 0 and rounds to 100, which would take three digits; it becomes 10 with k = 1,
  // hence "101".
  if (std::fabs(mantissa) >= 100) {  // a value just below a power of ten: one decade up
    mantissa = std::nearbyint(mantissa / 10);
    ++k;
  }
  const std::string digit = k == -2 ? "8" : k == -1 ? "9" : CStr(static_cast<Long>(k));
  return CStr(static_cast<Long>(mantissa)) + digit;
}

Single VoltageFromCode(const std::string& code, Integer& index) {
  static const Single kVolts[] = {3,    6.3f, 10,   16,   25,   35,   50,   100,  200,  250,
                                  500,  1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};
  // The position in this string is the index into kVolts, so both must keep the same order and
  // length. The leading blank gives a blank code index 0, and an unknown one gives -1.
  index = static_cast<Integer>(InStr(" 798436512ACDEFGHYJMN", code) - 1);
  if (index >= 1 && index <= 20) return kVolts[index - 1];
  // The fallback returns 1, not the table's first voltage, so the returned value tells this case
  // from a real index 1.
  index = 1;
  return 1;
}

// Returns the tolerance in percent as text and leaves its letter in code. When no pattern fits,
// code keeps what the caller passed in, and that letter is looked up.
std::string ToleranceFromPN(const std::string& pn, std::string& code, Single capPF) {
  if (Like(pn, "C?#*")) {
    code = Mid(pn, 10, 1);
  } else if (Like(pn, "Q#*")) {
    code = Mid(pn, 11, 1);
  } else if (Like(pn, "[JW]###*")) {
    code = Mid(pn, 9, 1);
  } else if (Like(pn, "UEK718*")) {
    code = "M";
  } else if (Like(pn, "[ZYU]*")) {
    const std::string sep = InStr(pn, " ") > 0 ? " " : "_";
    // The letter is the fourth character after the separator, following a three-character
    // capacitance code: a tail of "104K" gives "K".
    code = Mid(TailOf(pn, 0, sep), 4, 1);
  } else if (Like(pn, "QB*")) {
    code = Mid(pn, 10, 1);
  }

  struct Percent {
    const char* letter;
    const char* text;
  };
  static const Percent kPercents[] = {{"F", "1"},  {"G", "2"},  {"J", "5"},
                                      {"K", "10"}, {"M", "20"}, {"Z", "100"}};
  for (const Percent& p : kPercents) {
    if (code == p.letter) return p.text;
  }
  // Absolute tolerances in pF, shown as a percentage of the capacitance.
  double absolutePF = code == "B" ? 0.1 : code == "C" ? 0.25 : code == "D" ? 0.5 : 0;
  // A tolerance of 0.25 pF on 5 pF gives "5". Without a positive capacitance there is no
  // percentage, and the result is "Unk".
  if (absolutePF > 0 && capPF > 0) return Format(absolutePF / capPF * 100, "0");
  return "Unk";
}

// The order of the tests matters, since later patterns are wider: "QBN" and "UEK" must be
// recognised before "[QU]*". "Unk" means a known family with an unlisted letter; an empty string
// means that no family matched.
std::string DielectricFromPN(const std::string& pn) {
  if (Like(pn, "[C]?#*")) {
    struct Diel {
      char letter;
      const char* name;
    };
    static const Diel kDiels[] = {{'G', "C0G"}, {'P', "X5R"}, {'R', "X7R"}, {'V', "Y5V"},
                                  {'U', "Z5U"}, {'H', "X8R"}, {'N', "X8L"}};
    const std::string letter = Mid(pn, 12, 1);
    for (const Diel& d : kDiels) {
      if (letter == std::string(1, d.letter)) return d.name;
    }
    return "Unk";
  }
  if (Like(pn, "[Q]#*")) {
    const std::string letter = Mid(pn, 3, 1);
    if (letter == "C") return "C0G";
    if (Like(letter, "[QRX]")) return "X7R";
    return "Unk";
  }
  if (Like(pn, "[JW]###*")) {
    if (Like(pn, "J3##*") || Like(pn, "W8[3-4]*")) return "Poly";
    return "MnO2";
  }
  if (Like(pn, "Y*")) return "PET";
  if (Like(pn, "Z*") || Like(pn, "QBN*")) return "PEN";
  // The paper type: its catalogue numbers carry the body size after the type ("UEK12.7_..."),
  // its older form the series number ("UEK718...").
  if (Like(pn, "UEK*")) return "Paper";
  if (Like(pn, "[QU]*")) return "PPS";
  return "";
}

namespace {

// Shared by the flagging and the legend, because two marker bits have different meanings depending
// on this answer.
bool SelectedSlotIsElectrolytic() { return Like(PN(PcSel), "[JW]*"); }

}  // namespace

// Adds bits to MarkerBits and clears none, so one call per list entry collects the markers of the
// whole list. The caller resets MarkerBits before a new list.
void FlagListMarkers(const std::string& text) {
  struct Marker {
    Long bit;
    const char* pattern;
  };
  // Brackets make "#" and "?" literal; bare, they would match any digit or any character.
  static const Marker kCommon[] = {{kMarkNew, "*[+]"},
                                   {kMarkChanged, "*[#]"},
                                   {kMarkPreliminary, "*(Pre)"},
                                   {kMarkVerify, "*[?]"}};
  static const Marker kElectrolytic[] = {{kMarkFlexOrRLH, "*L*H"},
                                         {kMarkLowOr12V5, "?###?###?12R*"}};
  static const Marker kOther[] = {{kMarkFlexOrRLH, "C?###F*"}, {kMarkLowOr12V5, "C?###L*"},
                                  {kMarkRLNetwork, "C*LR"},     {kMarkThermChanged, "*#T"},
                                  {kMarkRLNetwork, "C*RL?"},    {kMarkRLNetwork, "C*RL"}};
  auto flag = [&text](const auto& markers) {
    for (const Marker& m : markers) {
      if (Like(text, m.pattern)) MarkerBits |= m.bit;
    }
  };
  flag(kCommon);
  if (SelectedSlotIsElectrolytic()) {
    flag(kElectrolytic);
  } else {
    flag(kOther);
  }
}

// Call it with the same kind of part selected as during flagging, or the two shared bits get the
// wrong text. extra is changed in the caller: a non-empty one gains a line break, even when no
// marker is set and the result is empty.
std::string MarkerLegend(std::string& extra) {
  if (!extra.empty()) extra += kCrLf;
  if (MarkerBits == 0) return "";

  const bool electrolytic = SelectedSlotIsElectrolytic();
  const std::string part = RTrim(PN(PcSel));
  struct Line {
    Long bit;
    std::string text;
  };
  std::vector<Line> lines = {{kMarkNew, "+ New Realease(6mo)"},
                             {kMarkChanged, "# Elements Changed(6mo)"},
                             {kMarkPreliminary, "(Pre) Preliminary(6mo)"},
                             {kMarkVerify, "? Needs Verification"},
                             {kMarkRLNetwork, "RL Includes RL Network"}};
  if (electrolytic) {
    lines.push_back({kMarkFlexOrRLH, "RL_H RL Ntwrk"});
    lines.push_back({kMarkLowOr12V5, "Includes 12.5 Vdc"});
  } else {
    lines.push_back({kMarkFlexOrRLH, part + "F - Flex Open"});
    lines.push_back({kMarkLowOr12V5, part + "CxxxL Low Profile"});
    lines.push_back({kMarkThermChanged, "(#T) Changed ThermCoefXfer (6mo)"});
    lines.push_back({kMarkTipRing, "250Vdc[A] Tip-n-Ring"});
  }
  std::string legend;
  for (const Line& line : lines) {
    // The legend follows the order of lines, not the order in which markers were found, and a
    // marker met several times appears once.
    if ((MarkerBits & line.bit) == 0) continue;
    if (!legend.empty()) legend += kCrLf;
    legend += line.text;
  }
  return extra + legend;
}

}  // namespace lunor
