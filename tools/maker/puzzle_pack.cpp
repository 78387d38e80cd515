#include "tools/maker/puzzle_pack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "rules/category_names.h"
#include "tools/maker/puzzle_limits.h"
#include "tools/maker/source_lines.h"
#include "tools/puzzles/folder_files.h"
#include "tools/puzzles/pad_layout.h"
#include "tools/puzzles/picture_trace.h"
#include "tools/puzzles/source_limits.h"
#include "tools/puzzles/stroke_picture.h"

namespace fs = std::filesystem;

namespace puzzlemaker {
namespace {

bool writeText(const fs::path& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

// "NN-": how the name of a regular file of the category begins.
std::string categoryPrefix(int category) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d-", category);
  return number;
}

std::string regularFileName(int category) {
  return categoryPrefix(category) + stemFor(rules::categoryNames[category - 1]) + ".txt";
}

std::string drawLine(const MakerPuzzle& puzzle, int n) {
  return drawingName(puzzle, n) + " pad";
}

// The puzzle's lines in its source file, as the maker writes them.
std::vector<std::string> puzzleLines(const MakerPuzzle& p) {
  std::vector<std::string> lines;
  if (p.kind == PuzzleKind::speed) {
    std::string line = p.shown + " | ";
    if (keyOf(p) != puzzletool::defaultKey(p.shown)) line += keyOf(p) + " | ";
    lines.push_back(line + drawLine(p, 1));
    for (const auto& a : p.accepts) lines.push_back("  accept " + a);
    return lines;
  }
  lines.push_back("puzzle " + p.shown);
  if (keyOf(p) != puzzletool::defaultKey(p.shown)) lines.push_back("key " + keyOf(p));
  for (const auto& a : p.accepts) lines.push_back("accept " + a);
  for (const auto& partial : p.partials) lines.push_back("partial " + partial);
  for (int n = 1; n <= int(drawnPictures(p).size()); ++n) lines.push_back("draw " + drawLine(p, n));
  return lines;
}

// A puzzle as a save writes it: its lines and its drawings' files.
struct WrittenPuzzle {
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> drawings;  // file in the pack, SVG text
  std::string form;  // all of it, to tell whether the puzzle changed
};

WrittenPuzzle writtenPuzzle(const MakerPuzzle& p) {
  WrittenPuzzle w;
  w.lines = puzzleLines(p);
  w.form = joinLines(w.lines);
  std::vector<PadPicture> pictures = drawnPictures(p);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    w.drawings.push_back(
        {"strokes/" + drawingName(p, int(i) + 1).substr(4) + ".svg", pictureSvg(pictures[i])});
    w.form += w.drawings.back().first + "\n" + w.drawings.back().second;
  }
  return w;
}

bool isRegularFile(const std::string& name) {
  return name.find("regular/") != std::string::npos;
}

// The file a puzzle goes to in `folder` ("" or "drafts/"): where it was read, while that is a
// file of its kind there; else the folder's file of its category, an old one first.
std::string targetFile(const MakerPuzzle& p, const std::string& folder, const Pack& pack) {
  if (p.kind == PuzzleKind::speed) return folder + "speed.txt";
  const std::string prefix = folder + "regular/" + categoryPrefix(p.category);
  if (p.source && p.source->file.starts_with(prefix)) return p.source->file;
  for (const auto& entry : pack.files)
    if (entry.first.starts_with(prefix)) return entry.first;
  return folder + "regular/" + regularFileName(p.category);
}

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
  auto finish = [&] {
    if (!points.empty()) picture.strokes.push_back(simplifyStroke(points));
    points.clear();
  };
  auto trace = puzzletool::tracePicture(built.bytes.data(), built.bytes.size(), speedStart);
  for (const Pixel& p : trace->plotted) {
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
  return namedLine(where + ":", file).value_or(0);
}

class Opener {
 public:
  Opener(const fs::path& dir, OpenResult& result)
      : dir_(dir), dirs_(puzzletool::packDrawingDirs(dir)), result_(result) {}

