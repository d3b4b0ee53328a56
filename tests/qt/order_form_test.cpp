// The sample order form as a person meets it: Ctrl+K on the graph shows the address of the
// sample request in its box, with the quantity chosen; the box takes the keyboard by Tab, Ctrl+A
// selects the whole address and Ctrl+C copies it (the graph's own Ctrl keys stay out of it);
// another quantity, by a click or by an arrow, changes the address shown.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmOrder.h"
#include "road_fixture.h"

namespace qttest {
namespace {

using lunor::frmGraph;
using lunor::frmOrder;

class QtOrderFormTest : public RoadTest {
protected:
  // What the address box shows on screen.
  static QString AddressShown() {
    auto* box = WidgetOf<QTextEdit>(frmOrder().rtbURL);
    return box && box->isVisible() ? box->toPlainText() : QString();
  }
  // The address shown carries the quantity: its query ends with it.
  static bool ShowsQuantity(const char* quantity) {
    return AddressShown().endsWith(QStringLiteral("&qty=") + quantity);
  }
};

TEST_F(QtOrderFormTest, TheAddressShownCarriesTheQuantityAndCanBeCopied) {
  Accept();
  const std::string part = "C0805C104K5RAC";
  vb::App::SetCommandLine({part});
  Person person;
  person.Then("graph with the keyboard", [] { return HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_K, Qt::ControlModifier); });
  person.Then("order form with the keyboard", [] { return HasKeyboard(frmOrder()); }, [part] {
    // The whole address the form composed stands in its box, with the first quantity.
    const QString shown = AddressShown();
    EXPECT_EQ(shown, face::ToQt(frmOrder().rtbURL.Text()));
    EXPECT_TRUE(shown.startsWith(face::ToQt(lunor::SampleOrderEndpoint()) + "/"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("&part=") + face::ToQt(part)))
        << shown.toStdString();
    EXPECT_TRUE(ShowsQuantity("10")) << shown.toStdString();
    ClickEntry(frmOrder().lstSample, 2);  // 30
  });
  person.Then("the address with 30", [] { return ShowsQuantity("30"); }, [] {
    EXPECT_EQ(frmOrder().Quantity(), 30);
    // By keys: the list has the keyboard after the click; Down picks 40.
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(frmOrder().lstSample));
    Type(Qt::Key_Down);
  });
  person.Then("the address with 40", [] { return ShowsQuantity("40"); }, [] {
    // Tab goes on from the list to the address box, whose address is selected and copied by
    // keys.
    auto* box = WidgetOf<QTextEdit>(frmOrder().rtbURL);
    for (int tab = 0; tab < 8 && QApplication::focusWidget() != box; ++tab) Type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box) << "Tab never reached the address";
    QApplication::clipboard()->clear();
    Type(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->textCursor().selectedText(), AddressShown());
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), AddressShown());
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith("&qty=40"));
    // The keys stayed in the form: the graph still shows its plot.
    EXPECT_EQ(lunor::PlotType, "ZR");
    EXPECT_TRUE(OnScreen(frmOrder()));
    Type(Qt::Key_Escape);
  });
  person.Then("order form left, the graph has the keyboard",
              [] { return !OnScreen(frmOrder()) && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_K, Qt::ControlModifier); });
  // Opened again, the form keeps the quantity chosen for the part's family.
  person.Then("order form again", [] { return HasKeyboard(frmOrder()); }, [] {
    EXPECT_TRUE(ShowsQuantity("40")) << AddressShown().toStdString();
    Click(frmOrder().cmdExit);
  });
  person.Then("graph again", [] { return !OnScreen(frmOrder()) && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_X, Qt::ControlModifier); });
  person.Then("quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
