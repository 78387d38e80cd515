/*
 * Turns two keys into the shared soundOff flag and tells the input loops to drop them.
 */
#include "input/sound_keys.h"

#include "input/prompts.h"
#include "timing/music.h"

bool handleSoundKey(int key) {
  if (key == '+') {
    musicState.soundOff = 0;
    return true;
  }
  if (key == '-') {
    silenceSound();
    musicState.soundOff = 1;
    return true;
  }
  return false;
}
