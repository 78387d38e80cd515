// The real server over sockets: a room's life between clients on 127.0.0.1.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "online/room_code.h"
#include "tests/server/begun_match.h"
#include "tests/server/http_request.h"
#include "tests/server/match_start.h"
#include "tests/server/server_process.h"
#include "tests/server/test_client.h"
#include "tests/support/listening_program.h"
#include "tests/support/temp_path.h"

namespace {

using namespace servertest;
using namespace online;

namespace fs = std::filesystem;

// A host creates a room and a guest joins it, up to Go on both.
BegunMatch begin(const ServerProcess& server) {
  BegunMatch m = beginMatch(server.port());
  EXPECT_EQ(m.guestWelcome.role, Role::guest);
  EXPECT_EQ(m.guestWelcome.start, someStart());
  EXPECT_FALSE(m.guestWelcome.begun);
  return m;
}

TEST(ServerRooms, AHostAndAGuestBeginAndTheirKeysAreRelayed) {
  ServerProcess server;
  BegunMatch m = begin(server);
  // The first character follows the shard: '2' without the option, and 'Q' with "--shard q" in the
  // last test.
  EXPECT_EQ(m.codes.hostCode[0], '2');
  EXPECT_TRUE(isRoomCode(m.codes.guestCode) && isRoomCode(m.codes.watchCode));
  EXPECT_EQ(m.hostGo.inputDelay, m.guestGo.inputDelay);
  // On one machine's loopback the round trips are short (a loaded machine may add a few ms):
  // about the least delay, no lead.
  EXPECT_LE(m.hostGo.inputDelay, 7);
  EXPECT_EQ(m.hostGo.lead, 0);

  const Keys hostKeys{1, 10, {{8, 'a', 0x1E}}};
  m.host->send(hostKeys);
  // The relay names the sender by player number: 0 is the host, 1 the guest.
  EXPECT_EQ(as<Relay>(m.guest->next()), (Relay{0, hostKeys}));
  const Keys guestKeys{1, 12, {{9, 'b', 0x30}, {12, 'c', 0x2E}}};
  m.guest->send(guestKeys);
  EXPECT_EQ(as<Relay>(m.host->next()), (Relay{1, guestKeys}));
}

TEST(ServerRooms, KeysThatArriveOutOfOrderAreRelayedInOrder) {
  ServerProcess server;
  // The host's messages go through an unsteady network: each held 5 to 35 ms, so that those
  // sent a few ms apart overtake one another.
  ListeningProgram network({SCRIBBLOT_FAULT_PROXY, "--upstream",
                            "127.0.0.1:" + std::to_string(server.port()), "--delay", "20",
                            "--jitter", "15", "--seed", "7", "--lifetime", "20"});
  BegunMatch m = beginMatch(server.port(), network.port());
  const std::uint32_t count = 40;
  for (std::uint32_t seq = 1; seq <= count; ++seq) {
    // The frame is always three times the number, so seq 1 carries frame 3 and seq 40 frame 120.
    // The guest can then tell that each number still has its own keys.
    m.host->send(Keys{seq, seq * 3, {{seq * 3, std::uint8_t('a' + seq % 26), 0x1E}}});
    std::this_thread::sleep_for(1ms);
  }
  for (std::uint32_t seq = 1; seq <= count; ++seq) {
    const auto relay = as<Relay>(m.guest->next());
    // Comparing with the loop's counter also catches a message lost or relayed twice, not just a
    // wrong order.
    EXPECT_EQ(relay.keys.seq, seq);
    EXPECT_EQ(relay.keys.keys.at(0).frame, seq * 3);
  }
}

// Each client's messages are read in the order the server must send them, so moving an expectation
// for one client changes what is tested. The steps build on each other: the keys sent before the
// watcher joins and while the host is away are the ones the later histories must hold.
TEST(ServerRooms, AWatcherJoinsLateAndAPlayerComesBack) {
  ServerProcess server;
  BegunMatch m = begin(server);
  const Keys first{1, 10, {{8, 'a', 0x1E}}};
  m.host->send(first);
  EXPECT_EQ(as<Relay>(m.guest->next()).keys, first);

  TestClient watcher(server.port(), "/rooms/" + m.codes.watchCode);
  watcher.send(joinOf(someStart()));
  const auto welcome = as<Welcome>(watcher.next());
  EXPECT_EQ(welcome.role, Role::watcher);
  EXPECT_TRUE(welcome.begun);
  EXPECT_EQ(as<History>(watcher.next()), (History{0, first}));
  // There is one History for each player, also for the guest, who has sent nothing yet and gets an
  // empty one numbered 0.
  EXPECT_EQ(as<History>(watcher.next()), (History{1, Keys{0, 0, {}}}));

  // The host's connection breaks; the guest and the watcher hear of it.
  m.host.reset();
  // Destroying the client drops its socket without a closing handshake, and the server must report
  // that as a lost player, not end the match.
  EXPECT_EQ(as<Peer>(m.guest->next()), (Peer{0, PeerState::lost, 120}));
  EXPECT_EQ(as<Peer>(watcher.next()), (Peer{0, PeerState::lost, 120}));
  // The guest's keys go on to the watcher meanwhile.
  const Keys guestKeys{1, 12, {{11, 'q', 0x10}}};
  m.guest->send(guestKeys);
  EXPECT_EQ(as<Relay>(watcher.next()), (Relay{1, guestKeys}));

  // The host's code gives back the same seat: the role, the input delay agreed at Go and the place
  // in the numbering.
  TestClient back(server.port(), "/rooms/" + m.codes.hostCode);
  back.send(joinOf(someStart()));
  const auto again = as<Welcome>(back.next());
  EXPECT_EQ(again.role, Role::host);
  EXPECT_TRUE(again.begun);
  EXPECT_EQ(again.inputDelay, m.hostGo.inputDelay);
  // The server already holds the host's message 1, so the returning host goes on with 2, as it
  // does below.
  EXPECT_EQ(again.nextSeq, 2u);
  EXPECT_EQ(as<History>(back.next()), (History{0, first}));
  // These keys were sent while the host was away, so the history has to cover the gap as well.
  EXPECT_EQ(as<History>(back.next()), (History{1, guestKeys}));
  EXPECT_EQ(as<Peer>(m.guest->next()), (Peer{0, PeerState::back, 0}));
  const Keys second{2, 20, {}};
  back.send(second);
  EXPECT_EQ(as<Relay>(m.guest->next()), (Relay{0, second}));
  EXPECT_EQ(as<Peer>(watcher.next()), (Peer{0, PeerState::back, 0}));
  EXPECT_EQ(as<Relay>(watcher.next()), (Relay{0, second}));

  const std::string metrics = httpRequest(server.port(), "GET", "/metrics").body;
  // The three connections are the guest, the watcher and the host's new one; the broken one must
  // no longer count. The newline in each text makes the number match as a whole.
  for (const char* line :
       {"# TYPE scribblot_rooms_open gauge\n", "scribblot_rooms_open 1\n",
        "scribblot_rooms_begun_total 1\n", "scribblot_watchers 1\n", "scribblot_connections 3\n",
        "# TYPE scribblot_messages_in_total counter\n", "scribblot_refused_joins_total 0\n"})
    EXPECT_NE(metrics.find(line), std::string::npos) << line << " not in\n" << metrics;
}

// The server's own address is accepted without being listed, and the option adds one more. The
// last row has the same host with another port, which makes it a different origin.
TEST(ServerRooms, APageOfAnotherSiteMayNotOpenRooms) {
  ServerProcess server({"--allow-origin", "https://friends.example"});
  const std::string own = "http://127.0.0.1:" + std::to_string(server.port());
  const struct {
    std::optional<std::string> origin;
    bool opens;
  } cases[] = {
      {std::nullopt, true},  // a native game sends none
      {own, true},
      {"https://friends.example", true},
      {"https://elsewhere.example", false},
      {"http://127.0.0.1:1", false},
  };
  for (const auto& c : cases) {
    TestClient client(server.port(), "/rooms/new", c.origin);
    EXPECT_EQ(client.connected(), c.opens) << c.origin.value_or("no origin");
    if (!c.opens) {
      EXPECT_EQ(client.refusedStatus(), 403u) << *c.origin;
    }
  }
}

TEST(ServerRooms, AMatchThatGoesApartIsReportedAndShuttingDownTellsEveryone) {
  const fs::path reports = uniqueTempPath("server-reports");
  // A report left from an earlier run would break the count of exactly one file.
  fs::remove_all(reports);
  ServerProcess server({"--reports", reports.string(), "--shard", "q"});
  BegunMatch m = begin(server);
  EXPECT_EQ(m.codes.hostCode[0], 'Q');
  m.host->send(Keys{1, 200, {{100, 'x', 0x2D}}});
  m.guest->send(Keys{1, 200, {}});
  m.host->send(Hashes{0, {5, 6}});
  // Both lists start at second 0. There both have 5, but at second 1 the host has 6 and the guest
  // 7, so Desync{1} is expected and the report shows the host's hash as 1=6.
  m.guest->send(Hashes{0, {5, 7}});
  // The guest sent its keys before its hashes, so their relay reaches the host ahead of the
  // Desync.
  EXPECT_EQ(as<Relay>(m.host->next()).player, 1);
  EXPECT_EQ(as<Desync>(m.host->next()), Desync{1});
  EXPECT_TRUE(m.host->closes());
  // The guest's own messages are not looked at, as closes() drops whatever it reads on the way.
  EXPECT_TRUE(m.guest->closes());
  std::vector<fs::path> written;
  // Read only after both connections have closed, by which time the report must be on disk.
  for (const auto& entry : fs::directory_iterator(reports)) written.push_back(entry.path());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].filename().string().rfind("desync-" + m.codes.watchCode + "-", 0), 0u);
  std::ifstream in(written[0]);
  const std::string report((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(report.find("host hashes from second 1: 1=6\n"), std::string::npos) << report;
  fs::remove_all(reports);

  // Another room, under way when the server is told to end.
  BegunMatch next = begin(server);
  // This room has a host but no guest, so the notice must also reach a room whose match has not
  // begun.
  TestClient lobby(server.port(), "/rooms/new");
  lobby.send(Create{protocolVersion, someStart()});
  // Reading Created first makes sure the room exists before the signal, and leaves Ended as the
  // next message.
  as<Created>(lobby.next());
  const auto asked = std::chrono::steady_clock::now();
  server.terminate();
  for (TestClient* client : {next.host.get(), next.guest.get(), &lobby}) {
    EXPECT_EQ(as<Ended>(client->next()).reason, "the server is shutting down");
    EXPECT_TRUE(client->closes());
  }
  EXPECT_EQ(server.wait(5000), 0);
  // Measured from the signal, over the notices, the closes and the exit. It is tighter than the
  // 5000 ms given to wait(), so a slow but orderly exit still fails.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
}

}  // namespace
