// played-round-answer DATA_DIR STATE_DIR: prints the shown answer of the regular puzzle that
// the state folder's mark file has played and the data set's has not, so that a script can
// solve the puzzle the game chose. Status 1 when there is none.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/puzzle_format.h"

namespace {

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: played-round-answer DATA_DIR STATE_DIR\n");
    return 2;
  }
  const auto fresh = readAll(std::filesystem::path(argv[1]) / formats::roundMarkFileName);
  const auto played = readAll(std::filesystem::path(argv[2]) / formats::roundMarkFileName);
  const auto keys = readAll(std::filesystem::path(argv[1]) / formats::roundKeyFileName);
  const std::size_t count =
      std::min({fresh.size(), played.size(), std::size_t(formats::roundPuzzleCount)});
  for (std::size_t i = 0; i < count; ++i) {
    if (fresh[i] != 0 || played[i] == 0) continue;
    const auto span =
        formats::recordSpan(keys.data(), keys.size(), formats::keyOffsetBytes, int(i));
    if (!span) break;
    const auto key = formats::readRoundKeyRecord(&keys[span->begin], span->size());
    if (!key || key->strings.empty()) break;
    std::printf("%s\n", key->strings[0].c_str());
    return 0;
  }
  std::fprintf(stderr, "played-round-answer: no newly played puzzle in %s\n", argv[2]);
  return 1;
}
