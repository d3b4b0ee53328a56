// The graph window's condition commands: ambient temperature, power temperature rise, DC bias,
// external resistance and inductance of the selected part, and the multiple-plot commands.
// Each recalculates the plotted parts and redraws the plot on screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/ConditionLimits.h"
#include "core/ModelValueRanges.h"
#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

// The leading blank belongs to the unit, so RebuildCondLabel can append it straight to a number or
// to "Mult.".
std::string VoltUnit() { return ParmModMask > 0 ? " Vdc" : " VDC"; }

// The condition text of the plotted condition, from slot 1.
void RebuildCondLabel() {
  // Slot 1 speaks for the whole plot here, so callers must have written the new condition into the
  // slots first. With 25 in TempC(1) and 0 in BiasV(1), a single part's label ends in "@ 25°C with
  // 0" and the unit.
  const std::string T = CStr(TempC(1));
  const std::string B = CStr(BiasV(1));
  // The first mode bit found decides the wording. Whatever the plots differ in is left out or
  // called multiple: no part number for several parts, no temperature for several temperatures,
  // "Mult." for several biases.
  if (HasBit(MultiPlotMode, kMultiParts)) {
    CondLabel = "@ " + T + "\xB0" "C with " + B + VoltUnit();
  } else if (HasBit(MultiPlotMode, kMultiTemps)) {
    CondLabel = PN(1) + " with " + B + VoltUnit();
  } else if (HasBit(MultiPlotMode, kMultiBias)) {
    CondLabel = PN(1) + " @ " + T + "\xB0" "C & Mult." + VoltUnit();
  } else {
    CondLabel = PN(1) + " @ " + T + "\xB0" "C with " + B + VoltUnit();
  }
}

// The same value into every plotted slot, and into the combined slot while it is shown.
template <class Field, class Value>
void ForEverySlot(Field& field, Value value) {
  // Plotted parts sit in slots 1 to PieceCount. Slot 0 is the combined curve's and is written only
  // while CombineZ is on, so that it carries the same condition as the parts.
  for (Integer s = 1; s <= PieceCount; ++s) field(s) = value;
  if (CombineZ) field(0) = value;
}

// What the power rise takes.
constexpr double kLeastRise = 1, kMostRise = 100;
// Built from the same two constants that the range test in mnuTempRise_Click uses, so the message
// and the test change together.
std::string RiseRangeText() {
  return "The temperature rise must be a number " +
         RangeText(kLeastRise, kMostRise, "\xB0" "C") + ".";
}

// A bias no part can have: beyond the highest rating any part holds, either way.
bool BiasWithinRatings(const TypedNumber& typed) {
  // The range is symmetric: a reversed bias is accepted down to minus the same limit. A part's own
  // rating is not looked at here; mnuCustomBias_Click leaves that to ConstrainBiasVoltage.
  return typed.Within(-kRatedVolts.hi, kRatedVolts.hi);
}
std::string BiasRangeText() {
  return "The DC bias must be a number " + RangeText(-kRatedVolts.hi, kRatedVolts.hi, " V") + ".";
}

// The external elements a part may be given: up to a megohm and a millihenry in series.
constexpr double kMostExternalOhms = 1e6;
// Counted in nanohenries, the unit typed: 1e6 nH is 1e-3 H. The test against it must therefore
// come before the entry is divided down to henries.
constexpr double kMostExternalNanohenries = 1e6;

std::string TemperatureRangeText() {
  return "The temperature must be a number " +
         RangeText(kLowestTempC, kHighestTempC, "\xB0" "C") + ".";
}

}  // namespace

// ---- Recalculation ----------------------------------------------------------------------------

