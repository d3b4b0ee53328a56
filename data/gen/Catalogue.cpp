/*
 * Gathers the files of the three families into one list, checks their records and writes them as
 * raw bytes. A failed check throws, so a caller never receives a catalogue that breaks these
 * limits.
 */
#include "data/gen/Catalogue.h"

#include <fstream>
#include <stdexcept>

namespace lunor::catgen {

Catalogue BuildCatalogue(const std::string& sourcesDir, bool fixture) {
  Catalogue files;
  BuildCeramic(sourcesDir, fixture, files);
  BuildTantalum(sourcesDir, fixture, files);
  BuildFilm(sourcesDir, fixture, files);
  for (const CatalogueFile& f : files) {
    // Record numbers are 16-bit in every reader.
    if (f.records.size() > 32767) throw std::runtime_error(f.name + " holds too many records");
    // Records are written without separators, so one of the wrong length would shift all that
    // follow: at 20 bytes each, record 3 must start at byte 40.
    for (const std::string& r : f.records) {
      if (r.size() != static_cast<std::size_t>(f.recordLength)) {
        throw std::runtime_error(f.name + ": a record of the wrong length");
      }
    }
  }
  return files;
}

void WriteCatalogue(const Catalogue& files, const std::string& dir) {
  for (const CatalogueFile& f : files) {
    std::string path = dir + "/" + f.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& r : f.records)
      out.write(r.data(), static_cast<std::streamsize>(r.size()));
    // Stream errors persist, so this one test also catches a failed open.
    if (!out) throw std::runtime_error("cannot write " + path);
  }
}

const CatalogueFile* FindFile(const Catalogue& files, const std::string& name) {
  for (const CatalogueFile& f : files) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace lunor::catgen
