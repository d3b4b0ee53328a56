// lunor_catgen: writes the part catalogue into the program folder.
//
//   lunor_catgen SOURCES OUTDIR             the full catalogue
//   lunor_catgen SOURCES --fixture OUTDIR   a small fixture set for tests
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "data/gen/Catalogue.h"

int main(int argc, char** argv) {
  bool fixture = argc == 4 && std::string(argv[2]) == "--fixture";
  if (argc != 3 && !fixture) {
    std::fprintf(stderr, "usage: lunor_catgen SOURCES [--fixture] OUTDIR\n");
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    lunor::catgen::Catalogue files = lunor::catgen::BuildCatalogue(argv[1], fixture);
    lunor::catgen::WriteCatalogue(files, argv[argc - 1]);
    std::size_t total = 0;
    for (const auto& f : files) total += f.records.size();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("lunor_catgen: %zu files, %zu records in %.0f ms\n", files.size(), total, ms);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lunor_catgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
