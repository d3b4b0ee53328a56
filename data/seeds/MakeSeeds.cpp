// Writes the seed workbooks of developer mode into the program folder, from the catalogue built
// from its readable sources: one row per part, in the worksheets, style blocks and columns the
// parameter editor's "Save to ..." inserts into.
//
//   Spice_Seed_MLC.xlsx   ceramic: a worksheet per dielectric of the standard chips, "HV_C0G",
//                         "HV_X7R", "CDR0_BP", "CDR0_BX", "CDR3_BP", "CDR3_BX", "Q9C_CC",
//                         "Q9R_CC"; blocks keyed by style in column A, each ordered by
//                         capacitance (B) from the largest, then rating (H) from the highest,
//                         then part number (N); the stacked sheets by rating first.
//   Spice_Seed_Ta.xlsx    "Tantalum": each series' heading row and its parts (column A the
//                         series and case), the series index in columns AO (code) and BQ (the
//                         heading's row) from row 6; columns E to G the ladder's frequency
//                         nodes and the case power.
//   Spice_Seed_Film.xlsx  "Table": the film parts; columns E to G the ESR dip's frequency, the
//                         thermal transfer and the dip's width.
// Each also has a "Notes" worksheet. Capacitances are in pF, each worksheet's headings name
// what its columns hold.
//
//   lunor_make_seeds <sources folder> <program folder>
#include <xlsxwriter.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/DataRecords.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "data/gen/Catalogue.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/Vb.h"

