// The ceramic catalogue (CBV.Dat and the ceramic data files) read the way the ceramic window,
// the part-number recogniser and the batch walk read it.
#include <algorithm>
#include <map>
#include <set>

#include "data/catalogue_fixture.h"
#include "data/part_codes_fixture.h"

namespace catalogue_test {
namespace {

using lunor::CermDataRecord;
using lunor::StyleBodyVoltRecord;

// The index is the voltage button number and also the bit number in a style's voltage masks: 10 V
// is button 3 and bit value 8, 50 V is button 7 and bit value 128.
const double kCeVolt[21] = {2,   4,    6.3,  10,   16,   25,   35,   50,   100,  200,  250,
                            500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};
const char* const kDataFiles[] = {"Data0.Dat",  "Data2.Dat",  "Data3.Dat",  "Data4.Dat",
                                  "Data5.Dat",  "Data6.Dat",  "Data7.Dat",  "Data8.Dat",
                                  "Data9.Dat",  "Data10.Dat", "Data11.Dat", "Data12.Dat",
                                  "Data13.Dat", "Data14.Dat", "Data15.Dat", "Data16.Dat",
                                  "Data17.Dat", "Data21.Dat", "Data22.Dat"};

// The table holds doubles and the records hold floats. Without the cast 6.3 would never match,
// since its float and double forms differ. A voltage that has no button gives -1, which callers
// must rule out before they shift by it.
int VoltButton(float volts) {
  for (int j = 0; j < 21; ++j) {
    if (static_cast<float>(kCeVolt[j]) == volts) return j;
  }
  return -1;
}

// The data file of a style button and dielectric, "" when the style has none.
std::string FileFor(int styleIdx, const std::string& caption, int body) {
  static const char* const chips[] = {"C0201", "C0402", "C0603", "C0805", "C1206", "C1632",
                                      "C1210", "C1812", "C1825", "C2220", "C2225", "IDC06",
                                      "IDC05", "IDC03", "CA052", "CA064"};
  // The dielectric number picks the file by its place in the list, so the order of each list below
  // matters. A number past the end gives "": body 2 of a two-file group has no file.
  auto pick = [&](std::vector<std::string> files) {
    return body < static_cast<int>(files.size()) ? files[static_cast<std::size_t>(body)] : "";
  };
  // The button number is tested before the caption, so a style from 30 up never reaches the
  // caption tests, even where its caption also begins with a chip size.
  if (styleIdx >= 30 && styleIdx <= 45) return pick({"Data13.Dat", "Data14.Dat"});
  // The same file comes back for each dielectric number here. RecordsOf therefore has to narrow it
  // to dielectric 1 itself.
  if (styleIdx >= 46 && styleIdx <= 48) return "Data17.Dat";
  if (styleIdx >= 49) return pick({"Data21.Dat", "Data22.Dat"});
  if (std::find(std::begin(chips), std::end(chips), caption) != std::end(chips)) {
    return pick({"Data2.Dat", "Data3.Dat", "Data4.Dat", "Data5.Dat", "Data0.Dat", "Data15.Dat",
                 "Data16.Dat"});
  }
  if (caption.rfind("CDR0", 0) == 0) return pick({"Data6.Dat", "Data7.Dat"});
  if (caption == "CDR31" || caption == "CDR32" || caption == "CDR33" || caption == "CDR34" ||
      caption == "CDR35") {
    return pick({"Data8.Dat", "Data9.Dat"});
  }
  for (const char* q : {"Q9x_10", "Q9x_20", "Q9x_30", "Q9x_40", "Q9x_50", "Q9x_60"}) {
    if (caption == q) return pick({"Data10.Dat", "Data11.Dat", "Data12.Dat"});
  }
  return "";
}

// The voltage-code labels of a style button's group, one character per voltage button.
std::string VoltLabels(int styleIdx) {
  // A character's place is its voltage button: button 7 (50 V) reads "5" and button 8 (100 V)
  // reads "1". The string ends at the last button the group labels, so a button number must lie
  // within it.
  if (styleIdx <= 10) return "?798436512A";
  if (styleIdx <= 12) return "?798436512";
  if (styleIdx <= 23) return "?798436BA2";  // the window labels 50 V "B" and 100 V "A" here
  if (styleIdx <= 29) return "?798436512AC";
  if (styleIdx <= 45) return "?798436512ACDFGZHYJMN";
  if (styleIdx <= 48) return "?798436512A";
  return "?798436512ACDFGZHYJMN";
}

// List replays the window's scan, with its start and stop rules, while RecordsOf simply collects a
// style's records by key. The tests hold the two against each other and against the masks in
// CBV.Dat, so keep them independent: sharing code between them would hide a mistake in either.
class CeramicCatalogue : public OverCatalogues {
protected:
  const std::vector<StyleBodyVoltRecord>& Styles() const {
    return Set().Records<StyleBodyVoltRecord>("CBV.Dat");
  }
  const std::vector<CermDataRecord>& File(const std::string& name) const {
    return Set().Records<CermDataRecord>(name);
  }
  std::string Caption(int styleIdx) const {
    return Trimmed(Styles()[static_cast<std::size_t>(styleIdx)].StyleCode.str());
  }

