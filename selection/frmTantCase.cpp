/*
 * Narrows a choice of series, case and voltage down to the matching parts of Data1.Dat. Choosing a
 * series loads the case buttons, makes sure an offered case is chosen, does the same for the
 * voltages, then lists the parts and the case's dimensions; a case click joins that path at the
 * voltages, and a voltage click only renews the list. The choices live in the shared TaSeriesIdx,
 * TaCaseIdx and TaVoltIdx, and the order matters because the voltage mask depends on the case and
 * the list on both. While Loading is set, clicks note the choice without rebuilding what follows
 * from it. The result is lstTaVals with TantList beside it, entry for entry.
 */
#include "selection/frmTantCase.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/ContextIDs.h"
#include "core/DataFiles.h"
#include "core/PartTempRange.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";
// The alias entry of the series list shows the parts of W610 under this series code.
const std::string kAliasCode = "W616";
// Case button i and voltage button j answer to bits i and j of their masks, so these limits also
// bound the bits tested.
constexpr Integer kLastCase = 29;
constexpr Integer kLastVolt = 13;

// Series whose 16 V button reads 15 V.
bool FifteenVoltSeries(const std::string& code) {
  for (const char* s : {"W655", "W675", "W635", "W614", "W613"}) {
    if (code == s) return true;
  }
  return false;
}

// The chosen series, nullptr before the tables are loaded.
const SeriesCaseVoltRecord* ChosenSeries() {
  // The index is shared state and may lie outside the table, so callers must handle nullptr. The
  // pointer returned leads into TSCVList itself and must not be kept across a reload of the table.
  if (TaSeriesIdx < TSCVList.LBound() || TaSeriesIdx > TSCVList.UBound()) return nullptr;
  return &TSCVList(TaSeriesIdx);
}

// The range is tested first, so an index such as -1 does not reach the control array.
bool EnabledButton(const ControlArray<OptionButton>& buttons, Integer i, Integer last) {
  return i >= 0 && i <= last && buttons(i).Enabled();
}

// The first enabled button of 0..last, -1 when none is.
Integer FirstEnabled(const ControlArray<OptionButton>& buttons, Integer last) {
  for (Integer i = 0; i <= last; ++i) {
    if (buttons(i).Enabled()) return i;
  }
  return -1;
}

// Selects a button from code with Loading set, so that its click only notes the choice.
void SelectQuietly(OptionButton& button) {
  // The earlier state is put back rather than False, so a caller already running with Loading set
  // keeps it set.
  const Boolean before = Loading;
  Loading = True;
  button.SetValue(true);
  Loading = before;
}

void ShowPicture(Image& image, const std::string& path) {
  // A missing file clears the image, so the picture of the previous choice does not stay on show.
  image.SetPicture(FileExists(path) ? LoadPicture(path) : LoadPicture());
}

// One line of the dimension texts: drawing label, name and the DimText field shown.
struct DimLine {
  const char* label;
  const char* name;
  Integer field;
};

constexpr DimLine kWrappedLines[] = {
    {"L", "- Chip Length -", 1}, {"W", "- Chip Width -", 2},     {"H", "- Chip Height -", 3},
    {"K", "- LF Height -", 4},   {"F", "- Max. LF Width -", 5}, {"S", "- LF Length -", 6}};
// Field 4 is a height in the list above and a width here, and it stands after field 5. This is why
// a line carries its field number instead of relying on its position.
constexpr DimLine kFaceDownLines[] = {
    {"L", "- Chip Length -", 1},   {"W", "- Chip Width -", 2},     {"H", "- Chip Height -", 3},
    {"F", "- Max. LF Width -", 5}, {"K", "- Min. LF Width -", 4},  {"S1", "- LF Length -", 6},
    {"S2", "- LF Gap -", 7},       {"S3", "- 2nd LF Length -", 8}};

}  // namespace

// ---- Tables --------------------------------------------------------------------------------

