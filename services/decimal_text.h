#pragma once
// The decimal text of every amount and count the game shows.

#include <cstdint>

// The value's decimal digits with no leading zeros and a NUL; returns the number of digits.
int toDecimal(char* buffer, std::uint16_t value);
