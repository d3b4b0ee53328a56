#pragma once
// Whether a widget of the window face shows its whole text, measured with the widget's own font
// as it is on screen: a caption against the room its control leaves for it, a line edit's text
// inside its frame and margins, a word-wrapping label's lines inside its height.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <string>

namespace qttest {

// The text a widget shows for a caption: access-key marks gone, "&&" as one "&".
inline QString Shown(const QString& caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

inline int TextWidth(const QWidget* widget, const QString& text) {
  int widest = 0;
  for (const QString& line : Shown(text).split(u'\n')) {
    widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
  }
  return widest;
}

// Why a line edit's text does not fit it; empty when it fits. The edit keeps two pixels of
// margin on each side inside its frame, and needs a line's height inside the frame.
inline std::string CutLine(const QLineEdit* line) {
  const QString text = line->text();
  if (text.isEmpty() || !line->isVisible()) return {};
  const int frame =
      line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line) : 0;
  const QMargins margins = line->textMargins();
  const int room = line->width() - 2 * frame - 4 - margins.left() - margins.right();
  const int need = line->fontMetrics().horizontalAdvance(text);
  if (need > room) {
    return "\"" + text.toStdString() + "\" needs " + std::to_string(need) + " pixels, has " +
           std::to_string(room);
  }
  const int tall = line->fontMetrics().height();
  const int high = line->height() - 2 * frame;
  if (tall > high) {
    return "\"" + text.toStdString() + "\" needs " + std::to_string(tall) +
           " pixels of height, has " + std::to_string(high);
  }
  return {};
}

// Why a widget's caption does not fit it; empty when it fits.
inline std::string CutCaption(const QWidget* widget) {
  const QStyle* style = widget->style();
  int need = 0;
  int room = widget->width();
  QString text;
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
    return CutLine(line);
  } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
    return combo->lineEdit() ? CutLine(combo->lineEdit()) : std::string();
  } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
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

}  // namespace qttest
