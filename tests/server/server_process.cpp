/*
 * Runs the server as a child process whose standard output comes back through a pipe. The
 * constructor starts it and reads the first line to learn the port; terminate() asks it to end,
 * and wait() reaps it and then collects the rest of its output. A pid_ or out_ of -1 means there
 * is no child left to reap or no pipe left to close, which is what lets the destructor run after
 * an earlier stop.
 */
#include "tests/server/server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace servertest {

ServerProcess::ServerProcess(const std::vector<std::string>& options) {
  std::vector<std::string> args{SCRIBBLOT_SERVER, "--listen", "127.0.0.1:0"};
  args.insert(args.end(), options.begin(), options.end());
  int pipe[2];
  if (::pipe(pipe) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipe[1], 1);
    close(pipe[0]);
    close(pipe[1]);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held this end, reading would never reach the end of the output and the last
  // loop of wait() would hang.
  close(pipe[1]);
  out_ = pipe[0];
  // The first line, within five seconds: "listening on http://127.0.0.1:PORT".
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd ready{out_, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    // One byte at a time, so nothing after the first line is taken from what wait() collects.
    char c;
    if (read(out_, &c, 1) != 1) break;
    line += c;
  }
  const std::size_t colon = line.rfind(':');
  if (line.rfind("listening on http://127.0.0.1:", 0) != 0 || colon == std::string::npos) {
    // The destructor does not run when a constructor throws, so the child has to be ended here.
    stop(0);
    throw std::runtime_error("the server did not say where it listens: " + line);
  }
  port_ = std::uint16_t(std::stoi(line.substr(colon + 1)));
}

void ServerProcess::terminate() {
  if (pid_ > 0) kill(pid_, SIGTERM);
}

int ServerProcess::wait(int withinMs) {
  if (pid_ <= 0) return -1;
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
  for (;;) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) break;
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  char chunk[4096];
  for (ssize_t n; (n = read(out_, chunk, sizeof chunk)) > 0;) output_.append(chunk, std::size_t(n));
  close(out_);
  out_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ServerProcess::~ServerProcess() {
  stop(2000);
  if (out_ >= 0) close(out_);
}

}  // namespace servertest
