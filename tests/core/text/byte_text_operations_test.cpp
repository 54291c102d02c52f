/*
 * Checks the byte-text helpers. code_at reads 1-based positions as signed bytes and gives 0
 * anywhere outside the text. low_byte reduces any 32-bit value to 0..255. text_of_byte gives a
 * null text for byte 0 without allocating. join_texts always returns a non-null text whose block
 * is both lengths plus one. Each test installs a CountingAllocator to watch requests only while it
 * lives. The death test checks that an oversized block request ends the process with
 * kExitStatusOfMinusOne and a message naming 2 GiB.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/text/byte_text.h"
#include "exit_status.h"
#include "text/counting_allocator.h"

namespace shiftpad {
namespace {

using testing::CountingAllocator;

TEST(ByteTextOperations, CodeAtReadsSignedBytesAndZeroOutsideTheText) {
  const ByteText text = ByteText::copy_of("\x41\xFF\x80");
  struct Case {
    std::int32_t position;
    std::int32_t code;
  };
  // Positions 0, negative, one past the end (4 for three bytes) and both int32 extremes all give
  // 0. Bytes 0xFF and 0x80 come back sign-extended as -1 and -128.
  for (const Case c : {Case{1, 0x41}, Case{2, -1}, Case{3, -128}, Case{0, 0}, Case{-1, 0},
                       Case{4, 0}, Case{std::numeric_limits<std::int32_t>::min(), 0},
                       Case{std::numeric_limits<std::int32_t>::max(), 0}}) {
    EXPECT_EQ(code_at(text, c.position), c.code) << "position " << c.position;
  }
  // A default-constructed text has no bytes, so even position 1 lies outside it.
  EXPECT_EQ(code_at(ByteText(), 1), 0);
}

TEST(ByteTextOperations, LowByteIsTheValueModulo256) {
  EXPECT_EQ(low_byte(0x141), 0x41);
  EXPECT_EQ(low_byte(256), 0);
  // The result is never negative: -1 becomes 0xFF, and -127 = -256 + 129 gives 0x81.
  EXPECT_EQ(low_byte(-1), 0xFF);
  EXPECT_EQ(low_byte(-128 + 1), 0x81);
  // INT32_MIN is a multiple of 256, so its low byte is 0.
  EXPECT_EQ(low_byte(std::numeric_limits<std::int32_t>::min()), 0);
}

TEST(ByteTextOperations, TextOfByteZeroIsNullAndAllocatesNothing) {
  const CountingAllocator allocator;
  EXPECT_TRUE(text_of_byte(0).is_null());
  EXPECT_EQ(allocator.allocations(), 0U);

  const ByteText text = text_of_byte(0xFF);
  EXPECT_EQ(text.bytes(), "\xFF");
  // One byte asks for a block of 2, the same length-plus-one rule that join_texts keeps.
  EXPECT_EQ(allocator.last_size(), 2U);
}

TEST(ByteTextOperations, JoinAlwaysAllocatesExactlyBothLengthsPlusOne) {
  const ByteText abc = ByteText::copy_of("abc");
  const ByteText zero_length = ByteText::copy_of("");
  const ByteText null_text;
  struct Case {
    const ByteText& first;
    const ByteText& second;
    std::string_view joined;
  };
  const CountingAllocator allocator;
  for (const Case& c :
       {Case{null_text, null_text, ""}, Case{zero_length, null_text, ""},
        Case{abc, null_text, "abc"}, Case{null_text, abc, "abc"}, Case{abc, abc, "abcabc"}}) {
    const ByteText joined = join_texts(c.first, c.second);
    EXPECT_FALSE(joined.is_null());
    EXPECT_EQ(joined.bytes(), c.joined);
    // For example, abc joined with abc asks for 7 bytes, and null joined with null still asks for
    // 1 and yields a non-null empty text.
    EXPECT_EQ(allocator.last_size(), c.joined.size() + 1);
  }
  // Joining leaves its inputs as they were.
  EXPECT_EQ(abc.bytes(), "abc");
}

}  // namespace
}  // namespace shiftpad

namespace shiftpad {
namespace {

// No death tests in WebAssembly (no child process): tests/core/fatal_path runs this there.
#if GTEST_HAS_DEATH_TEST
// Lengths are 32-bit: a text of 2 GiB or more is refused on the fatal path before any
// length could wrap, and without asking the allocator for the block.
TEST(ByteTextOperationsDeathTest, ATextOf2GiBOrMoreIsRefused) {
  // The threadsafe style re-runs the test binary in the child rather than forking the current
  // process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const testing::CountingAllocator allocator;
        (void)allocate_text_block(kLargestTextBlock + 1);
      },
      ::testing::ExitedWithCode(kExitStatusOfMinusOne), "2 GiB");
}
#endif  // GTEST_HAS_DEATH_TEST

}  // namespace
}  // namespace shiftpad
