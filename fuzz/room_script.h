#pragma once
// The input of the room table's harness: a script of what connections do, one step after
// another. Each step is a byte (its kind in the top bits, the connection 1-8 in the low three)
// and what the kind takes:
//   open        target: 0 "new", else the host's, guest's or watch code of a room created
//   bytes       length, then that many bytes, received as one message
//   message     kind (Create, Join, Keys, Hashes, Pong, Done), then a few bytes it is made from
//   close       nothing: the connection is gone
//   wait        milliseconds / 40, then the table's tick
// The seed corpus writes such scripts with the same numbers.

#include <cstdint>

namespace fuzz {

enum class RoomStep : std::uint8_t { open = 0, bytes = 1, message = 2, close = 3, wait = 4 };
inline constexpr int roomSteps = 5;
inline std::uint8_t roomStep(RoomStep step, int connection) {
  return std::uint8_t(int(step) << 3 | ((connection - 1) & 7));
}
enum class RoomMessage : std::uint8_t { create = 0, join, keys, hashes, pong, done };
inline constexpr int roomMessages = 6;

}  // namespace fuzz
