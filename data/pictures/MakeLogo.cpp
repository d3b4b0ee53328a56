// Draws the program's logo, a capacitor symbol over the word "LUNOR", as a 96 x 96 BMP
// (24 bits per pixel). The About box and the splash window show it.
//
//   lunor_make_logo <output.bmp>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 96;

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kPlate{0, 0, 128};
constexpr Rgb kLead{64, 64, 64};
constexpr Rgb kText{0, 0, 192};

// 5 x 7 letters, one string per row, "#" a dot.
using Glyph = std::array<const char*, 7>;
constexpr Glyph kL{"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
constexpr Glyph kU{"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
constexpr Glyph kN{"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"};
constexpr Glyph kO{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
constexpr Glyph kR{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};

class Picture {
public:
  Picture() : pixels_(kSize * kSize, kBackground) {}

  // Fills the rectangle of columns x0..x1 and rows y0..y1 (top row 0), both inclusive.
  void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) pixels_[y * kSize + x] = colour;
      }
    }
  }

  // A letter with its top left corner at (x, y), each dot scale x scale pixels.
  void Letter(const Glyph& glyph, int x, int y, int scale, Rgb colour) {
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (glyph[row][col] != '#') continue;
        Fill(x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
             y + (row + 1) * scale - 1, colour);
      }
    }
  }

  // A BMP file: the header, then the rows bottom-up in blue, green, red order (a row of 96
  // pixels is 288 bytes, already a multiple of 4).
  bool Save(const std::string& path) const {
    const std::uint32_t imageBytes = kSize * kSize * 3;
    std::vector<std::uint8_t> out;
    auto put16 = [&](std::uint32_t v) {
      out.push_back(static_cast<std::uint8_t>(v));
      out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
      put16(v & 0xFFFF);
      put16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    put32(54 + imageBytes);  // file size
    put32(0);                // reserved
    put32(54);               // offset of the pixels
    put32(40);               // size of the information header
    put32(kSize);            // width
    put32(kSize);            // height (positive: bottom-up)
    put16(1);                // planes
    put16(24);               // bits per pixel
    put32(0);                // no compression
    put32(imageBytes);
    put32(3780);             // 96 dots per inch, as dots per metre
    put32(3780);
    put32(0);                // colours used
    put32(0);                // important colours
    for (int y = kSize - 1; y >= 0; --y) {
      for (int x = 0; x < kSize; ++x) {
        const Rgb& p = pixels_[y * kSize + x];
        out.push_back(p.b);
        out.push_back(p.g);
        out.push_back(p.r);
      }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
  }

private:
  std::vector<Rgb> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lunor_make_logo <output.bmp>\n";
    return 2;
  }
  Picture logo;
  // The capacitor: two leads meeting two plates.
  logo.Fill(8, 31, 41, 33, kLead);
  logo.Fill(55, 31, 87, 33, kLead);
  logo.Fill(42, 12, 45, 52, kPlate);
  logo.Fill(51, 12, 54, 52, kPlate);
  // "LUNOR": five letters of 10 x 14 pixels, 4 pixels apart, centred.
  const Glyph* const word[] = {&kL, &kU, &kN, &kO, &kR};
  const int scale = 2;
  const int advance = 5 * scale + 4;
  int x = (kSize - (5 * advance - 4)) / 2;
  for (const Glyph* glyph : word) {
    logo.Letter(*glyph, x, 66, scale, kText);
    x += advance;
  }
  if (!logo.Save(argv[1])) {
    std::cerr << "lunor_make_logo: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
