/*
 * Lists the parts stored in MyData.Dat by description and copies a chosen record both into
 * read-only boxes and into slot Pc. Form_Load fills the list and shows record 1; a later choice
 * reads its record from the file again into Record, from which ShowMyDataRecord fills the boxes
 * and the slot. List entries stand in file order, so entry n is record n + 1, and sorting or
 * filtering the list would break that link. Showing a record already changes the slot, so Pc must
 * name a valid slot before the window loads.
 */
#include "selection/frmMyData.h"

#include <cmath>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// Stands in the boxes that have no meaning for the record's capacitor type; it is display text and
// does not reach the slot.
const std::string kNotApplicable = "NA";

std::string MyDataPath() { return AddBackslash(AppPath) + "MyData.Dat"; }

// Where box i and its label stand: the general values in the first row, the electrolytic and
// the ceramic values in a row each under their group caption, the parallel loss last.
struct BoxPlace {
  Single left;
  Single top;
};
// The column step of 1800 leaves a gap of 100 beside controls 1700 wide. Box 7, for example, is
// second in the second row: left 120 + 1800 * (7 - 6) = 1920, top 2100.
BoxPlace PlaceOf(Integer i) {
  constexpr Single kColumn = 1800;
  if (i <= 5) return {120 + kColumn * i, 960};
  if (i <= 9) return {120 + kColumn * (i - 6), 2100};
  if (i <= 13) return {120 + kColumn * (i - 10), 3240};
  return {120, 4140};
}

// The capacitance a record's code stands for, as shown and as the slot holds it.
struct Capacitance {
  std::string label;  // caption of label 2
  std::string shown;  // box 2
  // Picofarads whatever unit `shown` uses, since this value goes to CapPF.
  Single pF = 0;
};

// The first two characters are the digits and the last one is normally a power of ten, giving
// picofarads: "106" is 10 * 10^6 = 10,000,000 pF.
Capacitance CapacitanceOf(const MyDataRecord& r) {
  const std::string code = r.CapCode.str();
  const Double m = Val(vb::Left(code, 2));
  const Double e = Val(vb::Right(code, 1));
  const Double value = m * std::pow(10.0, e);
  const std::string micro = "Capacitance (\xB5" "F)";
  const std::string pico = "Capacitance (pF)";
  // Tested before the special last digits, so for these types 8 and 9 stay powers of ten: "478" is
  // 47 * 10^8 pF, or 4700 µF.
  if (Like(r.CapType.str(), "[J,W]")) {
    return {micro, Format(value / 1e6, "###,#0.#"), static_cast<Single>(value)};
  }
  // For the other types a last digit of 8 or 9 divides instead: "508" is 50 / 100 = 0.50 pF and
  // "479" is 47 / 10 = 4.7 pF.
  if (Like(code, "??[8]")) return {pico, Format(m / 100, "#0.00"), static_cast<Single>(m / 100)};
  if (Like(code, "??[9]")) return {pico, Format(m / 10, "##0.0"), static_cast<Single>(m / 10)};
  // Large values are shown in µF while the slot still gets picofarads: "105" is 1,000,000 pF,
  // shown as 1 µF.
  if (Like(code, "??[5,6,7]")) {
    return {micro, Format(value / 1e6, "##,##0.#"), static_cast<Single>(value)};
  }
  return {pico, Format(value, "###,##0"), static_cast<Single>(value)};
}

}  // namespace

