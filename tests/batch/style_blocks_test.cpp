// Where a style's rows end, in every part-list run that walks the worksheets' blocks, over the
// sample workbook edited as a person edits it: a note with blank rows on either side between
// two blocks, a blank row inside a block, a heading on a block's first row, a part number the
// runs refuse, and a note below the last part. A block runs from its first row to its last row
// holding a part number of its style: the rows in it that hold none get "--No File--" and are
// named with their reason; the rows after its last part, up to the next block, and those of the
// styles not run, stay as the person wrote them. The workbook is read back by openpyxl, the
// Touchstone part list by the csv module. The Cadence run, after a Touchstone run over the
// same edited worksheets, follows the same rule.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

// A part-list run that walks blocks.
struct BlockRun {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  const char* sheet;
  char fileColumn;  // where the run names a row's file (or library)
  char markColumn;  // where it marks a row that holds no part it makes
  bool series;      // S-parameters: the series files
};

void PrintTo(const BlockRun& r, std::ostream* out) { *out << r.name; }

// What a row of the edited worksheet is.
struct RowRole {
  std::string role;   // "part", "refused", "blank", "heading", "between", "after"
  std::string style;  // the index entry whose block the row belongs to ("" for none)
};

// Edits the sample's worksheets (each named after the path) and prints the role of each row
// from row 8 on, and the last style of the index. Columns A to E of the part rows move down by
// the rows put in, and the index's first rows with them; nothing else is touched.
const char* const kEdit = R"PY(
import openpyxl, sys
book = openpyxl.load_workbook(sys.argv[1])
for name in sys.argv[2:]:
    ws = book[name]
    index = {}
    r = 8
    while ws.cell(r, 9).value is not None:
        index[ws.cell(r, 9).value] = r
        r += 1
    first = {s: int(ws.cell(row, 11).value) for s, row in index.items()}
    last = max(r for r in range(8, ws.max_row + 1) if ws.cell(r, 1).value is not None)
    old = {r: [ws.cell(r, c).value for c in range(1, 6)] for r in range(8, last + 1)}
    for r in old:
        for c in range(1, 6):
            ws.cell(r, c).value = None
    def style_of(r):
        best = None
        for s, f in first.items():
            if f <= r and (best is None or f > first[best]):
                best = s
        return best
    c0201, c0402, c0603 = first['C0201'], first['C0402'], first['C0603']
    old[c0201 + 1][0] += ',1'
    put = {c0402: [(None, 'between', ''), ('Note: C0402 parts follow', 'between', ''),
                   (None, 'between', '')],
           c0402 + 1: [(None, 'blank', 'C0402')],
           c0603: [('Chips of size 0603', 'heading', 'C0603')]}
    rows = []
    for r in range(8, last + 1):
        for value, role, style in put.get(r, []):
            rows.append(([value, None, None, None, None], role, style))
        rows.append((old[r], 'refused' if r == c0201 + 1 else 'part', style_of(r)))
    rows.append(([None] * 5, 'after', ''))
    rows.append(([None] * 5, 'after', ''))
    rows.append((['Note: prices checked in May', None, None, None, None], 'after', ''))
    moved = {}
    for n, (values, role, style) in enumerate(rows):
        row = 8 + n
        for c, v in enumerate(values):
            ws.cell(row, c + 1).value = v
        if role in ('part', 'refused', 'heading') and style not in moved:
            moved[style] = row
        print(f"ROW {name} {row} {role} {style}")
    for s, row in index.items():
        ws.cell(row, 11).value = moved[s]
    print(f"LAST {name} {max(index, key=lambda s: index[s])}")
book.save(sys.argv[1])
)PY";

