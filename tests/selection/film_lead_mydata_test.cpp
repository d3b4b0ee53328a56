// The leaded film window (it leads back to the chooser) and the stored-parts viewer.
#include <string>
#include <vector>

#include "core/frmMIDI.h"
#include "film_fixture.h"
#include "platform/vb/Vb.h"
#include "selection/frmFilmLead.h"
#include "selection/frmMyData.h"

namespace lunor::testing {
namespace {

using vb::Integer;

class FilmLeadTest : public FilmTest {
protected:
  void SetUp() override {
    FilmTest::SetUp();
    Start();
  }

  // The chooser's leaded film button is disabled by design: pressed from code, it hides the
  // chooser and shows the leaded film window.
  frmFilmLeadForm& OpenLead() {
    frmCapType().cmdFilmLeaded.SetValue(true);
    EXPECT_FALSE(frmCapType().Visible());
    EXPECT_TRUE(frmFilmLead().Visible());
    return frmFilmLead();
  }

  void ExpectBackAtTheChooser(const frmFilmLeadForm& w) {
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(frmCapType().Visible());
    EXPECT_EQ(HelpID, frmCapType().HelpContextID());
    EXPECT_EQ(frmMIDI().mnuIndex.Caption(), "&Help on Choose");
  }
};

TEST_F(FilmLeadTest, BothButtonsSayTheLeadedFilmIsNotReadyAndReturn) {
  for (bool quit : {false, true}) {
    // Each pass opens the window anew, because the button pressed in the pass before has hidden it
    // and gone back to the chooser.
    frmFilmLeadForm& w = OpenLead();
    host_.ExpectMsgBox("Program is not ready to run the leaded film at this time.", vb::vbOK,
                       "Returning to Choose Capacitor");
    (quit ? w.cmdQuit : w.cmdCont).UserClick();
    ExpectBackAtTheChooser(w);
  }
}

TEST_F(FilmLeadTest, EscReturnsWithoutAWordAndCtrlXAsksLikeQuit) {
  frmFilmLeadForm& w = OpenLead();
  w.KeyDown(nullptr, vb::vbKeyReturn, 0);
  EXPECT_TRUE(w.Visible()) << "Enter does nothing here";
  w.KeyDown(nullptr, vb::vbKeyEscape, 0);
  ExpectBackAtTheChooser(w);

  w.Show();
  host_.ExpectMsgBox("Program is not ready to run the leaded film at this time.", vb::vbOK);
  w.KeyDown(nullptr, vb::vbKeyX, vb::vbCtrlMask);
  ExpectBackAtTheChooser(w);
}

TEST_F(FilmLeadTest, TheSelectionIsFixedAndReactsToNothing) {
  frmFilmLeadForm& w = OpenLead();
  EXPECT_TRUE(w.optSty(1).Value());
  EXPECT_FALSE(w.optSty(7).Enabled());
  EXPECT_TRUE(w.optVlt(5).Value());
  EXPECT_EQ(w.optVlt(5).Caption(), "850 V");
  EXPECT_EQ(w.fmeVolt.Caption(), " Style ");
  EXPECT_TRUE(w.optDiam(1).Value());
  EXPECT_TRUE(w.optWires(0).Value());
  ASSERT_EQ(w.lstPN.ListCount(), 10);
  EXPECT_EQ(w.lstPN.List(9), "C6VUMB24500_1NK - 5.0 uF");

  // What is checked after these clicks is the windows alone: the leaded film window stays up and
  // the chooser stays hidden.
  w.optVlt(2).UserClick();
  w.optWires(1).UserClick();
  w.lstPN.UserClickItem(3);
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(frmCapType().Visible());
}

class MyDataTest : public FilmTest {
protected:
  // Builds a record in which only the description, type and capacitance code vary. The fixed
  // numbers all differ from each other, so a box or slot filled from the wrong field shows up.
  static MyDataRecord Stored(const std::string& desc, const std::string& type,
                             const std::string& code) {
    MyDataRecord r;
    r.Desc = desc;
    r.CapType = type;
    r.ESL = 1.5f;
    r.MinESR = 25;
    r.Spare = 0;
    r.CapCode = code;
    r.LeakR = 5e6f;
    r.ESRTemp = 30;
    r.RatedV = 10;
    r.ShownPower = 120;
    // Not the same as CTT below: for a ceramic, box 10 shows this 45, while the slot takes CTT,
    // 40.
    r.ShownCTT = 45;
    r.FreqNodeHi = 6.2f;
    r.FreqNodeLo = 3.1f;
    r.CasePower = 0.1f;
    r.DielCode = "R";
    r.CTT = 40;
    r.CapV20 = 12;
    r.AuxCapPF = 33;
    r.SeriesR = 4;
    r.NumRC = 5;
    return r;
  }

