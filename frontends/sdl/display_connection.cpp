#include "frontends/sdl/display_connection.h"

// Kept apart: the X headers define names (None, Status, Bool) that would clash elsewhere.
#include <SDL_syswm.h>

namespace sdl_frontend {

int displayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}

}  // namespace sdl_frontend
