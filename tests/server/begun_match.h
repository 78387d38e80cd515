#pragma once
// A match begun on the real server by two test clients: the host creates the room, the guest
// joins it, both answer the server's pings until each has its Go.

#include <memory>

#include "tests/server/test_client.h"

namespace servertest {

struct BegunMatch {
  online::Created codes;
  online::Welcome guestWelcome;
  std::unique_ptr<TestClient> host, guest;
  online::Go hostGo, guestGo;
};

// Throws when the match does not begin within a few seconds. The host may connect through
// another port (a proxy's).
BegunMatch beginMatch(std::uint16_t port, std::uint16_t hostPort = 0);

}  // namespace servertest
