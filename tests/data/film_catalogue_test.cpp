// The film catalogue (FSV2.Dat and the film data files) read the way the film window, the film
// part-number rules and the batch walk read it.
#include <algorithm>
#include <set>

#include "data/catalogue_fixture.h"
#include "data/part_codes_fixture.h"

namespace catalogue_test {
namespace {

using lunor::FilmDataRecord;
using lunor::FilmSeriesVoltRecord;

// The position in this list counts: record t of FSV2.Dat must carry the code kTypes[t], and the
// tests below take a type's masks from that same index. A new type needs its place in both.
const char* const kTypes[13] = {"ZEX", "ZEJ", "ZIX", "YEX", "UEX", "UEJ", "UIX",
                                "UEK", "YBX", "YBR", "YBZ", "QBT", "QBN"};
const char* const kFiles[6] = {"DataA.Dat", "DataB.Dat", "DataC.Dat",
                               "DataD.Dat", "QBT.Dat",   "QBN.Dat"};

// The YB types are not named here: they reach DataD.Dat through the last line, as would a type
// nobody knows, without an error.
std::string FileOf(const std::string& type) {
  if (type == "ZEX" || type == "ZEJ" || type == "ZIX") return "DataA.Dat";
  if (type == "YEX") return "DataB.Dat";
  if (type == "UEX" || type == "UEJ" || type == "UIX" || type == "UEK") return "DataC.Dat";
  if (type == "QBT") return "QBT.Dat";
  if (type == "QBN") return "QBN.Dat";
  return "DataD.Dat";
}

// The caption of voltage button j and size button k while a type is chosen.
double VoltCaption(const std::string& type, int j) {
  static const double volts[12] = {6.3, 10, 16, 25, 50, 63, 100, 160, 250, 400, 630, 1000};
  // Button 9 reads 250 instead of 400 for UEK, so buttons 8 and 9 both mean 250 V there. A search
  // from the top ends at 9 and one from the bottom at 8, but List gives the same records for
  // either.
  return j == 9 && type == "UEK" ? 250 : volts[j];
}
std::string SizeCaption(const std::string& type, int k) {
  static const char* const chip[8] = {"1206", "1210", "1812", "2220",
                                      "2824", "4030", "5040", "6054"};
  static const char* const dil[5] = {"5.7 mm", "7.3 mm", "10 mm", "12.7 mm", "15 mm"};
  static const char* const metric[5] = {"5.7 mm", "7.3 mm", "10.2 mm", "12.7 mm", "16.5 mm"};
  // The two tables in millimetres have five entries, so buttons 5 to 7 must take the chip caption
  // for every type. For ZEX, button 1 reads "7.3 mm" and button 5 reads "4030".
  if (vb::Like(type, "QB*") || k >= 5) return chip[k];
  return vb::Like(type, "YB*") ? dil[k] : metric[k];
}
// Brings a caption to the four characters that are matched against a record's size code: "5.7 mm"
// becomes "5.7 " and "12.7 mm" becomes "12.7". A caption without a blank, such as "1206", is taken
// whole.
std::string SizeKey(const std::string& caption) {
  std::string word = caption.substr(0, caption.find(' '));
  word.resize(4, ' ');
  return word;
}

std::string PartNumberOf(const FilmDataRecord& r) {
  std::string d = r.Description.str();
  // Without a dash, find gives npos, and npos + 1 wraps to 0, so the whole description is kept.
  return Trimmed(d.substr(d.find('-') + 1));
}

// The body size a part number names (the film rules' own reading).
std::string BodySize(const std::string& pnIn) {
  std::string pn = vb::UCase(pnIn);
  if (pn == "UEK718") return "12.7";
  if (vb::Like(pn, "QB[TN]*")) {
    static const std::string letters = "ABCDEFGH";
    static const char* const sizes[8] = {"1206", "1210", "1812", "2220",
                                         "2824", "4030", "5040", "6054"};
    // The fifth character is the size letter: B is the second of the letters and gives "1210".
    auto k = letters.find(pn[4]);
    return k == std::string::npos ? "Unk" : sizes[k];
  }
  if (pn.find(' ') != std::string::npos) return vb::Mid(pn.substr(0, pn.find(' ')), 4);
  // The underscore stays at the end of the result, so "ZEX7.3_104K100" gives "7.3_". Callers must
  // read such a size through Val and not compare it as text.
  if (pn.find('_') != std::string::npos) return vb::Mid(pn.substr(0, pn.find('_') + 1), 4);
  return "Unk";
}

class FilmCatalogue : public OverCatalogues {
protected:
  const std::vector<FilmSeriesVoltRecord>& Series() const {
    return Set().Records<FilmSeriesVoltRecord>("FSV2.Dat");
  }
  const std::vector<FilmDataRecord>& File(const std::string& name) const {
    return Set().Records<FilmDataRecord>(name);
  }
  // The list the window shows: the first unbroken run of records of the type, size and voltage.
  std::vector<FilmDataRecord> List(const std::string& type, int size, int volt) const {
    std::string style = type;
    style.resize(5, ' ');
    // RatedVolts is a float, so the caption is narrowed to float too. Compared as a double, a
    // value such as 6.3 would never equal the stored one.
    float v = static_cast<float>(VoltCaption(type, volt));
    std::string key = SizeKey(SizeCaption(type, size));
    auto match = [&](const FilmDataRecord& r) {
      return r.StyleCode.str() == style && r.RatedVolts == v && vb::Like(key, r.SizeCode.str());
    };
    const auto& recs = File(FileOf(type));
    auto first = std::find_if(recs.begin(), recs.end(), match);
    // The run ends at the first record that does not match, so matching records further on are
    // left out. When nothing matches, both iterators are the file's end and the list is empty.
    auto end = std::find_if_not(first, recs.end(), match);
    return {first, end};
  }
};

TEST_P(FilmCatalogue, FilesAreThereInWholeRecords) {
  ASSERT_TRUE(Set().Has("FSV2.Dat"));
  EXPECT_EQ(std::filesystem::file_size(Set().PathOf("FSV2.Dat")), 13u * 69);
  for (const char* f : kFiles) {
    ASSERT_TRUE(Set().Has(f)) << f;
    auto size = std::filesystem::file_size(Set().PathOf(f));
    EXPECT_EQ(size % 82, 0u) << f;
    EXPECT_LE(size / 82, 32767u) << f;
  }
}

TEST_P(FilmCatalogue, SeriesTableOffersExactlyWhatHasRecords) {
  const auto& series = Series();
  ASSERT_EQ(series.size(), 13u);
  for (int t = 0; t < 13; ++t) {
    std::string type = kTypes[t];
    const auto& s = series[static_cast<std::size_t>(t)];
    EXPECT_EQ(Trimmed(s.SeriesCode.str()), type);
    std::string style = type;
    style.resize(5, ' ');
    vb::Long sizes = 0;
    // The masks are built again from the records: one bit per size button, and for each size one
    // bit per voltage button. A ZEX record of 7.3 mm and 100 V has k = 1 and j = 6, so it sets 2
    // in sizes and 64 in volts[1]. Equality in both directions means that no choice is offered
    // without records and no record lacks its choice.
    std::vector<vb::Long> volts(8, 0);
    for (const auto& r : File(FileOf(type))) {
      if (r.StyleCode.str() != style) continue;
      int k = 0;
      while (k < 8 && !vb::Like(SizeKey(SizeCaption(type, k)), r.SizeCode.str())) ++k;
      ASSERT_LT(k, 8) << PartNumberOf(r);
      // Counting down matters for UEK alone: 250 V is found at button 9, so bit 9 is the one the
      // series table must have set, not bit 8.
      int j = 11;
      while (j >= 0 && static_cast<float>(VoltCaption(type, j)) != r.RatedVolts) --j;
      ASSERT_GE(j, 0) << PartNumberOf(r);
      sizes |= 1 << k;
      volts[static_cast<std::size_t>(k)] |= 1 << j;
    }
    EXPECT_EQ(s.AvailMask(15), sizes) << type;
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(s.AvailMask(k), volts[static_cast<std::size_t>(k)]) << type;
    }
    // No size button belongs to slots 8 to 14, so they must stay zero.
    for (int k = 8; k < 15; ++k) {
      EXPECT_EQ(s.AvailMask(k), 0);
    }
  }
}

TEST_P(FilmCatalogue, EveryOfferedChoiceListsAllItsParts) {
  for (int t = 0; t < 13; ++t) {
    std::string type = kTypes[t];
    const auto& s = Series()[static_cast<std::size_t>(t)];
    for (int k = 0; k < 8; ++k) {
      for (int j = 0; j < 12; ++j) {
        if (!(s.AvailMask(15) & (1 << k)) || !(s.AvailMask(k) & (1 << j))) continue;
        auto list = List(type, k, j);
        std::string style = type;
        style.resize(5, ' ');
        // Counts over the whole file with the conditions List uses. The numbers agree only if all
        // matching records stand in one unbroken run, so a stray record elsewhere fails here.
        auto all = std::count_if(
            File(FileOf(type)).begin(), File(FileOf(type)).end(), [&](const FilmDataRecord& r) {
              return r.StyleCode.str() == style &&
                     r.RatedVolts == static_cast<float>(VoltCaption(type, j)) &&
                     vb::Like(SizeKey(SizeCaption(type, k)), r.SizeCode.str());
            });
        EXPECT_FALSE(list.empty()) << type << " " << k << " " << j;
        EXPECT_EQ(static_cast<long>(list.size()), static_cast<long>(all))
            << type << " " << k << " " << j;
      }
    }
  }
}

TEST_P(FilmCatalogue, FilesKeepEachTypeTogetherInTypeOrder) {
  for (const char* f : kFiles) {
    const auto& recs = File(f);
    // Holds the types whose run has ended. A type that ends a second time was split in two, and
    // its insert fails.
    std::set<std::string> done;
    for (std::size_t i = 1; i < recs.size(); ++i) {
      std::string prev = recs[i - 1].StyleCode.str().substr(0, 3);
      std::string cur = recs[i].StyleCode.str().substr(0, 3);
      EXPECT_LE(prev, cur) << f;
      if (prev != cur) {
        EXPECT_TRUE(done.insert(prev).second) << f;
      }
    }
    // The batch walk reads a type's records while their part numbers begin with the type.
    for (const auto& r : recs) {
      std::string type = Trimmed(r.StyleCode.str());
      std::string pn = PartNumberOf(r);
      EXPECT_TRUE(vb::Like(pn, type + "*")) << pn;
      EXPECT_EQ(FileOf(type), f);
    }
  }
}

TEST_P(FilmCatalogue, PartNumbersDecodeToTheirOwnRecords) {
  // Shared by all six files, so a part number may not appear in two of them either.
  std::set<std::string> seen;
  for (const char* f : kFiles) {
    for (const auto& r : File(f)) {
      std::string pn = PartNumberOf(r);
      std::string type = Trimmed(r.StyleCode.str());
      SCOPED_TRACE(pn);
      EXPECT_TRUE(seen.insert(pn).second);
      EXPECT_TRUE(vb::Like(pn, "[ZQYU][A-Z][A-Z]*"));
      EXPECT_NE(r.CapCodeNum, 0);
      EXPECT_FLOAT_EQ(r.CapacitancePF,
                      static_cast<float>(CapCodeToValue(std::to_string(r.CapCodeNum), false)));
      EXPECT_TRUE(KnownTolerance(ToleranceLetter(pn)));
      static const std::map<std::string, std::string> dielOf{
          {"ZEX", "PEN"}, {"ZEJ", "PEN"}, {"ZIX", "PEN"},  {"QBN", "PEN"}, {"YEX", "PET"},
          {"YBX", "PET"}, {"YBR", "PET"}, {"YBZ", "PET"},  {"UEX", "PPS"}, {"UEJ", "PPS"},
          {"UIX", "PPS"}, {"QBT", "PPS"}, {"UEK", "Paper"}};
      EXPECT_EQ(DielectricFromPN(pn), dielOf.at(type));
      // The model has an AC limit only for these ratings.
      static const std::set<float> ratings{50, 63, 100, 160, 250, 400, 630, 1000};
      EXPECT_TRUE(ratings.count(r.RatedVolts));
      std::string size = BodySize(pn);
      // One word: a command line splits part numbers at blanks.
      EXPECT_EQ(pn.find(' '), std::string::npos);
      if (type == "UEK") {
        // The paper type is rated in volts AC; its tolerance is always M.
        EXPECT_EQ(r.RatedVolts, 250);
        EXPECT_EQ(ToleranceLetter(pn), "M");
      }
      if (vb::Like(pn, "QB*")) {
        EXPECT_EQ(SizeKey(size), r.SizeCode.str());
        // Characters 6 to 8, right after the size letter, are the capacitance code.
        EXPECT_EQ(vb::Val(vb::Mid(pn, 6, 3)), r.CapCodeNum);
        // Each letter stands at an odd position, so (pos + 1) / 2 numbers them from 1: E is at 5
        // and gives volts[3], 100 V. A blank is found at 0 and gives 0 V, which no record may
        // have.
        static const std::string letters = " C D E I M P Q";
        static const double volts[] = {0, 50, 63, 100, 250, 400, 630, 1000};
        auto pos = letters.find(pn[3]);  // the voltage letter, before the size letter
        ASSERT_NE(pos, std::string::npos);
        EXPECT_EQ(static_cast<float>(volts[(pos + 1) / 2]), r.RatedVolts);
      } else {
        EXPECT_EQ(vb::Val(size), vb::Val(r.SizeCode.str()));
        // After the underscore come the three-digit code, one character that is skipped, and the
        // voltage from the fifth on: "104K100" gives 104 and 100.
        std::string tail = pn.substr(pn.find('_') + 1);
        EXPECT_EQ(vb::Val(tail.substr(0, 3)), r.CapCodeNum);
        EXPECT_EQ(static_cast<float>(vb::Val(vb::Mid(tail, 5))), r.RatedVolts);
        if (vb::Like(pn, "YB*")) {
          // A last character that is not a digit also falls outside 3 to 8, so it fails the same
          // check.
          int d = pn.back() - '0';
          EXPECT_TRUE(d >= 3 && d <= 8) << "the terminal digit selects the DIL adjustment";
        }
      }
    }
  }
}

// The film recogniser for part numbers with metric sizes: size button, voltage button, then
// the list entry whose text holds the part number.
TEST_P(FilmCatalogue, MetricPartNumbersAreRecognisedAsTheirOwnRecords) {
  // The QB files are left out because their part numbers give the size as a letter, not in
  // millimetres.
  for (const char* f : {"DataA.Dat", "DataB.Dat", "DataC.Dat", "DataD.Dat"}) {
    for (const auto& r : File(f)) {
      std::string pn = PartNumberOf(r);
      std::string type = Trimmed(r.StyleCode.str());
      SCOPED_TRACE(pn);
      std::string s = BodySize(pn);
      float v = static_cast<float>(vb::Val(s));
      // Both sets of captions lead to the same buttons: 10 (YB types) and 10.2 (the others) are
      // button 2, 15 and 16.5 are button 4. The literals are floats because v is one.
      int size = s == "1206" || v == 5.7f ? 0
                 : v == 7.3f              ? 1
                 : v == 10.2f || v == 10  ? 2
                 : v == 12.7f             ? 3
                 : v == 16.5f || v == 15  ? 4
                                          : -1;
      ASSERT_GE(size, 0);
      std::string tail = pn.substr(pn.find('_') + 1);
      double rated = vb::Val(vb::Mid(tail, 5));
      int volt = 0;
      while (volt < 12 && VoltCaption(type, volt) != rated) ++volt;
      ASSERT_LT(volt, 12);
      auto list = List(type, size, volt);
      // The first entry whose text contains the part number wins, as in the window. If one number
      // were contained in another listed earlier, the wrong entry would be hit, which the last
      // check catches.
      auto hit = std::find_if(list.begin(), list.end(), [&](const FilmDataRecord& e) {
        return vb::Like(e.Description.str(), "*" + pn + "*");
      });
      ASSERT_NE(hit, list.end());
      EXPECT_EQ(PartNumberOf(*hit), pn);
    }
  }
}

CATALOGUE_TEST_SUITE(FilmCatalogue);

}  // namespace
}  // namespace catalogue_test
