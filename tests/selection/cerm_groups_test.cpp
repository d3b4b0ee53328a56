// Style groups: the military and stacked styles relabel the dielectric and voltage codes, and
// their parts are listed and built by their own rules.
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "platform/vb/Strings.h"
#include "selection_fixture.h"

namespace lunor::testing {
namespace {

using vb::Integer;

// Both constants are button indexes, counted from 0, while the records of CBV.Dat count from 1:
// style 13 is kept in record 14 and style 26 in record 27.
constexpr Integer kMilStyle = 13;      // CDR01
constexpr Integer kStackedStyle = 26;  // Q9x_30

// Adds one military and one stacked style to the style table, with parts in three data files, so
// that a press on either button finds something to list.
class StyleGroupTest : public SelectionTest {
protected:
  void SetUp() override {
    SelectionTest::SetUp();
    // Buttons 4..26 of the style table: a military and a stacked style among styles without
    // any dielectric.
    vb::RecordFile cbv(appPath_ + "CBV.Dat", 118);
    // The record is built anew in each round, so the filler styles N4, N5 and so on carry no
    // dielectric or voltage bits over from CDR01.
    for (Integer i = 4; i <= kStackedStyle; ++i) {
      StyleBodyVoltRecord r;
      r.StyleCode = "N" + std::to_string(i);
      r.StyleDesc = "";
      if (i == kMilStyle) {
        r.StyleCode = "CDR01";
        // The dielectric mask and the voltage masks go together: 1 | 2 goes with voltages for C0G
        // and X7R, the 2 of the stacked style with X7R alone.
        r.BodyMask = 1 | 2;
        r.VoltMaskByBody(kC0G) = Bits({k50V});
        r.VoltMaskByBody(kX7R) = Bits({k50V, k100V});
      } else if (i == kStackedStyle) {
        r.StyleCode = "Q9x_30";
        r.BodyMask = 2;
        r.VoltMaskByBody(kX7R) = Bits({k50V});
      }
      cbv.Put(i + 1, r);
    }
    // The table must be written before a test opens the window, because the ceramic button reads
    // it on its first press and not again.
    cbv.Commit();
    // In each military file the third part is rated 100 V, so that a list made at 50 V has
    // something to leave out.
    WriteData("Data6.Dat", {CermRecord("CDR01", 101, 50, "CDR01BP101BKUS"),
                            CermRecord("CDR01", 102, 50, "CDR01BP102BKUS"),
                            CermRecord("CDR01", 103, 100, "CDR01BP103BKUS")});
    WriteData("Data7.Dat", {CermRecord("CDR01", 103, 50, "CDR01BX103BKUS"),
                            CermRecord("CDR01", 104, 50, "CDR01BX104BKUS"),
                            CermRecord("CDR01", 105, 100, "CDR01BX105BKUS")});
    WriteData("Data11.Dat", {CermRecord("Q9R_30", 105, 50, "Q9R5_30A105K"),
                             CermRecord("Q9R_30", 225, 25, "Q9R5_30A225K")});
  }
};

// The captions are joined in index order to compare them in one go: "PXU" means P on lblBod(0), X
// on lblBod(1) and U on lblBod(3).
struct GroupCase {
  Integer style;
  const char* bodyLetters;  // lblBod 0, 1, 3
  const char* codes78;      // lblVlt 7, 8
  bool keepShown;
  const char* keepLabel;
  std::vector<std::string> parts;
};

class StyleGroupCaseTest : public StyleGroupTest,
                           public ::testing::WithParamInterface<GroupCase> {};

TEST_P(StyleGroupCaseTest, RelabelsTheCodesAndListsTheGroupsParts) {
  const GroupCase& c = GetParam();
  frmCermCVDForm& w = OpenCeramic();
  w.CeVolt(k50V).UserClick();  // a commercial style at 50 V first
  w.CerStyleBut(c.style).UserClick();

  EXPECT_EQ(w.lblBod(0).Caption() + w.lblBod(1).Caption() + w.lblBod(3).Caption(), c.bodyLetters);
  EXPECT_EQ(w.lblVlt(7).Caption() + w.lblVlt(8).Caption(), c.codes78);
  EXPECT_EQ(w.chkKeep.Visible(), c.keepShown);
  EXPECT_EQ(w.lblKeep.Caption(), c.keepLabel);
  EXPECT_TRUE(w.CeVolt(k50V).Value());
  // The "5" comes from the 50 V click on the commercial style. Pressing the group's style changes
  // the labels and the list, but leaves this code as it was.
  EXPECT_EQ(VoltLetter, "5") << "the voltage code waits for a voltage click";

  std::vector<std::string> listed;
  for (Integer i = 0; i < w.lstCapList.ListCount(); ++i) {
    listed.push_back(vb::Trim(w.lstCapList.List(i)));
  }
  EXPECT_EQ(listed, c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, StyleGroupCaseTest,
    ::testing::Values(
        // "5" is not a military code: only the two group labels change, and the parts rated
        // at or below 50 V are listed.
        GroupCase{kMilStyle, "PXU", "BA", true, "Do not convert PN to selected voltage.",
                  {FormatCapFromPN("101") + " - CDR01BP101BKUS",
                   FormatCapFromPN("102") + " - CDR01BP102BKUS"}},
        GroupCase{kStackedStyle, "CRZ", "51", false, "List of selected voltage only!",
                  {FormatCapFromPN("105") + " - Q9R5_30A105K",
                   FormatCapFromPN("225") + " - Q9R5_30A225K"}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) {
      // Any style but the military one is named "Stacked" here, so a third group needs a name of
      // its own: GoogleTest wants the names in a suite to be unique.
      return std::string(info.param.style == kMilStyle ? "Military" : "Stacked");
    });

TEST_F(StyleGroupTest, AMilitaryPartTakesItsDielectricFromTheButton) {
  frmCermCVDForm& w = OpenCeramic();
  w.CeVolt(k50V).UserClick();
  w.CerStyleBut(kMilStyle).UserClick();
  w.CermBody(kX7R).UserClick();
  EXPECT_EQ(DielCode(1), "X");

  // At 50 V the X7R list holds CDR01BX103BKUS and CDR01BX104BKUS, as the 105 part is rated 100 V;
  // item 1 is therefore the 104 part.
  w.lstCapList.UserClickItem(1);
  w.lstCapList.UserDblClick();

  EXPECT_EQ(PN(1), "CDR01BX104BKUS");
  EXPECT_EQ(CapType(1), "M");
  EXPECT_EQ(DielCode(1), "X");
  EXPECT_EQ(Diel(1), "X7R");
  EXPECT_EQ(MaxTemp(1), 125);
}

}  // namespace
}  // namespace lunor::testing
