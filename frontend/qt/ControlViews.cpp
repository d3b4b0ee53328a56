#include "frontend/qt/ControlViews.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/qt/CanvasPainter.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/QtFace.h"
#include "platform/rtf/Rtf.h"

namespace face {

using vb::ControlKind;
using vb::PropertyId;

template <class Action>
bool ControlView::Act(Action&& action) {
  if (Dead()) return false;  // a timer or signal of a control already unloaded
  QPointer<ControlView> self(this);
  form_.Face().Deliver([&] {
    action();
    if (self && !Dead()) {
      QtFace::Sync sync;
      ShowState();
    }
  });
  return self && !Dead();
}

namespace {

// A widget whose painting a view supplies (picture boxes, shapes, lines).
class PaintedWidget : public QWidget {
public:
  PaintedWidget(QWidget* parent, std::function<void(QPainter&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint_(painter);
  }

private:
  std::function<void(QPainter&)> paint_;
};

// Check boxes and option buttons take a click anywhere in the control, not only on the box
// and its text.
template <class Button>
class WholeButton : public Button {
public:
  using Button::Button;

protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

Qt::Alignment AlignmentOf(vb::Integer alignment) {
  switch (alignment) {
    case vb::vbRightJustify: return Qt::AlignRight;
    case vb::vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// A pen of the shape and line controls: BorderStyle 0 is transparent, 1 solid, 2 to 5 the
// dashed styles, 6 inside solid.
QPen BorderPen(vb::Long color, vb::Integer width, vb::Integer style) {
  if (style == vb::vbTransparent) return QPen(Qt::NoPen);
  const vb::Integer drawStyle = style >= vb::vbInsideSolid ? vb::vbSolid : style - 1;
  QPen pen(ToQColor(color), std::max<vb::Integer>(width, 1), PenStyleOf(drawStyle, width));
  pen.setCosmetic(true);
  return pen;
}

// --- Buttons: command buttons, check boxes, option buttons -----------------------------------

// A command button. The style shades a button's face from its palette; a graphical one shows
// its colour flat, as it is (a ripple row's line colour must be the line's), in a shaded frame.
class FaceButton : public QPushButton {
public:
  using QPushButton::QPushButton;
  void SetFlatColour(std::optional<QColor> colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    if (!colour_) {
      QPushButton::paintEvent(event);
      // The style draws the default button framed as a focused one, so that the keyboard
      // reaching it would show nothing: it gets the focus mark the other controls have.
      if (isDefault() && hasFocus()) {
        QPainter painter(this);
        DrawFocusMark(painter);
      }
      return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), *colour_);
    qDrawShadePanel(&painter, rect(), palette(), isDown(), 1);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!option.text.isEmpty() || !option.icon.isNull()) {
      style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
    }
    if (hasFocus()) DrawFocusMark(painter);
  }

private:
  void DrawFocusMark(QPainter& painter) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }

  std::optional<QColor> colour_;
};

class ButtonView : public ControlView {
public:
  using ControlView::ControlView;

protected:
  QWidget* Create(QWidget* parent) override {
    QAbstractButton* button = nullptr;
    switch (control_.Kind()) {
      case ControlKind::CheckBox: {
        auto* check = new WholeButton<QCheckBox>(parent);
        check->setTristate(true);
        button = check;
        break;
      }
      case ControlKind::OptionButton: {
        auto* option = new WholeButton<QRadioButton>(parent);
        option->setAutoExclusive(false);  // the model clears the other options
        button = option;
        break;
      }
      default: button = new FaceButton(parent); break;
    }
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QAbstractButton::clicked, this, [this] { PersonClicked(); });
    return button;
  }

  void Show(PropertyId id) override {
    auto* button = static_cast<QAbstractButton*>(widget_.data());
    if (id == PropertyId::Caption) button->setText(MnemonicText(control_.Caption()));
    if (id == PropertyId::Value) ShowState();
    auto* push = qobject_cast<QPushButton*>(button);
    if (id == PropertyId::Default && push) {
      push->setDefault(static_cast<vb::CommandButton&>(control_).Default());
    }
  }

  void ShowState() override {
    if (control_.Kind() == ControlKind::CheckBox) {
      const vb::Integer value = static_cast<vb::CheckBox&>(control_).Value();
      static_cast<QCheckBox*>(widget_.data())
          ->setCheckState(value == vb::vbChecked   ? Qt::Checked
                          : value == vb::vbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
    } else if (control_.Kind() == ControlKind::OptionButton) {
      static_cast<QRadioButton*>(widget_.data())
          ->setChecked(static_cast<vb::OptionButton&>(control_).Value());
    }
  }
};

// --- Labels, images and frames -------------------------------------------------------------

// A label and an image box are both shown by a QLabel.
class LabelView : public ControlView {
public:
  using ControlView::ControlView;

protected:
  QWidget* Create(QWidget* parent) override {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
  }
  bool ClickOnRelease() const override { return true; }

  void Show(PropertyId id) override {
    auto* label = static_cast<QLabel*>(widget_.data());
    if (id == PropertyId::BorderStyle) {
      label->setFrameStyle(control_.BorderStyle() == vb::vbFixedSingle
                               ? QFrame::Panel | QFrame::Sunken
                               : QFrame::NoFrame);
    }
    if (control_.Kind() == ControlKind::Image) {
      ShowPicture(*label, id);
    } else {
      ShowCaption(*label, id);
    }
  }

private:
  void ShowCaption(QLabel& label, PropertyId id) {
    const auto& model = static_cast<vb::Label&>(control_);
    switch (id) {
      case PropertyId::Caption: label.setText(ToQt(vb::WithoutAccessMarks(model.Caption()))); break;
      case PropertyId::Alignment:
        label.setAlignment(AlignmentOf(model.Alignment()) | Qt::AlignTop);
        break;
      case PropertyId::AutoSize:
      case PropertyId::WordWrap:
        // A label wraps its text at its width unless it grows to fit one line.
        label.setWordWrap(!model.AutoSize() || model.WordWrap());
        break;
      default: break;
    }
  }

