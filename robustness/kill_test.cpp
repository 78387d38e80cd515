// scribblot-kill-test: kills the headless driver at random moments of a match (its six regular
// loads with their "pmark" writes, both speed rounds with their "fmark" writes, and the
// champion list's write at the end) and checks after every kill that each of those files is
// the old one or a new one, whole, and that the game loads them without a complaint.
//
//   scribblot-kill-test [--kills N] [--seed S]      (defaults: 400 kills, seed 1)
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "robustness/state_files.h"

using namespace state_files;

namespace {

using Clock = std::chrono::steady_clock;

const fs::path source = SCRIBBLOT_SOURCE_DIR;

// Every byte is the old file's or the finished run's: a mark file is rewritten whole after
// each load, with one puzzle more marked; the list is rewritten once.
bool oldOrNew(const Bytes& now, const Bytes& before, const Bytes& after) {
  if (now.size() != before.size() || now.size() != after.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != before[i] && now[i] != after[i]) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 400;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--kills")
      kills = std::stoi(argv[i + 1]);
    else if (option == "--seed")
      seed = unsigned(std::stoul(argv[i + 1]));
  }
  const fs::path driver = SCRIBBLOT_HEADLESS;
  Folder folder(SCRIBBLOT_DATA_DIR, "kill-test");
  const fs::path script = folder.path() / "match.script", errors = folder.path() / "errors.txt";
  {
    std::string text = readText(source / "robustness/two_players.script") +
                       readText(source / "robustness/tie_match.script") +
                       "key right\nkey enter\nuntil-text TO QUIT NOW\nkey enter\nexpect-exit 0\n";
    writeFile(script, Bytes(text.begin(), text.end()));
  }
  const fs::path loadScript = folder.path() / "load.script";
  {
    const std::string text = "until-text AGAINST THE COMPUTER?\n";
    writeFile(loadScript, Bytes(text.begin(), text.end()));
  }

  Bytes before[3], after[3];
  for (int f = 0; f < 3; ++f) before[f] = readFile(folder.path() / stateFiles[f]);
  const auto restore = [&] {
    for (int f = 0; f < 3; ++f) {
      writeFile(folder.path() / stateFiles[f], before[f]);
      fs::remove(folder.path() / (std::string(stateFiles[f]) + ".new"));
    }
  };

  // The run to the end, once: how long it takes and what it leaves.
  const auto start = Clock::now();
  if (const int status = waitDriver(startDriver(driver, folder.path(), script, errors)); status) {
    std::fprintf(stderr, "the match did not play to its end (status %d):\n%s", status,
                 readText(errors).c_str());
    return 1;
  }
  const auto runTime = Clock::now() - start;
  for (int f = 0; f < 3; ++f) after[f] = readFile(folder.path() / stateFiles[f]);
  for (int f = 1; f < 3; ++f)
    if (after[f] == before[f]) {
      std::fprintf(stderr, "the match did not write %s\n", stateFiles[f]);
      return 1;
    }

  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  int old = 0, whole = 0, between = 0, leftNew = 0, failures = 0;
  for (int k = 0; k < kills; ++k) {
    restore();
    const pid_t pid = startDriver(driver, folder.path(), script, errors);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, SIGKILL);
    waitDriver(pid);

    bool allOld = true, allNew = true;
    for (int f = 0; f < 3; ++f) {
      const Bytes now = readFile(folder.path() / stateFiles[f]);
      if (const auto problem = damage(stateFiles[f], now)) {
        std::fprintf(stderr, "kill %d: %s %s\n", k, stateFiles[f], problem->c_str());
        ++failures;
      } else if (!oldOrNew(now, before[f], after[f])) {
        std::fprintf(stderr, "kill %d: %s is neither the old file nor a new one\n", k,
                     stateFiles[f]);
        ++failures;
      }
      allOld = allOld && now == before[f];
      allNew = allNew && now == after[f];
      leftNew += fs::exists(folder.path() / (std::string(stateFiles[f]) + ".new"));
    }
    old += allOld;
    whole += allNew && !allOld;
    between += !allOld && !allNew;

    // The game starts on what the kill left without naming any file.
    waitDriver(startDriver(driver, folder.path(), loadScript, errors));
    if (const std::string said = readText(errors); !said.empty()) {
      std::fprintf(stderr, "kill %d: the game then said: %s\n", k, said.c_str());
      ++failures;
    }
  }
  std::printf(
      "%d kills in a match of %.0f ms: %d before any write, %d after the last, %d between "
      "writes; %d left a .new file beside the old one; %d faults\n",
      kills, std::chrono::duration<double, std::milli>(runTime).count(), old, whole, between,
      leftNew, failures);
  return failures == 0 ? 0 : 1;
}
