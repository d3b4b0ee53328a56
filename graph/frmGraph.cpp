#include "graph/frmGraph.h"

#include <string>
#include <utility>

#include "core/ContextIDs.h"
#include "core/NotAvailable.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/Spice_Plots.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

void Item(Menu& menu, const std::string& caption, Long helpId, Integer key = 0,
          Integer shift = 0) {
  menu.SetCaption(caption);
  if (helpId != 0) menu.SetHelpContextID(helpId);
  if (key != 0) menu.SetShortcut(key, shift);
}

void Separator(Menu& menu) { menu.SetCaption("-"); }

// The text box and its label of one ripple-table total; both hidden while no row is active.
void Total(TextBox& box, Label& label, const std::string& caption, const std::string& tip) {
  box.SetToolTipText(tip);
  box.SetVisible(false);
  label.SetCaption(caption);
  label.SetVisible(false);
}

// A read-out pair in the margin above the plot box, at x (plot units). The read-out is set in a
// small face so that a value such as "252.55mOhm" fits the margin at the window's design size.
constexpr Single kReadOutTop = 1049;
constexpr Single kReadOutHeight = 45;

void ReadOutLabel(Label& label, Single x, Single width) {
  label.Move(x, kReadOutTop, width, kReadOutHeight);
  label.SetFontSize(7);
}

void ReadOut(Label& name, Label& value, Single x) {
  ReadOutLabel(name, x, 75);
  ReadOutLabel(value, x + 75, 170);
}

}  // namespace

MenuItemArray::MenuItemArray(Form* form, std::string name, Menu* parent, Integer count)
    : ControlArray(form, std::move(name)) {
  for (Integer k = 0; k < count; ++k) Add(k, parent);
}