  void ShowPicture(QLabel& label, PropertyId id) {
    const auto& model = static_cast<vb::Image&>(control_);
    if (id == PropertyId::Picture) {
      const std::string& path = model.Picture().path;
      label.setPixmap(path.empty() ? QPixmap() : QPixmap::fromImage(PictureImage(path)));
    }
    if (id == PropertyId::Stretch) label.setScaledContents(model.Stretch());
  }
};

// A frame as the program's platform draws it: an etched line round the frame's own background
// (Qt's group box tints its inside, which shows controls of the same colour as patches), the
// caption over the line at the top left; a flat frame has no line.
class FrameBox : public QGroupBox {
public:
  using QGroupBox::QGroupBox;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QString caption = title();
    const int top = caption.isEmpty() ? 0 : metrics.height() / 2;
    if (!isFlat()) qDrawShadeRect(&painter, rect().adjusted(0, top, 0, 0), palette(), true, 1);
    if (caption.isEmpty()) return;
    const QRect text(8, 0, metrics.horizontalAdvance(WithoutMnemonic(caption)) + 4,
                     metrics.height());
    painter.fillRect(text, palette().window());
    const auto group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
  }
};

class FrameView : public ControlView {
public:
  using ControlView::ControlView;
  QWidget* ChildArea() const override { return widget_; }

protected:
  QWidget* Create(QWidget* parent) override { return new FrameBox(parent); }
  bool ClickOnRelease() const override { return true; }

  void Show(PropertyId id) override {
    auto* box = static_cast<QGroupBox*>(widget_.data());
    if (id == PropertyId::Caption) box->setTitle(MnemonicText(control_.Caption()));
    if (id == PropertyId::BorderStyle) box->setFlat(control_.BorderStyle() == vb::vbBSNone);
  }
};

// --- Text ------------------------------------------------------------------------------------

// A locked box of several lines keeps its caret, which the arrows move through the text: it
// shows where the keyboard is, as on the program's platform.
constexpr Qt::TextInteractionFlags kLockedText =
    Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

class TextView : public ControlView {
public:
  using ControlView::ControlView;

protected:
  QWidget* Create(QWidget* parent) override {
    if (static_cast<vb::TextBox&>(control_).MultiLine()) {
      auto* area = new QPlainTextEdit(parent);
      area->document()->setDocumentMargin(2);  // the platform's edit boxes keep a narrow margin
      QObject::connect(area, &QPlainTextEdit::textChanged, this, [this, area] {
        // The program's lines end in CR LF.
        PersonTyped(area->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
      });
      return area;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(control_.BorderStyle() != vb::vbBSNone);
    QObject::connect(line, &QLineEdit::textEdited, this,
                     [this](const QString& typed) { PersonTyped(typed); });
    return line;
  }

  void Show(PropertyId id) override {
    const auto& model = static_cast<vb::TextBox&>(control_);
    auto* line = qobject_cast<QLineEdit*>(widget_.data());
    auto* area = qobject_cast<QPlainTextEdit*>(widget_.data());
    switch (id) {
      case PropertyId::Text: ShowState(); break;
      case PropertyId::Locked:
        if (line) line->setReadOnly(model.Locked());
        if (area) {
          area->setReadOnly(model.Locked());
          if (model.Locked()) area->setTextInteractionFlags(kLockedText);
        }
        break;
      case PropertyId::MaxLength:
        if (line) line->setMaxLength(model.MaxLength() > 0 ? model.MaxLength() : 32767);
        break;
      case PropertyId::PasswordChar:
        if (line) {
          line->setEchoMode(model.PasswordChar().empty() ? QLineEdit::Normal
                                                         : QLineEdit::Password);
        }
        break;
      case PropertyId::Alignment:
        if (line) line->setAlignment(AlignmentOf(model.Alignment()) | Qt::AlignVCenter);
        break;
      case PropertyId::ScrollBars:
        // A horizontal scroll bar keeps each line whole: columns of text side by side keep
        // their rows in line. Without one, lines wrap at the box's width.
        if (area) {
          const bool horizontal = (model.ScrollBars() & vb::vbHorizontal) != 0;
          area->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap
                                           : QPlainTextEdit::WidgetWidth);
          area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
        }
        break;
      case PropertyId::SelStart:
      case PropertyId::SelLength:
        if (line) line->setSelection(model.SelStart(), model.SelLength());
        if (area) {
          QTextCursor cursor = area->textCursor();
          cursor.setPosition(model.SelStart());
          cursor.setPosition(model.SelStart() + model.SelLength(), QTextCursor::KeepAnchor);
          area->setTextCursor(cursor);
        }
        break;
      default: break;
    }
  }

  void ShowState() override {
    const QString text = ToQt(control_.Text());
    if (auto* line = qobject_cast<QLineEdit*>(widget_.data())) {
      if (line->text() != text) line->setText(text);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget_.data())) {
      if (area->toPlainText() != text) area->setPlainText(text);
    }
  }
};

// A rich-text box shows its document formatted, or the plain text the program gave it in place
// of a document (setting Text replaces the content, as typing does).
class RichTextView : public ControlView {
public:
  using ControlView::ControlView;

protected:
  QWidget* Create(QWidget* parent) override {
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    QObject::connect(edit, &QTextEdit::textChanged, this,
                     [this, edit] { PersonTyped(edit->toPlainText()); });
    return edit;
  }

