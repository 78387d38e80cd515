/*
 * Hands the picture to rules::walkWholePicture, which reports the pen's moves to a Tracer; the
 * Tracer gathers the points and ticks, and tracePicture returns them with the byte count, or
 * nothing when the walk finds no end.
 */
#include "puzzle_builder/picture_trace.h"

#include "rules/strokes.h"

namespace puzzletool {

namespace {

// Records the points and adds up the ticks at the pace of the guessing turns.
struct Tracer : rules::StrokeVisitor {
  PictureTrace trace;
  const std::uint8_t* pace = rules::paceTable[rules::turnPaceLevel];

  static Pixel pixel(rules::Pen pen) { return {pen.x, pen.y}; }
  void plot(rules::Pen pen) { trace.plotted.push_back(pixel(pen)); }
  void start(rules::Pen pen) {
    plot(pen);
    trace.reached.push_back(pixel(pen));
  }
  bool command() {
    trace.ticks += pace[rules::paceBefore];
    return true;
  }
  // A jump leaves no mark, so its end goes into reached but not plotted; a vertical one costs its
  // own pace and any other code the horizontal one.
  void jumped(rules::Pen pen, rules::StrokeCode code) {
    trace.reached.push_back(pixel(pen));
    trace.ticks +=
        pace[code == rules::StrokeCode::verticalJump ? rules::paceVertical : rules::paceHorizontal];
  }
  void runStarts(rules::Pen pen) { plot(pen); }
  void stepped(rules::Pen pen) {
    plot(pen);
    trace.reached.push_back(pixel(pen));
    trace.ticks += pace[rules::paceStep];
  }
};

}  // namespace

std::optional<PictureTrace> tracePicture(const std::uint8_t* picture, std::size_t bytes,
                                         bool speedStart) {
  Tracer tracer;
  const auto end = rules::walkWholePicture(picture, bytes, speedStart, tracer);
  if (!end) return std::nullopt;
  tracer.trace.bytes = *end;
  return tracer.trace;
}

}  // namespace puzzletool
