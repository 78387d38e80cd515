#pragma once
// Writing the art's data files.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "formats/bitmap.h"

namespace art {

// Picture records one after another, as the game's picture files hold them.
std::vector<std::uint8_t> recordFile(const std::vector<formats::Bitmap>& pictures);

// The champion list a new player starts with: no champions, room for twelve.
std::vector<std::uint8_t> emptyChampionList();

// Writes every fixed art file into dataDir from the sources in assetsDir.
void writeArtFiles(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);

// Renders every drawing to PNG in outDir without writing data files, with the PCX pictures
// encoded sizes: for looking at a drawing that does not fit its file yet.
void writeDrawings(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir);

// Writes the player-state files that do not exist yet; a player's files are never replaced.
void writePlayerState(const std::filesystem::path& dataDir);

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace art
