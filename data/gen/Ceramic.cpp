// Ceramic chips: the style table CBV.Dat and the ceramic data files.
//
// Sources: ceramic_sizes.txt (body sizes), ceramic_styles.txt (one row per style button),
// ceramic_ranges.txt (per style and dielectric: the value series and the range of values at each
// rated voltage). Every record's model values come from the rules in CeramicValues below.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "core/DataRecords.h"
#include "data/gen/Catalogue.h"
#include "data/gen/ModelCheck.h"
#include "data/gen/Tables.h"

namespace lunor::catgen {

namespace {

constexpr double kPi = 3.14159265358979;

// The rated voltage of each voltage button of the ceramic window, in button order.
const double kButtonVolts[21] = {2,   4,    6.3,  10,   16,   25,   35,   50,   100,  200,  250,
                                 500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};
const char* const kDielNames[7] = {"C0G", "X7R", "Y5V", "Z5U", "X5R", "X8L", "X8R"};

enum class Group { Commercial, Array, Mil, Stacked, HighVoltage, Leadframe, HighTemp, RevTerm };

struct GroupInfo {
  const char* name;
  int firstButton, lastButton;
  // The voltage-code character of each voltage button, as the window labels them for the group.
  const char* voltCodes;
  // The dielectric letter of each dielectric button in the group's part numbers.
  const char* dielLetters;
};

const GroupInfo kGroups[] = {
    {"commercial", 0, 10, "?798436512A", "GRVUPNH"},
    {"array", 11, 12, "?798436512", "GRVUPNH"},
    {"mil", 13, 23, "?798436BA2", "PXVUPNH"},
    {"stacked", 24, 29, "?798436512AC", "CRVZPNH"},
    {"highvoltage", 30, 45, "?798436512ACDFGZHYJMN", "GRVUPNH"},
    {"leadframe", 46, 48, "?798436512A", "GRVUPNH"},
    {"hightemp", 49, 56, "?798436512ACDFGZHYJMN", "GRVUPNH"},
    {"revterm", 57, 63, "?798436512A", "GRVUPNH"},
};

const GroupInfo& Info(Group g) { return kGroups[static_cast<int>(g)]; }

// The rated volts a voltage-code character stands for in a part number (" 798436512ACDEFGHYJMN"
// lists the codes by voltage button, "7" reading 3 V).
double VoltsOfCode(char code) {
  static const std::string codes = " 798436512ACDEFGHYJMN";
  std::size_t pos = codes.find(code);
  if (pos == std::string::npos || pos == 0) return 1;
  if (pos == 1) return 3;
  return kButtonVolts[pos];
}

struct Size {
  double length = 0, width = 0;  // mm
  double esl = 0;                // nH
};

struct Style {
  int button = 0;
  std::string caption;
  Group group = Group::Commercial;
  std::string size;
  std::string desc;
  int chips = 1;  // stacked styles: chips in the stack, from the caption ("Q9x_30" is 3)
};

struct Part {
  const Style* style = nullptr;
  int diel = 0;
  int voltButton = 0;
  double capPF = 0;
  int chips = 1;
  std::string pn, key, file;
  CermDataRecord rec;
};

Group GroupByName(const Row& row, const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kGroups)); ++i) {
    if (name == kGroups[i].name) return static_cast<Group>(i);
  }
  row.Fail("unknown style group \"" + name + "\"");
}

int DielIndex(const Row& row, const std::string& name) {
  for (int i = 0; i < 7; ++i) {
    if (name == kDielNames[i]) return i;
  }
  row.Fail("unknown dielectric \"" + name + "\"");
}

int VoltButton(const Row& row, double volts) {
  for (int j = 0; j < 21; ++j) {
    if (static_cast<float>(kButtonVolts[j]) == static_cast<float>(volts)) return j;
  }
  row.Fail("no voltage button for " + Decimal(volts, 6) + " V");
}

