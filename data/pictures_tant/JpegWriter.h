#pragma once
// A small baseline JPEG writer for the build-time picture tools: colour (YCbCr, no
// subsampling), one quantisation table, and Huffman tables of fixed code lengths (every DC
// category 4 bits, every AC symbol 8 bits), which every decoder accepts. Files come out somewhat
// larger than with tuned tables; the drawings are small.
#include <cstdint>
#include <string>
#include <vector>

namespace lunor::pictures {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// Writes width x height pixels, rows from the top, as a JPEG file of the given quality (1..100).
// False when the file cannot be written.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<Rgb>& pixels,
               int quality = 90);

}  // namespace lunor::pictures
