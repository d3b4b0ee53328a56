// Typed part numbers: the recognisers of tantalum/aluminium and film part numbers, which drive
// the hidden selection windows, and the selection of a list of part numbers one after another.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "core/CermStyle.h"
#include "core/PartTempRange.h"
#include "core/SpiceMain.h"
#include "models/Spice_Subs.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

// A plot holds ten parts at most.
constexpr Integer kMostParts = 10;

const char* const kNotRecognised =
    "Not Recognised as Al/Tantalum or Ceramic Part Numbers, or as NetList or Ascii Request!";

// A request with a switch from the command line: a part it cannot recognise ends the program.
bool SwitchRun() { return (AsciiMode || NetListMode || TouchstoneMode) && CmdSwitch; }

// Makes entry the only selected entry of a list that allows several.
void SelectAlone(ListBox& list, Integer entry) {
  for (Integer i = 0; i < list.ListCount(); ++i) {
    if (i != entry && list.Selected(i)) list.SetSelected(i, false);
  }
  list.SetSelected(entry, true);
}

// The part number of a list entry cannot be selected: the user is told and the entry dropped.
void DropPart(const std::string& pn, const std::string& message) {
  MsgBox(message, vbOKOnly, pn);
  RemoveCurrentPartNumber();
}

// ---- Tantalum and aluminium -----------------------------------------------------------------

// The step at which a part number could not be followed on the tantalum/aluminium window.
enum class TantFault { None, Series, Case, VoltForm, VoltCode, VoltButton, Capacitance };

struct TantFaultText {
  const char* log;  // the step log's line, followed by the detail ("" for none)
  const char* message;
};

const TantFaultText& TextOf(TantFault fault) {
  static const TantFaultText kTexts[] = {
      {"", ""},
      {"Failed Style Search with ", "Cannot find matching style in Tant/Alum selection."},
      {"Failed Case Search with ", "Cannot find matching Case Code in Tant/Alum selection."},
      {"Failed Volt Search with ", "Voltage code in Part Number not numeric."},
      {"Failed Volt Match with ", "Voltage code in Part Number not standard."},
      {"", "Voltage code not selectable for this part type."},
      {"", "Cannot find matching Capacitance in Tant/Alum selection."},
  };
  return kTexts[static_cast<int>(fault)];
}

struct TantPick {
  TantFault fault = TantFault::None;
  std::string detail;  // what the failing step looked for
  Integer entry = -1;  // the part's entry of lstTaVals (and element of TantList)
};

// Whether the voltage code has one of the known forms: "#R#" (2R5 = 2.5 V), "##R" (12R = 12.5 V)
// or a number of volts.
bool KnownVoltageForm(const std::string& code) {
  return Like(code, "#R#") || Like(code, "##R") || IsNumeric(code);
}

// The voltage button of a code: its place in the first code list, or else in the second; -1
// for none (a code with leading blanks found among the leading blanks has none either). Sets
// listed to whether either list holds the code.
Integer TantVoltButton(const std::string& code, bool& listed) {
  static const char* const kCodes[] = {
      "   002 2R5 003 004 006 008 010 012 016 020 025 035 050 075",
      "   002 2R5 003 004 006 008 010 12R 015 020 025 035 050 075"};
  listed = false;
  for (const char* codes : kCodes) {
    const Long p = code.empty() ? 0 : InStr(codes, code);
    if (p > 0) {
      listed = true;
      return static_cast<Integer>(p / 4 - 1);
    }
  }
  return -1;
}

// The list pattern of a part number: its series, case and capacitance, any tolerance, then its
// voltage and suffix; an "A" or "Z" suffix letter stands for any, a numeric end is left open.
std::string TantListPattern(const std::string& pn) {
  std::string p = pn;
  if (Like(Mid(p, 13, 2), "[AZ]?")) p = Left(p, 12) + "??" + Mid(p, 15);
  std::string pattern = "*" + Left(p, 8) + "?" + Mid(p, 10);
  if (IsNumeric(Right(pattern, 4))) pattern = HeadOf(pattern, 4, "");
  return pattern + "*";
}

