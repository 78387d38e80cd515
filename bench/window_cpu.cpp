/*
 * Measures a running window from outside by reading its threads' run times from /proc twice and
 * charging the difference to the time between. measureWindow starts the game with its own settings
 * folders, lets the title pass, presses the mute key if asked, and calls threadTimes at both ends
 * of the interval. It then waits for the game to end by itself and sums the differences by the
 * name that kind gives. The sleeps are fixed, so the game must outlive the second reading.
 */
#include "bench/window_cpu.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;

// The title takes about seven seconds to reach its first question.
constexpr double secondsToThePrompt = 10;
constexpr double secondsToSettle = 2;

// Searches PATH for a bare name such as xdotool, and gives -1 when the program cannot be started.
// The caller has to wait for the pid it gets.
pid_t spawn(const std::vector<std::string>& args, char** environment) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environment) == 0 ? pid : -1;
}

// Nanoseconds each thread of the process has run, by thread id, with its name.
std::map<int, std::pair<std::string, double>> threadTimes(pid_t pid) {
  std::map<int, std::pair<std::string, double>> times;
  // With an error code, a process that has gone gives an empty map instead of an exception.
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream comm(task.path() / "comm"), schedstat(task.path() / "schedstat");
    std::string name;
    double runNanoseconds = 0;
    std::getline(comm, name);
    schedstat >> runNanoseconds;
    // A thread can end between the listing and these reads; its streams then fail and it is left
    // out.
    if (comm && schedstat) times[std::stoi(task.path().filename())] = {name, runNanoseconds};
  }
  return times;
}

// "llvmpipe-12" and its siblings are one kind of helper.
std::string kind(const std::string& name) {
  // "llvmpipe-12" becomes "llvmpipe-*", while a name with no digits after its last dash, or with
  // anything else among them, stays as it is.
  const auto dash = name.find_last_of('-');
  if (dash != std::string::npos && dash + 1 < name.size() &&
      name.find_first_not_of("0123456789", dash + 1) == std::string::npos)
    return name.substr(0, dash) + "-*";
  return name;
}

void sleepSeconds(double s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

}  // namespace

WindowCpu measureWindow(const fs::path& game, const fs::path& dataDir, const fs::path& work,
                        bool silent, double seconds) {
  WindowCpu result;
  const fs::path folder = work / (silent ? "silent" : "music");
  fs::create_directories(folder);
  // A fresh player: the settings and the state stay in the work folder.
  std::vector<std::string> environment;
  // The inherited values are dropped first, because with two entries of one name it would be open
  // which of them the game reads.
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (!v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("XDG_DATA_HOME="))
      environment.push_back(v);
  }
  environment.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
  environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
  // Taken only once environment is complete, as another push_back could move the strings.
  std::vector<char*> envp;
  for (std::string& v : environment) envp.push_back(v.data());
  envp.push_back(nullptr);

  // For 60 seconds this is 10 + 2 + 60 + 2 = 74; the last 2 keep the game alive until the second
  // reading is done.
  const double runFor = secondsToThePrompt + secondsToSettle + seconds + 2;
  const pid_t pid =
      spawn({game.string(), "--window", "--data", dataDir.string(), "--screenshot-after",
             std::to_string(runFor), (folder / "end.png").string()},
            envp.data());
  if (pid < 0) return {false, "cannot start " + game.string(), {}, 0};
  sleepSeconds(secondsToThePrompt);
  if (silent) {
    const pid_t key = spawn(
        {"xdotool", "search", "--name", "^SCRIBBLOT!$", "windowfocus", "key", "minus"}, environ);
    int status = 0;
    if (key < 0 || waitpid(key, &status, 0) != key || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      // The game would otherwise run on until its screenshot, so it is stopped and reaped before
      // giving up.
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return {false, "cannot press - in the window (xdotool missing?)", {}, 0};
    }
  }
  sleepSeconds(secondsToSettle);
  const auto before = threadTimes(pid);
  sleepSeconds(seconds);
  const auto after = threadTimes(pid);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {false, game.string() + " did not end well", {}, 0};

  std::map<std::string, ThreadCpu> kinds;
  for (const auto& [tid, named] : after) {
    const auto was = before.find(tid);
    // A thread born during the interval has no earlier reading, so its whole run time counts.
    const double ran = named.second - (was == before.end() ? 0 : was->second.second);
    // On Linux the first thread's id equals the process id, whatever the thread is called.
    const std::string k = tid == pid ? "main (game and window)" : kind(named.first);
    ThreadCpu& t = kinds[k];
    t.name = k;
    ++t.threads;
    // Example: 0.18 s of running in 60 s is 1.8e8 / 6e10 * 100 = 0.3 %.
    t.percentOfCore += ran / (seconds * 1e9) * 100;
    result.totalPercentOfCore += ran / (seconds * 1e9) * 100;
  }
  for (auto& [k, t] : kinds) result.threads.push_back(t);
  result.ran = true;
  return result;
}

}  // namespace bench
