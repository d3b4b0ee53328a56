#pragma once
// The whole program under the window face on a real X display: Xvfb with a window manager,
// started once for the test process, the window toolkit on it, and a person's keys sent through
// the X server (xdotool) to whatever window the window manager gave the keyboard, as they are
// on a desktop. What has the keyboard, and where the keys went, is read from the toolkit itself.
// Skipped where the tools are not installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frontend/qt/QtFace.h"
#include "qt/road_fixture.h"
#include "support/run_tool.h"
#include "support/x_server.h"

namespace qttest {

// Asks the window manager to close the window, as its close box does: a _NET_CLOSE_WINDOW
// request on the root window for the window.
inline constexpr char kCloseWindow[] = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
root = x.XDefaultRootWindow(d)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.send_event = 1
e.xclient.display = d
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"_NET_CLOSE_WINDOW", 0)
e.xclient.format = 32
e.xclient.data[0] = 0
e.xclient.data[1] = 2  # a pager or a person's own tool
mask = (1 << 19) | (1 << 20)  # SubstructureNotify, SubstructureRedirect
x.XSendEvent(d, root, 0, mask, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
)";


class XRoadTest : public RoadTest {
public:
  // Keys pressed one after another as a person presses them, through the X server to the
  // window that has the keyboard: xdotool's names ("ctrl+a", "Tab", "alt+Down", "space").
  static void Press(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) Display()->X({"key", key});
  }
  // The same keys, pressed when the road's step acts.
  static std::function<void()> Pressing(std::initializer_list<std::string> keys) {
    return [all = std::vector<std::string>(keys)] {
      for (const std::string& key : all) Display()->X({"key", key});
    };
  }
  // The road's last step: Enter on the program's quit question once it has the keyboard.
  static void ThenOkToQuit(Person& person) {
    person.ThenAnswer("quit question", [] { return OpenBox() != nullptr && ModalHasKeyboard(); },
                      Pressing({"Return"}));
  }
  // The window manager closes the form's window, as its close box does (for a child window of
  // the main window: the main window's).
  static void CloseByTheWindowManager(vb::Form& form) {
    QWidget* window = face::QtFace::Instance().FindView(form)->Outer()->window();
    const auto sent = lunor::testing::RunTool(
        {"python3", "-c", kCloseWindow, std::to_string(window->winId())});
    EXPECT_EQ(sent.exitCode, 0) << sent.output;
  }
  // Text typed key by key.
  static void Write(const std::string& text) { Display()->X({"type", "--delay", "10", text}); }
  // A person's click at `local` of the widget (its middle by default), through the X server.
  static void ClickOn(QWidget* widget, QPoint local = QPoint(-1, -1)) {
    ASSERT_NE(widget, nullptr);
    if (local == QPoint(-1, -1)) local = widget->rect().center();
    const QPoint at = widget->mapToGlobal(local);
    Display()->X({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
  }

  // A person's double click at `local` of the widget, through the X server.
  static void DoubleClickOn(QWidget* widget, QPoint local) {
    ASSERT_NE(widget, nullptr);
    const QPoint at = widget->mapToGlobal(local);
    Display()->X({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click",
                  "--repeat", "2", "--delay", "80", "1"});
  }

  // A road step that clicks into the widget `target` gives (at the point `local` gives, its
  // middle by default) until `done` holds, then acts: a click that the window manager's placing
  // of a window just shown made miss is made again, as a person does.
  static void ThenClicking(Person& person, const std::string& what,
                           std::function<QWidget*()> target, std::function<bool()> done,
                           std::function<void()> act, std::function<QPoint()> local = nullptr) {
    auto polls = std::make_shared<int>(0);
    person.Then(what, [target, done, polls, local] {
      if (done()) return true;
      QWidget* widget = target();
      if (widget && widget->isVisible() && (*polls)++ % 50 == 0) {
        ClickOn(widget, local ? local() : QPoint(-1, -1));
      }
      return false;
    }, std::move(act));
  }

  // Whether the window manager has given the keyboard to `widget`'s window (keys the X server
  // sends go there), as the toolkit learns a moment later.
  static bool ManagerGaveKeyboard(QWidget* widget) {
    return widget && widget->isVisible() && Display()->ActiveWindow() == widget->window()->winId();
  }

  // Whether `form` has the keyboard as a person sees it: the toolkit's focus is in its window
  // and the window manager has given that window the keyboard. The toolkit moves its focus to
  // the window a closing dialog hands back to a moment before the manager does; a key sent in
  // between goes to no window of the program.
  static bool HasKeyboard(vb::Form& form) {
    return RoadTest::HasKeyboard(form) &&
           ManagerGaveKeyboard(face::QtFace::Instance().FindView(form)->Outer());
  }
  // The same for the window that waits for an answer (a message, input or file box).
  static bool ModalHasKeyboard() {
    return RoadTest::ModalHasKeyboard() && ManagerGaveKeyboard(QApplication::activeModalWidget());
  }

  // The window of the toolkit that has the keyboard, and the widget in it that has it.
  static QWidget* KeyboardWindow() { return QApplication::activeWindow(); }
  static QWidget* KeyboardWidget() { return QApplication::focusWidget(); }

  // Whether the widget with the keyboard is `widget` or one of its parts.
  static bool KeyboardIn(QWidget* widget) {
    QWidget* focus = KeyboardWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
  }

  // Whether `window` lies in front of every other window of the program on screen, as the
  // window manager stacks them.
  static bool InFront(QWidget* window) {
    if (!window || !window->isVisible()) return false;
    const std::vector<unsigned long> stack = Display()->Stacking();
    for (auto at = stack.rbegin(); at != stack.rend(); ++at) {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->internalWinId() == *at) return top == window->window();
      }
    }
    return false;
  }

protected:
  void SetUp() override {
    if (const std::string tool = lunor::testing::XServer::Missing(); !tool.empty()) {
      GTEST_SKIP() << tool << " is not installed";
    }
    ASSERT_NE(Display(), nullptr) << "no X display";
    RoadTest::SetUp();
  }
  void TearDown() override {
    if (IsSkipped()) return;
    RoadTest::TearDown();
  }

private:
  // The display, with the toolkit started on it, once for the test process; the server and
  // its window manager stop when the process ends.
  static lunor::testing::XServer* Display() {
    static const std::unique_ptr<lunor::testing::XServer> server = [] {
      auto made = std::make_unique<lunor::testing::XServer>();
      if (!made->Up()) return std::unique_ptr<lunor::testing::XServer>();
      setenv("DISPLAY", made->Display().c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      static int argc = 1;
      static char name[] = "test_qt_x";
      static char* argv[] = {name, nullptr};
      // Kept to the end, as the face's forms may outlive the tests.
      static QApplication* app = new QApplication(argc, argv);
      (void)app;
      return made;
    }();
    return server.get();
  }
};

}  // namespace qttest
