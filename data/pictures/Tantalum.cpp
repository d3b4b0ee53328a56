// The pictures of the tantalum/aluminium selection window:
//   - one case outline drawing per drawing code of the series table ("T1.JPG", ...), with the
//     letters the window's dimension texts explain (L, W, H, K, F, S; S1, S2, S3 for face-down
//     chips);
//   - one series picture per series ("W610_Poster.JPG"), and "W616_Poster.JPG" for W616, which
//     the window offers as another name for W610.
#include <set>
#include <string>

#include "data/gen/Tables.h"
#include "data/pictures/Pictures.h"
#include "data/pictures/Raster.h"

namespace lunor::pictures {

namespace {

constexpr Rgb kPaper{236, 240, 246};
constexpr Rgb kMetal{190, 190, 196};
constexpr Rgb kMetalShade{140, 140, 148};

// A horizontal dimension from x0 to x1 at row y, with end ticks and its letter centred above.
void DimensionH(Raster& p, int x0, int x1, int y, const std::string& label) {
  p.Fill(x0, y, x1, y, kDimension);
  p.Fill(x0, y - 4, x0, y + 4, kDimension);
  p.Fill(x1, y - 4, x1, y + 4, kDimension);
  p.Text((x0 + x1) / 2 - Raster::TextWidth(label, 2) / 2, y - 18, label, 2, kDimension);
}

// A vertical dimension from y0 to y1 at column x, with end ticks and its letter beside it (on
// its right, or on its left when asked).
void DimensionV(Raster& p, int x, int y0, int y1, const std::string& label,
                bool labelLeft = false) {
  p.Fill(x, y0, x, y1, kDimension);
  p.Fill(x - 4, y0, x + 4, y0, kDimension);
  p.Fill(x - 4, y1, x + 4, y1, kDimension);
  const int textX = labelLeft ? x - 7 - Raster::TextWidth(label, 2) : x + 7;
  p.Text(textX, (y0 + y1) / 2 - 7, label, 2, kDimension);
}

// ---- Case outline drawings -----------------------------------------------------------------

// The chip body's left and right edges, the same in the top and the side view.
constexpr int kChipLeft = 30, kChipRight = 190;

// The title, then the chip's top view: body L x W, the anode end marked by a bar.
void DrawTitleAndTopView(Raster& p, const std::string& title) {
  p.CentredText(8, title, 2, kInk);
  const int left = kChipLeft, right = kChipRight, top = 52, bottom = 132;
  p.Box(left, top, right, bottom, kWhite, kInk);
  p.Fill(left + 12, top + 2, left + 20, bottom - 2, kMetalShade);
  p.Text(left + 4, top - 16, "+", 2, kInk);
  DimensionH(p, left, right, bottom + 22, "L");
  DimensionV(p, right + 18, top, bottom, "W");
}

// A chip with terminations wrapping round both ends: top view, side view and the footprint of
// the terminations seen from below.
void DrawWrappedChip(Raster& p, const std::string& title) {
  DrawTitleAndTopView(p, title);
  const int left = kChipLeft, right = kChipRight;

  // Side view: body L x H over terminations of height K folded under the body.
  const int sTop = 190, sBottom = 236;
  p.Box(left + 10, sTop, right - 10, sBottom - 6, kWhite, kInk);
  p.Box(left, sTop + 18, left + 22, sBottom, kMetal, kInk);
  p.Box(right - 22, sTop + 18, right, sBottom, kMetal, kInk);
  DimensionV(p, right + 18, sTop, sBottom, "H");
  DimensionV(p, left - 8, sTop + 18, sBottom, "K", true);
  DimensionH(p, left, left + 22, sBottom + 22, "S");

  // Footprint from below: the terminations' width F and length S.
  const int fLeft = 260, fRight = 380, fTop = 60, fBottom = 130;
  p.Border(fLeft, fTop, fRight, fBottom, kInk, 1);
  p.Box(fLeft + 2, fTop + 14, fLeft + 30, fBottom - 14, kMetal, kInk);
  p.Box(fRight - 30, fTop + 14, fRight - 2, fBottom - 14, kMetal, kInk);
  DimensionV(p, fRight + 14, fTop + 14, fBottom - 14, "F");
  DimensionH(p, fRight - 30, fRight - 2, fBottom + 22, "S");
  p.Text(fLeft, fTop - 18, "BOTTOM", 2, kInk);
}

// A face-down chip: the terminations lie under the body only, two pads of lengths S1 and S3
// with the gap S2 between them, widths K (smallest) to F (largest).
void DrawFaceDownChip(Raster& p, const std::string& title) {
  DrawTitleAndTopView(p, title);
  const int left = kChipLeft, right = kChipRight;

  const int sTop = 190, sBottom = 230;
  p.Box(left, sTop, right, sBottom - 6, kWhite, kInk);
  p.Box(left + 8, sBottom - 6, left + 50, sBottom, kMetal, kInk);
  p.Box(right - 50, sBottom - 6, right - 8, sBottom, kMetal, kInk);
  DimensionV(p, right + 18, sTop, sBottom, "H");

  // Bottom view with both pads.
  const int fLeft = 270, fRight = 400, fTop = 60, fBottom = 140;
  p.Border(fLeft, fTop, fRight, fBottom, kInk, 1);
  const int pad1 = fLeft + 8, pad1End = fLeft + 48, pad2 = fRight - 48, pad2End = fRight - 8;
  p.Box(pad1, fTop + 10, pad1End, fBottom - 10, kMetal, kInk);
  p.Box(pad2, fTop + 20, pad2End, fBottom - 20, kMetal, kInk);
  DimensionH(p, pad1, pad1End, fBottom + 22, "S1");
  DimensionH(p, pad1End, pad2, fBottom + 50, "S2");
  DimensionH(p, pad2, pad2End, fBottom + 22, "S3");
  DimensionV(p, fLeft - 12, fTop + 10, fBottom - 10, "F", true);
  DimensionV(p, fRight + 12, fTop + 20, fBottom - 20, "K");
  p.Text(fLeft, fTop - 18, "BOTTOM", 2, kInk);
}

std::string DrawingTitle(const std::string& code) {
  if (code == "T2") return "MICRO CHIP";
  if (code == "T3") return "FACE-DOWN CHIP";
  if (code[0] == 'A') return "ALUMINUM POLYMER CHIP";
  return "MOLDED CHIP";
}

bool WriteCaseDrawing(const std::string& folder, const std::string& code) {
  Raster p(440, 280, kWhite);
  if (code == "T3") {
    DrawFaceDownChip(p, DrawingTitle(code));
  } else {
    DrawWrappedChip(p, DrawingTitle(code));
  }
  return p.Save(folder + "/" + code + ".JPG");
}

// ---- Series pictures -----------------------------------------------------------------------

struct Look {
  Rgb body, bodyShade, text;
  std::string family;
};

Look LookOf(const std::string& technology) {
  if (technology == "AlPoly") return {{52, 52, 58}, {30, 30, 34}, {230, 230, 230}, "ALUMINUM"};
  if (technology == "TaPoly") return {{40, 40, 44}, {22, 22, 24}, {240, 200, 60}, "TANTALUM"};
  return {{236, 176, 40}, {196, 136, 20}, {40, 30, 10}, "TANTALUM"};
}

std::string TechnologyLine(const std::string& technology) {
  return technology == "MnO2" ? "MNO2" : "POLYMER";
}

// A chip seen slightly from above (top face over front face), its series code printed on the
// top, and the series code and family below.
bool WritePoster(const std::string& folder, const std::string& series, const Look& look,
                 const std::string& line2) {
  Raster p(240, 240, kPaper);
  const int left = 40, right = 200, top = 40, faceTop = 110, bottom = 140;
  p.Box(left, top, right, faceTop, look.body, kInk);
  p.Box(left, faceTop, right, bottom, look.bodyShade, kInk);
  p.Box(left - 8, faceTop - 20, left + 18, bottom + 4, kMetal, kInk);
  p.Box(right - 18, faceTop - 20, right + 8, bottom + 4, kMetal, kInk);
  p.Fill(left + 24, top + 2, left + 32, faceTop - 2, look.bodyShade);
  p.Text(left + 48, top + 22, series, 3, look.text);

  p.CentredText(158, series, 4, kInk);
  p.CentredText(196, look.family, 2, kDimension);
  p.CentredText(218, line2, 1, kDimension);
  return p.Save(folder + "/" + series + "_Poster.JPG");
}

}  // namespace

bool WriteTantalumPictures(const std::string& seriesTable, const std::string& folder) {
  bool ok = true;
  std::set<std::string> drawings;
  // series | description | technology | dimension table | drawing | ...
  for (const lunor::catgen::Row& row : lunor::catgen::ReadTable(seriesTable, 8)) {
    const std::string& series = row[0];
    const std::string& technology = row[2];
    drawings.insert(row[4]);
    ok = WritePoster(folder, series, LookOf(technology), TechnologyLine(technology)) && ok;
    // W616 is W610 under another name, for low-ESR industrial use.
    if (series == "W610") {
      ok = WritePoster(folder, "W616", LookOf(technology), "LOW ESR / INDUSTRIAL") && ok;
    }
  }
  for (const std::string& code : drawings) ok = WriteCaseDrawing(folder, code) && ok;
  return ok;
}

}  // namespace lunor::pictures
