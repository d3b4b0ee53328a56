// Draws the pictures the tantalum/aluminium selection window shows, as JPEG files in the
// program folder's Dwg folder:
//   - one case outline drawing per drawing code of the series table ("T1.JPG", ...), with the
//     letters the window's dimension texts explain (L, W, H, K, F, S; S1, S2, S3 for face-down
//     chips);
//   - one series picture per series ("W610_Poster.JPG"), and "W616_Poster.JPG" for W616, which
//     the window offers as another name for W610.
//
//   lunor_make_tant_pictures <tantalum_series.txt> <Dwg folder>
#include <array>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/gen/Tables.h"
#include "data/pictures_tant/JpegWriter.h"

namespace lunor::pictures {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{20, 20, 20};
constexpr Rgb kDimension{0, 70, 160};
constexpr Rgb kPaper{236, 240, 246};
constexpr Rgb kMetal{190, 190, 196};
constexpr Rgb kMetalShade{140, 140, 148};

// 5 x 7 letters, one string per row, "#" a dot.
using Glyph = std::array<const char*, 7>;

const std::map<char, Glyph>& Font() {
  static const std::map<char, Glyph> font = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
      {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
      {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
      {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
      {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
      {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
  };
  return font;
}

class Picture {
public:
  Picture(int width, int height, Rgb background)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height),
                                                background) {}

  // The rectangle of columns x0..x1 and rows y0..y1 (top row 0), both inclusive.
  void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Dot(x, y, colour);
    }
  }

  void Frame(int x0, int y0, int x1, int y1, Rgb colour, int thickness = 2) {
    Fill(x0, y0, x1, y0 + thickness - 1, colour);
    Fill(x0, y1 - thickness + 1, x1, y1, colour);
    Fill(x0, y0, x0 + thickness - 1, y1, colour);
    Fill(x1 - thickness + 1, y0, x1, y1, colour);
  }

  // A filled box with an outline.
  void Box(int x0, int y0, int x1, int y1, Rgb fill, Rgb outline) {
    Fill(x0, y0, x1, y1, fill);
    Frame(x0, y0, x1, y1, outline);
  }

  // A horizontal dimension from x0 to x1 at row y, with end ticks and its letter centred above.
  void DimensionH(int x0, int x1, int y, const std::string& label) {
    Fill(x0, y, x1, y, kDimension);
    Fill(x0, y - 4, x0, y + 4, kDimension);
    Fill(x1, y - 4, x1, y + 4, kDimension);
    Text((x0 + x1) / 2 - TextWidth(label, 2) / 2, y - 18, label, 2, kDimension);
  }

  // A vertical dimension from y0 to y1 at column x, with end ticks and its letter beside it
  // (on its right, or on its left when asked).
  void DimensionV(int x, int y0, int y1, const std::string& label, bool labelLeft = false) {
    Fill(x, y0, x, y1, kDimension);
    Fill(x - 4, y0, x + 4, y0, kDimension);
    Fill(x - 4, y1, x + 4, y1, kDimension);
    const int textX = labelLeft ? x - 7 - TextWidth(label, 2) : x + 7;
    Text(textX, (y0 + y1) / 2 - 7, label, 2, kDimension);
  }

  static int TextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
  }

  // Upper-case text with its top left corner at (x, y); characters without a glyph are blank.
  void Text(int x, int y, const std::string& text, int scale, Rgb colour) {
    for (char c : text) {
      auto glyph = Font().find(c);
      if (glyph != Font().end()) {
        for (int row = 0; row < 7; ++row) {
          for (int col = 0; col < 5; ++col) {
            if (glyph->second[static_cast<std::size_t>(row)][col] != '#') continue;
            Fill(x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
                 y + (row + 1) * scale - 1, colour);
          }
        }
      }
      x += 6 * scale;
    }
  }

  void CentredText(int y, const std::string& text, int scale, Rgb colour) {
    Text((width_ - TextWidth(text, scale)) / 2, y, text, scale, colour);
  }

  bool Save(const std::string& path) const { return WriteJpeg(path, width_, height_, pixels_); }

private:
  void Dot(int x, int y, Rgb colour) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
      pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
    }
  }

  int width_, height_;
  std::vector<Rgb> pixels_;
};

// ---- Case outline drawings -----------------------------------------------------------------

// The chip body's left and right edges, the same in the top and the side view.
constexpr int kChipLeft = 30, kChipRight = 190;

// The title, then the chip's top view: body L x W, the anode end marked by a bar.
void DrawTitleAndTopView(Picture& p, const std::string& title) {
  p.CentredText(8, title, 2, kInk);
  const int left = kChipLeft, right = kChipRight, top = 52, bottom = 132;
  p.Box(left, top, right, bottom, kWhite, kInk);
  p.Fill(left + 12, top + 2, left + 20, bottom - 2, kMetalShade);
  p.Text(left + 4, top - 16, "+", 2, kInk);
  p.DimensionH(left, right, bottom + 22, "L");
  p.DimensionV(right + 18, top, bottom, "W");
}

