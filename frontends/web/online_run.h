#pragma once
// An online match in the page: a room opened (the host) or a place taken in one (a guest, a
// watcher, a player coming back) from the page's address, the lobby until the match begins,
// then the game in lockstep with the other player's, kept as a replay as every game of the
// page is.

#include <cstdint>
#include <optional>

#include "frontends/web/browser_storage.h"
#include "frontends/web/web_host.h"
#include "online/room_code.h"

namespace web_frontend {

// A run that the match ended from outside (the other player gone, a refusal, the server's end,
// the two machines apart): the line under the picture says why.
inline constexpr int matchOverStatus = 5;

// The room the page was opened for (its code empty: a new room, which this page hosts), or
// nothing: the page plays on its own.
std::optional<online::RoomAddress> requestedRoom();

// Plays the match; returns the program's status. startTicks: the BIOS time of a new room.
int playOnline(const online::RoomAddress& room, BrowserStorage& storage, WebHost& host,
               std::uint32_t startTicks);

}  // namespace web_frontend
