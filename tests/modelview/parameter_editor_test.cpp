// The parameter editor: its layout per family, the edit pass that reads the boxes back into the
// slot, and OK.
#include <string>
#include <vector>

#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "modelview_fixture.h"
#include "platform/vb/App.h"
#include "platform/vb/Format.h"

namespace lunor::testing {
namespace {

class ParameterEditorTest : public ModelViewTest {
protected:
  // The graph opened with these parts, as a command line of part numbers opens it.
  void Open(const std::vector<std::string>& parts) {
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine(parts);
    StartUp();
    ASSERT_TRUE(frmGraph().Visible());
  }

  // A person types into box i and leaves it.
  static void Type(vb::TextBox& box, const std::string& text) {
    box.SetText(text);
    box.SetFocus();
    frmParm().cmdOk.SetFocus();
  }

  static frmParmForm& P() { return frmParm(); }
};

TEST_F(ParameterEditorTest, EachFamilyHasItsLayout) {
  Open({"W610C475M016AT", "C0805C104K5RAC", "ZEJ5.7_102J50"});
  struct Case {
    vb::Integer slot;
    std::vector<int> shown, hidden;
    const char* row8;
    const char* caption8;
    const char* caption13;
  };
  const Case cases[] = {
      {1, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 13}, {5, 11, 12, 14}, "4.7",
       "&I - Capacitance (\xB5" "F)", "&N - RC-Ladder Steps (3, 5 or 9)"},
      {2, {0, 4, 5, 7, 8, 9, 10, 12}, {1, 2, 3, 6, 11, 13, 14}, "100,000.0",
       "&I - Capacitance (pF)", nullptr},
      {3, {0, 4, 5, 7, 8, 9, 10, 11, 13}, {1, 2, 3, 6, 12, 14}, "1,000.0",
       "&I - Capacitance (pF)", "&N - ESR Resonance Width Factor"},
      {1, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 13}, {5, 11, 12, 14}, "4.7",
       "&I - Capacitance (\xB5" "F)", "&N - RC-Ladder Steps (3, 5 or 9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    PcSel = Pc = c.slot;
    ShowParameters();
    EXPECT_TRUE(P().Visible());
    for (int i : c.shown) EXPECT_TRUE(P().txtParm(i).Visible()) << "row " << i;
    for (int i : c.hidden) EXPECT_FALSE(P().txtParm(i).Visible()) << "row " << i;
    EXPECT_EQ(P().txtParm(8).Text(), c.row8);
    EXPECT_EQ(P().lblParm(8).Caption(), c.caption8);
    if (c.caption13) { EXPECT_EQ(P().lblParm(13).Caption(), c.caption13); }
    EXPECT_EQ(P().lblMult.Visible(), c.slot == 1);
    EXPECT_EQ(P().txtParm(7).Text(), PN(c.slot));
  }
  // A leaded ceramic part shows its lead resistance in row 11.
  PcSel = Pc = 2;
  PN(2) = "Q9CN105224JA";
  LeadESR(2) = 0.0015f;
  ShowParameters();
  EXPECT_TRUE(P().txtParm(11).Visible());
  EXPECT_EQ(P().lblParm(11).Caption(), "&L - Leadframe ESR");
  EXPECT_EQ(P().txtParm(11).Text(), "0.0015");
  EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Parameters");
  EXPECT_FALSE(Loading);
}

TEST_F(ParameterEditorTest, DeveloperModeNamesTheSeedWorkbook) {
  Open({"C0805C104K5RAC", "W610C475M016AT"});
  PcSel = Pc = 1;
  const std::string before = P().cmdExcel.Caption();
  ShowParameters();
  EXPECT_EQ(P().cmdExcel.Caption(), before) << "not touched outside developer mode";
  EXPECT_FALSE(P().txtParm(14).Visible());
  DevMode = vb::True;
  ShowParameters();
  EXPECT_EQ(P().cmdExcel.Caption(), "");  // no seed workbook in the folder
  EXPECT_TRUE(P().txtParm(14).Visible());
  EXPECT_EQ(P().txtParm(14).Text(), std::to_string(MaxTemp(1)));
  vb::WriteAllText(vb::OutputPath(appPath_ + "Spice_Seed_MLC.xlsx"), "not read here");
  ShowParameters();
  EXPECT_EQ(P().cmdExcel.Caption(), "Save to Spice_Seed_MLC.xlsx");
  EXPECT_FALSE(P().cmdExcel.Visible()) << "the slot is not edited";
  PcSel = Pc = 2;
  ShowParameters();
  EXPECT_EQ(P().cmdExcel.Caption(), "") << "the tantalum workbook is not there";
  Loading = vb::True;
  ShowParameters();
  EXPECT_TRUE(Loading) << "left set as it was found";
}

TEST_F(ParameterEditorTest, MultipliersFillOneBoxPerStage) {
  Open({"W610C475M016AT"});
  NumRC(1) = 3;
  RCMult(1, 0) = 0;
  RCMult(1, 1) = 2.5f;
  RCMult(1, 2) = 0;
  P().TurnOnRC_Steps(1);
  EXPECT_EQ(P().txtMul(0).Text(), "1");
  EXPECT_EQ(P().txtMul(1).Text(), "2.5");
  EXPECT_EQ(P().txtMul(2).Text(), "1");
  EXPECT_EQ(RCMult(1, 0), 1.0f);
  for (vb::Integer k = 0; k <= 8; ++k) EXPECT_EQ(P().txtMul(k).Visible(), k < 3) << k;
}

TEST_F(ParameterEditorTest, EditPassComparesWithTheSeedAsTheBoxesShowIt) {
  Open({"W610C475M016AT", "C0805C104K5RAC"});
  PcSel = Pc = 1;
  ShowParameters();
  // A node is compared with its seed as the box shows both: 2.6 differs from a seed shown
  // "2.50"; 2.5 does not, however it is typed.
  SeedFreqNodeLo(1) = 2.5f;
  Type(P().txtParm(1), "2.6");
  EXPECT_TRUE(P().ParmEditBits & 2);
  EXPECT_TRUE(ParmModMask & SlotBit(1));
  for (const char* same : {"2.5", "2.50", "2.500"}) {
    Type(P().txtParm(1), same);
    EXPECT_FALSE(P().ParmEditBits & 2) << same;
  }
  // An electrolytic capacitance is typed in µF.
  Type(P().txtParm(8), "10");
  EXPECT_EQ(CapPF(1), 1e7f);
  EXPECT_EQ(P().txtParm(8).Text(), "10");
  host_.ExpectMsgBox("The box \"I - Capacitance (\xB5" "F)\" takes a number from 1E-08 to "
                     "1E+07 \xB5" "F, not [ten].",
                     vb::vbOK, "Reverting to Previous");
  Type(P().txtParm(8), "ten");
  EXPECT_EQ(P().txtParm(8).Text(), "10.0");
  EXPECT_EQ(CapPF(1), 1e7f);
  // The stage count takes 3, 5 or 9 only.
  Type(P().txtParm(13), "5");
  EXPECT_EQ(NumRC(1), 5);
  for (vb::Integer k = 0; k <= 8; ++k) EXPECT_EQ(P().txtMul(k).Visible(), k < 5) << k;
  for (const char* bad : {"4", "05", "5 "}) {
    host_.ExpectMsgBox(std::string("\"N - RC-Ladder Steps (3, 5 or 9)\" takes 3, 5 or 9, not [") +
                           bad + "].",
                       vb::vbOK, "Reverting to Previous");
    Type(P().txtParm(13), bad);
    EXPECT_EQ(NumRC(1), 5) << bad;
    EXPECT_EQ(P().txtParm(13).Text(), "5") << bad;
  }

  // A ceramic rating: the limit and the -20 % voltage follow, and come back with it.
  PcSel = Pc = 2;
  ShowParameters();
  const float capV20 = CapV20(2);
  Type(P().txtParm(9), "100");
  EXPECT_EQ(VoltLimit(2), 100.0f);
  EXPECT_FLOAT_EQ(CapV20(2), capV20 * 2);
  EXPECT_TRUE(P().ParmEditBits & 512);
  Type(P().txtParm(9), "50");
  EXPECT_EQ(VoltLimit(2), 50.0f);
  EXPECT_EQ(CapV20(2), capV20);
}

// The edited mark says whether the part's values differ from its own as the boxes show them: the
// seed's value typed in another form is no edit, and the mark a pass gives stays when the editor
// is opened again (its boxes refilled in their pictures) and left by OK with nothing typed.
TEST_F(ParameterEditorTest, TheEditedMarkStaysWhatTheValuesAreWhenTheBoxesAreRefilled) {
  Open({"W610C475M016AT", "ZEJ5.7_102J50"});
  struct Case {
    const char* what;
    vb::Integer slot;
    int box;
    float (*seed)(vb::Integer);  // the seed as the box holds it
    long bit;
  };
  const Case cases[] = {
      {"low node", 1, 1, [](vb::Integer p) { return static_cast<float>(SeedFreqNodeLo(p)); }, 2},
      {"high node", 1, 2, [](vb::Integer p) { return static_cast<float>(SeedFreqNodeHi(p)); }, 4},
      {"electrolytic ESL", 1, 4, [](vb::Integer p) { return static_cast<float>(SeedESL(p)); }, 16},
      {"capacitance in uF", 1, 8, [](vb::Integer p) { return static_cast<float>(SeedCapPF(p) / 1e6); }, 256},
      {"film ESL", 2, 4, [](vb::Integer p) { return static_cast<float>(SeedESL(p)); }, 16},
      {"film resonance width", 2, 13, [](vb::Integer p) { return static_cast<float>(SeedFreqNodeLo(p)); }, 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float seed = c.seed(c.slot);
    // The seed's own value in a form no box shows ("3.0000" where the box shows "3.000"), then
    // a value that differs in what the box shows.
    const std::string same = vb::Format(seed, "0.0000");
    const std::string other = vb::Format(seed * 1.5 + 0.5, "0.0000");
    for (const auto& [typed, edited] : {std::pair{same, false}, std::pair{other, true}, std::pair{same, false}}) {
      SCOPED_TRACE(typed);
      PcSel = Pc = c.slot;
      ShowParameters();
      Type(P().txtParm(c.box), typed);
      EXPECT_EQ((P().ParmEditBits & c.bit) != 0, edited);
      EXPECT_EQ((ParmModMask & SlotBit(c.slot)) != 0, edited);
      P().cmdOk.SetValue(true);
      ASSERT_FALSE(P().Visible());
      // Opened again: the box shows the value in its picture; OK with nothing typed.
      ShowParameters();
      EXPECT_NE(P().txtParm(c.box).Text(), typed);
      P().cmdOk.SetValue(true);
      EXPECT_EQ((ParmModMask & SlotBit(c.slot)) != 0, edited) << "after the editor was opened again";
    }
  }
}

TEST_F(ParameterEditorTest, ARefusedRlBoxStopsThePassAndKeepsTheWindowOpen) {
  Open({"C0805C102J5GAC"});  // a C0G chip with its RL network
  ASSERT_TRUE(UseRL(1));
  ShowParameters();
  ASSERT_TRUE(P().txtIntel(0).Visible());
  const float esl2 = ESL2(1), esr = MinESR(1);
  P().txtParm(0).SetText("0.5");
  P().txtIntel(0).SetText("-1");
  host_.ExpectMsgBox("You cannot quit with negative numbers in ESL2 entry.", vb::vbOK,
                     "Reverting to Previous");
  P().cmdOk.SetValue(true);
  EXPECT_TRUE(P().Visible()) << "OK does not close the window over a refused box";
  EXPECT_EQ(P().txtIntel(0).Text(), vb::CStr(esl2));
  EXPECT_EQ(MinESR(1), esr) << "later boxes are not applied";
  EXPECT_FALSE(Loading);
  host_.ExpectMsgBox("non-numberic entry in R1 entry", vb::vbOK, "Reverting to Previous");
  P().txtIntel(2).SetText("x");
  P().cmdOk.SetValue(true);
  EXPECT_TRUE(P().Visible());
}

TEST_F(ParameterEditorTest, OkRecalculatesAndRedrawsTheGraph) {
  Open({"C0805C104K5RAC"});
  ShowParameters();
  const float z = ZMag(1, LastPt);
  Type(P().txtParm(4), "2");  // four times the inductance
  P().cmdOk.SetValue(true);
  EXPECT_FALSE(P().Visible());
  EXPECT_EQ(ESL(1), 2.0f);
  EXPECT_GT(ZMag(1, LastPt), 2 * z) << "recalculated";
  // Esc does what OK does.
  ShowParameters();
  vb::Integer esc = 27;
  P().KeyPress(nullptr, esc);
  EXPECT_FALSE(P().Visible());
}

// When the curves cannot be calculated with the edited values (here a power rise the model
// refuses stands in for any value it cannot take), the part keeps the values its curves were
// drawn with: the slot, the edited-parameters mark and the boxes show them again, and the
// editor stays open.
TEST_F(ParameterEditorTest, CurvesNotCalculatedLeaveThePartAsItWasDrawn) {
  Open({"C0805C104K5RAC"});
  const float esl = ESL(1), z = ZMag(1, LastPt);
  ShowParameters();
  Type(P().txtParm(4), "2");
  ASSERT_EQ(ESL(1), 2.0f);
  ASSERT_NE(ParmModMask, 0);
  const vb::Single rise = TRise;
  TRise = 0;
  host_.ExpectMsgBox("The curves were not calculated.", vb::vbOK, "Invalid Part Data!");
  P().cmdOk.SetValue(true);
  TRise = rise;
  EXPECT_EQ(ESL(1), esl);
  EXPECT_EQ(ParmModMask, 0);
  EXPECT_EQ(ZMag(1, LastPt), z) << "the curves as they were";
  EXPECT_TRUE(P().Visible());
  EXPECT_EQ(P().txtParm(4).Text(), vb::Format(esl, "#0.000"));
  // OK now uses the part as it was.
  P().cmdOk.SetValue(true);
  EXPECT_FALSE(P().Visible());
  EXPECT_EQ(ESL(1), esl);
  EXPECT_EQ(ZMag(1, LastPt), z);
}

// A box nobody typed into keeps its value at full precision, whatever its picture shows:
// each family's boxes given values with more digits than they show, every box left, OK.
TEST_F(ParameterEditorTest, LeavingABoxWithoutTypingKeepsItsValueWhole) {
  Open({"C0805C104K5RAC", "W610C106M016AT", "ZEJ5.7_102J50"});
  struct Field {
    const char* name;
    vb::Single& (*field)(vb::Integer slot);
    vb::Single value;
  };
  const struct {
    vb::Integer slot;
    std::vector<Field> fields;
  } cases[] = {
      {1,
       {{"ESL", [](vb::Integer s) -> vb::Single& { return ESL(s); }, 0.45678f},
        {"CTT", [](vb::Integer s) -> vb::Single& { return CTT(s); }, 123.45678f},
        {"capacitance", [](vb::Integer s) -> vb::Single& { return CapPF(s); }, 100000.04f},
        {"minimum ESR", [](vb::Integer s) -> vb::Single& { return MinESR(s); }, 0.012345678f}}},
      {2,
       {{"low node", [](vb::Integer s) -> vb::Single& { return FreqNodeLo(s); }, 3.51841f},
        {"high node", [](vb::Integer s) -> vb::Single& { return FreqNodeHi(s); }, 5.98765f},
        {"case power", [](vb::Integer s) -> vb::Single& { return CasePower(s); }, 0.123456f},
        {"series R", [](vb::Integer s) -> vb::Single& { return SeriesR(s); }, 0.0597123f},
        {"capacitance", [](vb::Integer s) -> vb::Single& { return CapPF(s); }, 10012345.0f}}},
      {3,
       {{"dip width", [](vb::Integer s) -> vb::Single& { return FreqNodeLo(s); }, 1.23456f},
        {"ESL", [](vb::Integer s) -> vb::Single& { return ESL(s); }, 7.65432f}}},
  };
  for (const auto& c : cases) {
    PcSel = Pc = c.slot;
    for (const Field& f : c.fields) f.field(c.slot) = f.value;
    ShowParameters();
    for (vb::Integer i = 0; i <= 14; ++i) {
      if (P().txtParm(i).Visible()) P().txtParm(i).SetFocus();
    }
    P().cmdOk.SetFocus();
    P().cmdOk.SetValue(true);
    EXPECT_FALSE(P().Visible());
    for (const Field& f : c.fields) {
      EXPECT_EQ(f.field(c.slot), f.value) << "slot " << c.slot << " " << f.name;
    }
  }
}

TEST_F(ParameterEditorTest, WorkbookButtonFollowsThePartTypeInDeveloperMode) {
  Open({"C0805C104K5RAC"});
  DevMode = vb::True;
  ShowParameters();
  Type(P().txtParm(0), "0.02");
  EXPECT_FALSE(P().cmdExcel.Visible()) << "a numeric change only";
  Type(P().txtParm(7), "C0805C104K5RAC1");
  EXPECT_TRUE(P().cmdExcel.Visible());
  EXPECT_EQ(PN(1), "C0805C104K5RAC1");
}

TEST_F(ParameterEditorTest, EveryTemperatureSharesTheEdits) {
  Open({"C0805C104K5RAC"});
  // The same part at a second temperature, as the multiple-plot dialog adds it.
  PieceCount = 2;
  CopyPieceData(2, 1);
  PN(2) = PN(1) + "[3]";  // three pieces in parallel at 85 degC
  PcMultiple(2) = 3;
  TempC(2) = 85;
  MultiPlotMode = kMultiTemps;
  ShowParameters();
  const std::string seed = P().txtParm(4).Text();
  Type(P().txtParm(4), "0.9");
  EXPECT_EQ(ESL(2), 0.9f);
  // Each temperature keeps its own count, and the name that says it.
  EXPECT_EQ(PN(2), PN(1) + "[3]");
  EXPECT_EQ(PcMultiple(2), 3);
  // Every temperature holds the edit, and each is marked edited: deleting the one selected
  // leaves the other marked.
  EXPECT_EQ(ParmModMask, SlotBit(1) | SlotBit(2));
  // Back at the catalogue's value, no temperature is edited.
  Type(P().txtParm(4), seed);
  EXPECT_EQ(ParmModMask, 0);
}

TEST_F(ParameterEditorTest, OnePartOfSeveralIsMarkedEditedAlone) {
  Open({"C0805C104K5RAC", "C0805C103K5RAC"});
  PcSel = Pc = 2;
  ShowParameters();
  Type(P().txtParm(4), "0.9");
  EXPECT_EQ(ParmModMask, SlotBit(2));
  EXPECT_NE(ESL(1), 0.9f);
}

}  // namespace
}  // namespace lunor::testing
