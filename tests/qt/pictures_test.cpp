// The pictures the build draws into the program folder's Dwg/ read back as images through Qt's
// own readers (libjpeg for JPEG), at the size each window lays them out for, and are drawings
// rather than blank or one-colour areas.
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <string>

#include "qt_fixture.h"

namespace qttest {
namespace {

// The size a picture is drawn at, by its name.
QSize ExpectedSize(const QString& name) {
  if (name == "Lunor_Logo.bmp") return {96, 96};
  if (name.startsWith("Choose_")) return {150, 90};
  if (name.startsWith("Model_")) return {780, 276};  // the model window's circuit drawings
  if (name.endsWith("_Poster.JPG")) return {240, 240};
  // Case drawings are named by their drawing code ("T1.JPG").
  if (QRegularExpression("^[A-Z][0-9]+\\.JPG$").match(name).hasMatch()) return {440, 280};
  return {320, 240};
}

TEST(BuiltPictures, EveryPictureReadsBackAsADrawingOfItsSize) {
  const QDir dwg(QString::fromStdString(std::string(LUNOR_PROGRAM_DIR) + "/Dwg"));
  const QStringList names = dwg.entryList(QDir::Files);
  ASSERT_GE(names.size(), 40) << "build the pictures first";
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage image(dwg.filePath(name));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), ExpectedSize(name));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    }
    // The circuit drawings are line drawings: ink and blue node numbers on white.
    EXPECT_GT(colours.size(), name.startsWith("Model_") ? 2 : 3);
  }
}

}  // namespace
}  // namespace qttest
