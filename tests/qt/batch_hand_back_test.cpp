// The graph and the part windows after the batch window. The program starts with a film and a
// ceramic part on the graph; Esc, Esc leads to the chooser, Alt+M opens the batch window, where
// the person runs the Touchstone files of one style or runs nothing, and leaves by Quit (Alt+Q)
// or by the close box. Then a part picked in any family replaces the selected part, modelled and
// named as itself, while the other part keeps its slot, values and curves; and the netlist the
// model window's Output List writes is the picked part's own, line for line the netlist a
// request for that part writes in a program of its own.
#include <QListWidget>
#include <QMainWindow>
#include <QTest>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "part_windows_fixture.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "support/run_program.h"
#include "support/text_lines.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmExcel;
using lunor::frmGraph;

struct HandBack {
  const char* name;
  bool run;       // a Touchstone run of one style before the window is left
  bool closeBox;  // left by its close box, else by Alt+Q
  PartWindow family;
  Qt::Key key;  // the chooser's access key of the family
};

void PrintTo(const HandBack& h, std::ostream* out) { *out << h.name; }

const HandBack kRoads[] = {
    {"NoRunQuitCeramic", false, false, kCeramic, Qt::Key_C},
    {"NoRunQuitTantalum", false, false, kTantalum, Qt::Key_A},
    {"NoRunQuitFilm", false, false, kFilm, Qt::Key_F},
    {"NoRunCloseBoxCeramic", false, true, kCeramic, Qt::Key_C},
    {"NoRunCloseBoxTantalum", false, true, kTantalum, Qt::Key_A},
    {"NoRunCloseBoxFilm", false, true, kFilm, Qt::Key_F},
    {"RunQuitCeramic", true, false, kCeramic, Qt::Key_C},
    {"RunQuitTantalum", true, false, kTantalum, Qt::Key_A},
    {"RunQuitFilm", true, false, kFilm, Qt::Key_F},
    {"RunCloseBoxCeramic", true, true, kCeramic, Qt::Key_C},
    {"RunCloseBoxTantalum", true, true, kTantalum, Qt::Key_A},
    {"RunCloseBoxFilm", true, true, kFilm, Qt::Key_F},
};

// What a slot holds, as the graph shows it.
struct SlotHeld {
  std::string pn;
  std::string capType;
  float capPF = 0;
  std::vector<float> impedance;  // at every tenth point of the sweep
};

SlotHeld HeldIn(vb::Integer s) {
  SlotHeld h{lunor::PN(s), lunor::CapType(s).str(), lunor::CapPF(s), {}};
  for (vb::Integer i = 0; i <= lunor::LastPt; i += 10) h.impedance.push_back(lunor::ZMag(s, i));
  return h;
}

// The family letters of the part windows' parts.
bool OfFamily(const std::string& capType, const PartWindow& w) {
  const char letter = capType.empty() ? ' ' : capType[0];
  if (&w.window() == &static_cast<vb::Form&>(lunor::frmCermCVD())) {
    return letter == 'C' || letter == 'M';
  }
  if (&w.window() == &static_cast<vb::Form&>(lunor::frmTantCase())) {
    return letter == 'W' || letter == 'J';
  }
  return letter == 'F';
}

// The centre frequency a netlist's condition line names ("Center Freq@ 100.000Hz"), in Hz.
std::string CentreFrequencyHz(const std::string& bytes) {
  const std::string mark = "Center Freq@ ";
  const std::size_t at = bytes.find(mark);
  if (at == std::string::npos) return "";
  std::size_t used = 0;
  const double value = std::stod(bytes.substr(at + mark.size()), &used);
  const char prefix = bytes[at + mark.size() + used];
  const double scale = prefix == 'k' ? 1e3 : prefix == 'M' ? 1e6 : prefix == 'G' ? 1e9 : 1;
  return std::to_string(value * scale);
}

// The subcircuit line and element lines of a netlist (its comment lines and end left out), and
// without the resistor between node 2 and the subcircuit's last node when `noLeakage`.
std::vector<std::string> Circuit(const std::string& bytes, bool noLeakage) {
  std::vector<std::string> out;
  std::string ground;
  for (const std::string& line : lunor::testing::Lines(bytes)) {
    if (line.empty() || line[0] == '*' || line.rfind(".END", 0) == 0) continue;
    if (line.rfind(".SUBCKT ", 0) == 0) ground = line.substr(line.rfind(' ') + 1);
    std::istringstream words(line);
    std::string name, from, to;
    words >> name >> from >> to;
    if (noLeakage && name[0] == 'R' && from == "2" && to == ground) continue;
    out.push_back(line);
  }
  return out;
}

