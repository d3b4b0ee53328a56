/*
 * Turns print jobs, lists of pages holding draw items measured in twips, into output on a Qt
 * printer. PaintJob does the painting for any QPrinter, and PrintToPdf runs it against a scratch
 * PDF whose bytes then go to the target path. PrintFormImage works from the other end: it grabs a
 * form's window as a picture, wraps it in a one-page job and hands that to the Host.
 */
#include "frontend/qt/Printing.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include "frontend/qt/CanvasPainter.h"
#include "frontend/qt/Convert.h"
#include "frontend/qt/FormView.h"
#include "frontend/qt/QtFace.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"
#include "platform/host/Host.h"

namespace face {

namespace {

QPageLayout::Orientation OrientationOf(const vb::PrintPage& page) {
  return page.orientation == vb::vbPRORLandscape ? QPageLayout::Landscape
                                                 : QPageLayout::Portrait;
}

}  // namespace

bool PaintJob(QPrinter& printer, const vb::PrintJob& job) {
  // A job without pages counts as success, and the printer is never started.
  if (job.pages.empty()) return true;
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  // Beginning the painter opens the first page, so its orientation has to be set before that.
  printer.setPageOrientation(OrientationOf(job.pages.front()));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  ItemPainter items;
  // There are 1440 twips to an inch: at 1200 dots per inch, an offset of 720 twips lands 600 dots
  // in.
  const double scale = printer.resolution() / 1440.0;
  bool first = true;
  for (const vb::PrintPage& page : job.pages) {
    if (!first) {
      // A new orientation applies from the next page on, so it must come before newPage.
      printer.setPageOrientation(OrientationOf(page));
      printer.newPage();
    }
    first = false;
    items.Paint(painter, page.items, scale);
  }
  return painter.end();
}

std::string PrintToPdf(const vb::PrintJob& job, const std::string& path) {
  const std::string failed = "The PDF file \"" + path + "\" could not be written";
  // The pages are painted into a scratch file first, then put in the target's place whole.
  QTemporaryFile scratch(QDir::temp().filePath(QStringLiteral("printout-XXXXXX.pdf")));
  if (!scratch.open()) return failed + ".";
  // Closing keeps the file and its name for the printer to write to; the scratch object deletes it
  // on return.
  scratch.close();
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.fileName());
    if (!PaintJob(printer, job)) return failed + ".";
  }
  QFile painted(scratch.fileName());
  if (!painted.open(QIODevice::ReadOnly)) return failed + ".";
  const QByteArray bytes = painted.readAll();
  try {
    vb::Replacement file(vb::OutputPath(path), false);
    file.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    file.Commit();
  } catch (const vb::Error& e) {
    return failed + ": " + e.Description();
  }
  return "";
}

void PrintFormImage(vb::Form& form) {
  FormView& view = QtFace::Instance().ViewOf(form);
  view.EnsureBuilt();
  QTemporaryFile file(QDir::temp().filePath(QStringLiteral("form-XXXXXX.png")));
  if (!file.open() || !view.Grab().save(&file, "PNG")) return;
  // The picture must be fully on disk before the job, which carries only its name, is printed.
  file.close();
  const vb::Integer orientation = vb::ThePrinter().Orientation();
  const bool landscape = orientation == vb::vbPRORLandscape;
  vb::PrintPage page;
  page.orientation = orientation;
  page.widthTwips = landscape ? vb::LetterHeightTwips : vb::LetterWidthTwips;
  page.heightTwips = landscape ? vb::LetterWidthTwips : vb::LetterHeightTwips;
  vb::DrawItem image;
  image.kind = vb::DrawKind::Image;
  image.x1 = image.y1 = 720;  // half an inch in from the corner, inside any printable area
  image.text = FromQt(file.fileName());
  page.items.push_back(image);
  vb::PrintJob job;
  job.pages.push_back(std::move(page));
  const std::string failure = vb::host().PrintDocument(job);
  if (!failure.empty()) {
    vb::MsgBox("The window was not printed.\r\n" + failure, vb::vbExclamation, "Printing failed");
  }
}

}  // namespace face
