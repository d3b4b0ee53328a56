// What a person sees of the built windows: captions that fit their controls, nothing lying over
// a control that takes clicks, tables whose columns keep their rows side by side, each control
// in its own colours with disabled ones dimmed, menus whose separators are lines, the main
// window large enough for its child windows, the information window's button clear of its
// text, and the keyboard focus shown.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "core/SpiceMain.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"
#include "text_shown_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmFilmLead.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmFilm;
using lunor::frmTantCase;

class QtWindowLayoutTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    Accept();
    face::QtFace::Instance().Deliver([] { lunor::StartUp(); });
    Settle();
  }

  // Presses a control as the program does, then lets the window catch up.
  template <class Action>
  static void Do(Action&& action) {
    face::QtFace::Instance().Deliver(std::forward<Action>(action));
    Settle();
  }

  // Every control of the form on screen with a caption that does not fit.
  static std::vector<std::string> CutCaptions(vb::Form& form) {
    std::vector<std::string> cut;
    for (vb::Control* control : form.Controls()) {
      QWidget* widget = WidgetOf(*control);
      if (!widget || !widget->isVisible()) continue;
      const std::string why = CutCaption(widget);
      if (!why.empty()) cut.push_back(form.Name() + "." + control->Name() + "(" +
                                      std::to_string(control->Index()) + "): " + why);
    }
    return cut;
  }

  // Every control that takes clicks or the keyboard and lies, at its middle, under another.
  static std::vector<std::string> Covered(vb::Form& form) {
    std::vector<std::string> covered;
    for (vb::Control* control : form.Controls()) {
      const vb::ControlKind kind = control->Kind();
      const bool takesClicks = kind == vb::ControlKind::CommandButton ||
                               kind == vb::ControlKind::OptionButton ||
                               kind == vb::ControlKind::CheckBox ||
                               kind == vb::ControlKind::ListBox ||
                               kind == vb::ControlKind::TextBox ||
                               kind == vb::ControlKind::ComboBox ||
                               (control->Click && kind == vb::ControlKind::Image);
      QWidget* widget = WidgetOf(*control);
      if (!takesClicks || !widget || !widget->isVisible()) continue;
      if (!Reachable(widget, widget->rect().center())) {
        covered.push_back(form.Name() + "." + control->Name() + "(" +
                          std::to_string(control->Index()) + ")");
      }
    }
    return covered;
  }

  static void ExpectWhole(vb::Form& form, const std::string& when) {
    EXPECT_EQ(CutCaptions(form), std::vector<std::string>{}) << when;
    EXPECT_EQ(Covered(form), std::vector<std::string>{}) << when;
  }
};

// The chooser, each family's window in each of its choices that changes captions, the leaded
// film window, the graph, the defaults form, the information window and the About box.
TEST_F(QtWindowLayoutTest, CaptionsFitAndNothingLiesOverAControl) {
  ExpectWhole(frmCapType(), "chooser");
  ExpectWhole(lunor::frmMIDI(), "main window");

  Do([] { frmCapType().cmdCerm.SetValue(true); });
  ExpectWhole(lunor::frmCermCVD(), "ceramic window");
  Do([] {
    lunor::frmCermCVD().lstCapList.UserClickItem(0);
    lunor::frmCermCVD().cmdDoneCVD.SetValue(true);
  });
  ExpectWhole(lunor::frmGraph(), "graph");
  Do([] { lunor::frmGraph().KeyDown(nullptr, vb::vbKeyEscape, 0); });

  Do([] { frmCapType().cmdTant.SetValue(true); });
  for (vb::Integer series = 0; series < frmTantCase().lstStyle.ListCount(); ++series) {
    Do([series] { frmTantCase().lstStyle.SetListIndex(series); });
    ExpectWhole(frmTantCase(), "series " + frmTantCase().lstStyle.List(series));
  }

  Do([] {
    frmTantCase().Hide();
    frmCapType().cmdFilm.SetValue(true);
  });
  for (vb::OptionButton& type : frmFilm().ckTyp) {
    if (!type.Enabled()) continue;
    Do([&type] { type.SetValue(true); });
    ExpectWhole(frmFilm(), "film type " + type.Caption());
  }

  Do([] {
    frmFilm().Hide();
    frmCapType().cmdFilmLeaded.SetValue(true);
  });
  ExpectWhole(lunor::frmFilmLead(), "leaded film window");

  Do([] {
    lunor::frmFilmLead().Hide();
    lunor::frmDef().Show();
  });
  ExpectWhole(lunor::frmDef(), "defaults form");
  Do([] {
    lunor::frmDef().Hide();
    lunor::frmExplain().Show();
  });
  ExpectWhole(lunor::frmExplain(), "information window");
  Do([] {
    lunor::frmExplain().Hide();
    lunor::frmAbout().Show();
  });
  ExpectWhole(lunor::frmAbout(), "About box");
}

