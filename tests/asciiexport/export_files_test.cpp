// The files the export window writes, read back with the tests' own reader: every save mode in
// delimited and fixed-field form, the self-resonance row, the densities, the pulse-response
// rows, and the faults the writers must not have.
#include <limits>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "models/Spice_Impedance_Calc.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "support/disk_full.h"
#include "support/export_reader.h"

namespace lunor::exporttest {
namespace {

struct ModeCase {
  Integer mode;  // optMult index
  Integer delim;  // optDelim index
  const char* length;  // the field length typed for fixed fields ("" keeps the stored 11)
  bool combined;
  std::vector<Integer> boxes;
};

Form FormOf(const ModeCase& c) {
  switch (c.delim) {
    case 0: return {",", 0};
    case 1: return {"\t", 0};
    case 2: return {"\xFE", 0};  // the "Other" character as start-up stores it
    default: return {"", *c.length ? std::stoi(c.length) : 11};
  }
}

const std::vector<Integer> kMost = {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
const std::vector<Integer> kOthers = {4, 7, 11};

class ExportFiles : public ExportTest {
protected:
  // Checks one block's title line, rows and values for the given columns, every point
  // 0..LastPt in steps of `step`.
  void CheckBlock(const Block& block, const std::vector<Column>& columns, int step,
                  double relative, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_TRUE(block.dataLine.rfind("<DATA> ", 0) == 0);
    EXPECT_TRUE(block.ended);
    ASSERT_EQ(block.titles.size(), columns.size() + 1);
    EXPECT_EQ(block.titles[0], "Freq(Hz)");
    ASSERT_EQ(block.rows.size(), static_cast<std::size_t>(LastPt / step + 1));
    double previous = 0;
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
      const auto& row = block.rows[r];
      const Integer i = static_cast<Integer>(r * step);
      ASSERT_EQ(row.size(), block.titles.size()) << "row " << r;
      ASSERT_TRUE(row[0].has_value());
      EXPECT_GT(*row[0], previous) << "frequencies ascend";
      previous = *row[0];
      ExpectNear(row[0], Freq(i), relative, "frequency of point " + std::to_string(i));
      for (std::size_t k = 0; k < columns.size(); ++k) {
        ExpectNear(row[k + 1], Expected(columns[k], i), relative,
                   "point " + std::to_string(i) + ", column " + std::to_string(k + 1) + " (slot " +
                       std::to_string(columns[k].slot) + ", box " +
                       std::to_string(columns[k].box) + ")");
      }
    }
  }
};

TEST_F(ExportFiles, EverySaveModeReadsBackAsTheCurves) {
  const ModeCase cases[] = {
      {0, 0, "", false, kMost},   {0, 3, "14", true, kMost},  {1, 0, "", true, kMost},
      {1, 3, "", false, kOthers}, {2, 1, "", false, kMost},   {2, 3, "14", false, kOthers},
      {3, 2, "", true, kMost},    {3, 3, "14", true, kMost},  {4, 0, "", true, kOthers},
      {4, 3, "", false, kMost},   {4, 1, "", false, kMost},   {3, 0, "", false, kOthers},
  };
  for (const ModeCase& c : cases) {
    const std::string where = "mode " + std::to_string(c.mode) + ", delimiter " +
                              std::to_string(c.delim) + (c.combined ? ", combined" : "");
    SCOPED_TRACE(where);
    NextCase(c.combined);
    PcSel = 2;
    Opened();
    ascii().optMult(c.mode).UserClick();
    ascii().optDelim(c.delim).UserClick();
    if (*c.length) ascii().txtLen.UserSetText(c.length);
    Headers({0, 1, 2, 3, 4, 5});
    Elements(c.boxes);
    Save("cap");
    EXPECT_FALSE(ascii().Visible()) << "the window closes after saving";

    const Form form = FormOf(c);
    const double relative = form.width == 11 ? 1e-4 : 2e-6;
    const Integer first = c.combined ? 0 : 1;
    std::vector<Integer> slots;
    for (Integer p = first; p <= 3; ++p) slots.push_back(p);

    if (c.mode == 1) {
      // One file per slot, each with its header lines, title line and block.
      EXPECT_FALSE(fs::exists(File("CAP.PRN")));
      for (Integer p : slots) {
        const fs::path path = File("CAP-" + std::to_string(p) + ".PRN");
        ASSERT_TRUE(fs::exists(path)) << path;
        const ExportFile file = ReadExport(path, form);
        ASSERT_EQ(file.headers.size(), 4u);
        EXPECT_EQ(file.headers[1], "Part Type : \t" + PN(p));
        ASSERT_EQ(file.blocks.size(), 1u);
        CheckBlock(file.blocks[0], ColumnsOf({p}, c.boxes, false), 1, relative,
                   path.filename().string());
      }
      continue;
    }
    const std::vector<fs::path> written = {fs::directory_iterator(folder_), {}};
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename(), "CAP.PRN");
    const ExportFile file = ReadExport(written[0], form);
    switch (c.mode) {
      case 0:  // no header lines; a title line and a block per slot
        EXPECT_TRUE(file.headers.empty());
        ASSERT_EQ(file.blocks.size(), slots.size());
        for (std::size_t b = 0; b < slots.size(); ++b) {
          EXPECT_TRUE(file.blocks[b].dataLine.rfind("<DATA> " + PN(slots[b]) + ",", 0) == 0);
          CheckBlock(file.blocks[b], ColumnsOf({slots[b]}, c.boxes, false), 1, relative,
                     "block " + std::to_string(b));
        }
        break;
      case 2:  // the selected slot only
        ASSERT_EQ(file.headers.size(), 4u);
        EXPECT_EQ(file.headers[1], "Part Type : \tC0805C104K5RAC");
        ASSERT_EQ(file.blocks.size(), 1u);
        CheckBlock(file.blocks[0], ColumnsOf({2}, c.boxes, false), 1, relative, "only");
        break;
      default:  // one block, every slot's columns
        ASSERT_EQ(file.headers.size(), 4u);
        ASSERT_EQ(file.blocks.size(), 1u);
        CheckBlock(file.blocks[0], ColumnsOf(slots, c.boxes, c.mode == 4), 1, relative,
                   "columns");
        break;
    }
  }
}

// The density skips points of the delimited rows and of the column layouts; a fixed-field
// block holds every point.
TEST_F(ExportFiles, DensityChoosesThePointsWritten) {
  const struct {
    Integer mode, delim;
    int step;
  } cases[] = {{2, 0, 2}, {2, 3, 1}, {3, 0, 2}, {4, 3, 2}, {0, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", delimiter " + std::to_string(c.delim));
    NextCase();
    Opened();
    ASSERT_EQ(ascii().optFrq(4).Caption(), " 10 Steps/Decade (Skip 1)");
    ascii().optFrq(4).UserClick();
    ascii().optMult(c.mode).UserClick();
    ascii().optDelim(c.delim).UserClick();
    Headers({4, 5});
    Elements({0, 2});
    Save("dens");
    const Form form = c.delim == 3 ? Form{"", 11} : Form{c.delim == 0 ? "," : "\t", 0};
    const ExportFile file = ReadExport(File("DENS.PRN"), form);
    ASSERT_FALSE(file.blocks.empty());
    for (const Block& block : file.blocks) {
      ASSERT_EQ(block.rows.size(), static_cast<std::size_t>(LastPt / c.step + 1));
      for (std::size_t r = 0; r < block.rows.size(); ++r) {
        ExpectNear(block.rows[r][0], Freq(static_cast<Integer>(r * c.step)), 1e-4, "row");
      }
    }
  }
}

// One self-resonance row per block, between the last capacitive and the first inductive row
// written, starting with the self-resonant frequency.
TEST_F(ExportFiles, SelfResonanceRowStandsAtTheCrossing) {
  const struct {
    Integer mode, delim, density;
    int step;
  } cases[] = {{2, 0, 3, 1}, {2, 0, 4, 2}, {2, 3, 4, 1}, {0, 0, 3, 1}, {1, 3, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", delimiter " + std::to_string(c.delim) +
                 ", density " + std::to_string(c.density));
    NextCase();
    Opened();
    ascii().optMult(3).UserClick();  // the box can be ticked in the column modes
    host_.ExpectMsgBox("self resonance frequency", vb::vbOK, "Forcing a Self-resonance printout.");
    ascii().ckSR.UserClick();
    ascii().optFrq(c.density).UserClick();
    ascii().optMult(c.mode).UserClick();
    ascii().optDelim(c.delim).UserClick();
    Headers({4, 5});
    Elements({0, 1, 2, 6, 9, 10, 15});
    Save("sr");
    const Form form = c.delim == 3 ? Form{"", 11} : Form{",", 0};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    Integer p = c.mode == 2 ? PcSel : 1;
    for (const fs::path& path : files) {
      for (const Block& block : ReadExport(path, form).blocks) {
        SCOPED_TRACE("slot " + std::to_string(p));
        ASSERT_EQ(block.rows.size(), static_cast<std::size_t>(LastPt / c.step + 2));
        // The first written point beyond the crossing.
        const int after = (Crossing(p) / c.step + 1);
        for (int r = 0; r < static_cast<int>(block.rows.size()); ++r) {
          const auto& row = block.rows[r];
          ASSERT_EQ(row.size(), 8u);
          if (r == after) {
            ExpectNear(row[0], SRF(p), 1e-4, "self-resonant frequency");
            ExpectNear(row[1], ZatSR(p), 1e-4, "impedance at resonance");
            ExpectNear(row[3], 0.0, 0, "no reactance at resonance");
            ExpectNear(row[5], ImaxAtSR(p), 1e-4, "current at resonance");
            ExpectNear(row[7], 1 / ZatSR(p), 1e-4, "admittance at resonance");
            continue;
          }
          const Integer i = static_cast<Integer>((r > after ? r - 1 : r) * c.step);
          ExpectNear(row[0], Freq(i), 1e-4, "point " + std::to_string(i));
          EXPECT_EQ(*row[3] < 0, r < after) << "reactance sign at point " << i;
        }
        ++p;
      }
    }
  }
}

// Pulse-response rows: every time point, time ascending; the pulse value with the sign the
// graph shows (negative) in delimited and fixed-field files alike, the capacitance mirrored.
TEST_F(ExportFiles, PulseResponseRowsInEveryForm) {
  const struct {
    Integer mode, delim;
    bool byElement;
  } cases[] = {{2, 0, false}, {2, 3, false}, {3, 0, false}, {4, 3, true}, {4, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", delimiter " + std::to_string(c.delim));
    NextCase();
    PlotType = "Dv";
    Opened();
    EXPECT_EQ(ascii().optEl(0).Caption(), "dv/dt");
    ascii().optFrq(4).UserClick();  // time rows take every point whatever the density
    ascii().optMult(c.mode).UserClick();
    ascii().optDelim(c.delim).UserClick();
    Headers({4, 5});
    Elements({0, 1, 2, 9});  // boxes 2 and 9 have no meaning in a time plot
    Save("pulse");
    const Form form = c.delim == 3 ? Form{"", 11} : Form{",", 0};
    const ExportFile file = ReadExport(File("PULSE.PRN"), form);
    ASSERT_EQ(file.blocks.size(), 1u);
    const Block& block = file.blocks[0];
    EXPECT_EQ(block.titles[0], "Time(S)");
    const std::vector<Integer> slots = c.mode == 2 ? std::vector<Integer>{1}
                                                   : std::vector<Integer>{1, 2, 3};
    const std::vector<Column> columns = ColumnsOf(slots, {0, 1}, c.byElement);
    // The fixed-field by-element title line ends with the field length.
    const std::size_t titles = columns.size() + 1 + (c.byElement && c.delim == 3 ? 1 : 0);
    ASSERT_EQ(block.titles.size(), titles);
    ASSERT_EQ(block.rows.size(), static_cast<std::size_t>(TimePts + 1));
    for (Integer t = 0; t <= TimePts; ++t) {
      const auto& row = block.rows[t];
      ASSERT_EQ(row.size(), columns.size() + 1);
      ExpectNear(row[0], 1 / static_cast<double>(Freq(TimePts - t)), 1e-4, "time");
      for (std::size_t k = 0; k < columns.size(); ++k) {
        const Integer p = columns[k].slot;
        const double want = columns[k].box == 0 ? -DvCurve(p, t) : CActCurve(p, TimePts - t);
        ExpectNear(row[k + 1], want, 1e-4, "time point " + std::to_string(t));
      }
    }
  }
}

// The inductance columns hold the inductance the graph's C/L plot shows where the part is
// inductive (the combined slot's from its combined reactance); box 8 leaves capacitive points
// empty, box 7 writes 0 there.
TEST_F(ExportFiles, InductanceColumnsHoldTheGraphsInductance) {
  ThreeParts(true);
  Opened();
  ascii().optMult(4).UserClick();
  ascii().optDelim(0).UserClick();
  Headers({5});
  Elements({7});
  Save("ind");
  const ExportFile file = ReadExport(File("IND.PRN"), {",", 0});
  ASSERT_EQ(file.blocks.size(), 1u);
  const auto& rows = file.blocks[0].rows;
  EXPECT_EQ(file.blocks[0].titles,
            (std::vector<std::string>{"Freq(Hz)", "Comb Ind", "#1 L", "#2 L", "#3 L"}));
  for (Integer p = 0; p <= 3; ++p) {
    for (Integer i = 0; i <= LastPt; ++i) {
      const double X = XCurve(p, i);
      const double want = X > 0 ? X / (kTwoPi * Freq(i)) : 0;
      ExpectNear(rows[i][p + 1], want, 1e-5, "slot " + std::to_string(p));
      if (p > 0 && X > 0) {
        ExpectNear(rows[i][p + 1], LMeasCurve(p, i), 1e-6, "as plotted");
      }
    }
  }
}

// In a batch run the delimited writer presets the batch's elements for every block, yet every
// save mode ends, with one block per slot.
TEST_F(ExportFiles, BatchRunsEndInEverySaveMode) {
  for (Integer mode : {0, 1}) {
    SCOPED_TRACE(mode);
    NextCase();
    Opened();
    ascii().optMult(mode).UserClick();
    ascii().optDelim(0).UserClick();
    Headers({4, 5});
    BatchMode = vb::True;
    CmdAsciiMask = 5;  // impedance and reactance
    AsciiDelim = ";";
    Save("batch");
    BatchMode = vb::False;
    std::vector<Block> blocks;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      for (const Block& b : ReadExport(entry.path(), {";", 0}).blocks) blocks.push_back(b);
    }
    ASSERT_EQ(blocks.size(), 3u);
    for (const Block& b : blocks) {
      EXPECT_EQ(b.titles, (std::vector<std::string>{"Freq(Hz)", "Z", "X"}));
      for (const auto& row : b.rows) EXPECT_EQ(row.size(), 3u);
    }
    EXPECT_EQ(Pc, PcSel);
  }
}

