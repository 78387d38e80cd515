#pragma once
// A stroke picture and how a pen walks it: start (x, y) for the regular turn, start (x, y) for
// the speed round, then one-byte commands (jumps take a second byte) up to an end command.
// Low nibble the code, high nibble the count. The pace table says how long each step takes.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace rules {

inline constexpr int strokeCommandsOffset = 4;

enum class StrokeCode : std::uint8_t {
  up = 0,
  down = 1,
  left = 2,
  right = 3,
  upLeft = 4,
  upRight = 5,
  downLeft = 6,
  downRight = 7,
  verticalJump = 8,    // count 0: down, otherwise up; the next byte is the distance
  horizontalJump = 9,  // count 0: right, otherwise left
  end = 15,            // codes 10 to 14 do nothing
};

struct StrokeStep {
  int dx;
  int dy;
};
// Unit step of run codes 0 to 7.
inline constexpr StrokeStep runSteps[8] = {{0, -1},  {0, 1},  {-1, 0}, {1, 0},
                                           {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

inline constexpr int maxRunSteps = 16;
inline constexpr int maxJumpDistance = 255;
inline constexpr std::uint8_t endCommand = 0x0F;
inline constexpr std::uint8_t noOpCommand = 0x0A;  // any of codes 10 to 14

inline constexpr int strokeCode(std::uint8_t command) {
  return command & 0x0F;
}
inline constexpr int strokeCount(std::uint8_t command) {
  return command >> 4;
}
inline constexpr bool isEndCommand(std::uint8_t command) {
  return strokeCode(command) == 15;
}
inline constexpr bool isNoOpCommand(std::uint8_t command) {
  return strokeCode(command) >= 10 && strokeCode(command) <= 14;
}
// A pen-down run of 1 to 16 steps in direction code 0 to 7.
inline constexpr std::uint8_t runCommand(StrokeCode direction, int steps) {
  return std::uint8_t((steps - 1) << 4 | int(direction));
}
// The first byte of a jump; the distance 0 to 255 follows it.
inline constexpr std::uint8_t verticalJumpCommand(bool up) {
  return up ? 0x18 : 0x08;
}
inline constexpr std::uint8_t horizontalJumpCommand(bool left) {
  return left ? 0x19 : 0x09;
}

// Ticks, by pace level: before every command, after a vertical jump, after a horizontal jump,
// after every run step, and a fifth column the playback does not use.
enum PaceColumn { paceBefore, paceVertical, paceHorizontal, paceStep };
extern const std::uint8_t paceTable[10][5];
// Both guessing turns draw at this level.
inline constexpr int turnPaceLevel = 2;

// The pen is a pair of signed 16-bit numbers; strokes may carry x beyond 255 and wrap as the
// game's registers do.
struct Pen {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

enum class WalkEnd {
  finished,  // the end command was reached
  stopped,   // the visitor stopped the walk
  damaged,   // the commands ran past the bytes given, or a jump lacks its distance
};
struct Walk {
  WalkEnd end = WalkEnd::damaged;
  std::size_t bytes = 0;  // finished: up to and including the end command
};

// Walks the commands of a picture `bytes` long from one of its start points. The visitor sees,
// in the playback's order:
//   start(pen)          the first point, before any command
//   command()           before each command other than the end; false stops the walk
//   jumped(pen, code)   after a jump moved the pen (code: verticalJump or horizontalJump)
//   runStarts(pen)      before a run's first step, the pen where the run starts
//   nextStep()          before each step of a run; false cuts the run short
//   stepped(pen)        after each step of a run
// Codes 10 to 14 cost the command() call only. A visitor derived from StrokeVisitor names only
// the calls it cares about.
struct StrokeVisitor {
  void start(Pen) {}
  bool command() { return true; }
  void jumped(Pen, StrokeCode) {}
  void runStarts(Pen) {}
  bool nextStep() { return true; }
  void stepped(Pen) {}
};
template <typename Visitor>
Walk walkStrokes(const std::uint8_t* picture, std::size_t bytes, bool speedStart,
                 Visitor& visitor) {
  if (bytes < std::size_t(strokeCommandsOffset) + 1) return {};
  const int start = speedStart ? 2 : 0;
  Pen pen{picture[start], picture[start + 1]};
  visitor.start(pen);
  for (std::size_t p = strokeCommandsOffset; p < bytes; ++p) {
    const std::uint8_t command = picture[p];
    if (isEndCommand(command)) return {WalkEnd::finished, p + 1};
    if (!visitor.command()) return {WalkEnd::stopped, p};
    const int code = strokeCode(command);
    const bool backwards = strokeCount(command) != 0;
    if (code == int(StrokeCode::verticalJump) || code == int(StrokeCode::horizontalJump)) {
      if (++p >= bytes) return {};
      std::int16_t& along = code == int(StrokeCode::verticalJump) ? pen.y : pen.x;
      along = std::int16_t(backwards ? along - picture[p] : along + picture[p]);
      visitor.jumped(pen, StrokeCode(code));
    } else if (code < 8) {
      visitor.runStarts(pen);
      const StrokeStep step = runSteps[code];
      for (int i = 0; i <= strokeCount(command) && visitor.nextStep(); ++i) {
        pen.x = std::int16_t(pen.x + step.dx);
        pen.y = std::int16_t(pen.y + step.dy);
        visitor.stepped(pen);
      }
    }
  }
  return {};
}

// The bytes of a picture that ends inside its `bytes` (up to and including the end command),
// walked with a visitor that never stops; nothing for a damaged picture.
template <typename Visitor>
std::optional<std::size_t> walkWholePicture(const std::uint8_t* picture, std::size_t bytes,
                                            bool speedStart, Visitor& visitor) {
  const Walk walk = walkStrokes(picture, bytes, speedStart, visitor);
  if (walk.end != WalkEnd::finished) return std::nullopt;
  return walk.bytes;
}

}  // namespace rules
