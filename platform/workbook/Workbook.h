#pragma once
// Workbooks, read and written by the program itself: Office Open XML files (".xlsx"). No
// spreadsheet program is started and no macro ever runs.
//
// A new workbook is made by libxlsxwriter. An existing one is opened from its zip package and
// its worksheets are read and changed with pugixml; saving writes the changed worksheets anew and
// every other part of the package (other sheets, styles, column widths, formulas, pictures) as it
// was, into a file beside the target that then replaces it, so a failure never leaves a damaged
// or half-written workbook behind.
//
//   vb::xl::Workbook book = vb::xl::Workbook::Open(path);   // error 53 / 1004 when it cannot
//   vb::xl::Worksheet& sheet = book.Sheet("Tantalum");      // error 9 when there is none
//   std::string code = sheet.Text(6, 41);                    // rows and columns from 1
//   sheet.InsertCopiedCells("A12:P12");                      // row 12 twice, the rest down
//   sheet.SetNumber(13, 2, 4700);
//   book.Save();
//
// Text crosses in the program's single-byte characters (Windows-1252); the file holds UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/OutputPath.h"
#include "platform/workbook/CellRef.h"

namespace vb::xl {

// A cell's value as a reader receives it.
struct CellValue {
  enum class Kind { Empty, Text, Number, Boolean, Error };
  Kind kind = Kind::Empty;
  std::string text;   // Text (Windows-1252) and Error ("#N/A")
  double number = 0;  // Number; Boolean 1 or 0

  bool IsEmpty() const { return kind == Kind::Empty; }
  // Texts as they are, numbers in their shortest exact form ("4700", "0.025", "1E-09"),
  // "TRUE"/"FALSE", error texts; "" for an empty cell.
  std::string AsText() const;
};

class Workbook;
struct WorkbookParts;

// The largest workbook file the program opens as its own: far above a part list of ten thousand
// rows.
inline constexpr std::uintmax_t kLargestWorkbookFile = 64ull << 20;

class Worksheet {
public:
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;
  ~Worksheet();

  const std::string& Name() const { return name_; }

  CellValue Cell(int row, int column) const;
  std::string Text(int row, int column) const { return Cell(row, column).AsText(); }
  // Writing a value replaces the cell's value or formula and keeps its format. An empty text
  // empties the cell.
  void SetText(int row, int column, std::string_view text);
  void SetNumber(int row, int column, double value);
  // Empties the cells of the range; their formats stay.
  void ClearContents(std::string_view range);
  // Copies the range and inserts the copy at the range itself: the cells of the range's columns
  // from its first row down move down by its height, and the range then stands twice. Formulas
  // that point at moved cells follow them; a copied formula's relative references move with it.
  void InsertCopiedCells(std::string_view range);
  // Sorts the rows of the range in ascending order by the key columns (whole-column ranges such
  // as "G:G"), the first key deciding first: numbers before texts (letter case ignored) before
  // logical values, empty cells last. Rows with equal keys keep their order.
  void Sort(std::string_view range, const std::vector<std::string>& keys);

  // The last row holding a cell (0 for an empty sheet).
  int LastRow() const;

  struct Xml;  // the worksheet's XML, the workbook layer's own

private:
  friend class Workbook;
  friend struct WorkbookParts;
  Worksheet(WorkbookParts& parts, std::string name, std::string part);
  Xml& Loaded() const;
  // The worksheet's XML when it was changed since it was read or last stored.
  bool ChangedXml(std::string& out) const;

  WorkbookParts& parts_;
  std::string name_;
  std::string part_;                  // the worksheet's part in the package
  mutable std::unique_ptr<Xml> xml_;  // read on first use
};

class Workbook {
public:
  // Opens an existing workbook, found whatever its letter case. A missing file raises error 53;
  // a file that is no workbook, or a damaged one, raises 1004; the file itself is never changed
  // by opening it.
  static Workbook Open(std::string_view path);
  // Opens the workbook of exactly this name that the program keeps as its own: only a regular
  // file of at most kLargestWorkbookFile bytes is read (a link, a FIFO, a device or a folder under
  // the name raises 1004 naming what it is), never one of another spelling.
  static Workbook Open(const OutputPath& path);
  // A new, unsaved workbook with empty worksheets of these names, in this order. A name a
  // workbook cannot carry raises 1004.
  static Workbook Create(const std::vector<std::string>& sheetNames);

  Workbook(Workbook&&) noexcept;
  Workbook& operator=(Workbook&&) noexcept;
  ~Workbook();

  // The file it was opened from or last saved as; "" for a new workbook not yet saved.
  const std::string& Path() const;
  std::vector<std::string> SheetNames() const;
  // The worksheet of that name (letter case ignored); error 9 when there is none.
  Worksheet& Sheet(std::string_view name);
  // Writes the workbook back to Path(); a new workbook needs SaveAs.
  void Save();
  // Writes the workbook to exactly `path` (replacing a file there) and keeps that as its path.
  void SaveAs(const OutputPath& path);

private:
  Workbook();
  std::unique_ptr<WorkbookParts> parts_;
};

}  // namespace vb::xl
