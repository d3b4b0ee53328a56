// Developer mode: the part being edited added as a row of its family's seed workbook, at the
// place its style block keeps it in order (capacitance from the largest, then rating from the
// highest, then part number), the row made by duplicating its neighbour so that every cell not
// written (the style, formulas, formats) comes along. The workbook is saved only when a row was
// added; every other outcome says why nothing was.
#include <optional>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "modelview/frmParm.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "platform/workbook/Workbook.h"

using namespace vb;

namespace lunor {

namespace {

constexpr int kA = 1, kB = 2, kC = 3, kD = 4, kE = 5, kF = 6, kG = 7, kH = 8, kI = 9, kJ = 10,
              kN = 14, kQ = 17, kP = 16;
constexpr int kIndexSeries = 41, kIndexRow = 69;  // the tantalum series index: AO and BQ

// A number of a cell: the leading number of its text.
Single Num(xl::Worksheet& s, int row, int column) {
  return static_cast<Single>(LeadingNumber(s.Text(row, column)));
}

// The number a box stands for: what was typed, or the value the box shows at full precision.
double BoxNumber(const TextBox& box) { return frmParm().HeldNumber(box); }

void Refuse(const std::vector<std::string>& lines, const std::string& title) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
  MsgBox(text, vbOKOnly, title);
}

// Where a new row goes: the row duplicated, and which of the two copies receives the part.
struct Placement {
  int templateRow = 0;
  int target = 0;
  bool exists = false;
};

// The ordered place of a part (capacitance c, rating v, pattern k = part number & "*") in the
// block whose first candidate row is r. `firstPattern` is the block pattern of that row (the
// later rows' patterns come from their column A); with `stacked`, rows of another rating end
// the capacitance scan.
Placement Place(xl::Worksheet& s, int r, std::string pattern, Single c, Single v,
                const std::string& k, const std::string& pn, bool stacked) {
  const int blockStart = r;
  bool match = false;
  while (Like(k, pattern) && (!stacked || Num(s, r, kH) == v)) {
    match = true;
    if (!(Num(s, r, kB) > c)) break;
    ++r;
    pattern = s.Text(r, kA) + "*";
    match = false;
  }
  if (!match || Num(s, r, kB) < c) {
    // Before the block's first row, the new row is a copy of that row, not of the row above
    // the block (another style, or the headings).
    return r == blockStart ? Placement{r, r} : Placement{r - 1, r};
  }
  if (!stacked) {
    for (;;) {
      match = false;
      if (Num(s, r, kB) != c) break;
      match = true;
      if (!(Num(s, r, kH) > v)) break;
      ++r;
    }
    if (s.Text(r, kA).empty() || !match) return {r - 1, r};
    if (Num(s, r, kH) < v) return {r, r};
  }
  // Equal capacitance and rating: the part number decides, unless the part is there already.
  if (Like(s.Text(r, kN), k)) return {0, 0, true};
  return {r, StrComp(pn, s.Text(r, kN)) > 0 ? r + 1 : r};
}

}  // namespace

