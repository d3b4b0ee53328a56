#pragma once
// The graph window: a modeless top-level window captioned "Graph" showing the curves of the
// plotted slots on pctPlot, the legend and slot selector lstMult, the cursor read-out, the
// condition labels and, on demand, the ripple frequency/current table.
//
// Its key preview is on: Form_KeyDown sees every key before the control that has the focus.
// Closing the window ends the program.
//
// Controls inside pctPlot (lstMult, frqLine, curLine, shpChanged and the read-out labels) are
// placed in the picture's plot units (x -100..1500, y -50..1050 upwards, the plot box 0..1400 by
// 0..1000), as the drawing routines position them; every other control is placed in twips.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/ContextIDs.h"
#include "platform/forms/Forms.h"

namespace lunor {

// A menu item array whose designed elements 0..count - 1 are made together with it, so that
// they stand in the menu where the array is declared.
class MenuItemArray : public vb::ControlArray<vb::Menu> {
public:
  MenuItemArray(vb::Form* form, std::string name, vb::Menu* parent, vb::Integer count);
};

class frmGraphForm : public vb::Form {
public:
  frmGraphForm();

  // ---- Menus, in menu-bar order; an item's container is its menu.
  vb::Menu File{this, "File"};
  vb::Menu mnuCopyImage{this, "mnuCopyImage", &File};
  vb::Menu mnuExportAscii{this, "mnuExportAscii", &File};
  vb::Menu Line1{this, "Line1", &File};
  vb::Menu mnuStartOver{this, "mnuStartOver", &File};
  vb::Menu mnuRunAnother{this, "mnuRunAnother", &File};
  vb::Menu mnuRunSame{this, "mnuRunSame", &File};
  vb::Menu mnuChangeParams{this, "mnuChangeParams", &File};
  vb::Menu Line22{this, "Line22", &File};
  vb::Menu mnuFileExit{this, "mnuFileExit", &File};

  vb::Menu mnuPrint{this, "mnuPrint"};
  vb::Menu mnuPrintZPlot{this, "mnuPrintZPlot", &mnuPrint};
  vb::Menu mnuPrintCPlot{this, "mnuPrintCPlot", &mnuPrint};
  vb::Menu mnuPrintIPlot{this, "mnuPrintIPlot", &mnuPrint};
  vb::Menu mnuPrintAllPlot{this, "mnuPrintAllPlot", &mnuPrint};
  vb::Menu LineP2{this, "LineP2", &mnuPrint};
  vb::Menu mnuPrintDvDt{this, "mnuPrintDvDt", &mnuPrint};
  vb::Menu mnuPrintDcDt{this, "mnuPrintDcDt", &mnuPrint};
  vb::Menu mnuPrintDt{this, "mnuPrintDt", &mnuPrint};
  vb::Menu LineP3{this, "LineP3", &mnuPrint};
  vb::Menu mnuPrintRipIvT{this, "mnuPrintRipIvT", &mnuPrint};
  vb::Menu mnuPrintCombIripMultFvsDelT{this, "mnuPrintCombIripMultFvsDelT", &mnuPrint};
  vb::Menu mnuPrint_s11{this, "mnuPrint_s11", &mnuPrint};
  vb::Menu mnuPrint_s21{this, "mnuPrint_s21", &mnuPrint};
  vb::Menu LineP1{this, "LineP1", &mnuPrint};
  vb::Menu mnuPrinterSetup{this, "mnuPrinterSetup", &mnuPrint};

  vb::Menu mnuTempAdj{this, "mnuTempAdj"};
  MenuItemArray mnuTempCk{this, "mnuTempCk", &mnuTempAdj, 4};  // 0..3
  vb::Menu mnuTempRise{this, "mnuTempRise", &mnuTempAdj};

