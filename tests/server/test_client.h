#pragma once
// A synchronous WebSocket client of the server for tests: connects to one room address, sends
// messages (or raw bytes) and reads the next one within a time, each step bounded.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "online/messages.h"

namespace servertest {

using namespace std::chrono_literals;

class TestClient {
 public:
  // Opens ws://127.0.0.1:PORT/PATH; with an origin, the handshake carries it. connected() says
  // whether the server took the handshake.
  TestClient(std::uint16_t port, const std::string& path,
             const std::optional<std::string>& origin = std::nullopt);
  bool connected() const { return connected_; }
  // The handshake's HTTP status when it was refused (0 when it was not answered).
  unsigned refusedStatus() const { return refusedStatus_; }

  void send(const online::Message& message) { sendBytes(online::encode(message)); }
  // False when the bytes could not go (the connection is closed).
  bool sendBytes(const std::vector<std::uint8_t>& bytes, bool binary = true);

  // The next message, or nothing when none comes within the time or the connection closes.
  std::optional<online::Message> receive(std::chrono::milliseconds within = 5s);
  // The next message that is not a Ping (each Ping is answered with its Pong).
  std::optional<online::Message> next(std::chrono::milliseconds within = 5s);
  // Reads until the connection closes (true) or the time runs out (false), answering pings.
  bool closes(std::chrono::milliseconds within = 5s);
  // The close code the server sent (0 before it closed).
  unsigned closeCode() const { return closeCode_; }

 private:
  // Runs the context until the operation finished or the time ran out.
  bool runFor(std::chrono::milliseconds within, const bool& finished);
  // Keeps one read going: what comes is kept in the inbox.
  void read();

  boost::asio::io_context context_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<online::Message> inbox_;
  bool reading_ = false;
  bool connected_ = false;
  bool closed_ = false;
  unsigned refusedStatus_ = 0;
  unsigned closeCode_ = 0;
};

// The message's alternative, or a failed expectation's text.
template <typename T>
T as(const std::optional<online::Message>& message) {
  if (!message) throw std::runtime_error("no message came");
  if (const T* m = std::get_if<T>(&*message)) return *m;
  throw std::runtime_error("another message came: type " + std::to_string(message->index() + 1));
}

}  // namespace servertest
