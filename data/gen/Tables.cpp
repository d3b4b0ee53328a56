/*
 * Reads the generator's source tables and converts between capacitances, part-number codes and
 * text. ReadTable splits a file into Row objects that remember their file and line, and the
 * parsers take the Row along so that an error can name its place. Bad input ends in Row::Fail,
 * which throws, so the code after such a check can rely on it. Capacitances are in pF throughout.
 */
#include "data/gen/Tables.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/vb/Strings.h"

namespace lunor::catgen {

namespace {

std::string TrimText(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) parts.push_back(TrimText(cur));
  // getline yields nothing after a final separator, so the empty last cell is added here: "a|b|"
  // has three cells, and the column count stays right.
  if (!s.empty() && s.back() == sep) parts.push_back("");
  return parts;
}

// Rounding to the nearest whole number, halves to the even neighbour (as the code rule says).
double RoundHalfEven(double x) { return std::nearbyint(x); }

}  // namespace

const std::string& Row::operator[](std::size_t i) const {
  if (i >= cells.size()) Fail("missing column " + std::to_string(i + 1));
  return cells[i];
}

void Row::Fail(const std::string& what) const {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

std::vector<Row> ReadTable(const std::string& path, std::size_t columns, bool atLeast) {
  // Binary mode can leave a carriage return at the line end; TrimText removes it.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read source table " + path);
  std::vector<Row> rows;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are skipped, so that messages give the line number an
    // editor shows.
    ++line;
    std::string t = TrimText(text);
    if (t.empty() || t[0] == '#') continue;
    // The tables are UTF-8 for editing; the data files hold Windows-1252 bytes.
    Row row{path, line, Split(vb::FromUtf8(t), '|')};
    if (atLeast ? row.cells.size() < columns : row.cells.size() != columns) {
      row.Fail("expected " + std::to_string(columns) + " columns, found " +
               std::to_string(row.cells.size()));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

double ParseNumber(const Row& row, const std::string& text) {
  std::size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text, &used);
  } catch (const std::exception&) {
    row.Fail("not a number: \"" + text + "\"");
  }
  // stod stops quietly at the first character it cannot use: "12x" reads as 12 with used = 2, and
  // is rejected here.
  if (used != text.size()) row.Fail("not a number: \"" + text + "\"");
  return v;
}

double ParseCapacitance(const Row& row, const std::string& text) {
  if (text.empty()) row.Fail("empty capacitance");
  double scale = 0;
  switch (text.back()) {
    case 'p':
      scale = 1;
      break;
    case 'n':
      scale = 1e3;
      break;
    case 'u':
      scale = 1e6;
      break;
    default:
      row.Fail("capacitance needs a unit p, n or u: \"" + text + "\"");
  }
  // The unit letter is cut off before parsing: "4.7n" becomes 4.7 * 1000 = 4700 pF.
  return ParseNumber(row, text.substr(0, text.size() - 1)) * scale;
}

std::vector<VoltRange> ParseVoltRanges(const Row& row, const std::string& text) {
  std::vector<VoltRange> out;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    std::size_t colon = item.find(':');
    // The dash is looked for after the colon, so the volts part cannot supply it. "50:1n-4.7u"
    // gives 50 V, 1000 pF and 4.7e6 pF.
    std::size_t dash = item.find('-', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || dash == std::string::npos) {
      row.Fail("expected volts:smallest-largest, found \"" + item + "\"");
    }
    VoltRange r;
    r.volts = ParseNumber(row, item.substr(0, colon));
    r.minPF = ParseCapacitance(row, item.substr(colon + 1, dash - colon - 1));
    r.maxPF = ParseCapacitance(row, item.substr(dash + 1));
    if (r.minPF > r.maxPF) row.Fail("smallest above largest in \"" + item + "\"");
    out.push_back(r);
  }
  if (out.empty()) row.Fail("no voltage ranges");
  return out;
}

std::vector<double> PreferredValues(const Row& row, const std::string& series, double minPF,
                                    double maxPF) {
  static const std::vector<double> e3{1.0, 2.2, 4.7};
  static const std::vector<double> e6{1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
  static const std::vector<double> e12{1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
  const std::vector<double>* set = nullptr;
  if (series == "E3")
    set = &e3;
  else if (series == "E6")
    set = &e6;
  else if (series == "E12")
    set = &e12;
  else
    row.Fail("unknown value series \"" + series + "\"");
  std::vector<double> out;
  // Starts a decade early and ends one late, leaving the exact limits to the test in the loop.
  // minPF must be above zero for the logarithm. Decades and series both ascend, so the result is
  // sorted.
  int first = static_cast<int>(std::floor(std::log10(minPF))) - 1;
  int last = static_cast<int>(std::floor(std::log10(maxPF))) + 1;
  for (int d = first; d <= last; ++d) {
    for (double m : *set) {
      // Build the value from its two digits so that 4.7 x 10^-1 is exactly what 0.47 reads as.
      double v = std::round(m * 10) * std::pow(10.0, d - 1);
      // The relative margin keeps a value equal to a limit from being lost to rounding.
      if (v >= minPF * (1 - 1e-9) && v <= maxPF * (1 + 1e-9)) out.push_back(v);
    }
  }
  if (out.empty()) row.Fail("no preferred value in the range");
  return out;
}

double Mantissa(double pf) {
  double e = std::floor(std::log10(pf) + 1e-9);
  // Rounding to one decimal lets callers compare the result directly with literals such as 4.7;
  // 4700 pF gives 4.7.
  return std::round(pf / std::pow(10.0, e) * 10) / 10;
}

std::string CapCode(double c) {
  if (c < 1) return std::to_string(static_cast<int>(RoundHalfEven(c * 100))) + "8";
  if (c < 10) return std::to_string(static_cast<int>(RoundHalfEven(c * 10))) + "9";
  int e = static_cast<int>(std::floor(std::log10(c) + 1e-9)) - 1;
  int m = static_cast<int>(RoundHalfEven(c / std::pow(10.0, e)));
  // For example 996 gives m = 100 and e = 1, which becomes 10 and 2, so "102".
  if (m >= 100) {  // a value just below a power of ten rounds up to the next decade
    m /= 10;
    ++e;
  }
  return std::to_string(m) + std::to_string(e);
}

// Reverses CapCode: 478 gives 0.47, 479 gives 4.7 and 224 gives 220000.
double CapFromCode(int code) {
  int m = code / 10;
  int d = code % 10;
  if (d == 8) return m / 100.0;
  if (d == 9) return m / 10.0;
  return m * std::pow(10.0, d);
}

std::string Decimal(double value, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  std::string s = buf;
  // %g turns to an exponent when the value needs more digits than allowed: 1000 at three digits
  // prints "1e+03". The fixed form always has decimals, so stripping zeros stops at the point and
  // 1000 keeps its own.
  if (s.find('e') != std::string::npos) {
    // Keep plain decimal notation, which every reader of these texts understands.
    std::snprintf(buf, sizeof buf, "%.*f", digits + 4, value);
    s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

// Returns exactly n characters, cutting longer text and filling shorter text with blanks, as a
// fixed-width record field needs.
std::string Pad(const std::string& s, std::size_t n) {
  std::string out = s.substr(0, n);
  out.resize(n, ' ');
  return out;
}

}  // namespace lunor::catgen