  // The capacitance list of a style, dielectric and rated voltage, as the list refill builds
  // it right after a style click (the slot's part text is the style code).
  std::vector<CermDataRecord> List(int styleIdx, int body, float ratedV) const {
    const std::string pn = Caption(styleIdx);
    const std::string file = FileFor(styleIdx, pn, body);
    std::vector<CermDataRecord> out;
    if (file.empty()) return out;
    const auto& recs = File(file);
    // The order of these tests decides the branch: CDR and Q9 styles are known by caption,
    // leadframe styles only by their file. The branch then sets how keys are matched and which
    // voltages are let in.
    enum {
      Cdr,
      Stacked,
      Leadframe,
      General
    } branch = pn.rfind("CDR", 0) == 0 ? Cdr
               : vb::Like(pn, "Q9*")   ? Stacked
               : file == "Data17.Dat"  ? Leadframe
                                       : General;
    auto key = [&](const CermDataRecord& r) {
      switch (branch) {
        case Cdr:
          return Trimmed(r.PNKey.str()) == pn;
        case Stacked:
          return vb::Like(r.PNKey.str(), pn.substr(0, 2) + "??" + vb::Mid(pn, 5, 2) + "*");
        case Leadframe:
          return vb::Like(r.PartType.str(), "C####C###??" + vb::Mid(pn, 12, 3) + "*");
        default:
          return Trimmed(r.PNKey.str()) == vb::Left(pn, 5);
      }
    };
    // This picks the record where the listing begins. Low-numbered general styles may begin at a
    // higher rating than the one asked for; the other branches need an exact match first.
    auto scanStops = [&](float v) {
      if (branch == General && styleIdx < 26) return v >= ratedV;
      return v == ratedV;
    };
    // CDR and stacked styles let in lower ratings too, but only from the starting record on. With
    // 50, 50, 100 V under one key, asking for 100 V starts at the third record and lists it alone.
    // A 50 V record after it would be listed as well, so these files must run upwards in voltage
    // within a key.
    auto added = [&](float v) {
      if (branch == Cdr || branch == Stacked) return v <= ratedV;
      if (branch == General && styleIdx < 30) return v >= ratedV;
      return v == ratedV;
    };
    std::size_t i = 0;
    while (i < recs.size() && !(key(recs[i]) && scanStops(recs[i].RatedVolts))) ++i;
    // The listing ends at the first record of another key. Parts of a key stored further down
    // would be lost, which is why keys must stay together in a file. When no start was found, i is
    // already at the end and the list stays empty.
    for (; i < recs.size() && key(recs[i]); ++i) {
      if (added(recs[i].RatedVolts)) out.push_back(recs[i]);
    }
    return out;
  }