  void Show(PropertyId id) override {
    auto* edit = static_cast<QTextEdit*>(widget_.data());
    const auto& model = static_cast<vb::RichTextBox&>(control_);
    if (id == PropertyId::Locked) {
      edit->setReadOnly(model.Locked());
      if (model.Locked()) edit->setTextInteractionFlags(kLockedText);
    }
    // Whichever of the two holds something is shown; a document keeps its place against the
    // empty text it starts with.
    if (id == PropertyId::TextRTF && (!model.TextRTF().empty() || model.Text().empty())) {
      ShowDocument(*edit, model.TextRTF());
    }
    if (id == PropertyId::Text && (!model.Text().empty() || model.TextRTF().empty()) &&
        edit->toPlainText() != ToQt(model.Text())) {
      edit->setPlainText(ToQt(model.Text()));
    }
  }

private:
  static void ShowDocument(QTextEdit& edit, const std::string& rtf) {
    edit.clear();
    const vb::RtfDocument document = vb::ParseRtf(rtf);
    QTextCursor cursor(edit.document());
    bool first = true;
    for (const vb::RtfParagraph& paragraph : document.paragraphs) {
      QTextBlockFormat block;
      switch (paragraph.align) {
        case vb::RtfAlign::Center: block.setAlignment(Qt::AlignHCenter); break;
        case vb::RtfAlign::Right: block.setAlignment(Qt::AlignRight); break;
        case vb::RtfAlign::Justify: block.setAlignment(Qt::AlignJustify); break;
        case vb::RtfAlign::Left: block.setAlignment(Qt::AlignLeft); break;
      }
      if (first) {
        cursor.setBlockFormat(block);
      } else {
        cursor.insertBlock(block);
      }
      first = false;
      for (const vb::RtfRun& run : paragraph.runs) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        format.setFontPointSize(run.sizeHalfPoints / 2.0);
        QString text = ToQt(run.text);
        text.replace(u'\n', QChar::LineSeparator);
        cursor.insertText(text, format);
      }
    }
    edit.moveCursor(QTextCursor::Start);
  }
};

// --- Lists -----------------------------------------------------------------------------------

// The entries of a list widget or a combo box, kept as the model's list.
void RemoveEntry(QListWidget& list, int index) { delete list.takeItem(index); }
void RemoveEntry(QComboBox& combo, int index) { combo.removeItem(index); }
void SetEntry(QListWidget& list, int index, const QString& text) {
  list.item(index)->setText(text);
}
void SetEntry(QComboBox& combo, int index, const QString& text) {
  combo.setItemText(index, text);
}

template <class Entries>
class EntriesView : public ControlView {
public:
  using ControlView::ControlView;

  void ListChanged(vb::ListChange change, vb::Integer index) override {
    Entries& widget = EntryWidget();
    switch (change) {
      case vb::ListChange::Added: widget.insertItem(index, ToQt(Model().List(index))); break;
      case vb::ListChange::Removed: RemoveEntry(widget, index); break;
      case vb::ListChange::Changed: SetEntry(widget, index, ToQt(Model().List(index))); break;
      case vb::ListChange::Cleared: widget.clear(); break;
      case vb::ListChange::Selection: break;
    }
    ShowState();
  }

protected:
  vb::ListControl& Model() const { return static_cast<vb::ListControl&>(control_); }
  Entries& EntryWidget() const { return static_cast<Entries&>(*widget_); }

  // A new widget with the model's entries.
  Entries* Filled(QWidget* parent) {
    auto* widget = new Entries(parent);
    widget->setFocusPolicy(Qt::StrongFocus);
    for (vb::Integer i = 0; i < Model().ListCount(); ++i) widget->addItem(ToQt(Model().List(i)));
    return widget;
  }

  // A person picked an entry.
  void Picked(int row, Qt::KeyboardModifiers modifiers) {
    if (form_.Face().Syncing() || row < 0) return;
    Act([&] { Model().UserClickItem(static_cast<vb::Integer>(row), ShiftOf(modifiers)); });
  }
};

// A list widget that tells which moves of its current entry a key made. Qt also moves it by
// itself (to the first entry when the list gets the focus); only a key's move is a person's
// choice, and the current entry a list gets with the focus is the model's. In a list of several
// selected entries Qt's own handling of a person's keys and clicks (Space, Ctrl+Space,
// Shift+arrows, Ctrl+A, a drag) changes the highlight; `acted` hears after each such key or
// mouse event, so that the model takes what the screen now shows.
class EntryList : public QListWidget {
public:
  EntryList(QWidget* parent) : QListWidget(parent) {}
  bool Keying() const { return keying_; }
  // The key being handled, while Keying().
  int KeyPressed() const { return keying_ ? key_ : 0; }
  // A key or a mouse event of a person is being handled.
  bool Acting() const { return acting_; }
  std::function<void()> focusedIn;
  // Whether the model has no current entry: the focus mark then stands on the first entry only
  // to show where the keyboard is, and the first key moves from no entry at all.
  std::function<bool()> noEntry;
  // Enter on the list, for lists that open their entry with it (true: taken).
  std::function<bool()> entered;
  // After a person's key or mouse event has been handled.
  std::function<void()> acted;