frmGraphForm::frmGraphForm() : Form("frmGraph") {
  SetCaption("Graph");
  SetKeyPreview(true);
  // Opens half as large again as the 9285 x 6255 design: the plot's margins hold 9-point labels
  // only when the picture is at least that tall. The controls follow the size (Form_Resize).
  Move(0, 0, 13928, 9383);

  Item(File, "&File", 2080);
  Item(mnuCopyImage, "Copy to Clip&board", 2080);
  Item(mnuExportAscii, "&Export Ascii", 2080, vbKeyE, vbCtrlMask);
  Separator(Line1);
  Item(mnuStartOver, "&Start Over", 0, vbKeyS, vbCtrlMask);
  Item(mnuRunAnother, "&Choose Another", 2080, vbKeyF5);
  Item(mnuRunSame, "Run Another &Tantalum", 2080, vbKeyA, vbCtrlMask);
  Item(mnuChangeParams, "Change &Parmeters", 2080, vbKeyJ, vbCtrlMask);  // the C is Choose's
  Separator(Line22);
  Item(mnuFileExit, "E&xit", 2080, vbKeyX, vbCtrlMask);

  Item(mnuPrint, "&Print Plot", 2090);
  Item(mnuPrintZPlot, "Print &Z/R", 2090, vbKeyF2);
  Item(mnuPrintCPlot, "Print &C/L", 2090, vbKeyF3);
  Item(mnuPrintIPlot, "Print &I/V", 2090, vbKeyF4);
  Item(mnuPrintAllPlot, "Print &All Freq", 2090, vbKeyP, vbCtrlMask);
  Separator(LineP2);
  Item(mnuPrintDvDt, "Print d&v/dt", 0, vbKeyF6);
  Item(mnuPrintDcDt, "Print Cap/d&t", 0, vbKeyF7);
  // "All Freq" has the A: within one menu each item has a letter of its own.
  Item(mnuPrintDt, "Print A&ll Time", 0, vbKeyF8);
  Separator(LineP3);
  Item(mnuPrintRipIvT, "Print TempRise vs Irip @Mult Freqs", 0, vbKeyF1, vbShiftMask);
  Item(mnuPrintCombIripMultFvsDelT, "Print TempRise v Comb Freqs/Currs", 0, vbKeyF9,
       vbShiftMask);
  Item(mnuPrint_s11, "Print s&11 vs Freq", 0, vbKeyF11, vbShiftMask);
  Item(mnuPrint_s21, "Print s&21 vs Freq", 0, vbKeyF12, vbShiftMask);
  Separator(LineP1);
  Item(mnuPrinterSetup, "Printer &Setup", 2095);

  Item(mnuTempAdj, "&Temp Adj.", 2100);
  const char* const tempCaptions[] = {"+85\xB0" "C", "+25\xB0" "C", "-45\xB0" "C", "&Custom"};
  const Integer tempKeys[] = {vbKeyH, vbKeyR, vbKeyL, vbKeyT};
  for (Integer k = 0; k <= 3; ++k) {
    Item(mnuTempCk(k), tempCaptions[k], 2100, tempKeys[k], vbCtrlMask);
  }
  Item(mnuTempRise, "Po&wer Rise", 0, vbKeyW, vbCtrlMask);

  Item(mnuCHange, "Cha&nge Plot", 2110);
  Item(mnuPlotZR, "Plot &Z and R", 2110, vbKeyZ, vbCtrlMask);
  Item(mnuPlotCap, "Plot &Cap and L", 2110, vbKeyC, vbCtrlMask);
  Item(mnuPlotMaxCur, "Plot Current (&I)", 2110, vbKeyI, vbCtrlMask);
  Item(mnuPlotDvDt, "Plot D&v/Dt", 0, vbKeyV, vbCtrlMask);
  Item(mnuPlotDcDt, "Plot Cap/D&t", 0, vbKeyU, vbCtrlMask);
  Item(mnuPlot_S11, "Plot s11 vs. Freq", 0, vbKeyF11);
  Item(mnuPlot_S21, "Plot s21 vs. Freq", 0, vbKeyF12);
  Separator(Line3);
  Item(mnuFreqRnge, "&Frequency Range", 2112, vbKeyF, vbCtrlMask);
  Item(mnuGrids, "&Grid Lines", 2114, vbKeyG, vbCtrlMask);
  Item(mnuModeChange, "Change to Series Mode", 0, vbKeyO, vbCtrlMask);
  mnuModeChange.SetVisible(false);
  Separator(Line100);
  Item(mnuRipplePlot, "Plot TempRise vs Irip @Mult Freqs", 2116, vbKeyF1, vbCtrlMask);
  Item(mnuPlotRipAtFreqs, "Plot TempRise v Comb Freqs/Currs", 0, vbKeyF9, vbCtrlMask);
  Separator(Line99);
  Item(mnuCnat, "&RC_Decay by Fraction" + std::string(20, ' ') + "Ctrl-Shft-N", 0);
  mnuCnat.SetVisible(false);
  mnuCnat.SetEnabled(false);
  Item(mnuVoltCoef, "&Vcc", 2118);
  mnuVoltCoef.SetVisible(false);
  mnuVoltCoef.SetEnabled(false);

  Item(mnuMonitor(0), "&MonitorXY", 2120);
  Item(mnuMonFreq, "&Monitor Freq.", 2120, vbKeyM, vbCtrlMask);
  mnuMonFreq.SetChecked(true);
  Item(mnuModel, "Model &Display", 2125, vbKeyD, vbCtrlMask);

  Item(mnuBias, "&Bias Change", 2130);
  const char* const biasCaptions[] = {"&95% Rated", "&75% Rated", "&50% Rated", "&25% Rated",
                                      "&0 VDC"};
  const Integer biasKeys[] = {0, vbKeyF7, vbKeyF4, vbKeyF2, 0};
  for (Integer k = 0; k <= 4; ++k) {
    Item(mnuPerc(k), biasCaptions[k], 2130, biasKeys[k], vbShiftMask);
  }
  Item(mnuCustomBias, "&Custom", 2130, vbKeyB, vbCtrlMask);

  Item(mnuAddRL, "A&dd RL", 2140);
  Item(mnuAddRes, "Add Ext. &Res.", 2140);
  Item(mnuAddExtEsl, "Add Ext &Induct.", 2140);

  Item(mnuAddDelete, "M&ult Plots", 0);
  Item(mnuAddPlot, "&Add Plot" + std::string(13, ' '), 0, vbKeyInsert, vbShiftMask);
  Item(mnuDelPlot, "&Delete Plot", 0, vbKeyDelete, vbShiftMask);
  mnuDelPlot.SetVisible(false);
  mnuDelPlot.SetEnabled(false);
  Item(mnuPieceMultiple, "&Multiply Each Piece    Shift+M", 0);
  Item(mnuCombineZ, "&Combine Impedance  Shift+C", 0);

  Item(mnuHelp, "&Help", 0);
  Item(mnuContents, "Contents, Inde&x", 0);
  Item(mnuZ, "Impedance & ES&R", 0);
  Item(mnuL, "&Capacitance & Inductance", 0);
  Item(mnuI, "R&MS Current & Voltage", 0);  // the R is the ESR's
  Separator(mnuHelp1);
  Item(mnuShortCut, "&Shortcut Keys", 0);
  Item(mnuIndex, "&Help on 'Graph'", 2070);

  Item(mnuAbout, "&About...", 2170);
  Item(mnuProgram, "&Program", 2170);
  Item(mnuSpice, "&SPICE", 2170);
  Item(mnuTempNote, "&Temp Note", 2150);
  Item(mnuBiasNote, "&Bias Note", 2150);
  mnuBiasNote.SetVisible(false);  // until a bias is lowered to fit (BiasAdjusted)
  Item(mnuEslExplain, "ES&L Explanation", 2160);

  Item(mnuRipFI, "Ripple Freq/Curr", 0);
  mnuRipFI.SetVisible(false);

  Item(mnuOrderMenu, "&Order Sample", 0);
  Item(mnuPlaceOrder, "Place Order", 0, vbKeyK, vbCtrlMask);

  // ---- The plot: 8655 by 4575 twips at the window's design size.
  pctPlot.Move(120, 180, 8655, 4575);
  pctPlot.SetBackColor(vbWhite);
  lstMult.Move(1080, 1000, 320, 300);
  lstMult.SetVisible(false);
  lstMult.SetToolTipText("Select Item by using mouse point & click, or use cursor up/down keys.");
  frqLine.SetX1(0);
  frqLine.SetY1(0);
  frqLine.SetX2(0);
  frqLine.SetY2(1000);
  frqLine.SetBorderColor(0x808080);
  curLine.SetX1(0);
  curLine.SetY1(0);
  curLine.SetX2(1400);
  curLine.SetY2(0);
  curLine.SetBorderColor(0x808080);
  curLine.SetVisible(false);
  shpChanged.Move(690, 10, 20, 20);
  shpChanged.SetShapeKind(vbShapeCircle);
  shpChanged.SetBorderColor(0xFF);
  shpChanged.SetFillColor(0xFF);
  shpChanged.SetFillStyle(0);
  shpChanged.SetToolTipText("Model parameters changed (Change Parameters): the curves are not "
                            "those of the catalogue model.");
  shpChanged.SetVisible(false);

  ReadOut(lblFreq, monFreq, -100);
  ReadOut(y1lbl, y1mon, 150);
  ReadOut(y2lbl, y2mon, 400);
  ReadOut(y3lbl, y3mon, 650);
  ReadOut(y4lbl, y4mon, 900);
  ReadOutLabel(y5mon, 1150, 180);
  ReadOutLabel(y6mon, 1340, 160);
  y1mon.SetToolTipText("Impedance at frequency cursor.");
  y3mon.SetToolTipText("ESR at frequency cursor.");
  y4mon.SetToolTipText("ESR at frequency cursor.");
  y5mon.SetToolTipText("ESL of chip style.");
  monFreq.SetToolTipText("Frequency at cursor.");

  // ---- Title row, and the rows below the plot.
  // The axis captions and the title take one line of their text (the longest axis caption is
  // "Impedance and ESR (Ohms)").
  lblYaxis.Move(120, 0, 2800, 210);
  lblTitle.Move(1642, 0, 6000, 210);  // room for the S-parameter mode and line
  lblTitle.SetAlignment(vbCenter);
  lblY2axis.Move(6245, 0, 2800, 210);
  lblY2axis.SetAlignment(vbRightJustify);
  lblVer.Move(120, 4760, 1800, 195);
  lblVer.SetToolTipText("Program version");
  lblXaxis.Move(3142, 4760, 3000, 195);
  lblXaxis.SetAlignment(vbCenter);
  lblLunor.Move(6445, 4760, 2600, 195);
  lblLunor.SetAlignment(vbRightJustify);
  Image1.Move(120, 5250, 600, 300);
  lblWarning.Move(92, 5004, 9100, 390);  // its first line whole, centred by the layout
  lblWarning.SetForeColor(0xC0);
  lblWarning.SetAlignment(vbCenter);
  lblWarning.SetToolTipText(
      "This ripple current is based on the ambient ESR which is lower than the Temp_Rise ESR.");
  lblWarning.SetVisible(false);
  lblMonitor.Move(120, 5150, 1500, 195);
  lblMonitor.SetCaption("Monitor Locked!");
  lblMonitor.SetForeColor(0xFF);
  lblMonitor.SetToolTipText("Up/Down \xB1" "0.05\xB0, <Shift> \xB1" "0.1\xB0, <Ctrl>\xB1" "1.0\xB0"
                            ", <Ctrl><Shift>\xB1" "10\xB0");
  lblMonitor.SetVisible(false);
  lblACR.Move(5645, 5150, 3400, 195);  // room for a source such as "1.234567E-05"
  lblACR.SetAlignment(vbRightJustify);
  lblACR.SetVisible(false);
  lblExtRes.Move(1800, 5230, 900, 195);
  lblExtRes.SetCaption("Ext. Resis.");
  txtRes.Move(2700, 5230, 1100, 195);
  lblExtEsl.Move(3900, 5230, 900, 195);
  lblExtEsl.SetCaption("Ext. Induct.");
  txtEsl.Move(4800, 5230, 1100, 195);
  for (Label* hidden : {&lblExtRes, &txtRes, &lblExtEsl, &txtEsl}) hidden->SetVisible(false);

  cmdDisclaimer.Move(6845, 5120, 2200, 300);
  cmdDisclaimer.SetCaption("NOTE: Disclaimer");
  cmdSaveComb.Move(7410, 5060, 1620, 300);
  cmdSaveComb.SetCaption("Save Combination");
  cmdSaveComb.SetVisible(false);

  RippleTable();
  CombinedRippleLegend();

  lstMult.Click = [this] { lstMult_Click(); };
  pctPlot.MouseDown = [this](Integer Button, Integer Shift, Single X, Single Y) {
    pctPlot_MouseDown(Button, Shift, X, Y);
  };
  pctPlot.MouseMove = [this](Integer Button, Integer Shift, Single X, Single Y) {
    pctPlot_MouseMove(Button, Shift, X, Y);
  };
  mnuPlotZR.Click = [this] { mnuPlotZR_Click(); };
  mnuFileExit.Click = [this] { mnuFileExit_Click(); };
  mnuExportAscii.Click = [this] { mnuExportAscii_Click(); };
  mnuModel.Click = [this] { mnuModel_Click(); };
  mnuChangeParams.Click = [this] { mnuChangeParams_Click(); };
  lstMult.DblClick = [this] { lstMult_DblClick(); };

  WireRippleTable();
  WireMenus();
  // What is not built yet says so (keep this last: items given a handler above keep it).
  MenuItemsNotAvailableYet(*this);
}

