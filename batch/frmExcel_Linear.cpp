// The Linear run of the batch window: a one-sheet summary workbook "CKTs/Linear.xlsx" made from
// a Touchstone part list, one row per listed part of 1 uF or more, sorted at the end. A run
// whose list gives no row leaves the workbook as it was and says why.
#include <set>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "batch/FileNumbers.h"
#include "batch/CadenceFiles.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/ExactNames.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The heading row of a new workbook: a second line under some headings.
const char* const kHeadings[][2] = {
    {"Capacitance", "(\xB5" "F)"}, {"Mfg.", nullptr},    {"Part Number", nullptr},
    {"Type", nullptr},             {"Voltage", "(Vdc)"}, {"Ripple", "(Irms)"},
    {"Rser", "(Ohms)"},            {"Lser", "(nH)"},     {"Parts/Pkg", nullptr},
    {"MTBF", nullptr}};

// The lines of the list whose values cannot be taken, under one heading ("" when none).
std::string DamagedLinesText(const std::vector<std::string>& lines) {
  return NamedPartsText("This line of the list holds a value that is no number the list can "
                        "hold; its part gets no row:",
                        "These lines of the list hold values that are no numbers the list can "
                        "hold; their parts get no row:",
                        lines);
}

// Column A: the capacitance in uF as the list gives it.
std::string CapacitanceText(Single c) {
  if (c == 1) return "1";
  if (c < 10) return Format(RoundSng(c, 1), "0.0");
  return CStr(c);
}

}  // namespace

