// Hostile clients of the real server: each is closed, and a match beside them plays on.

#include <gtest/gtest.h>

#include <functional>

#include "online/key_stream.h"
#include "tests/server/begun_match.h"
#include "tests/server/http_request.h"
#include "tests/server/match_start.h"
#include "tests/server/server_process.h"
#include "tests/server/test_client.h"

namespace {

using namespace servertest;
using namespace online;

// One server takes all the cases in turn while the calm match stays open. After each hostile
// connection closes, the calm host's keys must still reach its guest and the counter of closed
// connections must stand exactly one higher, so a case that closes no connection, or two, also
// upsets the cases after it.
TEST(ServerHostile, EachHostileConnectionIsClosedAndTheMatchBesideItPlaysOn) {
  ServerProcess server;
  BegunMatch calm = beginMatch(server.port());
  const auto watch = [&server, &calm] {
    auto watcher = std::make_unique<TestClient>(server.port(), "/rooms/" + calm.codes.watchCode);
    watcher->send(joinOf(someStart()));
    // Reading the Welcome first makes sure the join was accepted, so what a case sends next is
    // judged as coming from a watcher.
    as<Welcome>(watcher->next());
    return watcher;
  };
  const auto creator = [&server] {
    auto host = std::make_unique<TestClient>(server.port(), "/rooms/new");
    host->send(Create{protocolVersion, someStart()});
    as<Created>(host->next());
    return host;
  };
  const struct {
    const char* what;
    std::function<std::unique_ptr<TestClient>()> act;  // the connection that should be closed
  } cases[] = {
      {"a malformed message",
       [&] {
         auto c = std::make_unique<TestClient>(server.port(), "/rooms/new");
         c->sendBytes({0xFF, 1, 2});
         return c;
       }},
      {"a first message over 64 KiB",
       [&] {
         auto c = std::make_unique<TestClient>(server.port(), "/rooms/new");
         c->sendBytes(std::vector<std::uint8_t>(70 * 1024, 1));
         return c;
       }},
      {"a later message over a few KiB",
       [&] {
         auto c = watch();
         c->sendBytes(std::vector<std::uint8_t>(5 * 1024, 5));
         return c;
       }},
      {"a text message",
       [&] {
         auto c = std::make_unique<TestClient>(server.port(), "/rooms/new");
         // The bytes are a valid Create. Only the false, which sends them as a text message, makes
         // them unacceptable.
         c->sendBytes(encode(Create{protocolVersion, someStart()}), false);
         return c;
       }},
      {"a watcher's keys",
       [&] {
         auto c = watch();
         c->send(Keys{1, 10, {{5, 'x', 1}}});
         return c;
       }},
      {"a second Create",
       [&] {
         auto c = creator();
         c->send(Create{protocolVersion, someStart()});
         return c;
       }},
      {"keys beyond the window of order",
       [&] {
         BegunMatch other = beginMatch(server.port());
         // The guest has sent nothing yet, so its next number would be 1, and this one is maxAhead
         // past it.
         other.guest->send(Keys{1 + KeyStream::maxAhead, 10, {}});
         EXPECT_EQ(as<Peer>(other.host->next()), (Peer{1, PeerState::lost, 120}));
         // The move is needed because a member of a local is not moved out by itself on return.
         // The other host goes away here with the rest of the match.
         return std::move(other.guest);
       }},
      {"a flood of 5000 messages",
       [&] {
         auto c = watch();
         // The server may close before all 5000 are written, and the first failed send ends the
         // loop.
         for (int i = 0; i < 5000 && c->sendBytes(encode(Pong{1})); ++i) {
         }
         return c;
       }},
  };
  std::uint32_t seq = 0;
  for (const auto& c : cases) {
    auto hostile = c.act();
    EXPECT_TRUE(hostile->closes()) << c.what;
    // Braces evaluate from left to right, so the product uses the raised seq: Keys{1, 10}, then
    // Keys{2, 20}.
    const Keys keys{++seq, seq * 10, {}};
    calm.host->send(keys);
    auto relayed = calm.guest->next();
    EXPECT_EQ(as<Relay>(relayed), (Relay{0, keys})) << c.what;
    const std::string metrics = httpRequest(server.port(), "GET", "/metrics").body;
    // The newline after the number keeps a count of 1 from matching 10 or 12.
    EXPECT_NE(metrics.find("scribblot_closed_for_limits_total " + std::to_string(seq) + "\n"),
              std::string::npos)
        << c.what << " is not counted";
  }
  const std::string metrics = httpRequest(server.port(), "GET", "/metrics").body;
  const std::string closed =
      "scribblot_closed_for_limits_total " + std::to_string(std::size(cases)) + "\n";
  EXPECT_NE(metrics.find(closed), std::string::npos) << metrics;
}

}  // namespace
