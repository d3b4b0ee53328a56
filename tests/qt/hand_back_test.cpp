// A part that came from the command line or the chooser's box, and Esc on its graph: the part
// window of its family shows that part highlighted, one entry of it, and Done or Return with
// nothing picked anew gives the graph back as it was. Keys and clicks on the face's widgets.
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "graph/frmGraph.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "selection/frmCapType.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmGraph;

struct HandBackRoad {
  const char* name;
  const PartWindow* window;
  const char* part;
  bool fromBox;   // typed into the chooser's box, else given on the command line
  bool byReturn;  // Return in the part window, else a click on its Done
};

void PrintTo(const HandBackRoad& road, std::ostream* out) { *out << road.name; }

class HandBackTest : public PartWindowRoadTest,
                     public ::testing::WithParamInterface<HandBackRoad> {};

TEST_P(HandBackTest, DoneWithNothingNewGivesTheGraphBack) {
  const HandBackRoad road = GetParam();
  const PartWindow w = *road.window;
  const std::string part = road.part;
  Accept();
  Person person;
  if (road.fromBox) {
    PastTheSplash(person);
    person.Then("chooser with the keyboard", [] { return NoBox() && HasKeyboard(frmCapType()); },
                [part] {
                  Click(frmCapType().txtCommandLine);
                  TypeText(QString::fromStdString(part));
                  Type(Qt::Key_Return);
                });
  } else {
    vb::App::SetCommandLine({part});
  }
  // The part as the catalogue lists it (a tantalum part number finds its catalogue entry).
  auto plotted = std::make_shared<std::vector<std::string>>();
  person.Then("graph of the part", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [plotted, part] {
                *plotted = Plotted();
                ASSERT_EQ(plotted->size(), 1u);
                EXPECT_EQ(plotted->front().substr(0, 8), part.substr(0, 8));
                Type(Qt::Key_Escape);
              });
  person.Then("the part window", [w] { return WindowBack(w)() && HasKeyboard(w.window()); },
              [w, plotted, road] {
                // The plotted part alone is highlighted, as one entry.
                std::vector<std::string> highlighted;
                for (vb::Integer i = 0; i < w.list().ListCount(); ++i) {
                  if (w.list().Selected(i)) highlighted.push_back(vb::Trim(w.list().List(i)));
                }
                ASSERT_EQ(highlighted.size(), 1u) << ::testing::PrintToString(highlighted);
                EXPECT_TRUE(highlighted[0].ends_with(plotted->front())) << highlighted[0];
                if (road.byReturn) {
                  Type(Qt::Key_Return);
                } else {
                  Click(w.done());
                }
              });
  person.Then("the graph again", [w] { return GraphBack(w)() && HasKeyboard(frmGraph()); },
              [plotted] {
                EXPECT_EQ(Plotted(), *plotted);
                ViewOf(frmGraph()).Outer()->close();
              });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

const HandBackRoad kRoads[] = {
    {"CeramicCommandLineDone", &kCeramic, "C0805C104K5RAC", false, false},
    {"CeramicCommandLineReturn", &kCeramic, "C0805C104K5RAC", false, true},
    {"CeramicBoxDone", &kCeramic, "C0805C104K5RAC", true, false},
    {"CeramicBoxReturn", &kCeramic, "C0805C104K5RAC", true, true},
    {"TantalumCommandLineDone", &kTantalum, "W610C106K016AS0040", false, false},
    {"TantalumCommandLineReturn", &kTantalum, "W610C106K016AS0040", false, true},
    {"TantalumBoxDone", &kTantalum, "W610C106K016AS0040", true, false},
    {"TantalumBoxReturn", &kTantalum, "W610C106K016AS0040", true, true},
    {"FilmCommandLineDone", &kFilm, "QBNCC104AJ", false, false},
    {"FilmCommandLineReturn", &kFilm, "QBNCC104AJ", false, true},
    {"FilmBoxDone", &kFilm, "QBNCC104AJ", true, false},
    {"FilmBoxReturn", &kFilm, "QBNCC104AJ", true, true},
};

INSTANTIATE_TEST_SUITE_P(Roads, HandBackTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qttest
