/*
 * Measures text by adding up table widths in font units and scaling the sum to twips.
 */
#include "platform/canvas/FontMetrics.h"

namespace vb {

namespace {
constexpr double TwipsPerPoint = 20.0;
}

const FaceMetrics& SansMetrics(bool bold) {
  return bold ? kLiberationSansBold : kLiberationSansRegular;
}

int CharWidthUnits(unsigned char c, bool bold) {
  // The table starts at character 32, so 255 lands on its last entry, 223.
  return c < 32 ? 0 : SansMetrics(bold).widths[c - 32];
}

double TextWidthTwips(std::string_view text, double sizePoints, bool bold) {
  long units = 0;
  for (char c : text) units += CharWidthUnits(static_cast<unsigned char>(c), bold);
  // At 12 points one em is 240 twips.
  return units * sizePoints * TwipsPerPoint / SansMetrics(bold).unitsPerEm;
}

double TextHeightTwips(double sizePoints, bool bold) {
  const FaceMetrics& m = SansMetrics(bold);
  return double(m.ascent + m.descent + m.lineGap) * sizePoints * TwipsPerPoint / m.unitsPerEm;
}

}  // namespace vb
