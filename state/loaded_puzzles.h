#pragma once
// The chosen puzzles as loaded from the puzzle files, and the mark files' images.

#include <cstdint>

#include "formats/puzzle_format.h"
#include "rules/puzzle_area.h"

inline constexpr int fileBufferBytes = 1000;
inline constexpr int maxPuzzlePictures = 10;
inline constexpr int maxRoundStrings = 12;

struct SpeedAnswer {
  const char* shown;
  const char* key;
};

// Every pointer points into puzzleArea, or is null.
struct LoadedPuzzles {
  std::uint8_t puzzleArea[rules::puzzleAreaBytes];
  std::uint8_t fileBuffer[fileBufferBytes];
  // Null for a puzzle that could not be loaded: it draws nothing.
  const std::uint8_t* puzzlePictures[maxPuzzlePictures];
  SpeedAnswer speedAnswers[rules::speedPuzzlesPerRound];
  const char* roundStrings[maxRoundStrings];
  int roundStringCount;
  int roundPictureCount;
  int roundCategory;  // category number minus 1
};

// A load passes damaged puzzles over; it draws at most this many speed puzzles.
inline constexpr int maxSpeedDraws = 2 * formats::speedPuzzleCount;

// The mark files' images. They stay apart from fileBuffer, which the packed pictures pass
// through, because a damaged picture sends the choice back to the marks.
struct PuzzleMarks {
  std::uint8_t speedMarks[formats::speedMarkFileBytes];
  std::uint8_t roundMarks[formats::roundMarkFileBytes];
  int speedDrawn[maxSpeedDraws];  // the speed puzzles drawn by the load under way
};

extern LoadedPuzzles loadedPuzzles;
extern PuzzleMarks puzzleMarks;