  vb::Menu mnuCHange{this, "mnuCHange"};
  vb::Menu mnuPlotZR{this, "mnuPlotZR", &mnuCHange};
  vb::Menu mnuPlotCap{this, "mnuPlotCap", &mnuCHange};
  vb::Menu mnuPlotMaxCur{this, "mnuPlotMaxCur", &mnuCHange};
  vb::Menu mnuPlotDvDt{this, "mnuPlotDvDt", &mnuCHange};
  vb::Menu mnuPlotDcDt{this, "mnuPlotDcDt", &mnuCHange};
  vb::Menu mnuPlot_S11{this, "mnuPlot_S11", &mnuCHange};
  vb::Menu mnuPlot_S21{this, "mnuPlot_S21", &mnuCHange};
  vb::Menu Line3{this, "Line3", &mnuCHange};
  vb::Menu mnuFreqRnge{this, "mnuFreqRnge", &mnuCHange};
  vb::Menu mnuGrids{this, "mnuGrids", &mnuCHange};
  vb::Menu mnuModeChange{this, "mnuModeChange", &mnuCHange};
  vb::Menu Line100{this, "Line100", &mnuCHange};
  vb::Menu mnuRipplePlot{this, "mnuRipplePlot", &mnuCHange};
  vb::Menu mnuPlotRipAtFreqs{this, "mnuPlotRipAtFreqs", &mnuCHange};
  vb::Menu Line99{this, "Line99", &mnuCHange};
  vb::Menu mnuCnat{this, "mnuCnat", &mnuCHange};
  vb::Menu mnuVoltCoef{this, "mnuVoltCoef", &mnuCHange};

  MenuItemArray mnuMonitor{this, "mnuMonitor", nullptr, 1};  // a menu of the bar, index 0
  vb::Menu mnuMonFreq{this, "mnuMonFreq", &mnuMonitor(0)};
  vb::Menu mnuModel{this, "mnuModel", &mnuMonitor(0)};

  vb::Menu mnuBias{this, "mnuBias"};
  MenuItemArray mnuPerc{this, "mnuPerc", &mnuBias, 5};  // 0..4: 95, 75, 50, 25 % rated, 0 VDC
  vb::Menu mnuCustomBias{this, "mnuCustomBias", &mnuBias};

  vb::Menu mnuAddRL{this, "mnuAddRL"};
  vb::Menu mnuAddRes{this, "mnuAddRes", &mnuAddRL};
  vb::Menu mnuAddExtEsl{this, "mnuAddExtEsl", &mnuAddRL};

  vb::Menu mnuAddDelete{this, "mnuAddDelete"};
  vb::Menu mnuAddPlot{this, "mnuAddPlot", &mnuAddDelete};
  vb::Menu mnuDelPlot{this, "mnuDelPlot", &mnuAddDelete};
  vb::Menu mnuPieceMultiple{this, "mnuPieceMultiple", &mnuAddDelete};
  vb::Menu mnuCombineZ{this, "mnuCombineZ", &mnuAddDelete};

  vb::Menu mnuHelp{this, "mnuHelp"};
  vb::Menu mnuContents{this, "mnuContents", &mnuHelp};
  vb::Menu mnuZ{this, "mnuZ", &mnuHelp};
  vb::Menu mnuL{this, "mnuL", &mnuHelp};
  vb::Menu mnuI{this, "mnuI", &mnuHelp};
  vb::Menu mnuHelp1{this, "mnuHelp1", &mnuHelp};
  vb::Menu mnuShortCut{this, "mnuShortCut", &mnuHelp};
  vb::Menu mnuIndex{this, "mnuIndex", &mnuHelp};

  vb::Menu mnuAbout{this, "mnuAbout"};
  vb::Menu mnuProgram{this, "mnuProgram", &mnuAbout};
  vb::Menu mnuSpice{this, "mnuSpice", &mnuAbout};
  vb::Menu mnuTempNote{this, "mnuTempNote", &mnuAbout};
  vb::Menu mnuBiasNote{this, "mnuBiasNote", &mnuAbout};
  vb::Menu mnuEslExplain{this, "mnuEslExplain", &mnuAbout};

