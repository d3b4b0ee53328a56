// The NetList libraries: their names and header lines as case tables, the part-type block's
// layout, the seed run and the part-list run on the fixture catalogue, every library read back
// and loaded by ngspice, whose impedance and ESR of its subcircuits match the program's.
#include <algorithm>
#include <filesystem>
#include <set>

#include "batch/NetListLibrary.h"
#include "support/disk_full.h"
#include "netlist_fixture.h"
#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// ---- Names and header lines ------------------------------------------------------------------

struct SeedNameCase {
  const char* style;
  int group;
  bool alias;
  const char* file;
  const char* styleText;
  const char* extra;
};

TEST(LibraryNames, SeedRunNamesEachLibraryByStyleAndGroup) {
  const SeedNameCase cases[] = {
      {"C0805*", 1, false, "LUNOR C0805_C0G-NetList.LIB", "C0805*", "C0G Dielectric"},
      {"C0805*", 2, false, "LUNOR C0805_X5R-NetList.LIB", "C0805*", "X5R Dielectric"},
      {"C0805*", 3, false, "LUNOR C0805_X7R-NetList.LIB", "C0805*", "X7R Dielectric"},
      {"C0805*", 4, false, "LUNOR C0805_X8L-NetList.LIB", "C0805*", "X8L Dielectric"},
      {"C0805*", 5, false, "LUNOR C0805_X8R-NetList.LIB", "C0805*", "X8R Dielectric"},
      {"C0805*", 6, false, "LUNOR C0805_Y5V-NetList.LIB", "C0805*", "Y5V Dielectric"},
      {"C0805*", 7, false, "LUNOR C0805_Z5U-NetList.LIB", "C0805*", "Z5U Dielectric"},
      {"C0805*", 8, false, "LUNOR C0805_C0G_HiV-NetList.LIB", "C_HiV*",
       "C0G High Voltage Dielectric"},
      {"C0805*", 9, false, "LUNOR C0805_C0G_HiT-NetList.LIB", "C_HiT*",
       "C0G High Temperature Dielectric"},
      {"BVQ1210*", 1, false, "LUNOR BVQ1210_C0G-NetList.LIB", "BVQ1210*", "C0G Dielectric"},
      {"BVQ1210*", 3, false, "LUNOR BVQ1210_X7R-NetList.LIB", "BVQ1210*", "X7R Dielectric"},
      {"ZEX*", 1, false, "LUNOR Film_ZEX_PEN-NetList.LIB", "ZEX*", "PEN Dielectric"},
      {"QBT*", 2, false, "LUNOR Film_QBT_PPS-NetList.LIB", "QBT*", "PPS Dielectric"},
      {"QBN*", 2, false, "LUNOR Film_QBN_PEN-NetList.LIB", "QBN*", "PEN Dielectric"},
      {"YBX*", 3, false, "LUNOR Film_YBX_PET-NetList.LIB", "YBX*", "PET Dielectric"},
      {"UEX*", 4, false, "LUNOR Film_UEX_PPS-NetList.LIB", "UEX*", "PPS Dielectric"},
      {"UEK718*", 5, false, "LUNOR Paper-NetList.LIB", "UEK718*", "Paper Dielectric"},
      {"W610*", 0, false, "LUNOR W610-NetList.LIB", "W610*", ""},
      {"W610*", 0, true, "LUNOR W616-NetList.LIB", "W616*", ""},
      {"J358*", 0, false, "LUNOR J358-NetList.LIB", "J358*", ""}};
  for (const SeedNameCase& c : cases) {
    const LibraryName n = SeedLibraryName(c.style, c.group, c.alias);
    EXPECT_EQ(n.fileName, c.file) << c.style << " " << c.group;
    EXPECT_EQ(n.styleText, c.styleText) << c.style << " " << c.group;
    EXPECT_EQ(n.extra, c.extra) << c.style << " " << c.group;
  }
}

