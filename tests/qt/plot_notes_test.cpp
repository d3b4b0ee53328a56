// The labels and notes of the graph window on every plot type, read from the widgets on screen
// at the size the window opens with: each shows its whole text, no button, list or picture lies
// over any of it, it stays inside its window, and no two of them overlap. The plot carries
// every note the window has at once: the locked read-out, the added resistance and inductance,
// an AC source whose resistance is written long, and a hot film part's warning.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "text_shown_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;

class QtPlotNotesTest : public RoadTest {
protected:
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), key, modifiers);
  }

  // A label that shows text: on screen, with a caption, not a picture.
  static QLabel* TextLabel(vb::Control& control) {
    if (control.Kind() != vb::ControlKind::Label) return nullptr;
    auto* label = WidgetOf<QLabel>(control);
    if (!label || !label->isVisible() || label->text().isEmpty() || !label->pixmap().isNull()) {
      return nullptr;
    }
    return label;
  }

  // The part of a label its text takes, by its alignment, in the label's own coordinates.
  static QRect TextArea(const QLabel* label) {
    const QRect room = label->contentsRect();
    const QSize text = label->fontMetrics()
                           .boundingRect(room, static_cast<int>(label->alignment()) |
                                                   (label->wordWrap() ? Qt::TextWordWrap : 0),
                                         Shown(label->text()))
                           .size();
    return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), text.boundedTo(room.size()), room);
  }

  // What is wrong with the graph's labels now; empty when each stands whole, in sight, inside its
  // window and apart from the others.
  static std::vector<std::string> Faults(const std::string& stage) {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, QLabel*>> labels;
    for (vb::Control* control : frmGraph().Controls()) {
      QLabel* label = TextLabel(*control);
      if (!label) continue;
      const std::string name = control->Name() + " \"" + label->text().toStdString() + "\"";
      labels.push_back({name, label});
      if (const std::string cut = CutCaption(label); !cut.empty()) {
        faults.push_back(stage + ": " + name + " is cut: " + cut);
      }
      // Every corner and the middle of its text are the label's own on screen.
      const QRect text = TextArea(label).adjusted(1, 1, -1, -1);
      for (const QPoint at : {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight(),
                              text.center()}) {
        if (Reachable(label, at)) continue;
        QWidget* over = WidgetUnder(label, at);
        faults.push_back(stage + ": " + name + " lies under " +
                         (over ? over->metaObject()->className() + std::string(" ") +
                                     over->objectName().toStdString()
                               : std::string("the window's edge")));
        break;
      }
      if (QWidget* parent = label->parentWidget();
          parent && !parent->rect().contains(label->geometry())) {
        faults.push_back(stage + ": " + name + " reaches out of its window");
      }
    }
    for (std::size_t a = 0; a < labels.size(); ++a) {
      for (std::size_t b = a + 1; b < labels.size(); ++b) {
        QLabel* one = labels[a].second;
        QLabel* other = labels[b].second;
        QWidget* window = one->window();
        const QRect first(one->mapTo(window, QPoint(0, 0)), one->size());
        const QRect second(other->mapTo(window, QPoint(0, 0)), other->size());
        if (first.intersects(second)) {
          faults.push_back(stage + ": " + labels[a].first + " overlaps " + labels[b].first);
        }
      }
    }
    return faults;
  }
};

