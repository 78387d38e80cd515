#include "frame/main_routine.h"

#include <cstring>

#include "platform/machine.h"

// Start-up stand-in until the game proper lands: graphics mode, a filled screen, a one-tick
// 523 Hz tone, then Enter ends the program.
void gameMain() {
  platform::Machine& pc = platform::machine();
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  pc.outPort(0x3D9, 0x30);
  std::memset(pc.videoMemory(), 0x55, platform::videoMemoryBytes);
  pc.outPort(0x43, 0xB6);
  pc.outPort(0x42, 2280 & 0xFF);
  pc.outPort(0x42, 2280 >> 8);
  pc.outPort(0x61, pc.inPort(0x61) | 3);
  const std::uint32_t start = pc.biosReadTickCount();
  while (pc.biosReadTickCount() == start) pc.idle();
  pc.outPort(0x61, pc.inPort(0x61) & ~3);
  while (pc.biosReadKey() != 0x1C0D) {
  }
  pc.biosSetVideoMode(platform::VideoMode::text80x25);
  pc.dosExit(0);
}