TEST(LibraryNames, PartListRunGivesEachFilmStyleALibraryOfItsOwn) {
  struct Case {
    const char* style;
    int group;
    const char* file;
    const char* title;
  };
  const Case cases[] = {
      {"W610*", 0, "LUNOR W610-NetList.LIB", "W610"},
      {"BVQ1210*", 0, "LUNOR BVQ1210-NetList.LIB", "BVQ1210"},
      {"C0805*", 1, "LUNOR C0805_C0G-NetList.LIB", "C0805-C0G Dielectric"},
      {"C0805*", 2, "LUNOR C0805_X5R-NetList.LIB", "C0805-X5R Dielectric"},
      {"C0805*", 3, "LUNOR C0805_X7R-NetList.LIB", "C0805-X7R Dielectric"},
      {"C0805*", 4, "LUNOR C0805_X8L-NetList.LIB", "C0805-X8L Dielectric"},
      {"C0805*", 5, "LUNOR C0805_X8R-NetList.LIB", "C0805-X8R Dielectric"},
      {"C0805*", 6, "LUNOR C0805_Y5V-NetList.LIB", "C0805-Y5V Dielectric"},
      {"C0805*", 7, "LUNOR C0805_Z5U-NetList.LIB", "C0805-Z5U Dielectric"},
      {"C0805*", 8, "LUNOR C0805_C0G_HiVolt-NetList.LIB", "C0805-C0G_HiVolt Dielectric"},
      {"C0805*", 9, "LUNOR C0805_C0G_HiTemp-NetList.LIB", "C0805-C0G_HiTemp Dielectric"},
      {"ZEX*", 1, "LUNOR Film_PEN ZEX-NetList.LIB", "Film-PEN Dielectric ZEX"},
      {"ZEJ*", 1, "LUNOR Film_PEN ZEJ-NetList.LIB", "Film-PEN Dielectric ZEJ"},
      {"QBT*", 2, "LUNOR Film_PPS QBT-NetList.LIB", "Film-PPS Dielectric QBT"},
      {"QBN*", 2, "LUNOR Film_PEN QBN-NetList.LIB", "Film-PEN Dielectric QBN"},
      {"YBX*", 3, "LUNOR Film_PET YBX-NetList.LIB", "Film-PET Dielectric YBX"},
      {"YBR*", 3, "LUNOR Film_PET YBR-NetList.LIB", "Film-PET Dielectric YBR"},
      {"UIX*", 4, "LUNOR Film_PPS UIX-NetList.LIB", "Film-PPS Dielectric UIX"},
      {"UEK718*", 5, "LUNOR Paper-NetList.LIB", "Paper Dielectric UEK718"}};
  for (const Case& c : cases) {
    const LibraryName n = ListLibraryName(c.style, c.group);
    EXPECT_EQ(n.fileName, c.file) << c.style << " " << c.group;
    EXPECT_EQ(n.styleText, c.title) << c.style << " " << c.group;
    EXPECT_EQ(n.extra, "");
    // A film or paper library is described as film, not as tantalum.
    if (vb::Like(c.style, "[ZQYU]*")) {
      EXPECT_EQ(StyleDescriptionLine(n.describeAs), "*     Film SMD Capacitors") << c.style;
    }
  }
}

TEST(LibraryNames, DescriptionLineIsTheFirstMatchingRow) {
  const std::pair<const char*, const char*> cases[] = {
      {"C0805*", "Ceramic or MLCC SMD Capacitors"},
      {"Q9CN20*", "Ceramic or MLCC SMD Capacitors"},
      {"C_HiV*", "High Voltage Ceramic or MLCC SMD Capacitors"},
      {"C_HiT*", "High Temperature Ceramic or MLCC SMD Capacitors"},
      {"BVQ1210*", "Ceramic or MLCC SMD w/Leadframe Capacitors"},
      {"ZEX*", "Film SMD Capacitors"},
      {"UEK718*", "Film SMD Capacitors"},
      {"J358*", "QJ or Aluminum Polymer SMD Capacitors"},
      {"W655*", "CWR09 Tantalum-MnO2 SMD Capacitors"},
      {"W635*", "CWR09 Tantalum-MnO2 SMD Capacitors"},
      {"W614*", "CWR11 Tantalum-MnO2 SMD Capacitors"},
      {"W612*", "COTS Tantalum-MnO2 SMD Capacitors"},
      {"W611*", "Low ESR Tantalum-MnO2 SMD Capacitors"},
      {"W617*", "Fused Tantalum-MnO2 SMD Capacitors"},
      {"W613*", "High Reliability Tantalum-MnO2 SMD Capacitors"},
      {"W619*", "High Temperature Tantalum-MnO2 SMD Capacitors"},
      {"W615*", "High Temperature Tantalum-MnO2 SMD Capacitors"},
      {"W878*", "Ultra-Low ESR Tantalum-MnO2 SMD Capacitors"},
      {"W838*", "ZQ or Tantalum Polymer SMD Capacitors"},
      {"W848*", "ZQ or Tantalum Polymer SMD Capacitors"},
      {"W610*", "Tantalum-MnO2 SMD Capacitors"},
      {"W616", "Tantalum-MnO2 SMD Capacitors"},
      {"Film-PEN Dielectric ZEX", "Tantalum-MnO2 SMD Capacitors"}};
  for (const auto& [style, line] : cases) {
    EXPECT_EQ(StyleDescriptionLine(style), std::string("*     ") + line) << style;
  }
}

using LibraryFileTest = NetListRunTest;

