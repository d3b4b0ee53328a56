// The batch window's messages on a real display, keys pressed through the X server: a closing
// message naming every row of a long worksheet lies wholly on the screen, its OK button in
// reach, its text scrolling by the keys; the question a Cadence run asks about a list of another
// condition, answered by Esc, by the window manager's close (Alt+F4) or by Cancel, leaves the
// form as it was before Go.
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <filesystem>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

// The fixtures first: the forms' Timer class before the clock's Timer function.
#include "x_display_fixture.h"
#include "qt/batch_road_fixture.h"
#include "batch/BatchRun.h"
#include "batch/RunConditions.h"
#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmMIDI.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Like.h"
#include "support/run_tool.h"
#include "support/form_state.h"

namespace qttest {
namespace {

using lunor::frmExcel;

// A Touchstone part list line of a made tantalum part.
std::string ListLine(const std::string& pn) {
  return "\"" + pn + "\",\"" + pn + ".z1p\",\"12/11/26\",\"1E+07\",\"0.05\",\"1\",\"2\","
         "\"1E-06\",\"10:00:00\",\"16\",\"MnO2\",\"1E+10\",\"1\",\"0\",\"0\",10\r\n";
}

class XBatchMessagesTest : public XRoadTest {
protected:
  // The Cadence mode's folders and a Touchstone part list from the workbook to read.
  void CadenceReady() const {
    namespace fs = std::filesystem;
    const std::string ckts = appPath_ + "CKTs/";
    fs::create_directories(ckts + "Cadence/PartList");
    fs::create_directories(ckts + "Cadence/Seed");
    vb::WriteAllText(vb::OutputPath(ckts + lunor::kPartListListName), ListLine("W610C106M016AT"));
  }

  // The Cadence mode from the workbook, the list chosen and C0805 alone selected; `act` then.
  static void ToTheCadenceForm(Person& person, std::function<void()> act) {
    BatchRoad::ToTheMode(person, &lunor::frmExcelForm::cmdCadence);
    BatchRoad::FromTheWorkbook(
        person, "Cadence", [] { return lunor::ModeCadence != 0; }, [] { return true; }, [] {
          lunor::frmExcelForm& w = frmExcel();
          for (vb::Integer i = 0; i < w.lstTouchstone.ListCount(); ++i) {
            if (w.lstTouchstone.List(i) == lunor::kPartListListName) ClickEntry(w.lstTouchstone, i);
          }
        });
    person.Then("the list chosen", [] {
      return NoBox() && frmExcel().lstTouchstone.ListIndex() >= 0;
    }, [] {
      lunor::frmExcelForm& w = frmExcel();
      for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
        if (w.lstLibrary.List(i) == "C0805") ClickEntry(w.lstLibrary, i);
      }
    });
    person.Then("C0805 alone selected", [] {
      const lunor::frmExcelForm& w = frmExcel();
      return NoBox() && w.lstLibrary.SelCount() == 1 && w.cmdGo.Enabled();
    }, std::move(act));
  }

