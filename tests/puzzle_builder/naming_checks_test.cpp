// The accept lines against the keys: every naming taken by its own key, none by another's.
#include "puzzle_builder/naming_checks.h"

#include <gtest/gtest.h>

using namespace puzzletool;

namespace {

std::vector<std::string> namingErrors(const char* speed, const char* regular = "") {
  SourceSet sources;
  readSpeedSources(speed, "speed.txt", sources);
  readRoundSources(regular, "regular/14-house.txt", 14, sources);
  std::vector<std::string> errors = sources.errors;
  for (auto& e : checkNamings(sources)) errors.push_back(e);
  return errors;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += t + "\n";
  return out;
}

TEST(NamingChecks, AKeyThatTakesEveryNamingAndNoOtherPasses) {
  // FRIG is in both; YIN YANG lets AND and THE in between; HORSESHOE holds HORSE whole, which
  // no key of HORSE could refuse.
  auto errors = namingErrors(
      "FRIDGE | FRIG | tabler/fridge\n"
      "  accept REFRIGERATOR\n"
      "  accept THE FRIDGE   # a comment\n"
      "HORSE | tabler/horse\n"
      "HORSESHOE | tabler/horseshoe\n"
      "  accept HORSE SHOE\n",
      "puzzle YIN AND YANG\nkey YIN YANG\naccept YIN YANG\naccept THE YIN AND THE YANG\n"
      "partial YIN\npartial YANG\ndraw tabler/yin-yang\n");
  EXPECT_TRUE(errors.empty()) << joined(errors);
}

TEST(NamingChecks, FaultsNameTheirSourceLinesAndNoAnswer) {
  struct Case {
    const char* speed;
    const char* regular;
    const char* message;
  };
  const Case cases[] = {
      {"FRIDGE | tabler/fridge\n  accept REFRIGERATOR", "",
       "speed.txt:2: the key of speed.txt:1 does not take this naming"},
      {"", "\npuzzle NECKTIE\nkey NECKTIE\naccept TIE\npartial NECK\npartial TIE\ndraw tabler/tie",
       "regular/14-house.txt:4: the key of regular/14-house.txt:2 does not take this naming"},
      // A key cut too short takes a neighbour's answer, or its accept line.
      {"RAINDROP | DROP | tabler/droplet\nDOOR | tabler/door\nDROPLET | tabler/droplet", "",
       "speed.txt:1: the key also takes the naming at speed.txt:3"},
      // Two puzzles that one naming fits: no key can tell them apart. The accept line is told.
      {"CUP | tabler/cup\n  accept MUG\nMUG | tabler/mug", "",
       "speed.txt:2: accept: the key of speed.txt:3 takes this naming too"},
      {"CUP | tabler/cup\n  accept mug", "",
       "speed.txt:2: accept: the lower-case letter 'm' cannot be typed in the game, which types "
       "capitals only"},
      {"  accept MUG\nCUP | tabler/cup", "", "speed.txt:1: an accept line that follows no puzzle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto errors = namingErrors(c.speed, c.regular);
    bool found = false;
    for (const auto& e : errors) found = found || e.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << joined(errors);
  }
}

}  // namespace
