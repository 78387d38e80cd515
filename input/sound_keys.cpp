#include "input/prompts.h"
#include "timing/music.h"

bool handleSoundKey(int key) {
  if (key == '+') {
    soundOff = 0;
    return true;
  }
  if (key == '-') {
    silenceSound();
    soundOff = 1;
    return true;
  }
  return false;
}
