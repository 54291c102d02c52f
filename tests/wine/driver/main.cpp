// Drives the Windows program from outside, as another Win32 program on the same desktop:
// it starts the program, sends it real keys and clicks, and reads back its windows, focus,
// cursor and exit code. The test writes one command a line on standard input and reads
// one JSON line for each on standard output (see commands.cpp).
#include <iostream>
#include <string>

#include "commands.h"

int main() {
  driver::Session session;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!driver::run_command(session, driver::split_command(line))) {
      break;
    }
  }
  return 0;
}
