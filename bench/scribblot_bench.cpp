// scribblot-bench: what the game costs.
//
//   scribblot-bench [--dir DIR] [--script FILE] [--ticks N] [--seconds S] [--window-only]
//
// 1. The window waiting at its first prompt: the CPU time each of scribblot's threads uses over
//    S seconds (60), once with the music switched off (target: at most 0.3 % of one core, all
//    threads together) and once with the title music playing (at most 0.8 %). Needs a display
//    (scripts/bench.sh provides a virtual one) and xdotool.
// 2. The headless driver: game ticks a second of wall time, playing the script (by default
//    bench/idle_match.script, a whole match) on a copy of the data set, for at most N ticks.
//    Target: at least 1000 times real time.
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

#include "bench/window_cpu.h"
#include "frontends/headless/driver.h"
#include "program/main_routine.h"

namespace {

void report(const char* what, const bench::WindowCpu& cpu, double targetPercent) {
  const char* sound = std::getenv("SDL_AUDIODRIVER");
  std::printf("window at the first prompt, %s (sound driver: %s):\n", what,
              sound ? sound : "default");
  if (!cpu.ran) {
    std::printf("  not measured: %s\n", cpu.problem.c_str());
    return;
  }
  for (const bench::ThreadCpu& t : cpu.threads) {
    const std::string name =
        t.threads > 1 ? t.name + " (" + std::to_string(t.threads) + " threads)" : t.name;
    std::printf("  %-34s %6.3f %% of one core\n", name.c_str(), t.percentOfCore);
  }
  std::printf("  %-34s %6.3f %% of one core (target: at most %.1f %%)\n", "all threads",
              cpu.totalPercentOfCore, targetPercent);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = SCRIBBLOT_DATA_DIR;
  std::optional<std::uint64_t> ticks;
  std::filesystem::path scriptFile = SCRIBBLOT_SOURCE_DIR "/bench/idle_match.script";
  bool windowOnly = false;
  double seconds = 60;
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
    } else if (arg == "--seconds") {
      seconds = std::strtod(argv[i + 1], nullptr);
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
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("scribblot-bench-window-" + std::to_string(getpid()));
    report("music off, the speaker silent", bench::measureWindow(game, dir, work, true, seconds),
           0.3);
    report("the title music playing", bench::measureWindow(game, dir, work, false, seconds), 0.8);
    std::filesystem::remove_all(work);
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
