#pragma once
// Steps shared by the selection windows that turn picked part numbers into graph slots.
#include <string>

#include "platform/forms/Form.h"
#include "platform/vb/Types.h"

namespace lunor {

// Adds a family bit (kFamily*) to FamilyMask; a fresh plot (slot 1 of at most one) starts it.
void MarkFamily(vb::Integer familyBit);

// A part joining a comparison of parts takes slot 1's conditions: its added R and L, bias and
// temperature.
void TakeSlotOneConditions(vb::Integer slot);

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

// How the part routines of the selection windows end once their slots are filled, in this
// order: the common bias when the command line's parts are all placed; then, unless the
// routine wants the slots alone, the calculation, the graph window shown and loaded, its legend
// and its help id. The windows differ in the points named here; each states its own.
struct GraphTail {
  // The command line's parts are all placed when CmdPNCount equals PieceCount (ceramic, film)
  // or Pc (tantalum).
  bool placedWhenPcReachesCount = false;
  // The slot count grows to the selected slot before anything else is shown (tantalum).
  bool growCountToSelected = false;
  // Stop after the bias: the run wants the slots alone (batch runs).
  bool slotsOnly = false;
  // PcCountFlag cleared once the graph is to be shown (ceramic).
  bool clearPcCountFlag = false;
  // The calculation: left to the graph load (tantalum); run first whatever its outcome
  // (ceramic); or run first, and when it refuses the data (the user has been told why) the
  // window shows again and nothing more happens (film).
  enum class Calculation { InGraphLoad, FirstRegardless, FirstOrBackToWindow };
  Calculation calculation = Calculation::InGraphLoad;
  // The graph window shown, and its help id taken, before its load (tantalum) or after it.
  bool showBeforeLoad = false;
  // After the load, a legend left disabled lists the slots' part numbers (ceramic).
  bool listPartsInDisabledLegend = false;
  // After the load, the legend selects the slot shown: never (tantalum, whose loop kept it),
  // when the legend is enabled (ceramic) or when it is visible (film).
  enum class LegendSelection { None, WhenEnabled, WhenVisible };
  LegendSelection selectInLegend = LegendSelection::None;
};

// The end described above; `window` is the selection window the routine belongs to.
void ShowSlotsInGraph(const GraphTail& how, vb::Form& window);

}  // namespace lunor
