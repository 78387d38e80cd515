#include "tools/puzzles/naming_checks.h"

#include "tools/puzzles/puzzle_checks.h"

namespace puzzletool {
namespace {

struct Naming {
  std::string where;
  std::string text;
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

// The shown answer and the accept lines are all typed as they stand.
template <class Source>
Puzzle puzzleOf(const Source& source) {
  Puzzle p{source.where, source.key, {{source.where, source.shown}}};
  for (const AcceptLine& a : source.accepts) p.namings.push_back({a.where, a.text});
  return p;
}

// True when some naming of the puzzle, taken as a key, would take the text too: then no key
// of this puzzle that takes all its namings can refuse it.
bool holdsANamingOf(const Puzzle& p, const std::string& text) {
  for (const Naming& n : p.namings)
    if (squeezed(n.text) != squeezed(text) && typingSolves(text, defaultKey(n.text))) return true;
  return false;
}

void checkSupply(const std::vector<Puzzle>& supply, std::vector<std::string>& errors) {
  for (const Puzzle& p : supply)
    for (std::size_t i = 1; i < p.namings.size(); ++i) {
      const Naming& n = p.namings[i];
      if (auto problem = textProblem(n.text); !problem.empty())
        errors.push_back(n.where + ": accept: " + problem);
      else if (!typingSolves(n.text, p.key))
        errors.push_back(n.where + ": the key of " + p.where + " does not take this naming");
    }
  for (const Puzzle& p : supply)
    for (const Puzzle& other : supply) {
      if (&other == &p) continue;
      for (const Naming& n : other.namings)
        if (typingSolves(n.text, p.key) && !holdsANamingOf(p, n.text))
          errors.push_back(p.where + ": the key also takes the naming at " + n.where);
    }
}

}  // namespace

std::vector<std::string> checkNamings(const SourceSet& sources) {
  std::vector<std::string> errors;
  std::vector<Puzzle> speed, regular;
  for (const auto& s : sources.speed) speed.push_back(puzzleOf(s));
  for (const auto& r : sources.regular) regular.push_back(puzzleOf(r));
  checkSupply(speed, errors);
  checkSupply(regular, errors);
  return errors;
}

}  // namespace puzzletool
