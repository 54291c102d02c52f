#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/app/main_form.h"

namespace shiftpad {

// The executable's version record, in the shape of a Windows VERSIONINFO resource. The
// Windows resource script, the Linux package note and the Qt application's version are
// all generated from this one constant.
struct VersionString {
  std::string_view key;
  std::string_view value;
};

struct VersionRecord {
  std::array<std::uint16_t, 4> file_version;
  std::array<std::uint16_t, 4> product_version;
  std::uint32_t file_os;    // VOS__WINDOWS32
  std::uint32_t file_type;  // VFT_APP
  // The one string block: language 0804 (Chinese, simplified), code page 04B0 (Unicode).
  std::string_view string_block;
  std::array<VersionString, 7> strings;
  std::uint16_t translation_language;
  std::uint16_t translation_code_page;

  constexpr std::string_view string(std::string_view key) const {
    for (const VersionString& entry : strings) {
      if (entry.key == key) {
        return entry.value;
      }
    }
    return {};
  }
};

inline constexpr VersionRecord kVersionRecord{
    .file_version = {1, 0, 0, 0},
    .product_version = {1, 0, 0, 0},
    .file_os = 0x00000004,
    .file_type = 0x00000001,
    .string_block = "080404B0",
    .strings = {{
        {"FileVersion", "1.0.0.0"},
        {"ProductVersion", "1.0.0.0"},
        {"FileDescription", "By:Voskar"},
        {"ProductName", "By:Voskar"},
        {"CompanyName", "By:Voskar"},
        {"Comments", "By:Voskar"},
        {"LegalCopyright", kForumAddress},
    }},
    .translation_language = 0x0804,
    .translation_code_page = 0x04B0,
};

}  // namespace shiftpad
