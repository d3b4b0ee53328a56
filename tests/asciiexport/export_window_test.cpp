// The export window's option rules, the graph's "&Export Ascii" command, the name checks of
// the OK command and the defaults form's hand-off.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/frmDef.h"
#include "export_fixture.h"
#include "plotting/Spice_Plots.h"
#include "platform/vb/App.h"
#include "platform/vb/Vb.h"

namespace lunor::exporttest {
namespace {

// Drives the export window as a person would, through clicks and typed text, then checks what each
// action left in three places: the controls, the shared Ascii... settings and the files in the
// test folder. TickedElements reads the controls and FilesWritten reads the disk, so neither
// relies on the settings under test. The settings are globals that outlive a window, so a test
// that needs a fresh start unloads the forms first, and one that needs a particular grid or stored
// value sets it before the window is shown.
class ExportWindow : public ExportTest {
protected:
  std::set<Integer> TickedElements() {
    std::set<Integer> ticked;
    for (Integer k = 0; k <= 15; ++k) {
      // Comparing with vbChecked leaves out a greyed box, whose value is neither 0 nor 1.
      if (ascii().optEl(k).Value() == vb::vbChecked) ticked.insert(k);
    }
    return ticked;
  }
  // Subfolders are listed as well as files, so an empty result means that nothing at all was made
  // in the folder.
  std::vector<std::string> FilesWritten() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order; sorting lets the result be compared with a plain
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ExportWindow, FirstShowingLoadsTheStartUpDefaults) {
  ThreeParts();
  // The grid must be set before the window is shown, because the density captions are worked out
  // from it: 10 steps on a 100-point grid keep one point in ten, so the caption says Skip 9.
  PtsPerDecade = 100;
  ascii().SetHelpContextID(4000);  // as start-up gives it
  frmAsciiForm& w = Opened();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "Ascii File Save");
  EXPECT_EQ(w.lblRevision.Caption(), VersionText);
  EXPECT_EQ(w.lblLunor.Caption(), CompanyText);
  EXPECT_TRUE(w.optDelim(2).Value());
  EXPECT_TRUE(w.txtChar.Enabled());
  EXPECT_EQ(w.txtChar.Text(), "\xFE");
  EXPECT_FALSE(w.txtLen.Enabled());
  EXPECT_EQ(w.txtLen.Text(), "11");
  EXPECT_TRUE(w.optType(1).Value());
  EXPECT_EQ(w.FileExt, ".PRN");
  // Headers 0 to 4 are ticked and 5 is not, which as a mask is 1+2+4+8+16 = 31.
  for (Integer k = 0; k <= 5; ++k) EXPECT_EQ(w.chkHeader(k).Value(), k <= 4 ? 1 : 0) << k;
  EXPECT_TRUE(w.optMult(4).Value());
  // As a mask these boxes are 1+2+4+32+256 = 295, the number the defaults editor test builds on.
  EXPECT_EQ(TickedElements(), (std::set<Integer>{0, 1, 2, 5, 8}));
  EXPECT_EQ(w.ckSR.Value(), 0);
  EXPECT_EQ(w.FreqSkip, 0);
  EXPECT_TRUE(w.optFrq(0).Value());
  EXPECT_EQ(w.optFrq(4).Caption(), " 10 Steps/Decade (Skip 9)");
  EXPECT_EQ(HelpID, 4000);
  EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on ASCII");
}

TEST_F(ExportWindow, SaveModeRules) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  // Kept to show that changing the save mode leaves the element selection alone.
  const Long elements = AsciiElemBits;
  const struct {
    Integer mode;
    // Mode 0 comes first and last, so the marker lock is seen to come back after other modes have
    // released it. Modes 3 and 4 are each followed by a mode that must disable the self-resonance
    // box again.
    bool markerLocked, srEnabled;
  } cases[] = {{0, true, false}, {1, false, false}, {3, false, true}, {2, false, false},
               {4, false, true}, {0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    w.optMult(c.mode).UserClick();
    // The save mode is stored as a single bit, not as the option's index: option 3 is stored as 8.
    EXPECT_EQ(AsciiSaveMode, 1 << c.mode);
    EXPECT_EQ(w.chkHeader(4).Value(), 1) << "the markers stay ticked";
    EXPECT_EQ(w.chkHeader(4).Enabled(), !c.markerLocked);
    EXPECT_EQ(w.ckSR.Enabled(), c.srEnabled);
    EXPECT_EQ(AsciiElemBits, elements);
  }
}

TEST_F(ExportWindow, PairedElementsExcludeEachOther) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  const struct {
    std::vector<Integer> before;
    Integer click;
    // Boxes 3 and 4 exclude each other, and so do 7 and 8, while 11 and 12 may stand together.
    // Clicking a ticked box clears it without ticking its partner, so a pair can be left empty.
    // Boxes outside the pair are untouched: {2, 4, 7} with a click on 3 gives {2, 3, 7}.
    std::set<Integer> after;
  } cases[] = {
      {{4}, 3, {3}},       {{3}, 4, {4}},          {{3}, 3, {}},
      {{7, 0}, 8, {0, 8}}, {{8}, 7, {7}},          {{8, 3}, 8, {3}},
      {{11}, 12, {11, 12}}, {{2, 4, 7}, 3, {2, 3, 7}},
  };
  for (const auto& c : cases) {
    Elements(c.before);
    w.optEl(c.click).UserClick();
    EXPECT_EQ(TickedElements(), c.after) << "click " << c.click;
    // The expected mask is built from the expected set, one bit for each box: {2, 3, 7} gives
    // 4+8+128 = 140. It shows that a partner cleared by the rule leaves the stored mask too, not
    // just the screen.
    Long mask = 0;
    for (Integer k : c.after) mask |= 1 << k;
    EXPECT_EQ(AsciiElemBits, mask) << "click " << c.click;
  }
}

