#pragma once
// The limits every puzzle must meet, checked on the built files themselves, so that a file
// edited by hand is judged the same as one the tool wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace puzzletool {

struct PuzzleFileImages {
  std::vector<std::uint8_t> speedKeys;  // FKEYS.VCT
  std::vector<std::uint8_t> roundKeys;  // RKEYS.VCT
  std::vector<std::uint8_t> pictures;   // PICS.VCT
};

enum class Supply { speed, regular, files };

struct Problem {
  Supply supply = Supply::files;
  int index = -1;      // puzzle number in its supply, -1 for the files as a whole
  std::string answer;  // the shown answer, when the record could be read
  std::string message;
  bool warning = false;  // reported but not failing (counts while the content is incomplete)
};

struct CheckOptions {
  // Require the full supplies (312 speed and 260 regular puzzles, 14 or more in each category);
  // otherwise short supplies only warn.
  bool complete = false;
};

std::vector<Problem> checkPuzzleFiles(const PuzzleFileImages& files, const CheckOptions& options);

// "speed puzzle 12 (UMBRELLA): message", or without the answer "speed puzzle 12: message".
std::string describe(const Problem& problem, bool withAnswer = true);

// Texts of the game's characters (codes 32 to 91); a shown answer also has to fit the two
// answer lines of 35 characters that the game splits it into. Empty when fine.
std::string shownAnswerProblem(const std::string& shown);
std::string textProblem(const std::string& text);
// A key or partial answer is matched against tries: its spaces are passed over one at a time,
// so it has no space at either end or two together.
std::string matchTextProblem(const std::string& text);
// True when a player who types this text as it stands (a shown answer, a naming) solves a
// puzzle with this key.
bool typingSolves(const std::string& typed, const std::string& key);

}  // namespace puzzletool
