#pragma once
// The maker's screen as the window shows it: 480 x 300 pixels in the game's four colours, the
// pad as the game draws it, in the game's font.

#include <string>
#include <vector>

#include "formats/bitmap.h"
#include "tools/maker/maker_session.h"
#include "tools/puzzles/puzzle_review.h"

namespace puzzlemaker {

formats::Bitmap renderMaker(const MakerSession& session, const puzzletool::ReviewAssets& assets);

// A message in rows of the maker's text, `columns` wide: broken at spaces (a word longer than a
// row fills rows of its own), in the characters the maker's font shows, letters as capitals
// and any other character as '?'; '|', which the font lacks, the screen draws itself.
std::vector<std::string> messageRows(const std::string& text, int columns);

// A puzzle's drawing at the easel's size, a third of the pad, as the game records it.
formats::Bitmap thumbnail(const LimitReport& report);

}  // namespace puzzlemaker
