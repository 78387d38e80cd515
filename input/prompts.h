#pragma once
// The prompt strip (rows 160 to 199), the quit box and the two-option choosers.

void clearPromptArea();
void quitConfirm();                    // returns only if the player does not quit
inline constexpr int answeredYes = 0;  // what askYesNo returns
inline constexpr int answeredNo = 1;
int askYesNo();
int askMaleFemale();  // 0 MALE, 1 FEMALE

// The sound keys: '+' unmutes, '-' mutes. Returns true when the key was one of them.
bool handleSoundKey(int key);
