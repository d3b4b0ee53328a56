// The build writes the whole catalogue, the same bytes every time, and the fixture set is a
// small catalogue of its own.
#include <fstream>
#include <iterator>

#include "data/catalogue_fixture.h"

namespace catalogue_test {
namespace {

namespace cg = lunor::catgen;

std::string Sources() { return std::string(LUNOR_SOURCE_DIR) + "/data/sources"; }

// Binary mode keeps line endings untranslated, so the comparison is byte for byte. A file that
// can't be opened reads as an empty string and then differs from any file that has record bytes.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records are appended with nothing between them, so the files on disk must hold their records
// back to back, with no separator or header.
std::string Joined(const cg::CatalogueFile& f) {
  std::string all;
  for (const auto& r : f.records) all += r;
  return all;
}

TEST(CatalogueBuild, TheProgramFolderHoldsExactlyWhatTheSourcesGive) {
  cg::Catalogue files = cg::BuildCatalogue(Sources(), false);
  const char* const expected[] = {
      "CBV.Dat",    "Data0.Dat",  "Data2.Dat",  "Data3.Dat",  "Data4.Dat",  "Data5.Dat",
      "Data6.Dat",  "Data7.Dat",  "Data8.Dat",  "Data9.Dat",  "Data10.Dat", "Data11.Dat",
      "Data12.Dat", "Data13.Dat", "Data14.Dat", "Data15.Dat", "Data16.Dat", "Data17.Dat",
      "Data21.Dat", "Data22.Dat", "Data1.Dat",  "TSCV.Dat",   "TDim.Dat",   "EDim.Dat",
      "FDDim.Dat",  "FSV2.Dat",   "DataA.Dat",  "DataB.Dat",  "DataC.Dat",  "DataD.Dat",
      "QBT.Dat",    "QBN.Dat"};
  // The names listed above are distinct. An equal count here, with each name found in the loop
  // below, therefore rules out an additional file as well as a lacking one.
  EXPECT_EQ(files.size(), std::size(expected));
  for (const char* name : expected) {
    const cg::CatalogueFile* f = cg::FindFile(files, name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(Bytes(CatalogueSet::Program().PathOf(name)), Joined(*f)) << name;
  }
}

TEST(CatalogueBuild, SameSourcesGiveTheSameBytes) {
  cg::Catalogue a = cg::BuildCatalogue(Sources(), true);
  cg::Catalogue b = cg::BuildCatalogue(Sources(), true);
  // This has to stop the test on a mismatch, because the loop indexes both catalogues by the size
  // of the first. Names are compared by position, so the order of the files must repeat too.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].records, b[i].records) << a[i].name;
  }
}

TEST(CatalogueBuild, TheCatalogueIsRealAndTheFixtureSmall) {
  auto count = [](const cg::Catalogue& files, std::initializer_list<const char*> names) {
    std::size_t n = 0;
    for (const char* name : names) n += cg::FindFile(files, name)->records.size();
    return n;
  };
  cg::Catalogue full = cg::BuildCatalogue(Sources(), false);
  cg::Catalogue fixture = cg::BuildCatalogue(Sources(), true);
  auto ceramic = {"Data0.Dat", "Data2.Dat", "Data3.Dat", "Data13.Dat", "Data17.Dat", "Data22.Dat"};
  auto film = {"DataA.Dat", "DataB.Dat", "DataC.Dat", "DataD.Dat", "QBT.Dat", "QBN.Dat"};
  EXPECT_GT(count(full, ceramic), 3000u);
  EXPECT_GT(count(full, {"Data1.Dat"}), 2000u);
  EXPECT_GT(count(full, film), 500u);
  EXPECT_GT(count(fixture, ceramic), 0u);
  EXPECT_GT(count(fixture, {"Data1.Dat"}), 0u);
  EXPECT_GT(count(fixture, film), 0u);
  // This total covers each file of the fixture. In the full catalogue Data1.Dat alone must exceed
  // 2000 records, so the whole fixture stays smaller than that one file.
  std::size_t fixtureTotal = 0;
  for (const auto& f : fixture) fixtureTotal += f.records.size();
  EXPECT_LT(fixtureTotal, 2000u);
}

TEST(CatalogueBuild, TheGeneratorWritesAFixtureSetOnRequest) {
  const CatalogueSet& set = CatalogueSet::Fixture();
  for (const char* name :
       {"CBV.Dat", "Data3.Dat", "Data1.Dat", "TSCV.Dat", "FSV2.Dat", "QBN.Dat"}) {
    EXPECT_TRUE(set.Has(name)) << name;
  }
  // The style table is as long in the fixture as in the program's set: the fixture saves on parts,
  // not on styles, so style button numbers reach equally far in both.
  EXPECT_EQ(set.Records<lunor::StyleBodyVoltRecord>("CBV.Dat").size(),
            CatalogueSet::Program().Records<lunor::StyleBodyVoltRecord>("CBV.Dat").size());
}

}  // namespace
}  // namespace catalogue_test
