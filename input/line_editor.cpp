#include "input/line_editor.h"

#include <algorithm>

#include "gfx/text.h"
#include "input/keyboard.h"
#include "input/prompts.h"
#include "platform/machine.h"
#include "state/match_state.h"
#include "state/timer_state.h"
#include "timing/music.h"

namespace {

constexpr int blankGlyph = 0;
constexpr int firstAnswerRow = 184;
constexpr int secondAnswerRow = 192;

void moveCursor(int row, int column) {
  textState.textRow = std::int16_t(row);
  textState.textColumn = std::int16_t(column);
}

}  // namespace

int readLine(const LineField& field, void (*eachPass)()) {
  char* const text = matchState.typedAnswer;
  // The line and its terminator must fit the answer buffer, whatever the caller asks.
  const int maxLength = std::min(field.maxLength, int(sizeof matchState.typedAnswer) - 1);
  text[0] = 0;
  moveCursor(field.row, field.column);
  setTextColors(field.colorByte);
  int length = 0;
  discardKeys();
  drawGlyph(cursorGlyph);
  std::uint16_t key = 0;
  while (key != keyEnter) {
    if (timerState.clockExpired != 0) break;
    key = pollKey();
    const bool keyWasWaiting = key != 0;
    if ((key == keyEnter || key == keySpace) && length == 0) key = 0;
    if (handleSoundKey(key)) key = 0;
    if (key == keyEsc) {
      quitConfirm();
      key = 0;
    }
    if (key >= 'a' && key <= 'z') key = std::uint16_t(key - 32);
    if (eachPass) eachPass();
    if (key == keyBackspace && length > 0) {
      playSong(Song::backspace);
      drawGlyph(blankGlyph);
      --length;
      moveCursor(textState.textRow, textState.textColumn - 2);
      // Back from the start of the second answer line to the end of the first.
      if (textState.textColumn < 0) moveCursor(firstAnswerRow, 2 * length);
      drawGlyph(cursorGlyph);
      text[length] = 0;
    }
    // Signed, so that a key without a character (0x8000 and up) is never in range.
    const int signedKey = std::int16_t(key);
    // A caret would turn what follows it into a colour wherever the line is shown later.
    if (key != 0 && signedKey >= field.lowest && signedKey <= field.highest &&
        key != colourChange && length < maxLength) {
      text[length++] = char(key);
      text[length] = 0;
      drawGlyph(key - 0x20);
      playSong(Song::keyClick);
      moveCursor(textState.textRow, textState.textColumn + 2);
      if (textState.textRow == firstAnswerRow &&
          ((key == keySpace && textState.textColumn > 50) || textState.textColumn > 70))
        moveCursor(secondAnswerRow, 0);
      drawGlyph(cursorGlyph);
    }
    if (!keyWasWaiting) platform::machine().idle();
  }
  // An animation the caller armed for the wait ends with the line.
  timerState.animationTickArmed = 0;
  matchState.animationTick = 0;
  drawGlyph(blankGlyph);
  playSong(Song::done);
  return length;
}
