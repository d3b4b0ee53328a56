#include "frontend/qt/QtHost.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "frontend/qt/Convert.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/HelpWindow.h"
#include "frontend/qt/Placement.h"
#include "frontend/qt/Printing.h"
#include "frontend/qt/QtFace.h"
#include "platform/files/Paths.h"
#include "platform/files/Process.h"
#include "platform/forms/Form.h"
#include "platform/settings/Settings.h"
#include "platform/vb/App.h"

namespace face {

namespace {

// The setting that sends every printed document into one PDF file instead of a printer.
constexpr const char* kPrinterSection = "Printer";
constexpr const char* kPdfFileKey = "PdfFile";

// The OFN_OVERWRITEPROMPT flag of a save dialog.
constexpr long kOverwritePrompt = 0x2;

// The window the last dialog handed the keyboard back to. A dialog asked right after another
// closed finds no window active yet: the keyboard is on its way back to this one.
QPointer<QWidget>& HandedBack() {
  static QPointer<QWidget> window;
  return window;
}

QWidget* DialogParent() {
  QWidget* active = QApplication::activeWindow();
  if (!active && HandedBack() && HandedBack()->isVisible()) active = HandedBack();
  return active;
}

QMessageBox::StandardButton StandardButtonOf(int answer) {
  switch (answer) {
    case vb::vbCancel: return QMessageBox::Cancel;
    case vb::vbAbort: return QMessageBox::Abort;
    case vb::vbRetry: return QMessageBox::Retry;
    case vb::vbIgnore: return QMessageBox::Ignore;
    case vb::vbYes: return QMessageBox::Yes;
    case vb::vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(int buttons) {
  switch (buttons & 0x70) {
    case vb::vbCritical: return QMessageBox::Critical;
    case vb::vbQuestion: return QMessageBox::Question;
    case vb::vbExclamation: return QMessageBox::Warning;
    case vb::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A message whose text would make its box taller than the screen's free area (a run naming
// every row it left out, say) keeps its buttons in reach: the text goes into an area of its own
// that scrolls, as tall as leaves the whole box, with the frame the window system puts round it,
// on the screen. Enter and Esc answer as ever; Tab reaches the text, and its keys scroll it.
void FitToScreen(QMessageBox& box, const QWidget* opener) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* buttons = box.findChild<QDialogButtonBox*>();
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!label || !buttons || !grid) return;
  const QScreen* screen = opener && opener->screen() ? opener->screen()
                                                     : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  // The box wraps a long text at half the screen's width, at most 500 pixels, less its icon and
  // margins: the text is judged at a narrower width, the taller it may be.
  const int wrapAt = std::min(free.width() / 2, 500);
  const int judgedAt = std::max(200, wrapAt - 120);
  const bool wrapped = label->wordWrap();
  label->setWordWrap(false);
  const int width = std::min(label->sizeHint().width(), wrapAt);
  label->setWordWrap(true);
  const int textHeight = label->heightForWidth(std::min(width, judgedAt));
  label->setWordWrap(wrapped);
  // What the box holds besides its text, and the frame round it (the window system frames the
  // box as it framed the window it is asked from), with a few lines to spare.
  int frame = 0;
  if (opener) {
    const WindowRects rects = RectsOf(*opener->window());
    frame = std::max(0, FramedRect(rects).height() - rects.inner.height());
  }
  const QMargins margins = grid->contentsMargins();
  const int line = label->fontMetrics().lineSpacing();
  const int rest = margins.top() + margins.bottom() + std::max(0, grid->verticalSpacing()) +
                   buttons->sizeHint().height() + frame + 3 * line;
  if (textHeight + rest <= free.height()) return;
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("lunor_msgbox_text"));
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFocusPolicy(Qt::StrongFocus);
  area->setWidgetResizable(true);
  delete grid->replaceWidget(label, area);
  area->setWidget(label);
  label->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  area->setFixedSize(width + bar, std::max(line, free.height() - rest));
}

// Runs a dialog; the program may end meanwhile, which unwinds the code that asked.
int Run(QDialog& dialog) {
  const QPointer<QWidget> before = DialogParent();
  const int result = dialog.exec();
  QtFace::Instance().ThrowIfEnding();
  // The window that had the keyboard before the dialog has it again, as the window system
  // gives it back to a dialog's owner; a keyboard left with no window goes back to it.
  QWidget* active = QApplication::activeWindow();
  if (!active || active == &dialog || !active->isVisible()) {
    // The window it was asked from may have closed meanwhile (a modal window that hid before
    // its question): then a window of the program still on screen takes the keyboard.
    QWidget* next = before && before->isVisible() ? before.data() : nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!next && !QApplication::activeModalWidget() && top->isVisible() &&
          dynamic_cast<FormWindow*>(top)) {
        next = top;
      }
    }
    if (next) {
      next->activateWindow();
      HandedBack() = next;
    }
  }
  return result;
}

}  // namespace

