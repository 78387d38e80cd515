#pragma once
// The messages of online play, between a game (a player's or a watcher's) and the server, one
// WebSocket binary message each. Layout and the order of a room's life in
// docs/online-protocol.md.
//
// A match is its start (the game's version, the BIOS time, the host's state files, the data
// set's hashes) and the stamped keys of its two players, so that is all that travels: each
// player's keys go, stamped a few ticks ahead, to the server, which relays them to the other
// player and to the audience and keeps them for whoever joins later.
//
// Every message comes from a peer that may be hostile: the decoder trusts nothing (limits on
// every count and size, known types only, nothing left over).

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "formats/replay_format.h"

namespace online {

inline constexpr std::uint16_t protocolVersion = 1;

// No message is larger: the largest is a start with the host's state files (about 1.5 KB for
// the game's own, more with a pack's marks).
inline constexpr std::size_t maxMessageBytes = 64 * 1024;
inline constexpr std::size_t maxStartFiles = 64;
inline constexpr std::size_t maxStartFileBytes = 16 * 1024;
inline constexpr std::size_t maxKeysPerMessage = 64;
inline constexpr std::size_t maxHashesPerMessage = 64;
// A whole match's keys of one player, as the server hands them to a game that joins late.
inline constexpr std::size_t maxHistoryKeys = 20'000;
inline constexpr std::size_t maxTextBytes = 200;

// Keys are stamped with game frames of 1/60 s: frame f starts at machine time
// frameTime(f) = f * 1,193,182 / 60 interval-timer cycles.
using Frame = std::uint32_t;

enum class Role : std::uint8_t { host = 0, guest = 1, watcher = 2 };
inline constexpr std::uint8_t playerCount = 2;  // host and guest; a player's index is its role

struct StampedKey {
  Frame frame = 0;
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
  bool operator==(const StampedKey&) const = default;
};

// What a match starts from: as a replay's start (formats::Replay), without keys.
struct MatchStart {
  std::string gameVersion;
  std::uint32_t startTicks = 0;
  // The host's state files whole (stored or missing), the data set's files by hash.
  std::vector<formats::ReplayFile> files;
  bool operator==(const MatchStart&) const = default;
};

// --- from a game to the server ---

// Opens a room (on /rooms/new); the game that sends it is the host.
struct Create {
  std::uint16_t protocol = protocolVersion;
  MatchStart start;
  bool operator==(const Create&) const = default;
};
// Takes a place in a room (on /rooms/CODE): the code says which place (guest or audience, or
// the host's own when it comes back). dataSet: dataSetHash of the game's start files.
struct Join {
  std::uint16_t protocol = protocolVersion;
  std::string gameVersion;
  std::uint64_t dataSet = 0;
  bool operator==(const Join&) const = default;
};
// A player's keys: seq counts this player's Keys messages from 1; after it, all of its keys
// stamped up to and including frame `through` are known. Keys are in stamp order, each stamp
// after the `through` of the message before.
struct Keys {
  std::uint32_t seq = 0;
  Frame through = 0;
  std::vector<StampedKey> keys;
  bool operator==(const Keys&) const = default;
};
// 16 bits of the screen and speaker at the end of each second of machine time, as a replay
// keeps them (formats::Replay::seconds), from second `first` (0 is the first second) on.
struct Hashes {
  std::uint32_t first = 0;
  std::vector<std::uint16_t> values;
  bool operator==(const Hashes&) const = default;
};
struct Pong {
  std::uint32_t nonce = 0;
  bool operator==(const Pong&) const = default;
};
// The program has ended: the match is over for this game.
struct Done {
  bool operator==(const Done&) const = default;
};

// --- from the server to a game ---

// The room is open: codes for the host to come back with, for the guest and for the audience
// (each also a link: the page's address with "#CODE").
struct Created {
  std::string hostCode, guestCode, watchCode;
  bool operator==(const Created&) const = default;
};
// The place taken. The match may not have begun (then Go follows) or be under way (then the
// history of both players follows, and the live keys after it).
struct Welcome {
  Role role = Role::guest;
  MatchStart start;
  bool begun = false;
  std::uint16_t inputDelay = 0;  // frames; valid once begun
  // The seq of the next Keys message the server takes from this player (1 when new); a
  // player coming back sends again what it sent from there on.
  std::uint32_t nextSeq = 1;
  bool operator==(const Welcome&) const = default;
};
// The match begins: both players start the game now, running its first `lead` frames at once
// (half the player's round trip to the server, so that both machines keep the same time), and
// stamp their keys `inputDelay` frames ahead.
struct Go {
  std::uint16_t inputDelay = 6;
  std::uint16_t lead = 0;
  bool operator==(const Go&) const = default;
};
// A player's keys so far, for a game that joins a match under way: as one Keys message whose
// seq is that of the last one the server took (0 when none).
struct History {
  std::uint8_t player = 0;
  Keys keys;
  bool operator==(const History&) const = default;
};
// One Keys message of a player, relayed.
struct Relay {
  std::uint8_t player = 0;
  Keys keys;
  bool operator==(const Relay&) const = default;
};
struct Ping {
  std::uint32_t nonce = 0;
  bool operator==(const Ping&) const = default;
};
// The other player's connection: lost (then it may come back within secondsLeft), back, or
// gone for good.
enum class PeerState : std::uint8_t { lost = 0, back = 1, gone = 2 };
struct Peer {
  std::uint8_t player = 0;
  PeerState state = PeerState::lost;
  std::uint16_t secondsLeft = 0;
  bool operator==(const Peer&) const = default;
};
// The two machines showed or sounded something different in this second: the match ends.
struct Desync {
  std::uint32_t second = 0;
  bool operator==(const Desync&) const = default;
};
// The join is refused, or the room or the server ends; the text is for the player. The
// connection closes after it.
struct Refused {
  std::string reason;
  bool operator==(const Refused&) const = default;
};
struct Ended {
  std::string reason;
  bool operator==(const Ended&) const = default;
};

using Message = std::variant<Create, Join, Keys, Hashes, Pong, Done, Created, Welcome, Go, History,
                             Relay, Ping, Peer, Desync, Refused, Ended>;

std::vector<std::uint8_t> encode(const Message& message);

struct Decoded {
  Message message;
  std::string error;  // empty when the bytes were one well-formed message
};
Decoded decode(const std::uint8_t* bytes, std::size_t size);

// What a join compares with the room's start: the game's data set as its start files name it
// (their names and hashes; the state files do not count).
std::uint64_t dataSetHash(const MatchStart& start);

}  // namespace online
