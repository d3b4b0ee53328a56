/*
 * Builds the ceramic selection window and keeps its linked choices consistent: the style decides
 * which dielectrics are offered, style and dielectric together decide the voltages, and the
 * capacitance list follows from them. LoadStyleTable has to fill CBVList before a style is
 * clicked, because the Enable methods read their bit masks from it. A click stores its index in
 * StyleIdx, BodyIdx or VoltIdx, enables what depends on it and normally ends in LoadCermList; Done
 * then calls SetPartNumber. Results go into PN, DielCode and RatedV at slot Pc. Loading silences
 * the click handlers while code presses buttons, and a cleared BatchMode reports a failed batch
 * selection.
 */
#include "selection/frmCermCVD.h"

#include <string>

#include "core/ContextIDs.h"
#include "core/DataFiles.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/canvas/FontMetrics.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Single kRow = 255;    // one button row, twips
constexpr Single kStyleRow = 240;  // the style buttons sit a little closer

// A style group: its buttons, its heading and the voltage codes its styles use in part numbers
// ("" for the groups whose styles keep the codes they find).
struct StyleGroup {
  // Both ends are inclusive indices of CerStyleBut, which are also the indices of CBVList.
  Integer first, last;
  const char* heading;
  const char* tip;
  const char* voltCodes;
};

// The position in a code list is the voltage button's index: "4" stands fifth, so it labels button
// 4, 16 WVDC. Adding or dropping a code in the middle shifts the ones after it onto other
// voltages.
constexpr const char* kCodes11 = "?,7,9,8,4,3,6,5,1,2,A";
constexpr const char* kCodes21 = "?,7,9,8,4,3,6,5,1,2,A,C,D,F,G,Z,H,Y,J,M,N";

// The groups must stay in ascending order and without gaps, since GroupOf compares only the last
// index. The constructor also uses the row number as the index of lblGroup and to split the groups
// into columns.
const StyleGroup kGroups[] = {
    {0, 10, "Commercial / Standard Chips", "Commercial ceramic chip styles.", kCodes11},
    {11, 12, "Array", "Array ceramic chip style(s).", "?,7,9,8,4,3,6,5,1,2"},
    {13, 23, "MIL-C-PRF", "MIL Standard 'PRF' (was 55681)", "?,7,9,8,4,3,6,B,A,2"},
    {24, 29, "Stacked Chips", "Stacked Ceramic with Leadframe (R-BN)",
     "?,7,9,8,4,3,6,5,1,2,A,C"},
    {30, 45, "High Voltage Chips", "High Voltage Surface Mount Chips", kCodes21},
    {46, 48, "BVQ Series", "Leadframe 1 or 2-Chip Stacked MLCCs", kCodes11},
    {49, 56, "High Temperature", "High Temperature (200\xB0" "C) capacitors", kCodes21},
    {57, 60, "Rev-Term Low-L", "Lower ESL through Reverse Geometry of Terminals", ""},
    {61, 63, "TBD", "Low Inductance Inter-Digitated Chips", ""},
};

// Takes the first group whose last index is not below the style: 25 passes over the groups ending
// at 10, 12 and 23 and lands in 24 to 29. An index above 63 gets the last group.
const StyleGroup& GroupOf(Integer styleIndex) {
  for (const StyleGroup& g : kGroups) {
    if (styleIndex <= g.last) return g;
  }
  return kGroups[std::size(kGroups) - 1];
}

