// The Cadence files: names and groups as case tables, the device file and the DML model block
// line by line, the seed and part-list runs over Touchstone part lists made by the Touchstone
// runs (device, DCL and DML files read back: structure, values, every part once), the DML's
// plain SPICE circuit judged by ngspice, Stop erasing only the run's own files, and the single
// part saved from the save dialog.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "batch/BatchRun.h"
#include "batch/CadenceFiles.h"
#include "modelview/frmSaveList.h"
#include "netlist_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// ---- Names, groups, refusals -----------------------------------------------------------------

TEST(CadenceNames, BaseNamesByFamilyListAndDielectric) {
  struct Case {
    const char* pn;
    const char* family;
    vb::Integer list;
    const char* dielectric;
    const char* base;
  };
  const Case cases[] = {
      {"C0805C104K5RAC", "ceramic", 3, "X7R", "cap_lunor_ceramic_X7R_C0805"},
      {"C1206C104K5RAC", "ceramic", 3, "X7R", "cap_lunor_ceramic_X7R_C1206"},
      {"C0805C102J3GAC", "ceramic", 8, "C0G", "cap_lunor_ceramic_C0G_hivolt_C0805"},
      {"C0805H102J3GAC", "ceramic", 9, "C0G", "cap_lunor_ceramic_C0G_hitemp_C0805"},
      {"ZEX5.7_102J50", "film", 1, "PEN", "cap_lunor_film_PEN_ZEX"},
      {"UEK718_104M250", "film", 4, "Paper", "cap_lunor_paper_uek718"},
      {"UEK718_104M250", "ceramic", 4, "Paper", "cap_lunor_paper_uek718"},
      {"W610C106M016AT", "tantalum", 2, "MnO2", "cap_lunor_tantalum_w610"},
      {"J358V476M2R5ZT", "aluminum", 1, "Poly", "cap_lunor_aluminum_j358"},
      {"X", "other", 1, "C0G", "cap_lunor_other_"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CadenceBaseName(c.pn, c.family, c.list, c.dielectric), c.base) << c.pn;
  }
  // Styles are walked by their whole code: "BVQ1210" never takes a "BVQ12.." sibling's parts.
  EXPECT_EQ(StylePattern("BVQ1210"), "BVQ1210*");
  EXPECT_FALSE(vb::Like("BVQ1215C104K3R1C", StylePattern("BVQ1210")));
  EXPECT_EQ(StylePattern("C0805"), "C0805*");
  EXPECT_EQ(StylePattern("UEK718"), "UEK*");
  EXPECT_EQ(CadenceSubFolder(8), "HiVolt/");
  EXPECT_EQ(CadenceSubFolder(9), "HiTemp/");
  EXPECT_EQ(CadenceSubFolder(3), "");
}

TEST(CadenceNames, GroupsByDielectricMaskAndHighVoltageOrTemperature) {
  struct Case {
    const char* dielectric;
    bool seed;
    vb::Integer mask;
    bool hv, ht;
    vb::Integer group;
  };
  const Case cases[] = {
      {"C0G", false, 127, false, false, 1}, {"PEN", false, 127, false, false, 1},
      {"Poly", true, 15, false, false, 1},  {"Poly", false, 15, false, false, 0},
      {"X5R", false, 127, false, false, 2}, {"PET", true, 15, false, false, 2},
      {"MnO2", true, 15, false, false, 2},  {"MnO2", false, 15, false, false, 0},
      {"X7R", false, 127, false, false, 3}, {"PPS", true, 15, false, false, 3},
      {"X8L", false, 127, false, false, 4}, {"Paper", true, 15, false, false, 4},
      {"X8R", false, 127, false, false, 5}, {"X8R", false, 15, false, false, 0},
      {"Y5V", false, 127, false, false, 6}, {"Z5U", false, 127, false, false, 7},
      {"C0G", false, 127, true, false, 8},  {"C0G", false, 127, false, true, 9},
      {"C0G", false, 126, true, false, 0},  {"X7R", false, 123, false, false, 0},
      {"Unk", false, 127, false, false, 0}, {"", true, 127, false, false, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CadenceGroup(c.dielectric, c.seed, c.mask, c.hv, c.ht), c.group)
        << c.dielectric << " mask " << c.mask;
  }
}

TEST(CadenceNames, PartNumbersThatWouldBreakAFileAreRefused) {
  for (const char* pn : {"C0805\"X", "C0805'X", "C0805(X", "C0805)X", "C0805/X", "C0805\\X",
                         "C0805,X", "C0805:X", "..C0805", ""}) {
    EXPECT_FALSE(CadenceRefusal(pn).empty()) << pn;
  }
  for (const char* pn : {"C0805C104K5RAC", "ZEX5.7_102J50", "W610C106M016AT[2]"}) {
    EXPECT_EQ(CadenceRefusal(pn), "") << pn;
  }
}

// ---- The formats ------------------------------------------------------------------------------

class CadenceTest : public NetListRunTest {
protected:
  void SetUp() override {
    NetListRunTest::SetUp();
    MakeModeFolders();
  }

  // The files below a folder whose names end so.
  static std::set<std::string> Ending(const std::string& folder, const std::string& end) {
    std::set<std::string> out;
    for (const std::string& f : FilesIn(folder)) {
      if (f.size() >= end.size() && f.compare(f.size() - end.size(), end.size(), end) == 0) {
        out.insert(f);
      }
    }
    return out;
  }