// The data file of a style and dielectric, as the ceramic window chooses it.
std::string DataFile(const Style& s, int diel) {
  static const char* const chipFiles[7] = {"Data2.Dat", "Data3.Dat",  "Data4.Dat", "Data5.Dat",
                                           "Data0.Dat", "Data15.Dat", "Data16.Dat"};
  int b = s.button;
  if (b >= 30 && b <= 45) return diel == 0 ? "Data13.Dat" : diel == 1 ? "Data14.Dat" : "";
  if (b >= 46 && b <= 48) return "Data17.Dat";
  if (b >= 49) return diel == 0 ? "Data21.Dat" : diel == 1 ? "Data22.Dat" : "";
  if (s.caption.rfind("CDR0", 0) == 0)
    return diel == 0 ? "Data6.Dat" : diel == 1 ? "Data7.Dat" : "";
  if (s.caption.rfind("CDR3", 0) == 0)
    return diel == 0 ? "Data8.Dat" : diel == 1 ? "Data9.Dat" : "";
  if (s.caption.rfind("Q9x_", 0) == 0) {
    static const char* const stackFiles[3] = {"Data10.Dat", "Data11.Dat", "Data12.Dat"};
    return diel < 3 ? stackFiles[diel] : "";
  }
  return chipFiles[diel];
}

// ---------------------------------------------------------------- part numbers

// Chip part numbers: style (1-5), variant (6), capacitance code (7-9), tolerance (10), voltage
// code (11), dielectric letter (12), then the termination and packaging suffix.
// Stacked leaded parts: "Q9", dielectric letter, "N" (leadframe), chips x 10, voltage code (7),
// capacitance code (8-10), tolerance (11), "A".
// Leadframe stacks: as chips, with "R1C" or "R2C" (one or two chips) after the voltage code.
std::string PartNumber(const Part& p, char tol) {
  const Style& s = *p.style;
  const GroupInfo& g = Info(s.group);
  char volt = g.voltCodes[p.voltButton];
  char diel = g.dielLetters[p.diel];
  std::string code = CapCode(p.capPF);
  std::string head = s.caption.substr(0, 5);
  switch (s.group) {
    case Group::Stacked:
      return std::string("Q9") + diel + "N" + std::to_string(p.chips * 10) + volt + code + tol +
             "A";
    case Group::Leadframe:
      return head + "C" + code + tol + volt + "R" + std::to_string(p.chips) + "C";
    case Group::Mil:
      return head + "C" + code + tol + volt + diel + "MS";
    case Group::HighTemp:
      return head + "H" + code + tol + volt + diel + "AC";
    default:
      return head + "C" + code + tol + volt + diel + "AC";
  }
}

char Tolerance(const Part& p) {
  if (p.diel == 0) return p.capPF < 10 ? 'C' : 'J';
  if (p.diel == 2 || p.diel == 3) return 'Z';
  return 'K';
}

// The record key: the style's first five characters; a stacked part's first six ("Q9RN30").
std::string RecordKey(const Part& p) {
  if (p.style->group == Group::Stacked) return p.pn.substr(0, 6);
  return p.style->caption.substr(0, 5);
}

// ---------------------------------------------------------------- model values

// The dielectric name the program gives the slot: the stacked C0G letter "C" reads as unknown.
std::string SlotDielName(const Part& p) {
  if (p.style->group == Group::Stacked && p.diel == 0) return "Unk";
  return kDielNames[p.diel];
}

