#pragma once
// What the road tests of a common bias share: the messages that say the bias changed, the
// graph's Bias Change items, and the common bias every plotted part is read at.
#include <QMessageBox>

#include <memory>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "part_windows_fixture.h"

namespace qttest {

// The message as its box shows it, one line a line.
inline std::string ConstrainedText(const std::string& reason, const std::string& ceiling) {
  return "Bias voltage had to be constrained because:\n\n" + reason +
         "\n\nThis will cause the bias voltage to be adjusted to " + ceiling + " VDC.";
}

// The roads of a common bias through the part windows, the chooser's box and the graph.
class BiasRoadTest : public PartWindowRoadTest {
protected:
  static bool BoxTitled(const char* title) {
    QMessageBox* box = OpenBox();
    return box && box->windowTitle() == title;
  }

  static std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : " ") + p;
    return text;
  }

  // The "Bias Chaging!" message read and answered, its text kept in `seen`.
  static void AnswerBiasMessage(Person& person, std::shared_ptr<std::vector<std::string>> seen) {
    person.ThenAnswer("the message that the bias was constrained",
                      [] { return BoxTitled("Bias Chaging!"); }, [seen] {
                        seen->push_back(OpenBox()->text().toStdString());
                        Answer(QMessageBox::Ok);
                      });
  }

  // The program started and `parts` typed into the chooser's box.
  static void TypedFromTheStart(Person& person, const std::string& parts) {
    PastTheSplash(person);
    person.Then("the chooser with the keyboard", ChooserReady,
                [parts] { TypeIntoTheBox(parts); });
  }

  // Bias Change > Custom, `volts` typed into its input box.
  static void TypeCustomBias(Person& person, const std::string& volts) {
    person.Then("the graph, for a custom bias", GraphReady, [] {
      ChooseMenuOf(lunor::frmGraph(), lunor::frmGraph().mnuBias, lunor::frmGraph().mnuCustomBias);
    });
    person.Then("the custom bias's input box", InputBoxReady,
                [volts] { AnswerInputBox(QString::fromStdString(volts)); });
  }

public:  // steps the tests' tables name
  // Bias Change > 95% Rated.
  static void Bias95(Person& person) {
    person.Then("the graph, for 95 %", GraphReady, [] {
      ChooseMenuOf(lunor::frmGraph(), lunor::frmGraph().mnuBias, lunor::frmGraph().mnuPerc(0));
    });
    UntilGraph(person, "the graph at 95 %",
               [] { return lunor::frmGraph().mnuPerc(0).Checked(); });
  }
  // The hottest temperature of the plot, then 95 % of the rating derated there.
  static void HottestThen95(Person& person) {
    person.Then("the graph, for the hottest temperature", GraphReady,
                [] { Type(Qt::Key_H, Qt::ControlModifier); });
    UntilGraph(person, "the graph at the hottest temperature",
               [] { return lunor::TempC(1) == lunor::TempRangeHi; });
    Bias95(person);
  }

protected:
  // Every plotted slot at `bias` volts, as the graph's title says.
  static void ExpectCommonBias(float bias, const std::string& text) {
    for (vb::Integer s = 1; s <= lunor::PieceCount; ++s) {
      EXPECT_FLOAT_EQ(lunor::BiasV(s), bias) << "slot " << s << " " << lunor::PN(s);
      EXPECT_LE(lunor::BiasV(s), lunor::RatedV(s)) << "slot " << s << " " << lunor::PN(s);
    }
    EXPECT_NE(lunor::frmGraph().lblTitle.Caption().find("with " + text + " VDC"), std::string::npos)
        << lunor::frmGraph().lblTitle.Caption();
  }
};

}  // namespace qttest