CaseTable CaseTableOf(const SeriesCaseVoltRecord& series) {
  // The name is trimmed and then compared exactly, letter case included. An unknown name gives
  // None, for which Load_Case leaves the case buttons alone and LoadCase_Desc shows only headings.
  const std::string name = Trim(series.DimTable.str());
  if (name == "Tdim") return CaseTable::TDim;
  if (name == "Edim") return CaseTable::EDim;
  if (name == "Fddim") return CaseTable::FDDim;
  return CaseTable::None;
}

// Bit j of the result tells whether voltage button j is offered with case i. A mask with bits 6
// and 8 set, for example, enables the 10 V and 16 V buttons. A result of 0 leaves no voltage to
// choose.
Long CaseVoltMaskOf(const SeriesCaseVoltRecord& series, Integer i) {
  if (i >= series.CaseVoltMask.LBound && i <= series.CaseVoltMask.UBound) {
    return series.CaseVoltMask(i);
  }
  switch (i) {
    case 26: return series.CaseMask;
    case 27: return series.FirstRecord;
    case 28: return series.SpareMask;
    default: return 0;
  }
}

// ---- The window ----------------------------------------------------------------------------

frmTantCaseForm::frmTantCaseForm() : Form("frmTantCase") {
  SetCaption("Aluminum-Tantalum Series/Case/Style Selection");
  SetHelpContextID(1530);
  SetMDIChild(true);
  // Lets Form_KeyPress see Esc and Enter while a list or button has the focus.
  SetKeyPreview(true);
  SetClientSize(11880, 7800);

  fmeSeries.SetCaption(" Capacitor Series ");
  fmeSeries.SetToolTipText("Select case size and type from available choices.");
  fmeSeries.Move(120, 120, 5400, 2280);
  lstStyle.Move(120, 240, 5160, 1920);
  lstStyle.Click = [this] { lstStyle_Click(); };

  fmeCase.SetCaption(" Case / Size ");
  fmeCase.Move(120, 2520, 5400, 4080);
  for (Integer i = 0; i <= kLastCase; ++i) {
    // Integer division and remainder make two columns of 15. Button 17 goes to the second column,
    // third row: left 120 + 2640 = 2760, top 240 + 2 * 255 = 750.
    const Single left = 120 + (i / 15) * 2640;
    const Single top = 240 + (i % 15) * 255;
    OptionButton& button = optCase.Add(i, &fmeCase);
    // Provisional captions, A to Z for 0 to 25 and 2 to 5 for 26 to 29. ShowCaseButtons replaces
    // them with the case letters of the series' table.
    button.SetCaption(i <= 25 ? std::string(1, static_cast<char>('A' + i)) : CStr(i - 24));
    button.Move(left, top, 600, 255);
    lblCase.Add(i, &fmeCase).Move(left + 660, top, 1860, 255);
  }
  optCase.Click = [this](Integer Index) { optCase_Click(Index); };
  lblCase.Click = [this](Integer Index) { lblCase_Click(Index); };
  // Three columns side by side, a line of each a row of the table; the names are the longest.
  const Single columnLeft[] = {5640, 6840, 8700};
  const Single columnWidth[] = {1140, 1800, 1140};
  for (Integer i = 0; i <= 2; ++i) {
    TextBox& box = txtCase.Add(i);
    box.SetMultiLine(true);
    box.SetLocked(true);
    box.SetTabStop(false);  // the case's dimensions, shown only
    box.SetScrollBars(vbHorizontal);
    box.Move(columnLeft[i], 4680, columnWidth[i], 1920);
  }
  imgCase.SetStretch(true);
  imgCase.Move(5640, 2520, 3600, 2040);
  imgTant.SetStretch(true);
  imgTant.Move(9360, 2520, 2400, 2040);

  static const char* const kVolts[] = {"2 Volts",  "2.5 Volts", "3 Volts",  "4 Volts",
                                       "6.3 Volts", "8 Volts",  "10 Volts", "12 Volts",
                                       "16 Volts", "20 Volts",  "25 Volts", "35 Volts",
                                       "50 Volts", "75 Volts"};
  fmeCaseVolt.SetCaption("Voltage");
  fmeCaseVolt.SetToolTipText("Voltage selections -- select one.");
  fmeCaseVolt.Move(5640, 120, 2880, 2280);
  for (Integer j = 0; j <= kLastVolt; ++j) {
    OptionButton& volt = TaVolt.Add(j, &fmeCaseVolt);
    volt.SetCaption(kVolts[j]);
    volt.SetToolTipText("Select one of the available voltages.");
    volt.Move(120 + (j / 7) * 1380, 240 + (j % 7) * 270, 1320, 255);
  }
  TaVolt.Click = [this](Integer Index) { TaVolt_Click(Index); };

  lblCap.SetCaption("Capacitance Available :");
  lblCap.Move(8640, 120, 3120, 255);
  lstTaVals.SetMultiSelect(vbMultiSelectExtended);
  lstTaVals.SetToolTipText(
      "Capacitance values available for selected Chip Style, and Voltage -- double-click to "
      "proceed to plot.");
  lstTaVals.Move(8640, 400, 3120, 2000);
  lstTaVals.DblClick = [this] { lstTaVals_DblClick(); };

  fmeCspec.SetCaption(" C-Spec Codes ");
  // Hidden until ShowMarkerLegend has text to put in it.
  fmeCspec.SetVisible(false);
  fmeCspec.Move(120, 6720, 5400, 960);
  lblCspec.Move(120, 240, 5160, 600);

  cmdDone.SetCaption("&Done");
  cmdDone.SetToolTipText("Proceed to plot after capacitance value selected with single-click.");
  cmdDone.Move(9360, 6720, 1200, 495);
  cmdDone.Click = [this] { cmdDone_Click(); };
  cmdQuit.SetCaption("&Quit");
  cmdQuit.SetToolTipText("Quit the program (it asks first).");
  cmdQuit.Move(10620, 6720, 1140, 495);
  cmdQuit.Click = [this] { cmdQuit_Click(); };

  lblVer.Move(5640, 6720, 3600, 255);
  lblLunor.Move(5640, 7020, 3600, 255);

  // As the window reads: the series, the voltages, the capacitances along the top, then the
  // cases and the buttons below them.
  std::vector<Control*> order = {&lstStyle};
  for (OptionButton& volt : TaVolt) order.push_back(&volt);
  order.insert(order.end(), {&lblCap, &lstTaVals});
  for (OptionButton& option : optCase) order.push_back(&option);
  order.insert(order.end(), {&cmdDone, &cmdQuit});
  SetTabOrder(order);
}