  static std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines = Lines(vb::ReadAllText(path));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  // Parentheses balance outside the quoted texts, and never close more than they opened.
  static void ExpectBalanced(const std::string& path) {
    int depth = 0;
    bool quoted = false;
    for (const char c : vb::ReadAllText(path)) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '(') ++depth;
      if (c == ')') --depth;
      ASSERT_GE(depth, 0) << path;
    }
    EXPECT_EQ(depth, 0) << path;
    EXPECT_FALSE(quoted) << path;
  }

  // The plain SPICE circuit of a DML block as its own file.
  std::string EspiceCircuit(const std::string& dml, const std::string& name) {
    const std::vector<std::string> lines = FileLines(dml);
    std::string text;
    bool in = false;
    for (const std::string& line : lines) {
      if (line == " (ESpice \" .subckt " + name + " 1 2") {
        in = true;
        text += ".subckt " + name + " 1 2\n";
        continue;
      }
      if (!in) continue;
      text += line + "\n";
      if (line == ".ends " + name) break;
    }
    const std::string path = (folder_ / (name + ".espice")).string();
    vb::WriteAllText(vb::OutputPath(path), text);
    return path;
  }
};

TEST_F(CadenceTest, DeviceFileAndModelBlockLineByLine) {
  frmExcelForm& w = OpenWindow();
  CapPF(1) = 4700;
  ESLatSR(1) = 1.2f;
  ZatSR(1) = 0.0123f;
  LeakR(1) = 1e7f;
  PcSel = 1;
  const std::string device = appPath_ + "device.txt";
  vb::WriteWholeFile(vb::OutputPath(device), kDeviceFile, [&] {
    vb::PrintLine(kDeviceFile, {"(DEVICE FILE: C0805C472K5RAC)"});
    w.CadenceTextFile("0805", "C0805C472K5RAC", "10", "50");
  });
  EXPECT_EQ(FileLines(device),
            (std::vector<std::string>{"(DEVICE FILE: C0805C472K5RAC)", "PACKAGE 0805",
                                      "CLASS DISCRETE", "PINCOUNT 2", "", "PINORDER 'CAP-1' A B",
                                      "", "PINUSE 'CAP-1' BI BI", "FUNCTION G1 'CAP-1' 1 2", "",
                                      "PACKAGEPROP PART_NUMBER 'C0805C472K5RAC'",
                                      "PACKAGEPROP RATED_VOLTAGE 50", "PACKAGEPROP TOL '10'",
                                      "PACKAGEPROP VALUE 4.7E-9",
                                      "PACKAGEPROP SIGNAL_MODEL 'C0805C472K5RAC'", "END"}));

  const std::string dml = appPath_ + "block.dml";
  vb::WriteWholeFile(vb::OutputPath(dml), kDmlFile, [&] { w.CadenceEspiceSave("c0805c472k5rac"); });
  EXPECT_EQ(FileLines(dml),
            (std::vector<std::string>{"  (c0805c472k5rac",
                                      "   (meta",
                                      "    (function capacitor ) )",
                                      "   (param",
                                      "    (capacitance 4.7E-9)",
                                      "    (intrinsicInductance 1.2E-9 )",
                                      "    (loopInductance 1.2E-10 )",
                                      "    (esr  .0123  )",
                                      "   )",
                                      "   (circuit",
                                      "    (3",
                                      "    (meta",
                                      "      (lang espice ) )",
                                      "     (def",
                                      "      (text \".subckt c0805c472k5rac 1 5",
                                      "+ capacitance=4.7E-9",
                                      "+ intrinsicInductance=1.20E-9",
                                      "+ loopInductance=1.20E-10",
                                      "+ esr=0.0123",
                                      "lintr 1 12 intrinsicInductance",
                                      "lloop 12 2 loopInductance",
                                      "c1 2 3 capacitance",
                                      "r1 3 4 esr",
                                      "rdum 2 3 1.0E7",
                                      "vsense 4 5 0 ac=0",
                                      ".ends c0805c472k5rac",
                                      "\" ) ) ) ) ",
                                      " (ESpice \" .subckt c0805c472k5rac 1 2",
                                      "C1 3 4 4.70E-9",
                                      "R2 3 4 1.00E7",
                                      "L1 1 3 1.20E-9",
                                      "R1 4 2  .0123 ",
                                      ".ends c0805c472k5rac",
                                      "\" )",
                                      " (PinConnections",
                                      "  (1 2 )",
                                      "  (2 1 )",
                                      ") )",
                                      ""}));
  CapPF(1) = 12.5f;
  ESLatSR(1) = 0.85f;
  vb::WriteWholeFile(vb::OutputPath(dml), kDmlFile, [&] { w.CadenceEspiceSave("x"); });
  const std::vector<std::string> lines = FileLines(dml);
  EXPECT_EQ(lines[4], "    (capacitance 1.25E-11)");
  EXPECT_EQ(lines[5], "    (intrinsicInductance 8.5E-10 )");
}

// ---- The seed run ----------------------------------------------------------------------------