// Follows pn on the tantalum/aluminium window as a user would: series, case, voltage; then
// finds and selects its entry of the capacitance list.
TantPick PickOnTantWindow(const std::string& pn) {
  frmTantCaseForm& w = frmTantCase();
  TantPick pick;
  auto failed = [&pick](TantFault fault, const std::string& detail) {
    pick.fault = fault;
    pick.detail = detail;
    return pick;
  };

  Integer series = -1;
  for (Integer i = 0; i < w.lstStyle.ListCount() && series < 0; ++i) {
    if (Left(w.lstStyle.List(i), 4) == Left(pn, 4)) series = i;
  }
  if (series < 0) return failed(TantFault::Series, pn);
  // Chosen as a click chooses it, also when the entry is highlighted already: a W616 part
  // highlights the W610 entry while listing its parts under W616.
  if (w.lstStyle.ListIndex() == series) w.lstStyle.SetListIndex(-1);
  w.lstStyle.SetListIndex(series);

  // "A" is case button 0, "B" 1 ...
  const std::string caseLetter = Mid(pn, 5, 1);
  const Integer caseButton = caseLetter.empty() ? -1 : static_cast<Integer>(Asc(caseLetter) - 65);
  if (!w.optCase.Exists(caseButton) || !w.optCase(caseButton).Enabled()) {
    return failed(TantFault::Case, caseLetter);
  }
  w.optCase(caseButton).SetValue(true);

  const std::string code = Mid(pn, 10, 3);
  if (!KnownVoltageForm(code)) return failed(TantFault::VoltForm, code);
  bool listed = false;
  const Integer voltButton = TantVoltButton(code, listed);
  if (!listed) return failed(TantFault::VoltCode, code);
  if (!w.TaVolt.Exists(voltButton) || !w.TaVolt(voltButton).Enabled()) {
    return failed(TantFault::VoltButton, code);
  }
  w.TaVolt(voltButton).SetValue(true);

  // The entry spelled as the pattern, else one in another letter case (the slot takes the
  // record's own spelling).
  const std::string pattern = TantListPattern(pn);
  const std::string capitals = UCase(pattern);
  for (const bool anyCase : {false, true}) {
    for (Integer i = 0; i < w.lstTaVals.ListCount(); ++i) {
      if (anyCase ? Like(UCase(w.lstTaVals.List(i)), capitals)
                  : Like(w.lstTaVals.List(i), pattern)) {
        SelectAlone(w.lstTaVals, i);
        pick.entry = i;
        return pick;
      }
    }
  }
  return failed(TantFault::Capacitance, pn);
}

// A leakage current in microamperes as an extracted part takes it: to one decimal,
// once more to one decimal below 10 or to a whole number above (halves to even each time),
// and at least half a microampere.
double TypedPartLeakage(double microamps) {
  auto tenths = [](double x) { return std::nearbyint(x * 10) / 10; };
  microamps = tenths(microamps);
  microamps = microamps < 10 ? tenths(microamps) : std::nearbyint(microamps);
  return std::max(microamps, 0.5);
}

// The leakage resistance and the RL network of slot PcSel as an extracted part takes them from
// its record (a part chosen on the window keeps the window's own rule): the rounded leakage
// current at the rated voltage, the whole ohms kept to four significant digits; the RL network
// in use when one of its stages has both an inductance and a resistance. The slot's seed
// keeps the same leakage, so the part counts as unedited.
void TakeExtractedLeakage(const TantDataRecord& r) {
  const Integer s = PcSel;
  const double k = Like(Trim(r.PartNumber.str()), "W8[34]*") ? 0.1 : 0.01;
  const double microamps = TypedPartLeakage(CapPF(s) / 1e6 * RatedV(s) * k);
  LeakR(s) = static_cast<Single>(Val(Format(Int(RatedV(s) / microamps * 1e6), "0.000E+00")));
  SeedLeakR(s) = LeakR(s);
  UseRL(s) = CBool(ESL2(s) * RL1(s) > 0 || ESL3(s) * RL2(s) > 0);
}