QStringList NameFilters(const std::string& filter) {
  QStringList filters;
  const QStringList parts = ToQt(filter).split(u'|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));  // every file, as meant
    const QString shown = "(" + patterns + ")";
    filters << (description.endsWith(shown) ? description : description + " " + shown);
  }
  return filters;
}

QtHost::QtHost() = default;

QtHost::~QtHost() { delete helpWindow_; }

int QtHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  QMessageBox box(IconOf(buttons), ToQt(title), ToQt(prompt), QMessageBox::NoButton,
                  DialogParent());
  const std::vector<int> answers = vb::MsgBoxAnswers(buttons);
  std::vector<std::pair<QAbstractButton*, int>> shown;
  for (int answer : answers) shown.emplace_back(box.addButton(StandardButtonOf(answer)), answer);
  const int preferred = vb::DefaultAnswer(buttons);
  for (const auto& [button, answer] : shown) {
    if (answer == preferred) box.setDefaultButton(static_cast<QPushButton*>(button));
    // Esc answers Cancel, or the only button.
    if (answer == vb::vbCancel || answers.size() == 1) box.setEscapeButton(button);
  }
  FitToScreen(box, box.parentWidget());
  Run(box);
  for (const auto& [button, answer] : shown) {
    if (button == box.clickedButton()) return answer;
  }
  return answers.size() == 1 ? answers.front() : preferred;
}

std::string QtHost::InputBox(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) {
  QInputDialog dialog(DialogParent());
  dialog.setWindowTitle(ToQt(title));
  dialog.setLabelText(ToQt(prompt));
  dialog.setTextValue(ToQt(defaultText));
  if (Run(dialog) != QDialog::Accepted) return {};
  return FromQt(dialog.textValue());
}

void QtHost::ShowModal(vb::Form& form) {
  QtFace& face = QtFace::Instance();
  FormView& view = face.ViewOf(form);
  // Shown from its own Form_Load, before the face watched it.
  if (!view.Showing() && form.Visible()) view.Shown(true);
  QPointer<FormView> guard(&view);
  QEventLoop loop;
  view.SetModalLoop(&loop);
  face.PushModalLoop(&loop);
  if (view.Showing() && !face.Ending()) loop.exec();
  face.PopModalLoop();
  if (guard) guard->SetModalLoop(nullptr);
  face.ThrowIfEnding();
}

bool QtHost::FileDialog(vb::FileDialogRequest& request, bool save) {
  QFileDialog dialog(DialogParent(), ToQt(request.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
      dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
  }
  if (!request.initDir.empty()) dialog.setDirectory(QString::fromStdString(vb::ResolvePath(request.initDir)));
  if (!request.fileName.empty()) dialog.selectFile(ToQt(vb::NormalizePath(request.fileName)));
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExt));
  if (save && (request.flags & kOverwritePrompt) == 0) {
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.fileName = FromQt(dialog.selectedFiles().front());
  const qsizetype filterAt = filters.indexOf(dialog.selectedNameFilter());
  if (filterAt >= 0) request.filterIndex = static_cast<int>(filterAt + 1);
  return true;
}

bool QtHost::ShowOpen(vb::FileDialogRequest& request) { return FileDialog(request, false); }

bool QtHost::ShowSave(vb::FileDialogRequest& request) { return FileDialog(request, true); }

bool QtHost::ShowColor(vb::ColorDialogRequest& request) {
  QColorDialog dialog(ToQColor(static_cast<vb::Long>(request.color)), DialogParent());
  if (Run(dialog) != QDialog::Accepted) return false;
  request.color = FromQColor(dialog.selectedColor());
  return true;
}