  vb::Menu mnuRipFI{this, "mnuRipFI"};

  vb::Menu mnuOrderMenu{this, "mnuOrderMenu"};
  vb::Menu mnuPlaceOrder{this, "mnuPlaceOrder", &mnuOrderMenu};

  // ---- The plot and what lies on it (plot units).
  vb::PictureBox pctPlot{this, "pctPlot"};
  vb::ListBox lstMult{this, "lstMult", &pctPlot};
  vb::Line frqLine{this, "frqLine", &pctPlot};
  vb::Line curLine{this, "curLine", &pctPlot};
  vb::Shape shpChanged{this, "shpChanged", &pctPlot};

  // ---- Cursor read-out (plot units, in the margin above the plot box): name and value pairs.
  vb::Label lblFreq{this, "lblFreq", &pctPlot};
  vb::Label monFreq{this, "monFreq", &pctPlot};
  vb::Label y1lbl{this, "y1lbl", &pctPlot};
  vb::Label y1mon{this, "y1mon", &pctPlot};
  vb::Label y2lbl{this, "y2lbl", &pctPlot};
  vb::Label y2mon{this, "y2mon", &pctPlot};
  vb::Label y3lbl{this, "y3lbl", &pctPlot};
  vb::Label y3mon{this, "y3mon", &pctPlot};
  vb::Label y4lbl{this, "y4lbl", &pctPlot};
  vb::Label y4mon{this, "y4mon", &pctPlot};
  vb::Label y5mon{this, "y5mon", &pctPlot};
  vb::Label y6mon{this, "y6mon", &pctPlot};

  // ---- Title, axis captions and condition labels.
  vb::Label lblTitle{this, "lblTitle"};
  vb::Label lblYaxis{this, "lblYaxis"};
  vb::Label lblY2axis{this, "lblY2axis"};
  vb::Label lblXaxis{this, "lblXaxis"};
  vb::Label lblVer{this, "lblVer"};
  vb::Label lblLunor{this, "lblLunor"};
  vb::Image Image1{this, "Image1"};
  vb::Label lblWarning{this, "lblWarning"};
  vb::Label lblMonitor{this, "lblMonitor"};
  vb::Label lblACR{this, "lblACR"};
  vb::Label lblExtRes{this, "lblExtRes"};
  vb::Label txtRes{this, "txtRes"};
  vb::Label lblExtEsl{this, "lblExtEsl"};
  vb::Label txtEsl{this, "txtEsl"};

  // ---- Window controls
  vb::CommandButton cmdDisclaimer{this, "cmdDisclaimer"};
  vb::CommandButton cmdSaveComb{this, "cmdSaveComb"};
  vb::CommonDialog C_Dialog{this, "C_Dialog"};

  // ---- Legend of the combined ripple plot (fmeCurr): frequency, current and power per row.
  // Made before the table's frame so that the table, when opened over the plot, lies on top.
  vb::Frame fmeCurr{this, "fmeCurr"};
  vb::Label lblCurrF{this, "lblCurrF", &fmeCurr};
  vb::Label lblCurrC{this, "lblCurrC", &fmeCurr};
  vb::Label lblCurrP{this, "lblCurrP", &fmeCurr};
  vb::ControlArray<vb::Shape> shpCurr{this, "shpCurr"};
  vb::ControlArray<vb::TextBox> txtCurrF{this, "txtCurrF"};
  vb::ControlArray<vb::TextBox> txtCurrC{this, "txtCurrC"};
  vb::ControlArray<vb::TextBox> txtCurrP{this, "txtCurrP"};
  vb::Label lblOV{this, "lblOV", &fmeCurr};