// The header's nineteen lines and the part-type block, laid out column by column.
TEST_F(LibraryFileTest, HeaderAndPartTypeBlockAsLaidOut) {
  frmExcelForm& w = OpenWindow();
  struct Case {
    std::vector<std::string> entries;
    std::vector<std::string> rows;  // entry indexes (from 1) of each row
  };
  auto col = [](const std::string& s) { return s + std::string(30 - s.size(), ' '); };
  const std::string file = appPath_ + "lib.txt";
  for (const auto& [count, rows] : std::vector<std::pair<int, std::vector<std::vector<int>>>>{
           {0, {}}, {3, {{1, 2, 3}}}, {4, {{1, 3}, {2, 4}}}, {7, {{1, 4, 7}, {2, 5}, {3, 6}}}}) {
    w.lstD(4).Clear();
    for (int k = 1; k <= count; ++k) w.lstD(4).AddItem("P" + std::to_string(k) + "*, " + std::to_string(k));
    vb::WriteWholeFile(vb::OutputPath(file), kLibraryFile, [&] {
      w.WriteNetListLibraryHeader("W611*", "");
      w.WriteLibraryPartTypes(4);
    });
    std::vector<std::string> lines = Lines(vb::ReadAllText(file));
    lines.pop_back();
    ASSERT_EQ(lines.size(), 19u + 3u + rows.size());
    EXPECT_EQ(lines[0], "* Library was created by LUNOR using LUNOR Spice software " + VersionText);
    EXPECT_EQ(lines[1], "* The file format is intended to conform to \x93" "5Spice\x94 requirements.");
    EXPECT_TRUE(vb::Like(lines[3], "[*] Created: #*/#*/#### #*:##:## [AP]M")) << lines[3];
    EXPECT_EQ(lines[6], "* the specific style incorporated in this library: W611");
    EXPECT_EQ(lines[7], "*     Low ESR Tantalum-MnO2 SMD Capacitors");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 19),
              (std::vector<std::string>{
                  "*",
                  "* NOTICE:  Specifications are subject to change without notice.  Contact your",
                  "* nearest LUNOR representative for the latest specifications, or download the",
                  "* latest information from the LUNOR web site (www.lunor.example).",
                  "* All data presented here is without and expressed or implied guarantee,",
                  "* warranty, or responsibility of any nature.  The data generated here is based",
                  "* on typical performance and this in no way implies that safe operation is",
                  "* indicated or that additional safety measures may not be required.  Statements",
                  "* or suggestions implied in this data are made without any responsibility that",
                  "* these applications are free of patent infringement.  Specifications may not",
                  "* apply to all applications."}));
    EXPECT_EQ(lines[19], "*");
    EXPECT_EQ(lines[20], "*");
    EXPECT_EQ(lines[21], "* Part Types in this Library(" + std::to_string(count) + "):");
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string expected = "*  ";
      for (int k : rows[r]) expected += col("P" + std::to_string(k));
      EXPECT_EQ(lines[22 + r], expected);
    }
  }
  // The extra text follows the style text; a long part number is cut to its column.
  w.lstD(0).Clear();
  w.lstD(0).AddItem(std::string(34, 'W') + ", 3");
  vb::WriteWholeFile(vb::OutputPath(file), kLibraryFile, [&] {
    w.WriteNetListLibraryHeader("C_HiV*", "C0G High Voltage Dielectric");
    w.WriteLibraryPartTypes(0);
  });
  const std::vector<std::string> lines = Lines(vb::ReadAllText(file));
  EXPECT_EQ(lines[6], "* the specific style incorporated in this library: C_HiV C0G High Voltage "
                      "Dielectric");
  EXPECT_EQ(lines[7], "*     High Voltage Ceramic or MLCC SMD Capacitors");
  EXPECT_EQ(lines[22], "*  " + std::string(30, 'W'));
}

// ---- A library read back -----------------------------------------------------------------------

struct Library {
  std::vector<std::string> header;     // the first 19 lines
  std::vector<std::string> partTypes;  // as listed, trimmed
  int count = -1;                      // the count the block gives
  std::vector<std::string> names;      // of the subcircuits, in file order
  std::vector<std::string> closing;    // the last three lines
};

Library ReadLibrary(const std::string& path) {
  Library lib;
  std::vector<std::string> lines = Lines(vb::ReadAllText(path));
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() < 25) return lib;
  lib.header.assign(lines.begin(), lines.begin() + 19);
  const std::string countLine = lines[21];
  lib.count = std::stoi(countLine.substr(countLine.find('(') + 1));
  for (std::size_t k = 22; k < lines.size() && lines[k].rfind("*  ", 0) == 0; ++k) {
    for (std::size_t at = 3; at < lines[k].size(); at += 30) {
      lib.partTypes.push_back(vb::Trim(lines[k].substr(at, 30)));
    }
  }
  for (const std::string& line : lines) {
    if (line.rfind(".SUBCKT ", 0) == 0) lib.names.push_back(line.substr(8, line.find(' ', 8) - 8));
  }
  lib.closing.assign(lines.end() - 3, lines.end());
  return lib;
}

class LibraryRunTest : public NetListRunTest {
protected:
  // The library read back: its block lists exactly its subcircuits, each once, and it ends
  // with its closing lines.
  Library ExpectWellFormed(const std::string& path, const std::string& styleLine,
                           const std::string& descriptionLine) {
    const Library lib = ReadLibrary(path);
    EXPECT_EQ(lib.header.size(), 19u) << path;
    if (lib.header.size() != 19u) return lib;
    EXPECT_EQ(lib.header[6], "* the specific style incorporated in this library: " + styleLine);
    EXPECT_EQ(lib.header[7], descriptionLine) << path;
    EXPECT_EQ(lib.count, static_cast<int>(lib.names.size())) << path;
    std::vector<std::string> listed = lib.partTypes, names = lib.names;
    std::sort(listed.begin(), listed.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(listed, names) << path;
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end())
        << path << " holds a name twice";
    EXPECT_EQ(lib.closing, (std::vector<std::string>{"", "* Library Close", ".END"}));
    return lib;
  }

