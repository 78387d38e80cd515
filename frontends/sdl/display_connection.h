#pragma once
// The window system's connection, for waiting on it directly.

#include <SDL.h>

namespace sdl_frontend {

// The file descriptor of the X display connection that the window lives on, or -1 when the
// window is not on X (then only SDL's own wait is used).
int displayConnection(SDL_Window* window);

}  // namespace sdl_frontend
