// The windows beside a plot change its settings, never its sweep behind its back. Reached from
// Add Plot's chooser while a plot stands: the defaults form's range buttons change the default
// range of a family, which the next plot of that family takes, and nothing of the plot that
// stands (its printed page and exported curves stay as they were, also after its bias changes);
// Esc in the range dialog leaves even the default as it was. The settings the plot is drawn at
// (the S-parameter mode and reference impedance, the points per decade), changed on the
// defaults form or in the batch window, take effect at once: the plot comes back drawn at them,
// its title, read-out, printed page and exported curves alike.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "part_windows_fixture.h"
#include "platform/vb/Convert.h"
#include "selection/frmCapType.h"
#include "support/export_reader.h"

namespace qttest {
namespace {

using lunor::frmDef;
using lunor::frmDefForm;
using lunor::frmFreqRange;
using lunor::frmGraph;

// The exported curves of NAME.PRN in the program folder: their frequencies, first to last.
std::vector<double> ExportedFrequencies(const std::filesystem::path& file) {
  const lunor::testing::ReadFile read = lunor::testing::ReadWithOutsideReader(file, "\xFE");
  std::vector<double> out;
  if (read.blocks.size() != 1) {
    ADD_FAILURE() << file << ": " << read.blocks.size() << " blocks";
    return out;
  }
  for (const auto& row : read.blocks[0].rows) out.push_back(vb::Val(row.at(0)));
  return out;
}

class DefaultsPlotTest : public PartWindowRoadTest {
protected:
  void SetUp() override {
    PartWindowRoadTest::SetUp();
    PrintIntoFile();
  }
  // From the graph of one part to Add Plot's chooser: Add Plot, "Multiple Pieces ..." chosen.
  static void ToAddPlotsChooser(Person& person, bool byKeys) {
    person.Then("the graph, for Add Plot", GraphReady, [byKeys] {
      if (byKeys) {
        Type(Qt::Key_Insert, Qt::ShiftModifier);
      } else {
        ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
      }
    });
    person.Then("what to compare", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                [byKeys] {
                  if (byKeys) {
                    Type(Qt::Key_P, Qt::AltModifier);
                  } else {
                    Click(lunor::frmPlots().chkPlot(0));
                  }
                });
    person.Then("Add Plot's chooser", ChooserReady, [] {});
  }
  // From the chooser, the main window's Defaults > Review Defaults.
  static void ToTheDefaults(Person& person) {
    person.Then("the chooser, for the defaults", ChooserReady,
                [] { ChooseMenuOf(lunor::frmMIDI(), "Defaults", "Review Defaults"); });
    person.Then("the defaults form", [] { return NoBox() && HasKeyboard(frmDef()); }, [] {});
  }
  // Tab until the control has the keyboard (one round of the window at most).
  static void TabTo(vb::Control& control) {
    for (int tab = 0; tab < 40 && QApplication::focusWidget() != WidgetOf(control); ++tab) {
      Type(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(control)) << control.Name();
  }
  // Esc on the chooser: the graph again.
  static void BackToTheGraph(Person& person) {
    person.Then("the chooser, to give up the added part", ChooserReady,
                [] { Type(Qt::Key_Escape); });
    person.Then("the graph again", GraphReady, [] {});
  }
};

// ---- The default ranges

// A range button of the defaults form, with its access key.
struct RangeButton {
  const char* name;
  vb::CommandButton frmDefForm::*button;
  Qt::Key key;
  const char* laterPart;  // a part of the family whose range it edits
};
const RangeButton kCeramicButton = {"ceramic", &frmDefForm::cmdCerm, Qt::Key_X, "C0805C104K5RAC"};
const RangeButton kFilmButton = {"film", &frmDefForm::cmdFilm, Qt::Key_F, "YEX5.7_102K50"};
const RangeButton kTantalumButton = {"tantalum", &frmDefForm::cmdTant, Qt::Key_T,
                                     "W610A475M004AT"};
// "(Low) Ceramic C0G (Cap<1,000 pF)" edits the pair of the C0G parts from 1,000 pF.
const RangeButton kC0GButton = {"C0G", &frmDefForm::cmdC0G_LoF, Qt::Key_L, "C0402C103J8GAC"};

enum class FormLeft { Esc, QuitNo, Save };

struct RangeRoad {
  const char* name;
  const char* part;  // the plot that stands
  RangeButton button;
  int start, stop;   // the options clicked: 10^(start+1) Hz and 10^(stop+2) Hz
  bool returned;     // the dialog left by Return (else Esc)
  bool byKeys;       // Add Plot, the button and Return by keys; else the mouse
  FormLeft formLeft;
};

void PrintTo(const RangeRoad& r, std::ostream* out) { *out << r.name; }

const RangeRoad kRangeRoads[] = {
    // The road as a person found it: 10 kHz..10 MHz for the ceramics over a tantalum plot.
    {"CeramicRangeOverTantalumPlot", "W610A475M004AT", kCeramicButton, 3, 5, true, false,
     FormLeft::Esc},
    {"FilmRangeOverTantalumPlotEsc", "W610A475M004AT", kFilmButton, 1, 3, false, false,
     FormLeft::Esc},
    {"TantalumRangeOverCeramicPlotByKeys", "C0805C104K5RAC", kTantalumButton, 2, 4, true, true,
     FormLeft::QuitNo},
    {"CeramicRangeOverCeramicPlotEscByKeys", "C0805C104K5RAC", kCeramicButton, 3, 5, false, true,
     FormLeft::Esc},
    {"FilmRangeOverFilmPlotSaved", "ZEX5.7_102J50", kFilmButton, 2, 4, true, false,
     FormLeft::Save},
    {"C0GRangeOverFilmPlotByKeys", "ZEX5.7_102J50", kC0GButton, 4, 6, true, true, FormLeft::Esc},
    {"TantalumRangeOverTantalumPlotEsc", "W610A475M004AT", kTantalumButton, 3, 5, false, false,
     FormLeft::QuitNo},
};

class DefaultsRangeTest : public DefaultsPlotTest,
                          public ::testing::WithParamInterface<RangeRoad> {};

TEST_P(DefaultsRangeTest, ARangeButtonChangesTheFamilysNextPlotNotThePlotThatStands) {
  const RangeRoad road = GetParam();
  Accept();
  vb::App::SetCommandLine({road.part});
  auto before = std::make_shared<std::string>();
  auto after = std::make_shared<std::string>();
  auto ignored = std::make_shared<std::string>();
  auto defaultRange = std::make_shared<std::vector<double>>();
  auto title = std::make_shared<std::string>();
  Person person;
  person.Then("graph of the part", GraphReady, [title] { *title = frmGraph().lblTitle.Caption(); });
  PrintAndExport(person, "before", before);
  ToAddPlotsChooser(person, road.byKeys);
  ToTheDefaults(person);
  person.Then("the defaults form, to change a range", [] { return NoBox() && HasKeyboard(frmDef()); },
              [road, defaultRange] {
                // The range the family's next plot is swept over, as the dialog will show it.
                frmDefForm& def = frmDef();
                if (road.byKeys) {
                  Type(road.button.key, Qt::AltModifier);
                } else {
                  Click(def.*(road.button.button));
                }
              });
  person.Then("the range dialog", [] { return NoBox() && HasKeyboard(frmFreqRange()); },
              [road, defaultRange] {
                lunor::frmFreqRangeForm& range = frmFreqRange();
                for (vb::Integer k = 0; k <= 9; ++k) {
                  if (range.LowF(k).Value()) defaultRange->push_back(std::pow(10.0, k + 1));
                }
                for (vb::Integer k = 0; k <= 9; ++k) {
                  if (range.HiF(k).Value()) defaultRange->push_back(std::pow(10.0, k + 2));
                }
                ASSERT_EQ(defaultRange->size(), 2u);
                Click(range.LowF(road.start));
                Click(range.HiF(road.stop));
                ASSERT_TRUE(range.LowF(road.start).Value() && range.HiF(road.stop).Value());
                if (!road.returned) {
                  Type(Qt::Key_Escape);
                } else if (road.byKeys) {
                  Type(Qt::Key_R, Qt::AltModifier);
                } else {
                  Click(range.cmdReturn);
                }
              });
  person.Then("the defaults form again", [] {
    return NoBox() && HasKeyboard(frmDef()) && !OnScreen(frmFreqRange());
  }, [road] {
    // Esc in the dialog changed nothing: nothing to save.
    EXPECT_EQ(WidgetOf(frmDef().cmdSave)->isVisible(), road.returned);
    switch (road.formLeft) {
      case FormLeft::Esc: Type(Qt::Key_Escape); break;
      case FormLeft::QuitNo: Click(frmDef().cmdQuit); break;
      case FormLeft::Save: Click(frmDef().cmdSave); break;
    }
  });
  if (road.formLeft == FormLeft::QuitNo && road.returned) {
    person.ThenAnswer("the question to save", [] { return OpenBox() != nullptr; }, [] {
      EXPECT_EQ(OpenBox()->windowTitle(), "Default Form detected changes");
      Answer(QMessageBox::No);
    });
  }
  BackToTheGraph(person);
  person.Then("the plot as it stood", GraphReady, [title] {
    EXPECT_EQ(frmGraph().lblTitle.Caption(), *title);
  });
  PrintAndExport(person, "after", after);
  // A bias calculates the plot anew: over its own sweep still.
  person.Then("the graph, for a bias", GraphReady, [] { Type(Qt::Key_B, Qt::ControlModifier); });
  person.Then("the bias asked", InputBoxReady, [] { AnswerInputBox("1"); });
  person.Then("the plot at 1 V", [] { return GraphReady() && lunor::BiasV(1) == 1.0f; }, [] {});
  PrintAndExport(person, "biased", ignored);
  // The family's next plot takes its default range.
  person.Then("the graph, to start over", GraphReady,
              [] { Type(Qt::Key_S, Qt::ControlModifier); });
  person.Then("the chooser, to type the family's part", ChooserReady,
              [road] { TypeIntoTheBox(road.button.laterPart); });
  person.Then("the family's plot", [road] {
    return GraphReady() && lunor::PN(1) == road.button.laterPart;
  }, [] {});
  PrintAndExport(person, "later", ignored);
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  EXPECT_EQ(*after, *before) << "the printed page";
  const std::vector<double> standing = ExportedFrequencies(folder_ / "BEFORE.PRN");
  ASSERT_FALSE(standing.empty());
  EXPECT_EQ(ExportedFrequencies(folder_ / "AFTER.PRN"), standing);
  EXPECT_EQ(ExportedFrequencies(folder_ / "BIASED.PRN"), standing);
  const std::vector<double> later = ExportedFrequencies(folder_ / "LATER.PRN");
  ASSERT_FALSE(later.empty());
  ASSERT_EQ(defaultRange->size(), 2u);
  const double start = road.returned ? std::pow(10.0, road.start + 1) : (*defaultRange)[0];
  const double stop = road.returned ? std::pow(10.0, road.stop + 2) : (*defaultRange)[1];
  EXPECT_NEAR(later.front() / start, 1.0, 1e-4) << later.front();
  EXPECT_NEAR(later.back() / stop, 1.0, 1e-4) << later.back();
}

INSTANTIATE_TEST_SUITE_P(Roads, DefaultsRangeTest, ::testing::ValuesIn(kRangeRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The settings a plot is drawn at

enum class Where { DefaultsForm, BatchWindow };

struct SettingsRoad {
  const char* name;
  const char* part;
  Where where;
  bool series;       // the other mode chosen (the plot is in shunt mode): series
  bool z75;          // 75 ohms chosen
  bool points25;     // 25 points per decade chosen (the defaults form)
  bool byKeys;       // Add Plot and the boxes by keys; else the mouse
};

void PrintTo(const SettingsRoad& r, std::ostream* out) { *out << r.name; }

const SettingsRoad kSettingsRoads[] = {
    {"DefaultsSeriesAnd75OverCeramic", "C0805C104K5RAC", Where::DefaultsForm, true, true, false,
     false},
    {"Defaults75OverTantalumByKeys", "W610A475M004AT", Where::DefaultsForm, false, true, false,
     true},
    {"DefaultsSeriesAnd25PointsOverFilm", "ZEX5.7_102J50", Where::DefaultsForm, true, false, true,
     false},
    {"BatchSeriesAnd75OverCeramic", "C0805C104K5RAC", Where::BatchWindow, true, true, false,
     false},
    {"Batch75OverFilmByKeys", "ZEX5.7_102J50", Where::BatchWindow, false, true, false, true},
    {"BatchSeriesOverTantalum", "W610A475M004AT", Where::BatchWindow, true, false, false, false},
};

class DefaultsSettingsTest : public DefaultsPlotTest,
                             public ::testing::WithParamInterface<SettingsRoad> {};

TEST_P(DefaultsSettingsTest, ThePlotComesBackDrawnAtTheSettingsChangedBesideIt) {
  const SettingsRoad road = GetParam();
  Accept();
  vb::App::SetCommandLine({road.part});
  const std::string mode = std::string(road.series ? "[Series Mode / " : "[Shunt Mode / ") +
                           (road.z75 ? "75" : "50") + " Ohm Line]";
  auto page = std::make_shared<std::string>();
  auto screen = std::make_shared<std::string>();
  auto decades = std::make_shared<double>(0);
  Person person;
  person.Then("graph of the part", GraphReady, [] { Type(Qt::Key_F11); });
  person.Then("the S11 plot", [] { return GraphReady() && lunor::PlotType == "S11"; }, [decades] {
    EXPECT_NE(frmGraph().lblTitle.Caption().find("[Shunt Mode / 50 Ohm Line]"), std::string::npos);
    *decades = std::log10(lunor::Fstop / lunor::Fstart);
  });
  ToAddPlotsChooser(person, road.byKeys);
  if (road.where == Where::DefaultsForm) {
    ToTheDefaults(person);
    person.Then("the defaults form, to change the settings",
                [] { return NoBox() && HasKeyboard(frmDef()); }, [road] {
                  frmDefForm& def = frmDef();
                  if (road.series) {
                    if (road.byKeys) {
                      TabTo(def.chkSeries);
                      Type(Qt::Key_Space);
                    } else {
                      Click(def.chkSeries);
                    }
                  }
                  if (road.z75) TypeInto(def.cmbZ, "75");
                  if (road.points25) ClickEntry(def.lstPtsDecade, 2);  // "25"
                });
    person.Then("the settings changed", [road] {
      return NoBox() && lunor::SeriesMode == (road.series ? vb::True : vb::False) &&
             lunor::Z0 == (road.z75 ? 75.0f : 50.0f) &&
             lunor::PtsPerDecade == (road.points25 ? 25 : 50);
    }, [] { Type(Qt::Key_Escape); });  // left without saving: the changes stay in force
    person.Then("the chooser again", [] { return ChooserReady() && !OnScreen(frmDef()); }, [] {});
  } else {
    person.Then("the chooser, for the batch window", ChooserReady,
                [] { Click(lunor::frmCapType().cmdModels); });
    person.Then("the batch window, or its question for the folder", [] {
      return OpenBox() != nullptr || HasKeyboard(lunor::frmExcel());
    }, [] {
      if (OpenBox()) Answer(QMessageBox::Yes);
    });
    person.Then("the batch window, for the S-parameter mode",
                [] { return NoBox() && HasKeyboard(lunor::frmExcel()); }, [road] {
                  if (road.byKeys) {
                    Type(Qt::Key_R, Qt::AltModifier);  // "Create S-Pa&rameter Files"
                  } else {
                    Click(lunor::frmExcel().cmdSParm);
                  }
                });
    // The mode's folder is offered first where it does not exist yet.
    person.Then("the S-parameter mode, or its question for the folder", [] {
      return OpenBox() != nullptr || (NoBox() && WidgetOf(lunor::frmExcel().cmbZ)->isVisible());
    }, [] {
      if (OpenBox()) Answer(QMessageBox::Yes);
    });
    person.Then("the S-parameter mode", [] {
      return NoBox() && WidgetOf(lunor::frmExcel().cmbZ)->isVisible() &&
             HasKeyboard(lunor::frmExcel());
    }, [road] {
      if (road.series) Click(lunor::frmExcel().chkSeries);
    });
    // The series folder is offered where it does not exist yet.
    person.Then("the mode's folder, or its question", [] {
      return OpenBox() != nullptr || (NoBox() && HasKeyboard(lunor::frmExcel()));
    }, [] {
      if (OpenBox()) Answer(QMessageBox::Yes);
    });
    person.Then("the batch window, for the impedance", [] {
      return NoBox() && HasKeyboard(lunor::frmExcel());
    }, [road] {
      lunor::frmExcelForm& w = lunor::frmExcel();
      if (road.z75) {
        auto* combo = WidgetOf<QComboBox>(w.cmbZ);
        ASSERT_NE(combo, nullptr);
        if (road.byKeys) {
          ClickAt(combo, combo->rect().center());
          Type(Qt::Key_Down);
        } else {
          ClickAt(combo, QPoint(combo->width() - 6, combo->height() / 2));  // its arrow
        }
      }
    });
    if (road.z75 && !road.byKeys) {
      person.Then("the impedance list dropped down", [] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup && popup->isVisible();
      }, [] {
        auto* combo = WidgetOf<QComboBox>(lunor::frmExcel().cmbZ);
        QAbstractItemView* view = combo->view();
        const QModelIndex index = view->model()->index(1, 0);  // "75"
        // The pointer over the entry picks it out; Enter takes it (the list ignores a click
        // that follows its opening too closely, as a person's never does).
        QTest::mouseMove(view->viewport(), view->visualRect(index).center());
        if (view->currentIndex() != index) view->setCurrentIndex(index);
        QTest::keyClick(view, Qt::Key_Return);
      });
    }
    person.Then("the settings changed", [road] {
      return NoBox() && lunor::SeriesMode == (road.series ? vb::True : vb::False) &&
             lunor::Z0 == (road.z75 ? 75.0f : 50.0f) && HasKeyboard(lunor::frmExcel());
    }, [] { Type(Qt::Key_Escape); });  // Stop closes the mode's form
    person.Then("the mode column", [] {
      return NoBox() && lunor::frmExcel().cmdQuit.Enabled() && HasKeyboard(lunor::frmExcel());
    }, [road] {
      if (road.byKeys) {
        Type(Qt::Key_Q, Qt::AltModifier);
      } else {
        Click(lunor::frmExcel().cmdQuit);
      }
    });
    person.Then("the chooser again", [] {
      return ChooserReady() && !OnScreen(lunor::frmExcel());
    }, [] {});
  }
  BackToTheGraph(person);
  person.Then("the plot drawn at the settings", GraphReady, [road, mode, screen, decades] {
    const std::string title = frmGraph().lblTitle.Caption();
    EXPECT_NE(title.find(mode), std::string::npos) << title;
    // The read-out at the cursor: the element's S11 in the mode and line chosen.
    const vb::Integer i = vb::CInt(lunor::CursorX / 1400 * lunor::LastPt);
    const std::complex<double> z(lunor::EsrCurve(1, i), lunor::XCurve(1, i));
    const double z0 = road.z75 ? 75 : 50;
    const std::complex<double> s11 = road.series ? z / (z + 2.0 * z0) : -z0 / (z0 + 2.0 * z);
    *screen = frmGraph().y1mon.Caption();
    const double db = 20 * std::log10(std::abs(s11));
    EXPECT_NEAR(ShownNumber(*screen), db, 0.006 * std::max(1.0, std::abs(db)))
        << "point " << i << ": " << *screen;
    EXPECT_EQ(lunor::LastPt, static_cast<vb::Integer>(std::lround(
                                 *decades * (road.points25 ? 25 : 50))));
  });
  PrintAndExport(person, "after", page, Qt::Key_F11, Qt::ShiftModifier);
  EndProgram(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});

  EXPECT_NE(page->find(mode), std::string::npos) << *page;
  EXPECT_EQ(page->find(road.series ? "Shunt Mode" : "Series Mode"), std::string::npos) << *page;
  EXPECT_NEAR(PrintedSValue(*page, "S11/S22 Mag", road.part), ShownNumber(*screen), 0.051)
      << *screen;
  // The exported curves are the plot's: a row per point of its density.
  const std::vector<double> exported = ExportedFrequencies(folder_ / "AFTER.PRN");
  EXPECT_EQ(exported.size(),
            static_cast<std::size_t>(std::lround(*decades * (road.points25 ? 25 : 50)) + 1));
}

INSTANTIATE_TEST_SUITE_P(Roads, DefaultsSettingsTest, ::testing::ValuesIn(kSettingsRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
