#pragma once
// Reading the files of a folder that may come from anyone (a shared pack of puzzles): only
// regular files inside the folder are read, reached without following a link out of it, never
// a device, a FIFO or a socket, and never more than a given size.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace puzzletool {

struct FolderFile {
  std::optional<std::string> text;  // without a leading UTF-8 byte order mark
  bool missing = false;             // there is no such file: not always a fault
  std::string problem;              // why there is no text, when the file is there
};

// The file at `relative` below `root`. A link is followed only while it stays inside root.
FolderFile readFileInside(const std::filesystem::path& root, const std::filesystem::path& relative,
                          std::size_t maxBytes);

struct FolderListing {
  std::vector<std::string> names;  // sorted
  bool missing = false;            // no such folder
  std::string problem;
};

// The names in the folder at `relative` below `root` ("." for root itself).
FolderListing listFolderInside(const std::filesystem::path& root,
                               const std::filesystem::path& relative);

}  // namespace puzzletool
