/*
 * Turns named 8x8 pictures into a table of row bytes, then draws text from that table as bitmaps.
 * loadFont stores eight bytes a glyph, and both lettering functions find a row at glyph * 8 + y,
 * with the leftmost pixel in bit 0x80. One steps a fixed distance between characters; the other
 * measures the ink of each character first and packs them by it.
 */
#include "tools/art/font.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/art/pixel_art.h"

namespace art {

FontBytes loadFont(const std::filesystem::path& source) {
  const auto pictures = loadPixelArtFile(source);
  FontBytes font{};
  for (int g = 0; g < fontGlyphs; ++g) {
    char name[3];
    std::snprintf(name, sizeof name, "%02X", 0x20 + g);
    const auto it = pictures.find(name);
    if (it == pictures.end()) throw std::runtime_error(std::string("font: no glyph ") + name);
    const formats::Bitmap& b = it->second;
    if (b.width != 8 || b.height != 8)
      throw std::runtime_error(std::string("font: glyph ") + name + " is not 8x8");
    for (int y = 0; y < 8; ++y) {
      std::uint8_t row = 0;
      for (int x = 0; x < 8; ++x) row = std::uint8_t(row << 1 | (b.at(x, y) != 0));
      font[g * 8 + y] = row;
    }
  }
  return font;
}

formats::Bitmap lettering(const FontBytes& font, const std::string& text, int scaleX, int scaleY,
                          std::uint8_t colour, int spacing) {
  const int advance = 8 * scaleX + spacing;
  const int n = int(text.size());
  // "AB" at scaleX 2 and spacing 1 steps by 17 and is 34 - 2 - 1 = 31 wide. Empty text is handled
  // apart because the sum would go negative.
  formats::Bitmap b(n > 0 ? n * advance - scaleX - spacing : 0, 7 * scaleY);
  for (int i = 0; i < n; ++i) {
    // The mask keeps the index within the 64 glyphs: 'A' gives 33, and codes outside 0x20 to 0x5F
    // wrap round.
    const int g = (text[i] - 0x20) & 63;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 8; ++x)
        if (font[g * 8 + y] & (0x80 >> x))
          for (int sy = 0; sy < scaleY; ++sy)
            for (int sx = 0; sx < scaleX; ++sx)
              b.set(i * advance + x * scaleX + sx, y * scaleY + sy, colour);
  }
  return b;
}

formats::Bitmap proportionalLettering(const FontBytes& font, const std::string& text) {
  std::vector<std::pair<int, int>> spans;  // first and last inked column of each character
  int width = 1;
  for (char ch : text) {
    const int g = (ch - 0x20) & 63;
    int first = 8, last = -1;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (font[g * 8 + y] & (0x80 >> x)) first = std::min(first, x), last = std::max(last, x);
    if (last < 0) first = 0, last = 2;  // a space
    spans.push_back({first, last});
    // Ink in columns 1 to 5 adds 5 + 1 = 6, a space adds 4. The drawing loop must move on by the
    // same amount, or the letters no longer fit the width.
    width += last - first + 2;
  }
  // The gap after the last character is the right-hand margin.
  formats::Bitmap letters(width, 7 + 2);
  int at = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int g = (text[i] - 0x20) & 63;
    for (int y = 0; y < 7; ++y)
      for (int x = spans[i].first; x <= spans[i].second; ++x)
        if (font[g * 8 + y] & (0x80 >> x)) letters.set(at + x - spans[i].first, y + 1, 3);
    at += spans[i].second - spans[i].first + 2;
  }
  return letters;
}

}  // namespace art