  // Makes `row` the current entry as the model has moved it: no entry's highlight changes, and
  // a range that Shift extends starts from it, as after a click there.
  void ShowCurrent(int row) {
    const QModelIndex index = model()->index(row, 0);
    if (currentIndex() == index) return;
    placing_ = true;
    setCurrentIndex(index);
    placing_ = false;
  }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && entered && entered()) {
      event->accept();
      return;
    }
    // Without a chosen entry an arrow, Home and Page Up move from no entry at all, to the
    // first; End and Page Down go from the mark on the first entry to the last and a page down,
    // and Space (with Ctrl too) takes the entry under that mark. A range Shift draws starts at
    // that mark. Shift or Ctrl pressed before the key moves nothing.
    if (noEntry && noEntry() && currentIndex().isValid() && !FromTheMark(key)) {
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    keying_ = true;
    key_ = key;
    Handle([&] { QListWidget::keyPressEvent(event); });
    keying_ = false;
  }
  bool viewportEvent(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        bool handled = false;
        Handle([&] { handled = QListWidget::viewportEvent(event); });
        return handled;
      }
      default: return QListWidget::viewportEvent(event);
    }
  }
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    if (placing_) return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QListWidget::focusInEvent(event);
    update();
    if (focusedIn) focusedIn();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QListWidget::focusOutEvent(event);
    update();
  }
  // A list with the keyboard says so on its frame, as a text box does: the mark on its current
  // entry is lost under the highlight of a chosen entry.
  bool event(QEvent* event) override {
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
      QPainter painter(this);
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    return handled;
  }

private:
  static bool FromTheMark(int key) {
    return key == Qt::Key_End || key == Qt::Key_PageDown || key == Qt::Key_Space ||
           key == Qt::Key_Shift ||
           key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
  }

  template <class Base>
  void Handle(Base&& base) {
    QPointer<EntryList> self(this);
    const bool outer = !acting_;
    acting_ = true;
    base();
    if (!self) return;
    if (outer) acting_ = false;
    if (outer && acted) acted();
  }

  bool keying_ = false;
  int key_ = 0;
  bool acting_ = false;
  bool placing_ = false;  // the model moves the current entry
};

class ListView : public EntriesView<EntryList> {
public:
  using EntriesView::EntriesView;

  // While the model takes a person's highlight entry by entry, the screen already shows it
  // whole: it is shown again once the model has it all.
  void ListChanged(vb::ListChange change, vb::Integer index) override {
    if (taking_ && change == vb::ListChange::Selection) return;
    EntriesView::ListChanged(change, index);
  }

protected:
  bool Several() const { return Model().MultiSelect() != vb::vbMultiSelectNone; }

  QWidget* Create(QWidget* parent) override {
    EntryList* list = Filled(parent);
    list->setFrameShape(control_.BorderStyle() == vb::vbBSNone ? QFrame::NoFrame
                                                                : QFrame::StyledPanel);
    Watch(list->viewport());
    // Keys that move the current entry of a single-selection list choose it, as a click does.
    // In a list of several, a person's move of the current entry is taken with the highlight.
    QObject::connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
      if (Dead()) return;
      if (Several()) {
        if (list->Acting() && !form_.Face().Syncing()) moved_ = true;
      } else if (list->Keying()) {
        Picked(row, QApplication::keyboardModifiers());
      }
    });
    list->acted = [this] { TakeHighlight(); };
    list->focusedIn = [this] {
      if (Dead() || !widget_) return;
      QtFace::Sync sync;
      ShowState();
    };
    list->noEntry = [this] { return !Dead() && Model().ListIndex() < 0; };
    // Enter in a folder list opens the folder chosen, as a double click does.
    if (control_.Kind() == ControlKind::DirListBox) {
      list->entered = [this] {
        if (Model().ListIndex() < 0) return false;
        Act([this] { control_.UserDblClick(); });
        return true;
      };
    }
    return list;
  }

  void Show(PropertyId id) override {
    EntryList& list = EntryWidget();
    switch (id) {
      case PropertyId::ListIndex: ShowState(); break;
      case PropertyId::MultiSelect:
        switch (Model().MultiSelect()) {
          case vb::vbMultiSelectSimple:
            list.setSelectionMode(QAbstractItemView::MultiSelection);
            break;
          case vb::vbMultiSelectExtended:
            list.setSelectionMode(QAbstractItemView::ExtendedSelection);
            break;
          default: list.setSelectionMode(QAbstractItemView::SingleSelection); break;
        }
        break;
      case PropertyId::TopIndex:
        if (QListWidgetItem* top = list.item(Model().TopIndex())) {
          list.scrollToItem(top, QAbstractItemView::PositionAtTop);
        }
        break;
      default: break;
    }
  }

  // A single-selection list's entry is chosen by the model from the press. In a list of
  // several the list itself handles a press on an entry (a click, Ctrl or Shift with it, the
  // start of a drag) and the model takes the outcome; a press beside the entries changes nothing.
  bool PressAt(QWidget* watched, QPointF pixels, Qt::KeyboardModifiers modifiers) override {
    EntryList& list = EntryWidget();
    if (watched != list.viewport()) return false;
    const int row = list.indexAt(list.viewport()->mapFrom(&list, pixels.toPoint())).row();
    if (Several()) {
      moved_ = row >= 0;  // the entry pressed becomes the current one
      return row < 0;
    }
    Picked(row, modifiers);
    return true;  // the model chooses what is selected
  }

  // What a person's key or mouse event did to the highlight of a list of several entries
  // becomes the program's selection, with its Click; the screen then shows the model again.
  void TakeHighlight() {
    const bool moved = std::exchange(moved_, false);
    if (Dead() || !widget_ || form_.Face().Syncing()) return;
    EntryList& list = EntryWidget();
    if (!Several()) {
      // Space with no entry chosen chooses the entry under the mark, as a click there does.
      const bool atMark = Model().ListIndex() < 0 && list.KeyPressed() == Qt::Key_Space;
      if (atMark && list.currentRow() >= 0) {
        Picked(list.currentRow(), QApplication::keyboardModifiers());
      }
      return;
    }
    const int count = std::min<int>(list.count(), Model().ListCount());
    std::vector<bool> selected(static_cast<std::size_t>(count));
    bool same = true;
    for (int i = 0; i < count; ++i) {
      selected[static_cast<std::size_t>(i)] = list.item(i)->isSelected();
      same = same && selected[static_cast<std::size_t>(i)] ==
                         Model().Selected(static_cast<vb::Integer>(i));
    }
    const int row = list.currentRow();
    // Space with no entry chosen takes the entry under the mark, which becomes the current one.
    const bool atMark = Model().ListIndex() < 0 && list.KeyPressed() == Qt::Key_Space;
    const vb::Integer current = (moved || atMark) && row >= 0 && row < count
                                    ? static_cast<vb::Integer>(row)
                                    : Model().ListIndex();
    if (same && current == Model().ListIndex()) return;
    QPointer<ListView> self(this);
    taking_ = true;
    Act([&] { Model().UserSelect(current, selected); });
    if (self) taking_ = false;
  }

  void ShowState() override {
    EntryList& list = EntryWidget();
    // Without a current entry the focus mark stands on the first, as on the program's platform.
    const int current = Model().ListIndex() < 0 && list.count() > 0 ? 0 : Model().ListIndex();
    list.ShowCurrent(current);
    // Only what differs is set: a range that Shift is still extending stays open to it.
    const int count = std::min<int>(list.count(), Model().ListCount());
    bool set = false;
    for (int i = 0; i < count; ++i) {
      const bool selected = Model().Selected(static_cast<vb::Integer>(i));
      if (list.item(i)->isSelected() == selected) continue;
      list.item(i)->setSelected(selected);
      set = true;
    }
    // What the program set is settled, the entry set last too: a range Shift draws afterwards
    // adds to it, as to entries a person chose, and never takes that entry back.
    if (set) list.selectionModel()->select(QItemSelection(), QItemSelectionModel::Select);
  }

