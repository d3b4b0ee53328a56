// The ripple plots: the temperature rise of the selected part against the rms ripple current
// that causes it, on a logarithmic current axis and a 0..100 °C rise axis, over zone bands that
// say how far the part may be driven. "Ripple" draws one curve per ripple frequency of the
// single-frequency table; "iRipple" one curve per row of the graph window's frequency/current
// table, all rows heating the part together.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/PartTempRange.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "models/Spice_Ripple.h"
#include "platform/vb/Vb.h"
#include "plotting/PlotAxes.h"
#include "plotting/Spice_Graph_Subs.h"

using namespace vb;

namespace lunor {

namespace {

constexpr Long kGreen = 0xFF00;
constexpr Long kRed = 0xFF;
constexpr Long kBandGrey = 0xE0E0E0;
constexpr Long kWarmUpText = 0x808080;
constexpr Long kLabelGrey = 0xC0C0C0;
constexpr const char* kDegC = "\xB0" "C";
constexpr long kRippleSteps = 42;  // the rows of a ripple-table column that hold currents
// The combined plot's legend frame: where its first row stands and how far apart the rows are
// (twips, inside the frame).
constexpr Single kLegendFirstRow = 440;
constexpr Single kLegendRowHeight = 190;

bool Edited() { return ParmModMask > 0; }

// "PN @ +25°C with 2.5 VDC": the selected part's conditions.
std::string RippleTitle() {
  const Integer p = PcSel;
  return PN(p) + " @ " + FormatSignedTemp(TempC(p)) + kDegC + " with " + CStr(BiasV(p)) +
         (Edited() ? " Vdc" : " VDC");
}

std::string Degrees(Single t) { return "+" + CStr(t) + kDegC; }

// Prints text so that its top-left corner is at (x, y), staying on the line or ending it.
void PrintFrom(PictureBox& pic, Single x, Single y, const std::string& text, bool endLine) {
  pic.SetCurrentX(x);
  pic.SetCurrentY(y);
  pic.Print(text, endLine);
}

// The vertical middle of a text at y, and its right edge at x (heights are negative upwards).
void PrintRightCentred(PictureBox& pic, Single right, Single y, const std::string& text) {
  PrintFrom(pic, right - pic.TextWidth(text), y - pic.TextHeight(text) / 2, text, true);
}

// A zone band (0, b)-(1400, y), outlined in the fore colour and filled by the fill style.
void Band(PictureBox& pic, Single b, Single y, Long colour) {
  pic.SetFillColor(colour);
  pic.SetForeColor(colour);
  pic.Line(0, b, 1400, y, {}, LineBox::Box);
}

// The colour of a rise label: red above the warm-up region or past the part's upper
// temperature, grey above the safe region, green below.
Long RiseLabelColour(Single t) {
  if (t > 70 || t > PartHighestTemp(PcSel) - TempC(PcSel)) return kRed;
  if (t > 50) return kLabelGrey;
  return kGreen;
}

// The edited-parameters marker where the frequency plots show it, at the middle of their box's
// lower edge, as a place of the window: on this picture's own scale that is below the current
// labels, where it reads as no current and touches no curve.
void PlaceChangedMarker(frmGraphForm& g) {
  const PictureBox& pic = g.pctPlot;
  const auto x = [&pic](Single u) {
    return pic.ScaleLeft() +
           (u - kFreqPictureLeft) / (kFreqPictureRight - kFreqPictureLeft) * pic.ScaleWidth();
  };
  const auto y = [&pic](Single u) {
    return pic.ScaleTop() +
           (u - kFreqPictureTop) / (kFreqPictureBottom - kFreqPictureTop) * pic.ScaleHeight();
  };
  g.shpChanged.SetVisible(Edited());
  g.shpChanged.Move(x(690), y(10), x(710) - x(690), y(10) - y(-10));
}

// Steps 1 to 3 of both plots: the picture cleared and scaled, the captions and title.
void StartRipplePicture(frmGraphForm& g, bool combined) {
  PictureBox& pic = g.pctPlot;
  Pc = 1;
  pic.Cls();
  g.mnuModeChange.SetVisible(false);
  g.lblWarning.SetVisible(false);
  g.lblACR.SetVisible(false);  // the AC source is the I/V plot's
  if (combined) {
    PlotType = "iRipple";
    MonitorMask = kMonFreq | kMonY1 | kMonY3 | kMonY5;
    SetMonitorVisible(MonitorMask);
  }
  g.fmeCurr.SetVisible(combined);

  if (combined) {
    XAxisCaption = Edited() ? "Ripple Currents (Arms)" : "Ripple Currents (ARMS)";
    YAxisCaption = Edited() ? "Rise+(\xB0 C)" : "Rise (\xB0" "C)";
    g.lblFreq.SetCaption("TempRise");
    g.y1lbl.SetCaption("Int Temp");
    g.y3lbl.SetCaption("Power");
  } else {
    XAxisCaption = Edited() ? "(Arms)" : "(ARMS)";
    YAxisCaption = Edited() ? "Rise (\xB0 C)" : "Rise (\xB0" "C)";
    g.lblFreq.SetCaption(FormatFrequencyAxis(RipFreq(std::clamp<Integer>(RipSel, 1, 10))) +
                         (Edited() ? " Arms" : " ARMS"));
    g.y1lbl.SetCaption(Edited() ? "\xB0 C" : "\xB0" "C");
    frmPlots().FreqListing();
  }
  g.lblTitle.SetCaption(RippleTitle());
  g.SetCaption(PN(PcSel));
  g.mnuTempNote.SetVisible(false);
  g.mnuBiasNote.SetVisible(BiasAdjusted != 0);  // every plot's one rule
  g.lblExtRes.SetVisible(false);
  g.txtRes.SetVisible(false);
  ShowAxisCaptions(g);

  pic.SetDrawWidth(1);
  pic.SetDrawStyle(vbSolid);
  pic.Scale(-150, 1050, 1500, -150);
  PlaceChangedMarker(g);
  g.lstMult.SetLeft(0);
  PlotX1 = -150;
  PlotY1 = 1050;
  PlotX2 = 1500;
  PlotY2 = -150;
  YDecLo = 0;
  YDecHi = 100;
  YDecades = 100;
  RippleCurrentAxis();
}

// A zone caption: its top-left corner, its text and colour; or, `continues`, text that goes on
// the line of the caption before it.
struct ZoneCaption {
  Single x = 0;
  Single y = 0;
  std::string text;
  Long colour = 0;
  bool continues = false;
  Single fontSize = 0;  // the size of the zone stages' font, for a caption kept
};

// Where the zone stages put their captions: printed at once (the single-frequency plot), or
// kept to be printed over the finished grid (the combined plot).
class ZoneCaptions {
public:
  // Captions printed on `pic` at once.
  explicit ZoneCaptions(PictureBox* pic) : pic_(pic) {}
  // Captions kept, in a font of `fontSize` points.
  explicit ZoneCaptions(Single fontSize) : fontSize_(fontSize) {}

