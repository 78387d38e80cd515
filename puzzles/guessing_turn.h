#pragma once
// The regular and the speed-round guessing turns.

#include <cstdint>

extern std::uint16_t currentPicture;

void roundGuessingTurn();
void speedGuessingTurn();
void waitForEnter();
void nextUnsolvedPuzzle();