private:
  bool moved_ = false;   // a person's key or click moved the current entry
  bool taking_ = false;  // the model takes the highlight the screen shows
};

class ComboView : public EntriesView<QComboBox> {
public:
  using EntriesView::EntriesView;

protected:
  QWidget* Create(QWidget* parent) override {
    QComboBox* combo = Filled(parent);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::activated, this,
                     [this](int row) { Picked(row, Qt::NoModifier); });
    return combo;
  }

  void Show(PropertyId id) override {
    if (id == PropertyId::Style) {
      QComboBox& combo = EntryWidget();
      combo.setEditable(control_.Kind() == ControlKind::ComboBox &&
                        static_cast<vb::ComboBox&>(control_).Style() != vb::vbComboDropdownList);
      if (combo.isEditable() && !watchedEdit_) {
        watchedEdit_ = combo.lineEdit();
        QObject::connect(watchedEdit_, &QLineEdit::textEdited, this,
                         [this](const QString& typed) { PersonTyped(typed); });
      }
    }
    if (id == PropertyId::Style || id == PropertyId::ListIndex || id == PropertyId::Text) {
      ShowState();
    }
  }

  void ShowState() override {
    QComboBox& combo = EntryWidget();
    combo.setCurrentIndex(Model().ListIndex());
    if (combo.isEditable()) {
      const QString text = ToQt(control_.Text());
      if (combo.currentText() != text) combo.setEditText(text);
    }
  }

private:
  QPointer<QLineEdit> watchedEdit_;  // the edit field whose typing reaches the model
};

// --- Painted controls: picture boxes, shapes, lines -----------------------------------------

class PaintedView : public ControlView {
public:
  using ControlView::ControlView;

protected:
  QWidget* Create(QWidget* parent) override {
    auto* widget = new PaintedWidget(parent, [this](QPainter& painter) {
      if (!Dead()) Paint(painter);
    });
    // Shapes and lines let the pointer through to what lies under them, unless they have a tool
    // tip to show (a mark that says what it means).
    widget->setAttribute(Qt::WA_TransparentForMouseEvents,
                         control_.Kind() != ControlKind::PictureBox &&
                             control_.ToolTipText().empty());
    return widget;
  }
  virtual void Paint(QPainter& painter) = 0;
};

// A picture box: its picture, then its drawing, inside its border. Controls it contains are
// placed through its scale and drawn over it.
class PictureView : public PaintedView {
public:
  using PaintedView::PaintedView;

  // Drawing runs once per item: note the change, repaint once when the event loop turns.
  void CanvasChanged() override {
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          if (Dead() || !widget_) return;
          QtFace::Sync sync;
          form_.PlaceChildren(control_);  // a new scale moves them
          widget_->update();
        },
        Qt::QueuedConnection);
  }

  QWidget* ChildArea() const override { return widget_; }

  QPointF ChildPoint(double x, double y) const override {
    const vb::PictureBox& box = Box();
    const double s = PixelsPerTwip();
    return {Border() + box.ToTwipsX(x) * s, Border() + box.ToTwipsY(y) * s};
  }

