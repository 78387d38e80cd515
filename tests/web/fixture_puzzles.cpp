// web-fixture-puzzles DIR: writes the whole-game tests' puzzle files (every regular puzzle CAT,
// every speed puzzle DOG, each a small square drawn in about a second) and their fresh mark
// files into DIR, for the page test to put in the page's state folder.
#include <cstdio>
#include <filesystem>

#include "formats/puzzle_format.h"
#include "tests/game/game_run.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web-fixture-puzzles DIR\n");
    return 2;
  }
  const game_test::GameFolder fixture("web-fixture");
  for (const char* name :
       {formats::speedKeyFileName, formats::roundKeyFileName, formats::pictureFileName,
        formats::speedMarkFileName, formats::roundMarkFileName})
    std::filesystem::copy_file(fixture.path() / name, std::filesystem::path(argv[1]) / name,
                               std::filesystem::copy_options::overwrite_existing);
  return 0;
}
