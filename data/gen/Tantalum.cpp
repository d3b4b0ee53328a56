// Tantalum and aluminium electrolytic chips: TSCV.Dat (series), TDim.Dat, EDim.Dat, FDDim.Dat
// (case dimensions) and Data1.Dat (parts).
//
// Sources: tantalum_cases.txt, tantalum_series.txt, tantalum_ranges.txt. The model values of each
// part follow from typical ESR and loss figures of its technology, case and CV product
// (ElectrolyticTargets); the ladder values that give those figures are then found from the
// model equations themselves (SettleLadder).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/DataRecords.h"
#include "data/gen/Catalogue.h"
#include "data/gen/ModelCheck.h"
#include "data/gen/Tables.h"

namespace lunor::catgen {

namespace {

// The voltage buttons of the tantalum window; button 8 reads 15 V for the series listed below.
const double kButtonVolts[14] = {2, 2.5, 3, 4, 6.3, 8, 10, 12, 16, 20, 25, 35, 50, 75};
const std::set<std::string> kFifteenVoltSeries{"W655", "W675", "W635", "W614", "W613"};

struct Case {
  std::string size;
  std::vector<std::string> dims;  // as shown, 6 (Tdim, Edim) or 8 (Fddim)
  double esl = 0, watts = 0;
  double volumeMm3 = 0;
};

struct Table {
  std::string name, unit;
  std::map<char, Case> cases;
};

struct Series {
  std::string code, desc, tech, table, drawing, suffix;
  char tol = 'M';
  double esrFactor = 1;
};

struct Part {
  const Series* series = nullptr;
  char caseLetter = 'A';
  int voltButton = 0;
  double volts = 0;
  double capPF = 0;
  std::string pn;
  TantDataRecord rec;
};

int CaseButton(char letter) { return letter - 'A'; }

std::string VoltCode(double v) {
  if (v == 2.5) return "2R5";
  if (v == 6.3) return "006";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(v));
  return buf;
}

// The leading number of a dimension text ("7.30±0.30" is 7.30).
double Leading(const std::string& s) { return std::atof(s.c_str()); }

// ---------------------------------------------------------------- model values

struct Technology {
  double esr100k;      // ESR at 100 kHz of the reference part (ohm)
  double referenceCV;  // its CV product, uF x V, in a D case
  double cvSlope;      // how ESR falls with the CV product
  double df120;        // dissipation factor at 120 Hz
  double freqHi;       // log10 of the frequency where the resistance starts to rise again
  int stages;
  const char* multipliers;
};

// MnO2: 100 uF 16 V in D about 0.2 ohm; polymer tantalum: 220 uF 6.3 V in D about 30 mOhm;
// polymer aluminium: 330 uF 2.5 V in D about 9 mOhm. ESR falls with the CV product (more anode
// surface) and with the case volume. The polymer ladders spread over more stages: their
// conductive cathode reaches deeper into the anode.
Technology TechnologyOf(const Series& s) {
  if (s.tech == "TaPoly") return {0.030, 1386, 0.25, 0.08, 6.6, 5, "1,1.1,1.25,1.5,2"};
  if (s.tech == "AlPoly") return {0.009, 825, 0.25, 0.05, 6.6, 5, "1,1.1,1.25,1.5,2"};
  return {0.20, 1600, 0.35, 0.06, 6.3, 3, "1,1.2,1.5"};
}

double Dissipation(const TantalumInputs& in, double f) {
  ZPoint p = TantalumAt(in, f);
  return p.R / std::abs(p.X);
}

// Finds x in [lo, hi] (geometric steps when asked) where f(x), rising with x, reaches target.
template <class F>
double Solve(F f, double target, double lo, double hi, bool geometric) {
  for (int i = 0; i < 40; ++i) {
    double mid = geometric ? std::sqrt(lo * hi) : (lo + hi) / 2;
    if (f(mid) < target)
      lo = mid;
    else
      hi = mid;
  }
  return geometric ? std::sqrt(lo * hi) : (lo + hi) / 2;
}

// Settles MinEsr and FreqLo so that the model gives the part's ESR at 100 kHz and its
// dissipation factor at 120 Hz.
void SettleLadder(TantDataRecord& r, double esr100k, double df120) {
  TantalumInputs in = TantalumInputs::FromRecord(r);
  for (int pass = 0; pass < 3; ++pass) {
    in.minEsr = Solve(
        [&](double e) {
          in.minEsr = e;
          return TantalumAt(in, 1e5).R;
        },
        esr100k, 1e-5, 1e3, true);
    in.freqLo = Solve(
        [&](double lo) {
          in.freqLo = lo;
          return Dissipation(in, 120);
        },
        df120, 0.5, 5.0, false);
  }
  r.MinEsr = static_cast<float>(in.minEsr);
  r.FreqLo = static_cast<float>(in.freqLo);
}

void ElectrolyticValues(const Part& p, const Case& c, TantDataRecord& r) {
  const Technology tech = TechnologyOf(*p.series);
  const double cv = p.capPF / 1e6 * p.volts;
  const double volume = 7.3 * 4.3 * 2.9;  // the D case the references are given in
  double esr100k = tech.esr100k * p.series->esrFactor *
                   std::pow(cv / tech.referenceCV, -tech.cvSlope) *
                   std::pow(volume / c.volumeMm3, 0.45);

  std::string mult = tech.multipliers;
  std::string reversed(mult.rbegin(), mult.rend());

  r.StyleCode = p.series->code + p.caseLetter;
  r.CapCodeNum = static_cast<vb::Integer>(std::stoi(CapCode(p.capPF)));
  r.FreqHi = static_cast<float>(tech.freqHi);
  r.FreqLo = 3;
  r.RatedVolts = static_cast<float>(p.volts);
  // Terminations and leadframe: about a tenth of the ESR, not changing with temperature.
  r.SeriesRes = static_cast<float>(0.1 * esr100k);
  r.AltText = p.pn;
  r.Power20C = static_cast<float>(c.watts);
  r.Esl = static_cast<float>(c.esl);
  r.PartNumber = p.pn;
  r.RCStages = static_cast<vb::Integer>(tech.stages);
  r.RCMultText = reversed;  // the reader turns the text around again
  r.RL1Ohm = 0;
  r.RL2Ohm = 0;
  r.Esl2 = 0;
  r.Esl3 = 0;
  SettleLadder(r, esr100k, tech.df120);
}

bool FixtureSeries(const std::string& code) {
  return code == "W610" || code == "W612" || code == "W830" || code == "W839" || code == "J358";
}

bool FixtureValue(double pf) {
  double m = Mantissa(pf);
  return m == 1.0 || m == 2.2 || m == 3.3;
}

}  // namespace

