#pragma once
// The one-line text editor for names and the other team's answer.

#include <cstdint>

// eachPass, when given, runs on every pass of the wait, after the key is read and before it is
// typed: the caller's own animation and reveals go there.
int readLine(std::uint8_t colorByte, int row, int column, int lowest, int highest, int maxLength,
             void (*eachPass)() = nullptr);
