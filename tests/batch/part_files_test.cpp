// What a part's own file says of itself, as a run reads it before it removes the file or names
// it as kept: this program's Touchstone, S-parameter and netlist files of one part, told apart
// from files of other programs, of the person's and damaged ones by their first lines; the part
// they name and the condition they hold. Every file the runs write over the whole catalogue is
// read back as the program's, of its part, at the run's condition.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch/PartFiles.h"
#include "batch_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

// The Touchstone sample that the altered heads are made from. Its second line names the part and
// its third holds the condition, 85 and 2.5. The cut case keeps 130 bytes: the first two lines
// take 54 + 73 = 127 with their line ends, so only "! T" is left of the third, and the part is
// there without its condition.
const std::string kZ1p =
    "! 1-port Z-parameter file, multiple frequency points\r\n"
    "! Part No.'C0805C104K5RAC' Capacitance 100.0nF, ESR 12.0mOhm, ESL 500pH\r\n"
    "! Temperature  85 degC, Bias @  2.5 Vdc\r\n"
    "# HZ Z MA R 1\r\n"
    "! freq magZ angZ\r\n"
    "100 15915.5 -89.99\r\n";

// This format carries no part number, so the capacitance, "4.7uF", is what its head is expected to
// give as the part. The count of pieces after the bias must change neither the bias of 0 nor that
// text. The first line is 49 bytes with its line end, which is where the series case begins its
// swap of the drawing.
const std::string kS2pShunt =
    "! 2-port S-parameter, multiple frequency points\r\n"
    "!   +----o S11 o----+----o S22 o----+\r\n"
    "!   |               |               |\r\n"
    "!   Zi   Port 1    ===    Port 2    Zo\r\n"
    "!   |               |               |\r\n"
    "!   +----o S12 o----+----o S21 o----+\r\n"
    "!\r\n"
    "! Zi = Zo = 50 Ohms\r\n"
    "! Cap: 4.7uF, ESR: 12.0mOhm, ESL: 500pH, Self-Res: 3.2MHz\r\n"
    "! Temp: -40degC, Bias: 0Vdc [x2 Pcs. in Paralell]\r\n"
    "# HZ S DB R 50\r\n"
    "!freq         dbS11       angS11      dbS21       angS21      dbS12       angS12      dbS22 "
    "      angS22\r\n";

// Takes the place of the six drawing lines of the shunt sample, up to the bare "!" before "! Zi =
// Zo". The title, capacitance and condition lines around it stay the same, so the two cases differ
// in the drawing alone.
const std::string kSeriesDrawing =
    "!                   ||\r\n"
    "!   +----o S11 o----||----o S22 o----+\r\n"
    "!   |               ||               | \r\n"
    "!   Zi    Port 1          Port 2     Zo\r\n"
    "!   |                                |\r\n"
    "!   +----o S12 o----------o S21 o----+\r\n";

// The part is the word after .SUBCKT, with outer nodes 1 and 3. The literal is split after \xB0
// because C is a hex digit too: unsplit, the escape would run on to \xB0C, which does not fit a
// char.
const std::string kNetList =
    ".SUBCKT W610C106M016AT 1 3\r\n"
    "* Temp@ 125\xB0" "C, Bias@ 8Vdc , Center Freq@ 500.000kHz\r\n"
    "* LUNOR Model Tant.JPG / Spice Version 1.0\r\n"
    "R1 1 2 0.05\r\n"
    "C1 2 3 1e-05\r\n"
    ".ENDS\r\n";

// Changes the first occurrence only, in a copy, so the samples stay whole for the other cases.
// `from` must occur in the text: otherwise find gives npos and replace throws std::out_of_range,
// here while the table of heads is being built, before any test runs. Keep the wording of the
// samples and of the cases in step.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

struct Head {
  const char* what;
  // The kind the file is read as, which need not be the kind it was written as: some cases hold a
  // good file of one kind and ask for another, and must be refused.
  PartFileKind kind;
  // A std::string, so that a head may hold zero bytes. Such a literal needs its length given, as
  // the last case does with 6, or it would end at the first zero.
  std::string bytes;
  // Where this is false the fields after it are placeholders and are not compared.
  bool ours;
  const char* part;
  // Degrees Celsius and volts DC. They are compared exactly, so use values a float holds exactly,
  // such as 2.5 or -40.
  float temperature, bias;
};

