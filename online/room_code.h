#pragma once
// Room codes and links. A code is ten characters of an alphabet without look-alikes (no 0 or O,
// no 1, I or L): its first names the server process that holds the room, so that a proxy can
// send every connection of a room to it; the other nine are random (45 bits), which with the
// server's limits on joins keeps a code unguessable for the hours a room lives. A link is the
// page's address with "#CODE".

#include <optional>
#include <string>
#include <string_view>

namespace online {

inline constexpr std::string_view codeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t codeLength = 10;

// A new code for a room of the process named `shard` (a character of the alphabet).
std::string newRoomCode(char shard);
// Whether the text is a code (upper or lower case).
bool isRoomCode(std::string_view text);
// The process that holds the room of this code.
inline char shardOf(std::string_view code) {
  return code.empty() ? '\0' : code[0];
}

// Where a room is: its server's address ("http://HOST:PORT" or "https://HOST") and its code.
struct RoomAddress {
  std::string server;
  std::string code;
};
// The server of a page's address: "http(s)://HOST[:PORT][/PATH]" without its query, fragment,
// page file ("index.html") or last slash; nothing when it is no such address.
std::optional<std::string> serverOf(std::string_view address);
// A link ("https://example.org/scribblot/#CODE") or, with a server, a bare code; codes are taken
// in either case and given back in upper case. Nothing when the text is neither.
std::optional<RoomAddress> parseRoomLink(std::string_view text, std::string_view server = {});
// The link that opens the room in the page served at `server`.
std::string roomLink(const RoomAddress& room);
// The WebSocket address of a room ("ws://HOST:PORT/rooms/CODE"), or of a new one without a code.
std::string roomSocket(const std::string& server, const std::string& code = "new");

}  // namespace online
