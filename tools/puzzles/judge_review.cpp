// puzzle-judge: holds the guesses of a blind review against the built puzzles' keys with the
// game's own matcher and writes the results page.
//
//   puzzle-judge --data DATA_DIR --seed SEED --out PAGE GUESSES...
//
// Each GUESSES file is one reviewer's filled-in guesses.txt of the blind sheets of SEED (see
// puzzle-sheets --blind); the reviewer is named by the file's name without its extension.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "formats/puzzle_format.h"
#include "tools/puzzles/review_judging.h"

namespace fs = std::filesystem;
using namespace puzzletool;

namespace {

std::vector<std::uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data, out;
  std::optional<std::uint32_t> seed;
  std::vector<fs::path> guessFiles;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
      data = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else {
      guessFiles.push_back(argv[i]);
    }
  }
  if (data.empty() || out.empty() || !seed || guessFiles.empty()) {
    std::fprintf(stderr, "usage: puzzle-judge --data DATA_DIR --seed SEED --out PAGE GUESSES...\n");
    return 2;
  }
  std::vector<ReviewerGuesses> reviewers;
  for (const auto& file : guessFiles) {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "puzzle-judge: cannot read %s\n", file.string().c_str());
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    reviewers.push_back(readGuesses(text.str(), file.stem().string()));
  }
  PuzzleFileImages files{readAll(data / formats::speedKeyFileName),
                         readAll(data / formats::roundKeyFileName),
                         readAll(data / formats::pictureFileName)};
  auto verdicts = judgeReview(files, *seed, reviewers);
  std::ofstream(out) << reviewReport(verdicts, *seed, reviewers);
  int missed = 0;
  for (const auto& v : verdicts) missed += v.reviewers > 0 && v.firstGuess < v.reviewers;
  std::printf("puzzle-judge: %zu puzzles, %d not solved at the first guess by all; see %s\n",
              verdicts.size(), missed, out.string().c_str());
  return 0;
}
