// Draws the pictures of the film windows, as JPEG files in the program folder's Dwg folder:
//   - a photo-like view of each surface-mount film type ("ZEX.JPG" ... "YBZ.JPG", and
//     "QBN-QBT.JPG" for both chip types), shown beside the type buttons;
//   - the outline drawings of the four body families ("Boxed SMD.JPG", "Naked Wound SMD.JPG",
//     "Outline YBX.JPG", "Outline YBR.JPG", "Outline YBZ.JPG", "QxN DRAV.jpg"), whose
//     dimensions the window's size table lists;
//   - the two pictures of the leaded film window ("FilmLead.JPG", "FilmLead Outline.JPG").
// The views are shaded shapes and the drawings outlines with dimension arrows; the table beside
// each drawing carries the numbers.
//
//   lunor_make_film_pictures <Dwg folder>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "data/pictures_tant/JpegWriter.h"

namespace lunor::pictures {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{20, 20, 20};
constexpr Rgb kDimension{0, 70, 160};
constexpr Rgb kTin{200, 200, 206};
constexpr Rgb kGold{214, 170, 70};
constexpr Rgb kCopper{190, 120, 70};

struct Point {
  double x, y;
};

Rgb Scale(Rgb c, double f) {
  auto ch = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(v * f, 0.0, 255.0));
  };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

class Canvas {
public:
  explicit Canvas(Rgb background) : pixels_(kWidth * kHeight, background) {}

  // A backdrop that darkens towards the bottom, as a lit table top does.
  void Backdrop(Rgb top, Rgb bottom) {
    for (int y = 0; y < kHeight; ++y) {
      const double f = static_cast<double>(y) / (kHeight - 1);
      const Rgb c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * f),
                  static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * f),
                  static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * f)};
      for (int x = 0; x < kWidth; ++x) Dot(x, y, c);
    }
  }

  // A convex polygon, filled.
  void Polygon(const std::vector<Point>& corners, Rgb colour) {
    double x0 = kWidth, x1 = 0, y0 = kHeight, y1 = 0;
    for (const Point& p : corners) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
      for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
        if (Inside(corners, x + 0.5, y + 0.5)) Dot(x, y, colour);
      }
    }
  }

  void Rect(double x0, double y0, double x1, double y1, Rgb colour) {
    Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
  }

  // A block seen from the front, a little from above and from the right: front face, top face
  // and right face, each shaded from the colour.
  void Block(double x, double y, double w, double h, double depth, Rgb colour) {
    Rect(x, y, x + w, y + h, colour);
    Polygon({{x, y}, {x + depth, y - depth}, {x + w + depth, y - depth}, {x + w, y}},
            Scale(colour, 1.25));
    Polygon({{x + w, y}, {x + w + depth, y - depth}, {x + w + depth, y + h - depth},
             {x + w, y + h}},
            Scale(colour, 0.7));
  }

  // An ellipse, filled.
  void Ellipse(double cx, double cy, double rx, double ry, Rgb colour) {
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y) {
      for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1) Dot(x, y, colour);
      }
    }
  }

  // A straight line of the given thickness.
  void Line(Point a, Point b, Rgb colour, double thickness = 1.5) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
      const int r = static_cast<int>(thickness / 2);
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) Dot(static_cast<int>(x) + dx, static_cast<int>(y) + dy,
                                             colour);
      }
    }
  }

  // The outline of a rectangle.
  void Frame(double x0, double y0, double x1, double y1, Rgb colour) {
    Line({x0, y0}, {x1, y0}, colour);
    Line({x1, y0}, {x1, y1}, colour);
    Line({x1, y1}, {x0, y1}, colour);
    Line({x0, y1}, {x0, y0}, colour);
  }

  // A dimension between a and b, with an arrowhead at each end.
  void Dimension(Point a, Point b) {
    Line(a, b, kDimension, 1);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0) return;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    auto head = [&](Point tip, double dir) {
      const Point back{tip.x + dir * ux * 7, tip.y + dir * uy * 7};
      Polygon({tip, {back.x - uy * 3, back.y + ux * 3}, {back.x + uy * 3, back.y - ux * 3}},
              kDimension);
    };
    head(a, 1);
    head(b, -1);
  }

  bool Save(const std::string& path) const { return WriteJpeg(path, kWidth, kHeight, pixels_); }

