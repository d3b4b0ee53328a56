// ExtractCermPN: a ceramic part number recognised on the hidden ceramic window.
#include <string>
#include <vector>

#include "selection_fixture.h"
#include "support/slots.h"
#include "tant_fixture.h"

namespace lunor::testing {
namespace {

class ExtractTest : public SelectionTest {
protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Start();
    Pc = PcSel = 1;
  }
};

TEST_F(ExtractTest, ACommandLinePartFillsSlotOneWithoutAWindow) {
  BatchMode = vb::True;
  ExtractCermPN("C0402C104K5RAC", "");

  EXPECT_EQ(BatchMode, vb::True) << "recognised";
  EXPECT_EQ(PN(1), "C0402C104K5RAC");
  EXPECT_EQ(RatedV(1), 50.0f);
  EXPECT_EQ(CapPF(1), 100000.0f);
  EXPECT_EQ(DielCode(1), "R");
  EXPECT_EQ(Diel(1), "X7R");
  EXPECT_EQ(FixedFreq, 1e6f);
  EXPECT_EQ(frmCermCVD().CerStyleBut(1).Caption(), "C0402") << "the style table was read";
  EXPECT_FALSE(frmCermCVD().Visible());
  EXPECT_FALSE(frmGraph().Visible());
}

struct FailCase {
  const char* name;
  const char* pn;
};

class ExtractFailTest : public ExtractTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ExtractFailTest, ABatchRunIsToldByBatchModeAlone) {
  BatchMode = vb::True;
  ExtractCermPN(GetParam().pn, "");
  EXPECT_EQ(BatchMode, vb::False);
  EXPECT_TRUE(host_.Log().empty()) << "no message in a batch run";
  EXPECT_EQ(CapPF(1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Unrecognised, ExtractFailTest,
    ::testing::Values(FailCase{"UnknownDielectric", "C0402C104K5WAC"},
                      FailCase{"NoDielectricButton", "C0402C104K5AAC"},
                      FailCase{"NoStyleButton", "C0999C104K5RAC"},
                      FailCase{"VoltageNotOffered", "C0402C104K2RAC"},
                      FailCase{"CapacitanceNotListed", "C0402C474K5RAC"}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

// A typed part number among several records of its value: the command-line recognition and
// the list selection of typed part numbers take the same record, the one the part number names
// or else the first of its kind (flex-termination "F" sixth, or not).
TEST_F(ExtractTest, BothRecognitionsTakeTheSameRecordOfAValue) {
  // The list selection presses the tantalum button too, which reads the tantalum tables.
  CopyBuiltFiles(folder_, kTantCatalogue);
  WriteData("Data3.Dat", {CermRecord("C0402", 102, 16, "C0402C102K4RAC"),
                          CermRecord("C0402", 104, 50, "C0402C104K5RAC"),
                          CermRecord("C0402", 104, 50, "C0402F104K5RAC"),
                          CermRecord("C0402", 104, 50, "C0402C104K5RAB")});
  const struct {
    const char* typed;
    const char* record;
  } kCases[] = {
      {"C0402C104K5RAB", "C0402C104K5RAB"},  // named exactly, though last and not flex
      {"C0402F104K5RAC", "C0402F104K5RAC"},
      {"C0402F104K5RAX", "C0402F104K5RAC"},  // the first flex record
      {"C0402C104K5RAX", "C0402C104K5RAC"},  // the first standard record
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    CommandLineSlot();
    ExtractCermPN(c.typed, "");
    EXPECT_EQ(BatchMode, vb::True);
    EXPECT_EQ(PN(1), c.record) << "command line";

    BatchMode = vb::False;
    CmdPNList.ReDim(0, 1);
    CmdPNList(1) = c.typed;
    CmdPNCount = 1;
    SelectPartNumberList();
    EXPECT_EQ(PN(1), c.record) << "list selection";
    EXPECT_EQ(PieceCount, 1);
  }
}

// A request for a voltage the value's first record is not rated at: when a request pressed the
// style, a later record of the value rated at least for that voltage is taken (the last such
// one, also when it ends the list); a person's press keeps the first record.
struct LaterRecordCase {
  const char* name;
  bool valueEndsTheList;
  bool request;
  vb::Single ratedVolts;  // of the record taken
};

class LaterRecordTest : public ExtractTest,
                        public ::testing::WithParamInterface<LaterRecordCase> {};

TEST_P(LaterRecordTest, ARequestTakesALaterRecordRatedForItsVoltage) {
  const LaterRecordCase& c = GetParam();
  std::vector<CermDataRecord> records = {
      CermRecord("C0402", 102, 16, "C0402C102K4RAC"), CermRecord("C0402", 104, 50, "C0402C104K5RAC"),
      CermRecord("C0402", 104, 100, "C0402C104K1RAC"), CermRecord("C0402", 104, 200, "C0402C104K2RAC")};
  if (!c.valueEndsTheList) records.push_back(CermRecord("C0402", 105, 250, "C0402C105KARAC"));
  WriteRecords("Data3.Dat", records);
  if (c.request) CommandLineSlot();
  ExtractCermPN("C0402C104K4RAC", "");  // 16 V
  EXPECT_EQ(StyleByCmd, c.request ? vb::True : vb::False);
  EXPECT_EQ(VoltLimit(1), c.ratedVolts);
  EXPECT_EQ(CapPF(1), 100000.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LaterRecordTest,
    ::testing::Values(LaterRecordCase{"RequestAnotherValueFollows", false, true, 200},
                      LaterRecordCase{"RequestTheValueEndsTheList", true, true, 200},
                      LaterRecordCase{"PersonsPress", true, false, 50}),
    [](const ::testing::TestParamInfo<LaterRecordCase>& info) { return info.param.name; });

TEST_F(ExtractTest, AnInteractiveFailureIsShown) {
  host_.ExpectMsgBox("Cannot find Cap Code in list.", vb::vbOK, "Extract Cerm PN");
  ExtractCermPN("C0402C474K5RAC", "");
  EXPECT_EQ(CapPF(1), 0.0f);
}

}  // namespace
}  // namespace lunor::testing
