// The folder lists of the export window and the batch window, by keys: each lists the folders
// above the open one, so the arrows choose a folder above or below, Enter opens it (and presses
// no button), and Up and Enter go back up; the file goes where the path box says, whether the
// folder was chosen in the list or typed into the box (Enter there saves, as OK does), and a
// folder that does not exist, or a file in its place, is refused with the reason. The export
// window's name box opens with the last name selected.
#include <QApplication>
#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "batch_road_fixture.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmDef.h"
#include "core/frmMIDI.h"
#include "graph/frmGraph.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"
#include "support/export_reader.h"

namespace qttest {
namespace {

namespace fs = std::filesystem;
using lunor::frmAscii;
using lunor::frmExcel;
using lunor::frmGraph;

class QtFolderListsTest : public RoadTest {
protected:
  // The entry the folder list shows chosen, as it reads on screen.
  static std::string Chosen(vb::DirListBox& list) {
    auto* widget = WidgetOf<QListWidget>(list);
    if (!widget || widget->selectedItems().size() != 1) return {};
    return widget->selectedItems().front()->text().toStdString();
  }
  static bool InList(vb::Form& form, vb::DirListBox& list) {
    return NoBox() && HasKeyboard(form) && QApplication::focusWidget() == WidgetOf(list);
  }
  // Down (or Up) until the list shows `folder` chosen, a key at a time.
  static void MoveTo(Person& person, vb::Form& (*form)(), vb::DirListBox& (*list)(),
                     const std::string& folder, Qt::Key key) {
    auto presses = std::make_shared<int>(0);
    person.Then("the arrows to " + folder, [form, list, folder, key, presses] {
      if (!InList(form(), list())) return false;
      if (Chosen(list()) == folder) return true;
      if (++*presses > 40) {
        ADD_FAILURE() << "the arrows never reached " << folder;
        face::QtFace::Instance().EndProgram();
        return false;
      }
      Type(key);
      return false;
    }, [] {});
  }
  static bool OnTheGraph() {
    return NoBox() && !OnScreen(frmAscii()) && HasKeyboard(frmGraph());
  }
  static bool NameBoxHasKeyboard() {
    return NoBox() && HasKeyboard(frmAscii()) &&
           QApplication::focusWidget() == WidgetOf(frmAscii().txtName);
  }
  static vb::Form& Ascii() { return frmAscii(); }
  static vb::DirListBox& AsciiFolders() { return frmAscii().dirDir; }
  static vb::Form& Batch() { return frmExcel(); }
  static vb::DirListBox& BatchFolders() { return frmExcel().dirFile; }

  // A click on the entry the folder list shows chosen: the keyboard in the list, nothing moved.
  static void IntoTheList(vb::DirListBox& list) {
    auto* widget = WidgetOf<QListWidget>(list);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->selectedItems().size(), 1);
    ClickEntry(list, widget->row(widget->selectedItems().front()));
  }
  // A file of the one plotted part as the start-up settings write it, read by the outside
  // reader: the header lines, then one block of the part's rows, each a frequency and the five
  // elements ticked.
  static void ExpectOnePartRead(const fs::path& file) {
    const lunor::testing::ReadFile read = lunor::testing::ReadWithOutsideReader(file, "\xFE");
    EXPECT_FALSE(read.headers.empty());
    ASSERT_EQ(read.blocks.size(), 1u);
    const lunor::testing::ReadBlock& block = read.blocks[0];
    EXPECT_EQ(block.data.rfind("<DATA> C0805C104K5RAC", 0), 0u) << block.data;
    EXPECT_TRUE(block.ended);
    ASSERT_FALSE(block.rows.empty());
    for (const auto& row : block.rows) ASSERT_EQ(row.size(), 6u);
  }
  // The text of the path box replaced with `text`, typed.
  static void TypePath(vb::TextBox& box, const std::string& text) {
    Click(box);
    Type(Qt::Key_A, Qt::ControlModifier);
    TypeText(QString::fromStdString(text));
  }
};

TEST_F(QtFolderListsTest, TheExportWindowSavesWhereThePathBoxSays) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::string program = folder_.string();
  const std::string ckts = program + "/CKTs";
  const std::string netlists = ckts + "/NetList";
  const std::string typed = program + "/Typed";
  fs::create_directories(typed);
  const auto saved = [](const std::string& folder, const char* name) {
    return fs::exists(fs::path(folder) / name);
  };
  Person person;

