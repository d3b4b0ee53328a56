/*
 * Converts between A1-style text and row and column numbers, and rewrites the references inside
 * formulas. ColumnNumber and ColumnName are the base: ParseCell and ParseRange build on the first,
 * CellName and RangeName on the second. OffsetFormula and ShiftFormulaReferences each hand a small
 * edit function to RewriteReferences, which scans the formula once from left to right, finds
 * references with ReadReference, and copies everything else unchanged. Nothing is kept between
 * calls. Rows and columns count from 1, up to kMaxRow and kMaxColumn.
 */
#include "platform/workbook/CellRef.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/vb/Types.h"

namespace vb::xl {

namespace {

// The cast matters: the character functions are undefined for negative values, which bytes above
// 127 can be where char is signed.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// Characters that continue a name, a function or a number.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '\\';
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// One cell reference found in a formula.
struct Reference {
  bool absColumn = false, absRow = false;
  int column = 0, row = 0;
  // The sheet named before it ("" when none); for the second corner of a range, the first's.
  std::optional<std::string> sheet;
};

std::string ReferenceText(const Reference& r) {
  return (r.absColumn ? "$" : "") + ColumnName(r.column) + (r.absRow ? "$" : "") +
         std::to_string(r.row);
}

// A reference that starts at i: [$]letters[$]digits, not followed by a name character, "(" or
// "!". Sets `end` past it.
std::optional<Reference> ReadReference(std::string_view f, std::size_t i, std::size_t& end) {
  Reference r;
  std::size_t j = i;
  if (j < f.size() && f[j] == '$') {
    r.absColumn = true;
    ++j;
  }
  const std::size_t letters = j;
  while (j < f.size() && IsLetter(f[j])) ++j;
  // Three letters are enough for the last column, "XFD" (16384). A longer run such as "Data" is a
  // name.
  if (j == letters || j - letters > 3) return std::nullopt;
  r.column = ColumnNumber(f.substr(letters, j - letters));
  if (j < f.size() && f[j] == '$') {
    r.absRow = true;
    ++j;
  }
  const std::size_t digits = j;
  while (j < f.size() && IsDigit(f[j])) ++j;
  // kMaxRow has seven digits, so a longer run cannot be a row, and seven digits always fit an int.
  if (j == digits || j - digits > 7) return std::nullopt;
  std::from_chars(f.data() + digits, f.data() + j, r.row);
  // What follows decides: "LOG10(" is a function and "AB1!" a sheet name, though both begin like a
  // cell.
  if (j < f.size() && (IsNameChar(f[j]) || f[j] == '(' || f[j] == '!')) return std::nullopt;
  if (r.column < 1 || r.row < 1 || r.row > kMaxRow) return std::nullopt;
  // Set on success alone, so a caller's `end` is unchanged when the text is no reference.
  end = j;
  return r;
}

// The end of a quoted run that starts at i (the quote doubled inside it stands for itself).
std::size_t QuotedEnd(std::string_view f, std::size_t i) {
  const char quote = f[i];
  std::size_t j = i + 1;
  while (j < f.size()) {
    if (f[j] == quote) {
      if (j + 1 < f.size() && f[j + 1] == quote) {
        j += 2;
        continue;
      }
      return j + 1;
    }
    ++j;
  }
  // Without a closing quote the run reaches the end of the text.
  return j;
}

// Copies the formula with every cell reference replaced by edit(reference) (a reference, or ""
// for a reference that no longer exists: "#REF!"). Text literals are copied as they stand.
template <class Edit>
std::string RewriteReferences(std::string_view f, Edit edit) {
  std::string out;
  std::optional<std::string> pendingSheet;  // a sheet name just read, waiting for its "!"
  std::optional<std::string> rangeSheet;    // the sheet of the reference before a ":"
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = QuotedEnd(f, i);
      out.append(f.substr(i, end - i));
      // A quoted run counts as a sheet name just when "!" follows it directly.
      if (c == '\'' && end < f.size() && f[end] == '!') {
        std::string name;
        // Takes the name without its outer quotes and with doubled quotes made single: 'It''s'
        // gives It's.
        for (std::size_t k = i + 1; k + 1 < end; ++k) {
          name += f[k];
          if (f[k] == '\'') ++k;
        }
        pendingSheet = name;
      }
      i = end;
      continue;
    }
    const bool startsName = c == '$' || IsLetter(c);
    // A letter inside a longer word starts nothing: the E of "1E5" follows a digit, so it is
    // copied as part of the number.
    if (startsName && (i == 0 || (!IsNameChar(f[i - 1]) && f[i - 1] != '$'))) {
      std::size_t end = i;
      if (auto ref = ReadReference(f, i, end)) {
        if (i > 0 && f[i - 1] == '!') {
          ref->sheet = pendingSheet.value_or("");
        } else if (i > 0 && f[i - 1] == ':' && rangeSheet) {
          // In "Data!A1:B5" the second corner has no sheet of its own and takes "Data" from the
          // first.
          ref->sheet = rangeSheet;
        }
        pendingSheet.reset();
        // Remembered just while a ":" follows directly; otherwise a later reference would inherit
        // a sheet that is not its own.
        rangeSheet = (end < f.size() && f[end] == ':') ? ref->sheet : std::nullopt;
        const std::optional<Reference> edited = edit(*ref);
        out += edited ? ReferenceText(*edited) : "#REF!";
        i = end;
        continue;
      }
      // A name, a function or a sheet name: copied whole.
      std::size_t j = i;
      if (f[j] == '$') ++j;
      while (j < f.size() && IsNameChar(f[j])) ++j;
      out.append(f.substr(i, j - i));
      // An unquoted sheet name: "Data" of "Data!B3" waits here until B3 is read.
      if (j < f.size() && f[j] == '!') pendingSheet = std::string(f.substr(i, j - i));
      i = j;
      continue;
    }
    // The "!" itself must keep the waiting name; another character here means no reference belongs
    // to it.
    if (c != '!') pendingSheet.reset();
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

int ColumnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int n = 0;
  for (const char c : letters) {
    if (!IsLetter(c)) return 0;
    // Base 26 with digits 1 to 26 and no zero: "AB" is 1 * 26 + 2 = 28.
    n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
  }
  // "XFD" gives 16384 and passes; "XFE" gives 16385 and so 0.
  return n <= kMaxColumn ? n : 0;
}

std::string ColumnName(int column) {
  std::string name;
  // Works from the last letter to the first; the n - 1 makes up for the missing zero digit. 28
  // gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A": "AB". A column below 1 gives "".
  for (int n = column; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return name;
}

std::string CellName(int row, int column) { return ColumnName(column) + std::to_string(row); }

bool ParseCell(std::string_view ref, int& row, int& column) {
  std::size_t j = 0;
  if (j < ref.size() && ref[j] == '$') ++j;
  const std::size_t letters = j;
  while (j < ref.size() && IsLetter(ref[j])) ++j;
  const int c = ColumnNumber(ref.substr(letters, j - letters));
  if (j < ref.size() && ref[j] == '$') ++j;
  int r = 0;
  const auto [end, ec] = std::from_chars(ref.data() + j, ref.data() + ref.size(), r);
  // The number must reach the end of the text, so "B3x" fails. The outputs are written after this
  // check and keep their values on failure.
  if (c == 0 || ec != std::errc() || end != ref.data() + ref.size() || r < 1 || r > kMaxRow) {
    return false;
  }
  row = r;
  column = c;
  return true;
}

CellRange ParseRange(std::string_view a1) {
  const std::size_t colon = a1.find(':');
  const std::string_view first = a1.substr(0, colon);
  // A single cell is a range whose two corners are the same text.
  const std::string_view second = colon == std::string_view::npos ? first : a1.substr(colon + 1);
  CellRange range;
  // Tries a cell, then a column, then a row. `last` picks which edge of the sheet fills the
  // missing part: "G:G" becomes rows 1 to 1048576 of column 7.
  auto corner = [](std::string_view text, int& row, int& column, bool last) {
    if (ParseCell(text, row, column)) return true;
    if (const int c = ColumnNumber(text); c != 0) {  // a whole column
      column = c;
      row = last ? kMaxRow : 1;
      return true;
    }
    int r = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), r);
    if (ec == std::errc() && end == text.data() + text.size() && r >= 1 && r <= kMaxRow) {
      row = r;  // a whole row
      column = last ? kMaxColumn : 1;
      return true;
    }
    return false;
  };
  if (!corner(first, range.row1, range.col1, false) ||
      !corner(second, range.row2, range.col2, true)) {
    Raise(kWorkbookError, "Not a cell range: " + std::string(a1));
  }
  // Rows and columns are ordered separately, so "C1:A5" becomes A1:C5. Contains relies on this
  // order.
  if (range.row1 > range.row2) std::swap(range.row1, range.row2);
  if (range.col1 > range.col2) std::swap(range.col1, range.col2);
  return range;
}

