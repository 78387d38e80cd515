#pragma once
// The money rules.

// Dollars for a regular puzzle solved with this many seconds left on its 60-second clock.
int regularRoundMoney(int clockSeconds);
// Dollars for a speed-round turn: clockSeconds is above 0 only when all seven were solved.
int speedRoundMoney(int solvedCount, int clockSeconds);
// roundMoney from the held clock, for a regular round.
void computeRoundMoney();
