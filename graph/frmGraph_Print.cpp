// The graph window's print commands: each sets the plot type it wants on paper, gives the printer
// page a scale of its own, places the plot box, lets the printed plot draw into it, adds the
// footer, ends the document and returns the window to the plot it showed. A print that fails
// (no printer, a PDF file that cannot be written) says so, and the screen stays as it was.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "core/frmExplain.h"
#include "graph/frmGraph.h"
#include "platform/canvas/Printer.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"
#include "plotting/Spice_Graph_Subs.h"
#include "plotting/PrintedPlot.h"
#include "plotting/Spice_Plots.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kFooterBlue = 0xFF0000;

// The "Printing Plot ...." notice in the information window while a plot is printed; the window
// gets back its caption, size, document and controls afterwards, for its other uses.
class PrintNotice {
public:
  explicit PrintNotice(const std::string& caption) : shown_(!caption.empty()) {
    if (!shown_) return;
    frmExplainForm& notice = frmExplain();
    caption_ = notice.Caption();
    width_ = notice.Width();
    height_ = notice.Height();
    document_ = notice.rtbText.TextRTF();
    checkShown_ = notice.chkDoNot.Visible();
    buttonShown_ = notice.cmdButton.Visible();
    notice.SetCaption(caption);
    notice.rtbText.SetTextRTF("{\\rtf1\\ansi Printing Plot ....\\par          Please Wait!\\par}");
    notice.SetWidth(3600);
    notice.SetHeight(2150);
    notice.chkDoNot.SetVisible(false);
    notice.cmdButton.SetVisible(false);
    notice.Show();
    notice.Refresh();
  }
  ~PrintNotice() {
    if (!shown_) return;
    frmExplainForm& notice = frmExplain();
    notice.Hide();
    notice.SetCaption(caption_);
    notice.Move(notice.Left(), notice.Top(), width_, height_);
    notice.rtbText.SetTextRTF(document_);
    notice.chkDoNot.SetVisible(checkShown_);
    notice.cmdButton.SetVisible(buttonShown_);
  }
  PrintNotice(const PrintNotice&) = delete;
  PrintNotice& operator=(const PrintNotice&) = delete;

private:
  bool shown_;
  std::string caption_, document_;
  Single width_ = 0, height_ = 0;
  bool checkShown_ = false, buttonShown_ = false;
};

// What a print changes of the screen's state. A print puts back the plot type, the captions and
// the cursor; a failed one also the cursor point, the time range, the shared axis limits and
// the all-frequency flag.
struct ScreenState {
  std::string plotType = PlotType;
  std::string xCaption = XAxisCaption, yCaption = YAxisCaption, y2Caption = Y2AxisCaption;
  Single cursorX = CursorX, mouseX = MouseX;
  Integer timeDecade = TimeDecade;
  SlotArray<Integer> axisDecHi = AxisDecHi;

  void RestorePlot() const {
    PlotType = plotType;
    XAxisCaption = xCaption;
    YAxisCaption = yCaption;
    Y2AxisCaption = y2Caption;
    CursorX = cursorX;
  }
  void RestoreAll() const {
    RestorePlot();
    MouseX = mouseX;
    TimeDecade = timeDecade;
    AxisDecHi = axisDecHi;
    PrintAllFreq = False;
  }
};

// The cursor of a pulse plot moved to the frequency of the time under it. A time of 0 (or a
// sweep without a span) has no frequency on the printed axis: the printout shows the dash.
void TimeCursorToFrequency() {
  const auto i = std::clamp<Integer>(CInt(LogAxisIndex(CursorX)), 0,
                                     std::max<Integer>(TimePts, 0));
  const Single span = Log10(Fstop / Fstart);
  Single r = 0;
  if (TimeList(i) > 0 && Fstart > 0 && span > 0) {
    r = Log10(1 / TimeList(i) / Fstart) / span;
  }
  if (!std::isfinite(r) || !(TimeList(i) > 0 && Fstart > 0 && span > 0)) {
    PrintedCursorHasValue = false;
    r = 0;
  }
  r = std::clamp<Single>(r, 0, 1);
  CursorX = r * 1400;
  MouseX = LastPt * r;
}

