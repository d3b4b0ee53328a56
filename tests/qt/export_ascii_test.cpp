// The curve export through the real windows: Ctrl+E on the graph opens the export window
// beside it, a person picks the choices with the mouse where the controls show on screen, types
// a name, and OK writes the file.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "road_fixture.h"
#include "asciiexport/frmAscii.h"
#include "core/Spice_Qov_VB.h"
#include "graph/frmGraph.h"

namespace qttest {
namespace {

using lunor::frmAscii;
using lunor::frmGraph;

class QtExportTest : public RoadTest {
protected:
  // A left click where the control shows on screen; whatever lies on top there gets it, so a
  // covered control fails. Check and option boxes are clicked on their box.
  static void ClickOnScreen(vb::Control& control) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control.Name();
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << control.Name();
    const bool box = control.Kind() == vb::ControlKind::CheckBox ||
                     control.Kind() == vb::ControlKind::OptionButton;
    const QPoint inside = box ? QPoint(std::min(8, widget->width() / 2), widget->height() / 2)
                              : widget->rect().center();
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, inside);
    QWidget* hit = window->childAt(at);
    ASSERT_TRUE(hit == widget || widget->isAncestorOf(hit))
        << control.Name() << " is covered by " << (hit ? hit->objectName().toStdString() : "");
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
  }

  // The lines of a written file, without their CR LF.
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
      lines.push_back(bytes.substr(at, end - at));
    }
    return lines;
  }
};

