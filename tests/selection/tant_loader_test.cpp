// The chooser's tantalum/aluminium table loader: the preselection from the part number in slot
// PcSel, and its failures interactively and in batch and command-line runs.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "tant_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

// The loader run directly, as the chooser's button and the part-number recognition call it.
class TantLoaderTest : public TantTest {
protected:
  frmTantCaseForm& Load(const std::string& pn) {
    Start();
    Pc = 1;
    PcSel = 1;
    PN(1) = pn;
    frmCapType().Initilize_TaSCV();
    return frmTantCase();
  }
};

struct Preselection {
  const char* pn;
  const char* series;  // selected list entry
  char caseLetter;
  Integer volt;
};

void PrintTo(const Preselection& p, std::ostream* os) { *os << '"' << p.pn << '"'; }

class TantPreselectionTest : public TantLoaderTest,
                             public ::testing::WithParamInterface<Preselection> {};

TEST_P(TantPreselectionTest, ThePartNumberInTheSlotPreselectsSeriesCaseAndVoltage) {
  const Preselection& c = GetParam();
  frmTantCaseForm& w = Load(c.pn);
  EXPECT_EQ(w.lstStyle.ListIndex(), StyleEntry(c.series));
  EXPECT_EQ(TaSeriesIdx, SeriesIndex(c.series));
  EXPECT_EQ(TaCaseIdx, CaseButton(c.caseLetter));
  EXPECT_TRUE(w.optCase(CaseButton(c.caseLetter)).Value());
  EXPECT_EQ(TaVoltIdx, c.volt);
  EXPECT_TRUE(w.TaVolt(c.volt).Value());
  EXPECT_EQ(PN(1), std::string(c.series) + c.caseLetter);
  EXPECT_FALSE(Loading);
  EXPECT_TRUE(w.Visible());
  ASSERT_GT(w.lstTaVals.ListCount(), 0);
  EXPECT_EQ(w.lstTaVals.List(0).substr(0, 5), std::string(c.series) + c.caseLetter);
}

INSTANTIATE_TEST_SUITE_P(
    PartNumbers, TantPreselectionTest,
    ::testing::Values(
        // No part yet, and parts of other families: W610, its first case and voltage.
        Preselection{"", "W610", 'A', kV4},
        Preselection{"C0402C104K5RAC", "W610", 'A', kV4},
        Preselection{"ZEX1206E104K", "W610", 'A', kV4},
        // Molded and micro-chip series: the part number is cut to series and case, so the
        // first offered voltage is taken.
        Preselection{"W612D107M016AH6x10", "W612", 'D', kV4},
        Preselection{"W613C105M010AT", "W613", 'C', kV4},
        // Aluminium parts keep their own series.
        Preselection{"J358X476M025ZT", "J358", 'X', kV2_5},
        // Face-down chips keep the voltage code of the part number, which chooses the button.
        Preselection{"W839M106M2R5ZT", "W839", 'M', kV2_5},
        Preselection{"W839M475M016ZT", "W839", 'M', kV16},
        Preselection{"W839M475M006ZT", "W839", 'M', kV6_3}));

TEST_F(TantLoaderTest, AW616PartHighlightsTheW610EntryAndListsItsPartsUnderW616) {
  frmTantCaseForm& w = Load("W616B106M010AT");
  EXPECT_TRUE(AliasSeries);
  EXPECT_EQ(w.lstStyle.ListIndex(), AliasSeriesIdx);
  EXPECT_EQ(w.lstStyle.List(w.lstStyle.ListIndex()).substr(0, 4), "W610");
  EXPECT_NE(w.lstStyle.ListIndex(), w.AliasEntryIndex());
  EXPECT_EQ(TaSeriesIdx, SeriesIndex("W610"));
  EXPECT_EQ(TaCaseIdx, CaseButton('B'));
  EXPECT_EQ(w.lstTaVals.List(0).substr(0, 5), "W616B");
  EXPECT_EQ(w.imgTant.Picture().path, appPath_ + "Dwg/W616_Poster.JPG");

  // The user's next click on the alias entry is no change of series.
  w.lstTaVals.Clear();
  w.lstStyle.UserClickItem(w.AliasEntryIndex());
  EXPECT_EQ(w.lstTaVals.ListCount(), 0);
  EXPECT_TRUE(AliasSeries);

  // Another series, then W610 itself: its parts under their own code.
  w.lstStyle.UserClickItem(StyleEntry("W613"));
  w.lstStyle.UserClickItem(AliasSeriesIdx);
  EXPECT_FALSE(AliasSeries);
  ASSERT_GT(w.lstTaVals.ListCount(), 0);
  EXPECT_EQ(w.lstTaVals.List(0).substr(0, 4), "W610");
}

