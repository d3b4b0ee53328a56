#include "frontend/qt/Run.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "frontend/qt/Convert.h"
#include "frontend/qt/QtFace.h"
#include "frontend/qt/QtHost.h"

namespace face {

void TakeScreenshotOption(std::vector<std::string>& args, RunOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--screenshot" || i + 1 >= args.size()) continue;
    options.screenshotDir = args[i + 1];
    std::size_t taken = 2;
    if (i + 2 < args.size() && !args[i + 2].empty() &&
        args[i + 2].find_first_not_of("0123456789") == std::string::npos) {
      options.screenshotDelayMs = std::stoi(args[i + 2]);
      taken = 3;
    }
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + taken));
    return;
  }
}

int RunWindowed(int& argc, char** argv, const std::function<void()>& startUp,
                const RunOptions& options) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // only the program's End ends it
  QtHost host;
  vb::SetHost(&host);
  QtFace& face = QtFace::Instance();
  face.Install();
  if (!options.screenshotDir.empty()) {
    // Set before the start-up runs, so that it also fires inside a modal form of the start-up.
    QTimer::singleShot(options.screenshotDelayMs, &app, [&face, &options] {
      const QString folder = QString::fromStdString(options.screenshotDir);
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
