#include "graph/frmPlots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/ConditionLimits.h"
#include "core/ContextIDs.h"
#include "core/frmMIDI.h"
#include "core/ModelValueRanges.h"
#include "core/SpiceMain.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "graph/PlotSlots.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCapType.h"

using namespace vb;

namespace lunor {

namespace {

constexpr const char* kEnterFrequency = "Click on box to enter frequency.";

// The width of a row's check box: beside a multiples box, or across the dialog.
constexpr Single kRowWidthBesideBox = 3720;
constexpr Single kRowWidth = 5160;

// The pieces in parallel a slot can have: the calculation divides by the count, a 16-bit number.
constexpr double kFewestPieces = 1;
constexpr double kMostPieces = 32767;

// The legend's place in the plot's units (the plot is 1400 wide): its right edge at the plot's
// right edge, or at the left edge for the ripple frequencies; its top at the plot's top.
void PlaceLegend(ListBox& legend, bool atRight) {
  legend.Move(atRight ? 1400 - legend.Width() : 0, 1000);
  legend.SetVisible(true);
}

std::string VoltUnit() { return ParmModMask > 0 ? " Vdc" : " VDC"; }

// The condition label of a single plot.
std::string OnePartLabel() {
  return "@ " + CStr(TempC(1)) + "\xB0" "C with " + CStr(BiasV(1)) + VoltUnit();
}

// After the plots changed: the plot on screen again, the time plots as time plots, and the
// read-out of the plot the legend now selects (a level added, the plots deleted).
void RedrawAfterSlotsChanged() {
  if (Like(PlotType, "D?")) {
    DrawTimeGraph();
    frmGraph().MouseTest();
  } else {
    DrawFrequencyGraph();
    frmGraph().RefreshReadOut();
  }
}

void CopyEditMark(Integer to, Integer from) {
  ParmModMask = HasBit(ParmModMask, SlotBit(from)) ? (ParmModMask | SlotBit(to))
                                                   : (ParmModMask & ~SlotBit(to));
}

// A new temperature or bias level of a comparison, placed among the others in ascending order
// of what they compare. Each plot above its place moves up one slot with everything that is
// its own (pieces, added resistance and inductance, AC source, edits), and the new one takes
// the part of the first plot, with its count.
void InsertLevel(bool temperatures, Integer tempC, Single biasV) {
  const Integer slot = PieceCount + 1;
  Integer at = slot;
  while (at > 1 && (temperatures ? tempC < TempC(at - 1) : biasV < BiasV(at - 1))) --at;
  for (Integer j = slot; j > at; --j) {
    MovePlot(j, j - 1);
    CopyEditMark(j, j - 1);
  }
  ParametersFollowSlots([at](Integer s) { return s >= at ? static_cast<Integer>(s + 1) : s; });
  const Integer first = at == 1 ? 2 : 1;  // the first plot, moved up when the new one leads
  MovePlot(at, first);
  CopyEditMark(at, first);
  TempC(at) = tempC;
  BiasV(at) = biasV;
  PieceCount = slot;
}


}  // namespace

frmPlotsForm::frmPlotsForm() : Form("frmPlots") {
  SetCaption("LUNOR Spice Printing");
  SetClientSize(5400, 5400);
  SetStartUpPosition(2);
  SetKeyPreview(true);
  SetHelpContextID(10100);

  lblPlots.Move(120, 120, 5160, 600);  // three lines: the removal's instruction and its kind
  lblPlots.SetWordWrap(true);
  for (Integer k = 0; k <= 10; ++k) {
    chkPlot.Add(k).Move(120, 760 + 360 * k, kRowWidthBesideBox, 300);
    Text1.Add(k).Move(3960, 760 + 360 * k, 720, 300);
  }
  lblCnt.SetCaption("Count: ");
  lblCnt.Move(120, 4800, 1200, 300);
  cmdCont.SetCaption("Quit");
  cmdCont.Move(3000, 4800, 2280, 420);  // wide enough for "&Return to Ripple Plots"

  chkPlot.Click = [this](Integer Index) { chkPlot_Click(Index); };
  cmdCont.Click = [this] { cmdCont_Click(); };
  Text1.LostFocus = [this](Integer Index) { Text1_LostFocus(Index); };

  // Row by row, each box after its row's tick box (Enter steps from box to box), then the button
  // below the rows.
  std::vector<Control*> order;
  for (Integer k = 0; k < chkPlot.Count(); ++k) order.insert(order.end(), {&chkPlot(k), &Text1(k)});
  order.push_back(&cmdCont);
  SetTabOrder(order);
}

void frmPlotsForm::Form_Load() {
  MultiPlotMode = 0;
  for (Integer k = 0; k <= 10; ++k) {
    Text1(k).SetVisible(false);
    Text1(k).SetText("1");
  }
  lblCnt.SetVisible(false);
}

// Enter steps on to the next box (how the multiples are typed one after another); Esc is the
// button.
void frmPlotsForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyReturn) {
    KeyAscii = 0;
    MoveFocusOn();
  } else if (KeyAscii == vbKeyEscape) {
    KeyAscii = 0;
    cmdCont_Click();
  }
}

