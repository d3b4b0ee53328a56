// Part numbers typed into the chooser's box, as a person types them: two joined by a comma are
// refused with the reason, in front of the chooser alone, and stay selected in the box, where
// typing them again separated by a blank places both; after a start with part numbers on the
// command line the box reads what is typed, and a refusal leaves the plot the graph handed over
// as it was; an eleventh part number is left out with a word; a W616 part keeps its own name in
// its slot, the legend and the model's save, with the data of its W610 part; a request typed
// there that is not carried out says why, of every kind and family.
#include <QApplication>
#include <QLineEdit>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/DataRecords.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Strings.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "support/records.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

class QtChooserBoxTest : public RoadTest {
protected:
  // Typed into the chooser's box where it is on screen; Enter leaves the box, which takes them.
  static void TypeIntoTheBox(const QString& text) {
    Click(frmCapType().txtCommandLine);
    TypeText(text);
    Type(Qt::Key_Return);
  }

  static void QuitFromGraph(Person& person) {
    person.Then("graph, to end", [] { return NoBox() && HasKeyboard(frmGraph()); },
                [] { Type(Qt::Key_X, Qt::ControlModifier); });
    person.Then("quit question", [] { return OpenBox() != nullptr; },
                [] { Answer(QMessageBox::Ok); });
  }
};

TEST_F(QtChooserBoxTest, PartNumbersJoinedByACommaAreRefusedAndBlanksPlaceBoth) {
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard",
              [] { return NoBox() && HasKeyboard(frmCapType()); },
              [] { TypeIntoTheBox("C0805C104K5RAC,W610C106M016AT"); });
  person.Then("the reason", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "C0805C104K5RAC,W610C106M016AT");
    EXPECT_EQ(OpenBox()->text(), "A part number holds no comma. Separate part numbers with blanks.");
    // Only the message stands in front of the chooser: no part window opened behind it.
    EXPECT_TRUE(OnScreen(frmCapType()));
    EXPECT_FALSE(OnScreen(lunor::frmTantCase()));
    EXPECT_FALSE(OnScreen(lunor::frmCermCVD()));
    Answer(QMessageBox::Ok);
  });
  person.Then("the chooser again, what was typed selected in its box",
              [] { return NoBox() && HasKeyboard(frmCapType()); }, [] {
                EXPECT_FALSE(OnScreen(frmGraph()));
                EXPECT_FALSE(OnScreen(lunor::frmTantCase()));
                EXPECT_FALSE(OnScreen(lunor::frmCermCVD()));
                auto* box = WidgetOf<QLineEdit>(frmCapType().txtCommandLine);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(QApplication::focusWidget(), box) << "the box has the keyboard";
                EXPECT_EQ(box->text().toStdString(), "C0805C104K5RAC,W610C106M016AT");
                EXPECT_EQ(box->selectedText(), box->text());
                Type(Qt::Key_Return);  // Enter asks for them again
              });
  person.Then("the reason again", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "C0805C104K5RAC,W610C106M016AT");
    Answer(QMessageBox::Ok);
  });
  person.Then("the box with the keyboard again",
              [] { return NoBox() && HasKeyboard(frmCapType()); }, [] {
                auto* box = WidgetOf<QLineEdit>(frmCapType().txtCommandLine);
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(box->selectedText().toStdString(), "C0805C104K5RAC,W610C106M016AT");
                // What is typed now takes the place of what was selected.
                TypeText("C0805C104K5RAC W610C106M016AT");
                Type(Qt::Key_Return);
              });
  person.Then("both parts on the graph", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {
                EXPECT_EQ(lunor::PieceCount, 2);
                EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
                EXPECT_EQ(lunor::PN(2), "W610C106M016AT");
                EXPECT_EQ(lunor::MultiPlotMode, lunor::kMultiParts);
              });
  QuitFromGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Started with a part number on its command line, the program reads what is typed into the
