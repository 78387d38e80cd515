/*
 * Ties one run's machine, files and scripted keys together. The host's frame callback drives the
 * input: it runs everyFrame first, then presses at most one key.
 */
#include "game_machine.h"

#include <cstdio>
#include <cstdlib>

#include "state/game_state.h"

namespace fuzz {

GameMachine::GameMachine(std::vector<std::uint8_t> keys, std::vector<std::uint8_t> afterwards)
    : pc(host, files), keys_(std::move(keys)), afterwards_(std::move(afterwards)) {
  resetGameState();
  platform::installMachine(&pc);
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  host.onFrame = [this] {
    if (everyFrame) everyFrame();
    pressWhenWaiting();
  };
}

GameMachine::~GameMachine() {
  // The installed pointer is to the member pc, which is about to be destroyed.
  platform::installMachine(nullptr);
}

void GameMachine::put(const std::string& name,
                      const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (bytes) files.put(name, *bytes);
}

std::optional<std::vector<std::uint8_t>> GameMachine::get(const std::string& name) const {
  return files.get(name);
}

void GameMachine::pressWhenWaiting() {
  // The BIOS keyboard buffer's head and tail: they differ while a key is still unread.
  if (pc.readBiosWord(0x1A) != pc.readBiosWord(0x1C)) return;
  if (nextKey_ >= keys_.size() && afterwards_.empty()) return;
  // With 2 keys and 3 afterwards, nextKey_ 5 gives afterwards_[0] again.
  const std::uint8_t key = nextKey_ < keys_.size()
                               ? keys_[nextKey_]
                               : afterwards_[(nextKey_ - keys_.size()) % afterwards_.size()];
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
