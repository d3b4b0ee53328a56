#pragma once
// The part-number rules as the program reads part numbers, written out here on their own so
// that the catalogue's part numbers are checked against the readers, not against the writer.
#include <cmath>
#include <string>

#include "platform/vb/Convert.h"
#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"

namespace catalogue_test {

inline std::string Trimmed(const std::string& s) { return vb::Trim(s); }

// The capacitance of a three-character code: two digits times ten to the third; for ceramic
// parts 8 and 9 stand for hundredths and tenths.
inline double CapCodeToValue(const std::string& code, bool ceramic) {
  if (!vb::IsNumeric(code)) return 0;
  double m = vb::Val(code.substr(0, 2));
  int d = static_cast<int>(vb::Val(code.substr(code.size() - 1)));
  if (ceramic && d == 8) return m / 100;
  if (ceramic && d == 9) return m / 10;
  return m * std::pow(10.0, d);
}

// The rated volts of a ceramic voltage-code character and the voltage button it selects.
inline double VoltageFromCode(const std::string& code, int& index) {
  static const double volts[21] = {0,   3,    6.3,  10,   16,   25,   35,   50,   100,  200,  250,
                                   500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};
  index = static_cast<int>(vb::InStr(" 798436512ACDEFGHYJMN", code)) - 1;
  if (code.empty() || code == " ") index = 0;
  if (index >= 1) return volts[index];
  index = 1;
  return 1;
}

// The tolerance letter of a part number, "" when no rule applies.
inline std::string ToleranceLetter(const std::string& pn) {
  if (vb::Like(pn, "C?#*")) return vb::Mid(pn, 10, 1);
  if (vb::Like(pn, "Q#*")) return vb::Mid(pn, 11, 1);
  if (vb::Like(pn, "[JW]###*")) return vb::Mid(pn, 9, 1);
  if (vb::Like(pn, "UEK718*")) return "M";
  if (vb::Like(pn, "[ZYU]*")) {
    std::string sep = vb::InStr(pn, " ") > 0 ? " " : "_";
    return vb::Mid(pn.substr(pn.find(sep) + 1), 4, 1);
  }
  if (vb::Like(pn, "QB*")) return vb::Mid(pn, 10, 1);
  return "";
}

inline bool KnownTolerance(const std::string& letter) {
  return letter.size() == 1 && std::string("FGJKMZBCD").find(letter) != std::string::npos;
}

inline std::string DielectricFromPN(const std::string& pn) {
  if (vb::Like(pn, "[C]?#*")) {
    std::string l = vb::Mid(pn, 12, 1);
    if (l == "G") return "C0G";
    if (l == "P") return "X5R";
    if (l == "R") return "X7R";
    if (l == "V") return "Y5V";
    if (l == "U") return "Z5U";
    if (l == "H") return "X8R";
    if (l == "N") return "X8L";
    return "Unk";
  }
  if (vb::Like(pn, "[Q]#*")) {
    std::string l = vb::Mid(pn, 3, 1);
    if (l == "C") return "C0G";
    if (l == "Q" || l == "R" || l == "X") return "X7R";
    return "Unk";
  }
  if (vb::Like(pn, "[JW]###*")) {
    if (vb::Like(pn, "J3##*") || vb::Like(pn, "W8[3-4]*")) return "Poly";
    return "MnO2";
  }
  if (vb::Like(pn, "Y*")) return "PET";
  if (vb::Like(pn, "Z*") || vb::Like(pn, "QBN*")) return "PEN";
  if (vb::Like(pn, "UEK*")) return "Paper";
  if (vb::Like(pn, "[QU]*")) return "PPS";
  return "";
}

}  // namespace catalogue_test
