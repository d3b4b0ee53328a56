#pragma once
// Steps shared by the selection windows that turn picked part numbers into graph slots.
#include <functional>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
#include "platform/vb/Types.h"

namespace lunor {

// Whether a person is choosing in the part windows: no request, typed part numbers or batch run
// is driving them.
bool PersonsChoice();

// Adds a family bit (kFamily*) to FamilyMask; a fresh plot (slot 1 of at most one) starts it.
void MarkFamily(vb::Integer familyBit);

// A part joining a comparison of parts takes slot 1's conditions: its added R and L, bias and
// temperature.
void TakeSlotOneConditions(vb::Integer slot);

// A part rated below the plot's bias ceiling (the lowest the other plotted parts allow, however
// their bias was set) joining a comparison of parts: the ceiling becomes its rating, and the
// common bias keeps its share of slot 1's rating, with the message that says so. The message
// stands only where the plot then shows a lower bias (a common bias of 0 V stays as it is,
// unsaid), and the bias never rises. What that share leaves above a part's ceiling (a derated
// rating, say) comes down to it as ConstrainBiasVoltage says. Part numbers typed together are
// left alone: their common bias is set once all are placed; so is a part picked in place of
// another (SettlePartInPlaceOfAnother holds its bias).
void LowerCommonBiasFor(vb::Integer slot);

// Whether the part now placed into slot Pc starts a plot of its own, as the plot's only part: a
// part a person picks or types after Start Over, by the chooser's box or the command line, or in
// place of the only part plotted (Choose Another, Run Another, Esc). Requests and batch runs
// model their part apart and are not asked.
bool StartsPlotOfItsOwn();

// Every slot one piece (the combined slot too), and the combined curve off: how a new plot
// starts, by Start Over or by a part that is the only part of its plot.
void StartAtOnePieceUncombined();

// What the plot before leaves that a plot of its own does not take: its pieces in parallel and
// combined curve, its added resistance and inductance, frequency range, edited-parameter marks,
// comparison mode (unless several parts are picked at once), the film parts' own power rise and
// the check marks of the temperature and bias menus. The temperature becomes the default of the
// part's family (`family`, its CapType letter; FamilyDefaultTempC), unless a request typed one.
// The part routine then sets the part's own conditions and checks the items that describe them.
void ForgetPlotBefore(const std::string& family, bool severalPicked);

// What belonged to parts that have left the plot (Delete Plot, or a part taken the place of)
// goes with them: the film parts' own power rise once no film part leads the plot (slot 1), and
// the AC source once no plotted part has a source resistance. A rise a person typed stays.
void ForgetWhatPartsGoneLeft();

// Delete Plot: the sweep of the parts kept, never one a part removed widened. The sweep a person
// chose for this plot with Frequency Range (ChosenFstart, ChosenFstop) stands; without one, the
// kept parts' families' ranges decide as the next calculation works them out (Fstart and Fstop
// 0), as for a plot of those parts begun afresh. Either way a ceramic part leading the plot
// widens the sweep over the other parts' ranges.
void SweepOfThePartsKept();

// " Vdc" once some slot holds edited values, " VDC" otherwise.
std::string BiasUnit();

// " @ 25°C with 0 VDC": the conditions part of a graph caption.
std::string Conditions(vb::Integer tempC, vb::Single biasV);

// A fresh first part: with several parts picked the graph compares parts.
void CompareSeveralPicked(bool severalPicked);

// Slot `slot`'s part number into the graph legend, replacing the entry the slot had.
void PutInLegend(vb::Integer slot);

// One part at several temperatures (or bias levels): the caption names slot 1's part and the
// fixed condition.
void LabelOneConditionVaries(bool temperatures);

// The graph legend after the slots are set (the condition menus follow at the routine's end,
// frmGraphForm::ShowPlotInMenus).
void ShowSlotsOnGraph();

// ---- Which slot the next part a person picks fills
//
// The graph's commands say where the next part goes (NextPartInto); every part window asks here
// before it fills a slot, so one decision holds for the three of them:
// - a new plot (program start, Start Over): slot 1, then the slots after it;
// - Add Plot: the slot it opened after the last;
// - Choose Another, Run Another: the plot as it stands. A part window lists the plotted parts
//   highlighted; Done leaves them where they are and adds the parts picked anew after the last
//   slot. When the person kept none of them highlighted, the first part picked replaces the
//   selected one (slot PcSel).
// Further parts of one Done go after the last slot, and a part number is placed once per Done.
// Command-line and batch runs place what they are given where their caller says.

// What is left of a person's picks once the plotted parts are left out.
enum class PlottedEntries {
  None,       // no pick is plotted: the picks go where the next part goes
  AllOnGraph, // every pick is plotted: nothing to place
  AddTheRest  // the others join the plotted ones after the last slot
};

// The part number a list entry of a part window places, as the window builds it.
using PartNumberOfEntry = std::function<std::string(vb::Integer entry)>;

// Leaves out of `entries` (list indices, in list order) the repeats of one part number and, for
// a person's choice, the entries whose part is plotted. The windows work in slot Pc while a
// person chooses; unless the selected part is to be replaced, its slot gets back what they
// wrote there.
PlottedEntries LeaveOutPlotted(std::vector<vb::Integer>& entries, const PartNumberOfEntry& pn);

// Done that places nothing, or Esc on Add Plot's chooser: a slot Add Plot opened goes again,
// and the graph shows the parts it had, as it had them: the comparison it was (a one-part plot
// is no comparison of parts again, and the next Add Plot asks what to compare), its title and
// the selected plot.
void KeepPlotAsItWas();

// Once the window has checked the records it will place: Pc and PcSel name the slot the first
// of them fills (see above). False, after telling the user, when all ten slots are in use.
bool TakeSlotForFirstPart(PlottedEntries plotted);

// The slot for the next part of the same Done: the one after the last. False, after telling the
// user, when all ten are used.
bool AdvanceToNextSlot();

// A part a person picks in place of the selected part of a plot of several (Choose Another, Run
// Another, Esc) takes the conditions of the plot it joins, once its window has set its slot:
// - among several parts, the temperature and bias of the parts that stay (no share of slot 1's
//   rating is taken, as a part added takes it; a bias above what a part takes comes down to it,
//   as ConstrainBiasVoltage says), and slot 1's added resistance and inductance, none when it
//   is slot 1;
// - in place of the one part compared at several temperatures or bias levels, each slot keeps
//   the temperature or bias a person gave it, and a condition that was the replaced part's
//   family default (its default temperature, its family's bias) becomes the new part's.
// What belonged to the replaced part alone (its AC source resistance, the film parts' own power
// rise) goes with it. Nothing happens for any other placing.
void SettlePartInPlaceOfAnother();

// Whether the parts picked, or typed where Add Plot led, join a plot that stands (its other
// slots keep their edited values).
bool PlacingIntoStandingPlot();

// Highlights one entry of `list` for each plotted part, and no other (a person's choice only).
// Of several entries that place the same part, the one `listed` gives as that part number (the
// part number the entry lists, where it differs from the one it places) is highlighted, else
// the first.
void ShowPlottedSelected(vb::ListBox& list, const PartNumberOfEntry& pn,
                         const PartNumberOfEntry& listed = nullptr);

// Shows a part window. One shown before comes back with the keyboard in its list of parts,
// wherever the person's last step there left it (on Done, say), and a list in which nothing is
// chosen comes back without the mark of the last choice, as fresh: its first key starts from
// its first entry. A window shown for the first time gives the keyboard where its tab order
// leads (the tantalum window's series list), and one on screen already keeps it where it is.
void ShowPartWindow(vb::Form& window);

// The graph hands the person over to the part windows: Start Over begins a new plot (nothing
// counts as plotted), Add Plot opens the slot after the last for the part the chooser leads to,
// Choose Another and Run Another keep the plot. Each loaded part window then highlights the
// plotted parts it lists.
void BeginNewPlot();
// What Add Plot changes before its part is chosen, taken as the graph stands (before Add Plot
// asks what to compare): KeepPlotAsItWas gives it back.
struct PlotBeforeAdd {
  vb::Integer pcSel = 1;
  vb::Integer multiPlotMode = 0;
  vb::Boolean partJustSet = vb::False;
  std::string condLabel;
};
PlotBeforeAdd TakePlotBeforeAdd();
void OpenSlotForAddedPart(const PlotBeforeAdd& before);
void KeepPlotForAnotherChoice();

// The chooser's box tries typed part numbers as a new plot, in the slots from 1 on, or, in the
// chooser Add Plot opened, as parts joining the plot (see TypedPartsJoining). Taken before, a
// plot that stood (the one the graph hands over, a slot Add Plot opened included) is given back
// as it was when none of them is recognised; a new plot is left alone.
struct StandingPlot {
  vb::Integer pc = 0, pcSel = 0, pieceCount = 0, multiPlotMode = 0, familyMask = 0;
  vb::Integer tempRangeHi = 0, tempRangeLo = 0;  // the normal range the graph shows
  vb::Boolean partJustSet = vb::False;
  ChoosingSlotValues slots[11];  // what the tries write in slots 1..10
  vb::Integer pieces[11] = {};   // each slot's pieces in parallel, which a try sets to one
  vb::Single acSource[11] = {};  // and its AC source resistance, which a try clears
  vb::Single fstop = 0, chosenFstart = 0, chosenFstop = 0;  // the sweep (Fstart: each slot's)
};
StandingPlot TakeStandingPlot();
void GiveBackStandingPlot(const StandingPlot& plot);

// ---- Part numbers typed into the chooser's box
//
// Typed where Add Plot led (NextPartInto is kIntoAddedSlot), part numbers join the plot as
// parts picked in a part window do: from the slot Add Plot opened on, each taking the plot's
// temperature and bias held within its rating (LowerCommonBiasFor, ConstrainBiasVoltage, with
// their messages), the others' edited values kept, and no more than ten parts in all. Typed
// anywhere else they make a plot of their own from slot 1 on, at the common bias
// SetMultiPieceBias gives them once all are placed. Every slot a typed part fills starts at
// one piece, without an AC source resistance.

// For as long as it lives (the placing of the typed part numbers), whether they join the plot.
class TypedPartsJoining {
public:
  explicit TypedPartsJoining(bool join);
  ~TypedPartsJoining();
  TypedPartsJoining(const TypedPartsJoining&) = delete;
  TypedPartsJoining& operator=(const TypedPartsJoining&) = delete;

private:
  bool before_;
};
bool TypedPartsJoinPlot();

// The slot the typed part numbers of the chooser's box fill first: the one Add Plot opened, or
// slot 1 for a plot of their own.
vb::Integer FirstSlotForTypedParts();

// A typed part is about to fill slot `slot`: one piece, no AC source resistance, whatever a plot
// deleted from the slot had.
void OpenSlotForTypedPart(vb::Integer slot);

// The typed parts are all placed: a plot of their own takes their common bias, held within each
// part's rating; parts that joined a plot took its bias as each came. CmdPNCount is used up.
void SettleTypedPartsBias();

// ---- The plot's normal temperature range
//
// What the graph's temperature menu, Temp Adj. and its warning take as the plotted parts'
// normal range (TempRangeLo..TempRangeHi): from the highest of the parts' lowest temperatures to
// the lowest of their highest, each part's own by its family (core/PartTempRange.h). The models
// take each part's own range from there, never this one.
//
// TempRangeLo and TempRangeHi of the parts in slots 1..PieceCount, whatever the plot before held
// (the part windows set the range part by part, starting from what the last plot left).
void SetPlottedTempRange();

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