// box later, not its command line again.
TEST_F(QtChooserBoxTest, TheBoxReadsWhatIsTypedAfterACommandLineStart) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  Person person;
  person.Then("graph of the command line's part", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {
                EXPECT_EQ(lunor::PN(1), "C0805C104K5RAC");
                Type(Qt::Key_Escape);
              });
  person.Then("the ceramic window", [] { return NoBox() && HasKeyboard(lunor::frmCermCVD()); },
              [] { Type(Qt::Key_Escape); });
  person.Then("chooser", [] { return NoBox() && HasKeyboard(frmCapType()); },
              [] { TypeIntoTheBox("W610C106M016AT"); });
  person.Then("graph of the typed part", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {
                ASSERT_EQ(lunor::PieceCount, 1);
                EXPECT_EQ(lunor::PN(1), "W610C106M016AT");
              });
  QuitFromGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The plot the graph handed over by Esc, a part of several pieces with an edited value in it:
// part numbers joined by a comma are refused as on a fresh start, and the plot stays as it was,
// every piece, edit, title and legend entry.
TEST_F(QtChooserBoxTest, PartNumbersJoinedByACommaLeaveAHandedBackPlotAsItWas) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC", "W610C106K016AS0040"});
  struct Plot {
    std::vector<std::string> parts, legend;
    std::string title, caption;
    vb::Long edited = 0;
    float esl = 0, z = 0;
  };
  auto kept = std::make_shared<Plot>();
  const auto read = [] {
    Plot p;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) p.parts.push_back(lunor::PN(s));
    for (vb::Integer i = 1; i < frmGraph().lstMult.ListCount(); ++i) {
      p.legend.push_back(frmGraph().lstMult.List(i));
    }
    p.title = frmGraph().lblTitle.Caption();
    p.caption = frmGraph().Caption();
    p.edited = lunor::ParmModMask;
    p.esl = lunor::ESL(2);
    p.z = lunor::ZMag(2, 10);
    return p;
  };
  const auto graphReady = [] { return NoBox() && HasKeyboard(frmGraph()); };
  Person person;
  person.Then("graph of two parts", graphReady, [] {
    ASSERT_EQ(lunor::PieceCount, 2);
    ClickEntry(frmGraph().lstMult, 2);  // the tantalum part
  });
  person.Then("the tantalum part selected", [graphReady] { return graphReady() && lunor::PcSel == 2; },
              [] { Type(Qt::Key_M, Qt::ShiftModifier); });
  person.Then("multiples dialog", [] { return NoBox() && HasKeyboard(lunor::frmPlots()); }, [] {
    auto* box = WidgetOf<QLineEdit>(lunor::frmPlots().Text1(2));
    ASSERT_NE(box, nullptr);
    ClickAt(box, box->rect().center());
    box->selectAll();
    TypeText("3");
    Type(Qt::Key_Tab);
  });
  person.Then("three pieces typed", [] { return NoBox() && lunor::frmPlots().Text1(2).Text() == "3"; },
              [] { Click(lunor::frmPlots().cmdCont); });
  person.Then("graph of three pieces", graphReady, [] {
    EXPECT_EQ(lunor::PcMultiple(2), 3);
    EXPECT_TRUE(lunor::PN(2).ends_with("[3]")) << lunor::PN(2);
    Type(Qt::Key_J, Qt::ControlModifier);
  });
  person.Then("editor", [] { return OnScreen(lunor::frmParm()); },
              [] { Click(lunor::frmParm().txtParm(4)); });
  person.Then("ESL box has the keyboard",
              [] { return WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); }, [] {
                WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
                TypeText("88.888");
                Type(Qt::Key_Tab);
              });
  person.Then("ESL box left", [] { return !WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
              [] { Click(lunor::frmParm().cmdOk); });
  person.Then("the edited graph", [graphReady] { return graphReady() && !OnScreen(lunor::frmParm()); },
              [kept, read] {
                *kept = read();
                EXPECT_NE(kept->edited, 0);
                EXPECT_FLOAT_EQ(kept->esl, 88.888f);
                EXPECT_EQ(kept->caption, kept->parts[1]) << "the selected part names the window";
                Type(Qt::Key_Escape);
              });
  person.Then("the tantalum window", [] { return NoBox() && HasKeyboard(lunor::frmTantCase()); },
              [] { Type(Qt::Key_Escape); });
  person.Then("chooser", [] { return NoBox() && HasKeyboard(frmCapType()); }, [] {
    Click(frmCapType().txtCommandLine);
    TypeText("C0805C104K5RAC,W610A105M025AT");
    Type(Qt::Key_Tab);
  });
  person.Then("the reason", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "C0805C104K5RAC,W610A105M025AT");
    EXPECT_EQ(OpenBox()->text(), "A part number holds no comma. Separate part numbers with blanks.");
    Answer(QMessageBox::Ok);
  });
  person.Then("the chooser again", [] { return NoBox() && HasKeyboard(frmCapType()); }, [] {
    EXPECT_FALSE(OnScreen(frmGraph()));
    EXPECT_FALSE(OnScreen(lunor::frmCermCVD()));
    EXPECT_FALSE(OnScreen(lunor::frmTantCase()));
    Click(frmCapType().cmdTant);
  });
  // Done with nothing new: the graph as it was handed over.
  person.Then("the tantalum window again", [] { return NoBox() && OnScreen(lunor::frmTantCase()); },
              [] { Click(lunor::frmTantCase().cmdDone); });
  person.Then("the graph as it was", graphReady, [kept, read] {
    const Plot now = read();
    EXPECT_EQ(now.parts, kept->parts);
    EXPECT_EQ(now.legend, kept->legend);
    EXPECT_EQ(now.title, kept->title);
    EXPECT_EQ(now.caption, kept->caption);
    EXPECT_EQ(now.edited, kept->edited);
    EXPECT_FLOAT_EQ(now.esl, kept->esl);
    EXPECT_FLOAT_EQ(now.z, kept->z);
    EXPECT_EQ(lunor::PcMultiple(2), 3);
  });
  QuitFromGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Eleven part numbers, typed into the box or given on the command line: the first ten are
