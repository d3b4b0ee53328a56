#pragma once
// The system printer: a canvas on a Letter page. Drawing goes onto the page in progress;
// NewPage starts another, EndDoc hands the finished pages to the Host as one print job.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace vb {

// Orientation values.
inline constexpr Integer vbPRORPortrait = 1;
inline constexpr Integer vbPRORLandscape = 2;

// Letter paper, 8.5 x 11 inches, in twips (portrait).
inline constexpr double LetterWidthTwips = 12240;
inline constexpr double LetterHeightTwips = 15840;

struct PrintPage {
  Integer orientation = vbPRORPortrait;
  double widthTwips = LetterWidthTwips;
  double heightTwips = LetterHeightTwips;
  std::vector<DrawItem> items;
};

struct PrintJob {
  std::vector<PrintPage> pages;
};

class Printer : public Canvas {
public:
  Printer();

  // 1 portrait, 2 landscape. The page in progress turns while nothing is drawn on it;
  // otherwise the change applies from the next page.
  Integer Orientation() const { return orientation_; }
  void SetOrientation(Integer orientation);

  // Size of the page in progress, in twips.
  double Width() const { return SurfaceWidth(); }
  double Height() const { return SurfaceHeight(); }

  // Number of the page in progress, from 1.
  Integer Page() const { return static_cast<Integer>(done_.size() + 1); }

  // Ends the page in progress (even a blank one) and starts the next.
  void NewPage();
  // Ends the document: the pages drawn so far go to the Host as one job. A document with
  // nothing drawn sends nothing. A document the Host could not print raises error 482
  // ("Printer error") with the Host's reason; the printer is ready for the next one either way.
  void EndDoc();
  // Drops the document without printing it.
  void KillDoc();

  const std::string& DeviceName() const { return deviceName_; }
  void SetDeviceName(const std::string& name) { deviceName_ = name; }
  // Whether the printer follows the system's default printer.
  bool TrackDefault() const { return trackDefault_; }
  void SetTrackDefault(bool b) { trackDefault_ = b; }

private:
  Integer orientation_ = vbPRORPortrait;      // for the pages to come
  Integer pageOrientation_ = vbPRORPortrait;  // of the page in progress
  std::vector<PrintPage> done_;
  std::string deviceName_ = "Default Printer";
  bool trackDefault_ = true;

  void StartPage();
  void FinishPage();
  void Restart();  // back to an empty document on page 1
};

// The one printer of the program.
Printer& ThePrinter();

}  // namespace vb
