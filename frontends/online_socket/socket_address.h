#pragma once
// The parts of a room's WebSocket address ("ws://HOST:PORT/rooms/CODE", "wss://HOST/...") that
// opening it needs. The address is made from a link the player gave, so it is read strictly:
// nothing but a host name or an IP address, a port number and a path.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace online_socket {

struct SocketAddress {
  bool secure = false;  // wss://: TLS, the server's certificate checked
  std::string host;     // a name, an IPv4 address, or an IPv6 one without its brackets
  std::uint16_t port = 0;
  std::string target;  // the path, from its "/"
  // The Host header's value: the host, and the port when it is not the scheme's own.
  std::string hostHeader() const;
};

// The address, or nothing with the reason in `why`.
std::optional<SocketAddress> parseSocketAddress(std::string_view address, std::string& why);

}  // namespace online_socket
