#pragma once
// The regular and the speed-round guessing turns.

#include <cstdint>

void roundGuessingTurn();
void speedGuessingTurn();
void waitForEnter();
void nextUnsolvedPuzzle();
