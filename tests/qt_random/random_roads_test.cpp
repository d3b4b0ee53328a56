// Random roads through the graph and the part windows. A sequence of a person's steps is drawn at
// random (the parts placed at start, picks in each part window, Add Plot of each kind and Delete
// Plot, a legend pick, Choose Another, Run Another, Start Over, Esc, each Temp Adj. and Bias
// Change item and Custom, Power Rise, Add RL, the AC source resistance, the parameter editor,
// the batch window and back), each step taken through the windows as a person takes it, with
// real clicks and keys. After every step what the person sees is held against the model of what
// the person chose (random_roads_fixture.h):
// - the parts plotted, their order and the one selected, each modelled at the temperature and
//   bias the title names (in a comparison of temperatures or bias levels at its own, as the
//   legend names it), none above its rating, with the added resistance, inductance, AC source
//   resistance and edits the person gave it, and the power rise in force;
// - Temp Adj. and Bias Change check just the items that name the plot's temperature and bias,
//   every item the plotted parts allow is enabled, the File menu names the selected part's
//   family; a dialog opened (Frequency Range, Power Rise, Custom temperature and bias) shows the
//   plot's values with every choice they allow;
// - the temperature note, the AC resistance label, the edited-parameters mark and " Vdc" stand
//   exactly while their condition holds;
// - every plotted part's curves are those of the same part typed alone into a freshly started
//   program and modelled at the conditions the model gives it.
// A failure shrinks to the fewest steps that show it. CI runs a fixed seed and a bounded count;
// scripts/random-roads runs as many as asked from any seed, and RC_PARAMS="reproduce=..." (printed
// with a failure) replays one.

// The window fixtures first: their forms name the forms layer's Timer class, which the language
// layer's Timer function (included by the program folder's helpers) would hide.
#include "qt/part_windows_fixture.h"
#include "qt/road_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/frmExcel.h"
#include "core/TypedNumber.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmPlots.h"
#include "modelview/frmParm.h"
#include "platform/vb/Convert.h"
#include "random_roads_fixture.h"
#include "selection/frmCapType.h"

namespace qttest::roads {

// What is checked, by kind. Kinds may be left out for a run (RANDOM_ROADS_SKIP="bias-items,rise"),
// to see what else a road shows while one fault is known.
//
// FOUND_BY_RANDOM_ROADS_NOT_MENDED: faults this test finds, named here by the kind of check
// they fail and left out until their mend (none now).
const std::vector<std::string> kFoundNotMended = {};

bool On(const std::string& kind) {
  static const std::vector<std::string> skipped = [] {
    std::vector<std::string> out = kFoundNotMended;
    if (const char* env = std::getenv("RANDOM_ROADS_SKIP")) {
      std::stringstream list(env);
      for (std::string k; std::getline(list, k, ',');) out.push_back(k);
    }
    if (const char* env = std::getenv("RANDOM_ROADS_ALL")) {
      if (std::string(env) == "1") {
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(kFoundNotMended.size()));
      }
    }
    return out;
  }();
  return std::find(skipped.begin(), skipped.end(), kind) == skipped.end();
}

namespace {

using lunor::frmGraph;

// ---- The person's hands: the road fixture's steps, used from the commands below

struct Hands : PartWindowRoadTest {
  void TestBody() override {}
  using PartWindowRoadTest::ChooserReady;
  using PartWindowRoadTest::EndProgram;
  using PartWindowRoadTest::GraphReady;
  using PartWindowRoadTest::Legend;
  using PartWindowRoadTest::TypeIntoTheBox;
  using RoadTest::Answer;
  using RoadTest::AnswerInputBox;
  using RoadTest::ChooseMenuOf;
  using RoadTest::Click;
  using RoadTest::ClickEntry;
  using RoadTest::HasKeyboard;
  using RoadTest::InputBoxReady;
  using RoadTest::NoBox;
  using RoadTest::OnScreen;
  using RoadTest::OpenBox;
  using RoadTest::PastTheSplash;
  using RoadTest::StartProgram;
  using RoadTest::Type;
  using RoadTest::TypeText;
  using RoadTest::WidgetOf;
};

// What the road has seen so far, shared by its steps.
struct Seen {
  int step = 0;                       // the step being taken, from 1
  std::string command;                // what it is
  std::vector<std::string> messages;  // the messages answered on the way
  std::size_t messagesBefore = 0;  // the messages of the steps before this one
  bool cutShort = false;  // the road ended at a fault of a kind left out
  // What each step left plotted, read for the curves afterwards: per step the model and each
  // slot's curves.
  struct Plot {
    int step;
    std::string command;
    Model model;
    std::vector<Curves> curves;
    float fstart, fstop;
    Model shown;  // the conditions the program modelled, read from its slots
  };
  std::vector<Plot> plots;
};

// Where a failure happened, for the report, with the messages the step answered.
std::string At(const Seen& seen) {
  std::string at = "after step " + std::to_string(seen.step) + " (" + seen.command + ")";
  for (std::size_t i = seen.messagesBefore; i < seen.messages.size(); ++i) {
    at += " [said: " + seen.messages[i] + "]";
  }
  return at;
}

// The road being built: the person's steps, the command line the program starts with, and what
// the steps have seen.
struct Road {
  Person& person;
  std::vector<std::string> commandLine;
  std::shared_ptr<Seen> seen;
};

// ---- Steps every command takes

// Until `done` holds with the graph in front, the keyboard in it and no menu open, every message
// box on the way answered (OK, or Yes to the question whether to derate a tantalum part's bias
// at a hot temperature) and kept.
void UntilGraph(Road& road, const std::string& what, std::function<bool()> done = [] { return true; }) {
  auto seen = road.seen;
  for (int i = 0; i < 6; ++i) {
    road.person.Then(what + ", or a message on the way", [done] {
      return Hands::OpenBox() != nullptr ||
             (!QApplication::activePopupWidget() && Hands::OnScreen(frmGraph()) && done());
    }, [seen] {
      if (QMessageBox* box = Hands::OpenBox()) {
        seen->messages.push_back(box->windowTitle().toStdString() + ": " +
                                 box->text().toStdString());
        if (box->button(QMessageBox::Ok)) {
          Hands::Answer(QMessageBox::Ok);
        } else if (box->windowTitle() == "Voltage derating recommended.") {
          Hands::Answer(QMessageBox::Yes);
        } else {
          ADD_FAILURE() << At(*seen) << ": a question nobody asked for: "
                        << box->windowTitle().toStdString() << " / " << box->text().toStdString();
          Hands::Answer(QMessageBox::No);
        }
        return;
      }
      Hands::WidgetOf(frmGraph().pctPlot)->window()->activateWindow();
    });
  }
  road.person.Then(what, [done] { return Hands::GraphReady() && done(); }, [] {});
}

// Messages answered on the way to a window other than the graph.
void UntilReady(Road& road, const std::string& what, std::function<bool()> ready) {
  auto seen = road.seen;
  for (int i = 0; i < 4; ++i) {
    road.person.Then(what + ", or a message on the way",
                     [ready] { return Hands::OpenBox() != nullptr || ready(); }, [seen] {
                       if (QMessageBox* box = Hands::OpenBox()) {
                         seen->messages.push_back(box->windowTitle().toStdString() + ": " +
                                                  box->text().toStdString());
                         Hands::Answer(QMessageBox::Ok);
                       }
                     });
  }
}

// A menu item chosen with the mouse. An item the model offers but the program shows grey is a
// fault of the kind named; where that kind is left out, the road ends there.
void FromTheGraph(Road& road, const vb::Menu& title, const vb::Menu& item,
                  const std::string& kind = "menus") {
  auto seen = road.seen;
  road.person.Then("the graph, for " + item.Caption(), [] { return Hands::GraphReady(); },
                   [&title, &item, kind, seen] {
                     if (title.Enabled() && item.Enabled()) {
                       Hands::ChooseMenuOf(frmGraph(), title, item);
                       return;
                     }
                     if (On(kind)) {
                       ADD_FAILURE() << At(*seen) << ": " << title.Caption() << " > "
                                     << item.Caption() << " is grey";
                     }
                     seen->cutShort = true;
                     face::QtFace::Instance().EndProgram();
                   });
}

void GraphKey(Road& road, const std::string& what, Qt::Key key, Qt::KeyboardModifiers mods) {
  road.person.Then("the graph, for " + what, [] { return Hands::GraphReady(); }, [key, mods] { Hands::Type(key, mods); });
}

// An input box: its text as it opens held against `shown` (when given; the value is of the
// kind named), then `answer` typed.
void AnswerInput(Road& road, const std::string& what, std::optional<float> shown,
                 const std::string& answer, const std::string& kind = "dialogs") {
  auto seen = road.seen;
  road.person.Then(what + ": the input box", [] { return Hands::InputBoxReady(); }, [seen, what, shown, answer, kind] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (shown && box && On("dialogs") && On(kind)) {
      const std::string text = box->textValue().toStdString();
      const lunor::TypedNumber typed = lunor::ReadTypedNumber(text);
      EXPECT_TRUE(typed.IsNumber() && std::fabs(typed.value - *shown) <= 1e-4 * std::fabs(*shown) + 1e-6)
          << At(*seen) << ": " << what << " opens showing \"" << text << "\", the plot's value is "
          << *shown;
    }
    Hands::AnswerInputBox(QString::fromStdString(answer));
  });
}

