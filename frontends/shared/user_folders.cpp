/*
 * Works out where the player's files go from three environment values. ofProcess reads them from
 * the process; the path functions use only the Environment they are given, so they can be called
 * with made-up values.
 */
#include "frontends/shared/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace frontend {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path base(const std::string& xdg, const Environment& environment,
                           const char* fallbackUnderHome) {
  if (!xdg.empty() && xdg.front() == '/') return xdg;
  return std::filesystem::path(environment.home) / fallbackUnderHome;
}

}  // namespace

Environment Environment::ofProcess() {
  // Filled by position: the order must match the fields, and as all are strings the compiler would
  // not notice a swap.
  Environment environment{variable("HOME"), variable("XDG_CONFIG_HOME"), variable("XDG_DATA_HOME")};
  // A set HOME wins over the password entry.
  if (environment.home.empty())
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
      environment.home = entry->pw_dir;
  return environment;
}

std::filesystem::path settingsFile(const Environment& environment) {
  return base(environment.xdgConfigHome, environment, ".config") / "scribblot" / "settings";
}

std::filesystem::path defaultStateFolder(const Environment& environment) {
  return base(environment.xdgDataHome, environment, ".local/share") / "scribblot";
}

}  // namespace frontend
