// The graph window's keyboard. The window sees every key first (key preview); the first rule
// that applies acts, and a key or combination no rule names does nothing.
#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "core/frmMIDI.h"
#include "graph/PlotSlots.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "models/Spice_Subs.h"
#include "plotting/Spice_Graph_Subs.h"
#include "selection/PartNumberSlots.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

// What the keys act on, by the plot on screen.
enum class PlotClass { Time, Ripple, CombinedRipple, Frequency };

PlotClass CurrentPlotClass() {
  if (Like(PlotType, "D*")) return PlotClass::Time;
  if (Like(PlotType, "Rip*")) return PlotClass::Ripple;
  if (Like(PlotType, "iRip*")) return PlotClass::CombinedRipple;
  return PlotClass::Frequency;
}

bool Has(Integer Shift, Integer mask) { return (Shift & mask) != 0; }

// A digit key, from the top row or the keypad.
bool IsDigit(Integer KeyCode, Integer digit) {
  return KeyCode == vbKey0 + digit || KeyCode == vbKeyNumpad0 + digit;
}

// One cursor step by the modifiers held: Ctrl wins over Shift and Shift over Alt; Ctrl with
// Shift has its own step.
struct Steps {
  Single none, alt, shift, ctrl, ctrlShift;
};

Single StepFor(const Steps& s, Integer Shift) {
  if (Has(Shift, vbCtrlMask)) return Has(Shift, vbShiftMask) ? s.ctrlShift : s.ctrl;
  if (Has(Shift, vbShiftMask)) return s.shift;
  if (Has(Shift, vbAltMask)) return s.alt;
  return s.none;
}

// CursorX one step left (never below 1) or right (never above 1400).
void MoveCursorX(bool right, Single step) {
  CursorX = right ? std::min<Single>(CursorX + step, 1400) : std::max<Single>(CursorX - step, 1);
}

std::string VoltUnit() { return ParmModMask > 0 ? " Vdc" : " VDC"; }

}  // namespace

void frmGraphForm::Form_KeyDown(Integer& KeyCode, Integer Shift) {
  const PlotClass plot = CurrentPlotClass();
  const bool ctrl = Has(Shift, vbCtrlMask);
  const bool shift = Has(Shift, vbShiftMask);
  const bool leftRight = KeyCode == vbKeyLeft || KeyCode == vbKeyRight;
  const bool upDown = KeyCode == vbKeyUp || KeyCode == vbKeyDown;

  if (ctrl && IsDigit(KeyCode, 0)) {
    ToggleMonitorLock();
  } else if (leftRight) {
    const bool right = KeyCode == vbKeyRight;
    switch (plot) {
      case PlotClass::Time:
        TimeDecade = right ? std::min(static_cast<Integer>(TimeDecade + 1), TimeDecades)
                           : std::max(static_cast<Integer>(TimeDecade - 1), Integer{1});
        DrawTimeGraph();
        MouseTest();
        break;
      case PlotClass::Frequency: StepFrequencyCursor(right, Shift); break;
      case PlotClass::Ripple: StepRippleCursor(right, Shift); break;
      case PlotClass::CombinedRipple: break;
    }
  } else if (upDown) {
    const bool up = KeyCode == vbKeyUp;
    switch (plot) {
      case PlotClass::CombinedRipple: StepTemperatureCursor(up, Shift); break;
      case PlotClass::Ripple: SelectRippleEntry(up); break;
      case PlotClass::Time:
      case PlotClass::Frequency: SelectLegendEntry(up); break;
    }
    // The step is made: the legend, when it has the keyboard, moves no further. Any other
    // control keeps its own use of the key (a box of the ripple table steps through its list,
    // Alt+Down opens it).
    if (plot != PlotClass::CombinedRipple && ActiveControl() == &lstMult) KeyCode = 0;
  } else if (KeyCode == vbKeyEscape) {
    LeaveForSelection();
  } else if (KeyCode == vbKeyF1 && Shift == 0) {
    mnuIndex_Click();  // help on the window in front, as the help menu's last item gives it
    KeyCode = 0;
  } else if (ctrl && IsDigit(KeyCode, 1) && plot == PlotClass::CombinedRipple) {
    LockToCombinedRise();
  } else if (KeyCode == vbKeyM && shift && plot == PlotClass::Frequency) {
    // The graph's command, and nothing else: the legend, when it has the keyboard, does not
    // also move to an entry beginning with the letter.
    KeyCode = 0;
    SetPieceMultiples(RipOverVoltMask);
  } else if (KeyCode == vbKeyC && shift && plot == PlotClass::Frequency) {
    KeyCode = 0;
    CombineImpedance();
  } else if (KeyCode == vbKeyDelete && ctrl && shift && plot == PlotClass::Frequency) {
    DeleteHighlightedPlot();
  } else if (KeyCode == vbKeyK && ctrl) {
    OpenSampleOrder();
  } else if (KeyCode == vbKeyR && ctrl && shift) {
    AskACSourceResistance();
  } else if (ctrl && Like(PlotType, "S*") && (IsDigit(KeyCode, 5) || IsDigit(KeyCode, 7))) {
    SetReferenceImpedance(IsDigit(KeyCode, 5) ? 50.0f : 75.0f);
  }
}

