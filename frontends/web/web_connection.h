#pragma once
// The page's connection to the online server: the browser's WebSocket, which the page owns
// (page/online.js). The page answers the server's Ping itself as it arrives, even while the game
// waits; every other message waits in the page's queue for receive(), and wakes the game.

#include <optional>
#include <string>
#include <vector>

#include "frontends/online/connection.h"
#include "frontends/web/page.h"

namespace web_frontend {

class WebConnection : public online_play::Connection {
 public:
  // Opens the WebSocket of the room of this code ("new" for a new room) on the server.
  WebConnection(std::string server, const std::string& code);
  // Closes the WebSocket: the server lets the other player know.
  ~WebConnection() override { page::socketClose(); }
  WebConnection(const WebConnection&) = delete;
  WebConnection& operator=(const WebConnection&) = delete;

  void send(std::vector<std::uint8_t> message) override;
  std::optional<std::vector<std::uint8_t>> receive() override;
  bool lost() const override { return !lostReason().empty(); }
  std::string lostReason() const override;
  void reconnect(const std::string& code) override;

 private:
  std::string server_;
};

}  // namespace web_frontend