// Slot PcSel from the record of the part, by the selection window's own rule, then the
// conditions of a first part.
void FillTantSlot(const TantDataRecord& r) {
  const Integer s = PcSel;
  FillSlotFromTantRecord(s, r);
  if (PcMultiple(s) > 1) PN(s) += "[" + CStr(PcMultiple(s)) + "]";
  if (s == 1) {
    if (BiasV(1) == 0 && !BatchMode) BiasV(1) = RatedV(1) / 2;
    if (DefTempC == 0) DefTempC = FamilyDefaultTempC("W");
    if (TempC(1) == 0 && !BatchMode) TempC(1) = DefTempC;
  } else {
    BiasV(s) = BiasV(1);
    TempC(s) = TempC(1);
  }
}

// Maximum temperature and dielectric of slot PcSel by its series, by the window's own rule.
void SetSeriesLimits() {
  std::string series = Left(PN(PcSel), 4);
  frmTantCase().ElecDielType(series);
}

// Presses the window's Done for the part just set. A request or a batch run keeps its own
// temperature and bias, which Done would put to the window's defaults.
void PressTantDone() {
  const Integer temp = TempC(PcSel);
  const Single bias = BiasV(PcSel);
  frmTantCase().cmdDone.SetValue(true);
  if (!BatchMode) return;
  TempC(PcSel) = temp;
  BiasV(PcSel) = bias;
}

// The long forms of the part numbers as the data files list them.
void LongTantForm(std::string& pn) {
  if (!Like(pn, "W612*")) return;
  if (Len(pn) <= 12) {
    pn += "AH6x10";
  } else if (Like(pn, "*[ABC][BCHK]6#20*")) {
    pn = Left(pn, 14) + "AH6x20";
  } else {
    pn = Left(pn, 12) + "AH6x10";
  }
}

// A recognised request looks a part up as the data files list it: in long form, and a W616
// part as the W610 part it stands for.
void NormaliseTantPN(std::string& pn) {
  LongTantForm(pn);
  if (Like(pn, "W616*")) pn = "W610" + Mid(pn, 5);
}

// ---- Ceramic ----------------------------------------------------------------------------------

// The entries of the ceramic window's list, each with its record in CerList. (ListEntryCount is
// no guide: the tantalum list counts its own entries there, and a ceramic choice that is
// already made does not fill the list again.)
Long CeramicListCount() {
  return std::min<Long>(frmCermCVD().lstCapList.ListCount(), CerList.UBound() + 1);
}

// The step of a ceramic part number that failed: its log line (may be empty) and message.
struct CermFailure {
  std::string log;
  const char* message;
};