TEST_F(TantLoaderTest, CaseButtonsTakeTheSizesOfTheSeriesTable) {
  frmTantCaseForm& w = Load("W613C105M010AT");
  EXPECT_EQ(w.fmeCase.Caption(), "Case Code / EIA Style (mils)");
  for (Integer i = 0; i <= 29; ++i) {
    const std::string size = vb::Trim(EDim(i).CaseSize.str());
    EXPECT_EQ(w.optCase(i).Visible(), size != "0") << i;
    if (size != "0") {
      EXPECT_EQ(w.lblCase(i).Caption(), EDim(i).CaseSize.str()) << i;
    }
  }
  EXPECT_EQ(w.TaVolt(kV16).Caption(), "15 Volts");
}

TEST_F(TantLoaderTest, ACaseTheSeriesDoesNotOfferIsReportedAndTheChooserReturns) {
  host_.ExpectMsgBox("Cannot find matching Case Code in Tant/Alum selection.", vb::vbOK,
                     "W610Q106M016AT");
  frmTantCaseForm& w = Load("W610Q106M016AT");
  EXPECT_FALSE(Loading);
  EXPECT_EQ(TaCaseIdx, -1);
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
}

// Batch and command-line runs: the part fails (BatchMode cleared, Loading not left set), or an
// export request says why and ends the program.
struct BatchFailure {
  const char* pn;
  const char* why;
  const char* message;  // of an export request
};

void PrintTo(const BatchFailure& f, std::ostream* os) { *os << f.why; }

class TantBatchFailureTest : public TantLoaderTest,
                             public ::testing::WithParamInterface<BatchFailure> {};

TEST_P(TantBatchFailureTest, BatchRunsFailThePartOrEndTheExport) {
  Start();
  BatchMode = vb::True;
  PN(1) = GetParam().pn;
  PcSel = 1;
  frmCapType().Initilize_TaSCV();
  EXPECT_FALSE(BatchMode);
  EXPECT_FALSE(Loading);
  EXPECT_FALSE(frmTantCase().Visible());

  BatchMode = vb::True;
  CmdSwitch = vb::True;
  TouchstoneMode = vb::True;
  host_.ExpectMsgBox(GetParam().message, vb::vbOK, GetParam().pn);
  EXPECT_THROW(frmCapType().Initilize_TaSCV(), vb::ProgramEnd);
}

INSTANTIATE_TEST_SUITE_P(Failures, TantBatchFailureTest,
                         ::testing::Values(
                             BatchFailure{"W610Q106M016AT", "case not offered",
                                          "Cannot find matching Case Code in Tant/Alum selection."},
                             BatchFailure{"W699A106M016AT", "series not listed",
                                          "Cannot find matching style in Tant/Alum selection."},
                             BatchFailure{"W839M106M075ZT", "voltage not offered",
                                          "Voltage code not selectable for this part type."}));

TEST_F(TantLoaderTest, AMissingTableEndsTheProgramWithAMessage) {
  std::filesystem::remove(folder_ / "EDim.Dat");
  Start();
  host_.ExpectMsgBox("Cannot find Tantalum/Aluminum table file [EDim.Dat] needed.", vb::vbOK,
                     "Program Crashing!");
  EXPECT_THROW(frmCapType().Initilize_TaSCV(), vb::ProgramEnd);
}

// A dimension table overwritten with other bytes (every byte 0xFF, its length kept) is reported
// as a damaged data file, naming it and the record, not as a part whose case cannot be found:
// a person's choice ends the program after the message; a command-line request fails with it.
TEST_F(TantLoaderTest, ADimensionTableOfOtherBytesIsNamedAsDamaged) {
  for (const char* name : {"TDim.Dat", "EDim.Dat", "FDDim.Dat"}) {
    SCOPED_TRACE(name);
    const std::string path = appPath_ + name;
    const std::string before = vb::ReadAllText(path);
    vb::WriteAllText(vb::OutputPath(path), std::string(before.size(), '\xFF'));
    const std::string said = "The data file " + path + " is damaged: record 1 holds a case letter "
                             "of character code 255, which is not a letter or digit. Please "
                             "install the program's data files again.";
    host_.ExpectMsgBox(said, vb::vbOK, "Damaged data file");
    EXPECT_THROW(Load("W610C106M016AT"), vb::ProgramEnd);
    EXPECT_TRUE(host_.AllAnswered());

    vb::UnloadAll();
    CmdSwitch = vb::True;
    BatchMode = vb::True;
    TouchstoneMode = vb::True;
    PN(1) = "W610C106M016AT";
    PcSel = 1;
    try {
      frmCapType().Initilize_TaSCV();
      ADD_FAILURE() << "the damaged table was not reported";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Description(), said);
    }
    ResetProgramState();
    vb::WriteAllText(vb::OutputPath(path), before);
  }
  // A size text with bytes no text has is damaged too.
  std::string bytes = vb::ReadAllText(appPath_ + "TDim.Dat");
  bytes[138 * 2 + 3] = '\x01';
  vb::WriteAllText(vb::OutputPath(appPath_ + "TDim.Dat"), bytes);
  host_.ExpectMsgBox("TDim.Dat is damaged: record 3 holds a case size with character code 1",
                     vb::vbOK, "Damaged data file");
  EXPECT_THROW(Load("W610C106M016AT"), vb::ProgramEnd);
}

}  // namespace
}  // namespace lunor::testing