  // ngspice loads the whole library and finds the program's |Z| and ESR for its first, middle
  // and last subcircuit (the request part number of each made by `request`).
  void ExpectSpiceOnSome(const std::string& path, const Library& lib, double hz,
                         const std::function<std::string(const std::string&)>& request,
                         const std::function<int(const std::string&)>& pieces =
                             [](const std::string&) { return 1; }) {
    ASSERT_FALSE(lib.names.empty()) << path;
    for (const std::size_t k : {std::size_t{0}, lib.names.size() / 2, lib.names.size() - 1}) {
      const std::string& name = lib.names[k];
      ExpectSpiceMatches(path, name, ProgramPoint(request(name), hz, pieces(name)));
    }
  }
};

// The seed run: a library for each style and data file group, named by the table, every part of
// the style in one of them in part-number order; ngspice loads each and reproduces the curves.
TEST_F(LibraryRunTest, SeedRunWritesALibraryPerStyleAndGroup) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  w.chkType(2).SetValue(vb::vbChecked);
  w.cmdNetLib.UserClick();
  SelectOnly({"C0805", "C1206", "BVQ1210", "W616", "ZEX", "UEK718", "QBN"});
  w.cmdGo.UserClick();

  const std::string folder = Ckts() + "NetList/Library Seed/";
  const std::set<std::string> expected = {
      "LUNOR C0805_C0G-NetList.LIB",     "LUNOR C0805_C0G_HiT-NetList.LIB",
      "LUNOR C0805_X5R-NetList.LIB",     "LUNOR C0805_X7R-NetList.LIB",
      "LUNOR C0805_X8L-NetList.LIB",     "LUNOR C0805_X8R-NetList.LIB",
      "LUNOR C0805_Y5V-NetList.LIB",     "LUNOR C0805_Z5U-NetList.LIB",
      "LUNOR C1206_C0G_HiV-NetList.LIB", "LUNOR BVQ1210_X7R-NetList.LIB",
      "LUNOR W616-NetList.LIB",          "LUNOR Film_ZEX_PEN-NetList.LIB",
      "LUNOR Paper-NetList.LIB",         "LUNOR Film_QBN_PEN-NetList.LIB"};
  EXPECT_EQ(FilesIn(folder), expected);
  EXPECT_TRUE(SelectedStyles().empty());

  // Every record of C0805 is in exactly one of its libraries.
  std::size_t c0805 = 0;
  for (const char* file : {"Data2.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat", "Data15.Dat",
                           "Data16.Dat", "Data4.Dat", "Data5.Dat"}) {
    for (const std::string& pn : FilePartNumbers(file)) c0805 += vb::Like(pn, "C0805*") ? 1 : 0;
  }
  std::size_t listed = 0;
  for (const std::string& name : expected) {
    if (name.rfind("LUNOR C0805_", 0) == 0) listed += ReadLibrary(folder + name).names.size();
  }
  EXPECT_EQ(listed, c0805);

  const std::string ceramic = "*     Ceramic or MLCC SMD Capacitors";
  const Library x7r =
      ExpectWellFormed(folder + "LUNOR C0805_X7R-NetList.LIB", "C0805 X7R Dielectric", ceramic);
  EXPECT_TRUE(std::is_sorted(x7r.names.begin(), x7r.names.end()));
  ExpectSpiceOnSome(folder + "LUNOR C0805_X7R-NetList.LIB", x7r, 1e6,
                    [](const std::string& n) { return n + "*"; });
  const Library c0g =
      ExpectWellFormed(folder + "LUNOR C0805_C0G-NetList.LIB", "C0805 C0G Dielectric", ceramic);
  ExpectSpiceOnSome(folder + "LUNOR C0805_C0G-NetList.LIB", c0g, 1e7,
                    [](const std::string& n) { return n + "*"; });
  ExpectWellFormed(folder + "LUNOR C0805_C0G_HiT-NetList.LIB",
                   "C_HiT C0G High Temperature Dielectric",
                   "*     High Temperature Ceramic or MLCC SMD Capacitors");
  ExpectWellFormed(folder + "LUNOR C1206_C0G_HiV-NetList.LIB",
                   "C_HiV C0G High Voltage Dielectric",
                   "*     High Voltage Ceramic or MLCC SMD Capacitors");
  ExpectWellFormed(folder + "LUNOR BVQ1210_X7R-NetList.LIB", "BVQ1210 X7R Dielectric",
                   "*     Ceramic or MLCC SMD w/Leadframe Capacitors");
  const Library w616 = ExpectWellFormed(folder + "LUNOR W616-NetList.LIB", "W616",
                                        "*     Tantalum-MnO2 SMD Capacitors");
  EXPECT_TRUE(vb::Like(w616.names.front(), "W616*"));
  ExpectSpiceOnSome(folder + "LUNOR W616-NetList.LIB", w616, 3e5,
                    [](const std::string& n) { return "W610" + n.substr(4); });
  const Library zex = ExpectWellFormed(folder + "LUNOR Film_ZEX_PEN-NetList.LIB",
                                       "ZEX PEN Dielectric", "*     Film SMD Capacitors");
  ExpectSpiceOnSome(folder + "LUNOR Film_ZEX_PEN-NetList.LIB", zex, 3e5,
                    [](const std::string& n) { return n; });
  ExpectWellFormed(folder + "LUNOR Paper-NetList.LIB", "UEK718 Paper Dielectric",
                   "*     Film SMD Capacitors");

  // ngspice loads every library whole and finds the program's |Z| and ESR at the model
  // frequency of its first, middle and last subcircuit.
  for (const std::string& file : expected) {
    const Library lib = ReadLibrary(folder + file);
    ASSERT_FALSE(lib.names.empty()) << file;
    EXPECT_EQ(std::set<std::string>(lib.names.begin(), lib.names.end()).size(), lib.names.size())
        << file << " names a subcircuit twice";
    for (const std::size_t k : {std::size_t{0}, lib.names.size() / 2, lib.names.size() - 1}) {
      const std::string& n = lib.names[k];
      std::string request = n + "*";
      double hz = 3e5;
      if (vb::Like(n, "W616*")) {
        request = "W610" + n.substr(4);
      } else if (vb::Like(n, "C?#*")) {
        request = n + "*";
        hz = n[11] == 'G' ? 1e7 : 1e6;
      }
      ExpectSpiceMatches(folder + file, n, ProgramPoint(request, hz));
    }
  }
}

