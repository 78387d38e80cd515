// Checks on the puzzle sources themselves, before any tool reads them: the drawings they name
// exist, the third-party folder keeps only the icons in use, and the supplies have the sizes the
// game draws from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource{SCRIBBLOT_SOURCE_DIR};
const fs::path kPuzzles = kSource / "assets/puzzles";
const fs::path kIcons = kSource / "third_party/tabler-icons";
const fs::path kStrokes = kPuzzles / "strokes";

// Binary mode keeps each '\r', which lines() then strips. A file that cannot be opened yields an
// empty string, not an error.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Cuts each line at its first '#'. Blank and comment lines come back as empty strings for the
// caller to skip. Leading spaces are kept, so readSources finds "puzzle " and "draw " only in the
// first column.
std::vector<std::string> lines(const fs::path& path) {
  std::vector<std::string> result;
  std::istringstream in(readText(path));
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    result.push_back(line);
  }
  return result;
}

// Strips spaces only, no tabs. The early return matters for text without any other character:
// substr at npos would throw.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A drawing reference is the first word of a draw: `tabler/NAME` or `own/NAME`.
std::string drawingName(const std::string& drawing) {
  return trimmed(drawing).substr(0, trimmed(drawing).find(' '));
}

// drawings and drawingUsers grow together: entry i of one belongs to entry i of the other, which
// lets a test name the puzzle whose drawing is missing.
struct Sources {
  std::vector<std::string> speedAnswers;
  std::map<int, int> regularPerCategory;
  std::vector<std::string> drawings;  // every reference, with the puzzle that makes it
  std::vector<std::string> drawingUsers;
};

// In speed.txt the answer stands before the first bar and the drawings after the last:
// "SUN|x|tabler/sun or own/sun" gives the answer SUN and two drawings. In the regular files a draw
// line belongs to the puzzle line above it.
Sources readSources() {
  Sources sources;
  for (const auto& line : lines(kPuzzles / "speed.txt")) {
    if (trimmed(line).empty() || trimmed(line).rfind("accept ", 0) == 0) continue;
    const auto last = line.rfind('|');
    const auto answer = trimmed(line.substr(0, line.find('|')));
    sources.speedAnswers.push_back(answer);
    // `drawing or other`: both sources are drawings the puzzle uses.
    const std::string drawings = line.substr(last + 1);
    // Without " or " the first part runs to the end and the second is empty, so one drawing is
    // recorded; + 4 steps over the separator.
    const auto orAt = drawings.find(" or ");
    for (const auto& drawing :
         {drawings.substr(0, orAt), orAt == std::string::npos ? "" : drawings.substr(orAt + 4)})
      if (!trimmed(drawing).empty()) {
        sources.drawings.push_back(drawingName(drawing));
        sources.drawingUsers.push_back(answer);
      }
  }
  for (const auto& entry : fs::directory_iterator(kPuzzles / "regular")) {
    // stoi reads decimal, so "08" gives 8; a name that does not begin with a number throws and
    // fails the test.
    const int category = std::stoi(entry.path().filename().string().substr(0, 2));
    std::string puzzle;
    for (const auto& line : lines(entry.path())) {
      if (line.rfind("puzzle ", 0) == 0) {
        puzzle = line.substr(7);
        ++sources.regularPerCategory[category];
      } else if (line.rfind("draw ", 0) == 0) {
        sources.drawings.push_back(drawingName(line.substr(5)));
        sources.drawingUsers.push_back(puzzle);
      }
    }
  }
  return sources;
}

// An unknown prefix gives an empty path, which EveryDrawingNamedExists reports as a missing
// drawing.
fs::path drawingFile(const std::string& reference) {
  if (reference.rfind("tabler/", 0) == 0) return kIcons / (reference.substr(7) + ".svg");
  if (reference.rfind("own/", 0) == 0) return kStrokes / (reference.substr(4) + ".svg");
  return {};
}

TEST(PuzzleSources, SuppliesHaveTheSizesTheGameDrawsFrom) {
  const auto sources = readSources();
  EXPECT_EQ(sources.speedAnswers.size(), 312u);
  int regular = 0;
  for (int category = 1; category <= 16; ++category) {
    const int count =
        sources.regularPerCategory.count(category) ? sources.regularPerCategory.at(category) : 0;
    EXPECT_GE(count, 14) << "category " << category;
    regular += count;
  }
  EXPECT_EQ(regular, 260);
  // The loop never looks at a category 17, so neither does the sum; the size of the map shows it.
  EXPECT_EQ(sources.regularPerCategory.size(), 16u) << "a regular file outside 01 to 16";
}

TEST(PuzzleSources, EveryDrawingNamedExists) {
  const auto sources = readSources();
  for (std::size_t i = 0; i < sources.drawings.size(); ++i) {
    const auto file = drawingFile(sources.drawings[i]);
    EXPECT_TRUE(!file.empty() && fs::is_regular_file(file))
        << sources.drawingUsers[i] << ": no drawing " << sources.drawings[i];
  }
}

TEST(PuzzleSources, ThirdPartyFolderKeepsOnlyUsedIconsWithTheirLicence) {
  const auto sources = readSources();
  // The reverse of EveryDrawingNamedExists: each icon file is looked up among the references, so
  // cat.svg needs a puzzle that draws "tabler/cat".
  const std::set<std::string> used(sources.drawings.begin(), sources.drawings.end());
  EXPECT_TRUE(fs::is_regular_file(kIcons / "LICENSE"));
  for (const auto& entry : fs::directory_iterator(kIcons)) {
    if (entry.path().extension() != ".svg") continue;
    const auto name = entry.path().stem().string();
    EXPECT_TRUE(used.count("tabler/" + name)) << name << ".svg is kept but no puzzle draws it";
  }
}

TEST(PuzzleSources, DrawingsArePlainStrokedSvg) {
  std::vector<fs::path> files;
  for (const auto& folder : {kIcons, kStrokes})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".svg") files.push_back(entry.path());
  for (const auto& file : files) {
    const auto text = readText(file);
    SCOPED_TRACE(file.filename().string());
    // Stricter than parseSvgStrokes, which skips front matter: rfind with position 0 matches only
    // at the very start of the text.
    EXPECT_EQ(text.rfind("<svg", 0), 0u) << "no front matter or prologue before the svg";
    EXPECT_NE(text.find("viewBox=\"0 0 24 24\""), std::string::npos);
    // An invisible bounding box would be drawn by a one-pixel pen as a frame round the picture.
    EXPECT_EQ(text.find("stroke=\"none\""), std::string::npos);
    EXPECT_EQ(text.find("<text"), std::string::npos);
  }
}

}  // namespace
