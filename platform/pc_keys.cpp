#include "platform/pc_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {

namespace {

// Scan codes of the keys of the main block, row by row as they sit on the keyboard: a key's
// unshifted and shifted characters share its code.
struct KeyRow {
  std::uint8_t firstScanCode;
  std::string_view plain;
  std::string_view shifted;
};

constexpr std::array<KeyRow, 5> keyRows{{
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {57, " ", " "},
}};

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr std::array<NamedKey, 27> namedKeys{{
    {"enter", {13, 28}}, {"esc", {27, 1}},  {"tab", {9, 15}},  {"backspace", {8, 14}},
    {"space", {32, 57}}, {"up", {0, 72}},   {"left", {0, 75}}, {"right", {0, 77}},
    {"down", {0, 80}},   {"home", {0, 71}}, {"end", {0, 79}},  {"pgup", {0, 73}},
    {"pgdn", {0, 81}},   {"ins", {0, 82}},  {"del", {0, 83}},  {"f1", {0, 59}},
    {"f2", {0, 60}},     {"f3", {0, 61}},   {"f4", {0, 62}},   {"f5", {0, 63}},
    {"f6", {0, 64}},     {"f7", {0, 65}},   {"f8", {0, 66}},   {"f9", {0, 67}},
    {"f10", {0, 68}},    {"f11", {0, 133}}, {"f12", {0, 134}},
}};

}  // namespace

std::optional<PcKey> keyForCharacter(char c) {
  for (const KeyRow& row : keyRows) {
    for (std::string_view chars : {row.plain, row.shifted}) {
      const std::size_t at = chars.find(c);
      if (at != std::string_view::npos)
        return PcKey{static_cast<std::uint8_t>(c), std::uint8_t(row.firstScanCode + at)};
    }
  }
  return std::nullopt;
}

std::optional<PcKey> namedKey(std::string_view name) {
  std::string lower(name);
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedKey& named : namedKeys)
    if (named.name == lower) return named.key;
  return std::nullopt;
}

}  // namespace platform