// A part the run cannot make that stands first in its list: the library still begins with its
// header, with the first part really made, in a fresh file (never appended to an old one).
TEST_F(LibraryRunTest, SeedRunBeginsTheLibraryWithTheFirstPartMade) {
  std::vector<CermDataRecord> records = ReadRecords<CermDataRecord>("Data3.Dat");
  std::size_t first = records.size();
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (!vb::Like(records[k].PNKey.str(), "C0805*")) continue;
    if (first == records.size() || records[k].PartType.str() < records[first].PartType.str()) {
      first = k;
    }
  }
  ASSERT_LT(first, records.size());
  const std::string refused = vb::RTrim(records[first].PartType.str()) + ":";
  records[first].PartType = refused;
  // And the style's last record has a dielectric letter no group has: the file's library is
  // still written.
  std::size_t last = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (vb::Like(records[k].PNKey.str(), "C0805*")) last = k;
  }
  std::string odd = vb::RTrim(records[last].PartType.str());
  odd[11] = 'Q';
  records[last].PartType = odd;
  PutRecords("Data3.Dat", records);

  MakeModeFolders();
  const std::string folder = Ckts() + "NetList/Library Seed/";
  vb::WriteAllText(vb::OutputPath(folder + "LUNOR C0805_X7R-NetList.LIB"), "OLD CONTENT\r\n");
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  w.cmdNetLib.UserClick();
  SelectOnly({"C0805"});
  host_.ExpectMsgBox("1 part(s) got no model in their library", vb::vbOK);
  w.cmdGo.UserClick();

  const std::string path = folder + "LUNOR C0805_X7R-NetList.LIB";
  EXPECT_EQ(vb::ReadAllText(path).find("OLD CONTENT"), std::string::npos);
  const Library lib = ReadLibrary(path);
  ASSERT_EQ(lib.header.size(), 19u);
  std::size_t x7r = 0;
  for (const std::string& pn : FilePartNumbers("Data3.Dat")) x7r += vb::Like(pn, "C0805*") ? 1 : 0;
  EXPECT_EQ(lib.names.size(), x7r - 2) << "all but the refused and the odd part";
  EXPECT_EQ(lib.count, static_cast<int>(x7r - 2)) << "the block lists the parts it holds";
  EXPECT_EQ(std::count(lib.partTypes.begin(), lib.partTypes.end(),
                       refused.substr(0, refused.size() - 1)),
            0)
      << "nor names the refused part";
  EXPECT_EQ(std::count(lib.names.begin(), lib.names.end(), refused), 0);
  // The run's mark, then its one line.
  const auto log = CsvRows(Ckts() + "NetList/NetList_Library_Seed_Omits.TXT");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0][1], "Run");
  EXPECT_EQ(log[1][2], refused);
}

// Stopped in the middle of a library, the seed run writes what it has made: the library's
// block names those parts and no part still to come.
TEST_F(LibraryRunTest, SeedRunStoppedNamesOnlyThePartsItsLibraryHolds) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  w.cmdNetLib.UserClick();
  SelectOnly({"W610"});
  const std::size_t parts = FirstParts("Data1.Dat", "W610*", 1000).size();
  constexpr int kStopAfter = 3;
  ASSERT_GT(parts, static_cast<std::size_t>(kStopAfter));
  EventsHost events;
  events.act = [&](int) {
    // The run's list of the parts its library holds (a tantalum style's, list 1) has them all.
    if (!w.StopRequested && w.lstD(1).ListCount() == kStopAfter) w.cmdStop.UserClick();
  };
  events.ExpectMsgBox("The run was stopped.\r\n1 file was made before the stop.", vb::vbOK);
  w.cmdGo.UserClick();
  EXPECT_TRUE(events.AllAnswered());
  const std::string path = Ckts() + "NetList/Library Seed/LUNOR W610-NetList.LIB";
  const Library lib =
      ExpectWellFormed(path, "W610", "*     Tantalum-MnO2 SMD Capacitors");
  EXPECT_EQ(lib.names.size(), static_cast<std::size_t>(kStopAfter));
  EXPECT_EQ(lib.count, kStopAfter) << "the block names the parts made before the stop";
}

