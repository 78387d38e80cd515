/*
 * Defines the state shared by the guessing turns; everything starts at zero or null except the
 * pace level, which starts at 2.
 */
#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/picture_playback.h"

std::int16_t typedLength = 0;
char shownAnswer[answerTextBytes];
char answerKey[answerTextBytes];
const char* partialAnswers[maxPartialAnswers];
int partialCount = 0;
int partialColumn = 0;
std::uint16_t turnFlags[turnFlagCount];
std::uint16_t skipPicture = 0;
std::uint16_t speedRoundTurn = 0;

std::uint16_t currentPicture = 0;
std::uint16_t paceLevel = 2;