// The ripple frequency/current table: two bands of five rows, each row a column of its check
// box with its colour button, frequency box, current box and power box; the totals (each label
// above its box), the over-voltage note on two lines and the buttons below. Every box is wide
// enough for its longest text ("888.88 mW", "10.0 MHz", "+125.0°" "C").
void frmGraphForm::RippleTable() {
  fmeIRip.Move(120, 1000, 8655, 4000);
  fmeIRip.SetCaption(" Ripple Frequency/Current Table ");
  fmeIRip.SetBackColor(vbWhite);  // opaque over the plot it is opened on
  fmeIRip.SetVisible(false);
  const Long rowColors[] = {0x0,    0xFF,   0xFF0000, 0xFF00,   0xFF00FF,
                            0x80FF, 0x4080, 0x800080, 0x808080, 0x8000};
  for (Integer i = 0; i <= 9; ++i) {
    const Single x = 120 + (i % 5) * 1700;
    const Single y = 240 + (i / 5) * 1150;
    CheckBox& check = ckFq.Add(i, &fmeIRip);
    check.Move(x, y, 1100, 240);
    check.SetCaption("No." + std::to_string(i + 1));
    check.SetToolTipText("Activate frequency component with checked box.");
    CommandButton& color = cmdClr.Add(i, &fmeIRip);
    color.Move(x + 1200, y, 300, 240);
    color.SetStyle(vbButtonGraphical);  // the button's face is the row's line colour
    color.SetBackColor(rowColors[i]);
    color.SetToolTipText("Select Line Color");
    ComboBox& frequency = cmbF.Add(i, &fmeIRip);
    frequency.Move(x, y + 260, 1500, 300);
    frequency.SetToolTipText(
        i == 0 ? "Select up to 10 frequency components. (Use no label or space before Hz, kHz, "
                 "or MHz labels)"
               : "Select up to 10 frequency components. (Use blank, Hz, kHz, or MHz labels)");
    ComboBox& current = cmbI.Add(i, &fmeIRip);
    current.Move(x, y + 560, 1500, 300);
    current.SetBackColor(0xFFFFFF);
    current.SetToolTipText("Select ripple current level for each frequency component. "
                           "(Use no label or space before  A, mA, uA, nA, or pA labels)");
    TextBox& power = txtPwr.Add(i, &fmeIRip);
    power.Move(x, y + 860, 1500, 270);
    power.SetVisible(false);
    power.SetToolTipText("Calculated power dissipation.");
  }
  // Tab runs row by row through the entries, a row's frequency box then its current box, so
  // that leaving a frequency evaluates the same row's current next; the tick boxes, colour
  // buttons and power boxes follow after the tenth row.
  const Integer first = ckFq(0).TabIndex();
  for (Integer i = 0; i <= 9; ++i) {
    cmbF(i).SetTabIndex(static_cast<Integer>(first + 2 * i));
    cmbI(i).SetTabIndex(static_cast<Integer>(first + 2 * i + 1));
    ckFq(i).SetTabIndex(static_cast<Integer>(first + 20 + 3 * i));
    cmdClr(i).SetTabIndex(static_cast<Integer>(first + 21 + 3 * i));
    txtPwr(i).SetTabIndex(static_cast<Integer>(first + 22 + 3 * i));
  }
  Total(txtTotPwr, lblTolPwr, "Total Power", "Total power from all Freq components.");
  Total(txtAmb, lblAmb, "Ambient Temperature", "Ambient temperature - chnage in frequency plots.");
  Total(txtTemp, lblTemp, "Temperature Rise",
        "Temp rise based on cumulative power, using ambient ESR.");
  Total(txtInt, lblInt, "Internal Temperature", "Ambient temp plus temp rise.");
  const std::pair<Label*, TextBox*> totals[] = {
      {&lblTolPwr, &txtTotPwr}, {&lblAmb, &txtAmb}, {&lblTemp, &txtTemp}, {&lblInt, &txtInt}};
  for (int k = 0; k < 4; ++k) {
    totals[k].first->Move(120 + k * 2130, 2560, 2000, 220);
    totals[k].second->Move(120 + k * 2130, 2780, 1200, 285);
  }
  lblRipOV.Move(120, 3110, 8400, 420);
  lblRipOV.SetWordWrap(true);
  lblRipOV.SetCaption(
      "NOTE: Any current displayed on red background indicates these conditions will create an "
      "Over Voltage based on calculations using ambient ESRs.  Plotting the currents will use "
      "temperature adjsuted ESRs.");
  lblRipOV.SetVisible(false);
  Design(cmdLoad, "Load Other Group", "Choose another saved group of frequncies and currents.", 120,
         3580, 1800, 300);
  Design(cmdSave, "&Save Entries", "Save the frequency/current settings.", 2040, 3580, 1500, 300);
  // Rows never entered hold nothing to save: the first opening offers a saved group without
  // asking about entries not saved.
  cmdSave.SetEnabled(false);
  Design(cmdContRip, "&Continue", "Use selected frequency and ripple current levels, and quit.",
         5700, 3580, 1300, 300);
  Design(cmdQuitRip, "&Quit", "Quit without using selections.", 7100, 3580, 1300, 300);
}