  // Every record that belongs to a style and dielectric.
  std::vector<CermDataRecord> RecordsOf(int styleIdx, int body) const {
    const std::string caption = Caption(styleIdx);
    std::string file = FileFor(styleIdx, caption, body);
    std::vector<CermDataRecord> out;
    if (file.empty()) return out;
    // CDR keys are compared with the whole caption, others with its first five characters, so a
    // longer caption still finds its records.
    std::string key = caption.rfind("CDR", 0) == 0 ? caption : vb::Left(caption, 5);
    for (const auto& r : File(file)) {
      bool mine = vb::Like(caption, "Q9*")
                      ? vb::Like(r.PNKey.str(), "Q9??" + vb::Mid(caption, 5, 2) + "*")
                      : Trimmed(r.PNKey.str()) == key;
      // FileFor names Data17.Dat for each dielectric number. Without this condition the leadframe
      // styles would seem to have parts in all seven dielectrics, and the mask test would fail.
      if (mine && (file != "Data17.Dat" || body == 1)) out.push_back(r);
    }
    return out;
  }
};

TEST_P(CeramicCatalogue, EveryFileIsThereInWholeRecords) {
  ASSERT_TRUE(Set().Has("CBV.Dat"));
  // A remainder would mean a record cut short or of the wrong length. The ASSERT before it is
  // needed because file_size throws when the file is missing.
  EXPECT_EQ(std::filesystem::file_size(Set().PathOf("CBV.Dat")) % 118, 0u);
  for (const char* f : kDataFiles) {
    ASSERT_TRUE(Set().Has(f)) << f;
    auto size = std::filesystem::file_size(Set().PathOf(f));
    EXPECT_EQ(size % 117, 0u) << f;
    // The record count must fit a signed 16-bit integer, whose largest value is 32767.
    EXPECT_LE(size / 117, 32767u) << f;
  }
}

TEST_P(CeramicCatalogue, StyleTableFillsTheButtonsGroupByGroup) {
  const auto& styles = Styles();
  ASSERT_GE(styles.size(), 61u);
  ASSERT_LE(styles.size(), 64u);
  std::set<std::string> captions;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    std::string c = Caption(static_cast<int>(i));
    EXPECT_TRUE(captions.insert(c).second) << c;
    EXPECT_FALSE(Trimmed(styles[i].StyleDesc.str()).empty()) << c;
    // These index limits are the same group limits that VoltLabels and FileFor rely on. Buttons 24
    // to 29 must read Q9x_10 to Q9x_60 exactly, as (i - 23) followed by a 0; a style inserted in
    // the middle would shift the later groups.
    std::string pattern = i <= 10   ? "C####"
                          : i <= 12 ? "CA###"
                          : i <= 23 ? "CDR##"
                          : i <= 29 ? "Q9x_" + std::to_string(i - 23) + "0"
                                    : "C####*";
    EXPECT_TRUE(vb::Like(c, pattern)) << c;
  }
}

TEST_P(CeramicCatalogue, MasksOfferExactlyWhatHasRecords) {
  const auto& styles = Styles();
  for (std::size_t s = 0; s < styles.size(); ++s) {
    vb::Integer bodies = 0;
    for (int body = 0; body < 7; ++body) {
      vb::Long volts = 0;
      for (const auto& r : RecordsOf(static_cast<int>(s), body)) {
        int j = VoltButton(r.RatedVolts);
        // This must stop the test before the shift below, because shifting by -1 is undefined.
        ASSERT_GE(j, 0) << r.PartType.str();
        volts |= 1 << j;
      }
      if (volts) bodies = static_cast<vb::Integer>(bodies | (1 << body));
      // Equality checks both directions: a voltage offered without parts fails, and so do parts
      // whose voltage isn't offered. Records at 10 V and 50 V need the mask 8 + 128 = 136.
      EXPECT_EQ(styles[s].VoltMaskByBody(body), volts)
          << Caption(static_cast<int>(s)) << " " << body;
    }
    EXPECT_EQ(styles[s].BodyMask, bodies) << Caption(static_cast<int>(s));
  }
}

TEST_P(CeramicCatalogue, EveryOfferedChoiceListsItsParts) {
  const auto& styles = Styles();
  for (std::size_t s = 0; s < styles.size(); ++s) {
    int idx = static_cast<int>(s);
    for (int body = 0; body < 7; ++body) {
      for (int j = 0; j < 21; ++j) {
        if (!(styles[s].VoltMaskByBody(body) & (1 << j))) continue;
        float v = static_cast<float>(kCeVolt[j]);
        std::vector<CermDataRecord> expected;
        // General styles below 30 also list parts rated above the chosen voltage: at 16 V a 25 V
        // part is listed too. CDR and stacked styles are expected to list the exact voltage only,
        // although List would accept lower ones, so this also proves the voltage order inside
        // their keys.
        bool atOrAbove =
            idx < 30 && !vb::Like(Caption(idx), "CDR*") && !vb::Like(Caption(idx), "Q9*");
        // A leadframe style lists the parts of every leadframe size rated at that voltage.
        bool leadframe = FileFor(idx, Caption(idx), body) == "Data17.Dat";
        for (const auto& r : leadframe ? File("Data17.Dat") : RecordsOf(idx, body)) {
          if (atOrAbove ? r.RatedVolts >= v : r.RatedVolts == v) {
            expected.push_back(r);
          }
        }
        auto listed = List(idx, body, v);
        ASSERT_FALSE(listed.empty()) << Caption(idx) << " " << body << " " << v;
        // Sizes must agree before the loop indexes both lists. The loop then compares position by
        // position, so the order of the file has to be kept as well.
        ASSERT_EQ(listed.size(), expected.size()) << Caption(idx) << " " << body << " " << v;
        for (std::size_t k = 0; k < listed.size(); ++k) {
          EXPECT_EQ(listed[k].PartType, expected[k].PartType);
        }
      }
    }
  }
}

TEST_P(CeramicCatalogue, FirstUseSelectionListsParts) {
  // Style button 1, dielectric 0, voltage button 3, each moved to the first offered one when
  // the style does not offer it.
  const auto& style = Styles()[1];
  // The loop looks for the lowest dielectric bit that is set and gives up at 6, the highest
  // dielectric number.
  int body = 0;
  while (body < 6 && !(style.BodyMask & (1 << body))) ++body;
  int volt = 3;
  if (!(style.VoltMaskByBody(body) & (1 << volt))) {
    volt = 0;
    while (volt < 20 && !(style.VoltMaskByBody(body) & (1 << volt))) ++volt;
  }
  // These two lines demand that no move was needed: button 1 must itself offer dielectric 0 at 10
  // V, in the fixture set too.
  EXPECT_EQ(body, 0);
  EXPECT_EQ(volt, 3);
  EXPECT_FALSE(List(1, body, static_cast<float>(kCeVolt[volt])).empty());
}

TEST_P(CeramicCatalogue, FilesRunInStyleOrderWithEachKeyTogether) {
  for (const char* f : kDataFiles) {
    const auto& recs = File(f);
    std::set<std::string> done;
    for (std::size_t i = 0; i < recs.size(); ++i) {
      std::string key = recs[i].PNKey.str();
      if (i > 0) {
        std::string prev = recs[i - 1].PNKey.str();
        EXPECT_LE(prev.substr(0, 5), key.substr(0, 5)) << f << " record " << i + 1;
        if (prev != key) {
          // A key enters the set when its run ends. In the order A, B, A, B the second end of A
          // fails the insert. List depends on this grouping, as it stops at the first foreign key.
          EXPECT_TRUE(done.insert(prev).second) << f << " key " << prev << " split";
        }
      }
    }
  }
}

TEST_P(CeramicCatalogue, PartNumbersDecodeToTheirOwnRecords) {
  // The set spans the files, so a part number may not appear in two files either.
  std::set<std::string> seen;
  for (const char* f : kDataFiles) {
    std::string file = f;
    for (const auto& r : File(file)) {
      std::string pn = Trimmed(r.PartType.str());
      SCOPED_TRACE(file + " " + pn);
      EXPECT_TRUE(seen.insert(pn).second) << "listed twice";
      std::string key = Trimmed(r.PNKey.str());
      EXPECT_EQ(pn.rfind(key, 0), 0u) << "does not begin with its key";
      EXPECT_NE(r.CapCodeNum, 0);
      EXPECT_GE(r.ChipCount, 1);
      EXPECT_LE(r.ChipCount, 6);
      int j = VoltButton(r.RatedVolts);
      ASSERT_GE(j, 0) << "rated voltage is no voltage button";
      // The data file tells the dielectric: its index in the file table of the style group.
      bool stacked = vb::Like(pn, "Q9*");
      bool mil = vb::Like(pn, "CDR*");
      // Stacked part numbers carry their capacitance code one place later than the rest. In
      // C0805C104K5RAC the code 104 stands at 7 to 9, the tolerance K at 10 and the voltage code 5
      // at 11.
      std::string code = stacked ? vb::Mid(pn, 8, 3) : vb::Mid(pn, 7, 3);
      EXPECT_EQ(vb::Val(code), r.CapCodeNum);
      EXPECT_GT(CapCodeToValue(std::to_string(r.CapCodeNum), true), 0);
      EXPECT_TRUE(KnownTolerance(stacked ? vb::Mid(pn, 11, 1) : vb::Mid(pn, 10, 1)));
      if (stacked) {
        EXPECT_EQ(ToleranceLetter(pn), vb::Mid(pn, 11, 1));
        EXPECT_EQ(vb::Mid(pn, 4, 1), "N");  // leadframe
        // The two digits give ten times the number of chips: 20 means two chips. With at most 6
        // chips this ends at 60, the last stacked caption.
        EXPECT_EQ(vb::Val(vb::Mid(pn, 5, 2)), 10 * r.ChipCount);
        // Any button of the stacked group stands for the label: 26 lies within 24 to 29. A 500 V
        // part has j = 11 and must carry "C".
        EXPECT_EQ(VoltLabels(26).substr(static_cast<std::size_t>(j), 1), vb::Mid(pn, 7, 1));
        std::string letter = vb::Mid(pn, 3, 1);
        std::string expect = file == "Data10.Dat" ? "C" : file == "Data11.Dat" ? "R" : "V";
        EXPECT_EQ(letter, expect);
      } else if (mil) {
        // In the CDR group 50 V must read "B" and 100 V "A", so the general voltage codes don't
        // apply to these parts.
        EXPECT_EQ(VoltLabels(13).substr(static_cast<std::size_t>(j), 1), vb::Mid(pn, 11, 1));
        bool c0g = file == "Data6.Dat" || file == "Data8.Dat";
        EXPECT_EQ(vb::Mid(pn, 12, 1), c0g ? "P" : "X");
      } else {
        EXPECT_EQ(ToleranceLetter(pn), vb::Mid(pn, 10, 1));
        int index = 0;
        EXPECT_EQ(static_cast<float>(VoltageFromCode(vb::Mid(pn, 11, 1), index)), r.RatedVolts);
        // VoltageFromCode also hands back the button number through its second argument. It must
        // agree with kCeVolt: code 5 has to give both 50 V and button 7.
        EXPECT_EQ(index, j);
        static const std::map<std::string, std::string> dielOfFile{
            {"Data0.Dat", "X5R"},  {"Data2.Dat", "C0G"},  {"Data3.Dat", "X7R"},
            {"Data4.Dat", "Y5V"},  {"Data5.Dat", "Z5U"},  {"Data13.Dat", "C0G"},
            {"Data14.Dat", "X7R"}, {"Data15.Dat", "X8L"}, {"Data16.Dat", "X8R"},
            {"Data17.Dat", "X7R"}, {"Data21.Dat", "C0G"}, {"Data22.Dat", "X7R"}};
        // The map leaves out Data6 to Data12, whose parts take the stacked or CDR branch above. A
        // new general data file needs an entry, because at() throws for a missing name.
        EXPECT_EQ(DielectricFromPN(pn), dielOfFile.at(file));
        if (file == "Data17.Dat") {
          EXPECT_TRUE(vb::Like(pn, "C####C###??R[12]C*"));
          EXPECT_EQ(vb::Mid(pn, 13, 1), std::to_string(r.ChipCount));
        }
        // Only the high-temperature styles (buttons 49..56) mark their parts with "H" at 6,
        // which raises the part's maximum temperature to 200 degC.
        bool highTemp = false;
        if (file == "Data21.Dat" || file == "Data22.Dat") {
          for (std::size_t s = 49; s < Styles().size(); ++s) {
            // The first style from 49 on whose caption begins with the part's key decides. Styles
            // after 56 share the same two files, so the file name alone can't tell whether the
            // mark belongs there.
            if (Caption(static_cast<int>(s)).rfind(key, 0) == 0) {
              highTemp = s <= 56;
              break;
            }
          }
        }
        // The comparison works both ways: a high-temperature part without the mark fails, and so
        // does any other part that has it.
        EXPECT_EQ(vb::Like(pn, "C?###H*"), highTemp);
      }
      // No list marker at the end of a part number.
      for (const char* marker :
           {"*[+]", "*[#]", "*(Pre)", "*[?]", "C*LR", "C*RL?", "C*RL", "*#T"}) {
        EXPECT_FALSE(vb::Like(pn, marker)) << marker;
      }
    }
  }
}

TEST_P(CeramicCatalogue, LeadframeValuesAreUniqueAtEachVoltage) {
  // The leadframe styles list every Data17 part of the chosen voltage together.
  std::set<std::pair<int, float>> seen;
  for (const auto& r : File("Data17.Dat")) {
    // Size plays no part in the pair. Two sizes with the same value and voltage would share one
    // list, and a search by capacitance code would stop at whichever comes first.
    EXPECT_TRUE(seen.insert({r.CapCodeNum, r.RatedVolts}).second) << r.PartType.str();
  }
}

// The recogniser of typed and command-line ceramic part numbers, as a batch run drives it:
// dielectric letter, voltage code and style decide the list, the capacitance code the entry.
TEST_P(CeramicCatalogue, PartNumbersAreRecognisedAsTheirOwnRecords) {
  const auto& styles = Styles();
  int checked = 0;
  for (const char* f : kDataFiles) {
    std::string file = f;
    // Military and stacked part numbers fall outside what the recogniser reads (their codes
    // sit where it does not look).
    if (file == "Data6.Dat" || file == "Data7.Dat" || file == "Data8.Dat" || file == "Data9.Dat" ||
        file == "Data10.Dat" || file == "Data11.Dat" || file == "Data12.Dat") {
      continue;
    }
    for (const auto& r : File(file)) {
      std::string pn = Trimmed(r.PartType.str());
      SCOPED_TRACE(pn);
      // Letters stand in pairs, so the halved position gives the dielectric number: R is at 5, and
      // 5 / 2 - 1 = 1; G is at 3, which gives 0. A letter that isn't found gives 0 / 2 - 1 = -1
      // and fails the next line.
      int body = static_cast<int>(vb::InStr(" BGXRYVUZP N H A", vb::Mid(pn, 12, 1))) / 2 - 1;
      ASSERT_GE(body, 0);
      int voltIdx = 0;
      VoltageFromCode(vb::Mid(pn, 11, 1), voltIdx);
      // Captions in different groups may begin with the same five characters, so the search starts
      // at the group the part belongs to. A voltage index above 9, meaning 250 V or more, skips
      // the low-numbered chip styles; from 26 the first captions that can match a C part begin at
      // 30.
      std::size_t start = vb::Mid(pn, 6, 1) == "H"             ? 49
                          : vb::Like(pn, "C####C###??R[12]C*") ? 46
                          : voltIdx > 9                        ? 26
                                                               : 0;
      std::size_t s = start;
      while (s < styles.size() && Caption(static_cast<int>(s)).rfind(vb::Left(pn, 5), 0) != 0) ++s;
      ASSERT_LT(s, styles.size()) << "no style button";
      ASSERT_TRUE(styles[s].BodyMask & (1 << body)) << "dielectric not offered";
      ASSERT_TRUE(styles[s].VoltMaskByBody(body) & (1 << voltIdx)) << "voltage not offered";
      float ratedV = static_cast<float>(kCeVolt[voltIdx]);
      auto list = List(static_cast<int>(s), body, ratedV);
      int code = static_cast<int>(vb::Val(vb::Mid(pn, 7, 3)));
      std::size_t i = 0;
      while (i < list.size() && list[i].CapCodeNum != code) ++i;
      ASSERT_LT(i, list.size()) << "capacitance code not in the list";
      // A list for a low-numbered style also holds higher ratings, so the first entry with the
      // code may have the wrong voltage. Later neighbours with the same code then take its place,
      // and the last one wins: with 50, 25 and 16 V in a row, followed by another value, asking
      // for 16 V ends on the 16 V entry.
      if (list[i].RatedVolts != ratedV) {
        for (std::size_t k = i + 1; k + 1 < list.size() && list[k].CapCodeNum == code; ++k) {
          if (list[k].RatedVolts >= ratedV) i = k;
        }
      }
      // The whole part number is compared, so landing on a part with the right value but another
      // tolerance or voltage still fails.
      EXPECT_EQ(Trimmed(list[i].PartType.str()), pn);
      ++checked;
    }
  }
  // Without this count the test would pass on empty files, where the loops never run.
  EXPECT_GT(checked, 0);
}

// This makes each TEST_P above run twice, once on the program's catalogue and once on the fixture
// set, so an expectation must hold for the small set too.
CATALOGUE_TEST_SUITE(CeramicCatalogue);

}  // namespace
}  // namespace catalogue_test
