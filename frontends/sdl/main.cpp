// scribblot: the game in a window.
//
//   scribblot [--dir DIR] [--screenshot-after SECONDS FILE.png]
//
// The game runs with DIR as its current directory: by default the current directory if it
// holds the game's font, else the data folder beside the executable.
#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "frontends/sdl/sdl_host.h"
#include "platform/folder_storage.h"
#include "platform/machine.h"
#include "program/main_routine.h"

namespace {

std::filesystem::path defaultDataDirectory() {
  if (std::filesystem::exists("smascii")) return std::filesystem::current_path();
  std::filesystem::path beside;
  if (char* base = SDL_GetBasePath()) {
    beside = std::filesystem::path(base) / "data";
    SDL_free(base);
  }
  return beside.empty() ? std::filesystem::current_path() : beside;
}

// The BIOS time-of-day count as a PC started now would hold it: ticks of 65,536 timer cycles
// since midnight. The game takes its chances from it.
std::uint32_t biosTicksNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const std::uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return std::uint32_t(seconds * platform::pitClockHz / 65'536);
}

int usage() {
  std::cerr << "usage: scribblot [--dir DIR] [--screenshot-after SECONDS FILE.png]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> dir;
  std::optional<sdl_frontend::ScreenshotRequest> screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (arg == "--screenshot-after" && i + 2 < argc) {
      char* end = nullptr;
      const double seconds = std::strtod(argv[i + 1], &end);
      if (*end || seconds < 0) return usage();
      screenshot = sdl_frontend::ScreenshotRequest{seconds, argv[i + 2]};
      i += 2;
    } else {
      return usage();
    }
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 &&
      SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "scribblot: " << SDL_GetError() << "\n";
    return 1;
  }
  if (!dir) dir = defaultDataDirectory();
  int status = 0;
  {
    sdl_frontend::SdlHost host;
    if (!host.open()) {
      SDL_Quit();
      return 1;
    }
    if (screenshot) host.requestScreenshot(*screenshot);
    platform::FolderStorage storage(*dir);
    platform::Machine machine(host, storage, biosTicksNow());
    host.attach(machine);
    platform::installMachine(&machine);
    try {
      gameMain();
    } catch (const platform::ProgramExit& exit) {
      status = exit.status;
    } catch (const sdl_frontend::WindowClosed&) {
      status = 0;
    }
    platform::installMachine(nullptr);
  }
  SDL_Quit();
  return status;
}