const PartWindow& WindowOf(Family f) {
  return f == Family::Ceramic ? kCeramic : f == Family::Tantalum ? kTantalum : kFilm;
}

// The family's window, once on screen with the keyboard, brought to the listing a fresh start
// shows (its style, body and voltage; series, case and voltage; type, size and voltage chosen
// again where another is), then the parts picked: the first with a plain click, or with Ctrl
// beside the entries the window shows highlighted when `beside`, each further one with Ctrl;
// then Done.
void PickInWindow(Road& road, Family family, std::vector<std::string> pns, bool beside) {
  const PartWindow& w = WindowOf(family);
  const FreshStart::Listing& listing = FreshStart::Instance().FirstListing(family);
  const std::vector<int> chosen = listing.chosen;
  const auto windowReady = [&w] {
    return Hands::NoBox() && Hands::OnScreen(w.window()) && Hands::HasKeyboard(w.window());
  };
  // The control that chooses item `k` of the listing, and whether it is chosen.
  struct Choice {
    std::function<vb::Control&()> control;
    std::function<bool()> isChosen;
  };
  std::vector<Choice> choices;
  if (family == Family::Ceramic) {
    const int style = chosen[0], body = chosen[1], volts = chosen[2];
    choices = {{[style]() -> vb::Control& { return lunor::frmCermCVD().CerStyleBut(style); },
                [style] { return lunor::frmCermCVD().CerStyleBut(style).Value(); }},
               {[body]() -> vb::Control& { return lunor::frmCermCVD().CermBody(body); },
                [body] { return lunor::frmCermCVD().CermBody(body).Value(); }},
               {[volts]() -> vb::Control& { return lunor::frmCermCVD().CeVolt(volts); },
                [volts] { return lunor::frmCermCVD().CeVolt(volts).Value(); }}};
  } else if (family == Family::Tantalum) {
    const int series = chosen[0], kase = chosen[1], volts = chosen[2];
    choices = {{nullptr, [series] { return lunor::frmTantCase().lstStyle.ListIndex() == series; }},
               {[kase]() -> vb::Control& { return lunor::frmTantCase().optCase(kase); },
                [kase] { return lunor::frmTantCase().optCase(kase).Value(); }},
               {[volts]() -> vb::Control& { return lunor::frmTantCase().TaVolt(volts); },
                [volts] { return lunor::frmTantCase().TaVolt(volts).Value(); }}};
  } else {
    const int type = chosen[0], size = chosen[1], volts = chosen[2];
    choices = {{[type]() -> vb::Control& { return lunor::frmFilm().ckTyp(type); },
                [type] { return lunor::frmFilm().ckTyp(type).Value(); }},
               {[size]() -> vb::Control& { return lunor::frmFilm().ckSize(size); },
                [size] { return lunor::frmFilm().ckSize(size).Value(); }},
               {[volts]() -> vb::Control& { return lunor::frmFilm().ckVdc(volts); },
                [volts] { return lunor::frmFilm().ckVdc(volts).Value(); }}};
  }
  std::function<bool()> before = [] { return true; };
  for (std::size_t k = 0; k < choices.size(); ++k) {
    const Choice c = choices[k];
    const int series = chosen[0];
    road.person.Then(std::string("the ") + w.name + " window, to choose its first listing",
                     [windowReady, before] { return windowReady() && before(); },
                     [c, series] {
                       if (c.isChosen()) return;
                       if (!c.control) {
                         Hands::ClickEntry(lunor::frmTantCase().lstStyle, series);
                       } else {
                         Hands::Click(c.control());
                       }
                     });
    before = c.isChosen;
  }
  auto seen = road.seen;
  road.person.Then(std::string("the ") + w.name + " window listing the parts to pick",
                   [windowReady, before, &w, pns] {
                     if (!windowReady() || !before()) return false;
                     for (const std::string& pn : pns) {
                       bool listed = false;
                       for (vb::Integer i = 0; i < w.list().ListCount() && !listed; ++i) {
                         listed = PartOfEntry(w, i) == pn;
                       }
                       if (!listed) return false;
                     }
                     return true;
                   },
                   [&w, pns, beside] {
                     bool first = true;
                     for (const std::string& pn : pns) {
                       for (vb::Integer i = 0; i < w.list().ListCount(); ++i) {
                         if (PartOfEntry(w, i) != pn) continue;
                         Hands::ClickEntry(w.list(), i,
                                           first && !beside ? Qt::KeyboardModifiers{}
                                                            : Qt::ControlModifier);
                         break;
                       }
                       first = false;
                     }
                     Hands::Click(w.done());
                   });
}

// The chooser on screen with the keyboard, then the family's window opened by its button.
void ToTheWindow(Road& road, Family family) {
  const PartWindow& w = WindowOf(family);
  UntilReady(road, "the chooser", [] { return Hands::ChooserReady(); });
  road.person.Then("the chooser, to open a part window", [] { return Hands::ChooserReady(); },
                   [&w] { Hands::Click(w.open()); });
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : " ") + p;
  return text;
}

// The parts typed into the chooser's box, and the graph of them.
void TypeIntoTheChooser(Road& road, const std::vector<std::string>& parts) {
  const std::string text = Joined(parts);
  road.person.Then("the chooser, to type parts", [] { return Hands::ChooserReady(); },
                   [text] { Hands::TypeIntoTheBox(text); });
  UntilGraph(road, "the graph of the parts typed");
}

// ---- The commands

using Command = rc::state::Command<Model, Road>;