// The ripple table filled with two rows, its totals and its note, then the combined plot's
// legend at the cursor: every box, label and button shows its whole text. The frequencies lie
// between sweep points, where an over-voltage marks the row without a message.
TEST_F(QtWindowLayoutTest, TheRippleTableAndItsLegendShowTheirTextsWhole) {
  Do([] { frmCapType().cmdCerm.SetValue(true); });
  Do([] {
    lunor::frmCermCVD().lstCapList.UserClickItem(0);
    lunor::frmCermCVD().cmdDoneCVD.SetValue(true);
  });
  lunor::frmGraphForm& g = lunor::frmGraph();
  Do([&g] { g.KeyDown(nullptr, vb::vbKeyF9, vb::vbCtrlMask); });
  ASSERT_TRUE(g.fmeIRip.Visible());
  // Frequencies between the sweep's points, so an over-voltage shows as the table's note rather
  // than a message box, whatever range the part is swept over.
  const std::pair<const char*, const char*> rows[] = {{"110 kHz", "250 mA"}, {"1.1 MHz", "100 mA"}};
  for (vb::Integer i = 0; i < 2; ++i) {
    Do([&g, &rows, i] {
      g.cmbF(i).SetFocus();
      g.cmbF(i).UserSetText(rows[i].first);
      g.cmbI(i).SetFocus();
      g.cmbI(i).UserSetText(rows[i].second);
      g.cmdQuitRip.SetFocus();
    });
  }
  ASSERT_TRUE(g.txtTotPwr.Visible());
  Do([&g] { g.lblRipOV.SetVisible(true); });  // as an over-voltage current shows it
  ExpectWhole(g, "ripple table");

  Do([&g] { g.cmdContRip.UserClick(); });
  ASSERT_TRUE(g.fmeCurr.Visible());
  Do([&g] {
    g.pctPlot.UserMouseMove(0, 0, 700, 500);
    g.lblOV.SetVisible(true);
  });
  ASSERT_FALSE(g.txtCurrC(0).Text().empty());
  ExpectWhole(g, "combined ripple legend");
}

// The rows of a table drawn as text boxes side by side: row k is line k of every column, each
// line whole (none wraps or needs scrolling), so the rows stand level across the columns.
std::vector<std::string> MisalignedRows(vb::ControlArray<vb::TextBox>& columns) {
  std::vector<std::string> faults;
  std::vector<int> tops;
  for (vb::TextBox& column : columns) {
    auto* box = qobject_cast<QPlainTextEdit*>(face::QtFace::Instance()
                                                  .ViewOf(column.Parent())
                                                  .ViewOf(&column)
                                                  ->Widget());
    if (!box) {
      faults.push_back(column.Name() + " is no text box");
      continue;
    }
    if (box->horizontalScrollBar()->isVisible()) {
      faults.push_back("column " + std::to_string(column.Index()) + " needs scrolling");
    }
    int k = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next(), ++k) {
      const std::string where = "column " + std::to_string(column.Index()) + " line " +
                                std::to_string(k) + " \"" + block.text().toStdString() + "\"";
      if (block.layout()->lineCount() != 1) faults.push_back(where + " wraps");
      const int top = box->cursorRect(QTextCursor(block)).top();
      if (k >= static_cast<int>(tops.size())) {
        tops.push_back(top);
      } else if (tops[k] != top) {
        faults.push_back(where + " stands at " + std::to_string(top) + ", the others at " +
                         std::to_string(tops[k]));
      }
    }
  }
  return faults;
}

