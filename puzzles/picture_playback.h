#pragma once
// Stroke-by-stroke playback of a puzzle picture on the sketch pad, recorded small on the easel.

#include <cstdint>

// Draws one unpacked picture; a null picture (a puzzle that could not be loaded) draws nothing.
void playPicture(const std::uint8_t* picture);
void plotEaselPixel(int colour, int x, int y);