TEST_F(ExportWindow, DelimiterRules) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  w.txtChar.UserSetText("|");
  EXPECT_EQ(AsciiDelim.str(), "|");
  w.optDelim(0).UserClick();
  EXPECT_EQ(AsciiDelim.str(), ",");
  EXPECT_TRUE(w.txtChar.Enabled()) << "Comma leaves the character box as it was";
  w.optDelim(1).UserClick();
  EXPECT_EQ(AsciiDelim.str(), "\t");
  w.optDelim(3).UserClick();
  EXPECT_FALSE(w.txtChar.Enabled());
  EXPECT_TRUE(w.txtLen.Enabled());
  EXPECT_EQ(w.txtLen.Text(), "11");
  // The tab chosen two clicks earlier is still stored here: neither the fixed-length option nor
  // Other replaces it.
  w.optDelim(2).UserClick();
  EXPECT_TRUE(w.txtChar.Enabled());
  EXPECT_FALSE(w.txtLen.Enabled());
  EXPECT_EQ(AsciiDelim.str(), "\t") << "Other keeps the separator until a character is typed";
  // An emptied box stores a space, yet the box itself stays empty, and saving in that state is
  // refused by the next test.
  w.txtChar.UserSetText("");
  EXPECT_EQ(AsciiDelim.str(), " ");
  // The stored separator holds one character, so two typed semicolons store one. The saved heading
  // line below still carries both, because the writer goes by the box.
  w.txtChar.UserSetText(";;");
  EXPECT_EQ(AsciiDelim.str(), ";");
  // The file uses the whole text typed.
  w.optMult(2).UserClick();
  // With header 5 alone, the first line of the file is the column headings, where the separator
  // can be seen between the two names.
  Headers({5});
  Elements({0});
  Save("semi");
  EXPECT_EQ(LinesOf(File("SEMI.PRN")).front(), "Freq(Hz) ;;Z");
}

TEST_F(ExportWindow, AnEmptyOtherSeparatorIsRefused) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  w.txtChar.UserSetText("");
  // The expected message is registered before the save, because the box comes up and is answered
  // inside that call.
  host_.ExpectMsgBox("Enter the delimiter character", vb::vbOK);
  Save("x");
  EXPECT_TRUE(FilesWritten().empty());
  EXPECT_TRUE(w.Visible());
}

