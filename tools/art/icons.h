#pragma once
// The program's icon in the sizes desktops look for, drawn from the title's art.

#include <filesystem>
#include <vector>

#include "formats/bitmap.h"
#include "formats/png.h"

namespace art {

inline constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The picture as a size x size icon: the black ground around it transparent but for a
// one-pixel black outline, the screen's tall pixels shown at their 4:3 shape, centred.
std::vector<formats::Rgba> iconImage(const formats::Bitmap& picture, int size);

// Writes outDir/NxN/apps/scribblot.png for every size, the layout of an icon theme.
void writeIcons(const std::filesystem::path& outDir);

// The page's icons for a phone's home screen, 512 px opaque squares of black in the game's own
// colours: outDir/icon-512.png, the picture filling it, and outDir/icon-maskable-512.png, the
// picture inside the middle circle that every phone's mask leaves showing.
inline constexpr int pageIconSize = 512;
void writePageIcons(const std::filesystem::path& outDir);

}  // namespace art