bool QtHost::ShowPrinter(vb::PrinterDialogRequest& request) {
  // The dialog works on a printer of its own, which becomes the choice only when accepted: a
  // cancelled dialog leaves printing as it was.
  auto choice = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (printer_) {
    choice->setPrinterName(printer_->printerName());
  } else if (!pdfChoice_.isEmpty()) {
    choice->setOutputFormat(QPrinter::PdfFormat);
    choice->setOutputFileName(pdfChoice_);
  }
  choice->setPageOrientation(request.orientation == vb::vbPRORLandscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
  choice->setCopyCount(request.copies);
  QPrintDialog dialog(choice.get(), DialogParent());
  if (Run(dialog) != QDialog::Accepted) return false;
  request.orientation = choice->pageLayout().orientation() == QPageLayout::Landscape
                            ? vb::vbPRORLandscape
                            : vb::vbPRORPortrait;
  request.copies = choice->copyCount();
  if (choice->outputFormat() == QPrinter::NativeFormat && !choice->printerName().isEmpty()) {
    printer_ = std::move(choice);
    pdfChoice_.clear();
  } else {
    // A file in place of a printer: each printout asks for its PDF file, offering that one.
    printer_.reset();
    pdfChoice_ = choice->outputFileName();
  }
  return true;
}

void QtHost::DoEvents() {
  QCoreApplication::processEvents();
  QtFace::Instance().ThrowIfEnding();
}

void QtHost::Help(const std::string& helpFile, int command, long data) {
  help_.Show(helpFile, command, data);
  if (!help_.IsOpen()) {
    if (helpWindow_) helpWindow_->hide();
    return;
  }
  if (!helpWindow_) {
    helpWindow_ = new face::HelpWindow(help_);
    // The window the help was asked from has the keyboard again when the help closes.
    helpWindow_->Closed = [this] {
      if (helpOpener_ && helpOpener_->isVisible()) helpOpener_->activateWindow();
    };
  }
  // The help opens beside the window it was asked from; asked again from that window while
  // open, it stays where the person may have moved it.
  QWidget* active = QApplication::activeWindow();
  if (active == helpWindow_) active = nullptr;
  // Asked from a window that waits for an answer, the help takes the keyboard over it, as that
  // window does over the others; asked from any other, it leaves them free.
  QWidget* modal = QApplication::activeModalWidget();
  const Qt::WindowModality modality =
      modal && modal != helpWindow_ ? Qt::ApplicationModal : Qt::NonModal;
  if (helpWindow_->windowModality() != modality) {
    helpWindow_->hide();  // a window takes its modality as it is shown
    helpWindow_->setWindowModality(modality);
  }
  const bool place = !helpWindow_->isVisible() || (active && active != helpOpener_);
  if (active) helpOpener_ = active;
  helpWindow_->Refresh();
  if (place) helpWindow_->OpenBeside(helpOpener_);
  helpWindow_->show();
  helpWindow_->raise();
  helpWindow_->activateWindow();
}

void QtHost::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl::fromUserInput(ToQt(url)));
}

bool QtHost::StartProgram(const std::string& path, const std::vector<std::string>& args) {
  return vb::StartProgram(path, args);
}

std::string QtHost::PrintDocument(const vb::PrintJob& job) {
  if (job.pages.empty()) return "";
  const std::string target = vb::GetSetting(kPrinterSection, kPdfFileKey);
  if (!target.empty()) return PrintToPdf(job, target);
  const auto painted = [&job](QPrinter& printer) -> std::string {
    if (PaintJob(printer, job)) return "";
    return "The printer \"" + FromQt(printer.printerName()) + "\" could not be used.";
  };
  if (printer_) return painted(*printer_);
  if (pdfChoice_.isEmpty()) {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull()) {
      QPrinter printer(system, QPrinter::HighResolution);
      return painted(printer);
    }
  }
  // No printer at all, or a file chosen in Printer Setup in place of one: the pages go into a
  // PDF file the person names.
  const bool chosen = !pdfChoice_.isEmpty();
  const QString title = chosen ? QStringLiteral("Save the printout as PDF")
                               : QStringLiteral("No printer - save the printout as PDF");
  QFileDialog dialog(DialogParent(), title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(chosen ? pdfChoice_
                           : QString::fromStdString(
                                 vb::ResolvePath(vb::App::Path() + "Printout.pdf")));
  if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return PrintToPdf(job, FromQt(dialog.selectedFiles().front()));
}

}  // namespace face