// A chip with terminations wrapping round both ends: top view, side view and the footprint of
// the terminations seen from below.
void DrawWrappedChip(Picture& p, const std::string& title) {
  DrawTitleAndTopView(p, title);
  const int left = kChipLeft, right = kChipRight;

  // Side view: body L x H over terminations of height K folded under the body.
  const int sTop = 190, sBottom = 236;
  p.Box(left + 10, sTop, right - 10, sBottom - 6, kWhite, kInk);
  p.Box(left, sTop + 18, left + 22, sBottom, kMetal, kInk);
  p.Box(right - 22, sTop + 18, right, sBottom, kMetal, kInk);
  p.DimensionV(right + 18, sTop, sBottom, "H");
  p.DimensionV(left - 8, sTop + 18, sBottom, "K", true);
  p.DimensionH(left, left + 22, sBottom + 22, "S");

  // Footprint from below: the terminations' width F and length S.
  const int fLeft = 260, fRight = 380, fTop = 60, fBottom = 130;
  p.Frame(fLeft, fTop, fRight, fBottom, kInk, 1);
  p.Box(fLeft + 2, fTop + 14, fLeft + 30, fBottom - 14, kMetal, kInk);
  p.Box(fRight - 30, fTop + 14, fRight - 2, fBottom - 14, kMetal, kInk);
  p.DimensionV(fRight + 14, fTop + 14, fBottom - 14, "F");
  p.DimensionH(fRight - 30, fRight - 2, fBottom + 22, "S");
  p.Text(fLeft, fTop - 18, "BOTTOM", 2, kInk);
}

// A face-down chip: the terminations lie under the body only, two pads of lengths S1 and S3
// with the gap S2 between them, widths K (smallest) to F (largest).
void DrawFaceDownChip(Picture& p, const std::string& title) {
  DrawTitleAndTopView(p, title);
  const int left = kChipLeft, right = kChipRight;

  const int sTop = 190, sBottom = 230;
  p.Box(left, sTop, right, sBottom - 6, kWhite, kInk);
  p.Box(left + 8, sBottom - 6, left + 50, sBottom, kMetal, kInk);
  p.Box(right - 50, sBottom - 6, right - 8, sBottom, kMetal, kInk);
  p.DimensionV(right + 18, sTop, sBottom, "H");

  // Bottom view with both pads.
  const int fLeft = 270, fRight = 400, fTop = 60, fBottom = 140;
  p.Frame(fLeft, fTop, fRight, fBottom, kInk, 1);
  const int pad1 = fLeft + 8, pad1End = fLeft + 48, pad2 = fRight - 48, pad2End = fRight - 8;
  p.Box(pad1, fTop + 10, pad1End, fBottom - 10, kMetal, kInk);
  p.Box(pad2, fTop + 20, pad2End, fBottom - 20, kMetal, kInk);
  p.DimensionH(pad1, pad1End, fBottom + 22, "S1");
  p.DimensionH(pad1End, pad2, fBottom + 50, "S2");
  p.DimensionH(pad2, pad2End, fBottom + 22, "S3");
  p.DimensionV(fLeft - 12, fTop + 10, fBottom - 10, "F", true);
  p.DimensionV(fRight + 12, fTop + 20, fBottom - 20, "K");
  p.Text(fLeft, fTop - 18, "BOTTOM", 2, kInk);
}

std::string DrawingTitle(const std::string& code) {
  if (code == "T2") return "MICRO CHIP";
  if (code == "T3") return "FACE-DOWN CHIP";
  if (code[0] == 'A') return "ALUMINUM POLYMER CHIP";
  return "MOLDED CHIP";
}

bool WriteCaseDrawing(const std::string& folder, const std::string& code) {
  Picture p(440, 280, kWhite);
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
  Picture p(240, 240, kPaper);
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

}  // namespace lunor::pictures

int main(int argc, char** argv) {
  using namespace lunor::pictures;
  if (argc != 3) {
    std::cerr << "usage: lunor_make_tant_pictures <tantalum_series.txt> <Dwg folder>\n";
    return 2;
  }
  const std::string folder = argv[2];
  bool ok = true;
  std::set<std::string> drawings;
  try {
    // series | description | technology | dimension table | drawing | ...
    for (const lunor::catgen::Row& row : lunor::catgen::ReadTable(argv[1], 8)) {
      const std::string& series = row[0];
      const std::string& technology = row[2];
      drawings.insert(row[4]);
      ok = WritePoster(folder, series, LookOf(technology), TechnologyLine(technology)) && ok;
      // W616 is W610 under another name, for low-ESR industrial use.
      if (series == "W610") {
        ok = WritePoster(folder, "W616", LookOf(technology), "LOW ESR / INDUSTRIAL") && ok;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "lunor_make_tant_pictures: " << e.what() << "\n";
    return 1;
  }
  for (const std::string& code : drawings) ok = WriteCaseDrawing(folder, code) && ok;
  if (!ok) {
    std::cerr << "lunor_make_tant_pictures: cannot write the pictures into " << folder << "\n";
    return 1;
  }
  return 0;
}
