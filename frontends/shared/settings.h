#pragma once
// The window's settings that stick from one run to the next, kept in a small text file of
// `name = value` lines that a player may also edit by hand:
//
//   fullscreen = no
//   window = 960x720+120+80      (width x height, then the position if it is known)
//   volume = 100
//   mute = no

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// The smallest window: one that shows the game's picture at its own size, a pixel for a pixel.
inline constexpr int smallestWindowWidth = 320, smallestWindowHeight = 200;

struct WindowPlace {
  int width = 0, height = 0;
  std::optional<int> x, y;  // both or neither; none: centred
  bool operator==(const WindowPlace&) const = default;
};

struct Settings {
  bool fullscreen = false;
  std::optional<WindowPlace> window;  // none: the game's first size, centred
  int volumePercent = 100;
  bool mute = false;
  bool operator==(const Settings&) const = default;
};

struct ReadSettings {
  Settings settings;
  // Empty for a sound file or none at all; else what is wrong (its line), and settings are the
  // defaults.
  std::string damage;
};

ReadSettings parseSettings(std::string_view text);
std::string formatSettings(const Settings& settings);

// A missing file gives the defaults without damage.
ReadSettings loadSettings(const std::filesystem::path& file);
// Writes the whole file anew beside the old one and renames it over, creating the folder; on
// failure returns false and says why in error.
bool saveSettings(const std::filesystem::path& file, const Settings& settings, std::string& error);

}  // namespace frontend