void frmGraphForm::RecalculateAndRedraw(bool readOutInFrequencyPlots, bool customBias) {
  PartJustSet = False;  // the conditions changed: Esc keeps the plot
  // PlotType alone picks the branch, except for the S plots. The patterns are anchored at the
  // start, so "Rip*" does not catch an "iRip" plot, which has its own calculation and drawing
  // below.
  if (Like(PlotType, "D?")) {
    CalculateAllPieces();
    DrawTimeGraph();
  } else if (Like(PlotType, "Rip*")) {
    // The ripple table reads the part's ESR at the new conditions.
    CalculateAllPieces();
    CalcRippleTable();
    DrawRippleGraph();
    MouseTest();
  } else if (Like(PlotType, "iRip*")) {
    CalculateAllPieces();
    RecalcCombinedRipple();
    DrawCombinedRippleGraph();
    MouseTestRip();
  } else if (Like(PlotType, "S?1") && !customBias) {
    // An S plot goes straight to PlotSParameter, with no CalculateAllPieces call here. After a
    // custom bias it takes the last branch instead and is calculated and drawn like a frequency
    // plot.
    PlotSParameter();
  } else {
    CalculateAllPieces();
    DrawFrequencyGraph();
    // The flag matters in this branch only; the ripple branches run their read-out regardless.
    // Callers that pass false, the power rise and the custom bias, call MouseTest themselves
    // afterwards.
    if (readOutInFrequencyPlots) MouseTest();
  }
}

void frmGraphForm::RedrawAfterEdit() {
  RecalculateAndRedraw(true, false);
  RefreshReadOut();
}

// The allowed power of the selected part in the current/voltage plot.
void frmGraphForm::ShowPowerReadOut() {
  const Integer p = PcSel;
  if (Like(CapType(p).str(), "[CFLM]")) {
    // These families also show the heating per watt. With CTT at 50 and an allowed rise of 20, the
    // text after the power reads "W (+50°C/W @+20.0°C)"; the other families get only the rise.
    y5mon.SetCaption(FormatEngSep(PwrAllowed(p), "") + "W (+" + Format(CTT(p), "#,##0") +
                     "\xB0" "C/W @+" + Format(TRiseAllowed(p), "##0.0") + "\xB0" "C)");
  } else {
    y5mon.SetCaption(FormatEngSep(PwrAllowed(p), "") + "W (@+" +
                     Format(TRiseAllowed(p), "##0.0") + "\xB0" "C)");
  }
  // Colours are in VB's blue-green-red order, so 0xFF is red. It marks a part whose allowed rise
  // is below the rise in force: 15 against 20 turns red, while 20 against 20 stays black.
  y5mon.SetForeColor(TRiseAllowed(p) < TRise ? 0xFF : vbBlack);
}

// ---- Temperature ------------------------------------------------------------------------------

void frmGraphForm::mnuTempCk_Click(Integer Index) {
  // ShowPlotInMenus holds Loading true while it sets the marks, so a click raised by a mark ends
  // here instead of starting another recalculation.
  if (Loading) return;
  double t = 0;
  switch (Index) {
    case 0: t = TempRangeHi; break;
    // Items 0 to 2 take their values from the same sources that ShowPlotInMenus captions them
    // with, so the temperature applied is the one the menu shows.
    case 1: t = PlotDefaultTempC(); break;
    case 2: t = TempRangeLo; break;
    default: {
      const char* const titles[] = {"Custom Temperture Entry (\xB0" "C)",
                                    "Custom Temperature must be a number (\xB0" "C)",
                                    "For 2nd time, Custom Temperature must be a number (\xB0" "C)"};
      TypedNumber typed;
      // One round for each title gives three tries, and the title tells the user which try it is.
      // The first entry that reads as a number ends the loop; an empty answer at any try leaves
      // the whole command with nothing changed.
      for (const char* title : titles) {
        const std::string answer =
            InputBox("Enter the temperature as a numeric value (\xB0" "C)", title,
                     CStr(TempC(Pc)));
        if (answer.empty()) return;
        typed = ReadTypedNumber(answer);
        if (typed.kind != TypedKind::NotNumber) break;
      }
      if (typed.kind == TypedKind::NotNumber) {
        MsgBox("Will leave temperature entry.", vbOKOnly, "No change being entered.");
        return;
      }
      // A temperature no part can have (below absolute zero, or more whole degrees than a
      // slot holds) changes nothing.
      if (!typed.Within(kLowestTempC, kHighestTempC)) {
        MsgBox(TemperatureRangeText(), vbOKOnly, titles[0]);
        return;
      }
      t = typed.value;
      // Whatever this tells the user, the command carries on and applies the temperature.
      TellTemperatureOutsideRange(t);
    }
  }
  // Rounded to whole degrees before the comparison below. An entry of 25.4 on a plot at 25 is thus
  // no change, and CondChanged is left alone.
  const Integer temp = CInt(t);
  // CondChanged runs against its name: it goes False when the value differs, and mnuTempRise_Click
  // sets it True only for an unchanged rise. The test must come before ForEverySlot overwrites the
  // old temperature.
  if (TempC(PcSel) != temp) CondChanged = False;
  // Remembered because several items can describe one temperature. If 85 is typed and is also the
  // top of the range, ShowPlotInMenus keeps the mark on Custom; without this it would move to the
  // hottest item.
  chosenTempItem_ = Index;
  ForEverySlot(TempC, temp);
  Pc = PcSel;
  ConstrainBiasVoltage();
  // Follows ConstrainBiasVoltage so that the label quotes the bias left after the constraint, not
  // the one before it.
  RebuildCondLabel();
  if (Like(PlotType, "iRip*")) CursorX = -1;
  RecalculateAndRedraw(true, false);
  RefreshReadOut();
  if (PlotType == "IV") ShowPowerReadOut();
  ShowPlotInMenus();
  ParametersFollowPlot();
}