void frmGraphForm::StepFrequencyCursor(bool right, Integer Shift) {
  const Single point = 1400.0f / LastPt;
  MoveCursorX(right, StepFor({point, 7000.0f / LastPt, 14000.0f / LastPt, point * PtsPerDecade,
                              point * PtsPerDecade},
                             Shift));
  if (Like(PlotType, "S?1")) {
    DrawSParameterGraph();
  } else {
    DrawFrequencyGraph();
  }
  MouseTest();
}

void frmGraphForm::StepRippleCursor(bool right, Integer Shift) {
  const Single decade = 1400.0f / XDecades;
  MoveCursorX(right, StepFor({1, 0.2f, 14000.0f / LastPt, decade, decade}, Shift));
  DrawRippleGraph();
  MouseTest();
}

// The temperature cursor of the combined ripple plot: 1000 plot units span 0..100 °C.
void frmGraphForm::StepTemperatureCursor(bool up, Integer Shift) {
  const Single step = StepFor({0.5f, 0.1f, 1, 10, 100}, Shift);
  if (up) {
    CursorX = std::min<Single>(CursorX + step, 1000);
    CursorY = CursorY + step;
  } else {
    CursorX = std::max<Single>(CursorX - step, 1);
    CursorY = CursorX;
  }
  DrawCombinedRippleGraph();
  MouseTestRip();
}

void frmGraphForm::SelectRippleEntry(bool up) {
  if (up) {
    if (RipSel == 1) return;
    RipSel = static_cast<Integer>(RipSel - 1);
  } else {
    if (RipSel == 10) return;
    if (RipFreq(RipSel + 1) == 0) {
      AskRippleFrequency();
      return;
    }
    RipSel = static_cast<Integer>(RipSel + 1);
  }
  RedrawGraph();
  MouseTest();
}

// Down past the last ripple frequency asks for one more (kHz) and puts it in order.
void frmGraphForm::AskRippleFrequency() {
  InputText = InputBox("Enter new frequency (kHz) :", "Temp vs Ripple", "0");
  const TypedNumber typed = ReadTypedNumber(InputText);
  if (typed.kind == TypedKind::NotNumber) {
    MsgReply = static_cast<Integer>(MsgBox("Entry {" + InputText + "}, is not numeric.",
                                           vbOKOnly, "Non-numeric entry of Frequency."));
    return;
  }
  FreqEntry = static_cast<Single>(typed.value * 1000);
  if (!typed.IsNumber() || FreqEntry < Fstart || FreqEntry > Fstop) {
    MsgReply = static_cast<Integer>(MsgBox("Frequency range is " + FormatFrequency(Fstart, "") +
                                               " to " + FormatFrequency(Fstop, "") + ".",
                                           vbOKOnly, "Out of Freq Plot Range."));
    return;
  }
  RipSel = static_cast<Integer>(RipSel + 1);
  RipFreq(RipSel) = FreqEntry;
  SortListAndFind(RipSel, FreqEntry);
  // The table run leaves RipSel at 1; the new frequency stays the selected entry.
  const Integer entered = RipSel;
  CalcRippleTable();
  RipSel = entered;
  RedrawGraph();
  MouseTest();
}

// Up and Down move the selection through the legend; the legend's click redraws.
void frmGraphForm::SelectLegendEntry(bool up) {
  Integer next = PcSel;
  if (up) {
    if (PcSel <= 0) return;
    if (PcSel > 1 || CombineZ) next = static_cast<Integer>(PcSel - 1);
  } else if (PcSel < PieceCount) {
    next = static_cast<Integer>(PcSel + 1);
  }
  if (next == PcSel || next >= lstMult.ListCount()) return;
  PcSel = next;
  lstMult.SetListIndex(PcSel);
}