// Selects a ceramic part number on the ceramic window and builds its slot; false with the
// failure filled in when it cannot.
bool SelectCeramicOnWindow(const std::string& pn, CermFailure& failure) {
  frmCermCVDForm& w = frmCermCVD();
  auto failed = [&failure](const std::string& log, const char* message) {
    failure = {log, message};
    return false;
  };
  CapType(PcSel) = "C";

  const std::string letter = Mid(pn, 12, 1);
  const Integer dielIdx =
      letter.empty() ? -1 : static_cast<Integer>(InStr(" BGXRYVUZP N H A", letter) / 2 - 1);
  if (dielIdx < 0) {
    return failed("", "Cannot find matching dielectric code in Ceramic Chip selection.");
  }
  DielCode(PcSel) = letter;
  BodyIdx = dielIdx;
  static const char* const kDielByLetter[][2] = {{"G", "C0G"}, {"P", "X5R"}, {"R", "X7R"},
                                                 {"N", "X8L"}, {"H", "X8R"}, {"Z", "Z5U"},
                                                 {"U", "Z5U"}, {"V", "Y5V"}};
  Diel(PcSel) = "Unk";
  for (const auto& d : kDielByLetter) {
    if (letter == d[0]) Diel(PcSel) = d[1];
  }

  const std::string key = Left(pn, 5);
  PN(PcSel) = key;
  const std::string voltCode = Like(pn, "Q*") ? Mid(pn, 7, 1) : Mid(pn, 11, 1);
  Integer volt = 0;
  const Single ratedV = VoltageFromCode(voltCode, volt);
  // The group of styles the part belongs to, as every other path finds it.
  const Integer style = CermStyleButton(w, pn, volt);
  if (style < 0) {
    return failed("Failed Style Select with " + key,
                  "Cannot find matching style in Ceramic Chip selection.");
  }
  w.CerStyleBut(style).SetValue(true);

  if (!w.CermBody.Exists(dielIdx) || !w.CermBody(dielIdx).Enabled()) {
    return failed("Failed Body Select with button " + CStr(dielIdx),
                  "Dielectric selection not valid with this chip.");
  }
  w.CermBody(dielIdx).SetValue(true);

  for (; volt <= 20; ++volt) {
    if (w.CeVolt.Exists(volt) && w.CeVolt(volt).Enabled()) break;
  }
  if (volt > 20) {
    return failed("Failed Voltage Select with Button" + CStr(volt),
                  "Voltage selection not valid with this chip.");
  }
  w.CeVolt(volt).SetValue(true);

  const std::string capCode = Mid(pn, 7, 3);
  Long entry = -1;
  if (IsNumeric(capCode)) {
    const Long wanted = CLng(Val(capCode));
    for (Long k = 0; k < CeramicListCount() && entry < 0; ++k) {
      if (CerList(k).CapCodeNum == wanted) entry = k;
    }
  }
  if (entry < 0) {
    return failed("Failed Cap Code Search with " + capCode,
                  "Cannot find matching capacitance in list selection.");
  }
  SelectAlone(w.lstCapList, static_cast<Integer>(CermRecordForPN(pn, entry)));
  RatedV(Pc) = ratedV;
  w.SetPartNumber();
  return true;
}

// ---- The list's entries -----------------------------------------------------------------------

void SelectElectrolytic(const std::string& pn) {
  CapType(PcSel) = Left(pn, 1);
  PN(PcSel) = Left(pn, 4);
  // The same long form as a request's: a part number the program lists is found whether it
  // came with a switch, on a plain command line or in the chooser's box. A W616 part is chosen
  // under its own series entry, which lists the W610 parts as W616: it keeps its name.
  std::string listed = pn;
  LongTantForm(listed);
  const TantPick pick = PickOnTantWindow(listed);
  if (pick.fault != TantFault::None) {
    const TantFaultText& text = TextOf(pick.fault);
    if (*text.log != '\0') StatusLog = AppendLog(text.log + pick.detail);
    if (pick.fault == TantFault::Capacitance && BatchMode) QuitProgram();
    DropPart(pn, text.message);
    return;
  }
  FillTantSlot(TantList(pick.entry));
  // Among typed parts, the common bias stays within the new part's rating, the temperature
  // within its maximum. A part joining a plot takes the plot's, as a part picked in the window
  // does: Done holds the bias within what it takes.
  const bool joining = TypedPartsJoinPlot();
  const Single ceiling = 0.9f * RatedV(PcSel);
  if (!joining && ceiling < BiasV(1)) {
    for (Integer i = 1; i <= PieceCount; ++i) BiasV(i) = ceiling;
  }
  SetSeriesLimits();
  if (!joining && TempC(1) > MaxTemp(PcSel)) {
    for (Integer i = 1; i <= PieceCount; ++i) TempC(i) = MaxTemp(PcSel);
  }
  frmTantCase().cmdDone.SetValue(true);
  frmTantCase().Hide();
}