void frmExcelForm::CreateLinear() {
  const std::string ckts = CktsFolder();
  if (!ExactNameIsFolder(OutputPath(ckts))) {
    MsgBox("Path does not exist." + kCrLf + "Cannot continue without [\\CKTs] subdirectory",
           vbOKOnly, "Data File Path Missing!");
    return;
  }
  const std::string listPath = ckts + (WorkbookSource() ? kPartListListName : kSeedListName);
  if (!ExactNameTaken(OutputPath(listPath))) {
    MsgBox("File does not exist." + kCrLf + "Cannot continue without [" + listPath + "]",
           vbOKOnly, "Data File Missing!");
    return;
  }
  if (!ReadRunList(listPath)) return;
  const ConditionsRecord record;
  if (!ListConditionAccepted(record, listPath, WorkbookSource() ? kPartListListName : kSeedListName,
                             "The workbook " + std::string(kLinearBookName))) {
    runNotBegun_ = true;
    return;
  }
  const std::vector<std::string_view> listLines = TextLines(RunListText(listPath));
  RunStart = Now().serial;
  ExcelActive = True;

  const std::string bookPath = ckts + kLinearBookName;
  bool created = false;
  try {
    const ExactEntry book = LookExact(OutputPath(bookPath), false);
    // A workbook of another spelling is the person's: this run makes its own beside it.
    if (!book.otherSpelling.empty()) {
      AddRunNote("[" + ShownUnderProgram(ckts + book.otherSpelling) + "] is not " +
                 kLinearBookName + " (its name is spelled otherwise); it was left alone.");
    }
    if (book.kind != EntryKind::None) {
      ExcelBook = xl::Workbook::Open(OutputPath(bookPath));
      ExcelSheet = &ExcelBook->Sheet("Linear");
    } else {
      ExcelBook = xl::Workbook::Create({"Linear"});
      ExcelSheet = &ExcelBook->Sheet("Linear");
      created = true;
      for (int c = 0; c < 10; ++c) {
        const std::string heading =
            std::string(kHeadings[c][0]) + (kHeadings[c][1] ? kCrLf + kHeadings[c][1] : "");
        ExcelSheet->SetText(1, c + 1, heading);
      }
    }
  } catch (const Error& e) {
    ExcelSheet = nullptr;
    ExcelBook.reset();
    MsgBox("The workbook [" + bookPath + "] cannot be used:" + kCrLf + e.Description() +
               kCrLf + "(it needs a worksheet named \"Linear\").",
           vbOKOnly | vbExclamation, "Cannot open " + std::string(kLinearBookName));
    cmdQuit.SetEnabled(true);
    return;
  }
  xl::Worksheet& sheet = *ExcelSheet;

  int row = 2;
  // What became of the lines that gave no row, for a run that adds none: lines without a model
  // (the Touchstone run made none, or kept an earlier file and listed no values), and the parts
  // the workbook does not take, counted by the reason.
  const std::string listName = FileNameOf(listPath);
  NoFileMade nothing{.what = "row of " + std::string(kLinearBookName),
                     .noParts = listName + " lists no part.",
                     .madeOf = "list line"};
  Long suffixed = 0, small = 0, dielectrics = 0, unticked = 0;
  std::set<Integer> boxesUnticked;  // the type boxes that left a part out
  // The lines whose values cannot be taken, named with their line.
  std::vector<std::string> damaged;
  long lineNumber = 0;
  for (const std::string_view lineText : listLines) {
    const std::string line(lineText);
    ++lineNumber;
    const std::vector<std::string> items = ListLineItems(line);
    const std::string pn = items.empty() ? "" : items[0];
    txtPN.SetText(pn);
    txtPN.Refresh();
    if (!Trim(line).empty()) ++nothing.parts;
    // A line that is not a list record of 16 items is passed over.
    bool take = items.size() == 16;
    bool modelled = take && ListRecord{items}.HasModel();
    const std::string damage = modelled ? ListRecord{items}.Damage() : "";
    if (!damage.empty()) {
      damaged.push_back(ShownPartNumber(pn) + ": " + listName + ", line " +
                        std::to_string(lineNumber) + ": " + damage);
      take = modelled = false;
    }
    if (!modelled && !Trim(line).empty()) ++nothing.unmade;
    // Only a line with a model, whose values are numbers, gives a row.
    take = take && modelled;
    if (take && Like(pn, "*####") && !Like(pn, "*E####")) {
      take = false;
      if (modelled) ++suffixed;
    }
    const Single impedance = take ? static_cast<Single>(Val(items[4])) : 0;
    const Single ripple = take ? static_cast<Single>(Val(items[5])) : 0;
    const Single inductance = take ? static_cast<Single>(Val(items[6])) : 0;
    const Single capacitance = take ? static_cast<Single>(Val(items[15])) : 0;
    if (take && capacitance < 1) {
      take = false;
      if (modelled) ++small;
    }
    const std::string voltage = take ? CStr(Val(items[9])) : "";
    const std::string dielectric = take ? DielectricFromPN(pn) : "";
    if (take && (dielectric == "Z5U" || dielectric == "Y5V")) {
      take = false;
      if (modelled) ++dielectrics;
    }
    if (take) {
      Integer box = -1;
      if (Like(dielectric, "X?R*")) {
        box = 1;
      } else if (Like(dielectric, "P[EP][NST]*") || Like(dielectric, "Pap*")) {
        box = 2;
      } else if (Like(pn, "J*")) {
        box = 0;
      } else if (Like(pn, "W*")) {
        box = 3;
      }
      if (box >= 0 && chkType(box).Value() != vbChecked) {
        take = false;
        if (modelled) {
          ++unticked;
          boxesUnticked.insert(box);
        }
      }
    }
    if (take) {
      SetCellValue(sheet, row, 1, CapacitanceText(capacitance));
      sheet.SetText(row, 2, "LUNOR");
      sheet.SetText(row, 3, pn);
      if (Like(pn, "J*")) {
        sheet.SetText(row, 4, "Al-Poly");
      } else if (Like(pn, "W*")) {
        sheet.SetText(row, 4, "Ta-Poly");
      } else if (Like(pn, "C?#*") || Like(pn, "Q#*")) {
        sheet.SetText(row, 4, dielectric);
      } else if (Like(pn, "[ZQYU]*")) {
        sheet.SetText(row, 4, dielectric + " Film");
      }
      SetCellValue(sheet, row, 5, voltage);
      SetCellValue(sheet, row, 6, Format(ripple, "0.0000"));
      SetCellValue(sheet, row, 7, Format(impedance, "0.0000"));
      SetCellValue(sheet, row, 8, Format(inductance, "0.0000"));
      sheet.SetNumber(row, 9, 1);
      SetCellValue(sheet, row, 10, "1");
      // Under its caption "Added": how many rows the run has added so far.
      txtRow.SetText(CStr(row - 1));
      txtExcel.SetText(pn);
      txtTime.SetText(Format(Date{Now().serial - RunStart}, "hh:mm:ss"));
      txtRow.Refresh();
      txtExcel.Refresh();
      txtTime.Refresh();
      ++row;
    }
    DoEvents();
    if (StopRequested) break;
  }

  if (!StopRequested && row == 2) {
    // No row: the workbook stays as the last run left it (or is not made), and the run says why.
    nothing.unmadeWhere = listName + " holds no model of " + (nothing.unmade == 1 ? "it" : "them");
    ExcelSheet = nullptr;
    ExcelBook.reset();
    cmdQuit.SetEnabled(true);
    std::string boxes;
    for (const Integer box : boxesUnticked) {
      boxes += (boxes.empty() ? "" : ", ") + chkType(box).Caption();
    }
    std::string named;
    const auto count = [&](Long n, const std::string& why) {
      if (n == 0) return;
      named += kCrLf + CStr(n) + (n == 1 ? " part " : " parts ") + why;
    };
    count(small, "below 1 \xB5" "F");
    count(dielectrics, "of the dielectric Z5U or Y5V");
    count(unticked, "of a type whose box is not ticked (" + boxes + ")");
    count(suffixed, "with a C-Spec suffix");
    if (!named.empty()) named = "The workbook takes none of these parts of " + listName + ":" + named;
    const std::string damagedText = DamagedLinesText(damaged);
    if (!damagedText.empty()) named += (named.empty() ? "" : kCrLf + kCrLf) + damagedText;
    SayNoFileMade(nothing, named);
    return;
  }
  if (!damaged.empty()) AddRunNote(DamagedLinesText(damaged));
  if (!StopRequested) {
    const int lastRow = row - 1;
    for (int r = row; !sheet.Cell(r, 1).IsEmpty(); ++r) {
      sheet.ClearContents("A" + std::to_string(r) + ":J" + std::to_string(r));
    }
    sheet.SetText(2, 12, WorksheetStamp(Now()));
    if (lastRow >= 2) sheet.Sort("A2:J" + std::to_string(lastRow), {"G:G", "E:E", "A:A"});
    if (created) {
      ExcelBook->SaveAs(OutputPath(bookPath));
    } else {
      ExcelBook->Save();
    }
    CountFileMade();
  }
  ExcelSheet = nullptr;
  ExcelBook.reset();
  cmdQuit.SetEnabled(true);
}

}  // namespace lunor
