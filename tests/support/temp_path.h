#pragma once
// A path in the system's temporary folder that no other test process uses: several test runs
// (ctest -j, or builds side by side) share that folder, so a fixed name lets one run delete
// another's files.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path uniqueTempPath(std::string_view name) {
  return std::filesystem::temp_directory_path() /
         ("scribblot-" + std::string(name) + "-" + std::to_string(::getpid()));
}
