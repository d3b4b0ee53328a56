// The film window: its first fill from the series table, the type, size and voltage chain over
// the shipped catalogue, the availability rules, the captions that follow the type, and the keys.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ContextIDs.h"
#include "core/frmMIDI.h"
#include "film_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

using vb::Integer;
using vb::Long;

// VB colours keep red in the lowest byte, so this is pure red, not blue.
constexpr Long kRed = 0x0000FF;

// Bit n of an availability mask stands for button n. The mask 80, which is 1 << 4 | 1 << 6, offers
// buttons 4 and 6 and no other.
bool Offered(Long mask, Integer bit) { return (mask & (Long{1} << bit)) != 0; }

// Gives the button the window should fall back to: 4 for the mask 80. Bit 31, the sign, is left
// out, and a mask with no bit set gives -1, which is not a valid button index.
Integer Lowest(Long mask) {
  for (Integer bit = 0; bit <= 30; ++bit) {
    if (Offered(mask, bit)) return bit;
  }
  return -1;
}

class FilmWindowTest : public FilmTest {
protected:
  // The shipped records of a type, size and voltage, as the list should show them.
  std::vector<std::string> Expected(Integer type, Integer size, Integer volt) {
    // Collects every match in the file, while the window lists only the first unbroken run. The
    // two agree as long as the shipped files keep the parts of one type, size and voltage
    // together. Sizes are compared as plain text, so a record holding a size pattern would not be
    // counted here.
    std::vector<std::string> out;
    // Three characters, because the button may show more than the record's style code: UEK718 has
    // to become UEK.
    const std::string code = vb::Trim(frmFilm().ckTyp(type).Caption()).substr(0, 3);
    for (const FilmDataRecord& r : ReadRecords<FilmDataRecord>(FilmFileOf(type))) {
      if (vb::Trim(r.StyleCode.str()) == code &&
          vb::Trim(r.SizeCode.str()) == SizeKeyOf(type, size) &&
          r.RatedVolts == VoltsOf(type, volt)) {
        // Kept with its padding, since the list box shows the stored text untrimmed.
        out.push_back(r.Description.str());
      }
    }
    return out;
  }

  // A small series table, with one part in its type's data file for every size and voltage it
  // offers (sizes: size button and its voltage buttons).
  void WriteSmallCatalogue(
      const std::vector<std::pair<Integer, std::vector<std::pair<int, Long>>>>& types) {
    // The position is the type index, so this order must agree with the constants such as kZEX and
    // with the records of the series table.
    static const char* const kCodes[] = {"ZEX", "ZEJ", "ZIX", "YEX", "UEX", "UEJ", "UIX",
                                         "UEK", "YBX", "YBR", "YBZ", "QBT", "QBN"};
    std::vector<FilmSeriesVoltRecord> series(13, SeriesRecord("", {}));
    // Types not asked for still get a record without sizes. That leaves their buttons visible but
    // disabled; with no record at all they would be hidden.
    for (Integer t = 0; t < 13; ++t) series[t] = SeriesRecord(kCodes[t], {});
    std::map<std::string, std::vector<FilmDataRecord>> files;
    for (const auto& [type, sizes] : types) {
      series[type] = SeriesRecord(kCodes[type], sizes);
      for (const auto& [size, volts] : sizes) {
        for (Integer v = 0; v <= 11; ++v) {
          if (!Offered(volts, v)) continue;
          // Builds the part number from the same key and voltage as the record. For ZEX, size 1
          // and voltage bit 6 it gives ZEX7.3_102J100.
          const std::string pn = std::string(kCodes[type]) + SizeKeyOf(type, size) + "_102J" +
                                 vb::CStr(VoltsOf(type, v));
          // Records are grouped by file, not by type, because types can share one: ZEX and ZEJ
          // parts both go into DataA.Dat.
          files[FilmFileOf(type)].push_back(FilmRecord(SizeKeyOf(type, size), kCodes[type], 102,
                                                       1000, VoltsOf(type, v), "1nF - " + pn));
        }
      }
    }
    WriteRecords("FSV2.Dat", series);
    // The other catalogue files are rewritten too, so that the shipped parts do not mix with the
    // small table. For a file without parts, files[name] creates an empty vector, and an empty set
    // of records is written.
    for (const char* name : kFilmCatalogue) {
      if (std::string(name) != "FSV2.Dat") WriteRecords(name, files[name]);
    }
  }

