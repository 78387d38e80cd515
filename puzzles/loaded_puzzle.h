#pragma once
// The unpacking of a puzzle picture as it is loaded.

#include <cstdint>

// Unpacks the packed picture (packedBytes long) into destination, a place in puzzleArea.
// Returns its length, or -1 when the record is damaged or would not fit in puzzleArea.
int unpackPicture(const std::uint8_t* packed, int packedBytes, std::uint8_t* destination);
