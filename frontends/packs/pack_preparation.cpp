#include "frontends/packs/pack_preparation.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <ostream>

#include "formats/puzzle_format.h"
#include "frontends/packs/printable_text.h"
#include "puzzle_builder/folder_files.h"
#include "puzzle_builder/pack_supply.h"

namespace fs = std::filesystem;

namespace packs {
namespace {

using Bytes = std::vector<std::uint8_t>;
using NamedFiles = std::vector<std::pair<std::string, const Bytes*>>;

std::optional<Bytes> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, which callers can tell from a file that cannot be opened.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path besideName(const fs::path& path, const char* ending) {
  fs::path beside = path;
  beside += ending;
  return beside;
}

// Written beside and renamed into place, so a reader finds the old file or the new one; what
// was written beside is removed when that fails, so a full disk is not filled further.
bool writeFile(const fs::path& path, const Bytes& bytes) {
  const fs::path temporary = besideName(path, ".new");
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    written = bool(out.flush());
  }
  std::error_code error;
  if (written) fs::rename(temporary, path, error);
  if (!written || error) fs::remove(temporary, error);
  return written && !error;
}

// 64-bit FNV-1a: the same number on every machine and in every run.
std::string stableHash(const std::string& text) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001B3ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// The pack's folder name, kept to the characters any file system takes.
std::string folderName(const fs::path& packDir) {
  std::string name = packDir.filename().string();
  if (name.empty()) name = packDir.parent_path().filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return name.empty() ? "pack" : name;
}

// Puts the complete folder `fresh` in the place of `folder` in one step: whoever looks finds
// the one or the other whole, whenever the program is stopped. Where the file system cannot
// exchange two folders, the old one steps aside first (see recoverFolder).
bool replaceFolder(const fs::path& fresh, const fs::path& folder) {
  std::error_code error;
  if (!fs::exists(folder, error)) {
    fs::rename(fresh, folder, error);
    return !error;
  }
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(fresh, error);
    return true;
  }
  const fs::path old = besideName(folder, ".old");
  fs::remove_all(old, error);
  fs::rename(folder, old, error);
  if (error) return false;
  fs::rename(fresh, folder, error);
  if (error) {
    fs::rename(old, folder, error);
    return false;
  }
  fs::remove_all(old, error);
  return true;
}

// What a program stopped while replacing the folder left: the old folder put back where the
// new one never came, and the new one's unfinished files removed.
void recoverFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path old = besideName(folder, ".old");
  if (!fs::exists(folder, error) && fs::exists(old, error)) fs::rename(old, folder, error);
  fs::remove_all(old, error);
  fs::remove_all(besideName(folder, ".new"), error);
  for (const std::string& name : packFileNames())
    fs::remove(besideName(folder / name, ".new"), error);
}

// The mix written whole, with fresh marks, into a folder beside the pack's and put in its
// place.
bool writeNewFolder(const fs::path& folder, const NamedFiles& files) {
  const fs::path fresh = besideName(folder, ".new");
  std::error_code error;
  fs::remove_all(fresh, error);
  bool ok = fs::create_directory(fresh, error);
  for (const auto& [name, bytes] : files) ok = ok && writeFile(fresh / name, *bytes);
  for (auto [name, count] : {std::pair{formats::speedMarkFileName, formats::speedPuzzleCount},
                             std::pair{formats::roundMarkFileName, formats::roundPuzzleCount}})
    ok = ok && writeFile(fresh / name, formats::freshMarkFile(count));
  ok = ok && replaceFolder(fresh, folder);
  if (!ok) fs::remove_all(fresh, error);
  return ok;
}

// Keeps the folder's marks while its mix is the same; a damaged mark file starts unplayed.
bool keepFolder(const fs::path& folder) {
  bool ok = true;
  for (auto [name, count] : {std::pair{formats::speedMarkFileName, formats::speedPuzzleCount},
                             std::pair{formats::roundMarkFileName, formats::roundPuzzleCount}}) {
    auto marks = readFile(folder / name);
    if (!marks || marks->size() != std::size_t(2 * count))
      ok = writeFile(folder / name, formats::freshMarkFile(count)) && ok;
  }
  return ok;
}