TEST_F(CadenceTest, SeedRunWritesDevicesAndLibrariesOfEveryPartWithAModel) {
  TouchstoneSeed({"C0805", "ZEX"});
  const auto list = ListByPart("Touchstone_Seed.Dat");
  ASSERT_GT(list.size(), 100u);
  // A user's file in the run folder, named as no run names a file.
  const std::string run = Ckts() + "Cadence/Seed/";
  vb::WriteAllText(vb::OutputPath(run + "MyNotes.TXT"), "mine\r\n");

  frmExcelForm& w = CadenceMode(1);
  EXPECT_TRUE(w.optSource(1).Value());
  SelectOnly({"C0805", "ZEX"});
  w.cmdGo.UserClick();

  // Every listed part with a model got its device file, in the run folder or, for the C0G
  // high-temperature parts (an "H" sixth), in HiTemp.
  std::set<std::string> devices, hiTemp;
  for (const auto& [pn, items] : list) {
    const std::string name = vb::LCase(pn) + ".txt";
    (pn[5] == 'H' ? hiTemp : devices).insert(name);
  }
  EXPECT_EQ(Ending(run, ".txt"), devices);
  EXPECT_TRUE(fs::exists(run + "MyNotes.TXT")) << "a user's file keeps its name";
  EXPECT_EQ(Ending(run + "HiTemp/", ".txt"), hiTemp);
  EXPECT_EQ(Ending(run, ".dcl"),
            (std::set<std::string>{"cap_lunor_ceramic_c0g_c0805.dcl", "cap_lunor_ceramic_x5r_c0805.dcl",
                                   "cap_lunor_ceramic_x7r_c0805.dcl", "cap_lunor_ceramic_x8l_c0805.dcl",
                                   "cap_lunor_ceramic_x8r_c0805.dcl", "cap_lunor_ceramic_y5v_c0805.dcl",
                                   "cap_lunor_ceramic_z5u_c0805.dcl", "cap_lunor_film_pen_zex.dcl"}));
  EXPECT_EQ(Ending(run + "HiTemp/", ".dcl"),
            (std::set<std::string>{"cap_lunor_ceramic_c0g_hitemp_c0805.dcl"}));

  // Each part is in exactly one DCL and one DML, the two of a group listing the same parts.
  std::multiset<std::string> inDcl, inDml;
  for (const std::string& sub : {std::string(""), std::string("HiTemp/")}) {
    for (const std::string& dcl : Ending(run + sub, ".dcl")) {
      const std::vector<std::string> lines = FileLines(run + sub + dcl);
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines.front(), "(");
      EXPECT_EQ(lines.back(), ")");
      const std::string dml = run + sub + dcl.substr(0, dcl.size() - 4) + ".dml";
      ASSERT_TRUE(fs::exists(dml)) << dml;
      ExpectBalanced(dml);
      const std::vector<std::string> d = FileLines(dml);
      EXPECT_EQ(d[0], "(\"./" + dcl.substr(0, dcl.size() - 4) + ".dml\"");
      EXPECT_EQ(d[1], "  (LibraryVersion 1.3) ");
      EXPECT_EQ(d[2], "  (PackagedDevice ");
      EXPECT_EQ(d.back(), ") )");
      std::vector<std::string> blocks;
      for (const std::string& line : d) {
        if (line.rfind("  (", 0) == 0 && line.size() > 3 && line[3] != '(' && line[3] != 'L' &&
            line[3] != 'P' && line[3] != '1' && line[3] != '2') {
          blocks.push_back(line.substr(3));
        }
      }
      const std::vector<std::string> parts(lines.begin() + 1, lines.end() - 1);
      EXPECT_EQ(blocks, parts) << dml;
      for (const std::string& p : parts) {
        inDcl.insert(p);
        inDml.insert(p);
      }
    }
  }
  std::multiset<std::string> expected;
  for (const auto& [pn, items] : list) expected.insert(vb::LCase(pn));
  EXPECT_EQ(inDcl, expected);

  // Values: the device's VALUE from the part number's code, the DML's ESR and ESL from the
  // list. ngspice runs the DML's plain circuit, a series R, L and C of those values: at the
  // part's self-resonance it has the program's ESR, and at its own resonance (the nominal C
  // with the inductance at self-resonance) the program's |Z| at the self-resonance, its least.
  std::vector<std::string> judge;
  std::vector<std::string> chips;
  for (const auto& [pn, items] : list) {
    if (vb::Like(pn, "C0805*") && pn[5] != 'H') chips.push_back(pn);
    if (vb::Like(pn, "ZEX*") && judge.empty()) judge.push_back(pn);
  }
  ASSERT_GE(chips.size(), 3u);
  judge.insert(judge.end(), {chips.front(), chips[chips.size() / 2], chips.back()});
  for (const std::string& pn : judge) {
    const std::vector<std::string>& items = list.at(pn);
    const bool film = vb::Like(pn, "ZEX*");
    const std::vector<std::string> dev = FileLines(run + vb::LCase(pn) + ".txt");
    ASSERT_EQ(dev.size(), 16u);
    EXPECT_EQ(dev[0], "(DEVICE FILE: " + pn + ")");
    EXPECT_EQ(dev[10], "PACKAGEPROP PART_NUMBER '" + pn + "'");
    CapType(PcSel) = film ? "F" : "C";  // a ceramic code's 8 or 9 divides
    const double pf = film ? std::stod(items[15]) * 1e6 : CapCodeToValue(pn.substr(6, 3));
    EXPECT_EQ(dev[13], "PACKAGEPROP VALUE " + vb::Format(pf / 1e12, "0.0E-0")) << pn;
    if (!film) { EXPECT_EQ(dev[1], "PACKAGE 0805"); }
    const std::string letter(1, pn[11]);
    const std::string diel = film ? "film_pen_zex"
                             : "ceramic_" + std::string(letter == "G" ? "c0g" : letter == "P" ? "x5r"
                                                        : letter == "R" ? "x7r" : letter == "N" ? "x8l"
                                                        : letter == "H" ? "x8r" : letter == "V" ? "y5v"
                                                                        : "z5u") + "_c0805";
    const std::string dml = run + "cap_lunor_" + diel + ".dml";
    const std::string text = vb::ReadAllText(dml);
    const std::string name = vb::LCase(pn);
    const std::size_t at = text.find("  (" + name + "\r\n");
    ASSERT_NE(at, std::string::npos) << name;
    const double esrListed = std::stod(items[4]), eslListed = std::stod(items[6]);
    EXPECT_NEAR(std::stod(text.substr(text.find("+ esr=", at) + 6)), esrListed, 1e-4 + 1e-4 * esrListed);
    const double l = std::stod(text.substr(text.find("L1 1 3 ", at) + 7));
    const double c = std::stod(text.substr(text.find("C1 3 4 ", at) + 7));
    EXPECT_NEAR(l, eslListed * 1e-9, eslListed * 1e-11);
    EXPECT_NEAR(c, pf * 1e-12, pf * 1e-14);

    const double srf = std::stod(items[3]);
    const std::string circuit = EspiceCircuit(dml, name);
    const ModelPoint p = ProgramPoint(film ? pn : pn + "*", srf);
    const SpiceRun atSrf = RunSpiceAc(circuit, name, "lin 1 " + vb::CStr(srf) + " " + vb::CStr(srf),
                                      folder_.string());
    ASSERT_TRUE(atSrf.ok) << atSrf.log;
    EXPECT_NEAR(atSrf.z[0].real() / p.esr, 1.0, 0.01) << name << " ESR at " << srf << " Hz";
    const double f0 = 1 / (2 * 3.14159265358979 * std::sqrt(l * c));
    const SpiceRun atF0 = RunSpiceAc(circuit, name, "lin 1 " + vb::CStr(f0) + " " + vb::CStr(f0),
                                     folder_.string());
    ASSERT_TRUE(atF0.ok) << atF0.log;
    EXPECT_NEAR(std::abs(atF0.z[0]) / p.z, 1.0, 0.01) << name << " least |Z|";
    EXPECT_NEAR(f0 / srf, 1.0, 0.15) << name << " resonance";
  }
  EXPECT_EQ(w.lstDiel.SelCount(), 0);
}

