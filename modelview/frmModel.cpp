#include "modelview/frmModel.h"

#include <optional>
#include <string>
#include <utility>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "models/Spice_ModelElements.h"
#include "modelview/SaveNames.h"
#include "modelview/frmSaveList.h"
#include "platform/canvas/Printer.h"
#include "platform/files/Paths.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The element order strings netlist runs (and a first save) use: every line in its place.
const std::string kCermOrder = "010203040506070809101112";
const std::string kTantOrder = "010203040506070809101112131415161718192021222324";

}  // namespace

frmModelForm::frmModelForm() : Form("frmModel") {
  SetCaption("Ceramic RLC Circuit Model at Selected Frequency");
  SetClientSize(12000, 7680);
  SetHelpContextID(40);
  SetKeyPreview(true);

  for (PictureBox* p : {&pctCerm, &pctCermX, &pctCerm3RL, &pctCerm3RLX, &pctTant, &pctTantX,
                        &pctTant3, &pctTant3x, &pctTant3RCRL, &pctTant9, &pctTant9X,
                        &pctTant5RCRL, &pctTant9RCRL, &pctTant3RCRLX, &pctTant5RCRLX,
                        &pctTant9RCRLX}) {
    // 784 x 280 pixels at 15 twips a pixel: the drawings and the box border.
    p->Move(120, 120, 11760, 4200);
    p->SetBackColor(vbWhite);
    p->SetVisible(false);
    p->SetTabStop(false);  // a drawing: the keyboard has nothing to do there
  }
  const std::string applies = "Part type and conditions for which this model applies.";
  txtChart.Move(120, 4440, 5700, 330);
  txtChart.SetToolTipText(applies);
  txtChart.SetLocked(true);
  txtAdd.Move(5940, 4440, 5940, 330);
  txtAdd.SetToolTipText(applies);
  txtAdd.SetLocked(true);
  lstElem.Move(120, 4920, 2760, 2580);
  lstVal.Move(3000, 4920, 2760, 2580);

  Label5.SetCaption("File name will include:");
  Label5.Move(6000, 4920, 2880, 270);
  const std::pair<CheckBox*, std::pair<const char*, const char*>> boxes[] = {
      {&chkPN, {"Lunor PN", "Line reserved for LUNOR Part Number"}},
      {&chkFreq, {"Freq (Hz)", "Line reserved for Frequency (Hertz)"}},
      {&chkTemp, {"Temp (\xB0" "C)", "Line reserved for temperature (\xB0" "C)"}},
      {&chkBias, {"Bias (DCV)", "Line reserved for DC Bias voltage"}}};
  Single y = 5220;
  for (const auto& [box, texts] : boxes) {
    box->SetCaption(texts.first);
    box->SetToolTipText(texts.second);
    box->Move(6000, y, 2880, 300);
    box->SetValue(vbChecked);
    y += 330;
  }
  Design(cmdList, "&Output List", "Output the parameter listing from the model to an ASCII file.",
         9600, 4920, 2280, 420);
  cmdPrint.SetCaption("&Print This Form");
  cmdPrint.Move(9600, 5460, 2280, 420);
  cmdQuit.SetCaption("&Quit Model");
  cmdQuit.Move(9600, 6000, 2280, 420);
  lblVersion.SetToolTipText("Program version.");
  lblVersion.Move(6000, 7260, 5880, 270);
  lblVersion.SetAlignment(vbRightJustify);

  chkFreq.Click = [this] { chkFreq_Click(); };
  chkTemp.Click = [this] { chkTemp_Click(); };
  chkBias.Click = [this] { chkBias_Click(); };
  cmdList.Click = [this] { cmdList_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdQuit.Click = [this] { cmdQuit_Click(); };

  // As the window reads: the part and its conditions above the lists, the boxes beside them,
  // then the buttons.
  SetTabOrder({&txtChart, &txtAdd, &lstElem, &lstVal, &Label5, &chkPN, &chkFreq, &chkTemp,
               &chkBias, &cmdList, &cmdPrint, &cmdQuit});
}

void frmModelForm::Form_Load() {
  lblVersion.SetCaption("  " + VersionText + "  ");
  // The circuit drawings the build made; a drawing that is missing leaves its box empty.
  for (const bool electrolytic : {false, true}) {
    for (const int stages : {3, 5, 9}) {
      for (const bool rl : {false, true}) {
        for (const bool external : {false, true}) {
          const std::string key = ModelKey({electrolytic, external, rl, stages});
          const std::string path = AddBackslash(AppPath) + DrawingFile(key);
          if (PictureBox* box = PictureOf(key); box != nullptr && FileExists(path)) {
            box->SetPicture(LoadPicture(path));
          }
        }
      }
    }
  }
}

void frmModelForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == 27) cmdQuit.SetValue(true);
}

