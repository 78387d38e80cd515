#pragma once
// The readable puzzle sources: speed.txt and regular/NN-name.txt (see assets/puzzles/FORMAT.md).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace puzzletool {

// `@ X Y H`: centre at fractions (X, Y) of the free part of the pad, height H of its height.
struct Placement {
  double x = 0.5;
  double y = 0.5;
  double height = 1;
};

struct DrawingRef {
  std::string name;  // "tabler/NAME" or "own/NAME"
  bool flip = false;
  std::optional<Placement> placement;
  // `pad`: the drawing is in the screen's own pixels (as the puzzle maker saves it) and is
  // drawn exactly there, neither laid out nor shrunk.
  bool onPad = false;
};

// `accept NAMING`: a way a player who recognised the puzzle may name it, which its key must take.
struct AcceptLine {
  std::string where;  // file:line of the accept line itself
  std::string text;
};

struct SpeedSource {
  std::string where;  // file:line, for messages
  std::string shown;
  std::string key;
  DrawingRef drawing;
  std::vector<AcceptLine> accepts;
  // `drawing or other`: a second source of the same thing; the build keeps whichever comes out
  // larger within the drawing time.
  std::optional<DrawingRef> alternative;
};

struct RoundSource {
  std::string where;
  int category = 0;  // 1 to 16, from the file name
  std::string shown;
  std::string key;
  std::vector<std::string> partials;
  std::vector<DrawingRef> drawings;
  std::vector<AcceptLine> accepts;
};

// Problems are collected rather than thrown, so that one run reports all of them.
struct SourceSet {
  std::vector<SpeedSource> speed;
  std::vector<RoundSource> regular;
  std::vector<std::string> errors;
  std::size_t bytesRead = 0;  // of the files read, which the build counts on with the drawings
};

// The key a shown answer gets when the source gives none: the answer without a leading "THE "
// or "A ", matching what the game strips from a try.
std::string defaultKey(const std::string& shown);

void readSpeedSources(const std::string& text, const std::string& fileName, SourceSet& into);
void readRoundSources(const std::string& text, const std::string& fileName, int category,
                      SourceSet& into);
// The category 1 to 16 that a regular file's name "NN-..." begins with; 0 for any other name.
int regularFileCategory(const std::string& name);
// speed.txt and every regular/NN-*.txt below the puzzles folder, in file name order; a file
// that cannot be read (or is no regular file inside the folder) is named among the errors.
SourceSet readPuzzleSources(const std::filesystem::path& puzzlesDir);

// Where the drawings are: the icons ("tabler/NAME") and our own strokes ("own/NAME").
struct DrawingDirs {
  std::filesystem::path icons;
  std::filesystem::path strokes;
  // SVG texts by drawing name, taken before the folders: drawings not saved yet.
  std::map<std::string, std::string> unsaved;
  // The folder no drawing is read from outside of (none: each drawing's own folder).
  std::filesystem::path root;
};
// The folders of a source tree: third_party/tabler-icons and assets/puzzles/strokes.
DrawingDirs drawingDirs(const std::filesystem::path& sourceRoot);

// The folders of a pack: its own drawings in strokes/, the icons it uses in icons/.
DrawingDirs packDrawingDirs(const std::filesystem::path& pack);

// The SVG file that a drawing name stands for.
std::filesystem::path drawingFile(const DrawingDirs& dirs, const std::string& name);

// The text of that file, read only from inside dirs.root; throws std::runtime_error naming
// the file and why it cannot be read.
std::string readDrawingSvg(const DrawingDirs& dirs, const std::string& name);

// No source file or drawing is read past this size.
inline constexpr std::size_t sourceFileBytesLimit = 1 << 20;

}  // namespace puzzletool
