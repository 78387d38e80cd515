#pragma once
// The accept lines of the puzzle sources against the keys, with the game's own matcher: each
// key takes every naming of its puzzle and refuses the namings of every other puzzle of its
// supply.

#include <string>
#include <vector>

#include "puzzle_builder/puzzle_sources.h"

namespace puzzletool {

// One message per fault, naming the source lines only (never an answer), so that the build's
// output gives nothing away. A key cannot refuse a naming that holds one of its own puzzle's
// namings whole (HORSESHOE holds HORSE): such a pair is passed over.
std::vector<std::string> checkNamings(const SourceSet& sources);

}  // namespace puzzletool
