/*
 * Passes messages between the game and the page's one WebSocket, keeping only the server string,
 * from which each reconnect builds its URL.
 */
#include "frontends/web/web_connection.h"

#include <utility>

#include "frontends/web/page.h"
#include "online/room_code.h"

namespace web_frontend {

WebConnection::WebConnection(std::string server, const std::string& code)
    : server_(std::move(server)) {
  reconnect(code);
}

void WebConnection::send(std::vector<std::uint8_t> message) {
  page::socketSend(message.data(), int(message.size()));
}

std::optional<std::vector<std::uint8_t>> WebConnection::receive() {
  const int size = page::socketNextSize();
  if (size < 0) return std::nullopt;
  // socketTake is given no length, so the buffer must already have the size just asked for.
  std::vector<std::uint8_t> message(static_cast<std::size_t>(size));
  page::socketTake(message.data());
  return message;
}

std::string WebConnection::lostReason() const {
  return page::socketLost();
}

void WebConnection::reconnect(const std::string& code) {
  // The temporary URL string lives until socketOpen returns.
  page::socketOpen(online::roomSocket(server_, code).c_str());
}

}  // namespace web_frontend
