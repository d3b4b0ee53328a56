#pragma once
// The normal temperature range of one part, by its own fields: the range a plot of that part
// alone, and a request for it, hold it to. The part windows work the plot's range
// (TempRangeLo..TempRangeHi, which Temp Adj. offers and warns with) out of these, part by part;
// the models take a part's limits from here, so that a part's curves and ripple tables are its
// own whatever else is plotted beside it.
#include <optional>
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

struct NormalTempRange {
  vb::Integer low = -55, high = 125;  // °C
  bool operator==(const NormalTempRange&) const = default;
};

// ---- Ceramic parts

// The range of the ceramic part in slot `slot`, by its dielectric letter and family letter; with
// hotChips the 200 °C styles (sixth character of the part number "H") get theirs, as a part
// starting a plot does (a part joining a comparison takes the dielectric's maximum as its own).
NormalTempRange CeramicPartRange(vb::Integer slot, bool hotChips = true);

// ---- Tantalum and aluminium parts

// What the series (the first four characters of the part number) sets: the part's maximum
// temperature, the upper limit of its normal range and its dielectric. The first matching row
// decides; the last row takes every series.
struct ElectrolyticSeries {
  const char* pattern;
  vb::Integer maxTemp;
  vb::Integer rangeHi;
  const char* diel;
};
const ElectrolyticSeries& ElectrolyticSeriesOf(const std::string& pn);
NormalTempRange ElectrolyticPartRange(const std::string& pn);

// ---- Film parts

// Dielectric, maximum temperature and the upper limit of the normal range of a film type, by
// its style code (the first three characters of the part number); a code of no listed type
// takes the last row's.
struct FilmDielectric {
  const char* codes[4];
  const char* diel;
  vb::Integer maxTemp;
  vb::Integer rangeHi;
};
const FilmDielectric& FilmDielectricOf(const std::string& styleCode);
NormalTempRange FilmPartRange(const std::string& pn);

// ---- Any slot

// The range of the part in slot `slot` by its family letter (CapType); none for a slot of no
// family the program models.
std::optional<NormalTempRange> SlotPartRange(vb::Integer slot);

// The upper limit of the normal range of the part in slot `slot`: its own, or, for a slot of no
// known family, the plot's.
vb::Integer PartHighestTemp(vb::Integer slot);

// ---- The default temperature

// The temperature a part of the family `capType` (CapType: "F" film, ...) starts its own plot
// at, and a netlist or curve request models it at when given none: 20 °C for a film part,
// 25 °C for the others.
vb::Integer FamilyDefaultTempC(const std::string& capType);
// The default temperature of the plot as it stands, that of its first part's family, which the
// graph's default temperature item names and applies.
vb::Integer PlotDefaultTempC();

}  // namespace lunor
