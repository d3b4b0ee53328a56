// The outline area of the film window: the size table and the body drawing of each type.
#include <string>
#include <vector>

#include "film_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::testing {
namespace {

using vb::Integer;

class FilmOutlineTest : public FilmTest {
protected:
  void SetUp() override {
    FilmTest::SetUp();
    WritePictures({"Boxed SMD.JPG", "Naked Wound SMD.JPG", "Outline YBX.JPG", "Outline YBR.JPG",
                   "Outline YBZ.JPG", "QxN DRAV.jpg"});
  }

  // Each text box holds one column of the table, one row per line with the heading at index 0, so
  // the same index in two columns means the same row.
  std::vector<std::string> Column(Integer c) { return Lines(frmFilm().txtCase(c).Text()); }
};

struct OutlineCase {
  Integer type;
  const char* drawing;
  std::vector<std::string> sizes;  // column 0, heading first
  std::vector<std::string> last;   // column 4, heading first
};

TEST_F(FilmOutlineTest, EachTypeShowsItsTableAndDrawing) {
  const std::vector<std::string> boxedSizes = {"Size Code", "J31", "J33", "J35", "K31", "K33",
                                               "K35",       "K37", "A31", "B31", "C31"};
  // Read beside boxedSizes: index 7 is K37 with 7.3, index 8 is A31 with 10.2. The trailing blanks
  // belong to the expected text.
  const std::vector<std::string> boxedP = {"p ",   "5.7 ",  "5.7 ",  "5.7 ",  "7.3 ", "7.3 ",
                                           "7.3 ", "7.3 ", "10.2 ", "12.7 ", "16.5 "};
  const std::vector<std::string> nakedSizes = {"Size Code", "J91", "J93", "J95",
                                               "K91",       "K93", "K95", "K97"};
  const std::vector<std::string> nakedP = {"p ",   "5.7 ", "5.7 ", "5.7 ",
                                           "7.3 ", "7.3 ", "7.3 ", "7.3 "};
  const std::vector<std::string> dil = {"Size Code", "A52", "A53", "A54", "A55",
                                        "A57",       "A58", "B53", "B55"};
  // The order makes leftovers visible. The window opens on a boxed table, so the naked type comes
  // first; YBZ with 6 lines follows YBX with 9, and QBT with 4 follows YBR with 9, so rows not
  // cleared would show.
  const std::vector<OutlineCase> cases = {
      {kZEJ, "Naked Wound SMD.JPG", nakedSizes, nakedP},
      {kUEK, "Boxed SMD.JPG", boxedSizes, boxedP},
      {kYBX, "Outline YBX.JPG", dil,
       {"h1 ", "7.75", "10.5", "7.75", "7.75", "10.7", "12.5", "7.75", "7.75"}},
      {kYBZ, "Outline YBZ.JPG", {"Size Code", "A52", "A54", "A55", "B53", "B55"},
       {"h1 ", "6.6", "6.6", "6.6", "6.6", "6.6"}},
      {kYBR, "Outline YBR.JPG", dil,
       {"h1 ", "6.25", "6.25", "6.25", "6.25", "10.7", "12.5", "6.25", "6.25"}},
      {kQBT, "QxN DRAV.jpg", {"Size", "1206", "1210", "1812"}, {"Code", "A", "B", "C"}},
      {kQBN, "QxN DRAV.jpg",
       {"Size", "1206", "1210", "1812", "2220", "2824", "4030", "5040", "6054"},
       {"Code", "A", "B", "C", "D", "E", "F", "G", "H"}},
      {kUEJ, "Naked Wound SMD.JPG", nakedSizes, nakedP},
      {kZIX, "Boxed SMD.JPG", boxedSizes, boxedP},
  };
  frmFilmForm& w = OpenFilm();
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(w.ckTyp(c.type).Caption());
    w.ckTyp(c.type).UserClick();
    EXPECT_EQ(PictureName(w.imgCase), c.drawing);
    EXPECT_EQ(Column(0), c.sizes);
    EXPECT_EQ(Column(4), c.last);
    // The middle columns are held to the row count only; a missing line would put the values below
    // it beside the wrong size.
    for (Integer col = 1; col <= 3; ++col) {
      EXPECT_EQ(Column(col).size(), c.sizes.size()) << "column " << col;
    }
  }
}

