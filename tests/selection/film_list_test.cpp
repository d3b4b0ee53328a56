// LstFilmCap: the capacitance list from the film data files, its legend, and what a lookup that
// finds nothing does in an interactive, a batch and a command-line run.
#include <cmath>
#include <string>
#include <vector>

#include "film_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

using vb::Integer;

// ZEX 5.7 mm at 6.3, 50 and 100 V, 7.3 mm at 50 V: the window starts on ZEX 5.7 mm 6.3 V.
class FilmListTest : public FilmTest {
protected:
  // The series table is written after the base set-up and before a test opens the window, because
  // opening reads it to pick the starting type, size and voltage.
  void SetUp() override {
    FilmTest::SetUp();
    // Each pair is a size button and a mask of its voltage buttons, bit n for button n. Size 0
    // gets 1 + 16 + 64 = 81, so buttons 0, 4 and 6 (6.3, 50 and 100 V); size 1 gets 16, button 4
    // alone (50 V).
    const std::vector<FilmSeriesVoltRecord> series = {
        SeriesRecord("ZEX", {{0, 1 << 0 | 1 << 4 | 1 << 6}, {1, 1 << 4}})};
    WriteRecords("FSV2.Dat", series);
  }

  void WriteDataA(const std::vector<FilmDataRecord>& records) {
    WriteRecords("DataA.Dat", records);
  }

  static FilmDataRecord Zex(const std::string& size, vb::Single volts, const std::string& text) {
    return FilmRecord(size, "ZEX", 102, 1000, volts, text);
  }

  // The lines of the last message box.
  std::vector<std::string> MessageLines() { return Lines(host_.Log().back().text); }
};

TEST_F(FilmListTest, OnlyTheFirstRunOfMatchingRecordsIsListed) {
  // At 6.3 V the lookup passes over a, takes b and c, and stops at d. Record e matches too but
  // comes after the run has ended, so parts of one size and voltage must stand together in the
  // file to be listed.
  WriteDataA({Zex("5.7", 50, "a - A"), Zex("5.7", 6.3f, "b - B"), Zex("5.7", 6.3f, "c - C"),
              Zex("5.7", 50, "d - D"), Zex("5.7", 6.3f, "e - E")});
  frmFilmForm& w = OpenFilm();
  ASSERT_EQ(w.lstCaps.ListCount(), 2);
  EXPECT_EQ(vb::Trim(w.lstCaps.List(0)), "b - B");
  EXPECT_EQ(vb::Trim(w.lstCaps.List(1)), "c - C");
  // The record array counts from 1 and the list box from 0: FilmList(2) is the entry at List(1).
  EXPECT_EQ(FilmList.LBound(), 1);
  EXPECT_EQ(FilmList.UBound(), 2);
  EXPECT_EQ(vb::Trim(FilmList(2).Description.str()), "c - C");
  EXPECT_EQ(FilePath, "DataA.Dat");
  EXPECT_EQ(Diel(1), "PEN");
}

TEST_F(FilmListTest, ARunEndingWithTheFileListsUpToItsLastRecord) {
  WriteDataA({Zex("5.7", 6.3f, "x - X"), Zex("5.7", 50, "a - A"), Zex("5.7", 50, "b - B")});
  frmFilmForm& w = OpenFilm();
  // The 50 V run is closed by the end of the file, not by a differing record, and b must still be
  // counted.
  w.ckVdc(4).UserClick();
  EXPECT_EQ(w.lstCaps.ListCount(), 2);
  EXPECT_EQ(FilmList.UBound(), 2);

  // A run of one record.
  w.ckVdc(0).UserClick();
  EXPECT_EQ(w.lstCaps.ListCount(), 1);
  EXPECT_EQ(FilmList.UBound(), 1);
}

