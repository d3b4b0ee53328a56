// The batch window through the real windows: the chooser's "Create Model Lists" opens it, the
// Touchstone mode is chosen with the mouse, one style picked in the list, and Go runs over the
// fixture catalogue while the progress fields show how far it is.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <set>
#include <sstream>

#include "batch/frmExcel.h"
#include "core/SpiceMain_Varaibles.h"
#include "batch_road_fixture.h"
#include "core/frmMIDI.h"
#include "data/gen/Catalogue.h"
#include "road_fixture.h"
#include "platform/vb/Like.h"
#include "selection/frmCapType.h"
#include "support/run_tool.h"
#include "support/text_lines.h"

namespace qttest {
namespace {

using lunor::frmCapType;
using lunor::frmExcel;

class QtBatchTest : public RoadTest {
protected:
  // From the chooser to the batch window's Touchstone mode; there the seed folder is emptied and
  // a run of C0805 alone begun by clicks on its entry and on Go.
  static void ToARunOfC0805(Person& person, const std::string& round,
                            const std::filesystem::path& seed) {
    person.Then(round + "chooser", [] { return OnScreen(frmCapType()) && NoBox(); },
                [] { Click(frmCapType().cmdModels); });
    person.Then(round + "batch window", [] { return OnScreen(frmExcel()) && NoBox(); },
                [] { Click(frmExcel().cmdTouchstone); });
    person.Then(round + "Touchstone mode", [] {
      return NoBox() && frmExcel().cmdGo.Enabled() && WidgetOf(frmExcel().cmdGo)->isVisible();
    }, [seed] {
      for (const auto& e : std::filesystem::directory_iterator(seed)) std::filesystem::remove(e);
      lunor::frmExcelForm& w = frmExcel();
      vb::Integer row = -1;
      for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
        if (w.lstLibrary.List(i) == "C0805") row = i;
      }
      ClickEntry(w.lstLibrary, row);
      Click(w.cmdGo);
    });
  }

  // The question of a Cadence or Linear run whose Touchstone part list no run recorded (a
  // folder with no record of conditions), answered OK.
  static void AnswerTheUnrecordedList(Person& person, const std::string& stage) {
    person.ThenAnswer(stage + ": the list's condition is unknown",
                      [] { return OpenBox() != nullptr; }, [] {
      const std::string text = OpenBox()->text().toStdString();
      EXPECT_EQ(OpenBox()->windowTitle().toStdString(),
                "Touchstone part list of another condition");
      EXPECT_NE(text.find("does not say the temperature and bias it was made at"),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("where the Touchstone runs record it, is not there"), std::string::npos)
          << text;
      Answer(QMessageBox::Ok);
    });
  }

  // The disclaimer accepted and the generator's small catalogue in the program folder, with the
  // Touchstone run's folder from the data files, which a run then writes into.
  std::filesystem::path FixtureCatalogueWithSeedFolder() {
    Accept();
    const lunor::catgen::Catalogue fixture =
        lunor::catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
    lunor::catgen::WriteCatalogue(fixture, folder_.string());
    std::filesystem::create_directories(folder_ / "CKTs" / "Touchstone" / "Seed");
    return folder_ / "CKTs" / "Touchstone" / "Seed";
  }
};

TEST_F(QtBatchTest, CreateModelListsOpensTheWindowAndATouchstoneRunShowsItsProgress) {
  Accept();
  // The generator's small catalogue in place of the shipped one.
  const lunor::catgen::Catalogue fixture =
      lunor::catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
  lunor::catgen::WriteCatalogue(fixture, folder_.string());
  // The parts of the chip style C0805 in its dielectric files.
  std::size_t parts = 0;
  for (const char* name : {"Data2.Dat", "Data13.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat",
                           "Data15.Dat", "Data16.Dat", "Data4.Dat", "Data5.Dat"}) {
    if (const auto* f = lunor::catgen::FindFile(fixture, name)) {
      for (const std::string& bytes : f->records) parts += bytes.compare(79, 5, "C0805") == 0;
    }
  }
  ASSERT_GT(parts, 100u);
  const std::string seed = folder_.string() + "/CKTs/Touchstone/Seed";
  std::vector<std::string> progress;

  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  person.Then("batch window", [] { return OnScreen(frmExcel()); }, [] {
    EXPECT_EQ(ViewOf(frmExcel()).Outer()->windowTitle(), "Create Known Spice Models");
    QWidget* go = WidgetOf(frmExcel().cmdGo);
    EXPECT_FALSE(Reachable(go, go->rect().center())) << "only the mode column shows";
    Click(frmExcel().cmdTouchstone);
  });
  person.Then("the folder question", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Path does not exist!");
    QAbstractButton* yes = OpenBox()->button(QMessageBox::Yes);
    ASSERT_NE(yes, nullptr);
    ClickAt(yes, yes->rect().center());
  });
  person.Then("Touchstone mode", [] {
    return OpenBox() == nullptr && frmExcel().cmdGo.Enabled() &&
           WidgetOf(frmExcel().cmdGo)->isVisible();
  }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    Click(w.chkTouchstone);
    vb::Integer row = -1;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "C0805") row = i;
    }
    ClickEntry(w.lstLibrary, row);  // chosen alone
    EXPECT_EQ(w.lstLibrary.SelCount(), 1);
    Click(w.cmdGo);
  });
  // Polled whenever the window has its turn, also while the run lets it through: the part on
  // the progress fields is noted.
  person.Then("run finished", [&] {
    lunor::frmExcelForm& w = frmExcel();
    if (w.Running()) {
      if (!w.txtPN.Text().empty()) progress.push_back(w.txtPN.Text());
      return false;
    }
    return !w.txtRw.Text().empty();
  }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(seed)) {
      files.insert(e.path().filename().string());
    }
    EXPECT_EQ(files.size(), parts);
    EXPECT_EQ(w.txtRw.Text(), std::to_string(parts)) << "files made";
    EXPECT_EQ(w.txtRow.Text(), std::to_string(parts)) << "records read";
    EXPECT_TRUE(files.count(w.txtPN.Text() + ".z1p")) << w.txtPN.Text();
    EXPECT_TRUE(vb::Like(w.txtTime.Text(), "##:##:##")) << w.txtTime.Text();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "CKTs" / "Touchstone_Seed.Dat"));
    EXPECT_TRUE(NotBlank(Shoot("batch", w)));
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
  EXPECT_FALSE(progress.empty()) << "the progress fields showed a part while the run went on";
}

