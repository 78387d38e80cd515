/*
 * Turns text drawings into named bitmaps. The loader gathers lines until the next heading, then
 * hands them to the parser, which checks their lengths and maps each character to a colour number.
 */
#include "tools/art/pixel_art.h"

#include <fstream>
#include <stdexcept>

namespace art {

namespace {

std::uint8_t colourOf(char c) {
  switch (c) {
    case '.':
    case ' ':
      return 0;
    case 'c':
      return 1;
    case 'm':
      return 2;
    case 'W':
    case '#':
      return 3;
  }
  throw std::runtime_error(std::string("unknown pixel character '") + c + "'");
}

}  // namespace

formats::Bitmap parsePixelArt(const std::vector<std::string>& rows) {
  // A heading with no rows under it is no error: its name maps to an empty bitmap.
  if (rows.empty()) return {};
  formats::Bitmap b(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < b.height; ++y) {
    if (int(rows[y].size()) != b.width) throw std::runtime_error("pixel art rows differ in length");
    for (int x = 0; x < b.width; ++x) b.set(x, y, colourOf(rows[y][x]));
  }
  return b;
}

std::map<std::string, formats::Bitmap> loadPixelArtFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::map<std::string, formats::Bitmap> pictures;
  std::string name, text;
  std::vector<std::string> rows;
  // Stores the picture gathered so far, so it must run before the name changes and once more after
  // the last line. Rows above the first heading are dropped; a repeated name replaces the earlier
  // picture.
  auto finish = [&] {
    if (!name.empty()) {
      try {
        pictures[name] = parsePixelArt(rows);
      } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.filename().string() + ", picture " + name + ": " + e.what());
      }
    }
    rows.clear();
  };
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.rfind("= ", 0) == 0) {
      finish();
      name = text.substr(2);
    } else if (!text.empty() && text[0] != ';') {
      rows.push_back(text);
    }
  }
  finish();
  return pictures;
}

}  // namespace art