PictureBox* frmModelForm::PictureOf(const std::string& key) {
  const std::pair<const char*, PictureBox*> boxes[] = {
      {"RLC Cerm", &pctCerm},
      {"RLC CermX", &pctCermX},
      {"RLC Cerm3RL", &pctCerm3RL},
      {"RLC Cerm3RLX", &pctCerm3RLX},
      {"RLC Tant5RC", &pctTant},
      {"RLC Tant5RCX", &pctTantX},
      {"RLC Tant3RC", &pctTant3},
      {"RLC Tant3RCX", &pctTant3x},
      {"RLC Tant3RCRL", &pctTant3RCRL},
      {"RLC Tant9RC", &pctTant9},
      {"RLC Tant9RCX", &pctTant9X},
      {"RLC Tant5RCRL", &pctTant5RCRL},
      {"RLC Tant9RCRL", &pctTant9RCRL},
      {"RLC Tant3RCRLX", &pctTant3RCRLX},
      {"RLC Tant5RCRLX", &pctTant5RCRLX},
      {"RLC Tant9RCRLX", &pctTant9RCRLX}};
  for (const auto& [k, box] : boxes) {
    if (key == k) return box;
  }
  return nullptr;
}

std::string frmModelForm::DrawingFile(const std::string& key) {
  return "Dwg/Model_" + Mid(key, 5) + ".bmp";
}

// ---- File-name content boxes: they only record the user's choice in the defaults.

void frmModelForm::chkFreq_Click() {
  if (Loading) return;
  SaveNameBits = static_cast<Integer>(chkFreq.Value() == vbChecked ? SaveNameBits | 4
                                                                    : SaveNameBits & ~4);
}

void frmModelForm::chkTemp_Click() {
  if (Loading) return;
  SaveNameBits = static_cast<Integer>(chkTemp.Value() == vbChecked ? SaveNameBits | 8
                                                                    : SaveNameBits & ~8);
}

void frmModelForm::chkBias_Click() {
  if (Loading) return;
  SaveNameBits = static_cast<Integer>(chkBias.Value() == vbChecked ? SaveNameBits | 16
                                                                    : SaveNameBits & ~16);
}

void frmModelForm::cmdList_Click() {
  if (Like(CapType(PcSel).str(), "[CF]")) {
    ListCerm();
  } else {
    ListTant();
  }
  Hide();
}

void frmModelForm::cmdPrint_Click() {
  const Integer orientation = ThePrinter().Orientation();
  ThePrinter().SetOrientation(vbPRORLandscape);
  PrintForm();
  if (orientation != vbPRORLandscape) ThePrinter().SetOrientation(vbPRORPortrait);
  ThePrinter().EndDoc();
}

void frmModelForm::cmdQuit_Click() { Hide(); }

// ---- The save dialog

void frmModelForm::ListCerm() {
  PointSaveFolder(CerElemOrder, kCermOrder, CerSaveDir, true);
  if (frmSaveList().chkCond.Value() == vbChecked) {
    SaveNameBits = static_cast<Integer>(SaveNameBits | 28);
  }
  FillSaveList(CerElemOrder);
  CerSaveDir = frmSaveList().dirList.Path();
}

void frmModelForm::ListTant() {
  PointSaveFolder(TaElemOrder, kTantOrder, TaSaveDir, false);
  if (!NetListMode && frmSaveList().chkCond.Value() == vbChecked) {
    SaveNameBits = static_cast<Integer>(SaveNameBits | 28);
  }
  FillSaveList(TaElemOrder);
}

void frmModelForm::PointSaveFolder(std::string& order, const std::string& allLines,
                                   const std::string& saveDir, bool quietInRun) {
  frmSaveListForm& save = frmSaveList();
  save.txtOrig.SetText("");
  const Boolean before = Loading;
  if (NetListMode) {
    order = allLines;
    if (quietInRun) Loading = True;
    save.dirList.SetPath(OutFolder);
  } else if (saveDir.empty() || !FolderExists(saveDir)) {
    // A folder of the defaults that no longer exists is not offered.
    order = allLines;
    save.dirList.SetPath(AppPath);
  } else {
    Loading = True;
    save.dirList.SetPath(saveDir);
  }
  Loading = before;
}

