#pragma once
// The built scribblot-server run for a test on 127.0.0.1 with a port of its own choosing: the
// port read from its "listening on" line; stopped with SIGTERM (or killed) at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace servertest {

class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& options = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t port() const { return port_; }
  // Sends SIGTERM and waits up to the time: the exit status, or -1 when it did not end (then
  // it is killed).
  int stop(int withinMs = 5000) {
    terminate();
    return wait(withinMs);
  }
  void terminate();
  int wait(int withinMs);
  // What it wrote to its standard output after the first line, once it ended.
  const std::string& output() const { return output_; }

 private:
  int pid_ = -1;
  int out_ = -1;
  std::uint16_t port_ = 0;
  std::string output_;
};

}  // namespace servertest