// The legend of the combined ripple plot: a colour swatch and read-only frequency, current and
// power boxes per row, each as wide as its longest text ("888.88 mW"), and the over-voltage
// note.
void frmGraphForm::CombinedRippleLegend() {
  constexpr Single kColumn = 1020;  // the pitch of the three columns
  fmeCurr.Move(5900, 240, 140 + 3 * kColumn + 60, 3560);
  fmeCurr.SetBackColor(vbWhite);  // opaque over the plot
  fmeCurr.SetVisible(false);
  lblCurrF.Move(140, 200, kColumn - 20, 220);
  lblCurrF.SetCaption("Frequency");
  lblCurrC.Move(140 + kColumn, 200, kColumn - 20, 220);
  lblCurrC.SetCaption("Current");
  lblCurrP.Move(140 + 2 * kColumn, 200, kColumn - 20, 220);
  lblCurrP.SetCaption("Power");
  for (Integer i = 0; i <= 9; ++i) {
    const Single y = 440 + i * 225;
    Shape& swatch = shpCurr.Add(i, &fmeCurr);
    swatch.Move(20, y + 40, 100, 100);
    swatch.SetFillStyle(0);
    const std::pair<ControlArray<TextBox>*, Single> columns[] = {
        {&txtCurrF, 140}, {&txtCurrC, 140 + kColumn}, {&txtCurrP, 140 + 2 * kColumn}};
    for (const auto& [boxes, left] : columns) {
      TextBox& box = boxes->Add(i, &fmeCurr);
      box.Move(left, y, kColumn - 20, 225);
      box.SetBorderStyle(vbBSNone);  // rows of a table: no frame to take the text's room
      box.SetLocked(true);
    }
  }
  lblOV.Move(60, 2720, 140 + 3 * kColumn - 60, 780);
  lblOV.SetWordWrap(true);
  lblOV.SetCaption(
      "NOTE: Any currents displayed in red are creating peak voltages that exceed the voltage "
      "rating.  Use a higher voltage part, higher capacitance, or multiple pieces.");
  lblOV.SetVisible(false);
}

