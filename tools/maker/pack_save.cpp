// Saving a pack: the lines of the puzzles the maker holds are written again, and every other
// line of the pack's files is kept as it was.
#include "tools/maker/pack_save.h"

#include <fstream>
#include <map>
#include <set>

#include "tools/maker/puzzle_limits.h"
#include "tools/maker/puzzle_pack.h"
#include "tools/maker/source_lines.h"
#include "tools/maker/written_puzzle.h"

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
    // Nothing stays: the blank line that parted it from the next puzzle (or the one before) goes
    // with it.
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

}  // namespace puzzlemaker
