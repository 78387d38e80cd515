// Opening a pack: its puzzles as the maker holds them, and its files as a save keeps them.
#include "tools/maker/puzzle_pack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "puzzle_builder/folder_files.h"
#include "puzzle_builder/pad_layout.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/source_limits.h"
#include "puzzle_builder/stroke_picture.h"
#include "tools/maker/source_lines.h"
#include "tools/maker/written_puzzle.h"

namespace fs = std::filesystem;

namespace puzzlemaker {
namespace {

// A drawing on the pad's pixels as the maker's strokes: corners rounded to the grid.
PadPicture padPicture(const std::vector<puzzletool::Polyline>& lines) {
  PadPicture picture;
  for (const auto& line : lines) {
    std::vector<Pixel> points;
    for (const auto& p : line) points.push_back({int(std::lround(p.x)), int(std::lround(p.y))});
    picture.strokes.push_back(simplifyStroke(points));
  }
  return picture;
}

// What the game draws of a built picture, split into strokes where the pen jumps.
PadPicture tracedPicture(const puzzletool::BuiltPicture& built, bool speedStart) {
  PadPicture picture;
  std::vector<Pixel> points;
  // Ends the stroke gathered so far. It runs at each jump and once after the loop, or the last
  // stroke would be lost.
  auto finish = [&] {
    if (!points.empty()) picture.strokes.push_back(simplifyStroke(points));
    points.clear();
  };
  auto trace = puzzletool::tracePicture(built.bytes.data(), built.bytes.size(), speedStart);
  for (const Pixel& p : trace->plotted) {
    // Neighbours, diagonals too, continue a stroke: from (10, 10) the pen may go on to (11, 11),
    // while (12, 10) starts a new one.
    if (!points.empty() &&
        (std::abs(p.x - points.back().x) > 1 || std::abs(p.y - points.back().y) > 1))
      finish();
    points.push_back(p);
  }
  finish();
  return picture;
}

// The line (from 0) of a reader's "FILE:LINE".
int lineOf(const std::string& where, const std::string& file) {
  // namedLine wants a colon after the number, which a reader's place lacks; "speed.txt:12" gives
  // 11.
  return namedLine(where + ":", file).value_or(0);
}

// Reads source files one by one into the shared result: read() parses a file and notes its unread
// lines, add() turns the parsed puzzles into ones the maker holds, and place() records the lines
// they cover. A file without readable text or a drawing that fails to load becomes an error, and
// reading goes on.
class Opener {
 public:
  Opener(const fs::path& dir, OpenResult& result)
      : dir_(dir), dirs_(puzzletool::packDrawingDirs(dir)), result_(result) {}

  // A source file of the pack; category 0 for speed.txt.
  void read(const std::string& name, int category) {
    const puzzletool::FolderFile text =
        puzzletool::readFileInside(dir_, name, puzzletool::sourceFileBytesLimit);
    // A file that is not there is no error; one that is there but gives no text is listed as
    // unreadable, so a save leaves it alone.
    if (text.missing) return;
    if (!text.text) {
      result_.errors.push_back(name + ": " + text.problem);
      result_.pack.unreadable.insert(name);
      return;
    }
    puzzletool::SourceSet set;
    if (category == 0)
      puzzletool::readSpeedSources(*text.text, name, set);
    else
      puzzletool::readRoundSources(*text.text, name, category, set);
    // Entered only once the text is in hand, so an unreadable file gets no entry. References into
    // a map stay valid, so add() can fill in the spans through this one.
    SourceFile& file = result_.pack.files[name];
    file.lines = splitLines(*text.text);
    for (const auto& e : set.errors) {
      result_.errors.push_back(e);
      if (auto line = namedLine(e, name)) file.unread.insert(*line);
    }
    // The reader stops at a line past its limit: the lines from there on are not read either.
    bool tooLong = false;
    for (int i = 0; i < int(file.lines.size()); ++i) {
      tooLong = tooLong || file.lines[i].size() > puzzletool::maxSourceLineBytes;
      if (tooLong) file.unread.insert(i);
    }
    add(set, name, file);
  }