TEST_F(ExportWindow, FieldLengthsThatCannotHoldAFieldAreRefused) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  w.optDelim(3).UserClick();
  w.optMult(2).UserClick();
  // A length is stored as it is typed when it is a whole number from 7 to 32767; anything else
  // leaves the last good one. The rows run in order and each depends on the one before: "2" keeps
  // 15 and "20" then stores 20, as happens when a person types 20 digit by digit. Both ends are
  // tried: 6 is ignored and 7 taken, 32767 taken and 32768 ignored.
  const struct {
    const char* typed;
    Integer stored;  // AsciiFieldLen while the text stands in the box
  } typing[] = {{"1", 11}, {"15", 15}, {"", 15}, {"2", 15}, {"20", 20}, {"300", 300},
                {"abc", 300}, {"12.4", 300}, {"6", 300}, {"7", 7}, {"8", 8}, {"11", 11},
                {"255", 255}, {"32767", 32767}, {"32768", 32767}, {"99999999", 32767}};
  for (const auto& t : typing) {
    w.txtLen.UserSetText(t.typed);
    EXPECT_EQ(AsciiFieldLen, t.stored) << t.typed;
  }
  for (const char* refused : {"6", "0", "40000", "", "-12", "x", "14.5"}) {
    SCOPED_TRACE(refused);
    // 14 typed, the box left and entered again: 14 is the length in use.
    w.txtLen.UserSetText("14");
    w.txtName.SetFocus();
    w.txtLen.SetFocus();
    w.txtLen.UserSetText(refused);
    host_.ExpectMsgBox("7 to 32767 characters", vb::vbOK, "Field Length");
    Save("len");
    EXPECT_EQ(AsciiFieldLen, 14) << "the old length stays";
    // The refused text is replaced by the length in use, so the next save can go ahead without
    // retyping.
    EXPECT_EQ(w.txtLen.Text(), "14");
    EXPECT_TRUE(FilesWritten().empty());
  }
  // The stored length is taken as it is.
  Headers({});
  Elements({0});
  Save("len");
  // Each line is two fields, the frequency and one element, of 14 characters: 28 in all.
  for (const std::string& line : LinesOf(File("LEN.PRN"))) EXPECT_EQ(line.size(), 28u) << line;
  // A short length the fixed fields can hold is written, and the window closes.
  Opened();
  w.txtLen.UserSetText("8");
  Save("short");
  EXPECT_FALSE(w.Visible());
  // Two fields of 8 characters make 16.
  for (const std::string& line : LinesOf(File("SHORT.PRN"))) EXPECT_EQ(line.size(), 16u) << line;
}

TEST_F(ExportWindow, SelfResonanceQuestion) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  // Mode 3 comes first because it enables the self-resonance box.
  w.optMult(3).UserClick();
  host_.ExpectMsgBox("of points stored will probably be an odd number", vb::vbCancel,
                     "Forcing a Self-resonance printout.");
  w.ckSR.UserClick();
  // Answering Cancel must undo the tick the click has just made, and the stored flag must agree
  // with the box.
  EXPECT_EQ(w.ckSR.Value(), 0);
  EXPECT_FALSE(AsciiSRRow);
  host_.ExpectMsgBox("", vb::vbOK, "Forcing a Self-resonance printout.");
  w.ckSR.UserClick();
  EXPECT_EQ(w.ckSR.Value(), 1);
  EXPECT_TRUE(AsciiSRRow);
  w.ckSR.UserClick();  // clearing it asks nothing
  EXPECT_FALSE(AsciiSRRow);
}

