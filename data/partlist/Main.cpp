// lunor_partlist SOURCES OUTPUT.xlsx [--fixture]: writes the sample part-list workbook from the
// catalogue the tables in SOURCES make (the fixture catalogue with --fixture).
#include <exception>
#include <iostream>
#include <string>

#include "data/gen/Catalogue.h"
#include "data/gen/PartList.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: lunor_partlist SOURCES OUTPUT.xlsx [--fixture]\n";
    return 2;
  }
  try {
    const bool fixture = argc > 3 && std::string(argv[3]) == "--fixture";
    const lunor::catgen::Catalogue catalogue = lunor::catgen::BuildCatalogue(argv[1], fixture);
    lunor::catgen::WritePartList(catalogue, argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "lunor_partlist: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
