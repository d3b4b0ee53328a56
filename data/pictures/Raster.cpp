/*
 * Turns shapes and text into pixels in one row-by-row vector and hands that vector to stb to be
 * written as a file. The drawing methods end in Dot, which drops whatever falls outside, so
 * callers may draw over the edges. Text goes through Fill, and Rect through Polygon. Nothing is
 * blended: a later call overwrites an earlier one, so backgrounds must be drawn before what lies
 * on them.
 */
#include "data/pictures/Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

namespace lunor::pictures {

namespace {

// 5 x 7 dots, one string per row, "#" a dot.
using Glyph = std::array<const char*, 7>;

// The pointer leads into a static map built on the first call, so it stays valid until the program
// ends. Characters without an entry, such as a space or a lower-case letter, give nullptr.
const Glyph* GlyphOf(char c) {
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
  const auto found = font.find(c);
  return found == font.end() ? nullptr : &found->second;
}

// The step from one character's left edge to the next. At scale 2 a negative gap gives 10 + 2 = 12
// pixels and a gap of 4 gives 14; a gap of 0 makes the letters touch.
int Advance(int scale, int gap) { return 5 * scale + (gap < 0 ? scale : gap); }

// Whether a point lies inside a polygon (crossings of a ray to the right, odd: inside).
bool Inside(const std::vector<Point>& poly, double x, double y) {
  bool inside = false;
  // j trails i by one corner and starts at the last, so the closing edge is tested too.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    // The first test takes an edge only when its ends lie on different sides of the ray. It skips
    // horizontal edges, which keeps the division from dividing by zero, and counts a corner shared
    // by two edges consistently.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool EndsWith(const std::string& path, const std::string& extension) {
  // The comparison below reads as many characters of the path as the extension has, so a shorter
  // path must be turned away first.
  if (path.size() < extension.size()) return false;
  return std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

Rgb Shade(Rgb c, double f) {
  auto ch = [f](std::uint8_t v) {
    // Clamped before the cast, since a double outside the byte's range has no defined conversion.
    // Fractions are cut: 190 at 0.75 is 142.5 and becomes 142.
    return static_cast<std::uint8_t>(std::clamp(v * f, 0.0, 255.0));
  };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

Raster::Raster(int width, int height, Rgb background)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

void Raster::Dot(int x, int y, Rgb colour) {
  if (x >= 0 && x < width_ && y >= 0 && y < height_) {
    pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
  }
}

void Raster::Fill(int x0, int y0, int x1, int y1, Rgb colour) {
  // Reversed bounds draw nothing, as the loops never start.
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) Dot(x, y, colour);
  }
}

void Raster::Border(int x0, int y0, int x1, int y1, Rgb colour, int thickness) {
  // The -1 and +1 allow for Fill's inclusive bounds: with thickness 2, a top at 10 covers rows 10
  // and 11, and a bottom at 50 covers rows 49 and 50.
  Fill(x0, y0, x1, y0 + thickness - 1, colour);
  Fill(x0, y1 - thickness + 1, x1, y1, colour);
  Fill(x0, y0, x0 + thickness - 1, y1, colour);
  Fill(x1 - thickness + 1, y0, x1, y1, colour);
}

void Raster::Box(int x0, int y0, int x1, int y1, Rgb fill, Rgb outline) {
  Fill(x0, y0, x1, y1, fill);
  Border(x0, y0, x1, y1, outline);
}

void Raster::Polygon(const std::vector<Point>& corners, Rgb colour) {
  if (corners.size() < 3) return;
  // These bounds only limit the search and may reach beyond the raster; Inside picks the pixels
  // and Dot clips them.
  double x0 = width_, x1 = 0, y0 = height_, y1 = 0;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
    for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
      // Testing centres leaves out the far edge, unlike Fill: a Rect from 10 to 20 covers columns
      // 10 to 19, because column 20 has its centre at 20.5.
      if (Inside(corners, x + 0.5, y + 0.5)) Dot(x, y, colour);
    }
  }
}

void Raster::Rect(double x0, double y0, double x1, double y1, Rgb colour) {
  Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
}

void Raster::Ellipse(double cx, double cy, double rx, double ry, Rgb colour) {
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y) {
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1) Dot(x, y, colour);
    }
  }
}

void Raster::Line(Point a, Point b, Rgb colour, double thickness) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // About two steps per pixel of length leave no holes in the line. The minimum of 1 keeps t from
  // dividing by zero, so a line of no length still makes a dot.
  const int steps = std::max(1, static_cast<int>(length * 2));
  // The width grows in odd steps: 1.5 gives r = 0 and one pixel, 2 and 3 both give r = 1 and three
  // pixels, 4 gives five.
  const int r = static_cast<int>(thickness / 2);
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const int x = static_cast<int>(a.x + (b.x - a.x) * t);
    const int y = static_cast<int>(a.y + (b.y - a.y) * t);
    // A square is stamped at each step, so the line also reaches r pixels past both ends.
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) Dot(x + dx, y + dy, colour);
    }
  }
}

void Raster::Outline(const std::vector<Point>& corners, Rgb colour, double thickness) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The remainder joins the last corner back to the first.
    Line(corners[i], corners[(i + 1) % corners.size()], colour, thickness);
  }
}

void Raster::Backdrop(Rgb top, Rgb bottom) {
  for (int y = 0; y < height_; ++y) {
    // A raster of one row takes the top colour instead of dividing by zero; otherwise the last row
    // has f = 1, exactly the bottom colour.
    const double f = height_ > 1 ? static_cast<double>(y) / (height_ - 1) : 0;
    const Rgb c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * f),
                static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * f),
                static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * f)};
    for (int x = 0; x < width_; ++x) Dot(x, y, c);
  }
}

void Raster::Text(int x, int y, const std::string& text, int scale, Rgb colour, int gap) {
  for (char c : text) {
    if (const Glyph* glyph = GlyphOf(c)) {
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if ((*glyph)[static_cast<std::size_t>(row)][col] != '#') continue;
          Fill(x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
               y + (row + 1) * scale - 1, colour);
        }
      }
    }
    // Done for unknown characters too, so they leave a blank of full width and the text agrees
    // with TextWidth.
    x += Advance(scale, gap);
  }
}

int Raster::TextWidth(const std::string& text, int scale, int gap) {
  if (text.empty()) return 0;
  // The gap after the last character is taken off: "LUNOR" at scale 2 and gap 4 is 5 * 14 - 4 = 66
  // pixels.
  return static_cast<int>(text.size()) * Advance(scale, gap) - (gap < 0 ? scale : gap);
}

void Raster::CentredText(int y, const std::string& text, int scale, Rgb colour) {
  // Text wider than the raster starts at a negative column and is cut at both sides.
  Text((width_ - TextWidth(text, scale)) / 2, y, text, scale, colour);
}

bool Raster::Save(const std::string& path) const {
  // stb reads three bytes per pixel straight from the vector, so padding in Rgb would shift the
  // colours.
  static_assert(sizeof(Rgb) == 3, "pixels are packed red, green, blue");
  const void* data = pixels_.data();
  if (EndsWith(path, ".bmp")) return stbi_write_bmp(path.c_str(), width_, height_, 3, data) != 0;
  // Quality 95 keeps the colours at full resolution, so thin coloured lines stay sharp.
  if (EndsWith(path, ".jpg")) {
    return stbi_write_jpg(path.c_str(), width_, height_, 3, data, 95) != 0;
  }
  // With another extension, ".jpeg" included, no file is written.
  return false;
}

}  // namespace lunor::pictures
