/*
 * Reads named blocks of text pixels into a map and looks them up by kind and name. The reader has
 * two states, held in the current name: empty means the next line is a heading, otherwise lines
 * are rows of that block.
 */
#include "tools/art/people/pixel_marks.h"

#include <fstream>
#include <stdexcept>

namespace people {

PixelMarks readPixelMarks(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  PixelMarks marks;
  std::string current;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      current.clear();
      continue;
    }
    // Skipped before the heading test, so a comment neither starts nor ends a block.
    if (line[0] == '#') continue;
    if (current.empty()) {
      current = line;
      if (marks.count(current))
        throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": '" + current +
                                 "' given twice");
      // Creates the entry before any row arrives, so a repeated heading is caught even if the
      // first block had none.
      marks[current];
      continue;
    }
    auto& mark = marks[current];
    // The first row sets the width for the block, which PixelMark::width() relies on.
    if (line.find_first_not_of(".kcmWahs") != std::string::npos ||
        (!mark.rows.empty() && line.size() != mark.rows[0].size()))
      throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) +
                               ": a row of '.kcmWahs', as wide as the first");
    mark.rows.push_back(line);
  }
  return marks;
}

const PixelMark& findMark(const PixelMarks& marks, const std::string& kind,
                          const std::string& name) {
  // The key is the heading as written, so the kind and name must be parted by exactly one space.
  const auto it = marks.find(kind + " " + name);
  if (it == marks.end()) throw std::runtime_error("no pixel mark '" + kind + " " + name + "'");
  return it->second;
}

}  // namespace people
