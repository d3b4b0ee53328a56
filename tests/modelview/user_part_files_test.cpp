// The user part files: the part being edited saved as one fixed-length record, read back here
// field by field at its byte offsets (little-endian, blank-padded text) without the program's
// own record layouts.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "modelview_fixture.h"
#include "platform/vb/App.h"
#include "support/records.h"

namespace lunor::testing {
namespace {

// One record's bytes and readers of its fields.
struct Bytes {
  std::string b;
  std::string Text(std::size_t at, std::size_t n) const { return b.substr(at, n); }
  // The bytes go through unsigned char so that one above 127 is not sign-extended: 475 is stored
  // as DB 01 and reads 219 + 256, where a signed DB would give -37. The outer cast then restores
  // the sign of the 16-bit value.
  int Int16(std::size_t at) const {
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) |
                                     static_cast<unsigned char>(b[at + 1]) << 8);
  }
  // Builds the bits from the highest byte down, so the result does not depend on the host's byte
  // order: 00 00 80 3E becomes 3E800000, which is 0.25.
  float Float(std::size_t at) const {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = u << 8 | static_cast<unsigned char>(b[at + k]);
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
  }
};

std::vector<Bytes> Records(const std::string& path, std::size_t length) {
  const std::string all = vb::ReadAllText(path);
  // An incomplete record at the end fails here and is left out of the result, so callers index
  // whole records.
  EXPECT_EQ(all.size() % length, 0u) << "whole records only";
  std::vector<Bytes> out;
  for (std::size_t at = 0; at + length <= all.size(); at += length) {
    out.push_back({all.substr(at, length)});
  }
  return out;
}

// The text must not be longer than n: the unsigned difference would wrap and the string
// constructor would throw.
std::string Padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

class UserPartFilesTest : public ModelViewTest {
protected:
  // ShowParameters comes last because the editor shows the part that StartUp has loaded from the
  // command line.
  void Open(const std::string& pn) {
    vb::UnloadAll();
    ResetProgramState();
    vb::App::SetCommandLine({pn});
    StartUp();
    ShowParameters();
  }
  static frmParmForm& P() { return frmParm(); }
};

TEST_F(UserPartFilesTest, CeramicRecordHoldsWhatTheEditorShows) {
  Open("C0805C102J5GAC");
  P().txtParm(8).SetText("1,000.0");
  P().txtParm(0).SetText("0.25");
  P().txtParm(4).SetText("0.6");
  P().txtParm(5).SetText("120");
  P().txtParm(12).SetText("0");
  P().txtParm(9).SetText("50");
  // The blanks and small letters have to be gone in the record, which holds C0805C102J5GAC at
  // offset 79.
  P().txtParm(7).SetText(" c0805c102j5gac ");
  P().cmdAdd.SetValue(true);
  const auto records = Records(appPath_ + "UserCermData.Dat", 117);
  ASSERT_EQ(records.size(), 1u);
  const Bytes& r = records[0];
  EXPECT_EQ(r.Text(0, 8), Padded("C0805", 8));
  // The code is stored as a number, 102 for 10 x 10^2 = 1000 pF. The capacitance itself stands at
  // offset 44 as formatted text, not as it was typed.
  EXPECT_EQ(r.Int16(8), 102);
  EXPECT_EQ(r.Float(10), 0.0f);
  EXPECT_EQ(r.Float(14), 0.25f);
  EXPECT_EQ(r.Float(18), 0.6f);
  EXPECT_EQ(r.Float(22), 0.0f);
  EXPECT_EQ(r.Float(26), 120.0f);
  EXPECT_EQ(r.Float(30), AuxCapPF(1) * 2) << "as the ceramic window reads it back, halved";
  EXPECT_EQ(r.Float(34), 50.0f);
  EXPECT_EQ(r.Int16(38), AuxCode(1));
  EXPECT_EQ(r.Text(44, 35), Padded(FormatCapPF(1000), 35));
  EXPECT_EQ(r.Text(79, 35), Padded("C0805C102J5GAC", 35));
  // The text before ends at 79 + 35 = 114; the last three of the 117 bytes are null characters,
  // not the blanks that pad the text fields.
  EXPECT_EQ(r.Text(114, 3), std::string(3, '\0'));

  // The same part type again: asked, and Yes keeps one record, No leaves the file alone.
  const std::string before = vb::ReadAllText(appPath_ + "UserCermData.Dat");
  host_.ExpectMsgBox("Do you want to overwrite that record?", vb::vbNo, "Found listing [");
  P().cmdAdd.SetValue(true);
  EXPECT_EQ(vb::ReadAllText(appPath_ + "UserCermData.Dat"), before);
  P().txtParm(0).SetText("0.5");
  host_.ExpectMsgBox("There is a record that exist with that part number.", vb::vbYes,
                     "Found listing [C0805C102J5GAC]");
  P().cmdAdd.SetValue(true);
  const auto again = Records(appPath_ + "UserCermData.Dat", 117);
  // Yes replaces the record in place: an appended one would make two and leave 0.25 in the first.
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].Float(14), 0.5f);
}