TEST_F(QtPlotNotesTest, EveryPlotTypesLabelsAndNotesStandWholeAndApart) {
  Accept();
  // The film part first, so that the AC source of the first part is the one the note names.
  vb::App::SetCommandLine({"ZEX5.7_102J50", "C0805C104K5RAC"});
  auto size = std::make_shared<QSize>();
  Person person;
  const auto check = [size](const std::string& stage) {
    QWidget* window = WidgetOf(frmGraph().pctPlot)->window();
    EXPECT_EQ(window->size(), *size) << stage << ": the window changed its size";
    EXPECT_EQ(Faults(stage), std::vector<std::string>{});
  };
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [size] {
    *size = WidgetOf(frmGraph().pctPlot)->window()->size();
    Key(Qt::Key_Up);  // the film part
  });
  person.Then("film part selected", [] { return lunor::PcSel == 1; }, [] {
    Key(Qt::Key_0, Qt::ControlModifier);
  });
  person.Then("read-out locked", [] { return frmGraph().lblMonitor.Visible(); },
              [] { ChooseMenuOf(frmGraph(), "Add RL", "Add Ext. Res."); });
  person.Then("resistance asked", InputBoxReady, [] { AnswerInputBox("0.5"); });
  person.Then("resistance added", [] { return NoBox() && lunor::ExtR(1) > 0; },
              [] { ChooseMenuOf(frmGraph(), "Add RL", "Add Ext Induct."); });
  person.Then("inductance asked", InputBoxReady, [] { AnswerInputBox("2"); });
  person.Then("inductance added", [] { return NoBox() && lunor::ExtL(1) > 0; },
              [] { Key(Qt::Key_I, Qt::ControlModifier); });
  person.Then("current plot", [] { return NoBox() && lunor::PlotType == "IV"; },
              [] { Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); });
  person.Then("source asked", InputBoxReady, [] { AnswerInputBox("0.00001234567"); });
  person.Then("source on", [] { return NoBox() && frmGraph().lblACR.Visible(); }, [check] {
    EXPECT_EQ(frmGraph().lblACR.Caption(), "AC Rsistance at 1.234567E-05 Ohm.");
    EXPECT_TRUE(frmGraph().lblWarning.Visible());
    EXPECT_TRUE(frmGraph().lblExtRes.Visible() && frmGraph().lblExtEsl.Visible());
    check("IV");
    Key(Qt::Key_Z, Qt::ControlModifier);
  });

  struct Type {
    std::string plot;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // Each plot type by its key, the S-parameter plots in either mode; the last key (Ctrl+F9)
  // opens the ripple table.
  const std::vector<Type> types = {
      {"ZR", Qt::Key_C, Qt::ControlModifier},         {"CL", Qt::Key_V, Qt::ControlModifier},
      {"Dv", Qt::Key_U, Qt::ControlModifier},         {"Dc", Qt::Key_F11, Qt::NoModifier},
      {"S11", Qt::Key_O, Qt::ControlModifier},        {"S11 other mode", Qt::Key_F12, Qt::NoModifier},
      {"S21", Qt::Key_F1, Qt::ControlModifier},       {"Ripple", Qt::Key_F9, Qt::ControlModifier},
  };
  auto mode = std::make_shared<std::string>();  // the mode item's caption before Ctrl+O
  for (const Type& type : types) {
    const std::string plot = type.plot.substr(0, type.plot.find(' '));
    const bool otherMode = type.plot != plot;
    person.Then("plot " + type.plot,
                [plot, otherMode, mode] {
                  return NoBox() && lunor::PlotType == plot &&
                         (!otherMode || frmGraph().mnuModeChange.Caption() != *mode);
                },
                [check, type, mode] {
                  check(type.plot);
                  *mode = frmGraph().mnuModeChange.Caption();
                  Key(type.key, type.modifiers);
                });
  }
  person.Then("ripple table", [] { return NoBox() && frmGraph().fmeIRip.Visible(); }, [] {
    TypeInto(frmGraph().cmbF(0), "100 kHz");
    TypeInto(frmGraph().cmbI(0), "1 mA");
    TypeInto(frmGraph().cmbF(1), "");  // leaving the current box evaluates it
  });
  person.Then("the row's power", [] { return NoBox() && frmGraph().txtPwr(0).Visible(); },
              [] { Click(frmGraph().cmdContRip); });
  person.Then("combined ripple plot",
              [] { return NoBox() && lunor::PlotType == "iRipple" && frmGraph().fmeCurr.Visible(); },
              [check] {
                check("iRipple");
                Key(Qt::Key_X, Qt::ControlModifier);
              });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The AC source's note is the I/V plot's: straight from it to the ripple plot, it goes.
TEST_F(QtPlotNotesTest, TheACSourceNoteLeavesWithTheCurrentPlot) {
  Accept();
  vb::App::SetCommandLine({"C0402C103J8GAC"});
  Person person;
  person.Then("graph on screen", [] { return NoBox() && OnScreen(frmGraph()); },
              [] { Key(Qt::Key_I, Qt::ControlModifier); });
  person.Then("current plot", [] { return NoBox() && lunor::PlotType == "IV"; },
              [] { Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier); });
  person.Then("source asked", InputBoxReady, [] { AnswerInputBox("5"); });
  person.Then("source on", [] { return NoBox() && frmGraph().lblACR.Visible(); },
              [] { Key(Qt::Key_F1, Qt::ControlModifier); });
  person.Then("ripple plot", [] { return NoBox() && lunor::PlotType == "Ripple"; }, [] {
    EXPECT_FALSE(frmGraph().lblACR.Visible());
    Key(Qt::Key_X, Qt::ControlModifier);
  });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// "Monitor Locked!" stands exactly while the read-out is locked: locked by Ctrl+0 or the right
// button, the read-out stays where it was under the moving pointer and the note shows; Add Plot
// (of a temperature, of a typed part, or given up on its chooser) and Delete Plot release the
// lock, and the note goes with it: the read-out follows the pointer again and the next Ctrl+0
// locks it. The ripple table locks the read-out while it is open, and says so; left by Quit, the
// lock stays with its note until Ctrl+0 releases it.
enum class Release { Temperature, TypedPart, EscOnChooser, DeletePlot, RippleTableQuit };

struct LockRoad {
  const char* name;
  std::vector<std::string> parts;
  bool rightButton;  // locked by the right button on the plot; else Ctrl+0
  Release release;
};

void PrintTo(const LockRoad& r, std::ostream* out) { *out << r.name; }

const LockRoad kLockRoads[] = {
    {"AddPlotOfATemperature", {"C0805C104K5RAC"}, false, Release::Temperature},
    {"AddPlotOfATypedPart", {"C0805C104K5RAC"}, true, Release::TypedPart},
    {"AddPlotGivenUpOnTheChooser", {"ZEX5.7_102J50"}, false, Release::EscOnChooser},
    {"AddPlotOfATemperatureTantalum", {"W610A475M004AT"}, true, Release::Temperature},
    {"DeletePlot", {"C0805C104K5RAC", "W610A475M004AT"}, false, Release::DeletePlot},
    {"RippleTableLeftByQuit", {"C0805C104K5RAC"}, false, Release::RippleTableQuit},
};

class QtLockNoteTest : public QtPlotNotesTest, public ::testing::WithParamInterface<LockRoad> {
protected:
  static bool NoteShown() { return WidgetOf(frmGraph().lblMonitor)->isVisible(); }
  static bool GraphReady() { return NoBox() && HasKeyboard(frmGraph()); }
  // The pointer over the plot at x (plot units), halfway up.
  static void PointAt(double x) {
    const QPoint at = ViewOf(frmGraph()).ContainerPoint(frmGraph().frqLine, x, 500).toPoint();
    QTest::mouseMove(WidgetOf(frmGraph().pctPlot), at);
  }
  // Locked: the note shows, and the read-out stays put while the pointer moves over the plot.
  static void ExpectLocked(const std::string& stage) {
    EXPECT_TRUE(NoteShown()) << stage;
    const std::string before = frmGraph().monFreq.Caption();
    PointAt(lunor::CursorX < 700 ? 1200 : 200);
    QApplication::processEvents();
    EXPECT_EQ(frmGraph().monFreq.Caption(), before) << stage;
  }
};

TEST_P(QtLockNoteTest, TheNoteStandsExactlyWhileTheReadOutIsLocked) {
  const LockRoad road = GetParam();
  Accept();
  vb::App::SetCommandLine(road.parts);
  auto shown = std::make_shared<std::string>();
  Person person;
  person.Then("graph on screen", GraphReady, [road] {
    EXPECT_FALSE(NoteShown());
    if (road.release == Release::RippleTableQuit) {
      Key(Qt::Key_F9, Qt::ControlModifier);  // the table locks the read-out itself
      return;
    }
    if (road.rightButton) {
      QWidget* plot = WidgetOf(frmGraph().pctPlot);
      QTest::mouseClick(plot, Qt::RightButton, {}, plot->rect().center());
    } else {
      Key(Qt::Key_0, Qt::ControlModifier);
    }
  });
  if (road.release != Release::RippleTableQuit) {
    person.Then("locked", [] { return NoBox() && lunor::frmGraph().MonitorLocked; }, [road] {
      ExpectLocked("locked");
      switch (road.release) {
        case Release::Temperature:
          Type(Qt::Key_Insert, Qt::ShiftModifier);
          break;
        case Release::TypedPart:
        case Release::EscOnChooser:
          ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
          break;
        case Release::DeletePlot:
          ChooseMenuOf(frmGraph(), frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
          break;
        case Release::RippleTableQuit:
          break;
      }
    });
  }
  switch (road.release) {
    case Release::Temperature:
      person.Then("what to compare", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                  [] { Type(Qt::Key_T, Qt::AltModifier); });
      person.Then("the temperature asked", InputBoxReady, [] { AnswerInputBox("85"); });
      break;
    case Release::TypedPart:
    case Release::EscOnChooser:
      person.Then("what to compare", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                  [] { Click(lunor::frmPlots().chkPlot(0)); });
      person.Then("Add Plot's chooser", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
                  [road] {
                    if (road.release == Release::EscOnChooser) {
                      Type(Qt::Key_Escape);
                      return;
                    }
                    Click(lunor::frmCapType().txtCommandLine);
                    TypeText("C0805C103K5RAC");
                    Type(Qt::Key_Return);
                  });
      break;
    case Release::DeletePlot:
      person.Then("the plots to keep", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); },
                  [] {
                    Click(lunor::frmPlots().chkPlot(2));
                    Click(lunor::frmPlots().cmdCont);
                  });
      break;
    case Release::RippleTableQuit:
      person.Then("the ripple table", [] { return NoBox() && frmGraph().fmeIRip.Visible(); },
                  [] {
                    EXPECT_TRUE(lunor::frmGraph().MonitorLocked);
                    EXPECT_TRUE(NoteShown());  // the table keeps the read-out where it is
                    Click(frmGraph().cmdQuitRip);
                  });
      person.Then("the table left", [] { return GraphReady() && !frmGraph().fmeIRip.Visible(); },
                  [] {
                    ExpectLocked("after the ripple table");
                    Key(Qt::Key_0, Qt::ControlModifier);
                  });
      break;
  }
  person.Then("released", [] {
    return GraphReady() && !OnScreen(lunor::frmPlots()) && !OnScreen(lunor::frmCapType()) &&
           !lunor::frmGraph().MonitorLocked;
  }, [road, shown] {
    EXPECT_FALSE(NoteShown());
    if (road.release == Release::DeletePlot) {
      EXPECT_EQ(lunor::PieceCount, 1);
    }
    if (road.release == Release::Temperature || road.release == Release::TypedPart) {
      EXPECT_EQ(lunor::PieceCount, 2);
    }
    *shown = frmGraph().monFreq.Caption();
    PointAt(600);  // the pointer was left at 1200 or 200 while the read-out was locked
  });
  // The read-out follows the pointer again; Ctrl+0 locks it, and says so.
  person.Then("the read-out following the pointer",
              [shown] { return GraphReady() && frmGraph().monFreq.Caption() != *shown; },
              [] { Key(Qt::Key_0, Qt::ControlModifier); });
  person.Then("locked again", [] { return GraphReady() && lunor::frmGraph().MonitorLocked; },
              [] {
                ExpectLocked("locked again");
                Key(Qt::Key_X, Qt::ControlModifier);
              });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, QtLockNoteTest, ::testing::ValuesIn(kLockRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
