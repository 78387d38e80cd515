// The puzzle files the build wrote into the data folder keep every limit, read back as the
// game reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/puzzle_format.h"
#include "puzzle_builder/puzzle_checks.h"

namespace {

std::vector<std::uint8_t> dataFile(const char* name) {
  std::ifstream in(std::filesystem::path(SCRIBBLOT_DATA_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in) << name << " is not in the data folder";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef SCRIBBLOT_PUZZLES_COMPLETE
constexpr bool completeSupplies = true;
#else
constexpr bool completeSupplies = false;
#endif

}  // namespace

TEST(PuzzleFiles, BuiltFilesKeepEveryLimit) {
  puzzletool::PuzzleFileImages files{dataFile(formats::speedKeyFileName),
                                     dataFile(formats::roundKeyFileName),
                                     dataFile(formats::pictureFileName)};
  for (const auto& problem : puzzletool::checkPuzzleFiles(files, {completeSupplies}))
    if (!problem.warning) ADD_FAILURE() << puzzletool::describe(problem);
}

TEST(PuzzleFiles, MarkFilesHaveTheirSizes) {
  // A player's own marks may say anything; only the size is fixed.
  EXPECT_EQ(dataFile(formats::speedMarkFileName).size(), std::size_t(formats::speedMarkFileBytes));
  EXPECT_EQ(dataFile(formats::roundMarkFileName).size(), std::size_t(formats::roundMarkFileBytes));
}
