// The packed-picture unpacker, in the data tools' form and in the game's, which places the
// picture in the puzzle area: whatever unpacks must pack and unpack back to the same bytes. And
// the packer on pictures of any size: up to 65,535 bytes they come back whole, beyond it the
// packer refuses them.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "harness.h"
#include "puzzles/puzzle_files.h"
#include "state/loaded_puzzles.h"

namespace {

void expectRoundTrip(const std::vector<std::uint8_t>& picture) {
  const std::vector<std::uint8_t> packed = formats::packPicture(picture);
  std::vector<std::uint8_t> back(picture.size());
  fuzz::check(formats::unpackPicture(packed.data(), packed.size(), back.data(), back.size()) ==
                  int(picture.size()),
              "a packed picture does not unpack");
  fuzz::check(back == picture, "a packed picture unpacks to other bytes");
}

// The input's bytes over and over to a length the first three give, so that short inputs reach
// the packer's limit: any length up to 70,000 when the first byte is odd, up to 4,095 (as fast
// as the pictures of the game) when it is even.
void packAnySize(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  const std::size_t length = data[0] & 1 ? (data[0] | data[1] << 8 | data[2] << 16) % 70000
                                         : (data[1] | data[2] << 8) % 4096;
  std::vector<std::uint8_t> picture(length);
  for (std::size_t i = 0; i < length; ++i) picture[i] = data[3 + i % (size - 3)];
  if (length > 0xFFFF) {
    bool refused = false;
    try {
      formats::packPicture(picture);
    } catch (const std::length_error&) {
      refused = true;
    }
    fuzz::check(refused, "a picture past 65,535 bytes packed");
    return;
  }
  expectRoundTrip(picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  packAnySize(data, size);
  if (size < 2) return 0;
  // The first two bytes place the picture in the puzzle area; the rest is the packed record.
  const int at = (data[0] | data[1] << 8) % rules::puzzleAreaBytes;
  const std::vector<std::uint8_t> packed(data + 2, data + size);

  const int length =
      unpackPicture(packed.data(), int(packed.size()), loadedPuzzles.puzzleArea + at);
  fuzz::check(length <= rules::puzzleAreaBytes - at, "a picture past the puzzle area");
  if (length < 0) return 0;
  formats::strokeExtent(loadedPuzzles.puzzleArea + at, std::size_t(length), false);
  formats::strokeExtent(loadedPuzzles.puzzleArea + at, std::size_t(length), true);
  expectRoundTrip({loadedPuzzles.puzzleArea + at, loadedPuzzles.puzzleArea + at + length});
  return 0;
}
