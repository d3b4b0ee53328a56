#pragma once
// A form's menu bar. The menus a form shows on its bar are this widget's actions; they are laid
// out in rows of QMenuBars, and a window too narrow for all of them breaks the bar into further
// rows, as the program's own platform does, instead of hiding the last menus behind an arrow.
#include <QWidget>
#include <vector>

class QAction;
class QMenuBar;
class QVBoxLayout;

namespace face {

class MenuRows : public QWidget {
public:
  explicit MenuRows(QWidget* parent);

  // The visible menus, row by row, for a bar `width` pixels wide.
  std::vector<std::vector<QAction*>> Rows(int width) const;
  // The rows shown now (for tests and keyboard access).
  const std::vector<QMenuBar*>& Bars() const { return bars_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void actionEvent(QActionEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Puts the menus into rows for the bar's width.
  void Arrange();
  QMenuBar* NewBar();

  QVBoxLayout* layout_;
  QMenuBar* measure_;  // measures menu widths; never shown
  std::vector<QMenuBar*> bars_;
  bool pending_ = false;
};

}  // namespace face
