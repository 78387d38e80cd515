/*
 * Reads puzzles back from the built key and picture files and draws them as 320 by 200 screens for
 * people to look at. The renderers and text functions all go through readPuzzle, which finds the
 * key record, unpacks its pictures and adds up their drawing time, so they agree on which puzzles
 * count as damaged. The blind functions supply a repeatable order and neutral codes for sheets
 * that must not give the answers away.
 */
#include "tools/puzzles/puzzle_review.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "formats/puzzle_format.h"
#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/picture_trace.h"
#include "rules/answer_matching.h"
#include "rules/category_names.h"
#include "rules/console_font.h"
#include "rules/pad_geometry.h"
#include "rules/pcx.h"

namespace puzzletool {
namespace {

// A file that cannot be opened gives an empty vector, and loadReviewAssets relies on that to
// choose its built-in substitutes by size.
std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::vector<std::uint8_t>> unpacked(const PuzzleFileImages& files, int number) {
  auto span = formats::recordSpan(files.pictures.data(), files.pictures.size(),
                                  formats::pictureOffsetBytes, number);
  if (!span) return std::nullopt;
  // The buffer starts at the largest size accepted here and is cut to the unpacked length, so
  // later tracing stops at the picture's real end.
  std::vector<std::uint8_t> out(65536);
  int length =
      formats::unpackPicture(&files.pictures[span->begin], span->size(), out.data(), out.size());
  if (length == formats::unpackFailed) return std::nullopt;
  out.resize(length);
  return out;
}

struct PuzzleView {
  std::string shown, key, category;
  std::vector<std::string> partials;
  std::vector<std::vector<std::uint8_t>> pictures;
  // Total over all the puzzle's pictures, each timed from the start point its supply uses.
  int ticks = 0;
};

std::optional<PuzzleView> readPuzzle(const PuzzleFileImages& files, Supply supply, int index) {
  bool speed = supply == Supply::speed;
  const auto& keys = speed ? files.speedKeys : files.roundKeys;
  auto span = formats::recordSpan(keys.data(), keys.size(), formats::keyOffsetBytes, index);
  if (!span) return std::nullopt;
  PuzzleView puzzle;
  std::vector<int> numbers;
  if (speed) {
    formats::SpeedKeyView view;
    if (!formats::parseSpeedKeyRecord(&keys[span->begin], span->size(), view)) return std::nullopt;
    puzzle.shown = view.shown, puzzle.key = view.key;
    numbers.push_back(view.picture);
  } else {
    formats::RoundKeyView view;
    if (!formats::parseRoundKeyRecord(&keys[span->begin], span->size(), view)) return std::nullopt;
    puzzle.shown = view.strings[0], puzzle.key = view.strings[1];
    // The strings are the shown answer, the key and then the partial answers, so a record with
    // five strings has three partials.
    puzzle.partials.assign(view.strings + 2, view.strings + view.stringCount);
    // Category numbers count from 1. A 0 is treated as 1, which keeps the index from going below
    // the table.
    puzzle.category = rules::categoryNames[(view.category < 1 ? 1 : view.category) - 1];
    numbers.assign(view.pictures, view.pictures + view.pictureCount);
  }
  for (int number : numbers) {
    auto picture = unpacked(files, number);
    // One picture that cannot be unpacked fails the whole puzzle. One that unpacks but cannot be
    // traced is kept and merely adds no ticks.
    if (!picture) return std::nullopt;
    if (auto trace = tracePicture(picture->data(), picture->size(), speed))
      puzzle.ticks += trace->ticks;
    puzzle.pictures.push_back(std::move(*picture));
  }
  return puzzle;
}

std::pair<std::string, std::string> answerLines(const std::string& shown) {
  // The split gives positions within the shown answer, so both lines are cut from the same string.
  const rules::AnswerLines lines = rules::splitAnswer(shown.c_str());
  return {shown.substr(0, lines.firstLength), shown.substr(lines.secondStart, lines.secondLength)};
}

void centredLabel(formats::Bitmap& screen, const ReviewAssets& assets, int y,
                  const std::string& text, int foreground) {
  // Characters are 8 pixels wide, so half a text is 4 pixels per character: 10 characters start at
  // 120. Beyond 40 characters the start stays at 0 and the label is no longer centred.
  int x = std::max(0, 160 - 4 * int(text.size()));
  drawLabel(screen, assets, x, y, text, foreground, 0);
}

// The pad with the puzzle's finished drawing, the label rows below it cleared.
formats::Bitmap drawnPad(const PuzzleView& puzzle, Supply supply, const ReviewAssets& assets,
                         bool withPartials) {
  // A copy, so the shared pad stays blank for the next puzzle.
  formats::Bitmap screen = assets.pad;
  for (int y = 160; y < 200; ++y)
    for (int x = 0; x < 320; ++x) screen.set(x, y, 0);
  // Partial answers first, so that a picture running into them shows over them.
  if (auto box = partialAnswerBox(puzzle.partials); box && withPartials)
    for (std::size_t i = 0; i < puzzle.partials.size(); ++i)
      drawLabel(screen, assets, box->left, rules::partialAnswerRow(int(i)), puzzle.partials[i], 0,
                3);
  // All pictures land on the same pad in record order. The supply must match the one used for
  // timing, since it picks the start point and a wrong one would shift the drawing.
  for (const auto& picture : puzzle.pictures)
    if (auto trace = tracePicture(picture.data(), picture.size(), supply == Supply::speed))
      for (const Pixel& p : trace->plotted) screen.set(p.x, p.y, 0);
  return screen;
}

}  // namespace

ReviewAssets loadReviewAssets(const std::filesystem::path& dataDir) {
  ReviewAssets assets;
  std::vector<std::uint8_t> pad = readAll(dataDir / "skpats");
  // A PCX header takes 128 bytes, so a file no longer than that has no image data and a plain pad
  // is drawn instead.
  if (pad.size() > 128) {
    std::vector<std::uint8_t> image(formats::screenImageBytes);
    rules::decodePcx(pad.data(), int(pad.size()), image.data());
    assets.pad = formats::fromScreenImage(image.data());
  } else {
    assets.pad = formats::Bitmap(320, 200, 0);
    for (int y = rules::drawingArea.top; y <= rules::drawingArea.bottom; ++y)
      for (int x = rules::drawingArea.left; x <= rules::drawingArea.right; ++x)
        assets.pad.set(x, y, 3);
  }
  std::vector<std::uint8_t> font = readAll(dataDir / "smascii");
  // A longer font file is accepted, but only its leading bytes are used; a shorter one is ignored
  // entirely in favour of the built-in font.
  if (font.size() >= assets.font.size()) {
    std::copy(font.begin(), font.begin() + assets.font.size(), assets.font.begin());
  } else {
    for (int g = 0; g < 64; ++g)
      for (int r = 0; r < 8; ++r) assets.font[g * 8 + r] = rules::consoleFont[g][r];
  }
  return assets;
}

void drawLabel(formats::Bitmap& target, const ReviewAssets& assets, int x, int y,
               const std::string& text, int foreground, int background) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<unsigned char>(text[i]);
    if (code >= 'a' && code <= 'z') code -= 32;
    // The font covers codes 32 to 95. Lower case is raised first, so 'a' goes from 97 to 65 and
    // uses glyph 33; anything else outside the range becomes a space. Background pixels are
    // painted too, so a label replaces what lies under it.
    int glyph = code >= 32 && code <= 95 ? code - 32 : 0;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        target.set(x + 8 * int(i) + c, y + r,
                   (assets.font[glyph * 8 + r] >> (7 - c)) & 1 ? foreground : background);
  }
}