// Stop pressed with the mouse while a Touchstone run goes on: the window closes to its mode
// column and a box says that the run stopped and how many files it made; the Cadence and
// Linear buttons answer, now that the run has left a Touchstone part list.
TEST_F(QtBatchTest, StopDuringARunSaysHowManyFilesWereMade) {
  const std::filesystem::path seed = FixtureCatalogueWithSeedFolder();
  std::filesystem::remove(folder_ / "CKTs" / "Touchstone_Seed.Dat");
  std::filesystem::remove(folder_ / "CKTs" / "Touchstone_PartList.Dat");

  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  person.Then("batch window", [] { return OnScreen(frmExcel()); },
              [] { Click(frmExcel().cmdTouchstone); });
  person.Then("Touchstone mode", [] {
    return OpenBox() == nullptr && frmExcel().cmdGo.Enabled() &&
           WidgetOf(frmExcel().cmdGo)->isVisible();
  }, [] {
    lunor::frmExcelForm& w = frmExcel();
    Click(w.chkTouchstone);
    vb::Integer row = -1;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "C0805") row = i;
    }
    ClickEntry(w.lstLibrary, row);
    Click(w.cmdGo);
  });
  person.Then("files being made", [] {
    return frmExcel().Running() && !frmExcel().txtRw.Text().empty();
  }, [] { Click(frmExcel().cmdStop); });
  person.Then("the stop's message", [] { return OpenBox() != nullptr; }, [&] {
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(seed)) files += e.is_regular_file();
    EXPECT_GE(files, 1u);
    // The list the run kept is in place, holding the parts made before the stop.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "CKTs" / "Touchstone_Seed.Dat"));
    EXPECT_EQ(OpenBox()->text().toStdString(),
              "The run was stopped.\n" +
                  (files == 1 ? std::string("1 file was")
                              : std::to_string(files) + " files were") +
                  " made before the stop.\nTouchstone_Seed.Dat was written with what the run "
                  "did up to the stop.");
    QWidget* go = WidgetOf(frmExcel().cmdGo);
    EXPECT_FALSE(Reachable(go, go->rect().center())) << "only the mode column shows";
    Answer(QMessageBox::Ok);
  });
  person.Then("back to the modes", [] {
    return OpenBox() == nullptr && !frmExcel().Running();
  }, [] {
    Click(frmExcel().cmdLinear);
    EXPECT_TRUE(lunor::ModeLinear) << "the Linear button answers the mouse";
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Esc pressed while a Touchstone run goes on asks first: No lets the run make every file of
// its style, Yes stops it after its part, as Stop does. The keyboard is wherever the run left it
// (Go was clicked), as a stray key finds it.
TEST_F(QtBatchTest, EscDuringARunAsksBeforeItStopsTheRun) {
  const std::filesystem::path seed = FixtureCatalogueWithSeedFolder();
  const auto files = [&] {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(seed)) n += e.is_regular_file();
    return n;
  };
  std::size_t whole = 0;
  std::size_t atTheQuestion = 0;

  Person person;
  PastTheSplash(person);
  for (const bool stop : {false, true}) {
    const std::string round = stop ? "Yes: " : "No: ";
    ToARunOfC0805(person, round, seed);
    person.Then(round + "files being made", [] {
      return frmExcel().Running() && !frmExcel().txtRw.Text().empty() && NoBox();
    }, [] { Type(Qt::Key_Escape); });
    person.Then(round + "the question", [] { return OpenBox() != nullptr; }, [&, stop] {
      EXPECT_EQ(OpenBox()->text().toStdString(),
                "A run is going. Stop it after the part it is on?");
      atTheQuestion = files();
      Answer(stop ? QMessageBox::Yes : QMessageBox::No);
    });
    if (stop) {
      person.Then(round + "the stop's message", [] { return OpenBox() != nullptr; }, [&] {
        EXPECT_EQ(OpenBox()->text().toStdString().rfind("The run was stopped.", 0), 0u)
            << OpenBox()->text().toStdString();
        // The Esc lands wherever the run has got to by then (on a loaded machine, maybe its
        // last part): at most the part it was on is finished after the answer.
        EXPECT_LE(files(), atTheQuestion + 1) << "stopped after its part";
        EXPECT_LE(files(), whole);
        Answer(QMessageBox::Ok);
      });
      person.Then(round + "back to the modes", [] { return NoBox() && !frmExcel().Running(); },
                  [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
    } else {
      person.Then(round + "the run's end", [] { return !frmExcel().Running() && NoBox(); }, [&] {
        whole = files();
        EXPECT_GT(whole, 10u) << "the run went on to its end";
        EXPECT_TRUE(WidgetOf(frmExcel().lblModel)->isVisible()) << "the run's form stays";
        ViewOf(frmExcel()).Outer()->close();
      });
    }
  }
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Esc then Return, two keys a person may press by the way, leave a run of the catalogue going:
// the question's default button is No. The Return goes to whatever has the keyboard while the
// question is up, as a stray key finds it; the run then makes every file of its style.
TEST_F(QtBatchTest, EscThenReturnLeavesTheRunGoing) {
  const std::filesystem::path seed = FixtureCatalogueWithSeedFolder();
  const auto files = [&] {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(seed)) n += e.is_regular_file();
    return n;
  };
  std::size_t whole = 0;  // the files of the style's run left alone

  Person person;
  PastTheSplash(person);
  for (const bool esc : {false, true}) {
    const std::string round = esc ? "Esc: " : "plain: ";
    ToARunOfC0805(person, round, seed);
    if (esc) break;
    person.Then(round + "the run's end", [] { return !frmExcel().Running() && NoBox(); }, [&] {
      whole = files();
      ViewOf(frmExcel()).Outer()->close();
    });
  }
  person.Then("files being made", [] {
    return frmExcel().Running() && !frmExcel().txtRw.Text().empty() && NoBox();
  }, [] { Type(Qt::Key_Escape); });
  person.Then("the question", [] { return OpenBox() != nullptr; }, [&] {
    EXPECT_EQ(OpenBox()->text().toStdString(), "A run is going. Stop it after the part it is on?");
    ASSERT_NE(OpenBox()->defaultButton(), nullptr);
    EXPECT_EQ(OpenBox()->standardButton(OpenBox()->defaultButton()), QMessageBox::No);
    Type(Qt::Key_Return);
  });
  person.Then("the run's end", [] { return !frmExcel().Running() && NoBox(); }, [&] {
    // The Esc may land at any part (on a loaded machine, the last): what tells the run went
    // on is that it made every file of its style, as the run left alone did.
    EXPECT_GT(whole, 10u);
    EXPECT_EQ(files(), whole) << "the run went on to its end";
    EXPECT_TRUE(WidgetOf(frmExcel().lblModel)->isVisible()) << "the run's form stays";
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A Touchstone run from the data files whose one style makes no file: W610 at 60 V, typed into
// the bias box, where every part is rated below the bias. The run says that it made nothing and
// names the parts it left out; it asks nothing about styles and runs no other style.
TEST_F(QtBatchTest, ARunWhoseStyleMakesNoFileSaysWhyAndAsksNothing) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const std::filesystem::path seed = folder_ / "CKTs" / "Touchstone" / "Seed";

  Person person;
  BatchRoad::ToTheTouchstoneMode(
      person, []() -> vb::Control& { return frmExcel().txtBias; }, [] {
        lunor::frmExcelForm& w = frmExcel();
        vb::Integer row = -1;
        for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
          if (w.lstLibrary.List(i) == "W610") row = i;
        }
        ASSERT_GE(row, 0);
        ClickEntry(w.lstLibrary, row);  // chosen alone
        EXPECT_EQ(w.lstLibrary.SelCount(), 1);
        Click(w.txtBias);
      });
  person.Then("the bias box has the keyboard", [] {
    return QApplication::focusWidget() == WidgetOf(frmExcel().txtBias);
  }, [] {
    Type(Qt::Key_A, Qt::ControlModifier);
    TypeText("60");
  });
  person.Then("60 V typed", [] { return frmExcel().txtBias.Text() == "60"; },
              [] { Click(frmExcel().cmdGo); });
  person.ThenAnswer("the run's message", [] { return OpenBox() != nullptr; }, [&seed] {
    const std::string text = OpenBox()->text().toStdString();
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Create Known Spice Models");
    EXPECT_EQ(text.rfind("No Touchstone file was made.\n\nThese parts were left out and got no "
                         "file:\nW610",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(": the bias of 60 V is above the "), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_empty(seed)) << "no file of any style";
    Answer(QMessageBox::Ok);
  });
  person.Then("the run ended", [] { return NoBox() && !frmExcel().Running(); }, [&seed] {
    EXPECT_TRUE(std::filesystem::is_empty(seed));
    EXPECT_FALSE(frmExcel().cmdGo.Enabled()) << "the run ended; no mode waits for styles";
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// An S-parameter run from the data files with "Overwrite existing files in path" cleared, over a
// style whose files all exist: it keeps each file as it was, makes none, and says so in one
// message; having made no file it leaves the skip log of the run before as it was.
TEST_F(QtBatchTest, AnSParameterRunOverFilesThatAllExistSaysItKeptThem) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const std::filesystem::path shunt = folder_ / "CKTs" / "S_Parm" / "Shunt" / "Seed";
  std::filesystem::create_directories(shunt);
  // Each C1206 part's file exists (read here from the catalogue's chip files, part numbers cut
  // at the first list marker).
  const lunor::catgen::Catalogue fixture =
      lunor::catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
  std::size_t records = 0;
  std::set<std::string> names;
  for (const char* name : {"Data2.Dat", "Data13.Dat", "Data21.Dat", "Data0.Dat", "Data3.Dat",
                           "Data15.Dat", "Data16.Dat", "Data4.Dat", "Data5.Dat"}) {
    const auto* f = lunor::catgen::FindFile(fixture, name);
    if (!f) continue;
    for (const std::string& bytes : f->records) {
      if (bytes.compare(79, 5, "C1206") != 0) continue;
      std::string pn = bytes.substr(79, 35);
      pn = pn.substr(0, pn.find_first_of("*#+?( "));
      ++records;
      names.insert(pn + ".s2p");
      std::ofstream(shunt / (pn + ".s2p")) << "kept";
    }
  }
  ASSERT_GT(records, 10u);
  const std::string skipLog = folder_.string() + "/CKTs/S_Parm_Skipped.Dat";
  const std::string earlier = "\"C0402C104K4RAC\",\"--No File--\",\"12/10/26\",\"Extract PN Error\"\r\n";
  {
    std::ofstream(skipLog, std::ios::binary) << earlier;
  }

  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  person.Then("batch window", [] { return NoBox() && OnScreen(frmExcel()); },
              [] { Click(frmExcel().cmdSParm); });
  person.Then("S-parameter mode", [] {
    return NoBox() && frmExcel().cmdGo.Enabled() && WidgetOf(frmExcel().lstLibrary)->isVisible();
  }, [] {
    lunor::frmExcelForm& w = frmExcel();
    if (!w.optSource(1).Value()) Click(w.optSource(1));
    if (w.chkIgnoreFile.Value() == vb::vbChecked) Click(w.chkIgnoreFile);
    vb::Integer row = -1;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "C1206") row = i;
    }
    ASSERT_GE(row, 0);
    ClickEntry(w.lstLibrary, row);  // chosen alone
  });
  person.Then("C1206 alone, overwriting off", [] {
    const lunor::frmExcelForm& w = frmExcel();
    return w.lstLibrary.SelCount() == 1 && w.chkIgnoreFile.Value() == vb::vbUnchecked &&
           w.optSource(1).Value() && w.cmdGo.Enabled();
  }, [] { Click(frmExcel().cmdGo); });
  person.ThenAnswer("the run's message", [] { return OpenBox() != nullptr; }, [&] {
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Create Known Spice Models");
    EXPECT_EQ(OpenBox()->text().toStdString(),
              "No S-parameter file was made.\n" + std::to_string(records) +
                  " files of the selected styles exist and were kept (\"Overwrite existing files "
                  "in path\" is not ticked).");
    Answer(QMessageBox::Ok);
  });
  person.Then("the run ended", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(shunt)) {
      found.insert(e.path().filename().string());
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text, "kept") << e.path();
    }
    EXPECT_EQ(found, names) << "no file made, none changed";
    EXPECT_EQ(vb::ReadAllText(skipLog), earlier) << "the skip log of the run before";
    EXPECT_FALSE(frmExcel().cmdGo.Enabled()) << "the run has ended";
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The library mode with the mouse: one tantalum series from the data files becomes one library.
TEST_F(QtBatchTest, ALibraryRunFromTheDataFilesWritesTheSeriesLibrary) {
  Accept();
  const lunor::catgen::Catalogue fixture =
      lunor::catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
  lunor::catgen::WriteCatalogue(fixture, folder_.string());
  std::size_t parts = 0;
  for (const std::string& bytes : lunor::catgen::FindFile(fixture, "Data1.Dat")->records) {
    parts += bytes.compare(78, 4, "W612") == 0;
  }
  ASSERT_GT(parts, 10u);

  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  person.Then("batch window", [] { return OnScreen(frmExcel()); },
              [] { Click(frmExcel().cmdNetLib); });
  person.Then("the folder question", [] { return OpenBox() != nullptr; }, [] {
    // The question names the folder as it is made.
    EXPECT_TRUE(OpenBox()->text().contains("/CKTs/NetList/Library Seed]"))
        << OpenBox()->text().toStdString();
    QAbstractButton* yes = OpenBox()->button(QMessageBox::Yes);
    ASSERT_NE(yes, nullptr);
    ClickAt(yes, yes->rect().center());
  });
  person.Then("library mode", [] {
    return OpenBox() == nullptr && frmExcel().cmdGo.Enabled() &&
           WidgetOf(frmExcel().cmdGo)->isVisible();
  }, [] {
    lunor::frmExcelForm& w = frmExcel();
    EXPECT_TRUE(WidgetOf(w.txtLibName)->isVisible());
    vb::Integer row = -1;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "W612") row = i;
    }
    ClickEntry(w.lstLibrary, row);
    EXPECT_EQ(w.lstLibrary.SelCount(), 1);
    Click(w.cmdGo);
  });
  person.Then("run finished", [] {
    return !frmExcel().Running() && !frmExcel().txtRw.Text().empty();
  }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    EXPECT_EQ(w.txtRw.Text(), "1") << "one library, the run's one file";
    // The folder the mode proposed, as its question named it.
    const std::filesystem::path library = w.txtPath.Text() + "LUNOR W612-NetList.LIB";
    EXPECT_EQ(w.txtPath.Text(), folder_.string() + "/CKTs/NetList/Library Seed/");
    ASSERT_TRUE(std::filesystem::exists(library));
    const std::string text = vb::ReadAllText(library.string());
    std::size_t subcircuits = 0;
    for (std::size_t at = 0; (at = text.find("\n.SUBCKT W612", at)) != std::string::npos; ++at) {
      ++subcircuits;
    }
    EXPECT_EQ(subcircuits, parts);
    EXPECT_NE(text.find("* Part Types in this Library(" + std::to_string(parts) + "):"),
              std::string::npos);
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// Every mode's form, chosen one after another in both orders, each left with Esc: each time,
// the window shows every control of the form's layout, and shows it as it is now drawn (no part
// of the window keeps what an earlier, smaller form left on the screen).
TEST_F(QtBatchTest, EveryModesFormShowsAllItsControlsEachTimeItIsChosen) {
  Accept();
  vb::WriteAllText(vb::OutputPath(appPath_ + "CKTs/Touchstone_Seed.Dat"), "");
  using Form = lunor::frmExcelForm;
  struct Mode {
    const char* name;
    vb::CommandButton Form::*button;
    std::vector<const char*> shows;  // the controls it shows beyond those every form shows
  };
  const std::vector<Mode> modes = {
      {"Touchstone", &Form::cmdTouchstone, {"chkTouchstone", "chkSR", "lstLibrary"}},
      {"NetList", &Form::cmdNetlist, {"fmeCktCir", "fmeEndEnds", "lstLibrary"}},
      {"Library", &Form::cmdNetLib, {"lblLibName", "txtLibName", "lstLibrary"}},
      {"S-Parameter", &Form::cmdSParm, {"chkSeries", "chkShunt", "cmbZ", "lblZ"}},
      {"Ansoft", &Form::cmdAnsoft, {"lstLibrary"}},
      {"Mentor", &Form::cmdMentor, {"lstLibrary"}},
      {"Sigrity", &Form::cmdSigrity, {"lstLibrary"}},
      {"Simplis", &Form::cmdSimplis, {"lstLibrary"}},
      {"Cadence", &Form::cmdCadence, {"lblLibName", "txtLibName", "fmeDiel"}},
      // The Linear run reads its source's own list: it offers none to choose.
      {"Linear", &Form::cmdLinear, {}},
  };
  // What every mode's form shows: where the files go, the progress, Go and Stop on their panels.
  const std::vector<const char*> everyForm = {
      "lblModel", "lblPath", "txtPath", "lblRw",  "txtRw",   "lblPN",   "txtPN",  "lblTime",
      "txtTime",  "shpGo",   "cmdGo",   "shpStop", "cmdStop", "drvFile", "dirFile"};
  std::vector<const Mode*> order;
  for (const Mode& m : modes) order.push_back(&m);
  for (auto m = modes.rbegin(); m != modes.rend(); ++m) order.push_back(&*m);

  // The form as the screen shows it against the form as it draws itself now: the controls
  // (their names) where the two differ. The control with the keyboard is left out (its caret
  // blinks).
  const auto drawnDifferently = [] {
    std::vector<std::string> stale;
    QWidget* client = ViewOf(frmExcel()).Client();
    const QRect area(client->mapToGlobal(QPoint(0, 0)), client->size());
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (vb::Control* c : frmExcel().Controls()) {
      QWidget* w = WidgetOf(*c);
      if (!w || !w->isVisible() || w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget())) continue;
      const QRect r = QRect(w->mapTo(client, QPoint(0, 0)), w->size()) & client->rect();
      int differing = 0;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) differing += shown.pixel(x, y) != drawn.pixel(x, y);
      }
      if (differing > 0) stale.push_back(c->Name() + " (" + std::to_string(differing) + " pixels)");
    }
    return stale;
  };

  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Mode& m = *order[k];
    const std::string stage = std::string(m.name) + (k < modes.size() ? " (first)" : " (again)");
    person.Then(stage + ": the mode column", [] {
      return NoBox() && HasKeyboard(frmExcel()) && frmExcel().cmdTouchstone.Enabled() &&
             !frmExcel().cmdStop.Enabled();
    }, [&m] { Click(frmExcel().*(m.button)); });
    // The first visit to a mode offers to make its folder.
    person.Then(stage + ": the form", [] {
      if (auto* box = OpenBox(); box && box->windowTitle() == "Path does not exist!") {
        Answer(QMessageBox::Yes);
        return false;
      }
      return NoBox() && frmExcel().cmdStop.Enabled() && WidgetOf(frmExcel().cmdGo)->isVisible();
    }, [&m, &everyForm, &drawnDifferently, stage] {
      Settle();
      lunor::frmExcelForm& w = frmExcel();
      std::vector<const char*> shows = everyForm;
      shows.insert(shows.end(), m.shows.begin(), m.shows.end());
      for (const char* name : shows) {
        vb::Control* c = w.FindControl(name);
        ASSERT_NE(c, nullptr) << name;
        QWidget* widget = WidgetOf(*c);
        ASSERT_NE(widget, nullptr) << name;
        // A panel lies under its button, which takes the pointer there.
        const bool panel = c->Kind() == vb::ControlKind::Shape;
        EXPECT_TRUE(widget->isVisible() && (panel || Reachable(widget, widget->rect().center())))
            << name << " is not on the form";
      }
      EXPECT_EQ(drawnDifferently(), std::vector<std::string>{});
      Type(Qt::Key_Escape);  // back to the mode column
    });
  }
  person.Then("the mode column at the end", [] {
    return NoBox() && HasKeyboard(frmExcel()) && !frmExcel().cmdStop.Enabled();
  }, [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// What a check box's caption is painted with, read from its window's pixels: the ground is the
// commonest colour of the caption's area, the ink the pixel there that stands most apart from it.
struct Painted {
  QColor ground, ink;
  double Contrast() const { return TextContrast(ink, ground); }
};
Painted PaintedCaption(QCheckBox* box) {
  QWidget* window = box->window();
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  const QImage shot =
      window->grab(QRect(box->mapTo(window, caption.topLeft()), caption.size())).toImage();
  std::map<QRgb, int> counts;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
  }
  Painted p;
  p.ground = QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                    })->first);
  p.ink = p.ground;
  for (const auto& [rgb, n] : counts) {
    if (TextContrast(QColor(rgb), p.ground) > p.Contrast()) p.ink = QColor(rgb);
  }
  return p;
}