std::optional<fs::path> prepare(const fs::path& packDir, const fs::path& dataDir,
                                const fs::path& stateDir, std::vector<std::string>& problems) {
  std::error_code error;
  if (!fs::is_directory(packDir, error)) {
    problems.push_back("there is no such folder");
    return std::nullopt;
  }
  if (const auto listing = puzzletool::listFolderInside(packDir, "."); !listing.problem.empty()) {
    problems.push_back("the folder " + listing.problem);
    return std::nullopt;
  }
  puzzletool::PuzzleFileImages builtIn;
  for (auto [name, bytes] : {std::pair{formats::speedKeyFileName, &builtIn.speedKeys},
                             std::pair{formats::roundKeyFileName, &builtIn.roundKeys},
                             std::pair{formats::pictureFileName, &builtIn.pictures}}) {
    auto file = readFile(dataDir / name);
    if (!file) {
      problems.push_back(std::string("the game's own ") + name + " cannot be read");
      return std::nullopt;
    }
    *bytes = std::move(*file);
  }
  puzzletool::PackSupply mixed = puzzletool::mixPack(puzzletool::readPuzzleSources(packDir),
                                                     puzzletool::packDrawingDirs(packDir), builtIn);
  if (!mixed.errors.empty()) {
    problems = std::move(mixed.errors);
    return std::nullopt;
  }

  const fs::path folder = packStateFolder(stateDir, packDir);
  fs::create_directories(folder.parent_path(), error);
  recoverFolder(folder);
  const Bytes packSize = formats::buildPackSizeFile({mixed.speedPuzzles, mixed.regularPuzzles});
  const NamedFiles files = {{formats::speedKeyFileName, &mixed.files.speedKeys},
                            {formats::roundKeyFileName, &mixed.files.roundKeys},
                            {formats::pictureFileName, &mixed.files.pictures},
                            {formats::packSizeFileName, &packSize}};
  bool same = fs::is_directory(folder, error);
  for (const auto& [name, bytes] : files) same = same && readFile(folder / name) == *bytes;
  // Marks of another mix would name other puzzles: a changed pack starts unplayed.
  if (!(same ? keepFolder(folder) : writeNewFolder(folder, files))) {
    problems.push_back("cannot write its puzzle files into " + folder.string());
    return std::nullopt;
  }
  return folder;
}

}  // namespace

std::vector<std::string> packFileNames() {
  return {formats::speedKeyFileName,  formats::roundKeyFileName,  formats::pictureFileName,
          formats::speedMarkFileName, formats::roundMarkFileName, formats::packSizeFileName};
}

fs::path packStateFolder(const fs::path& stateDir, const fs::path& packDir) {
  std::error_code error;
  fs::path full = fs::weakly_canonical(fs::absolute(packDir, error), error);
  if (error) full = fs::absolute(packDir, error).lexically_normal();
  return stateDir / "packs" / (folderName(full) + "-" + stableHash(full.string()));
}

std::optional<fs::path> preparePack(const fs::path& packDir, const fs::path& dataDir,
                                    const fs::path& stateDir, std::ostream& errors) {
  std::vector<std::string> problems;
  std::optional<fs::path> folder;
  try {
    folder = prepare(packDir, dataDir, stateDir, problems);
  } catch (const std::exception& e) {
    problems.push_back(std::string("cannot be built: ") + e.what());
    folder.reset();
  }
  if (folder) return folder;
  const std::string who = "pack " + packDir.string() + ": ";
  for (const auto& p : problems) errors << printableText(who + p) << "\n";
  errors << printableText(who + "not played; the game starts with its own puzzles") << "\n";
  return std::nullopt;
}

bool leaveFirstPuzzlesUnplayed(const fs::path& packFolder) {
  // The reset image stays all unplayed, for whatever the game restores.
  Bytes speed(formats::speedMarkFileBytes, 0), regular(formats::roundMarkFileBytes, 0);
  // 1 marks a puzzle as played. The fill starts after the first seven and stops at the puzzle
  // count, so the second half of the file, the reset image, keeps its zeros.
  std::fill(speed.begin() + 7, speed.begin() + formats::speedPuzzleCount, 1);
  std::fill(regular.begin() + 1, regular.begin() + formats::roundPuzzleCount, 1);
  return writeFile(packFolder / formats::speedMarkFileName, speed) &&
         writeFile(packFolder / formats::roundMarkFileName, regular);
}

}  // namespace packs
