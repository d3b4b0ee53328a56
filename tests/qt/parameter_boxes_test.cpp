// The boxes of Change Parameters (Ctrl+J) as a person meets them. Leaving a box without typing
// changes nothing, whatever the few digits it shows: OK after every box was clicked and left
// gives the same part, the same curves and no mark of edited parameters, for a part of each
// family. A typed value the part cannot have is refused as the box is left, naming the box and
// what it takes, and never reaches the slot, the read-out or a netlist written afterwards; a
// number followed by a unit is taken where the box allows one.
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "platform/vb/Format.h"
#include "road_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmParm;

// Everything of a slot a calculation reads or writes, and the slot's curves: what "the part and
// its curves" are, compared exactly.
struct SlotPicture {
  std::vector<double> values;
  std::vector<std::string> texts;
  bool operator==(const SlotPicture&) const = default;
};

SlotPicture PictureOf(vb::Integer s) {
  using namespace lunor;
  SlotPicture p;
  for (const vb::Single v :
       {CapPF(s), AuxCapPF(s), RatedV(s), VoltLimit(s), BiasV(s), CTT(s), ESL(s), ESL2(s),
        ESL3(s), RL1(s), RL2(s), MinESR(s), LeadESR(s), FreqNodeLo(s), FreqNodeHi(s),
        SeriesR(s), LeakR(s), CapV20(s), CasePower(s), ExtL(s), ExtR(s), PwrAllowed(s),
        TRiseAllowed(s)}) {
    p.values.push_back(v);
  }
  for (const vb::Integer v : {NumRC(s), MaxTemp(s), TempC(s), UseRL(s)}) p.values.push_back(v);
  for (long k = 0; k <= 9; ++k) p.values.push_back(RCMult(s, k));
  for (const CurveArray* curve : {&ZMag, &EsrCurve, &XCurve, &CMeasCurve, &CActCurve,
                                  &LMeasCurve, &LActCurve, &ImaxCurve, &VmaxCurve}) {
    for (vb::Integer i = 0; i <= LastPt; ++i) p.values.push_back((*curve)(s, i));
  }
  p.texts = {PN(s), RCMultList(s), CapType(s).str()};
  return p;
}

class QtParameterBoxesTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    Accept();
  }

  static bool EditorReady() { return NoBox() && HasKeyboard(frmParm()); }
  static bool GraphReady() { return NoBox() && !OnScreen(frmParm()) && HasKeyboard(frmGraph()); }

  // Ctrl+J on the graph.
  static void OpenEditor() {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_J, Qt::ControlModifier);
  }

  // The boxes a person sees in the editor, top to bottom as the window lays them out.
  static std::vector<vb::TextBox*> ShownBoxes() {
    lunor::frmParmForm& f = frmParm();
    std::vector<vb::TextBox*> boxes;
    for (vb::Integer i = 0; i <= 14; ++i) {
      if (f.txtParm(i).Visible()) boxes.push_back(&f.txtParm(i));
    }
    for (vb::Integer k = 0; k <= 3; ++k) {
      if (f.txtIntel(k).Visible()) boxes.push_back(&f.txtIntel(k));
    }
    for (vb::Integer k = 0; k <= 8; ++k) {
      if (f.txtMul(k).Visible()) boxes.push_back(&f.txtMul(k));
    }
    return boxes;
  }

  // Into a box where it is on screen: a click, its whole text typed over, then Tab.
  static void EnterInto(vb::TextBox& box, const QString& text) {
    auto* edit = WidgetOf<QLineEdit>(box);
    ASSERT_NE(edit, nullptr) << box.Name();
    ClickAt(edit, edit->rect().center());
    edit->selectAll();
    TypeText(text);
    Type(Qt::Key_Tab);
  }
};

