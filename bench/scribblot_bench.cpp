// scribblot-bench: what the game costs.
//
//   scribblot-bench [--dir DIR] [--script FILE] [--ticks N] [--window-only]
//
// 1. The window waiting at a prompt: the CPU time scribblot uses in a minute of real time
//    (needs a display; scripts/bench.sh provides a virtual one). Target: under 1 % of a core.
// 2. The headless driver: game ticks a second of wall time, playing the script (by default
//    bench/idle_match.script, a whole match) on a copy of the data set, for at most N ticks.
//    Target: at least 1000 times real time.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/driver.h"
#include "program/main_routine.h"

extern char** environ;

namespace {

// CPU seconds (user and system) that one run of the window took, ended after `seconds`.
double windowCpuSeconds(const std::filesystem::path& game, const std::filesystem::path& dir,
                        double seconds) {
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("scribblot-bench-" + std::to_string(getpid()));
  std::vector<std::string> args{
      game.string(),           "--dir",      dir.string(), "--screenshot-after",
      std::to_string(seconds), shot.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  std::filesystem::remove(shot);
  return double(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6 +
         double(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = SCRIBBLOT_DATA_DIR;
  std::optional<std::uint64_t> ticks;
  std::filesystem::path scriptFile = SCRIBBLOT_SOURCE_DIR "/bench/idle_match.script";
  bool windowOnly = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--window-only") {
      windowOnly = true;
      --i;
    } else if (i + 1 >= argc) {
      break;
    } else if (arg == "--dir") {
      dir = argv[i + 1];
    } else if (arg == "--script") {
      scriptFile = argv[i + 1];
    } else if (arg == "--ticks") {
      ticks = std::strtoull(argv[i + 1], nullptr, 10);
    }
  }
  if (!std::filesystem::exists(dir)) dir = std::filesystem::current_path();

  const std::filesystem::path game =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "scribblot";
  if (!std::getenv("DISPLAY")) {
    std::cout << "window: skipped, no display (scripts/bench.sh starts a virtual one)\n";
  } else if (!std::filesystem::exists(game)) {
    std::cout << "window: skipped, " << game << " was not built (SDL2 missing)\n";
  } else {
    // The difference of a short and a long run leaves out the start-up.
    const double shortRun = 5, longRun = 35;
    const double a = windowCpuSeconds(game, dir, shortRun);
    const double b = windowCpuSeconds(game, dir, longRun);
    if (a < 0 || b < 0) {
      std::cout << "window: could not run " << game << "\n";
      return 1;
    }
    const double perMinute = (b - a) / (longRun - shortRun) * 60;
    const char* sound = std::getenv("SDL_AUDIODRIVER");
    std::printf(
        "window waiting at a prompt (sound driver: %s): %.0f ms of CPU a minute, %.2f %% "
        "of one core (target: under 1 %%)\n",
        sound ? sound : "default", perMinute * 1000, perMinute / 60 * 100);
  }
  if (windowOnly) return 0;

  // The game rewrites its mark files and champion list: play on a copy.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("scribblot-bench-data-" + std::to_string(getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::copy(dir, work, std::filesystem::copy_options::recursive);
  std::ifstream in(scriptFile);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cout << "headless: cannot read " << scriptFile << "\n";
    return 1;
  }
  headless::Options options;
  options.dir = work;
  options.ticks = ticks;
  options.scriptText = text.str();
  std::ostringstream errors;
  std::uint64_t ticksRun = 0;
  const auto start = std::chrono::steady_clock::now();
  const int status = headless::run(options, gameMain, errors, &ticksRun);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cerr << errors.str();
  std::filesystem::remove_all(work);
  // A run that ends early (the program quit, or the script ran out) is measured as far as it got.
  std::printf(
      "headless: %llu ticks of game time in %.3f s of wall time (status %d): %.0f ticks a "
      "second, %.0f times real time (target: at least 1000)\n",
      static_cast<unsigned long long>(ticksRun), wall, status, double(ticksRun) / wall,
      double(ticksRun) / wall / 60);
  return 0;
}
