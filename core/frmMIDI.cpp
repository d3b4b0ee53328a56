/*
 * Connects the frame's menu entries to handlers, which open other windows modally or call the help
 * routines. A handler that opens a window first puts a HelpPairKept on the graph's help item, then
 * sets HelpID and that item's caption for the window about to show. The defaults handler also
 * copies the current settings into the form's controls before it opens. Help starts when the frame
 * loads and stops when it unloads.
 */
#include "core/frmMIDI.h"

#include "core/ContextIDs.h"
#include "core/SpiceMain.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "graph/frmGraph.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The points-per-decade list entry of a setting; -1 for a value the list does not offer.
Integer PtsDecadeEntry(Integer pts) {
  // The order must match the form's list, because the index found goes straight to SetListIndex:
  // 25 gives 2, while 30 gives -1 and selects nothing.
  static constexpr Integer kEntries[] = {100, 50, 25, 20, 10};
  for (Integer i = 0; i <= 4; ++i) {
    if (kEntries[i] == pts) return i;
  }
  return -1;
}

Integer Checked(bool on) { return on ? vbChecked : vbUnchecked; }

}  // namespace

frmMIDIForm::frmMIDIForm() : MDIForm("frmMIDI") {
  SetCaption("LUNOR Electronics Corp. SPICE Simulation");
  SetClientSize(12000, 8400);
  SetStartUpPosition(2);

  mnuDefaults.SetCaption("Defaults");
  mnuRevDef.SetCaption("Review Defaults");
  mnuHelp.SetCaption("Help (F1)");
  mnuContext.SetCaption("&Contents, Index");
  mnuAbout.SetCaption("About &SPICE");
  mnuHist.SetCaption("&Revision History");
  mnuKeyboard.SetCaption("&Keyboard Shortcut Codes");
  mnuSep.SetCaption("-");
  mnuIndex.SetCaption("&Help on Form");
  mnuIndex.SetShortcut(vbKeyF1);

  mnuRevDef.Click = [this] { mnuRevDef_Click(); };
  mnuContext.Click = [this] { mnuContext_Click(); };
  mnuAbout.Click = [this] { mnuAbout_Click(); };
  mnuHist.Click = [this] { mnuHist_Click(); };
  mnuKeyboard.Click = [this] { mnuKeyboard_Click(); };
  mnuIndex.Click = [this] { mnuIndex_Click(); };
}

// The platform's windows carry no handle of their own; the help calls do not need one.
void frmMIDIForm::MDIForm_Load() { InitHelp(0); }

// Help has to be closed first, since End terminates the program.
void frmMIDIForm::MDIForm_Unload(Integer& /*Cancel*/) {
  QuitHelp();
  End();
}

// HelpID is read at the click, so the topic is that of whichever window set it last.
void frmMIDIForm::mnuIndex_Click() { ShowHelpTopic(HelpID); }

void frmMIDIForm::mnuContext_Click() { ShowHelpContents(); }

// The About box, the documents and the defaults form show their own help while they are open;
// once they close, help is the window's in front again.
void frmMIDIForm::mnuAbout_Click() {
  // Must be created before HelpID and the menu caption change, and lives until the modal Show has
  // returned.
  HelpPairKept kept(frmGraph().mnuIndex);
  frmAboutForm& about = frmAbout();
  HelpID = about.HelpContextID();
  SetHelpItem(frmGraph().mnuIndex, "&Help on About");
  about.Show(vbModal);
}

void frmMIDIForm::ShowDocument(const std::string& caption, const std::string& fileName) {
  HelpPairKept kept(frmGraph().mnuIndex);
  frmExplainForm& explain = frmExplain();
  explain.SetCaption(caption);
  try {
    // Loading comes before the button, check box and help are changed, so a missing document
    // leaves those as they were. The caption has already been replaced by then.
    explain.rtbText.LoadFile(AppPath + "Rtf/" + fileName);
  } catch (const Error&) {
    MsgBox("The document [Rtf\\" + fileName + "] was not found in the program folder.",
           vbExclamation, "Document missing");
    return;
  }
  explain.cmdButton.SetCaption("Return");
  explain.chkDoNot.SetVisible(false);
  HelpID = 10000;
  SetHelpItem(frmGraph().mnuIndex, "&Help About...");
  explain.rtbText.SetLocked(true);
  explain.Show(vbModal);
}

void frmMIDIForm::mnuHist_Click() {
  ShowDocument("Revision history for LUNOR Spice", "Revision.RTF");
}

void frmMIDIForm::mnuKeyboard_Click() {
  ShowDocument("Key Code Commands for LUNOR Spice", "KeyCodes.RTF");
}

void frmMIDIForm::mnuRevDef_Click() {
  HelpPairKept kept(frmGraph().mnuIndex);
  frmDefForm& def = frmDef();
  HelpID = def.HelpContextID();
  SetHelpItem(frmGraph().mnuIndex, "&Help on Defaults");
  LoadingOn();

  // Without the clearing, a second visit to a form still loaded would add the four entries again.
  // Their order is the meaning of SkipChoose, 0 to 3.
  def.cmbChoose.Clear();
  def.cmbChoose.AddItem("Do NOT Skip Choose Capacitor");
  def.cmbChoose.AddItem("Skip Choose - Go Immediately to Ceramics");
  def.cmbChoose.AddItem("Skip Choose - Go Immediately to Alum/Tantalums");
  def.cmbChoose.AddItem("Skip Choose - Go Immediately to Films");
  // A value the list does not offer (an edited defaults file) selects nothing.
  def.cmbChoose.SetListIndex(SkipChoose >= 0 && SkipChoose <= 3 ? SkipChoose : -1);

  // Inverted: the box is ticked when the warning is switched off.
  def.chkQov.SetValue(Checked(ShowRmsWarn == False));
  def.ckPlotHorz.SetValue(Checked(PrintLandscape != False));
  def.lstPtsDecade.SetListIndex(PtsDecadeEntry(PtsPerDecade));
  def.chkKeep.SetValue(Checked(KeepPN != False));
  // Bit k of the mask belongs to check box k, so a mask of 5 ticks boxes 0 and 2.
  for (Integer k = 0; k <= 3; ++k) def.chkType(k).SetValue(Checked((LibTypeMask >> k) & 1));
  // Both boxes come from the one setting, so exactly one of them starts ticked.
  def.chkSeries.SetValue(Checked(SeriesMode != False));
  def.chkShunt.SetValue(Checked(SeriesMode == False));
  def.cmdSave.SetVisible(false);
  def.shpSave.SetVisible(false);

  // Has to precede the modal Show, which returns only when the form closes.
  LoadingOff();
  def.Show(vbModal);
}

frmMIDIForm& frmMIDI() { return TheForm<frmMIDIForm>(); }

}  // namespace lunor
