/*
 * Replays an unpacked picture's stroke commands without a screen, moving a pen through them and
 * noting the pixels drawn, the points reached and the ticks spent. A picture yields a trace only
 * if an end command is met before the bytes run out.
 */
#include "tools/puzzles/picture_trace.h"

#include "formats/puzzle_format.h"
#include "puzzles/picture_playback.h"

namespace puzzletool {

std::optional<PictureTrace> tracePicture(const std::uint8_t* picture, std::size_t bytes,
                                         bool speedStart) {
  if (bytes < std::size_t(formats::strokeCommandsOffset) + 1) return std::nullopt;
  const std::uint8_t* pace = paceTable[turnPaceLevel];
  const int before = pace[0], afterVertical = pace[1], afterHorizontal = pace[2],
            afterStep = pace[3];
  PictureTrace trace;
  // The header holds two start points: bytes 0 and 1, or bytes 2 and 3 for a speed round.
  Pixel pen{picture[speedStart ? 2 : 0], picture[speedStart ? 3 : 1]};
  trace.plotted.push_back(pen);
  trace.reached.push_back(pen);
  for (std::size_t p = formats::strokeCommandsOffset; p < bytes; ++p) {
    std::uint8_t command = picture[p];
    int code = formats::strokeCode(command);
    if (formats::isEndCommand(command)) {
      trace.bytes = p + 1;
      return trace;
    }
    trace.ticks += before;
    if (code == 8 || code == 9) {
      if (++p >= bytes) return std::nullopt;
      // The operand byte is the distance and a non-zero count makes it negative: operand 20 moves
      // the pen by 20 or -20. Nothing is plotted on the way.
      int distance = formats::strokeCount(command) == 0 ? picture[p] : -picture[p];
      (code == 8 ? pen.y : pen.x) += distance;
      trace.reached.push_back(pen);
      trace.ticks += code == 8 ? afterVertical : afterHorizontal;
    } else if (code < 8) {
      trace.plotted.push_back(pen);
      // A count of 0 still takes one step, so count 3 adds four pixels after the run's starting
      // pixel.
      for (int step = 0; step <= formats::strokeCount(command); ++step) {
        pen.x += formats::runSteps[code].dx;
        pen.y += formats::runSteps[code].dy;
        trace.plotted.push_back(pen);
        trace.reached.push_back(pen);
        trace.ticks += afterStep;
      }
    }
  }
  return std::nullopt;
}

}  // namespace puzzletool
