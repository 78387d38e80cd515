/*
 * Brings SDL up, treating a driver that shows nothing as a failure, and reports a failed start on
 * both the terminal and a message box.
 */
#include "frontends/sdl/video_start.h"

#include <cstring>
#include <iostream>

namespace sdl_frontend {

std::optional<std::string> startVideo(Uint32 flags) {
  if (SDL_Init(flags) != 0) return std::string(SDL_GetError());
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A variable set to an empty string counts as unset, so the check below still applies.
  if (asked && *asked) return std::nullopt;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_Quit();
    return std::string("no display");
  }
  return std::nullopt;
}

void showStartFailure(const char* program, const std::string& message) {
  std::cerr << program << ": " << message << "\n" << std::flush;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "SCRIBBLOT!", message.c_str(), nullptr);
}

}  // namespace sdl_frontend
