// The condition a Touchstone list was made at, through the real windows: what a person types
// into the temperature and stop frequency boxes is what the list box names, the files hold and
// the Cadence run holds the list against.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <filesystem>
#include <ostream>
#include <string>

#include "batch/frmExcel.h"
#include "batch_road_fixture.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmMIDI.h"
#include "road_fixture.h"
#include "support/text_lines.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using lunor::frmExcel;

class QtBatchRecordTest : public RoadTest {};

// A Touchstone run over C0805 typed at 84.5 °C, its chip stop frequencies typed at 1 and 0.1 GHz:
// the list box names 84 °C, the degrees the models take, and so do the files. A second run at
// 84 °C with the form's own stop frequencies keeps no list. The Cadence run then asks, naming
// the two stop frequencies and nothing of the temperature; Cancel makes nothing.
TEST_F(QtBatchRecordTest, TheCadenceRunNamesTheStopFrequenciesItsListWasMadeAt) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const std::string ckts = appPath_ + "CKTs/";
  fs::create_directories(ckts + "Cadence/Seed");
  const auto caption = [] {
    auto* box = WidgetOf<QCheckBox>(frmExcel().chkTouchstone);
    return box ? box->text().toStdString() : std::string();
  };
  const auto retypeInto = [](vb::Control& box, const QString& text) {
    auto* edit = WidgetOf<QLineEdit>(box);
    ClickAt(edit, edit->rect().center());
    Retype(text);
  };
  const auto onlyC0805 = [] {
    lunor::frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "C0805") ClickEntry(w.lstLibrary, i);  // chosen alone
    }
    EXPECT_EQ(w.lstLibrary.SelCount(), 1);
  };
  // A run has ended: Go is grey until a mode is chosen again.
  const auto ended = [] {
    return NoBox() && !frmExcel().Running() && !frmExcel().cmdGo.Enabled();
  };

  Person person;
  BatchRoad::ToTheTouchstoneMode(person, []() -> vb::Control& { return frmExcel().txtTemp; },
                                 [&] { retypeInto(frmExcel().txtTemp, "84.5"); });
  person.Then("84.5 typed", [&] {
    return caption() == "Create new Touchstone_Seed.Dat at 84\u00B0C, 0 V";
  }, [&] { retypeInto(frmExcel().txtFq(0), "1"); });
  person.Then("1 GHz typed", [] { return NoBox() && frmExcel().txtFq(0).Text() == "1"; },
              [&] { retypeInto(frmExcel().txtFq(1), "0.1"); });
  person.Then("0.1 GHz typed", [] { return NoBox() && frmExcel().txtFq(1).Text() == "0.1"; },
              [&] {
    lunor::frmExcelForm& w = frmExcel();
    if (w.chkTouchstone.Value() != vb::vbChecked) Click(w.chkTouchstone);
    if (w.chkIgnoreFile.Value() != vb::vbChecked) Click(w.chkIgnoreFile);
    onlyC0805();
    Click(w.cmdGo);
  });
  person.Then("the first run ended", ended, [&] {
    // Every file's header names the degrees its model holds.
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(ckts + "Touchstone/Seed")) {
      const std::string text = vb::ReadAllText(e.path().string());
      EXPECT_NE(text.find("\n! Temperature  84 degC, Bias @  0 Vdc\r\n"), std::string::npos)
          << e.path() << "\n" << text.substr(0, 300);
      ++files;
    }
    EXPECT_GT(files, 0u);
    Click(frmExcel().cmdTouchstone);
  });
  person.Then("the Touchstone form again", [] {
    const lunor::frmExcelForm& w = frmExcel();
    return NoBox() && w.cmdGo.Enabled() && w.txtFq(0).Text() == "10" && w.txtFq(1).Text() == "1";
  }, [&] { retypeInto(frmExcel().txtTemp, "84"); });
  person.Then("84 typed", [&] {
    return NoBox() && caption() == "Create new Touchstone_Seed.Dat at 84\u00B0C, 0 V";
  }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    if (w.chkTouchstone.Value() == vb::vbChecked) Click(w.chkTouchstone);
    if (w.chkIgnoreFile.Value() != vb::vbChecked) Click(w.chkIgnoreFile);
    onlyC0805();
    Click(w.cmdGo);
  });
  person.Then("the second run ended", ended, [] { Click(frmExcel().cmdCadence); });
  person.Then("the Cadence form", [] {
    lunor::frmExcelForm& w = frmExcel();
    return NoBox() && lunor::ModeCadence && w.cmdGo.Enabled() &&
           WidgetOf(w.lstLibrary)->isVisible();
  }, [&] {
    onlyC0805();
    Click(frmExcel().cmdGo);
  });
  person.ThenAnswer("the question", [] { return OpenBox() != nullptr; }, [&] {
    const std::string text = OpenBox()->text().toStdString();
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Touchstone part list of another condition");
    EXPECT_NE(text.find("Touchstone_Seed.Dat was made with other settings than the last "
                        "Touchstone run from the data files:"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Stop frequency MLCC<=100pF: 1 GHz for the list, 10 GHz for the last run"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Stop frequency MLCC>100pF: 0.1 GHz for the list, 1 GHz for the last run"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Al/Ta/Film"), std::string::npos) << text;
    EXPECT_EQ(text.find("84.5"), std::string::npos) << text;
    EXPECT_EQ(text.find("while the last Touchstone run"), std::string::npos) << text;
    Answer(QMessageBox::Cancel);
  });
  person.Then("nothing made", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    EXPECT_TRUE(fs::is_empty(ckts + "Cadence/Seed"));
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The temperature box left empty: one rule however Go is reached. The list box names 25 °C,
// Go runs without a word, and every file holds its model at 25 °C: Go clicked (the box losing
// the keyboard to the click), Go's access key pressed in the box, and the box left by Tab
// before Go is clicked.
enum class GoBy { Click, AccessKey, TabThenClick };  // with the keyboard in the emptied box

struct EmptyTemperatureRoad {
  const char* name;
  GoBy go;
};

void PrintTo(const EmptyTemperatureRoad& r, std::ostream* out) { *out << r.name; }

class QtBatchEmptyTemperatureTest : public RoadTest,
                                    public ::testing::WithParamInterface<EmptyTemperatureRoad> {};

TEST_P(QtBatchEmptyTemperatureTest, ARunOfAnEmptyTemperatureBoxModelsAt25Degrees) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const std::string seed = appPath_ + "CKTs/Touchstone/Seed";
  const auto caption = [] {
    auto* box = WidgetOf<QCheckBox>(frmExcel().chkTouchstone);
    return box ? box->text().toStdString() : std::string();
  };
  const auto inTemperatureBox = [] {
    return QApplication::focusWidget() == WidgetOf(frmExcel().txtTemp);
  };
  const GoBy go = GetParam().go;
  Person person;
  BatchRoad::ToTheTouchstoneMode(person, []() -> vb::Control& { return frmExcel().txtTemp; },
                                 [] {
                                   lunor::frmExcelForm& w = frmExcel();
                                   if (w.chkIgnoreFile.Value() != vb::vbChecked) {
                                     Click(w.chkIgnoreFile);
                                   }
                                   for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
                                     if (w.lstLibrary.List(i) == "C0805") ClickEntry(w.lstLibrary, i);
                                   }
                                   EXPECT_EQ(w.lstLibrary.SelCount(), 1);
                                   auto* edit = WidgetOf<QLineEdit>(w.txtTemp);
                                   ClickAt(edit, edit->rect().center());
                                 });
  person.Then("the temperature box with the keyboard", [=] { return NoBox() && inTemperatureBox(); },
              [] { Retype(""); });
  person.Then("the box emptied", [=] { return NoBox() && frmExcel().txtTemp.Text().empty(); },
              [=] {
                EXPECT_EQ(caption(), "Create new Touchstone_Seed.Dat at 25\u00B0C, 0 V");
                switch (go) {
                  case GoBy::Click: Click(frmExcel().cmdGo); break;
                  case GoBy::AccessKey: Type(Qt::Key_G, Qt::AltModifier); break;
                  case GoBy::TabThenClick:
                    Type(Qt::Key_Tab);
                    Click(frmExcel().cmdGo);
                    break;
                }
              });
  person.Then("the run ended", [] {
    return NoBox() && !frmExcel().Running() && !frmExcel().cmdGo.Enabled();
  }, [seed] {
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(seed)) {
      const std::string text = vb::ReadAllText(e.path().string());
      EXPECT_NE(text.find("\n! Temperature  25 degC, Bias @  0 Vdc\r\n"), std::string::npos)
          << e.path() << "\n" << text.substr(0, 300);
      ++files;
    }
    EXPECT_GT(files, 0u);
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QtBatchEmptyTemperatureTest,
    ::testing::Values(
        EmptyTemperatureRoad{"GoClicked", GoBy::Click},
        EmptyTemperatureRoad{"GosAccessKey", GoBy::AccessKey},
        EmptyTemperatureRoad{"TabThenGoClicked", GoBy::TabThenClick}),
    [](const ::testing::TestParamInfo<EmptyTemperatureRoad>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qttest
