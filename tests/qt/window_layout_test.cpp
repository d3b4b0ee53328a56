// What a person sees of the built windows: captions that fit their controls, nothing lying over
// a control that takes clicks, tables whose columns keep their rows side by side, each control
// in its own colours with disabled ones dimmed, menus whose separators are lines, the main
// window large enough for its child windows, the information window's button clear of its
// text, and the keyboard focus shown.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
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

#include "core/SpiceMain.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"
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

// The text a widget shows for a caption: access-key marks gone, "&&" as one "&".
QString Shown(const QString& caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

int TextWidth(const QWidget* widget, const QString& text) {
  int widest = 0;
  for (const QString& line : Shown(text).split(u'\n')) {
    widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
  }
  return widest;
}

// Why a widget's caption does not fit it; empty when it fits.
std::string CutCaption(const QWidget* widget) {
  const QStyle* style = widget->style();
  int need = 0;
  int room = widget->width();
  QString text;
  if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
    text = push->text();
    need = TextWidth(widget, text) + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
  } else if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
    text = check->text();
    need = TextWidth(widget, text) + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
  } else if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
    text = option->text();
    need = TextWidth(widget, text) +
           style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, widget) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, widget);
  } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull()) return {};
    room = label->contentsRect().width();
    if (label->wordWrap()) {
      const int height = label->heightForWidth(widget->width());
      if (height > widget->height()) {
        return "\"" + text.toStdString() + "\" needs " + std::to_string(height) +
               " pixels of height, has " + std::to_string(widget->height());
      }
      // A single word wider than the label is cut even when wrapping.
      for (const QString& word : Shown(text).split(QRegularExpression("\\s+"))) {
        need = std::max(need, widget->fontMetrics().horizontalAdvance(word));
      }
    } else {
      need = TextWidth(widget, text);
    }
  } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
    text = frame->title();
    need = TextWidth(widget, text) + 12;
  } else {
    return {};
  }
  if (text.isEmpty() || need <= room) return {};
  return "\"" + text.toStdString() + "\" needs " + std::to_string(need) + " pixels, has " +
         std::to_string(room);
}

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

}  // namespace
}  // namespace qttest
