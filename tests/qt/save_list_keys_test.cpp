// The Save List dialog by keyboard alone: Tab reaches every control in the order of the layout,
// each showing that it has the keyboard, so the folder and the order of the elements are chosen
// by keys and the save goes where the folder list shows; Enter in an acceptable name goes on to
// "Save List"; Esc, Alt+Q and Alt+S close the dialog and the model window behind it, and the
// graph has the keyboard again.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <functional>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "platform/vb/Convert.h"
#include "road_fixture.h"
#include "support/run_tool.h"
#include "support/text_lines.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmModel;
using lunor::frmSaveList;
using lunor::frmSaveListForm;

class QtSaveListKeysTest : public RoadTest {
protected:
  // From the graph to the Save List dialog by keys: Ctrl+D, then "&Output List".
  static void ToTheSaveList(Person& person, const std::string& why, std::function<void()> act) {
    person.Then("graph with the keyboard " + why, [] { return HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_D, Qt::ControlModifier); });
    person.Then("model window with the keyboard " + why,
                [] { return HasKeyboard(frmModel()); },
                [] { Type(Qt::Key_O, Qt::AltModifier); });
    person.Then("Save List with the keyboard " + why,
                [] { return HasKeyboard(frmSaveList()); }, std::move(act));
  }
  // Tab until the control has the keyboard (one round of the dialog at most).
  static void TabTo(vb::Control& control) {
    for (int tab = 0; tab < 16 && QApplication::focusWidget() != WidgetOf(control); ++tab) {
      Type(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(control)) << "Tab never reached "
                                                               << control.Name();
  }
  static bool BackOnTheGraph() {
    return NoBox() && !OnScreen(frmSaveList()) && !OnScreen(frmModel()) &&
           HasKeyboard(frmGraph());
  }
  // The lines of a written file, without their CR LF.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines = lunor::testing::Lines(vb::ReadAllText(file.string()));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

// Each way of closing the dialog closes the model window too (its "Output List" hands the part
// over and is done); only "Save List" writes the file.
TEST_F(QtSaveListKeysTest, EachWayOutClosesTheDialogAndTheModelWindow) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::filesystem::path file = folder_ / "C0805C104K5RAC.CKT";
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool writes;
  };
  static const Case cases[] = {
      {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
      {"Alt+Q", Qt::Key_Q, Qt::AltModifier, false},
      {"Alt+S", Qt::Key_S, Qt::AltModifier, true},
  };
  Person person;
  for (const Case& c : cases) {
    ToTheSaveList(person, std::string("for ") + c.name, [&c] { Type(c.key, c.modifiers); });
    person.Then(std::string("closed by ") + c.name, BackOnTheGraph, [&c, file] {
      EXPECT_EQ(std::filesystem::exists(file), c.writes) << c.name;
      EXPECT_EQ(lunor::PlotType, "ZR");  // the graph took none of the keys
    });
  }
  person.Then("graph at the end", BackOnTheGraph, [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Tab goes round every control in the order of the layout: the two option groups at the top,
// the left column (conditions, name, drive, folder), the right one (the element lines and their
// values, the arrows), then the two buttons; each stop looks different with the keyboard than
// without. The folder (opened with Enter, as with a double click) and the order of the elements
// are then chosen by keys, and the file goes into the folder chosen, its lines in that order.
TEST_F(QtSaveListKeysTest, TabReachesEveryControlAndTheFolderIsChosenByKeys) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // a caret that does not blink: pictures stay comparable
  const std::filesystem::path chosen = folder_ / "Keyed" / "Deeper";
  std::filesystem::create_directories(chosen);
  Person person;
  ToTheSaveList(person, "to walk it", [] {
    frmSaveListForm& s = frmSaveList();
    const std::vector<vb::Control*> layout = {
        &s.optConf(frmSaveListForm::kNone), &s.optType(1), &s.chkCond, &s.txtName,
        &s.drvList, &s.dirList, &s.lstSource, &s.lstList, &s.cmdUp, &s.cmdDown, &s.cmdSave,
        &s.cmdQuit};
    // The dialog opens on its first stop, the conformance chosen; then each Tab goes to the
    // next of the layout, round twice.
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(s.optConf(frmSaveListForm::kNone)));
    std::vector<vb::Control*> stops;
    QWidget* before = nullptr;
    QImage beforeWith;
    for (std::size_t tab = 0; tab < 2 * layout.size(); ++tab) {
      Type(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      vb::Control* stop = nullptr;
      for (vb::Control* c : layout) {
        if (WidgetOf(*c) == focus) stop = c;
      }
      ASSERT_NE(stop, nullptr) << "Tab " << tab << " went to a "
                               << (focus ? focus->metaObject()->className() : "nothing");
      if (!stops.empty()) {
        const auto at = std::find(layout.begin(), layout.end(), stops.back()) - layout.begin();
        EXPECT_EQ(stop, layout[(at + 1) % layout.size()])
            << "after " << stops.back()->Name() << " came " << stop->Name();
      }
      if (before) {
        EXPECT_NE(before->grab().toImage(), beforeWith)
            << "no focus shown on " << stops.back()->Name();
      }
      stops.push_back(stop);
      before = focus;
      beforeWith = focus->grab().toImage();
    }
    // The drive list shows its drive.
    auto* drive = WidgetOf<QComboBox>(s.drvList);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->currentText(), QStringLiteral("/"));
    // To the folder list: Down moves to a folder under the open one, Enter opens it (as a
    // double click does), Down chooses the folder under that one.
    TabTo(s.dirList);
    ASSERT_EQ(s.dirList.List(s.dirList.ListIndex()), s.dirList.Path());
    const std::string keyed = s.dirList.Path() + "/Keyed";
    while (s.dirList.List(s.dirList.ListIndex()) != keyed &&
           s.dirList.ListIndex() + 1 < s.dirList.ListCount()) {
      Type(Qt::Key_Down);
    }
    ASSERT_EQ(s.dirList.List(s.dirList.ListIndex()), keyed);
    Type(Qt::Key_Return);
    EXPECT_EQ(s.dirList.Path(), keyed);
    // The folders above it, the open folder, and the one under it.
    ASSERT_EQ(s.dirList.List(s.dirList.ListCount() - 2), keyed);
    Type(Qt::Key_Down);
    EXPECT_EQ(s.dirList.List(s.dirList.ListIndex()), keyed + "/Deeper");
    EXPECT_TRUE(OnScreen(s));  // Enter on the folder list saved nothing and closed nothing
    // To the values: Down picks the first element, the arrow button below moves it down.
    Type(Qt::Key_Tab);
    Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.lstList));
    Type(Qt::Key_Down);
    ASSERT_EQ(s.lstList.ListIndex(), 0);
    EXPECT_EQ(s.lstSource.ListIndex(), 0);
    const std::string first = s.lstSource.List(0);
    Type(Qt::Key_Tab);
    Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.cmdDown));
    Type(Qt::Key_Space);
    EXPECT_EQ(s.lstSource.List(1), first);
    EXPECT_EQ(s.lstList.ListIndex(), 1);
    Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.cmdSave));
    Type(Qt::Key_Space);
  });
  person.Then("saved, back on the graph", BackOnTheGraph, [this, chosen] {
    const std::filesystem::path file = chosen / "C0805C104K5RAC.CKT";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "C0805C104K5RAC.CKT"));
    const std::vector<std::string> lines = Lines(file);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[0], ".SUBCKT C0805C104K5RAC 1 6");
    EXPECT_EQ(lines[3].substr(0, 2), "L2");  // the first element, moved below the second
    EXPECT_EQ(lines[4].substr(0, 2), "L1");
  });
  // The name box: Tab from an acceptable name goes on to the drive list, Enter to "Save List".
  ToTheSaveList(person, "for the name", [] {
    frmSaveListForm& s = frmSaveList();
    TabTo(s.txtName);
    Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(s.drvList));
    TabTo(s.txtName);
    Type(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(s.cmdSave));
    Type(Qt::Key_Escape);
  });
  person.Then("left, back on the graph", BackOnTheGraph,
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  QApplication::setCursorFlashTime(flash);
}

