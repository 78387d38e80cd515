/*
 * Splits source text into lines, reads what a line says, and merges a puzzle's new text into its
 * old lines. Lines are compared by lineContent(), so comments and outer spaces do not make two
 * lines differ, and rewrittenLines() leans on this to take over an old line with its comment.
 */
#include "tools/maker/source_lines.h"

#include <algorithm>
#include <charconv>

namespace puzzlemaker {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline opens no further line: "a\n" gives one line, "a\n\nb" three.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string lineContent(const std::string& line) {
  std::string content = line.substr(0, line.find('#'));
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!content.empty() && blank(content.back())) content.pop_back();
  std::size_t first = 0;
  while (first < content.size() && blank(content[first])) ++first;
  return content.substr(first);
}

std::optional<int> namedLine(const std::string& message, const std::string& file) {
  if (message.size() <= file.size() || message.compare(0, file.size(), file) != 0 ||
      message[file.size()] != ':')
    return std::nullopt;
  const char* digits = message.data() + file.size() + 1;
  const char* end = message.data() + message.size();
  int number = 0;
  const auto [after, error] = std::from_chars(digits, end, number);
  // The number must run right up to a colon and count from 1: "speed.txt:12: ..." gives 11.
  if (error != std::errc() || after == end || *after != ':' || number < 1) return std::nullopt;
  return number - 1;
}

std::vector<RewrittenLine> rewrittenLines(const std::vector<std::string>& old,
                                          const std::set<int>& unread,
                                          const std::vector<std::string>& generated) {
  const int count = int(old.size());
  std::vector<bool> taken(old.size());
  const auto kept = [&](int i) { return unread.count(i) || lineContent(old[i]).empty(); };
  std::vector<RewrittenLine> lines;
  int passed = 0;  // the old lines before this are written or left behind
  for (const std::string& line : generated) {
    int same = 0;
    // Searches from the top, so a line that moved is still found; taken keeps two equal new lines
    // from claiming the same old one.
    while (same < count &&
           (taken[same] || kept(same) || lineContent(old[same]) != lineContent(line)))
      ++same;
    if (same == count) {
      lines.push_back({line});
      continue;
    }
    // Old {A, #c, B} with new {A, X, B} gives A, X, #c, B: the comment waits for the next match.
    // Old puzzle text passed here is left out unless a later line matches it.
    for (; passed < same; ++passed)
      if (kept(passed) && !taken[passed]) {
        lines.push_back({old[passed], passed});
        taken[passed] = true;
      }
    // A match may lie before passed, which must not go back.
    passed = std::max(passed, same + 1);
    lines.push_back({old[same], same});
    taken[same] = true;
  }
  for (int i = 0; i < count; ++i)
    if (kept(i) && !taken[i]) lines.push_back({old[i], i});
  return lines;
}

bool blankLine(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace puzzlemaker
