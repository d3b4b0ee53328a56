// The chooser's loader of the tantalum/aluminium tables: the series table TSCV.Dat and the case
// dimensions TDim.Dat, EDim.Dat and FDDim.Dat, put onto the tantalum/aluminium window with the
// series, case and voltage of the part in slot PcSel preselected, and its capacitance list.
#include <cctype>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/DataFiles.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "selection/frmCapType.h"
#include "selection/PartNumberSlots.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kCaseRecords = 30;

std::string TablePath(const std::string& name) { return AddBackslash(AppPath) + name; }

// The tables come with the program; without one the window cannot work at all.
[[noreturn]] void MissingTable(const std::string& name) {
  MsgBox("Cannot find Tantalum/Aluminum table file [" + name + "] needed.",
         vbOKOnly | vbCritical, "Program Crashing!");
  QuitProgram();
}

// Why a case-dimension record cannot describe a case button: its case letter is not a letter
// or digit, or its size text holds bytes no text was written with (a file overwritten with
// other bytes); empty when it can.
template <class Rec>
std::string CaseRecordProblem(const Rec& rec) {
  const auto letter = static_cast<unsigned char>(rec.CaseLetter.str()[0]);
  if (!std::isalnum(letter)) {
    return "a case letter of character code " + CStr(Long{letter}) +
           ", which is not a letter or digit";
  }
  for (const char c : rec.CaseSize.str()) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
      return "a case size with character code " + CStr(Long{byte}) + ", which no size text has";
    }
  }
  return "";
}

// Records 1..30 of a case-dimension table into elements 0..29.
template <class Rec>
void ReadCaseTable(const std::string& name, Array1<Rec, 0, 30>& table) {
  if (!FileExists(TablePath(name))) MissingTable(name);
  RecordFile file(TablePath(name), static_cast<Long>(RecordSize<Rec>()));
  // the window cannot work without it
  if (!DataFileHoldsRecords(file, kCaseRecords)) QuitProgram();
  for (Long n = 1; n <= kCaseRecords; ++n) {
    file.Get(n, table(n - 1));
    // A damaged table is named as such, rather than leaving every part without its case.
    if (!RecordValuesUsable(file.Name(), RecordNumber(n), CaseRecordProblem(table(n - 1)))) {
      QuitProgram();
    }
  }
}

// Every record of TSCV.Dat, in file order.
std::vector<SeriesCaseVoltRecord> ReadSeriesTable() {
  const std::string name = "TSCV.Dat";
  if (!FileExists(TablePath(name))) MissingTable(name);
  RecordFile file(TablePath(name), static_cast<Long>(RecordSize<SeriesCaseVoltRecord>()));
  if (!DataFileIsWhole(file)) QuitProgram();  // the window cannot work without it
  std::vector<SeriesCaseVoltRecord> records;
  for (Long n = 1;; ++n) {
    SeriesCaseVoltRecord rec;
    file.Get(n, rec);
    if (file.AtEnd()) break;
    records.push_back(rec);
  }
  if (records.empty()) MissingTable(name);
  return records;
}

// The texts a part the tables cannot show is reported with (the part-number recognition uses
// the same ones).
const char* const kNoSeries = "Cannot find matching style in Tant/Alum selection.";
const char* const kNoCase = "Cannot find matching Case Code in Tant/Alum selection.";
const char* const kNoVoltage = "Voltage code not selectable for this part type.";

// A batch or command-line part the tables cannot show: an export request says why under the
// part number and ends the program; otherwise the part fails quietly (BatchMode cleared) and
// the batch goes on.
void FailBatchPart(const std::string& why, const std::string& pn) {
  if (CmdSwitch && (AsciiMode || TouchstoneMode || NetListMode)) {
    MsgBox(why, vbOKOnly, UCase(pn));
    QuitProgram();
  }
  BatchMode = False;
  LoadingOff();
}

// The voltage buttons' captions a part number's voltage code (characters 10..12) selects: "*"
// for a part number too short to have one.
std::string VoltagePattern(const std::string& pn) {
  if (Len(pn) <= 9) return "*";
  const std::string code = Mid(pn, 10, 3);
  if (code == "2R5") return "2.5*";
  if (code == "12R") return "12.5*";
  if (code == "006") return "6.3*";
  return CStr(Val(code)) + "*";
}

}  // namespace

