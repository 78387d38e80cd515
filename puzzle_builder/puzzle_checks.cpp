/*
 * Reads the built key and picture files back and lists what breaks their limits. Each key record
 * is parsed, its texts are tested, and its pictures are unpacked and traced from both start
 * points. Regular puzzles are held to byte and tick totals each, speed puzzles to ticks each and
 * to the bytes of the worst round. Problems gather in one list and checking goes on after a fault,
 * so one run can report many.
 */
#include "puzzle_builder/puzzle_checks.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "formats/puzzle_format.h"
#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/picture_trace.h"
#include "rules/answer_matching.h"
#include "rules/puzzle_area.h"

namespace puzzletool {
namespace {

constexpr int minPuzzlesPerCategory = 14;
constexpr int minPartialAnswers = 2;

struct Unpacked {
  std::vector<std::uint8_t> bytes;
  std::size_t packedBytes = 0;
};

class Checker {
 public:
  Checker(const PuzzleFileImages& files, const CheckOptions& options)
      : files_(files), options_(options) {}

  // pictureCount_ comes first because picture() compares each number against it. The problem list
  // is moved out at the end, so a Checker serves for one run.
  std::vector<Problem> run() {
    pictureCount_ = formats::recordCount(files_.pictures.data(), files_.pictures.size(),
                                         formats::pictureOffsetBytes);
    checkKeyTable(files_.speedKeys, "FKEYS.VCT");
    checkKeyTable(files_.roundKeys, "RKEYS.VCT");
    checkSpeed();
    checkRegular();
    return std::move(problems_);
  }

 private:
  void add(Supply supply, int index, const std::string& answer, const std::string& message,
           bool warning = false) {
    problems_.push_back({supply, index, answer, message, warning});
  }

  void checkKeyTable(const std::vector<std::uint8_t>& file, const char* name) {
    if (file.size() < 2) {
      add(Supply::files, -1, "", std::string(name) + " has no offset table");
      return;
    }
    // The first offset points just past the table, so it also gives the table's length: 8 means
    // four two-byte entries. The second loop condition keeps the read inside the file when that
    // length is more than the file holds.
    std::size_t words = formats::readWord(file.data()) / 2;
    for (std::size_t k = 0; k < words && 2 * k + 1 < file.size(); ++k)
      if (formats::readWord(&file[2 * k]) >= 32768) {
        add(Supply::files, -1, "", std::string(name) + " has an offset at or above 32768");
        return;
      }
  }

  std::optional<Unpacked> picture(int number, Supply supply, int index, const std::string& answer) {
    auto span = formats::recordSpan(files_.pictures.data(), files_.pictures.size(),
                                    formats::pictureOffsetBytes, number);
    if (number >= pictureCount_ || !span) {
      add(supply, index, answer, "picture " + std::to_string(number) + " is not in PICS.VCT");
      return std::nullopt;
    }
    // An oversized picture is reported but still unpacked, so its other faults show up in the same
    // run.
    if (span->size() > formats::maxPackedPictureBytes)
      add(supply, index, answer,
          "picture " + std::to_string(number) + " packs to " + std::to_string(span->size()) +
              " bytes, more than 1000");
    Unpacked out;
    out.packedBytes = span->size();
    // The buffer starts at 64 KB and is cut to the real length below; callers add up bytes.size(),
    // so the spare room must not stay. The failure value has to be caught before that cut, which
    // would take it for a length.
    out.bytes.resize(65536);
    int length = formats::unpackPicture(&files_.pictures[span->begin], span->size(),
                                        out.bytes.data(), out.bytes.size());
    if (length == formats::unpackFailed) {
      add(supply, index, answer, "picture " + std::to_string(number) + " does not unpack");
      return std::nullopt;
    }
    out.bytes.resize(length);
    return out;
  }

