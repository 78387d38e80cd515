#pragma once
// The three-voice speaker sequencer and its song table.

#include <cstdint>

inline constexpr int songCount = 13;

void playSong(int song);
void silenceSound();
void musicTick();  // called by the tick handler only

extern volatile std::uint16_t soundOff;  // 1 = muted by the '-' key