// ---- Power rise -------------------------------------------------------------------------------

void frmGraphForm::mnuTempRise_Click() {
  const std::string answer = InputBox(
      "The current/voltage rating is determined by the power dissipation.  This power "
      "dissipation creates a temperature rise of " + CStr(TRise) + "\xB0" "C.\r\n"
      "Enter the desired temperature rise (between 1 and 100)\xB0" "C:",
      "Power Temp-Rise (\xB0" "C)", CStr(TRise));
  if (Trim(answer).empty()) return;  // cancelled: nothing changes, nothing to say
  const TypedNumber typed = ReadTypedNumber(answer);
  if (typed.kind == TypedKind::NotNumber) {
    MsgBox("Not accept non-numeric entry.\r\n" + RiseRangeText(), vbOKOnly);
    return;
  }
  if (!typed.Within(kLeastRise, kMostRise)) {
    MsgBox("Cannot accept - outside limits.\r\n" + RiseRangeText(), vbOKOnly);
    return;
  }
  const Single rise = static_cast<Single>(typed.value);
  // Allowed power is proportional to the rise: 0.5 W at 20°C becomes 1 W at 40°C. The division
  // needs the old TRise, as does the comparison below, so both come before ChangePowerRise.
  for (Integer s = 1; s <= PieceCount; ++s) PwrAllowed(s) = rise * PwrAllowed(s) / TRise;
  Pc = PcSel;
  CondChanged = rise == TRise ? True : False;
  ChangePowerRise(rise);
  FilmRiseInForce = False;  // the person's own: it stays with the next plot
  RecalculateAndRedraw(false, false);
  MouseTest();
  y5mon.SetVisible(true);
  ShowPlotInMenus();  // a film part's derated rating follows the rise
  ParametersFollowPlot();
}

// ---- Bias -------------------------------------------------------------------------------------

