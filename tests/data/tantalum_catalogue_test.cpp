// The tantalum and aluminium catalogue (TSCV.Dat, the dimension tables, Data1.Dat) read the way
// the selection window, the part-number recogniser and the batch walk read it.
#include <algorithm>
#include <cmath>
#include <set>

#include "data/catalogue_fixture.h"
#include "data/part_codes_fixture.h"

namespace catalogue_test {
namespace {

using lunor::CaseDimRecord;
using lunor::FDCaseDimRecord;
using lunor::SeriesCaseVoltRecord;
using lunor::TantDataRecord;

// The index is the voltage button and also the bit number in a case's voltage mask, so the order
// must agree with the code lists in DecodeVolts.
const double kTaVolt[14] = {2, 2.5, 3, 4, 6.3, 8, 10, 12, 16, 20, 25, 35, 50, 75};

// The caption value of voltage button j for a series (button 8 reads 15 for five series).
double ButtonVolts(const std::string& series, int j) {
  bool fifteen = series == "W655" || series == "W675" || series == "W635" || series == "W614" ||
                 series == "W613";
  return j == 8 && fifteen ? 15 : kTaVolt[j];
}

// The voltage button and rated volts of a part number's voltage code (characters 10 to 12).
bool DecodeVolts(const std::string& pn, int& button, double& volts) {
  // "2R5" reads as 2 + 5/10 = 2.5 and "016" as 16. "006" is the exception: it stands for 6.3
  // volts.
  std::string code = vb::Mid(pn, 10, 3);
  if (vb::Like(code, "#R#"))
    volts = vb::Val(code.substr(0, 1)) + vb::Val(code.substr(2)) / 10;
  else if (vb::Like(code, "##R"))
    volts = vb::Val(code.substr(0, 2)) + 0.5;
  else if (vb::IsNumeric(code))
    volts = vb::Val(code) == 6 ? 6.3 : vb::Val(code);
  else
    return false;
  // Each code takes four characters, so its position gives the button: "002" at 4 gives 0, "016"
  // at 36 gives 8. The second list puts 12R and 015 in the places of 012 and 016, which lets "015"
  // reach button 8 too.
  long pos = vb::InStr("   002 2R5 003 004 006 008 010 012 016 020 025 035 050 075", code);
  if (pos == 0) pos = vb::InStr("   002 2R5 003 004 006 008 010 12R 015 020 025 035 050 075", code);
  if (pos == 0) return false;
  button = static_cast<int>(pos / 4 - 1);
  return true;
}

// The helpers repeat the window's lookups on the records, so the tests can compare what a user
// would be offered with what Data1.Dat holds. A case index is both a record index in the dimension
// table and a bit in the masks.
class TantalumCatalogue : public OverCatalogues {
protected:
  const std::vector<SeriesCaseVoltRecord>& Series() const {
    return Set().Records<SeriesCaseVoltRecord>("TSCV.Dat");
  }
  const std::vector<TantDataRecord>& Parts() const {
    return Set().Records<TantDataRecord>("Data1.Dat");
  }
  // The case letter and size text of case button i in the series' dimension table.
  std::pair<std::string, std::string> CaseOf(const SeriesCaseVoltRecord& s, int i) const {
    // FDDim.Dat has its own record layout and needs a separate branch. Of the other two tables, a
    // name other than "Edim" falls to TDim.Dat.
    std::string table = Trimmed(s.DimTable.str());
    if (table == "Fddim") {
      const auto& t = Set().Records<FDCaseDimRecord>("FDDim.Dat");
      return {Trimmed(t[static_cast<std::size_t>(i)].CaseLetter.str()),
              Trimmed(t[static_cast<std::size_t>(i)].CaseSize.str())};
    }
    const auto& t = Set().Records<CaseDimRecord>(table == "Edim" ? "EDim.Dat" : "TDim.Dat");
    return {Trimmed(t[static_cast<std::size_t>(i)].CaseLetter.str()),
            Trimmed(t[static_cast<std::size_t>(i)].CaseSize.str())};
  }