// A part of each family plotted together (a ceramic chip, a C0G chip with its RL network, a
// tantalum part whose series resistance and minimum ESR have more digits than their boxes show,
// an aluminium part and a film part); each in turn chosen in the legend, its editor opened,
// every box clicked and left, and OK pressed.
TEST_F(QtParameterBoxesTest, LeavingEveryBoxWithoutTypingChangesNothing) {
  const std::vector<std::string> parts = {"C0805C104K5RAC", "C0805C102J5GAC", "W610C106M016AT",
                                          "W610A476M004AT", "J356V476M2R5ZT", "ZEJ5.7_102J50"};
  vb::App::SetCommandLine(parts);
  auto before = std::make_shared<std::vector<SlotPicture>>();
  auto readOut = std::make_shared<std::vector<std::string>>();
  const auto all = [] {
    std::vector<SlotPicture> out;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) out.push_back(PictureOf(s));
    return out;
  };
  const auto readOutNow = [] {
    const lunor::frmGraphForm& g = frmGraph();
    return std::vector<std::string>{g.y1mon.Caption(), g.y2mon.Caption(), g.y3mon.Caption(),
                                    g.y4mon.Caption(), g.y5mon.Caption()};
  };
  Person person;
  person.Then("the parts plotted", GraphReady, [&, all] {
    ASSERT_EQ(lunor::PieceCount, static_cast<vb::Integer>(parts.size()));
    *before = all();
  });
  for (vb::Integer slot = 1; slot <= static_cast<vb::Integer>(parts.size()); ++slot) {
    const std::string which = parts[slot - 1];
    person.Then(which + ": chosen in the legend", GraphReady, [slot, readOut, readOutNow] {
      ClickEntry(frmGraph().lstMult, slot);
      ASSERT_EQ(lunor::PcSel, slot);
      *readOut = readOutNow();
      OpenEditor();
    });
    person.Then(which + ": every box left", EditorReady, [which] {
      SCOPED_TRACE(which);
      EXPECT_EQ(frmParm().txtParm(7).Text(), lunor::PN(lunor::PcSel));
      for (vb::TextBox* box : ShownBoxes()) Click(*box);
      Type(Qt::Key_Tab);
      Click(frmParm().cmdOk);
    });
    person.Then(which + ": editor closed", GraphReady, [which, before, all, readOut,
                                                         readOutNow] {
      SCOPED_TRACE(which);
      const std::vector<SlotPicture> after = all();
      ASSERT_EQ(after.size(), before->size());
      for (std::size_t s = 0; s < after.size(); ++s) {
        EXPECT_TRUE(after[s] == (*before)[s]) << "slot " << s + 1 << " changed";
      }
      EXPECT_EQ(lunor::ParmModMask, 0);
      EXPECT_FALSE(WidgetOf(frmGraph().shpChanged)->isVisible());
      EXPECT_EQ(readOutNow(), *readOut);
    });
  }
  person.Then("graph to close", GraphReady, [] { ViewOf(frmGraph()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// An ESL of -5 nH typed into the tantalum part of two: refused as its box is left, naming the
// box and its range, and the box shows the ESL in use again; OK closes the editor with no
// complaint about the part, the read-out shows the ESL it showed before, no mark of edited
// parameters shows, and the netlist Output List writes is the one it wrote before the edit.
TEST_F(QtParameterBoxesTest, ANegativeEslIsRefusedAndReachesNoReadOutOrFile) {
  vb::App::SetCommandLine({"C0805C104K5RAC", "W610C106M016AT"});
  const std::string written = appPath_ + "W610C106M016AT.CKT";
  const std::string first = appPath_ + "first.CKT";
  auto esl = std::make_shared<float>(0);
  auto readOut = std::make_shared<std::string>();
  Person person;
  // The netlist before any edit: Ctrl+D, Output List, Save List.
  const auto saveNetList = [&person](const std::string& stage) {
    person.Then(stage + ": model window", [] { return OnScreen(lunor::frmModel()); },
                [] { Click(lunor::frmModel().cmdList); });
    person.Then(stage + ": save dialog", [] { return OnScreen(lunor::frmSaveList()); }, [] {
      lunor::frmSaveListForm& s = lunor::frmSaveList();
      Click(s.optConf(lunor::frmSaveListForm::kNetListEnds));
      Click(s.cmdSave);
    });
  };
  person.Then("the tantalum part chosen", GraphReady, [esl, readOut] {
    ClickEntry(frmGraph().lstMult, 2);
    ASSERT_EQ(lunor::PcSel, 2);
    *esl = lunor::ESL(2);
    *readOut = frmGraph().y5mon.Caption();
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_D, Qt::ControlModifier);
  });
  saveNetList("before");
  person.Then("first netlist written", GraphReady, [written, first] {
    ASSERT_TRUE(std::filesystem::exists(written));
    std::filesystem::rename(written, first);
    OpenEditor();
  });
  person.Then("editor", EditorReady, [] { EnterInto(frmParm().txtParm(4), "-5"); });
  person.Then("the refusal", [] { return OpenBox() != nullptr; }, [] {
    const std::string text = OpenBox()->text().toStdString();
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Reverting to Previous");
    EXPECT_NE(text.find("\"F - Esl (nH)\""), std::string::npos) << text;
    EXPECT_NE(text.find("from 0.001 to 1000"), std::string::npos) << text;
    EXPECT_NE(text.find("[-5]"), std::string::npos) << text;
    Answer(QMessageBox::Ok);
  });
  person.Then("the box again", EditorReady, [esl] {
    EXPECT_EQ(lunor::ESL(2), *esl);
    EXPECT_EQ(frmParm().txtParm(4).Text(), vb::Format(*esl, "#0.000"));
    Click(frmParm().cmdOk);
  });
  person.Then("editor closed", GraphReady, [esl, readOut] {
    EXPECT_EQ(lunor::ESL(2), *esl);
    EXPECT_EQ(lunor::ParmModMask, 0);
    EXPECT_FALSE(WidgetOf(frmGraph().shpChanged)->isVisible());
    EXPECT_EQ(frmGraph().y5mon.Caption(), *readOut);
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_D, Qt::ControlModifier);
  });
  saveNetList("after");
  person.Then("second netlist written", GraphReady, [written, first] {
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(vb::ReadAllText(written), vb::ReadAllText(first));
    EXPECT_EQ(vb::ReadAllText(written).find("-5"), std::string::npos);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// What a box of the editor does with a text typed into it and left: takes a number (the field
// then holds `taken` once OK has applied it), or refuses it with a message holding `says`.
struct BoxCase {
  const char* name;
  const char* part;
  std::function<void()> prepare;  // the slot as the case needs it, before Ctrl+J
  vb::TextBox& (*box)();
  const char* typed;
  const char* says;                // nullptr: taken
  std::function<float()> field;
  float taken;                     // the field's value after OK, when taken
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

vb::TextBox& Esl() { return frmParm().txtParm(4); }
vb::TextBox& LeadBox() { return frmParm().txtParm(11); }
vb::TextBox& LadderSteps() { return frmParm().txtParm(13); }
vb::TextBox& FilmWidth() { return frmParm().txtParm(13); }
vb::TextBox& FirstMultiplier() { return frmParm().txtMul(0); }
vb::TextBox& Esl2() { return frmParm().txtIntel(0); }

// A ceramic chip with a leadframe, as a leaded part is loaded with one.
void Leaded() {
  lunor::PN(1) = lunor::SeedPN(1) = "Q9CN105224JA";
  lunor::LeadESR(1) = lunor::SeedLeadESR(1) = 0.0015f;
}

const BoxCase kBoxCases[] = {
    {"EslDecimalComma", "C0805C104K5RAC", {}, Esl, "2,5", "takes a number from 0.001 to 1000",
     [] { return lunor::ESL(1); }, 0},
    {"EslLetters", "C0805C104K5RAC", {}, Esl, "abc", "\"F - Esl (nH)\" takes a number",
     [] { return lunor::ESL(1); }, 0},
    {"EslTooLarge", "C0805C104K5RAC", {}, Esl, "1e400", "from 0.001 to 1000, not [1e400]",
     [] { return lunor::ESL(1); }, 0},
    {"EslZero", "C0805C104K5RAC", {}, Esl, "0", "from 0.001 to 1000, not [0]",
     [] { return lunor::ESL(1); }, 0},
    {"EslTaken", "C0805C104K5RAC", {}, Esl, "0.75", nullptr, [] { return lunor::ESL(1); },
     0.75f},
    {"LeadResistanceWithItsUnit", "C0805C104K5RAC", Leaded, LeadBox, "0.05 ohm", nullptr,
     [] { return lunor::LeadESR(1); }, 0.05f},
    {"LeadResistanceWithoutANumber", "C0805C104K5RAC", Leaded, LeadBox, "abc",
     "takes a number from 0 to 1000 ohms (a unit may follow it), not [abc]",
     [] { return lunor::LeadESR(1); }, 0.0015f},
    {"LeadResistanceDecimalComma", "C0805C104K5RAC", Leaded, LeadBox, "0,05 ohm",
     "(a unit may follow it), not [0,05 ohm]", [] { return lunor::LeadESR(1); }, 0.0015f},
    {"MultiplierWithItsUnit", "W610C106M016AT", {}, FirstMultiplier, "2x", nullptr,
     [] { return lunor::RCMult(1, 0); }, 2},
    {"MultiplierWithoutANumber", "W610C106M016AT", {}, FirstMultiplier, "x",
     "\"ESR multiplier 1st from the right\" takes a number from 0.001 to 10000",
     [] { return lunor::RCMult(1, 0); }, 0},
    {"LadderStepsOfNoLadder", "W610C106M016AT", {}, LadderSteps, "4",
     "\"N - RC-Ladder Steps (3, 5 or 9)\" takes 3, 5 or 9, not [4]",
     [] { return static_cast<float>(lunor::NumRC(1)); }, 0},
    {"NetworkInductanceNotANumber", "C0805C102J5GAC", {}, Esl2, "2,5",
     "You cannot quit with non-numberic entry in ESL2 entry.", [] { return lunor::ESL2(1); },
     0},
    {"NetworkInductanceTooLarge", "C0805C102J5GAC", {}, Esl2, "2000",
     "\"ESL2(xESL)\" takes a number from 0 to 1000", [] { return lunor::ESL2(1); }, 0},
    {"FilmDipWidthTooWide", "ZEJ5.7_102J50", {}, FilmWidth, "20",
     "\"N - ESR Resonance Width Factor\" takes a number from 0.01 to 10",
     [] { return lunor::FreqNodeLo(1); }, 0},
};

class QtParameterBoxCaseTest : public QtParameterBoxesTest,
                               public ::testing::WithParamInterface<BoxCase> {};

TEST_P(QtParameterBoxCaseTest, TheBoxSaysWhatItTakes) {
  const BoxCase c = GetParam();
  vb::App::SetCommandLine({c.part});
  auto inUse = std::make_shared<float>(0);
  auto shown = std::make_shared<std::string>();
  Person person;
  person.Then("graph", GraphReady, [c] {
    if (c.prepare) c.prepare();
    OpenEditor();
  });
  person.Then("editor", EditorReady, [c, inUse, shown] {
    *inUse = c.field();
    *shown = c.box().Text();
    EnterInto(c.box(), c.typed);
  });
  if (c.says) {
    person.Then("the refusal", [] { return OpenBox() != nullptr; }, [c] {
      const std::string text = OpenBox()->text().toStdString();
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
      Answer(QMessageBox::Ok);
    });
  }
  person.Then("the box left", EditorReady, [c, inUse, shown] {
    if (c.says) {
      EXPECT_EQ(c.box().Text(), *shown) << "the value in use again";
      EXPECT_EQ(c.field(), *inUse);
    }
    Click(frmParm().cmdOk);
  });
  person.Then("editor closed", GraphReady, [c, inUse] {
    EXPECT_EQ(c.field(), c.says ? *inUse : c.taken);
    EXPECT_EQ(lunor::ParmModMask != 0, c.says == nullptr);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Boxes, QtParameterBoxCaseTest, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
