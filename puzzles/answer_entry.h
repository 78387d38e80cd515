#pragma once
// The entry field of a guessing turn, the answer matcher and the computer's simulated guess.

#include <cstdint>

#include "puzzles/answer_texts.h"
#include "rules/answer_matching.h"
#include "state/turn_state.h"

// Entry field: two lines of text in colour 3 on 0, the second one below the first.
inline constexpr int entryRow1 = 184;
inline constexpr int entryRow2 = 192;
inline constexpr std::uint8_t entryColors = 0x30;
inline constexpr std::uint8_t partialAnswerColors = 0x03;

void handleTurnKey();
void checkTypedAnswer();
std::uint8_t readTurnKey();
void beginAnswerEntry();
void clearAnswerEntry();
void decideComputerGuess();
