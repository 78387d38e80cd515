// The real server over sockets: a room's life between clients on 127.0.0.1.

#include <gtest/gtest.h>

#include "online/room_code.h"
#include "tests/server/match_start.h"
#include "tests/server/server_process.h"
#include "tests/server/test_client.h"

namespace {

using namespace servertest;
using namespace online;

struct Match {
  Created codes;
  std::unique_ptr<TestClient> host, guest;
  Go hostGo, guestGo;
};

// A host creates a room and a guest joins it, up to Go on both.
Match begin(const ServerProcess& server) {
  Match m;
  m.host = std::make_unique<TestClient>(server.port(), "/rooms/new");
  m.host->send(Create{protocolVersion, someStart()});
  m.codes = as<Created>(m.host->next());
  m.guest = std::make_unique<TestClient>(server.port(), "/rooms/" + m.codes.guestCode);
  m.guest->send(joinOf(someStart()));
  const auto welcome = as<Welcome>(m.guest->next());
  EXPECT_EQ(welcome.role, Role::guest);
  EXPECT_EQ(welcome.start, someStart());
  EXPECT_FALSE(welcome.begun);
  // Both answer the server's pings as they come, until each has its Go.
  std::optional<Go> go[2];
  TestClient* players[2] = {m.host.get(), m.guest.get()};
  const auto until = std::chrono::steady_clock::now() + 5s;
  while ((!go[0] || !go[1]) && std::chrono::steady_clock::now() < until)
    for (int p = 0; p < 2; ++p) {
      if (go[p]) continue;
      const auto message = players[p]->receive(5ms);
      if (!message) continue;
      if (const auto* ping = std::get_if<Ping>(&*message))
        players[p]->send(Pong{ping->nonce});
      else
        go[p] = as<Go>(message);
    }
  if (!go[0] || !go[1]) throw std::runtime_error("no Go for both players");
  m.hostGo = *go[0];
  m.guestGo = *go[1];
  return m;
}

TEST(ServerRooms, AHostAndAGuestBeginAndTheirKeysAreRelayed) {
  ServerProcess server;
  Match m = begin(server);
  EXPECT_EQ(m.codes.hostCode[0], '2');
  EXPECT_TRUE(isRoomCode(m.codes.guestCode) && isRoomCode(m.codes.watchCode));
  EXPECT_EQ(m.hostGo.inputDelay, m.guestGo.inputDelay);
  // On one machine's loopback the round trips are short (a loaded machine may add a few ms):
  // about the least delay, no lead.
  EXPECT_LE(m.hostGo.inputDelay, 7);
  EXPECT_EQ(m.hostGo.lead, 0);

  const Keys hostKeys{1, 10, {{8, 'a', 0x1E}}};
  m.host->send(hostKeys);
  EXPECT_EQ(as<Relay>(m.guest->next()), (Relay{0, hostKeys}));
  const Keys guestKeys{1, 12, {{9, 'b', 0x30}, {12, 'c', 0x2E}}};
  m.guest->send(guestKeys);
  EXPECT_EQ(as<Relay>(m.host->next()), (Relay{1, guestKeys}));
}

}  // namespace