void frmParmForm::cmdExcel_Click() {
  const Integer p = Slot;
  const std::string type = CapType(p).str();
  const std::string pn = PN(p);
  const std::string file = TextAfter(cmdExcel.Caption(), 0, "Save to ");
  auto hideButton = [this] { cmdExcel.SetVisible(false); };

  // Film parts have no insertion: nothing is opened, nothing changes.
  if (type == "F") {
    if (!Like(pn, "Z[EI][XJ]*") && !Like(pn, "YE*") && !Like(pn, "YB[XRZ]*") &&
        !Like(pn, "UEK718*") && !Like(pn, "U[EI][XJ]*") && !Like(pn, "QBT*") &&
        !Like(pn, "QBN*")) {
      Refuse({"Cannot find matching Film type.", "Type (Zxx, Yxx, Uxx) must exist.",
              "Fix the part number, or change Excel."},
             "Type does not exist in Excel!");
      hideButton();
    } else {
      Refuse({"Film parts are not added to the seed workbook.", "Not saving to Excel."},
             "Nothing to add");
    }
    return;
  }

  std::optional<xl::Workbook> book;
  try {
    book.emplace(xl::Workbook::Open(AddBackslash(AppPath) + file));
  } catch (const Error& e) {
    Refuse({"The seed workbook " + file + " cannot be opened:", e.Description()},
           "Seed workbook");
    return;
  }
  auto sheetNamed = [&](const std::string& name) -> xl::Worksheet* {
    try {
      return &book->Sheet(name);
    } catch (const Error&) {
      Refuse({"The seed workbook " + file + " has no worksheet " + name + ".",
              "Not saving to Excel."},
             "Style does not exist in Excel!");
      return nullptr;
    }
  };

  std::string message;
  Boolean notSaved = False;
  if (type == "C") {
    // Ceramic chips go to the ceramic workbook's sheets; military ("M") chips add nothing.
    const std::string& diel = Diel(p);
    const bool c0g = diel == "C0G";
    std::string sheet;
    if (Like(pn, "C?###*")) {
      sheet = RatedV(p) < 500 ? diel : (c0g ? "HV_C0G" : "HV_X7R");
    } else if (Like(pn, "CDR0*")) {
      sheet = c0g ? "CDR0_BP" : "CDR0_BX";
    } else if (Like(pn, "CDR3*")) {
      sheet = c0g ? "CDR3_BP" : "CDR3_BX";
    } else if (Like(pn, "Q9#*")) {
      sheet = c0g ? "Q9C_CC" : "Q9R_CC";
    }
    if (sheet.empty()) {
      Refuse({"Cannot find matching ceramic type.", "Type (Cxxx, CDRx, Q9x) must exist.",
              "Fix the part number."},
             "Type does not exist in Excel!");
      hideButton();
      return;
    }
    xl::Worksheet* s = sheetNamed(sheet);
    if (s == nullptr) return;
    SeedSheet_ = s;
    const std::string style =
        Like(pn, "Q9#*") ? "Q9??" + Mid(pn, 5, 2) + "*" : vb::Left(pn, 5) + "*";
    Integer row = 2;
    while (!s->Text(row, kA).empty() && !Like(Trim(s->Text(row, kA)), style)) ++row;
    if (s->Text(row, kA).empty()) {
      SeedSheet_ = nullptr;
      Refuse({"Cannot find matching chip style.", "Style (C0603, CDR01, Q9RN) must exist.",
              "Fix the part number."},
             "Style does not exist in Excel!");
      hideButton();
      return;
    }
    if (Like(pn, "C?###*") && RatedV(p) >= 500) {
      SeedSheet_ = nullptr;
      Refuse({"Chips rated 500 V or more are not added to the seed workbook.",
              "Not saving to Excel."},
             "Nothing to add");
      return;
    }
    if (Like(pn, "Q9*")) {
      Read_Insert_CermStack(message, row, notSaved);
    } else if (Like(pn, "CDR*")) {
      Read_Insert_CermCDR(message, row, notSaved);
    } else {
      Read_Insert_CermStd(message, row, notSaved);
    }
  } else if (Like(type, "[JW]")) {
    xl::Worksheet* s = sheetNamed("Tantalum");
    if (s == nullptr) return;
    SeedSheet_ = s;
    const std::string series = vb::Left(pn, 4);
    Integer row = 6;
    while (!s->Text(row, kIndexSeries).empty() && s->Text(row, kIndexSeries) != series) ++row;
    if (s->Text(row, kIndexSeries).empty()) {
      SeedSheet_ = nullptr;
      Refuse({"Cannot find matching Type|Size.", "Type (W655, W610, W838) must exist.",
              "Fix the part number."},
             "Type does not exist in Excel!");
      hideButton();
      return;
    }
    Integer start = static_cast<Integer>(Num(*s, row, kIndexRow) + 1);
    Read_Insert_Ta(message, start, notSaved);
  } else {
    Refuse({"Parts of this family are not added to the seed workbook.", "Not saving to Excel."},
           "Nothing to add");
    return;
  }
  SeedSheet_ = nullptr;
  if (notSaved) return;  // the insertion said why
  try {
    book->Save();
  } catch (const Error& e) {
    Refuse({"The seed workbook " + file + " could not be saved; it is as it was:",
            e.Description()},
           "Seed workbook");
  }
}

