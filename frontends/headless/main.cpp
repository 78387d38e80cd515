// Minimal headless run: the full driver with scripts, screenshots and sound comes next.
#include <cstdio>
#include <filesystem>

#include "frame/main_routine.h"
#include "platform/machine.h"
#include "platform/virtual_host.h"

int main() {
  platform::VirtualHost host;
  platform::Machine machine(host, std::filesystem::current_path());
  platform::installMachine(&machine);
  std::uint64_t frames = 0;
  host.onFrame = [&] {
    if (++frames == 10) {
      machine.pressKey(13, 28);
      host.noteInput();
    }
  };
  try {
    gameMain();
  } catch (const platform::ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}
