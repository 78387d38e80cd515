// The champion list: "chmlist" and the banner "champban" from the input (each may be missing),
// the picker worked with keys from the input, and the end of a match with its update, list
// screen and write-back. The list written must be a whole image within its limits.

#include <vector>

#include "contestants/champion_list.h"
#include "contestants/end_of_match.h"
#include "game_machine.h"
#include "harness.h"
#include "input_parts.h"
#include "program/resources.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "timing/timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputParts input(data, size);
  const auto list = input.file();
  const auto banner = input.file();
  const std::uint8_t choices = input.byte();
  const std::uint8_t firstSlot = input.byte();
  const std::int16_t total = std::int16_t(input.byte() | input.byte() << 8);
  std::vector<std::uint8_t> keys;
  while (!input.empty() && keys.size() < 64) keys.push_back(input.byte());

  // Down moves on where Enter alone is refused (the champion the other player took); Esc is
  // the way out of a picker that offers nothing else (reproducer only-champion-taken). They go
  // round for ever and bound nothing, so a screen that none of them leaves is still a timeout.
  fuzz::GameMachine machine(keys, {fuzz::enter, fuzz::down, fuzz::esc});
  machine.put("chmlist", list);
  machine.put("champban", banner);
  const int listBytes = loadFile("chmlist", fileBuffers.championListBuffer, championListBytes);
  takeChampionFile(listBytes == fileMissing ? 0 : listBytes);
  loadFile("champban", fileBuffers.bannerBuffer, bannerBytes);

  try {
    startTimerServices();
    matchState.championSlot[0] = firstSlot;
    matchState.championSlot[1] = noChampion;
    matchState.currentTeam = choices & 1;
    matchState.figureChoice[0] = 1;
    matchState.figureChoice[1] = 4;
    pickChampion();
    const int winner = (choices >> 1 & 3) % 3;  // or nobody, a tie
    matchState.winnerTotal = total;
    endOfMatch({winner, winner == nobody ? nobody : 1 - winner, bool(choices >> 3 & 1)});
  } catch (const platform::ProgramExit&) {
    // The quit box, reached with Esc.
  }
  stopTimerServices();

  const auto written = machine.get("chmlist");
  if (written == list) return 0;
  fuzz::check(written && written->size() == std::size_t(championListBytes),
              "the champion list written short");
  fuzz::check((*written)[1] >= 1 && (*written)[1] <= 12 && (*written)[0] <= (*written)[1],
              "the champion list written with counts outside its limits");
  return 0;
}
