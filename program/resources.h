#pragma once
// Loading the fixed data files into their buffers (state/file_buffers.h) and the image store.

#include <cstdint>

// Bytes read, fileMissing when the file cannot be opened, or -1 on a read error. A failed open
// shows "could not open %s" and waits for a key.
inline constexpr int fileMissing = -2;
int loadFile(const char* name, std::uint8_t* buffer, int byteCount);
void loadResources();
void loadFont();
void loadContestantFigures();
// Before a new set-up dialogue: the six portraits back into the store, "setpats" into staging.
// Neither open is tested.
void reloadSetupPortraits();
