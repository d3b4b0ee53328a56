// The pictures the tantalum/aluminium window shows come with the program: every case drawing
// and series picture the series table names is a JPEG file in the program folder's Dwg/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/DataRecords.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

// A whole baseline JPEG: start-of-image first, a baseline frame, end-of-image last.
void ExpectJpeg(const std::filesystem::path& path) {
  SCOPED_TRACE(path.string());
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "missing";
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
}

TEST(TantPictures, EverySeriesHasItsCaseDrawingAndPicture) {
  const std::filesystem::path folder = LUNOR_PROGRAM_DIR;
  vb::RecordFile table((folder / "TSCV.Dat").string(), 192);
  std::set<std::string> names{"W616_Poster.JPG"};
  for (vb::Long n = 1;; ++n) {
    SeriesCaseVoltRecord s;
    table.Get(n, s);
    if (table.AtEnd()) break;
    names.insert(vb::Trim(s.DwgCode.str()) + ".JPG");
    names.insert(s.PosterFile.str());
  }
  ASSERT_GT(names.size(), 2u);
  for (const std::string& name : names) ExpectJpeg(folder / "Dwg" / name);
}

}  // namespace
}  // namespace lunor::testing
