// The ripple plots' commands and the ripple frequency/current table: the single-frequency plot
// (Ctrl+F1), the table of up to ten simultaneous components opened by Ctrl+F9 — each row a
// frequency and an rms current whose power, over-voltage mark and share of the part's
// temperature rise the table shows — and "&Continue", which draws the combined plot.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/TypedNumber.h"
#include "core/frmMsg.h"
#include "graph/RippleRowBoxes.h"
#include "graph/frmGraph.h"
#include "models/Spice_Impedance_Calc.h"
#include "models/Spice_Ripple.h"
#include "models/Spice_Subs.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kOverVoltage = 0xFF;
constexpr Long kWhite = 0xFFFFFF;

// The 24 steps of a decade the drop-down lists offer (not quite the E24 series).
constexpr Single kListSteps[] = {1.1f, 1.2f, 1.3f, 1.5f, 1.6f, 1.8f, 2.0f, 2.2f,
                                 2.4f, 2.8f, 3.0f, 3.3f, 3.6f, 3.9f, 4.2f, 4.8f,
                                 5.1f, 5.6f, 6.2f, 6.8f, 7.5f, 8.6f, 9.1f, 10.0f};

// What a typed frequency or current is, before it is turned into a number.
enum class EntryKind { Empty, Untouched, NotNumeric, TooLarge, UnknownLabel, Number };

// The box text read as the table reads it: a number word, then, after a blank, a unit whose
// first letter must be one the box knows (a frequency may end in Hz, a current in A).
EntryKind KindOfEntry(const std::string& boxText, const std::string& untouched, bool current) {
  std::string t = Trim(boxText);
  if (t.empty()) return EntryKind::Empty;
  if (t == untouched) return EntryKind::Untouched;
  const std::string number = NextWord(t, True);
  const TypedNumber typed = ReadTypedNumber(number);
  if (typed.kind == TypedKind::NotNumber) return EntryKind::NotNumeric;
  if (typed.kind == TypedKind::OutOfRange) return EntryKind::TooLarge;
  const std::string label = Trim(t);
  if (label.empty()) return EntryKind::Number;
  const std::string known = current ? "fpnumkKMGTPAa" : "fpnumkKMGTPHh";
  return known.find(label[0]) != std::string::npos ? EntryKind::Number : EntryKind::UnknownLabel;
}

std::string RowNumber(Integer i) { return CStr(static_cast<Integer>(i + 1)); }

// The value of a box's text with its unit; a number too large for the table is infinite, with
// the sign it was typed with.
Single EntryValue(const std::string& boxText, EntryKind kind) {
  if (kind == EntryKind::TooLarge) {
    return Left(Trim(boxText), 1) == "-" ? -HUGE_VALF : HUGE_VALF;
  }
  return ParseEngValue(boxText);
}

// The keyboard back into the box a message asks to retry, without the focus handlers of the
// boxes it passes reacting: what the person types next goes where the message said.
void FocusBack(Control& box) {
  if (!box.CanFocus()) return;
  LoadingOn();
  box.SetFocus();
  LoadingOff();
}

}  // namespace