  // The capacitance list of a series, case button and voltage button, as the list fill reads
  // Data1.Dat from the series' first record.
  std::vector<TantDataRecord> List(const SeriesCaseVoltRecord& s, int caseIdx, int voltIdx) const {
    // Four characters of series and one of case, such as "W610D". The length of five matters,
    // because the loop below compares the key with the first five characters of the part number.
    std::string key = s.SeriesCode.str() + CaseOf(s, caseIdx).first;
    // Voltages are matched as whole numbers: 6.3 becomes 6 and 2.5 becomes 2, since CInt rounds a
    // half to the even number.
    int v = vb::CInt(ButtonVolts(s.SeriesCode.str(), voltIdx));
    const auto& recs = Parts();
    // FirstRecord counts from 1, the vector from 0.
    std::size_t i = static_cast<std::size_t>(s.FirstRecord - 1);
    while (i < recs.size() &&
           !(recs[i].StyleCode.str().rfind(key, 0) == 0 && vb::CInt(recs[i].RatedVolts) == v)) {
      ++i;
    }
    std::vector<TantDataRecord> out;
    // Collects one unbroken run and stops at the first record of another voltage or case. A
    // matching record further on would be missed, so the file's order matters.
    for (; i < recs.size(); ++i) {
      if (vb::Int(recs[i].RatedVolts) != v || vb::Left(recs[i].PartNumber.str(), 5) != key) break;
      out.push_back(recs[i]);
    }
    return out;
  }
};

TEST_P(TantalumCatalogue, FilesAreThereInWholeRecords) {
  for (auto [name, length] : {std::pair<const char*, int>{"TSCV.Dat", 192},
                              {"Data1.Dat", 148},
                              {"TDim.Dat", 138},
                              {"EDim.Dat", 138},
                              {"FDDim.Dat", 156}}) {
    // Must come before file_size, which throws when the file does not exist.
    ASSERT_TRUE(Set().Has(name)) << name;
    auto size = std::filesystem::file_size(Set().PathOf(name));
    EXPECT_EQ(size % static_cast<unsigned>(length), 0u) << name;
    // Keeps record numbers within a signed 16-bit integer.
    EXPECT_LE(size / static_cast<unsigned>(length), 32767u) << name;
  }
  EXPECT_EQ(Set().Records<CaseDimRecord>("TDim.Dat").size(), 30u);
  EXPECT_EQ(Set().Records<CaseDimRecord>("EDim.Dat").size(), 30u);
  EXPECT_EQ(Set().Records<FDCaseDimRecord>("FDDim.Dat").size(), 30u);
}

TEST_P(TantalumCatalogue, DimensionRecordsRunInCaseButtonOrder) {
  // Buttons 0 to 25 are A to Z, and 26 to 29 are the digits 2 to 5.
  auto letter = [](int i) {
    return i < 26 ? std::string(1, static_cast<char>('A' + i))
                  : std::string(1, static_cast<char>('2' + i - 26));
  };
  const auto& t = Set().Records<CaseDimRecord>("TDim.Dat");
  const auto& e = Set().Records<CaseDimRecord>("EDim.Dat");
  const auto& fd = Set().Records<FDCaseDimRecord>("FDDim.Dat");
  for (int i = 0; i < 30; ++i) {
    auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(Trimmed(t[k].CaseLetter.str()), letter(i));
    EXPECT_EQ(Trimmed(e[k].CaseLetter.str()), letter(i));
    EXPECT_EQ(Trimmed(fd[k].CaseLetter.str()), letter(i));
  }
  EXPECT_EQ(Trimmed(t[3].CaseSize.str()), "7343-31");
  EXPECT_EQ(Trimmed(t[3].DimUnit.str()), "mm");
  EXPECT_EQ(Trimmed(e[0].DimUnit.str()), "mils");
}

// Rebuilds the case and voltage masks from the part records and compares them with the stored
// ones, so a choice without parts fails as well as a part without a choice.
TEST_P(TantalumCatalogue, SeriesPointAtTheirRunsAndOfferExactlyWhatHasRecords) {
  const auto& recs = Parts();
  ASSERT_FALSE(Series().empty());
  for (const auto& s : Series()) {
    std::string code = s.SeriesCode.str();
    SCOPED_TRACE(code);
    std::string table = Trimmed(s.DimTable.str());
    EXPECT_TRUE(table == "Tdim" || table == "Edim" || table == "Fddim");
    EXPECT_EQ(s.PosterFile.str(), code + "_Poster.JPG");
    ASSERT_GE(s.FirstRecord, 1);
    auto first = static_cast<std::size_t>(s.FirstRecord - 1);
    ASSERT_LT(first, recs.size());
    EXPECT_EQ(recs[first].StyleCode.str().substr(0, 4), code);
    // The record before must belong to another series, otherwise FirstRecord points into the
    // middle of the run and List would miss its start.
    if (first > 0) {
      EXPECT_NE(recs[first - 1].StyleCode.str().substr(0, 4), code);
    }
    vb::Long cases = 0;
    std::vector<vb::Long> volts(26, 0);
    std::size_t i = first;
    for (; i < recs.size() && recs[i].StyleCode.str().substr(0, 4) == code; ++i) {
      // The fifth character of the style code is the case: D gives 3, which sets bit 8 in the case
      // mask.
      int c = recs[i].StyleCode.str()[4] - 'A';
      ASSERT_GE(c, 0);
      ASSERT_LT(c, 26);
      cases |= 1 << c;
      // Looks for the button whose caption equals the rating exactly. The cast to float is needed
      // for 6.3, and j reaching 14 means that no button fits. A 16 V part in case D sets bit 8,
      // value 256, in volts[3].
      int j = 0;
      while (j < 14 && static_cast<float>(ButtonVolts(code, j)) != recs[i].RatedVolts) ++j;
      ASSERT_LT(j, 14) << recs[i].PartNumber.str() << " is rated at no voltage button";
      volts[static_cast<std::size_t>(c)] |= 1 << j;
    }
    // i still stands at the end of the run, so the same series code found from here on means its
    // records are split.
    for (; i < recs.size(); ++i) {
      EXPECT_NE(recs[i].StyleCode.str().substr(0, 4), code) << "split";
    }
    EXPECT_EQ(s.CaseMask, cases);
    // Covers cases without parts too: their rebuilt mask stayed 0, so the stored one must be 0.
    for (int c = 0; c < 26; ++c) {
      EXPECT_EQ(s.CaseVoltMask(c), volts[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < 26; ++c) {
      if (cases & (1 << c)) {
        EXPECT_NE(CaseOf(s, c).second, "0") << "case " << c << " has no size";
      }
    }
  }
}

TEST_P(TantalumCatalogue, PartsAreSortedForTheBatchWalk) {
  const auto& recs = Parts();
  for (std::size_t i = 1; i < recs.size(); ++i) {
    // Equal neighbours are allowed, as parts of one series and case share a style code. The
    // message counts records from 1.
    EXPECT_LE(recs[i - 1].StyleCode.str(), recs[i].StyleCode.str()) << "record " << i + 1;
  }
}

TEST_P(TantalumCatalogue, EveryOfferedChoiceListsAllItsParts) {
  for (const auto& s : Series()) {
    for (int c = 0; c < 26; ++c) {
      for (int j = 0; j < 14; ++j) {
        if (!(s.CaseVoltMask(c) & (1 << j))) continue;
        std::string key = s.SeriesCode.str() + CaseOf(s, c).first;
        auto list = List(s, c, j);
        std::size_t all = 0;
        // Counts over the whole file with the exact rating, independent of record order. List
        // stops at the end of a run and compares whole volts, so scattered parts, or 2 V and 2.5 V
        // parts in one case, make the two counts differ.
        for (const auto& r : Parts()) {
          if (r.StyleCode.str().rfind(key, 0) == 0 &&
              r.RatedVolts == static_cast<float>(ButtonVolts(s.SeriesCode.str(), j))) {
            ++all;
          }
        }
        EXPECT_FALSE(list.empty()) << key << " " << j;
        EXPECT_EQ(list.size(), all) << key << " " << j;
      }
    }
  }
}

TEST_P(TantalumCatalogue, PartNumbersDecodeToTheirOwnRecords) {
  std::set<std::string> seen;
  for (const auto& r : Parts()) {
    std::string pn = Trimmed(r.PartNumber.str());
    SCOPED_TRACE(pn);
    // insert reports false for a part number that was already there, so duplicates fail here.
    EXPECT_TRUE(seen.insert(pn).second);
    EXPECT_EQ(Trimmed(r.StyleCode.str()), vb::Left(pn, 5));
    EXPECT_TRUE(vb::Like(pn, "[JW][368]##[A-Z]###[KM]*"));
    // Characters 6 to 8 are the capacitance code; the range below keeps it at three digits without
    // a leading zero.
    EXPECT_EQ(vb::Val(vb::Mid(pn, 6, 3)), r.CapCodeNum);
    EXPECT_GE(r.CapCodeNum, 100);
    EXPECT_LE(r.CapCodeNum, 999);
    EXPECT_TRUE(KnownTolerance(ToleranceLetter(pn)));
    int button = -1;
    double volts = 0;
    ASSERT_TRUE(DecodeVolts(pn, button, volts));
    EXPECT_EQ(static_cast<float>(volts), r.RatedVolts);
    // Checks the other way round, from the button to its caption. "015" and "016" share button 8,
    // so a 15 V part passes only in a series whose button reads 15.
    EXPECT_EQ(static_cast<float>(ButtonVolts(vb::Left(pn, 4), button)), r.RatedVolts);
    EXPECT_EQ(Trimmed(r.AltText.str()), pn);
    EXPECT_GT(r.Power20C, 0);
    EXPECT_GT(r.MinEsr, 0);
    // No suffix marker: none of the list legends belongs to these parts.
    for (const char* marker : {"*[+]", "*[#]", "*(Pre)", "*[?]", "*L*H", "?###?###?12R*"}) {
      EXPECT_FALSE(vb::Like(pn, marker)) << marker;
    }
    EXPECT_EQ(DielectricFromPN(pn),
              vb::Like(pn, "J3##*") || vb::Like(pn, "W8[3-4]*") ? "Poly" : "MnO2");
  }
}

TEST_P(TantalumCatalogue, LadderMultipliersAreStoredReversed) {
  for (const auto& r : Parts()) {
    // The reversal also moves trailing blanks to the front, where LTrim removes them. A stored
    // "01,3,1" is read as stages 1, 3 and 10.
    std::string text = vb::LTrim(vb::StrReverse(r.RCMultText.str()));
    std::vector<double> stages;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t comma = text.find(',', start);
      std::string item =
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      stages.push_back(vb::Val(item));
      // The last item has no comma after it; without this break, start would wrap to 0 and the
      // text would be read again.
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    EXPECT_TRUE(r.RCStages == 3 || r.RCStages == 5 || r.RCStages == 9);
    ASSERT_EQ(stages.size(), static_cast<std::size_t>(r.RCStages)) << r.PartNumber.str();
    EXPECT_EQ(stages[0], 1.0);
    // Rising order in the reversed text shows the direction, together with the check that the last
    // stage exceeds the first.
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end()));
    EXPECT_GT(stages.back(), stages.front()) << "a palindrome would not show the order";
  }
}

// The recogniser of electrolytic part numbers: series, case, voltage button, then the first
// list entry that matches the capacitance pattern must be the part itself.
TEST_P(TantalumCatalogue, PartNumbersAreRecognisedAsTheirOwnRecords) {
  const auto& series = Series();
  for (const auto& r : Parts()) {
    std::string typed = Trimmed(r.PartNumber.str());
    SCOPED_TRACE(typed);
    std::string pn = typed;
    // W612 numbers get a fixed ending before the search: a short one has it appended, a longer one
    // is cut to 12 characters, or to 14 when it carries the 20 pattern, and then completed. typed
    // keeps the number as it was for the final comparison.
    if (vb::Like(pn, "W612*")) {
      pn = pn.size() > 12 ? (vb::Like(pn, "*[ABC][BCHK]6#20*") ? vb::Left(pn, 14) + "AH6x20"
                                                               : vb::Left(pn, 12) + "AH6x10")
                          : pn + "AH6x10";
    }
    auto s = std::find_if(series.begin(), series.end(), [&](const SeriesCaseVoltRecord& x) {
      return x.SeriesCode.str() == vb::Left(pn, 4);
    });
    ASSERT_NE(s, series.end());
    int c = pn[4] - 'A';
    ASSERT_TRUE(s->CaseMask & (1 << c));
    int button = -1;
    double volts = 0;
    ASSERT_TRUE(DecodeVolts(pn, button, volts));
    ASSERT_TRUE(s->CaseVoltMask(c) & (1 << button));
    std::string p = pn;
    // Two characters starting with A or Z after the voltage code become wildcards, so the ending
    // matches whatever its letters are.
    if (vb::Like(vb::Mid(p, 13, 2), "[AZ]?")) p = vb::Left(p, 12) + "??" + vb::Mid(p, 15);
    std::string pattern = "*" + vb::Left(p, 8) + "?" + vb::Mid(p, 10);
    if (vb::IsNumeric(vb::Right(pattern, 4))) pattern = pattern.substr(0, pattern.size() - 4);
    pattern += "*";
    auto list = List(*s, c, button);
    // The first match counts. If an earlier entry in the list differed just in its wildcard
    // characters, it would be found instead and the comparison below would fail.
    auto hit = std::find_if(list.begin(), list.end(), [&](const TantDataRecord& e) {
      return vb::Like(Trimmed(e.PartNumber.str()), pattern);
    });
    ASSERT_NE(hit, list.end());
    EXPECT_EQ(Trimmed(hit->PartNumber.str()), typed);
  }
}

TEST_P(TantalumCatalogue, SeriesTheWindowNamesAreThere) {
  std::set<std::string> codes;
  for (const auto& s : Series()) codes.insert(s.SeriesCode.str());
  EXPECT_TRUE(codes.count("W610"));  // the alias W616 shows W610's parts
  EXPECT_TRUE(codes.count("W612"));  // the alias follows W612 in the list
  EXPECT_FALSE(codes.count("W616"));
  // The full list of series is required of the program's own catalogue; another one needs W610 and
  // W612 and must not hold W616.
  if (GetParam() == "program") {
    for (const char* code :
         {"J358", "W655", "W675", "W635", "W610", "W614", "W612", "W611", "W617", "W613", "W619",
          "W615", "W878", "W838", "W830", "W831", "W839", "W848"}) {
      EXPECT_TRUE(codes.count(code)) << code;
    }
  }
}

CATALOGUE_TEST_SUITE(TantalumCatalogue);

}  // namespace
}  // namespace catalogue_test