void frmModelForm::FillSaveList(const std::string& order) {
  frmSaveListForm& save = frmSaveList();
  save.lstList.Clear();
  save.lstSource.Clear();
  // Pair n of the order string keeps (above 0) or drops ("00") line n. A line beyond the string
  // is kept: every element of the model reaches the file unless the user dropped it.
  for (Integer n = 1; n <= lstVal.ListCount(); ++n) {
    const std::string pair = Mid(order, 2 * n - 1, 2);
    if (pair.size() == 2 && Val(pair) <= 0) continue;
    save.lstSource.AddItem(lstElem.List(n - 1));
    save.lstList.AddItem(lstVal.List(n - 1));
  }
  save.lstSource.SetEnabled(true);
  save.lblList.SetCaption(
      "The file will store the elements in a file, with one element per line"
      " according to the list below.  Left column, tab, right column.");
  save.cmdSave.SetVisible(true);
  // Help is the dialog's while it is open, the model window's again once it has closed.
  std::optional<HelpPairKept> kept;
  if (!NetListMode) kept.emplace(frmGraph().mnuIndex);
  HelpID = save.HelpContextID();
  SetHelpItem(frmGraph().mnuIndex, "&Help on Save List");
  SetSaveName();
  if (NetListMode) {
    save.cmdSave.SetValue(true);
  } else {
    // Shown the first time, the dialog gives the keyboard to its first stop: the conformance
    // chosen. Later it keeps the control the person left it on.
    OptionButton& chosen = save.optConf(save.SelectedConformance());
    if (!save.ActiveControl() && chosen.CanFocus()) chosen.SetFocus();
    save.Show(vbModal);
  }
}

void frmModelForm::SetSaveName() {
  if (ModeNetLib) return;
  frmSaveListForm& save = frmSaveList();
  const SaveNameParts p = SaveNamePartsOfSelection();
  const bool cond = save.chkCond.Value() == vbChecked;
  const std::string condC = cond ? "_" + p.T + "C_" + p.B + "Vdc_" + p.F : "";
  const std::string condDeg = cond ? "_" + p.T + "\xB0" "C_" + p.B + "Vdc_" + p.F : "";
  const std::string condNoF = cond ? "_" + p.T + "\xB0" "C_" + p.B + "Vdc" : "";
  std::string name;
  switch (save.SelectedConformance()) {
    case frmSaveListForm::kAnsoft:
      ModeAnsoft = True;
      name = p.M + condC + ".CKT";
      break;
    case frmSaveListForm::kCadence:
      ModeCadence = True;
      name = LCase(p.M + condC);
      break;
    case frmSaveListForm::kMentor:
      ModeMentor = True;
      name = "Lunor_" + p.M + condC + ".SP";
      break;
    case frmSaveListForm::kSigrity:
      ModeSigrity = True;
      name = p.M + condC;
      break;
    case frmSaveListForm::kSimplis:
      ModeSimplis = True;
      name = p.M + condC;
      break;
    case frmSaveListForm::kNetListEnds:
    case frmSaveListForm::kNetListEnd:
    case frmSaveListForm::kNetListCir:
      ModeNetList = True;
      name = p.M + condDeg;
      break;
    // Opening the dialog changes nothing of the plot: a conformance left selected from an earlier
    // visit sets the S-parameter mode only once it is chosen again, or saved with.
    case frmSaveListForm::kSParamShunt:
      ModeSParam = True;
      name = p.M + condNoF;
      break;
    case frmSaveListForm::kSParamSeries:
      ModeSParam = True;
      name = p.M + condNoF + ".s2p";
      break;
    case frmSaveListForm::kTouchstone:
      ModeTouchstone = True;
      name = p.M + condNoF + ".z1p";
      break;
    default: {
      const char* types[] = {".TXT", ".CKT", "", ".PRN", ".DAT", ".CIR"};
      name = p.M + condDeg;
      for (Integer i = 0; i <= 5; ++i) {
        if (save.optType(i).Value()) name += types[i];
      }
      break;
    }
  }
  save.txtName.SetText(name);
}

frmModelForm& frmModel() { return TheForm<frmModelForm>(); }

}  // namespace lunor