namespace lunor::seeds {

namespace {

using catgen::Catalogue;
using catgen::CatalogueFile;

// One part row: the cells the parameter editor reads and writes.
struct PartRow {
  std::string style;  // column A
  double capPF = 0;   // B
  double c = 0, d = 0, e = 0, f = 0, g = 0;
  double volts = 0;   // H
  std::string diel;   // I
  std::string pn;     // N (ceramic, tantalum) or O (film)
};

template <class Rec>
std::vector<Rec> Records(const CatalogueFile& file) {
  std::vector<Rec> out;
  for (const std::string& bytes : file.records) {
    Rec r;
    vb::Decode(bytes, r);
    out.push_back(r);
  }
  return out;
}

// A part number without the list marker it may end in.
std::string BarePN(const std::string& text) {
  std::string pn = vb::Trim(text);
  while (!pn.empty() && std::string("*#+?").find(pn.back()) != std::string::npos) pn.pop_back();
  return pn;
}

// The worksheet of a ceramic part, by the rules of the editor's "Save to ...".
std::string CeramicSheet(const std::string& pn, const std::string& diel, double volts) {
  const bool c0g = diel == "C0G";
  if (vb::Like(pn, "C?###*")) return volts < 500 ? diel : (c0g ? "HV_C0G" : "HV_X7R");
  if (vb::Like(pn, "CDR0*")) return c0g ? "CDR0_BP" : "CDR0_BX";
  if (vb::Like(pn, "CDR3*")) return c0g ? "CDR3_BP" : "CDR3_BX";
  if (vb::Like(pn, "Q9#*")) return c0g ? "Q9C_CC" : "Q9R_CC";
  return "";
}

class Book {
public:
  explicit Book(const std::string& path) : book_(workbook_new(path.c_str())) {
    if (book_ == nullptr) throw std::runtime_error("cannot create " + path);
    heading_ = workbook_add_format(book_);
    format_set_bold(heading_);
    format_set_bg_color(heading_, 0xD9E1F2);
    pf_ = workbook_add_format(book_);
    format_set_num_format(pf_, "#,##0");
    value_ = workbook_add_format(book_);
    format_set_num_format(value_, "0.0000");
  }
  ~Book() {
    if (book_ != nullptr) workbook_close(book_);
  }
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  lxw_worksheet* Sheet(const std::string& name) {
    lxw_worksheet* s = workbook_add_worksheet(book_, name.c_str());
    if (s == nullptr) throw std::runtime_error("cannot add worksheet " + name);
    return s;
  }
  void Notes(const std::string& text) {
    lxw_worksheet* s = Sheet("Notes");
    worksheet_set_column(s, 0, 0, 90, nullptr);
    worksheet_write_string(s, 0, 0, "LUNOR Spice seed workbook", heading_);
    worksheet_write_string(s, 1, 0, text.c_str(), nullptr);
    worksheet_write_string(s, 2, 0,
                           "Rows are added by the parameter editor in developer mode; the other "
                           "cells of a new row are copied from its neighbour.",
                           nullptr);
  }
  // The heading row 1 (0-based row `row`) of the part columns.
  void Headings(lxw_worksheet* s, lxw_row_t row, const std::vector<const char*>& names) {
    for (lxw_col_t c = 0; c < names.size(); ++c) {
      worksheet_write_string(s, row, c, names[c], heading_);
    }
    worksheet_set_column(s, 0, 0, 10, nullptr);
    worksheet_set_column(s, 1, 1, 13, pf_);
    worksheet_set_column(s, 2, 7, 10, nullptr);
    worksheet_set_column(s, 13, 14, 22, nullptr);
  }
  // A part row at 0-based row `row`; `pnColumn` is N (13) or O (14). Column K carries the
  // capacitance in nF as a formula on the row's own B cell.
  void Part(lxw_worksheet* s, lxw_row_t row, const PartRow& p, lxw_col_t pnColumn) {
    worksheet_write_string(s, row, 0, vb::ToUtf8(p.style).c_str(), nullptr);
    worksheet_write_number(s, row, 1, p.capPF, pf_);
    const double values[] = {p.c, p.d, p.e, p.f, p.g};
    for (lxw_col_t k = 0; k < 5; ++k) worksheet_write_number(s, row, 2 + k, values[k], value_);
    worksheet_write_number(s, row, 7, p.volts, nullptr);
    worksheet_write_string(s, row, 8, vb::ToUtf8(p.diel).c_str(), nullptr);
    const std::string nF = "=B" + std::to_string(row + 1) + "/1000";
    worksheet_write_formula_num(s, row, 10, nF.c_str(), nullptr, p.capPF / 1000);
    worksheet_write_string(s, row, pnColumn, vb::ToUtf8(p.pn).c_str(), nullptr);
    worksheet_write_string(s, row, 15, "01/02/24", nullptr);
  }
  bool Close() {
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    return e == LXW_NO_ERROR;
  }

private:
  lxw_workbook* book_;
  lxw_format* heading_ = nullptr;
  lxw_format* pf_ = nullptr;
  lxw_format* value_ = nullptr;
};

// The headings of each family's part columns: columns E to G hold what the parameter editor
// writes there for the family.
const std::vector<const char*> kColumns = {
    "Style", "Cap (pF)", "Min ESR", "ESL (nH)", "-20% CapV", "\xC2\xB0" "C/W", "", "Volts",
    "Diel",  "Note",     "Cap (nF)", "",        "",          "Part Number", "", "Entered"};
const std::vector<const char*> kElectrolyticColumns = {
    "Style", "Cap (pF)", "Min ESR", "ESL (nH)", "Low Freq Node (log Hz)",
    "High Freq Node (log Hz)", "Case Power (W, +20\xC2\xB0" "C)", "Volts",
    "Diel",  "Note",     "Cap (nF)", "",        "",          "Part Number", "", "Entered"};
const std::vector<const char*> kFilmColumns = {
    "Style", "Cap (pF)", "Min ESR", "ESL (nH)", "ESR Resonance (log Hz)", "\xC2\xB0" "C/W",
    "ESR Resonance Width", "Volts", "Diel", "Note", "Cap (nF)", "", "", "", "Part Number",
    "Entered"};

// The family letter of the slot the capacitance codes are read for: a ceramic code's
// multipliers 8 and 9 divide, an electrolytic's multiply.
void ReadCodesAs(const char* family) { CapType(PcSel) = family; }

bool WriteCeramic(const Catalogue& cat, const std::string& path) {
  std::map<std::string, std::vector<PartRow>> sheets;
  ReadCodesAs("C");
  for (const CatalogueFile& file : cat) {
    if (!vb::Like(file.name, "Data#*.Dat") || file.name == "Data1.Dat") continue;
    for (const CermDataRecord& r : Records<CermDataRecord>(file)) {
      const std::string pn = BarePN(r.PartType.str());
      std::string diel = DielectricFromPN(pn);
      if (vb::Like(pn, "CDR*")) diel = vb::Mid(pn, 12, 1) == "P" ? "C0G" : "X7R";
      const std::string sheet = CeramicSheet(pn, diel, r.RatedVolts);
      if (sheet.empty() || sheet == "Unk") continue;
      PartRow row;
      row.style = vb::Like(pn, "Q9#*") ? vb::Left(pn, 6) : vb::Left(pn, 5);
      row.capPF = CapCodeToValue(vb::Right("00" + std::to_string(r.CapCodeNum), 3));
      row.c = r.MinESRVal;
      row.d = r.ESLVal;
      row.e = r.CapV20Val;
      row.f = r.CTTVal;
      row.volts = r.RatedVolts;
      row.diel = diel;
      row.pn = pn;
      sheets[sheet].push_back(row);
    }
  }
  Book book(path);
  for (auto& [name, rows] : sheets) {
    const bool stacked = vb::Like(name, "Q9*");
    std::stable_sort(rows.begin(), rows.end(), [stacked](const PartRow& a, const PartRow& b) {
      if (a.style != b.style) return a.style < b.style;
      if (stacked && a.volts != b.volts) return a.volts > b.volts;
      if (a.capPF != b.capPF) return a.capPF > b.capPF;
      if (a.volts != b.volts) return a.volts > b.volts;
      return a.pn < b.pn;
    });
    lxw_worksheet* s = book.Sheet(name);
    book.Headings(s, 0, kColumns);
    if (stacked) worksheet_write_string(s, 0, 16, "Entered", nullptr);
    lxw_row_t row = 1;
    for (const PartRow& p : rows) book.Part(s, row++, p, 13);
  }
  book.Notes("Ceramic parts: a worksheet per dielectric of the standard chips, high-voltage "
             "chips, military chips (CDR) and stacked chips (Q9).");
  return book.Close();
}

bool WriteTantalum(const Catalogue& cat, const std::string& path) {
  const CatalogueFile* file = catgen::FindFile(cat, "Data1.Dat");
  if (file == nullptr) return false;
  std::vector<PartRow> rows;
  ReadCodesAs("W");
  for (const TantDataRecord& r : Records<TantDataRecord>(*file)) {
    PartRow row;
    row.style = vb::Trim(r.StyleCode.str());
    row.pn = BarePN(r.PartNumber.str());
    row.capPF = CapCodeToValue(std::to_string(r.CapCodeNum));
    row.c = r.MinEsr;
    row.d = r.Esl;
    row.e = r.FreqLo;
    row.f = r.FreqHi;
    row.g = r.Power20C;
    row.volts = r.RatedVolts;
    row.diel = DielectricFromPN(row.pn);
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const PartRow& a, const PartRow& b) {
    if (a.style != b.style) return a.style < b.style;
    if (a.capPF != b.capPF) return a.capPF > b.capPF;
    if (a.volts != b.volts) return a.volts > b.volts;
    return a.pn < b.pn;
  });
  Book book(path);
  lxw_worksheet* s = book.Sheet("Tantalum");
  worksheet_write_string(s, 0, 0, "LUNOR tantalum and aluminium seed parts", nullptr);
  worksheet_write_string(s, 4, 40, "Series", nullptr);
  worksheet_write_string(s, 4, 68, "Heading row", nullptr);
  book.Headings(s, 6, kElectrolyticColumns);
  lxw_row_t row = 7;    // 0-based: the first series heading on row 8
  lxw_row_t index = 5;  // 0-based: the index from row 6
  std::string series;
  for (const PartRow& p : rows) {
    if (vb::Left(p.style, 4) != series) {
      series = vb::Left(p.style, 4);
      worksheet_write_string(s, row, 0, series.c_str(), nullptr);
      worksheet_write_string(s, index, 40, series.c_str(), nullptr);
      worksheet_write_number(s, index, 68, row + 1, nullptr);
      ++index;
      ++row;
    }
    book.Part(s, row++, p, 13);
  }
  book.Notes("Tantalum and aluminium parts: each series' heading row, then its parts by case. "
             "The series index (column AO, its heading row in column BQ) starts at row 6.");
  return book.Close();
}

bool WriteFilm(const Catalogue& cat, const std::string& path) {
  Book book(path);
  lxw_worksheet* s = book.Sheet("Table");
  book.Headings(s, 0, kFilmColumns);
  lxw_row_t row = 1;
  for (const CatalogueFile& file : cat) {
    if (!vb::Like(file.name, "Data[A-D].Dat") && file.name != "QBT.Dat" && file.name != "QBN.Dat") {
      continue;
    }
    for (const FilmDataRecord& r : Records<FilmDataRecord>(file)) {
      PartRow p;
      p.style = vb::Trim(r.StyleCode.str());
      const std::string description = r.Description.str();
      const auto dash = description.find(" - ");
      p.pn = vb::Trim(dash == std::string::npos ? description : description.substr(dash + 3));
      p.capPF = r.CapacitancePF;
      p.c = r.MinEsr;
      p.d = r.Inductance;
      p.e = r.NodeHigh;
      p.f = r.ThermCoef;
      p.g = r.NodeLow;
      p.volts = r.RatedVolts;
      p.diel = DielectricFromPN(p.pn);
      book.Part(s, row++, p, 14);
    }
  }
  book.Notes("Film parts.");
  return book.Close();
}

}  // namespace

}  // namespace lunor::seeds

int main(int argc, char** argv) {
  using namespace lunor::seeds;
  if (argc != 3) {
    std::cerr << "usage: lunor_make_seeds <sources folder> <program folder>\n";
    return 2;
  }
  try {
    const lunor::catgen::Catalogue cat = lunor::catgen::BuildCatalogue(argv[1], false);
    const std::string folder = std::string(argv[2]) + "/";
    if (!WriteCeramic(cat, folder + "Spice_Seed_MLC.xlsx") ||
        !WriteTantalum(cat, folder + "Spice_Seed_Ta.xlsx") ||
        !WriteFilm(cat, folder + "Spice_Seed_Film.xlsx")) {
      std::cerr << "lunor_make_seeds: cannot write the seed workbooks into " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "lunor_make_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
