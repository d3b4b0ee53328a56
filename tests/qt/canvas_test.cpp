// A picture box's display list is painted where its scale says, repainted once per turn of the
// event loop however much was drawn, and the pointer reaches the model in the box's units.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "qt_fixture.h"
#include "frontend/qt/Convert.h"

namespace qttest {
namespace {

class QtCanvasTest : public FaceTest {
protected:
  // Where a point in the picture box's units lies on its widget.
  static QPoint PixelOf(vb::PictureBox& box, double x, double y) {
    const double s = face::PixelsPerTwip();
    const int border = 2;
    return QPoint(static_cast<int>(std::lround(border + box.ToTwipsX(x) * s)),
                  static_cast<int>(std::lround(border + box.ToTwipsY(y) * s)));
  }
  static QImage Picture(vb::PictureBox& box) {
    Settle();
    return WidgetOf(box)->grab().toImage();
  }
  static QColor At(const QImage& image, QPoint p) { return image.pixelColor(p); }
  // A small picture file of one colour.
  static QString PictureFile(const QTemporaryDir& dir, const char* name, QColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QString::fromLatin1(name));
    image.save(path);
    return path;
  }
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(QtCanvasTest, PaintsTheDrawingWhereTheScaleSays) {
  DemoForm& form = ShownDemo();
  form.DrawPlot();
  const QImage image = Picture(form.pct);
  vb::PictureBox& box = form.pct;
  EXPECT_EQ(At(image, PixelOf(box, 20, 75)), QColor(255, 0, 0));      // solid red box
  EXPECT_EQ(At(image, PixelOf(box, 55, 20)), QColor(255, 0, 255));    // the wide curve
  EXPECT_EQ(At(image, PixelOf(box, 50, 80)), QColor(0, 255, 0));      // cursor line over it
  EXPECT_EQ(At(image, PixelOf(box, 6, 52)), QColor(0, 255, 255));     // the marker shape
  EXPECT_EQ(At(image, PixelOf(box, 95, 95)), QColor(255, 255, 255));  // background
  // The hatched box shows both its hatch and the background.
  int hatch = 0, clear = 0;
  const QRect hatched = QRect(PixelOf(box, 62, 88), PixelOf(box, 88, 62));
  for (int y = hatched.top(); y <= hatched.bottom(); ++y) {
    for (int x = hatched.left(); x <= hatched.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 100) ++hatch;
      if (c == QColor(255, 255, 255)) ++clear;
    }
  }
  EXPECT_GT(hatch, 10);
  EXPECT_GT(clear, hatch);
  // The text is painted below and to the right of its position.
  const QPoint text = PixelOf(box, 40, 55);
  int dark = 0;
  for (int y = text.y(); y < text.y() + 12; ++y) {
    for (int x = text.x(); x < text.x() + 40; ++x) dark += image.pixelColor(x, y).value() < 100;
  }
  EXPECT_GT(dark, 20);
}

// A control inside the box has its top-left corner at Left and Top and reaches right and down,
// whichever way the box's scale runs.
TEST_F(QtCanvasTest, ControlsInTheBoxArePlacedFromTheirTopLeftCorner) {
  DemoForm& form = ShownDemo();
  form.DrawPlot();
  Settle();
  struct Case {
    vb::Control* control;
    double left, top, right, bottom;
  };
  const Case cases[] = {{&form.readOut, 60, 50, 90, 40}, {&form.marker, 2, 56, 10, 48}};
  for (const Case& c : cases) {
    const QRect placed = WidgetOf(*c.control)->geometry();
    const QPoint topLeft = PixelOf(form.pct, c.left, c.top);
    const QPoint bottomRight = PixelOf(form.pct, c.right, c.bottom);
    EXPECT_NEAR(placed.x(), topLeft.x(), 1) << c.control->Name();
    EXPECT_NEAR(placed.y(), topLeft.y(), 1) << c.control->Name();
    EXPECT_NEAR(placed.x() + placed.width(), bottomRight.x(), 1) << c.control->Name();
    EXPECT_NEAR(placed.y() + placed.height(), bottomRight.y(), 1) << c.control->Name();
  }
}

TEST_F(QtCanvasTest, ManyDrawnItemsRepaintOnceWhenTheEventLoopTurns) {
  DemoForm& form = ShownDemo();
  PaintCounter counter;
  WidgetOf(form.pct)->installEventFilter(&counter);
  Settle();
  counter.paints = 0;
  form.pct.Scale(0, 1, 600, 0);
  for (int curve = 0; curve < 10; ++curve) {
    form.pct.SetForeColor(vb::QBColor(curve));
    form.pct.PSet(0, 0);
    for (int point = 1; point <= 600; ++point) {
      form.pct.LineTo(static_cast<Single>(point),
                      static_cast<Single>((curve + 1) * point) / 6600.0f);
    }
  }
  EXPECT_EQ(form.pct.Items().size(), 6010u);
  EXPECT_EQ(counter.paints, 0);  // nothing painted while the program draws
  Settle();
  EXPECT_EQ(counter.paints, 1);
}

TEST_F(QtCanvasTest, PointerMovesReachTheModelInTheBoxsUnits) {
  DemoForm& form = ShownDemo();
  form.DrawPlot();
  Settle();
  QTest::mouseMove(WidgetOf(form.pct), PixelOf(form.pct, 25, 40));
  const double pixelX = 100.0 / (WidgetOf(form.pct)->width() - 4);
  const double pixelY = 100.0 / (WidgetOf(form.pct)->height() - 4);
  EXPECT_NEAR(form.lastMoveX, 25, pixelX);
  EXPECT_NEAR(form.lastMoveY, 40, pixelY);
}

TEST_F(QtCanvasTest, PicturesLoadFromFilesAndStretchWhereAsked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bmp = PictureFile(dir, "Case.bmp", QColor(0, 0, 255));
  const QString jpeg = PictureFile(dir, "Photo.jpg", QColor(0, 128, 0));
  DemoForm& form = ShownDemo();
  form.img.SetStretch(true);
  form.img.SetPicture(vb::LoadPicture(face::FromQt(bmp)));
  auto* label = WidgetOf<QLabel>(form.img);
  ASSERT_FALSE(label->pixmap().isNull());
  EXPECT_TRUE(label->hasScaledContents());
  EXPECT_EQ(label->grab().toImage().pixelColor(label->width() / 2, label->height() / 2),
            QColor(0, 0, 255));
  form.pct.Scale(0, 100, 100, 0);
  form.pct.PaintPicture(face::FromQt(jpeg), 70, 50, 20, 20);
  const QColor painted = At(Picture(form.pct), PixelOf(form.pct, 80, 40));
  EXPECT_LT(painted.red(), 30);
  EXPECT_GT(painted.green(), 100);
}

}  // namespace
}  // namespace qttest
