// The stroke walker: the data tools' walk of a picture (the box its pen visits) and the game's
// playback of the same picture on a white screen, from either start point, for at most a turn's
// minute. Every point the playback draws must lie in the box the walk found.

#include <algorithm>
#include <cstring>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "gfx/screen.h"
#include "harness.h"
#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/picture_playback.h"
#include "puzzles/puzzle_files.h"
#include "state/loaded_puzzles.h"
#include "state/match_state.h"
#include "state/timer_state.h"
#include "state/turn_state.h"
#include "timing/timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool speedStart = data[0] & 1;
  turnState.paceLevel = std::uint16_t(data[0] >> 1);
  ++data;
  --size;
  const auto extent = formats::strokeExtent(data, size, speedStart);
  if (!extent) return 0;  // the loader refuses a picture whose commands do not end in it
  if (size > std::size_t(rules::puzzleAreaBytes)) return 0;

  fuzz::GameMachine game({}, {});
  // A turn's minute, after which the playback stops as when the clock runs out.
  game.everyFrame = [&game] {
    if (game.host.frame() >= 3600) timerState.clockExpired = 1;
  };
  std::memcpy(loadedPuzzles.puzzleArea, data, size);
  std::memset(game.pc.videoMemory(), 0xFF, rules::screenBytes);
  turnState.speedRoundTurn = speedStart;
  turnState.skipPicture = 0;
  turnState.typedLength = 0;
  matchState.typedAnswer[0] = 0;
  turnState.partialCount = 0;
  startTimerServices();
  playPicture(loadedPuzzles.puzzleArea);
  stopTimerServices();

  // The pen is 16 bits wide in the game: a walk that goes further wraps there.
  if (std::max({-extent->minX, -extent->minY, extent->maxX, extent->maxY}) > 32000) return 0;
  const std::uint8_t* video = game.pc.videoMemory();
  for (int offset = 0; offset < rules::screenBytes; ++offset) {
    if (video[offset] == 0xFF) continue;
    const int bankOffset = offset % rules::bank1Offset;
    const int y = 2 * (bankOffset / 80) + offset / rules::bank1Offset;
    for (int pixel = 0; pixel < 4; ++pixel) {
      const int x = 4 * (bankOffset % 80) + pixel;
      if (y < 200 && readPixel(x, y) == 0)
        fuzz::check(
            x >= extent->minX && x <= extent->maxX && y >= extent->minY && y <= extent->maxY,
            "the game drew a point outside the walk's box");
    }
  }
  return 0;
}
