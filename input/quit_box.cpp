/*
 * Draws the quit box over the prompt strip, then either ends the program on Enter or puts the
 * screen back as it was.
 */
#include "input/quit_box.h"

#include <cstdint>

#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/keyboard.h"
#include "input/prompts.h"
#include "platform/machine.h"
#include "timing/timer.h"

void clearPromptArea() {
  fillRect(0x00, 160, 0, 40, 80);
}

void quitConfirm() {
  constexpr int boxRow = 176;
  constexpr int boxColumn = 26;
  constexpr int boxRows = 16;
  constexpr int boxWidthBytes = 28;
  // Callers such as readLine keep their cursor in textState, and drawText works through the same
  // text layer, so the state is saved and restored along with the pixels under the box.
  const TextState savedText = textState;
  std::uint8_t savedBlock[boxRows * boxWidthBytes];
  getBlock(savedBlock, boxRow, boxColumn, boxRows, boxWidthBytes);
  drawText(cyanOnMagenta, boxRow, boxColumn, " PRESS ENTER ");
  drawText(cyanOnMagenta, boxRow + 8, boxColumn, " TO QUIT NOW ");
  std::uint16_t key = 0;
  // Esc is the key that opens the box, so more presses of it are passed over; a key other than Esc
  // and Enter resumes the game.
  do {
    key = readKey();
  } while (key == keyEsc);
  if (key == keyEnter) {
    stopTimerServices();
    setTextMode();
    platform::machine().dosExit(0);
  }
  putBlock(savedBlock, boxRow, boxColumn, boxRows, boxWidthBytes);
  textState = savedText;
}