TEST_F(UserPartFilesTest, CeramicChecksEachBoxInTurn) {
  Open("C0805C104K5RAC");
  P().txtParm(4).SetText("abc");
  host_.ExpectMsgBox("Error in ESL Value", vb::vbOK, "Error in Save Ceramic Parameter Data");
  P().cmdAdd.SetValue(true);
  // The boxes are checked before the file is created, so a refused save does not even leave an
  // empty one.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "UserCermData.Dat"));
}

TEST_F(UserPartFilesTest, LongPartTypesAreAskedForAgain) {
  Open("C0805C104K5RAC");
  const std::string longName(40, 'C');
  P().txtParm(7).SetText(longName);
  host_.ExpectInputBox("Length of Part Type exceeds 35 characters.", "");
  P().cmdAdd.SetValue(true);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "UserCermData.Dat")) << "blank: nothing saved";
  // The limit is inclusive: 40 characters bring the question, 35 pass. The box still holds the
  // long name after the blank answer, so the second save asks again.
  const std::string exact(35, 'D');
  host_.ExpectInputBox("Length of Part Type exceeds 35 characters.", exact);
  P().cmdAdd.SetValue(true);
  EXPECT_EQ(Records(appPath_ + "UserCermData.Dat", 117)[0].Text(79, 35), exact);
  EXPECT_EQ(P().txtParm(7).Text(), longName) << "exactly 35 is used, not written back";
}

TEST_F(UserPartFilesTest, TantalumRecordReadsBackAsTheSamePart) {
  Open("W610C475M016AT");
  P().txtParm(13).SetText("3");
  P().txtMul(0).SetText("1");
  P().txtMul(1).SetText("2.5");
  P().txtMul(2).SetText("3");
  P().txtParm(4).SetText("2.2");
  P().cmdAdd.SetValue(true);
  const auto records = Records(appPath_ + "TantDataSave.Dat", 148);
  ASSERT_EQ(records.size(), 1u);
  const Bytes& r = records[0];
  EXPECT_EQ(r.Text(0, 8), Padded("W610C", 8));
  EXPECT_EQ(r.Int16(8), 475);
  // The boxes nobody typed into give the part's values whole, however few digits they show.
  EXPECT_EQ(P().txtParm(1).Text(), vb::Format(FreqNodeLo(1), "0.00"));
  EXPECT_NE(FreqNodeLo(1), vb::CSng(P().txtParm(1).Text())) << "a node the box rounds";
  EXPECT_EQ(r.Float(10), MinESR(1));
  EXPECT_EQ(r.Float(14), FreqNodeLo(1));
  EXPECT_EQ(r.Float(18), FreqNodeHi(1));
  EXPECT_EQ(r.Float(22), 16.0f);
  EXPECT_EQ(r.Float(26), SeriesR(1));
  EXPECT_EQ(r.Text(30, 40), Padded("W610C475M016AT", 40));
  EXPECT_EQ(r.Float(70), CasePower(1));
  EXPECT_EQ(r.Float(74), 2.2f) << "nH, as the part data files hold it";
  EXPECT_EQ(r.Text(78, 35), Padded("W610C475M016AT", 35));
  EXPECT_EQ(r.Int16(113), 3);
  // Stored turned around: the reader turns it back into the multipliers shown.
  const std::string stored = r.Text(115, 17);
  // The list is reversed character by character, so the digits inside an entry turn as well:
  // 1,2.5,3 becomes 3,5.2,1. The padding is added after the reversal and has to be trimmed before
  // turning back, or the blanks would come first.
  EXPECT_EQ(stored, Padded("3,5.2,1", 17));
  EXPECT_EQ(vb::StrReverse(vb::Trim(stored)), "1,2.5,3");
  for (std::size_t at : {132u, 136u, 140u, 144u}) EXPECT_EQ(r.Float(at), 0.0f) << "RL off";
}