  // A source file of the pack; category 0 for speed.txt.
  void read(const std::string& name, int category) {
    const puzzletool::FolderFile text =
        puzzletool::readFileInside(dir_, name, puzzletool::sourceFileBytesLimit);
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
      if (s.drawing.onPad) {
        p.pictures = {padPicture(drawing->lines)};
      } else {
        auto layout = puzzletool::layoutPictures({drawing->size()}, {std::nullopt}, {});
        p.pictures = {tracedPicture(
            puzzletool::buildStrokePicture(*drawing, layout.slots[0], 1, layout.box), true)};
      }
      // Its lines: the puzzle's own and its accept lines.
      const int first = lineOf(s.where, name);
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
        if (!drawing) break;
        drawings.push_back(*drawing);
        sizes.push_back(drawing->size());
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
      for (int i = first + 1; i < int(file.lines.size()) && !blankLine(file.lines[i]); ++i) {
        const std::string content = lineContent(file.lines[i]);
        if (content.substr(0, content.find(' ')) == "puzzle") break;
        if (!content.empty()) last = i;
      }
      place(p, name, file, first, last);
    }
  }

  void place(MakerPuzzle& p, const std::string& name, SourceFile& file, int first, int last) {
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
    if (firstDrawing.rfind("own/", 0) == 0 && name.size() > 2 &&
        name.compare(name.size() - 2, 2, "-1") == 0)
      p.drawingStem = name.substr(0, name.size() - 2);
  }

  std::optional<puzzletool::Drawing> load(const puzzletool::DrawingRef& ref,
                                          const std::string& where) {
    try {
      return puzzletool::loadDrawing(puzzletool::drawingFile(dirs_, ref.name), ref.flip);
    } catch (const std::exception& e) {
      result_.errors.push_back(where + ": drawing " + ref.name + ": " + e.what());
      return std::nullopt;
    }
  }

  fs::path dir_;
  puzzletool::DrawingDirs dirs_;
  OpenResult& result_;
};

// How a save places one puzzle.
struct PuzzlePlan {
  std::string target;  // its file
  WrittenPuzzle written;
  bool unchanged = false;            // as it was read, in the same file: its lines stay
  std::vector<std::string> carried;  // the comments of its old lines, when it moves
  bool placed = false;
};

// One file's lines after a save, each with the puzzle it belongs to.
struct NewLine {
  std::string text;
  bool unread = false;
  int puzzle = -1;
};

std::vector<NewLine> newLines(const std::string& name, const SourceFile* old,
                              std::vector<PuzzlePlan>& plans, const Pack& pack) {
  std::vector<NewLine> lines;
  const int count = old ? int(old->lines.size()) : 0;
  std::map<int, int> claimed;  // first line of a span: the puzzle read there
  for (std::size_t k = 0; k < pack.puzzles.size(); ++k)
    if (const auto& source = pack.puzzles[k].source; source && source->file == name)
      claimed[source->first] = int(k);
  for (int i = 0; i < count;) {
    const auto span = old->spans.find(i);
    if (span == old->spans.end()) {
      lines.push_back({old->lines[i], old->unread.count(i) > 0});
      ++i;
      continue;
    }
    const int first = i, size = span->second;
    i = first + size;
    const std::vector<std::string> spanLines(old->lines.begin() + first,
                                             old->lines.begin() + first + size);
    std::set<int> unread;
    for (int j = 0; j < size; ++j)
      if (old->unread.count(first + j)) unread.insert(j);
    const auto owner = claimed.find(first);
    if (owner != claimed.end() && plans[owner->second].target == name) {
      PuzzlePlan& plan = plans[owner->second];
      plan.placed = true;
      if (plan.unchanged)
        for (const auto& text : spanLines) lines.push_back({text, false, owner->second});
      else
        for (const auto& line : rewrittenLines(spanLines, unread, plan.written.lines))
          lines.push_back({line.text, unread.count(line.old) > 0, owner->second});
      continue;
    }
    // The puzzle was removed or moves: the lines the reader could not read stay.
    for (int j : unread) lines.push_back({spanLines[j], true});
    if (!unread.empty() || !isRegularFile(name)) continue;
    // So does one blank line between puzzles.
    if (i < count && blankLine(old->lines[i]) && !old->spans.count(i))
      ++i;
    else if (!lines.empty() && blankLine(lines.back().text))
      lines.pop_back();
  }
  for (std::size_t k = 0; k < plans.size(); ++k) {
    PuzzlePlan& plan = plans[k];
    if (plan.target != name || plan.placed) continue;
    plan.placed = true;
    if (isRegularFile(name) && !lines.empty() && !blankLine(lines.back().text))
      lines.push_back({""});
    for (const auto& text : plan.carried) lines.push_back({text, false, int(k)});
    for (const auto& text : plan.written.lines) lines.push_back({text, false, int(k)});
  }
  return lines;
}

}  // namespace

