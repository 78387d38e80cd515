// Whole puzzle loading: the five puzzle files from the input (each may be missing), a regular
// and a speed load twice over, the answers prepared and tried, and every loaded picture played
// for at most a turn's minute.

#include <algorithm>
#include <cstring>
#include <string>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "input_parts.h"
#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/picture_playback.h"
#include "puzzles/puzzle_files.h"
#include "services/random.h"
#include "state/match_state.h"
#include "state/timer_state.h"
#include "timing/timer.h"

namespace {

fuzz::GameMachine* game = nullptr;

// Plays one picture as a turn would, for at most a minute of game time.
void play(const std::uint8_t* picture) {
  const std::uint64_t end = game->host.frame() + 3600;
  game->everyFrame = [end] {
    if (game->host.frame() >= end) timerState.clockExpired = 1;
  };
  timerState.clockExpired = 0;
  skipPicture = 0;
  matchState.puzzleSolved = 0;
  playPicture(picture);
  game->everyFrame = nullptr;
}

// Every text of a loaded key, typed as a try.
void tryTexts(const char* const* texts, int count) {
  for (int i = 0; i < count; ++i) {
    std::strncpy(matchState.typedAnswer, texts[i], sizeof matchState.typedAnswer - 1);
    matchState.typedAnswer[sizeof matchState.typedAnswer - 1] = 0;
    matchesKey(answerKey);
  }
}

void regularLoad() {
  speedRoundTurn = 0;
  loadRoundPuzzle();
  fuzz::check(roundPictureCount >= 0 && roundPictureCount <= 10, "a regular puzzle's pictures");
  prepareRoundAnswers();
  splitAnswerLines();
  tryTexts(roundStrings, roundStringCount);
  for (int i = 0; i < roundPictureCount; ++i) play(puzzlePictures[i]);
}

void speedLoad() {
  loadSpeedPuzzles();
  speedRoundTurn = 1;
  for (int k = 0; k < speedPuzzlesPerRound; ++k) {
    currentPicture = std::uint16_t(k);
    prepareSpeedAnswer();
    splitAnswerLines();
    const char* texts[2] = {speedAnswers[k].shown, speedAnswers[k].key};
    tryTexts(texts, 2);
    play(puzzlePictures[k]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputParts input(data, size);
  fuzz::GameMachine machine;
  game = &machine;
  for (const char* name :
       {formats::speedKeyFileName, formats::roundKeyFileName, formats::pictureFileName})
    machine.put(name, input.file());
  const auto speedMarks = input.file();
  const auto roundMarks = input.file();
  machine.put(formats::speedMarkFileName, speedMarks);
  machine.put(formats::roundMarkFileName, roundMarks);
  randomSeed = input.byte();
  machine.pc.writeBiosWord(0x6C, std::uint16_t(input.byte() | input.byte() << 8));
  paceLevel = 8;  // the quickest pace, so that a minute draws the most
  typedLength = 0;
  partialCount = 0;
  std::memset(turnFlags, 0, sizeof turnFlags);

  startTimerServices();
  for (int load = 0; load < 2; ++load) {
    regularLoad();
    speedLoad();
  }
  stopTimerServices();
  // A mark file the game wrote holds every mark and its reset image.
  const auto written = [&](const char* name, const std::optional<fuzz::Bytes>& before, int bytes) {
    const auto after = machine.get(name);
    fuzz::check(after == before || (after && after->size() == std::size_t(bytes)),
                "a mark file written short");
  };
  written(formats::speedMarkFileName, speedMarks, formats::speedMarkFileBytes);
  written(formats::roundMarkFileName, roundMarks, formats::roundMarkFileBytes);
  game = nullptr;
  return 0;
}
