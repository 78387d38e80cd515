#include "frontends/web/browser_keys.h"

#include <array>

namespace web_frontend {

namespace {

struct KeyName {
  std::string_view browser;  // KeyboardEvent.key, and .code for the same key
  std::string_view layer;    // the name in the layer's key table
};

// F11 is missing on purpose: the page keeps it for full screen, as the window does.
constexpr std::array<KeyName, 26> keyNames{{
    {"Enter", "enter"},     {"NumpadEnter", "enter"}, {"Escape", "esc"},
    {"Tab", "tab"},         {"Backspace", "backspace"}, {"ArrowUp", "up"},
    {"ArrowDown", "down"},  {"ArrowLeft", "left"},    {"ArrowRight", "right"},
    {"Home", "home"},       {"End", "end"},           {"PageUp", "pgup"},
    {"PageDown", "pgdn"},   {"Insert", "ins"},        {"Delete", "del"},
    {"F1", "f1"},           {"F2", "f2"},             {"F3", "f3"},
    {"F4", "f4"},           {"F5", "f5"},             {"F6", "f6"},
    {"F7", "f7"},           {"F8", "f8"},             {"F9", "f9"},
    {"F10", "f10"},         {"F12", "f12"},
}};

std::optional<platform::PcKey> namedBrowserKey(std::string_view name) {
  for (const KeyName& k : keyNames)
    if (k.browser == name) return platform::namedKey(k.layer);
  return std::nullopt;
}

}  // namespace

std::optional<platform::PcKey> pcKeyForBrowserKey(std::string_view key, std::string_view code) {
  // One character of printable ASCII; anything longer is a key's name, or a letter the game
  // cannot show.
  if (key.size() == 1) return platform::keyForCharacter(key[0]);
  if (const auto named = namedBrowserKey(key)) return named;
  if (key == "Unidentified") return namedBrowserKey(code);
  return std::nullopt;
}

}  // namespace web_frontend
