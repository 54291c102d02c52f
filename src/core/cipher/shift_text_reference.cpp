#include "core/cipher/shift_text_reference.h"

#include <cstdint>
#include <utility>

namespace shiftpad {

ByteText shift_text_reference(const ByteText& input, ShiftDirection direction) {
  const auto sign = static_cast<std::int32_t>(direction);
  const std::int32_t length = byte_length(input);
  ByteText acc;
  // The position and the shifted value are counted in 64 bits: a text may be INT32_MAX
  // bytes long, and only the low 8 bits of the sum count.
  for (std::int64_t position = 1; position <= length; ++position) {
    const std::int64_t value = code_at(input, static_cast<std::int32_t>(position));
    const std::int64_t shifted = value + sign * position;
    ByteText piece = text_of_byte(low_byte(static_cast<std::int32_t>(shifted & 0xFF)));
    ByteText next = join_texts(acc, piece);
    release_text(piece);
    release_text(acc);
    acc = std::move(next);
  }
  if (acc.is_null()) {
    return {};
  }
  ByteText result = ByteText::copy_of(acc.bytes());
  release_text(acc);
  return result;
}

}  // namespace shiftpad
