#pragma once
// The three voices of the speaker sequencer and the flags it shares with the main flow.

#include <cstdint>

inline constexpr int voiceCount = 3;
inline constexpr std::uint8_t voicePlaying = 0;
inline constexpr std::uint8_t voiceIdle = 0x80;

// One voice of the sequencer. `position` counts bytes from the start of `song`.
struct Voice {
  std::uint16_t position;
  std::uint8_t ticksLeft;
  std::uint8_t loopCount;
  std::uint8_t gapMode;
  std::uint8_t gapPhase;
  std::uint16_t divisor;
  std::uint8_t transpose;  // twice the number of semitones
  std::uint8_t detune;
  std::uint16_t slideStep;
  std::uint8_t slideAccumulator;
  std::uint8_t slideRate;
  std::uint8_t state = voiceIdle;
  std::uint8_t rest;
  std::uint8_t song;
};

struct MusicState {
  Voice voices[voiceCount];
  // 0 while the main flow rewrites the voices: the tick handler then skips the music step.
  volatile std::uint8_t soundLock = 1;
  volatile std::uint16_t soundOff = 0;  // 1 = muted by the '-' key
};

extern MusicState musicState;
