/*
 * Derives what a puzzle does not store ready-made: its effective key, the names of its drawings
 * and the SVG text of each picture.
 */
#include "tools/maker/maker_puzzle.h"

#include <cctype>

#include "puzzle_builder/puzzle_sources.h"

namespace puzzlemaker {

std::string keyOf(const MakerPuzzle& puzzle) {
  return puzzle.key ? *puzzle.key : puzzletool::defaultKey(puzzle.shown);
}

// Each run of other characters becomes one hyphen, with none at either end: "It's a Dog!" gives
// "it-s-a-dog". An answer without letters or digits gives "puzzle".
std::string stemFor(const std::string& shown) {
  std::string stem;
  for (char c : shown) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      stem += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!stem.empty() && stem.back() != '-')
      stem += '-';
  }
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem.empty() ? "puzzle" : stem;
}

std::string drawingName(const MakerPuzzle& puzzle, int n) {
  std::string stem = puzzle.drawingStem.empty() ? stemFor(puzzle.shown) : puzzle.drawingStem;
  return "own/" + stem + "-" + std::to_string(n);
}

std::string pictureSvg(const PadPicture& picture) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"200\" "
      "viewBox=\"0 0 320 200\" fill=\"none\" stroke=\"black\" stroke-width=\"1\" "
      "stroke-linecap=\"square\" stroke-linejoin=\"miter\">\n";
  for (const PadStroke& stroke : picture.strokes) {
    svg += "  <polyline points=\"";
    // The index test puts a space before each point but the first: (1,2) and (3,4) become "1,2
    // 3,4".
    for (std::size_t i = 0; i < stroke.size(); ++i)
      svg += (i ? " " : "") + std::to_string(stroke[i].x) + "," + std::to_string(stroke[i].y);
    svg += "\" />\n";
  }
  return svg + "</svg>\n";
}

}  // namespace puzzlemaker
