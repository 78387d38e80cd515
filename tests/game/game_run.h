#pragma once
// Whole games in the headless driver, on a copy of the built data set whose puzzles all have
// known answers: every regular puzzle is CAT and every speed puzzle DOG, each a small square.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game_test {

inline constexpr const char* regularAnswer = "CAT";
inline constexpr const char* speedAnswer = "DOG";

class GameFolder {
 public:
  // A fresh folder holding the data set with the fixture puzzles and an empty champion list.
  explicit GameFolder(const std::string& name);
  ~GameFolder();

  const std::filesystem::path& path() const { return path_; }
  std::vector<std::uint8_t> read(const std::string& file) const;
  void write(const std::string& file, const std::vector<std::uint8_t>& bytes) const;
  void remove(const std::string& file) const;

  struct Result {
    int status = -1;
    std::string errors;  // what the program wrote on standard error
  };
  // Runs the game with this script; extra driver options may follow.
  Result play(const std::string& script, const std::string& options = "") const;

 private:
  std::filesystem::path path_;
};

// Where pixel row y, byte column xByte lies in a screenshot's 16,384 bytes of video memory.
inline std::size_t screenOffset(int y, int xByte) {
  return std::size_t((y & 1) * 8192 + (y >> 1) * 80 + xByte);
}

// Script lines that set up the players and play the match as the tests need it.
std::string setupAgainstComputer(const std::string& name);
std::string setupTwoPlayers(const std::string& first, const std::string& second);
// A regular turn of a human team that solves its puzzle at once.
std::string solveRegularTurn();
// A speed-round turn that solves all seven puzzles.
std::string solveSpeedRound();

}  // namespace game_test