  void SetUp() override {
    FilmTest::SetUp();
    Start();
    // The viewer fills the slot that Pc points to, and the tests read slot 1.
    Pc = 1;
  }
};

TEST_F(MyDataTest, AStoredElectrolyticFillsItsBoxesAndTheSlot) {
  // The file has to be written before frmMyData() is first called, because the window reads it on
  // loading: the list is already filled right after that call, without a Show.
  WriteRecords("MyData.Dat",
               std::vector<MyDataRecord>{Stored("My tantalum", "W", "475"),
                                         Stored("My ceramic", "C", "100")});
  frmMyDataForm& w = frmMyData();
  ASSERT_EQ(w.cmbPN.ListCount(), 2);
  // The description comes back at a fixed width: 11 characters plus 24 blanks make 35. The slot's
  // part number keeps the blanks as well.
  EXPECT_EQ(w.cmbPN.List(0), "My tantalum" + std::string(24, ' '));
  EXPECT_EQ(w.cmbPN.ListIndex(), 0);

  EXPECT_EQ(w.lblBox(2).Caption(), "Capacitance (\xB5" "F)");
  // 475 is 47 x 10^5 = 4700000 pF. The box shows it in microfarads, 4.7, while CapPF keeps the pF.
  EXPECT_EQ(w.txtBox(2).Text(), "4.7");
  EXPECT_EQ(w.txtBox(6).Text(), "3.1");
  EXPECT_EQ(w.txtBox(9).Text(), "4");
  // An electrolytic leaves boxes 10 to 13 at NA; for the ceramic record further down it is boxes 6
  // to 9 that show NA.
  for (Integer i = 10; i <= 13; ++i) EXPECT_EQ(w.txtBox(i).Text(), "NA") << i;
  EXPECT_EQ(w.lblBox(14).Caption(), "Leakage Current (uA)");
  EXPECT_EQ(CapPF(1), 4.7e6f);
  EXPECT_EQ(CapType(1), "W");
  EXPECT_EQ(NumRC(1), 5);
  EXPECT_EQ(SeriesR(1), 4.0f);
  EXPECT_EQ(PN(1), "My tantalum" + std::string(24, ' '));

  // The other record, chosen in the list.
  w.cmbPN.UserClickItem(1);
  EXPECT_EQ(w.lblBox(2).Caption(), "Capacitance (pF)");
  EXPECT_EQ(w.txtBox(2).Text(), "10");
  for (Integer i = 6; i <= 9; ++i) EXPECT_EQ(w.txtBox(i).Text(), "NA") << i;
  EXPECT_EQ(w.txtBox(10).Text(), "45");
  EXPECT_EQ(w.txtBox(11).Text(), "R");
  // LeakR is 5e6 ohms and the box counts in megohms, so it shows 5. For the electrolytic the same
  // box is labelled as leakage current.
  EXPECT_EQ(w.txtBox(14).Text(), "5");
  EXPECT_EQ(w.lblBox(14).Caption(), "Insulation Resistance (M-Ohms)");
  EXPECT_EQ(CapPF(1), 10.0f);
  EXPECT_EQ(CTT(1), 40.0f);
  EXPECT_EQ(CapType(1), "C");
}

TEST_F(MyDataTest, CapacitanceCodesOfCeramicRecords) {
  struct Case {
    const char* code;
    const char* caption;
    const char* shown;
    vb::Single pF;
  };
  // The last digit is a power of ten, with 9 and 8 standing for negative ones: 109 is 10 x 10^-1 =
  // 1 pF, 108 is 10 x 10^-2 = 0.1 pF, 472 is 47 x 10^2 = 4700 pF. 105 is 10^6 pF, shown as 1
  // microfarad under the other caption.
  const Case cases[] = {{"109", "Capacitance (pF)", "1.0", 1.0f},
                        {"108", "Capacitance (pF)", "0.10", 0.1f},
                        {"472", "Capacitance (pF)", "4,700", 4700.0f},
                        {"105", "Capacitance (\xB5" "F)", "1.", 1e6f}};
  std::vector<MyDataRecord> records;
  for (const Case& c : cases) records.push_back(Stored(c.code, "C", c.code));
  WriteRecords("MyData.Dat", records);
  frmMyDataForm& w = frmMyData();
  for (Integer i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].code);
    w.cmbPN.UserClickItem(i);
    EXPECT_EQ(w.lblBox(2).Caption(), cases[i].caption);
    EXPECT_EQ(vb::Trim(w.txtBox(2).Text()), cases[i].shown);
    EXPECT_EQ(CapPF(1), cases[i].pF);
  }
}

TEST_F(MyDataTest, WithoutTheFileNothingIsListedOrCreated) {
  frmMyDataForm& w = frmMyData();
  EXPECT_EQ(w.cmbPN.ListCount(), 0);
  EXPECT_EQ(w.txtBox(0).Text(), "");
  // Visual Basic's Open for Random or Binary creates a file that is missing, so opening it that
  // way without looking first would fail this check.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "MyData.Dat"));
}

TEST_F(MyDataTest, ADoubleClickShowsThePartAndHidesTheViewer) {
  WriteRecords("MyData.Dat", std::vector<MyDataRecord>{Stored("One", "C", "104"),
                                                       Stored("Two", "J", "226")});
  frmMyDataForm& w = frmMyData();
  w.Show();
  // The click selects the second record, since the double click carries no index. Its code 226 is
  // 22 x 10^6 pF, that is 22 microfarads.
  w.cmbPN.UserClickItem(1);
  w.cmbPN.UserDblClick();
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(CapType(1), "J");
  EXPECT_EQ(CapPF(1), 22e6f);

  w.Show();
  w.cmdQuit.UserClick();
  EXPECT_FALSE(w.Visible());
}

}  // namespace
}  // namespace lunor::testing