// The film outline table of every product type and the tantalum dimensions of every series.
TEST_F(QtWindowLayoutTest, TableColumnsKeepTheirRowsLevel) {
  Do([] { frmCapType().cmdFilm.SetValue(true); });
  for (vb::OptionButton& type : frmFilm().ckTyp) {
    if (!type.Enabled()) continue;
    Do([&type] { type.SetValue(true); });
    EXPECT_EQ(MisalignedRows(frmFilm().txtCase), std::vector<std::string>{})
        << "film type " << type.Caption();
  }
  // J31 and J33 are different rows: the size code beside the B of its own row.
  for (vb::OptionButton& type : frmFilm().ckTyp) {
    if (type.Caption() == "ZEX") Do([&type] { type.SetValue(true); });  // the boxed table
  }
  auto* codes = qobject_cast<QPlainTextEdit*>(WidgetOf(frmFilm().txtCase(0)));
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(codes->document()->findBlockByNumber(1).text(), "J31");

  Do([] {
    frmFilm().Hide();
    frmCapType().cmdTant.SetValue(true);
  });
  for (vb::Integer series = 0; series < frmTantCase().lstStyle.ListCount(); ++series) {
    Do([series] { frmTantCase().lstStyle.SetListIndex(series); });
    EXPECT_EQ(MisalignedRows(frmTantCase().txtCase), std::vector<std::string>{})
        << frmTantCase().lstStyle.List(series);
  }
}

// After a film type change only the voltages the type offers look enabled; the voltage frame's
// own colour (red for the paper type) stays on its caption; a disabled button's text is the
// dimmed text of the system, or, where that does not read on the window's green, a grey that
// does.
TEST_F(QtWindowLayoutTest, EachControlWearsItsOwnColoursAndDisabledOnesAreDimmed) {
  Do([] { frmCapType().cmdFilm.SetValue(true); });
  for (vb::OptionButton& type : frmFilm().ckTyp) {
    if (!type.Enabled()) continue;
    Do([&type] { type.SetValue(true); });
    SCOPED_TRACE(type.Caption());
    const QColor frameText =
        WidgetOf(frmFilm().fmeVolt)->palette().color(QPalette::Active, QPalette::WindowText);
    int enabled = 0, disabled = 0;
    for (vb::OptionButton& volt : frmFilm().ckVdc) {
      QWidget* button = WidgetOf(volt);
      if (!button->isVisible()) continue;
      const QColor text = button->palette().color(
          button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
      const QColor system = QApplication::palette(button).color(
          button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
      EXPECT_EQ(button->isEnabled(), volt.Enabled()) << volt.Caption();
      if (volt.Enabled()) {
        EXPECT_EQ(text, system) << volt.Caption() << " wears another colour than its own";
        ++enabled;
      } else {
        ++disabled;
        EXPECT_NE(text, QApplication::palette(button).color(QPalette::Active, QPalette::WindowText));
        const QColor ground = WidgetOf(frmFilm().fmeVolt)->palette().color(QPalette::Window);
        EXPECT_GE(TextContrast(text, ground), 3.0) << volt.Caption() << " does not read";
        if (TextContrast(system, ground) >= 3.0) {
          EXPECT_EQ(text, system) << volt.Caption();
        }
        EXPECT_LT(TextContrast(text, ground),
                  TextContrast(QApplication::palette(button).color(QPalette::Active,
                                                                   QPalette::WindowText),
                               ground))
            << volt.Caption() << " does not look greyed";
      }
    }
    EXPECT_GT(enabled, 0);
    EXPECT_GT(disabled, 0);
    if (type.Caption() == "UEK718") {
      EXPECT_EQ(frameText, QColor(Qt::red)) << "the paper type's voltage frame is red";
    }
  }
}

// Separators of every menu are lines, with no text of their own to show.
TEST_F(QtWindowLayoutTest, MenuSeparatorsAreLines) {
  Do([] {
    frmCapType().cmdCerm.SetValue(true);
    lunor::frmCermCVD().lstCapList.UserClickItem(0);
    lunor::frmCermCVD().cmdDoneCVD.SetValue(true);
  });
  int separators = 0;
  for (vb::Form* form : {static_cast<vb::Form*>(&lunor::frmMIDI()),
                         static_cast<vb::Form*>(&lunor::frmGraph())}) {
    for (QMenu* menu : ViewOf(*form).Outer()->findChildren<QMenu*>()) {
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) continue;
        ++separators;
        EXPECT_TRUE(action->text().isEmpty()) << menu->title().toStdString();
      }
    }
  }
  EXPECT_GE(separators, 9);
}

