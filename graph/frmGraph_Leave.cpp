// The graph window's file, window and help commands: the ways back to the part windows, the
// explanation documents, the help topics, the About box, the temperature and bias notes, and
// the sample order form.
#include <algorithm>
#include <string>
#include <typeinfo>

#include "asciiexport/frmAscii.h"
#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmAbout.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "graph/frmOrder.h"
#include "models/Spice_Impedance_Calc.h"
#include "modelview/frmParm.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

// Shows a document of the program's Rtf folder in the information window, modally; a missing
// document is told and the program goes on.
bool ShowExplanation(const std::string& caption, const std::string& fileName,
                     const std::string& buttonCaption) {
  frmExplainForm& explain = frmExplain();
  if (!caption.empty()) explain.SetCaption(caption);
  try {
    explain.rtbText.LoadFile(AddBackslash(AppPath) + "Rtf/" + fileName);
  } catch (const Error&) {
    MsgBox("The document [Rtf\\" + fileName + "] was not found in the program folder.",
           vbExclamation, "Document missing");
    return false;
  }
  explain.chkDoNot.SetVisible(false);
  if (!buttonCaption.empty()) explain.cmdButton.SetCaption(buttonCaption);
  explain.rtbText.SetLocked(true);
  explain.Refresh();
  explain.Show(vbModal);
  return true;
}

void SetMainHelp(const std::string& caption, Long id) {
  HelpID = id;
  SetHelpItem(frmMIDI().mnuIndex, caption);
}

}  // namespace

// ---- Leaving for the part windows -------------------------------------------------------------

void frmGraphForm::LeaveGraph() {
  LockReadOut(false);
  LeaveRipplePlots();
  StepAside();
}

frmGraphForm::DrawnSettings frmGraphForm::SettingsInForce() {
  return {Z0, SeriesMode, PtsPerDecade, GridMask};
}

void frmGraphForm::StepAside() {
  CloseWindowsBeside();
  drawnAt_ = SettingsInForce();
  Hide();
}

// The windows the graph opens beside its plot without waiting for them (the parameter editor,
// the export window) go when the plot goes, taking nothing: an edit not taken by OK, or an
// export not written, would land on whatever plot stands when the graph comes back. The
// editor's boxes left on the way were read into the slot; it gets back the values its curves
// were drawn with.
void frmGraphForm::CloseWindowsBeside() {
  if (Form* found = FindForm(typeid(frmParmForm)); found && found->Visible()) {
    auto& parm = static_cast<frmParmForm&>(*found);
    parm.GiveBackDrawnValues();
    parm.Hide();
  }
  if (Form* ascii = FindForm(typeid(frmAsciiForm)); ascii && ascii->Visible()) {
    static_cast<frmAsciiForm*>(ascii)->AsciiCancel_Click();
  }
}

void frmGraphForm::ComeBack() {
  if (!(drawnAt_ == SettingsInForce())) RedrawAtSettings();
  Show();
}

void frmGraphForm::RedrawAtSettings() {
  const Boolean justSet = PartJustSet;
  RecalculateAndRedraw(true, false);
  RefreshReadOut();
  PartJustSet = justSet;
  ShowPlotInMenus();
}

void frmGraphForm::mnuStartOver_Click() {
  LeaveGraph();
  // A new plot compares nothing yet: every slot one piece, the combined curve switched on again
  // when wanted.
  StartAtOnePieceUncombined();
  PieceCount = 1;
  Fstart = 0;
  Pc = 1;
  PcSel = 1;
  FamilyMask = 0;
  Fstop = 0;
  ChosenFstart = 0;
  ChosenFstop = 0;
  MultiPlotMode = 0;
  BiasAdjusted = False;  // a new plot has lowered no bias yet
  TRise = 20;
  FilmRiseInForce = False;
  // The part windows place whatever is picked.
  BeginNewPlot();
  if (Form* cerm = FindForm(typeid(frmCermCVDForm)); cerm && cerm->Visible()) cerm->Hide();
  frmMIDI().Show();
  frmCapTypeForm& chooser = frmCapType();
  chooser.Show();
  chooser.SetCaption("Choose Type");
  SetMainHelp("&Help on Choose", chooser.HelpContextID());
}

void frmGraphForm::mnuRunAnother_Click() {
  LeaveGraph();
  KeepPlotForAnotherChoice();
  frmMIDI().Show();
  frmCapTypeForm& chooser = frmCapType();
  chooser.Show();
  // The chooser may still stand behind the graph, as part numbers typed into it leave it, with
  // the caption of an Add Plot before: the part picked now is no added plot.
  chooser.CaptionForNextPart();
  SetMainHelp("&Help on Choose", chooser.HelpContextID());
}

// Reopens the selection window of the family of slot Pc, whatever the caption says.
void frmGraphForm::mnuRunSame_Click() {
  LeaveGraph();
  KeepPlotForAnotherChoice();
  const Integer slot = PartWindowSlot();
  const std::string family = vb::Left(CapType(slot).str(), 1);
  Form* shown = nullptr;
  std::string help;
  if (Like(family, "[JW]")) {
    shown = &frmTantCase();
    help = "&Help on Tantalum";
  } else if (family == "F") {
    shown = &frmFilm();
    help = "&Help on Film";
  } else {
    shown = &frmCermCVD();
    help = "&Help on Ceramic";
  }
  frmMIDI().Show();
  ShowPartWindow(*shown);
  SetMainHelp(help, shown->HelpContextID());
}

// ---- Documents and help -----------------------------------------------------------------------

// The explanation documents and the About box show their own help while they are open; once
// they close, help is the graph's again, as it was before they opened.

