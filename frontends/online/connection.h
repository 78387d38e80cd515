#pragma once
// A game's connection to the online server, as the game's thread sees it: whole binary messages
// (online/messages.h) in and out, never blocking. Each front end has its own: a WebSocket on a
// thread of its own in the native programs, the browser's WebSocket in the page.
//
// Every connection answers the server's Ping (type 12) at once with a Pong (type 5) of the same
// nonce, on its own thread, and does not hand the Ping on: the round trip it measures chooses
// the input delay, and must not include the game's waits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace online_play {

class Connection {
 public:
  virtual ~Connection() = default;

  // Queues one message for the server.
  virtual void send(std::vector<std::uint8_t> message) = 0;
  // The next message that has come from the server, if one has.
  virtual std::optional<std::vector<std::uint8_t>> receive() = 0;
  // Whether the connection is lost (or could not be made): then lostReason() says why, in
  // words for the player, and nothing more is sent or received until reconnect().
  virtual bool lost() const = 0;
  virtual std::string lostReason() const = 0;
  // Opens the connection again, to the room of this code on the same server (a host's room has
  // a code only once it is open); lost() is false again until that fails, and what is sent
  // meanwhile waits for the connection.
  virtual void reconnect(const std::string& code) = 0;
};

}  // namespace online_play
