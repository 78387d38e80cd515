#include "game_machine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gfx/text.h"
#include "state/match_state.h"
#include "state/timer_state.h"

namespace fuzz {

namespace {

constexpr std::uint8_t enter = 13;
constexpr std::uint8_t down = 0x80 | 0x50;

// One folder for the whole fuzz process, in memory where the system has such a place, removed
// when the process ends.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    path = base / ("scribblot-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& scratchFolder() {
  static ScratchFolder folder;
  return folder.path;
}

}  // namespace

GameMachine::GameMachine(std::vector<std::uint8_t> keys, bool answerWaits)
    : pc(host, scratchFolder()), keys_(std::move(keys)), answerWaits_(answerWaits) {
  for (const auto& entry : std::filesystem::directory_iterator(scratchFolder()))
    std::filesystem::remove_all(entry.path());
  matchState = {};
  timerState = {};
  textState = {};
  platform::installMachine(&pc);
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  host.onFrame = [this] {
    if (everyFrame) everyFrame();
    pressWhenWaiting();
  };
}

GameMachine::~GameMachine() {
  platform::installMachine(nullptr);
}

void GameMachine::put(const std::string& name,
                      const std::optional<std::vector<std::uint8_t>>& bytes) const {
  const auto path = scratchFolder() / name;
  if (!bytes) {
    std::filesystem::remove(path);
    return;
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
}

std::optional<std::vector<std::uint8_t>> GameMachine::get(const std::string& name) const {
  std::ifstream in(scratchFolder() / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A byte below 0x80 is a character; from 0x80 on, a key without one whose scan code is the
// low seven bits (0x48 Up, 0x50 Down).
void GameMachine::pressWhenWaiting() {
  if (pc.readBiosWord(0x1A) != pc.readBiosWord(0x1C)) return;
  if (nextKey_ >= keys_.size() && !answerWaits_) return;
  // After the given keys, Enter and Down by turns: Down moves on where Enter alone is refused
  // (the champion the other player took).
  const std::uint8_t key = nextKey_ < keys_.size() ? keys_[nextKey_] : nextKey_ % 2 ? down : enter;
  ++nextKey_;
  if (key < 0x80)
    pc.pressKey(key, key == enter ? 0x1C : 0);
  else
    pc.pressKey(0, key & 0x7F);
  host.noteInput();
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