protected:
  QWidget* Create(QWidget* parent) override {
    QWidget* widget = PaintedView::Create(parent);
    widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
  }
  bool ClickOnRelease() const override { return true; }

  void Show(PropertyId id) override {
    switch (id) {
      case PropertyId::Width:
      case PropertyId::Height:
      case PropertyId::BorderStyle: form_.PlaceChildren(control_); [[fallthrough]];
      case PropertyId::BackColor:
      case PropertyId::Picture: widget_->update(); break;
      default: break;
    }
  }

  QPointF ToUnits(QPointF pixels) const override {
    const vb::PictureBox& box = Box();
    return {box.FromTwipsX(PixelsToTwips(pixels.x() - Border())),
            box.FromTwipsY(PixelsToTwips(pixels.y() - Border()))};
  }

  void Paint(QPainter& painter) override {
    const vb::PictureBox& box = Box();
    const QRect all = widget_->rect();
    const int border = Border();
    painter.fillRect(all, ToQColor(box.BackColor()));
    painter.save();
    painter.translate(border, border);
    painter.setClipRect(QRect(0, 0, all.width() - 2 * border, all.height() - 2 * border));
    const std::string& picture = box.Picture().path;
    if (!picture.empty()) {
      const QImage image = PictureImage(picture);
      if (!image.isNull()) painter.drawImage(QPointF(0, 0), image);
    }
    painter_.Paint(painter, box.Items(), PixelsPerTwip());
    painter.restore();
    if (border > 0) qDrawShadePanel(&painter, all, widget_->palette(), true, border);
  }

private:
  const vb::PictureBox& Box() const { return static_cast<const vb::PictureBox&>(control_); }
  // Pixels the border takes on each side.
  int Border() const { return control_.BorderStyle() == vb::vbBSNone ? 0 : 2; }

  ItemPainter painter_;
  bool pending_ = false;
};

class ShapeView : public PaintedView {
public:
  using PaintedView::PaintedView;

protected:
  void Show(PropertyId) override { widget_->update(); }

  void Paint(QPainter& painter) override {
    const auto& shape = static_cast<const vb::Shape&>(control_);
    const QPen pen = BorderPen(shape.BorderColor(), shape.BorderWidth(), shape.BorderStyle());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    const Qt::BrushStyle fill = BrushStyleOf(shape.FillStyle());
    painter.setBrush(fill == Qt::NoBrush ? QBrush() : QBrush(ToQColor(shape.FillColor()), fill));
    const double inset = pen.style() == Qt::NoPen ? 0 : pen.widthF() / 2;
    QRectF r = QRectF(widget_->rect()).adjusted(inset, inset, -inset, -inset);
    const vb::Integer kind = shape.ShapeKind();
    if (kind == vb::vbShapeSquare || kind == vb::vbShapeCircle ||
        kind == vb::vbShapeRoundedSquare) {
      const double side = std::min(r.width(), r.height());
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (kind) {
      case vb::vbShapeOval:
      case vb::vbShapeCircle: painter.drawEllipse(r); break;
      case vb::vbShapeRoundedRectangle:
      case vb::vbShapeRoundedSquare: {
        const double radius = std::min(r.width(), r.height()) / 6;
        painter.drawRoundedRect(r, radius, radius);
        break;
      }
      default: painter.drawRect(r); break;
    }
  }
};

// A line control's ends are in its container's units; its widget covers the line.
class LineView : public PaintedView {
public:
  using PaintedView::PaintedView;

  void Place() override {
    if (!widget_) return;
    const auto& line = static_cast<const vb::Line&>(control_);
    const QPointF a = form_.ContainerPoint(control_, line.X1(), line.Y1());
    const QPointF b = form_.ContainerPoint(control_, line.X2(), line.Y2());
    const int pad = std::max<int>(line.BorderWidth(), 1) + 1;
    const QRect bounds =
        QRectF(a, b).normalized().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    from_ = a - bounds.topLeft();
    to_ = b - bounds.topLeft();
    widget_->setGeometry(bounds);
  }

protected:
  void Show(PropertyId id) override {
    if (id == PropertyId::X1 || id == PropertyId::Y1 || id == PropertyId::X2 ||
        id == PropertyId::Y2 || id == PropertyId::BorderWidth) {
      Place();
    }
    widget_->update();
  }

  void Paint(QPainter& painter) override {
    const auto& line = static_cast<const vb::Line&>(control_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(BorderPen(line.BorderColor(), line.BorderWidth(), line.BorderStyle()));
    painter.drawLine(from_, to_);
  }

private:
  QPointF from_, to_;
};

}  // namespace

// --- ControlView -----------------------------------------------------------------------------

std::unique_ptr<ControlView> ControlView::Make(FormView& form, vb::Control& control) {
  switch (control.Kind()) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: return std::make_unique<ButtonView>(form, control);
    case ControlKind::Label: return std::make_unique<LabelView>(form, control);
    case ControlKind::Frame: return std::make_unique<FrameView>(form, control);
    case ControlKind::TextBox: return std::make_unique<TextView>(form, control);
    case ControlKind::RichTextBox: return std::make_unique<RichTextView>(form, control);
    case ControlKind::ListBox:
    case ControlKind::DirListBox:
    case ControlKind::FileListBox: return std::make_unique<ListView>(form, control);
    case ControlKind::ComboBox:
    case ControlKind::DriveListBox: return std::make_unique<ComboView>(form, control);
    case ControlKind::Image: return std::make_unique<LabelView>(form, control);
    case ControlKind::PictureBox: return std::make_unique<PictureView>(form, control);
    case ControlKind::Shape: return std::make_unique<ShapeView>(form, control);
    case ControlKind::Line: return std::make_unique<LineView>(form, control);
    case ControlKind::Menu: return std::make_unique<MenuView>(form, control);
    case ControlKind::Timer: return std::make_unique<TimerView>(form, control);
    case ControlKind::CommonDialog: return nullptr;
  }
  return nullptr;
}