  // Down chooses CKTs (the path box shows it), Enter opens it and writes nothing, Up and Enter
  // go back to the program folder; Down chooses CKTs again and OK saves there unopened.
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(frmGraph()); },
              [] { Type(Qt::Key_E, Qt::ControlModifier); });
  person.Then("the name box has the keyboard", NameBoxHasKeyboard, [program] {
    lunor::frmAsciiForm& w = frmAscii();
    EXPECT_EQ(w.dirDir.Path(), program);
    EXPECT_EQ(Chosen(w.dirDir), program);
    EXPECT_EQ(w.txtPath.Text(), program);
    TypeText("exp1");
    IntoTheList(w.dirDir);
  });
  MoveTo(person, Ascii, AsciiFolders, ckts, Qt::Key_Down);
  person.Then("CKTs chosen", [] { return InList(frmAscii(), frmAscii().dirDir); }, [ckts] {
    EXPECT_EQ(frmAscii().txtPath.Text(), ckts);
    Type(Qt::Key_Return);
  });
  person.Then("CKTs open", [ckts] {
    return InList(frmAscii(), frmAscii().dirDir) && frmAscii().dirDir.Path() == ckts;
  }, [program, ckts, saved] {
    EXPECT_EQ(Chosen(frmAscii().dirDir), ckts);
    EXPECT_EQ(frmAscii().txtPath.Text(), ckts);
    EXPECT_FALSE(saved(program, "EXP1.PRN")) << "Enter in the folder list presses no OK";
    EXPECT_FALSE(saved(ckts, "EXP1.PRN"));
    Type(Qt::Key_Up);
  });
  person.Then("the program folder chosen above CKTs", [program] {
    return InList(frmAscii(), frmAscii().dirDir) && Chosen(frmAscii().dirDir) == program;
  }, [program] {
    EXPECT_EQ(frmAscii().txtPath.Text(), program);
    Type(Qt::Key_Return);
  });
  person.Then("the program folder open again", [program] {
    return InList(frmAscii(), frmAscii().dirDir) && frmAscii().dirDir.Path() == program;
  }, [] {});
  MoveTo(person, Ascii, AsciiFolders, ckts, Qt::Key_Down);
  person.Then("CKTs chosen, not open", [] { return InList(frmAscii(), frmAscii().dirDir); },
              [program] {
                EXPECT_EQ(frmAscii().dirDir.Path(), program);
                Click(frmAscii().cmdOk);
              });
  person.Then("saved into CKTs, back on the graph", OnTheGraph, [program, ckts, saved] {
    EXPECT_TRUE(saved(ckts, "EXP1.PRN"));
    EXPECT_FALSE(saved(program, "EXP1.PRN"));
    Type(Qt::Key_E, Qt::ControlModifier);
  });

  // The name box opens with the last name selected: what is typed replaces it. A folder typed
  // into the path box is where OK saves.
  person.Then("the name box has the keyboard again", NameBoxHasKeyboard, [typed] {
    lunor::frmAsciiForm& w = frmAscii();
    EXPECT_EQ(w.txtName.Text(), "exp1");
    TypeText("exp2");
    EXPECT_EQ(w.txtName.Text(), "exp2");
    TypePath(w.txtPath, typed);
    Click(w.cmdOk);
  });
  person.Then("saved into the folder typed", OnTheGraph, [typed, ckts, saved] {
    EXPECT_TRUE(saved(typed, "EXP2.PRN"));
    EXPECT_FALSE(saved(ckts, "EXP2.PRN"));
    EXPECT_EQ(frmAscii().dirDir.Path(), typed) << "the folder list follows the folder typed";
    Type(Qt::Key_E, Qt::ControlModifier);
  });

  // A folder that does not exist is refused, saying so; the keyboard back in the path box.
  person.Then("the name box has the keyboard a third time", NameBoxHasKeyboard, [program] {
    lunor::frmAsciiForm& w = frmAscii();
    TypeText("exp3");
    TypePath(w.txtPath, program + "/Missing");
    Click(w.cmdOk);
  });
  person.ThenAnswer("the folder refused", [] { return OpenBox() != nullptr; }, [program] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Folder not found");
    EXPECT_NE(OpenBox()->text().toStdString().find(program + "/Missing"), std::string::npos);
    EXPECT_NE(OpenBox()->text().toStdString().find("does not exist"), std::string::npos);
    Answer(QMessageBox::Ok);
  });
  person.Then("the path box has the keyboard", [] {
    return NoBox() && HasKeyboard(frmAscii()) &&
           QApplication::focusWidget() == WidgetOf(frmAscii().txtPath);
  }, [program, typed, netlists, saved] {
    EXPECT_FALSE(fs::exists(program + "/Missing"));
    EXPECT_FALSE(saved(typed, "EXP3.PRN"));
    EXPECT_FALSE(saved(program, "EXP3.PRN"));
    // A folder named without its way from the root lies below the folder open in the list;
    // Enter in the path box saves there, as OK does.
    TypePath(frmAscii().txtPath, "../CKTs/NetList");
    Type(Qt::Key_Return);
  });
  person.Then("saved into NetList by Enter", OnTheGraph, [netlists, saved] {
    EXPECT_TRUE(saved(netlists, "EXP3.PRN"));
    EXPECT_EQ(frmAscii().dirDir.Path(), netlists) << "the folder list follows the folder typed";
    EXPECT_EQ(frmAscii().txtPath.Text(), netlists);
    ExpectOnePartRead(fs::path(netlists) / "EXP3.PRN");
    Type(Qt::Key_E, Qt::ControlModifier);
  });

  // A file where the folder should be is refused, saying so; the path box has the keyboard with
  // the text selected, so the folder typed next replaces it, and Enter saves there.
  person.Then("the name box has the keyboard a fourth time", NameBoxHasKeyboard, [program] {
    { std::ofstream(fs::path(program) / "Plain") << "not a folder"; }
    TypeText("exp4");
    TypePath(frmAscii().txtPath, program + "/Plain");
    Type(Qt::Key_Return);
  });
  person.ThenAnswer("the file refused as a folder", [] { return OpenBox() != nullptr; },
                    [program] {
                      EXPECT_EQ(OpenBox()->windowTitle(), "Folder not found");
                      const std::string text = OpenBox()->text().toStdString();
                      EXPECT_NE(text.find(program + "/Plain"), std::string::npos) << text;
                      EXPECT_NE(text.find("is a file, not a folder"), std::string::npos) << text;
                      Answer(QMessageBox::Ok);
                    });
  person.Then("the path box has the keyboard again", [] {
    return NoBox() && HasKeyboard(frmAscii()) &&
           QApplication::focusWidget() == WidgetOf(frmAscii().txtPath);
  }, [typed, netlists, saved] {
    EXPECT_FALSE(saved(netlists, "EXP4.PRN"));
    TypeText(QString::fromStdString(typed));
    EXPECT_EQ(frmAscii().txtPath.Text(), typed) << "what is typed replaces the refused text";
    Type(Qt::Key_Return);
  });
  person.Then("saved into the folder typed by Enter", OnTheGraph, [typed, netlists, saved] {
    EXPECT_TRUE(saved(typed, "EXP4.PRN"));
    EXPECT_FALSE(saved(netlists, "EXP4.PRN"));
    ExpectOnePartRead(fs::path(typed) / "EXP4.PRN");
    ChooseMenuOf(frmGraph(), frmGraph().File, frmGraph().mnuFileExit);
  });
  person.Then("the quit question", [] { return OpenBox() != nullptr; },
              [] { Answer(QMessageBox::Ok); });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The export window as the defaults form's editor of the export settings: a folder typed into
