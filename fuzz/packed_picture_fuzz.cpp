// The packed-picture unpacker, in the data tools' form and in the game's, which places the
// picture in the puzzle area: whatever unpacks must pack and unpack back to the same bytes.

#include <algorithm>
#include <vector>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "harness.h"
#include "puzzles/puzzle_files.h"
#include "state/loaded_puzzles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes place the picture in the puzzle area; the rest is the packed record.
  const int at = (data[0] | data[1] << 8) % puzzleAreaBytes;
  const std::vector<std::uint8_t> packed(data + 2, data + size);

  const int length =
      unpackPicture(packed.data(), int(packed.size()), loadedPuzzles.puzzleArea + at);
  fuzz::check(length <= puzzleAreaBytes - at, "a picture past the puzzle area");
  if (length < 0) return 0;
  formats::strokeExtent(loadedPuzzles.puzzleArea + at, std::size_t(length), false);
  formats::strokeExtent(loadedPuzzles.puzzleArea + at, std::size_t(length), true);

  const std::vector<std::uint8_t> picture(loadedPuzzles.puzzleArea + at,
                                          loadedPuzzles.puzzleArea + at + length);
  const std::vector<std::uint8_t> repacked = formats::packPicture(picture);
  std::vector<std::uint8_t> back(picture.size());
  fuzz::check(
      formats::unpackPicture(repacked.data(), repacked.size(), back.data(), back.size()) == length,
      "a repacked picture does not unpack");
  fuzz::check(back == picture, "a repacked picture unpacks to other bytes");
  return 0;
}
