#include "core/codec/cp936_codec.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace shiftpad {
namespace {

// "BC D3 C3 DC" -> the four bytes.
std::string from_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

struct Case {
  std::string_view bytes;  // in hex
  std::u16string_view text;
};

TEST(Cp936RoundTrip, EveryOneAndTwoByteString) {
  for (int first = 1; first <= 0xFF; ++first) {
    const std::string single(1, static_cast<char>(first));
    ASSERT_EQ(encode_cp936(decode_cp936(single)), single) << "byte " << first;
    for (int second = 1; second <= 0xFF; ++second) {
      const std::string pair{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(encode_cp936(decode_cp936(pair)), pair) << "bytes " << first << " " << second;
    }
  }
}

// Every lead byte 81-FE with a trail byte 40-7E or 80-FE is one character, as on Windows:
// GBK's 21791, the user-defined areas' 1894 and the 255 pairs GBK leaves unassigned.
TEST(Cp936Decode, EveryLeadWithATrailIsOneCharacter) {
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x01; trail <= 0xFF; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      const bool is_trail = trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
      const bool one_character = decode_cp936(pair).size() == 1;
      ASSERT_EQ(one_character, is_trail) << std::hex << lead << " " << trail;
      characters += one_character ? 1 : 0;
    }
  }
  EXPECT_EQ(characters, 23940);
}

TEST(Cp936RoundTrip, RandomLongStrings) {
  std::mt19937 random(936);
  std::uniform_int_distribution<int> any_byte(1, 0xFF);
  std::uniform_int_distribution<int> lead_byte(0x81, 0xFE);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(4096, '\0');
    // Every other round mostly lead bytes, so long chains of pairs and near-pairs occur.
    for (char& byte : bytes) {
      byte = static_cast<char>(round % 2 == 0 ? any_byte(random) : lead_byte(random));
    }
    ASSERT_EQ(encode_cp936(decode_cp936(bytes)), bytes) << "round " << round;
  }
}

TEST(Cp936Decode, ValidCharactersDecodeAsThemselves) {
  const std::vector<Case> cases{
      {"BC D3 C3 DC", u"加密"},
      {"C8 ED BC FE C0 B4 D7 D4 51 75 6F 72 72 69 6E C2 DB CC B3", u"软件来自Quorrin论坛"},
      {"20 41 7E", u" A~"},
      {"80", u"\u20AC"},
      {"A8 A6 A1 A4 A1 AA A3 A1", u"\u00E9\u00B7\u2014\uFF01"},
      {"81 40 FE 4F", u"\u4E02\uFA29"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_cp936(from_hex(c.bytes)), c.text) << c.bytes;
    EXPECT_EQ(encode_cp936(c.text), from_hex(c.bytes)) << c.bytes;
  }
}

TEST(Cp936Decode, ControlBytesBecomeControlPictures) {
  const std::vector<Case> cases{
      {"01", u"\u2401"}, {"09 0A 0D", u"\u2409\u240A\u240D"}, {"1F", u"\u241F"}, {"7F", u"\u2421"}};
  for (const Case& c : cases) {
    EXPECT_EQ(decode_cp936(from_hex(c.bytes)), c.text) << c.bytes;
    EXPECT_EQ(encode_cp936(c.text), from_hex(c.bytes)) << c.bytes;
  }
}

TEST(Cp936Decode, BytesOutsideAnyCharacterBecomeStandIns) {
  const std::vector<Case> cases{
      {"FF", u"\uF7FF"},
      {"81", u"\uF781"},               // a lead byte at the end
      {"BC D3 C3", u"加\uF7C3"},       // a character, then a lone lead
      {"B0 20", u"\uF7B0 "},           // a lead followed by a byte that is no trail
      {"B0 0A", u"\uF7B0\u240A"},      // ... by a control byte
      {"B0 7F", u"\uF7B0\u2421"},      // ... by 0x7F, never a trail
      {"B0 FF", u"\uF7B0\uF7FF"},      // ... by 0xFF
      {"B0 7F 40", u"\uF7B0\u2421@"},  // a trail after a non-trail reads as itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_cp936(from_hex(c.bytes)), c.text) << c.bytes;
    EXPECT_EQ(encode_cp936(c.text), from_hex(c.bytes)) << c.bytes;
  }
}