// A step of a person: whether it can be taken now (Pre), and the state it leads to is one the
// road may reach.
struct Step : Command {
  void checkPreconditions(const Model& m) const final {
    Pre(m);
  }
  // Only a new plot reads as a fresh start, and only right after it; a look (a legend pick, a
  // dialog left as it was) changes nothing.
  void apply(Model& m) const final {
    if (!Looks()) {
      m.asFresh = false;
      if (!ReadsJustAdded()) m.justAddedBeside = false;
    }
    Apply(m);
  }
  virtual void Pre(const Model& m) const = 0;
  virtual void Apply(Model& m) const = 0;
  virtual bool Looks() const { return false; }
  // Whether Apply reads justAddedBeside as the step found it (and clears it itself).
  virtual bool ReadsJustAdded() const { return false; }
};

// A whole number from lo to hi, each as likely (rapidcheck's ranges favour the low end at small
// sizes).
int Uniform(int lo, int hi) {
  std::vector<int> all;
  for (int i = lo; i <= hi; ++i) all.push_back(i);
  return *rc::gen::elementOf(all);
}

// The parts a step places: typed (one to three of the typed parts, now and then with the one the
// catalogue lacks among them), or entries of a family's first listing.
std::vector<std::string> DrawTyped() {
  std::vector<std::string> pool = TypedParts();
  std::vector<std::string> parts;
  const int count = Uniform(1, 3);
  for (int i = 0; i < count; ++i) {
    const int at = Uniform(0, static_cast<int>(pool.size()) - 1);
    parts.push_back(pool[static_cast<std::size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  if (Uniform(0, 5) == 0) {
    const int at = Uniform(0, static_cast<int>(parts.size()));
    parts.insert(parts.begin() + at, kMissingPart);
  }
  return parts;
}
std::vector<std::string> Found(const std::vector<std::string>& typed) {
  std::vector<std::string> found;
  for (const std::string& pn : typed) {
    if (pn != kMissingPart) found.push_back(pn);
  }
  return found;
}
// Parts typed together may be given with the missing one last, unless that road is left out.
void TypedAllowed(const std::vector<std::string>& typed) {
  RC_PRE(!Found(typed).empty());
  RC_PRE(On("missing-part-last") || typed.back() != kMissingPart);
}
Family DrawFamily() {
  return *rc::gen::element(Family::Ceramic, Family::Tantalum, Family::Film);
}
std::string DrawListed(Family f) {
  return *rc::gen::elementOf(FreshStart::Instance().FirstListing(f).pns);
}

// Whether a part window of the family shows one of the plotted parts highlighted.
bool ShowsPlotted(const Model& m, Family f) {
  for (const std::string& pn : FreshStart::Instance().FirstListing(f).all) {
    if (m.Plotted(pn)) return true;
  }
  return false;
}

// A part picked in a window once the graph handed the plot over (Choose Another, Run Another,
// Esc, the batch window): beside the highlighted parts, or in place of the selected one.
void PickedAfterHandOver(Model& m, const std::string& pn, bool beside) {
  if (beside && ShowsPlotted(m, FamilyOf(pn))) {
    m.justAddedBeside = m.Count() == 1;
    PlaceBeside(m, pn);
  } else {
    PlaceInstead(m, pn);
  }
}

// -- At start

struct GivenAtStart : Step {
  std::vector<std::string> parts = DrawTyped();
  void Pre(const Model& m) const override {
    RC_PRE(!m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override { NewPlot(m, Found(parts), true); }
  void run(const Model&, Road& road) const override {
    road.commandLine = parts;
    UntilGraph(road, "the graph of the parts given at start");
  }
  void show(std::ostream& os) const override { os << "Given at start: " << Joined(parts); }
};

struct TypedAtStart : Step {
  std::vector<std::string> parts = DrawTyped();
  void Pre(const Model& m) const override {
    RC_PRE(!m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override { NewPlot(m, Found(parts), true); }
  void run(const Model&, Road& road) const override {
    Hands::PastTheSplash(road.person);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override { os << "Typed at start: " << Joined(parts); }
};

struct PickedAtStart : Step {
  Family family = DrawFamily();
  std::vector<std::string> parts = [this] {
    std::vector<std::string> pool = FreshStart::Instance().FirstListing(family).pns;
    std::vector<std::string> out;
    const int count = Uniform(1, static_cast<int>(pool.size()));
    for (int i = 0; i < count; ++i) {
      const int at = Uniform(0, static_cast<int>(pool.size()) - 1);
      out.push_back(pool[static_cast<std::size_t>(at)]);
      pool.erase(pool.begin() + at);
    }
    return out;
  }();
  void Pre(const Model& m) const override {
    RC_PRE(!m.started && !parts.empty());
  }
  // Done places the parts in the list's order.
  std::vector<std::string> InListOrder() const {
    std::vector<std::string> out;
    for (const std::string& pn : FreshStart::Instance().FirstListing(family).all) {
      if (std::find(parts.begin(), parts.end(), pn) != parts.end() &&
          std::find(out.begin(), out.end(), pn) == out.end()) {
        out.push_back(pn);
      }
    }
    return out;
  }
  void Apply(Model& m) const override { NewPlot(m, InListOrder(), true, true); }
  void run(const Model&, Road& road) const override {
    Hands::PastTheSplash(road.person);
    ToTheWindow(road, family);
    PickInWindow(road, family, parts, false);
    UntilGraph(road, "the graph of the parts picked");
  }
  void show(std::ostream& os) const override {
    os << "Picked at start in the " << FamilyName(family) << " window: " << Joined(parts);
  }
};

// -- New plots and the part windows

struct StartOverTyped : Step {
  std::vector<std::string> parts = DrawTyped();
  void Pre(const Model& m) const override {
    RC_PRE(m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override { NewPlot(m, Found(parts), true); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuStartOver);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override { os << "Start Over, typed: " << Joined(parts); }
};

struct StartOverPicked : Step {
  Family family = DrawFamily();
  std::string pn = DrawListed(family);
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override { NewPlot(m, {pn}, true); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuStartOver);
    ToTheWindow(road, family);
    PickInWindow(road, family, {pn}, false);
    UntilGraph(road, "the graph of the part picked");
  }
  void show(std::ostream& os) const override { os << "Start Over, picked: " << pn; }
};

struct ChooseAnotherTyped : Step {
  std::vector<std::string> parts = DrawTyped();
  void Pre(const Model& m) const override {
    RC_PRE(m.started);
    TypedAllowed(parts);
  }
  void Apply(Model& m) const override { NewPlot(m, Found(parts), false); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunAnother);
    TypeIntoTheChooser(road, parts);
  }
  void show(std::ostream& os) const override { os << "Choose Another, typed: " << Joined(parts); }
};

// Whether a part may be picked now: not plotted; beside the others only where the plot compares
// parts (or shows one), else in place of the selected one.
void PickAllowed(const Model& m, const std::string& pn, bool beside) {
  RC_PRE(m.started && !m.Plotted(pn));
  RC_PRE(m.mode != Mode::Bias || On("part-in-place-of-bias-levels"));
  // Kinds of road that may be left out by name: a part in place of a part at several
  // temperatures, or in place of the first of several parts.
  RC_PRE(m.mode != Mode::Temps || On("part-in-place-of-temperatures"));
  const bool replaces = !(beside && ShowsPlotted(m, FamilyOf(pn)));
  if (replaces) RC_PRE(m.Count() == 1 || m.sel != 1 || On("part-in-place-of-the-first"));
  if (beside) RC_PRE((m.mode == Mode::One || m.mode == Mode::Parts) && m.Count() < 10);
}

struct ChooseAnotherPicked : Step {
  Family family = DrawFamily();
  std::string pn = DrawListed(family);
  bool beside = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override { PickAllowed(m, pn, beside); }
  void Apply(Model& m) const override { PickedAfterHandOver(m, pn, beside); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunAnother);
    ToTheWindow(road, family);
    PickInWindow(road, family, {pn}, beside);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Choose Another, " << (beside ? "beside the plotted parts: " : "picked: ") << pn;
  }
};

// Run Another (Ctrl+A) and Esc go to the window of the selected part's family.
struct RunAnotherPicked : Step {
  explicit RunAnotherPicked(const Model& m)
      : family(m.started ? FamilyOf(m.Selected().pn) : Family::Ceramic), pn(DrawListed(family)) {}
  Family family;
  std::string pn;
  bool beside = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override {
    PickAllowed(m, pn, beside);
    RC_PRE(FamilyOf(m.Selected().pn) == family);
  }
  void Apply(Model& m) const override { PickedAfterHandOver(m, pn, beside); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunSame);
    PickInWindow(road, family, {pn}, beside);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Run Another, " << (beside ? "beside the plotted parts: " : "picked: ") << pn;
  }
};

// A part picked beside the one part plotted makes a comparison in one Done, as parts picked
// together do: Esc right after it goes back to choose again, the first part staying.
bool AsPlacedAtOnce(const Model& m) { return m.justPlacedSeveral || m.justAddedBeside; }

struct EscPicked : Step {
  explicit EscPicked(const Model& m)
      : family(m.started ? FamilyOf(m.plot[AsPlacedAtOnce(m) ? 0 : m.sel - 1].pn)
                         : Family::Ceramic),
        pn(DrawListed(family)) {}
  Family family;
  std::string pn;
  bool beside = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override {
    RC_PRE(m.started);
    Model after = m;
    after.justPlacedSeveral = AsPlacedAtOnce(m);
    BackToTheFirst(after);
    PickAllowed(after, pn, beside);
    RC_PRE(FamilyOf(after.Selected().pn) == family);
    RC_PRE(!(AsPlacedAtOnce(m) && beside));
  }
  bool ReadsJustAdded() const override { return true; }
  void Apply(Model& m) const override {
    m.justPlacedSeveral = AsPlacedAtOnce(m);
    m.justAddedBeside = false;
    BackToTheFirst(m);
    PickedAfterHandOver(m, pn, beside);
  }
  void run(const Model&, Road& road) const override {
    GraphKey(road, "Esc", Qt::Key_Escape, {});
    PickInWindow(road, family, {pn}, beside);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "Esc, " << (beside ? "beside the plotted parts: " : "picked: ") << pn;
  }
};

// Through the batch window (opened from the chooser, left by Quit) to a part window, which
// starts anew: the part picked takes the selected part's place.
struct BatchWindowAndBack : Step {
  Family family = DrawFamily();
  std::string pn = DrawListed(family);
  void Pre(const Model& m) const override { PickAllowed(m, pn, false); }
  void Apply(Model& m) const override { PlaceInstead(m, pn); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().File, frmGraph().mnuRunAnother);
    UntilReady(road, "the chooser", [] { return Hands::ChooserReady(); });
    road.person.Then("the chooser, for the batch window", [] { return Hands::ChooserReady(); },
                     [] { Hands::Type(Qt::Key_M, Qt::AltModifier); });
    road.person.Then("the batch window with the keyboard",
                     [] { return Hands::NoBox() && Hands::HasKeyboard(lunor::frmExcel()); },
                     [] { Hands::Type(Qt::Key_Q, Qt::AltModifier); });
    const PartWindow& w = WindowOf(family);
    road.person.Then("the chooser again, the batch window gone", [] {
      return Hands::ChooserReady() && !Hands::OnScreen(lunor::frmExcel());
    }, [&w] { Hands::Click(w.open()); });
    PickInWindow(road, family, {pn}, false);
    UntilGraph(road, "the graph with the part picked");
  }
  void show(std::ostream& os) const override {
    os << "The batch window and back, picked: " << pn;
  }
};

// -- Mult Plots

// Add Plot: on a plot of one part the dialog asks what to compare first.
void AddPlotAsking(Road& road, const Model& m, int row) {
  FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuAddPlot);
  if (m.mode != Mode::One) return;
  road.person.Then("the question what to compare", [] {
    return Hands::NoBox() && Hands::OnScreen(lunor::frmPlots());
  }, [row] { Hands::Click(lunor::frmPlots().chkPlot(row)); });
}

struct AddPlotPart : Step {
  Family family = DrawFamily();
  std::string pn = DrawListed(family);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && !m.Plotted(pn) && m.Count() < 10);
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Parts);
  }
  void Apply(Model& m) const override { PlaceBeside(m, pn); }
  void run(const Model& m, Road& road) const override {
    AddPlotAsking(road, m, 0);
    ToTheWindow(road, family);
    PickInWindow(road, family, {pn}, false);
    UntilGraph(road, "the graph with the part added");
  }
  void show(std::ostream& os) const override { os << "Add Plot of another part: " << pn; }
};

struct AddPlotTemperature : Step {
  int t = *rc::gen::element(-55, -20, 0, 50, 85, 105, 125);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() < 10);
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Temps);
    RC_PRE(t <= Alone(m.plot[0].pn).maxTemp.at(0));
    for (const Slot& s : m.plot) RC_PRE(s.tempC != t);
  }
  void Apply(Model& m) const override { AddTemperature(m, t); }
  void run(const Model& m, Road& road) const override {
    AddPlotAsking(road, m, 1);
    AnswerInput(road, "Additional temperature", std::nullopt, std::to_string(t));
    UntilGraph(road, "the graph with the temperature added");
  }
  void show(std::ostream& os) const override { os << "Add Plot of another temperature: " << t; }
};

