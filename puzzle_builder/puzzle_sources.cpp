/*
 * Turns the puzzle text files into a SourceSet and reads the SVG files that their drawings name.
 * readPuzzleSources loads the texts and hands them to the two line parsers, which share
 * parseDrawing and add either a puzzle or an error that names its file and line. A bad line costs
 * only itself, but an overlong line ends its file and too large a total ends the regular files.
 * Reading a drawing is a separate, later step that throws instead of collecting, and its path
 * building relies on the name form that parseDrawing enforces.
 */
#include "puzzle_builder/puzzle_sources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "puzzle_builder/folder_files.h"
#include "puzzle_builder/source_limits.h"

namespace puzzletool {
namespace {

std::string trim(const std::string& s) {
  // The carriage return is in the set because getline splits at the newline only, so a file with
  // CRLF endings would otherwise keep one at the end of each line.
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::string withoutComment(const std::string& line) {
  // A hash starts a comment wherever it stands, with no way to escape it, so no answer, key or
  // naming can contain one.
  std::size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool parseFraction(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole word must be a number: "0.5x" stops at the x and is refused, and an empty text moves
  // the end pointer nowhere and is refused too.
  return end != text.c_str() && *end == 0;
}

// A drawing's NAME becomes a file name in its folder, so it may not lead out of it.
bool plainName(const std::string& name) {
  // A slash or backslash fails the character test, while single dots pass, so ".." needs its own
  // search. The cast is needed because isalnum is undefined for negative char values.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  }) && name.find("..") == std::string::npos;
}

// "tabler/NAME [flip] [@ X Y H]" or "own/NAME [flip] [@ X Y H | pad]"
std::optional<DrawingRef> parseDrawing(const std::string& text, std::string& error) {
  std::vector<std::string> w = words(text);
  if (w.empty()) {
    error = "a drawing is missing";
    return std::nullopt;
  }
  DrawingRef ref;
  ref.name = w[0];
  std::size_t slash = ref.name.find('/');
  std::string folder = ref.name.substr(0, slash);
  // Without a slash the folder is the whole name, so a bare "own" passes the folder test and is
  // caught by the npos test. That test has to come before plainName, since npos + 1 wraps round to
  // 0.
  if ((folder != "tabler" && folder != "own") || slash == std::string::npos ||
      !plainName(ref.name.substr(slash + 1))) {
    error = "drawing " + ref.name + " is neither tabler/NAME nor own/NAME";
    return std::nullopt;
  }
  for (std::size_t i = 1; i < w.size(); ++i) {
    if (w[i] == "pad") {
      ref.onPad = true;
    } else if (w[i] == "flip") {
      ref.flip = true;
    } else if (w[i] == "@") {
      Placement p;
      // The count is tested first, so the three words are only read when they exist: in "own/KITE
      // @ 0.5 0.5 1" the @ is word 1 of 5, and 1 + 3 is still below 5. X and Y may be 0, the
      // height may not.
      if (i + 3 >= w.size() || !parseFraction(w[i + 1], p.x) || !parseFraction(w[i + 2], p.y) ||
          !parseFraction(w[i + 3], p.height) || p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1 ||
          p.height <= 0 || p.height > 1) {
        error = "@ needs X Y H, fractions 0 to 1";
        return std::nullopt;
      }
      ref.placement = p;
      i += 3;
    } else {
      error = "unknown drawing option " + w[i];
      return std::nullopt;
    }
  }
  // Tested after the loop because the options may come in any order.
  if (ref.onPad && (ref.flip || ref.placement)) {
    error = "a drawing on the pad's pixels takes neither flip nor @";
    return std::nullopt;
  }
  return ref;
}

// A line past the limit ends the file's reading: told once, not for every line after it.
bool lineTooLong(const std::string& line, const std::string& fileName, int lineNumber,
                 SourceSet& into) {
  // Exactly 1000 bytes still pass. The caller has to leave its loop on true, as nothing here stops
  // the reading.
  if (line.size() <= maxSourceLineBytes) return false;
  into.errors.push_back(fileName + ":" + std::to_string(lineNumber) + ": a line longer than " +
                        std::to_string(maxSourceLineBytes) +
                        " characters; the rest of the file is not read");
  return true;
}

}  // namespace

// The two tests run one after the other on the shortened text, so "THE A TEAM" gives "TEAM".
// "THEATRE" keeps its start, because the space is part of the match.
std::string defaultKey(const std::string& shown) {
  std::string key = shown;
  if (key.rfind("THE ", 0) == 0) key = key.substr(4);
  if (key.rfind("A ", 0) == 0) key = key.substr(2);
  return key;
}

void readSpeedSources(const std::string& text, const std::string& fileName, SourceSet& into) {
  std::istringstream in(text);
  int lineNumber = 0;
  SpeedSource* lastPuzzle = nullptr;  // the puzzle an accept line belongs to
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (lineTooLong(line, fileName, lineNumber, into)) break;
    std::string content = trim(withoutComment(line));
    if (content.empty()) continue;
    std::string where = fileName + ":" + std::to_string(lineNumber);
    // `accept NAMING` belongs to the puzzle line above it.
    if (content.rfind("accept ", 0) == 0 || content == "accept") {
      if (!lastPuzzle)
        into.errors.push_back(where + ": an accept line that follows no puzzle");
      else
        lastPuzzle->accepts.push_back({where, trim(content.substr(6))});
      continue;
    }
    // Cleared before the line is parsed, so accept lines below a refused puzzle are reported and
    // don't join the puzzle before it. It also drops the pointer before push_back below can move
    // the vector's elements.
    lastPuzzle = nullptr;
    std::vector<std::string> fields;
    std::size_t start = 0;
    // The text after the last bar is added below the loop, so "KITE | own/KITE" gives two fields
    // and a line without a bar gives one.
    for (std::size_t bar; (bar = content.find('|', start)) != std::string::npos; start = bar + 1)
      fields.push_back(trim(content.substr(start, bar - start)));
    fields.push_back(trim(content.substr(start)));
    if (fields.size() != 2 && fields.size() != 3) {
      into.errors.push_back(where + ": expected ANSWER | drawing or ANSWER | KEY | drawing");
      continue;
    }
    SpeedSource source;
    source.where = where;
    source.shown = fields[0];
    source.key = fields.size() == 3 ? fields[1] : defaultKey(fields[0]);
    std::string drawingText = fields.back(), alternativeText;
    if (std::size_t orAt = drawingText.find(" or "); orAt != std::string::npos) {
      alternativeText = trim(drawingText.substr(orAt + 4));
      drawingText = trim(drawingText.substr(0, orAt));
    }
    std::string error;
    auto drawing = parseDrawing(drawingText, error);
    std::optional<DrawingRef> alternative;
    if (drawing && !alternativeText.empty()) {
      alternative = parseDrawing(alternativeText, error);
      if (alternative && (alternative->onPad || drawing->onPad)) {
        error = "a drawing on the pad's pixels has no second source";
        alternative.reset();
      }
      // A bad second drawing discards the first as well, so the whole line is refused with the
      // error already set.
      if (!alternative) drawing.reset();
    }
    if (!drawing) {
      into.errors.push_back(where + ": " + error);
      continue;
    }
    if (drawing->placement || (alternative && alternative->placement)) {
      into.errors.push_back(where + ": a speed picture is always centred");
      continue;
    }
    source.drawing = *drawing;
    source.alternative = alternative;
    into.speed.push_back(std::move(source));
    lastPuzzle = &into.speed.back();
  }
}

void readRoundSources(const std::string& text, const std::string& fileName, int category,
                      SourceSet& into) {
  std::istringstream in(text);
  int lineNumber = 0;
  std::optional<RoundSource> current;
  bool keyGiven = false;
  // Closes the open block, if there is one. The default key waits until here because a key line
  // may stand anywhere in the block; keyGiven, not an empty key, decides. The reset after the move
  // makes a second call harmless, as when a blank line is followed by the end of the file.
  auto finish = [&] {
    if (!current) return;
    if (!keyGiven) current->key = defaultKey(current->shown);
    into.regular.push_back(std::move(*current));
    current.reset();
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Leaving the loop still reaches finish() below, so the block read so far is kept.
    if (lineTooLong(line, fileName, lineNumber, into)) break;
    std::string content = trim(withoutComment(line));
    std::string where = fileName + ":" + std::to_string(lineNumber);
    if (content.empty()) {
      if (trim(line).empty()) finish();  // a blank line ends a block; a comment line does not
      continue;
    }
    std::size_t space = content.find(' ');
    std::string word = content.substr(0, space);
    std::string rest = space == std::string::npos ? "" : trim(content.substr(space + 1));
    if (word == "puzzle") {
      finish();
      current = RoundSource{};
      current->where = where;
      current->category = category;
      current->shown = rest;
      keyGiven = false;
      continue;
    }
    if (!current) {
      into.errors.push_back(where + ": '" + word + "' outside a puzzle block");
      continue;
    }
    if (word == "accept") {
      current->accepts.push_back({where, rest});
    } else if (word == "key") {
      current->key = rest;
      keyGiven = true;
    } else if (word == "partial") {
      current->partials.push_back(rest);
    } else if (word == "draw") {
      std::string error;
      auto drawing = parseDrawing(rest, error);
      if (drawing)
        current->drawings.push_back(*drawing);
      else
        into.errors.push_back(where + ": " + error);
    } else {
      into.errors.push_back(where + ": unknown line '" + word + "'");
    }
  }
  finish();
}

// "07-animals.txt" gives 0 * 10 + 7 = 7, while "17-x.txt" gives 0 for its range and "07-" gives 0
// because nothing follows the hyphen.
int regularFileCategory(const std::string& name) {
  if (name.size() <= 3 || !std::isdigit(static_cast<unsigned char>(name[0])) ||
      !std::isdigit(static_cast<unsigned char>(name[1])) || name[2] != '-')
    return 0;
  const int category = (name[0] - '0') * 10 + (name[1] - '0');
  return category >= 1 && category <= 16 ? category : 0;
}

SourceSet readPuzzleSources(const std::filesystem::path& puzzlesDir) {
  SourceSet set;
  const FolderFile speed = readFileInside(puzzlesDir, "speed.txt", sourceFileBytesLimit);
  // A missing speed.txt is no error and leaves the speed list empty; other read failures are
  // reported.
  if (speed.text) {
    set.bytesRead += speed.text->size();
    readSpeedSources(*speed.text, "speed.txt", set);
  } else if (!speed.missing)
    set.errors.push_back("speed.txt: " + speed.problem);
  const FolderListing regular = listFolderInside(puzzlesDir, "regular");
  if (!regular.problem.empty()) set.errors.push_back("regular/: " + regular.problem);
  for (const std::string& name : regular.names) {
    if (!name.ends_with(".txt")) continue;
    const int category = regularFileCategory(name);
    if (category == 0) {
      set.errors.push_back("regular/" + name + ": the name must begin with a category 01 to 16");
      continue;
    }
    const FolderFile file =
        readFileInside(puzzlesDir, std::filesystem::path("regular") / name, sourceFileBytesLimit);
    // The size is added inside the test, so a file that takes the total past the limit is counted
    // but not parsed, and the files after it are not opened.
    if (file.text && (set.bytesRead += file.text->size()) > maxPackBytes) {
      set.errors.push_back("regular/" + name + ": " + packTooLarge());
      break;
    }
    if (file.text)
      readRoundSources(*file.text, "regular/" + name, category, set);
    else
      set.errors.push_back("regular/" + name + ": " + (file.missing ? "is gone" : file.problem));
  }
  return set;
}

DrawingDirs drawingDirs(const std::filesystem::path& sourceRoot) {
  return {sourceRoot / "third_party" / "tabler-icons",
          sourceRoot / "assets" / "puzzles" / "strokes",
          {},
          sourceRoot};
}

DrawingDirs packDrawingDirs(const std::filesystem::path& pack) {
  return {pack / "icons", pack / "strokes", {}, pack};
}

// Expects a name that parseDrawing accepted: whatever doesn't start with "tabler/" is taken to
// start with "own/", whose 4 characters are cut off. "own/KITE" becomes KITE.svg in the strokes
// folder.
std::filesystem::path drawingFile(const DrawingDirs& dirs, const std::string& name) {
  if (name.rfind("tabler/", 0) == 0) return dirs.icons / (name.substr(7) + ".svg");
  return dirs.strokes / (name.substr(4) + ".svg");
}

}  // namespace puzzletool

namespace puzzletool {

std::string readDrawingSvg(const DrawingDirs& dirs, const std::string& name) {
  const std::filesystem::path file = drawingFile(dirs, name);
  const std::filesystem::path root = dirs.root.empty() ? file.parent_path() : dirs.root;
  // Worked out from the path texts alone, without touching the disk. With a pack as root,
  // "own/KITE" gives strokes/KITE.svg; without a root, just KITE.svg.
  const std::filesystem::path relative = file.lexically_relative(root);
  const FolderFile read = readFileInside(root, relative, sourceFileBytesLimit);
  // Named where it was looked for: inside the pack, or the whole path without one.
  const std::filesystem::path shown = dirs.root.empty() ? file : relative;
  if (!read.text)
    throw std::runtime_error(shown.string() + " " +
                             (read.missing ? std::string("is missing") : read.problem));
  return *read.text;
}

}  // namespace puzzletool