void SelectCeramic(const std::string& pn) {
  CermFailure failure;
  const bool selected = SelectCeramicOnWindow(pn, failure);
  frmCermCVD().Hide();
  if (selected) return;
  if (!failure.log.empty()) StatusLog = AppendLog(failure.log);
  DropPart(pn, failure.message);
}

void SelectFilm(const std::string& pn) {
  if (!FilmLoaded) frmCapType().cmdFilm.SetValue(true);
  // The recogniser has told the user why.
  if (!ExtractFilmPN(pn, "")) RemoveCurrentPartNumber();
}

// The list separator a typed entry holds ("comma", "semicolon"); empty for none. Part numbers
// are separated by blanks.
std::string ListSeparatorIn(const std::string& pn) {
  if (pn.find(',') != std::string::npos) return "comma";
  if (pn.find(';') != std::string::npos) return "semicolon";
  return "";
}

}  // namespace

bool RequestSaysWhyAndGoesOn() {
  return CmdSwitch && !AsciiMode && !NetListMode && !TouchstoneMode;
}

void ReportUnrecognisedPN(const std::string& pn) {
  StatusLog = AppendLog(kNotRecognised);
  MsgBox(kNotRecognised, vbOKOnly, pn);
}

Long CermRecordForPN(const std::string& pn, Long first) {
  const Integer code = CerList(first).CapCodeNum;
  Long last = first;
  const Long count = CeramicListCount();
  while (last + 1 < count && CerList(last + 1).CapCodeNum == code) ++last;
  auto partType = [](Long k) { return Trim(CerList(k).PartType.str()); };
  // A part type beginning with pn as spelled, else in another letter case (the slot takes the
  // record's own spelling).
  for (Long k = first; k <= last; ++k) {
    if (Left(partType(k), Len(pn)) == pn) return k;
  }
  const std::string capitals = UCase(pn);
  for (Long k = first; k <= last; ++k) {
    if (UCase(Left(partType(k), Len(pn))) == capitals) return k;
  }
  const bool flex = Mid(pn, 6, 1) == "F";
  for (Long k = first; k <= last; ++k) {
    if ((Mid(partType(k), 6, 1) == "F") == flex) return k;
  }
  return first;
}

bool ExtractTantAlumPN(std::string& pn, Boolean& removed) {
  frmTantCaseForm& w = frmTantCase();
  const bool batchWindow = HasBit(MultiPlotMode, kBatchRecordRun);
  if (FixedFreq == 0) FixedFreq = 500000;
  if (!TSCVLoaded && !batchWindow) {
    frmCapType().Initilize_TaSCV();
    TSCVLoaded = True;
  }
  NormaliseTantPN(pn);

  Integer entry = 0;
  if (batchWindow) {
    // The batch window has read the record already.
    TantList.ReDim(0, 0);
    TantList(0) = TantRec;
  } else {
    CapType(PcSel) = Left(pn, 1);
    PN(PcSel) = Left(pn, 4);
    const TantPick pick = PickOnTantWindow(pn);
    if (pick.fault != TantFault::None) {
      const std::string message = TextOf(pick.fault).message;
      if (SwitchRun()) {
        MsgBox(message, vbOKOnly, pn);
        QuitProgram();
      }
      if (BatchMode) {
        if (RequestSaysWhyAndGoesOn()) MsgBox(message, vbOKOnly, pn);
        BatchMode = False;
        return false;
      }
      MsgBox(message, vbOKOnly, pn);
      if (pick.fault == TantFault::Capacitance && CmdPNCount > 0) {
        RemoveCurrentPartNumber();
        removed = True;
      }
      return false;
    }
    entry = pick.entry;
  }

  FillTantSlot(TantList(entry));
  pn = Left(PN(PcSel), 4);
  SetSeriesLimits();
  if (MultiPlotMode < kMultiBias) PressTantDone();
  TakeExtractedLeakage(TantList(entry));
  w.Hide();
  return true;
}

