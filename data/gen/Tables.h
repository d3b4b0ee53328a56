#pragma once
// Reading the catalogue's source tables and the value notations they use.
//
// A table is a text file of rows; cells are separated by "|" and trimmed; blank lines and lines
// whose first non-blank character is "#" are comments. Texts are Windows-1252 bytes.
#include <string>
#include <vector>

namespace lunor::catgen {

struct Row {
  std::string file;
  int line = 0;
  std::vector<std::string> cells;

  const std::string& operator[](std::size_t i) const;
  // A failure that names the row, for mistakes in a source table.
  [[noreturn]] void Fail(const std::string& what) const;
};

// Every row of the table; each must have `columns` cells (or at least `columns` when
// `atLeast` is set).
std::vector<Row> ReadTable(const std::string& path, std::size_t columns, bool atLeast = false);

// "4.7u", "220p", "1n", "0.5p" -> picofarads.
double ParseCapacitance(const Row& row, const std::string& text);
double ParseNumber(const Row& row, const std::string& text);

// One "volts:smallest-largest" item of a range cell.
struct VoltRange {
  double volts = 0;
  double minPF = 0;
  double maxPF = 0;
};
// "6.3:100p-2.2u 10:100p-1u" -> its items in the order written.
std::vector<VoltRange> ParseVoltRanges(const Row& row, const std::string& text);

// Preferred values ("E3", "E6", "E12") from smallest to largest inclusive, in pF.
std::vector<double> PreferredValues(const Row& row, const std::string& series, double minPF,
                                    double maxPF);

// The leading figure of a preferred value (1.0, 2.2, 4.7 ...): its two significant digits.
double Mantissa(double pf);

// The three-character capacitance code of a value: two significant digits and a multiplier
// digit; below 10 pF the multiplier digits 9 (tenths) and 8 (hundredths) stand for decimals.
std::string CapCode(double pf);
// The value a code stands for (the inverse of CapCode for the codes it makes).
double CapFromCode(int code);

// Shortest decimal text of a number with at most `digits` significant digits ("0.05", "12.5").
std::string Decimal(double value, int digits);

// Blank-padded or cut to n characters.
std::string Pad(const std::string& s, std::size_t n);

}  // namespace lunor::catgen
