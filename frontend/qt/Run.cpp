#include "frontend/qt/Run.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "frontend/qt/Convert.h"
#include "frontend/qt/QtFace.h"
#include "frontend/qt/QtHost.h"

namespace face {
namespace {

QtMessageHandler g_previousHandler = nullptr;

// Qt ends the process when no window system can be reached: say what is needed instead of
// leaving a toolkit's abort behind.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QStringLiteral("platform plugin"))) {
    std::fprintf(stderr,
                 "LUNOR_Spice: the window needs a display, and none could be opened.\n"
                 "Set DISPLAY (or WAYLAND_DISPLAY), or run a command-line request such as\n"
                 "  LUNOR_Spice /T C0805C104K5RAC,85,2.5,500\n"
                 "which needs no display (LUNOR_Spice --help lists them).\n");
    std::_Exit(1);
  }
  if (g_previousHandler) g_previousHandler(type, context, message);
}

}  // namespace

int RunWindowed(int& argc, char** argv, const std::function<void()>& startUp,
                const RunOptions& options) {
  g_previousHandler = qInstallMessageHandler(MessageHandler);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // only the program's End ends it
  QtHost host;
  vb::SetHost(&host);
  QtFace& face = QtFace::Instance();
  face.Install();
  if (!options.screenshotDir.empty()) {
    // Set before the start-up runs, so that it also fires inside a modal form of the start-up.
    QTimer::singleShot(options.screenshotDelayMs, &app, [&face, &options] {
      const QString folder = ToQt(options.screenshotDir);
      for (const QString& file : face.WriteScreenshots(folder)) {
        std::printf("%s\n", file.toLocal8Bit().constData());
      }
      face.EndProgram();
    });
  }
  face.Deliver(startUp);
  const int code = face.Exec();
  face.Uninstall();
  vb::SetHost(nullptr);
  return code;
}

}  // namespace face

extern "C" int lunor_face_RunWindowed(int& argc, char** argv,
                                      const std::function<void()>& startUp,
                                      const face::RunOptions& options) {
  return face::RunWindowed(argc, argv, startUp, options);
}
