#pragma once
// The maker's screen as the window shows it: 480 x 300 pixels in the game's four colours, the
// pad as the game draws it, in the game's font.

#include "formats/bitmap.h"
#include "tools/maker/maker_session.h"
#include "tools/puzzles/puzzle_review.h"

namespace puzzlemaker {

formats::Bitmap renderMaker(const MakerSession& session, const puzzletool::ReviewAssets& assets);

// A puzzle's drawing at the easel's size, a third of the pad, as the game records it.
formats::Bitmap thumbnail(const LimitReport& report);

}  // namespace puzzlemaker