struct AddPlotBias : Step {
  float v = *rc::gen::element(0.0f, 0.5f, 1.0f, 2.5f, 3.8f, 8.0f, 12.0f, 40.0f);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() < 10);
    RC_PRE(m.mode == Mode::One || m.mode == Mode::Bias);
    // Up to what the part takes, as the question offers (its derated rating when hot).
    for (const Slot& s : m.plot) RC_PRE(v <= Ceiling(s) && s.biasV != v);
  }
  void Apply(Model& m) const override { AddBias(m, v); }
  void run(const Model& m, Road& road) const override {
    AddPlotAsking(road, m, 2);
    AnswerInput(road, "Additional DC Bias", std::nullopt, vb::CStr(v));
    UntilGraph(road, "the graph with the bias level added");
  }
  void show(std::ostream& os) const override { os << "Add Plot of another bias level: " << v; }
};

struct DeletePlot : Step {
  std::vector<bool> keep = *rc::gen::container<std::vector<bool>>(10, rc::gen::arbitrary<bool>());
  std::vector<bool> Kept(const Model& m) const {
    return std::vector<bool>(keep.begin(), keep.begin() + m.Count());
  }
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() >= 2);
    const std::vector<bool> k = Kept(m);
    RC_PRE(std::find(k.begin(), k.end(), true) != k.end());
    RC_PRE(std::find(k.begin(), k.end(), false) != k.end());
  }
  void Apply(Model& m) const override { DeletePlots(m, Kept(m)); }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuAddDelete, frmGraph().mnuDelPlot);
    const std::vector<bool> k = Kept(m);
    road.person.Then("the removal dialog", [] {
      return Hands::NoBox() && Hands::OnScreen(lunor::frmPlots()) &&
             Hands::HasKeyboard(lunor::frmPlots());
    }, [k] {
      for (std::size_t i = 0; i < k.size(); ++i) {
        if (!k[i]) Hands::Click(lunor::frmPlots().chkPlot(static_cast<vb::Integer>(i + 1)));
      }
      Hands::Click(lunor::frmPlots().cmdCont);
    });
    UntilGraph(road, "the graph with the plots kept");
  }
  void show(std::ostream& os) const override {
    os << "Delete Plot, keeping";
    for (std::size_t i = 0; i < keep.size(); ++i) {
      if (keep[i]) os << " " << i + 1;
    }
  }
};

