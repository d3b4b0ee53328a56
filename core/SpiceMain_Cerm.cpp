// The ceramic data files: the capacitance list of the ceramic selection window and the
// recognition of a ceramic part number without the user.
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/CermStyle.h"
#include "core/DataFiles.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCermCVD.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

bool ExportRequested() { return AsciiMode || NetListMode || TouchstoneMode; }

// The data file of a style and dielectric ("" when the style's group has none for it). The
// leadframe styles add the legend of their chip-count codes to extra.
std::string CermDataFile(Integer styleIdx, const std::string& style, Integer bodyIdx,
                         std::string& extra) {
  auto pick = [bodyIdx](std::initializer_list<const char*> files) -> std::string {
    if (bodyIdx < 0 || bodyIdx >= static_cast<Integer>(files.size())) return "";
    return files.begin()[bodyIdx];
  };
  if (styleIdx >= 49) return pick({"Data21.Dat", "Data22.Dat"});
  if (styleIdx >= 46) {
    extra = "*R1C = 1 Chip" + kCrLf + "*R2C = 2 Chip Stack";
    return "Data17.Dat";
  }
  if (styleIdx >= 30) return pick({"Data13.Dat", "Data14.Dat"});

  static const char* const kCommercial[] = {"C0201", "C0402", "C0603", "C0805", "C1206", "C1632",
                                            "C1210", "C1812", "C1825", "C2220", "C2225", "IDC06",
                                            "IDC05", "IDC03", "CA052", "CA064"};
  for (const char* code : kCommercial) {
    if (style == code) {
      return pick({"Data2.Dat", "Data3.Dat", "Data4.Dat", "Data5.Dat", "Data0.Dat", "Data15.Dat",
                   "Data16.Dat"});
    }
  }
  if (style == "CDR0") return pick({"Data6.Dat", "Data7.Dat"});
  if (Like(style, "CDR3[1-5]")) return pick({"Data8.Dat", "Data9.Dat"});
  if (Like(style, "Q9x_[1-6]0")) return pick({"Data10.Dat", "Data11.Dat", "Data12.Dat"});
  return "";
}

// How the records of one style are found and which of them are listed.
enum class Branch { Military, Stacked, Leadframe, General };

// A fixed-length field without its leading and trailing blanks (as Trim gives it), uncopied:
// every record of a data file is tested until its style is passed.
template <class Field>
std::string_view TrimmedField(const Field& field) {
  const std::string_view s(field.data(), field.size());
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

struct ListRule {
  ListRule(Branch b, const std::string& partNumber) : branch(b), pn(partNumber) {
    if (branch == Branch::Stacked) pattern = Left(pn, 2) + "??" + Mid(pn, 5, 2) + "*";
    if (branch == Branch::Leadframe) pattern = "C####C###??" + Mid(pn, 12, 3) + "*";
  }

  Branch branch;
  std::string pn;       // PN(Pc): the style code the records are keyed by
  std::string pattern;  // the key pattern of the stacked and leadframe styles

  bool KeyMatches(const CermDataRecord& r) const {
    switch (branch) {
      case Branch::Military:
        return TrimmedField(r.PNKey) == pn;
      case Branch::Stacked:
        return Like(r.PNKey.str(), pattern);
      case Branch::Leadframe:
        return Like(r.PartType.str(), pattern);
      case Branch::General:
        return TrimmedField(r.PNKey) == std::string_view(pn).substr(0, 5);
    }
    return false;
  }
  // The record that starts the list.
  bool StartsList(const CermDataRecord& r) const {
    if (branch == Branch::General && StyleIdx < 26) return r.RatedVolts >= RatedV(Pc);
    return r.RatedVolts == RatedV(Pc);
  }
  // A record of the style that goes into the list.
  bool Listed(const CermDataRecord& r) const {
    switch (branch) {
      case Branch::Military:
      case Branch::Stacked:
        return r.RatedVolts <= RatedV(Pc);
      case Branch::Leadframe:
        return r.RatedVolts == RatedV(Pc);
      case Branch::General:
        return StyleIdx < 30 ? r.RatedVolts >= RatedV(Pc) : r.RatedVolts == RatedV(Pc);
    }
    return false;
  }
};

Branch BranchOf(const std::string& pn) {
  if (Left(pn, 3) == "CDR") return Branch::Military;
  if (Like(Left(pn, 3), "Q9*")) return Branch::Stacked;
  if (FilePath == "Data17.Dat") return Branch::Leadframe;
  return Branch::General;
}

std::string Found(bool found) { return found ? " found." : " NOT found."; }

// Tells the user the list could not be filled. A batch run gives up quietly; a command-line
// export says what was missing and ends; a request that writes nothing says it and goes on.
void ReportListFailure(const std::string& path, bool styleFound, bool voltFound, bool fileExists,
                       bool general) {
  frmCermCVDForm& window = frmCermCVD();
  const std::string what = "Style and capacitance not found in: " + path + "." + kCrLf +
                           "1. Style match" + Found(styleFound) + kCrLf +
                           "2. Style+Voltage match" + Found(voltFound) + kCrLf +
                           (fileExists ? "3. Data file exists." : "3. Data file does NOT exist.") +
                           kCrLf + "There is an error in the data file or in the" + kCrLf +
                           "part number. (" + PN(PcSel) + ")";
  if (BatchMode) {
    if (ExportRequested() && !HasBit(MultiPlotMode, kBatchDriven)) {
      MsgBox(what, vbOKOnly, "Contact Lunor");
      QuitProgram();
    }
    if (RequestSaysWhyAndGoesOn()) MsgBox(what, vbOKOnly, "Contact Lunor");
    BatchMode = False;
    return;
  }
  if (general) window.lstCapList.Clear();
  MsgBox(what + kCrLf +
             "With the data file present, please contact LUNOR Applications Engineering" +
             kCrLf + "at spice.support@lunor.example" + kCrLf +
             "Program will go back to Choose Type",
         vbOKOnly, "Contact Lunor");
  window.ListLoadFailed = True;
}

}  // namespace

