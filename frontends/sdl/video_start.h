#pragma once
// Starting SDL for a window of ours, and saying why a start failed where the player sees it.

#include <SDL.h>

#include <optional>
#include <string>

namespace sdl_frontend {

// SDL_Init with the flags; then, when there is no display, SDL has fallen back to a video
// driver that shows nothing (offscreen or dummy) and the game would run unseen. Why it cannot
// go on ("no display", or SDL's reason); none when a window can be shown. A driver that the
// environment asks for by name (SDL_VIDEODRIVER) is taken as it is.
std::optional<std::string> startVideo(Uint32 flags);

// A failure that ends the start, for a player who started the program from a menu and has no
// terminal: on standard error after the program's name, and in a message box when a display
// can show one.
void showStartFailure(const char* program, const std::string& message);

}  // namespace sdl_frontend