void CeramicValues(const Part& p, const Size& size, CermDataRecord& r) {
  const Group g = p.style->group;
  const double area = size.length * size.width;  // mm^2
  const double c = p.capPF * 1e-12;
  const bool classI = p.diel == 0;
  const int chips = p.chips;

  // Inductance: the body's current loop; a leadframe adds its legs, each further chip a little.
  double esl = size.esl;
  if (g == Group::Stacked) esl += 1.5 + 0.4 * (chips - 1);
  if (g == Group::Leadframe) esl += 0.8 + 0.3 * (chips - 1);

  // Thermal transfer falls with the square root of the footprint (about 500 degC/W for 0201,
  // 35 degC/W for 2225); the stacks spread their heat over more chips and their frame.
  double ctt = 212 / std::sqrt(area);
  if (g == Group::Stacked || g == Group::Leadframe) ctt /= 0.6 + 0.4 * chips;

  // Voltage coefficient (class II only): the thinner the dielectric, the sooner the capacitance
  // falls under bias. Capacitance per footprint stands for the layer thickness; the high-K
  // dielectrics fall earliest.
  static const double biasStrength[7] = {0, 1.0, 0.25, 0.3, 0.8, 0.7, 1.1};
  double capV20 = 0;
  if (!classI) {
    double density = p.capPF / chips / area;  // pF per mm^2 of one chip
    capV20 = 15 * biasStrength[p.diel] * std::pow(density / 7.8e4, -0.35) *
             std::pow(kButtonVolts[p.voltButton] / 50, 0.15);
    capV20 = std::clamp(capV20, 1.2, 4.0 * kButtonVolts[p.voltButton]);
  }

  // ESR at resonance falls with capacitance (more electrodes in parallel); the high-K
  // dielectrics are lossier; C0G parts have few electrodes and start higher.
  static const double lossFactor[7] = {1, 1.0, 1.6, 1.4, 1.0, 1.1, 1.1};
  double esrAtResonance = classI ? 0.12 * std::pow(p.capPF / 1000, -0.35)
                                 : 0.040 * lossFactor[p.diel] * std::pow(p.capPF / 1e5, -0.45);

  const std::string diel = SlotDielName(p);
  double minEsr = esrAtResonance;
  std::string rl;
  if (classI) {
    // C0G: the loss at low frequency is tiny (dissipation factor about 0.03 % at 1 kHz), but the
    // electrode resistance still shows at resonance. The model's single ESR law cannot give both,
    // so the low-frequency law takes the dissipation factor and an RL network (a resistance
    // bypassed by a small inductance, which comes into play only at high frequency) adds the
    // rest at resonance.
    const double dfAt1k = 3e-4;
    double esl2 = 0;  // each RL section's inductance as a multiple of the ESL
    double rSection = 0;
    double r0 = 0, n = 0;
    for (int pass = 0; pass < 4; ++pass) {
      double lTot = esl * (1 + 2 * esl2) * 1e-9;
      double fr = 1 / (2 * kPi * std::sqrt(lTot * c));
      double f0 = 0;
      CeramicCorner(diel, fr, capV20, f0, n);
      double fsr = 1 / (2 * kPi * std::sqrt(esl * 1e-9 * c));
      fsr /= std::sqrt(CeramicCapFactor(diel, p.capPF, fsr));
      double atResonance = 1 + std::pow(10.0, std::abs(std::log10(f0 / fsr)) - n);
      double at1k = 1 + std::pow(10.0, std::abs(std::log10(f0) - 3) - n);
      double r0ForDf = dfAt1k / (at1k * 2 * kPi * 1e3 * c);
      r0 = std::min(r0ForDf, esrAtResonance / atResonance);
      double missing = esrAtResonance - r0 * atResonance;
      if (missing <= 0.05 * esrAtResonance) {
        esl2 = 0;
        rSection = 0;
        break;
      }
      // Two equal sections whose inductance equals their resistance at a quarter of the
      // resonance: at resonance each is nearly its resistance (16/17 of it).
      rSection = missing / 2 / (16.0 / 17);
      esl2 = 4 * rSection / (2 * kPi * fsr) / (esl * 1e-9);
    }
    minEsr = r0 * (1 + std::pow(10.0, -n));
    if (rSection > 0) {
      std::string m = Decimal(rSection / r0, 4), l = Decimal(esl2, 4);
      rl = m + "," + m + "," + l + "," + l;
    }
  }

  r.PNKey = p.key;
  r.CapCodeNum = static_cast<vb::Integer>(std::stoi(CapCode(p.capPF)));
  r.AuxCerVal = 0;
  r.MinESRVal = static_cast<float>(minEsr);
  r.ESLVal = static_cast<float>(esl);
  r.CapV20Val = static_cast<float>(capV20);
  r.CTTVal = static_cast<float>(ctt);
  // The auxiliary branch stands for dielectric absorption: a few percent of the capacitance in
  // class II, a tenth of a percent in C0G.
  double absorption = classI ? 0.001 : (p.diel == 2 || p.diel == 3) ? 0.04 : 0.02;
  r.AuxCapVal = static_cast<float>(absorption * p.capPF);
  r.RatedVolts = static_cast<float>(kButtonVolts[p.voltButton]);
  r.ChipCount = static_cast<vb::Integer>(chips);
  r.LeadESRVal = g == Group::Stacked     ? static_cast<float>(0.002 + 0.0005 * chips)
                 : g == Group::Leadframe ? 0.0015f
                                         : 0.0f;
  r.RLList = rl;
  r.PartType = p.pn;
  r.Spare3 = "";
}