// A seed library run that cannot write a part's model says so by the library the person looks
// for, never by the run's own hidden work file: YBR of the whole catalogue at 300 °C, where the
// model cannot be had.
class LibraryCatalogueTest : public ShippedListTest {
protected:
  // The NetList library run from the source (0 the workbook, 1 the data files) over the styles
  // (every style when empty) at the bias, each message answered with its default.
  std::string LibraryRun(vb::Integer source, const std::set<std::string>& styles,
                         const std::string& bias) {
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    ChooseSource(source);
    for (vb::Integer k = 0; k <= 3; ++k) w.chkType(k).SetValue(vb::vbChecked);
    w.cmdNetLib.UserClick();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      w.lstLibrary.SetSelected(i, styles.empty() || styles.count(w.lstLibrary.List(i)) != 0);
    }
    w.txtBias.SetText(bias);
    const std::string folder = w.txtPath.Text();
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
    for (const auto& said : answering.Log()) said_ += said.text + "\n";
    return folder;
  }
  std::string said_;
};

// At 30 V the W610 series of the catalogue has parts rated below it, which the run leaves out:
// its library lists in its block exactly the parts it holds a subcircuit of, those rated 30 V
// and above.
TEST_F(LibraryCatalogueTest, TheW610LibraryAt30VoltsNamesOnlyThePartsItHolds) {
  std::set<std::string> rated, all;
  for (const auto& [pn, record] : electrolytics_) {
    if (!vb::Like(pn, "W610*")) continue;
    all.insert(pn);
    if (record.RatedVolts >= 30) rated.insert(pn);
  }
  ASSERT_FALSE(rated.empty());
  ASSERT_LT(rated.size(), all.size());
  const std::string folder = LibraryRun(1, {"W610"}, "30");
  const Library lib = ReadLibrary(folder + "LUNOR W610-NetList.LIB");
  EXPECT_EQ(std::set<std::string>(lib.names.begin(), lib.names.end()), rated);
  EXPECT_EQ(std::set<std::string>(lib.partTypes.begin(), lib.partTypes.end()), rated);
  EXPECT_EQ(lib.count, static_cast<int>(rated.size())) << "of " << all.size() << " parts";
  EXPECT_EQ(lib.partTypes.size(), rated.size());
}

// Every library of every style, from the data files and from the workbook, at a bias that
// leaves parts out of many of them: each block names exactly the subcircuits its library holds.
TEST_F(LibraryCatalogueTest, EveryLibraryNamesExactlyTheSubcircuitsItHolds) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source == 0 ? "from the workbook" : "from the data files");
    said_.clear();
    const std::string folder = LibraryRun(source, {}, "30");
    EXPECT_NE(said_.find("the bias of 30 V is above the "), std::string::npos)
        << "the run left parts out: " << said_;
    const std::set<std::string> files = FilesIn(folder);
    EXPECT_GT(files.size(), 20u);
    for (const std::string& file : files) {
      const Library lib = ReadLibrary(folder + file);
      std::vector<std::string> listed = lib.partTypes, names = lib.names;
      std::sort(listed.begin(), listed.end());
      std::sort(names.begin(), names.end());
      EXPECT_EQ(lib.count, static_cast<int>(names.size())) << file;
      EXPECT_EQ(listed, names) << file;
    }
  }
}

TEST_F(LibraryCatalogueTest, AModelNotWrittenIsToldByItsLibrarysName) {
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  w.chkType(2).SetValue(vb::vbChecked);
  w.cmdNetLib.UserClick();
  SelectOnly({"YBR"});
  w.txtTemp.SetText("300");
  // Whatever the run says is answered with its default and kept.
  vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
  w.cmdGo.UserClick();
  bool named = false;
  for (const auto& said : answering.Log()) {
    EXPECT_EQ(said.text.find(".lunor-library"), std::string::npos) << said.text;
    if (said.text.find("was not written") != std::string::npos) {
      EXPECT_NE(said.text.find(Ckts() + "NetList/Library Seed/LUNOR Film_YBR_PET-NetList.LIB was "
                               "not written"),
                std::string::npos)
          << said.text;
    }
    named = named || said.text.find("YBR") != std::string::npos;
  }
  EXPECT_TRUE(named) << "the run says what became of the YBR parts";
}

// ---- From the part list ----------------------------------------------------------------------

