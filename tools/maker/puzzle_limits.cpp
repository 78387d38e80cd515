#include "tools/maker/puzzle_limits.h"

#include "formats/puzzle_format.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/source_checks.h"
#include "puzzle_builder/stroke_picture.h"

namespace puzzlemaker {
namespace {

// The room the tool gives a speed picture (seven share the puzzle area) and a regular
// puzzle's pictures.
constexpr std::size_t speedPictureBytes = 600;
constexpr std::size_t roundPictureBytes = 4800;

// A message of the tool begins with the puzzle it names, which the maker shows anyway; a
// message about the built files names it by its number as well.
std::string withoutWho(std::string message, const std::string& who) {
  if (message.rfind(who + ": ", 0) == 0) message.erase(0, who.size() + 2);
  for (const std::string prefix : {"speed puzzle 0: ", "regular puzzle 0: "})
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
  return message;
}

}  // namespace

std::vector<PadPicture> drawnPictures(const MakerPuzzle& puzzle) {
  std::vector<PadPicture> out;
  for (const PadPicture& p : puzzle.pictures)
    if (!p.empty()) out.push_back(p);
  return out;
}

void addSources(const MakerPuzzle& puzzle, const std::string& where, puzzletool::SourceSet& into,
                puzzletool::DrawingDirs& drawings) {
  std::vector<puzzletool::DrawingRef> refs;
  std::vector<PadPicture> pictures = drawnPictures(puzzle);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    puzzletool::DrawingRef ref;
    ref.name = drawingName(puzzle, int(i) + 1);
    ref.onPad = true;
    drawings.unsaved[ref.name] = pictureSvg(pictures[i]);
    refs.push_back(ref);
  }
  std::vector<puzzletool::AcceptLine> accepts;
  // Each naming is named in its messages.
  for (const auto& a : puzzle.accepts) accepts.push_back({"the naming " + a, a});
  if (puzzle.kind == PuzzleKind::speed) {
    if (refs.empty()) return;
    into.speed.push_back({where, puzzle.shown, keyOf(puzzle), refs.front(), accepts});
  } else {
    into.regular.push_back(
        {where, puzzle.category, puzzle.shown, keyOf(puzzle), puzzle.partials, refs, accepts});
  }
}

LimitReport checkLimits(const MakerPuzzle& puzzle) {
  LimitReport report;
  bool speed = puzzle.kind == PuzzleKind::speed;
  report.tickLimit = speed ? puzzletool::speedPictureTickLimit : puzzletool::regularPuzzleTickLimit;
  report.byteLimit = speed ? speedPictureBytes : roundPictureBytes;
  report.packedLimit = formats::maxPackedPictureBytes;

  // The figures, from the tool's own picture builder.
  std::vector<PadPicture> pictures = drawnPictures(puzzle);
  for (const PadPicture& picture : pictures) {
    puzzletool::BuiltPicture built =
        puzzletool::buildPadPicture(puzzletool::makeDrawing(polylines(picture), false));
    PictureFigures figures;
    figures.ticks = built.ticks;
    figures.bytes = built.bytes.size();
    figures.packedBytes = formats::packPicture(built.bytes).size();
    auto trace = puzzletool::tracePicture(built.bytes.data(), built.bytes.size(), speed);
    figures.plotted = std::move(trace->plotted);
    report.ticks += figures.ticks;
    report.bytes += figures.bytes;
    report.largestPackedBytes = std::max(report.largestPackedBytes, figures.packedBytes);
    report.pictures.push_back(std::move(figures));
  }
  if (pictures.empty()) {
    report.problems.push_back("nothing is drawn");
    return report;
  }
  // '#' is a game character, but it starts a comment in the puzzle sources.
  std::vector<std::string> texts{puzzle.shown, keyOf(puzzle)};
  if (!speed) texts.insert(texts.end(), puzzle.partials.begin(), puzzle.partials.end());
  texts.insert(texts.end(), puzzle.accepts.begin(), puzzle.accepts.end());
  for (const std::string& text : texts)
    if (text.find('#') != std::string::npos) {
      report.problems.push_back("the character '#' cannot be kept in the puzzle sources");
      break;
    }
  if (!speed && (puzzle.category < 1 || puzzle.category > rules::categoryCount))
    report.problems.push_back("the category must be 1 to 16");

  // The limits, from the tool's own build and checks.
  puzzletool::SourceSet sources;
  puzzletool::DrawingDirs drawings;
  const std::string where = "the puzzle";
  addSources(puzzle, where, sources, drawings);
  for (const auto& e : puzzletool::buildAndCheck(sources, drawings, {false}).errors)
    report.problems.push_back(withoutWho(e, where));
  return report;
}

}  // namespace puzzlemaker