// A greyed caption reads on what it is painted on: the Cadence form's type boxes "Aluminum (QJ)"
// and "Tantalum", greyed on the window's grey frame, stand apart from it, as the face paints
// them, by at least 3 to 1 (the least contrast text is read with) and at least as much as a
// greyed caption stands apart from a plain window, and still look greyed beside "Ceramic",
// which takes a click.
TEST_F(QtBatchTest, GreyedCaptionsReadOnTheGreyFrame) {
  Accept();
  vb::WriteAllText(vb::OutputPath(appPath_ + "CKTs/Touchstone_Seed.Dat"), "");
  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  person.Then("batch window", [] { return OnScreen(frmExcel()) && NoBox(); },
              [] { Click(frmExcel().cmdCadence); });
  person.Then("the Cadence form", [] {
    if (auto* box = OpenBox(); box && box->windowTitle() == "Path does not exist!") {
      Answer(QMessageBox::Yes);
      return false;
    }
    return NoBox() && lunor::ModeCadence && WidgetOf(frmExcel().chkType(0))->isVisible();
  }, [] {
    Settle();
    lunor::frmExcelForm& w = frmExcel();
    // The same caption greyed on a plain window, in the same font.
    QWidget plain;
    auto* greyed = new QCheckBox(QStringLiteral("Tantalum"), &plain);
    greyed->setFont(WidgetOf(w.chkType(3))->font());
    greyed->setEnabled(false);
    greyed->adjustSize();
    plain.resize(greyed->size() + QSize(20, 20));
    const Painted onWindow = PaintedCaption(greyed);
    const Painted usable = PaintedCaption(WidgetOf<QCheckBox>(w.chkType(1)));
    ASSERT_TRUE(w.chkType(1).Enabled());
    for (vb::Integer i : {0, 3}) {
      ASSERT_FALSE(w.chkType(i).Enabled()) << w.chkType(i).Caption();
      const Painted p = PaintedCaption(WidgetOf<QCheckBox>(w.chkType(i)));
      EXPECT_EQ(p.ground, usable.ground) << "on the frame's grey";
      EXPECT_GE(p.Contrast(), std::max(3.0, 0.95 * onWindow.Contrast()))
          << w.chkType(i).Caption() << ": " << p.ink.name().toStdString() << " on "
          << p.ground.name().toStdString() << "; greyed on a window "
          << onWindow.ink.name().toStdString() << " on " << onWindow.ground.name().toStdString();
      EXPECT_GT(usable.Contrast(), p.Contrast()) << w.chkType(i).Caption() << " looks greyed";
    }
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A made-part line of a Touchstone part list.
std::string ListLine(const std::string& pn, const std::string& uF) {
  return "\"" + pn + "\",\"" + pn + ".z1p\",\"12/11/26\",\"1E+07\",\"0.05\",\"1\",\"2\","
         "\"1E-06\",\"10:00:00\",\"16\",\"MnO2\",\"1E+10\",\"1\",\"0\",\"0\"," + uF + "\r\n";
}

// The Linear form, reached after another mode left its folder in the folder lists: the path
// names the folder the workbook goes to, no S-parameter box shows, the list of part lists shows
// each name whole; after the run "Added" counts the rows the workbook got, and Quit (then the
// close box after a second run) goes back to the chooser without offering to end the program.
TEST_F(QtBatchTest, TheLinearFormShowsWhatItUsesAndQuitGoesBackToTheChooser) {
  Accept();
  namespace fs = std::filesystem;
  const std::string ckts = appPath_ + "CKTs/";
  const std::string lines = ListLine("W610C106M016AT", "10") + ListLine("W610D226M016AT", "22") +
                            ListLine("W610E476M010AT", "47");
  for (const char* name : {"Touchstone_Seed.Dat", "Touchstone_Seed 2026-12-11 10.00.00.Dat",
                           "Touchstone_Seed 2026-12-11 10.00.00 (2).Dat",
                           "Touchstone_PartList.Dat"}) {
    vb::WriteAllText(vb::OutputPath(ckts + name), lines);
  }
  fs::remove_all(folder_ / "CKTs" / "NetList" / "Library Seed");
  // The rows of the Linear workbook as an independent reader sees them.
  auto linearRows = [&] {
    const lunor::testing::ToolResult r = lunor::testing::RunTool(
        {"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/dump_xlsx.py",
         ckts + "Linear.xlsx"});
    int rows = 0;
    for (int n = 2; r.output.find("CELL Linear!A" + std::to_string(n) + "|") != std::string::npos;
         ++n) {
      ++rows;
    }
    return rows;
  };
  auto toLinearAndGo = [](Person& person, const std::string& stage) {
    person.Then(stage + ": Linear form", [] {
      return NoBox() && frmExcel().cmdGo.Enabled() && WidgetOf(frmExcel().cmdGo)->isVisible() &&
             vb::Like(vb::WithoutAccessMarks(frmExcel().cmdGo.Caption()), "Create Linear*");
    }, [] { Click(frmExcel().cmdGo); });
    // The lists were written here, not by a Touchstone run: the run asks, and OK goes on.
    AnswerTheUnrecordedList(person, stage);
    person.Then(stage + ": run finished", [] {
      return !frmExcel().Running() && !frmExcel().txtRow.Text().empty();
    }, [] {});
  };

  Person person;
  PastTheSplash(person);
  person.Then("chooser", [] { return OnScreen(frmCapType()); },
              [] { Click(frmCapType().cmdModels); });
  person.Then("batch window", [] { return OnScreen(frmExcel()); },
              [] { Click(frmExcel().cmdNetLib); });
  person.Then("the library folder question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Yes); });
  person.Then("library mode", [] {
    return NoBox() && frmExcel().cmdStop.Enabled() && WidgetOf(frmExcel().cmdStop)->isVisible();
  }, [&] {
    EXPECT_EQ(frmExcel().txtPath.Text(), ckts + "NetList/Library Seed/");
    Click(frmExcel().cmdStop);
  });
  person.Then("the mode column", [] {
    return NoBox() && WidgetOf(frmExcel().cmdLinear)->isVisible() && frmExcel().cmdLinear.Enabled();
  }, [] { Click(frmExcel().cmdLinear); });
  person.Then("the Linear form", [] {
    return NoBox() && WidgetOf(frmExcel().cmdGo)->isVisible() && lunor::ModeLinear;
  }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    EXPECT_EQ(WidgetOf<QLineEdit>(w.txtPath)->text().toStdString(), ckts)
        << "the folder of Linear.xlsx, not the last mode's";
    EXPECT_FALSE(WidgetOf(w.chkShunt)->isVisible()) << "no S-parameter box in the Linear form";
    EXPECT_FALSE(WidgetOf(w.chkSeries)->isVisible());
    // The run reads its source's own list, which the source option names: no list to choose.
    auto* list = WidgetOf<QListWidget>(w.lstTouchstone);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(WidgetOf<QAbstractButton>(w.optSource(1))->text().toStdString(),
              "Use [Touchstone_Seed.Dat] as source.");
    EXPECT_TRUE(NotBlank(Shoot("batch_linear", w)));
  });
  toLinearAndGo(person, "first");
  person.Then("after the run", [] { return NoBox(); }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    EXPECT_EQ(w.lblRow.Caption(), "Added");
    EXPECT_EQ(w.txtRow.Text(), std::to_string(linearRows())) << "the rows the workbook got";
    EXPECT_EQ(w.txtRow.Text(), "3");
    // The form the run leaves is the Linear form still, under its title.
    EXPECT_EQ(WidgetOf<QAbstractButton>(w.optSource(0))->text().toStdString(),
              "Use [Touchstone_PartList.Dat] as source.");
    EXPECT_TRUE(WidgetOf(w.lblModel)->isVisible());
    EXPECT_EQ(w.lblModel.Caption(), "Create Linear Model Files");
    EXPECT_FALSE(WidgetOf(w.txtTemp)->isVisible()) << "no condition boxes in the Linear form";
    Click(w.cmdQuit);
  });
  person.Then("the chooser after Quit", [] {
    return OnScreen(frmCapType()) && !OnScreen(frmExcel());
  }, [] {
    EXPECT_TRUE(NoBox()) << "Quit does not offer to end the program";
    Click(frmCapType().cmdModels);
  });
  person.Then("batch window again", [] { return OnScreen(frmExcel()) && NoBox(); },
              [] { Click(frmExcel().cmdLinear); });
  toLinearAndGo(person, "second");
  person.Then("after the second run", [] { return NoBox(); },
              [] { ViewOf(frmExcel()).Outer()->close(); });
  person.Then("the chooser after the close box", [] {
    return OnScreen(frmCapType()) && !OnScreen(frmExcel());
  }, [] {
    EXPECT_TRUE(NoBox());
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A Linear run whose Touchstone part list now gives no row (the Touchstone run made no model of
// any part): the run says so and why in one message, the workbook of the run before stays as it
// was, and Quit goes back to the chooser.
TEST_F(QtBatchTest, ALinearRunThatMakesNoRowSaysWhyAndKeepsTheWorkbook) {
  Accept();
  namespace fs = std::filesystem;
  const std::string ckts = appPath_ + "CKTs/";
  vb::WriteAllText(vb::OutputPath(ckts + "Touchstone_PartList.Dat"),
                   ListLine("W610C106M016AT", "10") + ListLine("W610D226M016AT", "22"));
  std::string workbook;
  auto toLinearAndGo = [](Person& person, const std::string& stage) {
    person.Then(stage + ": chooser", [] { return NoBox() && OnScreen(frmCapType()); },
                [] { Click(frmCapType().cmdModels); });
    person.Then(stage + ": batch window", [] { return NoBox() && OnScreen(frmExcel()); },
                [] { Click(frmExcel().cmdLinear); });
    person.Then(stage + ": Linear form", [] {
      return NoBox() && frmExcel().cmdGo.Enabled() && WidgetOf(frmExcel().cmdGo)->isVisible() &&
             lunor::ModeLinear;
    }, [] { Click(frmExcel().cmdGo); });
    // The list was written here, not by a Touchstone run: the run asks, and OK goes on.
    AnswerTheUnrecordedList(person, stage);
  };

  Person person;
  PastTheSplash(person);
  toLinearAndGo(person, "first");
  person.Then("the first run finished", [] {
    return NoBox() && !frmExcel().Running() && frmExcel().txtRow.Text() == "2";
  }, [&] {
    ASSERT_TRUE(fs::exists(ckts + "Linear.xlsx"));
    workbook = vb::ReadAllText(ckts + "Linear.xlsx");
    // The Touchstone run made nothing this time: every line failed.
    std::string failed;
    for (const char* pn : {"W610C106M016AT", "W610D226M016AT", "W610E476M010AT"}) {
      failed += std::string("\"") + pn + "\",\"--No File--\",\"12/11/26\",\"0\",\"0\",\"0\",\"0\","
                "\"0\",\"0\",\"0\",\"Invalid Part Data\",\"\",\"0\",\"0\",\"1\",0\r\n";
    }
    vb::WriteAllText(vb::OutputPath(ckts + "Touchstone_PartList.Dat"), failed);
    Click(frmExcel().cmdQuit);
  });
  toLinearAndGo(person, "second");
  person.ThenAnswer("the run's message", [] { return OpenBox() != nullptr; }, [&] {
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "Create Known Spice Models");
    EXPECT_EQ(OpenBox()->text().toStdString(),
              "No row of Linear.xlsx was made.\n3 parts could not be made of their list lines; "
              "Touchstone_PartList.Dat holds no model of them.");
    Answer(QMessageBox::Ok);
  });
  person.Then("the second run ended", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    EXPECT_EQ(vb::ReadAllText(ckts + "Linear.xlsx"), workbook) << "the first run's workbook";
    EXPECT_FALSE(frmExcel().cmdGo.Enabled()) << "the run has ended";
    Click(frmExcel().cmdQuit);
  });
  person.Then("the chooser after Quit", [] {
    return OnScreen(frmCapType()) && !OnScreen(frmExcel());
  }, [] {
    EXPECT_TRUE(NoBox()) << "Quit does not offer to end the program";
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The Cadence mode from the part-list workbook, every style cleared in the list with the mouse
// (a click on one, a Ctrl+click on it again), and Go: the run says no style is selected and
// writes nothing (no "--No File--" in the worksheet, no file); Go waits, and comes back as soon
// as a style is clicked.
TEST_F(QtBatchTest, ACadenceRunGivenNoStyleSaysSoAndGoComesBackWithAStyle) {
  Accept();
  namespace fs = std::filesystem;
  const std::string ckts = appPath_ + "CKTs/";
  ASSERT_TRUE(fs::exists(ckts + "Part List.xlsx"));
  vb::WriteAllText(vb::OutputPath(ckts + "Touchstone_PartList.Dat"), ListLine("W610C106M016AT", "10"));
  // The mode's folders exist: no question about making them.
  fs::create_directories(ckts + "Cadence/PartList");
  fs::create_directories(ckts + "Cadence/Seed");
  auto cells = [&] {
    return lunor::testing::RunTool({"/usr/bin/python3",
                                    std::string(LUNOR_SOURCE_DIR) + "/tests/support/dump_xlsx.py",
                                    ckts + "Part List.xlsx"})
        .output;
  };
  const std::string before = cells();
  auto rowOf = [](const std::string& style) {
    const lunor::frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == style) return static_cast<int>(i);
    }
    return -1;
  };

  Person person;
  BatchRoad::ToTheMode(person, &lunor::frmExcelForm::cmdCadence);
  BatchRoad::FromTheWorkbook(
      person, "Cadence", [] { return lunor::ModeCadence != 0; },
      [] { return frmExcel().lstLibrary.SelCount() > 1; },
      [] { ClickEntry(frmExcel().lstLibrary, 0); });
  person.Then("one style selected", [] { return frmExcel().lstLibrary.SelCount() == 1; },
              [] { ClickEntry(frmExcel().lstLibrary, 0, Qt::ControlModifier); });
  person.Then("no style selected", [] { return frmExcel().lstLibrary.SelCount() == 0; },
              [] { Click(frmExcel().cmdGo); });
  person.ThenAnswer("the run's message", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), "No Style selected.");
    EXPECT_EQ(OpenBox()->text().toStdString(),
              "You have not selected any styles.  Check Capacitor Type(s) or select styles, "
              "then click on [Go].");
    Answer(QMessageBox::Ok);
  });
  person.Then("the mode waits", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    lunor::frmExcelForm& w = frmExcel();
    EXPECT_FALSE(w.cmdGo.Enabled()) << "nothing to go with";
    EXPECT_TRUE(lunor::ModeCadence);
    // Nothing written: the worksheet's cells are those before but the run's time stamp.
    const std::string after = cells();
    EXPECT_EQ(after.find("--No File--"), std::string::npos);
    auto withoutStamp = [](const std::string& dump) {
      std::set<std::string> kept;
      std::istringstream lines(dump);
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind("CELL Cadence!L2|", 0) != 0) kept.insert(line);
      }
      return kept;
    };
    const std::set<std::string> was = withoutStamp(before), is = withoutStamp(after);
    for (const std::string& line : is) EXPECT_TRUE(was.count(line)) << "written: " << line;
    for (const std::string& line : was) EXPECT_TRUE(is.count(line)) << "gone: " << line;
    for (const auto& e : fs::recursive_directory_iterator(ckts + "Cadence")) {
      EXPECT_FALSE(e.is_regular_file()) << e.path() << " was written";
    }
    const int row = rowOf("C0805");
    ASSERT_GE(row, 0);
    ClickEntry(w.lstLibrary, row);
  });
  person.Then("a style selected, Go comes back", [] {
    return frmExcel().lstLibrary.SelCount() == 1 && frmExcel().cmdGo.Enabled();
  }, [] { ViewOf(lunor::frmMIDI()).Outer()->close(); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A second Touchstone run from the part-list workbook that makes no model, and what it says.
struct SecondRun {
  const char* name;
  const char* style;  // the one style left selected, or "" for none
  const char* title;
  const char* text;
};

const SecondRun kSecondRuns[] = {
    {"GivenNoStyle", "", "No Style selected.",
     "You have not selected any styles.  Check Capacitor Type(s) or select styles, then click on "
     "[Go]."},
    {"OfAStyleWithoutRows", "BVQ1210", "Create Known Spice Models",
     "No Touchstone file was made.\nThe selected styles have no part rows in the worksheet "
     "\"Touchstone\"."},
};

class QtSecondRunTest : public QtBatchTest, public ::testing::WithParamInterface<SecondRun> {};

// The Touchstone run from the part-list workbook with every style, then Go again with the mouse
// after every style cleared or with a style alone that the worksheet has no rows of: the run says
// why it made nothing and changes no file, its part list staying whole under its name with no
// copy moved aside, every other file as it was and the workbook's cells but its time stamp; Stop
// closes the mode's form, and the Linear run that follows reads that list and makes its rows
// without a word.
TEST_P(QtSecondRunTest, ATouchstoneRunThatMakesNoModelKeepsThePartListTheLinearRunReads) {
  const SecondRun& second = GetParam();
  Accept();
  namespace fs = std::filesystem;
  const std::string ckts = appPath_ + "CKTs/";
  ASSERT_TRUE(fs::exists(ckts + "Part List.xlsx"));
  // The mode's folders exist: no question about making them.
  fs::create_directories(ckts + "Touchstone/PartList");
  fs::create_directories(ckts + "Touchstone/Seed");
  // Every file under CKTs with its bytes; the workbook by its cells, less the run's time stamp.
  auto state = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(ckts)) {
      if (!e.is_regular_file()) continue;
      const std::string name = fs::relative(e.path(), ckts).string();
      if (name == "Part List.xlsx") continue;
      files[name] = vb::ReadAllText(e.path().string());
    }
    std::istringstream lines(lunor::testing::RunTool(
        {"/usr/bin/python3", std::string(LUNOR_SOURCE_DIR) + "/tests/support/dump_xlsx.py",
         ckts + "Part List.xlsx"}).output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("CELL ", 0) == 0 && line.rfind("CELL Touchstone!L2|", 0) != 0) {
        files["Part List.xlsx " + line] = "";
      }
    }
    return files;
  };
  std::map<std::string, std::string> made;
  std::size_t listLines = 0;
  std::string firstMessage;

  Person person;
  BatchRoad::ToTheMode(person, &lunor::frmExcelForm::cmdTouchstone);
  BatchRoad::FromTheWorkbook(person, "Touchstone", [] { return lunor::ModeTouchstone != 0; },
                             [] { return true; }, [] {
    lunor::frmExcelForm& w = frmExcel();
    if (w.chkTouchstone.Value() != vb::vbChecked) Click(w.chkTouchstone);
    EXPECT_EQ(w.chkTouchstone.Value(), vb::vbChecked);
    EXPECT_EQ(w.lstLibrary.SelCount(), w.lstLibrary.ListCount()) << "every style selected";
    Click(w.cmdGo);
  });
  person.ThenAnswer("the first run ended", [] {
    return OpenBox() != nullptr || (!frmExcel().Running() && !frmExcel().txtRw.Text().empty());
  }, [&] {
    if (OpenBox()) {
      firstMessage = OpenBox()->text().toStdString();
      Answer(QMessageBox::Ok);
    }
  });
  person.Then("the part list made", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    ASSERT_TRUE(fs::exists(ckts + "Touchstone_PartList.Dat")) << firstMessage;
    for (const std::string& line : lunor::testing::Lines(vb::ReadAllText(ckts + "Touchstone_PartList.Dat"))) {
      listLines += !line.empty();
    }
    EXPECT_GT(listLines, 50u) << "a line for each part of the styles";
    made = state();
    Click(frmExcel().cmdTouchstone);
  });
  // The entry of the style left selected, or the first, whose click leaves it alone selected.
  const auto entry = [&second] {
    const lunor::frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == second.style) return static_cast<int>(i);
    }
    return 0;
  };
  const bool none = std::string(second.style).empty();
  person.Then("Touchstone mode again", [] {
    lunor::frmExcelForm& w = frmExcel();
    return NoBox() && lunor::ModeTouchstone && w.cmdGo.Enabled() && w.optSource(0).Value() &&
           WidgetOf(w.lstLibrary)->isVisible() && w.lstLibrary.SelCount() > 1;
  }, [&] {
    // Scrolled to the entry as a person scrolls the list to it, then clicked.
    auto* list = WidgetOf<QListWidget>(frmExcel().lstLibrary);
    list->scrollToItem(list->item(entry()));
    ClickEntry(frmExcel().lstLibrary, entry());
  });
  person.Then("one style selected", [] { return frmExcel().lstLibrary.SelCount() == 1; }, [&] {
    if (none) {
      ClickEntry(frmExcel().lstLibrary, entry(), Qt::ControlModifier);
    } else {
      EXPECT_TRUE(frmExcel().lstLibrary.Selected(static_cast<vb::Integer>(entry())));
      Click(frmExcel().cmdGo);
    }
  });
  if (none) {
    person.Then("no style selected", [] { return frmExcel().lstLibrary.SelCount() == 0; },
                [] { Click(frmExcel().cmdGo); });
  }
  person.ThenAnswer("the run's message", [] { return OpenBox() != nullptr; }, [&second] {
    EXPECT_EQ(OpenBox()->windowTitle().toStdString(), second.title);
    EXPECT_EQ(OpenBox()->text().toStdString(), second.text);
    Answer(QMessageBox::Ok);
  });
  person.Then("the run ended", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    EXPECT_FALSE(frmExcel().cmdGo.Enabled()) << "nothing to go with";
    const std::map<std::string, std::string> now = state();
    for (const auto& [name, bytes] : now) {
      const auto was = made.find(name);
      if (was == made.end()) {
        ADD_FAILURE() << name << " was made";
      } else {
        EXPECT_TRUE(was->second == bytes) << name << " was changed";
      }
    }
    for (const auto& [name, bytes] : made) EXPECT_TRUE(now.count(name)) << name << " is gone";
    // Stop closes the mode's form that waits for a style; the form of a run that ended leaves
    // the mode buttons to be pressed.
    if (none) Click(frmExcel().cmdStop);
  });
  person.Then("the mode column", [] {
    return NoBox() && WidgetOf(frmExcel().cmdLinear)->isVisible() && frmExcel().cmdLinear.Enabled();
  }, [] { Click(frmExcel().cmdLinear); });
  person.Then("the Linear form", [] {
    return NoBox() && lunor::ModeLinear && frmExcel().cmdGo.Enabled() &&
           WidgetOf(frmExcel().cmdGo)->isVisible();
  }, [] {
    lunor::frmExcelForm& w = frmExcel();
    if (!w.optSource(0).Value()) Click(w.optSource(0));
  });
  person.Then("the workbook's part list as the Linear source", [] {
    return NoBox() && frmExcel().optSource(0).Value() && frmExcel().cmdGo.Enabled();
  }, [] { Click(frmExcel().cmdGo); });
  person.Then("the Linear run ended", [] {
    return NoBox() && !frmExcel().Running() && !frmExcel().txtRow.Text().empty();
  }, [&] {
    // The workbook was written, with rows added.
    EXPECT_EQ(frmExcel().txtRw.Text(), "1");
    EXPECT_GT(std::stoi(frmExcel().txtRow.Text()), 0);
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Roads, QtSecondRunTest, ::testing::ValuesIn(kSecondRuns),
                         [](const ::testing::TestParamInfo<SecondRun>& info) {
                           return std::string(info.param.name);
                         });

// A Touchstone run from the part-list workbook over one style, the same run again with
// "Overwrite existing files in path" cleared: it keeps every file, makes none and says so, and
// leaves the part list the first run made as it was, so the Cadence run over that style that
// follows reads the first run's models and makes its files, the worksheet naming them.
TEST_F(QtBatchTest, ACadenceRunAfterATouchstoneRunThatKeptEveryFileReadsTheFirstRunsList) {
  Accept();
  namespace fs = std::filesystem;
  const std::string ckts = appPath_ + "CKTs/";
  ASSERT_TRUE(fs::exists(ckts + "Part List.xlsx"));
  for (const char* folder : {"Touchstone/PartList", "Touchstone/Seed", "Cadence/PartList",
                             "Cadence/Seed"}) {
    fs::create_directories(ckts + folder);
  }
  auto onlyStyle = [](const std::string& style) {
    lunor::frmExcelForm& w = frmExcel();
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == style) ClickEntry(w.lstLibrary, i);  // chosen alone
    }
    EXPECT_EQ(w.lstLibrary.SelCount(), 1);
  };
  // The Touchstone run over C0805 from the workbook, overwriting or keeping the files it finds.
  auto touchstoneRun = [&](Person& person, const std::string& stage, bool overwrite) {
    BatchRoad::FromTheWorkbook(person, stage, [] { return lunor::ModeTouchstone != 0; },
                               [] { return true; }, [=] {
      lunor::frmExcelForm& w = frmExcel();
      if (w.chkTouchstone.Value() != vb::vbChecked) Click(w.chkTouchstone);
      if ((w.chkIgnoreFile.Value() == vb::vbChecked) != overwrite) Click(w.chkIgnoreFile);
      onlyStyle("C0805");
      Click(w.cmdGo);
    });
  };
  std::string list;  // the part list as the first run left it
  std::set<std::string> folders;

  Person person;
  BatchRoad::ToTheMode(person, &lunor::frmExcelForm::cmdTouchstone);
  touchstoneRun(person, "first", true);
  person.ThenAnswer("the first run ended", [] {
    return OpenBox() != nullptr || (!frmExcel().Running() && !frmExcel().txtRw.Text().empty());
  }, [] {
    if (OpenBox()) Answer(QMessageBox::Ok);
  });
  person.Then("the first run made the files", [] { return NoBox() && !frmExcel().Running(); },
              [&] {
    list = vb::ReadAllText(ckts + "Touchstone_PartList.Dat");
    EXPECT_NE(list.find(",\"1\",\"0\",\"0\","), std::string::npos) << "a made part's line";
    for (const auto& e : fs::directory_iterator(ckts)) folders.insert(e.path().filename().string());
    Click(frmExcel().cmdTouchstone);
  });
  touchstoneRun(person, "second", false);
  person.ThenAnswer("the second run kept every file", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->text().toStdString().rfind("No Touchstone file was made.\n", 0), 0u)
        << OpenBox()->text().toStdString();
    Answer(QMessageBox::Ok);
  });
  person.Then("the second run ended", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    EXPECT_EQ(vb::ReadAllText(ckts + "Touchstone_PartList.Dat"), list)
        << "the first run's list stays";
    std::set<std::string> now;
    for (const auto& e : fs::directory_iterator(ckts)) now.insert(e.path().filename().string());
    EXPECT_EQ(now, folders) << "no list moved aside";
    Click(frmExcel().cmdCadence);
  });
  BatchRoad::FromTheWorkbook(person, "Cadence", [] { return lunor::ModeCadence != 0; }, [] {
    const lunor::frmExcelForm& w = frmExcel();
    return w.lstTouchstone.ListIndex() >= 0 &&
           w.lstTouchstone.List(w.lstTouchstone.ListIndex()) == "Touchstone_PartList.Dat";
  }, [&] {
    onlyStyle("C0805");
    Click(frmExcel().cmdGo);
  });
  person.ThenAnswer("the Cadence run ended", [] {
    return OpenBox() != nullptr || (!frmExcel().Running() && !lunor::ModeCadence);
  }, [] {
    if (!OpenBox()) return;
    // The rows it gives no files (the block's tantalum rows) are named; files were made.
    EXPECT_EQ(OpenBox()->text().toStdString().find("No Cadence file was made."),
              std::string::npos)
        << OpenBox()->text().toStdString();
    Answer(QMessageBox::Ok);
  });
  person.Then("the Cadence files", [] { return NoBox() && !frmExcel().Running(); }, [&] {
    std::size_t devices = 0;
    for (const auto& e : fs::recursive_directory_iterator(ckts + "Cadence/PartList")) {
      if (e.is_regular_file() && e.path().extension() == ".txt") ++devices;
    }
    EXPECT_GT(devices, 0u) << "a device file for each C0805 part of the first run's list";
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The Touchstone list box names the list it writes and the condition of the run it would make,
// as a person types the temperature and bias: each keystroke shows in its caption, which fits
// its box; the run made at that condition records its list at it.
TEST_F(QtBatchTest, TheListBoxNamesItsListAndTheConditionAsTheBoxesAreTyped) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const auto caption = [] {
    auto* box = WidgetOf<QCheckBox>(frmExcel().chkTouchstone);
    return box ? box->text().toStdString() : std::string();
  };
  const auto fits = [] {
    auto* box = WidgetOf<QCheckBox>(frmExcel().chkTouchstone);
    QStyleOptionButton option;
    option.initFrom(box);
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    return box->fontMetrics().horizontalAdvance(box->text()) + indicator <= box->width();
  };
  Person person;
  BatchRoad::ToTheTouchstoneMode(person, [] () -> vb::Control& { return frmExcel().txtTemp; },
                                 [&] {
    EXPECT_EQ(caption(), "Create new Touchstone_Seed.Dat at 25\u00B0C, 0 V");
    auto* temp = WidgetOf<QLineEdit>(frmExcel().txtTemp);
    ClickAt(temp, temp->rect().center());
    Retype("85");
  });
  person.Then("85 typed", [&] { return caption() == "Create new Touchstone_Seed.Dat at 85\u00B0C, 0 V"; },
              [&] {
    EXPECT_TRUE(fits()) << caption();
    auto* bias = WidgetOf<QLineEdit>(frmExcel().txtBias);
    ClickAt(bias, bias->rect().center());
    Retype("2.5");
  });
  person.Then("2.5 typed", [&] {
    return NoBox() && caption() == "Create new Touchstone_Seed.Dat at 85\u00B0C, 2.5 V";
  }, [&] {
    EXPECT_TRUE(fits()) << caption();
    lunor::frmExcelForm& w = frmExcel();
    Click(w.chkTouchstone);
    vb::Integer row = -1;
    for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
      if (w.lstLibrary.List(i) == "C0805") row = i;
    }
    ClickEntry(w.lstLibrary, row);  // chosen alone
    Click(w.cmdGo);
  });
  person.Then("the run ended", [] {
    return NoBox() && !frmExcel().Running() && !frmExcel().txtRw.Text().empty();
  }, [&] {
    // The record of conditions, read by Python's csv module, holds the list at 85 °C, 2.5 V.
    const lunor::testing::ToolResult r = lunor::testing::RunTool(
        {"/usr/bin/python3", "-c",
         "import csv,sys\n"
         "for row in csv.reader(open(sys.argv[1], newline='')):\n"
         "    print('|'.join(row))\n",
         folder_.string() + "/CKTs/Conditions.Dat"});
    EXPECT_NE(r.output.find("|85|2.5|Touchstone_Seed.Dat"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("run|Touchstone_Seed.Dat|85|2.5|"), std::string::npos) << r.output;
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