// The heads a file may have: the program's of each kind, and files under such names that are not.
const std::vector<Head> kHeads = {
    {"a Touchstone file", PartFileKind::Touchstone, kZ1p, true, "C0805C104K5RAC", 85, 2.5f},
    {"a Touchstone file of pieces", PartFileKind::Touchstone,
     Replaced(Replaced(kZ1p, "RAC'", "RAC[3]'"), "2.5 Vdc", "2.5 Vdc [x3 Pcs. in Parallel]"), true,
     "C0805C104K5RAC[3]", 85, 2.5f},
    {"a Touchstone file of another program", PartFileKind::Touchstone,
     Replaced(kZ1p, "! 1-port Z-parameter file", "! Touchstone file written by a tool"), false, "", 0,
     0},
    {"a Touchstone file without its condition", PartFileKind::Touchstone,
     Replaced(kZ1p, "! Temperature  85 degC, Bias @  2.5 Vdc", "! measured"), false, "", 0, 0},
    {"a Touchstone file cut after its part", PartFileKind::Touchstone, kZ1p.substr(0, 130), false,
     "", 0, 0},
    {"a Touchstone file read as a netlist", PartFileKind::NetList, kZ1p, false, "", 0, 0},
    {"an S-parameter file, shunt", PartFileKind::SParameter, kS2pShunt, true, "4.7uF", -40, 0},
    {"an S-parameter file, series", PartFileKind::SParameter,
     Replaced(kS2pShunt, kS2pShunt.substr(49, kS2pShunt.find("!\r\n! Zi") - 49), kSeriesDrawing),
     true, "4.7uF", -40, 0},
    {"an S-parameter file without its drawing", PartFileKind::SParameter,
     Replaced(kS2pShunt, "!   Zi   Port 1    ===    Port 2    Zo", "!"), false, "", 0, 0},
    {"an S-parameter file read as a Touchstone file", PartFileKind::Touchstone, kS2pShunt, false,
     "", 0, 0},
    {"a netlist", PartFileKind::NetList, kNetList, true, "W610C106M016AT", 125, 8},
    {"a Simplis netlist", PartFileKind::NetList,
     Replaced(kNetList, "\r\n* Temp@",
              "\r\n*#ASSOC symbol=cap_polar_us category=Capacitors simulator=simetrix|simplis"
              "\r\n* Temp@"),
     true, "W610C106M016AT", 125, 8},
    {"a netlist ending .END", PartFileKind::NetList, Replaced(kNetList, ".ENDS", ".END"), true,
     "W610C106M016AT", 125, 8},
    {"a netlist without its last line", PartFileKind::NetList, Replaced(kNetList, ".ENDS\r\n", ""),
     false, "", 0, 0},
    {"a netlist of another program", PartFileKind::NetList,
     Replaced(kNetList, "* LUNOR Model", "* Model"), false, "", 0, 0},
    {"a netlist of a subcircuit of more nodes", PartFileKind::NetList,
     Replaced(kNetList, " 1 3\r\n", " 1 2 3\r\n"), false, "", 0, 0},
    {"a netlist too long for one part", PartFileKind::NetList,
     Replaced(kNetList, ".ENDS", std::string(70000, '*') + "\r\n.ENDS"), false, "", 0, 0},
    {"the person's notes", PartFileKind::Touchstone, "my own notes\r\n", false, "", 0, 0},
    {"an empty file", PartFileKind::NetList, "", false, "", 0, 0},
    {"one very long line", PartFileKind::Touchstone, std::string(200000, 'x'), false, "", 0, 0},
    {"bytes of no text", PartFileKind::SParameter, std::string("\0\xFF\x01\r\n\x80", 6), false, "",
     0, 0},
};

class PartFilesTest : public BatchTest {};

// Every head is written in turn to the same path, whose extension belongs to none of the kinds, so
// the answer can come only from the bytes and the kind asked for.
TEST_F(PartFilesTest, AFileIsTheProgramsOnlyWhereItsFirstLinesAreAndSaysItsPartAndCondition) {
  const std::string folder = appPath_ + "heads/";
  fs::create_directories(folder);
  for (const Head& h : kHeads) {
    SCOPED_TRACE(h.what);
    vb::WriteAllText(folder + "part.file", h.bytes);
    const PartFileHead head = ReadPartFileHead(folder + "part.file", h.kind);
    EXPECT_EQ(head.ours, h.ours);
    if (!h.ours) continue;
    EXPECT_EQ(head.part, h.part);
    EXPECT_TRUE(head.condition.known);
    EXPECT_EQ(head.condition.temperature, h.temperature);
    EXPECT_EQ(head.condition.bias, h.bias);
  }
  // Nothing to read: no file, a folder of the name.
  fs::create_directories(folder + "a folder.z1p");
  // The name alone must not be enough: a folder ending in .z1p, like a missing file, is answered
  // with a plain "not ours" and not with an exception.
  EXPECT_FALSE(ReadPartFileHead(folder + "a folder.z1p", PartFileKind::Touchstone).ours);
  EXPECT_FALSE(ReadPartFileHead(folder + "none.z1p", PartFileKind::Touchstone).ours);
}

