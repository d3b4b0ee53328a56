// Draws every picture of the program folder's Dwg/: the logo, the chooser's pictures, the
// tantalum/aluminium window's case drawings and series pictures, the film windows' pictures,
// the model window's circuit drawings.
//
//   lunor_make_pictures <tantalum_series.txt> <Dwg folder>
#include <exception>
#include <iostream>

#include "data/pictures/Pictures.h"

int main(int argc, char** argv) {
  using namespace lunor::pictures;
  if (argc != 3) {
    std::cerr << "usage: lunor_make_pictures <tantalum_series.txt> <Dwg folder>\n";
    return 2;
  }
  const std::string folder = argv[2];
  try {
    const bool ok = WriteLogo(folder) && WriteChooserPictures(folder) &&
                    WriteTantalumPictures(argv[1], folder) && WriteFilmPictures(folder) &&
                    WriteModelPictures(folder);
    if (!ok) {
      std::cerr << "lunor_make_pictures: cannot write the pictures into " << folder << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "lunor_make_pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
