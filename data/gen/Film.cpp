// Surface-mount film capacitors: FSV2.Dat (types, sizes and voltages offered) and the film data
// files DataA.Dat .. DataD.Dat, QBT.Dat, QBN.Dat.
//
// Sources: film_types.txt, film_sizes.txt, film_ranges.txt; model values from FilmValues below.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/DataRecords.h"
#include "data/gen/Catalogue.h"
#include "data/gen/Tables.h"

namespace lunor::catgen {

namespace {

constexpr double kPi = 3.14159265358979;
// The voltage buttons of the film window; button 9 reads 250 (V AC) for the paper type.
const double kButtonVolts[12] = {6.3, 10, 16, 25, 50, 63, 100, 160, 250, 400, 630, 1000};
// The code letter of each voltage button in chip-coded part numbers (blank: no code).
const char kVoltLetters[13] = "  A CDE IMPQ";

// The caption of a voltage button while a type is chosen.
double ButtonVolts(const std::string& type, int button) {
  return button == 9 && type == "UEK" ? 250 : kButtonVolts[button];
}

struct Type {
  int button = 0;
  std::string code, diel, file, body;
  char tol = 'J';
};

struct Size {
  int button = 0;
  std::string key;
  double esl = 0, ctt = 0;
};

struct Part {
  const Type* type = nullptr;
  const Size* size = nullptr;
  int voltButton = 0;
  double capPF = 0;
  std::string pn;
  FilmDataRecord rec;
};

// Metric sizes: type, size, "_", capacitance code, tolerance, volts ("ZEX10.2_224J100"); the DIL
// types end in their terminal style ("T3", standard). The paper type is written the same way
// ("UEK12.7_104M250"): its size must stand right after the type for the part number to be read
// back, and "_" keeps it one word on a command line. Chip sizes: type, voltage letter, size
// letter (A = 1206 .. H = 6054), capacitance code, "A", tolerance ("QBNCC104AJ").
std::string PartNumber(const Part& p) {
  const Type& t = *p.type;
  std::string code = CapCode(p.capPF);
  if (t.body == "chip") {
    return t.code + kVoltLetters[p.voltButton] + static_cast<char>('A' + p.size->button) + code +
           "A" + t.tol;
  }
  std::string pn =
      t.code + p.size->key + "_" + code + t.tol + Decimal(ButtonVolts(t.code, p.voltButton), 4);
  if (t.body == "dil") pn += "T3";
  return pn;
}

std::string Label(double pf) {
  if (pf < 1000) return Decimal(pf, 3) + "pF";
  if (pf < 1e6) return Decimal(pf / 1e3, 3) + "nF";
  return Decimal(pf / 1e6, 3) +
         "\xB5"
         "F";
}

void FilmValues(const Part& p, FilmDataRecord& r) {
  const Type& t = *p.type;
  const double c = p.capPF * 1e-12;
  // The winding's ESR falls with capacitance (longer, wider electrodes); polyester and paper
  // lose more than PEN, PPS less.
  static const std::map<std::string, double> lossOf{
      {"PEN", 1.0}, {"PET", 1.3}, {"PPS", 0.8}, {"Paper", 2.5}};
  static const std::map<std::string, double> dipWidth{
      {"PEN", 1.0}, {"PET", 0.9}, {"PPS", 1.2}, {"Paper", 0.8}};
  double esr = std::clamp(0.010 * lossOf.at(t.diel) * std::pow(p.capPF / 1e6, -0.5), 0.002, 5.0);
  double srf = 1 / (2 * kPi * std::sqrt(p.size->esl * 1e-9 * c));

  r.SizeCode = Pad(p.size->key, 4);
  r.StyleCode = t.code;
  r.CapCodeNum = static_cast<vb::Integer>(std::stoi(CapCode(p.capPF)));
  r.CapacitancePF = static_cast<float>(p.capPF);
  r.MinEsr = static_cast<float>(esr);
  r.NodeLow = static_cast<float>(dipWidth.at(t.diel));
  r.Inductance = static_cast<float>(p.size->esl);
  // The ESR is lowest a little below the self-resonance, where the skin effect sets in.
  r.NodeHigh = static_cast<float>(std::log10(0.4 * srf));
  r.Spare = 0;
  r.ThermCoef = static_cast<float>(p.size->ctt);
  r.RatedVolts = static_cast<float>(ButtonVolts(t.code, p.voltButton));
  r.Description = Label(p.capPF) + " - " + p.pn;
  r.Tail = "";
}

bool FixtureType(const std::string& code) {
  return code == "ZEX" || code == "UEK" || code == "YBX" || code == "QBN";
}

bool FixtureValue(double pf) {
  double m = Mantissa(pf);
  return m == 1.0 || m == 4.7;
}

}  // namespace

void BuildFilm(const std::string& src, bool fixture, Catalogue& out) {
  std::vector<Type> types;
  for (const Row& row : ReadTable(src + "/film_types.txt", 6)) {
    Type t{static_cast<int>(ParseNumber(row, row[0])), row[1], row[2], row[3], row[4], row[5][0]};
    if (t.button != static_cast<int>(types.size())) row.Fail("type buttons must run 0, 1, 2 ...");
    types.push_back(t);
  }
  std::map<std::string, std::vector<Size>> sizes;
  for (const Row& row : ReadTable(src + "/film_sizes.txt", 5)) {
    sizes[row[0]].push_back({static_cast<int>(ParseNumber(row, row[1])), row[2],
                             ParseNumber(row, row[3]), ParseNumber(row, row[4])});
  }

  std::vector<Part> parts;
  std::set<std::string> seen;
  for (const Row& row : ReadTable(src + "/film_ranges.txt", 4)) {
    auto t =
        std::find_if(types.begin(), types.end(), [&](const Type& x) { return x.code == row[0]; });
    if (t == types.end()) row.Fail("unknown film type \"" + row[0] + "\"");
    const std::vector<Size>& bodySizes = sizes[t->body];
    auto s = std::find_if(bodySizes.begin(), bodySizes.end(),
                          [&](const Size& x) { return x.key == row[1]; });
    if (s == bodySizes.end()) row.Fail("no size \"" + row[1] + "\" for " + t->body + " bodies");
    if (fixture && !FixtureType(t->code)) continue;
    for (const VoltRange& vr : ParseVoltRanges(row, row[3])) {
      int button = -1;
      for (int j = 11; j >= 0; --j) {
        if (button < 0 &&
            static_cast<float>(ButtonVolts(t->code, j)) == static_cast<float>(vr.volts)) {
          button = j;
        }
      }
      if (button < 0) row.Fail("no voltage button reads " + Decimal(vr.volts, 6));
      if (t->body == "chip" && kVoltLetters[button] == ' ') row.Fail("no voltage letter for it");
      for (double v : PreferredValues(row, row[2], vr.minPF, vr.maxPF)) {
        if (fixture && !FixtureValue(v)) continue;
        Part p;
        p.type = &*t;
        p.size = &*s;
        p.voltButton = button;
        p.capPF = v;
        p.pn = PartNumber(p);
        if (!seen.insert(p.pn).second) row.Fail("part " + p.pn + " listed twice");
        if (Label(v).size() + 3 + p.pn.size() > 35) row.Fail("description longer than 35");
        FilmValues(p, p.rec);
        parts.push_back(std::move(p));
      }
    }
  }

  CatalogueFile fsv{"FSV2.Dat", static_cast<vb::Long>(vb::RecordSize<FilmSeriesVoltRecord>()), {}};
  for (const Type& t : types) {
    FilmSeriesVoltRecord r;
    r.SeriesCode = t.code;
    for (const Part& p : parts) {
      if (p.type != &t) continue;
      r.AvailMask(p.size->button) |= 1 << p.voltButton;
      r.AvailMask(15) |= 1 << p.size->button;
    }
    fsv.records.push_back(vb::Encode(r));
  }
  out.push_back(std::move(fsv));

  // Each file keeps a type's records together and, within a type, the run of one size and
  // voltage together (the list shows the first run that matches), smallest capacitance first.
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
    if (a.type->code != b.type->code) return a.type->code < b.type->code;
    if (a.size->button != b.size->button) return a.size->button < b.size->button;
    if (a.voltButton != b.voltButton) return a.voltButton < b.voltButton;
    return a.capPF < b.capPF;
  });
  for (const char* name :
       {"DataA.Dat", "DataB.Dat", "DataC.Dat", "DataD.Dat", "QBT.Dat", "QBN.Dat"}) {
    CatalogueFile f{name, static_cast<vb::Long>(vb::RecordSize<FilmDataRecord>()), {}};
    for (const Part& p : parts) {
      if (p.type->file == name) f.records.push_back(vb::Encode(p.rec));
    }
    out.push_back(std::move(f));
  }
}

}  // namespace lunor::catgen
