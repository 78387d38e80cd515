#pragma once
// The contact sheet: every picture of every data file found in a folder, rendered to PNG in the
// game's palette at 4:3 (each pixel 5 wide and 6 tall), one PNG a file; and the studio and the
// drawing view of each team composed by the game's own scene code, with whatever people exist.

#include <filesystem>

namespace art {

// Lists what it wrote and which files were missing on standard output.
void writeContactSheet(const std::filesystem::path& dataDir, const std::filesystem::path& outDir);

}  // namespace art