class BlockEditTest : public ShippedListTest {
protected:
  // The sample workbook edited; the roles of its rows by worksheet and row, and each
  // worksheet's last style.
  void Edit(const std::vector<std::string>& sheets) {
    std::vector<std::string> args = {"/usr/bin/python3", "-c", kEdit, PartListPath()};
    args.insert(args.end(), sheets.begin(), sheets.end());
    const ToolResult r = RunTool(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);) {
      std::istringstream in(line);
      std::vector<std::string> w;
      for (std::string word; in >> word;) w.push_back(word);
      if (w.size() >= 4 && w[0] == "ROW") {
        roles_[w[1]][std::stoi(w[2])] = {w[3], w.size() > 4 ? w[4] : ""};
      } else if (w.size() == 3 && w[0] == "LAST") {
        lastStyle_[w[1]] = w[2];
      }
    }
    ASSERT_EQ(lastStyle_.size(), sheets.size()) << r.output;
  }

  std::map<std::string, std::map<int, RowRole>> roles_;
  std::map<std::string, std::string> lastStyle_;
};

class StyleBlocksTest : public BlockEditTest, public ::testing::WithParamInterface<BlockRun> {};

TEST_P(StyleBlocksTest, ABlockEndsAtItsLastPartAndTheRowsAfterItStayAsWritten) {
  const BlockRun& run = GetParam();
  Edit({run.sheet});
  const std::map<int, RowRole>& roles = roles_[run.sheet];
  const std::set<std::string> styles = {"C0201", "C0402", "C0603", lastStyle_[run.sheet]};
  const std::map<std::string, std::string> before = WorkbookCells(PartListPath());

  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  // The film styles are listed too, the last one among them.
  if (w.chkType(2).Value() != vb::vbChecked) w.chkType(2).UserClick();
  (w.*(run.button)).UserClick();
  if (run.series) w.chkSeries.UserClick();
  if (w.optFileType(0).Visible()) w.optFileType(0).SetValue(true);
  w.chkXlsRec.SetValue(vb::vbChecked);
  if (w.chkTouchstone.Visible()) w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly(styles);
  ASSERT_EQ(SelectedStyles().size(), styles.size());
  host_.ExpectMsgBox("Rows of the worksheet \"" + std::string(run.sheet) + "\" were left out:",
                     vb::vbOK, "Part List.xlsx");
  w.cmdGo.UserClick();
  ASSERT_TRUE(host_.AllAnswered()) << run.name;
  const std::string message = host_.Log().back().text;
  const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  const auto cell = [&](const std::map<std::string, std::string>& cells, char column, int row) {
    const auto it = cells.find(std::string(run.sheet) + "!" + column + std::to_string(row));
    return it == cells.end() ? std::string() : CellText(it->second);
  };

  // The cells a run may write: the result columns of the rows of the blocks it ran, and the
  // stamps in L2 to L4.
  std::set<std::string> written = {"L2", "L3", "L4"};
  std::size_t made = 0;
  for (const auto& [row, role] : roles) {
    SCOPED_TRACE(std::string(run.name) + " row " + std::to_string(row) + " (" + role.role + " " +
                 role.style + ", " + cell(before, 'A', row) + ")");
    const bool ran = styles.count(role.style) != 0;
    const std::string named = "\r\nRow " + std::to_string(row) + ":";
    if (!ran) {
      EXPECT_EQ(message.find(named), std::string::npos) << message;
      continue;  // every cell of the row is held against the one before below
    }
    for (const char c : {'B', 'C', 'D'}) written.insert(c + std::to_string(row));
    if (role.role == "part") {
      const std::string file = cell(after, run.fileColumn, row);
      EXPECT_FALSE(file.empty() || file == "--No File--") << file;
      EXPECT_EQ(message.find(named), std::string::npos) << message;
      ++made;
      continue;
    }
    EXPECT_EQ(cell(after, run.markColumn, row), "--No File--");
    // Named with what the cell holds and why.
    const std::string holds = cell(before, 'A', row);
    const std::string reason =
        role.role == "refused"  ? holds + ": Refused: part number holds a comma"
        : role.role == "blank" ? "Refused: no part number"
                               : holds + ": Refused: not a part number of the style " + role.style;
    EXPECT_NE(message.find(named + " " + reason), std::string::npos) << message;
  }
  EXPECT_EQ(made, 4 * 3 - 1) << "three parts of each style, one of them refused";
  for (const auto& [key, value] : after) {
    if (key.rfind(std::string(run.sheet) + "!", 0) != 0) continue;
    const std::string at = key.substr(key.find('!') + 1);
    if (written.count(at)) continue;
    const auto was = before.find(key);
    EXPECT_TRUE(was != before.end() && was->second == value)
        << run.name << ": " << key << " was " << (was == before.end() ? "empty" : was->second)
        << ", is " << value;
  }
  for (const auto& [key, value] : before) {
    if (key.rfind(std::string(run.sheet) + "!", 0) == 0 && !after.count(key)) {
      ADD_FAILURE() << run.name << ": " << key << " (" << value << ") was emptied";
    }
  }

  if (std::string(run.name) == "Touchstone") {
    // The list has a line for every row of the blocks that holds a text, none for the rows
    // after a block's last part.
    std::multiset<std::string> expected;
    for (const auto& [row, role] : roles) {
      if (styles.count(role.style) && !cell(before, 'A', row).empty()) {
        expected.insert(cell(before, 'A', row));
      }
    }
    std::multiset<std::string> listed;
    for (const auto& line : CsvRows(Ckts() + "Touchstone_PartList.Dat")) {
      ASSERT_EQ(line.size(), 16u);
      listed.insert(line[0]);
      if (line[0].find(',') != std::string::npos) {
        EXPECT_EQ(line[1], "--No File--");
        EXPECT_EQ(line[10], "Refused: part number holds a comma");
      }
    }
    EXPECT_EQ(listed, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachRun, StyleBlocksTest,
    ::testing::Values(
        BlockRun{"Touchstone", &frmExcelForm::cmdTouchstone, "Touchstone", 'B', 'B', false},
        BlockRun{"SParameterShunt", &frmExcelForm::cmdSParm, "S_Param", 'B', 'B', false},
        BlockRun{"SParameterSeries", &frmExcelForm::cmdSParm, "S_Param", 'C', 'C', true},
        BlockRun{"NetList", &frmExcelForm::cmdNetlist, "NetList", 'B', 'B', false},
        BlockRun{"Ansoft", &frmExcelForm::cmdAnsoft, "Ansoft", 'B', 'B', false},
        BlockRun{"Mentor", &frmExcelForm::cmdMentor, "Mentor", 'B', 'B', false},
        BlockRun{"Sigrity", &frmExcelForm::cmdSigrity, "Sigrity", 'B', 'B', false},
        BlockRun{"Simplis", &frmExcelForm::cmdSimplis, "Simplis", 'B', 'B', false},
        BlockRun{"Library", &frmExcelForm::cmdNetLib, "NetList", 'C', 'C', false}),
    [](const ::testing::TestParamInfo<BlockRun>& info) { return std::string(info.param.name); });

// The Cadence run from the workbook, after a Touchstone run over the same edited worksheets
// ("Touchstone" and "Cadence" alike): the same blocks, each row of a block ending with its names
// or "--No File--" in B to D. The refused part number has a failed line, which the Cadence run
// names as such; the rows after a block's last part, and those of the styles not run, stay as
// written, but for the tantalum and aluminium rows, which get no Cadence files wherever they stand.
using StyleBlocksCadenceTest = BlockEditTest;
TEST_F(StyleBlocksCadenceTest, ABlockEndsAtItsLastPartAndTheRowsAfterItStayAsWritten) {
  Edit({"Touchstone", "Cadence"});
  const std::map<int, RowRole>& roles = roles_["Cadence"];
  const std::set<std::string> styles = {"C0201", "C0402", "C0603", lastStyle_["Cadence"]};
  ASSERT_EQ(lastStyle_["Touchstone"], lastStyle_["Cadence"]);
  // The Touchstone run over the styles makes the list the Cadence run reads.
  {
    frmExcelForm& w = OpenWindow();
    ChooseSource(0);
    if (w.chkType(2).Value() != vb::vbChecked) w.chkType(2).UserClick();
    w.cmdTouchstone.UserClick();
    w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly(styles);
    ASSERT_EQ(SelectedStyles().size(), styles.size());
    host_.ExpectMsgBox("Rows of the worksheet \"Touchstone\" were left out:", vb::vbOK,
                       "Part List.xlsx");
    w.cmdGo.UserClick();
    ASSERT_TRUE(host_.AllAnswered());
    w.cmdQuit.UserClick();
  }
  const std::map<std::string, std::string> before = WorkbookCells(PartListPath());
  frmExcelForm& w = CadenceMode(0);
  SelectOnly(styles);
  ASSERT_EQ(SelectedStyles().size(), styles.size());
  host_.ExpectMsgBox("Rows of the worksheet \"Cadence\" were left out:", vb::vbOK, "Part List.xlsx");
  const std::size_t shown = host_.Log().size();
  w.cmdGo.UserClick();
  ASSERT_TRUE(host_.AllAnswered());
  ASSERT_EQ(host_.Log().size(), shown + 1) << "one message";
  const std::string message = host_.Log().back().text;
  const std::map<std::string, std::string> after = WorkbookCells(PartListPath());
  const auto cell = [&](const std::map<std::string, std::string>& cells, char column, int row) {
    const auto it = cells.find("Cadence!" + std::string(1, column) + std::to_string(row));
    return it == cells.end() ? std::string() : CellText(it->second);
  };

  std::set<std::string> written = {"L2"};
  std::size_t made = 0;
  for (const auto& [row, role] : roles) {
    const std::string pn = cell(before, 'A', row);
    SCOPED_TRACE("row " + std::to_string(row) + " (" + role.role + " " + role.style + ", " + pn + ")");
    const std::string named = "\r\nRow " + std::to_string(row) + ":";
    if (vb::Like(pn, "[JW]###*")) {
      for (const char c : {'B', 'C', 'D'}) written.insert(c + std::to_string(row));
      // The row named as its cell holds it ("...AH6x10"), whatever case the run reads it in.
      EXPECT_NE(message.find(named + " " + pn +
                             ": tantalum and aluminium parts get no Cadence files"),
                std::string::npos);
      continue;
    }
    if (!styles.count(role.style)) {
      EXPECT_EQ(message.find(named), std::string::npos) << message;
      continue;  // every cell of the row is held against the one before below
    }
    for (const char c : {'B', 'C', 'D'}) written.insert(c + std::to_string(row));
    if (role.role == "part") {
      EXPECT_TRUE(vb::Like(cell(after, 'B', row), vb::LCase(pn) + "*.txt")) << cell(after, 'B', row);
      EXPECT_TRUE(vb::Like(cell(after, 'C', row), "cap_lunor_*.dcl")) << cell(after, 'C', row);
      EXPECT_EQ(message.find(named), std::string::npos) << message;
      ++made;
      continue;
    }
    for (const char c : {'B', 'C', 'D'}) EXPECT_EQ(cell(after, c, row), "--No File--") << c;
    // The refused row is named by its part number and pieces; the Touchstone run's failed line
    // of a refused row names the part number alone, so a row of several pieces has no line.
    const std::string pieces = cell(before, 'E', row);
    const std::string refused =
        pieces.empty() || pieces == "1"
            ? pn + ": no model in Touchstone_PartList.Dat (Refused: part number holds a comma)"
            : pn + "[" + pieces + "]: Touchstone_PartList.Dat has no line of it";
    const std::string reason = role.role == "refused" ? refused
                               : role.role == "blank" ? "Refused: no part number"
                                                      : pn + ": Refused: not a part number of the style " + role.style;
    EXPECT_NE(message.find(named + " " + reason), std::string::npos) << message;
  }
  EXPECT_EQ(made, 4 * 3 - 1) << "three parts of each style, one of them refused";
  for (const auto& [key, value] : after) {
    if (key.rfind("Cadence!", 0) != 0) continue;
    const std::string at = key.substr(key.find('!') + 1);
    if (written.count(at)) continue;
    const auto was = before.find(key);
    EXPECT_TRUE(was != before.end() && was->second == value)
        << key << " was " << (was == before.end() ? "empty" : was->second) << ", is " << value;
  }
  for (const auto& [key, value] : before) {
    if (key.rfind("Cadence!", 0) == 0 && !after.count(key)) {
      ADD_FAILURE() << key << " (" << value << ") was emptied";
    }
  }
}

}  // namespace
}  // namespace lunor::testing