  // The list entries without their padding.
  static std::vector<std::string> Trimmed(const vb::ListBox& list) {
    std::vector<std::string> out;
    for (const std::string& e : Entries(list)) out.push_back(vb::Trim(e));
    return out;
  }

  // Takes what follows the first hyphen: "1nF - ZEX5.7_102J50" gives ZEX5.7_102J50. Without a
  // hyphen, find returns npos, adding 1 wraps to 0, and the whole text is kept.
  static std::string PartOf(const std::string& description) {
    return vb::Trim(description.substr(description.find('-') + 1));
  }
};

TEST_F(FilmWindowTest, FirstFilmPressFillsTheWindowFromTheSeriesTable) {
  WritePictures({"ZEX.JPG", "Boxed SMD.JPG"});
  frmFilmForm& w = OpenFilm();

  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(frmCapType().Visible());
  EXPECT_TRUE(FilmLoaded);
  EXPECT_FALSE(Loading);
  EXPECT_EQ(HelpID, 10230);
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Film");

  const std::vector<FilmSeriesVoltRecord> series = ReadRecords<FilmSeriesVoltRecord>("FSV2.Dat");
  ASSERT_EQ(series.size(), 13u);
  for (Integer i = 0; i < 13; ++i) {
    const std::string code = vb::Trim(series[i].SeriesCode.str());
    EXPECT_EQ(w.ckTyp(i).Caption(), code == "UEK" ? "UEK718" : code) << i;
    EXPECT_TRUE(w.ckTyp(i).Visible()) << i;
    // Entry 15 of AvailMask is the mask of sizes; entries 0 to 7 hold the voltages of each size.
    // The test is for more than 0, so a negative mask offers nothing.
    EXPECT_EQ(w.ckTyp(i).Enabled(), series[i].AvailMask(15) > 0) << i;
  }

  // The first offered type, its lowest size and that size's lowest voltage.
  ASSERT_EQ(FilmTypeIdx, kZEX);
  // The expected start follows the chain of masks: the lowest size comes first, and only that
  // size's own entry tells the lowest voltage.
  const Integer size = Lowest(series[kZEX].AvailMask(15));
  const Integer volt = Lowest(series[kZEX].AvailMask(size));
  EXPECT_EQ(FilmSizeIdx, size);
  EXPECT_EQ(FilmVoltIdx, volt);
  EXPECT_TRUE(w.ckTyp(kZEX).Value());
  EXPECT_TRUE(w.ckSize(size).Value());
  EXPECT_TRUE(w.ckVdc(volt).Value());
  for (Integer k = 0; k <= 7; ++k) {
    EXPECT_EQ(w.ckSize(k).Enabled(), Offered(series[kZEX].AvailMask(15), k)) << k;
  }
  for (Integer j = 0; j <= 11; ++j) {
    EXPECT_EQ(w.ckVdc(j).Enabled(), Offered(series[kZEX].AvailMask(size), j)) << j;
  }
  // Until a part is picked, slot 1 holds just the style code in place of a part number.
  EXPECT_EQ(PN(1), "ZEX");
  EXPECT_EQ(RatedV(1), VoltsOf(kZEX, volt));

  std::vector<std::string> expected = Expected(kZEX, size, volt);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Entries(w.lstCaps), expected);
  // FilmList starts at 1, so its upper bound equals the number of entries.
  EXPECT_EQ(FilmList.UBound(), static_cast<long>(expected.size()));

  // Before any type change the voltage frame keeps its design caption.
  EXPECT_EQ(w.fmeVolt.Caption(), " VDC ");
  EXPECT_EQ(w.ckVdc(9).Caption(), "400");
  EXPECT_FALSE(w.lblVtCode(2).Visible());
  EXPECT_EQ(PictureName(w.imgPhoto), "ZEX.JPG");
  EXPECT_EQ(PictureName(w.imgCase), "Boxed SMD.JPG");
  EXPECT_EQ(vb::Left(w.txtCase(0).Text(), 9), "Size Code");
  EXPECT_EQ(FilmTempTbl(0, 0), 30) << "the film temperature-rise table is filled";
}

