#pragma once
// Cell addresses of the A1 style and the references inside formulas: what the workbook layer
// needs to find cells, and to keep formulas pointing at the same cells when cells move.
#include <string>
#include <string_view>

namespace vb::xl {

// The run-time error a workbook operation raises for a bad address, a damaged file or a refused
// change (the number the spreadsheet program's own automation reports).
inline constexpr int kWorkbookError = 1004;

inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;

// "A" = 1, "Z" = 26, "AA" = 27; 0 when the text is not a column name of the sheet's size.
int ColumnNumber(std::string_view letters);
// 1 = "A", 27 = "AA".
std::string ColumnName(int column);
// "B3" for row 3, column 2.
std::string CellName(int row, int column);
// "B3" (or "$B$3") into row and column; false when the text is no cell address.
bool ParseCell(std::string_view ref, int& row, int& column);

// A block of cells, corners inclusive, row1 <= row2 and col1 <= col2.
struct CellRange {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  bool Contains(int row, int column) const {
    return row >= row1 && row <= row2 && column >= col1 && column <= col2;
  }
  bool operator==(const CellRange&) const = default;
};

// "A2:J10", "B3", "G:G" (whole columns), "4:4" (whole rows). The corners are put in order, so
// "A2:J1" is rows 1..2. Raises error 1004 for a text that is no range.
CellRange ParseRange(std::string_view a1);
std::string RangeName(const CellRange& range);

// A formula with every relative reference moved by the given rows and columns, as copying a cell
// does ("$" parts stay). References to other sheets are left alone.
std::string OffsetFormula(std::string_view formula, int rows, int columns);

// A formula of sheet `sheet` after the cells of `moved` went down by `rows`: every reference
// (relative or absolute) to one of those cells follows it. References to other sheets are left
// alone; a reference qualified with this sheet's own name follows too.
std::string ShiftFormulaReferences(std::string_view formula, std::string_view sheet,
                                   const CellRange& moved, int rows);

}  // namespace vb::xl