void frmPlotsForm::SetUpRows(Use use) {
  use_ = use;
  // A row's caption has the dialog's width where no multiples box stands beside it.
  const Single width = use == Use::Multiples ? kRowWidthBesideBox : kRowWidth;
  for (Integer k = 0; k <= 10; ++k) {
    chkPlot(k).SetEnabled(use != Use::Multiples);
    chkPlot(k).SetWidth(width);
  }
}

void frmPlotsForm::KeyboardToFirstRow() {
  const Boolean before = Loading;
  Loading = True;  // a box left this way reads nothing
  if (Control* first = NextTabStop(nullptr); first && first != &cmdCont) first->SetFocus();
  Loading = before;
}

Integer frmPlotsForm::PiecesIn(const std::string& text, Integer previous) {
  const TypedNumber typed = ReadTypedNumber(text);
  if (!typed.IsWhole() || !typed.Within(kFewestPieces, kMostPieces)) return previous;
  return static_cast<Integer>(typed.value);
}

void frmPlotsForm::Text1_LostFocus(Integer Index) {
  if (Loading) return;
  const TypedNumber typed = ReadTypedNumber(Text1(Index).Text());
  if (typed.kind == TypedKind::NotNumber) {
    MsgBox("Must make numeric entry - resorting to [1]", vbOKOnly);
    Text1(Index).SetText("1");
  } else if (!typed.IsWhole() || !typed.Within(kFewestPieces, kMostPieces)) {
    // The calculation divides by the count, and the count is a 16-bit number.
    MsgBox("The pieces in parallel must be a whole number " +
               RangeText(kFewestPieces, kMostPieces) + " - resorting to [1]",
           vbOKOnly);
    Text1(Index).SetText("1");
  }
}

// ---- Adding a plot ----------------------------------------------------------------------------

void frmPlotsForm::AddPlot() {
  frmGraphForm& g = frmGraph();
  if (PieceCount == 10) {
    MsgBox("Cannot show more than 10 plots.", vbOKOnly, "Only Ten Allowed!");
    return;
  }
  // A comparison chosen now and given no plot (Esc in the box that asks for its temperature
  // or level) leaves the plot as it was: the next Add Plot asks again what to compare.
  const bool askedNow = MultiPlotMode == 0;
  const auto asItWas = [askedNow] {
    if (askedNow && PieceCount == 1) MultiPlotMode = 0;
  };
  const PlotBeforeAdd before = TakePlotBeforeAdd();
  if (MultiPlotMode == 0) AskMultiPlotMode();

  if (HasBit(MultiPlotMode, kMultiParts)) {
    g.StepAside();
    OpenSlotForAddedPart(before);
    frmCapTypeForm& chooser = frmCapType();
    chooser.SetCaption("For additional plot selection.");
    chooser.Show();
    HelpID = chooser.HelpContextID();
    SetHelpItem(frmMIDI().mnuIndex, "&Help on Choose");
    return;
  }
  if (HasBit(MultiPlotMode, kMultiTemps)) {
    if (!EnterTemperature()) return asItWas();
  } else if (HasBit(MultiPlotMode, kMultiBias)) {
    if (!EnterBias()) return asItWas();
  }
  PartJustSet = False;  // a plot added: Esc keeps the plot
  AddListing();
  CalculateAllPieces();
  RedrawAfterSlotsChanged();
  g.mnuDelPlot.SetEnabled(true);
  g.mnuDelPlot.SetVisible(true);
  g.ShowPlotInMenus();
  ParametersFollowPlot();
}

