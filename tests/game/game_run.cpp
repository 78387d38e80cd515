/*
 * Builds a throwaway game folder from the built data set, overwrites its puzzle files with
 * fixtures whose answers are known, and runs the headless driver on it through the shell. A test
 * strings script fragments together and hands them to play, which saves them in the folder and
 * goes through run to get the exit status and error text. Screenshots are checked by working out
 * the bytes that a text or figure should have in video memory and comparing them. The folder lasts
 * as long as its GameFolder object.
 */
#include "tests/game/game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "formats/puzzle_format.h"

namespace game_test {

namespace {

namespace fs = std::filesystem;

// A square the pen draws in about a second.
std::vector<std::uint8_t> squarePicture() {
  using rules::runCommand;
  using rules::StrokeCode;
  std::vector<std::uint8_t> p{100, 40, 120, 50};
  // Two equal runs a side: right cancels left and down cancels up, so the outline closes.
  for (StrokeCode d : {StrokeCode::right, StrokeCode::down, StrokeCode::left, StrokeCode::up})
    for (int i = 0; i < 2; ++i) p.push_back(runCommand(d, 16));
  p.push_back(rules::endCommand);
  return p;
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A stream that failed to open fails the write too, so this one test also catches a missing
  // folder.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Within each kind all key records are alike, so the answer is known whichever puzzle the game
// draws.
void writeFixturePuzzles(const fs::path& dir) {
  std::vector<std::vector<std::uint8_t>> speed, regular;
  for (int i = 0; i < formats::speedPuzzleCount; ++i)
    speed.push_back(formats::buildSpeedKeyRecord({0, speedAnswer, speedAnswer}));
  for (int i = 0; i < formats::roundPuzzleCount; ++i)
    regular.push_back(
        formats::buildRoundKeyRecord({9, {0}, {regularAnswer, regularAnswer, "KITTY"}}));
  writeFile(dir / formats::speedKeyFileName, formats::buildKeyFile(speed));
  writeFile(dir / formats::roundKeyFileName, formats::buildKeyFile(regular));
  writeFile(dir / formats::pictureFileName,
            formats::buildPictureFile({formats::packPicture(squarePicture())}));
  writeFile(dir / formats::speedMarkFileName, formats::freshMarkFile(formats::speedPuzzleCount));
  writeFile(dir / formats::roundMarkFileName, formats::freshMarkFile(formats::roundPuzzleCount));
  // Byte 0 counts the champions, so leaving it zero makes the list empty.
  std::vector<std::uint8_t> champions(256, 0);
  champions[1] = 12;
  writeFile(dir / "chmlist", champions);
}

}  // namespace

GameFolder::GameFolder(const std::string& name) {
  // The process number keeps test programs running side by side apart. Within one process two live
  // folders must not share a name: the second would wipe the first.
  path_ = fs::temp_directory_path() / ("scribblot-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(path_);
  fs::create_directories(path_);
  for (const auto& entry : fs::directory_iterator(SCRIBBLOT_DATA_DIR))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
  // Must follow the copy: the fixtures replace files of the same names, while copy_file would
  // throw on a name already there.
  writeFixturePuzzles(path_);
}

GameFolder::~GameFolder() {
  // SCRIBBLOT_KEEP_GAME_FOLDERS=1 keeps the folders, scripts and screenshots for a look.
  if (std::getenv("SCRIBBLOT_KEEP_GAME_FOLDERS")) return;
  // With an error code a failed removal is dropped instead of thrown out of the destructor, which
  // would end the test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// A file that is missing or cannot be opened reads as empty, without an error.
std::vector<std::uint8_t> GameFolder::read(const std::string& file) const {
  std::ifstream in(path_ / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void GameFolder::write(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
  writeFile(path_ / file, bytes);
}

void GameFolder::remove(const std::string& file) const {
  fs::remove(path_ / file);
}

GameFolder::Result GameFolder::play(const std::string& script, const std::string& options) const {
  const fs::path scriptPath = path_ / "test.script";
  {
    // The inner block closes the stream, so the whole script is on disk before run starts the
    // driver.
    std::ofstream out(scriptPath);
    out << script;
  }
  return run("--script '" + scriptPath.string() + "' " + options);
}

GameFolder::Result GameFolder::run(const std::string& options) const {
  // Beside the folder, so that a run that must leave the folder as it was can be checked.
  const fs::path errorFile = path_.string() + ".errors";
  // The quotes keep the shell from splitting the paths, which must hold no single quote
  // themselves. The options go in as they stand, so callers quote any path in them.
  const std::string command = std::string("'") + SCRIBBLOT_HEADLESS + "' --dir '" + path_.string() +
                              "' " + options + " 2> '" + errorFile.string() + "'";
  const int raw = std::system(command.c_str());
  Result result;
  // system returns a wait status, not an exit code: on Linux exit code 3 arrives as 768. Anything
  // but a normal exit becomes -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errorFile);
  result.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  fs::remove(errorFile);
  return result;
}

std::string scriptFile(const std::string& name) {
  const fs::path path = fs::path(SCRIBBLOT_SOURCE_DIR) / "tests/game/scripts" / (name + ".script");
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool textAt(const std::vector<std::uint8_t>& screen, const std::vector<std::uint8_t>& font,
            const std::string& text, int y, int xByte, std::uint8_t colorByte) {
  // Pixels are two bits wide, so each half of the colour byte should be 0 to 3.
  const int fg = colorByte >> 4, bg = colorByte & 0x0F;
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int r = 0; r < 8; ++r) {
      // The font starts at the space, 0x20, with eight bytes a character; text must hold no
      // character below that.
      const std::uint8_t bits = font[std::size_t(text[i] - 0x20) * 8 + std::size_t(r)];
      for (int half = 0; half < 2; ++half) {
        std::uint8_t expected = 0;
        // Widens four font bits to four two-bit pixels, leftmost first. With bits 0xC0, foreground
        // 3 and background 0, the left half becomes 0xF0 and the right half 0x00.
        for (int p = 0; p < 4; ++p)
          expected = std::uint8_t(expected << 2 | ((bits << (4 * half + p)) & 0x80 ? fg : bg));
        if (screen[screenOffset(y + r, xByte + 2 * int(i) + half)] != expected) return false;
      }
    }
  return true;
}

bool portraitAt(const std::vector<std::uint8_t>& screen, const std::vector<std::uint8_t>& portraits,
                int k, int xByte) {
  // A record takes 784 bytes: a 4-byte header, skipped here, and 78 rows of 10.
  const std::uint8_t* block = portraits.data() + 784 * k + 4;
  for (int i = 0; i < 78; ++i) {
    // The record holds the 39 even rows first, then the odd ones: i = 0 is row 68, 38 is 144, 39
    // is 69 and 77 is 145.
    const int y = 68 + (i < 39 ? 2 * i : 2 * (i - 39) + 1);
    if (std::memcmp(&screen[screenOffset(y, xByte)], block + 10 * i, 10) != 0) return false;
  }
  return true;
}

std::string newContestant(const std::string& name, bool female) {
  return std::string("until-text MALE OR FEMALE CONTESTANT?\n") + (female ? "key right\n" : "") +
         "key enter\n"
         "until-text ANOTHER PLAYER?\n"
         "key right\nkey enter\n"  // NO: the first figure
         "until-text YOUR NAME\n"
         "type " +
         name + "\nkey enter\n";
}

std::string setupAgainstComputer(const std::string& name, bool female) {
  return "until-text AGAINST THE COMPUTER?\n"
         "key enter\n" +  // YES
         newContestant(name, female);
}

// Both contestants answer the same questions, so the wait for PLAYER 2 marks where the second
// one's answers begin.
std::string setupTwoPlayers(const std::string& first, const std::string& second) {
  return "until-text AGAINST THE COMPUTER?\n"
         "key right\nkey enter\n" +  // NO
         newContestant(first, false) +
         "until-text PLAYER 2\n" + newContestant(second, true);
}

// Works only on the fixture's own regular puzzles; a puzzle from a pack has another answer.
std::string solveRegularTurn() {
  return std::string(
             "until-text PRESS ENTER TO BEGIN 7200\n"
             "key enter\n"
             "until-text TYPE THE ANSWER BELOW\n"
             "type ") +
         regularAnswer +
         "\nkey enter\n"
         "until-text CORRECT ANSWER!\n";
}

}  // namespace game_test