void BuildTantalum(const std::string& src, bool fixture, Catalogue& out) {
  std::map<std::string, Table> tables{
      {"Tdim", {"Tdim", "mm", {}}}, {"Edim", {"Edim", "mils", {}}}, {"Fddim", {"Fddim", "mm", {}}}};
  for (const Row& row : ReadTable(src + "/tantalum_cases.txt", 13)) {
    auto t = tables.find(row[0]);
    if (t == tables.end()) row.Fail("unknown dimension table \"" + row[0] + "\"");
    if (row[1].size() != 1 || row[1][0] < 'A' || row[1][0] > 'Z') row.Fail("case is one letter");
    Case c;
    c.size = row[2];
    int count = row[0] == "Fddim" ? 8 : 6;
    for (int i = 0; i < count; ++i) c.dims.push_back(row[3 + static_cast<std::size_t>(i)]);
    c.esl = ParseNumber(row, row[11]);
    c.watts = ParseNumber(row, row[12]);
    double toMm = row[0] == "Edim" ? 0.0254 : 1.0;
    c.volumeMm3 = Leading(c.dims[0]) * Leading(c.dims[1]) * Leading(c.dims[2]) * toMm * toMm * toMm;
    t->second.cases[row[1][0]] = c;
  }

  std::vector<Series> series;
  for (const Row& row : ReadTable(src + "/tantalum_series.txt", 8)) {
    Series s{row[0], row[1], row[2], row[3], row[4], row[6], row[5][0], ParseNumber(row, row[7])};
    if (s.code.size() != 4 || s.desc.size() > 50) row.Fail("series code or description too long");
    if (!tables.count(s.table)) row.Fail("unknown dimension table");
    if (s.tech != "MnO2" && s.tech != "TaPoly" && s.tech != "AlPoly")
      row.Fail("unknown technology");
    series.push_back(s);
  }

  std::vector<Part> parts;
  std::set<std::string> seen;
  for (const Row& row : ReadTable(src + "/tantalum_ranges.txt", 3)) {
    auto s = std::find_if(series.begin(), series.end(),
                          [&](const Series& x) { return x.code == row[0]; });
    if (s == series.end()) row.Fail("unknown series \"" + row[0] + "\"");
    if (fixture && !FixtureSeries(s->code)) continue;
    const Table& table = tables[s->table];
    char letter = row[1].empty() ? '?' : row[1][0];
    auto c = table.cases.find(letter);
    if (row[1].size() != 1 || c == table.cases.end()) row.Fail("no such case in " + s->table);
    std::set<int> buttons;
    for (const VoltRange& vr : ParseVoltRanges(row, row[2])) {
      int button = -1;
      for (int j = 0; j < 14; ++j) {
        double v = j == 8 && kFifteenVoltSeries.count(s->code) ? 15 : kButtonVolts[j];
        if (static_cast<float>(v) == static_cast<float>(vr.volts)) button = j;
      }
      if (button < 0)
        row.Fail("no voltage button of the series reads " + Decimal(vr.volts, 6) + " V");
      // 2 V and 2.5 V (and 12 V and 12.5 V) round to one whole number, which the list cannot
      // tell apart.
      int whole = static_cast<int>(std::nearbyint(vr.volts));
      if (!buttons.insert(whole).second) row.Fail("two ratings round to the same whole volts");
      for (double v : PreferredValues(row, "E6", vr.minPF, vr.maxPF)) {
        if (fixture && !FixtureValue(v)) continue;
        Part p;
        p.series = &*s;
        p.caseLetter = letter;
        p.voltButton = button;
        p.volts = vr.volts;
        p.capPF = v;
        p.pn = s->code + letter + CapCode(v) + s->tol + VoltCode(vr.volts) + s->suffix;
        if (p.capPF < 1e4 || CapCode(v).size() != 3) row.Fail("capacitance below 0.01 uF");
        if (!seen.insert(p.pn).second) row.Fail("part " + p.pn + " listed twice");
        ElectrolyticValues(p, c->second, p.rec);
        parts.push_back(std::move(p));
      }
    }
  }

  // Data1.Dat: sorted by series and case (the batch walk positions itself by that order); within
  // a case the list runs voltage by voltage, smallest capacitance first.
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
    if (a.series->code != b.series->code) return a.series->code < b.series->code;
    if (a.caseLetter != b.caseLetter) return a.caseLetter < b.caseLetter;
    if (a.voltButton != b.voltButton) return a.voltButton < b.voltButton;
    return a.capPF < b.capPF;
  });
  CatalogueFile data1{"Data1.Dat", static_cast<vb::Long>(vb::RecordSize<TantDataRecord>()), {}};
  std::map<std::string, vb::Long> firstRecord;
  for (const Part& p : parts) {
    data1.records.push_back(vb::Encode(p.rec));
    firstRecord.emplace(p.series->code, static_cast<vb::Long>(data1.records.size()));
  }

  // TSCV.Dat: the series that have parts, in the order of the source table.
  CatalogueFile tscv{"TSCV.Dat", static_cast<vb::Long>(vb::RecordSize<SeriesCaseVoltRecord>()), {}};
  for (const Series& s : series) {
    if (!firstRecord.count(s.code)) continue;
    SeriesCaseVoltRecord r;
    r.SeriesCode = s.code;
    r.SeriesText = s.desc;
    for (const Part& p : parts) {
      if (p.series != &s) continue;
      r.CaseMask |= 1 << CaseButton(p.caseLetter);
      r.CaseVoltMask(CaseButton(p.caseLetter)) |= 1 << p.voltButton;
    }
    r.FirstRecord = firstRecord[s.code];
    r.SpareMask = 0;
    r.DwgCode = s.drawing;
    r.DimTable = s.table;
    r.PosterFile = s.code + "_Poster.JPG";
    tscv.records.push_back(vb::Encode(r));
  }

  out.push_back(std::move(tscv));
  out.push_back(std::move(data1));

  // The dimension tables: record i + 1 describes case button i (A..Z, then "2".."5").
  for (const char* name : {"TDim.Dat", "EDim.Dat", "FDDim.Dat"}) {
    const Table& t = tables[name[0] == 'T' ? "Tdim" : name[0] == 'E' ? "Edim" : "Fddim"];
    bool fd = t.name == "Fddim";
    CatalogueFile f{name, fd ? 156 : 138, {}};
    for (int i = 0; i < 30; ++i) {
      char letter = i < 26 ? static_cast<char>('A' + i) : static_cast<char>('2' + (i - 26));
      auto c = t.cases.find(letter);
      std::string size = c == t.cases.end() ? "0" : c->second.size;
      std::vector<std::string> dims =
          c == t.cases.end() ? std::vector<std::string>{} : c->second.dims;
      dims.resize(8);
      if (fd) {
        FDCaseDimRecord r;
        r.CaseLetter = std::string(1, letter);
        r.CaseSize = size;
        for (int k = 1; k <= 8; ++k) r.DimText(k) = dims[static_cast<std::size_t>(k - 1)];
        r.DimUnit = t.unit;
        f.records.push_back(vb::Encode(r));
      } else {
        CaseDimRecord r;
        r.CaseLetter = std::string(1, letter);
        r.CaseSize = size;
        for (int k = 1; k <= 7; ++k) r.DimText(k) = dims[static_cast<std::size_t>(k - 1)];
        r.DimUnit = t.unit;
        f.records.push_back(vb::Encode(r));
      }
    }
    out.push_back(std::move(f));
  }
}

}  // namespace lunor::catgen
