#include "tools/art/font.h"

#include <cstdio>
#include <stdexcept>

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
  formats::Bitmap b(n > 0 ? n * advance - scaleX - spacing : 0, 7 * scaleY);
  for (int i = 0; i < n; ++i) {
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

}  // namespace art
