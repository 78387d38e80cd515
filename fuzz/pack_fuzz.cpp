// A whole pack, as a player may be given one: its texts and drawings from the input, built and
// checked by the build the game runs at start (in memory, without a folder), and, when the
// pack is taken, its puzzle files loaded and played as the game plays them. A pack is either
// taken or refused with messages; nothing else may come of it.
//
// Parts: speed.txt; two regular files, each "NN-name.txt" on its first line and the file's text
// after it; then drawings, each its name ("own/NAME" or "tabler/NAME") on its first line and its
// SVG after it. Then the control bytes: the random seed and the BIOS clock's low word.

#include <algorithm>
#include <cctype>
#include <string>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "harness.h"
#include "input_parts.h"
#include "loaded_puzzle_play.h"
#include "puzzle_builder/pack_supply.h"
#include "state/random_state.h"

namespace {

using namespace puzzletool;

constexpr int regularFiles = 2;
constexpr int drawingParts = 6;

// The first line of a part, and the rest.
std::pair<std::string, std::string> named(const fuzz::Bytes& part) {
  const std::string text(part.begin(), part.end());
  const std::size_t end = text.find('\n');
  if (end == std::string::npos) return {text, ""};
  return {text.substr(0, end), text.substr(end + 1)};
}

// Marks that leave the pack's puzzles unplayed and the rest of the supply played, so that the
// game draws the pack's; the reset image makes all of them unplayed, as a fresh file does.
fuzz::Bytes packMarks(int total, int unplayed) {
  fuzz::Bytes marks = formats::freshMarkFile(total);
  std::fill(marks.begin() + unplayed, marks.begin() + total, 1);
  return marks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputParts input(data, size);
  SourceSet sources;
  if (const auto speed = input.file())
    readSpeedSources(std::string(speed->begin(), speed->end()), "speed.txt", sources);
  for (int k = 0; k < regularFiles; ++k) {
    const auto file = input.file();
    if (!file) continue;
    const auto [name, text] = named(*file);
    // The category is the file name's first two digits, as the folder reader takes it.
    if (name.size() < 3 || !std::isdigit(static_cast<unsigned char>(name[0])) ||
        !std::isdigit(static_cast<unsigned char>(name[1])) || name[2] != '-')
      continue;
    const int category = (name[0] - '0') * 10 + (name[1] - '0');
    if (category >= 1 && category <= 16)
      readRoundSources(text, "regular/" + name, category, sources);
  }
  // No folder: a drawing the input does not give is missing.
  DrawingDirs drawings{"/nonexistent/icons", "/nonexistent/strokes", {}, "/nonexistent"};
  for (int k = 0; k < drawingParts; ++k)
    if (const auto part = input.file()) {
      auto [name, svg] = named(*part);
      drawings.unsaved.emplace(name, std::move(svg));
    }

  // The game's own puzzles are left out: the pack's alone are loaded and played.
  const PackSupply mixed = mixPack(sources, drawings, {});
  if (!mixed.errors.empty()) return 0;
  fuzz::check(mixed.speedPuzzles + mixed.regularPuzzles > 0, "a pack of no puzzles taken");

  fuzz::GameMachine machine;
  machine.put(formats::speedKeyFileName, mixed.files.speedKeys);
  machine.put(formats::roundKeyFileName, mixed.files.roundKeys);
  machine.put(formats::pictureFileName, mixed.files.pictures);
  machine.put(formats::speedMarkFileName, packMarks(formats::speedPuzzleCount, mixed.speedPuzzles));
  machine.put(formats::roundMarkFileName,
              packMarks(formats::roundPuzzleCount, mixed.regularPuzzles));
  randomState.randomSeed = input.byte();
  machine.pc.writeBiosWord(0x6C, std::uint16_t(input.byte() | input.byte() << 8));
  fuzz::playLoadedPuzzles(machine);
  return 0;
}