TEST_F(FilmWindowTest, EveryTypeSizeAndVoltageTheTableOffersListsItsRecords) {
  frmFilmForm& w = OpenFilm();
  const std::vector<FilmSeriesVoltRecord> series = ReadRecords<FilmSeriesVoltRecord>("FSV2.Dat");
  // Indexed by type, in the order of the series table.
  static const char* const kDiel[] = {"PEN", "PEN", "PEN", "PET", "PPS", "PPS", "PPS",
                                      "Paper", "PET", "PET", "PET", "PPS", "PEN"};
  int combinations = 0;
  for (Integer type = 0; type < 13; ++type) {
    if (!w.ckTyp(type).Enabled()) continue;
    // The first pass clicks ZEX, which is already chosen and so changes nothing; the checks below
    // must hold for that case as well.
    w.ckTyp(type).UserClick();
    ASSERT_EQ(FilmTypeIdx, type);
    EXPECT_EQ(PN(1), vb::Left(w.ckTyp(type).Caption(), 3));
    const Long sizes = series[type].AvailMask(15);
    for (Integer k = 0; k <= 7; ++k) {
      EXPECT_EQ(w.ckSize(k).Enabled(), Offered(sizes, k)) << type << "/" << k;
    }
    for (Integer size = 0; size <= 7; ++size) {
      if (!Offered(sizes, size)) continue;
      // A size click can also move the voltage, so the buttons are compared with this size's mask
      // before any voltage is clicked.
      w.ckSize(size).UserClick();
      ASSERT_EQ(FilmSizeIdx, size);
      const Long volts = series[type].AvailMask(size);
      for (Integer j = 0; j <= 11; ++j) {
        EXPECT_EQ(w.ckVdc(j).Enabled(), Offered(volts, j)) << type << "/" << size << "/" << j;
      }
      for (Integer volt = 0; volt <= 11; ++volt) {
        if (!Offered(volts, volt)) continue;
        SCOPED_TRACE(w.ckTyp(type).Caption() + " " + w.ckSize(size).Caption() + " " +
                     w.ckVdc(volt).Caption());
        w.ckVdc(volt).UserClick();
        ++combinations;
        EXPECT_EQ(FilmVoltIdx, volt);
        EXPECT_EQ(RatedV(1), VoltsOf(type, volt));
        EXPECT_EQ(FilePath, FilmFileOf(type));
        EXPECT_EQ(Diel(1), kDiel[type]);
        const std::vector<std::string> expected = Expected(type, size, volt);
        EXPECT_FALSE(expected.empty()) << "every offered voltage has parts";
        EXPECT_EQ(Entries(w.lstCaps), expected);
        EXPECT_EQ(FilmList.UBound(), static_cast<long>(expected.size()));
        if (!expected.empty()) {
          EXPECT_EQ(FilmList(1).Description.str(), expected.front());
        }
      }
    }
  }
  // Guards against a pass without content: if the masks offered nothing, the loops above would
  // skip their checks and still succeed.
  EXPECT_GT(combinations, 40);
}