class LibraryListTest : public LibraryRunTest {
protected:
  void SetUp() override {
    LibraryRunTest::SetUp();
    x7r_ = FirstParts("Data3.Dat", "C0805*", 2);
    c0g_ = FirstParts("Data2.Dat", "C0805*", 1).at(0);
    tantalum_ = FirstParts("Data1.Dat", "W610*", 2);
    film_ = FirstParts("DataA.Dat", "ZEX*", 1).at(0);
    // Rows 8: the leadframe part; 9 to 12 the chips (12 not in the catalogue); 13 and 14 the
    // tantalum parts; 15 the film part.
    WritePartList("NetList", {{"BVQ1210", {{"BVQ1210C104K3R1C", ""}}},
                              {"C0805",
                               {{c0g_, ""}, {x7r_[0], ""}, {x7r_[1], "2"}, {"C0805C999K5RAC", ""}}},
                              {"W610", {{tantalum_[0], ""}, {tantalum_[1], ""}}},
                              {"ZEX", {{film_, ""}}}});
    MakeModeFolders();
    folder_out_ = Ckts() + "NetList/Library PartList/";
    // A user's file of the name the work file once had is never touched.
    vb::WriteAllText(vb::OutputPath(folder_out_ + "Temp1.Txt"), "the user's notes\r\n");
  }

  frmExcelForm& Prepare() {
    frmExcelForm& w = OpenWindow();
    ChooseSource(0);
    w.chkType(2).SetValue(vb::vbChecked);
    w.cmdNetLib.UserClick();
    w.chkXlsRec.SetValue(vb::vbChecked);
    SelectOnly({"BVQ1210", "C0805", "W610", "ZEX"});
    return w;
  }

  // Nothing but the libraries and the user's file is left in the folder.
  void ExpectOnlyLibrariesAnd(const std::set<std::string>& libraries) {
    std::set<std::string> expected = libraries;
    expected.insert("Temp1.Txt");
    EXPECT_EQ(FilesIn(folder_out_), expected);
    EXPECT_EQ(vb::ReadAllText(folder_out_ + "Temp1.Txt"), "the user's notes\r\n");
  }

  std::vector<std::string> x7r_, tantalum_;
  std::string c0g_, film_, folder_out_;
};

TEST_F(LibraryListTest, WritesALibraryPerStyleAndGroupAndMarksEachRow) {
  frmExcelForm& w = Prepare();
  // The rows that go into no library are named with why, in the worksheet's order.
  const std::string named = "Rows of the worksheet \"NetList\" were left out:\r\n"
                            "Row 8: BVQ1210C104K3R1C: of no family the run models\r\n"
                            "Row 12: C0805C999K5RAC: not found in the data files";
  host_.ExpectMsgBox(named, vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  EXPECT_EQ(host_.Log().back().text, named);
  // ... and kept in the run's omissions log, under the line marking the run.
  const std::vector<std::vector<std::string>> omitted =
      CsvRows(Ckts() + "NetList/NetList_Library_PartList_Omits.TXT");
  ASSERT_EQ(omitted.size(), 3u);
  EXPECT_EQ(omitted[0][1], "Run");
  EXPECT_EQ(omitted[0][2], "25\xC2\xB0" "C, 0 V");  // as the reader shows it, in UTF-8
  std::set<std::string> rows;
  for (std::size_t k = 1; k < omitted.size(); ++k) rows.insert(omitted[k][0] + " " + omitted[k][2]);
  EXPECT_EQ(rows, (std::set<std::string>{"8 BVQ1210C104K3R1C", "12 C0805C999K5RAC"}));

  const std::string x7rLib = "LUNOR C0805_X7R-NetList.LIB", c0gLib = "LUNOR C0805_C0G-NetList.LIB",
                    tantLib = "LUNOR W610-NetList.LIB", filmLib = "LUNOR Film_PEN ZEX-NetList.LIB";
  ExpectOnlyLibrariesAnd({x7rLib, c0gLib, tantLib, filmLib});

  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  const std::pair<int, std::string> marks[] = {
      {8, "--No File--"}, {9, c0gLib},  {10, x7rLib},  {11, x7rLib},
      {12, "--No File--"}, {13, tantLib}, {14, tantLib}, {15, filmLib}};
  for (const auto& [row, text] : marks) {
    EXPECT_EQ(cells.at("NetList!C" + std::to_string(row)), "'" + text + "'") << row;
    EXPECT_EQ(cells.count("NetList!B" + std::to_string(row)), 0u);
  }
  EXPECT_TRUE(vb::Like(cells.at("NetList!L3"), "'[A-Z][a-z][a-z] ##-[A-Z][a-z][a-z]-#### ##:##[AP]M'"));
  EXPECT_FALSE(ExcelActive);

  const std::string ceramic = "*     Ceramic or MLCC SMD Capacitors";
  const Library x7r =
      ExpectWellFormed(folder_out_ + x7rLib, "C0805-X7R Dielectric", ceramic);
  EXPECT_EQ(std::set<std::string>(x7r.partTypes.begin(), x7r.partTypes.end()),
            (std::set<std::string>{x7r_[0], x7r_[1] + "[2]"}));
  ExpectSpiceOnSome(folder_out_ + x7rLib, x7r, 1e6,
                    [](const std::string& n) { return n.substr(0, 14) + "*"; },
                    [](const std::string& n) { return vb::Like(n, "*[[]2[]]") ? 2 : 1; });
  // Each part is modelled at its own frequency, as its conditions line says.
  for (const auto& [lib, centre] : {std::pair{x7rLib, "1.000MHz"}, std::pair{c0gLib, "10.000MHz"},
                                    std::pair{tantLib, "300.000kHz"}}) {
    const std::string text = vb::ReadAllText(folder_out_ + lib);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("Center Freq@ ", at)) != std::string::npos; ++at) {
      EXPECT_EQ(text.substr(at + 13, std::string(centre).size()), centre) << lib;
      ++lines;
    }
    EXPECT_GE(lines, 1u) << lib;
  }
  const Library c0g = ExpectWellFormed(folder_out_ + c0gLib, "C0805-C0G Dielectric", ceramic);
  ExpectSpiceOnSome(folder_out_ + c0gLib, c0g, 1e7, [](const std::string& n) { return n + "*"; });
  const Library tant = ExpectWellFormed(folder_out_ + tantLib, "W610",
                                        "*     Tantalum-MnO2 SMD Capacitors");
  EXPECT_EQ(tant.names.size(), 2u);
  ExpectSpiceOnSome(folder_out_ + tantLib, tant, 3e5, [](const std::string& n) { return n; });
  const Library film = ExpectWellFormed(folder_out_ + filmLib, "Film-PEN Dielectric ZEX",
                                        "*     Film SMD Capacitors");
  ExpectSpiceOnSome(folder_out_ + filmLib, film, 3e5, [](const std::string& n) { return n; });
}

