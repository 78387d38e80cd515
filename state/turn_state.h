#pragma once
// The turn variables: set up afresh by each guessing turn, shared by the turn, its entry field
// and the picture playback.

#include <cstdint>

inline constexpr int answerTextBytes = 200;  // a key record is at most 200 bytes
inline constexpr int maxPartialAnswers = 10;
inline constexpr int turnFlagCount = 10;

struct TurnState {
  std::int16_t typedLength;  // characters in matchState.typedAnswer
  char shownAnswer[answerTextBytes];
  char answerKey[answerTextBytes];  // the loaded puzzle's key text, as prepared for matching
  const char* partialAnswers[maxPartialAnswers];
  int partialCount;
  int partialColumn;
  // Regular turn: partial answer i has been revealed. Speed round: puzzle i is solved.
  std::uint16_t turnFlags[turnFlagCount];
  std::uint16_t skipPicture;     // stop drawing the current picture (a pass)
  std::uint16_t speedRoundTurn;  // 1 in the speed round
  std::uint16_t currentPicture;  // the picture being drawn, or the speed puzzle on show
  std::uint16_t paceLevel = 2;   // the row of the pace table (rules/strokes.h)
};

extern TurnState turnState;
