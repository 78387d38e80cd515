/*
 * Turns asynchronous WebSocket operations into calls that block for a limited time, by running a
 * private context on the caller's thread. Once started, a read is kept pending that decodes each
 * message into the inbox, and receive(), next() and closes() run the context until the inbox or
 * closed_ changes. Nothing arrives between calls, but a send runs the same context, so messages
 * may be stored during it.
 */
#include "tests/server/test_client.h"

#include <boost/beast/http.hpp>

namespace servertest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

TestClient::TestClient(std::uint16_t port, const std::string& path,
                       const std::optional<std::string>& origin)
    : ws_(context_) {
  beast::error_code fault;
  beast::get_lowest_layer(ws_).socket().connect({asio::ip::make_address("127.0.0.1"), port}, fault);
  if (fault) return;
  // Small messages then leave at once and are not held back to be joined with later ones.
  beast::get_lowest_layer(ws_).socket().set_option(asio::ip::tcp::no_delay(true), fault);
  if (origin)
    ws_.set_option(websocket::stream_base::decorator(
        [o = *origin](websocket::request_type& request) { request.set("Origin", o); }));
  websocket::response_type response;
  bool finished = false;
  ws_.async_handshake(response, "127.0.0.1:" + std::to_string(port), path,
                      [&](beast::error_code e) {
                        fault = e;
                        finished = true;
                      });
  if (!runFor(5s, finished) || fault) {
    refusedStatus_ = response.result_int();
    beast::get_lowest_layer(ws_).socket().close(fault);
    return;
  }
  ws_.binary(true);
  connected_ = true;
}

bool TestClient::runFor(std::chrono::milliseconds within, const bool& finished) {
  const auto until = std::chrono::steady_clock::now() + within;
  // A context that ran out of work stays stopped, and running it again would return at once
  // without this.
  context_.restart();
  while (!finished && std::chrono::steady_clock::now() < until) context_.run_one_until(until);
  return finished;
}

bool TestClient::sendBytes(const std::vector<std::uint8_t>& bytes, bool binary) {
  if (!connected_ || closed_) return false;
  ws_.binary(binary);
  beast::error_code fault;
  bool finished = false;
  ws_.async_write(asio::buffer(bytes), [&](beast::error_code e, std::size_t) {
    fault = e;
    finished = true;
  });
  const bool sent = runFor(5s, finished) && !fault;
  // Back to binary, so a single text message does not change the mode of the stream.
  ws_.binary(true);
  return sent;
}

void TestClient::read() {
  // The stream allows only one read at a time, so a call while one is pending does nothing.
  if (reading_ || closed_ || !connected_) return;
  reading_ = true;
  ws_.async_read(buffer_, [this](beast::error_code fault, std::size_t size) {
    reading_ = false;
    if (fault) {
      // Any read error counts as closed, not just a close frame. Without such a frame the code
      // stays 0.
      closed_ = true;
      closeCode_ = ws_.reason().code;
      return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer_.data().data());
    online::Decoded decoded = online::decode(bytes, size);
    buffer_.consume(size);
    // Thrown inside the handler, this comes out of the call that runs the context and so fails the
    // test.
    if (!decoded.error.empty()) throw std::runtime_error("the server sent " + decoded.error);
    inbox_.push_back(std::move(decoded.message));
    read();
  });
}

std::optional<online::Message> TestClient::receive(std::chrono::milliseconds within) {
  read();
  bool arrived = !inbox_.empty() || closed_;
  const auto until = std::chrono::steady_clock::now() + within;
  context_.restart();
  while (!arrived && std::chrono::steady_clock::now() < until) {
    context_.run_one_until(until);
    arrived = !inbox_.empty() || closed_;
  }
  // The inbox is looked at before the closing, so messages that came before the end are still
  // handed out.
  if (inbox_.empty()) return std::nullopt;
  online::Message message = std::move(inbox_.front());
  inbox_.pop_front();
  return message;
}

std::optional<online::Message> TestClient::next(std::chrono::milliseconds within) {
  // The deadline is set once, so pings do not extend it: with 5 s given and a ping after 2 s, 3 s
  // are left.
  const auto until = std::chrono::steady_clock::now() + within;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left <= 0ms) return std::nullopt;
    auto message = receive(left);
    if (!message) return message;
    if (const auto* ping = std::get_if<online::Ping>(&*message)) {
      send(online::Pong{ping->nonce});
      continue;
    }
    return message;
  }
}

bool TestClient::closes(std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (!closed_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left <= 0ms) return false;
    // next() returns nothing both on a timeout and on a close, and closed_ tells the two apart.
    // Messages that come meanwhile are dropped.
    if (!next(left) && !closed_) return false;
  }
  return true;
}

}  // namespace servertest
