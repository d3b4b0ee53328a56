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

}  // namespace
}  // namespace qttest