  void Add(const ZoneCaption& c) {
    if (pic_) {
      pic_->SetForeColor(c.colour);
      if (!c.continues) {
        pic_->SetCurrentX(c.x);
        pic_->SetCurrentY(c.y);
      }
      pic_->Print(c.text, true);
    } else if (c.continues && !kept_.empty()) {
      kept_.back().text += c.text;
    } else {
      kept_.push_back(c);
      kept_.back().fontSize = fontSize_;
    }
  }
  const std::vector<ZoneCaption>& Kept() const { return kept_; }

private:
  PictureBox* pic_ = nullptr;
  Single fontSize_ = 0;
  std::vector<ZoneCaption> kept_;
};

// The safe and warm-up bands of both plots, from the line y of the specified power with its
// value T (both carried on); each caption's left edge from captionX(y). A film part has neither.
// False when the warm-up stage is passed over because the rise reached takes the part to its
// maximum temperature: the out-of-spec band then follows directly.
bool SafeAndWarmUpBands(PictureBox& pic, Integer p, Single& y, Single& T,
                        Single (*captionX)(Single), ZoneCaptions& captions) {
  if (CapType(p) == "F") return true;
  const RippleZoneLimits zone = RippleZoneLimitsOf(p);
  const Single ambient = TempC(p);
  const Single hottest = PartHighestTemp(p);
  // Safe zone.
  Single b = y;
  if (y < 1000) {
    if (ambient + zone.safe < hottest) {
      y = 10 * zone.safe;
      T = zone.safe;
    } else if (10 * (hottest - ambient) > y) {
      y = 10 * (hottest - ambient);
      T = hottest - ambient;
    }
  }
  // Without a band of its own, the limit goes on the line of the specified power.
  const bool band = y > b;
  if (band) Band(pic, b, y, kGreen);
  captions.Add({captionX(y), y, (band ? "Safe Zone to +" : " / Safe Zone to +") + CStr(T) + kDegC,
                pic.ForeColor(), !band});

  // Gradual warm-up.
  if (!(ambient + T < hottest)) return false;
  b = y;
  Single n = 0;
  if (y == 1000) {
    n = 1000;
    T = 100;
  } else {
    T = hottest - zone.warmUp > ambient ? zone.warmUp : hottest - ambient;
    n = 10 * T;
  }
  if (n > y) y = n;
  if (y > b) {
    Band(pic, b, y, kBandGrey);
    pic.SetForeColor(kWarmUpText);
    captions.Add({captionX(y), y, "Gradual Warm-up Required to " + Degrees(T), kWarmUpText});
  }
  return true;
}

// The zone bands of the single-frequency plot, each captioned where it is drawn.
void DrawRippleBands(frmGraphForm& g) {
  PictureBox& pic = g.pctPlot;
  const Integer p = PcSel;
  const Single ambient = TempC(p);
  const Single hottest = PartHighestTemp(p);
  const Single legendRight = g.lstMult.Width() + 10;
  pic.SetFontBold(true);
  pic.SetFillStyle(vbUpwardDiagonal);

  Single y = 10 * TRiseAllowed(p);
  Single T = TRiseAllowed(p);
  pic.SetForeColor(kRed);
  PrintFrom(pic, 10, y, "Specified Power @ " + Degrees(T), false);

  Single b = 0;
  ZoneCaptions printed(&pic);
  const bool outOfSpecNext =
      !SafeAndWarmUpBands(pic, p, y, T, [](Single) -> Single { return 10; }, printed);

  // Not recommended.
  if (!outOfSpecNext && T < hottest) {
    b = y;
    const std::string caption = "Not Recommended above " + Degrees(T);
    Single n = 0;
    if (y >= 1000) {
      n = y;
      T = 100;
    } else if (ambient + 100 > hottest) {
      T = hottest - ambient;
      n = 10 * T;
    } else {
      n = 1000;
      T = 100;
    }
    if (n > y) y = n;
    if (y > b) {
      Band(pic, b, y, kRed);
      PrintFrom(pic, legendRight, y, caption, true);
    }
  }

  // Out of spec.
  b = y;
  if (y < 1000) y = 1000;
  if (y > b) {
    Band(pic, b, y, vbBlack);
    PrintFrom(pic, legendRight, y, "Out of Spec above " + Degrees(T), true);
  }
}

// The left edge of a combined-plot caption whose top is at y: 10 in the lower part, 370 in the
// upper part beside the legend frame, and in any case clear of the frame: a caption that would
// meet it starts right of it.
Single CaptionX(Single y) {
  const Single x = y < 510 ? 10 : 370;
  frmGraphForm& g = frmGraph();
  const PictureBox& pic = g.pctPlot;
  const Frame& legend = g.fmeCurr;
  if (!legend.Visible()) return x;
  const Single gap = 10;
  // The frame's right and lower edges in the plot's units (y upward), from its place on the
  // window; it stands at the plot's left edge.
  const auto frameRight =
      static_cast<Single>(pic.FromTwipsX(legend.Left() + legend.Width() - pic.Left()));
  const auto frameBottom =
      static_cast<Single>(pic.FromTwipsY(legend.Top() + legend.Height() - pic.Top()));
  if (y < frameBottom - gap || x > frameRight + gap) return x;
  return frameRight + gap;
}

// The zone bands of the combined plot, each with one caption, kept to be printed once the
// grid is drawn. Where the not-recommended band is drawn its caption stands on its lower edge;
// where it is not, its limit is the out-of-spec band's, which carries both.
std::vector<ZoneCaption> DrawCombinedBands(frmGraphForm& g) {
  PictureBox& pic = g.pctPlot;
  const Integer p = PcSel;
  const Single ambient = TempC(p);
  const Single hottest = PartHighestTemp(p);
  pic.SetFontBold(true);
  pic.SetFillStyle(vbUpwardDiagonal);

  const Single specified = ambient + TRise > hottest ? hottest - ambient : TRiseAllowed(p);
  Single y = 10 * specified;
  Single T = TRiseAllowed(p);
  pic.SetForeColor(kRed);
  ZoneCaptions captions(pic.FontSize());
  captions.Add({CaptionX(y), y, "Specified Power @ " + Degrees(specified), kRed});

  Single b = 0;
  const bool outOfSpecNext = !SafeAndWarmUpBands(pic, p, y, T, CaptionX, captions);

  std::string notRecommended;
  const Single line = y;
  const Long colour = pic.ForeColor();
  bool notRecommendedBand = false;
  if (!outOfSpecNext && ambient + T < hottest) {
    notRecommended = "Not Recommended above " + Degrees(T);
    b = y;
    if (ambient + 100 < hottest) y = 1000;
    notRecommendedBand = y > b;
    if (notRecommendedBand) Band(pic, b, y, kRed);
  }

  b = y;
  if (y < 1000) y = 1000;
  if (y > b) {
    Band(pic, b, y, vbBlack);
    const std::string outOfSpec = "Out of Spec above " + Degrees(T);
    const bool both = !notRecommended.empty() && !notRecommendedBand;
    captions.Add({CaptionX(y), y, both ? notRecommended + " / " + outOfSpec : outOfSpec, vbBlack});
  }
  if (notRecommendedBand) {
    const Single top = line - pic.TextHeight(notRecommended);
    captions.Add({CaptionX(top), top, notRecommended, colour});
  }
  return captions.Kept();
}

// The captions printed over the finished bands and grid, each on a patch of the picture's own
// background, so that no hatching or grid line runs through its letters.
void PrintOnBackground(PictureBox& pic, const std::vector<ZoneCaption>& captions) {
  const Integer fill = pic.FillStyle();
  pic.SetFontBold(true);
  pic.SetDrawWidth(1);
  for (const ZoneCaption& c : captions) {
    pic.SetFontSize(c.fontSize);
    // The patch holds the line of text, which has room above and below its letters, and no
    // more: a caption may stand right on a band's edge, and the next one right under it.
    const Single w = pic.TextWidth(c.text);
    const Single h = pic.TextHeight(c.text);  // negative: the text hangs below its top
    const Single margin = pic.TextWidth(" ") / 2;
    pic.Line(c.x - margin, c.y, c.x + w + margin, c.y + h, pic.BackColor(), LineBox::BoxFilled);
    pic.SetForeColor(c.colour);
    PrintFrom(pic, c.x, c.y, c.text, true);
  }
  pic.SetFillStyle(fill);
}

void DrawRippleFrame(PictureBox& pic) {
  pic.SetFillStyle(vbFSTransparent);
  pic.SetForeColor(vbBlack);
  DrawPlotFrame(pic, vbBlack);
}

// The rise axis: a label every 10 °C and a smaller one between, coloured by the zone they lie in.
void DrawRiseAxis(PictureBox& pic) {
  const bool major = HasBit(GridMask, kGridHorzMajor);
  const bool minor = HasBit(GridMask, kGridHorzMinor);
  for (Integer t = 0; t <= 100; t += 10) {
    pic.SetForeColor(RiseLabelColour(t));
    pic.SetDrawStyle(vbSolid);
    const Single y = 10.0f * t;
    pic.Line(0, y, major ? 1400 : 20, y, kGreen);
    pic.SetFontSize(9);
    pic.SetFontBold(true);
    PrintRightCentred(pic, -20, y, "+" + Format(static_cast<Single>(t), "##0") + kDegC);
    if (t == 100) break;
    const Single half = t + 5.0f;
    const Single y5 = 10 * half;
    pic.SetFontSize(6);
    pic.SetFontBold(false);
    pic.SetForeColor(RiseLabelColour(half));
    pic.Line(0, y5, minor ? 1400 : 20, y5, kGridGreen);
    PrintRightCentred(pic, -10, y5, "+" + Format(half, "#0.0") + kDegC);
  }
}

// The current axis: a label under every decade and under 2, 3, 5 and 7 times it.
void DrawCurrentAxis(PictureBox& pic) {
  pic.SetDrawStyle(vbSolid);
  pic.SetForeColor(vbBlack);
  const bool major = HasBit(GridMask, kGridVertMajor);
  const bool minor = HasBit(GridMask, kGridVertMinor);
  const auto lo = static_cast<Integer>(LogFmin);
  const auto hi = static_cast<Integer>(LogFmax);
  for (Integer d = lo; d <= hi; ++d) {
    pic.SetFontSize(9);
    pic.SetFontBold(true);
    const Single x = std::trunc(static_cast<Single>(d - LogFmin) / XDecades * 1400);
    pic.Line(x, 0, x, major ? 1000 : 36, kGreen);
    const std::string label = FormatEngIntSpace(Pow10(d)) + "A";
    PrintFrom(pic, x - pic.TextWidth(label) / 2, -50 - pic.TextHeight(label), label, true);
    if (d == hi) break;
    pic.SetFontSize(6);
    pic.SetFontBold(false);
    for (Integer k = 2; k <= 9; ++k) {
      const Single xk = std::trunc(static_cast<Single>(
          (std::log10(static_cast<double>(k)) + d - LogFmin) / XDecades * 1400));
      pic.Line(xk, 0, xk, minor ? 1000 : 10, minor ? kGridGreen : kBandGrey);
      if (k == 2 || k == 3 || k == 5 || k == 7) {
        const std::string small = FormatEngIntSpace(static_cast<Single>(k) * Pow10(d)) + "A";
        PrintFrom(pic, xk - pic.TextWidth(small) / 2, -24 - pic.TextHeight(small), small, true);
      }
    }
  }
  pic.SetDrawStyle(vbSolid);
  pic.SetFontSize(9);
  pic.SetFontBold(false);
}

// One column of the ripple table as a curve: from the first step up through the rises the
// column reaches. A column that stopped before its last step ends in a red circle; a current
// of 0 (a step the part cannot reach) is never drawn as a point.
void DrawRippleCurve(PictureBox& pic, long e, Long colour, bool combined) {
  Single x0 = 0;
  Single y0 = 0;
  if (RipTbl(1, e) > 0) {
    x0 = RippleCurrentX(RipTbl(1, e));
    y0 = 10 * DeltaTList(1);
  }
  for (long j = 2; j <= 44; ++j) {
    Single I = RipTbl(j, e);
    Single rise = DeltaTList(j);
    if (!(I > 0)) {
      if (combined && j < 4 && I < 0) {
        // A negative current marks a step the combination reaches only at its limit.
        I = -I;
        rise = RipTbl(j + 1, e) == 0
                   ? static_cast<Single>(PartHighestTemp(PcSel) - TempC(PcSel))
                   : TRise;
      } else if (combined && j < 4) {
        continue;
      } else {
        if (j <= kRippleSteps) pic.Circle(x0, y0, 5, kRed);
        return;
      }
    }
    const Single y = 10 * rise;
    const Single x = RippleCurrentX(I);
    if (x > 1500 || y > 1050 || y < y0) return;
    pic.Line(x0, y0, x, y, colour);
    x0 = x;
    y0 = y;
  }
}

// Whether row k of the frequency/current table takes part in the combined plot.
bool RowEnabled(frmGraphForm& g, Integer k) {
  return g.ckFq(k).Value() == vbChecked && RipRowFreq(k) > 0 && RipCurr(k) > 0;
}

// The legend frame of the combined plot at the plot area's upper left corner, its rows in use
// one under the other, and the frame no taller than they and the note need, so that it hides
// as little of the plot as it can.
void PlaceCombinedLegend(frmGraphForm& g) {
  g.fmeCurr.Move(g.pctPlot.Left() + 0.091f * g.pctPlot.Width(),
                 g.pctPlot.Top() + 0.045f * g.pctPlot.Height());
  Single rowTop = kLegendFirstRow;
  for (Integer k = 0; k <= 9; ++k) {
    const bool shown = RowEnabled(g, k);
    if (shown) {
      g.txtCurrF(k).SetText(FormatFrequencyShort(RipRowFreq(k), " "));
      for (TextBox* cell : {&g.txtCurrF(k), &g.txtCurrC(k), &g.txtCurrP(k)}) cell->SetTop(rowTop);
      g.shpCurr(k).SetTop(rowTop + 40);
      rowTop += kLegendRowHeight;
    }
    g.txtCurrF(k).SetVisible(shown);
    g.txtCurrC(k).SetVisible(shown);
    g.txtCurrP(k).SetVisible(shown);
    g.shpCurr(k).SetVisible(shown);
    g.txtCurrC(k).SetText("");
    g.txtCurrP(k).SetText("");
  }
  g.lblOV.SetTop(rowTop + 20);
  g.fmeCurr.SetHeight(rowTop + 20 + g.lblOV.Height() + 60);
}

}  // namespace

void RippleCurrentAxis() {
  // Decades that hold every current of the table; an exact power of ten keeps its decade.
  const bool any = RipMax > 0 && RipMin > 0 && RipMin <= RipMax;
  if (any) {
    LogFmin = std::floor(std::log10(static_cast<double>(RipMin)));
    LogFmax = std::floor(std::log10(static_cast<double>(RipMax)));
    if (Pow10(LogFmax) < RipMax) LogFmax = LogFmax + 1;
  } else {
    // A table without a current: one decade from 1 A.
    LogFmin = 0;
    LogFmax = 1;
  }
  if (!(LogFmax > LogFmin)) LogFmax = LogFmin + 1;
  XDecades = LogFmax - LogFmin;
}

Single RippleCurrentX(Single amps) {
  return static_cast<Single>((std::log10(static_cast<double>(amps)) - LogFmin) / XDecades * 1400);
}

Single RippleCurrentAt(Single x) { return Pow10(LogFmin + x / 1400 * XDecades); }

void DrawRippleGraph() {
  frmGraphForm& g = frmGraph();
  PictureBox& pic = g.pctPlot;
  StartRipplePicture(g, false);
  DrawRippleBands(g);
  DrawRippleFrame(pic);
  DrawRiseAxis(pic);
  DrawCurrentAxis(pic);

  // The entries of the frequency list up to its first empty one.
  for (long e = 1; e <= 10 && RipFreq(e) > 0; ++e) {
    Pc = static_cast<Integer>(e);
    pic.SetDrawWidth(e == RipSel ? 4 : 2);
    DrawRippleCurve(pic, e, g.cmdClr(static_cast<Integer>(e - 1)).BackColor(), false);
  }
  pic.SetDrawWidth(1);
  if (PieceCount > 1) {
    g.lstMult.SetVisible(true);
    g.lstMult.SetEnabled(true);
    g.lstMult.Move(0, 1000);
  }
  Pc = PcSel;
  LoadingOff();
}

void DrawCombinedRippleGraph() {
  frmGraphForm& g = frmGraph();
  PictureBox& pic = g.pctPlot;
  StartRipplePicture(g, true);
  // The legend frame's place first: the zone captions keep clear of it.
  PlaceCombinedLegend(g);
  const std::vector<ZoneCaption> captions = DrawCombinedBands(g);
  DrawRippleFrame(pic);
  DrawRiseAxis(pic);
  DrawCurrentAxis(pic);
  PrintOnBackground(pic, captions);

  // Row k of the table has the column the calculation gave it (none: no curve).
  pic.SetDrawWidth(2);
  for (Integer k = 0; k <= 9; ++k) {
    if (!RowEnabled(g, k)) continue;
    const Long colour = g.cmdClr(k).BackColor();
    g.shpCurr(k).SetFillColor(colour);
    g.shpCurr(k).SetBorderColor(colour);
    if (RipRowColumn(k) > 0) DrawRippleCurve(pic, RipRowColumn(k), colour, true);
  }
  pic.SetDrawWidth(1);

  g.lstMult.SetVisible(false);
  const bool monitor = g.mnuMonFreq.Checked();
  g.frqLine.SetVisible(false);
  g.curLine.SetVisible(monitor);
  Pc = PcSel;
  LoadingOff();
}

}  // namespace lunor
