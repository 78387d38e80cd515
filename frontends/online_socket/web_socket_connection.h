#pragma once
// The native programs' connection to the online server: a WebSocket (Boost.Beast) on an I/O
// thread of its own, ws:// or wss:// (TLS, the server's certificate checked against the
// system's store and its name). The game's thread only queues and takes whole messages; the I/O
// thread answers the server's Ping at once, so the round trip it measures leaves out the game.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/online/connection.h"

namespace online_socket {

class WebSocketConnection : public online_play::Connection {
 public:
  // Opens the room of `code` ("new" for a room to create) on `server` ("http://HOST:PORT" or
  // "https://HOST"). wake, when given, is called on the I/O thread whenever a message has come
  // or the connection is lost, so that a front end's wait can end (it must not block).
  WebSocketConnection(std::string server, const std::string& code, std::function<void()> wake = {});
  // Sends what is queued (the game's Done) and closes, waiting a second at most.
  ~WebSocketConnection() override;
  WebSocketConnection(const WebSocketConnection&) = delete;
  WebSocketConnection& operator=(const WebSocketConnection&) = delete;

  void send(std::vector<std::uint8_t> message) override;
  std::optional<std::vector<std::uint8_t>> receive() override;
  // Lost only once every message that came before the loss has been taken (the server's reason
  // for closing comes as a message first).
  bool lost() const override;
  std::string lostReason() const override;
  void reconnect(const std::string& code) override;

  // Returns when a message is waiting, the connection is lost, or at the deadline.
  void waitForMessage(std::chrono::steady_clock::time_point deadline);
  // Returns when at most `most` of the messages sent wait to go (the rest written, or dropped
  // with a lost connection), or at the deadline: a game on virtual time keeps no further ahead
  // of what the connection may send.
  void waitUntilSent(std::size_t most, std::chrono::steady_clock::time_point deadline);

  class Io;

 private:
  std::shared_ptr<Io> io_;
};

}  // namespace online_socket
