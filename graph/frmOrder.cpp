/*
 * Builds the web address of a sample request from the part in slot PcSel and shows it with a list
 * of quantities. Form_Load and each click in the list run CreateURL, which finds the part's
 * family, refills the list if needed and writes the address again. Two fields carry state between
 * those runs: quantity_, the chosen amount, and lastList_, the quantities now in the list. The
 * global Loading keeps the refill from setting off the click handler.
 */
#include "graph/frmOrder.h"

#include <cctype>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "models/Spice_Subs.h"
#include "platform/host/Host.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The quantities are a comma-separated list in ascending order. CreateURL relies on that order
// when it takes the first value above a part's own count as the sign that the count is not in the
// list.
struct OrderFamily {
  std::string typeWord;
  std::string family;  // already in its address form
  std::string quantities;
};

// What the part in the slot is ordered as; an empty quantity list means it cannot be sampled.
OrderFamily FamilyOf(Integer slot, const std::string& modelName) {
  // The first match wins, so the narrower patterns stand before the general ones: a type W part
  // whose number starts with W839 gets 1,2,3,5 and not the 5,10,15,20 of the other tantalum parts.
  // A C1632 number is likewise settled before the model name is looked at.
  const std::string type = CapType(slot).str();
  const std::string pn = PN(slot);
  if (Like(type, "[CM]")) {
    if (Like(pn, "C1632*")) return {"ceramic", "Ceramic%20Chip%20Array", "20,40,50,80,100"};
    if (Like(modelName, "Q9*")) return {"ceramic", "", ""};
    return {"ceramic", "Ceramic%20Surface%20Mount", "10,20,30,40,50"};
  }
  if (Like(type, "[JW]")) {
    if (Like(pn, "J*")) return {"aluminum", "Aluminum%20Surface%20Mount", "5,10,15,20"};
    if (Like(pn, "W839*")) return {"tantalum", "Tantalum%20Surface%20Mount", "1,2,3,5"};
    return {"tantalum", "Tantalum%20Surface%20Mount", "5,10,15,20"};
  }
  if (type == "F") {
    if (Like(pn, "UEK718*")) return {"paper", "Paper", "1,2,3,5"};
    return {"film", "Film", "1,2,3,5"};
  }
  return {"", "", ""};
}

// The model name of a part number, cleaned on a copy: the slot keeps its own part number. The
// count of pieces in parallel ("[n]") is the quantity's business, not the part's.
std::string CleanedName(const std::string& pn) {
  // Without a '[' find gives npos and substr keeps the whole text; "ABC[4]" becomes "ABC".
  std::string copy = pn.substr(0, pn.find('['));
  Boolean stripAuto = True;
  Boolean stripCode = True;
  Boolean blanks = False;
  return MakeModelName(copy, stripAuto, stripCode, blanks);
}

bool PlainEndpoint(const std::string& text) {
  std::string rest;
  if (text.rfind("https://", 0) == 0) {
    rest = text.substr(8);
  } else if (text.rfind("http://", 0) == 0) {
    rest = text.substr(7);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  for (char c : rest) {
    // isalnum is undefined for negative values, which a plain char above 127 can have.
    const auto u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '.' || c == '-' || c == ':')) return false;
  }
  return true;
}

}  // namespace

std::string SampleOrderEndpoint() {
  std::string configured = GetSetting("SampleOrder", "Endpoint", kDefaultSampleEndpoint);
  while (!configured.empty() && configured.back() == '/') configured.pop_back();
  return PlainEndpoint(configured) ? configured : std::string(kDefaultSampleEndpoint);
}