SaveResult savePack(const Pack& pack, const fs::path& dir) {
  SaveResult result;
  Pack& saved = result.written;
  saved = pack;
  std::vector<PuzzlePlan> plans;
  std::set<std::string> stems;
  for (MakerPuzzle& p : saved.puzzles) {
    // Two puzzles never share a drawing's file.
    std::string stem = p.drawingStem.empty() ? stemFor(p.shown) : p.drawingStem;
    for (int n = 2; !stems.insert(stem).second; ++n)
      stem = (p.drawingStem.empty() ? stemFor(p.shown) : p.drawingStem) + "-" + std::to_string(n);
    p.drawingStem = stem;
    PuzzlePlan plan;
    const bool playable = checkLimits(p).playable();
    if (!playable) result.drafts.push_back(p.shown);
    plan.target = targetFile(p, playable ? "" : "drafts/", pack);
    plan.written = writtenPuzzle(p);
    // A puzzle saved elsewhere (the preview's own pack) is written whole.
    plan.unchanged = p.source && p.source->file == plan.target &&
                     p.source->form == plan.written.form && pack.files.count(plan.target);
    if (p.source && p.source->file != plan.target)
      if (const auto file = pack.files.find(p.source->file); file != pack.files.end())
        for (int i = p.source->first; i < p.source->first + p.source->count; ++i)
          if (!file->second.unread.count(i) && lineContent(file->second.lines[i]).empty())
            plan.carried.push_back(file->second.lines[i]);
    plans.push_back(std::move(plan));
  }
  std::set<std::string> names;
  for (const auto& entry : pack.files) names.insert(entry.first);
  for (const PuzzlePlan& plan : plans) {
    std::error_code error;
    if (!pack.files.count(plan.target) &&
        (pack.unreadable.count(plan.target) || fs::exists(dir / plan.target, error))) {
      result.error = "not saved: " + plan.target +
                     " could not be read when the pack was opened, and the maker does not write "
                     "over it";
      return result;
    }
    names.insert(plan.target);
  }

  bool ok = true;
  for (std::size_t k = 0; k < plans.size(); ++k)
    if (!plans[k].unchanged)
      for (const auto& [file, svg] : plans[k].written.drawings)
        ok = writeText(dir / file, svg) && ok;
  saved.files.clear();
  std::vector<bool> begun(plans.size());  // the puzzle's first line is written
  for (const std::string& name : names) {
    const auto old = pack.files.find(name);
    const SourceFile* oldFile = old == pack.files.end() ? nullptr : &old->second;
    const std::vector<NewLine> lines = newLines(name, oldFile, plans, pack);
    // The pack always has its speed.txt, so that the folder reads as a pack; other files only
    // while they have lines.
    if (lines.empty() && name != "speed.txt") {
      std::error_code error;
      fs::remove(dir / name, error);
      continue;
    }
    SourceFile& file = saved.files[name];
    for (int i = 0; i < int(lines.size()); ++i) {
      file.lines.push_back(lines[i].text);
      if (lines[i].unread) file.unread.insert(i);
      if (lines[i].puzzle < 0) continue;
      auto& source = saved.puzzles[lines[i].puzzle].source;
      if (!begun[lines[i].puzzle]) {
        begun[lines[i].puzzle] = true;
        source = SourcePlace{name, i, 0, plans[lines[i].puzzle].written.form};
      }
      source->count = i - source->first + 1;
      file.spans[source->first] = source->count;
    }
    if (!oldFile || joinLines(oldFile->lines) != joinLines(file.lines) || !fs::exists(dir / name))
      ok = writeText(dir / name, joinLines(file.lines)) && ok;
  }
  if (!ok) result.error = "cannot write the pack in " + dir.string();
  return result;
}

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
