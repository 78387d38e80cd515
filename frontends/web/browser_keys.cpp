#include "frontends/web/browser_keys.h"

#include <array>

namespace web_frontend {

namespace {

struct KeyName {
  std::string_view browser;  // KeyboardEvent.key, and .code for the same key
  std::string_view layer;    // the name in the layer's key table
};

// The function keys are missing on purpose: the game has no use for them, and in a browser they
// reload the page (F5), open its tools (F12) or, F11, go full screen, which the page does.
constexpr std::array<KeyName, 15> keyNames{{
    {"Enter", "enter"},
    {"NumpadEnter", "enter"},
    {"Escape", "esc"},
    {"Tab", "tab"},
    {"Backspace", "backspace"},
    {"ArrowUp", "up"},
    {"ArrowDown", "down"},
    {"ArrowLeft", "left"},
    {"ArrowRight", "right"},
    {"Home", "home"},
    {"End", "end"},
    {"PageUp", "pgup"},
    {"PageDown", "pgdn"},
    {"Insert", "ins"},
    {"Delete", "del"},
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
