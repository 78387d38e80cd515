// The answer matcher and the preparation of a loaded puzzle's texts; no screen, no keys.

#include "puzzles/answer_texts.h"

#include <cstring>

#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/puzzle_files.h"
#include "rules/answer_matching.h"
#include "rules/pad_geometry.h"
#include "state/match_state.h"

namespace {

void copyText(char* destination, int capacity, const char* text) {
  // Null counts as empty text. strncpy leaves out the terminator when the text fills the space, so
  // the last byte is set by hand: a capacity of 8 keeps 7 characters.
  std::strncpy(destination, text ? text : "", std::size_t(capacity - 1));
  destination[capacity - 1] = '\0';
}

}  // namespace

int matchesKey(const char* key) {
  // Compares the current typed answer, which checkTypedAnswer has stripped beforehand.
  return rules::matchesKey(matchState.typedAnswer, key) ? 1 : 0;
}

void splitAnswerLines() {
  const rules::AnswerLines lines = rules::splitAnswer(turnState.shownAnswer);
  char* line1 = matchState.answerLine1;
  char* line2 = matchState.answerLine2;
  std::memcpy(line1, turnState.shownAnswer, std::size_t(lines.firstLength));
  line1[lines.firstLength] = '\0';
  // A character is two columns wide, so half a line's width equals its length: 10 characters start
  // 10 columns left of the centre.
  matchState.answerLine1Column = std::int16_t(rules::answerLineCentre - lines.firstLength);
  if (!lines.twoLines) {
    // A one-line answer still gets a valid second line, a single space at the centre.
    std::strcpy(line2, " ");
    matchState.answerLine2Column = rules::answerLineCentre;
    return;
  }
  std::memcpy(line2, turnState.shownAnswer + lines.secondStart, std::size_t(lines.secondLength));
  line2[lines.secondLength] = '\0';
  matchState.answerLine2Column = std::int16_t(rules::answerLineCentre - lines.secondLength);
}

void prepareRoundAnswers() {
  // The first string is the answer to show, the second its key, and the rest are partial answers.
  // With fewer than two, both texts become empty and there are no partial answers.
  const bool loaded = loadedPuzzles.roundStringCount >= 2;
  copyText(turnState.shownAnswer, answerTextBytes, loaded ? loadedPuzzles.roundStrings[0] : "");
  copyText(turnState.answerKey, answerTextBytes, loaded ? loadedPuzzles.roundStrings[1] : "");
  turnState.partialCount = loaded ? loadedPuzzles.roundStringCount - 2 : 0;
  // Partial answers past the limit are ignored.
  if (turnState.partialCount > maxPartialAnswers) turnState.partialCount = maxPartialAnswers;
  int longest = 0;
  for (int i = 0; i < turnState.partialCount; ++i) {
    // Stores the pointer, not a copy, so the loaded strings must stay in place as long as the turn
    // uses them.
    turnState.partialAnswers[i] = loadedPuzzles.roundStrings[2 + i];
    const int length = int(std::strlen(turnState.partialAnswers[i]));
    if (length > longest) longest = length;
  }
  // The revealed words form a column whose longest entry ends at the pad's right edge.
  turnState.partialColumn = rules::partialAnswerColumn(longest);
}

void prepareSpeedAnswer() {
  const SpeedAnswer& answer =
      loadedPuzzles.speedAnswers[turnState.currentPicture % rules::speedPuzzlesPerRound];
  copyText(turnState.shownAnswer, answerTextBytes, answer.shown);
  copyText(turnState.answerKey, answerTextBytes, answer.key);
  // Keeps checkTypedAnswer from trying partial answers left from an earlier round.
  turnState.partialCount = 0;
}