void LoadCermList() {
  frmCermCVDForm& window = frmCermCVD();
  window.ListLoadFailed = False;
  ++window.ListLoads;

  std::string style = Trim(window.CerStyleBut(StyleIdx).Caption());
  if (Left(style, 4) == "CDR0") style = "CDR0";
  std::string extra;
  FilePath = CermDataFile(StyleIdx, style, BodyIdx, extra);
  const std::string path = AddBackslash(AppPath) + FilePath;
  const ListRule rule(BranchOf(PN(Pc)), PN(Pc));
  const bool general = rule.branch == Branch::General;

  // A style without a data file for this dielectric lists nothing, as an empty file would. A
  // missing file is not created.
  const bool fileExists = !FilePath.empty() && FileExists(path);
  if (!fileExists) {
    ReportListFailure(path, false, false, false, general);
    return;
  }

  RecordFile file(path, static_cast<Long>(RecordSize<CermDataRecord>()));
  if (!DataFileIsWhole(file)) {
    if (general) window.lstCapList.Clear();
    window.ListLoadFailed = True;
    BatchMode = False;
    return;
  }
  // A record of the style whose rating or capacitance code is damaged cannot be compared with
  // the part asked for: it is reported (once per list) and left out, so that no other record
  // of the style stands in for it without a word.
  bool damageTold = false;
  auto comparable = [&](const CermDataRecord& r) {
    const std::string problem = ListingValuesProblem(r);
    if (problem.empty()) return true;
    if (!damageTold) {
      damageTold = true;
      RecordValuesUsable(FilePath, RecordOf(Trim(r.PartType.str())), problem);
    }
    return false;
  };
  bool styleFound = false;
  Long n = 1;
  for (;; ++n) {
    file.Get(n, CerRec);
    if (file.AtEnd()) {
      ReportListFailure(path, styleFound, false, true, general);
      return;
    }
    if (!rule.KeyMatches(CerRec)) continue;
    styleFound = true;
    if (comparable(CerRec) && rule.StartsList(CerRec)) break;
  }

  window.lstCapList.Clear();
  ListEntryCount = 0;
  // Voltage button 10 is the 250 V one, where the tip-and-ring parts are.
  MarkerBits = general && BitIsSet(VoltMask, 10) ? kMarkTipRing : 0;
  // The capacitance shown for a code, worked out once per code of the list (a list repeats its
  // codes for each voltage and dielectric).
  std::unordered_map<Integer, std::string> capTexts;
  auto capText = [&capTexts](Integer code) -> const std::string& {
    auto [it, added] = capTexts.try_emplace(code);
    if (added) it->second = FormatCapFromPN(CStr(code));
    return it->second;
  };
  for (; !file.AtEnd() && rule.KeyMatches(CerRec); file.Get(++n, CerRec)) {
    if (!comparable(CerRec) || !rule.Listed(CerRec)) continue;
    const Long i = ListEntryCount;
    CerList.ReDimPreserve(i);
    CerList(i) = CerRec;
    const std::string trimmedType = Trim(CerRec.PartType.str());
    const std::string partType = general ? trimmedType : CerRec.PartType.str();
    window.lstCapList.AddItem(capText(CerRec.CapCodeNum) + " - " + partType);
    FlagListMarkers(trimmedType);
    ++ListEntryCount;
  }

  if (general && BatchMode) return;
  window.txtLst.SetText(MarkerLegend(extra));
  window.txtLst.SetVisible(MarkerBits > 0);
  window.HighlightPlotted();
}

