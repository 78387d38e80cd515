/*
 * Turns a list of puzzles into a pack folder and back. Saving gives each puzzle a drawing stem of
 * its own, writes its pictures as SVG files, lets checkLimits sort it into the pack or its drafts,
 * and then replaces the source texts of both folders. The stem has to be settled first, because
 * file names and "draw" lines are both made from it through drawingName. Opening reads the two
 * folders in turn with one Opener, which gathers puzzles and errors into a single result.
 */
#include "tools/maker/puzzle_pack.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "rules/category_names.h"
#include "tools/maker/puzzle_limits.h"
#include "tools/puzzles/pad_layout.h"
#include "tools/puzzles/picture_trace.h"
#include "tools/puzzles/stroke_picture.h"

namespace fs = std::filesystem;

namespace puzzlemaker {
namespace {

// A folder that cannot be made is noticed when the file in it fails to open, so the error code of
// create_directories is not looked at.
bool writeText(const fs::path& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

// Categories count from 1 and the name table from 0. The number has two digits, so category 3
// begins with "03-" and the files sort in category order.
std::string regularFileName(int category) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d-", category);
  return number + stemFor(rules::categoryNames[category - 1]) + ".txt";
}

std::string drawLine(const MakerPuzzle& puzzle, int n) {
  return drawingName(puzzle, n) + " pad";
}

// The puzzles of one folder (the pack's or its drafts') as source text, by file.
std::map<fs::path, std::string> sourceTexts(const std::vector<MakerPuzzle>& puzzles) {
  std::map<fs::path, std::string> files;
  // Made before the loop, so the map has an entry for speed.txt even without speed puzzles;
  // savePack relies on that. The reference stays valid while regular files are added, since a
  // std::map does not move its elements.
  std::string& speed = files["speed.txt"];
  for (const MakerPuzzle& p : puzzles) {
    // Only pictures with strokes count, as in savePack: with strokes in the first and third of
    // three pictures, the drawings are numbered 1 and 2.
    int pictures = int(drawnPictures(p).size());
    if (p.kind == PuzzleKind::speed) {
      speed += p.shown + " | ";
      // A key is written only where it differs from the one derived from the shown answer. The
      // line then has three fields instead of two.
      if (keyOf(p) != puzzletool::defaultKey(p.shown)) speed += keyOf(p) + " | ";
      speed += drawLine(p, 1) + "\n";
      for (const auto& a : p.accepts) speed += "  accept " + a + "\n";
      continue;
    }
    std::string& block = files[fs::path("regular") / regularFileName(p.category)];
    if (!block.empty()) block += "\n";
    block += "puzzle " + p.shown + "\n";
    if (keyOf(p) != puzzletool::defaultKey(p.shown)) block += "key " + keyOf(p) + "\n";
    for (const auto& a : p.accepts) block += "accept " + a + "\n";
    for (const auto& partial : p.partials) block += "partial " + partial + "\n";
    for (int n = 1; n <= pictures; ++n) block += "draw " + drawLine(p, n) + "\n";
  }
  return files;
}

// A drawing on the pad's pixels as the maker's strokes: corners rounded to the grid.
PadPicture padPicture(const std::vector<puzzletool::Polyline>& lines) {
  PadPicture picture;
  for (const auto& line : lines) {
    std::vector<Pixel> points;
    // Halves round away from zero: (10.4, 7.5) becomes (10, 8).
    for (const auto& p : line) points.push_back({int(std::lround(p.x)), int(std::lround(p.y))});
    picture.strokes.push_back(simplifyStroke(points));
  }
  return picture;
}

// What the game draws of a built picture, split into strokes where the pen jumps.
PadPicture tracedPicture(const puzzletool::BuiltPicture& built, bool speedStart) {
  PadPicture picture;
  std::vector<Pixel> points;
  auto finish = [&] {
    if (!points.empty()) picture.strokes.push_back(simplifyStroke(points));
    points.clear();
  };
  auto trace = puzzletool::tracePicture(built.bytes.data(), built.bytes.size(), speedStart);
  for (const Pixel& p : trace->plotted) {
    // A step of at most one pixel each way continues the stroke: from (10, 10), the point (11, 11)
    // joins it, while (12, 10) starts a new one.
    if (!points.empty() &&
        (std::abs(p.x - points.back().x) > 1 || std::abs(p.y - points.back().y) > 1))
      finish();
    points.push_back(p);
  }
  // No jump follows the last stroke, so it is closed here.
  finish();
  return picture;
}

// Reads sources into puzzles. The drawing folders come from the pack's own folder and serve its
// drafts too, whose pictures lie in the same strokes folder. A puzzle with a drawing that fails to
// load is left out with an error, and reading goes on with the next.
class Opener {
 public:
  explicit Opener(const fs::path& dir) : dirs_(puzzletool::packDrawingDirs(dir)) {}