private:
  static bool Inside(const std::vector<Point>& poly, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const Point& a = poly[i];
      const Point& b = poly[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside;
  }

  void Dot(int x, int y, Rgb colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      pixels_[static_cast<std::size_t>(y * kWidth + x)] = colour;
    }
  }

  std::vector<Rgb> pixels_;
};

// ---- Views of the types ------------------------------------------------------------------

enum class Body { Boxed, Naked, Dil, Chip, Leaded };

struct View {
  const char* file;
  Body body;
  Rgb colour;
  double height;  // body height relative to the standard box
  int pins;       // DIL pins per side
};

// Film types by dielectric: PEN blue-grey, PET amber, PPS grey-green, paper brown.
const View kViews[] = {
    {"ZEX.JPG", Body::Boxed, {70, 80, 110}, 1.0, 0},
    {"ZEJ.JPG", Body::Naked, {90, 100, 140}, 1.0, 0},
    {"ZIX.JPG", Body::Boxed, {70, 80, 110}, 1.3, 0},
    {"YEX.JPG", Body::Boxed, {200, 150, 50}, 1.0, 0},
    {"UEX.JPG", Body::Boxed, {110, 130, 110}, 1.0, 0},
    {"UEJ.JPG", Body::Naked, {130, 150, 130}, 1.0, 0},
    {"UIX.JPG", Body::Boxed, {110, 130, 110}, 1.3, 0},
    {"UEK.JPG", Body::Boxed, {140, 100, 60}, 1.2, 0},
    {"YBX.JPG", Body::Dil, {210, 170, 40}, 1.0, 2},
    {"YBR.JPG", Body::Dil, {180, 50, 40}, 1.0, 2},
    {"YBZ.JPG", Body::Dil, {40, 90, 170}, 0.8, 2},
    {"QBN-QBT.JPG", Body::Chip, {60, 60, 70}, 1.0, 0},
    {"FilmLead.JPG", Body::Leaded, {200, 60, 40}, 1.4, 0},
};

void DrawView(Canvas& c, const View& v) {
  c.Backdrop({235, 238, 242}, {170, 176, 186});
  const double h = 70 * v.height;
  const double top = 150 - h;
  switch (v.body) {
    case Body::Boxed:
      // A moulded box whose terminals fold from the ends under the body.
      c.Block(80, top, 160, h, 26, v.colour);
      c.Rect(66, 138, 84, 160, kTin);
      c.Rect(236, 138, 254, 160, kTin);
      c.Rect(66, 156, 104, 162, Scale(kTin, 0.8));
      c.Rect(216, 156, 254, 162, Scale(kTin, 0.8));
      break;
    case Body::Naked:
      // A flattened winding with sprayed metal end faces.
      c.Ellipse(160, 120, 80, 40, v.colour);
      c.Ellipse(160, 110, 70, 22, Scale(v.colour, 1.3));
      c.Rect(70, 95, 92, 150, kTin);
      c.Rect(228, 95, 250, 150, kTin);
      break;
    case Body::Dil:
      // A box on two rows of pins.
      c.Block(70, top, 180, h, 30, v.colour);
      for (int i = 0; i < v.pins; ++i) {
        const double x = 95 + i * 110;
        c.Rect(x, 150, x + 10, 190, kTin);
        c.Rect(x + 18, 140, x + 28, 178, Scale(kTin, 0.75));
      }
      break;
    case Body::Chip:
      // Two chips, the small and the large body, with tinned end terminations.
      c.Block(60, 120, 90, 30, 14, v.colour);
      c.Rect(52, 118, 66, 150, kTin);
      c.Rect(144, 118, 158, 150, kTin);
      c.Block(180, 100, 90, 50, 18, v.colour);
      c.Rect(172, 98, 186, 150, kTin);
      c.Rect(264, 98, 278, 150, kTin);
      break;
    case Body::Leaded:
      // A power film box with two wires from its bottom face.
      c.Block(90, top, 140, h, 28, v.colour);
      c.Line({120, 150}, {120, 230}, kCopper, 4);
      c.Line({200, 150}, {200, 230}, kCopper, 4);
      break;
  }
}

// ---- Outline drawings ----------------------------------------------------------------------

