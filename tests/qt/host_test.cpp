// The QtHost: message boxes with the program's buttons, icons and titles and the answers
// mapped back; input boxes; help topics in a help window; printed pages in a PDF file.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>

#include "qt_fixture.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/Printing.h"
#include "platform/settings/Settings.h"

namespace qttest {
namespace {

// Checks what the host does for a program by calling it through the vb functions or its own
// methods and then reading the Qt widgets or files that result. A modal box blocks its caller, so
// those tests hand WhenWaiting a lambda first and make the blocking call after it; the lambda
// inspects the box, answers it and so lets the call return. What the lambda sees is carried out in
// locals captured by reference. The help and printing tests work in a QTemporaryDir, which removes
// its files when the test ends.
class QtHostTest : public FaceTest {};

// The message box on screen while the code under test waits for its answer.
QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

TEST_F(QtHostTest, MessageBoxAnswersMapBackToTheProgramsValues) {
  struct Case {
    // One word holds the button set, the icon and the default button, joined with a bitwise or.
    int buttons;
    // The person's action: a button by its standard role, or a key.
    QMessageBox::StandardButton click;
    // Read only when click is NoButton; the rows that click a button put Key_unknown here.
    Qt::Key key;
    int answer;
  };
  // The last three rows answer by key. Escape gives vbCancel where a Cancel button exists, but
  // vbOK where OK is the sole button. Return presses the default button, and vbDefaultButton2
  // makes that the second of OK and Cancel, hence vbCancel.
  const Case cases[] = {
      {vb::vbYesNo, QMessageBox::No, Qt::Key_unknown, vb::vbNo},
      {vb::vbYesNo | vb::vbQuestion, QMessageBox::Yes, Qt::Key_unknown, vb::vbYes},
      {vb::vbRetryCancel, QMessageBox::Retry, Qt::Key_unknown, vb::vbRetry},
      {vb::vbAbortRetryIgnore, QMessageBox::Ignore, Qt::Key_unknown, vb::vbIgnore},
      {vb::vbYesNoCancel, QMessageBox::NoButton, Qt::Key_Escape, vb::vbCancel},
      {vb::vbOKOnly | vb::vbCritical, QMessageBox::NoButton, Qt::Key_Escape, vb::vbOK},
      {vb::vbOKCancel | vb::vbDefaultButton2, QMessageBox::NoButton, Qt::Key_Return, vb::vbCancel},
  };
  for (const Case& c : cases) {
    QStringList shown;
    WhenWaiting([&] {
      QMessageBox* box = OpenBox();
      // A failed ASSERT returns from the lambda only, not from the test around it.
      ASSERT_NE(box, nullptr);
      // The captions are gathered before the answer, because answering closes the box.
      for (QAbstractButton* button : box->buttons()) shown << button->text();
      if (c.click != QMessageBox::NoButton) {
        box->button(c.click)->click();
      } else {
        QTest::keyClick(box, c.key);
      }
    });
    const int answer = vb::MsgBox("Cannot Add Plot!", c.buttons, "Too many");
    EXPECT_EQ(answer, c.answer) << c.buttons;
    // The box must show as many buttons as MsgBoxAnswers lists for the same word, so no extra or
    // lost button goes unnoticed. The cast keeps the comparison between signed numbers.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(vb::MsgBoxAnswers(c.buttons).size()));
  }
}

TEST_F(QtHostTest, MessageBoxShowsTitleTextAndIcon) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenWaiting([&] {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    // The click comes last: it ends the box, so title, text and icon must have been copied by
    // then.
    box->button(QMessageBox::Ok)->click();
  });
  // The literal is split after \xB0 because C is a hex digit and would otherwise be read as part
  // of the escape. The program's text holds the degree sign as one byte, while the expected text
  // below is decoded from UTF-8.
  vb::MsgBox("Temperature above 125\xB0" "C", vb::vbOKOnly | vb::vbCritical, "Bad Data File!");
  EXPECT_EQ(title, "Bad Data File!");
  EXPECT_EQ(text, QString::fromUtf8("Temperature above 125°C"));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(QtHostTest, InputBoxGivesTheTypedTextOrNothingOnCancel) {
  for (const bool accept : {true, false}) {
    WhenWaiting([accept] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->textValue(), "100");  // the default answer
      // The text is changed in both passes, so the empty result on cancel shows that neither the
      // typed 220 nor the default 100 comes back.
      dialog->setTextValue("220");
      if (accept) {
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    EXPECT_EQ(vb::InputBox("Bias in volts:", "Bias", "100"), accept ? "220" : "");
  }
}

TEST_F(QtHostTest, HelpTopicsShowInTheHelpWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Lunor_Sp.HLP"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("@contents Contents\nThe topics.\n@topic 2170 Graph window\nThe cursor follows "
             "the mouse.\n");
  file.close();
  // The number picks the topic by the 2170 in its @topic line; the page must show both that
  // topic's title and its body.
  host.Help(path.toStdString(), vb::HELP_CONTEXT, 2170);
  ASSERT_NE(host.HelpWindow(), nullptr);
  EXPECT_TRUE(host.HelpWindow()->isVisible());
  const QString shown = host.HelpWindow()->PageText();
  EXPECT_TRUE(shown.contains("Graph window"));
  EXPECT_TRUE(shown.contains("The cursor follows the mouse."));
  // Quitting hides the window but leaves the object in place, since the next line still asks it
  // for its visibility.
  host.Help(path.toStdString(), vb::HELP_QUIT, 0);
  EXPECT_FALSE(host.HelpWindow()->isVisible());
}

// The help opens beside the window it was asked from, or over it where the screen has no room
// beside it, and always wholly on the screen, wherever that window is.
TEST_F(QtHostTest, HelpOpensBesideItsWindowWhollyOnScreen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("Lunor_Sp.HLP"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("@contents Contents\nThe topics.\n@topic 2170 Graph window\nThe cursor.\n");
  file.close();
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* where;
    QRect window;  // its inner geometry
  };
  // The positions are relative to the usable screen area. In the second row the window starts 420
  // left of the right edge and is 400 wide, which leaves 21 pixel columns on its right, so help
  // has to go to the left. In the fourth, 199 columns of the inner area lie beyond the right edge.
  const Case cases[] = {
      {"at the left, room on its right", QRect(20, 40, 400, 300)},
      {"at the right, room on its left", QRect(room.right() - 420, 300, 400, 300)},
      {"wide in the middle, no room beside it", QRect(200, 100, 880, 600)},
      {"at the bottom right, partly off the screen", QRect(room.right() - 200, room.bottom() - 100, 400, 300)},
      {"larger than the screen", QRect(-20, -20, room.width() + 100, room.height() + 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(c.where));
    window.setGeometry(c.window);
    window.show();
    window.activateWindow();
    // Help is given no window to open beside, so the test window must be the active one before the
    // call.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    host.Help(path.toStdString(), vb::HELP_CONTEXT, 2170);
    ASSERT_NE(host.HelpWindow(), nullptr);
    QWidget* help = host.HelpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect place = help->frameGeometry();
    // Frame rectangles include the title bar and borders, unlike the inner geometry set above. Two
    // frames side by side share no pixel, so the touching check grows this one by a pixel: a frame
    // ending at column 419 then meets one starting at 420.
    const QRect of = window.frameGeometry();
    EXPECT_TRUE(room.contains(place)) << place.x() << "," << place.y() << " " << place.width()
                                      << "x" << place.height();
    // Touching it or over it.
    EXPECT_TRUE(of.adjusted(-1, -1, 1, 1).intersects(place)) << place.x() << "," << place.y();
    // Beside it where there is room, level with its top.
    if (of.right() + place.width() <= room.right() || of.left() - place.width() >= room.left()) {
      EXPECT_FALSE(of.intersects(place));
      // Equal tops are demanded only where help, starting at the window's top, would still fit on
      // the screen's height.
      if (of.top() >= room.top() && of.top() + place.height() <= room.bottom()) {
        EXPECT_EQ(place.top(), of.top());
      }
    }
    host.Help(path.toStdString(), vb::HELP_QUIT, 0);
    EXPECT_FALSE(help->isVisible());
  }
}

TEST_F(QtHostTest, PrintedPagesGoToAPdfInTheirOrientations) {
  vb::PrintJob job;
  for (vb::Integer orientation : {vb::vbPRORPortrait, vb::vbPRORLandscape}) {
    vb::PrintPage page;
    page.orientation = orientation;
    vb::DrawItem line;
    line.x2 = 7200;
    line.y2 = 7200;
    page.items.push_back(line);
    vb::DrawItem text;
    text.kind = vb::DrawKind::Text;
    text.x1 = text.y1 = 1440;
    text.text = "Impedance vs. Frequency";
    page.items.push_back(text);
    job.pages.push_back(page);
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("plot.pdf"));
  // An empty string means success; otherwise the returned text is the error.
  ASSERT_EQ(face::PrintToPdf(job, face::FromQt(path)), "");
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray content = pdf.readAll();
  EXPECT_TRUE(content.startsWith("%PDF"));
  // The newline in the pattern keeps the page tree's /Type /Pages entry from being counted as a
  // page.
  EXPECT_EQ(content.count("/Type /Page\n"), 2);
  // PDF sizes are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches, and landscape swaps
  // the two.
  EXPECT_TRUE(content.contains("/MediaBox [0 0 612.000000 792.000000]"));  // Letter, portrait
  EXPECT_TRUE(content.contains("/MediaBox [0 0 792.000000 612.000000]"));  // and landscape
}

// The setting Printer/PdfFile sends every document into that file, replaced whole each time;
// a file that cannot be written is reported, and what stood there stays.
TEST_F(QtHostTest, ThePdfSettingTakesEveryDocumentAndAFailedOneIsReported) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Set before the first SaveSetting, so that the test's printer setting goes to the temporary
  // folder.
  setenv("LUNOR_SETTINGS_FILE", dir.filePath(QStringLiteral("settings.ini")).toUtf8().constData(),
         1);
  vb::PrintJob job;
  job.pages.emplace_back();
  vb::DrawItem text;
  text.kind = vb::DrawKind::Text;
  text.x1 = text.y1 = 1440;
  text.text = "First printout";
  job.pages.back().items.push_back(text);
  const std::string target = face::FromQt(dir.filePath(QStringLiteral("Plots.pdf")));
  vb::SaveSetting("Printer", "PdfFile", target);
  EXPECT_EQ(host.PrintDocument(job), "");
  QFile pdf(QString::fromStdString(target));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  pdf.close();

  // The folder named missing is never created, so the file cannot be opened for writing. The new
  // value must take effect on the next PrintDocument with the same host.
  const std::string nowhere = face::FromQt(dir.filePath(QStringLiteral("missing/Plots.pdf")));
  vb::SaveSetting("Printer", "PdfFile", nowhere);
  const std::string failure = host.PrintDocument(job);
  // The message has to name the path that failed.
  EXPECT_NE(failure.find(nowhere), std::string::npos) << failure;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(nowhere)));
  // A target that is a folder: nothing is written in its place, the folder stays.
  vb::SaveSetting("Printer", "PdfFile", face::FromQt(dir.path()));
  EXPECT_NE(host.PrintDocument(job), "");
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
  unsetenv("LUNOR_SETTINGS_FILE");
}