// Unticked, "Include PNs with C-Spec suffix" leaves out only the part numbers with such a
// suffix: the others still make their library.
TEST_F(LibraryListTest, TheCSpecBoxLeavesOutOnlySuffixedParts) {
  const std::string suffixed = tantalum_[1] + "0040";
  WritePartList("NetList", {{"W610", {{tantalum_[0], ""}, {suffixed, ""}}}});
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdNetLib.UserClick();
  w.chkXlsRec.SetValue(vb::vbChecked);
  ASSERT_TRUE(w.chkCspec.Visible());
  w.chkCspec.SetValue(vb::vbUnchecked);
  SelectOnly({"W610"});
  host_.ExpectMsgBox("Rows of the worksheet \"NetList\" were left out:\r\nRow 9: " + suffixed +
                         ": it carries a C-Spec suffix and 'Include PNs with C-Spec suffix' is "
                         "not ticked",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();

  ExpectOnlyLibrariesAnd({"LUNOR W610-NetList.LIB"});
  const Library lib = ReadLibrary(folder_out_ + "LUNOR W610-NetList.LIB");
  EXPECT_EQ(lib.names, (std::vector<std::string>{tantalum_[0]}));
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  EXPECT_EQ(cells.at("NetList!C8"), "'LUNOR W610-NetList.LIB'");
  EXPECT_EQ(cells.at("NetList!C9"), "'--No File--'");
}

// Stop while a group is being made: no library for it, the stopped stamp, and the run's own
// work file gone; the user's file of the old work file's name untouched.
TEST_F(LibraryListTest, StopLeavesNoHalfLibraryAndNoWorkFile) {
  frmExcelForm& w = Prepare();
  {
    EventsHost events;
    bool pressed = false;
    events.act = [&](int) {
      // The first model written shows its part (the files box counts libraries).
      if (!pressed && !w.txtPN.Text().empty()) {
        pressed = true;
        w.cmdStop.UserClick();
      }
    };
    events.ExpectMsgBox("The run was stopped.\r\n0 files were made before the stop.", vb::vbOK,
                        "Create Known Spice Models");
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
  }
  ExpectOnlyLibrariesAnd({});
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  EXPECT_TRUE(vb::Like(cells.at("NetList!L3"), "*-- Incompleted - Stopped During Creation'"));
}

// A disk that takes no more while a model is written: the run says so by the library it was
// making, not by its own hidden work file, which is gone.
TEST_F(LibraryListTest, AFullDiskIsToldByTheLibrarysName) {
  WritePartList("NetList", {{"W610", {{tantalum_[0], ""}, {tantalum_[1], ""}}}});
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdNetLib.UserClick();
  SelectOnly({"W610"});
  host_.ExpectMsgBox("", vb::vbOK);
  {
    testsupport::DiskFull full(200);
    w.cmdGo.UserClick();
  }
  ASSERT_FALSE(host_.Log().empty());
  const std::string said = host_.Log().back().text;
  EXPECT_NE(said.find("Disk full: " + folder_out_ + "LUNOR W610-NetList.LIB"), std::string::npos)
      << said;
  EXPECT_EQ(said.find(".lunor-library"), std::string::npos) << said;
  ExpectOnlyLibrariesAnd({});
}

// With no style selected the run asks once; Yes looks at the (unchanged) list once more and
// ends.
TEST_F(LibraryListTest, NoStyleSelectedAsksOnce) {
  frmExcelForm& w = Prepare();
  SelectOnly({});
  host_.ExpectMsgBox("You have not selected any styles.  Select Style then click on [Yes]?",
                     vb::vbYes, "No Style selected.");
  w.cmdGo.UserClick();
  ExpectOnlyLibrariesAnd({});
  EXPECT_EQ(WorkbookCells(PartListPath()).count("NetList!L3"), 1u);
}

}  // namespace
}  // namespace lunor::testing