std::optional<formats::Bitmap> renderPuzzle(const PuzzleFileImages& files, Supply supply, int index,
                                            const ReviewAssets& assets) {
  auto puzzle = readPuzzle(files, supply, index);
  if (!puzzle) return std::nullopt;
  formats::Bitmap screen = drawnPad(*puzzle, supply, assets, true);
  std::string heading = supply == Supply::speed ? "SPEED " + std::to_string(index)
                                                : std::to_string(index) + " " + puzzle->category;
  centredLabel(screen, assets, 161, heading + " " + std::to_string(puzzle->ticks) + "T", 2);
  auto [line1, line2] = answerLines(puzzle->shown);
  centredLabel(screen, assets, 171, line1, 3);
  centredLabel(screen, assets, 180, line2, 3);
  // The last label covers rows 190 to 197, so all four lines fit in the band drawnPad cleared from
  // row 160 down.
  centredLabel(screen, assets, 190, "KEY " + puzzle->key, 1);
  return screen;
}

std::optional<formats::Bitmap> renderBlindPuzzle(const PuzzleFileImages& files, Supply supply,
                                                 int index, const ReviewAssets& assets,
                                                 const std::string& code) {
  auto puzzle = readPuzzle(files, supply, index);
  if (!puzzle) return std::nullopt;
  // Partial answers are left off, as they would give a reviewer part of the solution.
  formats::Bitmap screen = drawnPad(*puzzle, supply, assets, false);
  centredLabel(screen, assets, 166, code, 2);
  if (supply == Supply::regular) centredLabel(screen, assets, 180, puzzle->category, 3);
  return screen;
}