  // Every point the pen reaches from either start point; returns the ticks of the regular one.
  std::optional<int> checkReach(const Unpacked& pic, const std::optional<rules::Box>& partialBox,
                                Supply supply, int index, const std::string& answer) {
    std::optional<int> ticks;
    for (bool speedStart : {false, true}) {
      auto trace = tracePicture(pic.bytes.data(), pic.bytes.size(), speedStart);
      if (!trace) {
        add(supply, index, answer, "a picture has no end command");
        return std::nullopt;
      }
      const char* which = speedStart ? "speed" : "regular";
      // The points reached include jump corners, so a jump that strays is caught even though it
      // draws nothing. Stopping at the first bad point gives at most one message per start.
      for (const Pixel& p : trace->reached) {
        if (!rules::drawingArea.contains(p.x, p.y)) {
          add(supply, index, answer,
              std::string("from its ") + which + " start a picture reaches (" +
                  std::to_string(p.x) + ", " + std::to_string(p.y) + "), outside the drawing area");
          break;
        }
        if (partialBox && partialBox->contains(p.x, p.y)) {
          add(supply, index, answer,
              std::string("from its ") + which + " start a picture reaches (" +
                  std::to_string(p.x) + ", " + std::to_string(p.y) +
                  "), where the partial answers are shown");
          break;
        }
      }
      if (!speedStart) ticks = trace->ticks;
    }
    return ticks;
  }

  // The caller keeps the two maps through one supply, so duplicates are found among speed puzzles
  // or among regular ones, not between the two.
  void checkTexts(Supply supply, int index, const std::string& shown, const std::string& key,
                  std::map<std::string, int>& seenShown, std::map<std::string, int>& seenKeys) {
    if (auto p = shownAnswerProblem(shown); !p.empty()) add(supply, index, shown, p);
    if (auto p = matchTextProblem(key); !p.empty()) add(supply, index, shown, "key: " + p);
    if (!typingSolves(shown, key))
      add(supply, index, shown, "typing the shown answer does not match its key");
    // Spaces are dropped before comparing, so HOT DOG and HOTDOG count as the same. The map keeps
    // the first index: if puzzles 3, 8 and 20 share a text, both 8 and 20 are reported against 3.
    auto same = [&](std::map<std::string, int>& seen, const std::string& text, const char* what) {
      std::string squeezed;
      for (char c : text)
        if (c != ' ') squeezed += c;
      auto [it, fresh] = seen.emplace(squeezed, index);
      if (!fresh)
        add(supply, index, shown,
            std::string("the same ") + what + " as puzzle " + std::to_string(it->second));
    };
    same(seenShown, shown, "answer");
    same(seenKeys, key, "key");
  }

