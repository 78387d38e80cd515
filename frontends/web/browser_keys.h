#pragma once
// A browser's key event as the PC's (character, scan code) pair, through the layer's own key
// table, as the window does: a key that shows a character types that character whatever the
// keyboard layout; a key without one is known by its name.

#include <optional>
#include <string_view>

#include "platform/pc_keys.h"

namespace web_frontend {

// key and code are KeyboardEvent.key and KeyboardEvent.code. code counts only for keys without
// a character, for browsers that report such a key as "Unidentified".
std::optional<platform::PcKey> pcKeyForBrowserKey(std::string_view key, std::string_view code);

}  // namespace web_frontend
