/*
 * Encodes an RGB pixel array as a baseline JPEG and writes it to disk. The whole file is built in
 * one byte vector: the headers go in first, then the entropy-coded blocks, then the end marker,
 * and only then is the output opened. Each 8 x 8 block is converted to luminance and two colour
 * differences, transformed, quantised and coded with Huffman tables of fixed code length. The
 * headers describe those same tables, so the tables, the symbol order and the code lengths must
 * change together.
 */
#include "data/pictures_tant/JpegWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace lunor::pictures {

namespace {

// Natural (row-major) index of the k-th coefficient in zig-zag order.
constexpr std::array<int, 64> kZigZag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The customary luminance table (row-major), scaled by the quality.
constexpr std::array<int, 64> kBaseQuant = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// Every code in a table has the same length, so a symbol's code is simply its position in the
// table. Four bits hold the 12 DC categories and eight bits hold the 162 AC symbols; neither table
// reaches the all-ones code, which JPEG reserves.
constexpr int kDcCodeLength = 4;
constexpr int kAcCodeLength = 8;

// The AC symbols in code order: end of block, (run, size) for every run 0..15 and size 1..10,
// and the run of sixteen zeros.
std::vector<std::uint8_t> AcSymbols() {
  // The order fixes the codes: end of block is 0, run 0 size 1 is 1, run 1 size 1 is 11, and the
  // sixteen-zero run is 161. The encoder and the file header both take it from here.
  std::vector<std::uint8_t> symbols{0x00};
  for (int run = 0; run < 16; ++run) {
    for (int size = 1; size <= 10; ++size) {
      symbols.push_back(static_cast<std::uint8_t>(run << 4 | size));
    }
  }
  symbols.push_back(0xF0);
  return symbols;
}

// Packs codes into bytes, highest bit first, and appends them to a vector it doesn't own, which
// must outlive it. Up to seven bits wait in acc_ until Flush is called.
class BitWriter {
public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Put(std::uint32_t bits, int length) {
    for (int i = length - 1; i >= 0; --i) {
      acc_ = static_cast<std::uint8_t>(acc_ << 1 | ((bits >> i) & 1));
      if (++count_ == 8) Emit();
    }
  }

  // Pads the last byte with one bits.
  void Flush() {
    while (count_ != 0) Put(1, 1);
  }

private:
  void Emit() {
    out_.push_back(acc_);
    if (acc_ == 0xFF) out_.push_back(0x00);  // a data byte 0xFF is followed by a stuffed 0
    acc_ = 0;
    count_ = 0;
  }

  std::vector<std::uint8_t>& out_;
  std::uint8_t acc_ = 0;
  int count_ = 0;
};

// The size category of a coefficient and its additional bits.
int Category(int v) {
  // Counts the bits of the magnitude: 0 gives 0, 1 gives 1, -5 and 5 both give 3.
  int a = std::abs(v);
  int size = 0;
  while (a != 0) {
    ++size;
    a >>= 1;
  }
  return size;
}

// Positive values are stored as they are, negative ones offset so that their top bit is 0, which
// is how a decoder tells the sign. With size 3, 5 becomes 101 and -5 becomes -5 + 7 = 2, or 010.
std::uint32_t ExtraBits(int v, int size) {
  return static_cast<std::uint32_t>(v >= 0 ? v : v + (1 << size) - 1);
}

class Encoder {
public:
  explicit Encoder(int quality) : acCode_(256, 0) {
    const int q = std::clamp(quality, 1, 100);
    // Quality 50 keeps the base table (scale 100), 25 doubles it and 75 halves it, so the first
    // entry, 16, becomes (16 * 50 + 50) / 100 = 8.
    const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
    for (int i = 0; i < 64; ++i) {
      // At least 2, so that no coefficient needs more than the baseline's 10 or 11 bits.
      quant_[static_cast<std::size_t>(i)] =
          std::clamp((kBaseQuant[static_cast<std::size_t>(i)] * scale + 50) / 100, 2, 255);
    }
    const std::vector<std::uint8_t> symbols = AcSymbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      // Indexed by the symbol byte itself; entries for bytes that aren't AC symbols stay 0 and
      // must not be looked up.
      acCode_[symbols[i]] = static_cast<std::uint32_t>(i);
    }
    for (int u = 0; u < 8; ++u) {
      for (int x = 0; x < 8; ++x) {
        cosine_[static_cast<std::size_t>(u * 8 + x)] = std::cos((2 * x + 1) * u * M_PI / 16);
      }
    }
  }

  // Segment lengths are big-endian and count their own two bytes but not the marker: the
  // quantisation segment is 2 + 1 + 64 = 67.
  void Headers(std::vector<std::uint8_t>& out, int width, int height) const {
    auto put16 = [&](int v) {
      out.push_back(static_cast<std::uint8_t>(v >> 8));
      out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    };
    out.insert(out.end(), {0xFF, 0xD8});  // start of image
    out.insert(out.end(), {0xFF, 0xE0});  // JFIF marker, no thumbnail
    put16(16);
    out.insert(out.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0});
    put16(1);
    put16(1);
    out.insert(out.end(), {0, 0});

    out.insert(out.end(), {0xFF, 0xDB});  // the quantisation table, zig-zag order
    put16(67);
    out.push_back(0);
    for (int k = 0; k < 64; ++k) {
      out.push_back(static_cast<std::uint8_t>(quant_[static_cast<std::size_t>(kZigZag[k])]));
    }