  // Whether the rectangle lies wholly within the screen's free area.
  static bool OnTheScreen(const QRect& r, const QWidget* w) {
    return w->screen() && w->screen()->availableGeometry().contains(r);
  }
};

// The Cadence run from the sample workbook over one chip style, OK given to the question about a
// list whose condition is not recorded: its closing message names
// every tantalum and aluminium row, more than the 1,024-pixel screen holds in one column. The box with its frame lies on the screen, OK in reach, the text scrolling in an
// area of its own: Tab, Page Down scroll it, Enter answers.
TEST_F(XBatchMessagesTest, ALongClosingMessageFitsTheScreenAndItsKeysAnswerIt) {
  Accept();
  CadenceReady();
  // The tantalum and aluminium rows of the workbook's worksheet "Cadence", read by an
  // independent reader.
  std::map<int, std::string> electrolytic;
  {
    std::istringstream lines(lunor::testing::RunTool(
        {"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/dump_xlsx.py",
         appPath_ + "CKTs/Part List.xlsx"}).output);
    for (std::string line; std::getline(lines, line);) {
      const std::string head = "CELL Cadence!A";
      if (line.rfind(head, 0) != 0) continue;
      const std::size_t bar = line.find('|');
      const std::string value = line.substr(bar + 2, line.find('|', bar + 1) - bar - 3);
      if (vb::Like(value, "[JW]###*")) electrolytic[std::stoi(line.substr(head.size()))] = value;
    }
  }
  ASSERT_GT(electrolytic.size(), 50u);
  auto scrolledTo = std::make_shared<int>(-1);
  Person person;
  ToTheCadenceForm(person, [] { ClickOn(WidgetOf(frmExcel().cmdGo)); });
  // No Touchstone run recorded the list's condition: the run asks first, and Enter says OK.
  person.ThenAnswer("the question about the list's condition", [] {
    return OpenBox() != nullptr && ModalHasKeyboard() &&
           OpenBox()->windowTitle() == "Touchstone part list of another condition";
  }, Pressing({"Return"}));
  person.ThenAnswer("the closing message with the keyboard", [] {
    return OpenBox() != nullptr && ModalHasKeyboard() &&
           OpenBox()->windowTitle() != "Touchstone part list of another condition";
  }, [electrolytic] {
    QMessageBox* box = OpenBox();
    const std::string text = box->text().toStdString();
    for (const auto& [row, pn] : electrolytic) {
      EXPECT_NE(text.find("Row " + std::to_string(row) + ": " + pn +
                          ": tantalum and aluminium parts get no Cadence files"),
                std::string::npos)
          << "row " << row << " is named";
    }
    EXPECT_TRUE(OnTheScreen(box->frameGeometry(), box))
        << "the box with its frame, " << box->frameGeometry().height() << " pixels tall";
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(OnTheScreen(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()), box));
    EXPECT_TRUE(Reachable(ok, ok->rect().center()));
    auto* area = box->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr) << "the text scrolls";
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    Press({"Tab"});
  });
  person.ThenAnswer("the text with the keyboard", [] {
    QMessageBox* box = OpenBox();
    return box && KeyboardIn(box->findChild<QScrollArea*>());
  }, Pressing({"Next"}));
  person.ThenAnswer("the text scrolled down", [] {
    QMessageBox* box = OpenBox();
    auto* area = box ? box->findChild<QScrollArea*>() : nullptr;
    return area && area->verticalScrollBar()->value() > 0;
  }, [scrolledTo] {
    *scrolledTo = OpenBox()->findChild<QScrollArea*>()->verticalScrollBar()->value();
    Press({"Return"});
  });
  person.Then("the message answered", [] { return NoBox() && !frmExcel().Running(); },
              [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_GT(*scrolledTo, 0);
}

// The Cadence run's question about a list no Touchstone run made as it is (the last run from the
// workbook was at 85 °C), answered three ways: the form is, control for control, what it was
// before Go, Go offered again, and the next answer is taken from there.
TEST_F(XBatchMessagesTest, TheQuestionBeforeACadenceRunAnsweredNoLeavesTheFormAsBeforeGo) {
  Accept();
  CadenceReady();
  auto before = std::make_shared<std::map<std::string, std::string>>();
  const std::vector<std::pair<std::string, std::function<void()>>> answers = {
      {"Esc", Pressing({"Escape"})},
      {"Alt+F4", Pressing({"alt+F4"})},
      {"Cancel", [] { ClickOn(OpenBox()->button(QMessageBox::Cancel)); }},
  };
  Person person;
  ToTheCadenceForm(person, [before] {
    // The last Touchstone run from the workbook was at 85 degC (the program keeps that in its
    // folder, which it knows now).
    lunor::ConditionsRecord record;
    record.SetLastRun(lunor::kPartListListName, lunor::ConditionOfTexts("85", "0"));
    std::string why;
    EXPECT_TRUE(record.Save(why)) << why;
    *before = lunor::testing::FormState(frmExcel());
    ClickOn(WidgetOf(frmExcel().cmdGo));
  });
  for (std::size_t k = 0; k < answers.size(); ++k) {
    const auto& [name, answer] = answers[k];
    const bool last = k + 1 == answers.size();
    person.ThenAnswer("the question, answered by " + name, [] {
      return OpenBox() != nullptr && ModalHasKeyboard() &&
             OpenBox()->windowTitle() == "Touchstone part list of another condition";
    }, answer);
    person.Then("the form after " + name, [] {
      return NoBox() && !frmExcel().Running() && HasKeyboard(frmExcel());
    }, [before, name, last] {
      const std::map<std::string, std::string> after = lunor::testing::FormState(frmExcel());
      for (const auto& [what, value] : *before) {
        EXPECT_EQ(after.at(what), value) << what << " after " << name;
      }
      EXPECT_TRUE(frmExcel().cmdGo.Enabled());
      if (last) {
        ViewOf(lunor::frmMIDI()).Outer()->close();
      } else {
        ClickOn(WidgetOf(frmExcel().cmdGo));
      }
    });
  }
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
