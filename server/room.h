#pragma once
// One room: a match of two players and its audience, as docs/online-protocol.md tells its life.
// It takes decoded messages from its connections and puts what they are to receive in an
// Outbox; time comes in as an argument, so that it runs the same in tests as on the network.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "online/key_stream.h"
#include "online/messages.h"
#include "server/limits.h"
#include "server/outbox.h"

namespace server {

struct RoomCodes {
  std::string host, guest, watch;
};

class Room {
 public:
  Room(RoomCodes codes, online::MatchStart start, ConnectionId host, Micros now, Metrics& metrics);

  const RoomCodes& codes() const { return codes_; }
  // The place a code of this room leads to.
  std::optional<online::Role> placeOf(const std::string& code) const;

  // A Join on one of the room's codes: empty when the place is taken (Welcome and what follows
  // are sent), else the reason to refuse it with. A player's place in a match under way goes
  // to the newer connection: then takeReplaced() names the old one, closed.
  std::string join(ConnectionId connection, online::Role place, const online::Join& join,
                   Micros now, Outbox& out);
  // A message from one of the room's connections: false when it may not send it (it is then
  // closed, and lost() follows).
  bool receive(ConnectionId connection, const online::Message& message, Micros now, Outbox& out);
  // A connection of the room closed or was closed.
  void lost(ConnectionId connection, Micros now, Outbox& out);
  // The room's timers: the pings before Go, a lost player's place, its lifetime, relay gaps.
  void tick(Micros now, Outbox& out);
  // Ends the room: Ended with the reason to every connection, which is then closed.
  void end(const std::string& reason, Outbox& out);

  bool ended() const { return ended_; }
  bool begun() const { return begun_; }
  bool measuring() const { return measuring_; }
  // When tick() must run next at the latest (measuring round trips wants it soon).
  Micros nextWake() const;
  std::vector<ConnectionId> connections() const;
  // The report of the match's desync, once (empty when there was none).
  std::string takeReport() { return std::exchange(report_, {}); }
  ConnectionId takeReplaced() { return std::exchange(replaced_, 0); }

 private:
  struct Player {
    ConnectionId connection = 0;  // 0: not connected
    bool joined = false;          // has ever had the place
    bool done = false;
    Micros lostAt = 0;
    online::KeyStream stream;
    std::map<std::uint32_t, online::Keys> held;  // taken but not yet in order, to relay then
    std::size_t historyBytes = 0;                // the size of its History message
    Micros advancedAt = 0;                       // when its keys last went further
    bool gapCounted = false;
    std::map<std::uint32_t, std::uint16_t> hashes;  // not compared yet
    std::uint32_t nextSecond = 0;                   // one past the last second it sent
    // Measuring round trips: pings sent (nonce, when), trips measured.
    std::map<std::uint32_t, Micros> pings;
    std::vector<Micros> trips;
  };

  bool keys(int player, online::Keys message, Micros now, Outbox& out);
  bool hashes(int player, const online::Hashes& message, Outbox& out);
  void compare(Outbox& out);
  void desync(std::uint32_t second, Outbox& out);
  void done(int player, Outbox& out);
  void welcome(ConnectionId connection, online::Role role, Micros now, Outbox& out);
  void startMeasuring(Micros now);
  void measure(Micros now, Outbox& out);
  void go(Micros now, Outbox& out);
  void sendToOther(int player, const online::Message& message, Outbox& out);
  void sendToOther(int player, const Bytes& message, Outbox& out);
  // Peer to the other player and the audience.
  void tellPeer(int player, online::PeerState state, Outbox& out);
  int playerOf(ConnectionId connection) const;

  RoomCodes codes_;
  online::MatchStart start_;
  std::uint64_t dataSet_;
  Micros createdAt_;
  Metrics& metrics_;
  Player players_[online::playerCount];
  std::set<ConnectionId> watchers_;
  bool begun_ = false;
  bool ended_ = false;
  std::uint16_t inputDelay_ = 0;
  // Round trips are measured in rounds of one ping to each player.
  bool measuring_ = false;
  int pingsSent_ = 0;
  Micros nextPingAt_ = 0;
  std::uint32_t nextNonce_ = 1;
  std::string report_;
  ConnectionId replaced_ = 0;
};

// What a Join or Create of this protocol and game version is refused for (empty: nothing).
std::string protocolRefusal(std::uint16_t protocol);
std::string versionRefusal(const std::string& joiner, const std::string& host);

}  // namespace server