// With one slot plotted a column layout still writes that slot's block: its titles name no
// combined column the rows do not hold.
TEST_F(ExportFiles, OneSlotInAColumnLayoutTitlesItsOwnColumns) {
  for (Integer mode : {3, 4}) {
    SCOPED_TRACE(mode);
    NextCase();
    PieceCount = 1;
    MultiPlotMode = 0;
    CombineZ = vb::True;
    Opened();
    EXPECT_FALSE(ascii().fmeMult.Visible());
    ascii().optMult(mode).SetValue(true);
    ascii().optDelim(0).UserClick();
    Headers({5});
    Elements({0, 11});
    Save("one");
    const ExportFile file = ReadExport(File("ONE.PRN"), {",", 0});
    ASSERT_EQ(file.blocks.size(), 1u);
    const std::vector<std::string> want = {"Freq(Hz)", "#1 Z", "#1 S11_Mag", "#1 S11_Ang"};
    EXPECT_EQ(file.blocks[0].titles, want);
    for (const auto& row : file.blocks[0].rows) EXPECT_EQ(row.size(), want.size());
  }
}

// The "-n" names, and one question before any file of the save is written over.
TEST_F(ExportFiles, OverwritingAsksOnceForEveryExistingFile) {
  ThreeParts(true);
  Opened();
  ascii().optMult(1).UserClick();
  Headers({5});
  vb::WriteAllText(vb::OutputPath(File("CAP-0.PRN").string()), "keep\r\n");
  vb::WriteAllText(vb::OutputPath(File("CAP-3.PRN").string()), "keep\r\n");

  host_.ExpectMsgBox("These Files Already exist:", vb::vbNo, "Files Exist!!!");
  Save("cap");
  EXPECT_NE(host_.Log().back().text.find(File("CAP-0.PRN").string()), std::string::npos);
  EXPECT_NE(host_.Log().back().text.find(File("CAP-3.PRN").string()), std::string::npos);
  EXPECT_EQ(Bytes(File("CAP-0.PRN")), "keep\r\n");
  EXPECT_FALSE(fs::exists(File("CAP-1.PRN")));
  EXPECT_EQ(ascii().txtName.Text(), "");
  EXPECT_TRUE(ascii().Visible());

  host_.ExpectMsgBox("These Files Already exist:", vb::vbYes, "Files Exist!!!");
  Save("cap");
  for (const char* name : {"CAP-0.PRN", "CAP-1.PRN", "CAP-2.PRN", "CAP-3.PRN"}) {
    EXPECT_NE(Bytes(File(name)), "keep\r\n") << name;
  }

  // One existing file: the question names it in its title.
  host_.ExpectMsgBox("That File Already exists!", vb::vbYes,
                     "File (" + File("CAP-2.PRN").string() + ") Exists!!!");
  fs::remove(File("CAP-0.PRN"));
  fs::remove(File("CAP-1.PRN"));
  fs::remove(File("CAP-3.PRN"));
  Save("cap");
  EXPECT_TRUE(fs::exists(File("CAP-1.PRN")));
}

