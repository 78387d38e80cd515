#pragma once
// A puzzle of a pack as a save writes it: its lines in its source file and its drawings'
// files, and the names of those files.

#include <string>
#include <utility>
#include <vector>

#include "tools/maker/maker_puzzle.h"

namespace puzzlemaker {

struct WrittenPuzzle {
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> drawings;  // file in the pack, SVG text
  std::string form;  // all of it, to tell whether the puzzle changed
};

WrittenPuzzle writtenPuzzle(const MakerPuzzle& puzzle);

// "NN-": how the name of a regular file of the category begins.
std::string categoryPrefix(int category);
// "NN-category-name.txt": the maker's name for a new regular file of the category.
std::string regularFileName(int category);

}  // namespace puzzlemaker