// Front view (L x H) on the left, end view (B x H) on the right, terminals in gold.
void DrawBoxedOutline(Canvas& c, bool naked) {
  if (naked) {
    c.Ellipse(105, 110, 75, 38, Scale(kWhite, 0.92));
    c.Frame(30, 72, 180, 148, kInk);
  } else {
    c.Rect(30, 70, 180, 150, Scale(kWhite, 0.92));
    c.Frame(30, 70, 180, 150, kInk);
  }
  c.Rect(18, 120, 32, 156, kGold);
  c.Rect(178, 120, 192, 156, kGold);
  c.Dimension({18, 185}, {192, 185});   // L
  c.Dimension({200, 70}, {200, 150});   // H
  c.Dimension({18, 205}, {192, 205});   // p, the pad pitch
  c.Rect(230, 70, 300, 150, Scale(kWhite, 0.92));
  c.Frame(230, 70, 300, 150, kInk);
  c.Dimension({230, 50}, {300, 50});    // B
}

// A DIL body: front view with the pins and the height h1 over the pin ends; end view with B.
void DrawDilOutline(Canvas& c, int pins, double bodyHeight) {
  const double top = 150 - 80 * bodyHeight;
  c.Rect(30, top, 190, 150, Scale(kWhite, 0.92));
  c.Frame(30, top, 190, 150, kInk);
  for (int i = 0; i < pins; ++i) {
    const double x = 50 + i * (120.0 / std::max(1, pins - 1));
    c.Rect(x, 150, x + 6, 185, kGold);
  }
  c.Dimension({30, 205}, {190, 205});   // L
  c.Dimension({205, top}, {205, 150});  // H
  c.Dimension({215, top}, {215, 185});  // h1
  c.Rect(240, top, 300, 150, Scale(kWhite, 0.92));
  c.Frame(240, top, 300, 150, kInk);
  c.Dimension({240, top - 18}, {300, top - 18});  // B
}

// A chip: top view L x W with the terminations, side view with H.
void DrawChipOutline(Canvas& c) {
  c.Rect(40, 40, 200, 120, Scale(kWhite, 0.92));
  c.Frame(40, 40, 200, 120, kInk);
  c.Rect(40, 40, 66, 120, kGold);
  c.Rect(174, 40, 200, 120, kGold);
  c.Dimension({40, 135}, {200, 135});   // L
  c.Dimension({215, 40}, {215, 120});   // W
  c.Rect(40, 170, 200, 210, Scale(kWhite, 0.92));
  c.Frame(40, 170, 200, 210, kInk);
  c.Rect(40, 170, 66, 210, kGold);
  c.Rect(174, 170, 200, 210, kGold);
  c.Dimension({215, 170}, {215, 210});  // H
}

// The leaded box: front view with the wires and their pitch.
void DrawLeadedOutline(Canvas& c) {
  c.Rect(60, 40, 260, 150, Scale(kWhite, 0.92));
  c.Frame(60, 40, 260, 150, kInk);
  c.Line({100, 150}, {100, 215}, kCopper, 3);
  c.Line({220, 150}, {220, 215}, kCopper, 3);
  c.Dimension({60, 25}, {260, 25});     // L
  c.Dimension({275, 40}, {275, 150});   // H
  c.Dimension({100, 228}, {220, 228});  // P
}

}  // namespace

}  // namespace lunor::pictures

int main(int argc, char** argv) {
  using namespace lunor::pictures;
  if (argc != 2) {
    std::cerr << "usage: lunor_make_film_pictures <Dwg folder>\n";
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  bool ok = true;
  auto save = [&](const Canvas& c, const std::string& name) {
    if (!c.Save(folder + name)) {
      std::cerr << "cannot write " << folder + name << "\n";
      ok = false;
    }
  };

  for (const View& v : kViews) {
    Canvas c(kWhite);
    DrawView(c, v);
    save(c, v.file);
  }
  struct Drawing {
    const char* file;
    void (*draw)(Canvas&);
  };
  const Drawing drawings[] = {
      {"Boxed SMD.JPG", [](Canvas& c) { DrawBoxedOutline(c, false); }},
      {"Naked Wound SMD.JPG", [](Canvas& c) { DrawBoxedOutline(c, true); }},
      {"Outline YBX.JPG", [](Canvas& c) { DrawDilOutline(c, 4, 1.0); }},
      {"Outline YBR.JPG", [](Canvas& c) { DrawDilOutline(c, 4, 0.85); }},
      {"Outline YBZ.JPG", [](Canvas& c) { DrawDilOutline(c, 2, 0.8); }},
      {"QxN DRAV.jpg", DrawChipOutline},
      {"FilmLead Outline.JPG", DrawLeadedOutline},
  };
  for (const Drawing& d : drawings) {
    Canvas c(kWhite);
    d.draw(c);
    save(c, d.file);
  }
  return ok ? 0 : 1;
}
