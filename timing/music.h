#pragma once
// The three-voice speaker sequencer and its song table.

#include <cstdint>

#include "state/music_state.h"

inline constexpr int songCount = 13;

void playSong(int song);
void silenceSound();
void musicTick();  // called by the tick handler only