struct LegendPick : Step {
  explicit LegendPick(const Model& m) : entry(Uniform(1, std::max(2, m.Count()))) {}
  int entry;
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.Count() >= 2 && entry <= m.Count());
  }
  void Apply(Model& m) const override { m.sel = entry; }
  bool Looks() const override { return true; }
  void run(const Model&, Road& road) const override {
    const int e = entry;
    road.person.Then("the graph, for its legend", [] { return Hands::GraphReady(); },
                     [e] { Hands::ClickEntry(frmGraph().lstMult, e); });
    UntilGraph(road, "the graph with the part selected", [e] { return lunor::PcSel == e; });
  }
  void show(std::ostream& os) const override { os << "Legend pick: " << entry; }
};

// -- Conditions

struct TempItem : Step {
  int item = Uniform(0, 2);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Temps);
    // The default item's temperature is the plotted parts' default: left out while awaited.
    RC_PRE(item != 1 || On("temp-items"));
  }
  void Apply(Model& m) const override { SetTemperature(m, TempItemValue(m, item)); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempCk(static_cast<vb::Integer>(item)),
                 "temp-items");
    UntilGraph(road, "the graph at the temperature");
  }
  void show(std::ostream& os) const override {
    os << "Temp Adj. " << (item == 0 ? "hottest" : item == 1 ? "default" : "coldest");
  }
};

struct CustomTemperature : Step {
  int t = *rc::gen::element(-55, -10, 0, 20, 40, 85, 100, 125, 150);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Temps);
  }
  void Apply(Model& m) const override { SetTemperature(m, t); }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempCk(3), "temp-items");
    AnswerInput(road, "Custom temperature", static_cast<float>(m.Selected().tempC),
                std::to_string(t), "temperature");
    UntilGraph(road, "the graph at the custom temperature");
  }
  void show(std::ostream& os) const override { os << "Temp Adj. Custom: " << t; }
};

struct BiasItem : Step {
  int item = Uniform(0, 4);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && (m.mode == Mode::One || m.mode == Mode::Temps));
  }
  void Apply(Model& m) const override { SetShare(m, item); }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuBias, frmGraph().mnuPerc(static_cast<vb::Integer>(item)),
                 "bias-items");
    UntilGraph(road, "the graph at the bias");
  }
  void show(std::ostream& os) const override {
    os << "Bias Change " << (item == 4 ? std::string("0 VDC") : std::to_string(static_cast<int>(kShares[item] * 100 + 0.5f)) + " %");
  }
};

struct CustomBias : Step {
  float v = *rc::gen::element(-1.0f, 0.0f, 2.0f, 3.8f, 5.0f, 12.0f, 20.0f, 45.0f);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Bias);
  }
  void Apply(Model& m) const override { SetCustomBias(m, v); }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuBias, frmGraph().mnuCustomBias, "bias-items");
    AnswerInput(road, "Custom DC bias", m.Selected().biasV, vb::CStr(v), "bias");
    UntilGraph(road, "the graph at the custom bias");
  }
  void show(std::ostream& os) const override { os << "Bias Change Custom: " << v; }
};

// Power Rise is an item of Temp Adj., which a comparison of temperatures leaves grey.
struct PowerRise : Step {
  float r = *rc::gen::element(10.0f, 30.0f, 40.0f, 60.0f);
  void Pre(const Model& m) const override {
    RC_PRE(m.started && m.mode != Mode::Temps);
  }
  void Apply(Model& m) const override {
    m.rise = r;
    m.riseTyped = true;
    m.riseBy.clear();
    m.justPlacedSeveral = false;
  }
  void run(const Model& m, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuTempAdj, frmGraph().mnuTempRise);
    AnswerInput(road, "Power Rise", m.rise, vb::CStr(r), "rise");
    UntilGraph(road, "the graph at the rise");
  }
  void show(std::ostream& os) const override { os << "Power Rise: " << r; }
};

struct AddResistance : Step {
  float ohms = *rc::gen::element(0.0f, 0.05f, 0.5f, 2.0f);
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    m.Selected().extR = ohms;
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuAddRL, frmGraph().mnuAddRes);
    AnswerInput(road, "External Resistance", std::nullopt, vb::CStr(ohms));
    UntilGraph(road, "the graph with the resistance added");
  }
  void show(std::ostream& os) const override { os << "Add RL, resistance: " << ohms; }
};

struct AddInductance : Step {
  float nH = *rc::gen::element(0.0f, 0.5f, 2.0f, 10.0f);
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    m.Selected().extL = static_cast<float>(nH / 1e9);
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuAddRL, frmGraph().mnuAddExtEsl);
    AnswerInput(road, "External Inductance", std::nullopt, vb::CStr(nH));
    UntilGraph(road, "the graph with the inductance added");
  }
  void show(std::ostream& os) const override { os << "Add RL, inductance: " << nH << " nH"; }
};

// Ctrl+Shift+R: an AC source resistance for the selected part, or anything not a number, which
// turns it off.
struct ACResistance : Step {
  std::optional<float> ohms = *rc::gen::element<std::optional<float>>(std::nullopt, 0.0f, 5.0f, 50.0f);
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    m.acrOn = ohms.has_value();
    if (ohms) m.Selected().acr = *ohms;
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    GraphKey(road, "the AC source resistance", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    AnswerInput(road, "AC Source Resistance", std::nullopt, ohms ? vb::CStr(*ohms) : "off");
    UntilGraph(road, "the graph with the AC source resistance");
  }
  void show(std::ostream& os) const override {
    os << "AC source resistance: " << (ohms ? vb::CStr(*ohms) : std::string("off"));
  }
};

// File > Change Parameters (Ctrl+J): the ESL typed over, the box left, OK.
struct EditEsl : Step {
  float nH = *rc::gen::element(0.2f, 1.5f, 3.0f);
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  // In a comparison of temperatures the part is one: every temperature takes the edit (with
  // the selected slot's other values, its added resistance and inductance among them).
  void Apply(Model& m) const override {
    m.Selected().esl = nH;
    if (m.mode == Mode::Temps) {
      const Slot edited = m.Selected();
      for (Slot& s : m.plot) {
        s.esl = edited.esl;
        s.extR = edited.extR;
        s.extL = edited.extL;
      }
    }
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    GraphKey(road, "the parameter editor", Qt::Key_J, Qt::ControlModifier);
    road.person.Then("the parameter editor",
                     [] { return Hands::NoBox() && Hands::OnScreen(lunor::frmParm()); },
                     [] { Hands::Click(lunor::frmParm().txtParm(4)); });
    const std::string text = vb::CStr(nH);
    road.person.Then("the ESL box with the keyboard", [] {
      auto* box = Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
      return box && box->hasFocus();
    }, [text] {
      Hands::WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
      Hands::TypeText(QString::fromStdString(text));
      Hands::Type(Qt::Key_Tab);
    });
    road.person.Then("the ESL box left",
                     [] { return !Hands::WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                     [] { Hands::Click(lunor::frmParm().cmdOk); });
    UntilGraph(road, "the graph of the edited part",
               [] { return !Hands::OnScreen(lunor::frmParm()); });
  }
  void show(std::ostream& os) const override { os << "Change Parameters, ESL: " << nH; }
};

struct PlotType : Step {
  bool iv = *rc::gen::arbitrary<bool>();
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model& m) const override {
    m.ivPlot = iv;
    m.justPlacedSeveral = false;
  }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuCHange, iv ? frmGraph().mnuPlotMaxCur : frmGraph().mnuPlotZR);
    const bool i = iv;
    UntilGraph(road, "the graph of the plot chosen",
               [i] { return lunor::PlotType == (i ? "IV" : "ZR"); });
  }
  void show(std::ostream& os) const override { os << (iv ? "Plot Current (I)" : "Plot Z and R"); }
};