namespace {

// What the four insertions share: the placement, the duplicated row and the cells written.
void InsertAt(frmParmForm& f, xl::Worksheet& s, const Placement& at, bool stacked,
              bool electrolytic, std::string& message, Boolean& notSaved) {
  if (at.exists) {
    message = "That Style, Capacitance, Voltage, and PN already exist!\r\nNot saving to Excel.";
    MsgBox(message, vbOKOnly, "PN Exists!");
    notSaved = True;
    return;
  }
  const std::string last = stacked ? "Q" : "P";
  s.InsertCopiedCells("A" + std::to_string(at.templateRow) + ":" + last +
                      std::to_string(at.templateRow));
  auto box = [&f](Integer i) { return BoxNumber(f.txtParm(i)); };
  const Integer p = f.Slot;
  const int r = at.target;
  const std::string pn = Trim(f.txtParm(7).Text());
  const std::string date = Format(Now(), "mm/dd/yy");
  if (electrolytic) {
    // Box 8 shows microfarads; the workbook keeps picofarads.
    s.SetNumber(r, kB, box(8) * 1e6);
    s.SetNumber(r, kC, box(0));
    s.SetNumber(r, kD, box(4));
    s.SetNumber(r, kE, box(1));
    s.SetNumber(r, kF, box(2));
    s.SetNumber(r, kG, box(3));
  } else {
    s.SetNumber(r, kB, box(8));
    s.SetNumber(r, kC, box(0));
    s.SetNumber(r, kD, box(4));
    s.SetNumber(r, kE, box(12));
    s.SetNumber(r, kF, box(5));
  }
  s.SetNumber(r, kH, box(9));
  // Each row names its own part (a copied row would otherwise carry its neighbour's).
  s.SetText(r, kN, pn);
  if (stacked) {
    s.SetText(r, kQ, date);
  } else {
    s.SetText(r, kI, Diel(p));
    s.SetText(r, kJ, "");
    s.SetText(r, kP, date);
  }
  // The capacitance code as the user part files take it.
  CapCode(p) = electrolytic ? Mid(pn, 6, 3) : CapValueToCode(static_cast<Single>(box(8)));
}

// A ceramic chip's row in the block that starts at `startRow`, whose pattern there is
// `pattern`: the standard and the military chips.
void InsertInBlock(frmParmForm& f, xl::Worksheet& s, Integer startRow, const std::string& pattern,
                   std::string& message, Boolean& notSaved) {
  const std::string pn = Trim(f.txtParm(7).Text());
  const Placement at = Place(s, startRow, pattern, static_cast<Single>(BoxNumber(f.txtParm(8))),
                             static_cast<Single>(BoxNumber(f.txtParm(9))), pn + "*", pn, false);
  InsertAt(f, s, at, false, false, message, notSaved);
}

}  // namespace

void frmParmForm::Read_Insert_CermStd(std::string& message, Integer& startRow,
                                      Boolean& notSaved) {
  InsertInBlock(*this, *SeedSheet_, startRow, SeedSheet_->Text(startRow, kA) + "*", message,
                notSaved);
}

void frmParmForm::Read_Insert_CermCDR(std::string& message, Integer& startRow,
                                      Boolean& notSaved) {
  // The start row counts as in the block, whatever its column A says.
  InsertInBlock(*this, *SeedSheet_, startRow, vb::Left(Trim(txtParm(7).Text()), 5) + "*",
                message, notSaved);
}

void frmParmForm::Read_Insert_CermStack(std::string& message, Integer& startRow,
                                        Boolean& notSaved) {
  xl::Worksheet& s = *SeedSheet_;
  const std::string pn = Trim(txtParm(7).Text());
  const Single v = static_cast<Single>(BoxNumber(txtParm(9)));
  // The block lists its ratings from the highest: the part's own rating, or the first lower one,
  // is where its scan starts.
  Integer r = startRow;
  const std::string style = "Q9??" + Right(Trim(s.Text(r, kA)), 2) + "*";
  while (Like(pn, style) && Like(pn + "*", s.Text(r, kA) + "*") && Num(s, r, kH) > v) ++r;
  const Placement at =
      Place(s, r, "Q9??" + Right(Trim(s.Text(r, kA)), 2) + "*",
            static_cast<Single>(BoxNumber(txtParm(8))), v, pn + "*", pn, true);
  InsertAt(*this, s, at, true, false, message, notSaved);
}

void frmParmForm::Read_Insert_Ta(std::string& message, Integer& startRow, Boolean& notSaved) {
  xl::Worksheet& s = *SeedSheet_;
  const std::string pn = Trim(txtParm(7).Text());
  const std::string k = pn + "*";
  // The case scan: past the cases that sort before the part's (column A holds the series and
  // case; a row of the part itself stops it).
  Integer r = startRow;
  while (!s.Text(r, kA).empty() && StrComp(s.Text(r, kA) + "Z", k) < 0 &&
         Trim(s.Text(r, kN)) != pn) {
    ++r;
  }
  if (s.Text(r, kA).empty() || !Like(k, s.Text(r, kA) + "*")) {
    message = "That Style, Case not found!\r\nNot saving to Excel.";
    MsgBox(message, vbOKOnly, "Check PN in Parameter Form!");
    notSaved = True;
    return;
  }
  const Placement at = Place(s, r, s.Text(r, kA) + "*",
                             static_cast<Single>(BoxNumber(txtParm(8)) * 1e6),
                             static_cast<Single>(BoxNumber(txtParm(9))), k, pn, false);
  InsertAt(*this, s, at, false, true, message, notSaved);
}

}  // namespace lunor
