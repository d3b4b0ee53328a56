#pragma once
// Steps shared by the selection windows that turn picked part numbers into graph slots.
#include <string>

#include "platform/vb/Types.h"

namespace lunor {

// " Vdc" once some slot holds edited values, " VDC" otherwise.
std::string BiasUnit();

// " @ 25°C with 0 VDC": the conditions part of a graph caption.
std::string Conditions(vb::Integer tempC, vb::Single biasV);

// The graph's menus for a fresh first part: ambient temperature checked, tolerances, bias and
// temperature adjustment enabled. With several parts picked the graph compares parts.
void ResetGraphForFirstPart(bool severalPicked);

// Slot `slot`'s part number into the graph legend, replacing the entry the slot had.
void PutInLegend(vb::Integer slot);

// One part at several temperatures (or bias levels): the menu of the varying condition is
// disabled and the caption names slot 1's part and the fixed condition.
void LabelOneConditionVaries(bool temperatures);

// The next slot for the next picked part; false, after telling the user, when all ten are used.
bool AdvanceToNextSlot();

// The graph legend and condition menus after the slots are set.
void ShowSlotsOnGraph();

}  // namespace lunor
