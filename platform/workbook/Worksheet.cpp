// The cells of one worksheet, read and changed in the worksheet's own XML so that everything the
// program does not touch (formats, widths, other columns) stays as the file had it.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <numeric>
#include <vector>

#include <pugixml.hpp>

#include "platform/vb/Strings.h"
#include "platform/workbook/Package.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/XmlNames.h"

namespace vb::xl {

// The parsed worksheet with an index of its rows. The nodes are handles into `doc`, so they live
// only as long as it does. A method that adds a row must enter it in `rows` too, and one that
// alters the XML must set `changed`, or ChangedXml reports nothing to store.
struct Worksheet::Xml {
  pugi::xml_document doc;
  pugi::xml_node sheetData;
  // New elements take this prefix, so that they fall into the same namespace as the file's own.
  std::string prefix;                   // of the worksheet's elements: "" or "x:"
  std::map<int, pugi::xml_node> rows;   // by row number
  bool changed = false;
};

namespace {

int RowNumber(pugi::xml_node row) { return row.attribute("r").as_int(); }

// Gives 0, which is no column, when the address cannot be parsed.
int ColumnOf(pugi::xml_node cell) {
  int row = 0, column = 0;
  return ParseCell(cell.attribute("r").value(), row, column) ? column : 0;
}

pugi::xml_node FormulaOf(pugi::xml_node cell) { return Child(cell, "f"); }

// The cells of a row whose columns lie in first..last.
std::vector<pugi::xml_node> CellsIn(pugi::xml_node row, int first, int last) {
  // Collected before anything is done with them, because callers move or remove these cells, which
  // would break a walk from sibling to sibling.
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node c : Children(row, "c")) {
    const int column = ColumnOf(c);
    if (column >= first && column <= last) found.push_back(c);
  }
  return found;
}

// Independent of the locale, so the decimal sign is the point. Text that does not begin with a
// number gives 0.
double ParseNumber(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Without a format, to_chars writes the shortest text that reads back as the same double, such as
// "0.025"; 32 characters hold the longest.
std::string NumberXml(double value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// Where the sort puts a value: numbers, texts, logical values, errors; empty cells last.
int SortRank(const CellValue& v) {
  switch (v.kind) {
    case CellValue::Kind::Number: return 0;
    case CellValue::Kind::Text: return 1;
    case CellValue::Kind::Boolean: return 2;
    case CellValue::Kind::Error: return 3;
    case CellValue::Kind::Empty: return 4;
  }
  return 4;
}

// Negative, zero or positive, like strcmp. The rank decides first, so the number 10 stands before
// the text "2". Within a rank, texts and errors compare in upper case and the others by `number`,
// which puts FALSE (0) before TRUE (1) and makes two empty cells equal.
int CompareValues(const CellValue& a, const CellValue& b) {
  const int ra = SortRank(a), rb = SortRank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (a.kind == CellValue::Kind::Text || a.kind == CellValue::Kind::Error) {
    const std::string ua = UCase(a.text), ub = UCase(b.text);
    return ua < ub ? -1 : ua > ub ? 1 : 0;
  }
  return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

}  // namespace

Worksheet::Worksheet(WorkbookParts& parts, std::string name, std::string part)
    : parts_(parts), name_(std::move(name)), part_(std::move(part)) {}

// Defined here because the unique_ptr needs the complete Xml type to delete it.
Worksheet::~Worksheet() = default;

// Parses the part on the first call and returns the same tree afterwards. `xml_` is assigned last,
// once the tree, the prefix and the row index are complete.
Worksheet::Xml& Worksheet::Loaded() const {
  if (xml_) return *xml_;
  auto xml = std::make_unique<Xml>();
  const std::string& bytes = parts_.Bytes(part_);
  // By default pugixml drops the XML declaration and text made only of white space. Both are kept,
  // the first for writing the part back, the second so that a cell holding just blanks does not
  // lose them.
  if (!xml->doc.load_buffer(bytes.data(), bytes.size(),
                            pugi::parse_default | pugi::parse_declaration |
                                pugi::parse_ws_pcdata)) {
    RaiseDamaged(parts_.path.Text(), part_);
  }
  const pugi::xml_node root = xml->doc.document_element();
  const std::string_view rootName = root.name();
  // "x:worksheet" has 11 characters and its local name 9, which leaves the 2 of "x:"; a plain
  // "worksheet" leaves "".
  xml->prefix = std::string(rootName.substr(0, rootName.size() - LocalName(rootName).size()));
  xml->sheetData = Child(root, "sheetData");
  if (!xml->sheetData) RaiseDamaged(parts_.path.Text(), part_ + " without cells");
  // Rows and cells may leave out their addresses, counting on their position: give them one.
  int lastRow = 0;
  for (pugi::xml_node row : Children(xml->sheetData, "row")) {
    // After row 4 a row without a number becomes 5, and after C5 a cell without an address becomes
    // D5. The other methods find cells by address alone, so they depend on this.
    if (!row.attribute("r")) row.append_attribute("r") = lastRow + 1;
    lastRow = RowNumber(row);
    int lastColumn = 0;
    for (pugi::xml_node c : Children(row, "c")) {
      if (!c.attribute("r")) c.append_attribute("r") = CellName(lastRow, lastColumn + 1).c_str();
      lastColumn = ColumnOf(c);
    }
    xml->rows[lastRow] = row;
  }
  xml_ = std::move(xml);
  return *xml_;
}

bool Worksheet::ChangedXml(std::string& out) const {
  // A sheet that was never loaded or not changed leaves `out` alone.
  if (!xml_ || !xml_->changed) return false;
  Xml& x = *xml_;
  // The used range, as the file announces it.
  const pugi::xml_node dimension = Child(x.doc.document_element(), "dimension");
  if (dimension) {
    int row1 = 0, row2 = 0, col1 = 0, col2 = 0;
    // The map runs in ascending order, so the first row with a cell gives the top and the latest
    // one the bottom, while columns need a minimum and maximum. Cells B3, D3 and A7 give rows 3 to
    // 7 and columns 1 to 4.
    for (const auto& [r, row] : x.rows) {
      for (pugi::xml_node c : Children(row, "c")) {
        const int column = ColumnOf(c);
        if (row1 == 0) row1 = r;
        row2 = r;
        col1 = col1 == 0 ? column : std::min(col1, column);
        col2 = std::max(col2, column);
      }
    }
    const std::string ref = row1 == 0 ? "A1" : RangeName({row1, col1, row2, col2});
    dimension.attribute("ref").set_value(ref.c_str());
  }
  out = SaveXml(x.doc);
  // The caller has to keep `out`: the next call returns false until something changes again.
  x.changed = false;
  return true;
}

// A missing row or cell gives the same Empty value as a cell without content.
CellValue Worksheet::Cell(int row, int column) const {
  Xml& x = Loaded();
  CellValue value;
  const auto r = x.rows.find(row);
  if (r == x.rows.end()) return value;
  for (pugi::xml_node c : Children(r->second, "c")) {
    if (ColumnOf(c) != column) continue;
    const std::string_view type = c.attribute("t").value();
    const pugi::xml_node v = Child(c, "v");
    const std::string_view vText = v.text().get();
    // Inline text stands in "is" instead of "v", so this case must come before the test for a
    // missing value.
    if (type == "inlineStr") {
      value.kind = CellValue::Kind::Text;
      value.text = FromUtf8(RunText(Child(c, "is")));
    } else if (!v) {
      // No value: an empty cell (perhaps formatted).
    } else if (type == "s") {
      value.kind = CellValue::Kind::Text;
      // The value is an index into the shared strings. An empty one asks for -1, so that it is not
      // taken for entry 0.
      value.text = FromUtf8(parts_.SharedString(v.text().as_int(-1)));
    } else if (type == "str" || type == "d") {
      // "str" is the text result of a formula and "d" a date written as text; both are passed on
      // as they stand.
      value.kind = CellValue::Kind::Text;
      value.text = FromUtf8(vText);
    } else if (type == "b") {
      value.kind = CellValue::Kind::Boolean;
      value.number = ParseNumber(vText) != 0 ? 1 : 0;
    } else if (type == "e") {
      value.kind = CellValue::Kind::Error;
      value.text = FromUtf8(vText);
    } else {
      // Without a type the value is a number. The cell's format is not consulted, so a date stored
      // as a serial number arrives as that number.
      value.kind = CellValue::Kind::Number;
      value.number = ParseNumber(vText);
    }
    break;
  }
  return value;
}

namespace {

// The cell at row and column, made (with its row) where it is missing, in the order the file
// keeps rows and cells.
pugi::xml_node MakeCell(Worksheet::Xml& x, int row, int column) {
  pugi::xml_node rowNode;
  if (const auto r = x.rows.find(row); r != x.rows.end()) {
    rowNode = r->second;
  } else {
    // The first row beyond the wanted one: with rows 3 and 7 present, row 5 goes in before 7.
    const auto next = x.rows.upper_bound(row);
    rowNode = next == x.rows.end()
                  ? x.sheetData.append_child((x.prefix + "row").c_str())
                  : x.sheetData.insert_child_before((x.prefix + "row").c_str(), next->second);
    rowNode.append_attribute("r") = row;
    // Without this entry the next call for the row would create it a second time.
    x.rows[row] = rowNode;
  }
  pugi::xml_node before;
  for (pugi::xml_node c : Children(rowNode, "c")) {
    const int at = ColumnOf(c);
    // An existing cell is returned with its content and format; callers that want it empty must
    // clear it.
    if (at == column) return c;
    if (at > column) {
      before = c;
      break;
    }
  }
  pugi::xml_node cell = before ? rowNode.insert_child_before((x.prefix + "c").c_str(), before)
                               : rowNode.append_child((x.prefix + "c").c_str());
  cell.append_attribute("r") = CellName(row, column).c_str();
  // "spans" is an optional hint about the columns a row uses. The new cell may lie outside it, so
  // it is dropped.
  rowNode.remove_attribute("spans");
  return cell;
}

// Removes a cell's value and formula; its format stays. True when a formula went.
bool ClearValue(pugi::xml_node cell) {
  bool formula = false;
  for (const char* name : {"v", "f", "is"}) {
    while (const pugi::xml_node n = Child(cell, name)) {
      formula = formula || LocalName(n.name()) == "f";
      cell.remove_child(n);
    }
  }
  // The type described the value just removed. A leftover "s" would make a number written next
  // read as a shared string index.
  cell.remove_attribute("t");
  return formula;
}

// A cell without a format and without content is dropped from the file.
void DropIfBare(pugi::xml_node cell) {
  // "s" is the cell's format. The handle must not be used after this call, as the cell may be
  // gone.
  if (!cell.attribute("s") && !cell.first_child()) cell.parent().remove_child(cell);
}

}  // namespace

void Worksheet::SetText(int row, int column, std::string_view text) {
  if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) {
    Raise(kWorkbookError, "No such cell: row " + std::to_string(row));
  }
  Xml& x = Loaded();
  pugi::xml_node cell = MakeCell(x, row, column);
  // ClearValue stands first because `||` stops at a true left side: with the flag in front, a flag
  // already set would leave the old value in the cell.
  parts_.formulasChanged = ClearValue(cell) || parts_.formulasChanged;
  x.changed = true;
  if (text.empty()) {
    // This also takes away a cell that MakeCell created a moment ago.
    DropIfBare(cell);
    return;
  }
  // The text is stored in the cell itself, so the shared strings, which other cells may use, need
  // no change.
  cell.append_attribute("t") = "inlineStr";
  pugi::xml_node t = cell.append_child((x.prefix + "is").c_str()).append_child((x.prefix + "t").c_str());
  const std::string utf8 = ToUtf8(text);
  // XML readers may trim blanks at either end of a text unless it is marked to preserve them.
  if (std::isspace(static_cast<unsigned char>(utf8.front())) ||
      std::isspace(static_cast<unsigned char>(utf8.back()))) {
    t.append_attribute("xml:space") = "preserve";
  }
  t.text().set(utf8.c_str());
}

void Worksheet::SetNumber(int row, int column, double value) {
  if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) {
    Raise(kWorkbookError, "No such cell: row " + std::to_string(row));
  }
  Xml& x = Loaded();
  pugi::xml_node cell = MakeCell(x, row, column);
  parts_.formulasChanged = ClearValue(cell) || parts_.formulasChanged;
  // ClearValue has removed the type, and a value without one is read as a number.
  cell.append_child((x.prefix + "v").c_str()).text().set(NumberXml(value).c_str());
  x.changed = true;
}

void Worksheet::ClearContents(std::string_view range) {
  const CellRange r = ParseRange(range);
  Xml& x = Loaded();
  // Walks just the rows that exist, so a range over whole columns costs no more than the rows in
  // the file.
  for (auto it = x.rows.lower_bound(r.row1); it != x.rows.end() && it->first <= r.row2; ++it) {
    for (pugi::xml_node c : CellsIn(it->second, r.col1, r.col2)) {
      parts_.formulasChanged = ClearValue(c) || parts_.formulasChanged;
      DropIfBare(c);
      x.changed = true;
    }
  }
}

int Worksheet::LastRow() const {
  const Xml& x = Loaded();
  // Rows without cells, such as one that only sets a height, are passed over; a formatted but
  // empty cell counts.
  for (auto it = x.rows.rbegin(); it != x.rows.rend(); ++it) {
    if (Child(it->second, "c")) return it->first;
  }
  return 0;
}

namespace {

// Shared formulas name their text once and let the other cells of the group borrow it; cells
// that move must carry their own, so every group is written out cell by cell.
void ExpandSharedFormulas(Worksheet::Xml& x) {
  // The first pass finds the cell that holds each group's text, the second fills in the borrowers,
  // so a borrower may even precede its master. With "A2*2" shared from C2, the cell C5 lies 3 rows
  // down and 0 columns across and receives "A5*2".
  struct Master {
    int row, column;
    std::string text;
  };
  std::map<std::string, Master> masters;
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> shared;  // (cell, formula)
  for (const auto& [r, row] : x.rows) {
    for (pugi::xml_node c : Children(row, "c")) {
      const pugi::xml_node f = FormulaOf(c);
      if (std::string_view(f.attribute("t").value()) != "shared") continue;
      shared.emplace_back(c, f);
      if (*f.text().get() != '\0') masters[f.attribute("si").value()] = {r, ColumnOf(c), f.text().get()};
    }
  }
  for (auto& [c, f] : shared) {
    int row = 0, column = 0;
    ParseCell(c.attribute("r").value(), row, column);
    const auto m = masters.find(f.attribute("si").value());
    // A cell with a text of its own keeps it.
    if (m != masters.end() && *f.text().get() == '\0') {
      f.text().set(OffsetFormula(m->second.text, row - m->second.row, column - m->second.column)
                       .c_str());
    }
    // Without these attributes it is an ordinary formula that can move on its own.
    f.remove_attribute("t");
    f.remove_attribute("si");
    f.remove_attribute("ref");
  }
}

// Every formula of the sheet, with its text rewritten.
template <class Edit>
bool EditFormulas(Worksheet::Xml& x, Edit edit) {
  // True when the sheet has a formula at all, even if `edit` returned each text unchanged.
  bool any = false;
  for (const auto& [r, row] : x.rows) {
    for (pugi::xml_node c : Children(row, "c")) {
      const pugi::xml_node f = FormulaOf(c);
      if (!f) continue;
      any = true;
      const std::string text = edit(std::string_view(f.text().get()));
      f.text().set(text.c_str());
    }
  }
  return any;
}

// Moves a cell into row `row` at its column's place, giving it its new address.
void PlaceCell(Worksheet::Xml& x, pugi::xml_node cell, int row) {
  // MakeCell finds or creates the place in column order, the cell moves in front of it, and the
  // placeholder goes, along with whatever it held. The cell must not already stand at its target,
  // because the placeholder would then be the cell itself.
  const int column = ColumnOf(cell);
  const pugi::xml_node slot = MakeCell(x, row, column);
  slot.parent().insert_move_before(cell, slot);
  slot.parent().remove_child(slot);
  cell.attribute("r").set_value(CellName(row, column).c_str());
}

}  // namespace

void Worksheet::InsertCopiedCells(std::string_view range) {
  const CellRange r = ParseRange(range);
  const int n = r.row2 - r.row1 + 1;
  Xml& x = Loaded();
  // Nothing may be pushed off the bottom of the sheet.
  for (auto it = x.rows.lower_bound(kMaxRow - n + 1); it != x.rows.end(); ++it) {
    if (!CellsIn(it->second, r.col1, r.col2).empty()) {
      Raise(kWorkbookError, "Cells cannot be inserted: they would move off the sheet");
    }
  }
  const CellRange moved{r.row1, r.col1, kMaxRow, r.col2};
  // Must precede the edit below, since borrowing cells have no text to rewrite.
  ExpandSharedFormulas(x);
  // Covers formulas throughout the sheet, including those outside the range, as they may point
  // into it. The sheet's name is passed in UTF-8, the encoding of the formula texts.
  const bool formulas = EditFormulas(x, [&](std::string_view f) {
    return ShiftFormulaReferences(f, ToUtf8(name_), moved, n);
  });

  // Down by n, the last row first.
  std::vector<int> rowNumbers;
  // The numbers are listed first because PlaceCell adds rows to the map, and a walk over the map
  // itself would run into them.
  for (auto it = x.rows.lower_bound(r.row1); it != x.rows.end(); ++it) {
    rowNumbers.push_back(it->first);
  }
  // With n = 1, row 13 must go to 14 before row 12 goes to 13; the other way round, row 12 would
  // overwrite cells that had not moved yet.
  for (auto it = rowNumbers.rbegin(); it != rowNumbers.rend(); ++it) {
    for (pugi::xml_node c : CellsIn(x.rows[*it], r.col1, r.col2)) PlaceCell(x, c, *it + n);
    x.rows[*it].remove_attribute("spans");
  }
  // The copy, from the range's new place back into the range.
  for (int row = r.row1; row <= r.row2; ++row) {
    const auto source = x.rows.find(row + n);
    if (source == x.rows.end()) continue;
    for (pugi::xml_node c : CellsIn(source->second, r.col1, r.col2)) {
      const pugi::xml_node slot = MakeCell(x, row, ColumnOf(c));
      const pugi::xml_node copy = slot.parent().insert_copy_before(c, slot);
      slot.parent().remove_child(slot);
      copy.attribute("r").set_value(CellName(row, ColumnOf(c)).c_str());
      if (const pugi::xml_node f = FormulaOf(copy)) {
        // The source's references were already shifted. For "A12:P12", "B12*2" in row 12 became
        // "B13*2" in row 13, and offsetting the copy by -1 gives "B12*2" again.
        f.text().set(OffsetFormula(f.text().get(), -n, 0).c_str());
      }
    }
  }
  // Merged blocks inside the moved cells move with them.
  if (const pugi::xml_node merges = Child(x.doc.document_element(), "mergeCells")) {
    for (pugi::xml_node m : Children(merges, "mergeCell")) {
      CellRange block = ParseRange(m.attribute("ref").value());
      // A block moves if it starts at or below the range's first row and lies wholly within its
      // columns. For "A12:P12", B14:C15 becomes B15:C16.
      if (block.row1 >= r.row1 && block.col1 >= r.col1 && block.col2 <= r.col2) {
        block.row1 += n;
        block.row2 += n;
        m.attribute("ref").set_value(RangeName(block).c_str());
      }
    }
  }
  parts_.formulasChanged = parts_.formulasChanged || formulas;
  x.changed = true;
}

void Worksheet::Sort(std::string_view range, const std::vector<std::string>& keys) {
  CellRange r = ParseRange(range);
  Xml& x = Loaded();
  // Cuts a range that runs past the data: rows 5 to 1000 on a sheet ending at row 40 become 5 to
  // 40. It never ends above its first row, so `count` is at least 1.
  r.row2 = std::min(r.row2, std::max(LastRow(), r.row1));
  std::vector<int> keyColumns;
  // A key counts by its first column alone; "G:G" gives 7.
  for (const std::string& key : keys) keyColumns.push_back(ParseRange(key).col1);

  const int count = r.row2 - r.row1 + 1;
  // Read once in advance, so that comparisons do not search the XML each time.
  std::vector<std::vector<CellValue>> keyValues(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    for (const int column : keyColumns) keyValues[i].push_back(Cell(r.row1 + i, column));
  }
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // `order[i]` becomes the offset of the old row that belongs at place i.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (std::size_t k = 0; k < keyColumns.size(); ++k) {
      const int c = CompareValues(keyValues[a][k], keyValues[b][k]);
      if (c != 0) return c < 0;
    }
    return false;
  });
  // Rows already in order leave the sheet unmarked and its shared formulas as they were.
  if (std::is_sorted(order.begin(), order.end())) return;

  // Every cell of the range leaves its row, then takes its place in its new row.
  ExpandSharedFormulas(x);
  std::vector<std::vector<pugi::xml_node>> cells(static_cast<std::size_t>(count));
  // All cells must be out of their rows before one is placed, because PlaceCell discards what
  // stands at the target: in a swap of two rows the first would wipe out the second. The holder
  // belongs to the same document because pugixml moves nodes only within one.
  pugi::xml_node holder = x.doc.append_child("hold");
  for (int i = 0; i < count; ++i) {
    const auto row = x.rows.find(r.row1 + i);
    if (row == x.rows.end()) continue;
    for (pugi::xml_node c : CellsIn(row->second, r.col1, r.col2)) {
      cells[i].push_back(holder.append_move(c));
    }
    row->second.remove_attribute("spans");
  }
  bool formulas = false;
  for (int i = 0; i < count; ++i) {
    const int from = order[i];
    for (pugi::xml_node c : cells[from]) {
      PlaceCell(x, c, r.row1 + i);
      if (const pugi::xml_node f = FormulaOf(c)) {
        formulas = true;
        // Relative references travel with the row: "B7*2" moving from row 7 to row 5 is offset by
        // -2 and becomes "B5*2".
        f.text().set(OffsetFormula(f.text().get(), i - from, 0).c_str());
      }
    }
  }
  // The holder stands beside the root element and would otherwise be written into the part.
  x.doc.remove_child(holder);
  parts_.formulasChanged = parts_.formulasChanged || formulas;
  x.changed = true;
}

}  // namespace vb::xl
