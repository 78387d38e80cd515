#pragma once
// Every mutable record of the game lives in this folder, one header each; this is the one way
// to bring them all back to their start values, as at program start.

void resetGameState();
