/*
 * Runs walkStrokes over small stroke streams and compares what it reports with an expected log.
 * Recorder is the visitor: the walker tells it of the start, commands, jumps and steps, and its
 * answers to command() and nextStep() can stop the walk or cut a run short.
 */
#include "rules/strokes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes down what the walker shows, and stops or cuts runs short where told.
struct Recorder {
  std::string log;
  // These budgets are counted down by command() and nextStep(); a value of 1 grants one call and
  // refuses the next.
  int commandsAllowed = 100;
  int stepsAllowed = 100;

  static std::string at(rules::Pen pen) {
    return "(" + std::to_string(pen.x) + "," + std::to_string(pen.y) + ")";
  }
  void start(rules::Pen pen) { log += "start" + at(pen); }
  bool command() {
    // The bar is logged before the answer is given, so a refused command still leaves one at the
    // end of the log.
    log += " |";
    return commandsAllowed-- > 0;
  }
  void jumped(rules::Pen pen, rules::StrokeCode code) {
    log += code == rules::StrokeCode::verticalJump ? " v" : " h";
    log += at(pen);
  }
  void runStarts(rules::Pen pen) { log += " run" + at(pen); }
  bool nextStep() { return stepsAllowed-- > 0; }
  void stepped(rules::Pen pen) { log += " " + at(pen); }
};

TEST(WalkStrokes, ShowsEachCommandInThePlaybacksOrder) {
  // Bytes 0 and 1 are the regular start, 2 and 3 the speed start. The end command is byte 10, so a
  // finished walk reports 11 bytes and leaves the trailing 0x03 unread.
  const Bytes picture = {10, 20, 30, 40, 0x13, 0x19, 5, 0x0B, 0x08, 3, rules::endCommand, 0x03};
  struct Case {
    const char* what;
    bool speedStart;
    int commandsAllowed, stepsAllowed;
    std::size_t bytes;
    rules::WalkEnd end;
    std::size_t endBytes;
    const char* log;
  } const cases[] = {
      {"to the end", false, 100, 100, picture.size(), rules::WalkEnd::finished, 11,
       "start(10,20) | run(10,20) (11,20) (12,20) | h(7,20) | | v(7,23)"},
      {"from the speed start", true, 100, 100, picture.size(), rules::WalkEnd::finished, 11,
       "start(30,40) | run(30,40) (31,40) (32,40) | h(27,40) | | v(27,43)"},
      {"stopped at the second command", false, 1, 100, picture.size(), rules::WalkEnd::stopped, 5,
       "start(10,20) | run(10,20) (11,20) (12,20) |"},
      {"a run cut short", false, 100, 1, picture.size(), rules::WalkEnd::finished, 11,
       "start(10,20) | run(10,20) (11,20) | h(6,20) | | v(6,23)"},
      {"no end command", false, 100, 100, 10, rules::WalkEnd::damaged, 0,
       "start(10,20) | run(10,20) (11,20) (12,20) | h(7,20) | | v(7,23)"},
      {"a jump without its distance", false, 100, 100, 6, rules::WalkEnd::damaged, 0,
       "start(10,20) | run(10,20) (11,20) (12,20) |"},
      {"no commands at all", false, 100, 100, 4, rules::WalkEnd::damaged, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder recorder;
    recorder.commandsAllowed = c.commandsAllowed;
    recorder.stepsAllowed = c.stepsAllowed;
    const rules::Walk walk = rules::walkStrokes(picture.data(), c.bytes, c.speedStart, recorder);
    EXPECT_EQ(walk.end, c.end);
    // The byte count of a damaged walk is not checked; its 0 in the table is only a filler.
    if (c.end != rules::WalkEnd::damaged) {
      EXPECT_EQ(walk.bytes, c.endBytes);
    }
    EXPECT_EQ(recorder.log, c.log);
  }
}

TEST(WalkStrokes, ThePenWrapsAsSixteenBitRegisters) {
  Bytes picture = {0, 0, 0, 0};
  for (int i = 0; i < 129; ++i) picture.insert(picture.end(), {0x09, 255});
  picture.push_back(rules::endCommand);
  Recorder recorder;
  // The 129 jumps would use up the default budget of 100 and stop the walk early.
  recorder.commandsAllowed = 1000;
  ASSERT_EQ(rules::walkStrokes(picture.data(), picture.size(), false, recorder).end,
            rules::WalkEnd::finished);
  EXPECT_NE(recorder.log.find("h(-32641,0)"), std::string::npos);  // 129 x 255 - 65536
}

}  // namespace