void frmPlotsForm::AskMultiPlotMode() {
  frmGraphForm& g = frmGraph();
  SetCaption("Multiple Plot Method Selection");
  lblPlots.SetCaption("First select the type of multiple plots you desire.");
  const char* const modes[] = {"Multiple &Pieces at same DC bias and same temperature.",
                               "Multiple &Temperatures for same piece.",
                               "Multiple DC &Voltages for same piece."};
  LoadingOn();
  SetUpRows(Use::Other);
  for (Integer k = 0; k <= 10; ++k) {
    chkPlot(k).SetVisible(k <= 2);
    chkPlot(k).SetValue(vbUnchecked);
    chkPlot(k).SetEnabled(true);
    if (k <= 2) chkPlot(k).SetCaption(modes[k]);
    Text1(k).SetVisible(false);
  }
  LoadingOff();
  cmdCont.SetCaption("&Quit");
  KeyboardToFirstRow();
  Show(vbModal);
  Hide();
  if (MultiPlotMode > kMultiParts && !g.mnuDelPlot.Enabled() && PieceCount > 1) {
    g.mnuDelPlot.SetEnabled(true);
    g.mnuDelPlot.SetVisible(true);
    g.lstMult.Move(1400 - g.lstMult.Width(), 1000);
  }
}

bool frmPlotsForm::EnterTemperature() {
  frmGraphForm& g = frmGraph();
  // The range the prompt names is the one the entry is held to: the part's own highest.
  const std::string most = "+" + CStr(MaxTemp(1)) + "\xB0" "C";
  double T = 0;
  for (;;) {
    const std::string answer =
        InputBox("From a temperature range of -55\xB0" "C to " + most +
                     ", enter the desired temperature.",
                 "Additional temperature (will be placed in ascenfing order)", "");
    if (answer.empty()) return false;
    const TypedNumber typed = ReadTypedNumber(answer);
    if (typed.kind == TypedKind::NotNumber) {
      if (MsgBox("Entry did not appear as numeric. Do you want to try again?", vbOKCancel,
                 "Non-numeric entry") == vbOK) {
        continue;
      }
      return false;
    }
    T = static_cast<Single>(typed.value);
    if (typed.Within(-55, MaxTemp(1))) break;
    const int reply = MsgBox("Entry does not exist between -55\xB0" "C and " + most +
                                 ". Do you want to try again?",
                             vbYesNo, "Temperature out of -55\xB0" "C to " + most + "  range.");
    if (reply == vbYes) continue;
    // Taken as entered, as long as a temperature can be that (above absolute zero, within
    // the whole degrees a slot holds).
    if (typed.Within(kLowestTempC, kHighestTempC)) break;
    MsgBox("A temperature must be a number " + RangeText(kLowestTempC, kHighestTempC, "\xB0" "C") +
               ". No plot was added.",
           vbOKOnly, "Additional temperature (will be placed in ascenfing order)");
    return false;
  }
  InsertLevel(true, CInt(T), BiasV(1));
  Pc = PieceCount;
  PcSel = PieceCount;
  g.lstMult.Clear();
  LoadingOn();
  g.lstMult.AddItem("Temperatures(\xB0" "C):");
  for (Integer i = 1; i <= PieceCount; ++i) g.lstMult.AddItem(CStr(TempC(i)) + OverRatingMark(i));
  LoadingOff();
  PcSel = PieceCount;

  const Integer hottest = TempC(PieceCount);
  // A film part hotter than its bias allows is modelled at its derated rating at every
  // temperature: the bias comes down to it, with the message, rather than without a word.
  if (CapType(1) == "F") {
    const Single before = BiasV(1);
    ConstrainBiasVoltage();
    if (BiasV(1) != before) g.BiasBroughtDown();
  }
  if (hottest > 85 && vb::Left(CapType(1).str(), 1) == "W") {
    // Past about 206 degC the line falls below zero: a part that hot takes no bias at all. Nor
    // is the bias recommended above what the part itself takes there (a polymer part, derated
    // from 105 degC over 20 degC, past about 110 degC); the hottest plot is the last.
    const Single d = std::min(
        std::max<Single>(0, static_cast<Single>((1 - 0.33 * (hottest - 85) / 40.0) * RatedV(1))),
        BiasCeiling(PieceCount));
    if (BiasV(1) > d &&
        MsgBox("The highest temperature entry is in the derating\r\nregion for this capacitor."
               "\r\n\r\nDo you wish to adjust the bias accordingly (YES),\r\n"
               "or accept this over bias condition (NO)?",
               vbYesNo, "Voltage derating recommended.") == vbYes) {
      for (Integer i = 1; i <= PieceCount; ++i) BiasV(i) = d;
      g.BiasBroughtDown();
    }
  }
  return true;
}

