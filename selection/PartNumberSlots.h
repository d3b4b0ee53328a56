#pragma once
// Steps shared by the selection windows that turn picked part numbers into graph slots.
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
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

// A part window shown again for another choice still highlights what it placed before. Those
// entries are on the graph already and are not placed again: a person who adds a part to them
// gets the new part in the next free slot, and Done with nothing new shows the graph as it is.
enum class PlottedEntries {
  None,       // no selected entry is on the graph: the entries go where they always go
  AllOnGraph, // every selected entry is on the graph: nothing to place
  AddTheRest  // the others are added after the last slot (a comparison of parts)
};
// What a part window placed: the text of each list entry it placed and the part number (without
// its pieces) the slot got. Each window keeps its own.
class PlacedParts {
public:
  PlacedParts();
  ~PlacedParts();
  PlacedParts(const PlacedParts&) = delete;
  PlacedParts& operator=(const PlacedParts&) = delete;
  std::map<std::string, std::string> partOfEntry;
};
// Leaves out of `entries` (indices of `list`, in list order) those the window placed before
// whose part is still in a slot. Only a person's choice on the window counts: command-line and
// batch runs place what they are given.
PlottedEntries LeaveOutPlotted(const PlacedParts& placed, const vb::ListBox& list,
                               std::vector<vb::Integer>& entries);
// Remembers that the entry `entry` of `list` went into `slot`.
void RememberPlaced(PlacedParts& placed, const vb::ListBox& list, vb::Integer entry,
                    vb::Integer slot);
// A new start: nothing on the graph counts as placed, in any window.
void ForgetPlaced();
// For AddTheRest: the slot after the last opens and the plot compares parts; false, after
// telling the user, when all ten are used.
bool OpenSlotAfterLast();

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