// Captions, letters and tips run in parallel by dielectric index, and the same index is the bit
// number in a style's BodyMask. kLastBody must not run past their seven entries.
const char* const kBodyCaptions[] = {"C0G", "X7R", "Y5V", "Z5U", "X5R", "X8L", "X8R"};
const char* const kBodyLetters[] = {"G", "R", "V", "U", "P", "N", "H"};
const char* const kBodyTips[] = {
    "C0G (aka NP0) extremely stable for temperature(-55\xB0" "C to +125\xB0"
    "C) and no VCC -- low K.",
    "X7R - moderately stable for temperature(-55\xB0" "C to +125\xB0"
    "C) and moderate VCC.  Medium K.",
    "Y5V - high instability for temperature(-10\xB0" "C to +85\xB0"
    "C) and very high VCC -- High K.",
    "Z5U - high instability for temperature(+10\xB0" "C to +85\xB0"
    "C) and very high VCC-- High K.",
    "X5R - moderately stable for temperature(-55\xB0" "C to +85\xB0"
    "C) and moderate VCC.  Medium K.",
    "X8L Moderate TCC (+15%,-32%), -55\xB0" "C to +150\xB0" "C",
    "X8R Moderately stable TCC (\xB1" "15%), -55\xB0" "C to +150\xB0" "C"};

// The number at the start of a caption is data: EnableVolt and CeVolt_Click read RatedV from it.
// The order must match kVoltCodes, kButtonVolts and the bits of the style table's voltage masks.
const char* const kVoltCaptions[] = {
    "2 WVDC",    "4 WVDC",    "6.3 WVDC",  "10 WVDC",   "16 WVDC",   "25 WVDC",    "35 WVDC",
    "50 WVDC",   "100 WVDC",  "200 WVDC",  "250 WVDC",  "500 WVDC",  "1000 WVDC",  "1500 WVDC",
    "2000WVDC",  "2500 WVDC", "3000 WVDC", "4000 WVDC", "5000 WVDC", "7500 WVDC",  "10000 WVDC"};
// Starting labels only. A style click may replace them through SetVoltCodeCerm; button 13, for
// instance, starts as "E" and becomes "F" for the high voltage chips.
const char* const kVoltCodes[] = {"?", "7", "9", "8", "4", "3", "6", "5", "1", "2", "A",
                                  "C", "D", "E", "F", "G", "H", "Y", "J", "M", "N"};
// The rated volts of the voltage buttons, for a style change before a button is pressed.
const Single kButtonVolts[] = {2,    4,    6.3f, 10,   16,   25,   35,   50,   100,  200, 250,
                               500,  1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};

bool BitSet(Long mask, Integer bit) { return (mask & (Long{1} << bit)) != 0; }

bool ExportRequested() { return AsciiMode || NetListMode || TouchstoneMode; }

// A command-line export whose part has no voltage button on its style cannot go on: it says so
// (the text the part-number recognition uses) and ends.
[[noreturn]] void EndExport() {
  MsgBox("Cannot find Voltage Button.", vbOKOnly, "Extracting Cerm PN");
  QuitProgram();
}

}  // namespace

