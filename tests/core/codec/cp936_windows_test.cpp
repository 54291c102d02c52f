// The codec against Windows's own code page 936 (MultiByteToWideChar, WideCharToMultiByte),
// pair by pair and code point by code point. Built for Windows only; runs under Wine too.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "core/codec/cp936_codec.h"

namespace shiftpad {
namespace {

constexpr UINT kCodePage = 936;

bool is_trail(unsigned byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// The characters Windows reads from the bytes, or nothing if it finds an invalid sequence.
std::u16string windows_decode(const std::string& bytes) {
  std::array<wchar_t, 8> text{};
  const int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                         static_cast<int>(bytes.size()), text.data(),
                                         static_cast<int>(text.size()));
  return {text.begin(), text.begin() + (length > 0 ? length : 0)};
}

// The bytes Windows writes for one UTF-16 unit, or nothing if it has to use its default
// character ("?") for it. No best fit: only exact mappings count.
std::string windows_encode(char16_t unit) {
  const auto wide = static_cast<wchar_t>(unit);
  std::array<char, 8> bytes{};
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, &used_default);
  return length > 0 && used_default == FALSE ? std::string(bytes.begin(), bytes.begin() + length)
                                             : "";
}

TEST(Cp936AgainstWindows, CodePage936IsInstalled) { ASSERT_TRUE(IsValidCodePage(kCodePage)); }

// Every pair Windows reads as a character decodes, and encodes back, as on Windows; every
// other pair of a lead byte is no character for either.
TEST(Cp936AgainstWindows, EveryPairOfALeadByte) {
  int characters = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string windows = windows_decode(pair);
      ASSERT_EQ(windows.size() == 1, is_trail(trail)) << std::hex << lead << " " << trail;
      if (windows.size() != 1) {
        ASSERT_EQ(decode_cp936(pair).size(), 2U) << std::hex << lead << " " << trail;
        continue;
      }
      ++characters;
      ASSERT_EQ(decode_cp936(pair), windows) << std::hex << lead << " " << trail;
      ASSERT_EQ(windows_encode(windows[0]), pair) << std::hex << lead << " " << trail;
      ASSERT_EQ(encode_cp936(windows), pair) << std::hex << lead << " " << trail;
    }
  }
  EXPECT_EQ(characters, 23940);
}

// The single bytes that are characters both ways: printable ASCII and 0x80, the euro sign.
TEST(Cp936AgainstWindows, PrintableSingleBytes) {
  for (unsigned byte = 0x20; byte <= 0x80; ++byte) {
    if (byte == 0x7F) {
      continue;  // a control byte, shown as its Control Picture
    }
    const std::string single(1, static_cast<char>(byte));
    EXPECT_EQ(decode_cp936(single), windows_decode(single)) << std::hex << byte;
  }
}

// Every UTF-16 unit Windows encodes exactly encodes to the same bytes here, and every unit
// it cannot encode gives "?" here, apart from the codec's own stand-ins. U+F8F5, Windows's
// reading of a lone 0xFF, encodes to 0xFF both here and there.
TEST(Cp936AgainstWindows, EveryUtf16Unit) {
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    const bool control_picture = (unit >= 0x2401 && unit <= 0x241F) || unit == 0x2421;
    const bool stand_in = unit >= 0xF780 && unit <= 0xF7FF;
    if (control_picture || stand_in) {
      continue;
    }
    const std::u16string text(1, static_cast<char16_t>(unit));
    const std::string windows = windows_encode(static_cast<char16_t>(unit));
    ASSERT_EQ(encode_cp936(text), windows.empty() ? "?" : windows) << std::hex << unit;
  }
}

}  // namespace
}  // namespace shiftpad