// Views go only from the event loop (deleteLater) or when the face stops, never while a handler
// of theirs runs, so the widget can go at once.
ControlView::~ControlView() {
  if (widget_) {
    form_.Face().Unregister(widget_);
    delete widget_;
  }
}

bool ControlView::Dead() const { return detached_ || form_.Dead(); }

void ControlView::Build(QWidget* parent) {
  widget_ = Create(parent);
  if (!widget_) return;
  form_.Face().Register(widget_, this);
  Watch(widget_);
  QtFace::Sync sync;
  for (int id = 0; id < static_cast<int>(PropertyId::Count_); ++id) {
    Apply(static_cast<PropertyId>(id));
  }
  ShowState();
  // A selection the program made before the window was built outlasts the text given after it.
  if (const auto* edit = dynamic_cast<const vb::EditControl*>(&control_);
      edit && edit->SelLength() > 0) {
    Show(PropertyId::SelStart);
  }
}

void ControlView::Watch(QWidget* widget) {
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

void ControlView::Apply(PropertyId id) {
  if (widget_) {
    switch (id) {
      case PropertyId::Left:
      case PropertyId::Top:
      case PropertyId::Width:
      case PropertyId::Height: Place(); break;
      case PropertyId::Visible: widget_->setVisible(control_.Visible()); break;
      case PropertyId::Enabled: widget_->setEnabled(control_.Enabled()); break;
      case PropertyId::ToolTipText: widget_->setToolTip(ToQt(control_.ToolTipText())); break;
      case PropertyId::MousePointer: ShowPointer(*widget_, control_.MousePointer()); break;
      case PropertyId::ForeColor:
      case PropertyId::BackColor: ApplyColors(); break;
      case PropertyId::Style:
        if (control_.Kind() == ControlKind::CommandButton) ApplyColors();
        break;
      case PropertyId::FontName:
      case PropertyId::FontSize:
      case PropertyId::FontBold:
      case PropertyId::FontItalic: ApplyFont(); break;
      default: break;
    }
  }
  Show(id);
}

void ControlView::PersonClicked() {
  if (!form_.Face().Syncing()) Act([this] { control_.UserClick(); });
}

void ControlView::PersonTyped(const QString& text) {
  if (form_.Face().Syncing()) return;
  const std::string typed = FromQt(text);
  Act([&] { control_.UserSetText(typed); });
}

void ControlView::Place() {
  if (widget_) widget_->setGeometry(form_.PlaceOf(control_));
}

QPointF ControlView::ChildPoint(double x, double y) const {
  const double s = PixelsPerTwip();
  return {x * s, y * s};
}

QPointF ControlView::ToUnits(QPointF pixels) const {
  return {PixelsToTwips(pixels.x()), PixelsToTwips(pixels.y())};
}

namespace {

// The relative luminance of a colour, and the contrast of two (1 for the same, 21 for black on
// white), as the readability of text is measured.
double Luminance(const QColor& c) {
  const auto channel = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of the program's own that a control's text is painted on, where it has one: its
// own back colour when it fills with it; for a control that lets its container show through
// (a label, a check box, an option button, a frame's caption), the nearest container's or the
// form's back colour. None where the text lies on the system's colours.
std::optional<QColor> ProgramGround(const vb::Control& control, bool fills) {
  if (fills) return ToQColor(control.BackColor());
  switch (control.Kind()) {
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame: break;
    default: return std::nullopt;  // it paints its own system ground
  }
  for (const vb::Control* c = control.Container(); c; c = c->Container()) {
    if (!vb::IsSystemColor(c->BackColor())) return ToQColor(c->BackColor());
    if (c->Kind() == ControlKind::Frame || c->Kind() == ControlKind::PictureBox) {
      return std::nullopt;
    }
  }
  const vb::Long form = control.Parent().BackColor();
  return vb::IsSystemColor(form) ? std::nullopt : std::optional<QColor>(ToQColor(form));
}

// The dimmed text of a greyed control on `ground`: the system's own where it stands apart from
// that ground by 3 to 1 (the least contrast text is read with) and as much as it does from the
// system's window, else the grey that does (darker on a light ground, lighter on a dark one), so
// a greyed caption reads on a grey of the program's and still looks greyed.
QColor DimmedOn(const QColor& dimmed, const QColor& ground) {
  const QPalette system = QApplication::palette();
  const double least =
      std::max(3.0, Contrast(system.color(QPalette::Disabled, QPalette::WindowText),
                             system.color(QPalette::Active, QPalette::Window)));
  if (Contrast(dimmed, ground) >= least) return dimmed;
  const double wanted = least * 1.05;  // to spare: smoothed text paints a shade off its colour
  const double lg = Luminance(ground);
  const bool lighter = (lg + 0.05) * (lg + 0.05) < 0.05 * 1.05;  // a dark ground
  double l = lighter ? wanted * (lg + 0.05) - 0.05 : (lg + 0.05) / wanted - 0.05;
  l = std::clamp(l, 0.0, 1.0);
  const double v = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  int level = std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
  // The level rounded may fall just short of the contrast wanted.
  const int step = lighter ? 1 : -1;
  while (level + step >= 0 && level + step <= 255 &&
         Contrast(QColor(level, level, level), ground) < wanted) {
    level += step;
  }
  return QColor(level, level, level);
}

}  // namespace

// Each control wears its own colours, as on the program's platform: a container's colours do
// not spread to the controls inside it (every role is the control's own, the system's where it
// has none), and a disabled control keeps the system's dimmed text whatever its fore colour,
// made to read where it lies on a colour of the program's.
void ControlView::ApplyColors() {
  QPalette palette = QApplication::palette(widget_);
  palette.setResolveMask(~QPalette::ResolveMask(0));
  const vb::Long fore = control_.ForeColor();
  const vb::Long back = control_.BackColor();
  if (!vb::IsSystemColor(fore)) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(group, role, ToQColor(fore));
      }
    }
  }
  // A standard command button keeps the system's face, a graphical one wears its back colour;
  // other controls fill with their back colour.
  const bool button = control_.Kind() == ControlKind::CommandButton;
  const bool graphical =
      button && static_cast<const vb::CommandButton&>(control_).Style() == vb::vbButtonGraphical;
  const bool fill = !vb::IsSystemColor(back) && (!button || graphical);
  if (fill) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
      palette.setColor(role, ToQColor(back));
    }
  }
  if (const std::optional<QColor> ground = ProgramGround(control_, fill)) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(QPalette::Disabled, role,
                       DimmedOn(palette.color(QPalette::Disabled, role), *ground));
    }
  }
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(fill && control_.Kind() != ControlKind::PictureBox);
  if (auto* face = dynamic_cast<FaceButton*>(widget_.data())) {
    face->SetFlatColour(graphical && fill ? std::optional<QColor>(ToQColor(back)) : std::nullopt);
  }
}

