#pragma once
// What the game's side asks of the page (page/page.js), which owns the browser's clock, the
// canvas, the sound and the storage.

#include <cstdint>

namespace web_frontend::page {

// The game's clock in milliseconds: the browser's, standing still while the tab is hidden and
// while the page waits for the player's first click or key.
double clockMs();
// Returns when the clock reaches ms, or earlier when a key arrives.
void sleepUntil(double ms);
// Shows width x 200 pixels, 4 bytes each (red, green, blue, opaque).
void drawFrame(const std::uint8_t* rgba, int width);
// Hands over count speaker changes, 3 numbers each: machine time, sounding, divisor.
void playSpeaker(const double* changes, int count);
// The game made its first sound: hold the clock until the player has started the page.
void holdForStart();
// Returns once the state folder has been read in from the browser's storage, which the page
// starts before the game.
void saveFolderRead();
// Returns once the page knows whether this tab keeps the state folder: false when another tab
// of the site has it (page/save_lock.js).
bool saveFolderHeld();
// False when the state folder cannot hold this file, having never held it in this browser.
bool mayBeSaved(const char* name);
// Writes the state folder's changes to the browser's storage; returns once they are kept,
// false when they may not be.
bool persist();
// Seconds since midnight, local time.
double secondsSinceMidnight();
// A problem message for the player: a file that could not be read or written.
void diagnostic(const char* line);
// Where the page put a replay that the player chose to watch, or null to play.
const char* replayToWatch();
// The program has ended with this status.
void programEnded(int status);

}  // namespace web_frontend::page