namespace {

// How the recognition gives up on a part number: a command-line export says why and ends, a
// request that writes nothing says why and goes on, a batch run learns of it by BatchMode
// alone, and the user is told otherwise (an unknown dielectric letter only in an export, which
// must never end without a word).
class Refusal {
public:
  explicit Refusal(Boolean batchOnEntry) : batchOnEntry_(batchOnEntry) {}

  void operator()(const std::string& message, const std::string& title,
                  bool shownInteractively = true) const {
    if (ExportRequested() && CmdSwitch) {
      MsgBox(message, vbOKOnly, title);
      QuitProgram();
    }
    if (BatchMode || batchOnEntry_ || !shownInteractively) {
      if (RequestSaysWhyAndGoesOn()) MsgBox(message, vbOKOnly, title);
      BatchMode = False;
      return;
    }
    MsgBox(message, vbOKOnly, title);
  }

  // A list load failed on the way (BatchMode set on entry and cleared since).
  bool ListLoadFailed() const { return batchOnEntry_ && !BatchMode; }

private:
  Boolean batchOnEntry_;
};

// The style table on the window's buttons, read once (the batch window reads its records
// itself).
void LoadStyleTableOnce(frmCermCVDForm& window) {
  if (HasBit(MultiPlotMode, kBatchRecordRun) || window.CerStyleBut(0).Caption() != "0") return;
  Loading = True;
  if (!window.LoadStyleTable()) {
    MsgBox("Cannot find Style-Body-Voltage file {CBV.Dat} needed.", vbOKOnly | vbCritical,
           "Program Crashing!");
    QuitProgram();
  }
  Loading = CBool(CmdPNCount > 0);
}

// The dielectric letter of a part number: character 12 of a chip's, else character 3 with "Q"
// and "X" read as "R" and "C" as "G".
std::string DielectricLetter(const std::string& pn) {
  if (Like(pn, "C*")) return Mid(pn, 12, 1);
  std::string letter = Mid(pn, 3, 1);
  if (letter == "Q" || letter == "X") letter = "R";
  if (letter == "C") letter = "G";
  return letter;
}

// The dielectric button of a letter, two places per index: B and G give 0, X and R 1, ... A 7;
// a letter outside gives -1.
Integer DielectricIndex(const std::string& letter) {
  return static_cast<Integer>(InStr(" BGXRYVUZP N H A", letter) / 2 - 1);
}

}  // namespace

Integer CermStyleButton(const frmCermCVDForm& window, const std::string& pn, Integer voltIdx) {
  Integer start = Mid(pn, 6, 1) == "H" || Mid(pn, 6, 1) == "h" ? 49
                  : Like(pn, "C####C###??R[12]C*")          ? 46
                  : voltIdx > 9                               ? 26
                                                              : 0;
  if (vb::Left(pn, 3) == "CDR") start = 11;
  for (Integer i = start; i <= window.CerStyleBut.UBound(); ++i) {
    if (!window.CerStyleBut.Exists(i)) continue;
    if (vb::Left(window.CerStyleBut(i).Caption(), 5) == vb::Left(pn, 5)) return i;
  }
  return -1;
}

