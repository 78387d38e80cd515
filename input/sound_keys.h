#pragma once
// The + and - keys that switch the music on and off.

// The sound keys: '+' unmutes, '-' mutes. Returns true when the key was one of them.
bool handleSoundKey(int key);
