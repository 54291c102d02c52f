#include "platform/qt/quit_signals.h"

#include <QCoreApplication>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "platform/null/null_platform.h"

namespace shiftpad {

// The quit signals on their own: the handler, the socket and the event loop's side.
class QuitSignalsTest : public QObject {
  Q_OBJECT

  // NOLINTNEXTLINE(readability-redundant-access-specifiers): moc needs its own section
 private Q_SLOTS:
  void a_signal_posts_a_quit_with_128_plus_its_number() {
    NullPlatform platform;
    const QuitSignals quit_signals(platform);
    QVERIFY(std::raise(SIGHUP) == 0);
    QTRY_COMPARE(platform.calls(), std::vector<std::string>{"post_quit 129"});
  }

  // The handler runs between any two steps of the code it interrupts, which may be about
  // to read errno. Signals that come faster than the loop reads them fill the socket, and
  // the handler's write then fails.
  void the_handler_leaves_errno_as_it_found_it() {
    NullPlatform platform;
    const QuitSignals quit_signals(platform);
    constexpr int kMoreThanTheSocketHolds = 2000;  // a few hundred on Linux
    for (int signal = 0; signal < kMoreThanTheSocketHolds; ++signal) {
      errno = EDOM;
      std::raise(SIGTERM);
      QCOMPARE(errno, EDOM);
    }
  }
};

}  // namespace shiftpad

int main(int argc, char* argv[]) {
  const QCoreApplication application(argc, argv);
  shiftpad::QuitSignalsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "quit_signals_test.moc"
