// The recognisers of tantalum/aluminium and film part numbers, and the selection of a list of
// part numbers, on the catalogue's own part numbers.
#include <cctype>
#include <string>
#include <vector>

#include "cmdline_fixture.h"
#include "graph/frmGraph.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace lunor::testing {
namespace {

// A started program about to recognise a part into slot 1, as a batch run does.
class RecogniserTest : public CommandLineTest {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    StartUp();
    Pc = PcSel = PieceCount = 1;
    BatchMode = vb::True;
  }
};

struct TantCase {
  const char* pn;
  const char* capType;
  const char* diel;
  vb::Integer maxTemp;
  vb::Single ratedV;
  vb::Single capPF;
  // The rated voltage over the leakage current (0.01 CV, 0.1 CV for the polymer series W83x
  // and W84x, in microamperes) rounded as the recogniser rounds it: to one decimal, again to one
  // decimal below 10 or to a whole number above (halves to even), at least 0.5; the whole
  // ohms in four significant digits.
  vb::Single leakR;
};

class TantRecogniserTest : public RecogniserTest, public ::testing::WithParamInterface<TantCase> {};

TEST_P(TantRecogniserTest, FillsTheSlotFromTheRecordOfItsOwnSeries) {
  const TantCase& c = GetParam();
  std::string pn = c.pn;
  vb::Boolean removed = vb::False;
  EXPECT_TRUE(ExtractTantAlumPN(pn, removed));

  EXPECT_EQ(BatchMode, vb::True);
  EXPECT_EQ(pn, std::string(c.pn).substr(0, 4)) << "left as the series code";
  EXPECT_EQ(PN(1), c.pn);
  EXPECT_EQ(CapType(1), c.capType);
  EXPECT_EQ(Diel(1), c.diel);
  EXPECT_EQ(MaxTemp(1), c.maxTemp);
  EXPECT_EQ(RatedV(1), c.ratedV);
  EXPECT_EQ(CapPF(1), c.capPF);
  EXPECT_FLOAT_EQ(LeakR(1), c.leakR);
  EXPECT_GT(CTT(1), 0.0f) << "the window's Done completed the slot";
  const frmTantCaseForm& w = frmTantCase();
  EXPECT_EQ(w.lstStyle.List(w.lstStyle.ListIndex()).substr(0, 4), std::string(c.pn).substr(0, 4));
  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(frmGraph().Visible()) << "a batch run opens no graph";
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, TantRecogniserTest,
    ::testing::Values(
        // 1.6 uA.
        TantCase{"W610C106M016AT", "W", "MnO2", 125, 16, 1e7f, 1e7f},
        // 0.188 uA: 0.2, raised to 0.5.
        TantCase{"W610A475M004AT", "W", "MnO2", 125, 4, 4.7e6f, 8e6f},
        // 0.2961 uA: 0.3, raised to 0.5.
        TantCase{"W619A475M006AT", "W", "MnO2", 150, 6.3f, 4.7e6f, 1.26e7f},
        // 2.5 uA (0.1 CV).
        TantCase{"W830A106M2R5ZT", "W", "Poly", 105, 2.5f, 1e7f, 1e6f},
        // 1.175 uA: 1.2; 2.5 V / 1.2 uA = 2083333.3 ohms.
        TantCase{"J356V476M2R5ZT", "J", "Poly", 150, 2.5f, 4.7e7f, 2.083e6f},
        // 29.61 uA: 29.6, then 30.
        TantCase{"W610E477M006AT", "W", "MnO2", 125, 6.3f, 4.7e8f, 2.1e5f},
        // 11.75 uA: 11.8 (the half to even), then 12.
        TantCase{"W610E476M025AT", "W", "MnO2", 125, 25, 4.7e7f, 2.083e6f}),
    [](const ::testing::TestParamInfo<TantCase>& info) {
      return std::string(info.param.pn);
    });

