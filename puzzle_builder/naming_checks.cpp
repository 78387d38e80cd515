#include "puzzle_builder/naming_checks.h"

#include <cstdio>

#include "puzzle_builder/puzzle_checks.h"
#include "puzzle_builder/source_limits.h"
#include "rules/answer_matching.h"

namespace puzzletool {
namespace {

// A naming as a player types it (cut to the entry field and stripped as the game strips a
// try), and as a key: made once, since every key of a supply is tried against it.
struct Naming {
  std::string where;
  std::string text;
  std::string typed;
  std::string asKey;
};

struct Puzzle {
  std::string where;
  std::string key;
  std::vector<Naming> namings;  // the shown answer first, then the accept lines
};

std::string squeezed(std::string text) {
  std::erase(text, ' ');
  return text;
}

Naming naming(const std::string& where, const std::string& text) {
  char typed[rules::maxTypedLength + 1];  // the entry field takes no more
  std::snprintf(typed, sizeof typed, "%s", text.c_str());
  rules::stripTypedAnswer(typed);
  return {where, text, typed, defaultKey(text)};
}

// The shown answer and the accept lines are all typed as they stand.
template <class Source>
Puzzle puzzleOf(const Source& source) {
  Puzzle p{source.where, source.key, {naming(source.where, source.shown)}};
  for (const AcceptLine& a : source.accepts) p.namings.push_back(naming(a.where, a.text));
  return p;
}

bool takes(const std::string& key, const Naming& n) {
  return rules::matchesKey(n.typed.c_str(), key.c_str());
}

// True when some naming of the puzzle, taken as a key, would take the text too: then no key
// of this puzzle that takes all its namings can refuse it.
bool holdsANamingOf(const Puzzle& p, const Naming& other) {
  for (const Naming& n : p.namings)
    if (squeezed(n.text) != squeezed(other.text) && takes(n.asKey, other)) return true;
  return false;
}

class Report {
 public:
  explicit Report(std::vector<std::string>& errors) : errors_(errors) {}
  // False once there are enough: a supply of one naming many times over would otherwise give a
  // message for every pair of its puzzles.
  bool add(std::string message) {
    if (full()) return false;
    errors_.push_back(std::move(message));
    if (full()) errors_.push_back("and more namings that clash; only the first are named");
    return !full();
  }
  bool full() const { return errors_.size() >= maxNamingMessages; }

 private:
  std::vector<std::string>& errors_;
};

void checkSupply(const std::vector<Puzzle>& supply, Report& report) {
  for (const Puzzle& p : supply)
    for (std::size_t i = 1; i < p.namings.size(); ++i) {
      const Naming& n = p.namings[i];
      if (auto problem = textProblem(n.text); !problem.empty()) {
        if (!report.add(n.where + ": accept: " + problem)) return;
      } else if (!takes(p.key, n)) {
        if (!report.add(n.where + ": the key of " + p.where + " does not take this naming")) return;
      }
    }
  for (const Puzzle& p : supply)
    for (const Puzzle& other : supply) {
      if (&other == &p) continue;
      for (std::size_t i = 0; i < other.namings.size(); ++i) {
        const Naming& n = other.namings[i];
        if (!takes(p.key, n) || holdsANamingOf(p, n)) continue;
        // An accept line is told at its own line; a shown answer at the key that takes it.
        if (!report.add(i > 0
                            ? n.where + ": accept: the key of " + p.where + " takes this naming too"
                            : p.where + ": the key also takes the naming at " + n.where))
          return;
      }
    }
}

// A puzzle of more accept lines than the limit is refused before any is checked.
template <class Sources>
bool withinAcceptLimit(const Sources& sources, std::vector<std::string>& errors) {
  bool within = true;
  for (const auto& s : sources)
    if (s.accepts.size() > maxAcceptLines) {
      errors.push_back(s.accepts[maxAcceptLines].where + ": more than " +
                       std::to_string(maxAcceptLines) + " accept lines for the puzzle of " +
                       s.where);
      within = false;
    }
  return within;
}

}  // namespace

std::vector<std::string> checkNamings(const SourceSet& sources) {
  std::vector<std::string> errors;
  bool within = withinAcceptLimit(sources.speed, errors);
  within = withinAcceptLimit(sources.regular, errors) && within;
  if (!within) return errors;
  std::vector<Puzzle> speed, regular;
  for (const auto& s : sources.speed) speed.push_back(puzzleOf(s));
  for (const auto& r : sources.regular) regular.push_back(puzzleOf(r));
  Report report(errors);
  checkSupply(speed, report);
  checkSupply(regular, report);
  return errors;
}

}  // namespace puzzletool