// A line kept from an earlier Touchstone run (its file existed: no values) gets no device with
// voltage "0"; a paper number without a blank keeps its name; a quote refuses a part.
TEST_F(CadenceTest, SeedRunSkipsLinesWithoutValuesAndRefusesUnsafeNumbers) {
  const std::string line =
      "\"%s\",\"%s.z1p\",\"12/11/26\",\"1.6E+07\",\"0.012\",\"2.5\",\"0.7\",\"9.5E-08\","
      "\"10:00:00\",\"50\",\"X7R\",\"1E+10\",\"1\",\"0\",\"0\",0.1\r\n";
  auto made = [&](const std::string& pn) {
    std::string out = line;
    out.replace(out.find("%s"), 2, pn);
    out.replace(out.find("%s"), 2, pn);
    return out;
  };
  WriteList("Touchstone_Seed.Dat",
            made("C0805C104K5RAC") +
                "\"C0805C224K5RAC\",\"C0805C224K5RAC.z1p\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                "\"\",\"\",\"\",\"0\",\"1\",\"0\",0\r\n" +
                made("C0805C334K5R'C") + made("UEK718_104M250"));
  const std::string run = Ckts() + "Cadence/Seed/";
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C0805", "UEK718"});
  host_.ExpectMsgBox("C0805C334K5R'C: Refused: part number holds a quote", vb::vbOK);
  w.cmdGo.UserClick();
  EXPECT_EQ(Ending(run, ".txt"),
            (std::set<std::string>{"c0805c104k5rac.txt", "uek718_104m250.txt"}));
  const std::vector<std::string> paper = FileLines(run + "uek718_104m250.txt");
  EXPECT_EQ(paper[0], "(DEVICE FILE: UEK718_104M250)");
  EXPECT_EQ(paper[12], "PACKAGEPROP TOL '20'");
  EXPECT_TRUE(fs::exists(run + "cap_lunor_paper_uek718.dcl"));
}

// With every style selected over a list of a few, the walk passes the styles the list holds no
// line of (C0201, the first, among them) and makes the files of those it holds: the same files,
// byte for byte, as a run over just those styles. The leadframe styles among those selected
// are named apart.
TEST_F(CadenceTest, SeedRunOfEveryStyleOverAListOfAFewMakesTheFilesOfTheStylesItHolds) {
  TouchstoneSeed({"C1206", "ZEX", "QBN"});
  const std::string run = Ckts() + "Cadence/Seed/";
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C1206", "ZEX", "QBN"});
  w.cmdGo.UserClick();
  const std::map<std::string, std::string> few = FilesWithBytesBelow(run);
  std::set<std::string> styles;
  for (const auto& [name, bytes] : few) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".dml") styles.insert(name.substr(name.rfind('_') + 1, 3));
  }
  EXPECT_EQ(styles, (std::set<std::string>{"c12", "zex", "qbn"}));
  for (const auto& [name, bytes] : few) fs::remove(run + name);

  CadenceMode(1);
  ASSERT_EQ(w.lstLibrary.SelCount(), w.lstLibrary.ListCount()) << "every style selected";
  ASSERT_EQ(w.lstLibrary.List(0), "C0201");
  host_.ExpectMsgBox("The leadframe styles BVQ1210, BVQ1812 and BVQ2220 get no Cadence files",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(FilesWithBytesBelow(run), few);
}