// The explanation window keeps the caption it was last given: this document names its own.
void frmGraphForm::mnuCopyImage_Click() {
  HelpPairKept kept(mnuIndex);
  ShowExplanation("Copying and Printing the Graph", "PrntScrn.RTF", "Return to Graph");
}

void frmGraphForm::mnuEslExplain_Click() {
  HelpPairKept kept(mnuIndex);
  HelpID = 9300;
  SetHelpItem(mnuIndex, "&Help on ESL");
  ShowExplanation("ESL Explanation", "ESL_Exp.rtf", "");
}

void frmGraphForm::mnuShortCut_Click() { ShowExplanation("Shortcut Keys", "KeyCodes.rtf", ""); }

void frmGraphForm::mnuSpice_Click() {
  HelpPairKept kept(mnuIndex);
  HelpID = 10010;
  SetHelpItem(mnuIndex, "&Help on SPICE");
  ShowExplanation("SPICE Explanation", "Spice.rtf", "");
}

void frmGraphForm::mnuProgram_Click() {
  HelpPairKept kept(mnuIndex);
  frmAboutForm& about = frmAbout();
  HelpID = about.HelpContextID();
  SetHelpItem(mnuIndex, "&Help on About");
  about.Show(vbModal);
}

void frmGraphForm::mnuContents_Click() { ShowHelpContents(); }
void frmGraphForm::mnuZ_Click() { ShowHelpTopic(2030); }
void frmGraphForm::mnuL_Click() { ShowHelpTopic(2040); }
void frmGraphForm::mnuI_Click() { ShowHelpTopic(2050); }
// The item is chosen, or F1 pressed, on the graph: the graph has the keyboard, and help is its
// own, also when the window system did not tell it so (a window it opened did not take the
// keyboard from it).
void frmGraphForm::mnuIndex_Click() {
  helpLoan_.GiveBack();
  ShowHelpTopic(HelpID);
}

// The graph has the keyboard again: its help item names the graph's help again, whichever way a
// window it opened was left.
void frmGraphForm::Form_Activate() { helpLoan_.GiveBack(); }

// ---- Notes ------------------------------------------------------------------------------------

void frmGraphForm::mnuTempNote_Click() {
  const std::string family = vb::Left(CapType(Pc).str(), 1);
  if (family == "W") {
    MsgBox("Normal application temperature is from " + CStr(TempRangeLo) + "\xB0" "C through +" +
               CStr(MaxTemp(Pc)) + "\xB0" "C.\r\nFrom 85\xB0 to 125\xB0,a voltage derating is "
               "applied to the\r\ncapacitor. Beyond 125\xB0" "C, the results are unpredictable "
               "and untested.",
           vbOKOnly, "Tantalum Temp Note :");
    return;
  }
  MsgBox("Normal application temperature is from " + CStr(TempRangeLo) + "\xB0" "C\r\nthrough +" +
             CStr(TempRangeHi) + "\xB0" "C.  Beyond this range, the\r\n"
             "results are unpredictable and untested.",
         vbOKOnly, family == "J" ? "Tantalum/Aluminum Temp Note :" : "Ceramic Temp Note :");
}

// The derating above 85 °C applies to tantalum and aluminium parts only; the bias of those
// above their limit is lowered to it and the curves are recalculated to the bias shown.
void frmGraphForm::mnuBiasNote_Click() {
  Integer noted = Pc;
  if (!Like(vb::Left(CapType(noted).str(), 1), "[JW]")) {
    for (Integer s = 1; s <= PieceCount; ++s) {
      if (Like(vb::Left(CapType(s).str(), 1), "[JW]")) {
        noted = s;
        break;
      }
    }
  }
  const auto limitOf = [](Integer s) {
    const Single V = RatedV(s);
    // No bias below zero: past about 206 degC the line would give a negative one.
    return std::max<Single>(0, static_cast<Single>(V - ((TempC(s) - 85) / 40.0) * 0.33 * V));
  };
  const std::string head = "From 85\xB0" "C, a derating of voltage is required, to 67% at 125\xB0" "C.";
  if (!Like(vb::Left(CapType(noted).str(), 1), "[JW]")) {
    MsgBox(head + "\r\nNo tantalum or aluminium part is plotted: no bias was changed.", vbOKOnly,
           "Tantalum Bias Note");
    Pc = PcSel;
    return;
  }
  const Single L = limitOf(noted);
  const std::string note = head + "\r\nAt " + CStr(TempC(noted)) +
                           "\xB0" "C, Rated Voltage is adjusted down to " + Format(L, "###.#") +
                           " VDC.";
  bool lowered = false;
  for (Integer s = 1; s <= PieceCount; ++s) {
    if (!Like(vb::Left(CapType(s).str(), 1), "[JW]")) continue;
    const Single limit = limitOf(s);
    if (BiasV(s) > limit) {
      BiasV(s) = limit;
      lowered = true;
    }
  }
  Pc = PcSel;
  if (!lowered) return;
  BiasAdjusted = True;
  PartJustSet = False;
  MsgBox(note + "Since the applied bias is above this limit, it was adjusted down to this limit.",
         vbOKOnly, "Tantalum Bias Note");
  CondChanged = False;
  CalculateAllPieces();
  RedrawGraph();
  RefreshReadOut();
}

// ---- Sample order -----------------------------------------------------------------------------

void frmGraphForm::OpenSampleOrder() {
  const bool fresh = FindForm(typeid(frmOrderForm)) == nullptr;
  frmOrderForm& order = frmOrder();  // a fresh form builds its content as it loads
  if (!fresh && !order.CreateURL()) return;
  if (fresh && !order.rtbURL.Visible()) return;
  order.Show(vbModal);
}

}  // namespace lunor
