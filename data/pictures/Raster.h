#pragma once
// The drawing surface of the build-time picture tool: a raster of RGB pixels (row 0 at the top)
// with the few shapes the program's drawings and photos are made of, a 5 x 7 dot font, and
// saving as JPEG or BMP (by the file's extension) through the stb image writer.
#include <cstdint>
#include <string>
#include <vector>

namespace lunor::pictures {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// The colours the drawings share: paper, ink and the blue of dimension lines.
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kInk{20, 20, 20};
inline constexpr Rgb kDimension{0, 70, 160};

struct Point {
  double x, y;
};

// The colour times f (brighter above 1, darker below), each channel kept within 0..255.
Rgb Shade(Rgb c, double f);

class Raster {
public:
  Raster(int width, int height, Rgb background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

  // One pixel; outside the raster nothing happens.
  void Dot(int x, int y, Rgb colour);

  // ---- Whole pixels: columns x0..x1 and rows y0..y1, both inclusive.
  void Fill(int x0, int y0, int x1, int y1, Rgb colour);
  // A border of the given thickness just inside the rectangle.
  void Border(int x0, int y0, int x1, int y1, Rgb colour, int thickness = 2);
  // A filled rectangle with a border of 2.
  void Box(int x0, int y0, int x1, int y1, Rgb fill, Rgb outline);

  // ---- Shapes in pixel coordinates: a pixel belongs to a shape when its centre lies inside.
  void Polygon(const std::vector<Point>& corners, Rgb colour);
  void Rect(double x0, double y0, double x1, double y1, Rgb colour);
  void Ellipse(double cx, double cy, double rx, double ry, Rgb colour);
  // A line, thicker than one pixel from a thickness of 2 on.
  void Line(Point a, Point b, Rgb colour, double thickness = 1.5);
  // The edges of a polygon as lines.
  void Outline(const std::vector<Point>& corners, Rgb colour, double thickness = 1.5);
  // The rows from the top colour to the bottom colour, as a lit table top.
  void Backdrop(Rgb top, Rgb bottom);

  // ---- Text in the dot font: upper-case letters, digits and - . , / +; other characters are
  // blank. Each dot is scale x scale pixels; characters stand `gap` pixels apart (one dot when
  // gap is negative).
  void Text(int x, int y, const std::string& text, int scale, Rgb colour, int gap = -1);
  static int TextWidth(const std::string& text, int scale, int gap = -1);
  void CentredText(int y, const std::string& text, int scale, Rgb colour);

  // Writes the raster as a JPEG file (".jpg", any case) or a 24-bit BMP file (".bmp"). False
  // when it cannot be written.
  bool Save(const std::string& path) const;

private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace lunor::pictures
