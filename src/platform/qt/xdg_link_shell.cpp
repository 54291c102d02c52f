/*
 * Opens an address with the desktop's default handler. scheme_handler_mime_type turns the target
 * into a MIME type. default_exec_line_for resolves that type through the mimeapps lists and MIME
 * caches of the XDG config and data dirs to an installed desktop file and reads its Exec line. The
 * Exec line is expanded with the target into an argument vector, which start_detached runs through
 * QProcess. Any failed lookup or unreadable file ends as false or nullopt rather than an error,
 * and every call reads the files again.
 */
#include "platform/qt/xdg_link_shell.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "core/desktop/desktop_entry.h"
#include "core/desktop/mime_associations.h"
#include "core/hyperlink/desktop_exec.h"

namespace shiftpad {
namespace {

// The list order of QStandardPaths is kept, because find_desktop_file lets earlier dirs win.
std::vector<std::string> standard_dirs(QStandardPaths::StandardLocation location) {
  std::vector<std::string> dirs;
  for (const QString& dir : QStandardPaths::standardLocations(location)) {
    dirs.push_back(dir.toStdString());
  }
  return dirs;
}

// A file that cannot be read says nothing, as an empty one does.
std::string read_text(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // A file that cannot be opened reads as empty text.
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// One text per path, in the same order as the paths.
std::vector<std::string> read_texts(const std::vector<std::string>& paths) {
  std::vector<std::string> texts;
  texts.reserve(paths.size());
  for (const std::string& path : paths) {
    texts.push_back(read_text(path));
  }
  return texts;
}

// The desktop entry file of a desktop file id: the first data dir whose "applications"
// folder holds one of the id's candidates wins.
std::optional<std::string> find_desktop_file(std::string_view desktop_id,
                                             const std::vector<std::string>& data_dirs) {
  for (const std::string& dir : data_dirs) {
    const QString applications = QString::fromStdString(dir) + QStringLiteral("/applications/");
    // Lets desktop_file_candidates test subfolders of this dir's applications folder.
    const auto is_folder = [&](std::string_view relative) {
      return QFileInfo(applications + QString::fromStdString(std::string(relative))).isDir();
    };
    for (const std::string& candidate : desktop_file_candidates(desktop_id, is_folder)) {
      const QString path = applications + QString::fromStdString(candidate);
      // A missing path or a folder fails isFile, so the next candidate or the next dir is tried.
      if (QFileInfo(path).isFile()) {
        return path.toStdString();
      }
    }
  }
  return std::nullopt;
}

// The Exec line of the default application for a MIME type.
std::optional<std::string> default_exec_line_for(std::string_view mime_type) {
  const std::vector<std::string> data_dirs = standard_dirs(QStandardPaths::GenericDataLocation);
  const std::vector<std::string> lists =
      mimeapps_list_paths(standard_dirs(QStandardPaths::GenericConfigLocation), data_dirs,
                          qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString());
  // default_application_for is given this check, which looks the id up in the data dirs'
  // applications folders.
  const auto is_installed = [&](std::string_view id) {
    return find_desktop_file(id, data_dirs).has_value();
  };
  const auto id = default_application_for(mime_type, read_texts(lists),
                                          read_texts(mime_cache_paths(data_dirs)), is_installed);
  // The chosen id's file is searched for again so that its Exec line can be read.
  const auto file = id ? find_desktop_file(*id, data_dirs) : std::nullopt;
  if (!file) {
    return std::nullopt;
  }
  return desktop_entry_exec_line(read_text(*file));
}

}  // namespace

bool XdgLinkShell::shell_open(const std::string& target) {
  const auto mime_type = scheme_handler_mime_type(target);
  const auto exec_line = mime_type ? default_exec_line_for(*mime_type) : std::nullopt;
  if (!exec_line) {
    return false;
  }
  // Yields no argument vector when the Exec line cannot be expanded, and then nothing starts.
  const auto argv = expand_desktop_exec(*exec_line, target);
  return argv && start_detached(*argv);
}

std::optional<std::string> XdgLinkShell::registered_browser_command() {
  return default_exec_line_for(kWebPageMimeType);
}

bool XdgLinkShell::start_command_line(const std::string& /*command_line*/) {
  // Desktop entries are started as argument vectors; there is no command-line string here.
  return false;
}

bool XdgLinkShell::start_detached(const std::vector<std::string>& argv) {
  // An empty vector or an empty program name starts nothing.
  if (argv.empty() || argv.front().empty()) {
    return false;
  }
  QStringList arguments;
  // Every element after the program is passed as one argument, unsplit and unquoted, so no shell
  // parses it.
  for (auto it = argv.begin() + 1; it != argv.end(); ++it) {
    arguments.append(QString::fromStdString(*it));
  }
  // Returns whether the process started; its exit is never waited for.
  return QProcess::startDetached(QString::fromStdString(argv.front()), arguments);
}

}  // namespace shiftpad
