/*
 * Keeps the unpacking of a picture inside puzzleArea by checking the destination and passing on
 * the room left behind it.
 */
#include "puzzles/loaded_puzzle.h"

#include "formats/puzzle_format.h"
#include "puzzles/puzzle_files.h"

int unpackPicture(const std::uint8_t* packed, int packedBytes, std::uint8_t* destination) {
  // A negative packedBytes is refused here because the cast to size_t would make it huge.
  if (destination < loadedPuzzles.puzzleArea ||
      destination > loadedPuzzles.puzzleArea + rules::puzzleAreaBytes || packedBytes < 0)
    return -1;
  const std::size_t capacity =
      std::size_t(loadedPuzzles.puzzleArea + rules::puzzleAreaBytes - destination);
  return formats::unpackPicture(packed, std::size_t(packedBytes), destination, capacity);
}
