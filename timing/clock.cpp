#include "timing/clock.h"

#include <cstddef>

#include "gfx/screen.h"
#include "platform/machine.h"
#include "rules/cga_screen.h"
#include "timing/clock_face.h"
#include "timing/timer.h"

namespace {

struct ClockPosition {
  int frameByteColumn;
  int frameRow;
  std::uint16_t digitOffset;  // of the tens digit, in screen memory
};
constexpr ClockPosition clockPositions[3] = {
    {72, 164, 0x1B7A},  // row 174, byte column 74
    {0, 32, 0x0692},    // row 42, byte column 2
    {0, 0, 0x0192},     // row 10, byte column 2
};

constexpr std::size_t bankBytes = rules::bank1Offset;
constexpr std::size_t rowBytes = rules::screenRowBytes;

// Straight into screen memory, as the tick handler does once a second.
void putGlyph(int digit, std::size_t offset) {
  std::uint8_t* screen = platform::machine().videoMemory();
  const auto& glyph = clockDigitGlyphs[digit];
  const int halfRows = clockGlyphRows / 2;
  for (int bank = 0; bank < 2; ++bank) {
    for (int i = 0; i < halfRows; ++i) {
      const std::size_t at = offset + bank * bankBytes + i * rowBytes;
      if (at + clockGlyphWidthBytes > platform::videoMemoryBytes) continue;
      for (int b = 0; b < clockGlyphWidthBytes; ++b)
        screen[at + b] = glyph[(bank * halfRows + i) * clockGlyphWidthBytes + b];
    }
  }
}

}  // namespace

void startClock(std::int16_t seconds, int position) {
  // Raised first and lowered last, so the handler never steps a half-set clock.
  timerState.clockExpired = 1;
  timerState.clockPaused = 1;
  const ClockPosition& at = clockPositions[position >= 0 && position < 3 ? position : 0];
  timerState.clockSeconds = seconds;
  timerState.clockTicksLeft = 60;
  timerState.clockDigitOffset = at.digitOffset;
  putBlock(clockFrameImage.data(), at.frameRow, at.frameByteColumn, clockFrameRows,
           clockFrameWidthBytes);
  drawClockDigits();
  timerState.clockPaused = 0;
  timerState.clockExpired = 0;
}

void clockTick() {
  if (timerState.clockExpired == 1) return;
  timerState.clockTicksLeft = timerState.clockTicksLeft - 1;
  if (timerState.clockTicksLeft != 0) return;
  timerState.clockTicksLeft = 60;
  // A clock started at 0 or below runs out after one second instead of counting down through
  // the negative numbers.
  if (timerState.clockSeconds > 0) timerState.clockSeconds = timerState.clockSeconds - 1;
  drawClockDigits();
  if (timerState.clockSeconds <= 0) timerState.clockExpired = 1;
}

void drawClockDigits() {
  // Two digits only: values outside 0 to 99 show as the nearest one.
  int value = timerState.clockSeconds;
  value = value < 0 ? 0 : value > 99 ? 99 : value;
  int tens = 0;
  while (value >= 10) {
    value -= 10;
    ++tens;
  }
  putGlyph(tens, timerState.clockDigitOffset);
  putGlyph(value, timerState.clockDigitOffset + clockGlyphWidthBytes);
}
