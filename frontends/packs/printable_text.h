#pragma once
// Text from a pack (its folder's name, its file names, the words of its lines) made safe to show:
// a control character sent to a terminal as it is can move the cursor, clear the screen or set
// the window's title.

#include <string>
#include <string_view>

namespace packs {

// The text with every control character (C0, DEL and C1) written as \xNN or \u00NN and every
// byte that is not UTF-8 as \xNN; all else, other languages' letters included, as it is.
std::string printableText(std::string_view text);

}  // namespace packs
