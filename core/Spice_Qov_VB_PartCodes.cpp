// The part-number codes both ways (capacitance, voltage, tolerance, dielectric) and the list
// markers with their legend.
#include "core/Spice_Qov_VB.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/Spice_Qov_VB_Detail.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

using namespace qov;

Single CapCodeToValue(const std::string& code) {
  if (!IsNumeric(code)) return 0;
  const double m = LeadingNumber(Left(code, 2));
  const int d = static_cast<int>(LeadingNumber(Right(code, 1)));
  if (Like(CapType(PcSel).str(), "[CLM]")) {
    if (d == 8) return static_cast<Single>(m / 100);
    if (d == 9) return static_cast<Single>(m / 10);
  }
  return static_cast<Single>(m * TenTo(d));
}

std::string CapValueToCode(Single capPF) {
  // No code holds a capacitance that is not positive, not a number, or too large for a
  // multiplier digit (100 mF and more).
  if (!std::isfinite(capPF) || !(capPF > 0) || capPF >= 99.5e9f) return "";
  const double c = capPF;
  // Decade exponent of the multiplier digit: "8" stands for -2, "9" for -1.
  int k = c < 1 ? -2 : c < 10 ? -1 : static_cast<int>(std::floor(std::log10(c))) - 1;
  double mantissa = std::nearbyint(c / TenTo(k));
  if (std::fabs(mantissa) >= 100) {  // a value just below a power of ten: one decade up
    mantissa = std::nearbyint(mantissa / 10);
    ++k;
  }
  if (mantissa < 1) return "";  // below 0.005 pF
  const std::string digit = k == -2 ? "8" : k == -1 ? "9" : CStr(static_cast<Long>(k));
  return CStr(static_cast<Long>(mantissa)) + digit;
}

Single VoltageFromCode(const std::string& code, Integer& index) {
  static const Single kVolts[] = {3,    6.3f, 10,   16,   25,   35,   50,   100,  200,  250,
                                  500,  1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};
  index = static_cast<Integer>(InStr(" 798436512ACDEFGHYJMN", code) - 1);
  if (index >= 1 && index <= 20) return kVolts[index - 1];
  index = 1;
  return 1;
}

std::string ToleranceFromPN(const std::string& pn, std::string& code, Single capPF) {
  if (Like(pn, "C?#*")) {
    code = Mid(pn, 10, 1);
  } else if (Like(pn, "Q#*")) {
    code = Mid(pn, 11, 1);
  } else if (Like(pn, "[JW]###*")) {
    code = Mid(pn, 9, 1);
  } else if (Like(pn, "UEK718*")) {
    code = std::string("M");  // assigning the bare literal draws a false compiler warning
  } else if (Like(pn, "[ZYU]*")) {
    const std::string sep = InStr(pn, " ") > 0 ? " " : "_";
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
  if (absolutePF > 0 && capPF > 0) return Format(absolutePF / capPF * 100, "0");
  return "Unk";
}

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

bool SelectedSlotIsElectrolytic() {
  const std::string& pn = PN(PcSel);
  return !pn.empty() && (pn[0] == 'J' || pn[0] == 'W');  // "[JW]*"
}

}  // namespace

// The markers are tested on every entry of every list filled, so their patterns are spelled
// out as character tests; each line names the pattern it stands for.
void FlagListMarkers(const std::string& text) {
  const std::size_t n = text.size();
  auto at = [&text](std::size_t i) { return text[i]; };
  auto digit = [&text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  auto endsWith = [&text, n](std::string_view tail) {
    return n >= tail.size() && text.compare(n - tail.size(), tail.size(), tail) == 0;
  };
  const char last = n > 0 ? text[n - 1] : '\0';
  Long bits = 0;
  if (n > 0 && last == '+') bits |= kMarkNew;            // "*[+]"
  if (n > 0 && last == '#') bits |= kMarkChanged;        // "*[#]"
  if (endsWith("(Pre)")) bits |= kMarkPreliminary;       // "*(Pre)"
  if (n > 0 && last == '?') bits |= kMarkVerify;         // "*[?]"
  if (SelectedSlotIsElectrolytic()) {
    // "*L*H"
    if (n >= 2 && last == 'H' && text.find('L') < n - 1) bits |= kMarkFlexOrRLH;
    // "?###?###?12R*"
    if (n >= 12 && digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(7) &&
        at(9) == '1' && at(10) == '2' && at(11) == 'R') {
      bits |= kMarkLowOr12V5;
    }
  } else {
    const bool c = n > 0 && at(0) == 'C';
    const bool cDigits = c && n >= 6 && digit(2) && digit(3) && digit(4);
    if (cDigits && at(5) == 'F') bits |= kMarkFlexOrRLH;                  // "C?###F*"
    if (cDigits && at(5) == 'L') bits |= kMarkLowOr12V5;                  // "C?###L*"
    if (c && n >= 3 && endsWith("LR")) bits |= kMarkRLNetwork;            // "C*LR"
    if (n >= 2 && last == 'T' && digit(n - 2)) bits |= kMarkThermChanged;  // "*#T"
    if (c && n >= 4 && at(n - 3) == 'R' && at(n - 2) == 'L') bits |= kMarkRLNetwork;  // "C*RL?"
    if (c && n >= 3 && endsWith("RL")) bits |= kMarkRLNetwork;            // "C*RL"
  }
  MarkerBits |= bits;
}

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
    if ((MarkerBits & line.bit) == 0) continue;
    if (!legend.empty()) legend += kCrLf;
    legend += line.text;
  }
  return extra + legend;
}

}  // namespace lunor
