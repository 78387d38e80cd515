#pragma once
// Every limit the server holds its peers to, in one place: `scribblot-server --help` lists them.
// A connection that breaks one is closed (counted in /metrics); the rest of its room goes on.

#include <cstddef>
#include <cstdint>

namespace server {

using Micros = std::int64_t;  // steady time, in microseconds
inline constexpr Micros millisecond = 1000;
inline constexpr Micros second = 1000 * millisecond;

namespace limits {

// The first message may be a Create with the host's state files; later ones are keys, hashes
// and pongs of a few dozen bytes.
inline constexpr std::size_t firstMessageBytes = 64 * 1024;
inline constexpr std::size_t laterMessageBytes = 4 * 1024;
// Messages a second per connection, as a token bucket: a player sends up to 60 Keys a second
// (20 in steady play) and a Hashes a second; bursts cover one coming back and sending again.
inline constexpr double messagesPerSecond = 100;
inline constexpr double messageBurst = 300;
// A connection's first message within this time of its handshake.
inline constexpr Micros firstMessageWithin = 10 * second;
// No message for this long closes a connection. The server pings a connection quiet for a
// third of it, so a game that waits (in the lobby, or for the other player) stays by answering.
inline constexpr Micros idleAfter = 30 * second;
inline constexpr Micros keepAlivePingEvery = 10 * second;
// A room lives at most this long from its Create.
inline constexpr Micros roomLifetime = 4 * 3600 * second;
// A lost player's place is kept this long.
inline constexpr Micros placeKept = 120 * second;
inline constexpr std::size_t watchersPerRoom = 32;
inline constexpr std::size_t roomsPerAddress = 4;
inline constexpr std::size_t socketsPerAddress = 16;
inline constexpr std::size_t connectionsPerAddress = 64;
inline constexpr std::size_t connectionsInAll = 4096;
// Joins per address in a minute: a code is 45 random bits, and this keeps guessing hopeless.
inline constexpr std::size_t joinsPerMinute = 20;
// Seconds of hashes a player may be ahead of the other's before they are compared.
inline constexpr std::size_t uncomparedSeconds = 600;
// Bytes waiting to go to one connection (a watcher that does not read is cut off).
inline constexpr std::size_t queuedBytes = 1024 * 1024;
// An HTTP request's head.
inline constexpr std::size_t requestHeadBytes = 8 * 1024;
// HTTP connections with no request for this long are closed.
inline constexpr Micros httpIdleAfter = 30 * second;

}  // namespace limits

// How the server measures the round trips before Go.
inline constexpr int pingsToMeasure = 5;
inline constexpr Micros pingSpacing = 30 * millisecond;
// Pongs not back this long after the last ping count as this long a trip.
inline constexpr Micros pongWait = 2 * second;

}  // namespace server