    out.insert(out.end(), {0xFF, 0xC0});  // baseline frame: three components, no subsampling
    put16(17);
    out.push_back(8);
    put16(height);
    put16(width);
    out.push_back(3);
    // All three components sample 1 x 1 and share quantisation table 0, so colour is quantised as
    // coarsely as luminance.
    for (std::uint8_t id = 1; id <= 3; ++id) out.insert(out.end(), {id, 0x11, 0});

    const std::vector<std::uint8_t> symbols = AcSymbols();
    out.insert(out.end(), {0xFF, 0xC4});  // Huffman tables
    put16(2 + 17 + 12 + 17 + static_cast<int>(symbols.size()));
    out.push_back(0x00);
    for (int length = 1; length <= 16; ++length) {
      // A Huffman table lists how many codes exist for each length from 1 to 16, then the symbols;
      // here a single length has a non-zero count.
      out.push_back(length == kDcCodeLength ? 12 : 0);
    }
    for (std::uint8_t c = 0; c < 12; ++c) out.push_back(c);
    out.push_back(0x10);
    for (int length = 1; length <= 16; ++length) {
      out.push_back(length == kAcCodeLength ? static_cast<std::uint8_t>(symbols.size()) : 0);
    }
    out.insert(out.end(), symbols.begin(), symbols.end());

    out.insert(out.end(), {0xFF, 0xDA});  // start of scan
    put16(12);
    out.push_back(3);
    for (std::uint8_t id = 1; id <= 3; ++id) out.insert(out.end(), {id, 0x00});
    out.insert(out.end(), {0, 63, 0});
  }

  // One 8 x 8 block of level-shifted samples; prev is the component's last DC value.
  void Block(BitWriter& bits, const std::array<double, 64>& samples, int& prev) const {
    // A direct DCT, dividing each coefficient by its quantiser and rounding. A flat block of 10s
    // sums to 640, giving a DC term of 80 before quantisation.
    std::array<int, 64> coef{};
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            sum += samples[static_cast<std::size_t>(y * 8 + x)] * Cos(u, x) * Cos(v, y);
          }
        }
        const double cu = u == 0 ? M_SQRT1_2 : 1.0;
        const double cv = v == 0 ? M_SQRT1_2 : 1.0;
        const std::size_t i = static_cast<std::size_t>(v * 8 + u);
        coef[i] = static_cast<int>(std::lround(0.25 * cu * cv * sum / quant_[i]));
      }
    }

    // DC is coded as the difference from the previous block of the same component, using quantised
    // values because those are all a decoder has.
    const int diff = coef[0] - prev;
    prev = coef[0];
    const int dcSize = Category(diff);
    // The DC symbols are listed as 0 to 11, so the category is its own code.
    bits.Put(static_cast<std::uint32_t>(dcSize), kDcCodeLength);
    if (dcSize > 0) bits.Put(ExtraBits(diff, dcSize), dcSize);

    int run = 0;
    for (int k = 1; k < 64; ++k) {
      const int v = coef[static_cast<std::size_t>(kZigZag[k])];
      if (v == 0) {
        ++run;
        continue;
      }
      // A symbol holds a run of at most 15. With 18 zeros before a value, one sixteen-zero code
      // goes out and the value's symbol carries run 2.
      while (run > 15) {
        bits.Put(acCode_[0xF0], kAcCodeLength);
        run -= 16;
      }
      const int size = Category(v);
      bits.Put(acCode_[static_cast<std::size_t>(run << 4 | size)], kAcCodeLength);
      bits.Put(ExtraBits(v, size), size);
      run = 0;
    }
    // Trailing zeros collapse into one end-of-block code, left out when the last coefficient is
    // non-zero because the block is then already full.
    if (run > 0) bits.Put(acCode_[0x00], kAcCodeLength);
  }

private:
  double Cos(int u, int x) const { return cosine_[static_cast<std::size_t>(u * 8 + x)]; }

  std::array<int, 64> quant_{};
  std::vector<std::uint32_t> acCode_;
  std::array<double, 64> cosine_{};
};

}  // namespace

// Returns false for a non-positive size or a pixel count that doesn't match, before touching the
// file, and also when opening or writing fails. Pixels are row by row from the top.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<Rgb>& pixels,
               int quality) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width * height)) {
    return false;
  }
  const Encoder encoder(quality);
  std::vector<std::uint8_t> out;
  encoder.Headers(out, width, height);

  BitWriter bits(out);
  // One DC predictor per component, carried across all blocks of the image.
  int prev[3] = {0, 0, 0};
  std::array<std::array<double, 64>, 3> block{};
  for (int by = 0; by < height; by += 8) {
    for (int bx = 0; bx < width; bx += 8) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // Edge blocks repeat the last row and column.
          const int px = std::min(bx + x, width - 1);
          const int py = std::min(by + y, height - 1);
          const Rgb& p = pixels[static_cast<std::size_t>(py * width + px)];
          const std::size_t i = static_cast<std::size_t>(y * 8 + x);
          // Luminance is shifted by 128 to centre on zero; the colour differences already are, so
          // they need no shift.
          block[0][i] = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b - 128;
          block[1][i] = -0.168736 * p.r - 0.331264 * p.g + 0.5 * p.b;
          block[2][i] = 0.5 * p.r - 0.418688 * p.g - 0.081312 * p.b;
        }
      }
      // Without subsampling the scan interleaves one block of each component, in the order the
      // headers declare.
      for (int c = 0; c < 3; ++c) encoder.Block(bits, block[static_cast<std::size_t>(c)], prev[c]);
    }
  }
  // The end marker must start on a byte boundary, so the pending bits go out first.
  bits.Flush();
  out.insert(out.end(), {0xFF, 0xD9});  // end of image

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace lunor::pictures
