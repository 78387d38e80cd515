#include "game_machine.h"

#include <cstdio>
#include <cstdlib>

#include "state/game_state.h"

namespace fuzz {

namespace {

constexpr std::uint8_t enter = 13;
constexpr std::uint8_t down = 0x80 | 0x50;

}  // namespace

GameMachine::GameMachine(std::vector<std::uint8_t> keys, bool answerWaits)
    : pc(host, files), keys_(std::move(keys)), answerWaits_(answerWaits) {
  resetGameState();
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
                      const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (bytes) files.put(name, *bytes);
}

std::optional<std::vector<std::uint8_t>> GameMachine::get(const std::string& name) const {
  return files.get(name);
}

// A byte below 0x80 is a character; from 0x80 on, a key without one whose scan code is the
// low seven bits (0x48 Up, 0x50 Down). After the given keys, Enter and Down by turns: Down
// moves on where Enter alone is refused (the champion the other player took).
void GameMachine::pressWhenWaiting() {
  if (pc.readBiosWord(0x1A) != pc.readBiosWord(0x1C)) return;
  if (nextKey_ >= keys_.size() && !answerWaits_) return;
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