// ---------------------------------------------------------------- the catalogue

bool FixtureStyle(const std::string& caption) {
  static const std::set<std::string> keep{"C0402",   "C0603",   "C0805",   "CDR01", "Q9x_20",
                                          "C1206HV", "C1210BV", "C0805HT", "C0612"};
  return keep.count(caption) > 0;
}

bool FixtureValue(double pf) {
  double m = Mantissa(pf);
  return m == 1.0 || m == 4.7;
}

// The order of the records of one key: the list a style shows runs in file order. Where the
// listing takes every record at or below the chosen voltage (military and stacked styles) a
// key runs voltage by voltage, so that each voltage lists only its own parts. Elsewhere it runs
// from the largest capacitance down, and one capacitance from its lowest voltage up: a part
// number is recognised as the first list entry of its capacitance code, which must then be the
// part of exactly its voltage.
bool ListOrder(const Part& a, const Part& b) {
  if (a.key != b.key) return Pad(a.key, 8) < Pad(b.key, 8);
  bool byVoltage = a.style->group == Group::Mil || a.style->group == Group::Stacked;
  if (byVoltage && a.voltButton != b.voltButton) return a.voltButton < b.voltButton;
  if (a.capPF != b.capPF) return a.capPF > b.capPF;
  if (a.voltButton != b.voltButton) return a.voltButton < b.voltButton;
  return a.pn < b.pn;
}

}  // namespace

