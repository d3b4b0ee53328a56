#pragma once
// The three part windows as the chooser opens them, and what road tests that walk each family
// read of the graph on the way.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
#include "platform/vb/Strings.h"
#include "road_fixture.h"
#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "graph/frmGraph.h"
#include "modelview/frmParm.h"
#include "core/SpiceMain_Varaibles.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmTantCase.h"
#include "support/run_tool.h"

namespace qttest {

// A family's part window: the chooser's button that opens it, the window, its list and Done.
struct PartWindow {
  const char* name;
  vb::CommandButton& (*open)();
  vb::Form& (*window)();
  vb::ListBox& (*list)();
  vb::CommandButton& (*done)();
};

inline void PrintTo(const PartWindow& w, std::ostream* out) { *out << w.name; }

inline const PartWindow kCeramic = {
    "ceramic", []() -> vb::CommandButton& { return lunor::frmCapType().cmdCerm; },
    []() -> vb::Form& { return lunor::frmCermCVD(); },
    []() -> vb::ListBox& { return lunor::frmCermCVD().lstCapList; },
    []() -> vb::CommandButton& { return lunor::frmCermCVD().cmdDoneCVD; }};
inline const PartWindow kTantalum = {
    "tantalum", []() -> vb::CommandButton& { return lunor::frmCapType().cmdTant; },
    []() -> vb::Form& { return lunor::frmTantCase(); },
    []() -> vb::ListBox& { return lunor::frmTantCase().lstTaVals; },
    []() -> vb::CommandButton& { return lunor::frmTantCase().cmdDone; }};
inline const PartWindow kFilm = {
    "film", []() -> vb::CommandButton& { return lunor::frmCapType().cmdFilm; },
    []() -> vb::Form& { return lunor::frmFilm(); },
    []() -> vb::ListBox& { return lunor::frmFilm().lstCaps; },
    []() -> vb::CommandButton& { return lunor::frmFilm().cmdCont; }};
inline const PartWindow kPartWindows[] = {kCeramic, kTantalum, kFilm};

// The part number entry `row` of the family's list places.
inline std::string PartOfEntry(const PartWindow& w, vb::Integer row) {
  if (&w.window() == &static_cast<vb::Form&>(lunor::frmCermCVD())) {
    return lunor::frmCermCVD().EntryPartNumber(row);
  }
  if (&w.window() == &static_cast<vb::Form&>(lunor::frmFilm())) {
    return lunor::frmFilm().EntryPartNumber(row);
  }
  return vb::Trim(lunor::frmTantCase().lstTaVals.List(row));
}

// The part numbers the entries selected in the family's list place, each once (entries of
// another voltage may place the same part number), in the list's order: what Done plots.
inline std::vector<std::string> PartsOfSelectedEntries(const PartWindow& w) {
  std::vector<std::string> parts;
  for (vb::Integer row = 0; row < w.list().ListCount(); ++row) {
    if (!w.list().Selected(row)) continue;
    const std::string part = PartOfEntry(w, row);
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  }
  return parts;
}

// The plotted part numbers, slot 1 first.
inline std::vector<std::string> Plotted() {
  std::vector<std::string> out;
  for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) out.push_back(lunor::PN(s));
  return out;
}

// A road through the part windows and the graph.
class PartWindowRoadTest : public RoadTest {
protected:
  static QWidget* Plot() { return WidgetOf(lunor::frmGraph().pctPlot); }