std::optional<PuzzleTexts> puzzleTexts(const PuzzleFileImages& files, Supply supply, int index) {
  auto puzzle = readPuzzle(files, supply, index);
  if (!puzzle) return std::nullopt;
  return PuzzleTexts{puzzle->shown, puzzle->key, puzzle->category};
}

int puzzleCount(const PuzzleFileImages& files, Supply supply) {
  const auto& keys = supply == Supply::speed ? files.speedKeys : files.roundKeys;
  return formats::recordCount(keys.data(), keys.size(), formats::keyOffsetBytes);
}

std::vector<int> blindOrder(int count, std::uint32_t seed) {
  // The clamp matters because a negative count would turn into a huge size when converted to
  // unsigned.
  std::vector<int> order(std::size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) order[i] = i;
  // Our own generator and Fisher-Yates: the library's shuffle differs between libraries.
  std::uint32_t state = seed * 2654435761u + 1;
  // The order depends only on count and seed. Changing the generator, its starting state or the
  // loop below would give codes on sheets already handed out a different puzzle.
  auto next = [&state] {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  };
  // Each place from the last down swaps with one at or before it, so the result still holds every
  // puzzle number once.
  for (int i = count - 1; i > 0; --i) std::swap(order[i], order[next() % std::uint32_t(i + 1)]);
  return order;
}

std::string blindCode(Supply supply, int position) {
  char code[16];
  // The number is the place in the blind order, not the puzzle's own number: speed position 0 is
  // S001. Three digits are a minimum, so position 999 becomes S1000.
  std::snprintf(code, sizeof code, "%c%03d", supply == Supply::speed ? 'S' : 'R', position + 1);
  return code;
}

std::string describePuzzle(const PuzzleFileImages& files, Supply supply, int index) {
  auto puzzle = readPuzzle(files, supply, index);
  if (!puzzle) return "damaged";
  std::string text = puzzle->shown + " (key " + puzzle->key + ", ";
  if (supply == Supply::regular) text += puzzle->category + ", ";
  return text + std::to_string(puzzle->ticks) + " ticks)";
}

formats::Bitmap toFourByThree(const formats::Bitmap& screen) {
  // Stretches 200 rows to 240 by turning every five rows into six: output rows 0 to 5 read source
  // rows 0, 0, 1, 2, 3 and 4. Whole rows are repeated, not blended, so no new colour values
  // appear.
  formats::Bitmap out(screen.width, screen.height * 6 / 5);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.set(x, y, screen.at(x, y * 5 / 6));
  return out;
}

}  // namespace puzzletool
