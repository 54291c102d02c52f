/*
 * ByteText owns one NUL-terminated block from the text allocator and moves but does not share it.
 * The free functions build new blocks from existing texts, read them through bytes(), and number
 * positions from 1.
 */
#include "core/text/byte_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "core/text/text_allocator.h"

namespace shiftpad {

ByteText::ByteText(ByteText&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), length_(std::exchange(other.length_, 0)) {}

// Without the self-check a self-move would release the block and then take back the pointer it had
// just freed.
ByteText& ByteText::operator=(ByteText&& other) noexcept {
  if (this != &other) {
    release();
    block_ = std::exchange(other.block_, nullptr);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

ByteText::~ByteText() { release(); }

ByteText ByteText::copy_of(std::string_view bytes) {
  // find returns npos when there is no NUL, so min keeps the whole size; for "ab\0c" the length is
  // 2 and only "ab" is copied.
  const std::size_t length = std::min(bytes.size(), bytes.find('\0'));
  char* block = allocate_text_block(length + 1);
  // std::copy rather than memcpy: the null handle's bytes have no data pointer.
  std::copy_n(bytes.data(), length, block);
  block[length] = '\0';
  return {block, length};
}

ByteText ByteText::adopt(char* block) noexcept {
  // The length comes from strlen, so it ends at the first NUL, and a null block gives length 0.
  return {block, block == nullptr ? 0 : std::strlen(block)};
}

ByteText ByteText::adopt(char* block, std::size_t length) noexcept { return {block, length}; }

std::string_view ByteText::bytes() const noexcept {
  return block_ == nullptr ? std::string_view() : std::string_view(block_, length_);
}

// release_text_block ignores nullptr, so releasing an empty or moved-from text does nothing.
void ByteText::release() noexcept {
  release_text_block(std::exchange(block_, nullptr));
  length_ = 0;
}

std::int32_t byte_length(const ByteText& text) noexcept {
  // The cast fits for blocks from allocate_text_block, which refuses any text of more than
  // INT32_MAX bytes.
  return static_cast<std::int32_t>(text.bytes().size());
}

std::int32_t code_at(const ByteText& text, std::int32_t position) noexcept {
  const std::string_view bytes = text.bytes();
  // Positions run from 1 to the length, and anything outside gives 0: for "AB", position 1 gives
  // 65 and positions 0 and 3 give 0.
  if (position < 1 || static_cast<std::size_t>(position) > bytes.size()) {
    return 0;
  }
  // The byte is read as signed, so a byte of 0xE9 gives -23 rather than 233.
  return static_cast<std::int8_t>(bytes[static_cast<std::size_t>(position) - 1]);
}

ByteText text_of_byte(std::uint8_t byte) {
  // A zero byte gives an empty text rather than a block whose first byte is its terminator.
  if (byte == 0) {
    return {};
  }
  char* block = allocate_text_block(2);
  block[0] = static_cast<char>(byte);
  block[1] = '\0';
  return ByteText::adopt(block, 1);
}

// Each text is shorter than kLargestTextBlock, so two joined with their NUL need at most
// 2^32 - 1 bytes: the sum cannot wrap even where size_t has 32 bits (wasm32), and the
// allocator refuses it whole.
static_assert(static_cast<std::uint64_t>(kLargestTextBlock - 1) * 2 + 1 <=
              std::numeric_limits<std::size_t>::max());

ByteText join_texts(const ByteText& first, const ByteText& second) {
  const std::string_view head = first.bytes();
  const std::string_view tail = second.bytes();
  // One block holds both texts and the NUL, so the result is a single allocation whatever the
  // sizes.
  char* block = allocate_text_block(head.size() + tail.size() + 1);
  char* end = std::copy(head.begin(), head.end(), block);
  end = std::copy(tail.begin(), tail.end(), end);
  *end = '\0';
  return ByteText::adopt(block, head.size() + tail.size());
}

}  // namespace shiftpad
