#pragma once
// The two folders a front end runs the game with: the data set, which the game only reads, and
// the player's state (the champion list and the mark files), where it writes.

#include <filesystem>
#include <optional>
#include <string>

#include "frontends/shared/user_folders.h"

namespace frontend {

struct GameFolders {
  std::filesystem::path data;
  std::filesystem::path state;
};

// The folder of the running program.
std::filesystem::path executableFolder();

// Unset folders take their defaults: the data set from the installed share folder found
// relative to the program (so an installed tree may be moved), else the build's data folder
// beside it; the state in the XDG data folder.
GameFolders chooseFolders(std::optional<std::filesystem::path> data,
                          std::optional<std::filesystem::path> state,
                          const std::filesystem::path& programFolder,
                          const Environment& environment);

// Why the game cannot run with these folders, naming the folder; none when it can. The data
// folder must be a readable folder; the state folder a readable and writable one, or missing
// under a folder where it can be created.
std::optional<std::string> folderProblem(const GameFolders& folders);

}  // namespace frontend
