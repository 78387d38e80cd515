#include "frontends/online_socket/socket_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace online_socket {

namespace {

bool hostCharacter(char c) {
  // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

bool pathCharacter(char c) {
  // What a room's path holds ("/rooms/CODE" under the server's own path); anything else could
  // change what the request asks for.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string SocketAddress::hostHeader() const {
  // Only an IPv6 address holds a colon here; its brackets, taken off by the parser, go back on so
  // that the port stays distinct.
  const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port == (secure ? 443 : 80)) return name;
  return name + ":" + std::to_string(port);
}

std::optional<SocketAddress> parseSocketAddress(std::string_view address, std::string& why) {
  SocketAddress out;
  if (address.substr(0, 5) == "ws://") {
    address.remove_prefix(5);
  } else if (address.substr(0, 6) == "wss://") {
    out.secure = true;
    address.remove_prefix(6);
  } else {
    // Speaks of http because the player gave a link in that form, not the ws address made from it.
    why = "the server's address must begin with http:// or https://";
    return std::nullopt;
  }
  const std::size_t slash = address.find('/');
  std::string_view authority = address.substr(0, slash);
  // Without a slash the whole rest is the authority and the path becomes "/".
  out.target = slash == std::string_view::npos ? "/" : std::string(address.substr(slash));
  // A "?", "#", "%", space or line break is refused here.
  if (!std::all_of(out.target.begin(), out.target.end(), pathCharacter)) {
    why = "the server's address has a path that cannot be a room's";
    return std::nullopt;
  }
  std::string_view port;
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) {
      why = "the server's address has an IPv6 address without its closing ]";
      return std::nullopt;
    }
    out.host = std::string(authority.substr(1, close - 1));
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') {
      why = "the server's address has something after its IPv6 address";
      return std::nullopt;
    }
    if (!rest.empty()) port = rest.substr(1);
    if (out.host.empty() || !std::all_of(out.host.begin(), out.host.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        })) {
      why = "the server's address has no IPv6 address between its [ ]";
      return std::nullopt;
    }
  } else {
    const std::size_t colon = authority.find(':');
    // Cut at the first colon, so an IPv6 address without brackets fails: "::1" leaves an empty
    // host.
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (out.host.empty() || !std::all_of(out.host.begin(), out.host.end(), hostCharacter)) {
      why = "the server's address has no host name";
      return std::nullopt;
    }
  }
  out.port = out.secure ? 443 : 80;
  // The authority cannot be empty here, since an empty host was refused above, so back() is valid.
  // A bare trailing colon, as in "host:", enters with no digits and is refused rather than given
  // the default.
  if (!port.empty() || authority.back() == ':') {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first non-digit, so the end is compared too: "80x" reads 80 but is
    // refused, as are 0 and 70000.
    if (error != std::errc{} || end != port.data() + port.size() || number == 0 || number > 65535) {
      why = "the server's address has a port that is not a number from 1 to 65535";
      return std::nullopt;
    }
    out.port = std::uint16_t(number);
  }
  return out;
}

}  // namespace online_socket
