// scribblot-soak: plays matches one after another in one folder, several in each run of the
// headless driver, and checks after every run that the champion list and the mark files are
// whole, that every load took a puzzle not played before until its supply ran out, and that
// the driver's memory stays flat from its first match to its last.
//
//   scribblot-soak [--matches N] [--per-run K]      (defaults: 100 matches, 10 a run)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "robustness/state_files.h"

using namespace state_files;

namespace {

const fs::path source = SCRIBBLOT_SOURCE_DIR;

// A match of two players has six regular loads and two speed loads.
constexpr int roundLoadsPerMatch = 6;
constexpr int speedLoadsPerMatch = 2;
constexpr int roundPuzzles = 260, speedPuzzles = 312, speedPerLoad = 7;

// Played counts after a load when every load takes an unplayed puzzle: the regular marks start
// again once all are used, the speed marks once fewer than seven are left (the reset image of
// the data set marks nothing).
int afterRoundLoad(int played) {
  return played == roundPuzzles ? 1 : played + 1;
}
int afterSpeedLoad(int played) {
  return (speedPuzzles - played < speedPerLoad ? 0 : played) + speedPerLoad;
}

}  // namespace

int main(int argc, char** argv) {
  int matches = 100, perRun = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--matches")
      matches = std::stoi(argv[i + 1]);
    else if (option == "--per-run")
      perRun = std::stoi(argv[i + 1]);
  }
  const fs::path driver = SCRIBBLOT_HEADLESS;
  Folder folder(SCRIBBLOT_DATA_DIR, "soak");
  const fs::path script = folder.path() / "matches.script", errors = folder.path() / "errors.txt";
  const std::string setup = readText(source / "robustness/two_players.script");
  const std::string match = readText(source / "robustness/tie_match.script");
  const std::string again = readText(source / "robustness/play_again.script");

  int roundPlayed = playedCount(readFile(folder.path() / "pmark"));
  int speedPlayed = playedCount(readFile(folder.path() / "fmark"));
  long firstMatchKiB = 0, lastMatchKiB = 0, peakKiB = 0;
  int failures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int played = 0; played < matches;) {
    const int k = std::min(perRun, matches - played);
    std::string text = setup;
    for (int m = 0; m < k; ++m) text += match + (m + 1 < k ? again : "");
    writeFile(script, Bytes(text.begin(), text.end()));

    // Memory while the first match plays and while the last one does, sampled as it runs.
    const pid_t pid = startDriver(driver, folder.path(), script, errors);
    std::vector<long> samples;
    for (long kib; (kib = residentKiB(pid)) > 0;) {
      samples.push_back(kib);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int status = waitDriver(pid);
    if (status != 0) {
      std::fprintf(stderr, "run from match %d: status %d\n%s", played + 1, status,
                   readText(errors).c_str());
      return 1;
    }
    if (!samples.empty()) {
      const std::size_t tenth = std::max<std::size_t>(1, samples.size() / 10);
      const long first = *std::max_element(samples.begin(), samples.begin() + tenth);
      const long last = *std::max_element(samples.end() - tenth, samples.end());
      if (played == 0) firstMatchKiB = first;
      lastMatchKiB = last;
      peakKiB = std::max(peakKiB, *std::max_element(samples.begin(), samples.end()));
      if (last > first + 1024) {
        std::fprintf(stderr, "run from match %d: memory grew from %ld to %ld KiB\n", played + 1,
                     first, last);
        ++failures;
      }
    }
    played += k;

    for (const char* name : stateFiles)
      if (const auto problem = damage(name, readFile(folder.path() / name))) {
        std::fprintf(stderr, "after match %d: %s %s\n", played, name, problem->c_str());
        ++failures;
      }
    for (int l = 0; l < k * roundLoadsPerMatch; ++l) roundPlayed = afterRoundLoad(roundPlayed);
    for (int l = 0; l < k * speedLoadsPerMatch; ++l) speedPlayed = afterSpeedLoad(speedPlayed);
    const int roundNow = playedCount(readFile(folder.path() / "pmark"));
    const int speedNow = playedCount(readFile(folder.path() / "fmark"));
    if (roundNow != roundPlayed || speedNow != speedPlayed) {
      std::fprintf(stderr,
                   "after match %d: %d regular and %d speed puzzles played, not %d and %d: a "
                   "puzzle came back before its supply ran out\n",
                   played, roundNow, speedNow, roundPlayed, speedPlayed);
      ++failures;
      roundPlayed = roundNow;
      speedPlayed = speedNow;
    }
  }
  std::printf(
      "%d matches (%d a run) in %.1f s: the list and marks stayed whole, no puzzle came back "
      "early%s; memory %ld KiB in the first match, %ld KiB in the last, peak %ld KiB\n",
      matches, perRun,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
      failures ? " (but see the faults above)" : "", firstMatchKiB, lastMatchKiB, peakKiB);
  return failures == 0 ? 0 : 1;
}
