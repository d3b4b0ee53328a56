#pragma once
// Built-in text metrics. Every font name is measured as Liberation Sans (regular or bold), a
// face metric-compatible with the common sans faces, so a run without a display lays text out
// exactly as the window shows it. The widths come from a generated table
// (data/tools/font_metrics.py); no font file is read at run time.
#include <array>
#include <cstdint>
#include <string_view>

namespace vb {

struct FaceMetrics {
  int unitsPerEm;
  int ascent;   // above the baseline
  int descent;  // below the baseline, positive
  int lineGap;
  // Advance widths of the Windows-1252 characters 32..255, in font units.
  std::array<std::uint16_t, 224> widths;
};

extern const FaceMetrics kLiberationSansRegular;
extern const FaceMetrics kLiberationSansBold;

const FaceMetrics& SansMetrics(bool bold);

// Advance width of one Windows-1252 character in font units (control characters count as 0).
int CharWidthUnits(unsigned char c, bool bold);

// Width of a single line of Windows-1252 text, in twips (1 point = 20 twips).
double TextWidthTwips(std::string_view text, double sizePoints, bool bold);

// Height of one line of text: (ascent + descent + line gap) / units per em of the size, in twips.
double TextHeightTwips(double sizePoints, bool bold);

}  // namespace vb