// The footer, company and version, in 10-point bold blue; `place` gives its left edge, measured
// in 8-point type, in the type the plot left, or in the footer's own type.
enum class Measured { InEightPoint, AsLeft, InFooterType };

void PrintFooter(Single y, Measured measured, const std::function<Single(const std::string&)>& place) {
  Printer& page = ThePrinter();
  const std::string footer = CompanyText + " - " + VersionText;
  const auto footerType = [&page] {
    page.SetFontSize(10);
    page.SetFontBold(true);
    page.SetForeColor(kFooterBlue);
  };
  if (measured == Measured::InEightPoint) page.SetFontSize(8);
  if (measured == Measured::InFooterType) footerType();
  const Single x = place(footer);
  footerType();
  page.SetCurrentX(x);
  page.SetCurrentY(y);
  page.Print(footer);
  page.SetFontBold(false);
  page.SetForeColor(vbBlack);
}

// The page's middle: its left edge plus half its width.
Integer PageCentre() {
  const Printer& page = ThePrinter();
  return CInt(page.ScaleLeft() + page.ScaleWidth() / 2);
}

// Where one plot goes on a page of its own: the top of the landscape page and the tops of the
// plot box on the landscape and the portrait page (whose top is 2400); the box's bottom is 0 in
// landscape and 1000 in portrait.
struct SinglePage {
  Single landscapeTop, landscapeBoxTop, portraitBoxTop;
};
constexpr SinglePage kFrequencyPage{1150, 1000, 2000};
constexpr SinglePage kTimePage{1150, 950, 2200};

// Orientation, scale and plot box of a single plot, and the centre for its texts.
void SetUpSinglePage(const SinglePage& layout) {
  Printer& page = ThePrinter();
  const bool landscape = PrintLandscape != 0;
  page.SetOrientation(landscape ? vbPRORLandscape : vbPRORPortrait);
  page.Scale(-650, landscape ? layout.landscapeTop : 2400, 1550, -200);
  PlotX1 = 0;
  PlotX2 = 1400;
  PlotY1 = landscape ? layout.landscapeBoxTop : layout.portraitBoxTop;
  PlotY2 = landscape ? 0 : 1000;
  PlotCentreX = PageCentre();
}

void SetBox(Single top, Single bottom) {
  PlotX1 = 0;
  PlotX2 = 1400;
  PlotY1 = top;
  PlotY2 = bottom;
}

void SetTimeCaptions(const char* plotType) {
  PlotType = plotType;
  YAxisCaption = PlotType == "Dv" ? "dv (Volts per Ampere)" : "Cap (F)";
  Y2AxisCaption = "";
  XAxisCaption = "Time (Seconds)";
}

// Single-plot footers: centred on the page, or ending at x.
Single CentredOnPage(const std::string& footer) { return CenterTextX(footer, PageCentre()); }
std::function<Single(const std::string&)> EndingAt(Single x) {
  return [x](const std::string& footer) { return RightTextX(footer, x); };
}

enum class PrintCursor { AsIs, TimeToFrequency, FrequencyToTime };

// The print sequence every command follows: its cursor conversion, the notice, the pages, the
// end of the document, then the screen's state back and the plot on screen again (the ripple
// prints, whose plot is still on screen, set the window's help topic instead).
void PrintPlot(const std::string& notice, PrintCursor cursor, const std::function<void()>& pages,
               bool redraw = true) {
  const ScreenState saved;
  if (cursor == PrintCursor::TimeToFrequency && Like(PlotType, "D?")) {
    TimeCursorToFrequency();
  } else if (cursor == PrintCursor::FrequencyToTime && !Like(PlotType, "D?")) {
    CursorX = FreqToTimeAxisX();
  }
  std::string failure;
  {
    const PrintNotice shown(notice);
    struct CursorKept {
      ~CursorKept() { PrintedCursorHasValue = true; }
    } kept;
    Printer& page = ThePrinter();
    try {
      pages();
      page.ScaleDefault();
      page.EndDoc();
      PrintAllFreq = False;
    } catch (const Error& e) {
      page.KillDoc();
      page.ScaleDefault();
      saved.RestoreAll();
      failure = e.Description();
    }
  }
  saved.RestorePlot();
  if (redraw) {
    RedrawGraph();
    // A redraw may put the read-out's captions back (the S-parameter plots do): its values are
    // computed anew.
    frmGraphForm& g = frmGraph();
    CondChanged = False;
    if (g.mnuMonFreq.Checked()) g.MouseTest();
  } else {
    frmGraph().SetHelpContextID(10220);
  }
  if (!failure.empty()) {
    MsgBox("The plot was not printed.\r\n" + failure, vbExclamation, "Printing failed");
  }
}