// plotted, and the person is told the eleventh is left out.
class QtTooManyPartsTest : public QtChooserBoxTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QtTooManyPartsTest, TheEleventhPartNumberIsLeftOutWithAWord) {
  const bool fromBox = GetParam();
  const std::vector<std::string> parts = {
      "C0805C102K5RAC", "C0805C152K5RAC", "C0805C222K5RAC", "C0805C332K5RAC",
      "C0805C472K5RAC", "C0805C682K5RAC", "C0805C103K5RAC", "C0805C153K5RAC",
      "C0805C223K5RAC", "C0805C333K5RAC", "C0805C473K5RAC"};
  Accept();
  Person person;
  if (fromBox) {
    PastTheSplash(person);
    person.Then("chooser with the keyboard", [] { return NoBox() && HasKeyboard(frmCapType()); },
                [parts] {
                  std::string typed;
                  for (const std::string& pn : parts) typed += (typed.empty() ? "" : " ") + pn;
                  TypeIntoTheBox(QString::fromStdString(typed));
                });
  } else {
    vb::App::SetCommandLine(parts);
  }
  person.Then("told", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Too many pieces.");
    EXPECT_EQ(OpenBox()->text(), "Selection more than 10 - stopping at 10th.");
    Answer(QMessageBox::Ok);
  });
  person.Then("graph of ten parts", [] { return NoBox() && HasKeyboard(frmGraph()); }, [parts] {
    std::vector<std::string> plotted;
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) plotted.push_back(lunor::PN(s));
    EXPECT_EQ(plotted, std::vector<std::string>(parts.begin(), parts.begin() + 10));
  });
  QuitFromGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, QtTooManyPartsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Box" : "CommandLine"; });

TEST_F(QtChooserBoxTest, AW616PartKeepsItsNameWithTheDataOfItsW610Part) {
  Accept();
  lunor::TantDataRecord w610;
  for (const lunor::TantDataRecord& r :
       lunor::testing::ReadRecordFile<lunor::TantDataRecord>(appPath_ + "Data1.Dat")) {
    if (vb::Trim(r.PartNumber.str()) == "W610C106M016AT") w610 = r;
  }
  ASSERT_EQ(vb::Trim(w610.PartNumber.str()), "W610C106M016AT");
  const std::string name = "W616C106M016AT";
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard",
              [] { return NoBox() && HasKeyboard(frmCapType()); },
              [] { TypeIntoTheBox("w616c106m016at C0805C104K5RAC"); });
  person.Then("the graph", [] { return NoBox() && HasKeyboard(frmGraph()); }, [name, w610] {
    ASSERT_EQ(lunor::PieceCount, 2);
    EXPECT_EQ(lunor::PN(1), name);
    EXPECT_EQ(frmGraph().lstMult.List(1), name);
    EXPECT_FLOAT_EQ(lunor::ESL(1), w610.Esl);
    EXPECT_FLOAT_EQ(lunor::MinESR(1), w610.MinEsr);
    EXPECT_FLOAT_EQ(lunor::RatedV(1), w610.RatedVolts);
    EXPECT_EQ(lunor::CapCode(1), vb::CStr(w610.CapCodeNum));
    // The model of the first part, and its netlist's save.
    ClickEntry(frmGraph().lstMult, 1);  // the first part, chosen in the legend
    Type(Qt::Key_D, Qt::ControlModifier);
  });
  person.Then("model window", [] { return NoBox() && HasKeyboard(lunor::frmModel()); },
              [name] {
                EXPECT_NE(lunor::frmModel().txtChart.Text().find(name), std::string::npos)
                    << lunor::frmModel().txtChart.Text();
                Type(Qt::Key_O, Qt::AltModifier);  // "&Output List"
              });
  person.Then("save dialog", [] { return NoBox() && HasKeyboard(lunor::frmSaveList()); },
              [name] {
                EXPECT_EQ(lunor::frmSaveList().txtName.Text().substr(0, name.size()), name);
                Type(Qt::Key_Escape);
              });
  QuitFromGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A request typed into the box and refused: the reason, then the box.
