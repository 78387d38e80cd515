#pragma once
// Text pixel art: one character a pixel, '.' or ' ' colour 0, 'c' 1 (cyan), 'm' 2 (magenta),
// 'W' 3 (white); '#' is colour 3 too, for one-bit drawings such as the font. A file holds named
// pictures, each a line "= name" followed by its rows; blank lines and lines starting with ';'
// between pictures are skipped.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "formats/bitmap.h"

namespace art {

// Throws std::runtime_error on an unknown character or rows of unequal length.
formats::Bitmap parsePixelArt(const std::vector<std::string>& rows);

std::map<std::string, formats::Bitmap> loadPixelArtFile(const std::filesystem::path& path);

}  // namespace art
