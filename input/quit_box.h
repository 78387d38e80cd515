#pragma once
// The quit box of Esc, and the clearing of the prompt area under it.

void clearPromptArea();
void quitConfirm();  // returns only if the player does not quit