// Letter case and punctuation do not count, so "ZEX5_7_102J50" names "ZEX5.7_102J50". A count of
// pieces may follow as "[2]" or "_x12", but a bare digit may not: "C0805C104K5RAC2" is another
// part. An empty text on either side names nothing, even when "[2]" without its count would be
// empty as well.
TEST(NamesPartTest, TheSameLettersAndDigitsWithACountOfPiecesAfterThem) {
  const struct {
    const char* named;
    const char* part;
    bool same;
  } cases[] = {
      {"C0805C104K5RAC", "C0805C104K5RAC", true},
      {"c0805c104k5rac", "C0805C104K5RAC*", true},
      {"C0805C104K5RAC[2]", "C0805C104K5RAC", true},
      {"C0805C104K5RAC_x12", "C0805C104K5RAC", true},
      {"C0805C104K5RAC[2]", "C0805C104K5RAC[2]", true},
      {"ZEX5_7_102J50", "ZEX5.7_102J50", true},
      {"C0805C104K5RAC2", "C0805C104K5RAC", false},
      {"C0805C104K5RAC", "C0805C104K5RAB", false},
      {"C0805C104K5RAC", "C0805", false},
      {"W616C106M016AT", "W610C106M016AT", false},
      {"", "C0805C104K5RAC", false},
      {"C0805C104K5RAC", "", false},
      {"[2]", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesPart(c.named, c.part), c.same) << c.named << " / " << c.part;
  }
}

// Every file of a run from the data files over every style of the catalogue: the program's, of
// the part its name gives, at the run's condition.
struct WholeRun {
  const char* name;
  // A pointer to member, since the table is built before there is a window; the test applies it to
  // the window it opens.
  vb::CommandButton frmExcelForm::*mode;
  // Two of the runs share the netlist kind, as the reader does not tell a Simplis netlist from a
  // plain one.
  PartFileKind kind;
  const char* folder;  // under CKTs
};

// GoogleTest finds this by the type of its argument and shows the run's name in its messages;
// without it, it would print the struct's raw bytes.
void PrintTo(const WholeRun& run, std::ostream* os) { *os << run.name; }

// Each folder ends in a slash because file names are appended to it directly.
const WholeRun kWholeRuns[] = {
    {"Touchstone", &frmExcelForm::cmdTouchstone, PartFileKind::Touchstone, "Touchstone/Seed/"},
    {"SParameter", &frmExcelForm::cmdSParm, PartFileKind::SParameter, "S_Parm/Shunt/Seed/"},
    {"NetList", &frmExcelForm::cmdNetlist, PartFileKind::NetList, "NetList/Seed/"},
    {"Simplis", &frmExcelForm::cmdSimplis, PartFileKind::NetList, "Simplis/Seed/"},
};

class WholeCatalogueFilesTest : public BatchTest, public ::testing::WithParamInterface<WholeRun> {};

// Drives the window as a person would: data files as the source, all four type boxes, the run's
// mode, then every style. The folder is read only after the run has ended.
TEST_P(WholeCatalogueFilesTest, EveryFileARunWritesIsReadBackAsItsPartsAtItsCondition) {
  const WholeRun& run = GetParam();
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  ChooseSource(1);
  for (vb::Integer k = 0; k <= 3; ++k) w.chkType(k).SetValue(vb::vbChecked);
  (w.*run.mode).UserClick();
  // Comes after the types and the mode, so that ListCount is that of the list as those choices
  // leave it.
  for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) w.lstLibrary.SetSelected(i, true);
  w.txtTemp.UserSetText("60");
  w.txtBias.UserSetText("1");
  {
    // The block ends this host's life as soon as the run is over, before the files are read back.
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    w.cmdGo.UserClick();
  }
  const std::string folder = Ckts() + run.folder;
  const std::set<std::string> files = FilesIn(folder);
  // Without a lower bound, a run that wrote nothing would pass, since the loop below would have
  // nothing to check.
  ASSERT_GT(files.size(), 500u);
  for (const std::string& name : files) {
    const PartFileHead head = ReadPartFileHead(folder + name, run.kind);
    // Stops at the first file not recognised, because its part and condition would mean nothing.
    ASSERT_TRUE(head.ours) << name;
    // Built from the same two texts that were typed into the window; change them together.
    EXPECT_TRUE(head.condition.SameAs(ConditionOfTexts("60", "1"))) << name;
    // An S-parameter file states a capacitance and not a part number, so there is nothing to hold
    // against the file name, and only its presence is checked.
    if (run.kind == PartFileKind::SParameter) {
      EXPECT_FALSE(head.part.empty()) << name;
    } else {
      // The stem is cut at the last dot, so a dot within the name would stay: "C0805C104K5RAC.z1p"
      // gives "C0805C104K5RAC". NamesPart is used and not equality, because the two may differ in
      // punctuation or in a count of pieces.
      EXPECT_TRUE(NamesPart(head.part, name.substr(0, name.rfind('.')))) << name << ": " << head.part;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, WholeCatalogueFilesTest, ::testing::ValuesIn(kWholeRuns),
                         [](const ::testing::TestParamInfo<WholeRun>& info) {
                           // Becomes the end of the test's name, so each run's name must be unique
                           // and made of letters, digits and underscores.
                           return info.param.name;
                         });

}  // namespace
}  // namespace lunor::testing