// The size is settled before the voltage, because each size has its own voltage mask. A choice the
// new type also offers is kept; otherwise the lowest offered button takes over.
TEST_F(FilmWindowTest, TypeChangeKeepsWhatTheNewTypeOffersAndMovesTheRest) {
  // ZEX: 5.7 mm at 50 V, 7.3 mm at 50 and 100 V. ZEJ: 7.3 mm at 50 and 100 V.
  // YEX: 10.2 mm at 50 V, 12.7 mm at 100 and 250 V.
  WriteSmallCatalogue({{kZEX, {{0, 1 << 4}, {1, 1 << 4 | 1 << 6}}},
                       {kZEJ, {{1, 1 << 4 | 1 << 6}}},
                       {kYEX, {{2, 1 << 4}, {3, 1 << 6 | 1 << 8}}}});
  frmFilmForm& w = OpenFilm();
  EXPECT_FALSE(w.ckTyp(kZIX).Enabled());
  ChooseFilm(kZEX, 1, 6);
  ASSERT_EQ(Trimmed(w.lstCaps), std::vector<std::string>{"1nF - ZEX7.3_102J100"});

  // ZEJ offers size 1 with buttons 4 and 6, so 7.3 mm and 100 V both stay. Falling back to the
  // lowest voltage here would give 50 V.
  w.ckTyp(kZEJ).UserClick();
  EXPECT_EQ(FilmSizeIdx, 1);
  EXPECT_EQ(FilmVoltIdx, 6);
  EXPECT_TRUE(w.ckSize(1).Value());
  EXPECT_TRUE(w.ckVdc(6).Value());
  EXPECT_FALSE(w.ckSize(0).Enabled());
  EXPECT_EQ(Trimmed(w.lstCaps), std::vector<std::string>{"1nF - ZEJ7.3_102J100"});

  // YEX has no 7.3 mm: the lowest size it offers, and there no 100 V: the lowest voltage.
  w.ckTyp(kYEX).UserClick();
  EXPECT_EQ(FilmSizeIdx, 2);
  EXPECT_TRUE(w.ckSize(2).Value());
  EXPECT_FALSE(w.ckSize(1).Value());
  EXPECT_EQ(FilmVoltIdx, 4);
  EXPECT_TRUE(w.ckVdc(4).Value());
  EXPECT_FALSE(w.ckVdc(6).Enabled());
  EXPECT_EQ(RatedV(1), 50.0f);
  EXPECT_EQ(Trimmed(w.lstCaps), std::vector<std::string>{"1nF - YEX10.2_102J50"});

  // A size without the chosen voltage moves the voltage to its lowest one.
  w.ckSize(3).UserClick();
  // Size 3 offers buttons 6 and 8 but not the chosen 4, so the voltage goes up to 6, the lower of
  // the two.
  EXPECT_EQ(FilmVoltIdx, 6);
  EXPECT_TRUE(w.ckVdc(6).Value());
  EXPECT_EQ(RatedV(1), 100.0f);
  EXPECT_EQ(Trimmed(w.lstCaps), std::vector<std::string>{"1nF - YEX12.7_102J100"});
  w.ckVdc(8).UserClick();
  EXPECT_EQ(RatedV(1), 250.0f);
  EXPECT_EQ(Trimmed(w.lstCaps), std::vector<std::string>{"1nF - YEX12.7_102J250"});
}

TEST_F(FilmWindowTest, ChoosingTheTypeAlreadyChosenChangesNothing) {
  frmFilmForm& w = OpenFilm();
  const std::vector<std::string> before = Entries(w.lstCaps);
  // The missing file is what would reveal a lookup, through its message box. The entries alone
  // could not, as a lookup in a missing file leaves the list as it was.
  std::filesystem::remove(folder_ / "DataA.Dat");
  w.ckTyp_Click(kZEX);  // no lookup, so no report of the missing file
  EXPECT_EQ(Entries(w.lstCaps), before);
}

TEST_F(FilmWindowTest, CaptionsAndCodeLettersFollowTheType) {
  frmFilmForm& w = OpenFilm();
  struct Case {
    Integer type;
    const char* volts;  // frame caption
    bool paper;
    std::vector<std::string> sizes;
  };
  const std::vector<std::string> metric = {"5.7 mm", "7.3 mm", "10.2 mm", "12.7 mm",
                                           "16.5 mm", "4030", "5040", "6054"};
  // The order checks that each look is undone again: YBX has to clear the bold red caption of UEK,
  // and ZEX has to hide the code letters and restore the millimetre sizes after QBN.
  const std::vector<Case> cases = {
      {kUEK, " Vac(RMS) ", true, metric},
      {kYBX, " Vdc ", false,
       {"5.7 mm", "7.3 mm", "10 mm", "12.7 mm", "15 mm", "4030", "5040", "6054"}},
      {kQBN, " Vdc ", false, {"1206", "1210", "1812", "2220", "2824", "4030", "5040", "6054"}},
      {kZEX, " Vdc ", false, metric},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(w.ckTyp(c.type).Caption());
    w.ckTyp(c.type).UserClick();
    EXPECT_EQ(w.fmeVolt.Caption(), c.volts);
    EXPECT_EQ(w.fmeVolt.FontBold(), c.paper);
    EXPECT_EQ(w.fmeVolt.ForeColor(), c.paper ? kRed : 0);
    EXPECT_EQ(w.ckVdc(8).Caption(), "250");
    // Button 9 is the one whose caption depends on the type. For the paper type it reads 250, the
    // same as button 8, so a caption does not identify a button.
    EXPECT_EQ(w.ckVdc(9).Caption(), c.paper ? "250" : "400");
    for (Integer k = 0; k <= 7; ++k) EXPECT_EQ(w.ckSize(k).Caption(), c.sizes[k]) << k;
    // The code letters of the chip types, greyed with their buttons.
    const bool chip = c.type >= kQBT;
    for (Integer j = 0; j <= 11; ++j) {
      EXPECT_EQ(w.lblVtCode(j).Visible(), chip) << j;
      // The enabled state is compared for hidden letters too, so it has to follow the buttons on
      // every type, not only the chip types.
      EXPECT_EQ(w.lblVtCode(j).Enabled(), w.ckVdc(j).Enabled()) << j;
    }
    for (Integer k = 0; k <= 7; ++k) {
      EXPECT_EQ(w.lblSzCode(k).Visible(), chip) << k;
      EXPECT_EQ(w.lblSzCode(k).Enabled(), w.ckSize(k).Enabled()) << k;
    }
  }
  // Read while ZEX is chosen and the letters are hidden: their captions do not depend on the type.
  EXPECT_EQ(w.lblSzCode(3).Caption(), "D");
  EXPECT_EQ(w.lblVtCode(6).Caption(), "E");
}

