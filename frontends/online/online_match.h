#pragma once
// One game's side of an online match, on the game's thread, whatever its front end: the room
// taken (created, joined, watched), the keys of both players as they come, the other player's
// comings and goings, and the end. The game itself runs on a LockstepHost over it.
//
// A lost connection during the match is opened again every two seconds for as long as the
// server keeps the place (two minutes); the server then hands over what was missed.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/online/connection.h"
#include "online/key_stream.h"
#include "online/messages.h"

namespace online_play {

class OnlineMatch {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens a room with this start: this game is its host.
  static OnlineMatch create(Connection& connection, online::MatchStart start);
  // Takes the place that the code names (the guest's, the audience's, or the host's own) on a
  // connection opened to it. start: this game's own start files, whose data set must be the
  // room's.
  static OnlineMatch join(Connection& connection, const std::string& code,
                          const online::MatchStart& start);

  enum class Phase {
    opening,  // waiting for the server
    waiting,  // the room is open (codes known); the guest has not come
    playing,  // the match has begun (or is under way): start the game
    over,     // refused, ended, or parted: endReason() says why
  };
  // Handles what has come from the server, and a lost connection; call often.
  void poll(Clock::time_point now = Clock::now());
  Phase phase() const { return phase_; }
  // The room's codes, for the host (empty otherwise).
  const online::Created& codes() const { return codes_; }
  // Once playing:
  online::Role role() const { return role_; }
  const online::MatchStart& start() const { return start_; }
  std::uint16_t inputDelay() const { return inputDelay_; }
  // Frames to run at once at the start (Go's lead).
  std::uint16_t lead() const { return lead_; }
  // Whether the match was under way when this game joined: it plays the history at full speed.
  bool joinedLate() const { return joinedLate_; }
  const std::string& endReason() const { return endReason_; }

  // The keys of a player (0 the host, 1 the guest) as far as they are known.
  const online::KeyStream& keys(std::uint8_t player) const { return streams_[player]; }
  // A player's own: its keys through `through` (each stamped after the last through sent).
  void sendKeys(online::Frame through, std::vector<online::StampedKey> keys);
  // The last through sent (none before the first).
  std::optional<online::Frame> sentThrough() const;
  // The hashes of the seconds so far (formats::Replay::seconds); sends the new ones.
  void sendSeconds(const std::vector<std::uint16_t>& seconds);
  // The program has ended.
  void done();

  // What the player should be told about the connection now (empty: nothing), such as the other
  // player's lost connection, with the time left.
  std::string notice(Clock::time_point now = Clock::now()) const;

 private:
  explicit OnlineMatch(Connection& connection) : connection_(&connection) {}
  void send(const online::Message& message);
  void handle(const online::Message& message);
  void end(std::string reason);

  Connection* connection_;
  std::string code_;                   // the place's, for a reconnect
  std::vector<std::uint8_t> joining_;  // the Join sent after a reconnect
  Phase phase_ = Phase::opening;
  online::Created codes_;
  online::Role role_ = online::Role::guest;
  online::MatchStart start_;
  std::uint16_t inputDelay_ = 0, lead_ = 0;
  bool joinedLate_ = false;
  int historiesDue_ = 0;  // a match joined late is played once both histories are in
  std::string endReason_;
  online::KeyStream streams_[online::playerCount];
  std::vector<online::Keys> sent_;  // this player's Keys messages, for sending again
  std::uint32_t nextSeq_ = 1;
  std::size_t secondsSent_ = 0;
  // The connection, lost since then (none: not lost); the last try to open it again.
  std::optional<Clock::time_point> lostSince_, lastTry_;
  // The other player's connection, lost until then (none: not lost).
  std::optional<Clock::time_point> otherBackBy_;
};

}  // namespace online_play
