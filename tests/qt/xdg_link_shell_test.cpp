/*
 * Tests XdgLinkShell, which opens a link with the desktop entry registered for its scheme. Each
 * init makes a temporary home, points the XDG variables into it, names the current desktops
 * "Test:Other", and writes a script that records its arguments. Entries written by add_app run
 * that script, so a test checks what was started by polling recorder.out. The tests cover the
 * default lists in mimeapps.list, desktop-specific lists, entries in subfolders, mimeinfo.cache
 * and the failure cases.
 */
#include "platform/qt/xdg_link_shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

namespace shiftpad {

// A home of its own: the XDG directories point into a temporary folder that holds a
// recording browser, so no test can reach a real one.
class XdgLinkShellTest : public QObject {
  Q_OBJECT

 private:
  QString path(const QString& relative) const { return home_->filePath(relative); }

  // A failing QVERIFY here fails the test but returns only from this helper.
  void write(const QString& relative, const QByteArray& content) const {
    const QString file = path(relative);
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
  }

  // Each entry also has a desktop action with its own Exec of /bin/false, so the main Exec line
  // must be the one used.
  void add_app(const QString& relative, const QByteArray& exec) const {
    write(QStringLiteral("share/applications/") + relative,
          "[Desktop Entry]\nType=Application\nName=Recorder\nName[de]=Rekorder\nExec=" + exec +
              "\n[Desktop Action other]\nExec=/bin/false\n");
  }

  // The arguments the recorder was started with, one per line.
  QByteArray recorded() const {
    // Empty until the script has written, so QTRY_COMPARE keeps polling until then.
    QFile in(path(QStringLiteral("recorder.out")));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  QByteArray recorder() const { return path(QStringLiteral("recorder")).toUtf8(); }

  std::unique_ptr<QTemporaryDir> home_;

  // NOLINTNEXTLINE(readability-redundant-access-specifiers): moc needs its own section
 private Q_SLOTS:
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", path(QStringLiteral("etc")).toUtf8());
    qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
    qputenv("XDG_DATA_DIRS", path(QStringLiteral("share")).toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
    // The script writes one argument per line to a .tmp file and then renames it, so recorded()
    // never reads a half-written file.
    write(QStringLiteral("recorder"),
          "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0\".tmp\nmv \"$0\".tmp \"$0\".out\n");
    QVERIFY(QFile::setPermissions(path(QStringLiteral("recorder")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  void cleanup() { home_.reset(); }

  void opens_with_the_default_handler_of_the_scheme() {
    add_app(QStringLiteral("rec.desktop"), recorder() + " --new-tab %u");
    // Added Associations names other.desktop, but the default list decides; missing.desktop has no
    // file, so rec.desktop is used, and %u passes the URL as one argument with its space kept.
    write(QStringLiteral("config/mimeapps.list"),
          "[Added Associations]\nx-scheme-handler/https=other.desktop\n"
          "[Default Applications]\nx-scheme-handler/https=missing.desktop;rec.desktop;\n");
    XdgLinkShell shell;
    QVERIFY(shell.shell_open("https://www.quorrin.example/a b"));
    QTRY_COMPARE(recorded(), QByteArray("--new-tab\nhttps://www.quorrin.example/a b\n"));
  }

  void looks_in_desktop_lists_subfolders_and_the_cache() {
    add_app(QStringLiteral("vendor/browser.desktop"), recorder() + " %U");
    add_app(QStringLiteral("wrong.desktop"), "/bin/false %u");
    // Named after "Test", the first entry of XDG_CURRENT_DESKTOP, this list must win over
    // mimeapps.list; vendor-browser.desktop is the ID of vendor/browser.desktop.
    write(QStringLiteral("config/test-mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/http=vendor-browser.desktop\n");
    write(QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/http=wrong.desktop\n");
    write(QStringLiteral("share/applications/mimeinfo.cache"),
          "[MIME Cache]\ntext/html=vendor-browser.desktop;wrong.desktop;\n");
    XdgLinkShell shell;
    QCOMPARE(shell.registered_browser_command(),
             std::optional<std::string>(recorder().toStdString() + " %U"));
    // An upper-case scheme still finds the http handler.
    QVERIFY(shell.shell_open("HTTP://host/"));
    QTRY_COMPARE(recorded(), QByteArray("HTTP://host/\n"));
  }

  void reports_failure_when_nothing_can_be_started() {
    XdgLinkShell shell;
    // With no entries at all both calls fail, and a link with no scheme has nothing to look up.
    QVERIFY(!shell.shell_open("https://host/"));        // no handler at all
    QVERIFY(!shell.shell_open("www.quorrin.example"));  // no scheme to look up
    QCOMPARE(shell.registered_browser_command(), std::nullopt);

    // The entry exists but its program does not, so opening must still report failure.
    add_app(QStringLiteral("gone.desktop"),
            path(QStringLiteral("no-such-program")).toUtf8() + " %u");
    write(QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\nx-scheme-handler/https=gone.desktop\n");
    QVERIFY(!shell.shell_open("https://host/"));
    QVERIFY(!shell.start_detached({}));
  }
};

}  // namespace shiftpad

QTEST_GUILESS_MAIN(shiftpad::XdgLinkShellTest)
#include "xdg_link_shell_test.moc"