TEST_F(FilmOutlineTest, TheTablesCarryTheirHeadingsAndValues) {
  frmFilmForm& w = OpenFilm();
  EXPECT_EQ(Column(1)[0], "B ");
  EXPECT_EQ(Column(1)[1], "5.0 ");
  EXPECT_EQ(Column(3)[8], "10.2") << "the L values of the boxed table have no trailing blank";

  w.ckTyp(kZEJ).UserClick();
  EXPECT_EQ(Column(2)[0], "H (Max) ");
  // The literal is split because a hex escape takes in all hex digits that follow it: unsplit, the
  // 0 of 0.4 would become part of the escape.
  EXPECT_EQ(Column(3)[0], "L \xB1" "0.4 ");
  EXPECT_EQ(Column(2)[5], "2.7 ");

  w.ckTyp(kYBX).UserClick();
  EXPECT_EQ(Column(2)[6], "11.00");
  EXPECT_EQ(Column(3)[8], "12.2");

  w.ckTyp(kQBN).UserClick();
  EXPECT_EQ(Column(1)[1], "3.3(+.3/-.1)");
  // Row 2 is size 1210. Its own tolerance stands in the cell, since the caption's 0.2 mm holds
  // only where nothing else is given.
  EXPECT_EQ(Column(2)[2], "2.5\xB1" "0.3");
  EXPECT_EQ(Column(3)[3], "1.7-2.6");
  EXPECT_EQ(w.lblDim.Caption(), "Dimensions in mm / \xB1" "0.2mm Unless Specified");
}

TEST_F(FilmOutlineTest, SizesAndVoltagesLeaveTheOutlineAlone) {
  frmFilmForm& w = OpenFilm();
  w.ckTyp(kYBX).UserClick();
  const std::vector<std::string> before = Column(4);
  for (Integer k = 0; k <= 7; ++k) {
    // Enabled is asked just before each click, because choosing a size changes which voltages can
    // be chosen.
    if (w.ckSize(k).Enabled()) w.ckSize(k).UserClick();
  }
  for (Integer j = 0; j <= 11; ++j) {
    if (w.ckVdc(j).Enabled()) w.ckVdc(j).UserClick();
  }
  EXPECT_EQ(Column(4), before);
  EXPECT_EQ(PictureName(w.imgCase), "Outline YBX.JPG");
}

TEST_F(FilmOutlineTest, WritingATableTwiceGivesTheSameTexts) {
  frmFilmForm& w = OpenFilm();
  // Called directly, on top of the table the opening has already written. A version that appended
  // to the boxes would double the lines on the second call.
  w.LoadQBxBoxed();
  std::vector<std::vector<std::string>> once;
  for (Integer c = 0; c <= 4; ++c) once.push_back(Column(c));
  w.LoadQBxBoxed();
  for (Integer c = 0; c <= 4; ++c) EXPECT_EQ(Column(c), once[c]) << c;
}

TEST_F(FilmOutlineTest, AMissingDrawingLeavesTheTableAndTheWindowUsable) {
  std::filesystem::remove(folder_ / "Dwg" / "Outline YBZ.JPG");
  frmFilmForm& w = OpenFilm();
  w.ckTyp(kYBZ).UserClick();
  EXPECT_EQ(PictureName(w.imgCase), "");
  // The heading and five sizes: the table is written even though its drawing cannot be loaded.
  EXPECT_EQ(Column(4).size(), 6u);
  w.ckTyp(kYBX).UserClick();
  EXPECT_EQ(PictureName(w.imgCase), "Outline YBX.JPG");
}

}  // namespace
}  // namespace lunor::testing
