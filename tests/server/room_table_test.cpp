// The rooms' logic without sockets: messages in, what each connection receives out.

#include "server/room_table.h"

#include <gtest/gtest.h>

#include "tests/server/match_start.h"

namespace {

using namespace online;
using namespace server;
using servertest::joinOf;
using servertest::someStart;

// A table and its connections, with what each has received so far, decoded.
struct Table {
  Metrics metrics;
  std::vector<std::pair<std::string, std::string>> reports;
  RoomTable table{'7', metrics, [this](const std::string& room, const std::string& text) {
                    reports.push_back({room, text});
                  }};
  Micros now = 1'000'000;
  std::map<ConnectionId, std::vector<Message>> got;
  std::map<ConnectionId, Closing> closed;

  void open(ConnectionId id, const std::string& target, const std::string& address = "10.0.0.1") {
    ASSERT_TRUE(table.open(id, address, target, now));
  }
  void send(ConnectionId id, const Message& message) {
    const auto bytes = encode(message);
    table.receive(id, bytes.data(), bytes.size(), now);
    collect();
  }
  void later(Micros by) {
    now += by;
    table.tick(now);
    collect();
  }
  void collect() {
    for (const Outgoing& out : table.take()) {
      if (out.bytes) {
        const Decoded decoded = decode(out.bytes->data(), out.bytes->size());
        ASSERT_EQ(decoded.error, "");
        got[out.to].push_back(decoded.message);
      }
      if (out.close != Closing::no) closed[out.to] = out.close;
    }
  }
  // What the connection received since the last call.
  std::vector<Message> take(ConnectionId id) { return std::exchange(got[id], {}); }
  // Answers every Ping the connection got, at once.
  void answerPings(ConnectionId id) {
    for (const Message& m : take(id))
      if (const auto* ping = std::get_if<Ping>(&m)) send(id, Pong{ping->nonce});
  }
};

template <typename T>
std::vector<T> only(const std::vector<Message>& messages) {
  std::vector<T> out;
  for (const Message& m : messages)
    if (const T* one = std::get_if<T>(&m)) out.push_back(*one);
  return out;
}

// Host 1 creates, guest 2 joins; each answers every ping after its round trip, a millisecond
// at a time, until both have Go.
Created begin(Table& t, Micros tripHost = 0, Micros tripGuest = 0) {
  t.open(1, "new");
  t.send(1, Create{protocolVersion, someStart()});
  const Created codes = std::get<Created>(t.take(1).at(0));
  t.open(2, codes.guestCode);
  t.send(2, joinOf(someStart()));
  EXPECT_EQ(std::get<Welcome>(t.take(2).at(0)).role, Role::guest);
  std::multimap<Micros, std::pair<ConnectionId, Pong>> pongs;
  std::vector<Message> kept[2];
  for (int ms = 0; ms < 5000 && (only<Go>(kept[0]).empty() || only<Go>(kept[1]).empty()); ++ms) {
    while (!pongs.empty() && pongs.begin()->first <= t.now) {
      t.send(pongs.begin()->second.first, pongs.begin()->second.second);
      pongs.erase(pongs.begin());
    }
    for (int p = 0; p < 2; ++p)
      for (const Message& m : t.take(ConnectionId(p + 1))) {
        if (const auto* ping = std::get_if<Ping>(&m))
          pongs.insert(
              {t.now + (p == 0 ? tripHost : tripGuest), {ConnectionId(p + 1), Pong{ping->nonce}}});
        else
          kept[p].push_back(m);
      }
    t.later(millisecond);
  }
  for (int p = 0; p < 2; ++p) t.got[ConnectionId(p + 1)] = kept[p];
  return codes;
}

TEST(RoomTable, CreateJoinAndGoWithTheDelayOfTheRoundTrips) {
  Table t;
  const Created codes = begin(t, 100 * millisecond, 50 * millisecond);
  EXPECT_EQ(codes.hostCode[0], '7');
  const auto hostGo = only<Go>(t.take(1));
  const auto guestGo = only<Go>(t.take(2));
  ASSERT_EQ(hostGo.size(), 1u);
  ASSERT_EQ(guestGo.size(), 1u);
  // 50 + 25 ms one way, no jitter: ceil(75 / 16.67) = 5 frames, + 3 + 1.
  EXPECT_EQ(hostGo[0].inputDelay, 9);
  EXPECT_EQ(guestGo[0].inputDelay, 9);
  EXPECT_EQ(hostGo[0].lead, 3);   // 50 ms
  EXPECT_EQ(guestGo[0].lead, 2);  // 25 ms, 1.5 frames
  EXPECT_EQ(t.metrics.roomsBegun, 1u);
}

TEST(RoomTable, KeysAreRelayedInSeqOrderWhateverOrderTheyCameIn) {
  Table t;
  begin(t);
  t.take(1), t.take(2);
  t.send(1, Keys{2, 20, {{15, 'b', 2}}});
  EXPECT_TRUE(only<Relay>(t.take(2)).empty());
  t.send(1, Keys{3, 30, {}});
  t.send(1, Keys{1, 10, {{4, 'a', 1}}});
  const auto relays = only<Relay>(t.take(2));
  ASSERT_EQ(relays.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(relays[i].player, 0);
    EXPECT_EQ(relays[i].keys.seq, i + 1);
  }
  // Again: dropped, nothing relayed.
  t.send(1, Keys{2, 20, {{15, 'b', 2}}});
  EXPECT_TRUE(t.take(2).empty());
  EXPECT_TRUE(t.closed.empty());
}

}  // namespace