// The case power box names the power that raises the part by 20 degC, at any power rise: a
// tantalum part plotted at a rise of 40 degC shows the catalogue's power, saves it, and keeps
// the power it is modelled at.
TEST_F(UserPartFilesTest, TheCasePowerIsThePowerForA20DegreeRiseAtAnyRise) {
  Open("W610C475M016AT");
  // Stays 0 when Data1.Dat has no such part, which ASSERT_GT catches before it can make the
  // comparisons below meaningless.
  float catalogue = 0;
  for (const TantDataRecord& r : ReadRecordFile<TantDataRecord>(appPath_ + "Data1.Dat")) {
    if (vb::Trim(r.PartNumber.str()) == "W610C475M016AT") catalogue = r.Power20C;
  }
  ASSERT_GT(catalogue, 0);
  host_.ExpectInputBox("Enter the desired temperature rise", "40");
  frmGraph().mnuTempRise_Click();
  ASSERT_EQ(TRise, 40);
  const vb::Single modelled = CasePower(1);
  // The modelled power grows in proportion to the rise: 40 / 20 = 2 times the catalogue's power.
  EXPECT_FLOAT_EQ(modelled, catalogue * 2);
  ShowParameters();
  // Asks the form for the number behind the box, since the digits shown may be rounded.
  EXPECT_FLOAT_EQ(static_cast<float>(P().HeldNumber(P().txtParm(3))), catalogue);
  P().cmdAdd.SetValue(true);
  const auto records = Records(appPath_ + "TantDataSave.Dat", 148);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FLOAT_EQ(records[0].Float(70), catalogue);
  // OK with nothing typed leaves the part as it is modelled, unedited.
  P().cmdOk.SetValue(true);
  EXPECT_EQ(CasePower(1), modelled);
  EXPECT_FALSE(HasBit(ParmModMask, SlotBit(1)));
}

TEST_F(UserPartFilesTest, TantalumEntriesAreCheckedAndLongListsRefused) {
  Open("W610C475M016AT");
  struct Case {
    const char* partType;
    int stages;
    std::vector<std::string> multipliers;
    const char* message;
  };
  // The number ending the multiplier messages is not the box index: "two" stands in box 1 and is
  // reported at 2, which is its offset in the joined "1,two,1". In the last case nine entries of
  // three characters and eight commas make 35, over the 17 that fit.
  const Case cases[] = {
      {"W610CX75M016AT", 3, {"1", "1", "1"}, "Bad Cap Code"},
      {"W610C475M016AT", 3, {"1", "two", "1"}, "Bad R-Ladder Multiplier [two] - 2"},
      {"W610C475M016AT", 3, {"x", "1", "1"}, "Bad R-Ladder Multiplier [x] - 0"},
      {"W610C475M016AT", 9, {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9"},
       "take more than the 17 characters the record holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Part type, stage count and that many multipliers are set anew for each case, so a wrong
    // entry left by the case before cannot bring up the message.
    P().txtParm(7).SetText(c.partType);
    P().txtParm(13).SetText(std::to_string(c.stages));
    for (std::size_t k = 0; k < c.multipliers.size(); ++k) {
      P().txtMul(static_cast<vb::Integer>(k)).SetText(c.multipliers[k]);
    }
    host_.ExpectMsgBox(c.message, vb::vbOK, "Error in Save Tant Parameter Data");
    P().cmdAdd.SetValue(true);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "TantDataSave.Dat"));
  }
}

TEST_F(UserPartFilesTest, FilmPartsAreNotStored) {
  Open("ZEJ5.7_102J50");
  P().cmdAdd.SetValue(true);
  // Both files are checked, because a film part wrongly stored could land in the ceramic or the
  // tantalum one.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "UserCermData.Dat"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "TantDataSave.Dat"));
}

}  // namespace
}  // namespace lunor::testing