// A folder that is gone: a clear message, the window stays open and nothing is written.
TEST_F(ExportFiles, AFolderThatIsGoneIsReported) {
  ThreeParts();
  Opened();
  ascii().optMult(2).UserClick();
  fs::remove_all(folder_);
  host_.ExpectMsgBox("could not be written", vb::vbOK, "File not saved.");
  Save("gone");
  EXPECT_FALSE(fs::exists(File("GONE.PRN")));
  EXPECT_TRUE(ascii().Visible());
  EXPECT_EQ(Pc, PcSel);
  fs::create_directories(folder_);
  const fs::path probe = folder_ / "probe";
  EXPECT_NO_THROW(vb::Open(vb::OutputPath(probe.string()), vb::OpenMode::Output, 1))
      << "the export file is closed again";
  vb::Close(1);
}

// The disk fills up part way through: the message, and under the name what stood there
// before (nothing, or the file being written over).
TEST_F(ExportFiles, AFullDiskLeavesNoHalfWrittenFile) {
  ThreeParts();
  Opened();
  ascii().optMult(4).UserClick();
  ascii().optDelim(0).UserClick();
  Elements({0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15});
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over an existing file" : "a new file");
    if (existing) {
      vb::WriteAllText(vb::OutputPath(File("FULL.PRN").string()), "keep\r\n");
      host_.ExpectMsgBox("That File Already exists!", vb::vbYes);
    }
    host_.ExpectMsgBox("could not be written", vb::vbOK, "File not saved.");
    {
      testsupport::DiskFull full(4096);  // the export is several times that
      Save("full");
    }
    EXPECT_EQ(fs::exists(File("FULL.PRN")), existing);
    if (existing) {
      EXPECT_EQ(Bytes(File("FULL.PRN")), "keep\r\n");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()),
              existing ? 1 : 0)
        << "nothing left beside it either";
    EXPECT_TRUE(ascii().Visible());
  }
}