frmCermCVDForm::frmCermCVDForm() : Form("frmCermCVD") {
  SetCaption("Ceramic Type / Voltage / Capacitance");
  SetHelpContextID(30);
  SetMDIChild(true);
  // The form must see keys before the focused control does, or Esc and Enter would not reach
  // Form_KeyPress while a button or the list has the focus.
  SetKeyPreview(true);
  SetClientSize(12360, 8160);

  // Styles: four columns of groups, each group's heading above its buttons.
  Label1.Add(1).SetCaption("Chip Style");
  Label1(1).Move(120, 60, 2000, kRow);
  Frame3.SetToolTipText("Ceramic chips style selection.");
  Frame3.Move(120, 360, 7440, 5760);
  // Column c holds the groups from entry c up to, but not including, entry c + 1: column 0 has
  // groups 0 and 1, column 3 has 5 to 8. The closing 9 is the number of groups and must grow with
  // kGroups.
  const Integer firstGroupOfColumn[] = {0, 2, 4, 5, 9};
  for (int column = 0; column < 4; ++column) {
    Single top = 240;
    const Single left = 120 + column * 1830;
    for (int g = firstGroupOfColumn[column]; g < firstGroupOfColumn[column + 1]; ++g) {
      Label& heading = lblGroup.Add(static_cast<Integer>(g), &Frame3);
      heading.SetCaption(kGroups[g].heading);
      heading.SetToolTipText(kGroups[g].tip);
      heading.SetFontBold(true);
      // A heading wider than its column takes two lines rather than running into the next one.
      const bool twoLines =
          vb::TextWidthTwips(kGroups[g].heading, heading.FontSize(), true) > 1800;
      heading.SetWordWrap(twoLines);
      const Single headingHeight = twoLines ? 2 * kStyleRow : kStyleRow;
      heading.Move(left, top, 1800, headingHeight);
      top += headingHeight;
      for (Integer i = kGroups[g].first; i <= kGroups[g].last; ++i) {
        OptionButton& button = CerStyleBut.Add(i, &Frame3);
        // The button's own number is a placeholder that EnableStyle looks for: a button still
        // showing it has received no caption from the table and is hidden.
        button.SetCaption(i <= 60 ? CStr(i) : std::string("TBD"));
        button.Move(left + 60, top, 1700, kStyleRow);
        top += kStyleRow;
      }
      top += 30;
    }
  }
  CerStyleBut.Click = [this](Integer Index) { CerStyleBut_Click(Index); };

  Label1.Add(0).SetCaption("Dielectric Type");
  Label1(0).Move(7680, 60, 1500, kRow);
  Frame1.SetToolTipText("Ceramic chip dielectric selection.");
  Frame1.Move(7680, 360, 1500, 2160);
  for (Integer i = 0; i <= kLastBody; ++i) {
    Design(CermBody.Add(i, &Frame1), kBodyCaptions[i], kBodyTips[i], 120, 240 + i * 270, 900,
           kRow);
    lblBod.Add(i, &Frame1).SetCaption(kBodyLetters[i]);
    lblBod(i).Move(1100, 240 + i * 270, 285, kRow);
  }
  CermBody.Click = [this](Integer Index) { CermBody_Click(Index); };

  Label2.SetCaption("Rated Voltage");
  Label2.Move(9300, 60, 1500, kRow);
  Frame2.SetToolTipText("Ceramic chip voltage selection.");
  Frame2.Move(9300, 360, 1800, 5760);
  for (Integer j = 0; j <= 20; ++j) {
    OptionButton& volt = CeVolt.Add(j, &Frame2);
    volt.SetCaption(kVoltCaptions[j]);
    volt.SetToolTipText("Voltage rating -- select one.");
    volt.Move(120, 240 + j * kRow, 1320, kRow);
    Label& code = lblVlt.Add(j, &Frame2);
    code.SetCaption(kVoltCodes[j]);
    code.SetToolTipText("Character defines voltage code in Part Number");
    code.Move(1470, 240 + j * kRow, 240, kRow);
  }
  CeVolt.Click = [this](Integer Index) { CeVolt_Click(Index); };

  Label1.Add(2).SetCaption("Capacitance List");
  Label1(2).Move(120, 6180, 2000, kRow);
  lstCapList.SetMultiSelect(vbMultiSelectExtended);
  lstCapList.SetToolTipText(
      "Capacitance available for style, dielectric, and voltage selected.  Double-click "
      "selection to continue.");
  lstCapList.Move(120, 6440, 5400, 1600);
  lstCapList.DblClick = [this] { lstCapList_DblClick(); };

  Label3.SetCaption(
      "Values available in selection are based on chip style, dielectric type, and rated "
      "voltage.");
  Label3.SetWordWrap(true);
  Label3.Move(7680, 2640, 1500, 1200);

  chkKeep.SetCaption("Keep PN identities - do NOT convert.");
  chkKeep.SetToolTipText(
      "Choose to keep PNs as selected or convert with Voltage code representing voltage "
      "selection.");
  chkKeep.Move(5640, 6440, 3540, kRow);
  chkKeep.Click = [this] { chkKeep_Click(); };
  lblKeep.SetCaption("Do not convert PN to selected voltage.");
  lblKeep.Move(5640, 6720, 3540, kRow);

  txtLst.SetToolTipText("Special codes in Part Numbers.");
  txtLst.SetMultiLine(true);
  txtLst.SetLocked(true);
  txtLst.SetVisible(false);
  txtLst.Move(7680, 3900, 1500, 2220);

  cmdDoneCVD.SetCaption("&Done");
  cmdDoneCVD.SetToolTipText("Proceed to models.");
  cmdDoneCVD.Move(9300, 6440, 1620, 495);
  cmdDoneCVD.Click = [this] { cmdDoneCVD_Click(); };
  cmdQuitCVD.SetCaption("&Quit");
  cmdQuitCVD.SetToolTipText("Quit the program (it asks first).");
  cmdQuitCVD.Move(11040, 6440, 1200, 495);
  cmdQuitCVD.Click = [this] { cmdQuitCVD_Click(); };

  lblVer.Move(5640, 7100, 3540, kRow);
  lblLunor.Move(5640, 7400, 3540, kRow);
}

