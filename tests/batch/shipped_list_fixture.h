#pragma once
// The batch window over the full catalogue and the sample part-list workbook the build ships
// (in place of the fixture's small ones), with the catalogue's records read here, apart from
// the program's readers, so a test holds what the runs write against the parts' own data.
#include <cmath>
#include <complex>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "core/DataRecords.h"
#include "netlist_fixture.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/DateTime.h"

namespace lunor::testing {

class ShippedListTest : public NetListRunTest {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    ProgramFolderTest::SetUp();
    catalogue_ = catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", false);
    catgen::WriteCatalogue(catalogue_, folder_.string());
    fs::create_directories(folder_ / "CKTs");
    fs::copy_file(std::string(LUNOR_PROGRAM_DIR) + "/CKTs/Part List.xlsx", PartListPath());
    for (const catgen::CatalogueFile& f : catalogue_) {
      for (const std::string& bytes : f.records) {
        if (f.recordLength == static_cast<vb::Long>(vb::RecordSize<CermDataRecord>())) {
          CermDataRecord r;
          vb::Decode(bytes, r);
          chips_[BarePN(r.PartType.str())] = r;
        } else if (f.name == "Data1.Dat") {
          TantDataRecord r;
          vb::Decode(bytes, r);
          electrolytics_[BarePN(r.PartNumber.str())] = r;
        } else if (f.recordLength == static_cast<vb::Long>(vb::RecordSize<FilmDataRecord>())) {
          FilmDataRecord r;
          vb::Decode(bytes, r);
          const std::string text = r.Description.str();
          const std::size_t dash = text.find(" - ");
          if (dash != std::string::npos) films_[BarePN(text.substr(dash + 3))] = r;
        }
      }
    }
    Accept();
    StartUp();
    MakeModeFolders();
    // Dates and times written by the runs are those of this moment.
    vb::SetClockForTesting(vb::DateTimeSerial(2026, 12, 11, 10, 0, 0).serial);
  }

  // A part number without the list marker it may end in, nor blanks around it.
  static std::string BarePN(const std::string& text) {
    std::string pn = vb::Trim(text);
    while (!pn.empty() && std::string("*#+?").find(pn.back()) != std::string::npos) pn.pop_back();
    return pn;
  }

  // The catalogue's part behind a listed part number: without its pieces ("[2]"), the alias
  // series W616 as the W610 part it stands for.
  static std::string Catalogued(const std::string& listed) {
    const std::string pn = listed.substr(0, listed.find('['));
    return vb::Like(pn, "W616*") ? "W610" + pn.substr(4) : pn;
  }

  // A cell as the workbook reader shows it ("'text'" for a text), without the quotes.
  static std::string CellText(const std::string& cell) {
    return cell.size() >= 2 && cell.front() == '\'' ? cell.substr(1, cell.size() - 2) : cell;
  }
  // A cell as a number ("1.6", "'1.6'"); NAN when it is empty or no number.
  static double CellNumber(const std::string& cell) {
    const std::string v = CellText(cell);
    if (v.empty() || v == "None") return NAN;
    try {
      return std::stod(v);
    } catch (const std::exception&) {
      return NAN;
    }
  }

  // The series inductance (nH) of an electrolytic's elements at f: its ESL and each section of
  // its RL network that has both a resistance and an inductance (a resistor beside an
  // inductor).
  static double SeriesInductance(const TantDataRecord& r, double f) {
    const double w = 2 * M_PI * f;
    double nH = r.Esl;
    for (const auto& [ohm, sectionNH] :
         {std::pair{r.RL1Ohm, r.Esl2}, std::pair{r.RL2Ohm, r.Esl3}}) {
      if (ohm <= 0 || sectionNH <= 0) continue;
      const std::complex<double> jx(0, w * sectionNH * 1e-9);
      nH += (static_cast<double>(ohm) * jx / (static_cast<double>(ohm) + jx)).imag() / w * 1e9;
    }
    return nH;
  }

  // The window in a mode, on the workbook, every type ticked and every style selected.
  frmExcelForm& OnTheWorkbook(vb::CommandButton frmExcelForm::*mode) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(0);
    for (vb::Integer k = 0; k <= 3; ++k) w.chkType(k).SetValue(vb::vbChecked);
    (w.*mode).UserClick();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) w.lstLibrary.SetSelected(i, true);
    return w;
  }

  // The Touchstone part-list run over every style, keeping its part list; the list's lines by
  // their part number.
  std::map<std::string, std::vector<std::string>> TouchstoneRunOverTheWorkbook() {
    frmExcelForm& w = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.cmdGo.UserClick();
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) lines[line[0]] = line;
    return lines;
  }

  std::map<std::string, CermDataRecord> chips_;
  std::map<std::string, TantDataRecord> electrolytics_;
  std::map<std::string, FilmDataRecord> films_;
};

}  // namespace lunor::testing