// A curve value that is not finite (a model of values no part has) is never written: the save
// is refused with the reason, and nothing is left under the name, in delimited and fixed fields.
TEST_F(ExportFiles, ValuesThatAreNotFiniteAreNeverWritten) {
  ThreeParts();
  Opened();
  ascii().optMult(4).UserClick();
  Elements({0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15});
  for (const Integer delim : {0, 3}) {
    SCOPED_TRACE(delim);
    ascii().optDelim(delim).UserClick();
    ZMag(2, LastPt / 2) = std::numeric_limits<float>::infinity();
    host_.ExpectMsgBox("not finite", vb::vbOK, "File not saved.");
    Save("absurd");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0);
    EXPECT_TRUE(ascii().Visible());
  }
}

// The curves of a model no netlist could hold (here a capacitance below zero at one point, as a
// part far beyond its temperature range gives) are never written either: every save holding
// that part is refused naming the temperature, the element and the curve file, with nothing
// written, not even the files of the other parts; a save of another part alone is written.
TEST_F(ExportFiles, APartWhoseModelNoNetListHoldsIsNeverWritten) {
  struct Case {
    Integer option;  // optMult: 0 blocks, 1 a file per part, 2 the selected part, 3 columns
    Integer selected;
    bool refused;
  };
  for (const Case c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 2, true}, Case{3, 3, true},
                       Case{2, 3, false}}) {
    SCOPED_TRACE("option " + std::to_string(c.option) + ", slot " + std::to_string(c.selected));
    NextCase();
    TempC(2) = 300;
    CActCurve(2, LastPt / 2) = -2e-9f;
    Opened();
    PcSel = Pc = c.selected;
    ascii().optMult(c.option).UserClick();
    if (c.refused) {
      host_.ExpectMsgBox("was not written: at 300\xB0" "C the model of C0805C104K5RAC gives C1 a "
                         "capacitance of -",
                         vb::vbOK, "File not saved.");
    }
    Save("hot");
    EXPECT_TRUE(host_.AllAnswered());
    if (c.refused) {
      // The refusal names the kind of file refused.
      const std::string said = host_.Log().back().text;
      EXPECT_NE(said.find(", which no curve file holds."), std::string::npos) << said;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()),
              c.refused ? 0 : 1);
    EXPECT_EQ(ascii().Visible(), c.refused);
  }
}

