#pragma once
// Stroke-by-stroke playback of a puzzle picture on the sketch pad, recorded small on the easel.

#include <cstdint>

extern std::uint16_t paceLevel;
extern const std::uint8_t paceTable[10][5];

void playPicture(const std::uint8_t* picture);
void plotEaselPixel(int colour, int x, int y);