bool ExtractFilmPN(const std::string& pn, const std::string& /*x*/) {
  frmFilmForm& w = frmFilm();
  const Integer s = PcSel;
  CapType(s) = "F";
  const Boolean batchOnEntry = BatchMode;
  // Ends a request with a switch that writes a file, and tells every request with a switch why;
  // a batch run learns of it by BatchMode alone, except for the messages shown in every run.
  auto fail = [&](const std::string& text, const std::string& title, bool shownInBatch) {
    const bool batch = BatchMode || batchOnEntry;
    if (CmdSwitch || shownInBatch || !batch) MsgBox(text, vbOKOnly, title);
    if (SwitchRun()) QuitProgram();
    BatchMode = False;
    return false;
  };

  if (HasBit(MultiPlotMode, kBatchRecordRun)) {
    // The batch window has read the record already.
    FilmList.ReDim(0, 1);
    FilmList(1) = FilmRec;
    w.FilmPartNumber();
    return true;
  }

  // The type; its dielectric here is provisional (the window sets the final one).
  static const char* const kTypes[][2] = {
      {"ZEX", "PEN"}, {"ZEJ", "PEN"}, {"ZIX", "PEN"}, {"YEX", "PET"}, {"UEX", "PPS"},
      {"UEJ", "PPS"}, {"UIX", "PPS"}, {"UEK", "PPS"}, {"YBX", "PET"}, {"YBR", "PET"},
      {"YBZ", "PET"}, {"QBT", "PPS"}, {"QBN", "PEN"}};
  for (Integer i = 0; i <= 12; ++i) {
    if (Left(pn, 3) != kTypes[i][0]) continue;
    w.ckTyp(i).SetValue(true);
    FilmTypeIdx = i;
    Diel(s) = kTypes[i][1];
    break;
  }
  DielCode(s) = "F";
  if (FixedFreq == 0) FixedFreq = 1e6f;
  w.fmeSize.SetVisible(true);

  // The size: metric (mm) or chip-coded.
  const std::string size = GetBodySizeFromPN(pn);
  const Single v = static_cast<Single>(LeadingNumber(size));
  const bool sizeIs[8] = {v == 5.7f || size == "1206",
                          v == 7.3f || size == "1210",
                          v == 10.2f || v == 10 || size == "1812",
                          v == 12.7f || size == "2220",
                          v == 16.5f || v == 15 || size == "2824",
                          size == "4030",
                          size == "5040",
                          size == "6054"};
  Integer sizeButton = -1;
  for (Integer k = 0; k <= 7 && sizeButton < 0; ++k) {
    if (sizeIs[k]) sizeButton = k;
  }
  if (sizeButton < 0) return fail("Cannot select size from part number.", pn, true);
  w.ckSize(sizeButton).SetValue(true);
  FilmSizeIdx = sizeButton;

  // The voltage: written out after the size of a metric part; coded by a letter after the type
  // of a chip-coded one (the letter after it codes the size).
  if (v < 100) {
    std::string tail = TailOf(pn, 0, " ");
    if (tail.empty()) tail = TailOf(pn, 0, "_");
    RatedV(Pc) = static_cast<Single>(LeadingNumber(Mid(tail, 5)));
  } else {
    static const Single kCodedVolts[] = {0, 50, 63, 100, 250, 400, 630, 1000};
    const std::string letter = UCase(Mid(pn, 4, 1));
    const Long code = letter.empty() ? 0 : InStr(" C D E I M P Q", letter) / 2;
    if (code < 1) return fail("Cannot select voltage code from part number.", pn, true);
    RatedV(Pc) = kCodedVolts[code];
  }
  Integer voltButton = -1;
  for (Integer j = 0; j <= 11 && voltButton < 0; ++j) {
    if (static_cast<Single>(LeadingNumber(w.ckVdc(j).Caption())) == RatedV(Pc)) voltButton = j;
  }
  if (voltButton < 0) return fail("Cannot select voltage from part number.", pn, true);
  w.ckVdc(voltButton).SetValue(true);
  FilmVoltIdx = voltButton;

  w.LstFilmCap();
  Integer entry = -1;
  // The entry holding pn as spelled, else in another letter case (the slot takes the record's
  // own spelling).
  const std::string pattern = "*" + pn + "*";
  const std::string capitals = UCase(pattern);
  for (const bool anyCase : {false, true}) {
    for (Integer i = 1; i <= w.lstCaps.ListCount() && i <= FilmList.UBound() && entry < 0; ++i) {
      const std::string description = FilmList(i).Description.str();
      if (anyCase ? Like(UCase(description), capitals) : Like(description, pattern)) {
        entry = i - 1;
      }
    }
  }
  if (entry < 0) return fail("Could not find PN in list.", "Extract Film PN: " + pn, false);
  SelectAlone(w.lstCaps, entry);
  w.FilmPartNumber();
  w.Hide();
  return true;
}

