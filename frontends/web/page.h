#pragma once
// What the game's side asks of the page (page/page.js), which owns the browser's clock, the
// canvas, the sound and the storage.

#include <cstdint>
#include <string>

namespace web_frontend::page {

// The game's clock in milliseconds: the browser's, standing still while the tab is hidden and
// while the page waits for the player's first click or key.
double clockMs();
// Returns when the clock reaches ms, or earlier when a key arrives or news of the online
// server (a message, the connection's loss): true for news.
bool sleepUntil(double ms);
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
// The hashes of the run's seconds (formats::Replay::seconds), at its end.
void runSeconds(const std::uint16_t* seconds, int count);

// ---- Online play (page/online.js).
// The page's address (a link to a room is the address with "#CODE").
std::string address();
// What this tab asked for before it was loaded again: "new" to open a room, the host's own
// code of the room it opened, to come back to it, or empty.
std::string onlineRequest();
// The room's WebSocket, which the page owns; every call but open goes to the one opened last.
void socketOpen(const char* url);
void socketSend(const std::uint8_t* bytes, int size);
// The next message received: its size, or -1 when there is none; then socketTake copies it.
int socketNextSize();
void socketTake(std::uint8_t* to);
// Why the connection is lost (or could not be made): empty while it is not.
std::string socketLost();
// Closes it, once what was sent has gone.
void socketClose();
// Before the match: what the lobby says ("" takes it away), and for the host the room's links
// and code; the host's own code is kept for a reload of the tab to come back with.
void showLobby(const char* status);
void showInvitation(const char* guestLink, const char* guestCode, const char* watchLink,
                    const char* hostCode);
// The line under the picture: the other player's wait or lost connection, the end's reason.
void showLine(const char* line);

}  // namespace web_frontend::page
