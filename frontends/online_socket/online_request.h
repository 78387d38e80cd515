#pragma once
// What a native program's command line asks of online play, and the lines that tell a host's
// room: both programs take the same options and say the same.
//   --host SERVER           open a room on SERVER ("http://HOST:PORT" or "https://HOST")
//   --join LINK_OR_CODE     take the guest's place (or come back with one's own code)
//   --watch LINK_OR_CODE    watch a match
//   --server SERVER         the server of a bare code

#include <optional>
#include <string>
#include <vector>

#include "online/messages.h"

namespace online_socket {

// The exit status of a program whose online match ended before its game did (the server ended
// it, the two games differed, the other player did not come back) or could not begin.
inline constexpr int matchOverStatus = 5;

struct OnlineRequest {
  enum class Role { host, join, watch };
  Role role = Role::host;
  std::string server;  // as a link names it: "http://HOST:PORT" or "https://HOST[/PATH]"
  std::string code;    // the place's (none for a host)
  bool operator==(const OnlineRequest&) const = default;
};

// The options as given (none: not given): empty, with the request (or none) in `into`, or what
// is wrong with them.
std::string readOnlineRequest(const std::optional<std::string>& host,
                              const std::optional<std::string>& join,
                              const std::optional<std::string>& watch,
                              const std::optional<std::string>& server,
                              std::optional<OnlineRequest>& into);

// What a host is told once its room is open: the guest's link and code, the audience's, and its
// own code to come back with.
std::vector<std::string> roomLines(const online::Created& codes, const std::string& server);

}  // namespace online_socket
