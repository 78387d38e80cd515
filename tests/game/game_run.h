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
  // Runs the driver on the folder with these options alone.
  Result run(const std::string& options) const;

 private:
  std::filesystem::path path_;
};

// Where pixel row y, byte column xByte lies in a screenshot's 16,384 bytes of video memory.
inline std::size_t screenOffset(int y, int xByte) {
  return std::size_t((y & 1) * 8192 + (y >> 1) * 80 + xByte);
}

// Whether the text stands in a screenshot's video memory at pixel row y, byte column xByte,
// drawn in the game's font in the colour byte's foreground on its background.
bool textAt(const std::vector<std::uint8_t>& screen, const std::vector<std::uint8_t>& font,
            const std::string& text, int y, int xByte, std::uint8_t colorByte);
// Whether record k of "openpats" (a standing figure, 78 rows x 10 bytes) stands in a screenshot
// at row 68, byte column xByte.
bool portraitAt(const std::vector<std::uint8_t>& screen, const std::vector<std::uint8_t>& portraits,
                int k, int xByte);

// The whole-game script tests/game/scripts/NAME.script.
std::string scriptFile(const std::string& name);

// Script lines for the tests that play only part of a game, from the start.
// A new contestant answering the set-up questions: sex, the first figure offered, the name.
std::string newContestant(const std::string& name, bool female);
std::string setupAgainstComputer(const std::string& name, bool female = false);
std::string setupTwoPlayers(const std::string& first, const std::string& second);
// A regular turn of a human team that solves its puzzle at once.
std::string solveRegularTurn();

}  // namespace game_test
