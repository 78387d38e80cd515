/*
 * Runs one contestant's turn at guessing, once for the regular round and once for the speed round.
 * A turn resets its part of matchState and turnState, starts the clock held, waits for Enter (or a
 * short pause when the computer guesses), then plays pictures while keys are served. The typing,
 * the clock and the playback meet in the flags puzzleSolved, clockExpired and skipPicture, which
 * the loops here poll. The regular turn plays its pictures once and then waits for an answer; the
 * speed turn goes round its unsolved puzzles until all are solved or time is up.
 */
#include "puzzles/guessing_turn.h"

#include <cstring>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "input/prompts.h"
#include "platform/machine.h"
#include "puzzles/answer_entry.h"
#include "puzzles/picture_playback.h"
#include "puzzles/puzzle_files.h"
#include "rules/strokes.h"
#include "state/match_state.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

constexpr std::uint8_t promptColors = 0x30;
constexpr std::uint8_t resultColors = 0x20;
constexpr int promptRow = 160;

constexpr int computerPromptTicks = 120;
constexpr int speedPauseTicks = 60;

void startTurn() {
  matchState.typedAnswer[0] = '\0';
  turnState.typedLength = 0;
  matchState.computerGuessing = 0;
}

// The contestant's name and a message after it, as one line centred on byte column `centre`.
void drawNameLine(int team, int centre, const char* message) {
  // A character takes two byte columns, so a name of n letters runs from centre - n to centre + n,
  // where the message follows. With centre 18 and five letters the name starts at 13 and the
  // message at 23.
  const int n = matchState.nameLengths[team];
  drawText(promptColors, promptRow, centre - n, matchState.playerNames[team]);
  drawText(promptColors, promptRow, centre + n, message);
}

void drawPressEnter() {
  drawNameLine(matchState.currentTeam, 18, ", PRESS ENTER TO BEGIN");
}
void drawTypeAnswer() {
  drawNameLine(matchState.currentTeam, 17, ", TYPE THE ANSWER BELOW");
}

void clearPromptStripButClock() {
  fillRect(0, promptRow, 0, 40, 72);
}

void fillEasel() {
  std::memset(matchState.easelPicture, 0xFF, easelPictureBytes);
}

bool turnOver() {
  return matchState.puzzleSolved || timerState.clockExpired;
}

// Keys are served until the puzzle is solved, the clock runs out, or (speed round) a pass.
template <typename Done>
void keepGuessingUntil(Done done) {
  // The test comes before each key, so a turn that is already over takes no further key.
  while (!done()) {
    handleTurnKey();
    platform::machine().idle();
  }
}

void drawTimeUp() {
  playSong(Song::sorry);
  drawText(resultColors, 176, 35, "SORRY");
  drawText(promptColors, 184, 29, "TIME IS UP!");
}

}  // namespace

void roundGuessingTurn() {
  startTurn();
  turnState.speedRoundTurn = 0;
  turnState.paceLevel = rules::turnPaceLevel;
  const bool computer = matchState.versusComputer == 1 && matchState.currentTeam == 1;
  if (computer) {
    matchState.computerGuessing = 1;
    decideComputerGuess();
  }
  prepareRoundAnswers();
  splitAnswerLines();
  fillEasel();

  discardKeys();
  clearPromptArea();
  startClock(60, clockBottomRight);
  // The clock is started and held at once, so reading the category and waiting for Enter cost no
  // guessing time.
  timerState.clockPaused = 1;
  drawText(promptColors, 172, 24, "THE CATEGORY IS:");
  const char* category = rules::categoryNames[loadedPuzzles.roundCategory % rules::categoryCount];
  // Centred on column 40 by the same two columns a letter: a category of eight letters starts at
  // 32.
  drawText(promptColors, 182, 40 - int(std::strlen(category)), category);
  if (!computer) {
    drawPressEnter();
    waitForEnter();
    drawTypeAnswer();
    fillRect(0, 172, 15, 20, 50);
    beginAnswerEntry();
  } else {
    waitTicks(computerPromptTicks);
    drawNameLine(1, 21, "'S TEAM IS GUESSING");
    fillRect(0, 172, 15, 20, 50);
  }
  timerState.clockPaused = 0;

  std::memset(turnState.turnFlags, 0, sizeof turnState.turnFlags);
  turnState.currentPicture = 0;
  matchState.puzzleSolved = 0;
  while (turnState.currentPicture < loadedPuzzles.roundPictureCount && !turnOver()) {
    // The playback stops at its next command while this is set, so a skip left over from one
    // picture would cut off the following one too.
    turnState.skipPicture = 0;
    playPicture(loadedPuzzles.puzzlePictures[turnState.currentPicture]);
    ++turnState.currentPicture;
  }
  if (!turnOver()) {
    playSong(Song::done);
    keepGuessingUntil(turnOver);
  }
  // Text typed but not entered when the clock runs out still counts.
  checkTypedAnswer();

  timerState.clockPaused = 1;
  clearPromptStripButClock();
  if (matchState.puzzleSolved) {
    playSong(Song::correctAnswer);
    drawText(resultColors, 176, 21, "CORRECT ANSWER!");
    drawText(promptColors, 184, matchState.answerLine1Column, matchState.answerLine1);
    drawText(promptColors, 192, matchState.answerLine2Column, matchState.answerLine2);
  } else {
    drawTimeUp();
  }
}