bool frmPlotsForm::EnterBias() {
  frmGraphForm& g = frmGraph();
  const Integer n = PieceCount;
  // What the part takes at its temperature: its rating, derated when hot. A level above it is
  // taken only when the person declines to type again, and a film part's, which its model
  // would lower without a word, then comes down to it with the message.
  Single lowest = 9999;
  for (Integer i = 1; i <= n; ++i) lowest = std::min(lowest, BiasCeiling(i));
  double V = 0;
  for (;;) {
    const std::string answer =
        InputBox("From 0 VDC to " + CStr(lowest) + " VDC, enter the desired DC Bias.",
                 "Additional DC Bias", "");
    if (answer.empty()) return false;
    const TypedNumber typed = ReadTypedNumber(answer);
    if (typed.kind == TypedKind::NotNumber) {
      if (MsgBox("Entry did not appear as numeric. Do you want to try again?", vbOKCancel,
                 "Non-numeric entry") == vbOK) {
        continue;
      }
      return false;
    }
    V = static_cast<Single>(typed.value);
    if (typed.Within(0, lowest)) break;
    const int reply = MsgBox("Entry does not exist between 0 VDC and " + CStr(lowest) +
                                 " VDC. Do you want to try again?",
                             vbYesNo, "Bias out of range.");
    if (reply == vbYes) continue;
    if (typed.IsNumber() && V < 0) {
      // A level below none is no bias the part can be plotted at: nothing is added, and the
      // person is told so rather than left to wonder.
      MsgBox("A bias level must be 0 VDC or more. No plot was added.", vbOKOnly,
             "Additional DC Bias");
      return false;
    }
    // Taken as entered, as long as a part can be rated that high.
    if (typed.Within(0, kRatedVolts.hi)) break;
    MsgBox("A DC bias must be a number " + RangeText(0, kRatedVolts.hi, " VDC") +
               ". No plot was added.",
           vbOKOnly, "Additional DC Bias");
    return false;
  }
  InsertLevel(false, TempC(1), static_cast<Single>(V));
  PcSel = PieceCount;
  Pc = PieceCount;
  // A film level kept above what the part takes comes down to it, with the message.
  if (CapType(1) == "F") ConstrainBiasVoltage();
  g.lstMult.Clear();
  LoadingOn();
  g.lstMult.AddItem("Bias (DCV):");
  for (Integer i = 1; i <= PieceCount; ++i) g.lstMult.AddItem(CStr(BiasV(i)) + OverRatingMark(i));
  LoadingOff();
  return true;
}

// ---- Removing plots ---------------------------------------------------------------------------

