#include "platform/qt/run_qt_program.h"

#include <QApplication>
#include <cstdlib>
#include <string_view>

#include "core/app/run_application.h"
#include "core/app/version_record.h"
#include "core/rules/display_backend.h"
#include "platform/qt/qt_platform_layer.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/xdg_link_shell.h"

namespace shiftpad {
namespace {

std::string_view environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool x11_preferred() {
  return choose_display_backend({environment_value("QT_QPA_PLATFORM"),
                                 environment_value("DISPLAY")}) == DisplayBackend::X11;
}

}  // namespace

int run_qt_program(int argc, char** argv) {
  return run_qt_program(argc, argv,
                        [](PlatformLayer& platform) { return run_application(platform); });
}

int run_qt_program(int argc, char** argv, const std::function<int(PlatformLayer&)>& run) {
  // Qt reads the backend when it makes the application object; the choice is taken back
  // at once so that programs started from here (the browser) make their own.
  const bool force_x11 = x11_preferred();
  if (force_x11) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // QApplication keeps a reference to argc, which lives as long as this call.
  const QApplication application(argc, argv);
  if (force_x11) {
    qunsetenv("QT_QPA_PLATFORM");
  }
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
