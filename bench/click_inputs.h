#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec/cp936_table.h"

namespace shiftpad {

// Input box texts as users paste them, `bytes` bytes of code page 936 each. Every
// character below is a double-byte one, so a text of n characters is 2n bytes.

// Every assigned double-byte pair equally likely: the worst case for the glyph caches.
inline std::u16string random_cp936_text(std::size_t bytes) {
  std::vector<char16_t> assigned;
  for (const char16_t character : cp936::kPairTable) {
    if (character != 0) {
      assigned.push_back(character);
    }
  }
  std::mt19937 random(1);
  std::uniform_int_distribution<std::size_t> pick(0, assigned.size() - 1);
  std::u16string text(bytes / 2, u'\0');
  for (char16_t& character : text) {
    character = assigned[pick(random)];
  }
  return text;
}

// Ordinary prose, repeated with each repetition changing some characters and
// punctuation, as a long document would.
inline std::u16string chinese_prose(std::size_t bytes) {
  constexpr std::u16string_view kParagraph =
      u"今天早上下了一场小雨，街上的行人都撑着伞匆匆走过。我在楼下的小店买了两个包子和一杯豆浆，"
      u"老板娘笑着说最近天气变化大，出门要多穿一件衣服。公司离家不远，走路大约二十分钟，"
      u"路边的梧桐树已经开始落叶了。上午开会讨论下个月的工作计划，大家提出了不少意见，"
      u"有人希望把项目的时间往后推一周，也有人认为应该先把测试做完再说。中午和同事一起去食堂吃饭，"
      u"聊起周末要不要去郊外爬山。下午写了一份报告，又回复了几封邮件。傍晚雨停了，"
      u"天边出现一道淡淡的彩虹，很多人停下脚步拿出手机拍照。回到家里，我给父母打了一个电话，"
      u"他们说家乡的稻子快要收割了，今年的收成应该不错。晚上看了一会儿书，便早早睡下了。";
  constexpr std::u16string_view kPunctuation = u"，。；、！？：";
  constexpr std::u16string_view kSubstitutes = u"春夏秋冬东南西北山水花鸟风云雷电";
  std::u16string text;
  const std::size_t length = bytes / 2;
  text.reserve(length);
  for (std::size_t repetition = 0; text.size() < length; ++repetition) {
    std::u16string copy(kParagraph);
    for (std::size_t i = repetition % 11; i < copy.size(); i += 11 + repetition % 5) {
      const bool punctuation = kPunctuation.find(copy[i]) != std::u16string_view::npos;
      copy[i] = punctuation ? kPunctuation[(i + repetition) % kPunctuation.size()]
                            : kSubstitutes[(i * 7 + repetition) % kSubstitutes.size()];
    }
    text.append(copy, 0, length - text.size());
  }
  return text;
}

// The benchmarks' inputs by name: "prose", or "random".
inline std::u16string input_of(std::string_view kind, std::size_t bytes) {
  return kind == "prose" ? chinese_prose(bytes) : random_cp936_text(bytes);
}

}  // namespace shiftpad