TEST_F(ExportWindow, DensitiesFollowTheGrid) {
  ThreeParts();
  // The five options stand for 100, 50, 25, 20 and 10 steps per decade. One is offered when it
  // divides the grid evenly: on 50 points, 20 steps would need every 2.5th point, so option 3 is
  // off. The chosen one is the first offered, which is the grid's own density, hence a skip of 0.
  const struct {
    Integer points;
    std::vector<bool> offered;
    Integer chosen;
  } cases[] = {{100, {true, true, true, true, true}, 0},
               {50, {false, true, true, false, true}, 1},
               {25, {false, false, true, false, false}, 2},
               {20, {false, false, false, true, true}, 3},
               {10, {false, false, false, false, true}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // Without the unload and the defaults, a window or stored density from the previous grid could
    // decide what is chosen here.
    vb::UnloadAll();
    AsciiStartDefaults();
    PtsPerDecade = c.points;
    frmAsciiForm& w = Opened();
    for (Integer k = 0; k <= 4; ++k) EXPECT_EQ(w.optFrq(k).Enabled(), c.offered[k]) << k;
    EXPECT_TRUE(w.optFrq(c.chosen).Value());
    EXPECT_EQ(w.FreqSkip, 0);
  }
  // On a 50-point grid: " 50 Steps/Decade (Skip 0)", and the 10 steps skip 4.
  vb::UnloadAll();
  PtsPerDecade = 50;
  frmAsciiForm& w = Opened();
  EXPECT_EQ(w.optFrq(1).Caption(), " 50 Steps/Decade (Skip 0)");
  w.optFrq(4).UserClick();
  // The skip is the grid divided by the density, less one: 50 / 10 - 1 = 4.
  EXPECT_EQ(w.FreqSkip, 4);
  // A click stores the density, unlike a fallback the window makes by itself when the grid does
  // not offer the stored one.
  EXPECT_EQ(AsciiStepOpt, 4);
}

// The stored density is chosen again whenever the window is shown, and stays stored when the
// grid does not offer it.
TEST_F(ExportWindow, TheStoredDensitySurvivesShowingTheWindow) {
  ThreeParts();
  PtsPerDecade = 100;
  AsciiStepOpt = 3;
  frmAsciiForm& w = Opened();
  EXPECT_TRUE(w.optFrq(3).Value());
  // Option 3 is 20 steps, so on 100 points the skip is 100 / 20 - 1 = 4.
  EXPECT_EQ(w.FreqSkip, 4);
  EXPECT_EQ(AsciiStepOpt, 3);
  // Hiding leaves the form loaded, so the command below is a repeated showing and not a first
  // load.
  w.Hide();
  frmGraph().mnuExportAscii_Click();
  EXPECT_TRUE(w.optFrq(3).Value());
  EXPECT_EQ(w.FreqSkip, 4);
  // 25 points cannot give 20 steps, so the window falls back to option 2 with no skip. The stored
  // 3 must not be overwritten, or going back to 100 points could not restore it.
  PtsPerDecade = 25;
  frmGraph().mnuExportAscii_Click();
  EXPECT_TRUE(w.optFrq(2).Value());
  EXPECT_EQ(w.FreqSkip, 0);
  EXPECT_EQ(AsciiStepOpt, 3);
  PtsPerDecade = 100;
  frmGraph().mnuExportAscii_Click();
  EXPECT_TRUE(w.optFrq(3).Value());
}

TEST_F(ExportWindow, ElementCaptionsFollowThePlotType) {
  ThreeParts();
  const std::vector<std::string> freq = {
      "Impedance (Z)", "ESR", "Reactance (X)", "Phase (\xB0)", "Phase (Radians)",
      "Capacitance (Measured or 0)", "Capacitance (Real/Actual)", "Inductance (L) or (0)",
      "Inductance (L) or (_)", "Max. Current (ARMS)", "Max. Voltage (VRMS)", "S11(Mag+Phase)",
      "S21(Mag+Phase)", "Susceptance (B)", "Conductance (G)", "Admittance (Y)"};
  // "Dv" comes first and last, so the captions are seen to change from time to frequency and back
  // again on a window that may already be loaded.
  for (const char* plot : {"Dv", "ZR", "Dc", "CL", "IV", "S11", "S21", "Dv"}) {
    SCOPED_TRACE(plot);
    PlotType = plot;
    frmAsciiForm& w = Opened();
    const bool time = plot[0] == 'D';
    for (Integer k = 0; k <= 15; ++k) {
      std::string want = freq[k];
      if (time && k == 0) want = "dv/dt";
      if (time && k == 1) want = "C/dt";
      // On a time plot, elements 2 to 9 have no value and are disabled; 10 to 15 keep their
      // captions and stay enabled.
      if (time && k >= 2 && k <= 9) want = "No Value";
      EXPECT_EQ(w.optEl(k).Caption(), want) << k;
      EXPECT_EQ(w.optEl(k).Enabled(), !(time && k >= 2 && k <= 9)) << k;
    }
  }
}

TEST_F(ExportWindow, GraphCommandSetsUpTheWindowForThePlottedSlots) {
  ThreeParts();
  // The caption names what sets the selected slot apart: its legend with a degree unit, its part
  // number, or its legend with volts, according to the plot mode. The literals are split after
  // \xB0 because C is a hex digit and would otherwise be read as part of the escape.
  const struct {
    Integer slots, multi, selected;
    std::string legend, caption;
  } cases[] = {{3, 2, 2, "@ 85\xB0" "C", "Only at @ 85\xB0" "C \xB0" "C"},
               {3, 1, 3, "", "Only save C0805C105K5RAC"},
               {2, 4, 1, "2.5V", "Only at 2.5V VDC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    PieceCount = c.slots;
    MultiPlotMode = c.multi;
    PcSel = c.selected;
    vb::ListBox& legend = frmGraph().lstMult;
    legend.Clear();
    // Every other row holds "x", so a caption taken from the wrong slot shows at once. The list
    // starts at 0, which makes row and slot numbers agree.
    for (Integer i = 0; i <= c.slots; ++i) legend.AddItem(i == c.selected ? c.legend : "x");
    frmAsciiForm& w = Opened();
    EXPECT_TRUE(w.fmeMult.Visible());
    EXPECT_TRUE(w.fmeMult.Enabled());
    EXPECT_EQ(w.optMult(2).Caption(), c.caption);
  }
  // Sequential blocks chosen: the markers are ticked.
  frmAsciiForm& w = ascii();
  w.optMult(0).UserClick();
  // The box is cleared from code because mode 0 locks it against clicks; the next showing must
  // tick it again.
  w.chkHeader(4).SetValue(vb::vbUnchecked);
  frmGraph().mnuExportAscii_Click();
  EXPECT_EQ(w.chkHeader(4).Value(), 1);
  // One slot: no save modes to choose, the markers free.
  PieceCount = 1;
  frmGraph().mnuExportAscii_Click();
  EXPECT_FALSE(w.fmeMult.Visible());
  // Mode 0 was the last one clicked and would lock the markers, but with a single slot the save
  // modes do not apply.
  EXPECT_TRUE(w.chkHeader(4).Enabled());
}

// Later showings keep the window's choices: the stored settings load only once.
TEST_F(ExportWindow, SecondShowingKeepsTheChoicesMade) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  w.optType(3).UserClick();
  w.optMult(1).UserClick();
  w.Hide();
  // These values would select type 0 and, since 8 is 1 << 3, save mode 3, so a second load of the
  // settings would be noticed.
  AsciiFileType = 0;
  AsciiSaveMode = 8;
  frmGraph().KeyDown(nullptr, vb::vbKeyE, vb::vbCtrlMask);  // Ctrl+E
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.optType(3).Value());
  EXPECT_TRUE(w.optMult(1).Value());
}