class QtBatchHandBackTest : public PartWindowRoadTest {
protected:
  void SetUp() override {
    PartWindowRoadTest::SetUp();
    Accept();
    // The run's folder is there already: the mode asks nothing.
    std::filesystem::create_directories(folder_ / "CKTs" / "Touchstone" / "Seed");
  }

  // From the chooser (which has the keyboard) through the batch window: Alt+M opens it; with
  // `run`, the Touchstone files of the chip style C0201 and the tantalum series W612 are made
  // from the catalogue, and Esc closes the form the run left; then Alt+Q, or the close box,
  // leaves the window.
  void ThroughTheBatchWindow(Person& person, bool run, bool closeBox) {
    person.Then("the chooser with the keyboard", [] { return HasKeyboard(frmCapType()); },
                [] { Type(Qt::Key_M, Qt::AltModifier); });
    const auto leave = [closeBox] {
      if (closeBox) {
        ViewOf(frmExcel()).Outer()->close();
      } else {
        Type(Qt::Key_Q, Qt::AltModifier);
      }
    };
    if (!run) {
      person.Then("the batch window with the keyboard", [] { return HasKeyboard(frmExcel()); },
                  leave);
      return;
    }
    person.Then("the batch window with the keyboard", [] { return HasKeyboard(frmExcel()); },
                [] { Click(frmExcel().cmdTouchstone); });
    person.Then("the Touchstone form", [] {
      return NoBox() && frmExcel().cmdGo.Enabled() && WidgetOf(frmExcel().cmdGo)->isVisible();
    }, [] {
      lunor::frmExcelForm& w = frmExcel();
      vb::Integer chip = -1, series = -1;
      for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
        if (w.lstLibrary.List(i) == "C0201") chip = i;
        if (w.lstLibrary.List(i) == "W612") series = i;
      }
      ASSERT_GE(chip, 0);
      ASSERT_GE(series, 0);
      ClickEntry(w.lstLibrary, chip);  // chosen alone
      ClickEntry(w.lstLibrary, series, Qt::ControlModifier);
      ASSERT_EQ(w.lstLibrary.SelCount(), 2);
      Click(w.cmdGo);
    });
    person.Then("the run's end", [] {
      return NoBox() && !frmExcel().Running() && !frmExcel().txtRw.Text().empty() &&
             HasKeyboard(frmExcel());
    }, [this] {
      EXPECT_FALSE(std::filesystem::is_empty(folder_ / "CKTs" / "Touchstone" / "Seed"));
      Type(Qt::Key_Escape);  // Stop closes the form the run left
    });
    person.ThenAnswer("the question of Stop", [] { return ModalHasKeyboard(); },
                      [] { Answer(QMessageBox::Ok); });
    person.Then("the mode column", [] {
      return NoBox() && frmExcel().cmdQuit.Enabled() && HasKeyboard(frmExcel());
    }, leave);
  }

  // Back at the chooser, the batch window gone: the family's letter.
  static void ToTheFamily(Person& person, Qt::Key key) {
    person.Then("the chooser with the keyboard again",
                [] { return NoBox() && HasKeyboard(frmCapType()) && !OnScreen(frmExcel()); },
                [key] { Type(key, Qt::AltModifier); });
  }
};

class QtBatchHandBackRoadTest : public QtBatchHandBackTest,
                                public ::testing::WithParamInterface<HandBack> {};

