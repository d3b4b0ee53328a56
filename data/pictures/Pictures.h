#pragma once
// The pictures of the program folder's Dwg/, drawn at build time by lunor_make_pictures. Each
// writer puts its files into `folder` and is false when one of them cannot be written.
#include <string>

namespace lunor::pictures {

// Lunor_Logo.bmp: the logo of the About box and the splash window.
bool WriteLogo(const std::string& folder);

// Choose_Cerm.bmp, Choose_Tant.bmp, Choose_Film.bmp: beside the chooser's family buttons.
bool WriteChooserPictures(const std::string& folder);

// The tantalum/aluminium window's case drawings (one per drawing code of the series table) and
// series pictures (<series>_Poster.JPG, and W616_Poster.JPG).
bool WriteTantalumPictures(const std::string& seriesTable, const std::string& folder);

// The model window's circuit drawings, one per model key ("Model_Cerm3RL.bmp" for
// "RLC Cerm3RL").
bool WriteModelPictures(const std::string& folder);

// The film windows' views of the types, outline drawings and leaded-film pictures.
bool WriteFilmPictures(const std::string& folder);

}  // namespace lunor::pictures