// A record read by a batch run takes the same step: its RL network is in use when one of its
// stages has both an inductance and a resistance.
TEST_F(TantRecogniserTest, TheRLNetworkIsInUseWhenAStageHasBothItsParts) {
  std::string pn = kTantalumPN;
  vb::Boolean removed = vb::False;
  ASSERT_TRUE(ExtractTantAlumPN(pn, removed));
  TantDataRecord record{};
  for (vb::Long i = TantList.LBound(); i <= TantList.UBound(); ++i) {
    if (vb::Trim(TantList(i).PartNumber.str()) == kTantalumPN) record = TantList(i);
  }
  ASSERT_EQ(vb::Trim(record.PartNumber.str()), kTantalumPN);
  const struct {
    vb::Single esl2, rl1, esl3, rl2;
    bool useRL;
  } cases[] = {
      {0, 0, 0, 0, false},       {0.5f, 0, 0, 0, false},    {0, 20, 0, 0, false},
      {0.5f, 20, 0, 0, true},    {0, 0, 0.3f, 10, true},    {0.5f, 0, 0, 10, false},
      {0, 0, 0.3f, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.esl2 << " " << c.rl1 << " " << c.esl3 << " " << c.rl2);
    TantRec = record;
    TantRec.Esl2 = c.esl2;
    TantRec.RL1Ohm = c.rl1;
    TantRec.Esl3 = c.esl3;
    TantRec.RL2Ohm = c.rl2;
    MultiPlotMode = kBatchRecordRun;
    BatchMode = vb::True;
    pn = kTantalumPN;
    ASSERT_TRUE(ExtractTantAlumPN(pn, removed));
    EXPECT_EQ(UseRL(1) != 0, c.useRL);
    EXPECT_FLOAT_EQ(LeakR(1), 1e7f);
  }
}

TEST_F(TantRecogniserTest, LongAndAliasFormsAreLookedUpAsTheDataFilesListThem) {
  const struct {
    const char* typed;
    const char* slot;
  } kForms[] = {{"W612C476M004", "W612C476M004AH6x10"},
                {"W616C106M016AT", "W610C106M016AT"}};
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.typed);
    std::string pn = form.typed;
    vb::Boolean removed = vb::False;
    EXPECT_TRUE(ExtractTantAlumPN(pn, removed));
    EXPECT_EQ(PN(1), form.slot);
  }
}

TEST_F(TantRecogniserTest, TheRequestKeepsItsOwnTemperatureAndBias) {
  TempC(1) = 85;
  BiasV(1) = 2.5f;
  std::string pn = kTantalumPN;
  vb::Boolean removed = vb::False;
  ASSERT_TRUE(ExtractTantAlumPN(pn, removed));
  EXPECT_EQ(TempC(1), 85);
  EXPECT_EQ(BiasV(1), 2.5f);
}

TEST_F(TantRecogniserTest, ABatchRunIsToldOfAFailureByBatchModeAlone) {
  for (const char* bad : {"W699C106M016AT", "W6100106M016AT", "W610C106M0X6AT", "W610C106M099AT",
                          "W610C999M016AT"}) {
    SCOPED_TRACE(bad);
    BatchMode = vb::True;
    std::string pn = bad;
    vb::Boolean removed = vb::False;
    EXPECT_FALSE(ExtractTantAlumPN(pn, removed));
    EXPECT_EQ(BatchMode, vb::False);
    EXPECT_EQ(removed, vb::False);
  }
  EXPECT_TRUE(host_.Log().empty()) << "no message in a batch run";
}

TEST_F(TantRecogniserTest, AnInteractiveCapacitanceFailureDropsThePart) {
  BatchMode = vb::False;
  CmdPNList.ReDim(0, 2);
  CmdPNList(1) = "W610C999M016AT";
  CmdPNList(2) = kCeramicPN;
  CmdPNCount = 2;
  host_.ExpectMsgBox("Cannot find matching Capacitance in Tant/Alum selection.", vb::vbOK,
                     "W610C999M016AT");
  std::string pn = CmdPNList(1);
  vb::Boolean removed = vb::False;
  EXPECT_FALSE(ExtractTantAlumPN(pn, removed));
  EXPECT_EQ(removed, vb::True);
  EXPECT_EQ(CmdPNCount, 1);
  EXPECT_EQ(CmdPNList(1), kCeramicPN);
}

struct FilmCase {
  const char* pn;
  vb::Integer sizeButton;
  vb::Single ratedV;
  const char* diel;
};