  void checkSpeed() {
    const auto& file = files_.speedKeys;
    int count = formats::recordCount(file.data(), file.size(), formats::keyOffsetBytes);
    if (count != formats::speedPuzzleCount)
      add(Supply::speed, -1, "", "there are " + std::to_string(count) + " speed puzzles, not 312",
          !options_.complete);
    std::map<std::string, int> seenShown, seenKeys;
    std::vector<std::size_t> recordSizes, pictureSizes;
    for (int k = 0; k < count; ++k) {
      auto span = formats::recordSpan(file.data(), file.size(), formats::keyOffsetBytes, k);
      formats::SpeedKeyView view;
      // The game holds a speed key record to the size of a regular one.
      if (!span || span->size() > formats::maxRoundKeyRecordBytes ||
          !formats::parseSpeedKeyRecord(&file[span->begin], span->size(), view)) {
        add(Supply::speed, k, "", "the key record is damaged or longer than 200 bytes");
        continue;
      }
      std::string shown = view.shown, key = view.key;
      recordSizes.push_back(span->size());
      checkTexts(Supply::speed, k, shown, key, seenShown, seenKeys);
      auto pic = picture(view.picture, Supply::speed, k, shown);
      if (!pic) continue;
      pictureSizes.push_back(pic->bytes.size());
      auto ticks = checkReach(*pic, std::nullopt, Supply::speed, k, shown);
      if (ticks && *ticks > speedPictureTickLimit)
        add(Supply::speed, k, shown,
            "draws for " + std::to_string(*ticks) + " ticks, more than 480");
    }
    // The round loads seven key records, a gap and seven pictures into one area: the seven
    // largest of each must fit, whichever seven are drawn.
    auto largestSeven = [](std::vector<std::size_t> sizes) {
      // Sorting through reverse iterators puts the largest first; sizes is a copy, so the caller's
      // order is untouched. With fewer than seven entries the sum is of what there is.
      std::sort(sizes.rbegin(), sizes.rend());
      std::size_t sum = 0;
      for (std::size_t i = 0; i < sizes.size() && i < rules::speedPuzzlesPerRound; ++i)
        sum += sizes[i];
      return sum;
    };
    // The largest records and the largest pictures may belong to different puzzles, so for the
    // puzzles that could be read this may overstate what a real round needs but does not
    // understate it.
    std::size_t worst =
        largestSeven(recordSizes) + rules::speedPicturesGap + largestSeven(pictureSizes);
    if (worst > rules::puzzleAreaBytes)
      add(Supply::speed, -1, "",
          "seven speed puzzles can need " + std::to_string(worst) + " bytes, more than 5000");
  }

  void checkRegular() {
    const auto& file = files_.roundKeys;
    int count = formats::recordCount(file.data(), file.size(), formats::keyOffsetBytes);
    if (count != formats::roundPuzzleCount)
      add(Supply::regular, -1, "",
          "there are " + std::to_string(count) + " regular puzzles, not 260", !options_.complete);
    std::map<std::string, int> seenShown, seenKeys;
    // Indexed by category number from 1, with slot 0 unused. The range test below guards the
    // index, so categoryCount must stay at 16 or less.
    int perCategory[17] = {};
    for (int k = 0; k < count; ++k) {
      auto span = formats::recordSpan(file.data(), file.size(), formats::keyOffsetBytes, k);
      formats::RoundKeyView view;
      if (!span || span->size() > formats::maxRoundKeyRecordBytes ||
          !formats::parseRoundKeyRecord(&file[span->begin], span->size(), view)) {
        add(Supply::regular, k, "", "the key record is damaged or longer than 200 bytes");
        continue;
      }
      std::string shown = view.strings[0], key = view.strings[1];
      if (view.category < 1 || view.category > rules::categoryCount)
        add(Supply::regular, k, shown, "category " + std::to_string(view.category));
      else
        ++perCategory[view.category];
      checkTexts(Supply::regular, k, shown, key, seenShown, seenKeys);
      std::vector<std::string> partials;
      for (int s = 2; s < view.stringCount; ++s) {
        partials.push_back(view.strings[s]);
        if (auto p = matchTextProblem(partials.back()); !p.empty())
          add(Supply::regular, k, shown, "partial answer: " + p);
        if (partials.back().size() > 35)
          add(Supply::regular, k, shown, "a partial answer is longer than 35 characters");
      }
      if (int(partials.size()) < minPartialAnswers)
        add(Supply::regular, k, shown, "fewer than two partial answers");
      if (view.pictureCount < 1) add(Supply::regular, k, shown, "no picture");
      auto partialBox = partialAnswerBox(partials);
      // The limits hold for the puzzle's pictures together: three of 900 ticks each pass alone but
      // make 2700, over 2400. A picture that cannot be unpacked adds nothing to either total; its
      // own problem is already listed.
      std::size_t unpackedTotal = 0;
      int ticksTotal = 0;
      for (int i = 0; i < view.pictureCount; ++i) {
        auto pic = picture(view.pictures[i], Supply::regular, k, shown);
        if (!pic) continue;
        unpackedTotal += pic->bytes.size();
        if (auto ticks = checkReach(*pic, partialBox, Supply::regular, k, shown))
          ticksTotal += *ticks;
      }
      if (unpackedTotal > rules::roundPictureAreaBytes)
        add(Supply::regular, k, shown,
            "its pictures unpack to " + std::to_string(unpackedTotal) + " bytes, more than 4800");
      if (ticksTotal > regularPuzzleTickLimit)
        add(Supply::regular, k, shown,
            "draws for " + std::to_string(ticksTotal) + " ticks, more than 2400");
    }
    // Thin categories go into one message: "3 (11) 7 (0)" means 11 puzzles in category 3 and none
    // in 7. Records rejected above are not counted.
    std::string thin;
    for (int c = 1; c <= rules::categoryCount; ++c)
      if (perCategory[c] < minPuzzlesPerCategory)
        thin += " " + std::to_string(c) + " (" + std::to_string(perCategory[c]) + ")";
    if (!thin.empty())
      add(Supply::regular, -1, "", "categories with fewer than 14 puzzles:" + thin,
          !options_.complete);
  }