TEST_P(QtBatchHandBackRoadTest, APartPickedAfterTheBatchWindowIsItselfAndTheOtherKeepsItsSlot) {
  const HandBack& road = GetParam();
  const PartWindow family = road.family;
  vb::App::SetCommandLine({"YBR10_223K100T3", "C0805C104K5RAC"});

  std::vector<SlotHeld> before;
  vb::Integer selected = 0;
  std::string picked;
  vb::Integer tempC = 0;
  float biasV = 0;
  std::string written;

  Person person;
  person.Then("the graph with the keyboard", [] { return HasKeyboard(frmGraph()); }, [&] {
    ASSERT_EQ(lunor::PieceCount, 2);
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) before.push_back(HeldIn(s));
    selected = lunor::PcSel;
    ASSERT_TRUE(selected == 1 || selected == 2);
    Type(Qt::Key_Escape);
  });
  person.Then("the ceramic window with the keyboard",
              [] { return HasKeyboard(lunor::frmCermCVD()); }, [] { Type(Qt::Key_Escape); });
  ThroughTheBatchWindow(person, road.run, road.closeBox);
  ToTheFamily(person, road.key);
  person.Then("the family's window lists parts", [family] {
    return NoBox() && HasKeyboard(family.window()) && family.list().ListCount() > 1;
  }, [&] {
    // The first entry that places a part not on the graph, alone, and Done.
    vb::Integer row = -1;
    for (vb::Integer i = 0; i < family.list().ListCount() && row < 0; ++i) {
      const std::string pn = PartOfEntry(family, i);
      if (pn.empty()) continue;
      bool plotted = false;
      for (const SlotHeld& h : before) plotted = plotted || h.pn == pn;
      if (!plotted) row = i;
    }
    ASSERT_GE(row, 0);
    picked = PartOfEntry(family, row);
    ClickEntry(family.list(), row);
    Click(family.done());
  });
  person.Then("the graph with the keyboard after the pick",
              [family] { return GraphBack(family)() && HasKeyboard(frmGraph()); }, [&] {
    // The picked part replaces the selected one; the other keeps its part as it was.
    ASSERT_EQ(lunor::PieceCount, static_cast<vb::Integer>(before.size()));
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
      const SlotHeld now = HeldIn(s);
      if (s == selected) {
        EXPECT_EQ(now.pn, picked) << "slot " << s;
        EXPECT_TRUE(OfFamily(now.capType, family)) << "slot " << s << " " << now.capType;
        EXPECT_GT(now.capPF, 0) << "slot " << s;
        continue;
      }
      const SlotHeld& was = before[static_cast<std::size_t>(s - 1)];
      EXPECT_EQ(now.pn, was.pn) << "slot " << s;
      EXPECT_EQ(now.capType, was.capType) << "slot " << s;
      EXPECT_EQ(now.capPF, was.capPF) << "slot " << s;
      EXPECT_EQ(now.impedance, was.impedance) << "slot " << s;
    }
    std::vector<std::string> shown;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) shown.push_back(lunor::PN(s));
    EXPECT_EQ(Legend(), shown);
    ASSERT_EQ(lunor::PcSel, selected);
    tempC = lunor::TempC(selected);
    biasV = lunor::BiasV(selected);
    Type(Qt::Key_D, Qt::ControlModifier);  // Model Display
  });
  person.Then("the model window", [] { return OnScreen(lunor::frmModel()); }, [&] {
    EXPECT_EQ(lunor::frmModel().txtChart.Text(), picked);
    Click(lunor::frmModel().cmdList);
  });
  person.Then("the save dialog", [] { return OnScreen(lunor::frmSaveList()); }, [&] {
    lunor::frmSaveListForm& s = lunor::frmSaveList();
    Click(s.optConf(lunor::frmSaveListForm::kNetListEnds));
    EXPECT_EQ(s.txtName.Text(), picked + ".CKT");
    Click(s.cmdSave);
  });
  person.Then("both closed, the graph with the keyboard", [] {
    return NoBox() && !OnScreen(lunor::frmSaveList()) && !OnScreen(lunor::frmModel()) &&
           HasKeyboard(frmGraph());
  }, [&] {
    EXPECT_TRUE(lunor::frmSaveList().LastSaveWritten);
    written = lunor::frmSaveList().LastSavePath;
    ViewOf(frmGraph()).Outer()->close();  // the close box ends the program
  });
  ASSERT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  // The netlist a request for the picked part writes, at the slot's conditions and the centre
  // frequency of the netlist saved, in a program of its own.
  ASSERT_FALSE(written.empty());
  const std::string saved = vb::ReadAllText(vb::ResolvePath(written));
  const std::string frequency = CentreFrequencyHz(saved);
  ASSERT_FALSE(frequency.empty()) << saved;
  const std::string own = (folder_ / "own").string();
  lunor::testing::RunSettings settings;
  settings.environment["LUNOR_APP_PATH"] = appPath_;
  const lunor::testing::ProgramRun request = lunor::testing::RunProgram(
      {"/N", picked + "," + std::to_string(tempC) + "," + vb::CStr(biasV) + "," + frequency +
                ",REQ," + own},
      settings);
  ASSERT_EQ(request.exitCode, 0) << request.err;
  // A tantalum or aluminium part picked on its window takes its leakage current by the
  // window's rule, which rounds it apart from a request's: the leakage resistor across the
  // terminals is left out of the comparison for them.
  const bool ownLeakage = &family.window() == &static_cast<vb::Form&>(lunor::frmTantCase());
  const std::vector<std::string> mine = Circuit(saved, ownLeakage);
  ASSERT_FALSE(mine.empty());
  EXPECT_EQ(mine.front().rfind(".SUBCKT " + picked + " ", 0), 0u) << mine.front();
  EXPECT_EQ(mine, Circuit(vb::ReadAllText(own + "/REQ.CKT"), ownLeakage));
}

