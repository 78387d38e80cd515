#include "frontends/packs/pack_preparation.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>

#include "formats/puzzle_format.h"
#include "tools/puzzles/pack_supply.h"

namespace fs = std::filesystem;

namespace packs {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside and renamed into place, so a reader finds the old file or the new one.
bool writeFile(const fs::path& path, const Bytes& bytes) {
  fs::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

// The pack's folder name, kept to the characters any file system takes.
std::string folderName(const fs::path& packDir) {
  std::string name = fs::absolute(packDir).lexically_normal().filename().string();
  if (name.empty())
    name = fs::absolute(packDir).lexically_normal().parent_path().filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return name.empty() ? "pack" : name;
}

}  // namespace

std::vector<std::string> packFileNames() {
  return {formats::speedKeyFileName,  formats::roundKeyFileName,  formats::pictureFileName,
          formats::speedMarkFileName, formats::roundMarkFileName, formats::packSizeFileName};
}

std::optional<fs::path> preparePack(const fs::path& packDir, const fs::path& dataDir,
                                    const fs::path& stateDir, std::ostream& errors) {
  const std::string who = "pack " + packDir.string() + ": ";
  auto refuse = [&](const std::vector<std::string>& problems) -> std::optional<fs::path> {
    for (const auto& p : problems) errors << who << p << "\n";
    errors << who << "not played; the game starts with its own puzzles\n";
    return std::nullopt;
  };
  std::error_code error;
  if (!fs::is_directory(packDir, error)) return refuse({"there is no such folder"});

  puzzletool::PuzzleFileImages builtIn;
  for (auto [name, bytes] : {std::pair{formats::speedKeyFileName, &builtIn.speedKeys},
                             std::pair{formats::roundKeyFileName, &builtIn.roundKeys},
                             std::pair{formats::pictureFileName, &builtIn.pictures}}) {
    auto file = readFile(dataDir / name);
    if (!file) return refuse({std::string("the game's own ") + name + " cannot be read"});
    *bytes = std::move(*file);
  }
  puzzletool::PackSupply mixed = puzzletool::mixPack(puzzletool::readPuzzleSources(packDir),
                                                     puzzletool::packDrawingDirs(packDir), builtIn);
  if (!mixed.errors.empty()) return refuse(mixed.errors);

  const fs::path folder = stateDir / "packs" / folderName(packDir);
  fs::create_directories(folder, error);
  Bytes packSize = formats::buildPackSizeFile({mixed.speedPuzzles, mixed.regularPuzzles});
  bool same = true;
  for (auto [name, bytes] : {std::pair{formats::speedKeyFileName, &mixed.files.speedKeys},
                             std::pair{formats::roundKeyFileName, &mixed.files.roundKeys},
                             std::pair{formats::pictureFileName, &mixed.files.pictures},
                             std::pair{formats::packSizeFileName, &packSize}})
    same = readFile(folder / name) == *bytes && same;
  bool ok = true;
  if (!same)
    ok = writeFile(folder / formats::speedKeyFileName, mixed.files.speedKeys) &&
         writeFile(folder / formats::roundKeyFileName, mixed.files.roundKeys) &&
         writeFile(folder / formats::pictureFileName, mixed.files.pictures) &&
         writeFile(folder / formats::packSizeFileName, packSize);
  // Marks of another mix would name other puzzles: a changed pack starts unplayed.
  for (auto [name, count] : {std::pair{formats::speedMarkFileName, formats::speedPuzzleCount},
                             std::pair{formats::roundMarkFileName, formats::roundPuzzleCount}}) {
    auto marks = readFile(folder / name);
    if (!same || !marks || marks->size() != std::size_t(2 * count))
      ok = writeFile(folder / name, formats::freshMarkFile(count)) && ok;
  }
  if (!ok) return refuse({"cannot write its puzzle files into " + folder.string()});
  return folder;
}

bool leaveFirstPuzzlesUnplayed(const fs::path& packFolder) {
  // The reset image stays all unplayed, for whatever the game restores.
  Bytes speed(formats::speedMarkFileBytes, 0), regular(formats::roundMarkFileBytes, 0);
  std::fill(speed.begin() + 7, speed.begin() + formats::speedPuzzleCount, 1);
  std::fill(regular.begin() + 1, regular.begin() + formats::roundPuzzleCount, 1);
  return writeFile(packFolder / formats::speedMarkFileName, speed) &&
         writeFile(packFolder / formats::roundMarkFileName, regular);
}

}  // namespace packs
