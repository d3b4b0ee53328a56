// The export window on a real display, keys pressed through the X server: Enter in a box that
// holds a setting (the field length, the separator character) moves on to the next control, as
// Enter in a box does, and writes nothing; on a tick box Enter presses OK, which writes the file;
// in the path box Enter saves into the folder typed there, or says why it cannot.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
#include "support/export_reader.h"
#include "x_display_fixture.h"

namespace qttest {
namespace {

using lunor::frmAscii;

class XExportKeysTest : public XRoadTest {
protected:
  // The export window is on screen with the keyboard in `box`.
  static bool TypingInto(vb::Control& box) {
    return NoBox() && HasKeyboard(frmAscii()) && KeyboardIn(WidgetOf(box));
  }
  // The export window is on screen with the keyboard, but not in `box`.
  static bool MovedOnFrom(vb::Control& box) {
    return NoBox() && HasKeyboard(frmAscii()) && !KeyboardIn(WidgetOf(box));
  }
};

TEST_F(XExportKeysTest, EnterInABoxMovesOnAndOnATickBoxWritesTheFile) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  const std::filesystem::path file = folder_ / "KEYS.PRN";
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(lunor::frmGraph()); },
              [] { Press({"ctrl+e"}); });
  person.Then("the export window, the keyboard in the name box",
              [] { return TypingInto(frmAscii().txtName); }, [] { Write("keys"); });
  ThenClicking(person, "fixed fields", [] { return WidgetOf(frmAscii().optDelim(3)); },
               [] { return WidgetOf(frmAscii().txtLen)->isEnabled(); }, [] {});
  ThenClicking(person, "the keyboard in the field length box",
               [] { return WidgetOf(frmAscii().txtLen); },
               [] { return TypingInto(frmAscii().txtLen); }, [] {
                 Press({"ctrl+a"});
                 Write("12");
                 Press({"Return"});
               });
  person.Then("the keyboard moved on from it", [] { return MovedOnFrom(frmAscii().txtLen); },
              [file] {
                EXPECT_EQ(lunor::AsciiFieldLen, 12);
                EXPECT_FALSE(std::filesystem::exists(file));
              });
  ThenClicking(person, "another separator", [] { return WidgetOf(frmAscii().optDelim(2)); },
               [] { return WidgetOf(frmAscii().txtChar)->isEnabled(); }, [] {});
  ThenClicking(person, "the keyboard in the character box",
               [] { return WidgetOf(frmAscii().txtChar); },
               [] { return TypingInto(frmAscii().txtChar); }, [] {
                 Press({"ctrl+a"});
                 Write(";");
                 Press({"Return"});
               });
  person.Then("the keyboard moved on from the character box",
              [] { return MovedOnFrom(frmAscii().txtChar); }, [file] {
                EXPECT_EQ(frmAscii().txtChar.Text(), ";");
                EXPECT_FALSE(std::filesystem::exists(file));
              });
  ThenClicking(person, "the keyboard on a tick box",
               [] { return WidgetOf(frmAscii().chkHeader(5)); },
               [] { return TypingInto(frmAscii().chkHeader(5)); }, [] { Press({"Return"}); });
  person.Then("the file written, the graph with the keyboard", [file] {
    return NoBox() && !OnScreen(frmAscii()) && std::filesystem::exists(file) &&
           HasKeyboard(lunor::frmGraph());
  }, [] { Press({"ctrl+x"}); });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

// A folder typed into "File Path" and Enter: the file is saved there, as OK saves; a folder
// that does not exist, or a file in its place, is told, and the path box has the keyboard again
// with the text selected, so the folder typed next replaces it.
TEST_F(XExportKeysTest, EnterInThePathBoxSavesIntoTheFolderTyped) {
  Accept();
  vb::App::SetCommandLine({"C0805C104K5RAC"});
  namespace fs = std::filesystem;
  const fs::path typed = folder_ / "Typed";
  const fs::path plain = folder_ / "Plain";
  fs::create_directories(typed);
  { std::ofstream(plain) << "not a folder"; }
  Person person;
  person.Then("graph with the keyboard", [] { return NoBox() && HasKeyboard(lunor::frmGraph()); },
              [] { Press({"ctrl+e"}); });
  person.Then("the export window, the keyboard in the name box",
              [] { return TypingInto(frmAscii().txtName); }, [] {
                Write("pathkeys");
                // Tab from the name box: the drive list, the folder list, the path box.
                Press({"Tab", "Tab", "Tab"});
              });
  person.Then("the keyboard in the path box", [] { return TypingInto(frmAscii().txtPath); },
              [typed] {
                Press({"ctrl+a"});
                Write((typed.parent_path() / "Missing").string());
                Press({"Return"});
              });
  person.ThenAnswer("a folder that does not exist told",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, [] {
                      const std::string text = OpenBox()->text().toStdString();
                      EXPECT_EQ(OpenBox()->windowTitle(), "Folder not found");
                      EXPECT_NE(text.find("Missing] does not exist"), std::string::npos) << text;
                      Press({"Return"});
                    });
  person.Then("the path box has the keyboard again",
              [] { return TypingInto(frmAscii().txtPath); }, [plain] {
                Write(plain.string());
                Press({"Return"});
              });
  person.ThenAnswer("a file in the folder's place told",
                    [] { return OpenBox() != nullptr && ModalHasKeyboard(); }, [plain] {
                      const std::string text = OpenBox()->text().toStdString();
                      EXPECT_NE(text.find(plain.string() + "] is a file, not a folder"),
                                std::string::npos)
                          << text;
                      Press({"Return"});
                    });
  person.Then("the path box has the keyboard a third time",
              [] { return TypingInto(frmAscii().txtPath); }, [typed] {
                EXPECT_FALSE(fs::exists(typed / "PATHKEYS.PRN"));
                Write(typed.string());
                Press({"Return"});
              });
  person.Then("the file written in the folder typed, the graph with the keyboard", [] {
    return NoBox() && !OnScreen(frmAscii()) && HasKeyboard(lunor::frmGraph());
  }, [typed, this] {
    EXPECT_EQ(frmAscii().txtPath.Text(), typed.string());
    EXPECT_FALSE(fs::exists(folder_ / "PATHKEYS.PRN"));
    const lunor::testing::ReadFile read =
        lunor::testing::ReadWithOutsideReader(typed / "PATHKEYS.PRN", "\xFE");
    EXPECT_FALSE(read.headers.empty());
    EXPECT_EQ(read.blocks.size(), 1u);
    if (!read.blocks.empty()) {
      EXPECT_EQ(read.blocks[0].data.rfind("<DATA> C0805C104K5RAC", 0), 0u) << read.blocks[0].data;
      EXPECT_FALSE(read.blocks[0].rows.empty());
    }
    Press({"ctrl+x"});
  });
  ThenOkToQuit(person);
  EXPECT_EQ(person.Run(StartProgram), std::vector<std::string>{});
}

}  // namespace
}  // namespace qttest
