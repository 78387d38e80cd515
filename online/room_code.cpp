/*
 * Makes room codes and turns what a player types or pastes into a server address and an upper-case
 * code, then builds links and WebSocket addresses from these. Parsing strips the page address down
 * to a base without a last slash, and the two builders put that slash back before adding their own
 * part. Text that doesn't fit gives an empty optional, not an exception.
 */
#include "online/room_code.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <random>

namespace online {

std::string newRoomCode(char shard) {
  // The system's random source: a code is a secret that lets its holder into the room. The
  // kernel's (getentropy) where the library has it: libstdc++'s default is the processor's
  // RDSEED, which on some machines takes tens of microseconds a number, and the server makes
  // its rooms' codes on its one thread.
  static const std::unique_ptr<std::random_device> source = [] {
    try {
      // The constructor throws when the library doesn't know this token, and the default source
      // then takes over.
      return std::make_unique<std::random_device>("getentropy");
    } catch (const std::exception&) {
      return std::make_unique<std::random_device>();
    }
  }();
  // Both bounds are inclusive, hence the minus one: 31 characters give indexes 0 to 30.
  std::uniform_int_distribution<std::size_t> pick(0, codeAlphabet.size() - 1);
  // The shard goes in unchecked, so the code passes isRoomCode only when the caller gives a
  // character of the alphabet.
  std::string code(1, shard);
  while (code.size() < codeLength) code += codeAlphabet[pick(*source)];
  return code;
}

bool isRoomCode(std::string_view text) {
  return text.size() == codeLength && std::all_of(text.begin(), text.end(), [](char c) {
           // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte
           // can be.
           return codeAlphabet.find(char(std::toupper(static_cast<unsigned char>(c)))) !=
                  std::string_view::npos;
         });
}

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::string> serverOf(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (address.substr(0, scheme.size()) != scheme) continue;
    std::string_view rest = address.substr(scheme.size());
    if (rest.empty() || rest[0] == '/') return std::nullopt;
    // Only a last path part containing ".htm" is dropped: "example.org/scribblot/index.html"
    // becomes "example.org/scribblot", while "example.org/scribblot" stays whole.
    const std::size_t slash = rest.rfind('/');
    if (slash != std::string_view::npos &&
        rest.substr(slash).find(".htm") != std::string_view::npos)
      rest = rest.substr(0, slash);
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find_first_of(" \t\r\n\"'<>\\") != std::string_view::npos) return std::nullopt;
    return std::string(scheme) + std::string(rest);
  }
  return std::nullopt;
}

std::optional<RoomAddress> parseRoomLink(std::string_view text, std::string_view server) {
  const std::size_t hash = text.rfind('#');
  if (hash == std::string_view::npos) {
    // A bare code says nothing about where its room is, so it needs the caller's server.
    if (!isRoomCode(text) || server.empty()) return std::nullopt;
    const auto at = serverOf(server);
    if (!at) return std::nullopt;
    return RoomAddress{*at, upper(text)};
  }
  const std::string_view code = text.substr(hash + 1);
  const auto at = serverOf(text.substr(0, hash));
  if (!isRoomCode(code) || !at) return std::nullopt;
  return RoomAddress{*at, upper(code)};
}

std::string roomLink(const RoomAddress& room) {
  std::string base = room.server;
  if (base.empty() || base.back() != '/') base += '/';
  return base + "#" + room.code;
}

std::string roomSocket(const std::string& server, const std::string& code) {
  std::string base = server;
  if (base.rfind("https://", 0) == 0)
    base = "wss://" + base.substr(8);
  else if (base.rfind("http://", 0) == 0)
    base = "ws://" + base.substr(7);
  if (base.empty() || base.back() != '/') base += '/';
  return base + "rooms/" + code;
}

}  // namespace online
