// The tantalum/aluminium window: the series list, the case and voltage buttons the tables
// offer, the click chains that refill the capacitance list, the dimension texts, pictures and
// the failures the chains report.
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "core/frmMIDI.h"
#include "tant_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

std::vector<std::string> Prefixed(std::vector<std::string> pns, const std::string& series) {
  for (std::string& pn : pns) pn = series + pn.substr(4);
  return pns;
}

TEST_F(TantTest, FirstPressListsTheSeriesAndTheFirstChoicesOfW610) {
  frmTantCaseForm& w = OpenTantalum();

  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(frmCapType().Visible());
  EXPECT_EQ(HelpID, 1530);
  EXPECT_TRUE(TSCVLoaded);
  EXPECT_FALSE(Loading);

  // One entry per series in file order, and the alias entry right after W612.
  std::vector<std::string> expected;
  for (const SeriesCaseVoltRecord& s : series_) {
    expected.push_back(s.SeriesCode.str() + " - " + s.SeriesText.str());
    if (s.SeriesCode == "W612") expected.push_back("W616 - Low ESR/Industrial Grade");
  }
  EXPECT_EQ(Entries(w.lstStyle), expected);
  EXPECT_EQ(w.lstStyle.ListIndex(), StyleEntry("W610"));
  EXPECT_EQ(TaSeriesIdx, SeriesIndex("W610"));
  EXPECT_EQ(AliasSeriesIdx, SeriesIndex("W610"));

  // Cases: offered ones enabled, cases without a size hidden; the first offered is chosen.
  const SeriesCaseVoltRecord& w610 = Series("W610");
  for (Integer i = 0; i <= 29; ++i) {
    EXPECT_EQ(w.optCase(i).Enabled(), (w610.CaseMask >> i & 1) != 0) << i;
    EXPECT_EQ(w.optCase(i).Visible(), vb::Trim(TDim(i).CaseSize.str()) != "0") << i;
  }
  EXPECT_EQ(w.optCase(CaseButton('D')).Caption(), "D");
  EXPECT_EQ(w.lblCase(CaseButton('D')).Caption(), "7343-31");
  EXPECT_EQ(w.fmeCase.Caption(), "Case Code / EIA Style (mm)");
  EXPECT_EQ(TaCaseIdx, CaseButton('A'));
  EXPECT_TRUE(w.optCase(CaseButton('A')).Value());

  // Voltages of case A; the first offered (4 V) is chosen and listed.
  for (Integer v = 0; v <= 13; ++v) {
    EXPECT_EQ(w.TaVolt(v).Enabled(), (w610.CaseVoltMask(0) >> v & 1) != 0) << v;
  }
  EXPECT_EQ(TaVoltIdx, kV4);
  EXPECT_EQ(RatedV(1), 4.0f);
  EXPECT_EQ(PN(1), "W610A");

  const std::vector<std::string> parts = PartsOf("W610", 'A', 4);
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(Entries(w.lstTaVals), parts);
  EXPECT_EQ(ListEntryCount, static_cast<vb::Long>(parts.size()));
  ASSERT_EQ(TantList.UBound(), static_cast<long>(parts.size()));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    EXPECT_EQ(vb::Trim(TantList(static_cast<long>(k)).PartNumber.str()), parts[k]);
  }
  EXPECT_EQ(TantList(static_cast<long>(parts.size())).CapCodeNum, 0);  // the spare element

  EXPECT_EQ(w.imgCase.Picture().path, appPath_ + "Dwg/T1.JPG");
  EXPECT_EQ(w.imgTant.Picture().path, appPath_ + "Dwg/W610_Poster.JPG");
}

// The click chains: each refills the list with the run of its series, case and voltage.
struct ChainCase {
  const char* series;
  char caseLetter;
  Integer volt;
  vb::Single ratedVolts;    // of the listed parts
  const char* frame;        // case frame caption
  std::size_t dimensionLines;
  const char* voltButton8;  // caption of the 16 V button
};