TEST_F(ExportWindow, AStoredSaveModeOutsideTheFiveChoosesNone) {
  ThreeParts();
  // 3 has two bits set and matches none of the single-bit modes 1, 2, 4, 8 and 16, so no option is
  // selected.
  AsciiSaveMode = 3;
  frmAsciiForm& w = Opened();
  for (Integer k = 0; k <= 4; ++k) EXPECT_FALSE(w.optMult(k).Value()) << k;
  host_.ExpectMsgBox("Choose one of the Multiple Plot Options", vb::vbOK);
  Save("none");
  EXPECT_TRUE(FilesWritten().empty());
  EXPECT_TRUE(w.Visible());
}

TEST_F(ExportWindow, FileNames) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  w.optMult(2).UserClick();
  // The base name is upper-cased while a typed extension keeps its case. The rows depend on their
  // order: "cap3" and "cap4." take the .csv typed for "cap2", a lone trailing dot counting as no
  // extension.
  const struct {
    const char* typed;
    const char* written;  // "" when refused
    const char* message;
  } cases[] = {
      {"  cap1 ", "CAP1.PRN", ""},
      {"cap2.csv", "CAP2.csv", ""},
      {"cap3", "CAP3.csv", ""},  // a typed extension stays until a type is chosen
      {"cap4.", "CAP4.csv", ""},
      {".prn", "", "Cannot start file name with [.] (period or dot). Retry entry."},
      {"", "", "You cannot save the data without a file name."},
      {"sub/cap", "", "A file name cannot hold a slash"},
      {"sub\\cap", "", "A file name cannot hold a slash"},
      {"cap*", "", "a wildcard (* or ?)"},
      {"c?p", "", "a wildcard (* or ?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptying the folder first means the list checked below holds this row's file alone.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    // A successful save has hidden the window, so it is shown again for each row.
    w.Show();
    if (*c.message) host_.ExpectMsgBox(c.message, vb::vbOK);
    Save(c.typed);
    if (*c.written) {
      EXPECT_EQ(FilesWritten(), std::vector<std::string>{c.written});
      EXPECT_FALSE(w.Visible());
      // The name box keeps what was typed, trimmed but not upper-cased and without the extension
      // added.
      EXPECT_EQ(w.txtName.Text(), vb::Trim(c.typed));
    } else {
      EXPECT_TRUE(FilesWritten().empty());
      EXPECT_TRUE(w.Visible());
    }
  }
  // Choosing a type replaces the .csv left over from the typed names.
  w.optType(0).UserClick();
  Save("cap5");
  EXPECT_TRUE(fs::exists(File("CAP5.TXT")));
  // Too long a name: refused and emptied.
  host_.ExpectMsgBox("is too long.", vb::vbOK, "File name error.");
  w.Show();
  Save(std::string(251, 'a'));
  EXPECT_EQ(w.txtName.Text(), "");
  EXPECT_TRUE(w.Visible());
  // Enter in the name box saves.
  w.txtName.SetText("enter");
  w.KeyPress(&w.txtName, vb::vbKeyReturn);
  EXPECT_TRUE(fs::exists(File("ENTER.TXT")));
  EXPECT_FALSE(w.Visible());
  // Closing the window hands the help entry and the help topic back to the graph.
  EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Graph");
  EXPECT_EQ(HelpID, frmGraph().HelpContextID());
}