void frmPlotsForm::DelPlot() {
  if (PieceCount == 1) return;
  LoadingOn();
  SetUpRows(Use::Other);
  SetCaption("Multiple Plot Removal(s)");
  std::string kind = "Multiple Bias Conditions (VDC):";
  if (HasBit(MultiPlotMode, kMultiParts)) {
    kind = "Multiple Pieces:";
  } else if (HasBit(MultiPlotMode, kMultiTemps)) {
    kind = "Multiple Temperatures (\xB0" "C):";
  }
  lblPlots.SetCaption("A check box keeps that plot active, and removing check will disable "
                      "plot.\r\n" + kind);
  Text1(0).SetVisible(false);
  chkPlot(0).SetVisible(true);
  if (CombineZ) {
    chkPlot(0).SetCaption("Combined");
    chkPlot(0).SetValue(vbChecked);
    chkPlot(0).SetEnabled(true);
  } else {
    chkPlot(0).SetCaption("Plotted");
    chkPlot(0).SetValue(vbGrayed);
    chkPlot(0).SetEnabled(false);
  }
  for (Integer k = 1; k <= 10; ++k) {
    const bool shown = k <= PieceCount;
    chkPlot(k).SetVisible(shown);
    Text1(k).SetVisible(false);
    if (!shown) continue;
    chkPlot(k).SetValue(vbChecked);
    if (HasBit(MultiPlotMode, kMultiParts)) {
      chkPlot(k).SetCaption(PN(k));
    } else if (HasBit(MultiPlotMode, kMultiTemps)) {
      chkPlot(k).SetCaption(FormatSignedTemp(TempC(k)));
    } else {
      chkPlot(k).SetCaption(Format(BiasV(k), "##0.#"));
    }
  }
  cmdCont.SetCaption("&Continue");
  LoadingOff();
  KeyboardToFirstRow();
  Show(vbModal);
}

void frmPlotsForm::cmdCont_Click() {
  const std::string caption = cmdCont.Caption();
  if (caption == "&Quit" || Like(caption, "&Return*")) {
    Hide();
    return;
  }
  if (caption != "&Continue") return;
  if (!KeepCheckedPlots()) return;
  PartJustSet = False;  // plots removed (or multiples set): Esc keeps the plot
  Hide();
  if (use_ == Use::Multiples) return;  // the multiples' caller recalculates and redraws
  // The plots kept have their own parts' temperature range, which Temp Adj. offers.
  SetPlottedTempRange();
  CalculateAllPieces();
  RedrawAfterSlotsChanged();
  // The read-out describes the plot the legend selects now, wherever the removal left it.
  if (!Like(PlotType, "D?") && frmGraph().mnuMonFreq.Checked()) frmGraph().MouseTest();
  frmGraph().ShowPlotInMenus();
  ParametersFollowPlot();
}

// The kept plots close up in their order, each with its own values (never values read back
// from the rows' rounded captions).
bool frmPlotsForm::KeepCheckedPlots() {
  frmGraphForm& g = frmGraph();
  Integer kept = 0;
  for (Integer i = 1; i <= 10; ++i) {
    if (chkPlot(i).Visible() && chkPlot(i).Value() == vbChecked) ++kept;
  }
  if (kept == 0) {
    MsgBox("Cannot remove all plots, must leave at least one.", vbOKOnly,
           "Need at least one plot!");
    return false;
  }
  const Integer before = PieceCount;
  const Long oldMask = ParmModMask;
  Long newMask = oldMask & SlotBit(0);
  Integer selected = PcSel;
  Integer newIndex[11] = {};
  PieceCount = 0;
  for (Integer i = 1; i <= 10; ++i) {
    if (!chkPlot(i).Visible()) break;
    if (chkPlot(i).Value() != vbChecked) {
      if (i == PcSel) selected = -1;
      continue;
    }
    const Integer k = static_cast<Integer>(PieceCount + 1);
    PieceCount = k;
    if (k != i) MovePlot(k, i);
    newIndex[i] = k;
    if (HasBit(oldMask, SlotBit(i))) newMask |= SlotBit(k);
    if (i == PcSel) selected = k;
  }
  ParmModMask = newMask;
  ParametersFollowSlots(
      [&newIndex](Integer s) { return s >= 1 && s <= 10 ? newIndex[s] : Integer{0}; });
  // The selection follows its plot; a removed selection falls back to the last kept plot.
  PcSel = selected >= 0 ? std::min(selected, PieceCount) : PieceCount;
  Pc = PcSel;
  if (CombineZ && (PieceCount == 1 || chkPlot(0).Value() == vbUnchecked)) {
    CombineZ = False;
    PN(0) = PN(11);
    if (PcSel == 0) PcSel = 1;
    Pc = PcSel;
  }
  if (PieceCount == 1) {
    g.mnuDelPlot.SetEnabled(false);
    g.mnuDelPlot.SetVisible(false);
    g.lstMult.Move(1400 - g.lstMult.Width(), 1000);
    g.lstMult.SetVisible(false);
    MultiPlotMode = 0;
    PcSel = 1;
    Pc = 1;
    CondLabel = OnePartLabel();
  }
  // What belonged to the removed parts alone goes with them, the sweep they widened too.
  if (PieceCount < before) {
    ForgetWhatPartsGoneLeft();
    SweepOfThePartsKept();
  }
  return true;
}

