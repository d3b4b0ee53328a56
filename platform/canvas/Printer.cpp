/*
 * Collects finished pages in done_ while the canvas holds the items of the page in progress.
 * FinishPage moves those items into a page record, StartPage sets up the next surface, and EndDoc
 * sends the lot to the host.
 */
#include "platform/canvas/Printer.h"

#include <utility>

#include "platform/host/Host.h"

namespace vb {

namespace {
constexpr int kPrinterError = 482;
}

Printer::Printer() {
  SetFontName("Arial");
  StartPage();
}

void Printer::StartPage() {
  // Kept apart from orientation_, so a later SetOrientation cannot relabel a page already drawn
  // on.
  pageOrientation_ = orientation_;
  if (orientation_ == vbPRORLandscape) {
    SetSurfaceSize(LetterHeightTwips, LetterWidthTwips);
  } else {
    SetSurfaceSize(LetterWidthTwips, LetterHeightTwips);
  }
}

void Printer::SetOrientation(Integer orientation) {
  if (orientation != vbPRORPortrait && orientation != vbPRORLandscape) {
    Raise(380, "Invalid property value");
  }
  orientation_ = orientation;
  if (Items().empty()) StartPage();
}

void Printer::FinishPage() {
  PrintPage& page = done_.emplace_back();
  page.orientation = pageOrientation_;
  page.widthTwips = SurfaceWidth();
  page.heightTwips = SurfaceHeight();
  page.items = TakeItems();
}

void Printer::Restart() {
  done_.clear();
  if (!Items().empty()) TakeItems();
  StartPage();
  SetCurrentX(ScaleLeft());
  SetCurrentY(ScaleTop());
}

void Printer::NewPage() {
  FinishPage();
  StartPage();
  SetCurrentX(ScaleLeft());
  SetCurrentY(ScaleTop());
}

void Printer::EndDoc() {
  // A blank last page is dropped: drawing, NewPage, then EndDoc prints one page.
  if (!Items().empty()) FinishPage();
  PrintJob job{std::exchange(done_, {})};
  // Resets before printing, so a raised error leaves an empty document.
  Restart();
  if (job.pages.empty()) return;
  const std::string failure = host().PrintDocument(job);
  if (!failure.empty()) Raise(kPrinterError, "Printer error: " + failure);
}

void Printer::KillDoc() { Restart(); }

Printer& ThePrinter() {
  static Printer printer;
  return printer;
}

}  // namespace vb