// An S-parameter file from Save List holds the model its header names, whatever mode the plot
// was in: "S-Param/Series" on a shunt plot writes the series element's S-parameters under the
// series drawing, "S-Param/Shunt" on a series plot the shunt element's, each read back by
// scikit-rf against the element's closed form. Choosing the option changes the plot's mode as
// well: the graph is drawn anew at once, its title, read-out and printed page in the new mode,
// whether the dialog was left by Save List or by Esc.
struct SParamRoad {
  const char* name;
  const char* part;
  Qt::Key plotKey;      // F11 (S11) or F12 (S21)
  bool plotSeries;      // the plot in series mode before the dialog (Ctrl+O), else shunt
  bool byKeys;          // the option chosen with the arrows and Alt+S; else clicks
  bool save;            // "Save List"; else Esc
};

void PrintTo(const SParamRoad& r, std::ostream* out) { *out << r.name; }

const SParamRoad kSParamRoads[] = {
    {"CeramicShuntPlotSeriesFileByMouse", "C0805C104K5RAC", Qt::Key_F11, false, false, true},
    {"CeramicShuntPlotSeriesFileByKeys", "C0805C104K5RAC", Qt::Key_F11, false, true, true},
    {"TantalumSeriesPlotShuntFileByKeys", "W610A475M004AT", Qt::Key_F11, true, true, true},
    {"TantalumShuntS21SeriesFileByMouse", "W610A475M004AT", Qt::Key_F12, false, false, true},
    {"FilmSeriesS21ShuntFileByMouse", "ZEX5.7_102J50", Qt::Key_F12, true, false, true},
    {"FilmShuntPlotSeriesChosenThenEsc", "ZEX5.7_102J50", Qt::Key_F11, false, true, false},
    {"CeramicSeriesPlotShuntChosenThenEsc", "C0805C104K5RAC", Qt::Key_F11, true, false, false},
};

