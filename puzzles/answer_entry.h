#pragma once
// The entry field of a guessing turn, the answer matcher and the computer's simulated guess.

#include <cstdint>

extern char answerKey[];  // the loaded puzzle's key text, as prepared for matching

void handleTurnKey();
int matchesKey(const char* key);
void checkTypedAnswer();
std::uint8_t readTurnKey();
void beginAnswerEntry();
void clearAnswerEntry();
void decideComputerGuess();
void prepareRoundAnswers();
void prepareSpeedAnswer();
void splitAnswerLines();
