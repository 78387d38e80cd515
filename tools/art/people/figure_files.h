#pragma once
// The figure files: every picture of one person as picture records at their fixed offsets.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/people/figures.h"

namespace people {

inline constexpr int contestantFileBytes = 6820;
inline constexpr int partnerFileBytes = 4802;
inline constexpr int openingFileBytes = 4704;

// Everyone's looks and the shared faces and postures, read from the source folder: the six
// contestants in figure-choice order (m1 m2 m3 w1 w2 w3), then the partners m4 m5 w4 w5.
struct Cast {
  ArtSources art;
  std::vector<Person> contestants, partners;
};
Cast readCast(const std::filesystem::path& sourceDir);

// The front posture of pose k (0 to 5): neutral, thinking, fidgeting, cheer, halfway, groan.
std::string poseName(const Person& person, int k);

// The screen row of the figure at the easel: the two tall partners stand two rows higher.
int easelTopRow(const Person& person);

std::vector<std::uint8_t> figureFile(const Person& person, const ArtSources& art);
// The six contestants' standing figures, in figure-choice order.
std::vector<std::uint8_t> openingFile(const std::vector<Person>& contestants,
                                      const ArtSources& art);

// A drawing frame: the easel figure with arm k, its columns 4 to 35 (byte columns 1 to 8) and the
// 32 rows from screen row 32, where the game puts the frame over the figure. For the figures at
// row 34 its top two rows lie above the figure and are black, as the drawing view is there.
formats::Bitmap drawingFrame(const Person& person, const ArtSources& art, int frame);

}  // namespace people
