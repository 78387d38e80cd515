#pragma once

void endOfMatch(int winner, int loser, int computerWon);