// ---- Style table ---------------------------------------------------------------------------

bool frmCermCVDForm::LoadStyleTable() {
  // A missing table is reported by returning false, leaving the decision to the caller, whereas a
  // damaged one ends the program here.
  const std::string path = AddBackslash(AppPath) + "CBV.Dat";
  if (!FileExists(path)) return false;
  RecordFile file(path, static_cast<Long>(RecordSize<StyleBodyVoltRecord>()));
  if (!DataFileIsWhole(file)) QuitProgram();  // the ceramic window cannot work without it
  // The counter outlives the first loop so that the second carries on at the first button without
  // a record.
  Integer i = 0;
  for (; i <= CerStyleBut.UBound(); ++i) {
    StyleBodyVoltRecord& style = CBVList(i);
    // Records count from 1 and buttons from 0, so button 0 takes record 1. The end shows only
    // after a read has gone past it, which is why the test follows the read and that last read is
    // not used.
    file.Get(i + 1, style);
    if (file.AtEnd()) break;
    style.StyleCode = Trim(style.StyleCode.str());
    style.StyleDesc = RTrim(style.StyleDesc.str());
    OptionButton& button = CerStyleBut(i);
    button.SetCaption(Trim(style.StyleCode.str()));
    button.SetToolTipText(" " + RTrim(style.StyleDesc.str()) + " ");
    button.SetVisible(true);
    button.SetEnabled(true);
  }
  for (; i <= CerStyleBut.UBound(); ++i) {
    CerStyleBut(i).SetEnabled(false);
    CerStyleBut(i).SetCaption("Open");
  }
  return true;
}

// ---- Enabling ------------------------------------------------------------------------------

void frmCermCVDForm::EnableStyle() {
  for (OptionButton& button : CerStyleBut) {
    const Integer i = button.Index();
    // A style with no dielectric bit set has nothing to offer and cannot be picked.
    button.SetEnabled(CBVList(i).BodyMask >= 1);
    button.SetVisible(button.Caption() != CStr(i));
  }
}

void frmCermCVDForm::EnableBody() {
  BodyMask = CBVList(StyleIdx).BodyMask;
  Integer firstEnabled = -1;
  for (Integer i = 0; i <= kLastBody; ++i) {
    // Bit i of the mask stands for dielectric i: a mask of 6 has bits 1 and 2 set and enables X7R
    // and Y5V.
    CermBody(i).SetEnabled(BitSet(BodyMask, i));
    if (firstEnabled < 0 && CermBody(i).Enabled()) firstEnabled = i;
  }
  // The current dielectric is kept if the new style offers it, otherwise the first offered one
  // takes over; with mask 6, index 0 moves to 1. Index 0 also serves when none is offered, so the
  // array accesses stay in range.
  if (!CermBody(BodyIdx).Enabled()) BodyIdx = firstEnabled < 0 ? 0 : firstEnabled;
  // With Loading set, a click raised by this press returns at once instead of reloading the list
  // halfway through. The earlier value is put back rather than False, because the caller may
  // itself be loading.
  const Boolean wasLoading = Loading;
  Loading = True;
  CermBody(BodyIdx).SetValue(true);
  Loading = wasLoading;
}

