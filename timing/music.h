#pragma once
// The three-voice speaker sequencer and its song table.

#include <cstdint>

#include "state/music_state.h"

// The song table's entries, by what the game plays them for.
enum class Song : int {
  done = 0,        // a choice confirmed, a typed line ended, the drawing complete
  backspace = 1,   // a character taken back
  keyClick = 2,    // a character typed, the champion picker's highlight moved
  jingle = 3,      // money credited, the computer's name, a partial answer, a pass
  teamSolved = 4,  // a team solved its own puzzle
  unusedLowPair = 5,
  unusedDeepNotes = 6,
  sorry = 7,  // "SORRY" and time up
  unusedSlide = 8,
  unusedFall = 9,
  correctAnswer = 10,  // "CORRECT ANSWER!" and the match winner
  championList = 11,   // the champion list screens, looping
  titleTheme = 12,     // the title screen and the end of the champion picker, looping
};
inline constexpr int songCount = 13;

void playSong(Song song);
void silenceSound();
void musicTick();  // called by the tick handler only
