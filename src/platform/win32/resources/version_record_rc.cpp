// Writes the VERSIONINFO resource statement of the core's version record, so that the
// record's numbers and strings stand in one place only. Built and run on the build
// machine; windres then reads its output as UTF-8.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/app/version_record.h"

namespace {

using shiftpad::kVersionRecord;

// A resource-script string literal: quotes are doubled and backslashes escaped.
std::string quoted(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    if (c == '"') {
      literal += "\"\"";
    } else if (c == '\\') {
      literal += "\\\\";
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

std::string numbers(const std::array<std::uint16_t, 4>& version) {
  return std::to_string(version[0]) + "," + std::to_string(version[1]) + "," +
         std::to_string(version[2]) + "," + std::to_string(version[3]);
}

std::string hex(std::uint32_t value) {
  std::ostringstream text;
  text << "0x" << std::uppercase << std::hex << value;
  return text.str();
}

void write_version_info(std::ostream& out) {
  out << "// Generated from kVersionRecord (core/app/version_record.h); do not edit.\n"
      << "VS_VERSION_INFO VERSIONINFO\n"
      << "FILEVERSION " << numbers(kVersionRecord.file_version) << "\n"
      << "PRODUCTVERSION " << numbers(kVersionRecord.product_version) << "\n"
      << "FILEFLAGSMASK 0x3F\n"
      << "FILEFLAGS 0x0\n"
      << "FILEOS " << hex(kVersionRecord.file_os) << "\n"
      << "FILETYPE " << hex(kVersionRecord.file_type) << "\n"
      << "FILESUBTYPE 0x0\n"
      << "BEGIN\n"
      << "  BLOCK \"StringFileInfo\"\n"
      << "  BEGIN\n"
      << "    BLOCK " << quoted(kVersionRecord.string_block) << "\n"
      << "    BEGIN\n";
  for (const shiftpad::VersionString& entry : kVersionRecord.strings) {
    out << "      VALUE " << quoted(entry.key) << ", " << quoted(entry.value) << "\n";
  }
  out << "    END\n"
      << "  END\n"
      << "  BLOCK \"VarFileInfo\"\n"
      << "  BEGIN\n"
      << "    VALUE \"Translation\", " << hex(kVersionRecord.translation_language) << ", "
      << hex(kVersionRecord.translation_code_page) << "\n"
      << "  END\n"
      << "END\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: version_record_rc OUTPUT.rc\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  write_version_info(out);
  out.close();
  return out ? 0 : 1;
}