void PrintFrequencyPlot(const char* plotType, const std::string& notice, Measured footer) {
  PrintPlot(notice, PrintCursor::TimeToFrequency, [plotType, footer] {
    SetUpSinglePage(kFrequencyPage);
    PlotType = plotType;
    PrintFrequencyGraph();
    switch (footer) {
      case Measured::InFooterType:
        PrintFooter(PlotY2 - 150, footer, EndingAt(1300));
        break;
      default:
        PrintFooter(PlotY2 - 150, footer, CentredOnPage);
        break;
    }
  });
}

void PrintTimePlot(const char* plotType, const std::string& notice) {
  PrintPlot(notice, PrintCursor::FrequencyToTime, [plotType] {
    SetUpSinglePage(kTimePage);
    SetTimeCaptions(plotType);
    PrintTimeGraph();
    PrintFooter(PlotY2 - 150, Measured::InFooterType, EndingAt(1500));
  });
}

bool RippleOfCombinedRefused();

void PrintSParameterPlot(const char* plotType, const std::string& notice) {
  if (RippleOfCombinedRefused()) return;
  PrintPlot(notice, PrintCursor::TimeToFrequency, [plotType] {
    SetUpSinglePage(kFrequencyPage);
    PlotType = plotType;
    PrintSParameterGraph();
    PrintFooter(PlotY2 - 150, Measured::InEightPoint, EndingAt(1300));
  });
}

// The ripple plot on screen on its page; the page's top is 1250 in landscape.
void PrintRipplePlot(Single landscapeBoxTop, Single portraitBoxTop) {
  PrintPlot("", PrintCursor::AsIs, [landscapeBoxTop, portraitBoxTop] {
    Printer& page = ThePrinter();
    const bool landscape = PrintLandscape != 0;
    page.SetOrientation(landscape ? vbPRORLandscape : vbPRORPortrait);
    page.Scale(-650, landscape ? 1250 : 2400, 1550, -200);
    SetBox(landscape ? landscapeBoxTop : portraitBoxTop, landscape ? 0 : 1000);
    PlotCentreX = PageCentre();
    PrintRippleGraph();
    PrintFooter(PlotY2 - 150, Measured::InEightPoint, EndingAt(1300));
  }, false);
}

// The ripple plots describe one part: the combined slot has none to show.
bool RippleOfCombinedRefused() {
  if (!(CombineZ && PcSel == 0)) return false;
  MsgBox("Cannot analyze combined impedance in this way at this time.", vbCritical | vbOKOnly,
         "Ripple plot not allowed.");
  return true;
}

// Whether the person wants the plot shown first; printing waits for the plot on screen.
bool ShowPlotFirst(const std::string& plot, const std::string& title) {
  return MsgBox("The Temperature Rise versus " + plot +
                    " needs to be on screen before you print.\r\n\r\n"
                    "Do you want to view this plot?",
                vbYesNo, title) == vbYes;
}

}  // namespace

void frmGraphForm::mnuPrintRipIvT_Click() {
  if (RippleOfCombinedRefused()) return;
  if (!Like(PlotType, "*Ripple")) {
    if (ShowPlotFirst("Current", "Sorry.  I did not make this readily apparent.")) {
      mnuRipplePlot_Click();
    }
    return;
  }
  PrintRipplePlot(1000, 2000);
}

void frmGraphForm::mnuPrintCombIripMultFvsDelT_Click() {
  if (RippleOfCombinedRefused()) return;
  if (!Like(PlotType, "iRip*")) {
    if (ShowPlotFirst("Combined Currents", "Need plot of combined currents at mult Freqs.")) {
      mnuPlotRipAtFreqs_Click();
    }
    return;
  }
  PrintRipplePlot(1050, 2200);
}

