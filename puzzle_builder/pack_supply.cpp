/*
 * Builds the pack alone and checks it, reads its files and the built-in ones back into records,
 * and joins the two into one set of files that is checked again. Pack records go first in each
 * supply and in the picture list, so their indices and picture numbers hold in both builds.
 * Built-in records are thinned out to the room left, and their pictures are renumbered behind the
 * pack's. Each stage adds to the same error list, and errors from an earlier stage stop the later
 * ones.
 */
#include "puzzle_builder/pack_supply.h"

#include <map>
#include <set>

#include "formats/puzzle_format.h"
#include "puzzle_builder/source_checks.h"

namespace puzzletool {
namespace {

// Answers are told apart by the game without their spaces.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// A picture's place in `pictures` is the number by which the keys refer to it.
struct Records {
  std::vector<formats::SpeedKey> speed;
  std::vector<formats::RoundKey> regular;
  std::vector<std::vector<std::uint8_t>> pictures;  // packed
};

Records readRecords(const PuzzleFileImages& files) {
  Records out;
  // A record without a span is passed over silently, as is a key record its reader refuses.
  auto each = [](const std::vector<std::uint8_t>& file, int offsetBytes, auto&& take) {
    int count = formats::recordCount(file.data(), file.size(), offsetBytes);
    for (int k = 0; k < count; ++k)
      if (auto span = formats::recordSpan(file.data(), file.size(), offsetBytes, k))
        take(&file[span->begin], span->size());
  };
  each(files.speedKeys, formats::keyOffsetBytes, [&](const std::uint8_t* r, std::size_t n) {
    if (auto key = formats::readSpeedKeyRecord(r, n)) out.speed.push_back(*key);
  });
  each(files.roundKeys, formats::keyOffsetBytes, [&](const std::uint8_t* r, std::size_t n) {
    if (auto key = formats::readRoundKeyRecord(r, n)) out.regular.push_back(*key);
  });
  each(files.pictures, formats::pictureOffsetBytes,
       [&](const std::uint8_t* r, std::size_t n) { out.pictures.emplace_back(r, r + n); });
  return out;
}

class Mixer {
 public:
  explicit Mixer(const Records& builtIn) : builtIn_(builtIn) {}

  // A picture of the built-in file, numbered anew in the mixed one.
  std::uint16_t picture(std::uint16_t number) {
    // The next free number is the list's present size, so the pack's pictures must be in the list
    // before the first call. After 40 of them, the first built-in picture asked for becomes 40;
    // asking for it again finds the map entry and adds nothing.
    auto [it, fresh] = renumbered_.emplace(number, std::uint16_t(pictures.size()));
    // A number past the built-in pictures gets an empty record, which keeps list and numbering in
    // step.
    if (fresh)
      pictures.push_back(number < builtIn_.pictures.size() ? builtIn_.pictures[number]
                                                           : std::vector<std::uint8_t>{});
    return it->second;
  }

  std::vector<std::vector<std::uint8_t>> pictures;

