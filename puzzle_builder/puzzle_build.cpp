#include "puzzle_builder/puzzle_build.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <stdexcept>

#include "formats/puzzle_format.h"
#include "puzzle_builder/pad_layout.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/source_limits.h"
#include "puzzle_builder/stroke_picture.h"

namespace puzzletool {
namespace {

// Each try shrinks the puzzle by this much; below the floor it is given up.
constexpr double shrinkStep = 0.94;
constexpr double shrinkFloor = 0.15;
// Room a speed picture may take of the puzzle area: seven of them share it with seven key
// records and a gap.
constexpr std::size_t speedPictureBudget = 600;
constexpr std::size_t roundPictureBudget = 4800;

class Builder {
 public:
  Builder(const DrawingDirs& dirs, std::size_t bytesRead, BuildResult& result)
      : dirs_(dirs), result_(result), bytes_(bytesRead) {}

  const Drawing* drawing(const DrawingRef& ref, const std::string& who) {
    const Drawing* d = loaded(ref, who);
    // A pack's drawing comes from anywhere: one that would rasterise into millions of steps
    // is refused before it is drawn.
    if (d && !(std::isfinite(d->min.x) && std::isfinite(d->min.y) && std::isfinite(d->max.x) &&
               std::isfinite(d->max.y))) {
      result_.errors.push_back(who + ": drawing " + ref.name + ": a coordinate is not a number");
      return nullptr;
    }
    constexpr double farOff = 1000;  // pixels around the screen; the checks name nearer misses
    if (d && ref.onPad &&
        !(d->min.x >= -farOff && d->min.y >= -farOff && d->max.x <= 320 + farOff &&
          d->max.y <= 200 + farOff)) {
      result_.errors.push_back(who + ": drawing " + ref.name +
                               ": on the pad's pixels it reaches far off the screen");
      return nullptr;
    }
    return d;
  }

  // True once a limit of the whole build is broken: nothing more is built.
  bool stopped() const { return stopped_; }

  // Each drawing is read once, whether it loads or not, however many puzzles name it.
  const Drawing* loaded(const DrawingRef& ref, const std::string& who) {
    std::string id = ref.name + (ref.flip ? " flip" : "");
    auto it = cache_.find(id);
    if (it == cache_.end()) it = cache_.emplace(id, load(ref)).first;
    if (!it->second.problem.empty()) {
      result_.errors.push_back(who + ": drawing " + ref.name + ": " + it->second.problem);
      return nullptr;
    }
    return &it->second.drawing;
  }

  // Builds the pictures of one puzzle, smaller each try, until they all fit, then as large
  // as they fit. Returns the picture numbers, or nothing (with an error) when even the
  // smallest try does not fit.
  // Drawings on the pad's pixels are drawn as they are: a puzzle of only those is not shrunk,
  // and the checks of the built files say which limit it breaks.
  std::optional<std::vector<std::uint16_t>> pictures(const std::vector<const Drawing*>& drawings,
                                                     const std::vector<bool>& onPad,
                                                     const Layout& layout, bool speed,
                                                     const std::string& who) {
    if (std::all_of(onPad.begin(), onPad.end(), [](bool b) { return b; })) {
      Attempt asDrawn = *attempt(drawings, onPad, layout, speed, 1, false);
      std::size_t budget = speed ? speedPictureBudget : roundPictureBudget;
      if (asDrawn.unpackedTotal > budget) {
        result_.errors.push_back(who + (speed ? ": its picture takes" : ": its pictures take") +
                                 " more than " + std::to_string(budget) + " bytes");
        return std::nullopt;
      }
      return keep(std::move(asDrawn), who);
    }
    auto fitting = fitOnce(drawings, onPad, layout, speed);
    if (!fitting) {
      result_.errors.push_back(who + ": too long to draw in time even at " +
                               std::to_string(int(shrinkFloor * 100)) + "% of its size");
      return std::nullopt;
    }
    return keepFitted(std::move(*fitting), speed, who);
  }