void frmGraphForm::mnuPerc_Click(Integer Index) {
  if (Loading) return;
  if (Like(PlotType, "*Ripple")) {
    MsgBox("The adjustment for bias can only be made in the frequency plots.", vbOKOnly,
           "Cannot adjust for dc bias in Ripple Plot!");
    return;
  }
  const Single V = RatedV(Pc);
  // Differs from the nameplate rating only when the part is derated. A "W" type rated 16 V at
  // 125°C gives 16 - (40 / 40) * 16 * 0.33 = 10.72 V, and the 50% item then applies 5.36 V.
  const Single vmax = BiasShareBase(Pc);
  if (vmax != V) {
    MsgBox("Adjusting rated voltage for temperature.", vbOKOnly, "Temperature Derating");
  }
  // The share is worked out once, from the rating of slot Pc, and then copied to every slot.
  // Clamping turns an index below 0 into the 95% item and one above 4 into zero bias.
  BiasV(Pc) = BiasShareOfRating(Pc, std::clamp<Integer>(Index, 0, 4));
  chosenBiasItem_ = std::clamp<Integer>(Index, 0, 4);
  ForEverySlot(BiasV, BiasV(Pc));
  RebuildCondLabel();
  // Cleared without a comparison, unlike in the temperature and custom bias commands, so choosing
  // the share already plotted clears it too.
  CondChanged = False;
  RecalculateForPlot();
  // The read-out follows the curves it stands beside.
  RefreshReadOut();
  ShowPlotInMenus();
  ParametersFollowPlot();
  if (vmax != V) {
    MsgBox("Nameplate Voltage of " + CStr(V) + "Vdc has been temperature derated to " +
               CStr(vmax) + "Vdc.",
           vbOKOnly, "Temperature Derating Rated Voltage");
  }
}

void frmGraphForm::mnuCustomBias_Click() {
  // With several biases plotted, one value written to every slot would wipe out the very
  // difference being compared.
  if (Loading || HasBit(MultiPlotMode, kMultiBias)) return;
  const std::string answer = InputBox("Enter DC Bias", "Custom DC Bias Input", CStr(BiasV(PcSel)));
  if (answer.empty()) return;
  const TypedNumber typed = ReadTypedNumber(answer);
  if (typed.kind == TypedKind::NotNumber) {
    MsgBox("Non-numeric entry will result in " + CStr(BiasV(PcSel)) + " being retained.\r\n" +
               BiasRangeText(),
           vbOKOnly, "Non-numeric entry of Bias.");
    return;
  }
  if (!BiasWithinRatings(typed)) {
    MsgBox(BiasRangeText(), vbOKOnly, "Custom DC Bias Input");
    return;
  }
  const Single bias = static_cast<Single>(typed.value);
  // Compared before the slots are overwritten; afterwards the old bias is gone.
  if (bias != BiasV(PcSel)) CondChanged = False;
  // The bias is every plotted part's, so every part's ceiling holds it, not only the selected
  // part's.
  ForEverySlot(BiasV, bias);
  ConstrainBiasVoltage();
  // The selected part's bias, as the constraint left it, goes back into every slot. The plot keeps
  // a single bias, and the label and the Custom caption, both read from slot 1, hold for all
  // parts.
  ForEverySlot(BiasV, BiasV(PcSel));
  // Custom, captioned with the bias taken (brought down to a rating where it had to be).
  chosenBiasItem_ = 5;
  RebuildCondLabel();
  RecalculateAndRedraw(false, true);
  ShowPlotInMenus();
  MouseTest();
  ParametersFollowPlot();
}

// ---- Added resistance and inductance ----------------------------------------------------------

void frmGraphForm::mnuAddRes_Click() {
  // This command ends in DrawFrequencyGraph whatever the plot type, so the ripple and time plots,
  // which have their own drawing methods, are turned away first.
  if (Like(PlotType, "*Rip*") || Like(PlotType, "D*")) {
    MsgBox("Cannot add Resistance while viewing these plots.", vbExclamation | vbOKOnly,
           "Cannot add Resistance");
    return;
  }
  std::string prompt = "Enter External Resistance (ohms)";
  double value = 0;
  // Asks until an entry is accepted or the answer is empty; there is no limit on tries as there is
  // for the temperature. After a non-numeric entry the changed prompt stays for the remaining
  // rounds.
  for (;;) {
    const std::string answer = InputBox(prompt, "External Resistance", CStr(ExtR(Pc)));
    if (answer.empty()) return;
    const TypedNumber typed = ReadTypedNumber(answer);
    if (typed.kind == TypedKind::NotNumber) {
      prompt = "External Resistance must be numeric only (Ohms).";
      continue;
    }
    value = typed.value;
    // Tested ahead of the range so that a negative entry gets its own message: -5 is answered
    // here, 2000000 by the range test. Zero passes both and leaves no added resistance.
    if (typed.IsNumber() && value < 0) {
      MsgBox("Nice try! We will not let you reduce\r\nthe part internal resistance",
             vbExclamation | vbOKOnly, "External Resistance must be Positive only (Ohms).");
      continue;
    }
    if (!typed.Within(0, kMostExternalOhms)) {
      MsgBox("The external resistance must be " + RangeText(0, kMostExternalOhms, " ohms") + ".",
             vbExclamation | vbOKOnly, "External Resistance");
      continue;
    }
    break;
  }
  const Single ohms = static_cast<Single>(value);
  if (ohms != ExtR(PcSel)) CondChanged = False;
  // Only the selected part gets the resistance, unlike temperature and bias, which go to every
  // slot.
  ExtR(PcSel) = ohms;
  // RecalculateAndRedraw would clear this, but it is not used here, so it is cleared directly.
  PartJustSet = False;
  CalculateAllPieces();
  DrawFrequencyGraph();
  RefreshReadOut();
  ParametersFollowPlot();
}

