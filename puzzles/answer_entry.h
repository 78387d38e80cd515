#pragma once
// The entry field of a guessing turn, the answer matcher and the computer's simulated guess.

#include <cstdint>

#include "rules/answer_matching.h"

using rules::maxTypedLength;
inline constexpr int answerTextBytes = 200;  // a key record is at most 200 bytes
inline constexpr int maxPartialAnswers = 10;
inline constexpr int turnFlagCount = 10;

// Entry field: two lines of text in colour 3 on 0, the second one below the first.
inline constexpr int entryRow1 = 184;
inline constexpr int entryRow2 = 192;
inline constexpr std::uint8_t entryColors = 0x30;
inline constexpr std::uint8_t partialAnswerColors = 0x03;

// Turn variables, set up afresh by each guessing turn.
extern std::int16_t typedLength;  // characters in matchState.typedAnswer
extern char shownAnswer[answerTextBytes];
extern char answerKey[answerTextBytes];  // the loaded puzzle's key text, as prepared for matching
extern const char* partialAnswers[maxPartialAnswers];
extern int partialCount;
extern int partialColumn;
// Regular turn: partial answer i has been revealed. Speed round: puzzle i is solved.
extern std::uint16_t turnFlags[turnFlagCount];
extern std::uint16_t skipPicture;     // stop drawing the current picture (a pass)
extern std::uint16_t speedRoundTurn;  // 1 in the speed round

void handleTurnKey();
int matchesKey(const char* key);
void checkTypedAnswer();
std::uint8_t readTurnKey();
void beginAnswerEntry();
void clearAnswerEntry();
void decideComputerGuess();
void prepareRoundAnswers();
void prepareSpeedAnswer();  // for the speed puzzle currentPicture
void splitAnswerLines();
