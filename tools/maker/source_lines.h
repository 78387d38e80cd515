#pragma once
// The lines of a pack's source files as the maker keeps them: a save rewrites only the lines
// of puzzles it holds and keeps every other line (comments, blank lines, lines it could not
// read) as it was.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace puzzlemaker {

// The lines of a file's text; a last line without its newline is a line too.
std::vector<std::string> splitLines(const std::string& text);
std::string joinLines(const std::vector<std::string>& lines);

// What the puzzle reader reads of a line: the line without its comment and outer spaces.
std::string lineContent(const std::string& line);

// The line (from 0) that a reader's message "FILE:LINE: ..." names in the file.
std::optional<int> namedLine(const std::string& message, const std::string& file);

// A line written again, and the old line it is (-1 for a new one).
struct RewrittenLine {
  std::string text;
  int old = -1;
};

// A puzzle's lines written again: `generated` as the maker writes the puzzle now, where each
// line that the old lines already have (comment and all) is taken from them, and the old lines
// that are no puzzle text (comments, blank lines, the lines in `unread`, by index into `old`)
// are kept, each before the next old line that is taken, the rest at the end.
std::vector<RewrittenLine> rewrittenLines(const std::vector<std::string>& old,
                                          const std::set<int>& unread,
                                          const std::vector<std::string>& generated);

// A line with nothing on it, not even a comment: in a regular file, the end of a puzzle.
bool blankLine(const std::string& line);

}  // namespace puzzlemaker