void speedGuessingTurn() {
  startTurn();
  std::memset(turnState.turnFlags, 0, sizeof turnState.turnFlags);
  discardKeys();
  clearPromptArea();
  startClock(90, clockBottomRight);
  timerState.clockPaused = 1;
  drawPressEnter();
  waitForEnter();
  timerState.clockPaused = 0;
  drawTypeAnswer();
  beginAnswerEntry();

  turnState.currentPicture = 0;
  matchState.puzzleSolved = 0;
  matchState.speedSolvedCount = 0;
  turnState.speedRoundTurn = 1;
  turnState.paceLevel = rules::turnPaceLevel;
  while (matchState.speedSolvedCount < rules::speedPuzzlesPerRound && !timerState.clockExpired) {
    fillEasel();
    turnState.skipPicture = 0;
    // The answer belongs to currentPicture, which moves on each pass, so it is made ready before
    // the playback begins to handle keys.
    prepareSpeedAnswer();
    playPicture(loadedPuzzles.puzzlePictures[turnState.currentPicture]);
    if (!turnOver() && !turnState.skipPicture) {
      playSong(Song::done);
      keepGuessingUntil([] { return turnOver() || turnState.skipPicture; });
    }
    if (matchState.puzzleSolved) {
      drawText(resultColors, 184, 21, "CORRECT ANSWER!");
      playSong(Song::correctAnswer);
      turnState.turnFlags[turnState.currentPicture] = 1;
      // Once the solve is noted in turnFlags this must be cleared, or turnOver and the playback
      // would end the next picture at once.
      matchState.puzzleSolved = 0;
      ++matchState.speedSolvedCount;
      beginAnswerEntry();
    }
    waitTicks(speedPauseTicks);
    nextUnsolvedPuzzle();
    if (matchState.speedSolvedCount < rules::speedPuzzlesPerRound && !timerState.clockExpired) {
      // This also removes the cursor, which comes back with the next typed character.
      fillRect(0, 184, 0, 16, 72);
      copyImageRectToScreen(StoreScreen, 0, 0, 152, 80);
    }
  }

  timerState.clockPaused = 1;
  clearPromptStripButClock();
  if (timerState.clockExpired) {
    drawTimeUp();
    discardKeys();
    waitTicks(20);
  }
}

void nextUnsolvedPuzzle() {
  // The search goes upward from the next puzzle, then once more from 0. With seven puzzles,
  // leaving 5 while 6 and 0 are solved gives 6, then 7, then 0, and ends on 1. If only the current
  // puzzle is unsolved, the second pass comes back to it.
  ++turnState.currentPicture;
  if (turnState.currentPicture >= rules::speedPuzzlesPerRound) turnState.currentPicture = 0;
  while (turnState.currentPicture < rules::speedPuzzlesPerRound &&
         turnState.turnFlags[turnState.currentPicture])
    ++turnState.currentPicture;
  if (turnState.currentPicture == rules::speedPuzzlesPerRound) {
    turnState.currentPicture = 0;
    while (turnState.currentPicture < rules::speedPuzzlesPerRound &&
           turnState.turnFlags[turnState.currentPicture])
      ++turnState.currentPicture;
  }
  // With all seven solved the turn ends; keep the index on a real puzzle all the same.
  if (turnState.currentPicture >= rules::speedPuzzlesPerRound) turnState.currentPicture = 0;
}

void waitForEnter() {
  // Enter pressed before the prompt does not count; any other key is read and dropped.
  discardKeys();
  while (readKey() != keyEnter) platform::machine().idle();
}