INSTANTIATE_TEST_SUITE_P(Roads, QtBatchHandBackRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<HandBack>& info) {
                           return std::string(info.param.name);
                         });

// The graph chose to keep the plot it had when the batch window opened: after a run, the part
// window of the selected part (a tantalum part, whose window opens anew at its series and case)
// shows it highlighted, and Done with it brings the graph back with every slot as it was, values
// and curves.
TEST_F(QtBatchHandBackTest, DoneOnThePlottedPartAfterARunBringsTheEarlierPlotBackWhole) {
  vb::App::SetCommandLine({"YBR10_223K100T3", "W610A475M004AT"});
  std::vector<SlotHeld> before;
  std::vector<std::string> legend;
  vb::Integer selected = 0;
  Person person;
  person.Then("the graph with the keyboard", [] { return HasKeyboard(frmGraph()); }, [&] {
    ASSERT_EQ(lunor::PieceCount, 2);
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) before.push_back(HeldIn(s));
    legend = Legend();
    selected = lunor::PcSel;
    ASSERT_EQ(lunor::PN(selected), "W610A475M004AT");
    Type(Qt::Key_Escape);
  });
  person.Then("the tantalum window with the keyboard",
              [] { return HasKeyboard(lunor::frmTantCase()); }, [] { Type(Qt::Key_Escape); });
  ThroughTheBatchWindow(person, true, false);
  ToTheFamily(person, Qt::Key_A);
  person.Then("the tantalum window with the plotted part highlighted", [] {
    const vb::ListBox& list = lunor::frmTantCase().lstTaVals;
    if (!NoBox() || !HasKeyboard(lunor::frmTantCase()) || list.SelCount() != 1) return false;
    for (vb::Integer i = 0; i < list.ListCount(); ++i) {
      if (list.Selected(i)) return vb::Trim(list.List(i)) == "W610A475M004AT";
    }
    return false;
  }, [] { Click(lunor::frmTantCase().cmdDone); });
  person.Then("the graph with the keyboard after Done",
              [] { return GraphBack(kTantalum)() && HasKeyboard(frmGraph()); }, [&] {
    ASSERT_EQ(lunor::PieceCount, static_cast<vb::Integer>(before.size()));
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
      const SlotHeld now = HeldIn(s);
      const SlotHeld& was = before[static_cast<std::size_t>(s - 1)];
      EXPECT_EQ(now.pn, was.pn) << "slot " << s;
      EXPECT_EQ(now.capType, was.capType) << "slot " << s;
      EXPECT_EQ(now.capPF, was.capPF) << "slot " << s;
      EXPECT_EQ(now.impedance, was.impedance) << "slot " << s;
    }
    EXPECT_EQ(Legend(), legend);
    EXPECT_EQ(lunor::PcSel, selected);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Start Over left the plot empty before the batch window: after a run, the part picked starts a
// new plot of its own.
TEST_F(QtBatchHandBackTest, AfterStartOverAndARunThePartPickedStartsANewPlot) {
  vb::App::SetCommandLine({"YBR10_223K100T3", "C0805C104K5RAC"});
  std::string picked;
  Person person;
  person.Then("the graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_S, Qt::ControlModifier); });  // File > Start Over
  ThroughTheBatchWindow(person, true, true);
  ToTheFamily(person, Qt::Key_F);
  person.Then("the film window lists parts", [] {
    return NoBox() && HasKeyboard(lunor::frmFilm()) && lunor::frmFilm().lstCaps.ListCount() > 0;
  }, [&] {
    picked = PartOfEntry(kFilm, 0);
    ClickEntry(lunor::frmFilm().lstCaps, 0);
    Click(lunor::frmFilm().cmdCont);
  });
  person.Then("the graph with the keyboard after the pick",
              [] { return GraphBack(kFilm)() && HasKeyboard(frmGraph()); }, [&] {
    EXPECT_EQ(lunor::PieceCount, 1);
    EXPECT_EQ(lunor::PN(1), picked);
    EXPECT_EQ(lunor::CapType(1).str(), "F");
    EXPECT_GT(lunor::ZMag(1, 10), 0);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