  const PuzzleFileImages& files_;
  CheckOptions options_;
  int pictureCount_ = 0;
  std::vector<Problem> problems_;
};

}  // namespace

// Returns the first fault found, or an empty string when the text passes. Codes 32 to 91 are
// accepted, from the space to '['. Lower-case letters lie above that range and are tested first to
// get their own message.
std::string textProblem(const std::string& text) {
  if (text.empty()) return "empty";
  for (char c : text) {
    if (c >= 'a' && c <= 'z')
      return std::string("the lower-case letter '") + c +
             "' cannot be typed in the game, which types capitals only";
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 91)
      return std::string("the character '") + c + "' cannot be typed in the game";
  }
  return "";
}

// textProblem has to run first: it turns away empty text, on which front() and back() are
// undefined.
std::string matchTextProblem(const std::string& text) {
  if (auto p = textProblem(text); !p.empty()) return p;
  if (text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos)
    return "a space at its start or end, or two spaces together";
  return "";
}

// A text that splits needs its break at a space and at most 35 characters from secondStart on. Of
// 50 characters, a second line starting at 20 leaves 30 and passes; one starting at 10 leaves 40
// and fails.
std::string shownAnswerProblem(const std::string& shown) {
  if (auto p = textProblem(shown); !p.empty()) return p;
  const rules::AnswerLines lines = rules::splitAnswer(shown.c_str());
  if (lines.twoLines && (!lines.atSpace || shown.size() - lines.secondStart > 35))
    return "the answer does not fit two lines of 35 characters";
  return "";
}

// Puts the text through the steps of a typed entry: cut to maxTypedLength, stripped in place, then
// matched. snprintf ends the copy with a null even when it cuts, so a longer text is judged by the
// part that fits.
bool typingSolves(const std::string& text, const std::string& key) {
  char typed[rules::maxTypedLength + 1];  // the entry field takes no more
  std::snprintf(typed, sizeof typed, "%s", text.c_str());
  rules::stripTypedAnswer(typed);
  return rules::matchesKey(typed, key.c_str());
}

std::vector<Problem> checkPuzzleFiles(const PuzzleFileImages& files, const CheckOptions& options) {
  return Checker(files, options).run();
}

// Gives, for example, "speed puzzle 12 (ANSWER): message", without the bracketed part unless
// withAnswer is set. An index of -1 marks a problem of a whole file or supply and gives the bare
// message.
std::string describe(const Problem& problem, bool withAnswer) {
  std::string text;
  if (problem.index >= 0) {
    text = std::string(problem.supply == Supply::speed ? "speed" : "regular") + " puzzle " +
           std::to_string(problem.index);
    if (withAnswer && !problem.answer.empty()) text += " (" + problem.answer + ")";
    text += ": ";
  }
  return text + problem.message;
}

}  // namespace puzzletool