std::string PercentEncoded(const std::string& programText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The encoding works on UTF-8 bytes, so one character outside ASCII gives several escapes. A
  // space, byte 0x20, splits into the digits 2 and 0 and becomes "%20".
  for (char c : ToUtf8(programText)) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

frmOrderForm::frmOrderForm() : Form("frmOrder") {
  SetCaption("Sample Order Form");
  SetClientSize(7200, 4560);
  SetHelpContextID(2180);
  SetStartUpPosition(2);
  SetKeyPreview(true);

  Design(Label1, "Part Type :", "", 120, 180, 1080, 300);
  txtPN.Move(1260, 120, 3600, 315);
  txtPN.SetLocked(true);
  Frame1.SetCaption(" To order samples ");
  Frame1.Move(120, 600, 6960, 1080);
  lblInst.Move(120, 240, 6720, 780);
  lblInst.SetWordWrap(true);
  Design(lblSample, "Samples Required", "", 5040, 180, 1920, 300);
  lblSample.Move(5040, 1800, 1920, 300);
  lstSample.Move(5040, 2100, 1920, 1200);
  Design(lblURL, "Click on the following URL and copy to address bar in your web explorer.", "",
         120, 1800, 4800, 480);
  lblURL.SetWordWrap(true);
  rtbURL.Move(120, 2340, 4800, 1440);
  rtbURL.SetToolTipText("The address of the sample request: select it (Ctrl+A), copy it (Ctrl+C) "
                        "and open it in your web browser. Clicking it opens nothing.");
  rtbURL.SetLocked(true);
  Design(cmdExit, "E&xit Order Form", "", 5040, 3840, 1920, 420);

  lstSample.Click = [this] { lstSample_Click(); };
  cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmOrderForm::Form_Load() {
  // On false the form is already hidden, and the list may still hold another part's quantities, so
  // nothing is selected.
  if (!CreateURL()) return;
  if (lstSample.ListCount() > 0) lstSample.SetListIndex(0);
  if (lstSample.ListCount() > 0) quantity_ = static_cast<Integer>(Val(lstSample.List(0)));
}

bool frmOrderForm::CreateURL() {
  const Integer slot = PcSel;
  const std::string pn = PN(slot);
  txtPN.SetText(pn);
  const std::string cleaned = CleanedName(pn);
  const OrderFamily f = FamilyOf(slot, cleaned);
  const bool available = !f.quantities.empty();
  lblSample.SetVisible(available);
  lstSample.SetVisible(available);
  rtbURL.SetVisible(available);

  std::string capText = FormatCapPF(CapPF(slot));
  // NextWord takes the number off the front of capText and leaves the rest, so the unit can be
  // read only after this call.
  const std::string capNumber = NextWord(capText, True);
  const std::string capUnit = capText;
  std::string letter;
  const std::string tolerance =
      ToleranceFromPN(pn, letter, static_cast<Single>(Val(capNumber)));

  // Leaving here keeps quantity_, lastList_ and the old address text as they were; the controls
  // showing them are already invisible.
  if (!available) {
    MsgBox("This part type is not avalable for sampling.  Contact local LUNOR representative.",
           vbOKOnly, "Cannot order these!");
    Hide();
    return false;
  }

  Integer m = 0;
  const std::string::size_type mark = pn.find('[');
  // The part's own count is read only while no quantity has been chosen. Val stops at the closing
  // bracket, so "[12]" gives 12.
  if (quantity_ == 0 && mark != std::string::npos) {
    m = static_cast<Integer>(Val(pn.substr(mark + 1)));
  }
  // A click in the list arrives here with the same quantities. Refilling then would clear the list
  // under the user and replace the quantity just picked.
  if (f.quantities != lastList_) {
    lastList_ = f.quantities;
    // SetListIndex below could otherwise run lstSample_Click, which would enter CreateURL again
    // with the list half built.
    LoadingOn();
    lstSample.Clear();
    std::string items = f.quantities;
    Integer selected = -1;
    // Keeps m from being entered twice. With m = 12 and 5,10,15,20 the value 15 adds it, and 20
    // must not add it again.
    bool placed = false;
    while (!items.empty()) {
      const std::string item = PopCommaField(items, True);
      const auto value = static_cast<Integer>(Val(item));
      lstSample.AddItem(item);
      if (value == m) {
        selected = static_cast<Integer>(lstSample.ListCount() - 1);
        placed = true;
      } else if (m > 0 && !placed && value > m) {
        lstSample.AddItem(CStr(m));
        selected = static_cast<Integer>(lstSample.ListCount() - 1);
        placed = true;
      }
    }
    // No entry matched when m is 0 or above the last value, so the first one is taken.
    if (selected < 0) selected = 0;
    lstSample.SetListIndex(selected);
    // The click handler is silenced here, so the quantity has to be stored directly.
    quantity_ = static_cast<Integer>(Val(lstSample.List(selected)));
    LoadingOff();
  }

  modelName_ = cleaned;
  lblInst.SetCaption(
      "To order samples from LUNOR, you will utilize [myLunor] connection on the web.  Because "
      "this site requires a LOGIN name and password, it will require you to register if you "
      "have not previously registered.");
  const std::string part = CleanedName(modelName_);
  // The family and type word are literals already fit for an address; encoding
  // "Ceramic%20Chip%20Array" again would turn each "%20" into "%2520". Values taken from the part
  // are encoded, so a tolerance of "10%" appears as "10%25".
  const std::string address =
      SampleOrderEndpoint() + "/lunor/web/homepage/rwsm7.nsf/faWebRequest?" +
      "OpenForm&RequestType=Sample-Spice&part=" + PercentEncoded(part) +
      "&desc=Capacitor,%20" + f.typeWord + ",%20" + PercentEncoded(capNumber) + "%20" +
      PercentEncoded(capUnit) + ",%20" + PercentEncoded(tolerance + "%") + "%20Tol&family=" +
      f.family + "&qty=" + CStr(quantity_);
  rtbURL.SetText(address);
  lblURL.SetCaption("Click on the following URL and copy to address bar in your web explorer.");
  return true;
}

void frmOrderForm::lstSample_Click() {
  if (Loading) return;
  // The quantity must be stored first, because CreateURL writes quantity_ into the address.
  quantity_ = static_cast<Integer>(Val(lstSample.List(lstSample.ListIndex())));
  CreateURL();
}

// Hiding resets neither quantity_ nor lastList_, so a later CreateURL on this object starts from
// them.
void frmOrderForm::cmdExit_Click() { Hide(); }

void frmOrderForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyEscape) Hide();
}

frmOrderForm& frmOrder() { return TheForm<frmOrderForm>(); }

}  // namespace lunor