// The main window opens holding its largest child window whole: each family's window shows
// entirely, its Quit button and the whole of its list included.
TEST_F(QtWindowLayoutTest, TheMainWindowHoldsEachFamilysWindowWhole) {
  const struct {
    const char* name;
    void (*open)();
    vb::Form& (*window)();
    vb::CommandButton& (*quit)();
    vb::ListBox& (*list)();
  } kWindows[] = {
      {"ceramic", [] { frmCapType().cmdCerm.SetValue(true); },
       []() -> vb::Form& { return lunor::frmCermCVD(); },
       []() -> vb::CommandButton& { return lunor::frmCermCVD().cmdQuitCVD; },
       []() -> vb::ListBox& { return lunor::frmCermCVD().lstCapList; }},
      {"tantalum", [] { frmCapType().cmdTant.SetValue(true); },
       []() -> vb::Form& { return frmTantCase(); },
       []() -> vb::CommandButton& { return frmTantCase().cmdQuit; },
       []() -> vb::ListBox& { return frmTantCase().lstTaVals; }},
      {"film", [] { frmCapType().cmdFilm.SetValue(true); },
       []() -> vb::Form& { return frmFilm(); }, []() -> vb::CommandButton& { return frmFilm().cmdQuit; },
       []() -> vb::ListBox& { return frmFilm().lstCaps; }},
  };
  QMdiArea* area = ViewOf(lunor::frmMIDI()).MdiArea();
  ASSERT_NE(area, nullptr);
  for (const auto& w : kWindows) {
    SCOPED_TRACE(w.name);
    Do([&w] {
      for (vb::Form* other : {static_cast<vb::Form*>(&lunor::frmCermCVD()),
                              static_cast<vb::Form*>(&frmTantCase()),
                              static_cast<vb::Form*>(&frmFilm())}) {
        other->Hide();
      }
      frmCapType().Show();
      w.open();
    });
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    QWidget* outer = ViewOf(w.window()).Outer();
    EXPECT_TRUE(area->viewport()->rect().contains(
        QRect(outer->mapTo(area->viewport(), QPoint(0, 0)), outer->size())));
    for (QWidget* part : {WidgetOf(w.quit()), WidgetOf(w.list())}) {
      EXPECT_TRUE(Reachable(part, part->rect().topLeft() + QPoint(2, 2)));
      EXPECT_TRUE(Reachable(part, part->rect().bottomRight() - QPoint(2, 2)));
    }
  }
}

// The information window's button stands below the text and its scroll bar, at the design
// size and after a person makes the window larger or smaller.
TEST_F(QtWindowLayoutTest, TheInformationWindowsButtonLeavesTheTextFree) {
  Do([] {
    lunor::frmExplain().rtbText.LoadFile(lunor::AppPath + "Rtf/KeyCodes.RTF");
    lunor::frmExplain().Show();
  });
  QWidget* window = ViewOf(lunor::frmExplain()).Outer();
  for (const QSize size : {window->size(), window->size() + QSize(200, 150),
                           window->size() - QSize(60, 40)}) {
    window->resize(size);
    Settle();
    QWidget* text = WidgetOf(lunor::frmExplain().rtbText);
    QWidget* button = WidgetOf(lunor::frmExplain().cmdButton);
    const QRect textRect(text->mapTo(window, QPoint(0, 0)), text->size());
    const QRect buttonRect(button->mapTo(window, QPoint(0, 0)), button->size());
    EXPECT_FALSE(textRect.intersects(buttonRect)) << size.width() << "x" << size.height();
    EXPECT_TRUE(window->rect().contains(buttonRect)) << size.width() << "x" << size.height();
    EXPECT_TRUE(Reachable(button, button->rect().center()));
  }
}

// A push button that has the keyboard looks so: Tab onto it changes how it is drawn.
TEST_F(QtWindowLayoutTest, TheKeyboardFocusShows) {
  Do([] { frmCapType().cmdCerm.SetValue(true); });
  QWidget* done = WidgetOf(lunor::frmCermCVD().cmdDoneCVD);
  const QImage without = done->grab().toImage();
  Do([] { lunor::frmCermCVD().cmdDoneCVD.SetFocus(); });
  ASSERT_TRUE(done->hasFocus());
  EXPECT_NE(done->grab().toImage(), without);
}

}  // namespace
}  // namespace qttest
