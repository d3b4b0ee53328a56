#include "data/gen/PartList.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"
#include "platform/workbook/Workbook.h"

namespace lunor::catgen {

namespace {

// The worksheets, one per run that reads the part list.
const std::vector<std::string> kSheets = {"Touchstone", "S_Param", "Cadence", "NetList",
                                          "Ansoft",     "Mentor",  "Sigrity", "Simplis"};

// The styles the batch window's style list offers, as the worksheets' index names them (the
// paper film UEK718 is indexed as "UEK"). A run walks only the styles of that list, so the
// sample lists no other: every row of it is reached by a run and gets its file.
const std::set<std::string> kOfferedStyles = {
    "J358",  "C0201", "C0402", "C0603", "C0805", "C1206", "C1210", "C1632", "C1812", "C1825",
    "C2220", "C2225", "CA052", "CA064", "ZEX",   "ZEJ",   "ZIX",   "QBT",   "QBN",   "YBX",
    "YBR",   "YBZ",   "YEX",   "UEX",   "UEK",   "UEJ",   "UIX",   "W655",  "W675",  "W635",
    "W610",  "W614",  "W612",  "W616",  "W611",  "W617",  "W613",  "W619",  "W615",  "W878",
    "W838",  "W830",  "W831",  "W839",  "W848"};

constexpr int kFirstRow = 8;  // the first row of the index and of the part numbers
constexpr std::size_t kPerStyle = 3;

// A part number a user would list: no list marker, no blank.
bool Listable(const std::string& pn) {
  return !pn.empty() && pn.find_first_of("*#+?( ") == std::string::npos;
}

void Add(std::map<std::string, std::set<std::string>>& styles, const std::string& key,
         const std::string& pn) {
  if (kOfferedStyles.count(key) && Listable(pn) && vb::Like(pn, key + "*")) {
    styles[key].insert(pn);
  }
}

// The part numbers of the catalogue by style code: chip ceramics by their style (the leaded
// and leadframe files are left out: their part numbers do not begin with a style of the
// batch window's list), tantalum and aluminium by series, film by type.
std::map<std::string, std::set<std::string>> PartsByStyle(const Catalogue& files) {
  std::map<std::string, std::set<std::string>> styles;
  for (const CatalogueFile& f : files) {
    if (f.recordLength == static_cast<vb::Long>(vb::RecordSize<CermDataRecord>()) &&
        f.name != "Data10.Dat" && f.name != "Data11.Dat" && f.name != "Data17.Dat" &&
        f.name != "CBV.Dat") {
      for (const std::string& bytes : f.records) {
        CermDataRecord r;
        vb::Decode(bytes, r);
        const std::string pn = vb::RTrim(r.PartType.str());
        if (vb::Like(pn, "C[0,1,2][0,1,2,4,5,6,8]*") || vb::Like(pn, "CA[0,1,2]*")) {
          Add(styles, vb::RTrim(r.PNKey.str()), pn);
        }
      }
    } else if (f.name == "Data1.Dat") {
      for (const std::string& bytes : f.records) {
        TantDataRecord r;
        vb::Decode(bytes, r);
        const std::string pn = vb::RTrim(r.PartNumber.str());
        Add(styles, vb::Left(pn, 4), pn);
      }
    } else if (f.recordLength == static_cast<vb::Long>(vb::RecordSize<FilmDataRecord>()) &&
               f.name != "FSV2.Dat") {
      for (const std::string& bytes : f.records) {
        FilmDataRecord r;
        vb::Decode(bytes, r);
        const std::string text = r.Description.str();
        const std::size_t dash = text.find('-');
        if (dash == std::string::npos) continue;
        const std::string pn = vb::Trim(text.substr(dash + 1));
        Add(styles, vb::Left(pn, 3), pn);
      }
    }
  }
  // The alias series W616 is listed with the numbers of the W610 parts it stands for.
  if (styles.count("W610")) {
    for (const std::string& pn : styles["W610"]) styles["W616"].insert("W616" + pn.substr(4));
  }
  return styles;
}

// A few part numbers of a style, from the start, the middle and the end of its range.
std::vector<std::string> Pick(const std::set<std::string>& parts) {
  const std::vector<std::string> all(parts.begin(), parts.end());
  if (all.size() <= kPerStyle) return all;
  return {all.front(), all[all.size() / 2], all.back()};
}

}  // namespace

void WritePartList(const Catalogue& files, const std::string& path) {
  const std::map<std::string, std::set<std::string>> styles = PartsByStyle(files);
  vb::xl::Workbook book = vb::xl::Workbook::Create(kSheets);
  for (const std::string& name : kSheets) {
    vb::xl::Worksheet& sheet = book.Sheet(name);
    sheet.SetText(1, 1, "LUNOR part list - worksheet \"" + name + "\"");
    sheet.SetText(2, 11, "Last run:");
    sheet.SetText(7, 1, "Part Number");
    sheet.SetText(7, 2, "File");
    sheet.SetText(7, 3, "File");
    sheet.SetText(7, 4, "File");
    sheet.SetText(7, 5, "Pieces");
    sheet.SetText(7, 9, "Style");
    sheet.SetText(7, 11, "First Row");
    int row = kFirstRow;
    int index = kFirstRow;
    bool paralleled = false;
    // The map's order is the ascending character order the runs' index scans expect.
    for (const auto& [style, parts] : styles) {
      const std::vector<std::string> picked = Pick(parts);
      if (picked.empty()) continue;
      // The paper style is offered as "UEK718": the Touchstone and Cadence runs walk it as
      // every part number beginning "UEK", the others only those beginning "UEK718", which
      // names no paper part of the catalogue.
      if (style == "UEK" && name != "Touchstone" && name != "Cadence") continue;
      sheet.SetText(index, 9, style);
      sheet.SetNumber(index, 11, row);
      ++index;
      for (std::size_t k = 0; k < picked.size(); ++k) {
        sheet.SetText(row, 1, picked[k]);
        // One part of the first ceramic style is listed as two pieces in parallel.
        if (!paralleled && k == 1 && vb::Like(style, "C?#*")) {
          sheet.SetNumber(row, 5, 2);
          paralleled = true;
        }
        ++row;
      }
    }
  }
  book.SaveAs(vb::OutputPath(path));
}

}  // namespace lunor::catgen