TEST_F(QtExportTest, CtrlEOpensTheWindowAndOkWritesTheFile) {
  Accept();
  vb::App::SetCommandLine({"C0805C103K5RAC", "C0805C104K5RAC"});
  std::filesystem::create_directories(folder_ / "Curves");
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, [] {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_E, Qt::ControlModifier);
  });
  person.Then("export window on screen", [] { return OnScreen(frmAscii()); }, [this] {
    lunor::frmAsciiForm& w = frmAscii();
    EXPECT_EQ(ViewOf(w).Outer()->windowModality(), Qt::NonModal);
    EXPECT_TRUE(OnScreen(frmGraph())) << "the graph stays open beside it";
    EXPECT_EQ(ViewOf(w).Outer()->windowTitle(), "Ascii File Save");
    EXPECT_TRUE(WidgetOf(w.fmeMult)->isVisible()) << "two parts plotted";
    // The folder: a double click on "Curves" in the folder list.
    auto* folders = WidgetOf<QListWidget>(w.dirDir);
    ASSERT_NE(folders, nullptr);
    const auto found = folders->findItems(QString::fromStdString((folder_ / "Curves").string()),
                                          Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    DoubleClick(folders->viewport(), folders->visualItemRect(found.front()).center());
    EXPECT_EQ(w.txtPath.Text(), (folder_ / "Curves").string());
    // Columns by element, comma separated, with titles; S11 besides the default elements.
    ClickOnScreen(w.optMult(4));
    ClickOnScreen(w.optDelim(0));
    ClickOnScreen(w.chkHeader(5));
    ClickOnScreen(w.optEl(11));
    ClickOnScreen(w.txtName);
    QTest::keyClicks(WidgetOf<QLineEdit>(w.txtName), "curves");
    EXPECT_TRUE(w.optMult(4).Value());
    EXPECT_TRUE(w.optDelim(0).Value());
    EXPECT_EQ(w.chkHeader(5).Value(), 1);
    EXPECT_EQ(w.optEl(11).Value(), 1);
    EXPECT_EQ(w.txtName.Text(), "curves");
    EXPECT_TRUE(NotBlank(Shoot("4-export", w)));
    ClickOnScreen(w.cmdOk);
  });
  person.Then("export window closed", [] { return !OnScreen(frmAscii()); }, [this] {
    const std::string path = (folder_ / "Curves" / "CURVES.PRN").string();
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::vector<std::string> lines = Lines(vb::ReadAllText(path));
    // Four header lines, the titles, "<DATA>", a row per point, "<END>".
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(4 + 1 + 1 + lunor::LastPt + 1 + 1));
    EXPECT_EQ(lines[1], "Multiple Part Types: \t#1 C0805C103K5RAC\t#2 C0805C104K5RAC");
    EXPECT_EQ(lines[4],
              "Freq(Hz) ,#1 Z,#2 Z,#1 R,#2 R,#1 X,#2 X,#1 Mes-C,#2 Mes-C,#1 L,#2 L,"
              "#1 S11_Mag,#1 S11_Ang,#2 S11_Mag,#2 S11_Ang");
    EXPECT_EQ(lines.back(), "<END>");
    for (int i = 0; i <= lunor::LastPt; ++i) {
      const std::string& row = lines[6 + i];
      const auto fields = std::count(row.begin(), row.end(), ',') + 1;
      EXPECT_EQ(fields, 15) << row;
      const double f = std::stod(row.substr(0, row.find(',')));
      EXPECT_NEAR(f, lunor::Freq(i), 1e-6 * lunor::Freq(i)) << row;
      const double z1 = std::stod(row.substr(row.find(',') + 1));
      EXPECT_NEAR(z1, lunor::ZMag(1, i), 1e-6 * lunor::ZMag(1, i)) << row;
    }
    EXPECT_EQ(frmGraph().mnuIndex.Caption(), "&Help on Graph");
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A batch S-parameter run from the part list sets the export window to fixed fields of nine
// characters while it runs and at its end gives the separator back and empties the length box,
// with the window's own handlers held off. A person who saved with tabs before comes back to
// the graph and saves with tabs again: the file is written at once, without a word about the
// length box, which is disabled. Choosing fixed fields then shows the stored length in the box,
// and the file is written with it.
TEST_F(QtExportTest, AfterAPartListSParameterRunATabExportIsWrittenAtOnce) {
  Accept();
  vb::App::SetCommandLine({"C0805C103K5RAC", "C0805C104K5RAC"});
  std::filesystem::create_directories(folder_ / "Curves");
  const std::string curves = (folder_ / "Curves").string();
  const auto save = [this, curves](const char* name) {
    lunor::frmAsciiForm& w = frmAscii();
    ClickOnScreen(w.txtName);
    // The name of the last save is still in the box: the new one replaces it.
    QTest::keyClick(WidgetOf<QLineEdit>(w.txtName), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(WidgetOf<QLineEdit>(w.txtName), name);
    ClickOnScreen(w.cmdOk);
  };
  const auto ctrlE = [] {
    QTest::keyClick(WidgetOf(frmGraph().pctPlot), Qt::Key_E, Qt::ControlModifier);
  };
  Person person;
  person.Then("graph on screen", [] { return OnScreen(frmGraph()); }, ctrlE);
  person.Then("export window on screen", [] { return OnScreen(frmAscii()); }, [&] {
    lunor::frmAsciiForm& w = frmAscii();
    w.dirDir.SetPath(curves);
    ClickOnScreen(w.optMult(2));
    ClickOnScreen(w.optDelim(1));
    save("before");
  });
  person.Then("first file written", [] { return !OnScreen(frmAscii()); }, [&] {
    ASSERT_TRUE(std::filesystem::exists(folder_ / "Curves" / "BEFORE.PRN"));
    // What the part-list run leaves in the window.
    lunor::frmAsciiForm& w = frmAscii();
    lunor::LoadingOn();
    w.optDelim(3).SetValue(true);
    w.txtLen.SetText("9");
    w.optDelim(1).SetValue(true);
    w.txtLen.SetText("");
    lunor::LoadingOff();
    ctrlE();
  });
  person.Then("export window again", [] { return OnScreen(frmAscii()); }, [&] {
    lunor::frmAsciiForm& w = frmAscii();
    EXPECT_TRUE(w.optDelim(1).Value());
    EXPECT_FALSE(WidgetOf(w.txtLen)->isEnabled());
    EXPECT_EQ(w.txtLen.Text(), "");
    save("after");
  });
  person.Then("second file written", [] { return NoBox() && !OnScreen(frmAscii()); }, [&] {
    const std::vector<std::string> lines =
        Lines(vb::ReadAllText((folder_ / "Curves" / "AFTER.PRN").string()));
    ASSERT_FALSE(lines.empty());
    std::size_t rows = 0;
    for (const std::string& line : lines) {
      if (line.rfind(' ', 0) == 0 && line.find('\t') != std::string::npos) ++rows;
    }
    EXPECT_GT(rows, 10u);
    ctrlE();
  });
  person.Then("export window for fixed fields", [] { return OnScreen(frmAscii()); }, [&] {
    lunor::frmAsciiForm& w = frmAscii();
    ClickOnScreen(w.optDelim(3));
    EXPECT_TRUE(WidgetOf(w.txtLen)->isEnabled());
    EXPECT_EQ(w.txtLen.Text(), "11");
    save("fixed");
  });
  person.Then("fixed-field file written", [] { return NoBox() && !OnScreen(frmAscii()); }, [&] {
    std::size_t rows = 0;
    for (const std::string& line :
         Lines(vb::ReadAllText((folder_ / "Curves" / "FIXED.PRN").string()))) {
      if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
      EXPECT_EQ(line.size() % 11, 0u) << line;
      ++rows;
    }
    EXPECT_GT(rows, 10u);
    ViewOf(frmGraph()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