 private:
  void add(const puzzletool::SourceSet& set, const std::string& name, SourceFile& file) {
    for (const auto& s : set.speed) {
      MakerPuzzle p;
      p.kind = PuzzleKind::speed;
      texts(p, s.shown, s.key, s.accepts, s.drawing.name);
      auto drawing = load(s.drawing, s.where);
      if (!drawing) continue;
      // Strokes on the pad's pixels are taken over as they are. Others have no place there until
      // laid out, so the picture is built at its slot and traced back into strokes.
      if (s.drawing.onPad) {
        p.pictures = {padPicture(drawing->lines)};
      } else {
        auto layout = puzzletool::layoutPictures({drawing->size()}, {std::nullopt}, {});
        p.pictures = {tracedPicture(
            puzzletool::buildStrokePicture(*drawing, layout.slots[0], 1, layout.box), true)};
      }
      // Its lines: the puzzle's own and its accept lines.
      const int first = lineOf(s.where, name);
      // Accept lines may lie further down: a puzzle on index 11 with accepts on 12 and 14 covers
      // 11 to 14, a count of 4.
      int last = first;
      for (const auto& a : s.accepts) last = std::max(last, lineOf(a.where, name));
      place(p, name, file, first, last);
    }
    for (const auto& r : set.regular) {
      MakerPuzzle p;
      p.kind = PuzzleKind::regular;
      p.category = r.category;
      p.partials = r.partials;
      texts(p, r.shown, r.key, r.accepts, r.drawings.empty() ? "" : r.drawings.front().name);
      std::vector<puzzletool::Drawing> drawings;
      std::vector<puzzletool::DrawingSize> sizes;
      std::vector<std::optional<puzzletool::Placement>> placements;
      for (const auto& ref : r.drawings) {
        auto drawing = load(ref, r.where);
        // Stopping short leaves fewer drawings than the source names, so the check below skips the
        // whole puzzle rather than hold it with a picture missing.
        if (!drawing) break;
        drawings.push_back(*drawing);
        sizes.push_back(drawing->size());
        // Pad drawings get an entry as well, so that slots[i] belongs to drawing i.
        placements.push_back(ref.onPad ? std::optional(puzzletool::Placement{}) : ref.placement);
      }
      if (drawings.size() != r.drawings.size()) continue;
      auto layout = puzzletool::layoutPictures(sizes, placements, r.partials);
      p.pictures.clear();
      for (std::size_t i = 0; i < drawings.size(); ++i)
        p.pictures.push_back(r.drawings[i].onPad
                                 ? padPicture(drawings[i].lines)
                                 : tracedPicture(puzzletool::buildStrokePicture(
                                                     drawings[i], layout.slots[i], 1, layout.box),
                                                 false));
      if (p.pictures.empty()) p.pictures.emplace_back();
      // Its lines: up to its last line of text before a blank line or the next puzzle.
      const int first = lineOf(r.where, name);
      int last = first;
      // A comment counts only if text follows it: with the puzzle on index 3, text on 4, a comment
      // on 5 and a blank line on 6, last is 4.
      for (int i = first + 1; i < int(file.lines.size()) && !blankLine(file.lines[i]); ++i) {
        const std::string content = lineContent(file.lines[i]);
        if (content.substr(0, content.find(' ')) == "puzzle") break;
        if (!content.empty()) last = i;
      }
      place(p, name, file, first, last);
    }
  }

  void place(MakerPuzzle& p, const std::string& name, SourceFile& file, int first, int last) {
    // The form is taken from the puzzle as filled in so far, so texts and pictures must be set
    // before this call, and it is read before p is moved from below.
    p.source = SourcePlace{name, first, last - first + 1, writtenPuzzle(p).form};
    file.spans[first] = last - first + 1;
    result_.pack.puzzles.push_back(std::move(p));
  }

  static void texts(MakerPuzzle& p, const std::string& shown, const std::string& key,
                    const std::vector<puzzletool::AcceptLine>& accepts,
                    const std::string& firstDrawing) {
    p.shown = shown;
    for (const auto& a : accepts) p.accepts.push_back(a.text);
    if (key != puzzletool::defaultKey(shown)) p.key = key;
    // Saving again keeps the drawings' names: "own/STEM-1" gives STEM.
    std::string name = firstDrawing.substr(firstDrawing.find('/') + 1);
    // The size test asks for a stem before the suffix: "own/cat-1" gives cat, while "own/-1" and
    // drawings outside own/ set none.
    if (firstDrawing.rfind("own/", 0) == 0 && name.size() > 2 &&
        name.compare(name.size() - 2, 2, "-1") == 0)
      p.drawingStem = name.substr(0, name.size() - 2);
  }

  std::optional<puzzletool::Drawing> load(const puzzletool::DrawingRef& ref,
                                          const std::string& where) {
    // An exception becomes an error naming the puzzle's place and the drawing, and the empty
    // result tells add() to leave the puzzle out.
    try {
      return puzzletool::makeDrawing(
          puzzletool::parseSvgStrokes(puzzletool::readDrawingSvg(dirs_, ref.name)), ref.flip);
    } catch (const std::exception& e) {
      result_.errors.push_back(where + ": drawing " + ref.name + ": " + e.what());
      return std::nullopt;
    }
  }

  fs::path dir_;
  puzzletool::DrawingDirs dirs_;
  OpenResult& result_;
};

}  // namespace

// Takes the pack's folder and then drafts/ through the same steps; the folder prefix stays in each
// name, so equal file names in the two remain separate entries.
OpenResult openPack(const fs::path& dir) {
  OpenResult result;
  Opener opener(dir, result);
  for (const std::string folder : {"", "drafts/"}) {
    if (!folder.empty() && !fs::is_directory(dir / "drafts")) continue;
    opener.read(folder + "speed.txt", 0);
    const puzzletool::FolderListing regular = puzzletool::listFolderInside(dir, folder + "regular");
    if (!regular.problem.empty()) result.errors.push_back(folder + "regular/: " + regular.problem);
    for (const std::string& name : regular.names) {
      if (!name.ends_with(".txt")) continue;
      const int category = puzzletool::regularFileCategory(name);
      // Category 0 must not reach read(), which would parse the file as speed puzzles.
      if (category == 0)
        result.errors.push_back(folder + "regular/" + name +
                                ": the name must begin with a category 01 to 16");
      else
        opener.read(folder + "regular/" + name, category);
    }
  }
  return result;
}

}  // namespace puzzlemaker