std::string RangeName(const CellRange& range) {
  const std::string first = CellName(range.row1, range.col1);
  if (range.row1 == range.row2 && range.col1 == range.col2) return first;
  return first + ":" + CellName(range.row2, range.col2);
}

std::string OffsetFormula(std::string_view formula, int rows, int columns) {
  // The edit gets its own copy of the reference. Moving "A1" up one row gives row 0, which is off
  // the sheet and becomes "#REF!"; "A$1" keeps its row.
  return RewriteReferences(formula, [&](Reference r) -> std::optional<Reference> {
    if (!r.absRow) r.row += rows;
    if (!r.absColumn) r.column += columns;
    if (r.row < 1 || r.row > kMaxRow || r.column < 1 || r.column > kMaxColumn) return std::nullopt;
    return r;
  });
}

std::string ShiftFormulaReferences(std::string_view formula, std::string_view sheet,
                                   const CellRange& moved, int rows) {
  return RewriteReferences(formula, [&](Reference r) -> std::optional<Reference> {
    // A reference without a sheet name belongs to the formula's own sheet. Names are compared
    // without regard to case.
    const bool here = !r.sheet || r.sheet->empty() || EqualIgnoringCase(*r.sheet, sheet);
    // Each corner of a range is tested alone: with rows 5 to 20 moved down by 3, "A1:A10" becomes
    // "A1:A13". Whole-column references such as "G:G" have no row, are not read as references, and
    // stay as they are.
    if (here && moved.Contains(r.row, r.column)) {
      r.row += rows;
      if (r.row > kMaxRow) return std::nullopt;
    }
    return r;
  });
}

}  // namespace vb::xl