TEST_F(ExportWindow, TheFolderListsPickTheFolder) {
  ThreeParts();
  frmAsciiForm& w = Opened();
  fs::create_directories(folder_ / "Sub");
  // "Sub" was made after the window opened, so the list has to be read again to show it.
  w.dirDir.Refresh();
  // The folders above the open one, the open one, then "Sub" below it.
  const Integer open = w.dirDir.ListIndex();
  // The row arithmetic that follows is meaningless unless the open folder is the selected row, so
  // the test stops here if it is not.
  ASSERT_EQ(w.dirDir.List(open), folder_.string());
  ASSERT_EQ(w.dirDir.ListCount(), open + 2);
  EXPECT_EQ(w.dirDir.List(open - 1), folder_.parent_path().string());
  // Chosen, the path box shows it; opened, the list shows what lies below it.
  w.dirDir.UserClickItem(open + 1);
  EXPECT_EQ(w.txtPath.Text(), (folder_ / "Sub").string());
  w.dirDir.UserDblClick();
  EXPECT_EQ(w.dirDir.Path(), (folder_ / "Sub").string());
  EXPECT_EQ(w.txtPath.Text(), (folder_ / "Sub").string());
  // Back up by the list: the folder above chosen.
  w.dirDir.UserClickItem(w.dirDir.ListIndex() - 1);
  EXPECT_EQ(w.txtPath.Text(), folder_.string());
  w.dirDir.UserDblClick();
  EXPECT_EQ(w.dirDir.Path(), folder_.string());
  // Or by the folder typed into the path box: Enter there saves into it.
  w.dirDir.SetPath((folder_ / "Sub").string());
  w.txtName.SetText("typed");
  w.txtPath.SetText(folder_.string());
  w.KeyPress(&w.txtPath, vb::vbKeyReturn);
  EXPECT_EQ(w.dirDir.Path(), folder_.string());
  EXPECT_TRUE(fs::exists(File("TYPED.PRN")));
  EXPECT_FALSE(fs::exists(folder_ / "Sub" / "TYPED.PRN"));
  EXPECT_FALSE(w.Visible());
  // A folder that does not exist, or a file in its place, is refused: nothing written, the
  // text left for mending, the list where it was.
  fs::remove(File("TYPED.PRN"));
  { std::ofstream(File("plain")) << "x"; }
  // The last row is the bare name of the same file: it must be recognised as a file, not reported
  // as missing.
  const struct {
    fs::path typed;
    const char* message;
  } refused[] = {{folder_ / "missing", "does not exist"},
                 {File("plain"), "is a file, not a folder"},
                 {"plain", "is a file, not a folder"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed.string());
    w.Show();
    host_.ExpectMsgBox(r.message, vb::vbOK, "Folder not found");
    w.txtPath.SetText(r.typed.string());
    w.KeyPress(&w.txtPath, vb::vbKeyReturn);
    EXPECT_EQ(w.txtPath.Text(), r.typed.string());
    EXPECT_EQ(w.dirDir.Path(), folder_.string());
    EXPECT_TRUE(w.Visible());
    // The name box still holds "typed", so a folder accepted by mistake would leave a TYPED.PRN
    // behind.
    EXPECT_FALSE(fs::exists(File("TYPED.PRN")));
    EXPECT_FALSE(fs::exists(File("plain") / "TYPED.PRN"));
  }
  w.Hide();
  // A stored folder is restored by the first showing.
  vb::UnloadAll();
  // The stored folder is read at the first showing, so it is set after the unload and before the
  // command.
  AsciiDir = (folder_ / "Sub").string();
  frmGraph().mnuExportAscii_Click();
  EXPECT_EQ(ascii().dirDir.Path(), (folder_ / "Sub").string());
  EXPECT_EQ(ascii().txtPath.Text(), (folder_ / "Sub").string());
  // One that is gone leaves the list where it starts.
  vb::UnloadAll();
  AsciiDir = (folder_ / "Gone").string();
  frmGraph().mnuExportAscii_Click();
  // The list's path has no slash at its end while the program's path has one.
  EXPECT_EQ(ascii().dirDir.Path() + "/", vb::App::Path());
}