// Frequency Range (Ctrl+F) looked at and left with Esc: it shows the plot's sweep, and every
// start below the stop and every stop above the start can be chosen.
struct FrequencyRange : Step {
  void Pre(const Model& m) const override { RC_PRE(m.started); }
  void Apply(Model&) const override {}
  bool Looks() const override { return true; }
  void run(const Model&, Road& road) const override {
    FromTheGraph(road, frmGraph().mnuCHange, frmGraph().mnuFreqRnge);
    auto seen = road.seen;
    road.person.Then("the frequency range dialog", [] {
      return Hands::NoBox() && Hands::HasKeyboard(lunor::frmFreqRange());
    }, [seen] {
      lunor::frmFreqRangeForm& f = lunor::frmFreqRange();
      const int start = static_cast<int>(std::lround(std::log10(lunor::Fstart))) - 1;
      const int stop = static_cast<int>(std::lround(std::log10(lunor::Fstop))) - 2;
      if (On("freq-range")) {
        for (vb::Integer k = 0; k <= 9; ++k) {
          EXPECT_EQ(f.LowF(k).Value(), k == start)
              << At(*seen) << ": Frequency Range's start " << k << " for a sweep from "
              << lunor::Fstart;
          EXPECT_EQ(f.HiF(k).Value(), k == stop)
              << At(*seen) << ": Frequency Range's stop " << k << " for a sweep to " << lunor::Fstop;
          if (k <= stop) {
            EXPECT_TRUE(f.LowF(k).Enabled())
                << At(*seen) << ": Frequency Range's start " << k << " is grey below the stop "
                << stop;
          }
          if (k >= start) {
            EXPECT_TRUE(f.HiF(k).Enabled())
                << At(*seen) << ": Frequency Range's stop " << k << " is grey above the start "
                << start;
          }
        }
      }
      Hands::Type(Qt::Key_Escape);
    });
    UntilGraph(road, "the graph after the frequency range",
               [] { return !Hands::OnScreen(lunor::frmFreqRange()); });
  }
  void show(std::ostream& os) const override { os << "Frequency Range, looked at"; }
};

// ---- What is checked after every step

// The temperature and bias a caption names: "@ 25°C", "with 8 VDC".
std::optional<int> TitleTemperature(const std::string& title) {
  static const std::regex at("@ ?\\+?(-?[0-9]+)\xB0" "C");
  std::smatch m;
  if (!std::regex_search(title, m, at)) return std::nullopt;
  return std::stoi(m[1]);
}
std::optional<float> TitleBias(const std::string& title) {
  static const std::regex with("with (-?[0-9.E+-]+) V");
  std::smatch m;
  if (!std::regex_search(title, m, with)) return std::nullopt;
  const lunor::TypedNumber n = lunor::ReadTypedNumber(m[1].str());
  if (!n.IsNumber()) return std::nullopt;
  return static_cast<float>(n.value);
}
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(std::fabs(a), std::fabs(b)) + 1e-6; }