void frmTantCaseForm::Form_Load() {
  const Boolean before = Loading;
  Loading = True;
  lblVer.SetCaption(VersionText);
  lblLunor.SetCaption(CompanyText);
  Loading = before;
}

// ---- Series, case and voltage --------------------------------------------------------------

Integer frmTantCaseForm::AliasEntryIndex() const {
  for (Integer i = 0; i < lstStyle.ListCount(); ++i) {
    if (vb::Left(lstStyle.List(i), 4) == kAliasCode) return i;
  }
  return -1;
}

// Sets both flags together, so that a later click on the alias entry does not count as a switch to
// it, while a click on the real series does.
void frmTantCaseForm::ShowAliasUnderW610() {
  AliasSeries = True;
  lastAlias_ = True;
}

// Turns the list position into a table index and, if the choice is a new one, rebuilds everything
// that depends on the series. With the alias at position 4, entry 3 is element 3, entry 4 is
// AliasSeriesIdx and entry 6 is element 5.
void frmTantCaseForm::lstStyle_Click() {
  const Integer n = lstStyle.ListIndex();
  if (n < 0) return;
  AliasSeries = False;
  Integer index = n;
  if (vb::Left(lstStyle.List(n), 4) == kAliasCode) {
    AliasSeries = True;
    index = AliasSeriesIdx;
  } else {
    // The alias entry has no table element: entries after it stand one element further back.
    const Integer alias = AliasEntryIndex();
    if (alias >= 0 && n > alias) index = static_cast<Integer>(n - 1);
  }
  // The alias entry and the series it stands for share a table element, so the index alone would
  // miss a switch between them; lastAlias_ remembers which was shown.
  const bool changed = index != TaSeriesIdx || AliasSeries != lastAlias_;
  lastAlias_ = AliasSeries;
  TaSeriesIdx = index;
  // The indices above are noted even while Loading is set; only the rebuilding is left out.
  if (Loading || !changed || !ChosenSeries()) return;

  ShowSeriesPictures();
  // Each step uses what the one before it set: the case mask, a valid case, the voltage mask of
  // that case, a valid voltage. A failed check has told the user and ends the chain before the
  // parts are listed.
  Load_Case();
  if (!Verify_Case()) return;
  Load_Volt();
  if (!Verify_Volt()) return;
  TantalumListCap();
  LoadCase_Desc();
}