// The defaults form's "&ASCII Data File Defaults": the window modal without its name box; OK
// stores every control, Cancel keeps what was stored.
TEST_F(ExportWindow, DefaultsEditorStoresOnOkOnly) {
  ThreeParts();
  PtsPerDecade = 100;
  AsciiStepOpt = 4;
  // The handler plays the person while the modal window is up, so it must be registered before the
  // button that opens it, and it has to close the window itself.
  host_.OnModal("frmAscii", [this](vb::Form&) {
    frmAsciiForm& w = ascii();
    EXPECT_FALSE(w.txtName.Visible());
    EXPECT_TRUE(w.optFrq(4).Value());
    w.optEl(12).UserClick();
    w.optEl(15).UserClick();
    w.optMult(1).UserClick();
    w.optDelim(3).UserClick();
    w.txtLen.UserSetText("20");
    w.optType(2).UserClick();
    w.chkHeader(0).UserClick();
    w.cmdOk.UserClick();
  });
  // Setting a command button's value to true presses it.
  frmDef().cmdAscii.SetValue(true);
  EXPECT_FALSE(ascii().Visible());
  EXPECT_TRUE(ascii().txtName.Visible());
  // Added to the default 295 are 4096 for box 12 and 32768 for box 15, which make 37159. Bit 15
  // does not fit a signed 16-bit number, so the mask needs the wider type.
  EXPECT_EQ(AsciiElemBits, 295 | (1 << 12) | (1 << 15));
  EXPECT_EQ(AsciiSaveMode, 2);
  EXPECT_EQ(AsciiDelimOpt, 3);
  EXPECT_EQ(AsciiFieldLen, 20);
  EXPECT_EQ(AsciiFileType, 2);
  // Clearing header 0 takes 1 from the default 31.
  EXPECT_EQ(AsciiHeaderBits, 30);
  EXPECT_EQ(AsciiStepOpt, 4);
  EXPECT_EQ(AsciiDir, ascii().dirDir.Path());

  // Boxes 11 to 15 come back from the stored mask too.
  vb::UnloadAll();
  host_.OnModal("frmAscii", [this](vb::Form&) {
    EXPECT_EQ(TickedElements(), (std::set<Integer>{0, 1, 2, 5, 8, 12, 15}));
    frmAsciiForm& w = ascii();
    w.optEl(0).UserClick();
    w.optMult(3).UserClick();
    w.optDelim(0).UserClick();
    w.txtLen.UserSetText("30");
    w.AsciiCancel.UserClick();
  });
  // Separator and length changes can reach the shared settings while they are being made, so
  // Cancel has to put the old values back as well as skip the storing. The checks below cover both
  // the settings and the controls.
  frmDef().cmdAscii.SetValue(true);
  EXPECT_EQ(AsciiElemBits, 295 | (1 << 12) | (1 << 15));
  EXPECT_EQ(AsciiSaveMode, 2);
  EXPECT_EQ(AsciiDelimOpt, 3);
  EXPECT_EQ(AsciiFieldLen, 20);
  EXPECT_EQ(AsciiDelim.str(), "\xFE");
  EXPECT_EQ(AsciiStepOpt, 4);
  EXPECT_TRUE(ascii().optMult(1).Value()) << "the controls show the stored settings again";
  EXPECT_EQ(ascii().optEl(0).Value(), 1);

  // The close box is Cancel too.
  host_.OnModal("frmAscii", [this](vb::Form&) {
    // This click would be stored as 16 if closing the window counted as OK.
    ascii().optMult(4).UserClick();
    ascii().UserClose();
  });
  frmDef().cmdAscii.SetValue(true);
  EXPECT_EQ(AsciiSaveMode, 2);
  EXPECT_FALSE(ascii().Visible());
}

