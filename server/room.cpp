/*
 * Runs one match from the host's arrival to its end: the guest joins, round trips are measured, Go
 * fixes the input delay, and from then on keys are relayed in sequence order and the two sides'
 * hashes compared. Decoded messages come in through receive, time through the now arguments, and
 * answers leave through the Outbox, so nothing here waits or reads a clock. Both tick and an
 * awaited Pong drive measure, which leads to go. Whatever stops the match goes through end, which
 * queues the farewells and empties the places; the owner then sees ended() and drops the room.
 */
#include "server/room.h"

#include <algorithm>
#include <charconv>

namespace server {

namespace {

using online::Role;

// Microseconds of a game frame, as a fraction: 1/60 s.
constexpr Micros framesOf(Micros micros, bool roundUp) {
  // Multiplying before dividing keeps the fraction: 40 ms is 2.4 frames, which gives 3 when
  // rounded up and 2 when rounded to the nearest.
  return (micros * 60 + (roundUp ? second - 1 : second / 2)) / second;
}

// The bytes one key takes in a History (its delta's varint and two bytes).
std::size_t keyBytes(online::Frame delta) {
  // Each varint byte carries seven bits of the delta: a delta of 100 makes 3 bytes in all, one of
  // 200 makes 4.
  std::size_t bytes = 3;
  while (delta >= 0x80) delta >>= 7, ++bytes;
  return bytes;
}
// A History's bytes besides its keys: type, player, and three varints at most.
constexpr std::size_t historyHeadBytes = 2 + 3 * 5;

// "1.2.10" as numbers, to say which of two versions is the older.
std::vector<unsigned long> versionParts(const std::string& version) {
  // Vectors compare number by number, so 1.2.10 comes after 1.2.9, which plain text order would
  // reverse.
  std::vector<unsigned long> parts;
  const char* at = version.data();
  const char* end = at + version.size();
  while (at < end) {
    unsigned long part = 0;
    const auto read = std::from_chars(at, end, part);
    // Where no digit stands, part stays 0 and read.ptr does not move; the loop below then skips to
    // the next digit, so each round gets further.
    parts.push_back(part);
    at = read.ptr;
    while (at < end && (*at < '0' || *at > '9')) ++at;
  }
  return parts;
}

}  // namespace

std::string protocolRefusal(std::uint16_t protocol) {
  if (protocol == online::protocolVersion) return {};
  const std::string numbers = " (protocol " + std::to_string(protocol) + ", the server's " +
                              std::to_string(online::protocolVersion) + ")";
  return protocol < online::protocolVersion
             ? "this game is older than the server" + numbers + ": update the game"
             : "this game is newer than the server" + numbers + ": the server must be updated";
}

// Any difference in the text refuses the join; the numbers only choose which side is told to
// update.
std::string versionRefusal(const std::string& joiner, const std::string& host) {
  if (joiner == host) return {};
  const std::string numbers = " (this game " + joiner + ", the host's " + host + ")";
  return versionParts(joiner) < versionParts(host)
             ? "this game is older than the host's" + numbers + ": update this game"
             : "the host's game is older than this one" + numbers + ": the host must update it";
}

// The host holds its place from the start without a Join, so it gets no Welcome here. The hash is
// taken from start_, as the parameter has been moved from by then; this relies on start_ being
// declared before dataSet_.
Room::Room(RoomCodes codes, online::MatchStart start, ConnectionId host, Micros now,
           Metrics& metrics)
    : codes_(std::move(codes)),
      start_(std::move(start)),
      dataSet_(online::dataSetHash(start_)),
      createdAt_(now),
      metrics_(metrics) {
  players_[0].connection = host;
  players_[0].joined = true;
  for (Player& player : players_) player.historyBytes = historyHeadBytes;
}

std::optional<Role> Room::placeOf(const std::string& code) const {
  if (code == codes_.host) return Role::host;
  if (code == codes_.guest) return Role::guest;
  if (code == codes_.watch) return Role::watcher;
  return std::nullopt;
}

// The connection must be a real id: 0 marks an empty place and would match one.
int Room::playerOf(ConnectionId connection) const {
  for (int p = 0; p < online::playerCount; ++p)
    if (players_[p].connection == connection) return p;
  return -1;
}

std::vector<ConnectionId> Room::connections() const {
  std::vector<ConnectionId> all(watchers_.begin(), watchers_.end());
  for (const Player& player : players_)
    if (player.connection != 0) all.push_back(player.connection);
  return all;
}

// The checks come before the first change, so a refused Join leaves the room as it was.
std::string Room::join(ConnectionId connection, Role place, const online::Join& join, Micros now,
                       Outbox& out) {
  if (std::string why = protocolRefusal(join.protocol); !why.empty()) return why;
  if (std::string why = versionRefusal(join.gameVersion, start_.gameVersion); !why.empty())
    return why;
  if (join.dataSet != dataSet_)
    return "this game's puzzles are not the host's (another data set or pack): play with the "
           "same ones";
  if (place == Role::watcher) {
    if (watchers_.size() >= limits::watchersPerRoom) return "the room's audience is full";
    watchers_.insert(connection);
    ++metrics_.watchers;
    welcome(connection, place, now, out);
    return {};
  }
  const int p = int(place);
  Player& player = players_[p];
  if (player.connection != 0) {
    if (!begun_) return "this player's place is taken";
    // A player coming back before the server has seen its old connection go: the newer one
    // takes the place, and the old one is told and closed.
    const Bytes ended = Outbox::encoded(online::Ended{"the place was taken by a newer connection"});
    out.send(player.connection, ended);
    out.close(player.connection, Closing::normal);
    // The owner fetches this id through takeReplaced() to detach the old connection, which the
    // room itself no longer knows.
    replaced_ = player.connection;
    player.connection = 0;
    player.joined = false;  // no Peer back for a loss the other never heard of
  }
  // Must be read before joined is set below: a first arrival gives false and sends no Peer.
  const bool back = player.joined;
  player.connection = connection;
  player.joined = true;
  welcome(connection, place, now, out);
  if (back) tellPeer(p, online::PeerState::back, out);
  // A player who dropped and returned before the match comes through here too, and measuring
  // starts afresh.
  if (!begun_ && players_[0].connection != 0 && players_[1].connection != 0) startMeasuring(now);
  return {};
}

void Room::welcome(ConnectionId connection, Role role, Micros now, Outbox& out) {
  // The first Keys message the server still lacks from this player, so that one coming back knows
  // where to go on. A watcher sends no keys and gets 1.
  const std::uint32_t nextSeq = role == Role::watcher ? 1 : players_[int(role)].stream.nextSeq();
  out.send(connection, online::Welcome{role, start_, begun_, inputDelay_, nextSeq});
  if (begun_)
    for (int p = 0; p < online::playerCount; ++p)
      out.send(connection, online::History{std::uint8_t(p), players_[p].stream.history()});
  // A player whose place is kept for it is waited for: the newcomer is told how long.
  for (int p = 0; p < online::playerCount; ++p) {
    const Player& player = players_[p];
    if (p == int(role) || !player.joined || player.connection != 0 || player.done) continue;
    // The time runs from the loss, not from the newcomer's arrival, and is told rounded up: 12.3
    // seconds left become 13.
    const Micros left = std::max<Micros>(0, player.lostAt + limits::placeKept - now);
    out.send(connection, online::Peer{std::uint8_t(p), online::PeerState::lost,
                                      std::uint16_t((left + second - 1) / second)});
  }
}

void Room::sendToOther(int player, const online::Message& message, Outbox& out) {
  sendToOther(player, Outbox::encoded(message), out);
}

void Room::sendToOther(int player, const Bytes& message, Outbox& out) {
  const ConnectionId other = players_[1 - player].connection;
  if (other != 0) out.send(other, message);
}

void Room::tellPeer(int player, online::PeerState state, Outbox& out) {
  const std::uint16_t left =
      state == online::PeerState::lost ? std::uint16_t(limits::placeKept / second) : 0;
  const Bytes peer = Outbox::encoded(online::Peer{std::uint8_t(player), state, left});
  sendToOther(player, peer, out);
  for (const ConnectionId watcher : watchers_) out.send(watcher, peer);
}

// Clears what an interrupted measurement left. nextNonce_ is not reset, so a late Pong to an
// earlier ping matches nothing in the new maps.
void Room::startMeasuring(Micros now) {
  measuring_ = true;
  pingsSent_ = 0;
  nextPingAt_ = now;
  for (Player& player : players_) {
    player.pings.clear();
    player.trips.clear();
  }
}

// Needs both players connected: startMeasuring runs only then, and lost() turns measuring_ off
// when one goes.
void Room::measure(Micros now, Outbox& out) {
  if (pingsSent_ < pingsToMeasure) {
    if (now < nextPingAt_) return;
    for (Player& player : players_) {
      player.pings[nextNonce_] = now;
      out.send(player.connection, online::Ping{nextNonce_});
      ++nextNonce_;
    }
    ++pingsSent_;
    // After the last round nextPingAt_ changes its meaning: it is then the deadline for the Pongs
    // still awaited.
    nextPingAt_ = pingsSent_ < pingsToMeasure ? now + pingSpacing : now + pongWait;
    return;
  }
  const bool answered = std::all_of(std::begin(players_), std::end(players_),
                                    [](const Player& p) { return p.pings.empty(); });
  // As receive calls this on a Pong too, the match begins with the last answer and not only at the
  // next tick.
  if (answered || now >= nextPingAt_) go(now, out);
}

void Room::go(Micros now, Outbox& out) {
  measuring_ = false;
  Micros trip[online::playerCount], jitter[online::playerCount];
  for (int p = 0; p < online::playerCount; ++p) {
    std::vector<Micros> trips = players_[p].trips;
    // A ping never answered counts as the longest wait.
    trips.resize(pingsToMeasure, pongWait);
    std::sort(trips.begin(), trips.end());
    // The middle of the sorted trips, so that a single slow answer does not shift it; the jitter
    // takes in the whole spread.
    trip[p] = trips[trips.size() / 2];
    jitter[p] = trips.back() - trips.front();
    // A Pong later than this finds no ping and adds no trip.
    players_[p].pings.clear();
  }
  // Enough frames for a key to reach the other machine, with the jitter of both ways, three
  // frames for the keys sent every third frame, and one for the frame under way.
  const Micros oneWays = trip[0] / 2 + trip[1] / 2 + jitter[0] + jitter[1];
  // Median trips of 80 and 40 ms with jitters of 10 and 5 ms make 75 ms, or 4.5 frames; rounded up
  // to 5, with 4 added, the delay is 9. The least is 6 frames, and the most 60, one second.
  inputDelay_ = std::uint16_t(std::clamp<Micros>(framesOf(oneWays, true) + 3 + 1, 6, 60));
  begun_ = true;
  ++metrics_.roomsBegun;
  for (int p = 0; p < online::playerCount; ++p) {
    // Starts the clock for relay gaps, which would otherwise be measured from time 0.
    players_[p].advancedAt = now;
    // Each player is also told half its own round trip in frames, 2 for a trip of 80 ms and 1 for
    // 40 ms; watchers get 0.
    out.send(players_[p].connection,
             online::Go{inputDelay_, std::uint16_t(framesOf(trip[p] / 2, false))});
  }
  const Bytes go = Outbox::encoded(online::Go{inputDelay_, 0});
  for (const ConnectionId watcher : watchers_) out.send(watcher, go);
}

bool Room::receive(ConnectionId connection, const online::Message& message, Micros now,
                   Outbox& out) {
  const int p = playerOf(connection);
  // Watchers may send a Pong because the table pings quiet connections of a room. Those pings
  // carry nonce 0 while the nonces here start at 1, so their answers count as no trip.
  if (const auto* pong = std::get_if<online::Pong>(&message)) {
    if (p < 0) return true;
    const auto sent = players_[p].pings.find(pong->nonce);
    if (sent != players_[p].pings.end()) {
      players_[p].trips.push_back(now - sent->second);
      players_[p].pings.erase(sent);
      if (measuring_) measure(now, out);
    }
    return true;
  }
  // Nothing else a watcher sends is taken.
  if (p < 0) return false;
  if (auto* keysMessage = std::get_if<online::Keys>(&message))
    return keys(p, std::move(*keysMessage), now, out);
  if (const auto* hashesMessage = std::get_if<online::Hashes>(&message))
    return hashes(p, *hashesMessage, out);
  if (std::holds_alternative<online::Done>(message)) {
    done(p, out);
    return true;
  }
  return false;
}

// One call can release several messages: with 5 awaited and 6 and 7 held, the arrival of 5 moves
// nextSeq to 8, and 5, 6 and 7 are relayed. The copies in held are needed because the stream takes
// the message itself over.
bool Room::keys(int p, online::Keys message, Micros now, Outbox& out) {
  if (!begun_) return false;
  Player& player = players_[p];
  const std::uint32_t before = player.stream.nextSeq();
  const std::uint64_t known = player.stream.knownFrames();
  const std::uint32_t seq = message.seq;
  // Numbers already passed, too far ahead or held before are not copied, which also bounds the
  // size of held.
  const bool kept =
      seq >= before && seq - before < online::KeyStream::maxAhead && !player.held.count(seq);
  if (kept) player.held.emplace(seq, message);
  const auto outcome = player.stream.add(std::move(message));
  const std::uint32_t after = player.stream.nextSeq();
  // Relay, in order, every message the stream has now taken.
  for (std::uint32_t s = before; s != after; ++s) {
    // Used without a test, so each number from before up to after must have its copy: the
    // condition for keeping one has to match what the stream accepts.
    const auto held = player.held.find(s);
    // The first key of each message is measured from frame 0, so the total may run high but not
    // low. A key at frame 1000 following one at 990 counts 4 bytes, though a delta of 10 needs 3.
    online::Frame last = 0;
    for (const online::StampedKey& key : held->second.keys) {
      player.historyBytes += keyBytes(key.frame - last);
      last = key.frame;
    }
    const Bytes relay = Outbox::encoded(online::Relay{std::uint8_t(p), std::move(held->second)});
    player.held.erase(held);
    sendToOther(p, relay, out);
    for (const ConnectionId watcher : watchers_) out.send(watcher, relay);
  }
  // A message the stream refused on taking it leaves no copy behind.
  player.held.erase(after);
  if (outcome == online::KeyStream::Outcome::refused) return false;
  if (player.stream.knownFrames() > known) {
    player.advancedAt = now;
    player.gapCounted = false;
  }
  // Histories must stay within what a History can hold.
  if (player.stream.keys().size() > online::maxHistoryKeys ||
      player.historyBytes > online::maxMessageBytes)
    end("the match has more keys than a room can keep", out);
  // True even when the room has just ended for its size: the sender broke no rule, and the owner
  // learns of the end from ended().
  return true;
}

bool Room::hashes(int p, const online::Hashes& message, Outbox& out) {
  if (!begun_) return false;
  Player& player = players_[p];
  // Second s ends at frame 60 (s + 1): no machine gets there before both players' keys are
  // known about that far (a second's slack for what is still on its way).
  const std::uint64_t known =
      std::min(players_[0].stream.knownFrames(), players_[1].stream.knownFrames());
  // 64 bits keep the sum from wrapping. With 600 frames known of the slower player, a message
  // reaching second 11 passes, as 11 * 60 is not over 660; one reaching second 12 is refused.
  const std::uint64_t last = std::uint64_t(message.first) + message.values.size();
  if (!message.values.empty() && (last - 1) * 60 > known + 60) return false;
  for (std::size_t i = 0; i < message.values.size(); ++i) {
    const std::uint32_t at = message.first + std::uint32_t(i);
    // Seconds already sent (again, after coming back) are not taken twice.
    if (at < player.nextSecond) continue;
    player.hashes[at] = message.values[i];
  }
  player.nextSecond = std::max<std::uint32_t>(player.nextSecond, std::uint32_t(last));
  // Bounds the hashes waiting when the other side sends none to compare them with.
  if (player.hashes.size() > limits::uncomparedSeconds) return false;
  compare(out);
  return true;
}

void Room::compare(Outbox& out) {
  Player& host = players_[0];
  Player& guest = players_[1];
  // Seconds both sent are compared and forgotten; a second one side skipped cannot be.
  for (auto h = host.hashes.begin(); h != host.hashes.end();) {
    const auto g = guest.hashes.find(h->first);
    if (g == guest.hashes.end()) {
      // Below the guest's nextSecond it can no longer arrive, since hashes() skips such seconds;
      // otherwise it may still come, and the host's value waits.
      if (h->first < guest.nextSecond)
        h = host.hashes.erase(h);
      else
        ++h;
      continue;
    }
    // The map is in order, so the first mismatch found is the earliest second held by both.
    // Neither value is erased before desync(), which writes them in the report.
    if (g->second != h->second) return desync(h->first, out);
    guest.hashes.erase(g);
    h = host.hashes.erase(h);
  }
  for (auto g = guest.hashes.begin(); g != guest.hashes.end();)
    g = g->first < host.nextSecond ? guest.hashes.erase(g) : std::next(g);
}

void Room::desync(std::uint32_t differing, Outbox& out) {
  ++metrics_.desyncs;
  std::string text = "SCRIBBLOT! online match that went apart\n";
  text += "room " + codes_.watch + "\n";
  text += "game version " + start_.gameVersion + "\n";
  text += "start ticks " + std::to_string(start_.startTicks) + "\n";
  text += "input delay " + std::to_string(inputDelay_) + "\n";
  text += "first differing second " + std::to_string(differing) + "\n";
  const char* names[] = {"host", "guest"};
  for (int p = 0; p < online::playerCount; ++p) {
    const online::Keys history = players_[p].stream.history();
    text += std::string(names[p]) + " keys through frame " + std::to_string(history.through) +
            ": " + std::to_string(history.keys.size()) + " (frame character scan code)\n";
    for (const online::StampedKey& key : history.keys)
      text += "  " + std::to_string(key.frame) + " " + std::to_string(key.character) + " " +
              std::to_string(key.scanCode) + "\n";
  }
  for (int p = 0; p < online::playerCount; ++p) {
    // compare() has erased the seconds that agreed, so the lists start at the differing one and
    // run on through whatever either side sent after it.
    text += std::string(names[p]) + " hashes from second " + std::to_string(differing) + ":";
    for (auto at = players_[p].hashes.lower_bound(differing); at != players_[p].hashes.end(); ++at)
      text += " " + std::to_string(at->first) + "=" + std::to_string(at->second);
    text += "\n";
  }
  report_ = std::move(text);
  const Bytes message = Outbox::encoded(online::Desync{differing});
  // Must go before end(), which empties the places and leaves nobody to send to.
  for (const ConnectionId connection : connections()) out.send(connection, message);
  end("the two games went apart in second " + std::to_string(differing), out);
}

// A player who is done is not waited for: lost() then tells nobody, and tick() does not end the
// room over its empty place.
void Room::done(int p, Outbox& out) {
  players_[p].done = true;
  if (!begun_) return end("a player left before the match began", out);
  if (players_[0].done && players_[1].done) end("the match is over", out);
}

// A connection the room does not know changes nothing, as after end(). A lost player's stream
// stays, so that it can come back to it.
void Room::lost(ConnectionId connection, Micros now, Outbox& out) {
  if (watchers_.erase(connection)) {
    --metrics_.watchers;
    return;
  }
  const int p = playerOf(connection);
  if (p < 0) return;
  Player& player = players_[p];
  player.connection = 0;
  player.lostAt = now;
  player.pings.clear();
  // Round trips need both sides; join() starts the measuring again once both places are filled.
  measuring_ = false;
  if (!player.done) tellPeer(p, online::PeerState::lost, out);
}

void Room::tick(Micros now, Outbox& out) {
  if (ended_) return;
  if (now - createdAt_ >= limits::roomLifetime)
    return end("the room has lived its longest (" +
                   std::to_string(limits::roomLifetime / (3600 * second)) + " hours)",
               out);
  for (int p = 0; p < online::playerCount; ++p) {
    const Player& player = players_[p];
    // A guest who never came has joined false and is not timed here: a host alone can wait until
    // the room's lifetime is over.
    if (player.joined && player.connection == 0 && !player.done &&
        now - player.lostAt >= limits::placeKept) {
      // Sent before end(), after which the other player and the audience can no longer be reached.
      tellPeer(p, online::PeerState::gone, out);
      return end(p == 0 ? "the host did not come back" : "the guest did not come back", out);
    }
  }
  if (measuring_) measure(now, out);
  if (!begun_) return;
  for (int p = 0; p < online::playerCount; ++p) {
    Player& player = players_[p];
    const Player& other = players_[1 - p];
    if (player.connection == 0 || other.connection == 0 || player.done || other.done) continue;
    // gapCounted makes one stall count once however many ticks see it; keys() clears it when the
    // player's known frames grow again.
    if (!player.gapCounted && now - player.advancedAt > second &&
        player.stream.knownFrames() <= other.stream.knownFrames()) {
      player.gapCounted = true;
      ++metrics_.relayGaps;
    }
  }
}

// While measuring this is the next ping or the Pongs' deadline. A kept place running out is not
// included, so tick() must also run regularly without it.
Micros Room::nextWake() const {
  return measuring_ ? nextPingAt_ : createdAt_ + limits::roomLifetime;
}

void Room::end(const std::string& reason, Outbox& out) {
  // The first reason stands; a later call sends nothing more.
  if (ended_) return;
  ended_ = true;
  measuring_ = false;
  const Bytes ended = Outbox::encoded(online::Ended{reason});
  for (const ConnectionId connection : connections()) {
    out.send(connection, ended);
    out.close(connection, Closing::normal);
  }
  // The audience leaves the gauge here in one step; with the set emptied, lost() cannot subtract
  // the same watchers again.
  metrics_.watchers -= watchers_.size();
  watchers_.clear();
  for (Player& player : players_) player.connection = 0;
}

}  // namespace server
