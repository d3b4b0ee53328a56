// The program's logo, a capacitor symbol over the word "LUNOR", 96 x 96 pixels.
#include "data/pictures/Pictures.h"
#include "data/pictures/Raster.h"

namespace lunor::pictures {

bool WriteLogo(const std::string& folder) {
  constexpr int kSize = 96;
  constexpr Rgb kPlate{0, 0, 128};
  constexpr Rgb kLead{64, 64, 64};
  constexpr Rgb kText{0, 0, 192};
  Raster logo(kSize, kSize, {255, 255, 255});
  // The capacitor: two leads meeting two plates.
  logo.Fill(8, 31, 41, 33, kLead);
  logo.Fill(55, 31, 87, 33, kLead);
  logo.Fill(42, 12, 45, 52, kPlate);
  logo.Fill(51, 12, 54, 52, kPlate);
  // "LUNOR": letters of 10 x 14 pixels, 4 pixels apart, centred.
  const int scale = 2, gap = 4;
  logo.Text((kSize - Raster::TextWidth("LUNOR", scale, gap)) / 2, 66, "LUNOR", scale, kText, gap);
  return logo.Save(folder + "/Lunor_Logo.bmp");
}

}  // namespace lunor::pictures
