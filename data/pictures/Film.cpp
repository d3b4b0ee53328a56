// The pictures of the film windows, 320 x 240 pixels each:
//   - a photo-like view of each surface-mount film type ("ZEX.JPG" ... "YBZ.JPG", and
//     "QBN-QBT.JPG" for both chip types), shown beside the type buttons;
//   - the outline drawings of the four body families ("Boxed SMD.JPG", "Naked Wound SMD.JPG",
//     "Outline YBX.JPG", "Outline YBR.JPG", "Outline YBZ.JPG", "QxN DRAV.jpg"), whose
//     dimensions the window's size table lists;
//   - the two pictures of the leaded film window ("FilmLead.JPG", "FilmLead Outline.JPG").
// The views are shaded shapes and the drawings outlines with dimension arrows; the table beside
// each drawing carries the numbers.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "data/pictures/Pictures.h"
#include "data/pictures/Raster.h"

namespace lunor::pictures {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

constexpr Rgb kTin{200, 200, 206};
constexpr Rgb kGold{214, 170, 70};
constexpr Rgb kCopper{190, 120, 70};

// A block seen from the front, a little from above and from the right: front face, top face
// and right face, each shaded from the colour.
void Block(Raster& c, double x, double y, double w, double h, double depth, Rgb colour) {
  c.Rect(x, y, x + w, y + h, colour);
  c.Polygon({{x, y}, {x + depth, y - depth}, {x + w + depth, y - depth}, {x + w, y}},
            Shade(colour, 1.25));
  c.Polygon({{x + w, y}, {x + w + depth, y - depth}, {x + w + depth, y + h - depth},
             {x + w, y + h}},
            Shade(colour, 0.7));
}

// The outline of a rectangle.
void Frame(Raster& c, double x0, double y0, double x1, double y1, Rgb colour) {
  c.Outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour);
}

// A dimension between a and b, with an arrowhead at each end.
void Dimension(Raster& c, Point a, Point b) {
  c.Line(a, b, kDimension, 1);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0) return;
  const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
  auto head = [&](Point tip, double dir) {
    const Point back{tip.x + dir * ux * 7, tip.y + dir * uy * 7};
    c.Polygon({tip, {back.x - uy * 3, back.y + ux * 3}, {back.x + uy * 3, back.y - ux * 3}},
              kDimension);
  };
  head(a, 1);
  head(b, -1);
}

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

void DrawView(Raster& c, const View& v) {
  c.Backdrop({235, 238, 242}, {170, 176, 186});
  const double h = 70 * v.height;
  const double top = 150 - h;
  switch (v.body) {
    case Body::Boxed:
      // A moulded box whose terminals fold from the ends under the body.
      Block(c, 80, top, 160, h, 26, v.colour);
      c.Rect(66, 138, 84, 160, kTin);
      c.Rect(236, 138, 254, 160, kTin);
      c.Rect(66, 156, 104, 162, Shade(kTin, 0.8));
      c.Rect(216, 156, 254, 162, Shade(kTin, 0.8));
      break;
    case Body::Naked:
      // A flattened winding with sprayed metal end faces.
      c.Ellipse(160, 120, 80, 40, v.colour);
      c.Ellipse(160, 110, 70, 22, Shade(v.colour, 1.3));
      c.Rect(70, 95, 92, 150, kTin);
      c.Rect(228, 95, 250, 150, kTin);
      break;
    case Body::Dil:
      // A box on two rows of pins.
      Block(c, 70, top, 180, h, 30, v.colour);
      for (int i = 0; i < v.pins; ++i) {
        const double x = 95 + i * 110;
        c.Rect(x, 150, x + 10, 190, kTin);
        c.Rect(x + 18, 140, x + 28, 178, Shade(kTin, 0.75));
      }
      break;
    case Body::Chip:
      // Two chips, the small and the large body, with tinned end terminations.
      Block(c, 60, 120, 90, 30, 14, v.colour);
      c.Rect(52, 118, 66, 150, kTin);
      c.Rect(144, 118, 158, 150, kTin);
      Block(c, 180, 100, 90, 50, 18, v.colour);
      c.Rect(172, 98, 186, 150, kTin);
      c.Rect(264, 98, 278, 150, kTin);
      break;
    case Body::Leaded:
      // A power film box with two wires from its bottom face.
      Block(c, 90, top, 140, h, 28, v.colour);
      c.Line({120, 150}, {120, 230}, kCopper, 4);
      c.Line({200, 150}, {200, 230}, kCopper, 4);
      break;
  }
}

// ---- Outline drawings ----------------------------------------------------------------------

