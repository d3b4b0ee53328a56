// Every window with an option group opens with the keyboard on the group's chosen option, also
// after a person moved in the group with an arrow key (choosing as it moves) and left the window
// by Esc or its close box: the next opening shows its choice (a dialog shown on a stored range,
// a part window loading its lists anew) and the keyboard is there, so the next arrow moves on
// from what the person sees chosen.
#include <QApplication>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "modelview/frmModel.h"
#include "modelview/frmSaveList.h"
#include "part_windows_fixture.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"

namespace qttest {
namespace {

using lunor::frmGraph;

enum class Way { Esc, CloseBox };

// A window with an option group: how the road gets from the graph of one part to where the
// window opens, the steps that open it (ending once it has the keyboard), the window, an option
// of the group, where its Esc or close box hands the keyboard back, and whether it opens with
// the keyboard in the group (else where it always opens: a name box, a list of parts).
struct GroupWindow {
  const char* name;
  std::function<void(Person&)> reach;
  std::function<void(Person&, const std::string&)> open;
  vb::Form& (*form)();
  vb::Control& (*option)();
  std::function<bool()> back;
  bool opensInGroup;
};

struct Road {
  GroupWindow window;
  Way way;
  std::string name;
};

void PrintTo(const Road& r, std::ostream* out) { *out << r.name; }

class OptionGroupReopenTest : public PartWindowRoadTest,
                              public ::testing::WithParamInterface<Road> {
public:
  // The option of `any`'s group that is chosen; nullptr when none is.
  static vb::Control* Chosen(vb::Control& any) {
    for (vb::Control* c : any.Parent().Controls()) {
      if (c->Kind() == vb::ControlKind::OptionButton && c->Container() == any.Container() &&
          static_cast<vb::OptionButton*>(c)->Value()) {
        return c;
      }
    }
    return nullptr;
  }
  static bool GraphUp() { return NoBox() && HasKeyboard(frmGraph()); }
  static void ToTheChooser(Person& person) {
    person.Then("the graph, for the chooser", GraphUp, [] { Type(Qt::Key_F5); });
    person.Then("the chooser", ChooserReady, [] {});
  }
  static std::function<void(Person&, const std::string&)> OpensBy(
      std::function<void()> act, vb::Form& (*form)(), std::function<bool()> from) {
    return [act, form, from](Person& person, const std::string& when) {
      person.Then("where the window opens, " + when, from, act);
      person.Then("the window, " + when, [form] { return NoBox() && HasKeyboard(form()); },
                  [] {});
    };
  }
  static std::vector<GroupWindow> Windows() {
    const auto defaultsUp = [] { return NoBox() && HasKeyboard(lunor::frmDef()); };
    const auto chooserUp = [] { return ChooserReady(); };
    const auto partWindow = [chooserUp](const char* name, const PartWindow& w,
                                        vb::Control& (*option)()) {
      return GroupWindow{name,     ToTheChooser,
                         OpensBy([w] { Click(w.open()); }, w.window, chooserUp),
                         w.window, option,        chooserUp, false};
    };
    return {
        {"RangeFromTheDefaults",
         [defaultsUp](Person& person) {
           ToTheChooser(person);
           person.Then("the chooser, for the defaults", ChooserReady, [] {
             ChooseMenuOf(lunor::frmMIDI(), "Defaults", "Review Defaults");
           });
           person.Then("the defaults form", defaultsUp, [] {});
         },
         OpensBy([] { Click(lunor::frmDef().cmdCerm); },
                 [] () -> vb::Form& { return lunor::frmFreqRange(); }, defaultsUp),
         [] () -> vb::Form& { return lunor::frmFreqRange(); },
         [] () -> vb::Control& { return lunor::frmFreqRange().LowF(0); }, defaultsUp, true},
        {"RangeFromTheGraph", [](Person&) {},
         OpensBy([] { Type(Qt::Key_F, Qt::ControlModifier); },
                 [] () -> vb::Form& { return lunor::frmFreqRange(); }, GraphUp),
         [] () -> vb::Form& { return lunor::frmFreqRange(); },
         [] () -> vb::Control& { return lunor::frmFreqRange().LowF(0); }, GraphUp, true},
        {"ExportWindow", [](Person&) {},
         OpensBy([] { Type(Qt::Key_E, Qt::ControlModifier); },
                 [] () -> vb::Form& { return lunor::frmAscii(); }, GraphUp),
         [] () -> vb::Form& { return lunor::frmAscii(); },
         [] () -> vb::Control& { return lunor::frmAscii().optFrq(0); }, GraphUp, false},
        {"SaveList", [](Person&) {},
         [](Person& person, const std::string& when) {
           person.Then("the graph, for the model, " + when, GraphUp,
                       [] { Type(Qt::Key_D, Qt::ControlModifier); });
           person.Then("the model window, " + when,
                       [] { return NoBox() && HasKeyboard(lunor::frmModel()); },
                       [] { Type(Qt::Key_O, Qt::AltModifier); });
           person.Then("the window, " + when,
                       [] { return NoBox() && HasKeyboard(lunor::frmSaveList()); }, [] {});
         },
         [] () -> vb::Form& { return lunor::frmSaveList(); },
         [] () -> vb::Control& { return lunor::frmSaveList().optConf(0); },
         [] { return GraphUp() && !OnScreen(lunor::frmModel()); }, true},
        partWindow("CeramicWindow", kCeramic,
                   [] () -> vb::Control& { return lunor::frmCermCVD().CerStyleBut(0); }),
        partWindow("TantalumWindow", kTantalum,
                   [] () -> vb::Control& { return lunor::frmTantCase().optCase(0); }),
        partWindow("FilmWindow", kFilm,
                   [] () -> vb::Control& { return lunor::frmFilm().ckTyp(0); }),
    };
  }
  static std::vector<Road> Roads() {
    std::vector<Road> roads;
    for (const GroupWindow& w : Windows()) {
      roads.push_back({w, Way::Esc, std::string(w.name) + "Esc"});
      roads.push_back({w, Way::CloseBox, std::string(w.name) + "CloseBox"});
    }
    return roads;
  }
};

TEST_P(OptionGroupReopenTest, TheWindowOpensWithTheKeyboardOnTheChosenOption) {
  const Road road = GetParam();
  const GroupWindow w = road.window;
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  auto done = std::make_shared<bool>(false);
  auto arrowChose = std::make_shared<std::string>();
  Person person;
  person.StopWhen([done] { return *done; });
  w.reach(person);
  w.open(person, "first");
  person.Then("the chosen option, to move from", [w] { return Chosen(w.option()) != nullptr; },
              [w] {
                Click(*Chosen(w.option()));  // the keyboard into the group, nothing changed
              });
  person.Then("the keyboard in the group", [w] {
    return QApplication::focusWidget() == WidgetOf(*Chosen(w.option()));
  }, [] { Type(Qt::Key_Down); });
  person.Then("the arrow's choice", [w] {
    vb::Control* chosen = Chosen(w.option());
    return NoBox() && chosen && QApplication::focusWidget() == WidgetOf(*chosen);
  }, [w, road, arrowChose] {
    *arrowChose = Chosen(w.option())->Caption();
    if (road.way == Way::Esc) {
      Type(Qt::Key_Escape);
    } else {
      ViewOf(w.form()).Outer()->close();
    }
  });
  person.Then("back where the window was opened from",
              [w] { return w.back() && !OnScreen(w.form()); }, [] {});
  w.open(person, "again");
  person.Then("the keyboard settled in the window again", [w] {
    return NoBox() && HasKeyboard(w.form()) && QApplication::focusWidget() != nullptr;
  }, [w, done] {
    vb::Control* chosen = Chosen(w.option());
    ASSERT_NE(chosen, nullptr);
    vb::Control* active = w.form().ActiveControl();
    ASSERT_NE(active, nullptr);
    const bool inGroup = active->Kind() == vb::ControlKind::OptionButton &&
                         active->Container() == w.option().Container();
    EXPECT_EQ(inGroup, w.opensInGroup) << "the keyboard on " << active->Name();
    // Where the keyboard is in the group, it is on the chosen option.
    if (inGroup) {
      EXPECT_EQ(active, chosen) << "the keyboard on " << active->Caption() << ", chosen "
                                << chosen->Caption();
      EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*chosen));
    }
    *done = true;
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionGroupReopenTest,
                         ::testing::ValuesIn(OptionGroupReopenTest::Roads()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qttest
