#pragma once
// Renders a built puzzle as a player last sees it: the finished drawing on the sketch pad, its
// partial answers revealed, and under it the answer and the category.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/bitmap.h"
#include "puzzle_builder/puzzle_checks.h"

namespace puzzletool {

struct ReviewAssets {
  formats::Bitmap pad;                   // the 320x200 sketch-pad screen
  std::array<std::uint8_t, 512> font{};  // 64 glyphs of 8 rows for the codes 32 to 95
};

// The sketch pad from "skpats" and the font from "smascii" in dataDir; a plain white drawing
// area and the rules' console font stand in for files that are not there yet.
ReviewAssets loadReviewAssets(const std::filesystem::path& dataDir);

// The puzzle's screen, 320x200: pad rows 0 to 159, labels in rows 160 to 199. Nothing when
// the puzzle's records cannot be read.
std::optional<formats::Bitmap> renderPuzzle(const PuzzleFileImages& files, Supply supply, int index,
                                            const ReviewAssets& assets);

// A blind review's screen of the puzzle: the finished drawing on the pad and nothing that
// names it (no answer, key or partial answer), only the tile's code and, for a regular puzzle,
// its category.
std::optional<formats::Bitmap> renderBlindPuzzle(const PuzzleFileImages& files, Supply supply,
                                                 int index, const ReviewAssets& assets,
                                                 const std::string& code);

// The texts of a built puzzle; nothing when its record cannot be read.
struct PuzzleTexts {
  std::string shown, key;
  std::string category;  // empty for a speed puzzle
};
std::optional<PuzzleTexts> puzzleTexts(const PuzzleFileImages& files, Supply supply, int index);
int puzzleCount(const PuzzleFileImages& files, Supply supply);

// The order in which a blind review shows a supply of `count` puzzles: a shuffle fixed by the
// seed and the same on every machine, so that nothing near a tile hints at its answer.
// order[i] is the puzzle shown as tile code i + 1.
std::vector<int> blindOrder(int count, std::uint32_t seed);
// The code of tile position i (from 0): "S001" for the speed supply, "R001" for the regular.
std::string blindCode(Supply supply, int position);

// "UMBRELLA (key UMBRELLA, 212 ticks)", or for a regular puzzle with its category.
std::string describePuzzle(const PuzzleFileImages& files, Supply supply, int index);

// Stretches a 320x200 screen to 320x240, the 4:3 shape it has on a monitor.
formats::Bitmap toFourByThree(const formats::Bitmap& screen);

// Text in the game's font at pixel (x, y), colours 0 to 3.
void drawLabel(formats::Bitmap& target, const ReviewAssets& assets, int x, int y,
               const std::string& text, int foreground, int background);

}  // namespace puzzletool
