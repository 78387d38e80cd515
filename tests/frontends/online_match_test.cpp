// A game's side of a match when its connection is lost: it opens it again every two seconds
// with the place's code, joins again, and sends again what the server did not get.
#include "frontends/online/online_match.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace online_play;
using namespace std::chrono_literals;

// Plays the server's side in memory: the test fills `inbox` and reads `sent`, and messages go
// through the real encode and decode on the way, so the match handles bytes as it would from a
// network. The test alone decides when the connection is lost and when it can be opened again.
class FakeConnection : public Connection {
 public:
  void send(std::vector<std::uint8_t> message) override {
    // What is sent while the connection is lost is dropped here, so a message that goes out again
    // later can only come from the match's own record.
    if (lost_) return;
    sent.push_back(online::decode(message.data(), message.size()).message);
  }
  std::optional<std::vector<std::uint8_t>> receive() override {
    if (lost_ || inbox.empty()) return std::nullopt;
    auto next = inbox.front();
    inbox.pop_front();
    return online::encode(next);
  }
  bool lost() const override { return lost_; }
  std::string lostReason() const override { return "the network is down"; }
  // An attempt is recorded whether or not it succeeds, and its outcome is known at once.
  void reconnect(const std::string& code) override {
    reconnects.push_back(code);
    lost_ = !reachable;
  }
  void lose() { lost_ = true; }

  std::deque<online::Message> inbox;
  std::vector<online::Message> sent;
  std::vector<std::string> reconnects;
  bool reachable = false;

 private:
  bool lost_ = false;
};

TEST(OnlineMatch, ALostConnectionIsOpenedAgainAndWhatWasNotReceivedIsSentAgain) {
  FakeConnection connection;
  const online::MatchStart start{"1.0.0", 7, {}};
  OnlineMatch match = OnlineMatch::create(connection, start);
  connection.inbox = {online::Created{"2HOSTHOST2", "2GUESTGUES", "2WATCHWATC"}, online::Go{6, 1}};
  const auto t0 = OnlineMatch::Clock::time_point{};
  // One poll takes both waiting messages: Created brings the host's code, which the reconnects
  // below use, and Go starts play.
  match.poll(t0);
  ASSERT_EQ(match.phase(), OnlineMatch::Phase::playing);
  match.sendKeys(10, {{8, 'a', 0x1E}});
  match.sendKeys(13, {});
  match.sendKeys(16, {{16, 'b', 0x30}});

  connection.lose();
  // The poll that finds the loss makes the first attempt, at 1 s. The next are due at 3 s and 5 s,
  // so the poll at 2 s adds none.
  match.poll(t0 + 1s);
  EXPECT_EQ(connection.reconnects, std::vector<std::string>{"2HOSTHOST2"});
  EXPECT_EQ(match.notice(t0 + 1s),
            "The connection to the server is lost: trying again (2:00 left)");
  match.poll(t0 + 2s);  // too soon to try again
  match.poll(t0 + 3s);
  EXPECT_EQ(connection.reconnects.size(), 2u);

  connection.reachable = true;
  // Emptied so that the indexes below count from the new connection's Join.
  connection.sent.clear();
  match.poll(t0 + 5s);
  ASSERT_EQ(connection.reconnects.size(), 3u);
  // The server had the first message only.
  connection.inbox = {online::Welcome{online::Role::host, start, true, 6, 2}};
  // Welcome came into the inbox after the last poll, so it takes another one. Its last number, 2,
  // is the first sequence number the server still lacks: of the keys numbered 1 to 3, 2 and 3 go
  // out again, in order.
  match.poll(t0 + 5s);
  EXPECT_EQ(match.phase(), OnlineMatch::Phase::playing);
  EXPECT_EQ(match.notice(t0 + 5s), "");
  ASSERT_EQ(connection.sent.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<online::Join>(connection.sent[0]));
  EXPECT_EQ(std::get<online::Keys>(connection.sent[1]).seq, 2u);
  EXPECT_EQ(std::get<online::Keys>(connection.sent[2]), (online::Keys{3, 16, {{16, 'b', 0x30}}}));
}

TEST(OnlineMatch, TheMatchEndsWithAReasonForThePlayer) {
  const struct {
    const char* what;
    std::vector<online::Message> messages;
    const char* reason;
  } cases[] = {
      {"refused",
       {online::Refused{"this match already has two players"}},
       "this match already has two players"},
      {"a desync",
       {online::Go{6, 0}, online::Desync{41}},
       "the two games differ from second 42 on: the match ends"},
      {"keys that cannot be followed",
       {online::Go{6, 0}, online::Relay{0, {1, 10, {}}}, online::Relay{0, {2, 5, {}}}},
       "the server's keys cannot be followed: the match ends"},
      {"a game's message", {online::Create{}}, "the server sent a message that only a game sends"},
  };
  // Desync counts seconds from 0, so its 41 is told to the player as second 42. In the keys case
  // the sequence number goes on from 1 to 2 while the position goes back from 10 to 5.
  for (const auto& c : cases) {
    FakeConnection connection;
    OnlineMatch match = OnlineMatch::join(connection, "2GUESTGUES", {"1.0.0", 7, {}});
    connection.inbox.assign(c.messages.begin(), c.messages.end());
    match.poll();
    EXPECT_EQ(match.phase(), OnlineMatch::Phase::over) << c.what;
    EXPECT_EQ(match.endReason(), c.reason) << c.what;
  }
  FakeConnection unreachable;
  OnlineMatch match = OnlineMatch::join(unreachable, "2GUESTGUES", {"1.0.0", 7, {}});
  // Lost before any message came, the match ends at the first poll instead of trying again, and
  // its reason takes in the connection's own.
  unreachable.lose();
  match.poll();
  EXPECT_EQ(match.endReason(), "cannot reach the server: the network is down");
}

}  // namespace
