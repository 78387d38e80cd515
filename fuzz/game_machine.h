#pragma once
// The game on a machine on virtual time, for one fuzz run: its files in memory, the game's
// state fresh, and a key pressed whenever the game waits for one, so that a message never
// holds the run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"

namespace fuzz {

// Keys as GameMachine presses them: a byte below 0x80 is a character; from 0x80 on, a key
// without one whose scan code is the low seven bits.
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t esc = 27;
inline constexpr std::uint8_t down = 0x80 | 0x50;

class GameMachine {
 public:
  // keys: pressed one at a time whenever the keyboard buffer is empty, then the keys of
  // `afterwards` round and round for ever (none: nothing more).
  explicit GameMachine(std::vector<std::uint8_t> keys = {},
                       std::vector<std::uint8_t> afterwards = {enter, down});
  ~GameMachine();
  GameMachine(const GameMachine&) = delete;
  GameMachine& operator=(const GameMachine&) = delete;

  // Puts a file in place; a missing one is left out.
  void put(const std::string& name, const std::optional<std::vector<std::uint8_t>>& bytes);
  std::optional<std::vector<std::uint8_t>> get(const std::string& name) const;

  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine pc;
  // Called at every frame of virtual time, before a key is pressed.
  std::function<void()> everyFrame;

 private:
  void pressWhenWaiting();

  std::vector<std::uint8_t> keys_;
  std::vector<std::uint8_t> afterwards_;
  std::size_t nextKey_ = 0;
};

// Stops the run with a message when a property of the game does not hold, as a crash would.
[[noreturn]] void fail(const char* what);
inline void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

}  // namespace fuzz
