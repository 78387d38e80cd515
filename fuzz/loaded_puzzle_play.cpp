/*
 * Runs the game's own loading, answer and playback code on the puzzle files already placed in a
 * machine, with check enforcing the bounds that must hold. playLoadedPuzzles sets up the shared
 * turn state, starts the timer services and makes two passes of a regular and a speed load, so the
 * second pass meets the mark files as the first left them. Both loads pass their texts to tryTexts
 * and their pictures to play, which needs the game pointer that is set only during the call.
 */
#include "loaded_puzzle_play.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "formats/puzzle_format.h"
#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/picture_playback.h"
#include "puzzles/puzzle_files.h"
#include "state/loaded_puzzles.h"
#include "state/match_state.h"
#include "state/timer_state.h"
#include "state/turn_state.h"
#include "timing/timer.h"

namespace fuzz {
namespace {

GameMachine* game = nullptr;

// Plays one picture as a turn would, for at most a minute of game time.
void play(const std::uint8_t* picture) {
  const std::uint64_t end = game->host.frame() + 3600;
  game->everyFrame = [end] {
    if (game->host.frame() >= end) timerState.clockExpired = 1;
  };
  // The hook may have left this set at the end of the previous picture, so it is cleared for each
  // one.
  timerState.clockExpired = 0;
  turnState.skipPicture = 0;
  matchState.puzzleSolved = 0;
  playPicture(picture);
  game->everyFrame = nullptr;
}

// Every text of a loaded key, typed as a try.
void tryTexts(const char* const* texts, int count) {
  for (int i = 0; i < count; ++i) {
    std::strncpy(matchState.typedAnswer, texts[i], sizeof matchState.typedAnswer - 1);
    // strncpy adds no terminator when the text fills the space it is given.
    matchState.typedAnswer[sizeof matchState.typedAnswer - 1] = 0;
    matchesKey(turnState.answerKey);
  }
}

void regularLoad() {
  turnState.speedRoundTurn = 0;
  loadRoundPuzzle();
  // Comes first because the count bounds the playback loop below.
  check(loadedPuzzles.roundPictureCount >= 0 && loadedPuzzles.roundPictureCount <= 10,
        "a regular puzzle's pictures");
  prepareRoundAnswers();
  splitAnswerLines();
  tryTexts(loadedPuzzles.roundStrings, loadedPuzzles.roundStringCount);
  for (int i = 0; i < loadedPuzzles.roundPictureCount; ++i) play(loadedPuzzles.puzzlePictures[i]);
}

void speedLoad() {
  loadSpeedPuzzles();
  turnState.speedRoundTurn = 1;
  for (int k = 0; k < rules::speedPuzzlesPerRound; ++k) {
    turnState.currentPicture = std::uint16_t(k);
    prepareSpeedAnswer();
    splitAnswerLines();
    const char* texts[2] = {loadedPuzzles.speedAnswers[k].shown, loadedPuzzles.speedAnswers[k].key};
    tryTexts(texts, 2);
    play(loadedPuzzles.puzzlePictures[k]);
  }
}

}  // namespace

void playLoadedPuzzles(GameMachine& machine) {
  game = &machine;
  // Kept from before the loads: an input mark file may be short or missing, and is accepted if it
  // is still the same afterwards.
  const auto speedMarks = machine.get(formats::speedMarkFileName);
  const auto roundMarks = machine.get(formats::roundMarkFileName);
  turnState.paceLevel = 8;  // the quickest pace, so that a minute draws the most
  turnState.typedLength = 0;
  turnState.partialCount = 0;
  std::memset(turnState.turnFlags, 0, sizeof turnState.turnFlags);

  startTimerServices();
  for (int load = 0; load < 2; ++load) {
    regularLoad();
    speedLoad();
  }
  stopTimerServices();
  // A mark file the game wrote holds every mark and its reset image.
  const auto written = [&](const char* name, const std::optional<std::vector<std::uint8_t>>& before,
                           int bytes) {
    const auto after = machine.get(name);
    check(after == before || (after && after->size() == std::size_t(bytes)),
          "a mark file written short");
  };
  written(formats::speedMarkFileName, speedMarks, formats::speedMarkFileBytes);
  written(formats::roundMarkFileName, roundMarks, formats::roundMarkFileBytes);
  game = nullptr;
}

}  // namespace fuzz