// A list whose lines do not follow the style list (a paper block moved before the ZEX block
// by hand): the walk, reading it once, reaches the paper style first and passes the ZEX lines;
// the run makes the paper files and names ZEX, which got none, and why.
TEST_F(CadenceTest, SeedRunNamesASelectedStyleWhoseLinesItPassed) {
  TouchstoneSeed({"ZEX", "UEK718"});
  const std::string listPath = Ckts() + "Touchstone_Seed.Dat";
  std::string zex, paper;
  for (const std::string& line : Lines(vb::ReadAllText(listPath))) {
    if (line.empty()) continue;
    (line.rfind("\"UEK", 0) == 0 || line.rfind("UEK", 0) == 0 ? paper : zex) += line + "\r\n";
  }
  ASSERT_FALSE(zex.empty());
  ASSERT_FALSE(paper.empty());
  vb::WriteAllText(vb::OutputPath(listPath), paper + zex);
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"ZEX", "UEK718"});
  host_.ExpectMsgBox("Touchstone_Seed.Dat does not say the temperature and bias", vb::vbOK);
  host_.ExpectMsgBox("The selected style ZEX got no Cadence files, though Touchstone_Seed.Dat "
                     "holds its parts with a model: the run reads the list once, style by style "
                     "in the order of the style list, and its lines stand where it had passed "
                     "them (after the lines of a style that comes later in the style list).\r\n"
                     "Make the Touchstone part list again over these styles.",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  const std::string run = Ckts() + "Cadence/Seed/";
  EXPECT_TRUE(fs::exists(run + "cap_lunor_film_paper_uek.dml"));
  EXPECT_FALSE(fs::exists(run + "cap_lunor_film_pen_zex.dml"));
}