// Esc: the graph is hidden (keeping its state) and the selection window of the selected
// part's family comes back.
// Right after several parts were placed at once, with nothing done to the plot since, Esc goes
// back to choose again: the plot keeps its first part alone, and the next Done makes a plot of
// its own. Otherwise the graph keeps every plotted slot (and every edited parameter, piece count
// and added R or L), as it does when it is left through the file menu: every command that
// changes the plot clears PartJustSet.
void frmGraphForm::LeaveForSelection() {
  LeaveGraph();
  if (PartJustSet) {
    PieceCount = PcSel = Pc = 1;
    MultiPlotMode = 0;
    PartJustSet = False;
  }
  KeepPlotForAnotherChoice();
  // The combined slot has no family of its own: the first plotted part's decides.
  const std::string family = vb::Left(CapType(PcSel == 0 ? 1 : PcSel).str(), 1);
  Form* shown = nullptr;
  std::string help;
  if (Like(family, "[CM]")) {
    shown = &frmCermCVD();
    help = "&Help on Ceramic PN";
  } else if (Like(family, "[JW]")) {
    shown = &frmTantCase();
    help = "&Help on Tantalum PN";
  } else if (Like(family, "[F]")) {
    shown = &frmFilm();
    help = "&Help on Film PN";
  } else {
    return;
  }
  ShowPartWindow(*shown);
  HelpID = shown->HelpContextID();
  SetHelpItem(mnuIndex, help);
  // The part window lies in the main window, whose help item F1 there chooses: it names the
  // part window too.
  SetHelpItem(frmMIDI().mnuIndex, help);
  for (Form* other : {FindForm(typeid(frmCermCVDForm)), FindForm(typeid(frmTantCaseForm)),
                      FindForm(typeid(frmFilmForm)), FindForm(typeid(frmCapTypeForm))}) {
    if (other && other != shown && other->Visible()) other->Hide();
  }
}

// Ctrl+1 in the combined ripple plot: the cursor to the temperature rise of the combined
// currents, and the lock toggled.
void frmGraphForm::LockToCombinedRise() {
  CursorY = std::clamp<Single>(RipScale2 * 10, 1, 1000);
  ToggleMonitorLock();
  DrawCombinedRippleGraph();
  CursorX = -1;
  MouseTestRip();
}

// Ctrl+Shift+Delete: the highlighted plot leaves; the plots after it move down one slot.
void frmGraphForm::DeleteHighlightedPlot() {
  const Integer n = PieceCount;
  const Integer k = lstMult.ListIndex();
  if (n <= 1 || k < 1) return;
  PartJustSet = False;
  for (Integer j = k; j <= n - 1; ++j) MovePlot(j, static_cast<Integer>(j + 1));
  ParametersFollowSlots([k](Integer s) -> Integer {
    return s < k ? s : s == k ? Integer{0} : static_cast<Integer>(s - 1);
  });
  // The edited marks move with their plots; the removed plot's goes with it.
  Long edited = ParmModMask & (SlotBit(k) - 1);
  for (Integer j = k; j <= n - 1; ++j) {
    if (HasBit(ParmModMask, SlotBit(static_cast<Integer>(j + 1)))) edited |= SlotBit(j);
  }
  ParmModMask = edited;
  PieceCount = static_cast<Integer>(n - 1);
  PcSel = std::min(PcSel, PieceCount);
  if (n == 2 && CombineZ) CombineZ = False;
  if (PieceCount == 1) {
    mnuDelPlot.SetEnabled(false);
    mnuDelPlot.SetVisible(false);
    lstMult.SetVisible(false);
    MultiPlotMode = 0;
    PcSel = 1;
    Pc = 1;
    CondLabel = PN(1) + "@ " + CStr(TempC(1)) + "\xB0" "C with " + CStr(BiasV(1)) + VoltUnit();
  }
  // What belonged to the removed part alone goes with it (the sweep it widened too), and the
  // temperature range is the kept parts'.
  ForgetWhatPartsGoneLeft();
  SweepOfThePartsKept();
  SetPlottedTempRange();
  CalculateAllPieces();
  RedrawGraph();
  MouseTest();
  ShowPlotInMenus();
  ParametersFollowPlot();
}

// Ctrl+Shift+R: the AC source resistance of the selected slot; anything not numeric turns it
// off.
void frmGraphForm::AskACSourceResistance() {
  PartJustSet = False;
  ACROn = True;
  InputText = InputBox("Enter AC source resistance (ohms).\r\n(Non-numeric entry turns off ACR.)",
                       "AC Source Resistance", CStr(ACSrcR(PcSel)));
  // A source of no resistance up to a megohm; the model has no negative resistance.
  constexpr double kMostSourceOhms = 1e6;
  const TypedNumber typed = ReadTypedNumber(InputText);
  if (typed.Within(0, kMostSourceOhms)) {
    ACSrcR(PcSel) = static_cast<Single>(typed.value);
  } else {
    if (typed.kind != TypedKind::NotNumber) {
      MsgBox("The AC source resistance must be a number " +
                 RangeText(0, kMostSourceOhms, "") + " ohms. ACR is turned off.",
             vbOKOnly, "AC Source Resistance");
    }
    ACROn = False;
  }
  CalculateAllPieces();
  RedrawGraph();
  MouseTest();
}

// Ctrl+5 / Ctrl+7 in the S-parameter plots: the reference impedance.
void frmGraphForm::SetReferenceImpedance(Single ohms) {
  if (Z0 == ohms) return;
  Z0 = ohms;
  PartJustSet = False;
  CalculateAllPieces();
  RedrawGraph();
  MouseTest();
}

}  // namespace lunor