void frmTantCaseForm::ShowSeriesPictures() {
  const SeriesCaseVoltRecord* series = ChosenSeries();
  if (!series) return;
  const std::string folder = AddBackslash(AppPath) + "Dwg/";
  ShowPicture(imgCase, folder + Trim(series->DwgCode.str()) + ".JPG");
  // The series picture's name is used with all its 15 characters.
  const std::string poster = AliasSeries ? kAliasCode + "_Poster.JPG" : series->PosterFile.str();
  ShowPicture(imgTant, folder + poster);
}

void frmTantCaseForm::Load_Case() {
  const SeriesCaseVoltRecord* series = ChosenSeries();
  if (!series) return;
  // Must be set before ShowCaseButtons, which reads it for the buttons to enable.
  TaCaseMask = series->CaseMask;
  const CaseTable table = CaseTableOf(*series);
  if (table != CaseTable::None) ShowCaseButtons(table);
}

void frmTantCaseForm::ShowCaseButtons(CaseTable table) {
  fmeCase.SetCaption(table == CaseTable::EDim ? "Case Code / EIA Style (mils)"
                                              : "Case Code / EIA Style (mm)");
  // The tables differ in type, so the work is a generic lambda run on whichever table the series
  // names.
  WithCaseTable(table, [&](auto& dims) {
    for (Integer i = 0; i <= kLastCase; ++i) {
      const bool offered = BitIsSet(TaCaseMask, i);
      lblCase(i).SetEnabled(offered);
      optCase(i).SetEnabled(offered);
      // A size of "0" marks a case the table does not have, and its button is hidden. A case that
      // exists but is not in the series' mask stays visible and greyed.
      const bool exists = Trim(dims(i).CaseSize.str()) != "0";
      if (exists) {
        optCase(i).SetCaption(dims(i).CaseLetter.str());
        lblCase(i).SetCaption(dims(i).CaseSize.str());
      }
      optCase(i).SetVisible(exists);
      lblCase(i).SetVisible(exists);
    }
  });
}

// Keeps the current case if the series offers it and otherwise moves to the first one offered. It
// then sets the start of the slot's part number: series W610 with case letter D gives W610D. False
// means there is no series or no case to choose.
bool frmTantCaseForm::Verify_Case() {
  const SeriesCaseVoltRecord* series = ChosenSeries();
  if (!series) return false;
  if (!EnabledButton(optCase, TaCaseIdx, kLastCase)) {
    const Integer first = FirstEnabled(optCase, kLastCase);
    if (first < 0) {
      MsgBox("Could not find selectable Case during Verify Case.");
      return false;
    }
    // Set before the button is selected, so optCase_Click sees no change and returns. The voltage
    // mask is therefore left to the Load_Volt that follows.
    TaCaseIdx = first;
    SelectQuietly(optCase(first));
    LoadCase_Desc();
  }
  WithCaseTable(CaseTableOf(*series), [&](auto& dims) {
    PN(PcSel) = series->SeriesCode.str() + Trim(dims(TaCaseIdx).CaseLetter.str());
  });
  return true;
}

void frmTantCaseForm::optCase_Click(Integer Index) {
  // Also ends the click raised by Verify_Case, which has stored the index already.
  if (Index == TaCaseIdx) return;
  const SeriesCaseVoltRecord* series = ChosenSeries();
  if (!series) return;
  TaCaseIdx = Index;
  VoltMask = CaseVoltMaskOf(*series, Index);
  if (Loading) return;
  Load_Volt();
  if (!Verify_Volt()) return;
  TantalumListCap();
  LoadCase_Desc();
}