void frmGraphForm::WireRippleTable() {
  mnuRipplePlot.Click = [this] { mnuRipplePlot_Click(); };
  mnuPlotRipAtFreqs.Click = [this] { mnuPlotRipAtFreqs_Click(); };
  cmbF.LostFocus = [this](Integer Index) { cmbF_LostFocus(Index); };
  cmbI.LostFocus = [this](Integer Index) { cmbI_LostFocus(Index); };
  cmbF.Change = [this](Integer Index) { cmbF_Change(Index); };
  cmbI.Change = [this](Integer Index) { cmbI_Change(Index); };
  cmbF.KeyDown = [this](Integer Index, Integer& KeyCode, Integer Shift) {
    cmbF_KeyDown(Index, KeyCode, Shift);
  };
  cmbI.KeyDown = [this](Integer Index, Integer& KeyCode, Integer Shift) {
    cmbI_KeyDown(Index, KeyCode, Shift);
  };
  ckFq.Click = [this](Integer Index) { ckFq_Click(Index); };
  cmdClr.Click = [this](Integer Index) { cmdClr_Click(Index); };
  cmdContRip.Click = [this] { cmdContRip_Click(); };
  cmdQuitRip.Click = [this] { cmdQuitRip_Click(); };
  cmdDisclaimer.Click = [this] { cmdDisclaimer_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdLoad.Click = [this] { cmdLoad_Click(); };
}

// ---- The single-frequency plot -----------------------------------------------------------------

void frmGraphForm::mnuRipplePlot_Click() {
  if (CombineZ && PcSel == 0) {
    MsgBox("Cannot analyze combined impedance in this way at this time.", vbCritical | vbOKOnly,
           "Ripple plot not allowed.");
    return;
  }
  if (Like(PlotType, "D?")) {
    CursorX = LastPt > 0 ? GraphXToFreqIndex() / LastPt * 1400 : 0;
  } else if (Like(PlotType, "iRip*")) {
    CloseCombinedTable();
  }
  PlotType = "Ripple";
  PartJustSet = False;
  mnuMonFreq.SetEnabled(true);
  monFreq.SetToolTipText("RMS Current at position");
  lblFreq.SetCaption("ARMS");
  y1lbl.SetCaption("Temp Rise");
  y1mon.SetToolTipText("Temperature Rise (DegC)");
  MonitorMask = kMonFreq | kMonY1;
  SetMonitorVisible(MonitorMask);
  XAxisCaption = "Ripple I (ac RMS)";
  YAxisCaption = "Temperature Rise (DegC)";
  lblYaxis.SetCaption("TempRise vs. Iripple");
  lblY2axis.SetVisible(false);
  RippleFreqsInForce();
  CalcRippleTable();
  DrawRippleGraph();
  MouseTest();
  RefreshReadOut();
  HelpID = 10220;
  SetHelpItem(mnuIndex, "&Help TempRise / I-Rppl");
}

// ---- Opening the table -------------------------------------------------------------------------

void frmGraphForm::mnuPlotRipAtFreqs_Click() {
  if (CombineZ && PcSel == 0) {
    MsgBox("Cannot analyze combined impedance in this way at this time.", vbCritical | vbOKOnly,
           "Ripple plot not allowed.");
    return;
  }
  PartJustSet = False;
  LoadingOn();
  LockReadOut(true);  // the read-out stays where it is while the table is open, and says so
  if (cmbF(0).ListCount() == 0) FillRippleLists();
  const std::string chosen = ChooseRippleGroup();
  const bool loaded = !chosen.empty() && LoadRippleGroup(chosen, false);
  ShowSaveEntriesState();
  std::array<Integer, 10> saved{};
  for (Integer i = 0; i <= 9; ++i) saved[static_cast<std::size_t>(i)] = ckFq(i).Value();
  LoadingOff();
  RipTableShown = True;
  ShowRippleTable();
  RipPower(10) = 0;
  CalcMultiFreqHeating(RipOverVoltMask);
  ShowRippleHeating();
  // The heating pass ticks every row it computes; a group just loaded keeps the rows its file
  // left unticked out of the totals.
  if (!loaded) return;
  for (Integer i = 0; i <= 9; ++i) {
    if (saved[static_cast<std::size_t>(i)] == vbUnchecked && ckFq(i).Value() == vbChecked) {
      ckFq(i).SetValue(vbUnchecked);
    }
  }
}

void frmGraphForm::ShowRippleTable() {
  fmeIRip.SetVisible(true);
  // Typing goes into the table at once: its first box, where its Tab order starts.
  if (cmbF(0).CanFocus()) cmbF(0).SetFocus();
}

// The same preset values in every row's lists: 10 Hz to 10 MHz and 10 mA to 10 kA, 24 a decade.
void frmGraphForm::FillRippleLists() {
  std::vector<Single> values{10};
  for (int n = 1; n <= 6; ++n) {
    for (Single m : kListSteps) values.push_back(static_cast<Single>(std::pow(10.0, n)) * m);
  }
  for (Integer i = 0; i <= 9; ++i) {
    for (Single v : values) {
      cmbF(i).AddItem(FormatFrequencyShort(v, " "));
      cmbI(i).AddItem(FormatCurrent(v / 1000, " "));
    }
  }
}

// ---- Rows ---------------------------------------------------------------------------------------

// Both boxes of the row emptied; the row no longer counts.
void frmGraphForm::ClearRippleRow(Integer i, bool withCurrent) {
  LoadingOn();
  EmptyBox(cmbF(i));
  EmptyBox(cmbI(i));
  if (withCurrent) txtPwr(i).SetVisible(false);
  ckFq(i).SetValue(vbUnchecked);
  RipPower(i) = 0;
  LoadingOff();
}

bool frmGraphForm::EvaluateRippleRow(Integer i, bool zFromReactance, Marking marking) {
  const Integer p = PcSel;
  const Single f = RipRowFreq(i);
  const Single I = RipCurr(i);
  const std::optional<RipplePointValues> at = RipplePointAt(f, zFromReactance);
  if (!at || !(at->esr > 0)) {
    // Outside the sweep there is no value of the row's frequency to read, only another
    // frequency's; without an ESR no power.
    RipPower(i) = 0;
    txtPwr(i).SetVisible(false);
    ckFq(i).SetValue(vbUnchecked);
    if (!at && marking == Marking::Quiet) return false;  // the caller tells the rows together
    if (!at && LastPt >= 0 && f < Freq(0)) {
      MsgBox("Row " + RowNumber(i) + ": the frequency " + FormatFrequencyShort(f, " ") +
                 " is below the frequency range calculated and plotted (from " +
                 FormatFrequencyShort(Freq(0), " ") + ").\r\n\r\n"
                 "Return to the frequency plot and lower the frequency range, or enter a "
                 "higher frequency.",
             vbExclamation | vbOKOnly, "Frequency too Low!");
    } else if (!at) {
      MsgBox("Row " + RowNumber(i) + ": the frequency " + FormatFrequencyShort(f, " ") +
                 " is above the frequency range calculated and plotted (up to " +
                 FormatFrequencyShort(LastPt >= 0 ? Freq(LastPt) : 0, " ") + ").\r\n\r\n"
                 "Return to the frequency plot and extend the frequency range, or enter a "
                 "lower frequency.",
             vbExclamation | vbOKOnly, "Frequency too High!");
    } else {
      MsgBox("Row " + RowNumber(i) + ": the part has no ESR at " + FormatFrequencyShort(f, " ") +
                 " (" + CStr(at->esr) + " Ohms), so no power can be computed.",
             vbExclamation | vbOKOnly, "Invalid Part Data!");
    }
    return false;
  }
  RipPower(i) = static_cast<Single>(static_cast<double>(I) * I * at->esr);
  const double peak = std::sqrt(2.0) * at->z * I;
  const bool over = peak > static_cast<double>(VoltLimit(p)) - BiasV(p);
  cmbI(i).SetBackColor(over ? kOverVoltage : kWhite);
  if (marking == Marking::Quiet) return true;
  const Long bit = Long{1} << i;
  if (at->onGridPoint) {
    if (over) {
      MsgBox("This current at this frequency will creat peak voltages, that when added "
             "to the DC Bias will exceed the voltage rating.",
             vbOKOnly, "NOTICE: Ripple voltage problem!");
    }
  } else if (over) {
    RipOverVoltMask |= bit;
    lblRipOV.SetVisible(true);
  } else {
    RipOverVoltMask &= ~bit;
  }
  return true;
}

void frmGraphForm::cmbF_LostFocus(Integer Index) {
  if (Loading) return;
  const Integer i = Index;
  ComboBox& box = cmbF(i);
  const EntryKind kind = KindOfEntry(box.Text(), "cmbF", false);
  switch (kind) {
    case EntryKind::Empty: ClearRippleRow(i, false); return;
    case EntryKind::Untouched: return;
    case EntryKind::NotNumeric:
      MsgBox("Entry must be numeric. Retry Freq " + RowNumber(i) + " entry.", vbOKOnly,
             "Frequency Error!");
      FocusBack(box);
      return;
    case EntryKind::UnknownLabel:
      MsgBox("Do not understand entry. Retry Freq " + RowNumber(i) + " entry.", vbOKOnly,
             "Frequency Error! - " + box.Text());
      FocusBack(box);
      break;
    case EntryKind::TooLarge:  // beyond the sweep like any frequency above its end
    case EntryKind::Number: break;
  }
  const Single typed = EntryValue(box.Text(), kind);
  // A row kept at a frequency the sweep no longer holds has been told so; leaving its box
  // without changing it changes nothing (it is not pulled to the sweep's end as if just typed).
  if (typed == RipRowFreq(i) && !InsideSweep(typed)) return;
  RipRowFreq(i) = typed;
  if (LastPt >= 0 && (typed < Freq(0) || typed > Freq(LastPt))) {
    const bool low = RipRowFreq(i) < Freq(0);
    const Single end = low ? Freq(0) : Freq(LastPt);
    const std::string F = FormatFrequencyShort(end, " ");
    MsgBox(low ? "The frequency you entered is below the frequency range calculated and "
                 "plotted.  Return to the frequency plot and lower the frequency range, or "
                 "increase the entered frequency above " + F + ".\r\n\r\n"
                 "Program will change set frequency to " + F + "."
               : "The frequency you entered is above the frequency range calculated and "
                 "plotted.  Return to the frequency plot and extend the frequency range, or "
                 "decrease the entered frequency below " + F + ".\r\n\r\n"
                 "Program will change set frequency to " + F + ".",
           vbExclamation | vbOKOnly, low ? "Frequency too Low!" : "Frequency too High!");
    LoadingOn();
    box.SetText(F);
    RipRowFreq(i) = end;
    LoadingOff();
  }
  ShowSaveEntriesState();
  if (RipRowFreq(i) * RipCurr(i) == 0) return;
  EvaluateRippleRow(i, true, Marking::Entry);
  // The row waits for its current to be evaluated again before it counts.
  txtPwr(i).SetVisible(false);
  ckFq(i).SetValue(vbUnchecked);
}

void frmGraphForm::cmbI_LostFocus(Integer Index) {
  if (Loading) return;
  const Integer i = Index;
  ComboBox& box = cmbI(i);
  const EntryKind kind = KindOfEntry(box.Text(), "cmbI", true);
  switch (kind) {
    case EntryKind::Empty: ClearRippleRow(i, true); return;
    case EntryKind::Untouched: return;
    case EntryKind::NotNumeric:
      MsgBox("Entry must be numeric. Retry Current " + RowNumber(i) + " entry.", vbOKOnly,
             "Current Error!");
      LoadingOn();
      EmptyBox(box);
      LoadingOff();
      FocusBack(box);
      return;
    case EntryKind::UnknownLabel:
      MsgBox("Do not understand entry. Retry Current " + RowNumber(i) + " entry.", vbOKOnly,
             "Current Error! - " + box.Text());
      FocusBack(box);
      break;
    case EntryKind::TooLarge:
    case EntryKind::Number: break;
  }
  const Single current = EntryValue(box.Text(), kind);
  // The current of a row whose frequency the sweep does not hold, left as it was: the row has
  // been told (as the table opened, or by Continue), and nothing changed to tell again.
  if (current == RipCurr(i) && RipRowFreq(i) > 0 && !InsideSweep(RipRowFreq(i))) return;
  if (!std::isfinite(current)) {
    MsgBox("Entry must be a number " + AnyNumberRangeText(" A") + ". Retry Current " +
               RowNumber(i) + " entry.",
           vbOKOnly, "Current Error!");
    LoadingOn();
    EmptyBox(box);
    LoadingOff();
    FocusBack(box);
    return;
  }
  RipCurr(i) = current;
  ShowSaveEntriesState();
  if (RipRowFreq(i) * RipCurr(i) == 0) {
    txtPwr(i).SetVisible(false);
    ckFq(i).SetValue(vbUnchecked);
    return;
  }
  if (!EvaluateRippleRow(i, false, Marking::Entry)) return;
  txtPwr(i).SetText(FormatEngSep(RipPower(i), " ") + "W");
  txtPwr(i).SetVisible(true);
  ckFq(i).SetValue(vbChecked);
  ShowRippleTempRise();
}

void frmGraphForm::ShowSaveEntriesState() {
  bool unsaved = false;
  for (Integer i = 0; i <= 9; ++i) {
    const auto& [frequency, current] = savedRipRows_[static_cast<std::size_t>(i)];
    unsaved = unsaved || RipRowFreq(i) != frequency || RipCurr(i) != current;
  }
  cmdSave.SetEnabled(unsaved);
}

void frmGraphForm::RememberSavedRows() {
  for (Integer i = 0; i <= 9; ++i) {
    savedRipRows_[static_cast<std::size_t>(i)] = {RipRowFreq(i), RipCurr(i)};
  }
  ShowSaveEntriesState();
}

void frmGraphForm::cmbF_Change(Integer /*Index*/) {
  if (!Loading) cmdSave.SetEnabled(true);
}

void frmGraphForm::cmbI_Change(Integer /*Index*/) {
  if (!Loading) cmdSave.SetEnabled(true);
}

// Enter moves on to the next box, whose arrival evaluates this one.
void frmGraphForm::cmbF_KeyDown(Integer /*Index*/, Integer& KeyCode, Integer /*Shift*/) {
  if (KeyCode != vbKeyReturn) return;
  KeyCode = 0;
  MoveFocusOn();
}

void frmGraphForm::cmbI_KeyDown(Integer Index, Integer& KeyCode, Integer Shift) {
  cmbF_KeyDown(Index, KeyCode, Shift);
}

void frmGraphForm::ckFq_Click(Integer /*Index*/) { ShowRippleTempRise(); }

// The row's line colour, and its swatch in the combined plot's legend; a cancelled dialog keeps
// the colour.
void frmGraphForm::cmdClr_Click(Integer Index) {
  if (!C_Dialog.ShowColor()) return;
  cmdClr(Index).SetBackColor(C_Dialog.Color());
  shpCurr(Index).SetFillColor(C_Dialog.Color());
  shpCurr(Index).SetBorderColor(C_Dialog.Color());
}

// ---- Totals and the heating pass on the controls --------------------------------------------------

void frmGraphForm::ShowRippleTempRise() {
  std::array<bool, 10> counted{};
  for (Integer k = 0; k <= 9; ++k) {
    counted[static_cast<std::size_t>(k)] =
        txtPwr(k).Visible() && ckFq(k).Value() == vbChecked;
  }
  const RippleTotalsView v = RippleTempRise(counted);
  lblTolPwr.SetVisible(v.totalLabelVisible);
  for (Control* c : std::initializer_list<Control*>{&txtTotPwr, &txtTemp, &lblTemp, &txtAmb,
                                                     &lblAmb, &txtInt, &lblInt}) {
    c->SetVisible(v.totalsVisible);
  }
  txtTotPwr.SetText(v.totalPower);
  txtTemp.SetText(v.rise);
  txtAmb.SetText(v.ambient);
  txtInt.SetText(v.internal);
}

void frmGraphForm::ShowRippleHeating() {
  const RippleHeatingView& v = RippleHeatingShown();
  // Boxes and colours first: each tick below sums the rows shown.
  for (Integer k = 0; k <= 9; ++k) {
    const RippleRowView& row = v.rows[static_cast<std::size_t>(k)];
    if (!row.computed) continue;
    txtPwr(k).SetText(row.power);
    txtPwr(k).SetVisible(row.powerVisible);
    cmbI(k).SetBackColor(row.currentBackColor);
  }
  for (Integer k = 0; k <= 9; ++k) {
    const RippleRowView& row = v.rows[static_cast<std::size_t>(k)];
    if (row.computed) ckFq(k).SetValue(row.checked);
  }
  lblRipOV.SetVisible(v.overVoltageVisible);
  ShowRippleTempRise();
}

bool frmGraphForm::RecalcCombinedRipple() {
  RipPower(10) = 0;
  CalcRippleMultiFreq(RipOverVoltMask);
  // Whether the rows gave a table: the totals shown below sum the rows computed, also when a
  // row outside the sweep kept the table from being made.
  const bool made = RipPower(10) > 0;
  ShowRippleHeating();
  return made;
}

// ---- The table's buttons ------------------------------------------------------------------------

void frmGraphForm::cmdContRip_Click() {
  if (!RecalcCombinedRipple()) {
    // The keyboard goes to the first row told outside the sweep: that is the row to change.
    for (Integer i = 0; i <= 9; ++i) {
      if (ActiveComponent(i) && !InsideSweep(RipRowFreq(i))) {
        FocusBack(cmbF(i));
        break;
      }
    }
    return;
  }
  DrawCombinedRippleGraph();
  LockReadOut(false);
  mnuFreqRnge.SetCaption("Change FrqCurr");
  HideRippleTable();
  if (mnuMonFreq.Checked()) {
    CondChanged = False;
    MouseTestRip();
  }
}

void frmGraphForm::cmdQuitRip_Click() {
  HideRippleTable();
  RipTableShown = False;
  fmeCurr.SetVisible(false);
}

void frmGraphForm::HideRippleTable() {
  // A hidden button or box keeps no keyboard: the next key (an arrow, Ctrl+X) is the plot's.
  bool inTable = false;
  for (const vb::Control* c = ActiveControl(); c && !inTable; c = c->Container()) {
    inTable = c == &fmeIRip;
  }
  fmeIRip.SetVisible(false);
  if (inTable && pctPlot.CanFocus()) pctPlot.SetFocus();
}

void frmGraphForm::CloseRipplePlots() {
  const bool ripplePlot = Like(PlotType, "*Ripple");
  if (!ripplePlot && !RipTableShown && !fmeIRip.Visible() && !fmeCurr.Visible()) return;
  fmeIRip.SetVisible(false);
  CloseCombinedTable();
  frqLine.SetVisible(mnuMonFreq.Checked());
  if (!ripplePlot) return;
  PlotType = "ZR";
  XAxisCaption = "Frequency (Hz)";
  YAxisCaption = "Impedance and ESR (Ohms)";
  Y2AxisCaption = "";
  lblY2axis.SetVisible(false);
}

void frmGraphForm::LeaveRipplePlots() {
  const auto inTable = [this] {
    const Control* active = ActiveControl();
    return active && active->Container() == &fmeIRip;
  };
  // The box's own focus handling takes what was typed, as Tab would; a refused entry has told
  // why and is left in its box.
  if (inTable() && fmeIRip.Visible() && pctPlot.CanFocus()) pctPlot.SetFocus();
  CloseRipplePlots();
  if (inTable()) {
    LoadingOn();
    if (pctPlot.CanFocus()) pctPlot.SetFocus();
    LoadingOff();
  }
}

// Shows or hides the performance disclaimer beside the graph.
void frmGraphForm::cmdDisclaimer_Click() {
  frmMsgForm& msg = frmMsg();
  if (msg.Visible()) {
    cmdDisclaimer.SetCaption("NOTE: Disclaimer");
    msg.Hide();
    return;
  }
  try {
    msg.rtBox.LoadFile(AppPath + "Rtf/Msg.rtf");
  } catch (const vb::Error&) {
    MsgBox("The disclaimer [Rtf\\Msg.rtf] cannot be shown: it is missing from the program "
           "folder.",
           vbExclamation | vbOKOnly, "Performance disclaimer.");
    return;
  }
  cmdDisclaimer.SetCaption("HIDE Disclaimer");
  msg.SetCaption("Performance disclaimer.");
  msg.rtBox.Refresh();
  msg.cmdQuit.SetVisible(false);
  msg.cmdCont.SetCaption("&Continue");
  msg.cmdCont.SetEnabled(true);
  msg.cmdCont.SetVisible(true);
  for (Integer k = 0; k <= 3; ++k) msg.chkSelect(k).SetVisible(false);
  msg.Show();
}

}  // namespace lunor
