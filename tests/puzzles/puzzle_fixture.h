#pragma once
// A fresh machine on virtual time in a folder of its own, the game's state reset, the timer
// services running, and keys pressed at chosen frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/screen.h"
#include "gfx/text.h"
#include "hosting/folder_storage.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/picture_playback.h"
#include "puzzles/puzzle_files.h"
#include "services/random.h"
#include "state/game_state.h"
#include "state/match_state.h"
#include "timing/music.h"
#include "timing/timer.h"

using Bytes = std::vector<std::uint8_t>;

using Key = platform::PcKey;
inline constexpr Key enterKey = platform::keys::enter;
inline constexpr Key tabKey = platform::keys::tab;
inline constexpr Key backspaceKey = platform::keys::backspace;
inline constexpr Key escKey = platform::keys::esc;

class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest() : folder(makeFolder()), storage(folder), pc(host, storage, 1000) {
    platform::installMachine(&pc);
    resetGameState();
    host.onFrame = [this] { pressDueKeys(); };
    startTimerServices();
  }
  ~PuzzleTest() override {
    platform::installMachine(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Keys typed from frame `at` on, one a frame.
  void typeAt(std::uint64_t at, const std::string& text) {
    for (char c : text) script[at++].push_back({std::uint8_t(c), 0});
  }
  void pressAt(std::uint64_t at, Key key) { script[at].push_back(key); }
  // Presses a key whenever the buffer is empty, for messages that wait for one.
  bool answerEveryWait = false;
  std::uint64_t frameLimit = 100'000;

  void writeFile(const std::string& name, const Bytes& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  Bytes readFile(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

  std::uint64_t frame() const { return host.frame(); }
  // The problem messages given since the diagnostics were last cleared, a line each.
  std::string takeDiagnostics() {
    std::string lines;
    for (const std::string& line : host.diagnostics) lines += line + "\n";
    host.diagnostics.clear();
    return lines;
  }

  std::filesystem::path folder;
  platform::FolderStorage storage;
  platform::VirtualHost host;
  platform::Machine pc;
  std::map<std::uint64_t, std::vector<Key>> script;

 private:
  static std::filesystem::path makeFolder() {
    static int serial = 0;
    const auto path =
        std::filesystem::temp_directory_path() /
        ("scribblot-puzzles-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(path);
    return path;
  }
  void pressDueKeys() {
    // A game waiting for a key that never comes would otherwise run on for ever.
    if (host.frame() > frameLimit) throw std::runtime_error("the game still waits");
    bool pressed = false;
    for (auto it = script.begin(); it != script.end() && it->first <= host.frame();) {
      for (const Key& key : it->second) pressed |= pc.pressKey(key.character, key.scanCode);
      it = script.erase(it);
    }
    if (answerEveryWait && pc.readBiosWord(0x1A) == pc.readBiosWord(0x1C))
      pressed |= pc.pressKey(' ', 0x39);
    if (pressed) host.noteInput();
  }
};