class FilmRecogniserTest : public RecogniserTest, public ::testing::WithParamInterface<FilmCase> {
protected:
  void SetUp() override {
    RecogniserTest::SetUp();
    frmCapType().cmdFilm.SetValue(true);
  }
};

TEST_P(FilmRecogniserTest, SelectsTypeSizeAndVoltageAndFillsTheSlot) {
  const FilmCase& c = GetParam();
  EXPECT_TRUE(ExtractFilmPN(c.pn, ""));
  EXPECT_EQ(BatchMode, vb::True);
  EXPECT_EQ(PN(1), c.pn);
  EXPECT_EQ(CapType(1), "F");
  EXPECT_EQ(Diel(1), c.diel);
  EXPECT_EQ(FilmSizeIdx, c.sizeButton);
  EXPECT_EQ(RatedV(1), c.ratedV);
  EXPECT_GT(CapPF(1), 0.0f);
  EXPECT_FALSE(frmFilm().Visible());
  EXPECT_FALSE(frmGraph().Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, FilmRecogniserTest,
    ::testing::Values(FilmCase{"ZEJ5.7_102J50", 0, 50, "PEN"},     // metric, 5.7 mm
                      FilmCase{"YBR10_223K100T3", 2, 100, "PET"},  // metric, 10 mm
                      FilmCase{"UEX12.7_223J50", 3, 50, "PPS"},
                      FilmCase{"QBNCC104AJ", 2, 50, "PEN"},        // chip-coded 1812, 50 V
                      FilmCase{"QBTED223AJ", 3, 100, "PPS"},       // chip-coded 2220, 100 V
                      FilmCase{"UEK12.7_104M250", 3, 250, "Paper"}),  // paper, 250 V AC
    [](const ::testing::TestParamInfo<FilmCase>& info) {
      std::string name = info.param.pn;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST_F(FilmRecogniserTest, SizeAndVoltageFailuresAreShownAlsoInABatchRun) {
  const struct {
    const char* pn;
    const char* message;
  } kFailures[] = {{"ZEJ9.9_102J50", "Cannot select size from part number."},
                   {"QBNXC104AJ", "Cannot select voltage code from part number."},
                   {"ZEJ5.7_102J77", "Cannot select voltage from part number."}};
  for (const auto& f : kFailures) {
    SCOPED_TRACE(f.pn);
    BatchMode = vb::True;
    host_.ExpectMsgBox(f.message, vb::vbOK, f.pn);
    EXPECT_FALSE(ExtractFilmPN(f.pn, ""));
    EXPECT_EQ(BatchMode, vb::False);
  }
  // A part number the list does not hold is told by BatchMode alone.
  BatchMode = vb::True;
  EXPECT_FALSE(ExtractFilmPN("ZEJ5.7_999J50", ""));
  EXPECT_EQ(BatchMode, vb::False);
}

// ---- SelectPartNumberList ---------------------------------------------------------------------

class ListSelectionTest : public CommandLineTest {
protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    StartUp();
  }

  static void List(const std::vector<std::string>& parts) {
    CmdPNList.ReDim(0, static_cast<long>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      CmdPNList(static_cast<long>(i + 1)) = parts[i];
    }
    CmdPNCount = static_cast<vb::Integer>(parts.size());
  }
};

TEST_F(ListSelectionTest, AFailingEntryIsDroppedWithItsMessageAndTheOthersAreSelected) {
  List({kTantalumPN, "C0805C999K5RAC", kFilmPN});
  host_.ExpectMsgBox("Cannot find matching capacitance in list selection.", vb::vbOK,
                     "C0805C999K5RAC");
  SelectPartNumberList();
  EXPECT_EQ(PieceCount, 2);
  EXPECT_EQ(PN(1), kTantalumPN);
  EXPECT_EQ(PN(2), kFilmPN);
  EXPECT_EQ(CmdPNCount, 0);
  EXPECT_TRUE(frmGraph().Visible()) << "the last part opened the graph";
}

TEST_F(ListSelectionTest, EachKindOfFailureHasItsMessage) {
  const struct {
    const char* pn;
    const char* message;
  } kFailures[] = {
      {"C0805C104K5WAC", "Cannot find matching dielectric code in Ceramic Chip selection."},
      {"C0999C104K5RAC", "Cannot find matching style in Ceramic Chip selection."},
      {"C0201C102K5HAC", "Dielectric selection not valid with this chip."},
      {"C0201C102K5RAC", "Voltage selection not valid with this chip."},
      {"W699C106M016AT", "Cannot find matching style in Tant/Alum selection."},
      {"W6100106M016AT", "Cannot find matching Case Code in Tant/Alum selection."},
      {"W610C106M0X6AT", "Voltage code in Part Number not numeric."},
      {"W610C106M099AT", "Voltage code in Part Number not standard."},
      {"W610A107M075AT", "Voltage code not selectable for this part type."},
      {"W610C999M016AT", "Cannot find matching Capacitance in Tant/Alum selection."},
      {"ZEJ9.9_102J50", "Cannot select size from part number."},
      {"ZEJ5.7_999J50", "Could not find PN in list."},
  };
  std::vector<std::string> parts;
  for (const auto& f : kFailures) {
    parts.push_back(f.pn);
    host_.ExpectMsgBox(f.message, vb::vbOK, f.pn);
  }
  parts.push_back(kCeramicPN);
  List(parts);
  SelectPartNumberList();
  EXPECT_EQ(PieceCount, 1);
  EXPECT_EQ(PN(1), kCeramicPN);
}

// The part numbers a request accepts are accepted in a list too: typed in any case (the command
// line is read in capitals), in the short form, or under the alias series; the chooser's box
// takes them as the program's command line does.
struct FormCase {
  const char* typed;
  const char* slot;
  bool request;  // with "/T", else typed into the chooser's box
};

void PrintTo(const FormCase& c, std::ostream* out) {
  *out << c.typed << (c.request ? " with /T" : " in the box");
}

class PartNumberFormTest : public ListSelectionTest,
                           public ::testing::WithParamInterface<FormCase> {};

TEST_P(PartNumberFormTest, EveryPathFindsTheListedPart) {
  const FormCase& c = GetParam();
  if (c.request) {
    vb::App::SetCommandLine({"/T", c.typed});
    ParseCommandLine();
    vb::App::SetCommandLine({});
    EXPECT_TRUE(BatchMode) << "recognised";
  } else {
    frmCapType().txtCommandLine.SetText(c.typed);
    ProcessCommandLine();
    EXPECT_EQ(PieceCount, 1);
    EXPECT_TRUE(frmGraph().Visible());
  }
  EXPECT_EQ(PN(1), c.slot);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PartNumberFormTest,
    ::testing::Values(FormCase{"W612D107M010AH6x10", "W612D107M010AH6x10", true},
                      FormCase{"W612D107M010AH6x10", "W612D107M010AH6x10", false},
                      FormCase{"w612d107m010ah6x10", "W612D107M010AH6x10", false},
                      FormCase{"W612C476M004", "W612C476M004AH6x10", true},
                      FormCase{"W612C476M004", "W612C476M004AH6x10", false},
                      FormCase{"W616C106M016AT", "W610C106M016AT", true},
                      // Chosen in the chooser's box, a W616 part keeps its own name.
                      FormCase{"W616C106M016AT", "W616C106M016AT", false},
                      // High-voltage chips share their first five characters with the
                      // commercial style of their size.
                      FormCase{"C2225C102JDGAC", "C2225C102JDGAC", true},
                      FormCase{"C2225C102JDGAC", "C2225C102JDGAC", false},
                      FormCase{"C2225C102JCGAC", "C2225C102JCGAC", true},
                      FormCase{"C2225C102JCGAC", "C2225C102JCGAC", false}));

// Ten parts at most, wherever a part number not found stands among more: it is told and the
// next entry takes its place; entries left once ten are placed are left out with a word, unread.
struct ElevenCase {
  const char* name;
  std::size_t missingAt;  // among eleven entries: ten found and one not found
  std::size_t found;      // entries found (ten, or eleven with one more)
  std::vector<std::string> told;
};

void PrintTo(const ElevenCase& c, std::ostream* out) { *out << c.name; }

class TenAtMostTest : public ListSelectionTest, public ::testing::WithParamInterface<ElevenCase> {};

TEST_P(TenAtMostTest, TenFoundArePlaced) {
  const ElevenCase& c = GetParam();
  const std::vector<std::string> found = {
      "C0805C102K5RAC", "C0805C152K5RAC", "C0805C222K5RAC", "C0805C332K5RAC",
      "C0805C472K5RAC", "C0805C682K5RAC", "C0805C103K5RAC", "C0805C153K5RAC",
      "C0805C223K5RAC", "C0805C333K5RAC", "C0805C473K5RAC"};
  const std::string missing = "C0805C105K5RAC";
  std::vector<std::string> given(found.begin(), found.begin() + static_cast<long>(c.found));
  given.insert(given.begin() + static_cast<long>(c.missingAt), missing);
  for (const std::string& message : c.told) {
    host_.ExpectMsgBox(message, vb::vbOK, message[0] == 'C' ? missing : "Too many pieces.");
  }
  // Given as the command line gives them: every word read.
  std::string line;
  for (const std::string& pn : given) line += pn + " ";
  vb::App::SetCommandLine({line});
  ParseCommandLine();
  vb::App::SetCommandLine({});
  ASSERT_EQ(CmdPNCount, static_cast<vb::Integer>(given.size()));
  for (std::size_t i = 0; i < given.size(); ++i) {
    EXPECT_EQ(CmdPNList(static_cast<long>(i + 1)), given[i]) << i;
  }
  SelectPartNumberList();
  EXPECT_TRUE(host_.AllAnswered());
  ASSERT_EQ(PieceCount, 10);
  for (vb::Integer s = 1; s <= 10; ++s) EXPECT_EQ(PN(s), found[static_cast<std::size_t>(s - 1)]) << s;
  EXPECT_EQ(PcSel, 10);
  EXPECT_TRUE(frmGraph().Visible()) << "the tenth part opened the graph";
}

const char* const kNoCap = "Cannot find matching capacitance in list selection.";
const char* const kMore = "Selection more than 10 - stopping at 10th.";

INSTANTIATE_TEST_SUITE_P(
    Positions, TenAtMostTest,
    ::testing::Values(ElevenCase{"FirstMissing", 0, 10, {kNoCap}},
                      ElevenCase{"FifthMissing", 4, 10, {kNoCap}},
                      ElevenCase{"TenthMissing", 9, 10, {kNoCap}},
                      // The eleventh is not read once ten are placed.
                      ElevenCase{"EleventhMissing", 10, 10, {kMore}},
                      ElevenCase{"OfTwelveTheThirdMissing", 2, 11, {kNoCap, kMore}},
                      ElevenCase{"OfTwelveTheTenthMissing", 9, 11, {kNoCap, kMore}}),
    [](const ::testing::TestParamInfo<ElevenCase>& info) { return std::string(info.param.name); });

TEST_F(ListSelectionTest, AnAluminiumPartSelectsItsOwnSeries) {
  List({"J356V476M2R5ZT"});
  SelectPartNumberList();
  const frmTantCaseForm& w = frmTantCase();
  EXPECT_EQ(w.lstStyle.List(w.lstStyle.ListIndex()).substr(0, 4), "J356");
  EXPECT_EQ(PN(1), "J356V476M2R5ZT");
  EXPECT_EQ(CapType(1), "J");
  EXPECT_EQ(Diel(1), "Poly");
}

TEST_F(ListSelectionTest, ACeramicPartTakesItsOwnRecordAmongThoseOfItsValue) {
  // The 25 V list also holds the 50 V and 100 V parts of the same value, after it.
  List({"C0805C104K3RAC"});
  SelectPartNumberList();
  const vb::ListBox& list = frmCermCVD().lstCapList;
  vb::Integer selected = -1;
  for (vb::Integer i = 0; i < list.ListCount(); ++i) {
    if (list.Selected(i)) selected = i;
  }
  ASSERT_GE(selected, 0);
  EXPECT_NE(list.List(selected).find("C0805C104K3RAC"), std::string::npos) << list.List(selected);
  EXPECT_EQ(RatedV(1), 25.0f);
}

}  // namespace
}  // namespace lunor::testing