// The stored folder is the one "File Path" shows when OK closes the defaults editor: chosen in
// the folder list, or typed; a typed folder that does not exist is refused, and Cancel keeps
// what was stored.
TEST_F(ExportWindow, TheDefaultsEditorStoresTheFolderThePathBoxShows) {
  ThreeParts();
  fs::create_directories(folder_ / "Sub" / "Deeper");
  // Clicks the row whose text is the folder. If no row matches, nothing is clicked and the check
  // on the path box reports it.
  const auto choose = [this](const fs::path& folder) {
    frmAsciiForm& w = ascii();
    for (Integer i = 0; i < w.dirDir.ListCount(); ++i) {
      if (w.dirDir.List(i) == folder.string()) w.dirDir.UserClickItem(i);
    }
    EXPECT_EQ(w.txtPath.Text(), folder.string());
  };
  host_.OnModal("frmAscii", [&](vb::Form&) {
    // The list is moved to the parent first, because a folder can be picked only while its row is
    // showing.
    ascii().dirDir.SetPath(folder_.string());
    choose(folder_ / "Sub");
    ascii().cmdOk.UserClick();
  });
  frmDef().cmdAscii.SetValue(true);
  EXPECT_EQ(AsciiDir, (folder_ / "Sub").string()) << "chosen, not opened";

  host_.OnModal("frmAscii", [&](vb::Form&) {
    ascii().txtPath.UserSetText((folder_ / "Sub" / "Deeper").string());
    ascii().cmdOk.UserClick();
  });
  frmDef().cmdAscii.SetValue(true);
  EXPECT_EQ(AsciiDir, (folder_ / "Sub" / "Deeper").string());

  host_.OnModal("frmAscii", [&](vb::Form&) {
    host_.ExpectMsgBox("does not exist", vb::vbOK, "Folder not found");
    ascii().txtPath.UserSetText((folder_ / "Gone").string());
    ascii().cmdOk.UserClick();
    EXPECT_TRUE(ascii().Visible()) << "refused, the editor stays";
    // The refused OK leaves the modal window open, so Cancel is needed to end it; the folder
    // stored by the previous round must survive both.
    ascii().AsciiCancel.UserClick();
  });
  frmDef().cmdAscii.SetValue(true);
  EXPECT_EQ(AsciiDir, (folder_ / "Sub" / "Deeper").string());
}

}  // namespace
}  // namespace lunor::exporttest
