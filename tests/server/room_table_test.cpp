// The rooms' logic without sockets: messages in, what each connection receives out.

#include "server/room_table.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/server/match_start.h"

namespace {

using namespace online;
using namespace server;
using servertest::joinOf;
using servertest::someStart;

// A table and its connections, with what each has received so far, decoded.
struct Table {
  // The metrics and the reports stand before the table because members are built in this order and
  // the table is given both.
  Metrics metrics;
  std::vector<std::pair<std::string, std::string>> reports;
  RoomTable table{'7', metrics, [this](const std::string& room, const std::string& text) {
                    reports.push_back({room, text});
                  }};
  // The clock moves only in later(), so everything a test sends between two calls of it arrives at
  // the same instant.
  Micros now = 1'000'000;
  std::map<ConnectionId, std::vector<Message>> got;
  // How each connection was closed; entries are never removed. Ask with count() when it may still
  // be open: operator[] would add an entry, and the next collect() would report that connection as
  // closed.
  std::map<ConnectionId, Closing> closed;

  void open(ConnectionId id, const std::string& target, const std::string& address = "10.0.0.1") {
    ASSERT_TRUE(table.open(id, address, target, now));
  }
  void send(ConnectionId id, const Message& message) {
    const auto bytes = encode(message);
    table.receive(id, bytes.data(), bytes.size(), now);
    collect();
  }
  // Makes one tick however long the step is, so a test that must answer pings on the way has to go
  // in small steps.
  void later(Micros by) {
    now += by;
    table.tick(now);
    collect();
  }
  // Empties the table's outgoing queue into got and closed. Each call that can make the table send
  // something must be followed by this, which is why tests that call table.closed() directly call
  // it themselves.
  void collect() {
    for (const Outgoing& out : table.take()) {
      if (out.bytes) {
        const Decoded decoded = decode(out.bytes->data(), out.bytes->size());
        ASSERT_EQ(decoded.error, "");
        got[out.to].push_back(decoded.message);
      }
      // One entry may carry both a last message and a closing, so this is no alternative to the
      // bytes above.
      if (out.close != Closing::no) closed[out.to] = out.close;
    }
    // The network closes what it is told to, and says so.
    for (const auto& [id, how] : closed)
      if (gone.insert(id).second) {
        // Reporting a closing can make the table send more, to the other player for instance, so
        // the queue is collected again. The recursion ends because each id enters gone once, and
        // adding to a std::map leaves the outer loop's iterator valid.
        table.closed(id, now);
        collect();
      }
  }
  std::set<ConnectionId> gone;
  // What the connection received since the last call.
  std::vector<Message> take(ConnectionId id) { return std::exchange(got[id], {}); }
  // Answers every Ping the connection got, at once (the rest stays to be taken).
  void answerPings(ConnectionId id) {
    // The messages are taken out first because send() collects, and may add to got[id] during the
    // loop. Those newer ones are then behind the kept ones, which go back in at the front, so the
    // order of arrival holds.
    std::vector<Message> kept;
    for (const Message& m : take(id)) {
      if (const auto* ping = std::get_if<Ping>(&m))
        send(id, Pong{ping->nonce});
      else
        kept.push_back(m);
    }
    got[id].insert(got[id].begin(), kept.begin(), kept.end());
  }
};

// Picks the messages of one type in their order and leaves the list as it is. An empty result
// therefore says nothing about messages of other types.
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
  // The first message a creator receives is taken to be Created; at(0) throws if there is none,
  // which fails the test at once.
  t.open(1, "new");
  t.send(1, Create{protocolVersion, someStart()});
  const Created codes = std::get<Created>(t.take(1).at(0));
  t.open(2, codes.guestCode);
  t.send(2, joinOf(someStart()));
  EXPECT_EQ(std::get<Welcome>(t.take(2).at(0)).role, Role::guest);
  // Pongs waiting for their time, sorted by it, since the two players' trips differ and a later
  // ping of one may be due before an earlier one of the other.
  std::multimap<Micros, std::pair<ConnectionId, Pong>> pongs;
  std::vector<Message> kept[2];
  // The bound is 5000 steps of a millisecond, so a table that never sends Go cannot hang the test;
  // the checks on the Go messages fail instead.
  for (int ms = 0; ms < 5000 && (only<Go>(kept[0]).empty() || only<Go>(kept[1]).empty()); ++ms) {
    while (!pongs.empty() && pongs.begin()->first <= t.now) {
      t.send(pongs.begin()->second.first, pongs.begin()->second.second);
      pongs.erase(pongs.begin());
    }
    for (int p = 0; p < 2; ++p)
      for (const Message& m : t.take(ConnectionId(p + 1))) {
        // The pong is due one whole round trip after the ping was seen. With a trip of 0 it still
        // leaves on the next step, a millisecond later.
        if (const auto* ping = std::get_if<Ping>(&m))
          pongs.insert(
              {t.now + (p == 0 ? tripHost : tripGuest), {ConnectionId(p + 1), Pong{ping->nonce}}});
        else
          kept[p].push_back(m);
      }
    t.later(millisecond);
  }
  // The players' messages go back without the pings, so a test finds the Go in got, or clears it
  // with take() before looking at what follows.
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
  // The fields are the seq, the frame the keys are known through, and the keys. Seq 2 comes before
  // seq 1 here, so the guest may not see it yet.
  t.send(1, Keys{2, 20, {{15, 'b', 2}}});
  EXPECT_TRUE(only<Relay>(t.take(2)).empty());
  // Sent again while it waits for the one before (as a game coming back sends what it sent).
  t.send(1, Keys{2, 20, {{15, 'b', 2}}});
  t.send(1, Keys{3, 30, {}});
  // Seq 1 fills the gap and frees the two that waited: three relays in all, not four, as the
  // repeated seq 2 was kept once.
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

namespace {

// Whether the connection got Ended (with this reason, when given) and was closed.
bool ended(Table& t, ConnectionId id, const std::string& reason = {}) {
  // Reads got without taking, so a test can ask again or look at the other messages afterwards.
  // The count() before closed[id] keeps the question from adding an entry.
  const auto ends = only<Ended>(t.got[id]);
  return !ends.empty() && (reason.empty() || ends.back().reason == reason) && t.closed.count(id) &&
         t.closed[id] == Closing::normal;
}

TEST(RoomTable, JoinsAreRefusedWithAReasonThatSaysWhatToDo) {
  const MatchStart start = someStart();
  MatchStart otherPuzzles = start;
  // Changes one bit of the hash of PICS.VCT, so the data set differs while the game version stays
  // the same and cannot be the reason for the refusal.
  otherPuzzles.files[1].hash ^= 1;
  const struct {
    const char* what;
    Join join;
    bool guestFirst;   // the guest's place taken before
    std::string code;  // "" for the guest's code
    std::string reason;
  } cases[] = {
      {"an older protocol",
       {0, "1.0.0", dataSetHash(start)},
       false,
       "",
       "this game is older than the server (protocol 0, the server's 1): update the game"},
      {"an older game", joinOf(someStart("0.9.12")), false, "",
       "this game is older than the host's (this game 0.9.12, the host's 1.0.0): update this game"},
      {"a newer game", joinOf(someStart("1.0.10")), false, "",
       "the host's game is older than this one (this game 1.0.10, the host's 1.0.0): the host "
       "must update it"},
      {"other puzzles", joinOf(otherPuzzles), false, "",
       "this game's puzzles are not the host's (another data set or pack): play with the same "
       "ones"},
      {"the place taken", joinOf(start), true, "", "this player's place is taken"},
      {"no such room", joinOf(start), false, "7ABCDEFGHJ", "there is no room of this code"},
  };
  // A new table for each case, so that the count of refused joins starts from zero and must end at
  // exactly 1.
  for (const auto& c : cases) {
    Table t;
    t.open(1, "new");
    t.send(1, Create{protocolVersion, start});
    const Created codes = std::get<Created>(t.take(1).at(0));
    if (c.guestFirst) {
      t.open(2, codes.guestCode);
      t.send(2, joinOf(start));
    }
    // Connection 3 is the one refused in each case, as 2 may already hold the guest's place.
    t.open(3, c.code.empty() ? codes.guestCode : c.code);
    t.send(3, c.join);
    const auto refused = only<Refused>(t.take(3));
    ASSERT_EQ(refused.size(), 1u) << c.what;
    EXPECT_EQ(refused[0].reason, c.reason) << c.what;
    EXPECT_EQ(t.closed[3], Closing::normal) << c.what;
    EXPECT_EQ(t.metrics.refusedJoins, 1u) << c.what;
    // The room is not harmed: its host is still in it.
    EXPECT_FALSE(t.closed.count(1)) << c.what;
  }
}

TEST(RoomTable, APlayerComingBackGetsItsNextSeqAndBothHistories) {
  Table t;
  const Created codes = begin(t);
  t.send(1, Keys{1, 10, {{4, 'a', 1}}});
  t.send(1, Keys{2, 20, {}});
  t.send(2, Keys{1, 15, {{12, 'z', 2}}});
  t.take(1), t.take(2);
  t.table.closed(1, t.now);
  t.collect();
  // Player 0 is the host; 120 is the number of seconds its place is kept.
  EXPECT_EQ(only<Peer>(t.take(2)), (std::vector<Peer>{{0, PeerState::lost, 120}}));

  // The guest has to answer its pings through these 30 seconds, or it would be closed for its
  // silence as well.
  for (int s = 0; s < 30; ++s) {
    t.later(second);
    t.answerPings(2);
  }
  // Someone who comes in meanwhile hears that the host is waited for, and how long.
  t.open(5, codes.watchCode);
  t.send(5, joinOf(someStart()));
  // 30 of the 120 seconds have passed, so a newcomer is told 90.
  EXPECT_EQ(only<Peer>(t.take(5)), (std::vector<Peer>{{0, PeerState::lost, 90}}));
  t.open(4, codes.hostCode);
  t.send(4, joinOf(someStart()));
  const auto back = t.take(4);
  ASSERT_EQ(back.size(), 3u);
  const auto welcome = std::get<Welcome>(back[0]);
  EXPECT_EQ(welcome.role, Role::host);
  EXPECT_TRUE(welcome.begun);
  EXPECT_EQ(welcome.inputDelay, 6);
  // Seqs 1 and 2 arrived before the connection was lost, so the returning game goes on with 3.
  EXPECT_EQ(welcome.nextSeq, 3u);
  // The host's two messages come back as one: the last seq, the last frame, and the keys of both,
  // here the single key of seq 1.
  EXPECT_EQ(std::get<History>(back[1]), (History{0, Keys{2, 20, {{4, 'a', 1}}}}));
  EXPECT_EQ(std::get<History>(back[2]), (History{1, Keys{1, 15, {{12, 'z', 2}}}}));
  EXPECT_EQ(only<Peer>(t.take(2)), (std::vector<Peer>{{0, PeerState::back, 0}}));
  // It goes on from there, and its keys reach the guest again.
  t.send(4, Keys{3, 30, {}});
  EXPECT_EQ(only<Relay>(t.take(2)).size(), 1u);
}

TEST(RoomTable, ANewerConnectionTakesThePlaceOfAnOldOneTheServerStillHolds) {
  Table t;
  const Created codes = begin(t);
  t.take(1), t.take(2);
  t.open(4, codes.guestCode);
  t.send(4, joinOf(someStart()));
  EXPECT_EQ(std::get<Welcome>(t.take(4).at(0)).role, Role::guest);
  // By now collect() has told the table that connection 2 is closed. The call below says so a
  // second time, and that must not reach the host as a lost player either.
  EXPECT_TRUE(ended(t, 2, "the place was taken by a newer connection"));
  // The old connection's going is nothing to the room.
  t.table.closed(2, t.now);
  t.collect();
  EXPECT_TRUE(only<Peer>(t.take(1)).empty());
  t.send(1, Keys{1, 10, {}});
  EXPECT_EQ(only<Relay>(t.take(4)).size(), 1u);
}

TEST(RoomTable, APlayerNotBackInTwoMinutesIsGoneAndTheRoomEnds) {
  Table t;
  const Created codes = begin(t);
  t.open(5, codes.watchCode);
  t.send(5, joinOf(someStart()));
  t.take(1), t.take(5);
  t.table.closed(2, t.now);
  t.collect();
  EXPECT_EQ(only<Peer>(t.take(5)), (std::vector<Peer>{{1, PeerState::lost, 120}}));
  // The host and the watcher keep answering the server's pings while they wait.
  for (int s = 0; s < 119; ++s) {
    t.later(second);
    t.answerPings(1);
    t.answerPings(5);
  }
  // After 119 seconds the room still stands; the next one makes 120.
  EXPECT_FALSE(t.closed.count(1));
  t.later(second);
  // Read from got because answerPings() put the first Peer back there; the two together show that
  // the host heard of the loss once and then of the end.
  EXPECT_EQ(only<Peer>(t.got[1]),
            (std::vector<Peer>{{1, PeerState::lost, 120}, {1, PeerState::gone, 0}}));
  EXPECT_TRUE(ended(t, 1, "the guest did not come back"));
  EXPECT_TRUE(ended(t, 5));
  EXPECT_EQ(t.metrics.roomsOpen, 0u);
  // Its codes lead nowhere now.
  t.open(6, codes.guestCode);
  t.send(6, joinOf(someStart()));
  EXPECT_EQ(only<Refused>(t.take(6)).at(0).reason, "there is no room of this code");
}

TEST(RoomTable, AWatcherJoiningLateGetsTheHistoriesThenTheLiveKeysAndMaySendNothingButPongs) {
  Table t;
  const Created codes = begin(t);
  t.send(1, Keys{1, 10, {{4, 'a', 1}}});
  t.open(5, codes.watchCode);
  t.send(5, joinOf(someStart()));
  const auto joined = t.take(5);
  ASSERT_EQ(joined.size(), 3u);
  EXPECT_EQ(std::get<Welcome>(joined[0]).role, Role::watcher);
  EXPECT_TRUE(std::get<Welcome>(joined[0]).begun);
  EXPECT_EQ(std::get<History>(joined[1]), (History{0, Keys{1, 10, {{4, 'a', 1}}}}));
  // The guest has sent no keys, yet its history is sent, with seq 0, so a watcher gets one for
  // each player.
  EXPECT_EQ(std::get<History>(joined[2]), (History{1, Keys{0, 0, {}}}));
  EXPECT_EQ(t.metrics.watchers, 1u);
  t.send(2, Keys{1, 12, {{11, 'q', 3}}});
  EXPECT_EQ(only<Relay>(t.take(5)), (std::vector<Relay>{{1, Keys{1, 12, {{11, 'q', 3}}}}}));
  // No ping was sent to the watcher before this, so a Pong nobody asked for is accepted too.
  t.send(5, Pong{0});
  EXPECT_FALSE(t.closed.count(5));
  t.send(5, Keys{1, 10, {}});
  EXPECT_EQ(t.closed[5], Closing::violation);
  // The count falls with the closing, since collect() has reported it to the table.
  EXPECT_EQ(t.metrics.watchers, 0u);
  // The match plays on.
  t.send(1, Keys{2, 20, {}});
  EXPECT_EQ(only<Relay>(t.take(2)).back().keys.seq, 2u);
}

TEST(RoomTable, TheFirstDifferingSecondEndsTheMatchWithAReport) {
  Table t;
  const Created codes = begin(t);
  t.open(5, codes.watchCode);
  t.send(5, joinOf(someStart()));
  t.send(1, Keys{1, 600, {{30, 'h', 0x23}}});
  t.send(2, Keys{1, 600, {{40, 'g', 0x22}}});
  t.take(1), t.take(2), t.take(5);
  // The first field is the second that the first hash belongs to: the host covers seconds 0 to 4
  // in one message, the guest the same seconds in three. Comparing must not depend on how they are
  // divided.
  t.send(1, Hashes{0, {10, 11, 12, 13, 14}});
  t.send(2, Hashes{0, {10, 11}});
  t.send(2, Hashes{2, {12}});
  EXPECT_TRUE(t.got[1].empty() && t.got[2].empty());
  // Covers seconds 3 and 4. Both differ, 99 against 13 and 98 against 14, and the first of them,
  // 3, is the one announced.
  t.send(2, Hashes{3, {99, 98}});
  for (const ConnectionId id : {1, 2, 5}) {
    EXPECT_EQ(only<Desync>(t.got[id]), (std::vector<Desync>{{3}})) << id;
    EXPECT_TRUE(ended(t, id)) << id;
  }
  EXPECT_EQ(t.metrics.desyncs, 1u);
  ASSERT_EQ(t.reports.size(), 1u);
  // The report is filed under the watchers' code, not under a player's.
  EXPECT_EQ(t.reports[0].first, codes.watchCode);
  const std::string& report = t.reports[0].second;
  // A key's line gives its numbers in decimal: frame 30, 'h' as 104 and 0x23 as 35.
  for (const char* line :
       {"start ticks 123456\n", "first differing second 3\n", "  30 104 35\n", "  40 103 34\n",
        "host hashes from second 3: 3=13 4=14\n", "guest hashes from second 3: 3=99 4=98\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " not in\n" << report;
}

TEST(RoomTable, HashesForSecondsNoMachineCanHaveReachedAreRefused) {
  Table t;
  begin(t);
  t.send(1, Keys{1, 600, {}});
  t.send(2, Keys{1, 120, {}});
  t.send(1, Hashes{0, {1, 2, 3}});  // the guest's keys are known through second 2
  EXPECT_FALSE(t.closed.count(1));
  // These are for seconds 3 to 6. The host's own keys go through frame 600, but the guest's stop
  // at 120, two seconds of 60 frames, and the player that is behind sets the bound.
  t.send(1, Hashes{3, {4, 5, 6, 7}});
  EXPECT_EQ(t.closed[1], Closing::violation);
}

TEST(RoomTable, DoneFromBothEndsTheRoom) {
  Table t;
  const Created codes = begin(t);
  t.open(5, codes.watchCode);
  t.send(5, joinOf(someStart()));
  // One Done does not end the room: the watcher stays until the other player is done too.
  t.send(1, Done{});
  EXPECT_FALSE(t.closed.count(5));
  // A player that is done may go without its place being waited for.
  t.table.closed(1, t.now);
  t.collect();
  EXPECT_TRUE(only<Peer>(t.got[2]).empty());
  t.send(2, Done{});
  EXPECT_TRUE(ended(t, 5, "the match is over"));
  EXPECT_TRUE(ended(t, 2, "the match is over"));
  EXPECT_EQ(t.metrics.roomsOpen, 0u);
}

TEST(RoomTable, ConnectionsThatBreakALimitAreClosedAndTheRoomGoesOn) {
  const struct {
    const char* what;
    // Only what the guest does differs between cases. Each must lead to one closing for a limit,
    // with the host told of the loss as for any dropped connection.
    std::function<void(Table&)> act;  // by the guest, connection 2
  } cases[] = {
      {"a malformed message",
       [](Table& t) {
         // Handed to the table directly, because send() can only produce what encode() makes of a
         // valid message.
         const std::uint8_t bytes[] = {3, 1, 0, 5};
         t.table.receive(2, bytes, sizeof bytes, t.now);
         t.collect();
       }},
      {"a Create in a room",
       [](Table& t) {
         t.send(2, Create{protocolVersion, someStart()});
       }},
      {"a Join in a room", [](Table& t) { t.send(2, joinOf(someStart())); }},
      {"a server's message",
       [](Table& t) {
         t.send(2, Go{6, 0});
       }},
      {"keys too far ahead",
       [](Table& t) {
         // The guest has sent nothing yet, so seq 1 is next and 100 leaves a gap too wide to wait
         // for.
         t.send(2, Keys{100, 10, {}});
       }},
      {"keys that go back",
       [](Table& t) {
         // The seqs are in order here; it is the frame that falls from 100 to 50.
         t.send(2, Keys{1, 100, {}});
         t.send(2, Keys{2, 50, {}});
       }},
      {"a flood",
       [](Table& t) {
         // The clock stands still, so all of these arrive at one instant. The loop stops at the
         // closing, and the 5000 only bounds it.
         for (int i = 0; i < 5000 && !t.closed.count(2); ++i) t.send(2, Pong{7});
       }},
      {"a second of silence too many",
       [](Table& t) {
         // Only the host answers its pings. If it were silent too, it would be closed as well and
         // the count of closings would not be 1.
         for (int s = 0; s < 30; ++s) {
           t.later(second);
           t.answerPings(1);
         }
       }},
  };
  for (const auto& c : cases) {
    Table t;
    begin(t);
    t.take(1);
    c.act(t);
    EXPECT_EQ(t.closed[2], Closing::violation) << c.what;
    EXPECT_EQ(t.metrics.closedForLimits, 1u) << c.what;
    EXPECT_EQ(only<Peer>(t.take(1)), (std::vector<Peer>{{1, PeerState::lost, 120}})) << c.what;
    t.send(1, Keys{1, 10, {}});
    EXPECT_FALSE(t.closed.count(1)) << c.what;
  }
}

TEST(RoomTable, ALobbyIsKeptByPingsAndAConnectionThatSaysNothingIsClosed) {
  Table t;
  t.open(1, "new");
  t.send(1, Create{protocolVersion, someStart()});
  // Opens a connection but never sends a first message, while the host in its lobby does nothing
  // but answer pings.
  t.open(2, "new");
  for (int s = 0; s < 60; ++s) {
    t.later(second);
    t.answerPings(1);
  }
  EXPECT_FALSE(t.closed.count(1)) << "the host waiting for its guest";
  EXPECT_EQ(t.closed[2], Closing::violation) << "no first message";
}

TEST(RoomTable, AnAddressMayNotGuessCodesNorOpenRoomsWithoutEnd) {
  Table t;
  ConnectionId next = 1;
  // Each join fails for lack of a room, and failed joins use up the minute's allowance. The clock
  // does not move, so they all fall in the same minute.
  for (std::size_t i = 0; i < limits::joinsPerMinute; ++i) {
    t.open(next, "7ABCDEFGHJ");
    t.send(next, joinOf(someStart()));
    ++next;
  }
  t.open(next, "7ABCDEFGHJ");
  t.send(next, joinOf(someStart()));
  EXPECT_EQ(only<Refused>(t.take(next)).at(0).reason,
            "too many joins from this address: wait a minute");
  ++next;
  // The same code from another address gets the ordinary answer again: joins are counted by
  // address.
  t.open(next, "7ABCDEFGHJ", "10.0.0.2");
  t.send(next, joinOf(someStart()));
  EXPECT_EQ(only<Refused>(t.take(next)).at(0).reason, "there is no room of this code");
  // Runs once more than the limit, so the last Create is the one refused and next still names its
  // connection.
  for (std::size_t i = 0; i <= limits::roomsPerAddress; ++i) {
    ++next;
    t.open(next, "new", "10.0.0.3");
    t.send(next, Create{protocolVersion, someStart()});
  }
  EXPECT_EQ(only<Refused>(t.take(next)).at(0).reason, "too many rooms open from this address");
  EXPECT_EQ(t.metrics.roomsOpen, limits::roomsPerAddress);
  // Calls the table itself, since the helper open() asserts that the connection is accepted.
  for (std::size_t i = 0; i < limits::socketsPerAddress; ++i)
    EXPECT_TRUE(t.table.open(++next, "10.0.0.4", "new", t.now));
  EXPECT_FALSE(t.table.open(++next, "10.0.0.4", "new", t.now)) << "one connection too many";
  // The id next was refused, so next - 1 is the last connection that holds a place.
  t.table.closed(next - 1, t.now);
  EXPECT_TRUE(t.table.open(++next, "10.0.0.4", "new", t.now)) << "once one has gone";
}

}  // namespace

namespace {

TEST(RoomTable, WhatTheServerSendsStaysWithinOneMessage) {
  // A start whose Welcome would be larger than any message can be is refused at Create.
  MatchStart large = someStart();
  for (int i = 0; i < 5; ++i)
    large.files.push_back({"FILE" + std::to_string(i), formats::ReplayFileKind::stored, 0,
                           std::vector<std::uint8_t>(12800, 7)});
  // Measures the encoded Create afresh at each call, as the lambda refers to the start that is
  // being changed.
  const auto size = [&large] { return encode(Create{protocolVersion, large}).size(); };
  auto& last = large.files.back().contents;
  // Adds the bytes still free under the limit to the last file; the loop then takes back whatever
  // the longer contents added to the encoding beyond that.
  last.resize(last.size() + maxMessageBytes - size());
  while (size() > maxMessageBytes) last.pop_back();
  // The Create must itself fit in a message but come within two bytes of the limit, so that it is
  // the Welcome that would be too large.
  ASSERT_GE(size(), maxMessageBytes - 2);
  // The hashes are set last because the contents had no final length before.
  for (auto& file : large.files)
    if (file.kind == formats::ReplayFileKind::stored) file.hash = formats::fileHash(file.contents);
  Table t;
  t.open(1, "new");
  t.send(1, Create{protocolVersion, large});
  EXPECT_EQ(only<Refused>(t.take(1)).at(0).reason, "the host's files are too large for a room");

  // A match whose history would outgrow a message ends before it does.
  Table u;
  const Created codes = begin(u);
  u.take(1), u.take(2);
  Frame frame = 0;
  std::uint32_t seq = 0;
  while (!u.closed.count(1) && seq < 400) {
    Keys keys{++seq, 0, {}};
    // Each batch has 64 keys, 1 << 14 = 16384 frames apart; the first of all is at frame 16384.
    for (int k = 0; k < 64; ++k) keys.keys.push_back({frame += 1 << 14, 'k', 0x25});
    // The batch is known through the frame of its own last key, so the next batch starts after it.
    keys.through = frame;
    u.send(1, keys);
    if (seq == 100) {
      u.open(5, codes.watchCode);
      u.send(5, joinOf(someStart()));
      // 100 batches of 64 keys: the whole history still reaches a late watcher in one message.
      EXPECT_EQ(only<History>(u.got[5]).at(0).keys.keys.size(), 6400u);
    }
    u.answerPings(5);
  }
  EXPECT_TRUE(ended(u, 1, "the match has more keys than a room can keep"));
  EXPECT_TRUE(ended(u, 5));
  // Counts five bytes a key. seq includes the batch that ended the match, so the sum may pass the
  // limit, but by less than that one batch of 64 * 5 = 320 bytes.
  EXPECT_LT(seq * 64 * 5, maxMessageBytes + 64 * 5);
}

}  // namespace
