#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace driver {

// One JSON object on one line of standard output: the driver's answer to one command.
// Texts are written with every character outside printable ASCII as a \u escape, so that
// a lone surrogate or a control character reaches the reader exactly.
class JsonLine {
 public:
  JsonLine& add(std::string_view name, std::int64_t value);
  JsonLine& add(std::string_view name, bool value);
  JsonLine& add(std::string_view name, std::string_view ascii);
  JsonLine& add(std::string_view name, std::wstring_view text);
  JsonLine& add(std::string_view name, std::initializer_list<std::int64_t> numbers);
  // Writes the object and flushes, so that the test reads it at once.
  void print() const;

 private:
  void key(std::string_view name);
  std::string body_;
};

// The answer to a command that could not be carried out.
void print_error(std::string_view what);

}  // namespace driver
