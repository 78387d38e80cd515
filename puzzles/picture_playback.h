#pragma once
// Stroke-by-stroke playback of a puzzle picture on the sketch pad, recorded small on the easel.

#include <cstdint>

extern std::uint16_t paceLevel;
// Ticks: before every command, after a vertical jump, after a horizontal jump, after every run
// step, and a fifth column the playback does not use.
extern const std::uint8_t paceTable[10][5];

// Draws one unpacked picture; a null picture (a puzzle that could not be loaded) draws nothing.
void playPicture(const std::uint8_t* picture);
void plotEaselPixel(int colour, int x, int y);