class QtSaveListSParamTest : public QtSaveListKeysTest,
                             public ::testing::WithParamInterface<SParamRoad> {
protected:
  // S11 and S21 of an element of impedance z between two ports of z0, in series or as a shunt.
  static std::complex<double> S11(std::complex<double> z, double z0, bool series) {
    return series ? z / (z + 2.0 * z0) : -z0 / (z0 + 2.0 * z);
  }
  static std::complex<double> S21(std::complex<double> z, double z0, bool series) {
    return series ? 2.0 * z0 / (z + 2.0 * z0) : 2.0 * z / (z0 + 2.0 * z);
  }
  static double Db(std::complex<double> s) { return 20 * std::log10(std::abs(s)); }
  // The selected part's impedance at point i.
  static std::complex<double> Z(vb::Integer i) {
    return {lunor::EsrCurve(lunor::PcSel, i), lunor::XCurve(lunor::PcSel, i)};
  }
  // The S-parameter read-out's point: where the cursor stands.
  static vb::Integer CursorPoint() {
    return vb::CInt(lunor::CursorX / 1400 * lunor::LastPt);
  }
};

TEST_P(QtSaveListSParamTest, TheFileHoldsTheModeItsHeaderNamesAndThePlotIsDrawnInIt) {
  const SParamRoad road = GetParam();
  const bool series = !road.plotSeries;  // the dialog chooses the other mode
  const bool s21 = road.plotKey == Qt::Key_F12;
  Accept();
  PrintIntoFile();
  vb::App::SetCommandLine({road.part});
  Person person;
  person.Then("graph on screen", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [road] { Type(road.plotKey); });
  person.Then("the S-parameter plot", [s21] {
    return NoBox() && lunor::PlotType == (s21 ? "S21" : "S11");
  }, [road] {
    EXPECT_NE(frmGraph().lblTitle.Caption().find("[Shunt Mode / 50 Ohm Line]"), std::string::npos)
        << frmGraph().lblTitle.Caption();
    if (road.plotSeries) Type(Qt::Key_O, Qt::ControlModifier);  // Change to Series Mode
  });
  ToTheSaveList(person, "for the S-parameter file", [road, series] {
    frmSaveListForm& s = frmSaveList();
    EXPECT_NE(frmGraph().lblTitle.Caption().find(road.plotSeries ? "[Series Mode" : "[Shunt Mode"),
              std::string::npos);
    const vb::Integer option = series ? frmSaveListForm::kSParamSeries
                                      : frmSaveListForm::kSParamShunt;
    if (road.byKeys) {
      // The dialog opens on "None - Default"; Up moves through the options, choosing each.
      ASSERT_EQ(QApplication::focusWidget(), WidgetOf(s.optConf(frmSaveListForm::kNone)));
      for (vb::Integer k = frmSaveListForm::kNone; k > option; --k) Type(Qt::Key_Up);
    } else {
      Click(s.optConf(option));
    }
    ASSERT_TRUE(s.optConf(option).Value());
    // The plot behind the dialog is in the chosen mode at once.
    EXPECT_NE(frmGraph().lblTitle.Caption().find(series ? "[Series Mode" : "[Shunt Mode"),
              std::string::npos) << frmGraph().lblTitle.Caption();
    if (!road.save) {
      Type(Qt::Key_Escape);
    } else if (road.byKeys) {
      Type(Qt::Key_S, Qt::AltModifier);
    } else {
      Click(s.cmdSave);
    }
  });
  auto screen = std::make_shared<std::string>();
  person.Then("back on the graph", BackOnTheGraph, [road, series, s21, screen] {
    const std::string title = frmGraph().lblTitle.Caption();
    EXPECT_NE(title.find(series ? "[Series Mode / 50 Ohm Line]" : "[Shunt Mode / 50 Ohm Line]"),
              std::string::npos) << title;
    EXPECT_EQ(frmGraph().mnuModeChange.Caption(),
              series ? "Change to Shunt Mode" : "Change to Series Mode");
    // The read-out at the cursor is the chosen mode's value.
    *screen = frmGraph().y1mon.Caption();
    const vb::Integer i = CursorPoint();
    const std::complex<double> s = s21 ? S21(Z(i), 50, series) : S11(Z(i), 50, series);
    EXPECT_NEAR(ShownNumber(*screen), Db(s), 0.006 * std::max(1.0, std::abs(Db(s))))
        << "point " << i << ": " << *screen;
    if (road.save) {
      const std::string file = lunor::FilePath;
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      const std::vector<std::string> lines = Lines(file);
      ASSERT_GT(lines.size(), 10u);
      // The header's drawing: the series element between the ports, or the shunt one across.
      const bool seriesDrawn = lines[1].find("||") != std::string::npos;
      const bool shuntDrawn = lines[3].find("===") != std::string::npos;
      EXPECT_EQ(seriesDrawn, series) << lines[1];
      EXPECT_EQ(shuntDrawn, !series) << lines[3];
      const lunor::testing::ToolResult read = lunor::testing::RunTool(
          {"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/read_s2p.py",
           file});
      ASSERT_EQ(read.exitCode, 0) << read.output;
      std::istringstream rows(read.output);
      rows.imbue(std::locale::classic());
      vb::Integer n = 0;
      for (double f, s11r, s11i, s21r, s21i; rows >> f >> s11r >> s11i >> s21r >> s21i; ++n) {
        ASSERT_LE(n, lunor::LastPt);
        EXPECT_NEAR(f / lunor::Freq(n), 1.0, 1e-4);
        const std::complex<double> s11 = S11(Z(n), 50, seriesDrawn);
        const std::complex<double> s21v = S21(Z(n), 50, seriesDrawn);
        EXPECT_NEAR(std::abs(std::complex<double>(s11r, s11i) - s11), 0.0,
                    1e-3 * std::abs(s11) + 1e-6) << f << " Hz";
        EXPECT_NEAR(std::abs(std::complex<double>(s21r, s21i) - s21v), 0.0,
                    1e-3 * std::abs(s21v) + 1e-6) << f << " Hz";
      }
      EXPECT_EQ(n, lunor::LastPt + 1);
    }
    Type(s21 ? Qt::Key_F12 : Qt::Key_F11, Qt::ShiftModifier);  // its print
  });
  person.Then("printed", [this] { return NoBox() && Printed(); }, [this, series, s21, screen] {
    const Printout p = TakePrintout("s-parameter mode");
    EXPECT_TRUE(p.Has(series ? "[Series Mode / 50 Ohm Line]" : "[Shunt Mode / 50 Ohm Line]"))
        << p.text;
    EXPECT_FALSE(p.Has(series ? "Shunt Mode" : "Series Mode")) << p.text;
    // The printed value, to a tenth of a dB, is the screen's.
    EXPECT_NEAR(PrintedSValue(p.text, s21 ? "S12/S21 Mag" : "S11/S22 Mag",
                              lunor::PN(lunor::PcSel)),
                ShownNumber(*screen), 0.051)
        << *screen << "\n" << p.text;
    Type(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, QtSaveListSParamTest, ::testing::ValuesIn(kSParamRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