// A rich-text box shows its document formatted, not as its RTF source.
TEST_F(QtHostTest, RichTextBoxShowsItsDocumentFormatted) {
  class InfoForm : public vb::Form {
  public:
    // The box is a member, so it already exists when the constructor's body places it.
    InfoForm() : Form("frmExplain") { rtb.Move(0, 0, 4000, 2000); }
    vb::RichTextBox rtb{this, "rtb"};
  };
  InfoForm& form = vb::TheForm<InfoForm>();
  // The braces limit bold to the word Warning, \par ends a paragraph and \'b0 is the degree sign
  // as a hex byte. The closing \par must not add an empty third block.
  form.rtb.SetTextRTF("{\\rtf1\\ansi {\\b Warning} read this\\par Second 85\\'b0C\\par}");
  form.Show();
  auto* edit = WidgetOf<QTextEdit>(form.rtb);
  ASSERT_NE(edit, nullptr);
  const QTextDocument* document = edit->document();
  EXPECT_EQ(document->blockCount(), 2);
  EXPECT_EQ(document->firstBlock().text(), "Warning read this");
  EXPECT_EQ(document->lastBlock().text(), QString::fromUtf8("Second 85°C"));
  // The first fragment is the first run of equal formatting, here the bold word.
  EXPECT_EQ(document->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace qttest
