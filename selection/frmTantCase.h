#pragma once
// The aluminium/tantalum selection window "Aluminum-Tantalum Series/Case/Style Selection": the
// user narrows an electrolytic chip down by series, case and rated voltage, then picks one or
// more part numbers of the capacitance list, which "&Done" turns into plotted slots.
//
// The window does not fill itself: the chooser's table loader (frmCapTypeForm::Initilize_TaSCV)
// reads the series and case tables, fills the series list and makes the first selection. Each
// series click refreshes the cases, voltages and list; a case click the voltages and list; a
// voltage click the list. While Loading is set, the clicks only note the new choice.
#include <string>

#include "core/DataRecords.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/forms/Forms.h"
#include "platform/vb/Types.h"

namespace lunor {

// The case-dimension table a series names in its DimTable field.
enum class CaseTable { None, TDim, EDim, FDDim };

// The window's reading of DimTable: "Tdim", "Edim" or "Fddim" (blanks trimmed), None otherwise.
CaseTable CaseTableOf(const SeriesCaseVoltRecord& series);

// Runs f with the program-wide table of that kind (TDim and EDim hold CaseDimRecord, FDDim
// FDCaseDimRecord); nothing runs for None.
template <class F>
void WithCaseTable(CaseTable table, F&& f) {
  switch (table) {
    case CaseTable::TDim: f(TDim); break;
    case CaseTable::EDim: f(EDim); break;
    case CaseTable::FDDim: f(FDDim); break;
    case CaseTable::None: break;
  }
}

// The voltage mask of case i of a series. The masks lie one after another from the 55th byte of
// the record, so cases 26, 27 and 28 read CaseMask, FirstRecord and the spare value; beyond
// those a case has no voltages (0).
vb::Long CaseVoltMaskOf(const SeriesCaseVoltRecord& series, vb::Integer i);

// Fills slot p from a part record: part number (with "W616" as its series while AliasSeries is
// set), ratings, thermal values, ESL, ESR and ladder values, capacitance code and value, family
// letter, RL network, the ladder stage multipliers and the leakage resistance. Dielectric and
// maximum temperature are ElecDielType's.
void FillSlotFromTantRecord(vb::Integer p, const TantDataRecord& r);

class frmTantCaseForm : public vb::Form {
public:
  frmTantCaseForm();

  vb::Frame fmeSeries{this, "fmeSeries"};
  vb::ListBox lstStyle{this, "lstStyle", &fmeSeries};
  vb::Frame fmeCase{this, "fmeCase"};
  vb::ControlArray<vb::OptionButton> optCase{this, "optCase"};  // 0..29
  vb::ControlArray<vb::Label> lblCase{this, "lblCase"};         // 0..29
  vb::ControlArray<vb::TextBox> txtCase{this, "txtCase"};       // 0..2
  vb::Image imgCase{this, "imgCase"};
  vb::Image imgTant{this, "imgTant"};
  vb::Frame fmeCaseVolt{this, "fmeCaseVolt"};
  vb::ControlArray<vb::OptionButton> TaVolt{this, "TaVolt"};  // 0..13
  vb::Label lblCap{this, "lblCap"};
  vb::ListBox lstTaVals{this, "lstTaVals"};
  vb::Frame fmeCspec{this, "fmeCspec"};
  vb::Label lblCspec{this, "lblCspec", &fmeCspec};
  vb::CommandButton cmdDone{this, "cmdDone"};
  vb::CommandButton cmdQuit{this, "cmdQuit"};
  vb::Label lblVer{this, "lblVer"};
  vb::Label lblLunor{this, "lblLunor"};

  // ---- Public procedures
  // Sets MaxTemp and Diel of slot PcSel from the series of the part number, passes the
  // temperature on to MaxT and returns Diel(PcSel).
  std::string ElecDielType(std::string& pn);
  // Fills lstTaVals and TantList from Data1.Dat for the chosen series, case and voltage. A run
  // that is not there is reported and the chooser comes back (in batch and command-line runs:
  // BatchMode is cleared, or an export request ends the program).
  void TantalumListCap();
  // Shows the dimensions of the chosen case in txtCase(0..2).
  void LoadCase_Desc();
  // Makes sure an enabled case is chosen and sets PN(PcSel) to series code and case letter.
  // False (after telling the user) when no case can be chosen.
  bool Verify_Case();
  // Makes sure an enabled voltage is chosen. False (after telling the user) when none can be.
  bool Verify_Volt();
  // Captions, visibility and enabled state of the case buttons for the chosen series.
  void Load_Case();
  // VoltMask and the enabled voltage buttons for the chosen case.
  void Load_Volt();
  // Keeps the lowest maximum temperature of the parts set since TempRangeHi was cleared.
  void MaxT(vb::Integer& t);

  // Shows each case button of the table whose size is not "0" with its letter and size text,
  // enabled when TaCaseMask offers it, and captions the case frame with the table's unit.
  void ShowCaseButtons(CaseTable table);
  // Shows the case drawing and the picture of the chosen series (a missing file shows none).
  void ShowSeriesPictures();
  // The list position of the alias entry "W616 - ...", -1 when the series list has none.
  vb::Integer AliasEntryIndex() const;
  // The series list shows series W610 highlighted while its parts are listed under the alias
  // code (a W616 part brought to the window): the alias is on, and a click on the highlighted
  // entry is a change to W610 itself.
  void ShowAliasUnderW610();
  // Highlights one entry for each plotted part, and no other.
  void HighlightPlotted();

  // ---- Event handlers
  void lstStyle_Click();
  void optCase_Click(vb::Integer Index);
  void lblCase_Click(vb::Integer Index);
  void TaVolt_Click(vb::Integer Index);
  void lstTaVals_DblClick();
  // Turns the selected entries (at most ten) into slots and shows the graph.
  void cmdDone_Click();
  void cmdQuit_Click();

protected:
  void Form_Load() override;
  void Form_KeyPress(vb::Integer& KeyAscii) override;
  void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;
  void Form_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y) override;

private:
  // The end of Done: the graph shown with the slots.
  void ShowGraphAgain();
  // The run not found in Data1.Dat from record firstRecord on: reported, or the batch and
  // command-line rule.
  void ListNotFound(vb::Long firstRecord, const std::string& key);
  // The C-Spec legend of the listed suffix markers.
  void ShowMarkerLegend();

  // AliasSeries as it was at the last series click.
  vb::Boolean lastAlias_ = vb::False;
};

// The aluminium/tantalum selection window, created (hidden) and loaded on first use.
frmTantCaseForm& frmTantCase();

}  // namespace lunor
