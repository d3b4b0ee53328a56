// The common dialogs go through the Host; pictures, rich text and the picture box's canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "forms_fixture.h"
#include "support/temp_folder.h"

namespace formstest {
namespace {

namespace fs = std::filesystem;

class DialogsAndPictures : public FormsTest {};

// The fake host records the request and returns fileAnswer, so no window is needed. The file title
// is the last part of the chosen path.
TEST_F(DialogsAndPictures, AFileDialogHandsOverItsSettingsAndKeepsTheChoice) {
  TestForm& f = Fresh();
  vb::CommonDialog C_Dialog{&f, "C_Dialog"};
  C_Dialog.SetFilter("Freq Current Files (*.FqCurr)|*.FqCurr");
  C_Dialog.SetInitDir("/app/");
  host.fileAnswer = "/app/runs/table.FqCurr";
  EXPECT_TRUE(C_Dialog.ShowOpen());
  EXPECT_EQ(host.lastFileRequest.filter, "Freq Current Files (*.FqCurr)|*.FqCurr");
  EXPECT_EQ(host.lastFileRequest.initDir, "/app/");
  EXPECT_EQ(C_Dialog.FileName(), "/app/runs/table.FqCurr");
  EXPECT_EQ(C_Dialog.FileTitle(), "table.FqCurr");

  host.fileAnswer.reset();  // cancelled: the last choice stays
  EXPECT_FALSE(C_Dialog.ShowSave());
  // The earlier choice is handed to the next dialog as its starting file name, even though that
  // dialog is another kind.
  EXPECT_EQ(host.lastFileRequest.fileName, "/app/runs/table.FqCurr");
  EXPECT_EQ(C_Dialog.FileName(), "/app/runs/table.FqCurr");
}

// No colour answer has been set yet, so the first ShowColor counts as cancelled. With CancelError
// on, it raises 32755 instead of returning false, and the colour set before stays.
TEST_F(DialogsAndPictures, ACancelRaisesAnErrorWhenCancelErrorIsSet) {
  TestForm& f = Fresh();
  vb::CommonDialog C_Dialog{&f, "C_Dialog"};
  C_Dialog.SetColor(vb::vbRed);
  C_Dialog.SetCancelError(true);
  try {
    C_Dialog.ShowColor();
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), 32755);
    EXPECT_EQ(e.Description(), "Cancel was selected.");
  }
  EXPECT_EQ(C_Dialog.Color(), vb::vbRed);
  host.colorAnswer = vb::vbBlue;
  EXPECT_TRUE(C_Dialog.ShowColor());
  EXPECT_EQ(C_Dialog.Color(), vb::vbBlue);
}

TEST_F(DialogsAndPictures, PicturesAndRichTextComeFromFiles) {
  const testsupport::TempFolder temp("lunor_forms_files");
  const fs::path dir = temp.path();
  // Each stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the controls load them.
  std::ofstream(dir / "Msg.rtf", std::ios::binary) << "{\\rtf1 Hello}";
  std::ofstream(dir / "photo.jpg", std::ios::binary) << "jpg";
  TestForm& f = Fresh();

  vb::RichTextBox rtbText{&f, "rtbText"};
  rtbText.LoadFile((dir / "MSG.RTF").string());  // found whatever the letter case
  EXPECT_EQ(rtbText.TextRTF(), "{\\rtf1 Hello}");
  // Loading fills TextRTF only; no plain text is derived from the markup.
  EXPECT_EQ(rtbText.Text(), "");

  vb::Image imgPhoto{&f, "imgPhoto"};
  // The file's three bytes are no real image. What the picture keeps, and what is checked, is its
  // path; LoadPicture without an argument gives an empty picture.
  imgPhoto.SetPicture(vb::LoadPicture((dir / "photo.jpg").string()));
  EXPECT_EQ(imgPhoto.Picture().path, (dir / "photo.jpg").string());
  imgPhoto.SetPicture(vb::LoadPicture());
  EXPECT_EQ(imgPhoto.Picture().path, "");

  // The two lambdas have different types, so each is wrapped in std::function to share one list.
  // ADD_FAILURE does not leave the test, so the second case runs even if the first raises nothing.
  for (const std::function<void()>& missing :
       {std::function<void()>([&] { rtbText.LoadFile((dir / "none.rtf").string()); }),
        std::function<void()>([&] { vb::LoadPicture((dir / "none.jpg").string()); })}) {
    try {
      missing();
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::FileNotFound);
    }
  }
  fs::remove_all(dir);
}

TEST_F(DialogsAndPictures, APictureBoxDrawsInItsClientAreaWithTheControlsPen) {
  TestForm& f = Fresh();
  vb::PictureBox pctPlot{&f, "pctPlot"};
  vb::Line curLine{&f, "curLine", &pctPlot};
  pctPlot.Move(0, 0, 1460, 1060);
  // The border takes 30 units on each side: 1460 - 60 = 1400 and 1060 - 60 = 1000. Without a
  // border the surface is the full size of the control.
  EXPECT_EQ(pctPlot.SurfaceWidth(), 1400);  // inside the border
  EXPECT_EQ(pctPlot.SurfaceHeight(), 1000);
  pctPlot.SetBorderStyle(vb::vbBSNone);
  EXPECT_EQ(pctPlot.SurfaceWidth(), 1460);

  pctPlot.SetForeColor(vb::vbRed);
  pctPlot.SetFontSize(7);
  // The scale puts 100 at the top and 0 at the bottom, so y = 0 in the Line call is stored as
  // 1060, the full height. With the border still on, the bottom would be at 1000.
  pctPlot.Scale(0, 100, 1460, 0);  // y upward
  pctPlot.Line(0, 0, 1460, 100);
  ASSERT_EQ(pctPlot.Items().size(), 1u);
  EXPECT_EQ(pctPlot.Items()[0].color, vb::vbRed);
  EXPECT_EQ(pctPlot.Items()[0].y1, 1060);  // bottom edge
  // Naming the Canvas base asks for the font size of the drawing surface, which must follow the
  // size set on the control.
  EXPECT_EQ(pctPlot.Canvas::FontSize(), 7);
  EXPECT_EQ(curLine.Container(), &pctPlot);
}

}  // namespace
}  // namespace formstest