void ControlView::ApplyFont() {
  widget_->setFont(ControlFont(control_.FontName(), control_.FontSize(), control_.FontBold(),
                               control_.FontItalic()));
}

bool ControlView::eventFilter(QObject* watched, QEvent* event) {
  if (!IsMouseEvent(event->type()) || Dead() || !widget_ || form_.Face().Ending()) return false;
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  auto* source = static_cast<QWidget*>(watched);
  const QPointF pixels = source == widget_ ? mouse.position()
                                           : QPointF(source->mapTo(widget_, mouse.position()));
  const bool inside = widget_->rect().contains(pixels.toPoint());
  const bool alive = SendMouse(mouse, ToUnits(pixels), ClickOnRelease(), inside, mouse_, control_,
                               [this](auto&& call) { return Act(call); });
  if (!alive) return true;
  return event->type() == QEvent::MouseButtonPress && PressAt(source, pixels, mouse.modifiers());
}

// --- Menus -----------------------------------------------------------------------------------

MenuView::~MenuView() {
  if (menu_) {
    delete menu_;
  } else {
    delete action_;
  }
}

void MenuView::BuildAction(QWidget* bar, QMenu* parentMenu, bool hasItems, QAction* before) {
  QWidget* owner = parentMenu ? static_cast<QWidget*>(parentMenu) : bar;
  if (hasItems) {
    menu_ = new QMenu(owner);
    action_ = menu_->menuAction();
    // Opening a menu is its click: the program sets its items' checks and states then.
    QObject::connect(menu_, &QMenu::aboutToShow, this, [this] { PersonClicked(); });
  } else {
    action_ = new QAction(owner);
    QObject::connect(action_, &QAction::triggered, this, [this] { PersonClicked(); });
  }
  owner->insertAction(before, action_);
  QtFace::Sync sync;
  for (PropertyId id : {PropertyId::Caption, PropertyId::Checked, PropertyId::Enabled,
                        PropertyId::Visible}) {
    Show(id);
  }
}

void MenuView::Show(PropertyId id) {
  if (!action_) return;
  const auto& menu = static_cast<const vb::Menu&>(control_);
  switch (id) {
    case PropertyId::Caption:
    case PropertyId::Shortcut: ShowText(); break;
    case PropertyId::Checked:
      if (menu.Checked()) action_->setCheckable(true);
      action_->setChecked(menu.Checked());
      break;
    case PropertyId::Enabled: action_->setEnabled(menu.Enabled()); break;
    case PropertyId::Visible: action_->setVisible(menu.Visible()); break;
    default: break;
  }
}

// The shortcut is only shown: the key reaches the form, which runs the item.
void MenuView::ShowText() {
  const auto& menu = static_cast<const vb::Menu&>(control_);
  // A separator is a line; a text on it would be drawn as a section heading.
  const bool separator = menu.Caption() == "-";
  action_->setSeparator(separator);
  if (separator) {
    action_->setText(QString());
    return;
  }
  QString text = MnemonicText(menu.Caption());
  // A menu of the bar without an access key opens with Alt and its first letter, as on the
  // program's platform.
  if (!control_.Container() && !text.contains(u'&')) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text.at(i).isLetterOrNumber()) {
        text.insert(i, u'&');
        break;
      }
    }
  }
  const vb::MenuShortcut shortcut = menu.Shortcut();
  if (shortcut.KeyCode != 0) text += u'\t' + ShortcutText(shortcut.KeyCode, shortcut.Shift);
  action_->setText(text);
}

// --- Timers ----------------------------------------------------------------------------------

TimerView::TimerView(FormView& form, vb::Control& control)
    : ControlView(form, control), timer_(new QTimer(this)) {
  QObject::connect(timer_, &QTimer::timeout, this,
                   [this] { Act([this] { static_cast<vb::Timer&>(control_).Fire(); }); });
  Show(PropertyId::Interval);
}

void TimerView::Show(PropertyId id) {
  if (id != PropertyId::Enabled && id != PropertyId::Interval) return;
  const auto& timer = static_cast<const vb::Timer&>(control_);
  if (timer.Enabled() && timer.Interval() > 0) {
    timer_->start(timer.Interval());  // a new interval starts counting afresh
  } else {
    timer_->stop();
  }
}

}  // namespace face
