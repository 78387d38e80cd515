/*
 * Turns a ProgramExit thrown while entry runs into a return value, with a scope guard whose
 * destructor clears the installed machine as runProgram is left.
 */
#include "hosting/program_run.h"

namespace platform {

namespace {

struct Installed {
  explicit Installed(Machine& machine) { installMachine(&machine); }
  ~Installed() { installMachine(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

}  // namespace

int runProgram(Machine& machine, void (*entry)()) {
  const Installed installed(machine);
  try {
    entry();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return 0;
}

}  // namespace platform