void frmGraphForm::mnuAddExtEsl_Click() {
  if (Like(PlotType, "*Rip*") || Like(PlotType, "D*")) {
    MsgBox("Cannot add Inductance while viewing these plots.", vbExclamation | vbOKOnly,
           "Cannot add Inductance");
    return;
  }
  double value = 0;
  for (;;) {
    // ExtL is kept in henries while the user works in nanohenries, hence the factor of 1e9 here
    // and the division after the checks. An entry of 2.5 is stored as 2.5e-9.
    const std::string answer = InputBox("Enter external Inductance (nanoHenries) ",
                                        "External Inductance (nH)", CStr(ExtL(Pc) * 1e9f));
    if (answer.empty()) return;
    const TypedNumber typed = ReadTypedNumber(answer);
    if (typed.kind == TypedKind::NotNumber) {
      MsgBox("You must enter numeric expession - no alpha characters allowed!",
             vbExclamation | vbOKOnly, "Numeric entry only for ESL");
      continue;
    }
    value = typed.value;
    if (typed.IsNumber() && value < 0) {
      MsgBox("Nice try, but the value must be positive!", vbExclamation | vbOKOnly,
             "Positive entries only for ESL");
      continue;
    }
    if (!typed.Within(0, kMostExternalNanohenries)) {
      MsgBox("The external inductance must be " +
                 RangeText(0, kMostExternalNanohenries, " nH") + ".",
             vbExclamation | vbOKOnly, "External Inductance (nH)");
      continue;
    }
    break;
  }
  const Single henries = static_cast<Single>(value / 1e9);
  if (henries != ExtL(PcSel)) CondChanged = False;
  ExtL(PcSel) = henries;
  PartJustSet = False;
  CalculateAllPieces();
  DrawFrequencyGraph();
  RefreshReadOut();
  ParametersFollowPlot();
}

// ---- Several plots ----------------------------------------------------------------------------

void frmGraphForm::mnuAddPlot_Click() {
  if (Like(PlotType, "*Ripple")) {
    MsgBox("Adding plots can only be made in the frequency plots.", vbOKOnly, "Cannot Add Plot!");
    return;
  }
  LockReadOut(false);
  frmPlots().AddPlot();
}

// ShowPlotInMenus offers this command whenever several parts are plotted, on any plot type, so the
// ripple plots have to be refused here. The deleting itself is left to frmPlots.
void frmGraphForm::mnuDelPlot_Click() {
  if (Like(PlotType, "*Ripple")) {
    MsgBox("Can only delete plots while viewing frequency plots.", vbOKOnly,
           "Cannot delete Plots!");
    return;
  }
  LockReadOut(false);
  frmPlots().DelPlot();
}

void frmGraphForm::mnuPieceMultiple_Click() { SetPieceMultiples(RipOverVoltMask); }

void frmGraphForm::mnuCombineZ_Click() {
  // An exact match: other plot types are refused here because the menu item is visible for any
  // plot of several parts.
  if (PlotType != "ZR") {
    MsgBox("Can only Combine Impedance while viewing Impedance Plots.", vbOKOnly);
    return;
  }
  CombineImpedance();
}

}  // namespace lunor