// ---- The rows ---------------------------------------------------------------------------------

void frmPlotsForm::chkPlot_Click(Integer Index) {
  if (Loading || cmdCont.Caption() == "&Continue") return;
  if (Like(cmdCont.Caption(), "&Return*")) {
    if (Index < 5) {  // the first five entries stay: their boxes keep showing so
      LoadingOn();
      chkPlot(Index).SetValue(RipFreq(Index + 1) > 0 ? vbGrayed : vbUnchecked);
      LoadingOff();
      return;
    }
    if (Index > 9) return;
    if (chkPlot(Index).Value() == vbChecked) {
      EnterRippleFrequency(Index);
    } else {
      ClearRippleFrequency(Index);
    }
    return;
  }
  if (MultiPlotMode != 0) return;
  switch (Index) {
    case 0:
      MultiPlotMode = kMultiParts;
      CondLabel = OnePartLabel();
      Hide();
      frmCapType().Show();
      break;
    case 1:
      MultiPlotMode = kMultiTemps;
      Hide();
      break;
    case 2:
      MultiPlotMode = kMultiBias;
      Hide();
      break;
    default: break;
  }
}

// A new frequency for entry row + 1; within the sweep, or the row is left empty.
void frmPlotsForm::EnterRippleFrequency(Integer row) {
  for (;;) {
    const std::string answer =
        InputBox("Enter new frequency in kHz.\r\n(- Enter 0 to clear.)\r\n"
                 "(- Valid entry 0.01 to 100000.)",
                 "New Frequency Option", "0");
    const TypedNumber typed = ReadTypedNumber(answer);
    if (typed.kind == TypedKind::NotNumber) {
      if (MsgBox("You need to enter a numeric expression.", vbOKCancel,
                 "Non-numeric frequency entry.") == vbOK) {
        continue;
      }
      LoadingOn();
      chkPlot(row).SetValue(vbUnchecked);
      LoadingOff();
      return;
    }
    if (typed.IsNumber() && typed.value == 0) break;
    FreqEntry = static_cast<Single>(typed.value * 1000);
    if (typed.IsNumber() && FreqEntry >= Fstart && FreqEntry <= Fstop) {
      // The list stays contiguous: a frequency typed below an empty row fills the first one.
      Integer entry = static_cast<Integer>(row + 1);
      while (entry > 1 && RipFreq(entry - 1) <= 0) entry = static_cast<Integer>(entry - 1);
      RipFreq(entry) = FreqEntry;
      LoadingOn();
      chkPlot(row).SetValue(vbUnchecked);
      chkPlot(row).SetCaption(kEnterFrequency);
      chkPlot(entry - 1).SetValue(vbChecked);
      chkPlot(entry - 1).SetCaption(FormatFrequency(RipFreq(entry), " "));
      LoadingOff();
      return;
    }
    if (MsgBox("You need to enter Frequeny between Start and Stop Frequncies.", vbOKCancel,
               "Not Valid frequency entry.") == vbOK) {
      continue;
    }
    break;
  }
  LoadingOn();
  chkPlot(row).SetValue(vbUnchecked);
  LoadingOff();
}

