#pragma once
// The puzzle files, the choice of unplayed puzzles, and the loaded puzzle data.

#include <cstdint>

inline constexpr int speedPuzzleTotal = 312;
inline constexpr int roundPuzzleTotal = 260;
inline constexpr int speedPuzzlesPerRound = 7;
inline constexpr int puzzleAreaBytes = 5000;
inline constexpr int fileBufferBytes = 1000;

extern std::uint8_t puzzleArea[puzzleAreaBytes];
extern std::uint8_t fileBuffer[fileBufferBytes];
extern const std::uint8_t* puzzlePictures[10];
struct SpeedAnswer {
  const char* shown;
  const char* key;
};
extern SpeedAnswer speedAnswers[speedPuzzlesPerRound];
extern const char* roundStrings[12];
extern int roundStringCount;
extern int roundPictureCount;
extern int roundCategory;  // category number minus 1
extern const char* const categoryNames[16];

void loadSpeedPuzzles();
void loadRoundPuzzle();
