#pragma once
// The catalogue under test: the files the build wrote into the program folder, or a fixture set
// the generator writes once into a temporary folder. Records are read with the program's own
// record files.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DataRecords.h"
#include "data/gen/Catalogue.h"
#include "support/records.h"
#include "support/temp_folder.h"

namespace catalogue_test {

class CatalogueSet {
public:
  explicit CatalogueSet(std::string dir) : dir_(std::move(dir)) {}

  static const CatalogueSet& Program() {
    static CatalogueSet set(LUNOR_PROGRAM_DIR);
    return set;
  }
  // Written once per test program into a temporary folder, removed when the program ends.
  static const CatalogueSet& Fixture() {
    static const testsupport::TempFolder folder("lunor_catalogue_fixture");
    static CatalogueSet set([] {
      std::string sources = std::string(LUNOR_SOURCE_DIR) + "/data/sources";
      lunor::catgen::WriteCatalogue(lunor::catgen::BuildCatalogue(sources, true), folder.path());
      return folder.path();
    }());
    return set;
  }
  static const CatalogueSet& Named(const std::string& name) {
    return name == "fixture" ? Fixture() : Program();
  }

  const std::string& Dir() const { return dir_; }
  std::string PathOf(const std::string& file) const { return dir_ + "/" + file; }
  bool Has(const std::string& file) const { return std::filesystem::exists(PathOf(file)); }

  // Every record of the file, record 1 first (an empty list when the file is missing).
  template <class Rec>
  const std::vector<Rec>& Records(const std::string& file) const {
    static std::map<std::string, std::vector<Rec>> cache;
    auto key = PathOf(file);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::vector<Rec> recs;
    if (Has(file)) recs = lunor::testing::ReadRecordFile<Rec>(key);
    return cache.emplace(key, std::move(recs)).first->second;
  }

private:
  std::string dir_;
};

// Tests that run over both the program's catalogue and the fixture set.
class OverCatalogues : public ::testing::TestWithParam<std::string> {
protected:
  const CatalogueSet& Set() const { return CatalogueSet::Named(GetParam()); }
};

#define CATALOGUE_TEST_SUITE(Suite)                                                    \
  INSTANTIATE_TEST_SUITE_P(Catalogues, Suite, ::testing::Values("program", "fixture"), \
                           [](const auto& info) { return info.param; })

}  // namespace catalogue_test
