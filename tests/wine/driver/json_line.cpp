/*
 * Builds one JSON object as text, field by field, and writes it as a single flushed line. Each add
 * overload first calls key, which opens the object on the first call and puts a comma before every
 * later field, then appends its value. print closes the brace, so a builder with no fields prints
 * {}.
 */
#include "json_line.h"

#include <cstdio>

namespace driver {
namespace {

void append_escaped(std::string& out, unsigned code) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kHex[(code >> static_cast<unsigned>(shift)) & 0xFu];
  }
}

bool plain(unsigned code) { return code >= 0x20 && code < 0x7F && code != '"' && code != '\\'; }

}  // namespace

void JsonLine::key(std::string_view name) {
  body_ += body_.empty() ? "{\"" : ", \"";
  body_ += name;
  body_ += "\": ";
}

JsonLine& JsonLine::add(std::string_view name, std::int64_t value) {
  key(name);
  body_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::add(std::string_view name, bool value) {
  key(name);
  body_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::add(std::string_view name, std::string_view ascii) {
  key(name);
  body_ += '"';
  for (const char c : ascii) {
    const auto code = static_cast<unsigned char>(c);
    if (plain(code)) {
      body_ += c;
    } else {
      append_escaped(body_, code);
    }
  }
  body_ += '"';
  return *this;
}

JsonLine& JsonLine::add(std::string_view name, std::wstring_view text) {
  key(name);
  // Reserves for the worst case, where every unit is escaped to six characters, plus the two
  // quotes.
  body_.reserve(body_.size() + text.size() * 6 + 2);
  body_ += '"';
  for (const wchar_t unit : text) {
    const auto code = static_cast<unsigned>(unit);
    if (plain(code)) {
      body_ += static_cast<char>(code);
    } else {
      append_escaped(body_, code);
    }
  }
  body_ += '"';
  return *this;
}

JsonLine& JsonLine::add(std::string_view name, std::initializer_list<std::int64_t> numbers) {
  key(name);
  body_ += '[';
  for (const std::int64_t number : numbers) {
    // Only the first number follows the '[' directly; each later one gets a comma first.
    body_ += (body_.back() == '[' ? "" : ", ") + std::to_string(number);
  }
  body_ += ']';
  return *this;
}

void JsonLine::print() const {
  const std::string line = (body_.empty() ? std::string("{") : body_) + "}\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void print_error(std::string_view what) { JsonLine().add("error", what).print(); }

}  // namespace driver
