#pragma once
// The one-line text editor for names and the other team's answer.

#include <cstdint>

struct LineField {
  std::uint8_t colorByte;
  int row;     // pixel row
  int column;  // byte column
  int lowest;  // the characters accepted, after letters are made capitals
  int highest;
  int maxLength;
};

// eachPass, when given, runs on every pass of the wait, after the key is read and before it is
// typed: the caller's own animation and reveals go there.
int readLine(const LineField& field, void (*eachPass)() = nullptr);
