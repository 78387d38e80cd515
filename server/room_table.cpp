/*
 * Ties network connections to rooms and keeps the limits per connection and per address. A
 * connection enters by open, its first message creates or joins a room, later ones go to that
 * room, and closed removes it. Closing has two steps: close or refuse marks the connection and
 * queues the closing in the Outbox, but its entry and its address's socket count last until the
 * network reports closed. After a call that may change a room's state, settle brings the table in
 * line with it and removes the room if it has ended.
 */
#include "server/room_table.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "online/room_code.h"

namespace server {

namespace {

// The cast matters: toupper is undefined for a negative char. Targets are matched in upper case,
// so "new" works as "NEW" does.
std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

RoomTable::RoomTable(char shard, Metrics& metrics, ReportSink reports)
    : shard_(shard), metrics_(metrics), reports_(std::move(reports)), out_(metrics) {}

bool RoomTable::open(ConnectionId id, const std::string& address, const std::string& target,
                     Micros now) {
  Address& from = addresses_[address];
  // A connection turned away here gets no entry, so a later closed() for its id finds nothing and
  // lowers no count.
  if (from.sockets >= limits::socketsPerAddress) {
    ++metrics_.closedForLimits;
    return false;
  }
  ++from.sockets;
  ++metrics_.connections;
  Connection connection;
  connection.address = address;
  connection.target = upper(target);
  connection.openedAt = connection.lastMessageAt = connection.lastPingAt = now;
  connection.tokensAt = now;
  connections_[id] = std::move(connection);
  return true;
}

// An id that is unknown or has no room yet is held to the limit for first messages.
std::size_t RoomTable::messageLimit(ConnectionId id) const {
  const auto at = connections_.find(id);
  return at != connections_.end() && at->second.room != 0 ? limits::laterMessageBytes
                                                          : limits::firstMessageBytes;
}

void RoomTable::receive(ConnectionId id, const std::uint8_t* bytes, std::size_t size, Micros now) {
  ++metrics_.messagesIn;
  metrics_.bytesIn += size;
  const auto at = connections_.find(id);
  if (at == connections_.end() || at->second.closing) return;
  Connection& connection = at->second;
  // The bucket fills at the rate allowed, up to the burst.
  connection.tokens = std::min(limits::messageBurst,
                               connection.tokens + double(now - connection.tokensAt) *
                                                       limits::messagesPerSecond / double(second));
  connection.tokensAt = now;
  // Checked before decoding, so that a message over its limit costs no decoding.
  if (connection.tokens < 1 || size > messageLimit(id)) return close(id, Closing::violation, now);
  connection.tokens -= 1;
  // Pongs count here too, so a quiet player who answers the keep-alive pings is not closed as
  // idle.
  connection.lastMessageAt = now;
  online::Decoded decoded = online::decode(bytes, size);
  if (!decoded.error.empty()) return close(id, Closing::violation, now);
  if (connection.room == 0) return first(id, connection, std::move(decoded.message), now);
  // Copied because close() sets connection.room to 0. It may also remove the room, which the
  // settle() below then simply does not find.
  const std::uint64_t roomId = connection.room;
  Room& room = *rooms_.at(roomId).room;
  if (!room.receive(id, decoded.message, now, out_)) close(id, Closing::violation, now);
  settle(roomId);
}

void RoomTable::first(ConnectionId id, Connection& connection, online::Message message,
                      Micros now) {
  if (connection.target == "NEW") {
    if (const auto* created = std::get_if<online::Create>(&message))
      return create(id, connection, *created, now);
    return close(id, Closing::violation, now);
  }
  const auto* join = std::get_if<online::Join>(&message);
  if (!join) return close(id, Closing::violation, now);
  // Joins are counted per address and minute, so that codes cannot be guessed.
  std::deque<Micros>& joins = addresses_[connection.address].joins;
  while (!joins.empty() && now - joins.front() >= 60 * second) joins.pop_front();
  // A join refused here is not recorded, so trying again does not lengthen the wait; one with an
  // unknown code is recorded.
  if (joins.size() >= limits::joinsPerMinute)
    return refuse(id, connection, "too many joins from this address: wait a minute");
  joins.push_back(now);
  const auto code = codes_.find(connection.target);
  if (code == codes_.end()) return refuse(id, connection, "there is no room of this code");
  Room& room = *rooms_.at(code->second).room;
  // placeOf cannot come back empty: codes_ leads to this room only through its own three codes,
  // which settle() removes along with it.
  const std::string why = room.join(id, *room.placeOf(connection.target), *join, now, out_);
  if (!why.empty()) return refuse(id, connection, why);
  // Set only after the join succeeded, so a refused connection belongs to no room.
  connection.room = code->second;
  if (const ConnectionId old = room.takeReplaced()) {
    Connection& replaced = connections_.at(old);
    // The room has already queued the old connection's closing. Detached like this, neither its
    // late messages nor its closed() reach the match.
    replaced.closing = true;
    replaced.room = 0;
  }
  settle(code->second);
}

void RoomTable::create(ConnectionId id, Connection& connection, const online::Create& create,
                       Micros now) {
  // Each refusal comes before codes are made or counts raised, so nothing has to be undone.
  if (std::string why = protocolRefusal(create.protocol); !why.empty())
    return refuse(id, connection, why);
  // What the room hands a joiner must stay within one message.
  if (online::encode(online::Welcome{online::Role::guest, create.start, true, 0, 0xFFFF'FFFFu})
          .size() > online::maxMessageBytes)
    return refuse(id, connection, "the host's files are too large for a room");
  Address& from = addresses_[connection.address];
  if (from.rooms >= limits::roomsPerAddress)
    return refuse(id, connection, "too many rooms open from this address");
  RoomCodes codes{newCode(), newCode(), newCode()};
  const std::uint64_t roomId = nextRoom_++;
  // The codes are entered here and sent below before the Room takes the strings over by move.
  for (const std::string* code : {&codes.host, &codes.guest, &codes.watch}) codes_[*code] = roomId;
  out_.send(id, online::Created{codes.host, codes.guest, codes.watch});
  // The creator's address is kept with the room, since settle() must lower that address's count
  // even when the host's connection is long gone.
  rooms_[roomId] = {std::make_unique<Room>(std::move(codes), create.start, id, now, metrics_),
                    connection.address};
  ++from.rooms;
  ++metrics_.roomsCreated;
  ++metrics_.roomsOpen;
  connection.room = roomId;
}

std::string RoomTable::newCode() {
  for (;;) {
    std::string code = online::newRoomCode(shard_);
    if (!codes_.count(code)) return code;
  }
}

void RoomTable::refuse(ConnectionId id, Connection& connection, const std::string& reason) {
  ++metrics_.refusedJoins;
  // Queued ahead of the close, so that the reason goes out first.
  out_.send(id, online::Refused{reason});
  out_.close(id, Closing::normal);
  connection.closing = true;
}

void RoomTable::close(ConnectionId id, Closing how, Micros now) {
  const auto at = connections_.find(id);
  // A second close of the same connection does nothing, so it is counted once and its room hears
  // of it once.
  if (at == connections_.end() || at->second.closing) return;
  Connection& connection = at->second;
  connection.closing = true;
  if (how == Closing::violation) ++metrics_.closedForLimits;
  out_.close(id, how);
  // Detached before the room is told, so that closed() will not report the loss again.
  const std::uint64_t roomId = std::exchange(connection.room, 0);
  if (roomId == 0) return;
  rooms_.at(roomId).room->lost(id, now, out_);
  settle(roomId);
}

void RoomTable::broke(ConnectionId id, Micros now) {
  close(id, Closing::violation, now);
}

void RoomTable::closed(ConnectionId id, Micros now) {
  const auto at = connections_.find(id);
  if (at == connections_.end()) return;
  if (!at->second.closing) {
    // Lost from the other side: its room hears of it now.
    at->second.closing = true;
    if (const std::uint64_t roomId = std::exchange(at->second.room, 0)) {
      rooms_.at(roomId).room->lost(id, now, out_);
      settle(roomId);
    }
  }
  const auto from = addresses_.find(at->second.address);
  if (from != addresses_.end()) {
    // Done after settle(), which may just have lowered this address's room count. The entry stays
    // while joins are remembered, so that reconnecting does not clear the minute's count.
    --from->second.sockets;
    if (from->second.sockets == 0 && from->second.rooms == 0 && from->second.joins.empty())
      addresses_.erase(from);
  }
  --metrics_.connections;
  connections_.erase(at);
}

// Can be called again for a room already removed. An ended room is no longer measuring, so its id
// leaves measuring_ before the room goes, and nextWake() can look up each id there.
void RoomTable::settle(std::uint64_t roomId) {
  const auto at = rooms_.find(roomId);
  if (at == rooms_.end()) return;
  if (at->second.room->measuring())
    measuring_.insert(roomId);
  else
    measuring_.erase(roomId);
  if (!at->second.room->ended()) return;
  Room& room = *at->second.room;
  if (std::string report = room.takeReport(); !report.empty() && reports_)
    reports_(room.codes().watch, report);
  // These point into the room itself, so the room must be erased last.
  for (const std::string* code : {&room.codes().host, &room.codes().guest, &room.codes().watch})
    codes_.erase(*code);
  for (auto& [id, connection] : connections_)
    if (connection.room == roomId) {
      // The room queued these closings in end(); marking them here makes the table ignore what
      // they still send.
      connection.room = 0;
      connection.closing = true;
    }
  const auto from = addresses_.find(at->second.creator);
  if (from != addresses_.end()) --from->second.rooms;
  --metrics_.roomsOpen;
  rooms_.erase(at);
}

void RoomTable::tick(Micros now) {
  // close() changes entries of this map but erases none, so the loop may go on; only closed()
  // erases.
  for (auto& [id, connection] : connections_) {
    if (connection.closing) continue;
    if (connection.room == 0) {
      if (now - connection.openedAt >= limits::firstMessageWithin)
        close(id, Closing::violation, now);
      continue;
    }
    if (now - connection.lastMessageAt >= limits::idleAfter) {
      close(id, Closing::violation, now);
      continue;
    }
    // Only a connection that has been quiet is pinged: one in play speaks often enough.
    if (now - connection.lastMessageAt >= limits::keepAlivePingEvery &&
        now - connection.lastPingAt >= limits::keepAlivePingEvery) {
      connection.lastPingAt = now;
      out_.send(id, online::Ping{0});
    }
  }
  // settle() erases ended rooms, which would break a loop over rooms_, so the ids are gathered
  // first.
  std::vector<std::uint64_t> rooms;
  for (auto& [roomId, entry] : rooms_) {
    entry.room->tick(now, out_);
    rooms.push_back(roomId);
  }
  for (const std::uint64_t roomId : rooms) settle(roomId);
  // Addresses whose last minute of joins is over are forgotten.
  for (auto at = addresses_.begin(); at != addresses_.end();) {
    auto& joins = at->second.joins;
    while (!joins.empty() && now - joins.front() >= 60 * second) joins.pop_front();
    if (at->second.sockets == 0 && at->second.rooms == 0 && joins.empty())
      at = addresses_.erase(at);
    else
      ++at;
  }
}

Micros RoomTable::nextWake(Micros now) const {
  // At least four wakes a second serve the timers in tick(); only rooms measuring round trips ask
  // for an earlier one. A time already past becomes now.
  Micros wake = now + 250 * millisecond;
  for (const std::uint64_t roomId : measuring_)
    wake = std::min(wake, rooms_.at(roomId).room->nextWake());
  return std::max(wake, now);
}

// Only queues the farewells, which still have to be taken from the Outbox and sent. As the
// connections are marked closing, their closed() calls tell the rooms nothing.
void RoomTable::shutDown() {
  const Bytes ended = Outbox::encoded(online::Ended{"the server is shutting down"});
  for (auto& [id, connection] : connections_) {
    if (connection.closing) continue;
    connection.closing = true;
    out_.send(id, ended);
    out_.close(id, Closing::normal);
  }
}

}  // namespace server