TEST_F(FilmWindowTest, TypePhotosFollowTheType) {
  WritePictures({"ZEX.JPG", "YBR.JPG", "QBN-QBT.JPG"});
  frmFilmForm& w = OpenFilm();
  // QBT and QBN share one picture file. UEX comes after a type that has a photo, so the old
  // picture must be taken away and not just left standing.
  const std::vector<std::pair<Integer, std::string>> photos = {
      {kYBR, "YBR.JPG"}, {kQBT, "QBN-QBT.JPG"}, {kQBN, "QBN-QBT.JPG"}, {kZEX, "ZEX.JPG"},
      {kUEX, ""}};  // no picture file: an empty box, and the window goes on
  for (const auto& [type, photo] : photos) {
    w.ckTyp(type).UserClick();
    EXPECT_EQ(PictureName(w.imgPhoto), photo) << type;
  }
}

TEST_F(FilmWindowTest, EscReturnsToTheChooserAndTheWindowKeepsItsState) {
  frmFilmForm& w = OpenFilm();
  ChooseFilm(kYEX, 2, 6);
  w.lstCaps.UserClickItem(1);
  const std::vector<std::string> entries = Entries(w.lstCaps);

  w.KeyDown(&w.lstCaps, vb::vbKeyEscape, 0);
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(HelpID, frmCapType().HelpContextID());
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
  EXPECT_EQ(frmMIDI().mnuIndex.HelpContextID(), HelpID);

  // The second press only shows the window again. A new fill from the series table would go back
  // to ZEX and lose the selected entry.
  frmCapType().cmdFilm.UserClick();
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.ckTyp(kYEX).Value());
  EXPECT_TRUE(w.ckSize(2).Value());
  EXPECT_TRUE(w.ckVdc(6).Value());
  EXPECT_EQ(Entries(w.lstCaps), entries);
  EXPECT_TRUE(w.lstCaps.Selected(1));
}

TEST_F(FilmWindowTest, EnterAndADoubleClickPressContinue) {
  frmFilmForm& w = OpenFilm();
  w.lstCaps.UserClickItem(0);
  // The key goes to the window along with the list box as the active control, and has the effect
  // of Continue.
  w.KeyDown(&w.lstCaps, vb::vbKeyReturn, 0);
  EXPECT_TRUE(frmGraph().Visible());
  EXPECT_EQ(PN(1), PartOf(w.lstCaps.List(0)));

  // Back for a new plot, then a double click on another entry.
  Pc = PcSel = PieceCount = 1;
  // One slot and no comparison mode: the next pick then replaces slot 1 instead of adding a part.
  MultiPlotMode = 0;
  w.Show();
  w.lstCaps.UserClickItem(1);
  w.lstCaps.UserDblClick();
  EXPECT_EQ(PN(1), PartOf(w.lstCaps.List(1)));
  EXPECT_FALSE(w.Visible());
}

TEST_F(FilmWindowTest, CtrlXAsksBeforeQuitting) {
  frmFilmForm& w = OpenFilm();
  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbCancel,
                     "Quitting LUNOR Spice.");
  // Cancel is the answer here, so the call has to return normally and leave the window open.
  w.KeyDown(nullptr, vb::vbKeyX, vb::vbCtrlMask);
  EXPECT_TRUE(w.Visible());

  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbOK);
  // The Quit button asks the same question as Ctrl+X. With OK the program ends, which reaches the
  // test as an exception.
  EXPECT_THROW(w.cmdQuit.UserClick(), vb::ProgramEnd);
}

