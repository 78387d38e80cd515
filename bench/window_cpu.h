#pragma once
// The CPU time the window uses while it waits at the first prompt, thread by thread.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ThreadCpu {
  std::string name;  // the thread's name; numbered helpers of one kind are summed as "name*"
  int threads = 0;
  double percentOfCore = 0;
};

struct WindowCpu {
  bool ran = false;
  std::string problem;  // when it did not
  std::vector<ThreadCpu> threads;
  double totalPercentOfCore = 0;
};

// Starts the game in a window on dataDir (with a fresh state and settings folder in work),
// waits for the first prompt, with silent true switches the music off there with the "-" key
// (sent with xdotool), and measures every thread over the next `seconds`.
WindowCpu measureWindow(const std::filesystem::path& game, const std::filesystem::path& dataDir,
                        const std::filesystem::path& work, bool silent, double seconds);

}  // namespace bench
