// Draws the three pictures beside the chooser's family buttons: a ceramic chip, a moulded
// tantalum chip and a boxed film chip, each a small box in a three-quarter view, as 150 x 90
// BMP files (24 bits per pixel).
//
//   lunor_make_chooser_pictures <folder>   writes Choose_Cerm.bmp, Choose_Tant.bmp and
//                                          Choose_Film.bmp into the folder
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 90;

struct Rgb {
  std::uint8_t r, g, b;
};

// One colour per visible face of a box: the front, the top (lit) and the right end (shaded).
struct Shades {
  Rgb front, top, side;
};

constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kEdge{70, 70, 70};
constexpr Shades kTin{{185, 185, 190}, {225, 225, 230}, {140, 140, 145}};

struct Point {
  double x, y;
};

class Picture {
public:
  Picture() : pixels_(kWidth * kHeight, kBackground) {}

  // A convex polygon, corners in order.
  void Fill(const std::vector<Point>& corners, Rgb colour) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (Inside(corners, {x + 0.5, y + 0.5})) pixels_[y * kWidth + x] = colour;
      }
    }
  }

  void Line(Point a, Point b, Rgb colour) {
    const double span = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    const int steps = 2 * static_cast<int>(span) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Set(static_cast<int>(a.x + t * (b.x - a.x)), static_cast<int>(a.y + t * (b.y - a.y)),
          colour);
    }
  }

  void Outline(const std::vector<Point>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      Line(corners[i], corners[(i + 1) % corners.size()], kEdge);
    }
  }

  bool Save(const std::string& path) const {
    const int rowBytes = (kWidth * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * kHeight);
    std::vector<std::uint8_t> out;
    auto put16 = [&out](std::uint32_t v) {
      for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put32 = [&out](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put32(54 + dataSize);
    put32(0);
    put32(54);
    put32(40);
    put32(kWidth);
    put32(kHeight);
    put16(1);
    put16(24);
    put32(0);
    put32(dataSize);
    put32(3780);  // 96 dpi
    put32(3780);
    put32(0);
    put32(0);
    for (int y = kHeight - 1; y >= 0; --y) {  // bottom row first
      for (int x = 0; x < kWidth; ++x) {
        const Rgb& p = pixels_[y * kWidth + x];
        out.push_back(p.b);
        out.push_back(p.g);
        out.push_back(p.r);
      }
      for (int pad = kWidth * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()),
               static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
  }

private:
  static bool Inside(const std::vector<Point>& c, Point p) {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const Point& a = c[i];
      const Point& b = c[(i + 1) % c.size()];
      const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      if (cross > 0) positive = true;
      if (cross < 0) negative = true;
    }
    return !(positive && negative);
  }

  void Set(int x, int y, Rgb colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[y * kWidth + x] = colour;
  }

  std::vector<Rgb> pixels_;
};

// A box seen from the front, a little from above and from the right: its front face spans
// left..right and top..bottom, the depth runs up and to the right by `depth` pixels.
struct Box {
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
void DrawBox(Picture& picture, const Box& box,
             const std::vector<std::pair<double, Shades>>& sections) {
  double from = box.left;
  for (const auto& [to, shades] : sections) {
    picture.Fill(box.Front(from, to), shades.front);
    picture.Fill(box.Top(from, to), shades.top);
    from = to;
  }
  picture.Fill(box.Side(), sections.back().second.side);
  picture.Outline(box.Front(box.left, box.right));
  picture.Outline(box.Top(box.left, box.right));
  picture.Outline(box.Side());
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const double at = sections[i].first;
    picture.Line({at, box.top}, {at, box.bottom}, kEdge);
    picture.Line({at, box.top}, {at + box.depth, box.top - box.depth}, kEdge);
  }
}

// A multilayer ceramic chip: a tan body between two tinned end terminations.
Picture Ceramic() {
  Picture p;
  const Shades body{{196, 156, 106}, {226, 192, 140}, {156, 118, 76}};
  const Box box{22, 112, 42, 70, 18};
  DrawBox(p, box, {{38, kTin}, {96, body}, {112, kTin}});
  return p;
}

// A moulded tantalum chip: a yellow body with the anode band printed on its top, and the
// terminals folded round both ends.
Picture Tantalum() {
  Picture p;
  const Shades body{{232, 166, 40}, {246, 196, 86}, {188, 126, 24}};
  const Box box{26, 108, 38, 70, 20};
  DrawBox(p, box, {{108, body}});
  p.Fill(box.Top(36, 46), {110, 64, 18});  // anode band
  const Box left{18, 26, 56, 72, 0};
  const Box right{108, 116, 56, 72, 0};
  p.Fill(left.Front(18, 26), kTin.front);
  p.Fill(right.Front(108, 116), kTin.front);
  p.Outline(left.Front(18, 26));
  p.Outline(right.Front(108, 116));
  return p;
}

// A boxed film chip: a dark plastic box with marking lines on its top and tinned end caps.
Picture Film() {
  Picture p;
  const Shades box{{64, 64, 76}, {98, 98, 112}, {40, 40, 50}};
  const Box shape{20, 116, 36, 72, 20};
  DrawBox(p, shape, {{32, kTin}, {104, box}, {116, kTin}});
  const Rgb marking{215, 215, 215};
  for (int row = 0; row < 2; ++row) {
    const double y = 31 - row * 6;
    const double x = 52 + row * 6;
    p.Line({x, y}, {x + 30 - row * 8, y}, marking);
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lunor_make_chooser_pictures <folder>\n";
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const bool ok = Ceramic().Save(folder + "Choose_Cerm.bmp") &&
                  Tantalum().Save(folder + "Choose_Tant.bmp") &&
                  Film().Save(folder + "Choose_Film.bmp");
  if (!ok) {
    std::cerr << "cannot write the pictures into " << folder << "\n";
    return 1;
  }
  return 0;
}