void CheckPlot(const Model& m, Seen& seen) {
  using namespace lunor;
  frmGraphForm& g = frmGraph();
  const std::string at = At(seen);
  const std::string model = [&] {
    std::ostringstream out;
    out << m;
    return out.str();
  }();
  // The parts, their order, the selected one.
  std::vector<std::string> plotted;
  for (vb::Integer s = 1; s <= PieceCount; ++s) plotted.push_back(PN(s));
  std::vector<std::string> expected;
  for (const Slot& s : m.plot) expected.push_back(s.pn);
  ASSERT_EQ(plotted, expected) << at << ": the parts plotted; the model: " << model;
  if (On("selected")) {
    EXPECT_EQ(PcSel, m.sel) << at << ": the part selected; the model: " << model;
    if (m.Count() > 1) {
      EXPECT_TRUE(g.lstMult.Visible()) << at << ": the legend";
      EXPECT_EQ(g.lstMult.ListIndex(), m.sel) << at << ": the legend's selection";
    }
  }

  // The conditions of each part.
  for (vb::Integer s = 1; s <= PieceCount; ++s) {
    const Slot& x = m.plot[static_cast<std::size_t>(s - 1)];
    const std::string slot = at + ": slot " + std::to_string(s) + " " + x.pn + ": ";
    if (On("temperature")) {
      EXPECT_EQ(TempC(s), x.tempC) << slot << "temperature; the model: " << model;
    }
    if (On("bias")) {
      EXPECT_TRUE(Same(BiasV(s), x.biasV)) << slot << "bias " << BiasV(s) << "; the model: " << model;
    }
    if (On("added-rl")) {
      EXPECT_TRUE(Same(ExtR(s), x.extR)) << slot << "added resistance " << ExtR(s) << "; the model: " << model;
      EXPECT_TRUE(Same(ExtL(s), x.extL)) << slot << "added inductance " << ExtL(s) << "; the model: " << model;
    }
    if (On("acr")) {
      EXPECT_TRUE(Same(ACSrcR(s), x.acr)) << slot << "AC source resistance " << ACSrcR(s) << "; the model: " << model;
    }
    if (On("edited")) {
      EXPECT_EQ(HasBit(ParmModMask, SlotBit(s)), x.esl.has_value()) << slot << "edited mark";
      if (x.esl) {
        EXPECT_TRUE(Same(ESL(s), *x.esl)) << slot << "ESL " << ESL(s);
      }
    }
    if (On("rating")) {
      Slot asPlotted = x;
      asPlotted.tempC = TempC(s);
      EXPECT_LE(BiasV(s), Ceiling(asPlotted) * (1 + 1e-5f) + 1e-6f)
          << slot << "the bias " << BiasV(s) << " lies above what the part takes at " << TempC(s);
    }
  }
  if (On("rise")) {
    EXPECT_TRUE(Same(TRise, m.rise)) << at << ": the power rise " << TRise << "; the model: " << model;
  }
  if (On("acr")) {
    EXPECT_EQ(ACROn != 0, m.acrOn) << at << ": the AC source resistance on";
  }
  if (On("edited")) {
    EXPECT_EQ(ParmModMask & ~((1L << (PieceCount + 1)) - 2), 0L)
        << at << ": an edited mark of a slot not plotted: " << ParmModMask;
  }

  // The title names the temperature and the bias every part is modelled at; in a comparison of
  // temperatures or bias levels the legend names each part's own.
  const std::string title = g.lblTitle.Caption();
  if (On("title") && m.mode != Mode::Temps) {
    const std::optional<int> t = TitleTemperature(title);
    EXPECT_TRUE(t.has_value()) << at << ": the title names no temperature: " << title;
    for (vb::Integer s = 1; t && s <= PieceCount; ++s) {
      EXPECT_EQ(TempC(s), *t) << at << ": slot " << s << " is modelled at " << TempC(s)
                              << " degC, the title reads " << title;
    }
  }
  if (On("title") && m.mode != Mode::Bias) {
    const std::optional<float> b = TitleBias(title);
    EXPECT_TRUE(b.has_value()) << at << ": the title names no bias: " << title;
    for (vb::Integer s = 1; b && s <= PieceCount; ++s) {
      EXPECT_TRUE(Same(BiasV(s), *b)) << at << ": slot " << s << " is modelled at " << BiasV(s)
                                      << " V, the title reads " << title;
    }
  }
  if (On("title") && (m.mode == Mode::Temps || m.mode == Mode::Bias)) {
    const std::vector<std::string> legend = Hands::Legend();
    for (vb::Integer s = 1; s <= PieceCount && s <= static_cast<vb::Integer>(legend.size()); ++s) {
      const lunor::TypedNumber n = lunor::ReadLeadingTypedNumber(legend[static_cast<std::size_t>(s - 1)]);
      const double own = m.mode == Mode::Temps ? TempC(s) : BiasV(s);
      EXPECT_TRUE(n.IsNumber() && Same(n.value, own))
          << at << ": legend entry " << s << " reads " << legend[static_cast<std::size_t>(s - 1)]
          << ", the slot is modelled at " << own;
    }
  }
  if (On("edited")) {
    const bool unitShown = title.find(" VDC") != std::string::npos || title.find(" Vdc") != std::string::npos;
    if (unitShown) {
      EXPECT_EQ(title.find(" Vdc") != std::string::npos, m.AnyEdited())
          << at << ": the title's unit while " << (m.AnyEdited() ? "a" : "no") << " part is edited: " << title;
    }
    EXPECT_EQ(g.shpChanged.Visible(), m.AnyEdited()) << at << ": the edited-parameters mark";
  }

  // Temp Adj.: its items name the plotted parts' hottest, default and coldest temperature, and
  // an item checked names the plot's.
  const auto [lo, hi] = SharedRange(m);
  const int def = PlotDefaultTemp(m);
  if (m.mode != Mode::Temps && On("temp-items")) {
    EXPECT_TRUE(g.mnuTempAdj.Enabled()) << at << ": Temp Adj. is grey";
    EXPECT_EQ(g.mnuTempCk(0).Caption(), vb::CStr(hi) + "\xB0" "C") << at << ": the hottest item";
    EXPECT_EQ(g.mnuTempCk(2).Caption(), vb::CStr(lo) + "\xB0" "C") << at << ": the coldest item";
    EXPECT_EQ(g.mnuTempCk(1).Caption(), "+" + vb::CStr(def) + "\xB0" "C")
        << at << ": the default item; the model: " << model;
    int checked = 0;
    for (vb::Integer k = 0; k <= 3; ++k) {
      EXPECT_TRUE(g.mnuTempCk(k).Enabled()) << at << ": Temp Adj. item " << k << " is grey";
      if (!g.mnuTempCk(k).Checked()) continue;
      ++checked;
      if (k < 3) {
        const int named = k == 0 ? hi : k == 1 ? def : lo;
        EXPECT_EQ(m.plot[0].tempC, named)
            << at << ": Temp Adj. checks " << g.mnuTempCk(k).Caption() << " while the plot is at "
            << m.plot[0].tempC;
      }
    }
    EXPECT_LE(checked, 1) << at << ": Temp Adj. checks " << checked << " items";
  }
  // Bias Change: an item checked names the plot's bias; the shares of a rating are offered for
  // one part.
  if (m.mode != Mode::Bias && On("bias-items")) {
    EXPECT_TRUE(g.mnuBias.Enabled()) << at << ": Bias Change is grey";
    EXPECT_TRUE(g.mnuCustomBias.Enabled()) << at << ": Bias Change > Custom is grey";
    int checked = 0;
    for (vb::Integer k = 0; k <= 4; ++k) {
      if (m.mode == Mode::One) {
        EXPECT_TRUE(g.mnuPerc(k).Enabled()) << at << ": Bias Change " << g.mnuPerc(k).Caption() << " is grey";
      }
      if (!g.mnuPerc(k).Checked()) continue;
      ++checked;
      const float named = ShareBase(m) * kShares[k];
      EXPECT_TRUE(Same(m.plot[0].biasV, named))
          << at << ": Bias Change checks " << g.mnuPerc(k).Caption() << " (" << named
          << " V) while the plot is at " << m.plot[0].biasV << " V";
    }
    if (g.mnuCustomBias.Checked()) {
      ++checked;
      static const std::regex custom("Custom (at )?(-?[0-9.E+-]+)");
      std::smatch c;
      const std::string caption = g.mnuCustomBias.Caption();
      EXPECT_TRUE(std::regex_search(caption, c, custom) &&
                  Same(lunor::ReadTypedNumber(c[2].str()).value, m.plot[0].biasV))
          << at << ": Bias Change checks \"" << caption << "\" while the plot is at "
          << m.plot[0].biasV << " V";
    }
    EXPECT_LE(checked, 1) << at << ": Bias Change checks " << checked << " items";
  }
  // A new plot checks what a fresh start with its parts checks.
  if (m.asFresh && On("fresh-marks")) {
    const FreshPlot& f = FreshStart::Instance().Plot(m.Parts());
    for (vb::Integer k = 0; k <= 3; ++k) {
      EXPECT_EQ(g.mnuTempCk(k).Checked(), f.tempChecks[static_cast<std::size_t>(k)])
          << at << ": Temp Adj. " << g.mnuTempCk(k).Caption() << " checked, unlike a fresh start";
    }
    for (vb::Integer k = 0; k <= 5; ++k) {
      const vb::Menu& item = k < 5 ? g.mnuPerc(k) : g.mnuCustomBias;
      EXPECT_EQ(item.Checked(), f.biasChecks[static_cast<std::size_t>(k)])
          << at << ": Bias Change " << item.Caption() << " checked, unlike a fresh start";
    }
  }
  // A new plot is swept over the range a fresh start sweeps its parts over.
  if (m.asFresh && On("sweep")) {
    const FreshPlot& f = FreshStart::Instance().Plot(m.Parts());
    EXPECT_TRUE(Same(Fstart, f.fstart) && Same(Fstop, f.fstop))
        << at << ": swept from " << Fstart << " to " << Fstop << " Hz, a fresh start from "
        << f.fstart << " to " << f.fstop;
  }
  // File: Run Another names the family of the selected part, whose window it opens.
  if (On("file-menu")) {
    const Family f = FamilyOf(m.Selected().pn);
    EXPECT_EQ(g.mnuRunSame.Caption(), f == Family::Tantalum ? "Choose &Another Electrolytic"
                                      : f == Family::Film   ? "Choose &Another Film"
                                                            : "Choose &Another Ceramic")
        << at << ": the File menu, " << m.Selected().pn << " selected";
  }

  // Notes and labels.
  if (On("temp-note")) {
    bool outside = false;
    for (const Slot& s : m.plot) outside = outside || s.tempC < lo || s.tempC > hi;
    EXPECT_EQ(g.mnuTempNote.Visible(), outside)
        << at << ": the temperature note, the range " << lo << ".." << hi << "; the model: " << model;
  }
  if (On("acr-label")) {
    const bool acr = m.ivPlot && m.acrOn && m.plot[0].acr != 0;
    EXPECT_EQ(g.lblACR.Visible(), acr) << at << ": the AC resistance label \"" << g.lblACR.Caption()
                                       << "\"; the model: " << model;
    if (acr) {
      EXPECT_EQ(g.lblACR.Caption(), "AC Rsistance at " + vb::CStr(m.plot[0].acr) + " Ohm.") << at;
    }
  }
  if (On("rl-labels")) {
    EXPECT_EQ(g.lblExtRes.Visible(), m.Selected().extR != 0) << at << ": the added resistance's label";
    EXPECT_EQ(g.lblExtEsl.Visible(), m.Selected().extL != 0) << at << ": the added inductance's label";
  }

  // The curves, held against the parts alone once the road is over.
  if (On("curves")) {
    Seen::Plot p{seen.step, seen.command, m, {}, Fstart, Fstop, m};
    for (vb::Integer s = 1; s <= PieceCount; ++s) {
      p.curves.push_back(CurvesOfSlot(s));
      Slot& x = p.shown.plot[static_cast<std::size_t>(s - 1)];
      x.tempC = TempC(s);
      x.biasV = BiasV(s);
      x.extR = ExtR(s);
      x.extL = ExtL(s);
      x.acr = ACSrcR(s);
    }
    p.shown.rise = TRise;
    p.shown.acrOn = ACROn != 0;
    seen.plots.push_back(std::move(p));
  }
}