TEST_F(FilmListTest, EntriesAreTheStoredTextsAndMarkersShowTheirLegend) {
  WriteDataA({Zex("5.7", 6.3f, "1nF - ZEX5.7_102J6.3"), Zex("5.7", 50, "1nF - ZEX5.7_102J50+"),
              Zex("5.7", 50, "2nF - ZEX5.7_202J50")});
  frmFilmForm& w = OpenFilm();
  // The text has 20 characters and the 15 blanks bring it to 35: entries keep the padding of the
  // record's text.
  EXPECT_EQ(w.lstCaps.List(0), "1nF - ZEX5.7_102J6.3" + std::string(15, ' '));
  EXPECT_FALSE(w.fmeSuffix.Visible());
  EXPECT_EQ(MarkerBits, 0);

  w.ckVdc(4).UserClick();
  EXPECT_EQ(MarkerBits, kMarkNew);
  EXPECT_TRUE(w.fmeSuffix.Visible());
  EXPECT_EQ(w.lblSuffix.Caption(), "+ New Realease(6mo)");

  w.ckVdc(0).UserClick();
  // The marks are worked out anew for each list, so the + of the 50 V list does not linger.
  EXPECT_EQ(MarkerBits, 0);
  EXPECT_FALSE(w.fmeSuffix.Visible());
}

TEST_F(FilmListTest, ASizePatternServesEverySizeItMatches) {
  // Each # stands for one digit, so this single record fits both 5.7 and 7.3.
  WriteDataA({FilmRecord("#.# ", "ZEX", 102, 1000, 50, "1nF - ZEX_102J50")});
  host_.ExpectMsgBox("Style, capacitance, and voltage not found", vb::vbOK, "Contact Lunor");
  frmFilmForm& w = OpenFilm();  // nothing at 6.3 V
  w.ckVdc(4).UserClick();  // the 5.7 mm list...
  w.ckSize(1).UserClick();  // ...and the 7.3 mm list hold it
  EXPECT_EQ(w.lstCaps.ListCount(), 1);
}

TEST_F(FilmListTest, TheVoltageMustBeTheNearestSingleToTheCaption) {
  // One single-precision step above 6.3, about 0.0000005 more. It stands first in the file, so a
  // comparison with any tolerance would list x as well.
  const vb::Single above = std::nextafter(6.3f, 7.0f);
  WriteDataA({Zex("5.7", above, "x - X"), Zex("5.7", 6.3f, "a - A")});
  frmFilmForm& w = OpenFilm();
  ASSERT_EQ(w.lstCaps.ListCount(), 1);
  EXPECT_EQ(vb::Trim(w.lstCaps.List(0)), "a - A");
}

TEST_F(FilmListTest, AMissingDataFileIsReportedAndTheListKept) {
  WriteDataA({Zex("5.7", 6.3f, "a - A"), Zex("5.7", 50, "b - B")});
  frmFilmForm& w = OpenFilm();
  ASSERT_EQ(w.lstCaps.ListCount(), 1);
  std::filesystem::remove(folder_ / "DataA.Dat");

  host_.ExpectMsgBox("", vb::vbOK, "Contact Lunor");
  w.ckVdc(4).UserClick();
  const std::vector<std::string> lines = MessageLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Style, capacitance, and voltage not found in: " + appPath_ + "DataA.Dat.");
  EXPECT_EQ(lines[1], "1. Style match NOT found.");
  EXPECT_EQ(lines[2], "2. Voltage match NOT found.");
  EXPECT_EQ(lines[3], "3. Size match NOT found.");
  EXPECT_EQ(lines[4], "4. No records matched.");
  EXPECT_EQ(lines[5], "5. Data file does NOT exist.");
  EXPECT_EQ(lines[6], "There is an error in the data file or in the");
  EXPECT_EQ(lines[7].rfind("part number.", 0), 0u);
  EXPECT_EQ(lines[9], "Program will go back to Choose Type");
  // In VB, opening a file for Random or Binary access creates it when it is missing, so the lookup
  // has to find out that the file is absent without opening it that way.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "DataA.Dat")) << "not created";

  EXPECT_EQ(w.lstCaps.ListCount(), 1) << "the list keeps its entries";
  EXPECT_EQ(vb::Trim(FilmList(1).Description.str()), "a - A");
  EXPECT_TRUE(w.Visible());
}

