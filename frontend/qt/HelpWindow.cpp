#include "frontend/qt/HelpWindow.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "frontend/qt/Convert.h"
#include "frontend/qt/Placement.h"

namespace face {

namespace {

constexpr int kIdRole = Qt::UserRole;

// The list of topics. A person's move of its current entry (a key or a click) shows the entry's
// topic; the list's own moves (filled anew, or given the keyboard) show nothing. Enter shows
// the current entry's topic and hands the keyboard to it.
class EntryListView : public QListWidget {
public:
  std::function<void(int row, bool keyboardToPage)> Open;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (currentRow() >= 0 && Open) Open(currentRow(), true);
      event->accept();
      return;
    }
    // With no entry current the list would take End for its first entry.
    if (event->key() == Qt::Key_End && !currentIndex().isValid() && count() > 0) {
      Moving(true, [&] { setCurrentRow(count() - 1); });
      event->accept();
      return;
    }
    Moving(event->key() != Qt::Key_Escape, [&] { QListWidget::keyPressEvent(event); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    Moving(true, [&] { QListWidget::mousePressEvent(event); });
    // A click on the entry already current shows its topic too.
    if (QListWidgetItem* item = itemAt(event->position().toPoint());
        item && event->button() == Qt::LeftButton && Open) {
      Open(row(item), false);
    }
  }
  // A list given the keyboard makes its first entry current; on the contents and the index no
  // entry is current until a person moves to one, so that Down goes to the first.
  void focusInEvent(QFocusEvent* event) override {
    const bool none = !currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (none && currentIndex().isValid()) {
      selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
  }
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    QListWidget::currentChanged(current, previous);
    if (moving_ && current.isValid() && Open) Open(current.row(), false);
  }

private:
  template <typename F>
  void Moving(bool on, F&& step) {
    const bool before = moving_;
    moving_ = on;
    step();
    moving_ = before;
  }
  bool moving_ = false;
};

QString PageHtml(const vb::HelpViewer& viewer) {
  const auto escaped = [](const std::string& text) { return ToQt(text).toHtmlEscaped(); };
  QString html;
  if (!viewer.Notice().empty()) html += "<p><i>" + escaped(viewer.Notice()) + "</i></p>";
  const vb::HelpTopic& topic = viewer.Current();
  if (!topic.title.empty()) html += "<h2>" + escaped(topic.title) + "</h2>";
  for (const std::string& paragraph : topic.paragraphs) html += "<p>" + escaped(paragraph) + "</p>";
  return html;
}

}  // namespace

HelpWindow::HelpWindow(vb::HelpViewer& viewer) : viewer_(viewer) {
  setWindowTitle(QStringLiteral("LUNOR Spice Help"));
  contents_ = new QPushButton(QStringLiteral("&Contents"));
  index_ = new QPushButton(QStringLiteral("&Index"));
  for (QPushButton* button : {contents_, index_}) {
    button->setCheckable(true);
    button->setAutoDefault(false);
  }
  auto* list = new EntryListView;
  list_ = list;
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  page_ = new QTextBrowser;
  page_->setOpenLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(index_);
  auto* side = new QWidget;
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addLayout(buttons);
  sideLayout->addWidget(list_);
  auto* split = new QSplitter;
  split->addWidget(side);
  split->addWidget(page_);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({270, 500});
  split->setChildrenCollapsible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split);
  setTabOrder(contents_, index_);
  setTabOrder(index_, list_);
  setTabOrder(list_, page_);
  resize(790, 520);

  list->Open = [this](int row, bool keyboardToPage) { OpenEntry(row, keyboardToPage); };
  QObject::connect(contents_, &QPushButton::clicked, this, [this] {
    viewer_.ShowContents();
    Refresh();
  });
  QObject::connect(index_, &QPushButton::clicked, this, [this] {
    viewer_.ShowIndex();
    Refresh();
  });
  // Esc closes the help, as it closes the program's other windows.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  QObject::connect(close, &QShortcut::activated, this, [this] { this->close(); });
}

QListWidget* HelpWindow::List() const { return list_; }

QString HelpWindow::PageText() const { return page_->toPlainText(); }

void HelpWindow::Refresh() {
  const bool byIndex = viewer_.Listed() == vb::HelpViewer::Page::Index;
  contents_->setChecked(!byIndex);
  index_->setChecked(byIndex);
  const QSignalBlocker quiet(list_);
  list_->clear();
  int current = -1;
  const std::vector<const vb::HelpTopic*> entries = viewer_.Entries();
  const bool onTopic = viewer_.Shown() == vb::HelpViewer::Page::Topic;
  for (const vb::HelpTopic* entry : entries) {
    auto* item = new QListWidgetItem(ToQt(entry->title), list_);
    item->setData(kIdRole, static_cast<qlonglong>(entry->id));
    if (onTopic && entry->id == viewer_.Current().id) current = list_->count() - 1;
  }
  // No entry is current on the contents and the index (the keyboard's first Down goes to the
  // first entry), the topic's own entry while a topic is shown.
  list_->setCurrentRow(current);
  if (current >= 0) list_->scrollToItem(list_->item(current));
  ShowPage();
  // The keyboard is in the list, on the topic's own entry: Up and Down move to the topics
  // beside it, Enter goes into the page.
  list_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::ShowPage() {
  page_->setHtml(PageHtml(viewer_));
}

void HelpWindow::OpenEntry(int row, bool keyboardToPage) {
  QListWidgetItem* item = list_->item(row);
  if (!item) return;
  const long id = static_cast<long>(item->data(kIdRole).toLongLong());
  const bool already = viewer_.Shown() == vb::HelpViewer::Page::Topic && viewer_.Current().id == id;
  if (!already && viewer_.ShowTopic(id)) ShowPage();
  if (keyboardToPage) page_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::OpenBeside(QWidget* opener) { OpenFor(*this, opener, HelpPlace); }

void HelpWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && Closed) Closed();
}

}  // namespace face