// "File Path" and Enter close it as OK does, and the folder is the one stored; a folder that
// does not exist is told first, and the editor stays.
TEST_F(QtFolderListsTest, TheDefaultsEditorTakesTheFolderTypedAndEnter) {
  Accept();
  const std::string typed = folder_.string() + "/Typed";
  fs::create_directories(typed);
  Person person;
  PastTheSplash(person);
  person.Then("the chooser with the keyboard",
              [] { return NoBox() && HasKeyboard(lunor::frmCapType()); },
              [] { ChooseMenuOf(lunor::frmMIDI(), "Defaults", "Review Defaults"); });
  person.Then("the defaults form", [] { return NoBox() && HasKeyboard(lunor::frmDef()); },
              [] { Click(lunor::frmDef().cmdAscii); });
  person.Then("the export defaults editor", [] {
    return NoBox() && HasKeyboard(frmAscii()) && !frmAscii().txtName.Visible();
  }, [typed] {
    TypePath(frmAscii().txtPath, typed + "/Missing");
    Type(Qt::Key_Return);
  });
  person.ThenAnswer("the missing folder told", [] { return OpenBox() != nullptr; }, [] {
    EXPECT_EQ(OpenBox()->windowTitle(), "Folder not found");
    EXPECT_NE(OpenBox()->text().toStdString().find("does not exist"), std::string::npos);
    Answer(QMessageBox::Ok);
  });
  person.Then("the editor still there, the path box with the keyboard", [] {
    return NoBox() && HasKeyboard(frmAscii()) &&
           QApplication::focusWidget() == WidgetOf(frmAscii().txtPath);
  }, [typed] {
    TypeText(QString::fromStdString(typed));
    Type(Qt::Key_Return);
  });
  person.Then("the editor closed, the defaults form with the keyboard", [] {
    return NoBox() && !OnScreen(frmAscii()) && HasKeyboard(lunor::frmDef());
  }, [typed] {
    EXPECT_EQ(lunor::AsciiDir, typed);
    EXPECT_TRUE(frmAscii().txtName.Visible());
    Click(lunor::frmDef().cmdSave);
  });
  person.Then("the defaults saved", [] { return NoBox() && !OnScreen(lunor::frmDef()); }, [] {
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// The batch window's "Path to save Files": Up and Enter leave the mode's folder, Up and Enter
// again reach the program folder, Down chooses a folder outside CKTs, and the run writes there.
TEST_F(QtFolderListsTest, TheBatchFolderListGoesBackUpAndTheRunWritesWhereItShows) {
  Accept();
  BatchRoad::SmallCatalogue(folder_);
  const std::string program = folder_.string();
  const std::string touchstone = program + "/CKTs/Touchstone";
  const std::string seed = touchstone + "/Seed";
  const std::string out = program + "/Out";
  fs::create_directories(out);
  Person person;
  BatchRoad::ToTheTouchstoneMode(
      person, [] () -> vb::Control& { return frmExcel().dirFile; }, [seed] {
        lunor::frmExcelForm& w = frmExcel();
        EXPECT_EQ(w.dirFile.Path(), seed);
        EXPECT_EQ(Chosen(w.dirFile), seed);
        EXPECT_EQ(w.txtPath.Text(), seed + "/");
        IntoTheList(w.dirFile);
      });
  MoveTo(person, Batch, BatchFolders, touchstone, Qt::Key_Up);
  person.Then("Touchstone chosen", [] { return InList(frmExcel(), frmExcel().dirFile); },
              [touchstone] {
                EXPECT_EQ(frmExcel().txtPath.Text(), touchstone + "/");
                Type(Qt::Key_Return);
              });
  person.Then("Touchstone open", [touchstone] {
    return InList(frmExcel(), frmExcel().dirFile) && frmExcel().dirFile.Path() == touchstone;
  }, [seed] {
    lunor::frmExcelForm& w = frmExcel();
    bool seedListed = false;
    for (vb::Integer i = 0; i < w.dirFile.ListCount(); ++i) seedListed |= w.dirFile.List(i) == seed;
    EXPECT_TRUE(seedListed) << "the folder opened lists its own folders";
  });
  MoveTo(person, Batch, BatchFolders, program, Qt::Key_Up);
  person.Then("the program folder chosen", [] { return InList(frmExcel(), frmExcel().dirFile); },
              [] { Type(Qt::Key_Return); });
  person.Then("the program folder open", [program] {
    return InList(frmExcel(), frmExcel().dirFile) && frmExcel().dirFile.Path() == program;
  }, [] {});
  MoveTo(person, Batch, BatchFolders, out, Qt::Key_Down);
  person.Then("a folder outside CKTs chosen", [] { return InList(frmExcel(), frmExcel().dirFile); },
              [out] {
                lunor::frmExcelForm& w = frmExcel();
                EXPECT_EQ(w.txtPath.Text(), out + "/");
                vb::Integer row = -1;
                for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) {
                  if (w.lstLibrary.List(i) == "C0805") row = i;
                }
                ASSERT_GE(row, 0);
                ClickEntry(w.lstLibrary, row);
                Click(w.cmdGo);
              });
  person.Then("run finished", [] {
    return NoBox() && !frmExcel().Running() && !frmExcel().txtRw.Text().empty();
  }, [out, seed] {
    std::size_t written = 0;
    for (const auto& e : fs::directory_iterator(out)) written += e.path().extension() == ".z1p";
    EXPECT_GT(written, 0u);
    EXPECT_EQ(std::to_string(written), frmExcel().txtRw.Text());
    EXPECT_TRUE(fs::is_empty(seed));
    ViewOf(lunor::frmMIDI()).Outer()->close();
  });
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