void frmTantCaseForm::lblCase_Click(Integer Index) {
  // Setting the button's value raises its click, so a label follows the same path as its button.
  if (!Loading) optCase(Index).SetValue(true);
}

void frmTantCaseForm::Load_Volt() {
  const SeriesCaseVoltRecord* series = ChosenSeries();
  if (!series) return;
  // A case index out of range gives an empty mask: all voltages are disabled and Verify_Volt
  // reports it.
  VoltMask = TaCaseIdx >= 0 && TaCaseIdx <= kLastCase ? CaseVoltMaskOf(*series, TaCaseIdx) : 0;
  for (Integer i = 0; i <= kLastVolt; ++i) TaVolt(i).SetEnabled(BitIsSet(VoltMask, i));
  // More than a display matter: TaVolt_Click and TantalumListCap read the rating from the caption,
  // so this text decides whether the slot gets 15 V or 16 V.
  TaVolt(8).SetCaption(FifteenVoltSeries(series->SeriesCode.str()) ? "15 Volts" : "16 Volts");
}

// Keeps the current voltage if the new case offers it, otherwise takes the first one offered.
// False means that none is.
bool frmTantCaseForm::Verify_Volt() {
  if (EnabledButton(TaVolt, TaVoltIdx, kLastVolt)) return true;
  const Integer first = FirstEnabled(TaVolt, kLastVolt);
  if (first < 0) {
    MsgBox("Could not find selectable Voltage during Verify Volt.");
    return false;
  }
  TaVoltIdx = first;
  // The quiet click still runs TaVolt_Click, which puts the rating into the slot but does not list
  // the parts; the caller does that.
  SelectQuietly(TaVolt(first));
  return true;
}

void frmTantCaseForm::TaVolt_Click(Integer Index) {
  TaVoltIdx = Index;
  // The number at the start of the caption is the rating: "6.3 Volts" gives 6.3.
  RatedV(Pc) = static_cast<Single>(LeadingNumber(TaVolt(Index).Caption()));
  VoltLimit(Pc) = RatedV(Pc);
  if (!Loading) TantalumListCap();
}

// ---- The capacitance list ------------------------------------------------------------------

