#pragma once
// Messages of our own for the player at start-up, in the console's font at the bottom of the
// title as "could not open" is shown there: a damaged champion list set aside, and what the
// front end left (a pack that is not played, another game on the same folder). Shown only when
// there is something to say, so a normal start looks as it always did.

#include <string>
#include <vector>

// Shows the lines (as many and as long as a start notice's, see platform/machine.h; more are
// cut) on the bottom rows and waits for a key.
void showConsoleNotice(const std::vector<std::string>& lines);
// Every message the front end left for the player, one after another.
void showStartNotices();
