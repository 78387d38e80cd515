#pragma once
// A native program's online match from its command line to its start: the WebSocket opened to
// the room, the room created or the place taken, and the wait in the lobby until the match
// begins (or is over before it does).

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/online/online_match.h"
#include "frontends/online_socket/online_request.h"
#include "frontends/online_socket/web_socket_connection.h"

namespace online_socket {

class OnlineSession {
 public:
  // ownStart: the start this game hosts, or (joining) its own files, whose data set the room's
  // must be. wake: as WebSocketConnection's.
  OnlineSession(const OnlineRequest& request, const online::MatchStart& ownStart,
                std::function<void()> wake = {});

  online_play::OnlineMatch& match() { return *match_; }
  WebSocketConnection& connection() { return connection_; }
  const OnlineRequest& request() const { return request_; }

  // Handles what has come; true while the match has neither begun nor ended. A host's room
  // lines (roomLines) are in roomLines() once it is open.
  bool inLobby();
  // What the lobby shows now, one line: the room's guest code, or the place being taken.
  std::string lobbyLine() const;
  const std::vector<std::string>& roomLines() const { return roomLines_; }
  // Writes the room's lines once they are known, and only once (a test reads them there).
  void tellRoom(std::ostream& out);

 private:
  OnlineRequest request_;
  WebSocketConnection connection_;
  std::optional<online_play::OnlineMatch> match_;
  std::vector<std::string> roomLines_;
  bool roomTold_ = false;
};

}  // namespace online_socket