void frmGraphForm::Form_Load() {
  y1mon.SetCaption("Z");
  y3mon.SetCaption("ESR");
  y5mon.SetCaption("ESL");
  lblWarning.SetCaption(
      "WARNING: Stabilized currents will be lower than instantaneous "
      "currents as ESR at ambient is lower than ESR at temp rise.\r\n"
      "Use <Ctrl><F1> to view stabilized currents (Temp_Rise vs. Ripple)");
}

// A person resizing the window: the controls follow and the plot is drawn anew at the new size.
void frmGraphForm::Form_Resize() {
  if (pctPlot.Items().empty()) return;  // nothing loaded yet: the load lays the window out
  LayOutGraphWindow();
  RedrawGraph();
}

// Closing the window ends the program at once, without a question.
void frmGraphForm::Form_Unload(Integer& /*Cancel*/) {
  QuitHelp();
  End();
}

// Unloading the window ends the program (Form_Unload).
void frmGraphForm::mnuFileExit_Click() {
  if (!ConfirmQuit()) return;
  QuitHelp();
  Unload(*this);
  End();
}

void frmGraphForm::pctPlot_MouseDown(Integer Button, Integer /*Shift*/, Single /*X*/,
                                     Single /*Y*/) {
  if (Button == vbRightButton) ToggleMonitorLock();
}