  // ---- Ripple frequency/current table (fmeIRip): row r (1..10) uses index r - 1.
  vb::Frame fmeIRip{this, "fmeIRip"};
  vb::ControlArray<vb::CheckBox> ckFq{this, "ckFq"};
  vb::ControlArray<vb::CommandButton> cmdClr{this, "cmdClr"};
  vb::ControlArray<vb::ComboBox> cmbF{this, "cmbF"};
  vb::ControlArray<vb::ComboBox> cmbI{this, "cmbI"};
  vb::ControlArray<vb::TextBox> txtPwr{this, "txtPwr"};
  vb::TextBox txtTotPwr{this, "txtTotPwr", &fmeIRip};
  vb::Label lblTolPwr{this, "lblTolPwr", &fmeIRip};
  vb::TextBox txtAmb{this, "txtAmb", &fmeIRip};
  vb::Label lblAmb{this, "lblAmb", &fmeIRip};
  vb::TextBox txtTemp{this, "txtTemp", &fmeIRip};
  vb::Label lblTemp{this, "lblTemp", &fmeIRip};
  vb::TextBox txtInt{this, "txtInt", &fmeIRip};
  vb::Label lblInt{this, "lblInt", &fmeIRip};
  vb::Label lblRipOV{this, "lblRipOV", &fmeIRip};
  vb::CommandButton cmdLoad{this, "cmdLoad", &fmeIRip};
  vb::CommandButton cmdSave{this, "cmdSave", &fmeIRip};
  vb::CommandButton cmdContRip{this, "cmdContRip", &fmeIRip};
  vb::CommandButton cmdQuitRip{this, "cmdQuitRip", &fmeIRip};

  // ---- State the window keeps.
  // While True the read-out does not follow the mouse; lblMonitor shows it. Set only through
  // LockReadOut, so that the note stands exactly while the read-out is locked.
  vb::Boolean MonitorLocked = vb::False;
  // Bit 2^k: ripple entry k's current drives the peak voltage above the rating.
  vb::Long RipOverVoltMask = 0;

  // ---- Public procedures
  // Locks the read-out where it is, or lets it follow the mouse again; "Monitor Locked!" shows
  // while it is locked, whichever command locked or released it.
  void LockReadOut(bool locked);
  // The graph steps aside for the windows a person goes to from it (Add Plot's chooser, the
  // part windows), keeping its plot as drawn. Shown again with that plot and no new calculation
  // (Esc on Add Plot's chooser), it comes back drawn at the settings in force: when a window
  // beside it changed one its plot is drawn at meanwhile (the defaults form, the batch window:
  // the S-parameter mode and reference impedance, the points per decade, the grid lines), the
  // plot is calculated and drawn anew before it shows. The windows it opened beside the plot
  // (the parameter editor, the export window) go with it (CloseWindowsBeside).
  void StepAside();
  void ComeBack();
  void CloseWindowsBeside();
  // The plot on screen calculated and drawn anew at the settings in force, with its read-out,
  // whichever plot it is; the plot keeps its parts, so Esc on the graph does what it did.
  void RedrawAtSettings();
  // The read-out at the cursor for the current plot type.
  void MouseTest();
  // The same while the read-out is shown (Monitor Freq. checked).
  void RefreshReadOut();
  // The read-out and table cells of the combined ripple plot at the temperature cursor.
  void MouseTestRip();
  // The ripple table's totals from the rows whose power box is shown and which are ticked.
  void ShowRippleTempRise();
  // What the last heating pass of the ripple calculation left for the table: each evaluated
  // row's power box, tick and current colour, the over-voltage note and the totals.
  void ShowRippleHeating();
  // Every row of the ripple table evaluated anew (powers, marks, totals) and the combined
  // ripple table computed from them for the selected part; false when no table was made (no
  // row with power, or a row outside the sweep, told).
  bool RecalcCombinedRipple();