// Entry row + 1 leaves the list; the entries after it move up one row.
void frmPlotsForm::ClearRippleFrequency(Integer row) {
  LoadingOn();
  for (Integer e = static_cast<Integer>(row + 1); e <= 10; ++e) {
    RipFreq(e) = e < 10 ? RipFreq(e + 1) : 0;
  }
  for (Integer r = row; r <= 9; ++r) {
    const bool set = RipFreq(r + 1) > 0;
    chkPlot(r).SetCaption(set ? FormatFrequency(RipFreq(r + 1), " ") : kEnterFrequency);
    chkPlot(r).SetValue(set ? vbChecked : vbUnchecked);
  }
  LoadingOff();
}

// ---- The legend -------------------------------------------------------------------------------

void frmPlotsForm::AddListing() {
  ListBox& legend = frmGraph().lstMult;
  if (PieceCount == 1) {
    legend.SetVisible(false);
    return;
  }
  if (PieceCount > 2) PlaceLegend(legend, true);

  legend.Clear();
  LoadingOn();
  PN(0) = "Combined";
  if (CombineZ == False) {
    if (HasBit(MultiPlotMode, kMultiParts)) {
      PN(0) = "PNs Plotted:";
    } else if (HasBit(MultiPlotMode, kMultiTemps)) {
      PN(0) = "Temperatures (\xB0" "C):";
    } else {
      PN(0) = "Bias (DCV):";
    }
  }
  // A comparison of one part names each plot by its temperature or bias level, as the
  // frequency plots' legend does: the part number alone would name them all alike.
  legend.AddItem(PN(0));
  for (Integer i = 1; i <= PieceCount; ++i) {
    if (HasBit(MultiPlotMode, kMultiTemps)) {
      legend.AddItem(CStr(TempC(i)));
    } else if (HasBit(MultiPlotMode, kMultiBias)) {
      legend.AddItem(CStr(BiasV(i)));
    } else {
      legend.AddItem(PN(i));
    }
  }
  legend.SetListIndex(PcSel);
  PlaceLegend(legend, true);
  LoadingOff();
}

void frmPlotsForm::FreqListing() {
  ListBox& legend = frmGraph().lstMult;
  legend.Clear();
  LoadingOn();
  legend.AddItem("Frequencies:");
  for (Integer k = 1; k <= 10 && RipFreq(k) != 0; ++k) {
    legend.AddItem(FormatFrequency(RipFreq(k), " "));
  }
  if (RipSel >= legend.ListCount()) RipSel = static_cast<Integer>(legend.ListCount() - 1);
  legend.SetListIndex(RipSel);
  PlaceLegend(legend, false);
  LoadingOff();
}

frmPlotsForm& frmPlots() { return TheForm<frmPlotsForm>(); }

// ---- The ripple frequency list ----------------------------------------------------------------

void ShowRippleFreqList() {
  frmPlotsForm& f = frmPlots();
  // The list shows the frequencies in force, also before the first ripple plot.
  RippleFreqsInForce();
  const RippleFreqListView view = RippleFreqListBoxes();
  LoadingOn();
  f.SetUpRows(frmPlotsForm::Use::Other);
  f.SetCaption(view.caption);
  f.lblPlots.SetCaption("Frequencies at which the temperature rise is plotted:");
  for (Integer k = 0; k <= 10; ++k) {
    const RippleFreqRow& row = view.rows[static_cast<std::size_t>(k)];
    f.chkPlot(k).SetVisible(k <= 9 && row.visible);
    f.chkPlot(k).SetEnabled(true);
    f.chkPlot(k).SetCaption(row.caption);
    f.chkPlot(k).SetValue(row.value);
    f.Text1(k).SetVisible(false);
  }
  LoadingOff();
  f.KeyboardToFirstRow();
}

void PrintRippleTable() {
  frmPlotsForm& f = frmPlots();
  LoadingOn();
  std::array<Integer, 10> values{};
  for (Integer k = 0; k <= 9; ++k) values[static_cast<std::size_t>(k)] = f.chkPlot(k).Value();
  KeepCheckedRippleFreqs(values);
  for (Integer k = 0; k <= 10; ++k) {
    f.chkPlot(k).SetCaption("");
    f.chkPlot(k).SetValue(vbUnchecked);
  }
  f.SetCaption("LUNOR Spice Printing");
  f.cmdCont.SetCaption("&Quit");
  f.Hide();
  LoadingOff();
}

}  // namespace lunor
