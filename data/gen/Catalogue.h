#pragma once
// The part catalogue: every data file the program reads from its folder, built from the
// readable tables in data/sources and the rules in data/gen.
//
//   BuildCatalogue(sources, false)  the full catalogue the program ships with
//   BuildCatalogue(sources, true)   a small fixture set for tests: a few styles, series and film
//                                   types with every file present and every invariant kept
#include <string>
#include <vector>

#include "platform/vb/Types.h"

namespace lunor::catgen {

struct CatalogueFile {
  std::string name;  // "CBV.Dat", "Data3.Dat", ...
  vb::Long recordLength = 0;
  std::vector<std::string> records;  // each exactly recordLength bytes, record 1 first
};
using Catalogue = std::vector<CatalogueFile>;

Catalogue BuildCatalogue(const std::string& sourcesDir, bool fixture);
// Writes every file into dir (which must exist), replacing files of the same names.
void WriteCatalogue(const Catalogue& files, const std::string& dir);

// The families, each adding its files.
void BuildCeramic(const std::string& sourcesDir, bool fixture, Catalogue& out);
void BuildTantalum(const std::string& sourcesDir, bool fixture, Catalogue& out);
void BuildFilm(const std::string& sourcesDir, bool fixture, Catalogue& out);

// The file of that name in the catalogue, or nullptr.
const CatalogueFile* FindFile(const Catalogue& files, const std::string& name);

}  // namespace lunor::catgen