TEST_F(TantTest, EachSeriesCaseAndVoltageListsItsRun) {
  const ChainCase cases[] = {
      {"W612", 'D', kV16, 16, "Case Code / EIA Style (mm)", 7, "16 Volts"},
      {"W613", 'C', kV10, 10, "Case Code / EIA Style (mils)", 7, "15 Volts"},
      {"W614", 'B', kV16, 15, "Case Code / EIA Style (mm)", 7, "15 Volts"},
      {"W839", 'M', kV2_5, 2.5f, "Case Code / EIA Style (mm)", 9, "16 Volts"},
      {"J358", 'X', kV25, 25, "Case Code / EIA Style (mm)", 7, "16 Volts"},
      {"W830", 'V', kV6_3, 6.3f, "Case Code / EIA Style (mm)", 7, "16 Volts"},
  };
  frmTantCaseForm& w = OpenTantalum();
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.series);
    Choose(c.series, c.caseLetter, c.volt);
    EXPECT_EQ(TaSeriesIdx, SeriesIndex(c.series));
    EXPECT_EQ(TaCaseIdx, CaseButton(c.caseLetter));
    EXPECT_EQ(TaVoltIdx, c.volt);
    EXPECT_EQ(RatedV(1), c.ratedVolts);
    EXPECT_EQ(w.fmeCase.Caption(), c.frame);
    EXPECT_EQ(w.TaVolt(kV16).Caption(), c.voltButton8);

    const std::vector<std::string> parts = PartsOf(c.series, c.caseLetter, c.ratedVolts);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(Entries(w.lstTaVals), parts);
    EXPECT_EQ(vb::Trim(TantList(0).PartNumber.str()), parts.front());

    const std::vector<std::string> labels = Lines(w.txtCase(0).Text());
    EXPECT_EQ(labels.size(), c.dimensionLines);
    EXPECT_EQ(labels.front(), "(Dwg Label)");
    EXPECT_EQ(Lines(w.txtCase(1).Text())[1], "- Chip Length -");
  }
}

TEST_F(TantTest, DimensionTextsFollowTheTableOfTheSeries) {
  frmTantCaseForm& w = OpenTantalum();

  Choose("W610", 'D', kV16);
  const CaseDimRecord& d = TDim(CaseButton('D'));
  EXPECT_EQ(w.txtCase(0).Text(), "(Dwg Label)\r\nL\r\nW\r\nH\r\nK\r\nF\r\nS");
  EXPECT_EQ(w.txtCase(1).Text(),
            "(Dimension)\r\n- Chip Length -\r\n- Chip Width -\r\n- Chip Height -\r\n"
            "- LF Height -\r\n- Max. LF Width -\r\n- LF Length -");
  std::string values = "(mm)";
  for (int k = 1; k <= 6; ++k) values += "\r\n" + vb::Trim(d.DimText(k).str());
  EXPECT_EQ(w.txtCase(2).Text(), values);

  // Face-down chips: maximum before minimum leadframe width, then the three lengths.
  Choose("W839", 'M', kV2_5);
  EXPECT_EQ(w.txtCase(0).Text(), "(Dwg Label)\r\nL\r\nW\r\nH\r\nF\r\nK\r\nS1\r\nS2\r\nS3");
  const FDCaseDimRecord& fd = FDDim(CaseButton('M'));
  const std::vector<std::string> shown = Lines(w.txtCase(2).Text());
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_EQ(shown[4], vb::Trim(fd.DimText(5).str()));
  EXPECT_EQ(shown[5], vb::Trim(fd.DimText(4).str()));
  EXPECT_EQ(shown[8], vb::Trim(fd.DimText(8).str()));
  EXPECT_EQ(w.imgCase.Picture().path, appPath_ + "Dwg/T3.JPG");
  EXPECT_EQ(w.imgTant.Picture().path, appPath_ + "Dwg/W839_Poster.JPG");
}

