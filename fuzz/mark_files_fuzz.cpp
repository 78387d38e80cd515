// Mark files: "fmark" and "pmark" from the input (each may be missing or short) over a sound
// set of small puzzles, loaded several times with the draws and the write-back. Each speed load
// must bring seven different puzzles, marked in the file it writes, and every file written must
// hold all its marks and their reset image.

#include <set>
#include <string>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "harness.h"
#include "input_parts.h"
#include "puzzles/puzzle_files.h"
#include "state/loaded_puzzles.h"
#include "state/random_state.h"
#include "timing/timer.h"

namespace {

using fuzz::Bytes;

// Puzzle k's picture is a short run; speed puzzle k's shown answer is "S k".
struct PuzzleSet {
  Bytes speedKeys, roundKeys, pictures;
  PuzzleSet() {
    std::vector<Bytes> speed, round, picture;
    for (int k = 0; k < speedPuzzleTotal; ++k)
      speed.push_back(formats::buildSpeedKeyRecord(
          {std::uint16_t(k), "S " + std::to_string(k), "K" + std::to_string(k)}));
    for (int r = 0; r < roundPuzzleTotal; ++r)
      round.push_back(formats::buildRoundKeyRecord(
          {std::uint8_t(r % 16 + 1), {std::uint16_t(r)}, {"R " + std::to_string(r), "RK"}}));
    for (int p = 0; p < speedPuzzleTotal; ++p)
      picture.push_back(formats::packPicture(
          {60, 40, 60, 40, rules::runCommand(rules::StrokeCode::right, 2), rules::endCommand}));
    speedKeys = formats::buildKeyFile(speed);
    roundKeys = formats::buildKeyFile(round);
    pictures = formats::buildPictureFile(picture);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const PuzzleSet puzzles;
  fuzz::InputParts input(data, size);
  fuzz::GameMachine machine;
  machine.put(formats::speedKeyFileName, puzzles.speedKeys);
  machine.put(formats::roundKeyFileName, puzzles.roundKeys);
  machine.put(formats::pictureFileName, puzzles.pictures);
  machine.put(formats::speedMarkFileName, input.file());
  machine.put(formats::roundMarkFileName, input.file());
  randomState.randomSeed = input.byte();
  const int loads = 1 + input.byte() % 8;

  for (int load = 0; load < loads; ++load) {
    machine.pc.writeBiosWord(0x6C, std::uint16_t(input.byte() | input.byte() << 8));
    loadRoundPuzzle();
    const auto round = machine.get(formats::roundMarkFileName);
    fuzz::check(round && round->size() == std::size_t(formats::roundMarkFileBytes),
                "pmark written short");
    fuzz::check(loadedPuzzles.roundStringCount == 2 &&
                    (*round)[std::stoi(loadedPuzzles.roundStrings[0] + 2)] == 1,
                "the regular puzzle is not marked");

    loadSpeedPuzzles();
    const auto speed = machine.get(formats::speedMarkFileName);
    fuzz::check(speed && speed->size() == std::size_t(formats::speedMarkFileBytes),
                "fmark written short");
    std::set<int> chosen;
    for (int k = 0; k < rules::speedPuzzlesPerRound; ++k) {
      const int s = std::stoi(loadedPuzzles.speedAnswers[k].shown + 2);
      chosen.insert(s);
      fuzz::check((*speed)[s] == 1, "a speed puzzle is not marked");
    }
    fuzz::check(chosen.size() == std::size_t(rules::speedPuzzlesPerRound), "a speed puzzle twice");
  }
  return 0;
}
