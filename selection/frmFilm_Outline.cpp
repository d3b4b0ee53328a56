// The outline area of the film selection window: the body drawing of the chosen product type and
// a five-column table of its sizes and body dimensions (mm). The tables are fixed texts; only
// the product type decides which one is shown.
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "platform/vb/Vb.h"
#include "selection/frmFilm.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

constexpr Integer kYBX = 8;
constexpr Integer kYBZ = 10;
constexpr Integer kQBN = 12;

// One table: five headings and the rows; `narrow` marks the rows only some types list.
struct OutlineRow {
  std::string cells[5];
  bool narrow = false;
};
struct OutlineTable {
  std::string headings[5];
  std::vector<OutlineRow> rows;
};

const OutlineTable& BoxedTable() {
  static const OutlineTable table{
      {"Size Code", "B ", "H ", "L ", "p "},
      {{{"J31", "5.0 ", "2.5 ", "5.7", "5.7 "}},
       {{"J33", "5.0 ", "3.0 ", "5.7", "5.7 "}},
       {{"J35", "5.0 ", "4.0 ", "5.7", "5.7 "}},
       {{"K31", "6.0 ", "2.5 ", "7.3", "7.3 "}},
       {{"K33", "6.0 ", "3.0 ", "7.3", "7.3 "}},
       {{"K35", "6.0 ", "3.5 ", "7.3", "7.3 "}},
       {{"K37", "6.0 ", "4.5 ", "7.3", "7.3 "}},
       {{"A31", "9.1 ", "5.5 ", "10.2", "10.2 "}},
       {{"B31", "11.5 ", "6.5 ", "12.7", "12.7 "}},
       {{"C31", "15.0 ", "7.0 ", "16.5", "16.5 "}}}};
  return table;
}

const OutlineTable& NakedTable() {
  static const OutlineTable table{
      {"Size Code", "B ", "H (Max) ", "L \xB1" "0.4 ", "p "},
      {{{"J91", "5.0 ", "2.0 ", "5.7 ", "5.7 "}},
       {{"J93", "5.0 ", "3.0 ", "5.7 ", "5.7 "}},
       {{"J95", "5.0 ", "4.0 ", "5.7 ", "5.7 "}},
       {{"K91", "6.0 ", "2.0 ", "7.3 ", "7.3 "}},
       {{"K93", "6.0 ", "2.7 ", "7.3 ", "7.3 "}},
       {{"K95", "6.0 ", "3.2 ", "7.3 ", "7.3 "}},
       {{"K97", "6.0 ", "4.2 ", "7.3 ", "7.3 "}}}};
  return table;
}

// Column 4 (h1) is filled per type afterwards; `narrow` rows are not listed for YBZ.
const OutlineTable& DilTable() {
  static const OutlineTable table{{"Size Code", "B ", "H ", "L ", "h1 "},
                                  {{{"A52", "12.2", "6.05", "11.0", ""}},
                                   {{"A53", "12.2", "9.00", "14.0", ""}, true},
                                   {{"A54", "12.2", "6.05", "13.5", ""}},
                                   {{"A55", "12.2", "6.05", "16.5", ""}},
                                   {{"A57", "12.2", "9.00", "23.0", ""}, true},
                                   {{"A58", "12.2", "11.00", "23.0", ""}, true},
                                   {{"B53", "16.5", "6.05", "11.0", ""}},
                                   {{"B55", "16.5", "6.05", "12.2", ""}}}};
  return table;
}

// `narrow` rows are listed for QBN only.
const OutlineTable& ChipTable() {
  static const OutlineTable table{
      {"Size", "L ", "W ", "H ", "Code"},
      {{{"1206", "3.3(+.3/-.1)", "1.7\xB1" "0.2", "1.2max", "A"}},
       {{"1210", "3.3(+.3/-.1)", "2.5\xB1" "0.3", "2.1max", "B"}},
       {{"1812", "4.7(+.3/-.2)", "3.3\xB1" "0.3", "1.7-2.6", "C"}},
       {{"2220", "6.0\xB1" "0.3", "5.0\xB1" "0.4", "2.3-4.4", "D"}, true},
       {{"2824", "7.3\xB1" "0.4", "6.1\xB1" "0.4", "3.5-5.4", "E"}, true},
       {{"4030", "10.5\xB1" "0.4", "7.9\xB1" "0.5", "3.6-5.5", "F"}, true},
       {{"5040", "13.0\xB1" "0.4", "10.4\xB1" "0.5", "3.6-5.7", "G"}, true},
       {{"6054", "15.5\xB1" "0.4", "13.7\xB1" "0.5", "3.6-5.7", "H"}, true}}};
  return table;
}

// The h1 values of the DIL types YBX, YBR, YBZ, one per listed row.
const std::vector<std::string>& DilH1(Integer type) {
  static const std::vector<std::string> kH1[] = {
      {"7.75", "10.5", "7.75", "7.75", "10.7", "12.5", "7.75", "7.75"},
      {"6.25", "6.25", "6.25", "6.25", "10.7", "12.5", "6.25", "6.25"},
      {"6.6", "6.6", "6.6", "6.6", "6.6"}};
  return kH1[type - kYBX];
}

}  // namespace

namespace {

// Writes the columns first..last of a table, with the rows `keep` accepts. A column's text is
// its heading followed by one line per row; nothing of an earlier table is left.
template <class Keep>
void WriteTable(frmFilmForm& window, const OutlineTable& table, Integer first, Integer last,
                Keep keep) {
  for (Integer c = first; c <= last; ++c) {
    std::string text = table.headings[c];
    for (const OutlineRow& row : table.rows) {
      if (keep(row)) text += kCrLf + row.cells[c];
    }
    window.txtCase(c).SetText(text);
  }
}

bool AllRows(const OutlineRow&) { return true; }

void AppendLine(TextBox& box, const std::string& value) { box.SetText(box.Text() + kCrLf + value); }

}  // namespace

void frmFilmForm::LoadDimBoxed() {
  WriteTable(*this, BoxedTable(), 0, 4, AllRows);
  ShowDwgPicture(imgCase, "Boxed SMD.JPG");
}

void frmFilmForm::LoadNaked() {
  WriteTable(*this, NakedTable(), 0, 4, AllRows);
  ShowDwgPicture(imgCase, "Naked Wound SMD.JPG");
}

void frmFilmForm::LoadDILBoxed() {
  const bool ybz = FilmTypeIdx == kYBZ;
  WriteTable(*this, DilTable(), 0, 3, [ybz](const OutlineRow& row) { return !ybz || !row.narrow; });
  txtCase(4).SetText(DilTable().headings[4]);
}

void frmFilmForm::LoadQBxBoxed() {
  const bool qbn = FilmTypeIdx == kQBN;
  WriteTable(*this, ChipTable(), 0, 4, [qbn](const OutlineRow& row) { return qbn || !row.narrow; });
}

void frmFilmForm::ShowOutline(Integer type) {
  static const char* const kDilDrawings[] = {"Outline YBX.JPG", "Outline YBR.JPG",
                                             "Outline YBZ.JPG"};
  switch (type) {
    case 1:
    case 5:
      LoadNaked();
      break;
    case 8:
    case 9:
    case 10:
      LoadDILBoxed();
      for (const std::string& h1 : DilH1(type)) AppendLine(txtCase(4), h1);
      ShowDwgPicture(imgCase, kDilDrawings[type - kYBX]);
      break;
    case 11:
    case 12:
      LoadQBxBoxed();
      ShowDwgPicture(imgCase, "QxN DRAV.jpg");
      break;
    default:
      LoadDimBoxed();
      break;
  }
}

}  // namespace lunor
