#pragma once
// Every room of this server process and every WebSocket connection to them: a connection opens
// on /rooms/new or /rooms/CODE, its messages come in as bytes and what the connections are to
// receive goes out through take(). Here the limits on each connection and address are held;
// the network around it (server/web_server.h) only carries bytes. No sockets, no clock: time is
// an argument, so that tests play a room's whole life.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "server/limits.h"
#include "server/metrics.h"
#include "server/outbox.h"
#include "server/room.h"

namespace server {

class RoomTable {
 public:
  // Receives the report of a match that went apart: the room's watch code and the text.
  using ReportSink = std::function<void(const std::string& room, const std::string& text)>;

  RoomTable(char shard, Metrics& metrics, ReportSink reports = {});

  // A WebSocket connection opened on /rooms/TARGET from an address: false when that address
  // has too many open already (then it is not taken).
  bool open(ConnectionId connection, const std::string& address, const std::string& target,
            Micros now);
  // One binary message from a connection.
  void receive(ConnectionId connection, const std::uint8_t* bytes, std::size_t size, Micros now);
  // The network closed the connection for a limit of its own (a message too large, too much
  // waiting to be sent): it is counted, and its room goes on without it.
  void broke(ConnectionId connection, Micros now);
  // The connection is gone (closed by either side).
  void closed(ConnectionId connection, Micros now);
  void tick(Micros now);
  // Tells every connection that the server is shutting down, and closes them.
  void shutDown();
  // When tick() must run next at the latest.
  Micros nextWake(Micros now) const;
  // The largest message the connection may send next.
  std::size_t messageLimit(ConnectionId connection) const;

  std::vector<Outgoing> take() { return out_.take(); }
  const Metrics& metrics() const { return metrics_; }

 private:
  struct Connection {
    std::string address;
    std::string target;  // "new" or a code, upper case
    Micros openedAt = 0;
    Micros lastMessageAt = 0;
    Micros lastPingAt = 0;
    double tokens = limits::messageBurst;
    Micros tokensAt = 0;
    std::uint64_t room = 0;  // 0: not in one yet
    bool closing = false;
  };
  struct Address {
    std::size_t sockets = 0;
    std::size_t rooms = 0;
    std::deque<Micros> joins;  // within the last minute
  };
  struct RoomEntry {
    std::unique_ptr<Room> room;
    std::string creator;  // the address that created it
  };

  void first(ConnectionId id, Connection& connection, online::Message message, Micros now);
  void create(ConnectionId id, Connection& connection, const online::Create& create, Micros now);
  void refuse(ConnectionId id, Connection& connection, const std::string& reason);
  void close(ConnectionId id, Closing how, Micros now);
  // After the room has taken something: removes it when it has ended, and notes whether it
  // measures round trips (then it wants its ticks soon).
  void settle(std::uint64_t room);
  std::string newCode();

  char shard_;
  Metrics& metrics_;
  ReportSink reports_;
  Outbox out_;
  std::map<ConnectionId, Connection> connections_;
  std::unordered_map<std::string, Address> addresses_;
  std::map<std::uint64_t, RoomEntry> rooms_;
  std::unordered_map<std::string, std::uint64_t> codes_;
  std::set<std::uint64_t> measuring_;
  std::uint64_t nextRoom_ = 1;
};

}  // namespace server
