// Completes arbitrary browser commands with arbitrary targets, both ways a platform
// writes them: a desktop entry's Exec line (an argument vector) and a Windows command
// line (one string). Input: the command, a NUL, the target; without a NUL the target is
// the program's own address. The target may hold quotes, blanks, % and shell syntax: it
// must reach the program verbatim, once, and never through a shell.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hyperlink/command_line_splice.h"
#include "core/hyperlink/desktop_exec.h"
#include "core/hyperlink/open_target.h"
#include "fuzz_support.h"

namespace shiftpad {
namespace {

using fuzz::check;
using Argv = std::vector<std::string>;

constexpr std::string_view kOwnAddress = "www.quorrin.example";

// Records what open_target asks of the desktop; the shell's own "open" always refuses, so
// the registered command is what gets started.
class RecordingShell final : public LinkShell {
 public:
  RecordingShell(CommandSyntax syntax, std::string_view command)
      : syntax_(syntax), command_(command) {}

  bool shell_open(const std::string& /*target*/) override { return false; }
  CommandSyntax command_syntax() const override { return syntax_; }
  std::optional<std::string> registered_browser_command() override { return command_; }
  bool start_command_line(const std::string& command_line) override {
    command_lines.push_back(command_line);
    return true;
  }
  bool start_detached(const std::vector<std::string>& argv) override {
    argvs.push_back(argv);
    return true;
  }

  std::vector<std::string> command_lines;
  std::vector<Argv> argvs;

 private:
  CommandSyntax syntax_;
  std::string command_;
};

bool open_with(RecordingShell& shell, std::string_view target) {
  const HyperlinkSettings settings{.web_address = target};
  return open_target(settings, shell);
}

// The program as the Exec line writes it: its first word, or its first quoted string with
// the backslash escapes undone. Only meaningful for an accepted line.
std::string written_program(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (line[start] != '"') {
    return std::string(line.substr(start, line.find(' ', start) - start));
  }
  std::string program;
  for (std::size_t i = start + 1; line[i] != '"'; ++i) {
    program += line[i] == '\\' ? line[++i] : line[i];
  }
  return program;
}

// A byte that the line does not hold, if there is one.
std::optional<char> byte_missing_from(std::string_view line) {
  std::vector<bool> present(256, false);
  for (const char c : line) {
    present[static_cast<unsigned char>(c)] = true;
  }
  for (unsigned byte = 1; byte < present.size(); ++byte) {
    if (!present[byte]) {
      return static_cast<char>(byte);
    }
  }
  return std::nullopt;
}

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Expanded with a one-byte marker that the line lacks, every marker in the arguments is
// the target's: there must be exactly one, and the real expansion must be this one
// skeleton with the target in the marker's place.
void check_target_stands_once(std::string_view line, std::string_view target, const Argv& argv,
                              char marker) {
  const auto skeleton = expand_desktop_exec(line, std::string_view(&marker, 1));
  check(skeleton.has_value() && skeleton->size() == argv.size());
  std::size_t markers = 0;
  std::size_t holder = 0;
  for (std::size_t i = 0; i < skeleton->size(); ++i) {
    const std::string& argument = (*skeleton)[i];
    const std::size_t at = argument.find(marker);
    if (at == std::string::npos) {
      check(argv[i] == argument);
      continue;
    }
    markers += 1 + (argument.find(marker, at + 1) != std::string::npos ? 1 : 0);
    holder = i;
    std::string with_target = argument;
    with_target.replace(at, 1, target);
    check(argv[i] == with_target);
  }
  check(markers == 1);
  check(holder > 0);  // never the program

  const bool whole = (*skeleton)[holder].size() == 1;
  if (!whole) {
    // Only %u and %f splice into a larger argument; %U and %F stand alone.
    check(holds(line, "%u") || holds(line, "%f"));
  }
  if (!holds(line, "%u") && !holds(line, "%U") && !holds(line, "%f") && !holds(line, "%F")) {
    // No code for the target: it is appended as the last argument of its own.
    check(whole && holder == argv.size() - 1);
  }
}

void check_exec_line(std::string_view line, std::string_view target) {
  const auto argv = expand_desktop_exec(line, target);
  // Whether the line is accepted depends on the line alone.
  check(argv.has_value() == expand_desktop_exec(line, "x").has_value());

  RecordingShell shell(CommandSyntax::DesktopEntryExec, line);
  const bool opened = open_with(shell, target);
  // An argument vector is started directly, never as a command line for a shell.
  check(shell.command_lines.empty());
  check(opened == (argv.has_value() && !target.empty()));
  if (!argv) {
    check(shell.argvs.empty());
    return;
  }
  if (!target.empty()) {
    check(shell.argvs.size() == 1 && shell.argvs.front() == *argv);
  }
  check(argv->size() >= 2);
  const std::string& program = argv->front();
  check(!program.empty() && program.find_first_of("=%") == std::string::npos);
  check(program == written_program(line));
  if (const auto marker = byte_missing_from(line)) {
    check_target_stands_once(line, target, *argv, *marker);
  }
}

void check_command_line(std::string_view command_line, std::string_view target) {
  const std::string spliced = splice_command_line(command_line, target);
  const std::string tail = " " + std::string(target);
  check(spliced.size() >= tail.size());
  check(spliced.ends_with(tail));
  // What stays of the registered line is all of it up to the first quoted placeholder,
  // else the first bare one, else all of it.
  const std::size_t quoted = command_line.find("\"%1\"");
  const std::size_t cut = quoted != std::string_view::npos ? quoted : command_line.find("%1");
  check(std::string_view(spliced).substr(0, spliced.size() - tail.size()) ==
        command_line.substr(0, cut));

  RecordingShell shell(CommandSyntax::WindowsCommandLine, command_line);
  check(open_with(shell, target) == !target.empty());
  check(shell.argvs.empty());
  check(shell.command_lines ==
        (target.empty() ? std::vector<std::string>{} : std::vector<std::string>{spliced}));
}

}  // namespace
}  // namespace shiftpad

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = shiftpad::fuzz::bytes_of(data, size);
  const std::size_t nul = input.rfind('\0');
  const std::string_view command = input.substr(0, nul);
  const std::string_view target =
      nul == std::string_view::npos ? shiftpad::kOwnAddress : input.substr(nul + 1);
  shiftpad::check_exec_line(command, target);
  shiftpad::check_command_line(command, target);
  return 0;
}