void frmGraphForm::ToggleMonitorLock() { LockReadOut(MonitorLocked == False); }

void frmGraphForm::LockReadOut(bool locked) {
  MonitorLocked = locked ? True : False;
  lblMonitor.SetVisible(locked);
}

void frmGraphForm::lstMult_Click() {
  if (Loading) return;
  const Integer entry = lstMult.ListIndex();
  if (entry == 0 && !CombineZ) {
    // Entry 0 is the heading: the highlight moves on to the first plot, nothing else changes.
    const Boolean before = Loading;
    Loading = True;
    if (lstMult.ListCount() > 1) lstMult.SetListIndex(1);
    Loading = before;
    return;
  }
  if (entry == 0 && Like(lstMult.List(0), "Combine*") && CombineZ) {
    PcSel = 0;
    Pc = 0;
  } else if (Like(PlotType, "Rip*")) {
    RipSel = entry;
  } else {
    PcSel = entry;
    Pc = PcSel;
  }
  if (Like(PlotType, "D?")) {
    if (CmdPNCount == 0) DrawTimeGraph();
  } else if (Like(PlotType, "Rip*")) {
    DrawRippleGraph();
  } else if (CmdPNCount == 0) {
    DrawFrequencyGraph();
  }
  if (CmdPNCount == 0) MouseTest();
  ShowPlotInMenus();  // Run Another names the selected part's family
  ParametersFollowPlot();
}

void frmGraphForm::mnuPlotZR_Click() {
  if (RipTableShown) {
    RipTableShown = False;
    fmeCurr.SetVisible(false);
    CursorX = 0;
  }
  mnuFreqRnge.SetCaption("&Frequency Range");
  PartJustSet = False;
  PlotImpedance();
}

void frmGraphForm::mnuModel_Click() {
  if (mnuMonFreq.Checked()) ShowModel();
}

void frmGraphForm::mnuChangeParams_Click() { ShowParameters(); }

void frmGraphForm::lstMult_DblClick() { ShowParameters(); }

frmGraphForm& frmGraph() { return TheForm<frmGraphForm>(); }

}  // namespace lunor
