#pragma once
// A machine on virtual time for in-process tests of the game code, installed for the test's
// lifetime, in graphics mode, with every record of the game at its start values.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "state/game_state.h"

struct TestMachine {
  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine pc{host, files};

  TestMachine() {
    platform::installMachine(&pc);
    pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
    resetGameState();
  }
  ~TestMachine() { platform::installMachine(nullptr); }
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  std::uint8_t* video() { return pc.videoMemory(); }

  // A character key, or a key without one (character 0) given by its scan code.
  void type(std::uint8_t character, std::uint8_t scanCode = 0) { pc.pressKey(character, scanCode); }
  void type(const char* text) {
    for (const char* p = text; *p; ++p) type(std::uint8_t(*p));
  }

  // Keys pressed later, one every other frame of virtual time from the second frame on, after
  // whatever the game discards at the start of a question.
  using Key = platform::PcKey;
  std::vector<Key> script;
  void typeLater(std::vector<Key> keys) {
    script = std::move(keys);
    const std::uint64_t first = host.frame() + 2;
    host.onFrame = [this, first] {
      const std::uint64_t frame = host.frame();
      if (frame < first || (frame - first) % 2 != 0) return;
      const std::uint64_t index = (frame - first) / 2;
      if (index >= script.size()) return;
      type(script[index].character, script[index].scanCode);
      host.noteInput();
    };
  }
  void typeLater(const char* text) {
    std::vector<Key> keys;
    for (const char* p = text; *p; ++p) keys.push_back({std::uint8_t(*p)});
    typeLater(keys);
  }
};

// The bytes of a block of a screen image, in packed order (even rows, then odd rows).
inline std::vector<std::uint8_t> blockOf(const std::uint8_t* image, int y, int xByte, int rows,
                                         int widthBytes) {
  std::vector<std::uint8_t> out;
  for (int bank = 0; bank < 2; ++bank)
    for (int i = 0; i < rows / 2; ++i)
      for (int j = 0; j < widthBytes; ++j)
        out.push_back(image[bank * 8192 + 40 * y + xByte + 80 * i + j]);
  return out;
}

// Offset of a byte of a screen image by pixel row and byte column.
inline int imageOffset(int row, int xByte) {
  return (row % 2) * 8192 + (row / 2) * 80 + xByte;
}
