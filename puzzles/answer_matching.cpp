// The answer matcher and the preparation of a loaded puzzle's texts; no screen, no keys.

#include <cstring>

#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/puzzle_files.h"
#include "state/match_state.h"

namespace {

// The line centre of the answer lines and the longest line we show.
constexpr int answerCentre = 36;
constexpr int longestAnswerLine = 36;

// strncpy writes no terminator when the text fills the space, so the last byte is set by hand. A
// null text becomes an empty one.
void copyText(char* destination, int capacity, const char* text) {
  std::strncpy(destination, text ? text : "", std::size_t(capacity - 1));
  destination[capacity - 1] = '\0';
}

bool hasCharacterToMatch(const char* key) {
  for (; *key; ++key)
    if (*key != ' ') return true;
  return false;
}

}  // namespace

int matchesKey(const char* key) {
  // An empty key (a damaged or missing puzzle) would match every try; nothing can solve it.
  if (!hasCharacterToMatch(key)) return 0;
  const char* typed = matchState.typedAnswer;
  int i = 0;
  int j = 0;
  while (key[i] != '\0' && i < 16) {
    if (key[i] == ' ') {
      ++i;
      // The character after a space is compared in this same step, even the seventeenth. A key
      // that ends in a space has nothing left to find.
      if (key[i] == '\0') break;
    }
    if (key[i] == typed[j]) {
      ++i;
      ++j;
    } else if (typed[j] == '\0') {
      return 0;
    } else {
      ++j;
    }
  }
  return 1;
}

void splitAnswerLines() {
  const int length = int(std::strlen(shownAnswer));
  char* line1 = matchState.answerLine1;
  char* line2 = matchState.answerLine2;
  if (length < answerCentre) {
    std::memcpy(line1, shownAnswer, std::size_t(length) + 1);
    matchState.answerLine1Column = std::int16_t(answerCentre - length);
    std::strcpy(line2, " ");
    matchState.answerLine2Column = answerCentre;
    return;
  }
  int breakAt = 35;
  while (breakAt >= 0 && shownAnswer[breakAt] != ' ') --breakAt;
  // With no space to break at, the first line takes 35 characters and the second the rest.
  const int secondStart = breakAt >= 0 ? breakAt + 1 : 35;
  if (breakAt < 0) breakAt = 35;
  std::memcpy(line1, shownAnswer, std::size_t(breakAt));
  line1[breakAt] = '\0';
  matchState.answerLine1Column = std::int16_t(answerCentre - breakAt);
  int secondLength = length - secondStart;
  if (secondLength > longestAnswerLine) secondLength = longestAnswerLine;
  std::memcpy(line2, shownAnswer + secondStart, std::size_t(secondLength));
  line2[secondLength] = '\0';
  matchState.answerLine2Column = std::int16_t(answerCentre - secondLength);
}

void prepareRoundAnswers() {
  const bool loaded = roundStringCount >= 2;
  copyText(shownAnswer, answerTextBytes, loaded ? roundStrings[0] : "");
  copyText(answerKey, answerTextBytes, loaded ? roundStrings[1] : "");
  partialCount = loaded ? roundStringCount - 2 : 0;
  if (partialCount > maxPartialAnswers) partialCount = maxPartialAnswers;
  int longest = 0;
  for (int i = 0; i < partialCount; ++i) {
    partialAnswers[i] = roundStrings[2 + i];
    const int length = int(std::strlen(partialAnswers[i]));
    if (length > longest) longest = length;
  }
  // The revealed words form a column whose longest entry ends at the pad's right edge.
  partialColumn = 73 - 2 * (longest + 1);
}

void prepareSpeedAnswer() {
  const SpeedAnswer& answer = speedAnswers[currentPicture % speedPuzzlesPerRound];
  copyText(shownAnswer, answerTextBytes, answer.shown);
  copyText(answerKey, answerTextBytes, answer.key);
  partialCount = 0;
}