TEST_F(TantTest, AliasEntryListsW610PartsUnderW616) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W616", 'B', kV10);

  EXPECT_TRUE(AliasSeries);
  EXPECT_EQ(TaSeriesIdx, SeriesIndex("W610"));
  EXPECT_EQ(Entries(w.lstTaVals), Prefixed(PartsOf("W610", 'B', 10), "W616"));
  EXPECT_EQ(w.imgTant.Picture().path, appPath_ + "Dwg/W616_Poster.JPG");

  // W610 itself after the alias is a change of series although the table index is the same.
  w.lstStyle.UserClickItem(StyleEntry("W610"));
  EXPECT_FALSE(AliasSeries);
  EXPECT_EQ(Entries(w.lstTaVals), PartsOf("W610", 'B', 10));
  EXPECT_EQ(w.imgTant.Picture().path, appPath_ + "Dwg/W610_Poster.JPG");
}

TEST_F(TantTest, EntriesAfterTheAliasStandForTheRecordBefore) {
  frmTantCaseForm& w = OpenTantalum();
  const Integer alias = w.AliasEntryIndex();
  ASSERT_GT(alias, 0);
  w.lstStyle.UserClickItem(static_cast<Integer>(alias + 1));
  EXPECT_EQ(TaSeriesIdx, alias);
  w.lstStyle.UserClickItem(static_cast<Integer>(alias - 1));
  EXPECT_EQ(TaSeriesIdx, alias - 1);
}

TEST_F(TantTest, ClickingTheChosenSeriesOrCaseDoesNothing) {
  frmTantCaseForm& w = OpenTantalum();
  w.lstTaVals.Clear();
  w.lstStyle.UserClickItem(StyleEntry("W610"));
  w.optCase(CaseButton('A')).UserClick();
  EXPECT_EQ(w.lstTaVals.ListCount(), 0);
}

TEST_F(TantTest, ASeriesChangeMovesToTheFirstOfferedCaseAndVoltage) {
  frmTantCaseForm& w = OpenTantalum();
  Choose("W610", 'V', kV50);
  // W612 has no case V and no 50 V parts: case A and its lowest voltage take over.
  w.lstStyle.UserClickItem(StyleEntry("W612"));
  EXPECT_EQ(TaCaseIdx, CaseButton('A'));
  EXPECT_TRUE(w.optCase(CaseButton('A')).Value());
  EXPECT_EQ(TaVoltIdx, kV4);
  EXPECT_EQ(PN(1), "W612A");
  EXPECT_EQ(Entries(w.lstTaVals), PartsOf("W612", 'A', 4));
  // The low-ESR series explains its suffixes.
  EXPECT_TRUE(w.fmeCspec.Visible());
  EXPECT_NE(w.lblCspec.Caption().find("6x10 = Sandard ESR\r\n6x20 = Lower ESR"), std::string::npos);

  w.lstStyle.UserClickItem(StyleEntry("W610"));
  EXPECT_FALSE(w.fmeCspec.Visible());
}

TEST_F(TantTest, ALabelClickChoosesItsCase) {
  frmTantCaseForm& w = OpenTantalum();
  w.lblCase(CaseButton('C')).UserClick();
  EXPECT_EQ(TaCaseIdx, CaseButton('C'));
  EXPECT_EQ(PN(1), "W610C");
  EXPECT_EQ(Entries(w.lstTaVals), PartsOf("W610", 'C', 4));
}

TEST_F(TantTest, ARunMissingFromTheDataFileIsReportedAndTheChooserReturns) {
  // The table offers 75 V parts in W610 case A, which Data1.Dat does not hold.
  Series("W610").CaseVoltMask(0) |= 1 << k75V;
  WriteSeries();
  frmTantCaseForm& w = OpenTantalum();
  host_.ExpectMsgBox("Cannot find Style code in Data1\r\nStarting at " +
                         vb::CStr(Series("W610").FirstRecord) + "\r\nStyle sought = W610A",
                     vb::vbOK, "Trouble with Tantalum File");
  w.TaVolt(k75V).UserClick();

  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(w.lstTaVals.ListCount(), 0);
  EXPECT_EQ(HelpID, frmCapType().HelpContextID());
  EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Choose");
}

