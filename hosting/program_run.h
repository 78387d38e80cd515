#pragma once
// Running the game on a machine, the one way every front end does it: the machine is installed
// for the run and uninstalled however the run ends.

#include "platform/machine.h"

namespace platform {

// Runs entry (the game's main routine, or a part of it) on the machine and returns the status
// it ended with; an entry that returns ends with 0. Whatever else ends the run (a front end's
// own exception: the window closed, a script stopped) passes through, the machine uninstalled.
int runProgram(Machine& machine, void (*entry)());

}  // namespace platform
