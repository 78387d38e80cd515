#include "formats/puzzle_format.h"
#include "puzzles/puzzle_files.h"

std::uint8_t puzzleArea[puzzleAreaBytes];
std::uint8_t fileBuffer[fileBufferBytes];
const std::uint8_t* puzzlePictures[10];
SpeedAnswer speedAnswers[speedPuzzlesPerRound];
const char* roundStrings[12];
int roundStringCount = 0;
int roundPictureCount = 0;
int roundCategory = 0;

int unpackPicture(const std::uint8_t* packed, int packedBytes, std::uint8_t* destination) {
  if (destination < puzzleArea || destination > puzzleArea + puzzleAreaBytes || packedBytes < 0)
    return -1;
  const std::size_t capacity = std::size_t(puzzleArea + puzzleAreaBytes - destination);
  return formats::unpackPicture(packed, std::size_t(packedBytes), destination, capacity);
}
