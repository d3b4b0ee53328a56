#pragma once
// A one-port Touchstone file (.z1p) read back apart from the program: its data rows
// (frequency, |Z|, angle in degrees), the self-resonance its rows cross, and the values its
// header states in engineering form ("603.2mOhm", "1.000MHz", "500.00pH").
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lunor::testing {

// The value of an engineering text such as "603.2mOhm" starting at `at`: a number, an optional
// prefix (p, n, u, m, k, M, G) and `unit`; NAN when the text there is not of that form.
inline double EngineeringValue(const std::string& text, std::size_t at, const std::string& unit) {
  std::size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text.substr(at), &used);
  } catch (const std::exception&) {
    return NAN;
  }
  std::size_t u = at + used;
  double scale = 1;
  const std::string prefixes = "pnumkMG";
  const double scales[] = {1e-12, 1e-9, 1e-6, 1e-3, 1e3, 1e6, 1e9};
  if (u < text.size() && text.compare(u, unit.size(), unit) != 0) {
    const std::size_t k = prefixes.find(text[u]);
    if (k == std::string::npos) return NAN;
    scale = scales[k];
    ++u;
  }
  if (text.compare(u, unit.size(), unit) != 0) return NAN;
  return v * scale;
}

// The engineering value that follows `label` in `text`; NAN without one.
inline double ValueAfter(const std::string& text, const std::string& label,
                         const std::string& unit) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return NAN;
  return EngineeringValue(text, at + label.size(), unit);
}

struct OnePortRow {
  double f = 0, z = 0, deg = 0;
  double R() const { return z * std::cos(deg * M_PI / 180); }
  double X() const { return z * std::sin(deg * M_PI / 180); }
};

// The data rows of a one-port file's text (neither comments nor the option line).
inline std::vector<OnePortRow> OnePortRows(const std::string& text) {
  std::vector<OnePortRow> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    std::istringstream fields(line);
    OnePortRow r;
    if (fields >> r.f >> r.z >> r.deg) rows.push_back(r);
  }
  return rows;
}

// Where the rows' reactance first turns from negative to not negative: the frequency of the
// crossing (interpolated in log frequency by the reactances' fraction) and the resistance
// there (interpolated by the same fraction); none when the rows never cross.
struct RowCrossing {
  double f = 0, R = 0;
};
inline std::optional<RowCrossing> CrossingOf(const std::vector<OnePortRow>& rows) {
  for (std::size_t k = 1; k < rows.size(); ++k) {
    if (rows[k - 1].X() >= 0 || rows[k].X() < 0) continue;
    const OnePortRow& a = rows[k - 1];
    const OnePortRow& b = rows[k];
    const double t = -a.X() / (b.X() - a.X());
    return RowCrossing{std::pow(10.0, std::log10(a.f) + t * std::log10(b.f / a.f)),
                       a.R() + t * (b.R() - a.R())};
  }
  return std::nullopt;
}

}  // namespace lunor::testing
