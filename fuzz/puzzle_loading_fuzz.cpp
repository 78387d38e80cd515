// Whole puzzle loading: the five puzzle files from the input (each may be missing), a regular
// and a speed load twice over, the answers prepared and tried, and every loaded picture played
// for at most a turn's minute.

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "harness.h"
#include "input_parts.h"
#include "loaded_puzzle_play.h"
#include "state/random_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputParts input(data, size);
  fuzz::GameMachine machine;
  for (const char* name :
       {formats::speedKeyFileName, formats::roundKeyFileName, formats::pictureFileName,
        formats::speedMarkFileName, formats::roundMarkFileName})
    machine.put(name, input.file());
  randomState.randomSeed = input.byte();
  machine.pc.writeBiosWord(0x6C, std::uint16_t(input.byte() | input.byte() << 8));
  fuzz::playLoadedPuzzles(machine);
  return 0;
}
