#pragma once
// Small services around part numbers: family and size tests, the conversion of a part number
// into a model name simulators accept, the ripple-frequency list sort and the time-plot cursor's
// frequency index.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

// Case-size text ("7343-17") of a tantalum/aluminium part number by its fifth character;
// "Unk" for a letter its family does not have.
std::string GetTantCaseSize(const std::string& pn);

// Upper-cases pn in place; "aluminum", "tantalum", "ceramic" or "film".
std::string GetCapTypeFromPN(std::string& pn);

// Body size of a film part number ("12.7", "1210", "2220_" ...); "Unk" when it has none.
std::string GetBodySizeFromPN(const std::string& pn);

// Sorts RipFreq(1..n) ascending; n becomes the first position holding exactly x, or 0.
// A count beyond the list's last entry (10) is taken as 10.
void SortListAndFind(vb::Integer& n, vb::Single x);

// Cleans name (in place, and returned) into a model name: cut at marker characters and at
// inductance, AUTO and numeric endings as the flags allow; blanks become "_" for the simulators
// that need it (spaceFlag tells whether they did). The result never holds "/", "\" or "..",
// since it becomes a file name inside the output folder.
std::string MakeModelName(std::string& name, vb::Boolean& autoFlag, vb::Boolean& numFlag,
                          vb::Boolean& spaceFlag);

// The frequency index under the cursor of the time plots; 0 outside its domain.
vb::Single GraphXToFreqIndex();

vb::Boolean IsCermChipPN(const std::string& pn);
vb::Boolean IsElectrolyticPN(const std::string& pn);

// The response of slot Pc to a one-ampere current step, from its finished sweep: DvCurve(Pc)
// over the time axis TimeList (1 / Freq, ascending), and per time decade the rounded running
// maxima of the voltage and the capacitance with their axis steps (PulseDecTbl, PulseDecVal).
// Slot 1 sets the time axis and the table; later slots only raise the table.
void CalcPulseResponse();

}  // namespace lunor
