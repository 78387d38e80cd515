/*
 * Picks the data and state folders from the caller's choice or the defaults, and separately checks
 * whether they can be used. chooseFolders does not judge what it picks; folderProblem takes its
 * result, tests the data folder before the state folder and returns the first problem as a
 * message. Neither creates anything.
 */
#include "frontends/shared/game_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontend {

namespace fs = std::filesystem;

namespace {

// Reaching the installed data set from the installed program, as the install rules lay it out.
constexpr const char* installedDataFromProgram = SCRIBBLOT_INSTALLED_DATA_FROM_PROGRAM;

std::string quoted(const fs::path& folder) {
  return "\"" + folder.string() + "\"";
}

std::optional<std::string> notAFolder(const fs::path& folder, const char* role) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  // Asked before ec, because status() may set ec for a missing path as well, and that case has its
  // own message.
  if (status.type() == fs::file_type::not_found)
    return std::string("the ") + role + " folder " + quoted(folder) + " does not exist";
  if (ec)
    return std::string("cannot use the ") + role + " folder " + quoted(folder) + ": " +
           ec.message();
  if (status.type() != fs::file_type::directory)
    return std::string("the ") + role + " folder " + quoted(folder) + " is not a folder";
  return std::nullopt;
}

std::optional<std::string> noAccess(const fs::path& folder, const char* role, int mode) {
  if (::access(folder.c_str(), mode) == 0) return std::nullopt;
  return std::string("cannot ") + (mode & W_OK ? "write in" : "read") + " the " + role +
         " folder " + quoted(folder) + ": " + std::strerror(errno);
}

}  // namespace

fs::path executableFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : program.parent_path();
}

GameFolders chooseFolders(std::optional<fs::path> data, std::optional<fs::path> state,
                          const fs::path& programFolder, const Environment& environment) {
  GameFolders folders;
  if (data) {
    folders.data = *data;
  } else {
    // Any ".." is resolved in the text alone, without looking at the disk.
    const fs::path installed = (programFolder / installedDataFromProgram).lexically_normal();
    std::error_code ec;
    folders.data = fs::is_directory(installed, ec) ? installed : programFolder / "data";
  }
  folders.state = state ? *state : defaultStateFolder(environment);
  return folders;
}

std::optional<std::string> folderProblem(const GameFolders& folders) {
  if (auto problem = notAFolder(folders.data, "data")) return problem;
  if (auto problem = noAccess(folders.data, "data", R_OK | X_OK)) return problem;
  std::error_code ec;
  // When even the existence cannot be determined, ec is set and notAFolder() words the reason.
  if (fs::exists(folders.state, ec) || ec) {
    if (auto problem = notAFolder(folders.state, "state")) return problem;
    return noAccess(folders.state, "state", R_OK | W_OK | X_OK);
  }
  // Created on first use: the nearest folder above that exists must take a new folder.
  fs::path above = fs::absolute(folders.state, ec).parent_path();
  // Climbs to the first existing folder: for /home/a/.local/share/scribblot with only /home/a
  // there, it passes share and .local and stops at /home/a. The root ends the climb in any case.
  while (!above.empty() && !fs::exists(above, ec) && above != above.root_path())
    above = above.parent_path();
  // A plain file in the way also stops the climb, and is refused here. Making an entry in a folder
  // needs both write and search permission.
  if (!fs::is_directory(above, ec) || ::access(above.c_str(), W_OK | X_OK) != 0)
    return "cannot create the state folder " + quoted(folders.state) + ": " + quoted(above) +
           " is not a writable folder";
  return std::nullopt;
}

}  // namespace frontend
