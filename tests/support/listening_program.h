#pragma once
// A program a test starts that listens on a port of its choosing and says so on its first line
// ("listening on http://127.0.0.1:PORT"), as the server and the fault proxy do; it is ended when
// the test is done with it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

class ListeningProgram {
 public:
  explicit ListeningProgram(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start " + args[0]);
    }
    output_ = fdopen(out[0], "r");
    char line[256];
    const std::string said = fgets(line, sizeof line, output_) ? line : "nothing";
    const auto colon = said.rfind(':');
    if (said.rfind("listening on http://", 0) != 0 || colon == std::string::npos) {
      stop();
      throw std::runtime_error(args[0] + " said " + said);
    }
    port_ = std::uint16_t(std::stoi(said.substr(colon + 1)));
  }
  ~ListeningProgram() { stop(); }
  ListeningProgram(const ListeningProgram&) = delete;
  ListeningProgram& operator=(const ListeningProgram&) = delete;

  std::uint16_t port() const { return port_; }

  // Whether it has ended by itself within `limit`.
  bool endsWithin(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return ended_ = true;
      usleep(10'000);
    }
    return false;
  }

 private:
  void stop() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (output_) fclose(output_);
    output_ = nullptr;
    pid_ = -1;
  }
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
  std::uint16_t port_ = 0;
  bool ended_ = false;
};