// Front view (L x H) on the left, end view (B x H) on the right, terminals in gold.
void DrawBoxedOutline(Raster& c, bool naked) {
  if (naked) {
    c.Ellipse(105, 110, 75, 38, Shade(kWhite, 0.92));
    Frame(c, 30, 72, 180, 148, kInk);
  } else {
    c.Rect(30, 70, 180, 150, Shade(kWhite, 0.92));
    Frame(c, 30, 70, 180, 150, kInk);
  }
  c.Rect(18, 120, 32, 156, kGold);
  c.Rect(178, 120, 192, 156, kGold);
  Dimension(c, {18, 185}, {192, 185});   // L
  Dimension(c, {200, 70}, {200, 150});   // H
  Dimension(c, {18, 205}, {192, 205});   // p, the pad pitch
  c.Rect(230, 70, 300, 150, Shade(kWhite, 0.92));
  Frame(c, 230, 70, 300, 150, kInk);
  Dimension(c, {230, 50}, {300, 50});    // B
}

// A DIL body: front view with the pins and the height h1 over the pin ends; end view with B.
void DrawDilOutline(Raster& c, int pins, double bodyHeight) {
  const double top = 150 - 80 * bodyHeight;
  c.Rect(30, top, 190, 150, Shade(kWhite, 0.92));
  Frame(c, 30, top, 190, 150, kInk);
  for (int i = 0; i < pins; ++i) {
    const double x = 50 + i * (120.0 / std::max(1, pins - 1));
    c.Rect(x, 150, x + 6, 185, kGold);
  }
  Dimension(c, {30, 205}, {190, 205});   // L
  Dimension(c, {205, top}, {205, 150});  // H
  Dimension(c, {215, top}, {215, 185});  // h1
  c.Rect(240, top, 300, 150, Shade(kWhite, 0.92));
  Frame(c, 240, top, 300, 150, kInk);
  Dimension(c, {240, top - 18}, {300, top - 18});  // B
}

// A chip: top view L x W with the terminations, side view with H.
void DrawChipOutline(Raster& c) {
  c.Rect(40, 40, 200, 120, Shade(kWhite, 0.92));
  Frame(c, 40, 40, 200, 120, kInk);
  c.Rect(40, 40, 66, 120, kGold);
  c.Rect(174, 40, 200, 120, kGold);
  Dimension(c, {40, 135}, {200, 135});   // L
  Dimension(c, {215, 40}, {215, 120});   // W
  c.Rect(40, 170, 200, 210, Shade(kWhite, 0.92));
  Frame(c, 40, 170, 200, 210, kInk);
  c.Rect(40, 170, 66, 210, kGold);
  c.Rect(174, 170, 200, 210, kGold);
  Dimension(c, {215, 170}, {215, 210});  // H
}

// The leaded box: front view with the wires and their pitch.
void DrawLeadedOutline(Raster& c) {
  c.Rect(60, 40, 260, 150, Shade(kWhite, 0.92));
  Frame(c, 60, 40, 260, 150, kInk);
  c.Line({100, 150}, {100, 215}, kCopper, 3);
  c.Line({220, 150}, {220, 215}, kCopper, 3);
  Dimension(c, {60, 25}, {260, 25});     // L
  Dimension(c, {275, 40}, {275, 150});   // H
  Dimension(c, {100, 228}, {220, 228});  // P
}

}  // namespace

bool WriteFilmPictures(const std::string& folder) {
  bool ok = true;
  auto save = [&](const Raster& c, const std::string& name) {
    if (!c.Save(folder + "/" + name)) {
      std::cerr << "cannot write " << folder + "/" + name << "\n";
      ok = false;
    }
  };
  for (const View& v : kViews) {
    Raster c(kWidth, kHeight, kWhite);
    DrawView(c, v);
    save(c, v.file);
  }
  struct Drawing {
    const char* file;
    void (*draw)(Raster&);
  };
  const Drawing drawings[] = {
      {"Boxed SMD.JPG", [](Raster& c) { DrawBoxedOutline(c, false); }},
      {"Naked Wound SMD.JPG", [](Raster& c) { DrawBoxedOutline(c, true); }},
      {"Outline YBX.JPG", [](Raster& c) { DrawDilOutline(c, 4, 1.0); }},
      {"Outline YBR.JPG", [](Raster& c) { DrawDilOutline(c, 4, 0.85); }},
      {"Outline YBZ.JPG", [](Raster& c) { DrawDilOutline(c, 2, 0.8); }},
      {"QxN DRAV.jpg", DrawChipOutline},
      {"FilmLead Outline.JPG", DrawLeadedOutline},
  };
  for (const Drawing& d : drawings) {
    Raster c(kWidth, kHeight, kWhite);
    d.draw(c);
    save(c, d.file);
  }
  return ok;
}

}  // namespace lunor::pictures
