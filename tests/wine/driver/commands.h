#pragma once

#include <memory>

#include "accessible_facts.h"
#include "command_line.h"
#include "other_window.h"
#include "target_process.h"

namespace driver {

// What lives from one command to the next: the program under test, the other window and
// an accessible object held across commands.
struct Session {
  TargetProcess target;
  std::unique_ptr<OtherWindow> other_window;
  AccessiblePtr held_accessible;
};

// The control named by words[index], a hexadecimal id such as 16010002; nullptr when
// there is none.
HWND control_of(const Session& session, const std::vector<std::string>& words,
                std::size_t index = 0);

// Carries out one command and prints its answer as one JSON line. Returns false for
// "stop", after which the driver ends.
bool run_command(Session& session, const Command& command);

}  // namespace driver