namespace {

// The capacitance list's entry of the part number: the first of its capacitance code, then the
// one the typed part number names; when a request (not a person) pressed the style and that
// record is rated for another voltage, a later record of the value rated at least for the
// requested one (the last of the list counts too). -1 when the code is not listed.
Long FindListEntry(const std::string& pn) {
  const std::string code = Mid(pn, 7, 3);
  Long entry = -1;
  if (IsNumeric(code)) {
    const Long wanted = CLng(Val(code));
    for (Long k = 0; k <= CerList.UBound() && entry < 0; ++k) {
      if (CerList(k).CapCodeNum == wanted) entry = k;
    }
  }
  if (entry < 0) return -1;
  // The list selection of typed part numbers picks the record by the same rule.
  entry = CermRecordForPN(pn, entry);
  if (StyleByCmd && CerList(entry).RatedVolts != RatedV(Pc)) {
    const Integer wanted = CerList(entry).CapCodeNum;
    for (Long j = entry + 1; j <= CerList.UBound() && CerList(j).CapCodeNum == wanted; ++j) {
      if (CerList(j).RatedVolts >= RatedV(Pc)) entry = j;
    }
  }
  return entry;
}

// The window's buttons pressed as the part number says (style, dielectric, voltage, which fill
// the capacitance list) and its entry selected. False when the recognition gave up.
bool SelectOnWindow(frmCermCVDForm& window, const std::string& pn, Integer dielIdx,
                    const Refusal& fail) {
  const Integer styleButton = CermStyleButton(window, pn, VoltIdx);
  if (styleButton < 0) {
    fail("Cannot find Style Button.", "Extract Cerm PN " + pn);
    return false;
  }
  const Long loads = window.ListLoads;
  if (!window.CermBody(BodyIdx).Enabled()) window.CerStyleBut(1).SetValue(true);
  window.CerStyleBut(styleButton).SetValue(true);
  BodyIdx = dielIdx;
  if (!window.CermBody(BodyIdx).Enabled()) {
    fail("Cannot find Dielectric Button.", "Extract Cerm PN " + pn);
    return false;
  }
  window.CermBody(BodyIdx).SetValue(true);
  if (fail.ListLoadFailed()) return false;

  Integer voltButton = 0;
  RatedV(Pc) = VoltageFromCode(VoltLetter.str(), voltButton);
  if (!window.CeVolt(voltButton).Enabled()) {
    fail("Cannot find Voltage Button.", "Extracting Cerm PN");
    return false;
  }
  window.PressVoltageForPart(voltButton, loads);
  // The list could not be filled: what it holds belongs to an earlier choice.
  if (fail.ListLoadFailed()) return false;

  const Long entry = FindListEntry(pn);
  if (entry < 0) {
    fail("Cannot find Cap Code in list.", "Extract Cerm PN");
    return false;
  }
  window.lstCapList.SetSelected(static_cast<Integer>(entry), true);
  return true;
}

}  // namespace

void ExtractCermPN(const std::string& pn, const std::string& /*x*/) {
  frmCermCVDForm& window = frmCermCVD();
  CapType(PcSel) = "C";
  const Refusal fail(BatchMode);

  LoadStyleTableOnce(window);
  if (BatchMode) {
    for (Integer i = 0; i < window.lstCapList.ListCount(); ++i) {
      window.lstCapList.SetSelected(i, false);
    }
  }

  const std::string letter = DielectricLetter(pn);
  const Integer dielIdx = DielectricIndex(letter);
  if (dielIdx < 0) {
    fail("Cannot find matching dielectric code in Ceramic Chip selection.",
         "Extract Cerm PN " + pn, false);
    return;
  }
  // "A" decodes, but the window has no button for its dielectric.
  if (dielIdx > frmCermCVDForm::kLastBody) {
    fail("Cannot find Dielectric Button.", "Extract Cerm PN " + pn);
    return;
  }
  static const char* const kDielNames[] = {"C0G", "X7R", "Y5V", "Z5U", "X5R", "X8L", "X8R"};
  DielCode(PcSel) = letter;
  BodyIdx = dielIdx;
  Diel(PcSel) = kDielNames[dielIdx];
  if (FixedFreq == 0) FixedFreq = dielIdx == 0 ? 1e7f : 1e6f;

  PN(PcSel) = Left(pn, 5);
  VoltLetter = Like(pn, "Q*") ? Mid(pn, 7, 1) : Mid(pn, 11, 1);
  RatedV(PcSel) = VoltageFromCode(VoltLetter.str(), VoltIdx);

  if (HasBit(MultiPlotMode, kBatchRecordRun)) {
    // The batch window has read the record already.
    CerList.ReDim(0, 1);
    CerList(1) = CerRec;
  } else if (!SelectOnWindow(window, pn, dielIdx, fail)) {
    return;
  }
  window.SetPartNumber();
  window.Hide();
}

}  // namespace lunor
