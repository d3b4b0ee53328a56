// A part added to a plot on a real display, keys and clicks through the X server, on the road
// that found the faults: a 100 V ceramic part at 95 % of its rating (Bias Change by its letters),
// Add Plot by its keys, then in the ceramic window, which still shows the first part's style,
// dielectric and voltage, the 10 WVDC button lists that style's parts, and the 16 V part picked
// in another style joins at its share of the bias, saying so; the graph has the keyboard after
// each menu item.
#include <QApplication>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "qt/part_windows_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmCermCVD;
using lunor::frmGraph;

class XAddedPartTest : public XRoadTest {
protected:
  static bool Graph() { return NoBox() && HasKeyboard(frmGraph()); }
  static bool CeramicWindow() { return NoBox() && HasKeyboard(frmCermCVD()); }

  // The button of the control array whose caption begins with `caption`.
  template <class Array>
  static QWidget* ButtonOf(Array& buttons, const std::string& caption) {
    for (vb::Integer i = 0; i <= buttons.UBound(); ++i) {
      if (buttons.Exists(i) && buttons(i).Caption().rfind(caption, 0) == 0) {
        return WidgetOf(buttons(i));
      }
    }
    return nullptr;
  }
  static std::string FirstListed() {
    lunor::frmCermCVDForm& w = frmCermCVD();
    return w.lstCapList.ListCount() > 0 ? w.EntryPartNumber(0) : std::string();
  }
  static QListWidget* List() { return WidgetOf<QListWidget>(frmCermCVD().lstCapList); }
  static QPoint FirstEntry() { return List()->visualItemRect(List()->item(0)).center(); }
};

TEST_F(XAddedPartTest, AfterAPercentageTheAddedPartIsListedAndHeldWithinItsRating) {
  Accept();
  auto lists = std::make_shared<std::vector<std::string>>();
  Person person;
  person.Then("the chooser", [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              Pressing({"alt+c"}));
  ThenClicking(person, "the 100 WVDC parts", [] { return ButtonOf(frmCermCVD().CeVolt, "100 "); },
               [] { return CeramicWindow() && FirstListed() == "C0402C101J1GAC"; },
               [] { DoubleClickOn(List()->viewport(), FirstEntry()); });
  person.Then("the graph of the 100 V part",
              [] { return Graph() && lunor::PN(1) == "C0402C101J1GAC"; },
              Pressing({"alt+b", "9"}));
  person.Then("the graph at 95 V, with the keyboard",
              [] { return Graph() && lunor::BiasV(1) == 95; }, Pressing({"shift+Insert"}));
  person.Then("the question what to compare",
              [] { return NoBox() && HasKeyboard(lunor::frmPlots()); }, Pressing({"alt+p"}));
  person.Then("the chooser for the added plot",
              [] { return NoBox() && HasKeyboard(lunor::frmCapType()); }, Pressing({"alt+c"}));
  // The window shows C0402, C0G, 100 WVDC still: its 10 WVDC button lists those parts.
  ThenClicking(person, "the 10 WVDC parts of the style shown",
               [] { return ButtonOf(frmCermCVD().CeVolt, "10 "); },
               [] { return CeramicWindow() && FirstListed() == "C0402C103J8GAC"; },
               [lists] { lists->push_back(FirstListed()); });
  ThenClicking(person, "the C0603 parts", [] { return ButtonOf(frmCermCVD().CerStyleBut, "C0603"); },
               [] { return CeramicWindow() && FirstListed().rfind("C0603", 0) == 0; }, [] {});
  ThenClicking(person, "the C0603 16 WVDC parts",
               [] { return ButtonOf(frmCermCVD().CeVolt, "16 "); },
               [] { return CeramicWindow() && FirstListed() == "C0603C223J4GAC"; },
               [] { DoubleClickOn(List()->viewport(), FirstEntry()); });
  person.ThenAnswer("the message that the bias changes", [] {
    return OpenBox() && ModalHasKeyboard() &&
           OpenBox()->text() == "Changing bias voltage to accomodate lower voltage rating.";
  }, Pressing({"Return"}));
  person.Then("the graph of both parts at the 16 V part's share",
              [] { return Graph() && lunor::PieceCount == 2; }, [] {
                EXPECT_EQ(lunor::PN(2), "C0603C223J4GAC");
                EXPECT_FLOAT_EQ(lunor::BiasV(1), 95.0f / 100 * 16);
                EXPECT_FLOAT_EQ(lunor::BiasV(2), lunor::BiasV(1));
                EXPECT_NE(frmGraph().lblTitle.Caption().find("with 15.2 VDC"), std::string::npos)
                    << frmGraph().lblTitle.Caption();
                Press({"ctrl+x"});
              });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_EQ(*lists, std::vector<std::string>{"C0402C103J8GAC"});
}

}  // namespace
}  // namespace qttest