frmMyDataForm::frmMyDataForm() : Form("frmMyData") {
  SetCaption("My Stored Part Types - Read Only - Select desired part");
  SetClientSize(11130, 6465);

  Label1.SetCaption("Stored Part Types by Description");
  Label1.Move(600, 120, 4200, 255);
  cmbPN.SetStyle(vbComboDropdownList);
  cmbPN.SetToolTipText("Here is a listing of the part types you've stored.");
  cmbPN.Move(600, 390, 6000, 315);

  // Entry i captions label i above box i, so the order must match the box numbers used in
  // ShowMyDataRecord. That method replaces captions 2 and 14 to suit the part.
  static const char* const kCaptions[] = {"Type of Capacitor",
                                          "Style",
                                          "Capacitance (pF)",
                                          "VDC Rating",
                                          "ESL (nH)",
                                          "ESR (mOhms)",
                                          "Low Freq Node (LogHz)",
                                          "High Freq Node (LogHz)",
                                          "Power (mW to create +20\xB0" "C)",
                                          "Series-R (mOhms unaffected by Temp)",
                                          "CoefThermTransfer (\xB0" "C/W)",
                                          "Dielectric Type",
                                          "-20% VCC at (DCV)",
                                          "Parallel Cap (pF)",
                                          "Parallel Loss"};
  for (Integer i = 0; i <= 14; ++i) {
    const BoxPlace at = PlaceOf(i);
    Label& label = lblBox.Add(i);
    label.SetCaption(kCaptions[i]);
    label.SetWordWrap(true);
    label.Move(at.left, at.top, 1700, 405);
    TextBox& box = txtBox.Add(i);
    box.SetLocked(true);
    box.Move(at.left, at.top + 420, 1700, 315);
  }
  txtBox(1).SetWidth(3500);
  lblAlTa.SetCaption("Aluminum/Tantalum - Only");
  lblAlTa.Move(120, 1860, 4000, 255);
  Label2.SetCaption("Ceramic - Only");
  Label2.Move(120, 3000, 4000, 255);

  cmdQuit.SetCaption("&Return to Choice");
  cmdQuit.Move(600, 5160, 3180, 420);
  cmdCont.SetCaption("&Continue with this part");
  cmdCont.Move(600, 5760, 3180, 420);

  cmbPN.Click = [this] { cmbPN_Click(); };
  cmbPN.DblClick = [this] { cmbPN_DblClick(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };

  // The part, its values, then the buttons below them.
  std::vector<Control*> order = {&Label1, &cmbPN};
  // Takes the addresses of array elements, so it must come after the loop that adds them.
  for (Integer i = 0; i <= 14; ++i) order.insert(order.end(), {&lblBox(i), &txtBox(i)});
  order.insert(order.end(), {&cmdQuit, &cmdCont});
  SetTabOrder(order);
}

void frmMyDataForm::Form_Load() {
  // A missing file lists nothing and is not created.
  if (!FileExists(MyDataPath())) return;
  Long count = 0;
  {
    // The inner block ends the file object before the selection below makes the click handler open
    // the same file.
    RecordFile file(MyDataPath(), static_cast<Long>(RecordSize<MyDataRecord>()));
    MyDataRecord r;
    for (Long n = 1;; ++n) {
      file.Get(n, r);
      // The test follows the read because AtEnd then tells that record n was not there. An empty
      // file leaves count at 0 and nothing is shown.
      if (file.AtEnd()) break;
      // Record 1 is kept here because r is overwritten by the next read.
      if (n == 1) Record = r;
      cmbPN.AddItem(r.Desc.str());
      ++count;
    }
  }
  if (count == 0) return;
  ShowMyDataRecord();
  // The list's click handler takes no notice of Loading: it shows record 1 once more.
  LoadingOn();
  cmbPN.SetListIndex(0);
  LoadingOff();
}

// Reads into a local record first, so a failed read leaves Record, the boxes and the slot with the
// previous part. The file is opened for this one read and its records count from 1, hence the list
// index + 1.
bool frmMyDataForm::ReadChosenRecord() {
  if (cmbPN.ListIndex() < 0 || !FileExists(MyDataPath())) return false;
  RecordFile file(MyDataPath(), static_cast<Long>(RecordSize<MyDataRecord>()));
  MyDataRecord r;
  file.Get(cmbPN.ListIndex() + 1, r);
  if (file.AtEnd()) return false;
  Record = r;
  return true;
}

void frmMyDataForm::cmbPN_Click() {
  if (ReadChosenRecord()) ShowMyDataRecord();
}

// The window hides even when the record cannot be read; the slot then keeps the part shown before.
void frmMyDataForm::cmbPN_DblClick() {
  if (ReadChosenRecord()) ShowMyDataRecord();
  Hide();
}

void frmMyDataForm::cmdQuit_Click() { Hide(); }

// Writes Record to two places: text in the boxes and numbers in slot Pc. Types J and W use boxes 6
// to 9 and the other types boxes 10 to 13; the unused group reads NA. The slot fields belonging to
// that unused group are not written and keep what they held.
void frmMyDataForm::ShowMyDataRecord() {
  const MyDataRecord& r = Record;
  txtBox(0).SetText(r.CapType.str());
  txtBox(1).SetText(r.Desc.str());

  const Capacitance cap = CapacitanceOf(r);
  lblBox(2).SetCaption(cap.label);
  txtBox(2).SetText(cap.shown);
  CapPF(Pc) = cap.pF;

  txtBox(3).SetText(CStr(r.RatedV));
  txtBox(4).SetText(CStr(r.ESL));
  txtBox(5).SetText(CStr(r.MinESR));

  if (Like(r.CapType.str(), "[J,W]")) {
    for (Integer i = 10; i <= 13; ++i) txtBox(i).SetText(kNotApplicable);
    txtBox(6).SetText(CStr(r.FreqNodeLo));
    txtBox(7).SetText(CStr(r.FreqNodeHi));
    txtBox(8).SetText(CStr(r.ShownPower));
    txtBox(9).SetText(CStr(r.SeriesR));
    lblBox(14).SetCaption("Leakage Current (uA)");
    // Current from Ohm's law in microamperes: 10 V over 1,000,000 ohms gives 10 µA. A resistance
    // of 0 shows NA instead of dividing by it.
    txtBox(14).SetText(r.LeakR != 0 ? Format(r.RatedV / r.LeakR * 1e6, "0##,##0.000")
                                    : kNotApplicable);
    FreqNodeHi(Pc) = r.FreqNodeHi;
    FreqNodeLo(Pc) = r.FreqNodeLo;
    // The slot takes CasePower, whereas box 8 shows the separate field ShownPower.
    CasePower(Pc) = r.CasePower;
    SeriesR(Pc) = r.SeriesR;
    NumRC(Pc) = r.NumRC;
  } else {
    for (Integer i = 6; i <= 9; ++i) txtBox(i).SetText(kNotApplicable);
    txtBox(10).SetText(CStr(r.ShownCTT));
    txtBox(11).SetText(r.DielCode.str());
    txtBox(12).SetText(CStr(r.CapV20));
    txtBox(13).SetText(CStr(r.AuxCapPF));
    lblBox(14).SetCaption("Insulation Resistance (M-Ohms)");
    // The record holds ohms: 1e9 is shown as 1000 megohms, while the slot gets the unscaled value
    // below.
    txtBox(14).SetText(CStr(r.LeakR / 1e6f));
    CapV20(Pc) = r.CapV20;
    // As with the power, the slot's CTT and the ShownCTT of box 10 are separate fields of the
    // record.
    CTT(Pc) = r.CTT;
    AuxCapPF(Pc) = r.AuxCapPF;
    DielCode(Pc) = r.DielCode;
  }

  CapType(Pc) = r.CapType;
  ESL(Pc) = r.ESL;
  MinESR(Pc) = r.MinESR;
  LeakR(Pc) = r.LeakR;
  CapCode(Pc) = r.CapCode;
  ESRTemp(Pc) = r.ESRTemp;
  RatedV(Pc) = r.RatedV;
  PN(Pc) = r.Desc.str();
}

frmMyDataForm& frmMyData() { return TheForm<frmMyDataForm>(); }

}  // namespace lunor
