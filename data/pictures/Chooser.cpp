// The pictures beside the chooser's family buttons: a ceramic chip, a moulded tantalum chip and
// a boxed film chip, each a small box in a three-quarter view, 150 x 90 pixels.
#include <utility>
#include <vector>

#include "data/pictures/Pictures.h"
#include "data/pictures/Raster.h"

namespace lunor::pictures {

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 90;
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kEdge{70, 70, 70};

// One colour per visible face of a box: the front, the top (lit) and the right end (shaded).
struct Shades {
  Rgb front, top, side;
};
constexpr Shades kTin{{185, 185, 190}, {225, 225, 230}, {140, 140, 145}};

// A box seen from the front, a little from above and from the right: its front face spans
// left..right and top..bottom, the depth runs up and to the right by `depth` pixels.
struct Cuboid {
  double left, right, top, bottom, depth;

  std::vector<Point> Front(double a, double b) const {
    return {{a, top}, {b, top}, {b, bottom}, {a, bottom}};
  }
  std::vector<Point> Top(double a, double b) const {
    return {{a, top}, {b, top}, {b + depth, top - depth}, {a + depth, top - depth}};
  }
  std::vector<Point> Side() const {
    return {{right, top}, {right + depth, top - depth}, {right + depth, bottom - depth},
            {right, bottom}};
  }
};

// Draws the box in lengthwise sections [from, to) with their shades; the right end face takes
// the shades of the last section.
void DrawCuboid(Raster& picture, const Cuboid& box,
                const std::vector<std::pair<double, Shades>>& sections) {
  double from = box.left;
  for (const auto& [to, shades] : sections) {
    picture.Polygon(box.Front(from, to), shades.front);
    picture.Polygon(box.Top(from, to), shades.top);
    from = to;
  }
  picture.Polygon(box.Side(), sections.back().second.side);
  picture.Outline(box.Front(box.left, box.right), kEdge);
  picture.Outline(box.Top(box.left, box.right), kEdge);
  picture.Outline(box.Side(), kEdge);
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const double at = sections[i].first;
    picture.Line({at, box.top}, {at, box.bottom}, kEdge);
    picture.Line({at, box.top}, {at + box.depth, box.top - box.depth}, kEdge);
  }
}

// A multilayer ceramic chip: a tan body between two tinned end terminations.
Raster Ceramic() {
  Raster p(kWidth, kHeight, kBackground);
  const Shades body{{196, 156, 106}, {226, 192, 140}, {156, 118, 76}};
  DrawCuboid(p, {22, 112, 42, 70, 18}, {{38, kTin}, {96, body}, {112, kTin}});
  return p;
}

// A moulded tantalum chip: a yellow body with the anode band printed on its top, and the
// terminals folded round both ends.
Raster Tantalum() {
  Raster p(kWidth, kHeight, kBackground);
  const Shades body{{232, 166, 40}, {246, 196, 86}, {188, 126, 24}};
  const Cuboid box{26, 108, 38, 70, 20};
  DrawCuboid(p, box, {{108, body}});
  p.Polygon(box.Top(36, 46), {110, 64, 18});  // anode band
  const Cuboid left{18, 26, 56, 72, 0};
  const Cuboid right{108, 116, 56, 72, 0};
  p.Polygon(left.Front(18, 26), kTin.front);
  p.Polygon(right.Front(108, 116), kTin.front);
  p.Outline(left.Front(18, 26), kEdge);
  p.Outline(right.Front(108, 116), kEdge);
  return p;
}

// A boxed film chip: a dark plastic box with marking lines on its top and tinned end caps.
Raster Film() {
  Raster p(kWidth, kHeight, kBackground);
  const Shades box{{64, 64, 76}, {98, 98, 112}, {40, 40, 50}};
  DrawCuboid(p, {20, 116, 36, 72, 20}, {{32, kTin}, {104, box}, {116, kTin}});
  const Rgb marking{215, 215, 215};
  for (int row = 0; row < 2; ++row) {
    const double y = 31 - row * 6;
    const double x = 52 + row * 6;
    p.Line({x, y}, {x + 30 - row * 8, y}, marking);
  }
  return p;
}

}  // namespace

bool WriteChooserPictures(const std::string& folder) {
  return Ceramic().Save(folder + "/Choose_Cerm.bmp") &&
         Tantalum().Save(folder + "/Choose_Tant.bmp") && Film().Save(folder + "/Choose_Film.bmp");
}

}  // namespace lunor::pictures
