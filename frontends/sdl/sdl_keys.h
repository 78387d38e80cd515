#pragma once
// SDL's keys as the PC's keyboard gives them to the game: one mapping for every window that
// plays the game (the game's own and the puzzle maker's preview).

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/pc_keys.h"

namespace sdl_frontend {

// A key that types no character, by its place on the keyboard; nothing for a key the game does
// not know and for Ctrl and Alt combinations, which type nothing in the game.
std::optional<platform::PcKey> keyWithoutText(const SDL_Keysym& key);

// The keys of text typed in the window: whatever the keyboard layout, the character it shows
// arrives here; the game knows ASCII, and other characters are left out.
std::vector<platform::PcKey> keysOfText(const char* text);

}  // namespace sdl_frontend