TEST(Cp936Decode, UserDefinedAreasMapToPrivateUse) {
  const std::vector<Case> cases{
      {"AA A1", u"\uE000"}, {"AA FE", u"\uE05D"}, {"AB A1", u"\uE05E"}, {"AF FE", u"\uE233"},
      {"F8 A1", u"\uE234"}, {"FE FE", u"\uE4C5"}, {"A1 40", u"\uE4C6"}, {"A1 7E", u"\uE504"},
      {"A1 80", u"\uE505"}, {"A1 A0", u"\uE525"}, {"A2 40", u"\uE526"}, {"A7 A0", u"\uE765"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_cp936(from_hex(c.bytes)), c.text) << c.bytes;
    EXPECT_EQ(encode_cp936(c.text), from_hex(c.bytes)) << c.bytes;
  }
}

// The pairs GBK leaves unassigned follow the user-defined areas in byte order, as Windows
// maps them, whatever GB18030 later gave some of them (A2E3 is its euro sign, FE50 a radical).
TEST(Cp936Decode, PairsGbkLeavesUnassignedMapToPrivateUseInByteOrder) {
  const std::vector<Case> cases{
      {"A2 AB", u"\uE766"},
      {"A2 B0", u"\uE76B"},
      {"A2 E3", u"\uE76C"},
      {"A6 D9", u"\uE78D"},
      {"A8 BC", u"\uE7C7"},
      {"D7 FA", u"\uE810"},
      {"D7 FE", u"\uE814"},
      {"FE 50", u"\uE815"},
      {"FE 7E", u"\uE843"},
      {"FE 80", u"\uE844"},
      {"FE A0", u"\uE864"},
      {"A2 FE 40", u"\uE771@"},  // a pair, then a byte that is a trail only after a lead
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_cp936(from_hex(c.bytes)), c.text) << c.bytes;
    EXPECT_EQ(encode_cp936(c.text), from_hex(c.bytes)) << c.bytes;
  }
}

TEST(Cp936Encode, RawControlsAndStandInsEncodeToTheirBytes) {
  EXPECT_EQ(encode_cp936(u"\x01\t\n\r\x1F\x7F"), from_hex("01 09 0A 0D 1F 7F"));
  EXPECT_EQ(encode_cp936(u"\uF780\uF781\uF7FF"), from_hex("80 81 FF"));
}

// Windows reads a lone 0xFF as U+F8F5: text pasted from another Windows program keeps the
// byte, while the boxes go on showing 0xFF as its stand-in.
TEST(Cp936Encode, WindowsReadingOfByteFFEncodesBackToIt) {
  EXPECT_EQ(encode_cp936(u"a\uF8F5b"), from_hex("61 FF 62"));
  EXPECT_EQ(decode_cp936(from_hex("FF")), u"\uF7FF");
}

TEST(Cp936Encode, UnencodableCharactersBecomeOneQuestionMark) {
  const std::vector<std::u16string_view> unencodable{
      std::u16string_view(u"\0", 1),  // never a NUL byte
      u"\u0100",
      u"\uAC00",      // Hangul
      u"\U0001F600",  // a surrogate pair
      u"\xD800",      // unpaired high surrogate
      u"\xDC00",      // unpaired low surrogate
      u"\u30FB",      // the middle dot that code page 936 spells as U+00B7
      u"\u2420",      // the Control Picture of space, which decoding never produces
      u"\uF700",      // the stand-in range covers bytes 0x80-0xFF only
      u"\uF77F",
      u"\uE865",  // past the pairs GBK leaves unassigned
  };
  for (const std::u16string_view text : unencodable) {
    EXPECT_EQ(encode_cp936(text), "?") << static_cast<unsigned>(text[0]);
  }
  EXPECT_EQ(encode_cp936(u"a\xD800"
                         "b\U0001F600\xDC00"),
            "a?b??");
}

}  // namespace
}  // namespace shiftpad