  // A speed picture with a second source: whichever of the two comes out larger.
  std::optional<std::vector<std::uint16_t>> largerPicture(const Drawing& first,
                                                          const Drawing& second,
                                                          const std::string& who) {
    std::optional<Fitted> best;
    for (const Drawing* d : {&first, &second}) {
      Layout layout = layoutPictures({d->size()}, {std::nullopt}, {});
      auto fitting = fitOnce({d}, {false}, layout, true);
      if (fitting && (!best || fitting->shrink > best->shrink)) best = std::move(fitting);
    }
    if (!best) {
      result_.errors.push_back(who + ": neither source draws in time even at " +
                               std::to_string(int(shrinkFloor * 100)) + "% of its size");
      return std::nullopt;
    }
    return keepFitted(std::move(*best), true, who);
  }

  std::vector<std::vector<std::uint8_t>>& packedPictures() { return pictures_; }

 private:
  struct Attempt {
    std::vector<std::vector<std::uint8_t>> packed;
    std::vector<std::size_t> unpacked;
    std::size_t unpackedTotal = 0;
    bool strayStart = false;
  };

  struct Fitted {
    Attempt attempt;
    double shrink = 1;  // of the laid-out size
  };

  // The puzzle's pictures smaller each try until they all fit, then as large as they fit;
  // nothing when even the smallest try does not.
  std::optional<Fitted> fit(const std::vector<const Drawing*>& drawings,
                            const std::vector<bool>& onPad, const Layout& layout, bool speed) {
    // Every stroke takes at least a command and a step at any size: too many never fit.
    std::size_t strokes = 0;
    for (const Drawing* d : drawings) strokes += d->lines.size();
    if (2 * strokes > std::size_t(speed ? speedPictureTickLimit : regularPuzzleTickLimit))
      return std::nullopt;
    double shrink = 1;
    std::optional<Attempt> fitting;
    while (shrink >= shrinkFloor && !(fitting = attempt(drawings, onPad, layout, speed, shrink)))
      shrink *= shrinkStep;
    if (!fitting) return std::nullopt;
    // Drawing time does not grow strictly with size, so only tries that fit are kept.
    double tooLarge = shrink / shrinkStep;
    for (int i = 0; i < 4 && shrink < 1; ++i) {
      double middle = std::min(1.0, (shrink + tooLarge) / 2);
      if (auto larger = attempt(drawings, onPad, layout, speed, middle)) {
        fitting = std::move(larger);
        shrink = middle;
      } else {
        tooLarge = middle;
      }
    }
    return Fitted{std::move(*fitting), shrink};
  }

  std::vector<std::uint16_t> keepFitted(Fitted&& fitted, bool speed, const std::string& who) {
    if (fitted.shrink < (speed ? speedSizeFlag : shrinkWarning))
      result_.warnings.push_back(who + ": shrunk to " + std::to_string(int(fitted.shrink * 100)) +
                                 "% to draw within its time");
    return keep(std::move(fitted.attempt), who);
  }

  std::vector<std::uint16_t> keep(Attempt&& fitting, const std::string& who) {
    if (fitting.strayStart)
      result_.warnings.push_back(who + ": a picture starts with a jump and shows a stray point");
    std::vector<std::uint16_t> numbers;
    for (auto& p : fitting.packed) {
      numbers.push_back(std::uint16_t(pictures_.size()));
      pictures_.push_back(std::move(p));
    }
    return numbers;
  }

