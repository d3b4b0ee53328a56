#include "frontend/qt/MenuRows.h"

#include <QActionEvent>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>

namespace face {

namespace {

// A menu bar that tells how wide it draws a menu's title.
class Bar : public QMenuBar {
public:
  using QMenuBar::QMenuBar;

  int ItemWidth(const QAction* action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, action->text());
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width();
  }

  int Metric(QStyle::PixelMetric metric) const {
    return style()->pixelMetric(metric, nullptr, this);
  }
};

}  // namespace

MenuRows::MenuRows(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), measure_(new Bar(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  measure_->setNativeMenuBar(false);
  measure_->hide();
  measure_->addAction(QStringLiteral("M"));  // a bar of one row, for the row height
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QMenuBar* MenuRows::NewBar() {
  auto* bar = new Bar(this);
  bar->setNativeMenuBar(false);
  layout_->addWidget(bar);
  bars_.push_back(bar);
  return bar;
}

std::vector<std::vector<QAction*>> MenuRows::Rows(int width) const {
  const auto& bar = static_cast<const Bar&>(*measure_);
  bar.ensurePolished();  // measured in the font and style the rows are drawn in
  const int ends = 2 * (bar.Metric(QStyle::PM_MenuBarPanelWidth) +
                        bar.Metric(QStyle::PM_MenuBarHMargin));
  const int spacing = bar.Metric(QStyle::PM_MenuBarItemSpacing);
  std::vector<std::vector<QAction*>> rows;
  int used = 0;
  for (QAction* action : actions()) {
    if (!action->isVisible()) continue;
    const int item = bar.ItemWidth(action);
    if (rows.empty() || used + spacing + item > width) {
      rows.emplace_back();
      used = ends;  // a menu wider than the bar still gets a row of its own
    } else {
      used += spacing;
    }
    rows.back().push_back(action);
    used += item;
  }
  return rows;
}

int MenuRows::heightForWidth(int width) const {
  return static_cast<int>(Rows(width).size()) * measure_->sizeHint().height();
}

QSize MenuRows::sizeHint() const { return {width(), heightForWidth(width())}; }

// Qt is still telling the action's other widgets of the change: the rows change afterwards.
void MenuRows::actionEvent(QActionEvent* event) {
  QWidget::actionEvent(event);
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(this, [this] { Arrange(); }, Qt::QueuedConnection);
  updateGeometry();
}

void MenuRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void MenuRows::Arrange() {
  pending_ = false;
  const std::vector<std::vector<QAction*>> rows = Rows(width());
  while (bars_.size() < std::max<std::size_t>(rows.size(), 1)) NewBar();
  while (bars_.size() > std::max<std::size_t>(rows.size(), 1)) {
    QMenuBar* spare = bars_.back();
    bars_.pop_back();
    layout_->removeWidget(spare);
    spare->hide();
    spare->deleteLater();
  }
  for (std::size_t r = 0; r < bars_.size(); ++r) {
    QList<QAction*> wanted;
    if (r < rows.size()) wanted = QList<QAction*>(rows[r].begin(), rows[r].end());
    if (bars_[r]->actions() == wanted) continue;
    for (QAction* action : bars_[r]->actions()) bars_[r]->removeAction(action);
    bars_[r]->addActions(wanted);
  }
}

}  // namespace face