void frmTantCaseForm::TantalumListCap() {
  if (Loading) return;
  // Slots count from 1, so a call made before any slot is in use takes slot 1.
  if (Pc == 0) {
    Pc = 1;
    PcSel = 1;
  }
  const SeriesCaseVoltRecord* series = ChosenSeries();
  if (!series || TaCaseIdx < 0 || TaCaseIdx > kLastCase || TaVoltIdx < 0 ||
      TaVoltIdx > kLastVolt) {
    // Nothing chosen yet (a voltage the loader could not preselect): nothing to list.
    lstTaVals.Clear();
    ListEntryCount = 0;
    return;
  }

  const std::string code = series->SeriesCode.str();
  RatedV(Pc) = static_cast<Single>(LeadingNumber(TaVolt(TaVoltIdx).Caption()));
  VoltLimit(Pc) = RatedV(Pc);
  // Load_Volt normally has the button reading 15 V for this series; this covers a call made while
  // it still reads 16 V.
  if (RatedV(Pc) == 16 && code == "W614") {
    RatedV(Pc) = 15;
    VoltLimit(Pc) = 15;
  }

  PN(Pc) = code + optCase(TaCaseIdx).Caption();
  // Four characters of series code and one case letter, such as W610D. Both the style codes and
  // the part numbers are compared with it.
  const std::string key = vb::Left(PN(Pc), 5);
  // The list runs by whole volts: 6.3 V finds 6 V records, 2.5 V finds 2 V (halves to even).
  const Integer volts = CInt(VoltLimit(Pc));

  // The run: from the first record of the series' case at the voltage to the first record of
  // another case or voltage.
  std::vector<TantDataRecord> run;
  const std::string path = AddBackslash(AppPath) + "Data1.Dat";
  // Without the file `run` stays empty, and the case is handled like a part that is not found.
  if (FileExists(path)) {
    RecordFile file(path, static_cast<Long>(RecordSize<TantDataRecord>()));
    if (!DataFileIsWhole(file)) {
      BatchMode = False;
      return;
    }
    TantDataRecord rec;
    // A record of the case whose rating is damaged cannot be compared: it is reported, and no
    // other record stands in for it.
    auto damaged = [&] {
      // The key is compared first, so a damaged rating under another style does not stop the
      // search.
      return vb::Left(rec.StyleCode.str(), 5) == key &&
             !RecordValuesUsable("Data1.Dat", RecordOf(Trim(rec.PartNumber.str())),
                                 RatedVoltsProblem(rec.RatedVolts));
    };
    // Records count from 1, so a FirstRecord of 0 is raised to 1. FirstRecord is only where the
    // search begins; it goes on to the end of the file if need be.
    for (Long r = std::max<Long>(series->FirstRecord, 1);; ++r) {
      file.Get(r, rec);
      if (file.AtEnd()) break;
      if (damaged()) {
        lstTaVals.Clear();
        BatchMode = False;
        return;
      }
      if (vb::Left(rec.StyleCode.str(), 5) == key && CInt(rec.RatedVolts) == volts) {
        // The record already matched is stored before the next is read. Only this unbroken run is
        // taken: matching records further on are not looked for, so the file must keep the records
        // of a case and voltage together.
        do {
          run.push_back(rec);
          file.Get(++r, rec);
          if (!file.AtEnd() && damaged()) {
            lstTaVals.Clear();
            BatchMode = False;
            return;
          }
        } while (!file.AtEnd() && Fix(rec.RatedVolts) == volts &&
                 vb::Left(rec.PartNumber.str(), 5) == key);
        break;
      }
    }
  }
  if (run.empty()) {
    ListNotFound(series->FirstRecord, key);
    return;
  }

  lstTaVals.Clear();
  ListEntryCount = 0;
  // Cleared before the loop, so marks from an earlier list do not carry over into this one's
  // legend.
  MarkerBits = 0;
  for (const TantDataRecord& rec : run) {
    std::string entry = Trim(rec.PartNumber.str());
    // Mid counts from 1, so this swaps the first four characters and keeps the rest. Only the list
    // text changes; TantList keeps the part number as the file has it.
    if (AliasSeries) entry = kAliasCode + Mid(entry, 5);
    lstTaVals.AddItem(entry);
    FlagListMarkers(entry);
    ++ListEntryCount;
  }
  // Element k belongs to list entry k; one element more than the list, left empty.
  TantList.ReDim(0, static_cast<long>(run.size()));
  for (std::size_t k = 0; k < run.size(); ++k) TantList(static_cast<long>(k)) = run[k];
  ShowMarkerLegend();
  HighlightPlotted();
}

// Builds the legend for the list just filled and shows the frame only when there is text. Series
// W612 adds two lines of its own, so its frame is always shown.
void frmTantCaseForm::ShowMarkerLegend() {
  std::string none;
  std::string caption = MarkerLegend(none);
  if (vb::Left(PN(Pc), 4) == "W612") {
    caption += kCrLf + "6x10 = Sandard ESR" + kCrLf + "6x20 = Lower ESR";
  }
  lblCspec.SetCaption(caption);
  fmeCspec.SetVisible(!caption.empty());
}

// Empties the list, then acts by mode. An interactive run gets the message and returns to the
// chooser; a batch run that exports a single part gets the message and quits; other batch runs go
// on without a message, with BatchMode turned off.
void frmTantCaseForm::ListNotFound(Long firstRecord, const std::string& key) {
  lstTaVals.Clear();
  ListEntryCount = 0;
  const auto report = [&] {
    MsgBox("Cannot find Style code in Data1" + kCrLf + "Starting at " + CStr(firstRecord) +
               kCrLf + "Style sought = " + key,
           vbOKOnly, "Trouble with Tantalum File");
  };
  if (!BatchMode) {
    report();
    ReturnToChooser(*this, frmGraph().mnuIndex);
    return;
  }
  // An export request for this part alone cannot go on: it says why and ends. The batch window
  // skips the part quietly.
  if ((AsciiMode || NetListMode || TouchstoneMode) && !HasBit(MultiPlotMode, kBatchDriven)) {
    report();
    QuitProgram();
  }
  // Turned off here as on the damaged-file paths of TantalumListCap.
  BatchMode = False;
}

