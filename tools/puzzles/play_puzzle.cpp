// puzzle-play: plays one chosen puzzle in the headless driver, on a copy of the data set made so
// that the game's next draw can only be that puzzle.
//
//   puzzle-play --data DATA_DIR --headless DRIVER --out DIR (--regular N | --speed N) [--audio]
//
// Sets up a two-player match and, for a regular puzzle, plays the first round with it; for a
// speed puzzle, lets the six regular rounds run out and plays the first speed round, whose seven
// puzzles are then all this one. The driver writes DIR/drawing.png (the finished drawing),
// DIR/solved.png (after the shown answer was typed and accepted) and with --audio DIR/play.wav.
// Fails when the game does not accept the shown answer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/puzzle_format.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/puzzle_checks.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "puzzle-play: %s\n", message.c_str());
  return 1;
}

// The ticks the puzzle's pictures take from the start point its round uses.
int drawingTicks(const std::vector<std::uint8_t>& pictures, const std::vector<int>& numbers,
                 bool speed) {
  int ticks = 0;
  for (int number : numbers) {
    auto span =
        formats::recordSpan(pictures.data(), pictures.size(), formats::pictureOffsetBytes, number);
    if (!span) continue;
    std::vector<std::uint8_t> picture(65536);
    int length = formats::unpackPicture(&pictures[span->begin], span->size(), picture.data(),
                                        picture.size());
    if (length == formats::unpackFailed) continue;
    if (auto trace = puzzletool::tracePicture(picture.data(), std::size_t(length), speed))
      ticks += trace->ticks;
  }
  return ticks;
}

const char* twoPlayerSetup =
    "until-text AGAINST THE COMPUTER? 3600\n"
    "key right\nkey enter\n"  // NO: two players
    "until-text MALE OR FEMALE CONTESTANT?\n"
    "key enter\n"
    "until-text ANOTHER PLAYER?\n"
    "key right\nkey enter\n"
    "until-text YOUR NAME\n"
    "type ANNA\nkey enter\n"
    "until-text PLAYER 2\n"
    "until-text MALE OR FEMALE CONTESTANT?\n"
    "key right\nkey enter\n"
    "until-text ANOTHER PLAYER?\n"
    "key right\nkey enter\n"
    "until-text YOUR NAME\n"
    "type ZOE\nkey enter\n";

}  // namespace

int main(int argc, char** argv) {
  fs::path data, out, headless;
  int regular = -1, speed = -1;
  bool audio = false;
  for (int i = 1; i < argc; ++i) {
    bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--data") && more) {
      data = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && more) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--headless") && more) {
      headless = argv[++i];
    } else if (!std::strcmp(argv[i], "--regular") && more) {
      regular = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--speed") && more) {
      speed = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--audio")) {
      audio = true;
    } else {
      data.clear();
      break;
    }
  }
  if (data.empty() || out.empty() || headless.empty() || (regular < 0) == (speed < 0)) {
    std::fprintf(stderr,
                 "usage: puzzle-play --data DATA_DIR --headless DRIVER --out DIR "
                 "(--regular N | --speed N) [--audio]\n");
    return 2;
  }
  fs::create_directories(out);
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), out / entry.path().filename(),
                    fs::copy_options::overwrite_existing);

  const auto pictures = readAll(out / formats::pictureFileName);
  std::string shown;
  int ticks = 0;
  std::string script = twoPlayerSetup;
  if (regular >= 0) {
    const auto keys = readAll(out / formats::roundKeyFileName);
    auto span = formats::recordSpan(keys.data(), keys.size(), formats::keyOffsetBytes, regular);
    formats::RoundKeyView view;
    if (regular >= formats::roundPuzzleCount || !span ||
        !formats::parseRoundKeyRecord(&keys[span->begin], span->size(), view))
      return fail("there is no regular puzzle " + std::to_string(regular));
    shown = view.strings[0];
    ticks = drawingTicks(pictures, {view.pictures, view.pictures + view.pictureCount}, false);
    // Every other regular puzzle played: the first draw finds this one.
    std::vector<std::uint8_t> marks(formats::roundMarkFileBytes, 0);
    std::fill(marks.begin(), marks.begin() + formats::roundPuzzleCount, 1);
    marks[regular] = 0;
    if (!writeAll(out / formats::roundMarkFileName, marks)) return fail("cannot write pmark");
  } else {
    const auto keys = readAll(out / formats::speedKeyFileName);
    auto span = formats::recordSpan(keys.data(), keys.size(), formats::keyOffsetBytes, speed);
    formats::SpeedKeyView view;
    if (speed >= formats::speedPuzzleCount || !span ||
        !formats::parseSpeedKeyRecord(&keys[span->begin], span->size(), view))
      return fail("there is no speed puzzle " + std::to_string(speed));
    shown = view.shown;
    ticks = drawingTicks(pictures, {view.picture}, true);
    // Seven puzzles are drawn at once, so every speed record becomes this one.
    std::vector<std::vector<std::uint8_t>> records(
        formats::speedPuzzleCount,
        std::vector<std::uint8_t>(keys.begin() + span->begin, keys.begin() + span->end));
    try {
      if (!writeAll(out / formats::speedKeyFileName, formats::buildKeyFile(records)))
        return fail("cannot write FKEYS.VCT");
    } catch (const std::exception&) {
      return fail("the answer is too long to fill the speed supply with it");
    }
    for (int round = 0; round < 6; ++round)
      script +=
          "until-text PRESS ENTER TO BEGIN 7200\nkey enter\n"
          "until-text TYPE THE ANSWER BELOW\n";
  }
  script += "until-text PRESS ENTER TO BEGIN 7200\nkey enter\nuntil-text TYPE THE ANSWER BELOW\n";
  script += "wait " + std::to_string(ticks + 30) + "\nshot drawing\n";
  script += "type \"" + shown.substr(0, 55) + "\"\nkey enter\n";
  // The driver fails the run when the game does not take the shown answer.
  script += "until-text \"CORRECT ANSWER!\" 600\nwait 20\nshot solved\n";
  std::ofstream(out / "play.script") << script;

  std::string command = "\"" + headless.string() + "\" --dir \"" + out.string() + "\" --script \"" +
                        (out / "play.script").string() + "\"";
  if (audio) command += " --audio \"" + (out / "play.wav").string() + "\"";
  int status = std::system(command.c_str());
  if (status != 0) return fail("the headless run failed (" + std::to_string(status) + ")");
  std::printf("puzzle-play: %s drawn in %d ticks; see %s\n", shown.c_str(), ticks,
              out.string().c_str());
  return 0;
}