// A run whose styles have no line in the list makes nothing and says so.
TEST_F(CadenceTest, SeedRunOfStylesTheListDoesNotHoldSaysItMadeNothing) {
  TouchstoneSeed({"C0805"});
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C1206", "ZEX"});
  host_.ExpectMsgBox("None of the selected styles has a part with a model in Touchstone_Seed.Dat.",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(Ending(Ckts() + "Cadence/Seed/", ".txt").empty());
}

// A run whose every part is of a dielectric whose box is unticked makes nothing, says so, and
// says which boxes make files; the same run with a box ticked again makes that dielectric's.
TEST_F(CadenceTest, SeedRunWithTheDielectricsUntickedSaysToTickThem) {
  TouchstoneSeed({"C0805"});
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C0805"});
  for (vb::Integer j = 0; j <= 6; ++j) {
    if (w.chkDiel(j).Value() == vb::vbChecked) w.chkDiel(j).UserClick();
  }
  host_.ExpectMsgBox("No part the run took from Touchstone_Seed.Dat is of a dielectric whose box "
                     "is ticked.\r\nNo Cadence files were made.\r\nTick the boxes of the "
                     "dielectrics whose files you want.",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(Ending(Ckts() + "Cadence/Seed/", ".txt").empty());

  CadenceMode(1);
  SelectOnly({"C0805"});
  for (vb::Integer j = 0; j <= 6; ++j) {
    if ((w.chkDiel(j).Value() == vb::vbChecked) != (j == 2)) w.chkDiel(j).UserClick();
  }
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  const std::set<std::string> made = Ending(Ckts() + "Cadence/Seed/", ".txt");
  EXPECT_FALSE(made.empty());
  for (const std::string& f : made) EXPECT_EQ(f[11], 'r') << f << " is X7R";
}

// ---- No style selected -------------------------------------------------------------------------

// Go with every style cleared, from either source, over a Touchstone part list of the source:
// the run says no style is selected, in one message, writes no file, leaves both Touchstone part
// lists and every other file as they were and every cell of the worksheet but the run's time
// stamp (no "--No File--" in the tantalum and aluminium rows); the mode waits for a style, and
// Go, offered again once one is clicked, makes its files.
class CadenceNoStyleTest : public CadenceTest, public ::testing::WithParamInterface<vb::Integer> {};

TEST_P(CadenceNoStyleTest, ARunGivenNoStyleSaysSoWritesNothingAndWaitsForOne) {
  const vb::Integer source = GetParam();
  TouchstoneRun(source, {"C0805", "ZEX"});
  // The other source's list, as an earlier run left it.
  vb::WriteAllText(vb::OutputPath(Ckts() + (source == 0 ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat")),
                   vb::ReadAllText(Ckts() + (source == 0 ? "Touchstone_PartList.Dat"
                                                         : "Touchstone_Seed.Dat")));
  const std::map<std::string, std::string> before = WorkbookCells(PartListPath());
  std::size_t electrolytic = 0;
  for (const auto& [at, value] : before) {
    electrolytic += at.rfind("Cadence!A", 0) == 0 && vb::Like(value, "'[JW]###*");
  }
  ASSERT_GT(electrolytic, 0u) << "the worksheet has tantalum and aluminium rows";

  frmExcelForm& w = CadenceMode(source);
  SelectOnly({});
  const FolderState state = StateOfFolder();
  const std::size_t shown = host_.Log().size();
  host_.ExpectMsgBox("You have not selected any styles.  Check Capacitor Type(s) or select "
                     "styles, then click on [Go].",
                     vb::vbOK, "No Style selected.");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  ASSERT_EQ(host_.Log().size(), shown + 1) << "one message";
  EXPECT_EQ(host_.Log().back().text,
            "You have not selected any styles.  Check Capacitor Type(s) or select styles, then "
            "click on [Go].");
  EXPECT_TRUE(AllFilesBelow(Ckts() + "Cadence").empty());
  ExpectFolderAsBefore(state, "Cadence!L2", source == 0 ? "from the part list" : "from the seed list");
  const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  for (const auto& [at, value] : after) {
    if (at == "Cadence!L2") continue;  // the run's time stamp (a part-list run's)
    EXPECT_TRUE(before.count(at) && before.at(at) == value) << at << " is " << value;
  }
  for (const auto& [at, value] : before) EXPECT_TRUE(after.count(at)) << at << " was emptied";

  // The mode waits: Go comes back with a style, and makes its files.
  EXPECT_TRUE(ModeCadence);
  EXPECT_FALSE(w.cmdGo.Enabled()) << "nothing to go with";
  vb::Integer c0805 = -1;
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
    if (w.lstLibrary.List(i) == "C0805") c0805 = i;
  }
  ASSERT_GE(c0805, 0);
  w.lstLibrary.UserClickItem(c0805);
  EXPECT_EQ(SelectedStyles(), std::vector<std::string>{"C0805"});
  ASSERT_TRUE(w.cmdGo.Enabled()) << "a style selected, Go is offered";
  // From the workbook the tantalum and aluminium rows are named as getting no Cadence files.
  if (source == 0) {
    host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:", vb::vbOK, "Part List.xlsx");
  }
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  const std::set<std::string> made =
      Ending(Ckts() + (source == 0 ? "Cadence/PartList/" : "Cadence/Seed/"), ".txt");
  EXPECT_FALSE(made.empty());
  for (const std::string& f : made) EXPECT_EQ(f.rfind("c0805", 0), 0u) << f;
}

INSTANTIATE_TEST_SUITE_P(Sources, CadenceNoStyleTest, ::testing::Values(vb::Integer{0}, vb::Integer{1}),
                         [](const ::testing::TestParamInfo<vb::Integer>& info) {
                           return std::string(info.param == 0 ? "FromThePartList" : "FromTheSeedList");
                         });

// ---- The part-list run ------------------------------------------------------------------------

class CadenceListTest : public CadenceTest {
protected:
  void SetUp() override {
    CadenceTest::SetUp();
    chips_ = FirstParts("Data3.Dat", "C0805*", 3);
    std::sort(chips_.begin(), chips_.end());
    film_ = FirstParts("DataA.Dat", "ZEX*", 1).at(0);
    // One worksheet list for both runs: the second chip as two pieces.
    const std::vector<Row> chipRows = {{chips_[0], ""}, {chips_[1], "2"}, {chips_[2], ""}};
    vb::xl::Workbook book = vb::xl::Workbook::Create({"Touchstone", "Cadence"});
    for (const char* name : {"Touchstone", "Cadence"}) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      sheet.SetText(8, 9, "C0805");
      sheet.SetNumber(8, 11, 8);
      sheet.SetText(9, 9, "ZEX");
      sheet.SetNumber(9, 11, 11);
      for (int k = 0; k < 3; ++k) {
        sheet.SetText(8 + k, 1, chipRows[static_cast<std::size_t>(k)].pn);
        if (!chipRows[static_cast<std::size_t>(k)].pieces.empty()) sheet.SetNumber(8 + k, 5, 2);
      }
      sheet.SetText(11, 1, film_);
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
    // The Touchstone part-list run writes the list the Cadence run reads.
    TouchstoneRun(0, {"C0805", "ZEX"});
    ASSERT_TRUE(fs::exists(Ckts() + "Touchstone_PartList.Dat"));
  }

  std::vector<std::string> chips_;
  std::string film_;
};

TEST_F(CadenceListTest, WritesTheFilesAndTheirNamesRowsKeptInStepWithPieces) {
  frmExcelForm& w = CadenceMode(0);
  EXPECT_TRUE(w.optSource(0).Value());
  ASSERT_GE(w.lstTouchstone.ListIndex(), 0);
  SelectOnly({"C0805", "ZEX"});
  // The run ends saying which list it read.
  host_.ExpectMsgBox(ListReadNote("Touchstone_PartList.Dat"), vb::vbOK,
                     "Create Known Spice Models");
  w.cmdGo.UserClick();

  const std::string run = Ckts() + "Cadence/PartList/";
  const std::string twoPieces = vb::LCase(chips_[1]) + "[2].txt";
  EXPECT_EQ(Ending(run, ".txt"),
            (std::set<std::string>{vb::LCase(chips_[0]) + ".txt", twoPieces,
                                   vb::LCase(chips_[2]) + ".txt", vb::LCase(film_) + ".txt"}));
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  for (int row = 8; row <= 10; ++row) {
    const std::string pn = vb::LCase(chips_[static_cast<std::size_t>(row - 8)]) + (row == 9 ? "[2]" : "");
    EXPECT_EQ(cells.at("Cadence!B" + std::to_string(row)), "'" + pn + ".txt'") << row;
    EXPECT_EQ(cells.at("Cadence!C" + std::to_string(row)), "'cap_lunor_ceramic_x7r_c0805.dcl'");
    EXPECT_EQ(cells.at("Cadence!D" + std::to_string(row)), "'cap_lunor_ceramic_x7r_c0805.dml'");
  }
  EXPECT_EQ(cells.at("Cadence!C11"), "'cap_lunor_film_pen_zex.dcl'");
  EXPECT_TRUE(vb::Like(cells.at("Cadence!L2"), "'[A-Z][a-z][a-z] ##-[A-Z][a-z][a-z]-#### ##:##[AP]M'"));
  // The tolerance of the two-piece row is read from its part number.
  EXPECT_EQ(FileLines(run + twoPieces)[12],
            "PACKAGEPROP TOL '" + std::string(chips_[1][9] == 'K' ? "10" : "20") + "'");
  ExpectBalanced(run + "cap_lunor_ceramic_x7r_c0805.dml");
}

// A Touchstone run that keeps the files it finds (overwriting off) lists those parts as parts
// without a file: the Cadence run then marks their rows "--No File--" in B, C and D and makes
// nothing of them, while the part that got its file again gets its device file.
TEST_F(CadenceListTest, RowsWhoseTouchstoneFilesWereKeptAreMarkedWithoutAFile) {
  const std::string made = Ckts() + "Touchstone/PartList/" + chips_[0] + ".z1p";
  fs::remove(made);
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  w.chkIgnoreFile.SetValue(vb::vbUnchecked);
  SelectOnly({"C0805", "ZEX"});
  w.cmdGo.UserClick();
  ASSERT_TRUE(fs::exists(made));
  const auto lines = ListByPart("Touchstone_PartList.Dat");
  EXPECT_EQ(lines.at(chips_[0])[1], chips_[0] + ".z1p");
  for (const std::string& pn : {chips_[1] + "[2]", chips_[2], film_}) {
    EXPECT_EQ(lines.at(pn)[1], "--No File--") << pn;
    EXPECT_EQ(lines.at(pn)[10], "the file exists and was kept") << pn;
  }

  CadenceMode(0);
  SelectOnly({"C0805", "ZEX"});
  const std::string kept = ": no model in Touchstone_PartList.Dat (the file exists and was kept)";
  host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:\r\nRow 9: " + chips_[1] +
                         "[2]" + kept + "\r\nRow 10: " + chips_[2] + kept + "\r\nRow 11: " +
                         film_ + kept,
                     vb::vbOK, "Part List.xlsx");
  frmExcel().cmdGo.UserClick();
  ASSERT_TRUE(host_.AllAnswered());
  // The three rows, then the list the run read.
  const std::vector<std::string> said = Lines(host_.Log().back().text);
  ASSERT_EQ(said.size(), 6u);
  EXPECT_EQ(said[4], "");
  EXPECT_EQ(said[5], ListReadNote("Touchstone_PartList.Dat"));
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  EXPECT_EQ(cells.at("Cadence!B8"), "'" + vb::LCase(chips_[0]) + ".txt'");
  for (const int row : {9, 10, 11}) {
    for (const char c : {'B', 'C', 'D'}) {
      const std::string cell = "Cadence!" + std::string(1, c) + std::to_string(row);
      EXPECT_EQ(cells.count(cell) ? cells.at(cell) : "(empty)", "'--No File--'") << cell;
    }
  }
  EXPECT_EQ(Ending(Ckts() + "Cadence/PartList/", ".txt"),
            (std::set<std::string>{vb::LCase(chips_[0]) + ".txt"}));
}

// Stop during the ceramic pass: the message, then only the files this run wrote in that pass
// are erased; a user's file that the old patterns would have taken stays. The rows of those
// files no longer name them: they say they have no file, and are named.
TEST_F(CadenceListTest, StopErasesOnlyTheFilesThisRunWrote) {
  const std::string run = Ckts() + "Cadence/PartList/";
  fs::create_directories(run);
  vb::WriteAllText(vb::OutputPath(run + "c0805_mine.txt"), "mine\r\n");
  vb::WriteAllText(vb::OutputPath(run + "lunor_c_mine.dcl"), "mine\r\n");
  frmExcelForm& w = CadenceMode(0);
  SelectOnly({"C0805", "ZEX"});
  {
    EventsHost events;
    bool pressed = false;
    events.act = [&](int) {
      if (!pressed && w.txtPN.Text() == chips_[1] + "[2]") {
        pressed = true;
        w.cmdStop.UserClick();
      }
    };
    events.ExpectMsgBox("Program stopped before completing.  The files the pass under way had "
                        "written were erased: 2 files (2 device files).\r\nNo pass had ended "
                        "before the stop: no file of this run stays.\r\nEvery other file in "
                        "CKTs/Cadence/PartList/ was left as it was.\r\nPart List.xlsx is written "
                        "with what the run did up to the stop.",
                        vb::vbOK, "Removing txt, dcl, and dml file types!");
    const std::string stopped = ": the run was stopped and removed the files of its pass";
    events.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:\r\nRow 8: " +
                            chips_[0] + stopped + "\r\nRow 9: " + chips_[1] + "[2]" + stopped,
                        vb::vbOK, "Part List.xlsx");
    w.cmdGo.UserClick();
    EXPECT_TRUE(events.AllAnswered());
    EXPECT_EQ(Lines(events.Log().back().text).size(), 3u);
  }
  EXPECT_EQ(FilesIn(run), (std::set<std::string>{"c0805_mine.txt", "lunor_c_mine.dcl"}));
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  for (const int row : {8, 9}) {
    for (const char c : {'B', 'C', 'D'}) {
      const std::string cell = "Cadence!" + std::string(1, c) + std::to_string(row);
      EXPECT_EQ(cells.count(cell) ? cells.at(cell) : "(empty)", "'--No File--'") << cell;
    }
  }
}

// Stop during the film pass of a run over an earlier run's files: the film pass's device file,
// written over the earlier one, is erased and said to be; the chip pass's files stay, each
// written over its earlier namesake, and are counted as what they are; the earlier film
// library, which the stopped pass did not reach, stays as it was.
TEST_F(CadenceListTest, AStopInTheFilmPassSaysWhatWentAndWhatStays) {
  const std::string run = Ckts() + "Cadence/PartList/";
  frmExcelForm& w = CadenceMode(0);
  SelectOnly({"C0805", "ZEX"});
  host_.ExpectMsgBox(ListReadNote("Touchstone_PartList.Dat"), vb::vbOK,
                     "Create Known Spice Models");
  w.cmdGo.UserClick();
  std::map<std::string, std::string> first;
  for (const auto& e : fs::recursive_directory_iterator(run)) {
    if (e.is_regular_file()) first[e.path().string()] = vb::ReadAllText(e.path().string());
  }
  const std::string filmDevice = run + vb::LCase(film_) + ".txt";
  ASSERT_TRUE(first.count(filmDevice));

  CadenceMode(0);
  SelectOnly({"C0805", "ZEX"});
  {
    EventsHost events;
    bool pressed = false;
    events.act = [&](int) {
      if (!pressed && w.txtPN.Text() == film_) {
        pressed = true;
        w.cmdStop.UserClick();
      }
    };
    events.ExpectMsgBox("Program stopped before completing.  The files the pass under way had "
                        "written were erased: 1 file (1 device file).\r\nIt had been written "
                        "over a file of the same name, which is gone too.\r\n"
                        "The files of the passes ended before the stop stay in "
                        "CKTs/Cadence/PartList/: 5 files (3 device files, 1 DCL list, 1 DML "
                        "library).\r\nAll 5 of them were written over files of the same names.\r\n"
                        "Every other file in CKTs/Cadence/PartList/ was left as "
                        "it was.\r\nPart List.xlsx is written with what the run did up to the "
                        "stop.",
                        vb::vbOK, "Removing txt, dcl, and dml file types!");
    events.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:\r\nRow 11: " + film_ +
                            ": the run was stopped and removed the files of its pass",
                        vb::vbOK, "Part List.xlsx");
    w.cmdGo.UserClick();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(events.AllAnswered());
  }
  // What the message says: the film device file gone, every other file there; the chip pass's
  // five rewritten, the earlier film library as it was.
  std::map<std::string, std::string> after;
  for (const auto& e : fs::recursive_directory_iterator(run)) {
    if (e.is_regular_file()) after[e.path().string()] = vb::ReadAllText(e.path().string());
  }
  EXPECT_FALSE(after.count(filmDevice));
  first.erase(filmDevice);
  EXPECT_EQ(after.size(), first.size());
  for (const auto& [path, bytes] : first) {
    ASSERT_TRUE(after.count(path)) << path;
    if (path.find("_film_") != std::string::npos) {
      EXPECT_EQ(after.at(path), bytes) << path;
    }
  }
  EXPECT_EQ(w.txtRw.Text(), "5") << "the files counter holds the files that stay";
}