TEST_F(FilmWindowTest, SeriesTableRecordsBeyondThe13thAreIgnored) {
  std::vector<FilmSeriesVoltRecord> series = ReadRecords<FilmSeriesVoltRecord>("FSV2.Dat");
  // The extra record offers a size and a voltage, so it is its position that shuts it out: the
  // type buttons run from 0 to 12.
  series.push_back(SeriesRecord("XXX", {{0, 1 << 4}}));
  WriteRecords("FSV2.Dat", series);
  frmFilmForm& w = OpenFilm();
  EXPECT_EQ(w.ckTyp(12).Caption(), "QBN");
  EXPECT_TRUE(w.ckTyp(12).Visible());
}

TEST_F(FilmWindowTest, TypesWithoutSizesAreDisabledAndTypesWithoutRecordsHidden) {
  // Three records, the first offering no size: types 3 to 12 hidden, type 1 chosen.
  std::vector<FilmSeriesVoltRecord> series = {SeriesRecord("ZEX", {}),
                                              SeriesRecord("ZEJ", {{1, 1 << 4}}),
                                              SeriesRecord("ZIX", {{1, 1 << 4}})};
  // In -1 all bits are set, so testing single bits would offer every size; the sign has to be
  // checked first.
  series[0].AvailMask(15) = -1;  // a negative size mask offers nothing either
  WriteRecords("FSV2.Dat", series);
  WriteRecords("DataA.Dat", std::vector<FilmDataRecord>{
                                FilmRecord("7.3", "ZEJ", 102, 1000, 50, "1nF - ZEJ7.3_102J50")});
  frmFilmForm& again = OpenFilm();
  EXPECT_FALSE(again.ckTyp(0).Enabled());
  EXPECT_TRUE(again.ckTyp(1).Enabled());
  for (Integer i = 3; i <= 12; ++i) EXPECT_FALSE(again.ckTyp(i).Visible()) << i;
  // Type 0 has a record but no sizes, so the search for a starting type goes on to the next one.
  EXPECT_EQ(FilmTypeIdx, 1);
  EXPECT_EQ(again.lstCaps.ListCount(), 1);
}

TEST_F(FilmWindowTest, WithoutAnAvailableTypeNothingIsChosenAndButtonsStillWork) {
  std::filesystem::remove(folder_ / "FSV2.Dat");
  WritePictures({"ZEX.JPG", "Boxed SMD.JPG"});
  // Queued before the window is opened, because the table is read, and its absence reported,
  // during opening.
  host_.ExpectMsgBox("[FSV2.Dat]", vb::vbOK, "Data file missing");
  frmFilmForm& w = OpenFilm();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "FSV2.Dat")) << "reported, not created";
  // 99 means no type is chosen. It lies outside the type buttons 0 to 12, so it must not be used
  // as an index.
  EXPECT_EQ(FilmTypeIdx, 99);
  for (Integer i = 0; i <= 12; ++i) EXPECT_FALSE(w.ckTyp(i).Visible()) << i;
  EXPECT_EQ(w.lstCaps.ListCount(), 0);
  EXPECT_EQ(PictureName(w.imgPhoto), "");
  EXPECT_EQ(PictureName(w.imgCase), "");

  // With no type there is no data file to search: these clicks and Continue must do nothing, and
  // no message is expected from them.
  w.ckSize(2).UserClick();
  w.ckVdc(5).UserClick();
  w.cmdCont.UserClick();
  EXPECT_EQ(w.lstCaps.ListCount(), 0);
  EXPECT_TRUE(w.Visible());
}

TEST_F(FilmWindowTest, VerifyVoltReportsWhenNoVoltageIsSelectable) {
  frmFilmForm& w = OpenFilm();
  // The state is forced by hand, since the window opened with at least one voltage to choose from.
  for (vb::OptionButton& volt : w.ckVdc) volt.SetEnabled(false);
  const std::vector<std::string> before = Entries(w.lstCaps);
  const Integer chosen = FilmVoltIdx;
  host_.ExpectMsgBox("Could not find selectable Voltage during Verify Volt.", vb::vbOK);
  // Finding no enabled button, it reports and returns without a new lookup, so the index and the
  // list keep their last valid state.
  w.Verify_FilmVolt();
  EXPECT_EQ(FilmVoltIdx, chosen);
  EXPECT_EQ(Entries(w.lstCaps), before);
}

}  // namespace
}  // namespace lunor::testing