void frmCapTypeForm::Initilize_TaSCV() {
  frmTantCaseForm& window = frmTantCase();
  LoadingOn();
  if (Form* ceramic = FindForm(typeid(frmCermCVDForm)); ceramic && ceramic->Visible()) {
    ceramic->Hide();
  }
  // Part numbers typed or given on the command line load the tables alone: the window shows
  // only when it is opened for a choice, never behind what the recognition has to say.
  if (!BatchMode && CmdPNCount == 0) ShowPartWindow(window);

  ReadCaseTable("FDDim.Dat", FDDim);
  ReadCaseTable("EDim.Dat", EDim);
  ReadCaseTable("TDim.Dat", TDim);
  for (Integer i = 0; i < kCaseRecords; ++i) {
    window.optCase(i).SetCaption(TDim(i).CaseLetter.str());
    window.lblCase(i).SetCaption(TDim(i).CaseSize.str());
  }

  // The series sought: that of the slot's part number; W616 is shown as W610 under its own name.
  window.lstStyle.Clear();
  const std::string pn = PN(PcSel);
  std::string sought = Len(pn) > 3 ? vb::Left(pn, 4) : "W610";
  if (!Like(sought, "[JW]*")) sought = "W610";
  AliasSeries = CBool(sought == "W616");
  if (AliasSeries) sought = "W610";

  const std::vector<SeriesCaseVoltRecord> records = ReadSeriesTable();
  TSCVList.ReDim(0, static_cast<long>(records.size()) - 1);
  Integer found = 0;
  for (Integer j = 0; j < static_cast<Integer>(records.size()); ++j) {
    const SeriesCaseVoltRecord& rec = records[static_cast<std::size_t>(j)];
    TSCVList(j) = rec;
    const std::string code = rec.SeriesCode.str();
    if (code == sought) found = j;
    window.lstStyle.AddItem(code + " - " + rec.SeriesText.str());
    if (Like(code, "W612*")) window.lstStyle.AddItem("W616 - Low ESR/Industrial Grade");
    if (Like(code, "W610*")) AliasSeriesIdx = j;
  }

  Integer position = -1;
  for (Integer i = 0; i < window.lstStyle.ListCount(); ++i) {
    if (Like(vb::Left(window.lstStyle.List(i), 4), sought)) {
      position = i;
      break;
    }
  }
  if (position < 0 && BatchMode) return FailBatchPart(kNoSeries, pn);
  // A W616 part shows the W610 entry highlighted, its parts listed under their own code.
  const bool alias = AliasSeries;
  if (alias) position = AliasSeriesIdx;
  window.lstStyle.SetListIndex(position);
  if (alias) window.ShowAliasUnderW610();

  TaSeriesIdx = found;
  const SeriesCaseVoltRecord& series = TSCVList(found);
  TaCaseMask = series.CaseMask;
  TaCaseIdx = -1;

  // The case sought: the part number's case letter; ceramic and film part numbers accept any.
  std::string caseSought = Len(pn) > 4 ? Mid(pn, 5, 1) : "?";
  if (Like(pn, "[CQ]*") || Like(pn, "[ZQYU]*")) caseSought = "?";
  CaseTable table = CaseTableOf(series);
  if (table == CaseTable::None) table = CaseTable::FDDim;
  WithCaseTable(table, [&](auto& dims) {
    for (Integer i = 0; i < kCaseRecords; ++i) dims(i).CaseSize = Trim(dims(i).CaseSize.str());
  });
  window.ShowCaseButtons(table);
  WithCaseTable(table, [&](auto& dims) {
    for (Integer i = 0; i < kCaseRecords; ++i) {
      if (!BitIsSet(TaCaseMask, i) || !Like(dims(i).CaseLetter.str(), caseSought)) continue;
      window.optCase(i).SetValue(true);
      TaCaseIdx = i;
      break;
    }
  });
  if (TaCaseIdx < 0) {
    if (BatchMode) return FailBatchPart(kNoCase, pn);
    // The series does not come in the part's case: say so and let the user choose again.
    MsgBox(kNoCase, vbOKOnly, UCase(pn));
    LoadingOff();
    ReturnToChooser(window);
    return;
  }

  if (table != CaseTable::FDDim || pn.empty()) {
    WithCaseTable(table, [&](auto& dims) {
      PN(PcSel) = series.SeriesCode.str() + Trim(dims(TaCaseIdx).CaseLetter.str());
    });
  }

  // The voltage: the part number's voltage code, else the first the case offers.
  window.Load_Volt();
  const std::string voltSought = VoltagePattern(PN(PcSel));
  TaVoltIdx = -1;
  for (Integer v = 0; v <= 13; ++v) {
    OptionButton& button = window.TaVolt(v);
    if (!button.Enabled() || !Like(button.Caption(), voltSought)) continue;
    button.SetValue(true);
    TaVoltIdx = v;
    break;
  }
  if (TaVoltIdx < 0) {
    if (BatchMode) return FailBatchPart(kNoVoltage, pn);
    for (Integer v = 0; v <= 13; ++v) window.TaVolt(v).SetValue(false);
  }

  LoadingOff();
  window.LoadCase_Desc();
  window.TantalumListCap();
  window.ShowSeriesPictures();
}

}  // namespace lunor
