#pragma once
// The kill test and the soak: the headless driver run on a copy of the data set, and checks of
// the files the game rewrites ("chmlist", "fmark", "pmark").

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace state_files {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

inline constexpr const char* stateFiles[] = {"chmlist", "fmark", "pmark"};

Bytes readFile(const fs::path& file);
void writeFile(const fs::path& file, const Bytes& bytes);
std::string readText(const fs::path& file);

// A fresh folder of the data set under the system's temporary folder, removed on destruction.
class Folder {
 public:
  Folder(const fs::path& data, const std::string& name);
  ~Folder();
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A driver started on `folder` with the script in `scriptFile`, standard error to errorFile.
pid_t startDriver(const fs::path& driver, const fs::path& folder, const fs::path& scriptFile,
                  const fs::path& errorFile);
// Waits for the driver and gives its exit status, or -signal when a signal ended it.
int waitDriver(pid_t pid);
// The driver's resident memory now, in KiB (0 once it has gone).
long residentKiB(pid_t pid);

// What is wrong with a file the game rewrites, or nothing: a champion list must be 256 bytes
// with a capacity of 1 to 12 and a count within it, a mark file all its marks and their reset
// image (520 or 624 bytes).
std::optional<std::string> damage(const std::string& name, const Bytes& bytes);
// Puzzles marked played in a mark file.
int playedCount(const Bytes& marks);

}  // namespace state_files
