#pragma once
// The 8x8 font "smascii" built from its text pixel art, and large lettering made from it for the
// title, the banner and the signs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/bitmap.h"

namespace art {

inline constexpr int fontGlyphs = 64;  // codes 0x20 to 0x5F
using FontBytes = std::array<std::uint8_t, fontGlyphs * 8>;

// Reads the font's source; throws std::runtime_error if a glyph is missing or not 8x8.
FontBytes loadFont(const std::filesystem::path& source);

// The text in the font, each font pixel scaleX x scaleY pixels of colour on colour 0; the last
// character's empty right-hand column and the empty bottom row are left off.
formats::Bitmap lettering(const FontBytes& font, const std::string& text, int scaleX, int scaleY,
                          std::uint8_t colour, int spacing = 0);

// The text with every character trimmed to its inked columns and one empty column between
// characters, one pixel a font pixel (colour 3), on a margin of one empty pixel all round: the
// grid that the title and the banner scale up.
formats::Bitmap proportionalLettering(const FontBytes& font, const std::string& text);

}  // namespace art