void BuildCeramic(const std::string& src, bool fixture, Catalogue& out) {
  std::map<std::string, Size> sizes;
  for (const Row& row : ReadTable(src + "/ceramic_sizes.txt", 4)) {
    sizes[row[0]] = {ParseNumber(row, row[1]), ParseNumber(row, row[2]), ParseNumber(row, row[3])};
  }

  std::vector<Style> styles;
  for (const Row& row : ReadTable(src + "/ceramic_styles.txt", 5)) {
    Style s;
    s.button = static_cast<int>(ParseNumber(row, row[0]));
    s.caption = row[1];
    s.group = GroupByName(row, row[2]);
    s.size = row[3];
    s.desc = row[4];
    if (s.button != static_cast<int>(styles.size())) row.Fail("style buttons must run 0, 1, 2 ...");
    const GroupInfo& g = Info(s.group);
    if (s.button < g.firstButton || s.button > g.lastButton) row.Fail("button outside its group");
    if (s.caption.size() > 8 || s.desc.size() > 80) row.Fail("caption or description too long");
    if (!sizes.count(s.size)) row.Fail("unknown size \"" + s.size + "\"");
    if (s.group == Group::Stacked) s.chips = std::stoi(s.caption.substr(4, 1));
    styles.push_back(s);
  }

  std::vector<Part> parts;
  std::set<std::string> seen;
  for (const Row& row : ReadTable(src + "/ceramic_ranges.txt", 4, true)) {
    auto st = std::find_if(styles.begin(), styles.end(),
                           [&](const Style& s) { return s.caption == row[0]; });
    if (st == styles.end()) row.Fail("unknown style \"" + row[0] + "\"");
    int diel = DielIndex(row, row[1]);
    std::vector<int> chipCounts{st->chips};
    if (row.cells.size() > 4) {
      if (st->group != Group::Leadframe) row.Fail("only leadframe stacks list chip counts");
      chipCounts.clear();
      for (char ch : row[4]) {
        if (ch == '1' || ch == '2') chipCounts.push_back(ch - '0');
      }
    }
    if (DataFile(*st, diel).empty()) row.Fail("the style has no data file for " + row[1]);
    if (fixture && !FixtureStyle(st->caption)) continue;
    const GroupInfo& g = Info(st->group);
    for (const VoltRange& vr : ParseVoltRanges(row, row[3])) {
      int button = VoltButton(row, vr.volts);
      char code =
          button < static_cast<int>(std::string(g.voltCodes).size()) ? g.voltCodes[button] : 0;
      // The part number's voltage code must read back as the rating. The code "7" of the 4 V
      // button reads as 3 V, so no part is rated 4 V; military styles print their own codes.
      bool readable = code != 0 && code != '?' &&
                      (st->group == Group::Mil || VoltsOfCode(code) == kButtonVolts[button]);
      if (!readable) row.Fail("voltage " + Decimal(vr.volts, 6) + " V has no readable code here");
      for (double v : PreferredValues(row, row[2], vr.minPF, vr.maxPF)) {
        if (fixture && !FixtureValue(v)) continue;
        for (int chips : chipCounts) {
          Part p;
          p.style = &*st;
          p.diel = diel;
          p.voltButton = button;
          p.chips = chips;
          p.capPF = st->group == Group::Leadframe ? CapFromCode(std::stoi(CapCode(v * chips))) : v;
          p.pn = PartNumber(p, Tolerance(p));
          if (!seen.insert(p.pn).second) row.Fail("part " + p.pn + " listed twice");
          p.key = RecordKey(p);
          p.file = DataFile(*st, diel);
          CeramicValues(p, sizes[st->size], p.rec);
          parts.push_back(std::move(p));
        }
      }
    }
  }

  // CBV.Dat: one record per style button.
  CatalogueFile cbv{"CBV.Dat", static_cast<vb::Long>(vb::RecordSize<StyleBodyVoltRecord>()), {}};
  for (const Style& s : styles) {
    StyleBodyVoltRecord r;
    r.StyleCode = s.caption;
    r.StyleDesc = s.desc;
    for (const Part& p : parts) {
      if (p.style != &s) continue;
      r.BodyMask = static_cast<vb::Integer>(r.BodyMask | (1 << p.diel));
      r.VoltMaskByBody(p.diel) |= 1 << p.voltButton;
    }
    cbv.records.push_back(vb::Encode(r));
  }
  out.push_back(std::move(cbv));

  // The data files, every one written even when no style uses it.
  static const char* const fileNames[] = {"Data0.Dat",  "Data2.Dat",  "Data3.Dat",  "Data4.Dat",
                                          "Data5.Dat",  "Data6.Dat",  "Data7.Dat",  "Data8.Dat",
                                          "Data9.Dat",  "Data10.Dat", "Data11.Dat", "Data12.Dat",
                                          "Data13.Dat", "Data14.Dat", "Data15.Dat", "Data16.Dat",
                                          "Data17.Dat", "Data21.Dat", "Data22.Dat"};
  std::sort(parts.begin(), parts.end(), ListOrder);
  for (const char* name : fileNames) {
    CatalogueFile f{name, static_cast<vb::Long>(vb::RecordSize<CermDataRecord>()), {}};
    for (const Part& p : parts) {
      if (p.file == name) f.records.push_back(vb::Encode(p.rec));
    }
    out.push_back(std::move(f));
  }
}

}  // namespace lunor::catgen