  // The puzzle's pictures at one size, or nothing when they break a limit of time or bytes.
  // Pictures as drawn (withinLimits false) are still refused beyond the bytes the puzzle area
  // holds, which no picture of the game can use and the packer cannot keep.
  std::optional<Attempt> attempt(const std::vector<const Drawing*>& drawings,
                                 const std::vector<bool>& onPad, const Layout& layout, bool speed,
                                 double shrink, bool withinLimits = true) {
    Attempt out;
    int ticks = 0;
    std::vector<BuiltPicture> built;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      // A picture takes at least a tick a pixel: one past the ticks left is not drawn.
      const int tickLimit = speed ? speedPictureTickLimit : regularPuzzleTickLimit;
      const std::size_t maxPixels =
          withinLimits ? std::size_t(std::max(0, tickLimit - ticks)) : maxPicturePixels;
      built.push_back(onPad[i] ? buildPadPicture(*drawings[i])
                               : buildStrokePicture(*drawings[i], layout.slots[i], shrink,
                                                    layout.box, maxPixels));
      ticks += built.back().ticks;
      if (built.back().tooManyPixels) {
        if (withinLimits) return std::nullopt;
        out.unpackedTotal += roundPictureBudget;  // so many cannot fit the puzzle area
      }
      out.unpackedTotal += built.back().bytes.size();
      out.unpacked.push_back(built.back().bytes.size());
      out.strayStart = out.strayStart || built.back().startsWithJump;
      if (out.unpackedTotal > (speed ? speedPictureBudget : roundPictureBudget)) {
        if (withinLimits) return std::nullopt;
        return out;
      }
    }
    if (withinLimits && ticks > (speed ? speedPictureTickLimit : regularPuzzleTickLimit))
      return std::nullopt;
    for (const BuiltPicture& picture : built) {
      out.packed.push_back(formats::packPicture(picture.bytes));
      if (withinLimits && out.packed.back().size() > formats::maxPackedPictureBytes)
        return std::nullopt;
    }
    return out;
  }

  struct Loaded {
    Drawing drawing;
    std::string problem;  // why there is no drawing
  };

  Loaded load(const DrawingRef& ref) {
    Loaded out;
    try {
      auto unsaved = dirs_.unsaved.find(ref.name);
      const std::string text =
          unsaved != dirs_.unsaved.end() ? unsaved->second : readDrawingSvg(dirs_, ref.name);
      if ((bytes_ += text.size()) > maxPackBytes) return stop(packTooLarge());
      out.drawing = makeDrawing(parseSvgStrokes(text), ref.flip);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      out.problem = e.what();
      return out;
    }
    for (const Polyline& line : out.drawing.lines) points_ += line.size();
    if (points_ > maxBuildPoints)
      return stop("the drawings make more than " + std::to_string(maxBuildPoints) +
                  " points together; nothing more is built");
    return out;
  }

  // A limit of the whole build is broken: told for the drawing that broke it, and the build
  // ends.
  Loaded stop(const std::string& why) {
    stopped_ = true;
    return {{}, why};
  }

  // A puzzle built before with the same drawings in the same places comes out the same.
  std::optional<Fitted> fitOnce(const std::vector<const Drawing*>& drawings,
                                const std::vector<bool>& onPad, const Layout& layout, bool speed) {
    std::string key(1, speed ? 's' : 'r');
    auto add = [&](const auto& value) {
      key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(layout.box.left), add(layout.box.top), add(layout.box.right), add(layout.box.bottom);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      add(reinterpret_cast<std::uintptr_t>(drawings[i])), add(bool(onPad[i]));
      add(layout.slots[i].centreX), add(layout.slots[i].centreY), add(layout.slots[i].scale);
    }
    auto it = fits_.find(key);
    if (it == fits_.end()) it = fits_.emplace(key, fit(drawings, onPad, layout, speed)).first;
    return it->second;
  }