  void add(const puzzletool::SourceSet& set, OpenResult& result) {
    for (const auto& e : set.errors) result.errors.push_back(e);
    for (const auto& s : set.speed) {
      MakerPuzzle p;
      p.kind = PuzzleKind::speed;
      texts(p, s.shown, s.key, s.accepts, s.drawing.name);
      auto drawing = load(s.drawing, s.where, result);
      if (!drawing) continue;
      if (s.drawing.onPad) {
        p.pictures = {padPicture(drawing->lines)};
      } else {
        // A drawing off the pad's pixels is laid out and built as a game picture, and the plotted
        // points become its strokes. The next save therefore writes it as a pad drawing.
        auto layout = puzzletool::layoutPictures({drawing->size()}, {std::nullopt}, {});
        p.pictures = {tracedPicture(
            puzzletool::buildStrokePicture(*drawing, layout.slots[0], 1, layout.box), true)};
      }
      result.pack.puzzles.push_back(std::move(p));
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
        auto drawing = load(ref, r.where, result);
        if (!drawing) break;
        drawings.push_back(*drawing);
        sizes.push_back(drawing->size());
        // The slot of an on-pad drawing is not read below; its entry keeps the three lists in
        // step, so that index i means the same drawing in each.
        placements.push_back(ref.onPad ? std::optional(puzzletool::Placement{}) : ref.placement);
      }
      // Fewer drawings than references means a load failed and has been reported. The whole puzzle
      // is skipped, not opened with some pictures gone.
      if (drawings.size() != r.drawings.size()) continue;
      auto layout = puzzletool::layoutPictures(sizes, placements, r.partials);
      p.pictures.clear();
      for (std::size_t i = 0; i < drawings.size(); ++i)
        p.pictures.push_back(r.drawings[i].onPad
                                 ? padPicture(drawings[i].lines)
                                 : tracedPicture(puzzletool::buildStrokePicture(
                                                     drawings[i], layout.slots[i], 1, layout.box),
                                                 false));
      // PuzzleEditor indexes the current picture from 0 without a check, so a puzzle without
      // drawings gets one empty picture.
      if (p.pictures.empty()) p.pictures.emplace_back();
      result.pack.puzzles.push_back(std::move(p));
    }
  }

 private:
  static void texts(MakerPuzzle& p, const std::string& shown, const std::string& key,
                    const std::vector<puzzletool::AcceptLine>& accepts,
                    const std::string& firstDrawing) {
    p.shown = shown;
    for (const auto& a : accepts) p.accepts.push_back(a.text);
    if (key != puzzletool::defaultKey(shown)) p.key = key;
    // Saving again keeps the drawings' names: "own/STEM-1" gives STEM.
    std::string name = firstDrawing.substr(firstDrawing.find('/') + 1);
    // Other drawings leave the stem unset, and savePack then derives it from the shown answer. The
    // size check does the same for "own/-1", which would give an empty stem.
    if (firstDrawing.rfind("own/", 0) == 0 && name.size() > 2 &&
        name.compare(name.size() - 2, 2, "-1") == 0)
      p.drawingStem = name.substr(0, name.size() - 2);
  }

  std::optional<puzzletool::Drawing> load(const puzzletool::DrawingRef& ref,
                                          const std::string& where, OpenResult& result) {
    try {
      return puzzletool::loadDrawing(puzzletool::drawingFile(dirs_, ref.name), ref.flip);
    } catch (const std::exception& e) {
      result.errors.push_back(where + ": drawing " + ref.name + ": " + e.what());
      return std::nullopt;
    }
  }

  puzzletool::DrawingDirs dirs_;
};

}  // namespace

// Works on copies, so stems chosen here do not reach the caller's pack.
SaveResult savePack(const Pack& pack, const fs::path& dir) {
  SaveResult result;
  std::vector<MakerPuzzle> playable, drafts;
  std::set<std::string> stems;
  bool ok = true;
  for (MakerPuzzle p : pack.puzzles) {
    // Two puzzles never share a drawing's file.
    std::string stem = p.drawingStem.empty() ? stemFor(p.shown) : p.drawingStem;
    // The number is added to the base stem, not to the last try: three puzzles with stem CAT get
    // CAT, CAT-2 and CAT-3.
    for (int n = 2; !stems.insert(stem).second; ++n)
      stem = (p.drawingStem.empty() ? stemFor(p.shown) : p.drawingStem) + "-" + std::to_string(n);
    p.drawingStem = stem;
    std::vector<PadPicture> pictures = drawnPictures(p);
    // The write stands before `ok`, so one failure does not stop the remaining files. substr(4)
    // drops the "own/" of the drawing's name.
    for (std::size_t i = 0; i < pictures.size(); ++i)
      ok = writeText(dir / "strokes" / (drawingName(p, int(i) + 1).substr(4) + ".svg"),
                     pictureSvg(pictures[i])) &&
           ok;
    if (checkLimits(p).playable()) {
      playable.push_back(std::move(p));
    } else {
      // The answer is copied before the puzzle is moved away on the next line.
      result.drafts.push_back(p.shown);
      drafts.push_back(std::move(p));
    }
  }
  // Every source file is written afresh, so a puzzle removed from the pack leaves it.
  for (const fs::path& folder : {dir, dir / "drafts"}) {
    // Removing a file that is not there, as on a first save, does not count as a failure.
    std::error_code error;
    fs::remove(folder / "speed.txt", error);
    if (fs::is_directory(folder / "regular", error))
      for (const auto& entry : fs::directory_iterator(folder / "regular"))
        if (entry.path().extension() == ".txt") fs::remove(entry.path(), error);
  }
  for (auto [folder, puzzles] : {std::pair{dir, &playable}, std::pair{dir / "drafts", &drafts}})
    for (const auto& [name, text] : sourceTexts(*puzzles))
      // The pack always has its speed.txt, so that the folder reads as a pack; drafts only
      // what there is.
      if (!text.empty() || (name == "speed.txt" && folder == dir))
        ok = writeText(folder / name, text) && ok;
  if (!ok) result.error = "cannot write the pack in " + dir.string();
  return result;
}

OpenResult openPack(const fs::path& dir) {
  OpenResult result;
  Opener opener(dir);
  opener.add(puzzletool::readPuzzleSources(dir), result);
  // Drafts follow the pack's puzzles and carry no mark, since the next save sorts them again by
  // their limits.
  if (fs::is_directory(dir / "drafts"))
    opener.add(puzzletool::readPuzzleSources(dir / "drafts"), result);
  return result;
}

}  // namespace puzzlemaker