  // The graph with the keyboard, the chooser gone.
  static bool GraphReady() {
    return NoBox() && HasKeyboard(lunor::frmGraph()) && !OnScreen(lunor::frmCapType());
  }
  // Change Parameters (Ctrl+J) from the graph: the ESL box clicked, `nH` typed over it, the box
  // left with Tab, OK. The caller waits for the graph its own way.
  static void TypeEslInTheEditor(Person& person, const std::string& nH) {
    person.Then("the graph, to change the parameters", GraphReady,
                [] { Type(Qt::Key_J, Qt::ControlModifier); });
    person.Then("the parameter editor", [] { return NoBox() && OnScreen(lunor::frmParm()); },
                [] { Click(lunor::frmParm().txtParm(4)); });
    person.Then("the ESL box with the keyboard", [] {
      auto* box = WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4));
      return box && box->hasFocus();
    }, [nH] {
      WidgetOf<QLineEdit>(lunor::frmParm().txtParm(4))->selectAll();
      TypeText(QString::fromStdString(nH));
      Type(Qt::Key_Tab);
    });
    person.Then("the ESL box left",
                [] { return !WidgetOf(lunor::frmParm().txtParm(4))->hasFocus(); },
                [] { Click(lunor::frmParm().cmdOk); });
  }
  // The graph's own end: Ctrl+X and OK to the question.
  static void EndProgram(Person& person) {
    person.Then("the graph, to end", GraphReady, [] { Type(Qt::Key_X, Qt::ControlModifier); });
    person.Then("the quit question", [] { return OpenBox() != nullptr; },
                [] { Answer(QMessageBox::Ok); });
  }
  // The plot on screen printed (by `printKey`, F2 its Z/R page) and read back, then its curves
  // exported (Ctrl+E) under `name` into the program folder, as NAME.PRN with the export's
  // separator "\xFE" (PrintIntoFile first).
  void PrintAndExport(Person& person, const std::string& name,
                      std::shared_ptr<std::string> printed, Qt::Key printKey = Qt::Key_F2,
                      Qt::KeyboardModifiers printModifiers = {}) {
    const std::string pdf = pdf_;
    person.Then("the graph, to print", GraphReady,
                [printKey, printModifiers] { Type(printKey, printModifiers); });
    person.Then("the page printed", [pdf] { return NoBox() && std::filesystem::exists(pdf); },
                [pdf, printed] {
                  const auto read = lunor::testing::RunTool({"pdftotext", "-layout", pdf, "-"});
                  EXPECT_EQ(read.exitCode, 0) << read.output;
                  *printed = read.output;
                  std::filesystem::remove(pdf);
                });
    person.Then("the graph, to export", GraphReady, [] { Type(Qt::Key_E, Qt::ControlModifier); });
    person.Then("the export's name box with the keyboard", [] {
      return NoBox() && HasKeyboard(lunor::frmAscii()) &&
             QApplication::focusWidget() == WidgetOf(lunor::frmAscii().txtName);
    }, [name] {
      WidgetOf<QLineEdit>(lunor::frmAscii().txtName)->selectAll();
      TypeText(QString::fromStdString(name));
      Click(lunor::frmAscii().cmdOk);
    });
    person.Then("the graph after the export",
                [] { return GraphReady() && !OnScreen(lunor::frmAscii()); }, [] {});
  }
  // The chooser with the keyboard.
  static bool ChooserReady() { return NoBox() && HasKeyboard(lunor::frmCapType()); }
  // From the chooser on screen, the batch window opened (Alt+M) and left (Alt+Q): the chooser
  // again. A program folder without its CKTs folder is offered one first.
  static void ThroughTheBatchWindowBack(Person& person) {
    person.Then("the chooser, for the batch window", ChooserReady,
                [] { Type(Qt::Key_M, Qt::AltModifier); });
    person.Then("the batch window, or its question for the folder", [] {
      return OpenBox() != nullptr || HasKeyboard(lunor::frmExcel());
    }, [] {
      if (OpenBox()) Answer(QMessageBox::Yes);
    });
    person.Then("the batch window, to leave", [] {
      return NoBox() && HasKeyboard(lunor::frmExcel());
    }, [] { Type(Qt::Key_Q, Qt::AltModifier); });
    person.Then("the chooser again", [] {
      return ChooserReady() && !OnScreen(lunor::frmExcel());
    }, [] {});
  }
  // `text` typed into the chooser's box, and Enter.
  static void TypeIntoTheBox(const std::string& text) {
    Click(lunor::frmCapType().txtCommandLine);
    TypeText(QString::fromStdString(text));
    Type(Qt::Key_Return);
  }

  // The start of a road from the chooser: the family's window opened by its button, and once
  // its list holds `listed` entries, its first `parts` entries picked (the first by a click,
  // each next one added with `extend` held) and placed with Done.
  static void OpenAndPlot(Person& person, const PartWindow& w, int parts, int listed,
                          Qt::KeyboardModifiers extend = Qt::ControlModifier) {
    person.Then("chooser on screen", [] { return OnScreen(lunor::frmCapType()); },
                [w] { Click(w.open()); });
    person.Then("the window lists parts",
                [w, listed] { return OnScreen(w.window()) && w.list().ListCount() >= listed; },
                [w, parts, extend] {
                  ClickEntry(w.list(), 0);
                  for (int row = 1; row < parts; ++row) ClickEntry(w.list(), row, extend);
                  Click(w.done());
                });
  }

  // The graph on screen and the part window gone.
  static std::function<bool()> GraphBack(const PartWindow& w) {
    return [w] { return NoBox() && OnScreen(lunor::frmGraph()) && !OnScreen(w.window()); };
  }
  // The part window on screen and the graph gone.
  static std::function<bool()> WindowBack(const PartWindow& w) {
    return [w] { return NoBox() && OnScreen(w.window()) && !OnScreen(lunor::frmGraph()); };
  }

  // The plotted part numbers, `count` of them, each part once, the first `kept` of `before` in
  // their slots. A fault fails the test, which ends its road.
  static std::vector<std::string> PlottedKeepingFirst(const std::vector<std::string>& before,
                                                      std::size_t kept, std::size_t count) {
    const std::vector<std::string> now = Plotted();
    [&] {
      ASSERT_EQ(now.size(), count);
      ASSERT_GE(before.size(), kept);
      for (std::size_t s = 0; s < kept; ++s) EXPECT_EQ(now[s], before[s]) << "slot " << s + 1;
      EXPECT_EQ(std::set<std::string>(now.begin(), now.end()).size(), count) << "each part once";
    }();
    return now;
  }
  // The legend's part entries, after its heading.
  static std::vector<std::string> Legend() {
    std::vector<std::string> out;
    const vb::ListBox& legend = lunor::frmGraph().lstMult;
    for (vb::Integer i = 1; i < legend.ListCount(); ++i) out.push_back(legend.List(i));
    return out;
  }
  // The graph with the keyboard once `done` holds, every message box on the way (a warning that
  // the temperature lies outside the range, a bias brought down to a rating) answered with OK
  // and its text kept in `seen` when given. A menu item that opens no window leaves the closed
  // menu the active window on the offscreen platform, where a window system hands the keyboard
  // back to the window under it: that hand-back is done here, as the window system would.
  static void UntilGraph(Person& person, const std::string& what, std::function<bool()> done,
                         std::shared_ptr<std::vector<std::string>> seen = nullptr) {
    for (int i = 0; i < 3; ++i) {
      person.Then(what + ", or a message on the way", [done] {
        return OpenBox() != nullptr ||
               (!QApplication::activePopupWidget() && OnScreen(lunor::frmGraph()) && done());
      }, [seen] {
        if (QMessageBox* box = OpenBox()) {
          if (seen) seen->push_back(box->text().toStdString());
          Answer(QMessageBox::Ok);
          return;
        }
        WidgetOf(lunor::frmGraph().pctPlot)->window()->activateWindow();
      });
    }
    person.Then(what, [done] { return GraphReady() && done(); }, [] {});
  }

  // Each slot holds a part the calculation could use.
  static void ExpectEverySlotCalculated() {
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
      EXPECT_GT(lunor::CapPF(s), 0) << "slot " << s << " " << lunor::PN(s);
      EXPECT_GT(lunor::ZMag(s, 10), 0) << "slot " << s << " " << lunor::PN(s);
    }
  }
};

// The entry the key names in a list that shows its first entries: for Page Down the last one
// shown whole, as a person sees it before pressing.
inline int NamedEntry(const QListWidget& list, Qt::Key key) {
  switch (key) {
    case Qt::Key_End: return list.count() - 1;
    case Qt::Key_PageDown: {
      int last = 0;
      for (int i = 0; i < list.count(); ++i) {
        const QRect shown = list.visualItemRect(list.item(i));
        if (shown.top() < 0 || shown.bottom() >= list.viewport()->height()) break;
        last = i;
      }
      return last;
    }
    default: return 0;
  }
}

}  // namespace qttest