// Every plotted part's curves against the same part typed alone into a fresh program and
// modelled at the conditions the model gives it.
void CheckCurves(const Seen& seen) {
  for (const Seen::Plot& p : seen.plots) {
    for (std::size_t i = 0; i < p.curves.size() && i < p.model.plot.size(); ++i) {
      // The model's conditions, or, where a kind of check is left out, the program's own.
      const Slot& s = p.model.plot[i];
      const Slot& shown = p.shown.plot[i];
      SlotConditions c;
      c.pn = s.pn;
      c.tempC = (On("temperature") ? s : shown).tempC;
      c.biasV = (On("bias") ? s : shown).biasV;
      c.extR = (On("added-rl") ? s : shown).extR;
      c.extL = (On("added-rl") ? s : shown).extL;
      c.rise = (On("rise") ? p.model : p.shown).rise;
      c.acrOn = (On("acr") ? p.model : p.shown).acrOn;
      c.acr = (On("acr") ? s : shown).acr;
      c.esl = s.esl;
      c.fstart = p.fstart;
      c.fstop = p.fstop;

      const std::string differ = CurvesDiffer(p.curves[i], FreshStart::Instance().Alone(c), true);
      if (!differ.empty() && On("curves")) {
        ADD_FAILURE() << "after step " << p.step << " (" << p.command << "): slot " << i + 1
                      << " " << s.pn << " is not the part alone at its conditions: " << differ;
        return;
      }
    }
  }
}

// ---- The property

using Commands = rc::state::Commands<Command>;

// The steps of one sequence taken through the windows of a program started afresh; "" when
// what the person saw held against the model at every step, else what did not.
std::string Walk(const Commands& commands) {
  // The answers to what a fresh start shows are worked out before the windows are up.
  Model model;
  std::vector<Model> after;
  for (const auto& c : commands) {
    c->apply(model);
    Prepare(model);
    after.push_back(model);
  }
  for (Family f : {Family::Ceramic, Family::Tantalum, Family::Film}) {
    FreshStart::Instance().FirstListing(f);
  }

  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    static auto* folder = new testsupport::TempFolder("lunor_random_roads");
    static const bool copied = [] {
      lunor::testing::CopyBuiltProgramData(std::filesystem::path(folder->path()));
      vb::WriteAllText(folder->path() + "/" + vb::App::VersionText() + ".Acc",
                       "Accepted Jan-01-2024\r\n");
      return true;
    }();
    (void)copied;
    App();
    vb::UnloadAll();
    face::QtFace& face = face::QtFace::Instance();
    face.ResetEnding();
    face::QtHost host;
    vb::SetHost(&host);
    face.Install();
    vb::CloseAll();
    lunor::ResetProgramState();
    std::filesystem::remove(folder->path() + "/settings.ini");
    setenv("LUNOR_APP_PATH", folder->path().c_str(), 1);
    setenv("LUNOR_SETTINGS_FILE", (folder->path() + "/settings.ini").c_str(), 1);

    FreshStart::Instance().Closed(true);
    Person person;
    person.StopWhen([&failures] { return failures.size() > 0; });
    Road road{person, {}, std::make_shared<Seen>()};
    Model before;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      auto seen = road.seen;
      std::ostringstream what;
      commands[i]->show(what);
      const int step = static_cast<int>(i + 1);
      const std::string command = what.str();
      person.Then("step " + std::to_string(step), [] { return true; }, [seen, step, command] {
        seen->step = step;
        seen->command = command;
        seen->messagesBefore = seen->messages.size();
      });
      commands[i]->run(before, road);
      const Model expected = after[i];
      person.Then("the check after step " + std::to_string(step), [] { return Hands::GraphReady(); },
                  [seen, expected] { CheckPlot(expected, *seen); });
      before = after[i];
    }
    Hands::EndProgram(person);
    vb::App::SetCommandLine(road.commandLine);
    const std::vector<std::string> left = person.Run([] { Hands::StartProgram(); });
    if (failures.size() == 0 && !left.empty() && !road.seen->cutShort) {
      ADD_FAILURE() << "steps not taken, from: " << left.front();
    }
    face.Uninstall();
    FreshStart::Instance().Closed(false);
    vb::UnloadAll();
    vb::SetHost(nullptr);
    vb::CloseAll();
    unsetenv("LUNOR_APP_PATH");
    unsetenv("LUNOR_SETTINGS_FILE");
    vb::App::SetCommandLine({});
    if (failures.size() == 0) CheckCurves(*road.seen);
  }
  std::string told;
  for (int i = 0; i < failures.size() && i < 4; ++i) {
    if (!failures.GetTestPartResult(i).failed()) continue;
    told += std::string(failures.GetTestPartResult(i).message()) + "\n";
  }
  return told;
}

// The steps drawn: how a plot starts, then anything a person does on it.
auto DrawCommand = rc::state::gen::execOneOfWithArgs<
    GivenAtStart, TypedAtStart, PickedAtStart, StartOverTyped, StartOverPicked,
    ChooseAnotherTyped, ChooseAnotherPicked, ChooseAnotherPicked, RunAnotherPicked, EscPicked,
    BatchWindowAndBack, AddPlotPart, AddPlotPart, AddPlotTemperature, AddPlotBias, DeletePlot,
    DeletePlot, LegendPick, TempItem, CustomTemperature, BiasItem, CustomBias, PowerRise,
    AddResistance, AddInductance, ACResistance, EditEsl, PlotType, FrequencyRange>();

// Up to this many steps in a sequence.
constexpr int kMostSteps = 12;

// What CI runs when RC_PARAMS does not say: a fixed seed and a bounded count.
constexpr const char* kCiParams = "seed=6720 max_success=40";

TEST(QtRandomRoads, WhatAPersonSeesIsWhatTheModelHolds) {
  if (!std::getenv("RC_PARAMS")) setenv("RC_PARAMS", kCiParams, 1);
  // What a fresh start shows is read before any road, outside the windows.
  App();
  rc::detail::checkGTest([] {
    const Commands commands = *rc::gen::resize(
        kMostSteps - 1, rc::state::gen::commands(Model{}, DrawCommand));
    RC_PRE(!commands.empty());
    const std::string failed = Walk(commands);
    if (!failed.empty()) RC_FAIL(failed);
  });
}

}  // namespace
}  // namespace qttest::roads

