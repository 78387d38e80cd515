/*
 * Runs the headless driver as a child process on a throwaway copy of the data set and examines the
 * files it leaves. startDriver returns a pid that residentKiB can sample while the child runs and
 * that waitDriver then reaps, once. After that, readFile hands the raw bytes to damage and
 * playedCount, which touch no files themselves.
 */
#include "robustness/state_files.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace state_files {

Bytes readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as empty, which damage then reports as 0 bytes.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& file, const Bytes& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Folder::Folder(const fs::path& data, const std::string& name)
    : path_(fs::temp_directory_path() / ("scribblot-" + name + "-" + std::to_string(getpid()))) {
  fs::remove_all(path_);
  fs::copy(data, path_, fs::copy_options::recursive);
}

Folder::~Folder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

pid_t startDriver(const fs::path& driver, const fs::path& folder, const fs::path& scriptFile,
                  const fs::path& errorFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // O_TRUNC empties the file at each start, so it holds the messages of the latest run only.
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> args{driver.string(), "--dir", folder.string(), "--script",
                                scriptFile.string()};
  std::vector<char*> argv;
  // These pointers borrow the strings in args, which must stay unchanged until posix_spawn
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, driver.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + driver.string());
  return pid;
}

int waitDriver(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by SIGKILL gives -9, an exit code of 3 gives 3.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  // An exited child not yet reaped has no VmRSS line, so sampling loops end here before waitDriver
  // is called.
  return 0;
}

std::optional<std::string> damage(const std::string& name, const Bytes& bytes) {
  if (name == "chmlist") {
    if (bytes.size() != 256) return "is " + std::to_string(bytes.size()) + " bytes, not 256";
    if (bytes[1] < 1 || bytes[1] > 12 || bytes[0] > bytes[1])
      return "holds " + std::to_string(bytes[0]) + " of capacity " + std::to_string(bytes[1]);
    return std::nullopt;
  }
  const std::size_t size = name == "fmark" ? 624 : 520;
  if (bytes.size() != size)
    return "is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(size);
  return std::nullopt;
}

int playedCount(const Bytes& marks) {
  int played = 0;
  // Only the first half holds marks: 260 of pmark's 520 bytes. Counting the reset image too would
  // inflate the result.
  for (std::size_t i = 0; i < marks.size() / 2; ++i) played += marks[i] != 0;
  return played;
}

}  // namespace state_files
