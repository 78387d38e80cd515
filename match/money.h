#pragma once
// The money rules and the decimal text of amounts.

#include <cstdint>

// Dollars for a regular puzzle solved with this many seconds left on its 60-second clock.
int regularRoundMoney(int clockSeconds);
// Dollars for a speed-round turn: clockSeconds is above 0 only when all seven were solved.
int speedRoundMoney(int solvedCount, int clockSeconds);
// roundMoney from the held clock, for a regular round.
void computeRoundMoney();
// The value's decimal digits with no leading zeros and a NUL; returns the number of digits.
int toDecimal(char* buffer, std::uint16_t value);
