#pragma once
// PNG files through libpng (8-bit RGB or RGBA, or two-bit palette), compressed: screenshots,
// contact sheets and icons.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "formats/bitmap.h"

namespace formats {

struct Rgb {
  std::uint8_t r, g, b;
};

struct Rgba {
  std::uint8_t r, g, b, a;
};

// The game's palette: black, light cyan, light magenta, bright white.
inline constexpr std::array<Rgb, 4> gamePalette{
    {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};

// rgb holds width x height pixels, row by row.
bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb>& rgb);
bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgba>& rgba);

// The bitmap in the palette, each pixel scaleX wide and scaleY tall (a 4:3 view of a 320x200
// screen is scaleX 5, scaleY 6).
bool writeBitmapPng(const std::filesystem::path& path, const Bitmap& bitmap, int scaleX = 1,
                    int scaleY = 1, const std::array<Rgb, 4>& palette = gamePalette);

// The bitmap as a two-bit palette PNG, a quarter of a byte a pixel: for large contact sheets.
bool writeBitmapPngIndexed(const std::filesystem::path& path, const Bitmap& bitmap,
                           const std::array<Rgb, 4>& palette = gamePalette);

}  // namespace formats