TEST_F(TantTest, ARunMissingInABatchRunFailsThePartOrEndsAnExportWithItsReason) {
  Series("W610").CaseVoltMask(0) |= 1 << k75V;
  WriteSeries();
  frmTantCaseForm& w = OpenTantalum();

  BatchMode = vb::True;
  w.TaVolt(k75V).UserClick();  // no message
  EXPECT_FALSE(BatchMode);
  EXPECT_EQ(w.lstTaVals.ListCount(), 0);

  // An export request says why before it ends.
  BatchMode = vb::True;
  TouchstoneMode = vb::True;
  w.TaVolt(kV4).UserClick();
  host_.ExpectMsgBox("Style sought = W610A", vb::vbOK, "Trouble with Tantalum File");
  EXPECT_THROW(w.TaVolt(k75V).UserClick(), vb::ProgramEnd);
}

TEST_F(TantTest, ASeriesWithoutCasesOrVoltagesIsReported) {
  Series("W611").CaseMask = 0;
  Series("W618").CaseVoltMask(0) = 0;
  WriteSeries();
  frmTantCaseForm& w = OpenTantalum();
  const std::vector<std::string> listed = Entries(w.lstTaVals);

  host_.ExpectMsgBox("Could not find selectable Case during Verify Case.", vb::vbOK);
  w.lstStyle.UserClickItem(StyleEntry("W611"));
  EXPECT_EQ(Entries(w.lstTaVals), listed);  // the chain stopped

  // W618 case A offers no voltage any more.
  host_.ExpectMsgBox("Could not find selectable Voltage during Verify Volt.", vb::vbOK);
  w.lstStyle.UserClickItem(StyleEntry("W618"));
  EXPECT_EQ(Entries(w.lstTaVals), listed);
}

TEST_F(TantTest, EscapeGoesBackToTheChooserAndEnterPressesDone) {
  frmTantCaseForm& w = OpenTantalum();
  w.KeyPress(&w.lstTaVals, vb::vbKeyEscape);
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
  EXPECT_EQ(frmMIDI().mnuIndex.HelpContextID(), frmCapType().HelpContextID());

  frmCapType().cmdTant.UserClick();
  w.lstTaVals.UserClickItem(0);
  w.KeyPress(&w.lstTaVals, vb::vbKeyReturn);
  EXPECT_EQ(PN(1), w.lstTaVals.List(0));
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmGraph().Visible());
}

// Maximum temperature and dielectric by series, and the lowest maximum kept in TempRangeHi.
struct DielCase {
  const char* pn;
  Integer maxTemp;
  const char* diel;
  Integer rangeHi;  // from TempRangeHi 0
};

TEST_F(TantTest, ElecDielTypeSetsTheSeriesTemperatureAndDielectric) {
  const DielCase cases[] = {
      {"W830D107M006ZT", 105, "Poly", 105}, {"J358D686M2R5ZT", 150, "Poly", 125},
      {"W619B106M016AT", 150, "MnO2", 150}, {"W615C105M016AT", 175, "MnO2", 175},
      {"W848D226M016AT", 125, "Poly", 125}, {"w610a106m010at", 125, "MnO2", 125},
  };
  frmTantCaseForm& w = frmTantCase();
  for (const DielCase& c : cases) {
    SCOPED_TRACE(c.pn);
    PcSel = 2;
    TempRangeHi = 0;
    std::string pn = c.pn;
    EXPECT_EQ(w.ElecDielType(pn), c.diel);
    EXPECT_EQ(MaxTemp(2), c.maxTemp);
    EXPECT_EQ(Diel(2), c.diel);
    EXPECT_EQ(TempRangeHi, c.rangeHi);
  }
  // The lowest maximum stays.
  TempRangeHi = 105;
  Integer t = 125;
  w.MaxT(t);
  EXPECT_EQ(TempRangeHi, 105);
}

}  // namespace
}  // namespace lunor::testing
