#pragma once
// What the game does with the puzzle files of a machine: a regular and a speed load twice over,
// the answers prepared and tried, and every loaded picture played for at most a turn's minute.
// The harnesses of whole puzzle files and of whole packs share it.

#include "game_machine.h"

namespace fuzz {

// With the machine's puzzle and mark files in place; checks that a mark file the game wrote
// holds every mark and its reset image.
void playLoadedPuzzles(GameMachine& machine);

}  // namespace fuzz
