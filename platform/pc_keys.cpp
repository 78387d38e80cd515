/*
 * Turns a typed character or a key's name into a character and scan code pair by searching two
 * constant tables. A character's scan code is not stored but worked out from its column in a row.
 */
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

// The two strings of a row must line up column by column. The backslash leads its row because its
// code, 43, comes just before that of z.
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

// Names here must be lower case, since the lookup lowers only the name it is given.
constexpr std::array<NamedKey, 27> namedKeys{{
    {"enter", keys::enter},         {"esc", keys::esc},           {"tab", keys::tab},
    {"backspace", keys::backspace}, {"space", keys::space},       {"up", keys::up},
    {"left", keys::left},           {"right", keys::right},       {"down", keys::down},
    {"home", keys::home},           {"end", keys::end},           {"pgup", keys::pageUp},
    {"pgdn", keys::pageDown},       {"ins", keys::insert},        {"del", keys::del},
    {"f1", keys::functionKey(1)},   {"f2", keys::functionKey(2)}, {"f3", keys::functionKey(3)},
    {"f4", keys::functionKey(4)},   {"f5", keys::functionKey(5)}, {"f6", keys::functionKey(6)},
    {"f7", keys::functionKey(7)},   {"f8", keys::functionKey(8)}, {"f9", keys::functionKey(9)},
    {"f10", keys::functionKey(10)}, {"f11", keys::f11},           {"f12", keys::f12},
}};
}  // namespace

std::optional<PcKey> keyForCharacter(char c) {
  for (const KeyRow& row : keyRows) {
    for (std::string_view chars : {row.plain, row.shifted}) {
      const std::size_t at = chars.find(c);
      // For 'd', index 2 in the row starting at 30 gives scan code 32; 'D' gets 32 too, but keeps
      // its own character value.
      if (at != std::string_view::npos)
        return PcKey{static_cast<std::uint8_t>(c), std::uint8_t(row.firstScanCode + at)};
    }
  }
  return std::nullopt;
}

std::optional<PcKey> namedKey(std::string_view name) {
  std::string lower(name);
  // The cast is needed because std::tolower is undefined for negative values other than EOF.
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  for (const NamedKey& named : namedKeys)
    if (named.name == lower) return named.key;
  return std::nullopt;
}

}  // namespace platform
