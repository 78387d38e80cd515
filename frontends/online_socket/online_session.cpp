/*
 * Ties one request to its connection and its match, and carries them through the lobby. The caller
 * repeats inLobby(), which polls the match and picks up the room's codes; lobbyLine() and
 * tellRoom() only show what that last poll left.
 */
#include "frontends/online_socket/online_session.h"

#include "frontends/packs/printable_text.h"
#include "online/room_code.h"

namespace online_socket {

namespace {

// A host has no code yet, so its socket is opened under "new" in the place of one.
std::string codeToOpen(const OnlineRequest& request) {
  return request.role == OnlineRequest::Role::host ? "new" : request.code;
}

}  // namespace

// The match keeps a pointer to connection_, which is therefore declared before match_: built
// first, destroyed last. The connection starts its I/O thread at once, so `wake` may be called
// from that thread before match_ is set.
OnlineSession::OnlineSession(const OnlineRequest& request, const online::MatchStart& ownStart,
                             std::function<void()> wake)
    : request_(request), connection_(request.server, codeToOpen(request), std::move(wake)) {
  if (request.role == OnlineRequest::Role::host)
    match_.emplace(online_play::OnlineMatch::create(connection_, ownStart));
  else
    match_.emplace(online_play::OnlineMatch::join(connection_, request.code, ownStart));
}

bool OnlineSession::inLobby() {
  match_->poll();
  using Phase = online_play::OnlineMatch::Phase;
  // The guest's code is empty until the room is open, and the lines are made once from the codes
  // that came.
  if (roomLines_.empty() && !match_->codes().guestCode.empty())
    roomLines_ = online_socket::roomLines(match_->codes(), request_.server);
  // False means begun or over alike; the caller tells them apart by the match's phase.
  return match_->phase() == Phase::opening || match_->phase() == Phase::waiting;
}

std::string OnlineSession::lobbyLine() const {
  using Phase = online_play::OnlineMatch::Phase;
  if (request_.role == OnlineRequest::Role::host) {
    if (match_->phase() == Phase::opening) return "opening a room on " + request_.server + "...";
    const std::string code = packs::printableText(match_->codes().guestCode);
    return "waiting for the guest: code " + code + ", link " +
           online::roomLink({request_.server, code});
  }
  const char* what = request_.role == OnlineRequest::Role::watch ? "watching " : "joining ";
  if (match_->phase() == Phase::waiting)
    return std::string(what) + request_.code + ": waiting for the match to begin";
  return std::string(what) + online::roomLink({request_.server, request_.code}) + "...";
}

void OnlineSession::tellRoom(std::ostream& out) {
  if (roomTold_ || roomLines_.empty()) return;
  for (const std::string& line : roomLines_) out << line << "\n";
  // Flushed at once, so that a reader on a pipe need not wait for the buffer to fill.
  out << std::flush;
  roomTold_ = true;
}

}  // namespace online_socket