  // ---- Event handlers
  void lstMult_Click();
  void pctPlot_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
  // The frequency line and the read-out follow the pointer (X in plot units).
  void pctPlot_MouseMove(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
  void mnuPlotZR_Click();
  void mnuFileExit_Click();
  // Shows the curve-export window modeless, set up for the plotted slots and plot type.
  void mnuExportAscii_Click();
  // The model window of the selected part, while the read-out is on.
  void mnuModel_Click();
  // The parameter editor of the selected part.
  void mnuChangeParams_Click();
  // The parts recalculated after the parameter editor's OK and the plot on screen drawn anew
  // with its read-out, whichever plot it is (a time or ripple plot stays one).
  void RedrawAfterEdit();
  void lstMult_DblClick();
  // Help on a window the graph opens and does not wait for (the export window, the parameter
  // editor): the help item names it until the graph has the keyboard again, then names what
  // it named before.
  void LendHelpItem(const std::string& caption, vb::Long id) { helpLoan_.Lend(caption, id); }

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(vb::Integer& Cancel) override;
  // Closing the graph ends the program (Form_Unload), whichever way it is closed.
  bool CloseBoxUnloads() const override { return true; }
  void Form_KeyDown(vb::Integer& KeyCode, vb::Integer Shift) override;

private:
  // The ripple table's and the combined ripple legend's controls as designed.
  void RippleTable();
  void CombinedRippleLegend();
  // Parts of the keyboard.
  void ToggleMonitorLock();
  void StepFrequencyCursor(bool right, vb::Integer Shift);
  void StepRippleCursor(bool right, vb::Integer Shift);
  void StepTemperatureCursor(bool up, vb::Integer Shift);
  void SelectRippleEntry(bool up);
  void AskRippleFrequency();
  void SelectLegendEntry(bool up);
  void LeaveForSelection();
  void LockToCombinedRise();
  void DeleteHighlightedPlot();
  void AskACSourceResistance();
  void SetReferenceImpedance(vb::Single ohms);
  // The read-out labels at point i of the selected slot, as the mouse or the recomputation
  // sets them.
  void ShowReadOutAt(vb::Integer i, bool mouse);
  void ShowTimeReadOutAt(vb::Single cursor, bool mouse);

  // What the last recomputation of the read-out was made for; none before the first.
  struct CursorInputs {
    vb::Single cursorX;
    std::string plotType;
    vb::Integer tempC;
    vb::Single biasV, ratedV;
    vb::Integer pcSel, pieceCount, ripSel, timeDecade;
    // The plot as drawn: a redraw (another range, mode or set of curves) is read afresh.
    std::uint64_t drawn;
    bool operator==(const CursorInputs&) const = default;
  };
  std::optional<CursorInputs> lastCursor_;
  HelpItemLoan helpLoan_{mnuIndex};
  // The settings, besides its slots, that the plot on the graph is drawn at.
  struct DrawnSettings {
    vb::Single z0 = 0;
    vb::Boolean seriesMode = vb::False;
    vb::Integer ptsPerDecade = 0, gridMask = 0;
    bool operator==(const DrawnSettings&) const = default;
  };
  static DrawnSettings SettingsInForce();
  DrawnSettings drawnAt_;  // as the graph stepped aside

public:
  // --- members added by other units ---

  // ---- Plot-type commands (frmGraph_PlotMenus.cpp)
  void mnuPlotCap_Click();
  void mnuPlotMaxCur_Click();
  void mnuPlotDvDt_Click();
  void mnuPlotDcDt_Click();
  void mnuPlot_S11_Click();
  void mnuPlot_S21_Click();
  void mnuModeChange_Click();
  void mnuMonFreq_Click();
  void mnuGrids_Click();
  void mnuFreqRnge_Click();

  // ---- Ripple plots, the frequency/current table and its files (frmGraph_Ripple*.cpp)
  void mnuRipplePlot_Click();
  void mnuPlotRipAtFreqs_Click();
  void cmbF_LostFocus(vb::Integer Index);
  void cmbI_LostFocus(vb::Integer Index);
  void cmbF_Change(vb::Integer Index);
  void cmbI_Change(vb::Integer Index);
  void cmbF_KeyDown(vb::Integer Index, vb::Integer& KeyCode, vb::Integer Shift);
  void cmbI_KeyDown(vb::Integer Index, vb::Integer& KeyCode, vb::Integer Shift);
  void ckFq_Click(vb::Integer Index);
  void cmdClr_Click(vb::Integer Index);
  void cmdContRip_Click();
  void cmdQuitRip_Click();
  // Shows the ripple table with the keyboard in its first box.
  void ShowRippleTable();
  // Hides the ripple table; the keyboard, when it was in the table, goes to the plot.
  void HideRippleTable();
  void cmdDisclaimer_Click();
  void cmdSave_Click();
  void cmdLoad_Click();
  // The ripple table and the combined plot's legend closed, and a ripple plot given up for the
  // impedance plot with its captions: what the graph shows next is one plot whole. Does nothing
  // while no ripple plot or table is open.
  void CloseRipplePlots();
  // Before the graph is left for a part window: an entry typed into a box of the table is taken
  // as leaving the box takes it, then CloseRipplePlots.
  void LeaveRipplePlots();

  // ---- Condition commands (frmGraph_Conditions.cpp)
  void mnuTempCk_Click(vb::Integer Index);
  void mnuTempRise_Click();
  void mnuPerc_Click(vb::Integer Index);
  void mnuCustomBias_Click();
  void mnuAddRes_Click();
  void mnuAddExtEsl_Click();
  void mnuAddPlot_Click();
  void mnuDelPlot_Click();
  void mnuPieceMultiple_Click();
  void mnuCombineZ_Click();

  // ---- Print commands (frmGraph_Print.cpp)
  void mnuPrintZPlot_Click();
  void mnuPrintCPlot_Click();
  void mnuPrintIPlot_Click();
  // All three frequency plots on one portrait sheet; refused from the S-parameter, time and
  // single-frequency ripple plots.
  void mnuPrintAllPlot_Click();
  void mnuPrintDvDt_Click();
  void mnuPrintDcDt_Click();
  // Both time plots on one portrait sheet; refused from any other plot.
  void mnuPrintDt_Click();
  void mnuPrint_s11_Click();
  void mnuPrint_s21_Click();
  void mnuPrintRipIvT_Click();
  void mnuPrintCombIripMultFvsDelT_Click();
  void mnuPrinterSetup_Click();

  // ---- File, window and help commands (frmGraph_Leave.cpp)
  void mnuCopyImage_Click();
  void mnuStartOver_Click();
  void mnuRunAnother_Click();
  void mnuRunSame_Click();
  void mnuContents_Click();
  void mnuZ_Click();
  void mnuL_Click();
  void mnuI_Click();
  void mnuShortCut_Click();
  void mnuIndex_Click();
  void mnuProgram_Click();
  void mnuSpice_Click();
  void mnuTempNote_Click();
  void mnuBiasNote_Click();
  void mnuEslExplain_Click();
  // The sample order form for the selected part (Ctrl+K, "Place Order").
  void OpenSampleOrder();

  // ---- The condition menus as the plot stands (frmGraph_ConditionMenus.cpp)
  // Worked out from the plotted parts and their conditions alone, at the end of every road that
  // changes the plot (every drawing of a frequency, S-parameter or time plot, the part routines'
  // end, the condition commands), so that the same parts at the same conditions show the same
  // menus whichever road led there:
  // - Temp Adj.: enabled unless one part is compared at several temperatures; its hottest and
  //   coldest items name the plotted parts' normal range, its default item the default
  //   temperature of slot 1's family (film +20 degC, else +25 degC), which that item applies;
  //   exactly one item checked, the one that describes the plotted temperature (none while
  //   temperatures are compared);
  // - Bias Change: enabled unless one part is compared at several bias levels; the shares of a
  //   rating enabled unless several parts are compared (each has its own rating); exactly one
  //   item checked, the share that gives the plotted bias or else Custom captioned with that
  //   bias (none while bias levels are compared);
  // - File > Choose Another <family>: the family of the part Ctrl+A opens the window of.
  // Of two items that both describe the plot (a typed temperature or bias that equals a preset)
  // the one the person chose last stays checked.
  void ShowPlotInMenus();
  // A plot of its own begins: no temperature or bias item counts as the person's choice.
  void ForgetConditionChoices();
  // The program brought the bias down to what a part takes: the bias item the person chose no
  // longer names it; Bias Change checks the one that does.
  void BiasBroughtDown();
  // The slot whose part window Run Another opens and its caption names: the selected part's.
  vb::Integer PartWindowSlot() const;

private:
  // Gives the menu items built in the units above their handlers.
  void WireMenus();
  // The ripple table's controls given their handlers.
  void WireRippleTable();
  // The ripple table's parts.
  void FillRippleLists();
  void ClearRippleRow(vb::Integer i, bool withCurrent);
  // How a component's evaluation marks an over-voltage current.
  enum class Marking { Entry, Quiet };
  // Row i's power and over-voltage mark at its frequency and current; false (the row left
  // inactive, with a message) when the frequency lies outside the sweep or the part has no ESR.
  // Quiet: a frequency outside the sweep is not told, the caller tells the rows together.
  bool EvaluateRippleRow(vb::Integer i, bool zFromReactance, Marking marking);
  // Loads a saved group into the rows (evaluated: the table's own load; or not: the opening),
  // each row ticked as it was saved; false when the file could not be read (nothing changed).
  bool LoadRippleGroup(const std::string& path, bool evaluate);
  // The open dialog for a saved group, offered while the program folder holds one and the rows
  // may be loaded over (MayLoadOverRows); the chosen name, or "" when none was chosen.
  std::string ChooseRippleGroup();
  // Whether a group may be loaded over the rows: true when nothing is unsaved, else the
  // person's answer to "Entries not saved!" (Yes saves them first, No loads over them, Cancel
  // keeps them); false also when Yes did not save them after all.
  bool MayLoadOverRows();
  // "&Save Entries" enabled exactly while a row's frequency or current differs from the group
  // last saved or loaded (at start, from rows never entered): however a row was entered, and
  // however often the table is opened, rows not yet saved can be saved.
  void ShowSaveEntriesState();
  void RememberSavedRows();
  std::array<std::pair<vb::Single, vb::Single>, 10> savedRipRows_{};
  // The ripple read-outs.
  void ShowSingleRippleReadOut(vb::Single x, bool mouse);
  void CombinedRippleMouseMove(vb::Single Y);
  void ShowComponentCurrents(vb::Integer j, vb::Single dT, vb::Single power, bool exact);
  // What the last recomputation of the combined ripple read-out was made for.
  std::optional<CursorInputs> lastRipCursor_;
  // The plot-type commands' shared steps.
  void CloseCombinedTable();
  void SetLegendHeading(const std::string& text);
  void ShowSParameterPlot(const char* plotType);
  // Recalculates (the S-parameter plot through its own switch) and draws the plot on screen.
  void RecalculateForPlot();
  // The condition commands' recalculation and redraw for the plot on screen.
  void RecalculateAndRedraw(bool readOutInFrequencyPlots, bool customBias);
  void ShowPowerReadOut();
  // Hides the graph for a part window (Start Over, Choose Another, Run Another).
  void LeaveGraph();
  // The temperature item (0..3) and the bias item (0..4 the shares, 5 Custom) the person chose
  // last on this plot; -1 for none.
  vb::Integer chosenTempItem_ = -1;
  vb::Integer chosenBiasItem_ = -1;
};

// The graph window, created (hidden) and loaded on first use.
frmGraphForm& frmGraph();

// The voltage Bias Change's shares are of for slot `slot`'s part: its rating, derated for a
// tantalum part from 86 degC and for a film part above its highest temperature.
vb::Single BiasShareBase(vb::Integer slot);
// The bias share `item` of Bias Change (0..4: 95, 75, 50, 25 % of that voltage, 0 V) gives it.
vb::Single BiasShareOfRating(vb::Integer slot, vb::Integer item);

}  // namespace lunor
