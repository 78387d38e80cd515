/*
 * Turns the four command-line options into one OnlineRequest, and a new room's codes into the
 * lines its host is shown. Servers, links and codes go through the room-link parser, and the
 * socket address made from them is parsed as well, so a malformed one is refused here, before a
 * connection is tried. Errors come back as text, with an empty string for success.
 */
#include "frontends/online_socket/online_request.h"

#include "frontends/online_socket/socket_address.h"
#include "frontends/packs/printable_text.h"
#include "online/room_code.h"

namespace online_socket {

namespace {

// The server as a link names it, or nothing when its WebSocket could not be opened.
std::optional<std::string> serverOf(const std::string& text, std::string& why) {
  // The link parser wants a code beside the server, so a made-up one of the right length goes with
  // it; only the server part of the result is used.
  const auto room = online::parseRoomLink(std::string(online::codeLength, '2'), text);
  if (!room) {
    why = "\"" + text + "\" is not a server's address (http://HOST:PORT or https://HOST)";
    return std::nullopt;
  }
  // The parsed address is dropped: this call is for its check and for the reason it leaves in
  // `why`.
  if (!parseSocketAddress(online::roomSocket(room->server), why)) return std::nullopt;
  return room->server;
}

}  // namespace

std::string readOnlineRequest(const std::optional<std::string>& host,
                              const std::optional<std::string>& join,
                              const std::optional<std::string>& watch,
                              const std::optional<std::string>& server,
                              std::optional<OnlineRequest>& into) {
  // Cleared first, so that every error return leaves no request behind.
  into.reset();
  // Counts the options given, not their contents: an empty --join still counts as one.
  if (int(bool(host)) + int(bool(join)) + int(bool(watch)) > 1)
    return "--host, --join and --watch go one at a time";
  std::string why;
  if (host) {
    if (server) return "--host names its server itself: it takes no --server";
    const auto at = serverOf(*host, why);
    if (!at) return "--host: " + why;
    into = OnlineRequest{OnlineRequest::Role::host, *at, {}};
    return {};
  }
  const std::optional<std::string>& link = join ? join : watch;
  const char* option = join ? "--join" : "--watch";
  // With none of the three, the result is empty and so is `into`: no online play was asked for,
  // which is no error.
  if (!link) return server ? "--server is for the code of --join or --watch" : "";
  const auto room = online::parseRoomLink(*link, server ? *server : std::string());
  if (!room) {
    // A well-formed code alone lacks just its server, so it gets a message of its own.
    if (online::isRoomCode(*link) && !server)
      return std::string(option) + " " + *link + ": a bare code needs --server SERVER";
    return std::string(option) + ": \"" + *link + "\" is neither a room's link nor its code";
  }
  if (!parseSocketAddress(online::roomSocket(room->server, room->code), why))
    return std::string(option) + ": " + why;
  into = OnlineRequest{join ? OnlineRequest::Role::join : OnlineRequest::Role::watch, room->server,
                       room->code};
  return {};
}

std::vector<std::string> roomLines(const online::Created& fromServer, const std::string& server) {
  // The codes come from the server: nothing in them reaches a terminal as a control.
  const online::Created codes{packs::printableText(fromServer.hostCode),
                              packs::printableText(fromServer.guestCode),
                              packs::printableText(fromServer.watchCode)};
  return {
      "invite: " + online::roomLink({server, codes.guestCode}) + " (guest code " + codes.guestCode +
          ")",
      "watch: " + online::roomLink({server, codes.watchCode}) + " (watch code " + codes.watchCode +
          ")",
      "your own code, to come back with: " + codes.hostCode,
  };
}

}  // namespace online_socket
