// The export window on a real display, keys pressed through the X server: Enter in a box that
// holds a setting (the field length, the separator character) moves on to the next control, as
// Enter in a box does, and writes nothing; on a tick box Enter presses OK, which writes the file.
#include <filesystem>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "core/SpiceMain_Varaibles.h"
#include "graph/frmGraph.h"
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

}  // namespace
}  // namespace qttest
