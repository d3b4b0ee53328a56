// The normal temperature range of one part, by its family's rules.
#include "core/PartTempRange.h"

#include <iterator>

#include "core/SpiceMain_Varaibles.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The first number is maxTemp, the second rangeHi: a J3## part has 150 and 125. The "*" row must
// stay last, since it would take the parts of any row below it.
constexpr ElectrolyticSeries kSeries[] = {
    {"W83#", 105, 105, "Poly"}, {"J3##", 150, 125, "Poly"}, {"W619", 150, 150, "MnO2"},
    {"W615", 175, 175, "MnO2"}, {"W84#", 125, 125, "Poly"}, {"*", 125, 125, "MnO2"}};

constexpr FilmDielectric kFilmDielectrics[] = {{{"ZEX", "ZEJ", "ZIX", "QBN"}, "PEN", 125, 175},
                                               {{"YEX"}, "PET", 85, 100},
                                               {{"YBX", "YBR", "YBZ"}, "PET", 85, 125},
                                               {{"UEX", "UEJ", "UIX", "QBT"}, "PPS", 100, 175},
                                               {{"UEK"}, "Paper", 100, 100}};
constexpr FilmDielectric kOtherFilm{{}, "PPS", 85, 85};

}  // namespace

// A dielectric letter not tested here keeps NormalTempRange's default, -55 to 125 °C. P lowers the
// limit to 85 only for family C, so an M part with P keeps 125.
NormalTempRange CeramicPartRange(Integer slot, bool hotChips) {
  const std::string d = DielCode(slot).str();
  NormalTempRange range;
  if (d == "U" || d == "V" || d == "Y" || d == "Z") {
    range = {-10, 85};
  } else if (CapType(slot) == "C" && d == "P") {
    range = {-55, 85};
  } else if (d == "H" || d == "N") {
    range = {-55, 150};
  }
  // Runs last because it replaces whatever the dielectric gave: a number starting C0805H gets 200
  // even where its letter set 85.
  if (hotChips && Like(PN(slot), "C?###H*")) range = {-55, 200};
  return range;
}

// The patterns are in capitals, so the series is raised to capitals before matching: "w840" finds
// W84# and its limit of 125.
const ElectrolyticSeries& ElectrolyticSeriesOf(const std::string& pn) {
  const std::string series = UCase(vb::Left(pn, 4));
  for (const ElectrolyticSeries& row : kSeries) {
    if (Like(series, row.pattern)) return row;
  }
  return kSeries[std::size(kSeries) - 1];
}

NormalTempRange ElectrolyticPartRange(const std::string& pn) {
  return {-55, ElectrolyticSeriesOf(pn).rangeHi};
}

const FilmDielectric& FilmDielectricOf(const std::string& styleCode) {
  for (const FilmDielectric& d : kFilmDielectrics) {
    for (const char* code : d.codes) {
      // Rows with fewer than four codes are filled up with null pointers, which must not reach the
      // string comparison.
      if (code != nullptr && styleCode == code) return d;
    }
  }
  return kOtherFilm;
}

NormalTempRange FilmPartRange(const std::string& pn) {
  return {-55, FilmDielectricOf(vb::Left(pn, 3)).rangeHi};
}

// Only the first letter of CapType decides, and M parts share the ceramic rules. Callers must
// handle the empty result, as PartHighestTemp does by falling back to TempRangeHi.
std::optional<NormalTempRange> SlotPartRange(Integer slot) {
  const std::string family = vb::Left(CapType(slot).str(), 1);
  if (family == "C" || family == "M") return CeramicPartRange(slot);
  if (family == "W" || family == "J") return ElectrolyticPartRange(PN(slot));
  if (family == "F") return FilmPartRange(PN(slot));
  return std::nullopt;
}

Integer PartHighestTemp(Integer slot) {
  const std::optional<NormalTempRange> own = SlotPartRange(slot);
  return own ? own->high : TempRangeHi;
}

Integer FamilyDefaultTempC(const std::string& capType) { return capType == "F" ? 20 : 25; }

Integer PlotDefaultTempC() { return FamilyDefaultTempC(CapType(1).str()); }

}  // namespace lunor
