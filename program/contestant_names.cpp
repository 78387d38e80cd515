/*
 * Joins the first two player names with a hyphen, leaving out an empty one.
 */
#include "program/contestant_names.h"

#include "state/match_state.h"

std::string contestantNames() {
  std::string names;
  for (int c = 0; c < 2; ++c) {
    const char* name = matchState.playerNames[c];
    std::string one;
    // The bound ends a name that fills its slot without a zero.
    for (int i = 0; i < nameSlotBytes && name[i] != 0; ++i) {
      const char ch = name[i];
      // Only what any file system takes.
      one += (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ? ch : '_';
    }
    if (one.empty()) continue;
    names += (names.empty() ? "" : "-") + one;
  }
  return names;
}