struct RefusedRequest {
  const char* typed;
  const char* title;  // the message's
  const char* text;
};

const char* const kNotRecognised =
    "Not Recognised as Al/Tantalum or Ceramic Part Numbers, or as NetList or Ascii Request!";

// Requests the box gives back after saying why, typed one after another over the plot Choose
// Another handed over (a Y5V ceramic): a "/S" of a part the catalogue does not hold, of each
// family and each step its recognition fails at, and the other kinds that go back rather than
// end. Each time the box keeps what was typed, selected, with the keyboard, and the plot stays
// as it was; a part number typed over it then opens the graph.
TEST_F(QtChooserBoxTest, ARequestNotCarriedOutSaysWhyAndTheBoxKeepsIt) {
  static const RefusedRequest kRefused[] = {
      {"/S W610C999M016AT", "W610C999M016AT",
       "Cannot find matching Capacitance in Tant/Alum selection."},
      {"/S W610Z106M016AT", "W610Z106M016AT",
       "Cannot find matching Case Code in Tant/Alum selection."},
      {"/S W610C106M099AT", "W610C106M099AT", "Voltage code in Part Number not standard."},
      {"/S C0805C999K5RAC", "Extract Cerm PN", "Cannot find Cap Code in list."},
      {"/S Q1", "Extract Cerm PN Q1",
       "Cannot find matching dielectric code in Ceramic Chip selection."},
      {"/S ZEJ5.7_999J50", "Extract Film PN: ZEJ5.7_999J50", "Could not find PN in list."},
      {"/S ZEJ9.9_102J50", "ZEJ9.9_102J50", "Cannot select size from part number."},
      {"/N Z1", "Z1", kNotRecognised},
      {"/Q W610C106M016AT", "/Q", kNotRecognised},
  };
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", [] { return NoBox() && HasKeyboard(frmCapType()); },
              [] { TypeIntoTheBox("C0402C105Z9VAC"); });
  person.Then("graph of the ceramic part", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] { ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuRunAnother); });
  person.Then("chooser again", [] { return NoBox() && HasKeyboard(frmCapType()); },
              [] { TypeIntoTheBox(kRefused[0].typed); });
  const std::size_t count = std::size(kRefused);
  for (std::size_t i = 0; i < count; ++i) {
    const RefusedRequest& r = kRefused[i];
    person.Then(std::string("the reason for ") + r.typed, [] { return OpenBox() != nullptr; },
                [r] {
                  EXPECT_EQ(OpenBox()->windowTitle().toStdString(), r.title) << r.typed;
                  EXPECT_EQ(OpenBox()->text().toStdString(), r.text) << r.typed;
                  EXPECT_TRUE(OnScreen(frmCapType()));
                  Answer(QMessageBox::Ok);
                });
    const QString next = i + 1 < count ? QString(kRefused[i + 1].typed) : "W610C106M016AT";
    person.Then(std::string("the box keeping ") + r.typed,
                [] { return NoBox() && HasKeyboard(frmCapType()); }, [r, next] {
                  auto* box = WidgetOf<QLineEdit>(frmCapType().txtCommandLine);
                  ASSERT_NE(box, nullptr);
                  EXPECT_EQ(QApplication::focusWidget(), box) << r.typed;
                  EXPECT_EQ(box->text().toStdString(), r.typed);
                  EXPECT_EQ(box->selectedText(), box->text()) << r.typed;
                  EXPECT_FALSE(OnScreen(frmGraph()));
                  EXPECT_FALSE(OnScreen(lunor::frmCermCVD())) << r.typed;
                  EXPECT_FALSE(OnScreen(lunor::frmTantCase())) << r.typed;
                  EXPECT_FALSE(OnScreen(lunor::frmFilm())) << r.typed;
                  EXPECT_EQ(lunor::PieceCount, 1) << r.typed;
                  EXPECT_EQ(lunor::PN(1), "C0402C105Z9VAC") << r.typed;
                  EXPECT_EQ(lunor::TempRangeLo, -10) << r.typed;
                  EXPECT_EQ(lunor::TempRangeHi, 85) << r.typed;
                  // What is typed takes the place of what is selected.
                  TypeText(next);
                  Type(Qt::Key_Return);
                });
  }
  person.Then("graph of the part typed last", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] {
                EXPECT_EQ(lunor::PieceCount, 1);
                EXPECT_EQ(lunor::PN(1), "W610C106M016AT");
              });
  QuitFromGraph(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The kinds of request that write a file end the program when their part is not there: the
// reason is shown in front of the chooser first.
class QtRequestEndsTest : public QtChooserBoxTest,
                          public ::testing::WithParamInterface<RefusedRequest> {};

TEST_P(QtRequestEndsTest, ARequestThatWritesAFileSaysWhyBeforeItEnds) {
  const RefusedRequest r = GetParam();
  Accept();
  Person person;
  PastTheSplash(person);
  person.Then("chooser with the keyboard", [] { return NoBox() && HasKeyboard(frmCapType()); },
              [r] { TypeIntoTheBox(r.typed); });
  person.Then("the reason", [] { return OpenBox() != nullptr; }, [r] {
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), r.title);
    EXPECT_EQ(OpenBox()->text().toStdString(), r.text);
    EXPECT_TRUE(OnScreen(frmCapType()));
    EXPECT_FALSE(OnScreen(frmGraph()));
    Answer(QMessageBox::Ok);
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_FALSE(lunor::RequestSucceeded());
}

void PrintTo(const RefusedRequest& r, std::ostream* out) { *out << r.typed; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, QtRequestEndsTest,
    ::testing::Values(
        RefusedRequest{"/N W610C999M016AT", "W610C999M016AT",
                       "Cannot find matching Capacitance in Tant/Alum selection."},
        RefusedRequest{"/T W610C999M016AT", "W610C999M016AT",
                       "Cannot find matching Capacitance in Tant/Alum selection."},
        RefusedRequest{"/A ZEJ5.7_999J50", "Extract Film PN: ZEJ5.7_999J50",
                       "Could not find PN in list."},
        RefusedRequest{"/SIMPLIS C0805C999K5RAC", "Extract Cerm PN",
                       "Cannot find Cap Code in list."}),
    [](const auto& info) {
      const std::string typed = info.param.typed;
      return typed.substr(1, typed.find(' ') - 1);  // the switch without its "/"
    });

// A request typed with two part numbers is refused in front of the chooser naming the second,
// as on the command line, whichever family comes first, before either part is looked at.
INSTANTIATE_TEST_SUITE_P(
    TwoParts, QtRequestEndsTest,
    ::testing::Values(
        RefusedRequest{"/T C0805C104K5RAC W610D106M016AT", "Touchstone Extraction",
                       "A request takes one part number: \"W610D106M016AT\" after "
                       "\"C0805C104K5RAC\" is another. Give each part a request of its own."},
        RefusedRequest{"/N W610D106M016AT ZEJ5.7_104J50,85", "NetList Extraction",
                       "A request takes one part number: \"ZEJ5.7_104J50\" after "
                       "\"W610D106M016AT\" is another. Give each part a request of its own."},
        RefusedRequest{"/S ZEJ5.7_104J50 C0805C104K5RAC", "Request",
                       "A request takes one part number: \"C0805C104K5RAC\" after "
                       "\"ZEJ5.7_104J50\" is another. Give each part a request of its own."}),
    [](const auto& info) {
      const std::string typed = info.param.typed;
      return typed.substr(1, typed.find(' ') - 1);  // the switch without its "/"
    });

}  // namespace
}  // namespace qttest