// A folder without write permission (the superuser may write anyway: then nothing to test).
TEST_F(ExportFiles, AFolderWithoutRightsIsReported) {
  ThreeParts();
  Opened();
  ascii().optMult(2).UserClick();
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(folder_ / "probe")) {
    fs::remove(folder_ / "probe");
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  host_.ExpectMsgBox("could not be written", vb::vbOK, "File not saved.");
  Save("locked");
  EXPECT_FALSE(fs::exists(File("LOCKED.PRN")));
}

// A name the window takes (250 characters) that, with the slot number and the extension, is
// longer than a file name may be: the save says so, naming the file; nothing is written and
// the window stays open for another name.
TEST_F(ExportFiles, ANameTooLongForTheFileSystemIsSaidToBeOne) {
  ThreeParts();
  Opened();
  ascii().optMult(1).UserClick();
  const std::string name(250, 'C');
  host_.ExpectMsgBox("The file [" + (folder_ / (name + "-1.PRN")).string() +
                         "] could not be written:\r\nFile name too long: ",
                     vb::vbOK, "File not saved.");
  Save(name);
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_TRUE(ascii().Visible());
}

// The file is single-byte text with CR LF: the degree sign and the "Other" separator are one
// byte each.
TEST_F(ExportFiles, SingleByteTextWithTheOtherSeparator) {
  ThreeParts();
  Opened();
  ascii().optMult(2).UserClick();
  Headers({4, 5});
  Elements({0});
  EXPECT_TRUE(ascii().optDelim(2).Value());
  Save("bytes");
  const std::vector<std::string> lines = LinesOf(File("BYTES.PRN"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Freq(Hz) \xFEZ");
  EXPECT_EQ(lines[1], "<DATA> C0805C103K5RAC,  25 \xB0" "C , 0  VDC");
  EXPECT_EQ(lines[2], " 100 \xFE 20 ");
}

// Sequential blocks of two tantalum parts and their combination, after the temperature was
// raised so far that the parts' bias had to be lowered: no header lines, whatever boxes are
// ticked, and every block line, the combined one too, names the conditions the plot was drawn
// at.
TEST_F(ExportFiles, SequentialBlocksNameTheConditionsOfThePlot) {
  for (Integer p = 1; p <= 2; ++p) {
    testing::Tantalum(p);
    PN(p) = PN(p) + std::to_string(p);
    BiasV(p) = 12;
  }
  PieceCount = 2;
  MultiPlotMode = kMultiParts;
  PlotType = "ZR";
  ASSERT_TRUE(CalculateAllPieces());
  DrawFrequencyGraph();
  frmGraph().mnuCombineZ.UserClick();
  ASSERT_TRUE(CombineZ);
  host_.ExpectMsgBox("Bias voltage had to be constrained", vb::vbOK, "Bias Chaging!");
  frmGraph().mnuTempCk(0).UserClick();  // the parts' highest temperature
  ASSERT_TRUE(host_.AllAnswered());
  ASSERT_EQ(TempC(1), 125);
  ASSERT_LT(BiasV(1), 12);

  Opened();
  ascii().optMult(0).UserClick();
  ascii().optDelim(0).UserClick();
  Headers({0, 1, 2, 3, 4, 5});
  Elements({0});
  Save("seq");
  const ExportFile file = ReadExport(File("SEQ.PRN"), {",", 0});
  const std::string bias = vb::PrintForm(BiasV(1));
  EXPECT_EQ(file.headers, std::vector<std::string>{});
  ASSERT_EQ(file.blocks.size(), 3u);
  for (Integer p = 0; p <= 2; ++p) {
    EXPECT_EQ(file.blocks[static_cast<std::size_t>(p)].dataLine,
              "<DATA> " + PN(p) + ",  125 \xB0" "C ," + bias + " VDC")
        << "block of slot " << p;
  }
}

// ---- Layouts read back by the outside reader ---------------------------------------------

using testing::ReadBlock;
using testing::ReadFile;
using testing::ReadWithOutsideReader;

// Sequential blocks of several slots: no header lines whatever header boxes are ticked; every
// block has its title line and its "<DATA>" line naming its part, temperature and bias. One slot
// plotted in the same mode has its header lines.
TEST_F(ExportFiles, SequentialBlocksOfSeveralSlotsHaveNoHeaderLines) {
  const struct {
    const char* what;
    bool combined;
    Integer pieces;
  } cases[] = {{"three parts", false, 3}, {"three parts and their combination", true, 3},
               {"one part", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase(c.combined);
    PieceCount = c.pieces;
    TempC(2) = 85;
    BiasV(3) = 2.5f;
    Opened();
    // With one slot the save modes are disabled; the sequential mode stays chosen from before.
    ascii().optMult(0).SetValue(true);
    ascii().optDelim(0).UserClick();
    Headers({0, 1, 2, 3, 4, 5});
    Elements({0, 1});
    Save("seq");
    const ReadFile file = ReadWithOutsideReader(File("SEQ.PRN"), ",");
    std::vector<Integer> slots;
    for (Integer p = c.pieces == 1 ? PcSel : (c.combined ? 0 : 1);
         p <= (c.pieces == 1 ? PcSel : c.pieces); ++p) {
      slots.push_back(p);
    }
    if (c.pieces == 1) {
      EXPECT_EQ(file.headers,
                (std::vector<std::string>{VersionText + " -- Lunor Spice Data Calculated",
                                          "Part Type : \t" + PN(1), "Amb. Temp: \t 25 ",
                                          "DC Bias : \t 0 "}));
    } else {
      EXPECT_EQ(file.headers, std::vector<std::string>{});
    }
    ASSERT_EQ(file.blocks.size(), slots.size());
    for (std::size_t b = 0; b < slots.size(); ++b) {
      const Integer p = slots[b];
      const ReadBlock& block = file.blocks[b];
      EXPECT_EQ(block.title, "Freq(Hz) ,Z,R");
      EXPECT_EQ(block.data, "<DATA> " + PN(p) + ", " + vb::PrintForm(Long{TempC(p)}) +
                                "\xB0" "C ," + vb::PrintForm(BiasV(p)) + " VDC");
      EXPECT_EQ(block.rows.size(), static_cast<std::size_t>(LastPt + 1));
      for (const auto& row : block.rows) EXPECT_EQ(row.size(), 3u);
      EXPECT_TRUE(block.ended);
    }
  }
}

// A delimited pulse-response row: the time and a separator, then the ticked values with a
// separator between them; with neither box ticked the separator after the time stays.
TEST_F(ExportFiles, DelimitedTimeRowsKeepTheSeparatorAfterTheTime) {
  const struct {
    std::vector<Integer> boxes;
    std::size_t fields;
    bool endsWithSeparator;
  } cases[] = {{{}, 2, true}, {{0}, 2, false}, {{1}, 2, false}, {{0, 1}, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("boxes " + std::to_string(c.boxes.size()) +
                 (c.boxes.empty() ? "" : ", first " + std::to_string(c.boxes[0])));
    NextCase();
    PlotType = "Dv";
    Opened();
    ascii().optMult(2).UserClick();
    ascii().optDelim(0).UserClick();
    Headers({4, 5});
    Elements(c.boxes);
    Save("time");
    const ReadFile file = ReadWithOutsideReader(File("TIME.PRN"), ",");
    ASSERT_EQ(file.blocks.size(), 1u);
    const ReadBlock& block = file.blocks[0];
    ASSERT_EQ(block.rows.size(), static_cast<std::size_t>(TimePts + 1));
    for (std::size_t t = 0; t < block.rows.size(); ++t) {
      const auto& row = block.rows[t];
      ASSERT_EQ(row.size(), c.fields) << "row " << t;
      EXPECT_NEAR(std::stod(row[0]), 1 / static_cast<double>(Freq(TimePts - t)),
                  1e-6 / Freq(TimePts - t));
      EXPECT_EQ(row.back().empty(), c.endsWithSeparator) << "row " << t;
    }
    // The time is written in print form, the separator right after it.
    const std::vector<std::string> lines = LinesOf(File("TIME.PRN"));
    const std::string time = vb::PrintForm(1 / Freq(TimePts));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, time.size() + 1), time + ",");
  }
}

}  // namespace
}  // namespace lunor::exporttest
