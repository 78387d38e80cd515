// The entry field of a guessing turn: one key at a time, never waiting.

#include "puzzles/answer_entry.h"

#include <cstring>

#include "gfx/screen.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "input/prompts.h"
#include "rules/answer_matching.h"
#include "rules/pad_geometry.h"
#include "services/random.h"
#include "state/match_state.h"
#include "state/timer_state.h"
#include "timing/music.h"

namespace {

void setTextPosition(int row, int column) {
  textState.textRow = std::int16_t(row);
  textState.textColumn = std::int16_t(column);
}

// Needs at least one typed character, which handleTurnKey checks. Glyph 0 is the space and wipes
// the cursor before it steps back.
void backspace() {
  drawGlyph(0);
  textState.textColumn = std::int16_t(textState.textColumn - 2);
  --turnState.typedLength;
  // The cursor stood at the start of the second line, so it returns to the first, where all
  // remaining characters stand at two columns each. If the line broke after 26 characters, 25 are
  // left and the column is 50. typedLength must already be lowered here.
  if (textState.textColumn < 0) setTextPosition(entryRow1, 2 * turnState.typedLength);
  playSong(Song::backspace);
  drawGlyph(cursorGlyph);
  matchState.typedAnswer[turnState.typedLength] = '\0';
}

// The caller makes sure that there is room. The text is ended again after each character, so
// typedAnswer can be read at any moment.
void typeCharacter(std::uint8_t code) {
  matchState.typedAnswer[turnState.typedLength++] = char(code);
  matchState.typedAnswer[turnState.typedLength] = '\0';
  playSong(Song::keyClick);
  // Glyphs are numbered from the space, so "A", code 65, is glyph 33.
  drawGlyph(code - 0x20);
  textState.textColumn = std::int16_t(textState.textColumn + 2);
  // The first line breaks after a space once 26 characters stand on it, and after 34 anyway.
  if (textState.textRow == entryRow1 &&
      ((code == ' ' && textState.textColumn > 50) || textState.textColumn > 66))
    setTextPosition(entryRow2, 0);
  drawGlyph(cursorGlyph);
}

}  // namespace

// Handles at most one key per call and returns at once when there is none.
void handleTurnKey() {
  std::uint8_t code = readTurnKey();
  if (code == 0) return;
  if (code == keyEsc) {
    quitConfirm();  // the clock keeps running meanwhile
    return;
  }
  // Plus and minus switch the sound and return here, so they never reach the typed text although
  // their codes lie in its range.
  if (code == '+') {
    musicState.soundOff = 0;
    return;
  }
  if (code == '-') {
    silenceSound();
    musicState.soundOff = 1;
    return;
  }
  // Letters are typed and compared as capitals: "a", 97, becomes "A", 65.
  if (code >= 'a' && code <= 'z') code = std::uint8_t(code - 32);
  if (code == keyTab && turnState.speedRoundTurn == 1) {
    turnState.skipPicture = 1;
    playSong(Song::jingle);
    clearAnswerEntry();
  } else if (code == keyBackspace && turnState.typedLength > 0) {
    backspace();
  } else if (code >= 32 && code <= 91 && turnState.typedLength < rules::maxTypedLength) {
    typeCharacter(code);
  } else if (code == keyEnter) {
    checkTypedAnswer();
  }
}

std::uint8_t readTurnKey() {
  // On a human turn the key is simply passed on. On the computer's turn waiting keys are read and
  // thrown away, and the result is 0, so handleTurnKey does nothing further.
  if (matchState.computerGuessing == 0) return pollKeyChar();
  // The players cannot type, quit or switch the sound while the computer guesses.
  while (pollKeyChar() != 0) {
  }
  // The puzzle counts as solved as soon as the clock reads less than the chosen second.
  if (matchState.computerWillSolve == 1 && timerState.clockSeconds < matchState.computerSolveAt)
    matchState.puzzleSolved = 1;
  return 0;
}

void decideComputerGuess() {
  matchState.computerWillSolve = randomBelow(100) < 70 ? 1 : 0;
  // The second that readTurnKey compares with the clock; it has no effect unless computerWillSolve
  // is 1.
  matchState.computerSolveAt = std::int16_t(randomBelow(25) + 15);
}

void beginAnswerEntry() {
  setTextColors(entryColors);
  setTextPosition(entryRow1, 0);
  drawGlyph(cursorGlyph);
}

void clearAnswerEntry() {
  turnState.typedLength = 0;
  setTextPosition(entryRow1, 0);
  // The height of 16 takes in both entry lines, which lie 8 apart.
  fillRect(0, entryRow1, 0, 16, 70);
  drawGlyph(cursorGlyph);
}

// Tries the full answer first and then the partial ones, up to the first match. The entry is
// cleared whatever the outcome.
void checkTypedAnswer() {
  rules::stripTypedAnswer(matchState.typedAnswer);
  int r = matchesKey(turnState.answerKey);
  if (r == 1) matchState.puzzleSolved = 1;
  for (int i = 0; i < turnState.partialCount && r == 0; ++i) {
    r = matchesKey(turnState.partialAnswers[i]);
    if (r == 0) continue;
    // A partial answer is drawn and announced only the first time; typing it again changes nothing
    // but the entry field.
    if (turnState.turnFlags[i] == 0) {
      drawText(partialAnswerColors, rules::partialAnswerRow(i), turnState.partialColumn,
               turnState.partialAnswers[i]);
      playSong(Song::jingle);
    }
    // Puts the entry colours back for the cursor that clearAnswerEntry draws.
    setTextColors(entryColors);
    turnState.turnFlags[i] = 1;
  }
  clearAnswerEntry();
}