void frmCermCVDForm::EnableVolt() {
  // The mask depends on style and dielectric together, so EnableBody must have settled BodyIdx
  // first.
  const Long m = CBVList(StyleIdx).VoltMaskByBody(BodyIdx);
  for (Integer j = 0; j <= 20; ++j) {
    const bool offered = BitSet(m, j);
    CeVolt(j).SetEnabled(offered);
    lblVlt(j).SetEnabled(offered);
    lblVlt(j).SetVisible(offered);
  }
  // A voltage the new combination lacks is replaced by the lowest one offered. With bits 4, 5 and
  // 6 set and button 8 current, the search stops at 4 and RatedV becomes 16.
  if (!CeVolt(VoltIdx).Enabled()) {
    Integer found = -1;
    for (Integer j = 0; j <= 19 && found < 0; ++j) {
      if (CeVolt(j).Enabled()) found = j;
    }
    if (found >= 0) {
      VoltIdx = found;
    } else if (ExportRequested() && !HasBit(MultiPlotMode, kBatchTouchstoneRun | kBatchRecordRun)) {
      EndExport();
    } else if (BatchMode) {
      // This is the failure signal for CerStyleBut_Click, which compares BatchMode with its value
      // on entry. The return leaves VoltIdx and RatedV as they were.
      BatchMode = False;
      return;
    } else {
      VoltIdx = 20;
    }
  }
  const Boolean wasLoading = Loading;
  Loading = True;
  CeVolt(VoltIdx).SetValue(true);
  RatedV(Pc) = static_cast<Single>(LeadingNumber(CeVolt(VoltIdx).Caption()));
  Loading = wasLoading;
}

// Puts a group's voltage codes on the labels and resets the slot to the bare style code. The list
// is taken by value because the loop uses it up.
void frmCermCVDForm::SetVoltCodeCerm(std::string codes) {
  // The voltage letter last chosen must exist in the new group's codes. If not, the labels stay
  // untouched and a RatedV of 0 tells CerStyleBut_Click that the voltage has no counterpart.
  if (InStr(codes, VoltLetter.str()) == 0) {
    RatedV(Pc) = 0;
    return;
  }
  Integer k = 0;
  while (!codes.empty()) {
    // Code k goes to button k. A list of 11 codes fills labels 0 to 10, and the loop below blanks
    // 11 to 18.
    lblVlt(k).SetCaption(PopCommaField(codes, True));
    lblVlt(k).SetVisible(true);
    ++k;
  }
  // The two highest labels are left to EnableVolt.
  for (; k < 19; ++k) {
    lblVlt(k).SetCaption("");
    lblVlt(k).SetVisible(false);
  }
  PN(Pc) = RTrim(CBVList(StyleIdx).StyleCode.str());
  VoltMask = CBVList(StyleIdx).VoltMaskByBody(BodyIdx);
  BodyMask = CBVList(StyleIdx).BodyMask;
  DielCode(Pc) = vb::Left(CermBody(BodyIdx).Caption(), 1);
  // Rounded to whole volts, so button 2 gives 6 here until EnableVolt reads 6.3 from the caption.
  // What counts for the caller's test is that it is not 0.
  RatedV(Pc) = CInt(kButtonVolts[VoltIdx]);
}

// ---- Clicks --------------------------------------------------------------------------------