 private:
  const Records& builtIn_;
  std::map<std::uint16_t, std::uint16_t> renumbered_;
};

void mixInto(PackSupply& out, const SourceSet& pack, const DrawingDirs& drawings,
             const PuzzleFileImages& builtIn) {
  out.speedPuzzles = int(pack.speed.size());
  out.regularPuzzles = int(pack.regular.size());
  if (pack.speed.empty() && pack.regular.empty() && pack.errors.empty())
    out.errors.push_back("the pack has no puzzles");
  // More puzzles than the supply holds is fatal: nothing else is built or checked. The first
  // puzzle past the supply is named.
  if (out.speedPuzzles > formats::speedPuzzleCount)
    out.errors.push_back(pack.speed[formats::speedPuzzleCount].where + ": the pack has " +
                         std::to_string(out.speedPuzzles) + " speed puzzles, more than 312");
  if (out.regularPuzzles > formats::roundPuzzleCount)
    out.errors.push_back(pack.regular[formats::roundPuzzleCount].where + ": the pack has " +
                         std::to_string(out.regularPuzzles) + " regular puzzles, more than 260");
  if (!out.errors.empty()) return;
  CheckedBuild checked = buildAndCheck(pack, drawings, {false});
  out.errors.insert(out.errors.end(), checked.errors.begin(), checked.errors.end());
  if (!out.errors.empty()) return;

  const Records own = readRecords(checked.built.files);
  const Records base = readRecords(builtIn);
  // One set serves both supplies: a speed puzzle of the pack also displaces a regular built-in one
  // with the same answer or key.
  std::set<std::string> taken;
  for (const auto& k : own.speed) taken.insert(squeezed(k.shown)), taken.insert(squeezed(k.key));
  for (const auto& k : own.regular)
    taken.insert(squeezed(k.strings[0])), taken.insert(squeezed(k.strings[1]));
  auto clashes = [&](const std::string& shown, const std::string& key) {
    return taken.count(squeezed(shown)) || taken.count(squeezed(key));
  };

  // The pack's pictures keep their numbers; those of the built-in puzzles follow.
  Mixer mixer(base);
  mixer.pictures = own.pictures;
  std::vector<std::vector<std::uint8_t>> speed, regular;
  for (const auto& k : own.speed) speed.push_back(formats::buildSpeedKeyRecord(k));
  for (const auto& k : own.regular) regular.push_back(formats::buildRoundKeyRecord(k));
  std::vector<formats::SpeedKey> baseSpeed;
  for (const auto& k : base.speed)
    if (!clashes(k.shown, k.key)) baseSpeed.push_back(k);
  // This unsigned subtraction relies on oversized packs having been turned away above.
  std::size_t speedRoom = std::size_t(formats::speedPuzzleCount) - speed.size();
  if (baseSpeed.size() > speedRoom) baseSpeed.resize(speedRoom);

  std::vector<formats::RoundKey> baseRegular;
  for (const auto& k : base.regular)
    if (!clashes(k.strings[0], k.strings[1])) baseRegular.push_back(k);
  std::map<int, int> joining;  // the pack's regular puzzles by category
  for (const auto& k : own.regular) ++joining[k.category];
  std::size_t regularRoom = std::size_t(formats::roundPuzzleCount) - regular.size();
  // Walks from the end, so an erase moves only entries already visited. With 260 built-in puzzles,
  // no clashes and a pack of 3, the room is 257 and up to three go, each from a category the pack
  // joins. Places already freed by clashes count towards the room, so fewer go then.
  for (std::size_t i = baseRegular.size(); i-- > 0 && baseRegular.size() > regularRoom;)
    if (joining[baseRegular[i].category] > 0) {
      --joining[baseRegular[i].category];
      baseRegular.erase(baseRegular.begin() + std::ptrdiff_t(i));
    }
  // Still too many when a joined category had too few built-in puzzles to give up; the tail then
  // goes whatever its category.
  if (baseRegular.size() > regularRoom) baseRegular.resize(regularRoom);

  // The loops work on copies, since the picture numbers are rewritten and `base` must keep the old
  // ones.
  for (auto k : baseSpeed) {
    k.picture = mixer.picture(k.picture);
    speed.push_back(formats::buildSpeedKeyRecord(k));
  }
  for (auto k : baseRegular) {
    for (auto& p : k.pictures) p = mixer.picture(p);
    regular.push_back(formats::buildRoundKeyRecord(k));
  }
  try {
    out.files.speedKeys = formats::buildKeyFile(speed);
    out.files.roundKeys = formats::buildKeyFile(regular);
    out.files.pictures = formats::buildPictureFile(mixer.pictures);
  } catch (const std::exception& e) {
    out.errors.push_back(std::string("the pack and the game's puzzles together: ") + e.what());
    return;
  }

  // The limits the mixed supply must keep. A problem of a built-in puzzle alone is not the
  // pack's (the game's own checks judge those), so only the pack's puzzles and the whole
  // supplies are judged.
  CheckedBuild mixed;
  // Index k of a mixed supply is the pack's puzzle k, so the pack's own build can serve to place
  // the problems found.
  mixed.built = checked.built;
  std::vector<Problem> problems;
  for (auto& p : checkPuzzleFiles(out.files, {false})) {
    int packCount = p.supply == Supply::speed ? out.speedPuzzles : out.regularPuzzles;
    // With 5 speed puzzles in the pack, index 4 is judged and index 5, a built-in one, is skipped.
    // A negative index stands for the whole supply and passes this test even when the pack has
    // none of that kind.
    if (p.warning || p.index >= packCount) continue;
    if (p.index < 0)
      out.errors.push_back("the pack with the game's puzzles: " + p.message);
    else
      problems.push_back(std::move(p));
  }
  addFileProblems(problems, mixed.built, mixed);
  out.errors.insert(out.errors.end(), mixed.errors.begin(), mixed.errors.end());
}

}  // namespace

// Exceptions from building or checking end up as an error message, not with the caller. The puzzle
// counts are set first, so they are filled in even for a refused pack.
PackSupply mixPack(const SourceSet& pack, const DrawingDirs& drawings,
                   const PuzzleFileImages& builtIn) {
  PackSupply out;
  try {
    mixInto(out, pack, drawings, builtIn);
  } catch (const std::exception& e) {
    out.errors.push_back(std::string("the pack cannot be built: ") + e.what());
  }
  return out;
}

}  // namespace puzzletool
