// The version record that the executable carries on Windows and the package note on
// Linux: every field as the program states it, and the numbers agreeing with the strings.
#include "core/app/version_record.h"

#include <gtest/gtest.h>

#include <string>

namespace shiftpad {
namespace {

std::string dotted(const std::array<std::uint16_t, 4>& numbers) {
  return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
         std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
}

TEST(VersionRecord, HoldsEveryFieldOfTheProgramsRecord) {
  const VersionRecord& record = kVersionRecord;
  EXPECT_EQ(dotted(record.file_version), "1.0.0.0");
  EXPECT_EQ(dotted(record.product_version), "1.0.0.0");
  EXPECT_EQ(record.file_os, 0x4U);    // 32-bit Windows
  EXPECT_EQ(record.file_type, 0x1U);  // an application
  EXPECT_EQ(record.string_block, "080404B0");
  EXPECT_EQ(record.translation_language, 0x0804);
  EXPECT_EQ(record.translation_code_page, 0x04B0);
  struct Field {
    std::string_view key;
    std::string_view value;
  };
  for (const Field& field :
       {Field{"FileVersion", "1.0.0.0"}, Field{"ProductVersion", "1.0.0.0"},
        Field{"FileDescription", "By:Voskar"}, Field{"ProductName", "By:Voskar"},
        Field{"CompanyName", "By:Voskar"}, Field{"Comments", "By:Voskar"},
        Field{"LegalCopyright", "https://www.quorrin.example/"}}) {
    EXPECT_EQ(record.string(field.key), field.value) << field.key;
  }
}

TEST(VersionRecord, VersionStringsSayTheVersionNumbers) {
  EXPECT_EQ(kVersionRecord.string("FileVersion"), dotted(kVersionRecord.file_version));
  EXPECT_EQ(kVersionRecord.string("ProductVersion"), dotted(kVersionRecord.product_version));
}

}  // namespace
}  // namespace shiftpad