TEST_F(FilmListTest, AFileWithoutMatchReportsTheLastRecordReadAndEmptiesTheList) {
  // The last record has the style and voltage but another size.
  WriteDataA({Zex("5.7", 6.3f, "a - A"), Zex("7.3", 100, "b - B"), Zex("7.3", 6.3f, "c - C")});
  frmFilmForm& w = OpenFilm();
  ASSERT_EQ(w.lstCaps.ListCount(), 1);
  const vb::Long markers = MarkerBits;

  host_.ExpectMsgBox("", vb::vbOK, "Contact Lunor");
  w.ckVdc(4).UserClick();
  const std::vector<std::string> lines = MessageLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "1. Style match found.");
  EXPECT_EQ(lines[2], "2. Voltage match NOT found.");
  EXPECT_EQ(lines[3], "3. Size match NOT found.");
  EXPECT_EQ(lines[5], "5. Data file exists.");
  EXPECT_EQ(w.lstCaps.ListCount(), 0);
  // After a failed match the list box and the array disagree, 0 entries against 1 record, so
  // FilmList alone does not tell what is on show.
  EXPECT_EQ(FilmList.UBound(), 1) << "the records of the last list stay";
  EXPECT_EQ(MarkerBits, markers);
}

TEST_F(FilmListTest, AFailedFilmLookupLeavesTheCeramicWindowAlone) {
  WriteDataA({Zex("5.7", 6.3f, "a - A")});
  OpenCeramic();
  ASSERT_FALSE(frmCermCVD().ListLoadFailed);
  // A copy by value, taken before the film lookup, so that a change to the global record would
  // show below.
  const CermDataRecord ceramic = CerRec;
  frmCapType().cmdFilm.SetValue(true);

  host_.ExpectMsgBox("", vb::vbOK, "Contact Lunor");
  frmFilm().ckVdc(4).UserClick();

  EXPECT_FALSE(frmCermCVD().ListLoadFailed);
  EXPECT_EQ(CerRec.CapCodeNum, ceramic.CapCodeNum);
  EXPECT_EQ(CerRec.PartType, ceramic.PartType);
}

// One kind of unattended run. Of the three cases only the export with multiPlotMode 0 ends the
// program; the same export in kBatchRecordRun and the run without export return to the caller.
struct BatchCase {
  const char* name;
  bool touchstone;
  vb::Integer multiPlotMode;
  bool ends;
};

class FilmListBatchTest : public FilmListTest, public ::testing::WithParamInterface<BatchCase> {};

// A batch run gives up without a word; an export for one part from the command line ends, and
// says first what was missing.
TEST_P(FilmListBatchTest, BatchRunsGiveUpQuietlyAndAnExportEndsSayingWhy) {
  const BatchCase& c = GetParam();
  WriteDataA({Zex("5.7", 6.3f, "a - A")});
  frmFilmForm& w = OpenFilm();
  BatchMode = vb::True;
  TouchstoneMode = c.touchstone ? vb::True : vb::False;
  MultiPlotMode = c.multiPlotMode;
  // Loading is on while the button changes, so that the only lookup is the direct call of
  // LstFilmCap below; FilmVoltIdx is therefore set by hand.
  Loading = vb::True;
  w.ckVdc(4).SetValue(true);
  Loading = vb::False;
  FilmVoltIdx = 4;
  if (c.ends) {
    host_.ExpectMsgBox("Style, capacitance, and voltage not found in: ", vb::vbOK,
                       "Contact Lunor");
    // The end of the program arrives as an exception, which lets the test go on and look at the
    // list afterwards.
    EXPECT_THROW(w.LstFilmCap(), vb::ProgramEnd);
  } else {
    w.LstFilmCap();
    EXPECT_FALSE(BatchMode);
  }
  EXPECT_EQ(w.lstCaps.ListCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FilmListBatchTest,
    ::testing::Values(BatchCase{"CommandLineExport", true, 0, true},
                      BatchCase{"BatchWindowExport", true, kBatchRecordRun, false},
                      BatchCase{"BatchWithoutExport", false, 0, false}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lunor::testing
