#pragma once
// The one-line text editor for names and the other team's answer.

#include <cstdint>

int readLine(std::uint8_t colorByte, int row, int column, int lowest, int highest, int maxLength);
