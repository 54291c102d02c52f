#include "platform/qt/run_qt_program.h"

#include <QApplication>

#include "core/app/run_application.h"
#include "core/app/version_record.h"
#include "platform/qt/qt_platform_layer.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/xdg_link_shell.h"

namespace shiftpad {

int run_qt_program(int argc, char** argv) {
  return run_qt_program(argc, argv,
                        [](PlatformLayer& platform) { return run_application(platform); });
}

int run_qt_program(int argc, char** argv, const std::function<int(PlatformLayer&)>& run) {
  // QApplication keeps a reference to argc, which lives as long as this call.
  const QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("shiftpad"));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersionRecord.string("FileVersion")));
  // Lets the desktop match the window to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.quorrin.Shiftpad"));
  QTranslator qt_translations;
  install_qt_translations(qt_translations);
  XdgLinkShell link_shell;
  QtPlatformLayer platform(link_shell);
  const QuitSignals quit_signals(platform);
  return run(platform);
}

}  // namespace shiftpad
