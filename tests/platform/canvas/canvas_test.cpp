/*
 * Draws on a canvas and reads back what it recorded: a drawing call leaves an item in Items() with
 * its position in twips, whatever user scale is in force. Calls therefore depend on order, since
 * the scale, font, colours and current point set beforehand decide what the next item holds. Text
 * sizes come from font tables in twips and are converted to user units on the way out. Expected
 * values are worked out by hand from the scale, and are compared in single precision where the
 * canvas answers in user units.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/FontMetrics.h"

namespace {

using vb::Canvas;
using vb::DrawItem;
using vb::DrawKind;
using vb::LineBox;

// Liberation Sans Regular advances (font units of 2048 per em):
//   H 1479, e 1139, l 455, l 455, o 1139 = 4667 -> 4667 * 10 pt * 20 / 2048 twips.
constexpr double HelloRegular10 = 4667.0 * 200 / 2048;  // 45.576171875
// Bold: H 1479, e 1139, l 569, l 569, o 1251 = 5007.
constexpr double HelloBold10 = 5007.0 * 200 / 2048;  // 48.896484375
// Line height: ascent 1854 + descent 434 + line gap 67 = 2355 units.
constexpr double LineHeight10 = 2355.0 * 200 / 2048;  // 229.98046875

// The width is the plain sum of the advances, with no kerning and no rounding to whole twips, so
// "Hello" stays at 45.576 twips.
TEST(FontMetrics, WidthsAndHeightFromTable) {
  EXPECT_DOUBLE_EQ(vb::TextWidthTwips("Hello", 10, false), HelloRegular10);
  EXPECT_DOUBLE_EQ(vb::TextWidthTwips("Hello", 10, true), HelloBold10);
  EXPECT_DOUBLE_EQ(vb::TextHeightTwips(10, false), LineHeight10);
  EXPECT_DOUBLE_EQ(vb::TextWidthTwips("", 10, false), 0);
  // Windows-1252 bytes: the euro sign and the micro sign are real glyphs; bytes the code page
  // leaves undefined measure as "?".
  EXPECT_EQ(vb::CharWidthUnits(0x80, false), 1139);
  EXPECT_EQ(vb::CharWidthUnits(0xB5, false), 1180);
  // The fallback is taken from the same weight: an undefined byte in bold must be as wide as the
  // bold "?", not the regular one.
  EXPECT_EQ(vb::CharWidthUnits(0x81, true), vb::CharWidthUnits('?', true));
  EXPECT_EQ(vb::CharWidthUnits(0x9D, false), vb::CharWidthUnits('?', false));
}

// A surface the size of the graph window's plot area with its upward scale.
class UpwardScale : public testing::Test {
protected:
  void SetUp() override {
    // 1600 units span 16000 twips and -1100 units span 11000, so a unit is 10 twips on both axes
    // and y grows up the page.
    canvas.Scale(-100, 1050, 1500, -50);
    // The width and height constants above hold for 10 pt only; another size here would break the
    // text tests.
    canvas.SetFontSize(10);
  }
  // GoogleTest builds a new fixture for each test, so items and the current point never carry over
  // from one test to another.
  Canvas canvas{16000, 11000};
};

TEST_F(UpwardScale, CornersAndPointsMapToTwips) {
  EXPECT_EQ(canvas.ScaleMode(), vb::vbUser);
  EXPECT_FLOAT_EQ(canvas.ScaleLeft(), -100);
  EXPECT_FLOAT_EQ(canvas.ScaleTop(), 1050);
  EXPECT_FLOAT_EQ(canvas.ScaleWidth(), 1600);
  EXPECT_FLOAT_EQ(canvas.ScaleHeight(), -1100);
  struct Case {
    double x, y, twipsX, twipsY;
  };
  // For (1400, 1000): x is (1400 + 100) * 10 = 15000 and y is (1000 - 1050) * -10 = 500.
  const Case cases[] = {
      {-100, 1050, 0, 0},         // upper-left corner
      {1500, -50, 16000, 11000},  // lower-right corner
      {0, 0, 1000, 10500},        // plot box origin
      {1400, 1000, 15000, 500},   // plot box top right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_NEAR(canvas.ToTwipsX(c.x), c.twipsX, 1e-9);
    EXPECT_NEAR(canvas.ToTwipsY(c.y), c.twipsY, 1e-9);
    // The inverse must lead back to the same user point, so each row is checked in both
    // directions.
    EXPECT_NEAR(canvas.FromTwipsX(c.twipsX), c.x, 1e-9);
    EXPECT_NEAR(canvas.FromTwipsY(c.twipsY), c.y, 1e-9);
  }
}

TEST_F(UpwardScale, TextHeightIsNegativeAndWidthInUserUnits) {
  // The height takes the sign of ScaleHeight: 229.98 twips become -22.998 units. Adding it to
  // CurrentY therefore moves down the page on this scale.
  EXPECT_FLOAT_EQ(canvas.TextHeight("Hello"), -LineHeight10 * 1100 / 11000);
  EXPECT_FLOAT_EQ(canvas.TextWidth("Hello"), HelloRegular10 * 1600 / 16000);
  // CR LF counts as one break, giving two lines rather than three.
  EXPECT_FLOAT_EQ(canvas.TextHeight("two\r\nlines"), -2 * LineHeight10 / 10);
  canvas.SetFontBold(true);
  EXPECT_FLOAT_EQ(canvas.TextWidth("Hello"), HelloBold10 / 10);
}

TEST_F(UpwardScale, PrintStaysOnTheLineOrEndsIt) {
  canvas.SetCurrentX(200);
  canvas.SetCurrentY(500);
  canvas.Print("Hello", false);
  // Without a line end the pen moves by the text width only: 200 + 4.558 = 204.558.
  EXPECT_FLOAT_EQ(canvas.CurrentX(), 200 + HelloRegular10 / 10);
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 500);
  canvas.Print("Hello");
  EXPECT_FLOAT_EQ(canvas.CurrentX(), -100);  // back to ScaleLeft
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 500 - LineHeight10 / 10);  // one line lower on the page

  ASSERT_EQ(canvas.Items().size(), 2u);
  const DrawItem& first = canvas.Items()[0];
  EXPECT_EQ(first.kind, DrawKind::Text);
  EXPECT_EQ(first.text, "Hello");
  // (200 + 100) * 10 = 3000 across and (1050 - 500) * 10 = 5500 down.
  EXPECT_NEAR(first.x1, 3000, 1e-6);  // top-left at (200, 500)
  EXPECT_NEAR(first.y1, 5500, 1e-6);
  // For text, x2 and y2 hold the width and height in twips, not a second corner as they do for a
  // line.
  EXPECT_DOUBLE_EQ(first.x2, HelloRegular10);
  EXPECT_DOUBLE_EQ(first.y2, LineHeight10);
  EXPECT_EQ(first.font.size, 10);
  // The second text starts where the first ended, at 3045.576 twips. The tolerance is wider
  // because that position went through the current point in user units.
  EXPECT_NEAR(canvas.Items()[1].x1, 3000 + HelloRegular10, 1e-3);
}

TEST(Canvas, PrintInTwipsMovesDownAndBreaksLines) {
  Canvas canvas(5000, 5000);
  canvas.SetFontSize(10);
  canvas.Print("Hello");
  // The break inside the text moves down one line although the call itself does not end its line,
  // so y reaches two line heights, 459.96 twips.
  canvas.Print("a\r\nbc", false);
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 2 * LineHeight10);
  EXPECT_FLOAT_EQ(canvas.CurrentX(), canvas.TextWidth("bc"));
  canvas.Print();  // an empty print only ends the line
  EXPECT_FLOAT_EQ(canvas.CurrentX(), 0);
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 3 * LineHeight10);
  // One item per printed line: "Hello", "a" and "bc". The empty print moved the current point
  // without recording anything.
  ASSERT_EQ(canvas.Items().size(), 3u);
  EXPECT_EQ(canvas.Items()[2].text, "bc");
  EXPECT_NEAR(canvas.Items()[2].y1, 2 * LineHeight10, 1e-3);
}

TEST(Canvas, LineFormsRecordBoxesAndFills) {
  struct Case {
    const char* name;
    // Empty means the call names no colour, and the fore colour is used instead.
    std::optional<vb::Long> color;
    LineBox box;
    DrawKind kind;
    vb::Long itemColor;
    vb::Integer fillStyle;
    vb::Long fillColor;
  };
  // Fore colour blue; the canvas fills with a red downward hatch.
  const Case cases[] = {
      {"line, fore colour", {}, LineBox::None, DrawKind::Line, vb::vbBlue,
       vb::vbDownwardDiagonal, vb::vbRed},
      {"line, own colour", vb::vbGreen, LineBox::None, DrawKind::Line, vb::vbGreen,
       vb::vbDownwardDiagonal, vb::vbRed},
      {"B: outlined, filled by the fill style", vb::vbGreen, LineBox::Box, DrawKind::Box,
       vb::vbGreen, vb::vbDownwardDiagonal, vb::vbRed},
      {"BF: solid in the line colour", vb::vbGreen, LineBox::BoxFilled, DrawKind::Box,
       vb::vbGreen, vb::vbFSSolid, vb::vbGreen},
      {"BF without colour: solid fore colour", {}, LineBox::BoxFilled, DrawKind::Box,
       vb::vbBlue, vb::vbFSSolid, vb::vbBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new canvas per row keeps the item count at one and the current point unaffected by the row
    // before.
    Canvas canvas(1000, 1000);
    canvas.Scale(0, 100, 100, 0);
    canvas.SetForeColor(vb::vbBlue);
    canvas.SetFillColor(vb::vbRed);
    canvas.SetFillStyle(vb::vbDownwardDiagonal);
    canvas.SetDrawWidth(2);
    canvas.SetDrawStyle(vb::vbDashDotDot);
    canvas.Line(10, 20, 30, 40, c.color, c.box);
    ASSERT_EQ(canvas.Items().size(), 1u);
    const DrawItem& item = canvas.Items()[0];
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.color, c.itemColor);
    // Plain lines carry the canvas fill too; only the BF form replaces style and colour with a
    // solid fill in the line colour.
    EXPECT_EQ(item.fillStyle, c.fillStyle);
    EXPECT_EQ(item.fillColor, c.fillColor);
    EXPECT_EQ(item.drawWidth, 2);
    EXPECT_EQ(item.drawStyle, vb::vbDashDotDot);
    // 10 twips per unit with y upward: (10, 20) becomes (100, 800) and (30, 40) becomes (300,
    // 600). The corners stay in the order given, so y2 may be less than y1, for boxes as well.
    EXPECT_DOUBLE_EQ(item.x1, 100);
    EXPECT_DOUBLE_EQ(item.y1, 800);
    EXPECT_DOUBLE_EQ(item.x2, 300);
    EXPECT_DOUBLE_EQ(item.y2, 600);
    EXPECT_FLOAT_EQ(canvas.CurrentX(), 30);
    EXPECT_FLOAT_EQ(canvas.CurrentY(), 40);
  }
}

TEST(Canvas, LinesFromTheCurrentPointAndStepForms) {
  // The scale is left at twips, so the recorded coordinates equal the ones passed in.
  Canvas canvas(1000, 1000);
  canvas.SetCurrentX(100);
  canvas.SetCurrentY(200);
  canvas.LineTo(300, 400);             // Line -(300, 400)
  canvas.LineStepTo(50, -100);         // Line -Step(50, -100)
  // The first step counts from the current point, (350, 300) to (360, 310); the second counts from
  // that new start, not from the old point, giving (365, 315).
  canvas.LineStep(true, 10, 10, true, 5, 5);  // Line Step(10, 10)-Step(5, 5)
  ASSERT_EQ(canvas.Items().size(), 3u);
  const auto& items = canvas.Items();
  EXPECT_EQ(std::vector<double>({items[0].x1, items[0].y1, items[0].x2, items[0].y2}),
            std::vector<double>({100, 200, 300, 400}));
  EXPECT_EQ(std::vector<double>({items[1].x1, items[1].y1, items[1].x2, items[1].y2}),
            std::vector<double>({300, 400, 350, 300}));
  EXPECT_EQ(std::vector<double>({items[2].x1, items[2].y1, items[2].x2, items[2].y2}),
            std::vector<double>({360, 310, 365, 315}));
  EXPECT_FLOAT_EQ(canvas.CurrentX(), 365);
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 315);
}

TEST(Canvas, CircleRadiusInXUnitsWithAspectAndArc) {
  Canvas canvas(2000, 1000);
  canvas.Scale(0, 100, 100, 0);  // 20 twips per x unit, -10 per y unit
  canvas.SetFillStyle(vb::vbFSSolid);
  canvas.SetFillColor(vb::vbRed);
  // The radius converts with the x scale alone, 10 * 20 = 200 twips, and serves both axes; using
  // the y scale for y2 would flatten the circle to 100.
  canvas.Circle(50, 50, 10, vb::vbRed);
  canvas.Circle(50, 50, 10, {}, {}, {}, 0.5f);
  canvas.Circle(50, 50, 10, {}, {}, {}, 2.0f);
  canvas.Circle(50, 50, 10, {}, 0.0f, 1.5f);
  const auto& items = canvas.Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].kind, DrawKind::Circle);
  EXPECT_DOUBLE_EQ(items[0].x1, 1000);
  EXPECT_DOUBLE_EQ(items[0].y1, 500);
  EXPECT_DOUBLE_EQ(items[0].x2, 200);
  EXPECT_DOUBLE_EQ(items[0].y2, 200);
  EXPECT_EQ(items[0].fillStyle, vb::vbFSSolid);
  EXPECT_EQ(items[0].fillColor, vb::vbRed);
  EXPECT_FALSE(items[0].arc);
  EXPECT_DOUBLE_EQ(items[1].x2, 200);
  // The longer axis keeps the radius: an aspect of 0.5 halves the vertical one to 100, while 2.0
  // halves the horizontal one instead of doubling the vertical.
  EXPECT_DOUBLE_EQ(items[1].y2, 100);
  EXPECT_DOUBLE_EQ(items[2].x2, 100);
  EXPECT_DOUBLE_EQ(items[2].y2, 200);
  // A start angle of 0 still counts as given, so it must not be mistaken for a full circle.
  EXPECT_TRUE(items[3].arc);
  EXPECT_FLOAT_EQ(items[3].endAngle, 1.5f);
}

TEST(Canvas, ClsEmptiesTheListAndReportsChanges) {
  Canvas canvas(1000, 1000);
  int calls = 0;
  // Set before the scale call, so that change is counted as well.
  canvas.SetChangedCallback([&] { ++calls; });
  canvas.Scale(-10, 20, 10, -20);
  canvas.PSet(1, 1);
  canvas.PaintPicture("Dwg/a.jpg", 0, 0);
  EXPECT_EQ(canvas.Items().size(), 2u);
  EXPECT_EQ(canvas.Items()[1].kind, DrawKind::Image);
  EXPECT_EQ(canvas.Items()[1].text, "Dwg/a.jpg");
  const auto before = canvas.Generation();
  canvas.Cls();
  EXPECT_TRUE(canvas.Items().empty());
  // Clearing sends the current point to the scale's upper-left corner, (-10, 20), not to (0, 0).
  EXPECT_FLOAT_EQ(canvas.CurrentX(), -10);
  EXPECT_FLOAT_EQ(canvas.CurrentY(), 20);
  EXPECT_GT(canvas.Generation(), before);
  EXPECT_EQ(calls, 4);  // the scale, two drawings, the clearing
}

TEST(Canvas, ScalePropertiesAndDefault) {
  Canvas canvas(3000, 2000);
  EXPECT_EQ(canvas.ScaleMode(), vb::vbTwips);
  EXPECT_FLOAT_EQ(canvas.ScaleWidth(), 3000);
  canvas.SetSurfaceSize(4000, 2000);  // a twips scale follows the surface
  EXPECT_FLOAT_EQ(canvas.ScaleWidth(), 4000);

  canvas.SetScaleHeight(-100);  // any scale property makes a user scale
  EXPECT_EQ(canvas.ScaleMode(), vb::vbUser);
  canvas.SetScaleTop(100);
  canvas.SetScaleLeft(0);
  canvas.SetScaleWidth(-400);  // x runs to the left
  // With left 0 and width -400, x = -400 is the right edge: -400 / -400 * 4000 = 4000. After the
  // surface widens, the same x gives 8000.
  EXPECT_DOUBLE_EQ(canvas.ToTwipsX(-400), 4000);
  EXPECT_DOUBLE_EQ(canvas.ToTwipsY(0), 2000);
  canvas.SetSurfaceSize(8000, 2000);  // a user scale keeps its corners
  EXPECT_DOUBLE_EQ(canvas.ToTwipsX(-400), 8000);

  canvas.ScaleDefault();
  EXPECT_EQ(canvas.ScaleMode(), vb::vbTwips);
  EXPECT_FLOAT_EQ(canvas.ScaleLeft(), 0);
  EXPECT_FLOAT_EQ(canvas.ScaleHeight(), 2000);
  canvas.SetScaleMode(vb::vbPixels);
  EXPECT_FLOAT_EQ(canvas.ScaleWidth(), 8000 / vb::TwipsPerPixel);
  // Equal left and right edges give a width of zero, which no conversion could divide by.
  EXPECT_THROW(canvas.Scale(0, 0, 0, 10), vb::Error);
  EXPECT_THROW(canvas.SetScaleMode(42), vb::Error);
}

TEST(Color, RgbQbColorAndSystemColours) {
  EXPECT_EQ(vb::RGB(255, 0, 0), vb::vbRed);
  // Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB notation.
  EXPECT_EQ(vb::RGB(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(vb::QBColor(12), vb::vbRed);
  EXPECT_EQ(vb::QBColor(1), 0x800000);
  EXPECT_THROW(vb::QBColor(16), vb::Error);
  EXPECT_TRUE(vb::IsSystemColor(vb::vbButtonFace));
  EXPECT_EQ(vb::ResolveColor(vb::vbButtonFace), vb::RGB(192, 192, 192));
  // An ordinary colour passes through unchanged; only system colours are looked up.
  EXPECT_EQ(vb::ResolveColor(vb::vbBlue), vb::vbBlue);
}

}  // namespace