void frmGraphForm::mnuPrintZPlot_Click() {
  PrintFrequencyPlot("ZR", "Plotting Z/R graph to Printer...", Measured::InEightPoint);
}

void frmGraphForm::mnuPrintCPlot_Click() {
  PrintFrequencyPlot("CL", "Plotting C/L graph to Printer...", Measured::InFooterType);
}

void frmGraphForm::mnuPrintIPlot_Click() {
  PrintFrequencyPlot("IV", "Plotting V-I graph to Printer...", Measured::AsLeft);
}

void frmGraphForm::mnuPrintAllPlot_Click() {
  if (Like(PlotType, "S*") || PlotType == "Ripple" || Like(PlotType, "D*")) {
    MsgBox("Cannot print All Freq Plots from this Screen - change to Z/R, C/L, or I/V plot!",
           vbOKOnly, "Tried to Print all Frequency Plots");
    return;
  }
  PrintPlot("Plotting graphs to Printer...", PrintCursor::AsIs, [] {
    Printer& page = ThePrinter();
    PrintAllFreq = True;
    page.SetOrientation(vbPRORPortrait);
    page.SetFontName("Arial");
    page.SetFontSize(12);
    page.SetFontBold(true);
    page.Scale(-650, 4000, 1550, -200);
    const std::pair<const char*, Single> plots[] = {{"ZR", 2800}, {"CL", 1500}, {"IV", 200}};
    for (const auto& [plotType, bottom] : plots) {
      PlotType = plotType;
      SetBox(bottom + 1000, bottom);
      PrintFrequencyGraph();
    }
    page.SetFontSize(8);
    PlotCentreX = CInt((PlotX2 - PlotX1) / 2);
    const std::string note = "Max. I assumes all power at singular frequency!";
    page.SetCurrentX(CenterTextX(note, 700) + 100);
    page.SetCurrentY(290);
    page.Print(note);
    PrintFooter(0, Measured::InFooterType,
                [](const std::string& footer) { return CenterTextX(footer, 700) - 100; });
  });
}

void frmGraphForm::mnuPrintDvDt_Click() {
  PrintTimePlot("Dv", "Plotting cdv/dt graph to Printer...");
}

void frmGraphForm::mnuPrintDcDt_Click() {
  PrintTimePlot("Dc", "Plotting cap/dt graph to Printer...");
}

void frmGraphForm::mnuPrintDt_Click() {
  if (!Like(PlotType, "D*")) {
    MsgBox("Cannot print All Time Plots from this Screen - change to dv/dt or dC/dt plot!",
           vbOKOnly, "Tried to Print all Frequency Plots");
    return;
  }
  PrintPlot("Plotting dt graphs to Printer...", PrintCursor::AsIs, [] {
    Printer& page = ThePrinter();
    page.SetOrientation(vbPRORPortrait);
    page.Scale(-650, 3000, 1550, -500);
    PlotCentreX = PageCentre();
    SetTimeCaptions("Dv");
    SetBox(2900, 1800);
    PrintTimeGraph();
    SetTimeCaptions("Dc");
    SetBox(1600, 400);
    PrintTimeGraph();
    PrintFooter(0, Measured::InEightPoint, CentredOnPage);
  });
  if (PrintLandscape) ThePrinter().SetOrientation(vbPRORLandscape);
}

void frmGraphForm::mnuPrint_s11_Click() {
  PrintSParameterPlot("S11", "Plotting S11 graph to Printer...");
}

void frmGraphForm::mnuPrint_s21_Click() {
  PrintSParameterPlot("S21", "Plotting S21 graph to Printer...");
}

// The printer follows the system's default again, and the person may choose another; no page
// comes out.
void frmGraphForm::mnuPrinterSetup_Click() {
  Printer& printer = ThePrinter();
  if (!printer.TrackDefault()) printer.SetTrackDefault(true);
  C_Dialog.SetOrientation(printer.Orientation());
  if (C_Dialog.ShowPrinter()) {
    const Integer chosen = C_Dialog.Orientation();
    if (chosen == vbPRORPortrait || chosen == vbPRORLandscape) printer.SetOrientation(chosen);
  }
  printer.EndDoc();
}

}  // namespace lunor
