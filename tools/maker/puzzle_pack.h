#pragma once
// A pack: a folder of puzzles in the puzzle source format (assets/puzzles/FORMAT.md), its
// pictures in strokes/. Puzzles that break a limit are kept in drafts/, in the same format,
// where the game does not look. A save writes the lines of the puzzles the maker holds and
// keeps every other line of the pack's files as it was: comments, and lines it could not read.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "puzzle_builder/puzzle_sources.h"
#include "tools/maker/maker_puzzle.h"

namespace puzzlemaker {

// A source file of the pack as it was read or last saved.
struct SourceFile {
  std::vector<std::string> lines;
  std::set<int> unread;      // the lines the puzzle reader could not read, from 0
  std::map<int, int> spans;  // the lines of each puzzle read there: first line, count
};

struct Pack {
  std::vector<MakerPuzzle> puzzles;
  // The source files by their place in the pack's folder ("speed.txt", "drafts/speed.txt").
  std::map<std::string, SourceFile> files;
  // Source files that are there but could not be read: a save never writes over them.
  std::set<std::string> unreadable;
};

struct OpenResult {
  Pack pack;
  std::vector<std::string> errors;  // each names its file and line
};
// The puzzles of a pack; a drawing that is not on the pad's pixels is laid out on the pad as
// the puzzle tool lays it out at full size.
OpenResult openPack(const std::filesystem::path& dir);

}  // namespace puzzlemaker