  DrawingDirs dirs_;
  BuildResult& result_;
  std::map<std::string, Loaded> cache_;
  std::map<std::string, std::optional<Fitted>> fits_;
  std::size_t bytes_ = 0;
  std::size_t points_ = 0;
  bool stopped_ = false;
  std::vector<std::vector<std::uint8_t>> pictures_;
};

// Every fault of one puzzle's build, whatever throws it, is that puzzle's message, and the
// build goes on with the next; only running out of memory ends it.
template <class Build>
void guarded(const std::string& who, BuildResult& result, Build&& build) {
  try {
    build();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    result.errors.push_back(who + ": " + e.what());
  }
}

void buildSpeedPuzzle(const SpeedSource& s, Builder& builder, BuildResult& result,
                      std::vector<std::vector<std::uint8_t>>& records) {
  const std::string& who = s.where;
  const Drawing* d = builder.drawing(s.drawing, who);
  if (!d) return;
  const Drawing* second = s.alternative ? builder.drawing(*s.alternative, who) : nullptr;
  if (s.alternative && !second) return;
  Layout layout = layoutPictures({d->size()}, {std::nullopt}, {});
  auto numbers = second ? builder.largerPicture(*d, *second, who)
                        : builder.pictures({d}, {s.drawing.onPad}, layout, true, who);
  if (!numbers) return;
  records.push_back(formats::buildSpeedKeyRecord({numbers->front(), s.shown, s.key}));
  result.speedWhere.push_back(who);
}

void buildRegularPuzzle(const RoundSource& r, Builder& builder, BuildResult& result,
                        std::vector<std::vector<std::uint8_t>>& records) {
  const std::string& who = r.where;
  if (r.drawings.empty() || r.drawings.size() > std::size_t(formats::maxRoundPictures)) {
    result.errors.push_back(who + ": needs 1 to 10 drawings");
    return;
  }
  if (r.partials.size() < 2 || r.partials.size() > std::size_t(formats::maxPartialAnswers)) {
    result.errors.push_back(who + ": needs 2 to 10 partial answers");
    return;
  }
  std::vector<const Drawing*> drawings;
  std::vector<DrawingSize> sizes;
  std::vector<std::optional<Placement>> placements;
  std::vector<bool> onPad;
  std::size_t points = 0;
  for (const DrawingRef& ref : r.drawings) {
    const Drawing* d = builder.drawing(ref, who);
    if (!d) return;
    drawings.push_back(d);
    for (const Polyline& line : d->lines) points += line.size();
    sizes.push_back(d->size());
    // A drawing on the pad's pixels takes no place in the grid of the others.
    placements.push_back(ref.onPad ? std::optional<Placement>(Placement{}) : ref.placement);
    onPad.push_back(ref.onPad);
  }
  // Each try of the size draws every point again.
  if (points > maxPuzzlePoints) {
    result.errors.push_back(who + ": its drawings make more than " +
                            std::to_string(maxPuzzlePoints) + " points together");
    return;
  }
  Layout layout = layoutPictures(sizes, placements, r.partials);
  auto numbers = builder.pictures(drawings, onPad, layout, false, who);
  if (!numbers) return;
  formats::RoundKey key;
  key.category = std::uint8_t(r.category);
  key.pictures = *numbers;
  key.strings = {r.shown, r.key};
  key.strings.insert(key.strings.end(), r.partials.begin(), r.partials.end());
  records.push_back(formats::buildRoundKeyRecord(key));
  result.regularWhere.push_back(who);
}

}  // namespace

BuildResult buildPuzzleFiles(const SourceSet& sources, const DrawingDirs& dirs) {
  BuildResult result;
  result.errors = sources.errors;
  Builder builder(dirs, sources.bytesRead, result);

  std::vector<std::vector<std::uint8_t>> speedRecords, roundRecords;
  for (const SpeedSource& s : sources.speed)
    if (!builder.stopped())
      guarded(s.where, result, [&] { buildSpeedPuzzle(s, builder, result, speedRecords); });
  for (const RoundSource& r : sources.regular)
    if (!builder.stopped())
      guarded(r.where, result, [&] { buildRegularPuzzle(r, builder, result, roundRecords); });

  try {
    result.files.speedKeys = formats::buildKeyFile(speedRecords);
    result.files.roundKeys = formats::buildKeyFile(roundRecords);
    result.files.pictures = formats::buildPictureFile(builder.packedPictures());
  } catch (const std::exception& e) {
    result.errors.push_back(std::string("the puzzle files: ") + e.what());
  }
  return result;
}

}  // namespace puzzletool