void SelectPartNumberList(Integer first) {
  PcSel = Pc = PieceCount = first;
  frmCapType().cmdCerm.SetValue(true);
  frmCapType().cmdTant.SetValue(true);
  // The entries after the tenth slot's wait outside the list while the tenth slot is filled, so
  // that the part placed there is the last and finishes the placing; one left out takes its
  // place, and those still waiting once ten are placed are left out with a word.
  std::deque<std::string> waiting;
  for (;;) {
    if (PcSel == kMostParts && CmdPNCount > kMostParts) {
      for (Integer k = kMostParts + 1; k <= CmdPNCount; ++k) waiting.push_back(CmdPNList(k));
      CmdPNCount = kMostParts;
    }
    OpenSlotForTypedPart(PcSel);
    const std::string pn = UCase(CmdPNList(PcSel));
    StatusLog = AppendLog("Looking at " + pn);
    const std::string separator = ListSeparatorIn(pn);
    if (!separator.empty()) {
      // Two part numbers joined by a comma would pass as the first with a long suffix.
      const std::string text = "A part number holds no " + separator +
                               ". Separate part numbers with blanks.";
      StatusLog = AppendLog(text);
      DropPart(pn, text);
    } else if (Like(pn, "[JW]###*")) {
      SelectElectrolytic(pn);
    } else if (Like(pn, "C?##*")) {
      SelectCeramic(pn);
    } else if (Like(pn, "[ZQYU][A-Z][A-Z]*")) {
      SelectFilm(pn);
    } else {
      // Dropped, so that no empty slot is counted.
      ReportUnrecognisedPN(pn);
      RemoveCurrentPartNumber();
    }
    if (PieceCount < PcSel && !waiting.empty()) {
      // The tenth slot is still free: the next entry waiting comes in.
      ++CmdPNCount;
      if (CmdPNList.UBound() < CmdPNCount) CmdPNList.ReDimPreserve(CmdPNCount);
      CmdPNList(CmdPNCount) = waiting.front();
      waiting.pop_front();
    }
    if (PieceCount >= CmdPNCount || PieceCount >= kMostParts) break;
    ++PieceCount;
    PcSel = Pc = PieceCount;
    MultiPlotMode = PcSel > 1 ? kMultiParts : 0;
  }
  // The last part number was left out: the part placed before it did not know it was the last,
  // so what ends the placing of the command line's parts (their common bias) is done here, for
  // the parts found, and the last of them is the one selected.
  if (PcSel > PieceCount && PieceCount >= first) {
    PcSel = Pc = PieceCount;
    MultiPlotMode = PcSel > 1 ? kMultiParts : 0;
    if (CmdPNCount == PieceCount && !BatchMode) SettleTypedPartsBias();
  }
  if (CmdPNCount != 0 && PieceCount != 10) {
    CmdPNCount = 0;
    LoadingOff();
  }
  // Part numbers after the tenth part placed are left out, as the part windows leave out
  // entries after the tenth.
  if (!waiting.empty()) {
    MsgBox("Selection more than 10 - stopping at 10th.", vbOKOnly, "Too many pieces.");
  }
}

}  // namespace lunor