// ---- One part from the save dialog --------------------------------------------------------

TEST_F(CadenceTest, TheSaveDialogWritesThePartsCadenceFilesUnderItsName) {
  ASSERT_TRUE(BatchTest::folder_.string().size() > 0);
  const std::string pn = FilePartNumbers("Data3.Dat").front();
  NetListMode = vb::True;
  CmdNetListExtraction("/N", {pn + "*", "25", "0", "1000000", "x", ""});
  ASSERT_TRUE(BatchMode);
  NetListMode = vb::False;
  BatchMode = vb::False;
  ASSERT_TRUE(CalculateAllPieces());
  const std::string out = appPath_ + "Out";
  fs::create_directories(out);
  // A user's files in the chosen folder keep their names.
  vb::WriteAllText(vb::OutputPath(out + "/NOTES.TXT"), "mine\r\n");
  vb::WriteAllText(vb::OutputPath(out + "/Parts.DCL"), "mine\r\n");
  frmSaveListForm& save = frmSaveList();
  save.optConf(frmSaveListForm::kCadence).SetValue(true);
  save.dirList.SetPath(out);
  save.txtName.SetText("My_Part");
  save.cmdSave.SetValue(true);
  EXPECT_EQ(FilesIn(out), (std::set<std::string>{vb::LCase(PN(1)) + ".txt", "my_part.dcl",
                                                 "My_Part.dml", "NOTES.TXT", "Parts.DCL"}));
  EXPECT_EQ(FileLines(out + "/my_part.dcl"),
            (std::vector<std::string>{"(", vb::LCase(PN(1)), ")"}));
  const std::vector<std::string> dml = FileLines(out + "/My_Part.dml");
  EXPECT_EQ(dml[0], "(\"./My_Part.dml\"");
  EXPECT_EQ(dml[4], "  (" + PN(1));
  ExpectBalanced(out + "/My_Part.dml");
  const std::vector<std::string> dev = FileLines(out + "/" + vb::LCase(PN(1)) + ".txt");
  EXPECT_EQ(dev[13], "PACKAGEPROP VALUE " + vb::Format(static_cast<double>(CapPF(1)) / 1e12, "0.0E-0"));
  EXPECT_EQ(dev[11], "PACKAGEPROP RATED_VOLTAGE " + vb::CStr(RatedV(1)));

  // A name that would leave the folder or end a quoted text is refused; nothing is written.
  for (const char* bad : {"My\"Part", "../My_Part", "My'Part"}) {
    save.txtName.SetText(bad);
    host_.ExpectMsgBox("", vb::vbOK);
    save.cmdSave.SetValue(true);
  }
  EXPECT_EQ(FilesIn(out).size(), 5u);
  EXPECT_FALSE(fs::exists(appPath_ + "My_Part.dml"));
}

}  // namespace
}  // namespace lunor::testing