void frmCermCVDForm::CerStyleBut_Click(Integer Index) {
  if (Loading) return;
  // Kept from entry because a run that was never a batch also has BatchMode false; only the change
  // from true to false means failure.
  const Boolean batchOnEntry = BatchMode;
  // A failing selection in a batch run clears BatchMode; the click then stops where it is.
  auto batchFailed = [batchOnEntry] { return batchOnEntry && !BatchMode; };

  StatusLog = AppendLog("Changing Style Select to " + CStr(Index));
  // The caption is the style code, so any longer part number in the slot is cut back to its style
  // here.
  PN(Pc) = Trim(CerStyleBut(Index).Caption());
  StyleIdx = Index;

  const bool keepOffered = Index < 26;
  lblKeep.SetCaption(keepOffered ? "Do not convert PN to selected voltage."
                                 : "List of selected voltage only!");
  chkKeep.SetVisible(keepOffered);

  const char* letters = "GRU";
  if (Index >= 13 && Index <= 23) {
    letters = "PXU";
    // Buttons 7 and 8 are 50 and 100 WVDC. They are relabelled directly because SetVoltCodeCerm
    // leaves the labels alone when it does not find the voltage letter.
    lblVlt(7).SetCaption("B");
    lblVlt(8).SetCaption("A");
  } else if (Index >= 24 && Index <= 29) {
    letters = "CRZ";
    lblVlt(7).SetCaption("5");
    lblVlt(8).SetCaption("1");
  }
  // CermBody_Click takes DielCode from these labels, so they must be right before a dielectric is
  // pressed. Label 2, Y5V, keeps its letter, and the third letter goes to label 3, Z5U.
  lblBod(0).SetCaption(std::string(1, letters[0]));
  lblBod(1).SetCaption(std::string(1, letters[1]));
  lblBod(3).SetCaption(std::string(1, letters[2]));
  const std::string codes = GroupOf(Index).voltCodes;
  if (!codes.empty()) SetVoltCodeCerm(codes);

  if (RatedV(Pc) == 0 && BatchMode) {
    // In a multi-plot batch only this part fails and the run can go on; otherwise the program ends
    // with a message.
    if (HasBit(MultiPlotMode, kBatchBits)) {
      BatchMode = False;
      return;
    }
    EndExport();
  }

  // The slot holds just the style code at this point, so the search matches these four styles, and
  // only with X7R current.
  const bool flexNote = InStr("C0805 C1206 C1210 C1812", PN(Pc)) > 0 && BodyIdx == 1;
  if (flexNote) txtLst.SetText("* = Flex Fail Open");
  txtLst.SetVisible(flexNote);

  // Set here as well, because SetVoltCodeCerm is not called for groups without codes and returns
  // early on an unknown letter.
  BodyMask = CBVList(StyleIdx).BodyMask;
  VoltMask = CBVList(StyleIdx).VoltMaskByBody(BodyIdx);

  // The order matters: EnableBody may move BodyIdx, which selects the mask EnableVolt reads. The
  // list comes last, when style, dielectric and voltage fit together.
  EnableStyle();
  if (batchFailed()) return;
  EnableBody();
  if (batchFailed()) return;
  EnableVolt();
  if (batchFailed()) return;
  // Unlike the press inside EnableBody, this one does not set Loading, so a click it raises runs
  // CermBody_Click in full and can clear BatchMode; hence the test after it.
  CermBody(BodyIdx).SetValue(true);
  if (batchFailed()) return;

  StyleByCmd = BatchMode;
  LoadCermList();
}

void frmCermCVDForm::CermBody_Click(Integer Index) {
  if (Loading) return;
  BodyIdx = Index;
  // Read from the label, not from the caption, because the style click changes the letters:
  // dielectric 0 is "G" for standard chips but "C" for stacked ones.
  DielCode(Pc) = Right(lblBod(Index).Caption(), 1);
  if (PersonsChoice()) {
    KeyListOnShownStyle();
  } else if (PN(Pc).empty()) {
    // An empty slot borrows the part number of the nearest earlier slot that starts with "C", so
    // the list has a style to look up. If there is none, it stays empty.
    for (Integer k = Pc - 1; k >= 1; --k) {
      if (vb::Left(PN(k), 1) == "C") {
        PN(Pc) = PN(k);
        break;
      }
    }
  }
  // Military styles carry their own dielectric letters; other dielectrics have none.
  if (vb::Left(PN(Pc), 3) == "CDR") DielCode(Pc) = Mid("PX", Index + 1, 1);
  VoltMask = CBVList(StyleIdx).VoltMaskByBody(BodyIdx);
  // Must come before the list is loaded, since the new dielectric may not offer the current
  // voltage and VoltIdx may move.
  EnableVolt();
  LoadCermList();
}

