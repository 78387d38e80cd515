#pragma once
// Where a player's own files go, by the XDG base directory rules: the settings under
// $XDG_CONFIG_HOME (default ~/.config), the game's state under $XDG_DATA_HOME
// (default ~/.local/share). A value that is empty or not absolute counts as unset.

#include <filesystem>
#include <string>

namespace frontend {

struct Environment {
  std::string home;
  std::string xdgConfigHome;
  std::string xdgDataHome;

  // The running process's: HOME (or the password entry's home), XDG_CONFIG_HOME, XDG_DATA_HOME.
  static Environment ofProcess();
};

std::filesystem::path settingsFile(const Environment& environment);
std::filesystem::path defaultStateFolder(const Environment& environment);

}  // namespace frontend
