#pragma once
// The help window: the contents or the index as a list of topics, beside the page on display.
// A click on an entry, or the Up and Down keys, show its topic; Enter shows it and gives the
// keyboard to the page. "Contents" and "Index" (Alt+C, Alt+I) bring the lists back from any
// topic; Esc and the close box close the window.
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/help/Help.h"

class QCloseEvent;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace face {

class HelpWindow : public QWidget {
public:
  explicit HelpWindow(vb::HelpViewer& viewer);

  // Shows what the viewer has on display: its list and its page, the keyboard in the list (on
  // the topic's entry when a topic is shown).
  void Refresh();
  // Opens the window beside `opener` (over it where the screen has no room beside it), wholly
  // on the screen; with no opener where it was, kept on the screen.
  void OpenBeside(QWidget* opener);

  // Runs after the window closed, by Esc or by its close box.
  std::function<void()> Closed;

  QPushButton* ContentsButton() const { return contents_; }
  QPushButton* IndexButton() const { return index_; }
  QListWidget* List() const;
  QTextBrowser* Page() const { return page_; }
  // The page's text as shown.
  QString PageText() const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ShowPage();
  void OpenEntry(int row, bool keyboardToPage);

  vb::HelpViewer& viewer_;
  QPushButton* contents_ = nullptr;
  QPushButton* index_ = nullptr;
  QListWidget* list_ = nullptr;
  QTextBrowser* page_ = nullptr;
};

}  // namespace face