void frmCermCVDForm::CeVolt_Click(Integer Index) {
  if (Loading) return;
  StatusLog = AppendLog("Changing Volt Select to " + CStr(Index));
  RatedV(Pc) = static_cast<Single>(LeadingNumber(CeVolt(Index).Caption()));
  VoltIdx = Index;
  // Remembered beyond this click: at the next style change SetVoltCodeCerm looks for this letter
  // among the new group's codes.
  VoltLetter = lblVlt(Index).Caption();
  if (PersonsChoice()) KeyListOnShownStyle();
  EnableVolt();
  LoadCermList();
}

// The list is looked up by the style code in the slot the window works in. A person's click
// lists the style the window shows, whatever that slot held: a slot Add Plot opened is empty,
// and a plotted part's slot holds that part's number (it gets it back unless replaced).
void frmCermCVDForm::KeyListOnShownStyle() {
  // Without a valid style the slot keeps what it holds.
  if (StyleIdx < 0 || !CerStyleBut.Exists(StyleIdx)) return;
  PN(Pc) = Trim(CerStyleBut(StyleIdx).Caption());
}

void frmCermCVDForm::PressVoltageForPart(Integer index, Long loadsBefore) {
  // Pressing a button that is already down may raise no click. The caller passes the value of
  // ListLoads from before; if it has not changed, no list was loaded and the handler is called
  // directly, which avoids loading it twice.
  CeVolt(index).SetValue(true);
  if (ListLoads == loadsBefore) CeVolt_Click(index);
}

void frmCermCVDForm::chkKeep_Click() { KeepPN = CBool(chkKeep.Value() == vbChecked); }

// The selected entries go on, whether or not one of them is current: the plotted parts the
// window shows highlighted again are selected without a person's click.
void frmCermCVDForm::cmdDoneCVD_Click() {
  // With nothing selected and no current entry, Done does nothing and the window stays open.
  // Enter, a double-click and a left press on the form come through here too.
  if (lstCapList.SelCount() > 0 || !lstCapList.List(lstCapList.ListIndex()).empty()) {
    SetPartNumber();
  }
}

void frmCermCVDForm::lstCapList_DblClick() { cmdDoneCVD_Click(); }

void frmCermCVDForm::cmdQuitCVD_Click() {
  if (!ConfirmQuit()) return;
  QuitHelp();
  // An unload from code does not carry the close-box mode, so Form_QueryUnload lets it through
  // instead of returning to the chooser.
  Unload(*this);
  End();
}

void frmCermCVDForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyEscape) {
    ReturnToChooser(*this);
  } else if (KeyAscii == vbKeyReturn) {
    // Setting a command button's value presses it, so Enter follows the same path as a click on
    // Done.
    cmdDoneCVD.SetValue(true);
  }
}

void frmCermCVDForm::Form_MouseDown(Integer Button, Integer, Single, Single) {
  // A left press on the bare form counts as Done; presses on the controls go to the controls.
  if (Button == vbLeftButton) cmdDoneCVD.SetValue(true);
}

// The close box acts as Esc: back to the chooser, the window kept as it is.
void frmCermCVDForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  if (UnloadMode != vbFormControlMenu) return;
  // A nonzero Cancel stops the unload, so the selections and the loaded style table are still
  // there when the window is shown again.
  Cancel = 1;
  ReturnToChooser(*this);
}

frmCermCVDForm& frmCermCVD() { return TheForm<frmCermCVDForm>(); }

}  // namespace lunor
