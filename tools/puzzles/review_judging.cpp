/*
 * Scores blind-review guesses against the built puzzles and writes the result as a Markdown page.
 * readGuesses turns one reviewer's text into guesses by tile code. judgeReview works out the tile
 * codes again from the seed, looks up the guesses for each puzzle and tests them with
 * typingSolves; reviewReport then tallies the verdicts. The seed must be the one the sheets were
 * made with, or guesses are held against the wrong puzzles.
 */
#include "tools/puzzles/review_judging.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "rules/category_names.h"
#include "tools/puzzles/puzzle_review.h"

namespace puzzletool {
namespace {

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Each verdict counts in puzzles, but the other counters take only those with two reviewers or
// more. There allFirst, someFirst and noneFirst add up to reviewedTwice, while allThree is counted
// separately and overlaps them.
struct Tally {
  int puzzles = 0, reviewedTwice = 0, allFirst = 0, someFirst = 0, noneFirst = 0, allThree = 0;

  void add(const PuzzleVerdict& v) {
    ++puzzles;
    if (v.reviewers < 2) return;
    ++reviewedTwice;
    if (v.firstGuess == v.reviewers)
      ++allFirst;
    else if (v.firstGuess > 0)
      ++someFirst;
    else
      ++noneFirst;
    if (v.withinThree == v.reviewers) ++allThree;
  }
};

// Rounds to the nearest whole percent in integers: 2 of 3 gives (400 + 3) / 6 = 67. A whole of 0
// gives "-" instead of a division by zero.
std::string percent(int part, int whole) {
  return whole == 0 ? "-" : std::to_string((200 * part + whole) / (2 * whole)) + " %";
}

// The cells must keep the order of the table header in reviewReport.
std::string row(const std::string& name, const Tally& t) {
  std::ostringstream out;
  out << "| " << name << " | " << t.puzzles << " | " << t.reviewedTwice << " | " << t.allFirst
      << " (" << percent(t.allFirst, t.reviewedTwice) << ") | " << t.someFirst << " | "
      << t.noneFirst << " | " << t.allThree << " (" << percent(t.allThree, t.reviewedTwice)
      << ") |\n";
  return out.str();
}

}  // namespace

// A later line for the same code replaces the earlier one, and a line without a colon is ignored.
ReviewerGuesses readGuesses(const std::string& text, const std::string& reviewer) {
  ReviewerGuesses out{reviewer, {}};
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = trim(line.substr(0, line.find('#')));
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string code = upper(trim(line.substr(0, colon)));
    std::vector<std::string> guesses;
    std::istringstream rest(line.substr(colon + 1));
    // An empty part takes no place: "S017: | CAT" makes CAT the first guess. Guesses after the
    // third are dropped.
    for (std::string g; std::getline(rest, g, '|') && guesses.size() < 3;)
      if (!trim(g).empty()) guesses.push_back(upper(trim(g)));
    if (!guesses.empty()) out.byCode[code] = guesses;
  }
  return out;
}

std::vector<PuzzleVerdict> judgeReview(const PuzzleFileImages& files, std::uint32_t seed,
                                       const std::vector<ReviewerGuesses>& reviewers) {
  std::vector<PuzzleVerdict> verdicts;
  for (Supply supply : {Supply::speed, Supply::regular}) {
    std::vector<int> order = blindOrder(puzzleCount(files, supply), seed);
    std::vector<std::string> codeOf(order.size());
    // Inverts the shuffle: if order[16] is 4, puzzle 4 was shown as tile 17, and codeOf[4] is that
    // tile's code.
    for (std::size_t position = 0; position < order.size(); ++position)
      codeOf[order[position]] = blindCode(supply, int(position));
    for (std::size_t index = 0; index < order.size(); ++index) {
      PuzzleVerdict v;
      v.supply = supply, v.index = int(index), v.code = codeOf[index];
      // When the record cannot be read, the key stays empty. The puzzle still gets a verdict, but
      // the empty-key test below keeps any guess from solving it.
      if (auto texts = puzzleTexts(files, supply, int(index)))
        v.shown = texts->shown, v.key = texts->key, v.category = texts->category;
      for (const ReviewerGuesses& r : reviewers) {
        auto it = r.byCode.find(v.code);
        if (it == r.byCode.end()) continue;
        ++v.reviewers;
        std::string line = r.reviewer + ":";
        bool solved = false;
        for (std::size_t g = 0; g < it->second.size(); ++g) {
          bool takes = !v.key.empty() && typingSolves(it->second[g], v.key);
          // A reviewer counts at most once in withinThree, even if several guesses solve the
          // puzzle; a solve at the second guess leaves firstGuess alone. Later guesses are still
          // tested so that each can be marked in the line.
          if (takes && !solved) {
            if (g == 0) ++v.firstGuess;
            ++v.withinThree;
          }
          solved = solved || takes;
          line += (g ? " / " : " ") + it->second[g] + (takes ? " (solved)" : "");
        }
        v.guesses.push_back(line);
      }
      verdicts.push_back(std::move(v));
    }
  }
  return verdicts;
}

std::string reviewReport(const std::vector<PuzzleVerdict>& verdicts, std::uint32_t seed,
                         const std::vector<ReviewerGuesses>& reviewers) {
  std::ostringstream out;
  out << "# Blind review of the puzzles\n\n"
      << "Made by `scripts/puzzle-review.sh` (see docs/puzzles.md): the sheets of seed " << seed
      << ", guesses of " << reviewers.size() << " reviewer(s)";
  for (std::size_t i = 0; i < reviewers.size(); ++i)
    out << (i ? ", " : " (") << reviewers[i].reviewer << (i + 1 == reviewers.size() ? ")" : "");
  out << ", judged by the game's matcher against the keys.\n\n"
      << "Counted are the puzzles that two reviewers or more saw; \"first guess\" means the "
         "first guess of every one of them solved it.\n\n"
      << "| Category | Puzzles | Seen by 2+ | First guess: all | some | none | Within three: all "
         "|\n|---|---|---|---|---|---|---|\n";
  Tally speed, regular;
  std::map<std::string, Tally> byCategory;
  for (const auto& v : verdicts) {
    (v.supply == Supply::speed ? speed : regular).add(v);
    if (v.supply == Supply::regular) byCategory[v.category].add(v);
  }
  out << row("Speed", speed);
  // Follows the order of the rules' list, where the map alone would give alphabetical order, and
  // leaves out categories without puzzles.
  for (const char* name : rules::categoryNames)
    if (byCategory.count(name)) out << row(name, byCategory[name]);
  out << row("All regular", regular);
  out << "\n## Not solved at the first guess by every reviewer\n\n";
  int listed = 0;
  for (const auto& v : verdicts) {
    // Unlike the percentages in the table, this list takes in puzzles that a single reviewer saw;
    // unseen ones are left out.
    if (v.reviewers == 0 || v.firstGuess == v.reviewers) continue;
    ++listed;
    out << "- " << v.code << " " << (v.supply == Supply::speed ? "speed" : "regular") << " puzzle "
        << v.index << " " << v.shown << " (key " << v.key
        << (v.category.empty() ? "" : ", " + v.category) << "):";
    for (const auto& g : v.guesses) out << " " << g << ";";
    out << "\n";
  }
  if (listed == 0) out << "None.\n";
  return out.str();
}

}  // namespace puzzletool
