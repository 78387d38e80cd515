/*
 * Plays both sides of a match's opening in one thread: the codes from the host's Created lead the
 * guest in, then both connections are polled in turn until each has its Go.
 */
#include "tests/server/begun_match.h"

#include "tests/server/match_start.h"

namespace servertest {

BegunMatch beginMatch(std::uint16_t port, std::uint16_t hostPort) {
  using namespace online;
  BegunMatch m;
  m.host = std::make_unique<TestClient>(hostPort ? hostPort : port, "/rooms/new");
  m.host->send(Create{protocolVersion, someStart()});
  m.codes = as<Created>(m.host->next());
  m.guest = std::make_unique<TestClient>(port, "/rooms/" + m.codes.guestCode);
  m.guest->send(joinOf(someStart()));
  m.guestWelcome = as<Welcome>(m.guest->next());
  std::optional<Go> go[2];
  TestClient* players[2] = {m.host.get(), m.guest.get()};
  const auto until = std::chrono::steady_clock::now() + 5s;
  while ((!go[0] || !go[1]) && std::chrono::steady_clock::now() < until)
    for (int p = 0; p < 2; ++p) {
      // A player that has its Go is not read again here, so whatever follows stays for the test.
      if (go[p]) continue;
      // The wait is short because a ping to the other player must not stay unanswered meanwhile.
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

}  // namespace servertest
