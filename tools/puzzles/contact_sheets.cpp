// puzzle-sheets: contact sheets of every built puzzle, its finished drawing on the pad with its
// answer, key and category, for people to review.
//
//   puzzle-sheets --data DATA_DIR --out SHEET_DIR [--columns N] [--rows N] [--blind SEED]
//
// With --blind the sheets are for a blind review: the puzzles in the shuffle of SEED, each tile
// showing only the drawing, its code and (a regular puzzle) its category, and guesses.txt, the
// form a reviewer fills in; puzzle-judge holds the guesses against the keys.
//
// Writes speed-NN.png and regular-NN.png, the puzzles in supply order, in the game's colours
// at 4:3, and beside each sheet a .txt list of its tiles. A tile's heading gives the puzzle's
// number and its drawing time in ticks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "formats/png.h"
#include "formats/puzzle_format.h"
#include "tools/puzzles/puzzle_review.h"

namespace fs = std::filesystem;
using namespace puzzletool;

namespace {

constexpr int tileGap = 6;

std::vector<std::uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A blind set shows the puzzles in the shuffle of its seed, each tile named only by its code.
struct BlindSet {
  std::uint32_t seed = 0;
  std::string guessForm;  // every code, sheet by sheet, for a reviewer to fill in
};

int writeSheets(const PuzzleFileImages& files, Supply supply, const ReviewAssets& assets,
                const fs::path& out, int columns, int rows, BlindSet* blind) {
  const int count = puzzleCount(files, supply);
  const char* prefix = supply == Supply::speed ? "speed" : "regular";
  const int tileW = 320, tileH = 240, perSheet = columns * rows;
  std::vector<int> order = blind ? blindOrder(count, blind->seed) : std::vector<int>{};
  int sheets = 0;
  for (int first = 0; first < count; first += perSheet) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%02d", prefix, ++sheets);
    std::string list;
    if (blind) blind->guessForm += std::string("\n# ") + name + ".png\n";
    formats::Bitmap sheet(columns * (tileW + tileGap) + tileGap, rows * (tileH + tileGap) + tileGap,
                          1);
    for (int i = first; i < count && i < first + perSheet; ++i) {
      int slot = i - first;
      int x = tileGap + (slot % columns) * (tileW + tileGap);
      int y = tileGap + (slot / columns) * (tileH + tileGap);
      const int puzzle = blind ? order[i] : i;
      const std::string code = blindCode(supply, i);
      auto screen = blind ? renderBlindPuzzle(files, supply, puzzle, assets, code)
                          : renderPuzzle(files, supply, puzzle, assets);
      if (screen)
        sheet.paste(toFourByThree(*screen), x, y);
      else
        drawLabel(sheet, assets, x + 8, y + 8,
                  (blind ? code : "PUZZLE " + std::to_string(i)) + " IS DAMAGED", 2, 0);
      if (blind) {
        blind->guessForm += code + ":\n";
        continue;
      }
      list += "tile " + std::to_string(slot + 1) + ": " + prefix + " puzzle " + std::to_string(i) +
              " " + (screen ? describePuzzle(files, supply, i) : "damaged") + "\n";
    }
    if (!blind) std::ofstream(out / (std::string(name) + ".txt")) << list;
    std::strcat(name, ".png");
    if (!formats::writeBitmapPngIndexed(out / name, sheet)) {
      std::fprintf(stderr, "puzzle-sheets: cannot write %s\n", name);
      return -1;
    }
  }
  return sheets;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data, out;
  int columns = 3, rows = 3;
  std::optional<BlindSet> blind;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--data")) {
      data = argv[i + 1];
    } else if (!std::strcmp(argv[i], "--out")) {
      out = argv[i + 1];
    } else if (!std::strcmp(argv[i], "--columns")) {
      columns = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--rows")) {
      rows = std::max(1, std::atoi(argv[i + 1]));
    } else if (!std::strcmp(argv[i], "--blind")) {
      blind = BlindSet{std::uint32_t(std::strtoul(argv[i + 1], nullptr, 10)), ""};
    } else {
      data.clear();
      break;
    }
  }
  if (data.empty() || out.empty() || argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: puzzle-sheets --data DATA_DIR --out SHEET_DIR [--columns N] [--rows N]\n"
                 "                     [--blind SEED]\n");
    return 2;
  }
  PuzzleFileImages files{readAll(data / formats::speedKeyFileName),
                         readAll(data / formats::roundKeyFileName),
                         readAll(data / formats::pictureFileName)};
  fs::create_directories(out);
  ReviewAssets assets = loadReviewAssets(data);
  BlindSet* set = blind ? &*blind : nullptr;
  int speed = writeSheets(files, Supply::speed, assets, out, columns, rows, set);
  int regular = writeSheets(files, Supply::regular, assets, out, columns, rows, set);
  if (speed < 0 || regular < 0) return 1;
  if (blind)
    std::ofstream(out / "guesses.txt")
        << "# Up to three guesses a tile, best first: S001: FIRST | SECOND | THIRD\n"
        << blind->guessForm;
  std::printf("puzzle-sheets: %d speed and %d regular sheets in %s\n", speed, regular,
              out.string().c_str());
  return 0;
}
