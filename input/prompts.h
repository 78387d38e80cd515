#pragma once
// The prompt strip (rows 160 to 199), the quit box and the two-option choosers.

void clearPromptArea();
void quitConfirm();  // returns only if the player does not quit
int askYesNo();      // 0 YES, 1 NO
int askMaleFemale(); // 0 MALE, 1 FEMALE

// The sound keys: '+' unmutes, '-' mutes. Returns true when the key was one of them.
bool handleSoundKey(int key);