// Builds the three text columns side by side. Each dimension adds one line to all three strings,
// which keeps label, name and value on the same row. Without a usable table or case only the two
// headings appear and the value column is empty.
void frmTantCaseForm::LoadCase_Desc() {
  std::string labels = "(Dwg Label)";
  std::string names = "(Dimension)";
  std::string values;
  const SeriesCaseVoltRecord* series = ChosenSeries();
  const CaseTable table = series ? CaseTableOf(*series) : CaseTable::None;
  if (table == CaseTable::None || TaCaseIdx < 0 || TaCaseIdx > kLastCase) {
    labels += kCrLf;
    names += kCrLf;
  } else {
    // The two line lists differ in length, six and eight, so a span lets one loop serve both.
    const std::span<const DimLine> lines =
        table == CaseTable::FDDim ? std::span<const DimLine>(kFaceDownLines)
                                  : std::span<const DimLine>(kWrappedLines);
    WithCaseTable(table, [&](auto& dims) {
      const auto& d = dims(TaCaseIdx);
      // The unit takes the heading row, level with the headings of the other two columns.
      values = "(" + Trim(d.DimUnit.str()) + ")";
      for (const DimLine& line : lines) {
        labels += kCrLf + line.label;
        names += kCrLf + line.name;
        values += kCrLf + Trim(d.DimText(line.field).str());
      }
    });
  }
  txtCase(0).SetText(labels);
  txtCase(1).SetText(names);
  txtCase(2).SetText(values);
}

// ---- Series rules --------------------------------------------------------------------------

std::string frmTantCaseForm::ElecDielType(std::string& pn) {
  const ElectrolyticSeries& row = ElectrolyticSeriesOf(pn);
  MaxTemp(PcSel) = row.maxTemp;
  Diel(PcSel) = row.diel;
  // MaxT takes a modifiable reference, which cannot bind to a field of the constant row, so a copy
  // is passed.
  Integer passed = row.rangeHi;
  MaxT(passed);
  return Diel(PcSel);
}

// Lowers the shared upper limit and does not raise it; 0 means no limit yet. Calls with 125, 85
// and 105, starting from 0, leave 125, 85 and 85.
void frmTantCaseForm::MaxT(Integer& t) {
  if (TempRangeHi == 0 || TempRangeHi > t) TempRangeHi = t;
}

// ---- Keyboard, mouse, quit -----------------------------------------------------------------

void frmTantCaseForm::Form_KeyPress(Integer& KeyAscii) {
  if (KeyAscii == vbKeyEscape) {
    ReturnToChooser(*this);
  } else if (KeyAscii == vbKeyReturn) {
    // Setting the button's value raises its click, so Enter does the same as Done.
    cmdDone.SetValue(true);
  }
}

// The close box acts as Esc: back to the chooser, the window kept as it is.
void frmTantCaseForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // Only the close box is turned into a return. Other unloads, such as the one in cmdQuit_Click,
  // must go through.
  if (UnloadMode != vbFormControlMenu) return;
  Cancel = 1;
  ReturnToChooser(*this);
}

// A left click on the bare window, outside its controls, counts as Done.
void frmTantCaseForm::Form_MouseDown(Integer Button, Integer, Single, Single) {
  if (Button == vbLeftButton) cmdDone.SetValue(true);
}

void frmTantCaseForm::lstTaVals_DblClick() { cmdDone_Click(); }

void frmTantCaseForm::cmdQuit_Click() {
  // Asked before anything is closed, so a refusal leaves the window and its choices as they were.
  if (!ConfirmQuit()) return;
  QuitHelp();
  Unload(*this);
  End();
}

frmTantCaseForm& frmTantCase() { return TheForm<frmTantCaseForm>(); }

}  // namespace lunor
