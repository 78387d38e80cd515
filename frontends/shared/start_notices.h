#pragma once
// What every front end tells the player on the first screen in the same words.

#include <string>
#include <vector>

namespace frontend {

// A game that finds its state folder held by another (in another window, another tab).
inline std::vector<std::string> alreadyRunningNotice(const char* elsewhere) {
  return {std::string("already running in another ") + elsewhere + ":",
          "this game plays on, but saves nothing", "(press a key)"};
}

}  // namespace frontend
