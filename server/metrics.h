#pragma once
// What the server counts, served at /metrics in Prometheus's text format.
//
// Stalls are left to the players, who see them (a game that waits says so): the server sees only
// relay gaps, and counts those where one player's keys stopped advancing for more than a second
// while the other player's went on (relayGaps).

#include <cstdint>
#include <string>

namespace server {

struct Metrics {
  // Gauges: what is now.
  std::uint64_t roomsOpen = 0;
  std::uint64_t connections = 0;  // WebSocket connections
  std::uint64_t watchers = 0;
  // Counters: what has been since the start.
  std::uint64_t roomsCreated = 0;
  std::uint64_t roomsBegun = 0;
  std::uint64_t messagesIn = 0;
  std::uint64_t messagesOut = 0;
  std::uint64_t bytesIn = 0;
  std::uint64_t bytesOut = 0;
  std::uint64_t relayGaps = 0;
  std::uint64_t desyncs = 0;
  std::uint64_t refusedJoins = 0;
  std::uint64_t closedForLimits = 0;
  std::uint64_t httpRequests = 0;

  std::string text() const;
};

}  // namespace server
