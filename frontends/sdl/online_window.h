#pragma once
// An online match in the window: the lobby (what it waits for in the window's title; a host's
// link and codes on standard output too), then the game kept in step with the other machine,
// the player's keys sent, what the player should be told in the title, and the end.

#include <cstdint>

#include "frontends/online_socket/online_request.h"
#include "frontends/sdl/sdl_host.h"
#include "frontends/shared/game_files.h"
#include "frontends/shared/game_folders.h"

namespace sdl_frontend {

// Returns the program's status: 0 when the game ended (or the window was closed),
// online_socket::matchOverStatus when the match ended first or could not begin.
int playOnline(SdlHost& host, frontend::GameFiles& files, const frontend::GameFolders& folders,
               const online_socket::OnlineRequest& request, std::uint32_t startTicks);

}  // namespace sdl_frontend
