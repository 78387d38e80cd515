#pragma once
// The network part: one listening socket on one io_context, serving HTTP (the page's files,
// /healthz, /metrics) and WebSockets on /rooms/... whose bytes go to the RoomTable and back.
// Everything a peer sends is judged by the table and the site; this only carries it.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/room_table.h"
#include "server/static_site.h"

namespace server {

struct WebServerOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8080;
  // Origins ("https://example.org") a browser's WebSocket may come from besides the server's own.
  std::vector<std::string> allowedOrigins;
  // Behind a proxy of ours: a client's address is the last one of X-Forwarded-For.
  bool trustForwarded = false;
  // Each HTTP request as a line on standard output: "GET /index.html 200".
  bool logRequests = false;
};

class WebServer {
 public:
  WebServer(boost::asio::io_context& context, WebServerOptions options, const StaticSite& site,
            RoomTable& table, Metrics& metrics);
  ~WebServer();
  // Listens: the address taken (its port chosen when 0 was asked), or throws.
  boost::asio::ip::tcp::endpoint listen();
  // Stops taking connections, tells every room's connection that the server is shutting down
  // and closes all of them; the context then runs out of work.
  void shutDown();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Whether a WebSocket handshake's Origin may open a room: none (a native game), the server's
// own (the Host header's), or one allowed.
bool originAllowed(std::string_view origin, std::string_view host,
                   const std::vector<std::string>& allowed);

}  // namespace server
