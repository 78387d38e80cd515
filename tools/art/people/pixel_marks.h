#pragma once
// Small text pixel pictures (eyes, mouths, profile faces) stamped onto a drawn head, read from
// a text file of named blocks:
//   front-eyes open
//   ..k....k..
//   (a blank line ends the block)
// '.' keeps what is there, 'k' black, 'c' cyan, 'm' magenta, 'W' white, 'a' the person's mouth
// colour (lipstick on a white face, else black), 'h' the hair colour, 's' a shade of the skin
// (magenta on a white face, white on a magenta one).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace people {

struct PixelMark {
  std::vector<std::string> rows;
  int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
};

using PixelMarks = std::map<std::string, PixelMark>;  // by "kind name", e.g. "front-eyes open"

PixelMarks readPixelMarks(const std::filesystem::path& file);
const PixelMark& findMark(const PixelMarks& marks, const std::string& kind,
                          const std::string& name);

}  // namespace people
