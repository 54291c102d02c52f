// The package metadata note: an allocated ELF note named "FDO" whose descriptor is a JSON
// text, so that `readelf --notes`, `systemd-analyze inspect-elf` and core dumps show which
// program and version this is. Its strings are the version record's, put together at
// compile time, so that both builds of the program say the same about themselves.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/app/version_record.h"

namespace {

using shiftpad::kVersionRecord;

// The JSON text, written twice: once to count its bytes, once into a buffer of that size.
template <typename Sink>
constexpr void write_metadata(Sink& out) {
  const auto field = [&out](std::string_view key, std::string_view value) {
    out.append(out.empty() ? "{\"" : ",\"");
    out.append(key);
    out.append("\":\"");
    out.append(value);
    out.append("\"");
  };
  field("type", "deb");
  field("name", SHIFTPAD_PACKAGE_NAME);
  field("version", kVersionRecord.string("FileVersion"));
  for (const shiftpad::VersionString& entry : kVersionRecord.strings) {
    field(entry.key, entry.value);
  }
  out.append("}");
}

struct Counter {
  std::size_t size = 0;
  constexpr bool empty() const { return size == 0; }
  constexpr void append(std::string_view text) { size += text.size(); }
};

template <std::size_t Capacity>
struct Buffer {
  std::array<char, Capacity> bytes{};
  std::size_t size = 0;
  constexpr bool empty() const { return size == 0; }
  constexpr void append(std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    size += text.size();
  }
};

// The strings go into JSON unescaped, so none may hold a quote or a backslash.
constexpr bool needs_no_escapes() {
  return std::ranges::none_of(kVersionRecord.strings, [](const shiftpad::VersionString& entry) {
    return entry.value.find_first_of("\"\\") != std::string_view::npos;
  });
}
static_assert(needs_no_escapes());

constexpr std::size_t json_size() {
  Counter counter;
  write_metadata(counter);
  return counter.size;
}

constexpr std::uint32_t packaging_metadata_type = 0xcafe1a7eU;
constexpr std::size_t note_alignment = 4;

constexpr std::size_t padded(std::size_t size) {
  return (size + note_alignment - 1) / note_alignment * note_alignment;
}

// The descriptor's size counts the JSON text's terminating NUL but not the padding after it.
constexpr std::size_t metadata_size = json_size() + 1;

constexpr auto descriptor_bytes() {
  Buffer<padded(metadata_size)> buffer;
  write_metadata(buffer);
  return buffer.bytes;
}

struct PackageNote {
  std::uint32_t name_size;
  std::uint32_t descriptor_size;
  std::uint32_t type;
  std::array<char, 4> name;
  std::array<char, padded(metadata_size)> descriptor;
};
static_assert(sizeof(PackageNote) == 16 + padded(metadata_size), "a note has no gaps");

// Nothing refers to the note, so `used` keeps the compiler from dropping it and `retain`
// keeps a linker that collects unused sections from dropping it.
[[gnu::used, gnu::retain,
  gnu::section(".note.package")]] alignas(note_alignment) const PackageNote package_note{
    4, metadata_size, packaging_metadata_type, {'F', 'D', 'O', '\0'}, descriptor_bytes()};

}  // namespace
