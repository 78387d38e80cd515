/*
 * Composes the champion list in the store image, reveals it at once, and lets a returning player
 * choose a row with the keys. The moving highlight repaints single rows on the visible screen
 * instead, through the same row routine with another drawing function. A choice ends up in
 * matchState for the current team.
 */
#include "contestants/champion_screen.h"

#include <algorithm>

#include "contestants/box_corners.h"
#include "contestants/champion_list.h"
#include "contestants/champion_records.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/keyboard.h"
#include "services/decimal_text.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "timing/music.h"

using namespace champion;

namespace {

// Record 0 sits at row 64, two text lines below the heading; record 11 ends at row 159, just above
// the panel's bottom corners.
int rowOf(int index) {
  return (index + 8) * 8;
}

using DrawFunction = void (*)(std::uint8_t, int, int, const char*);

void drawRowTexts(DrawFunction draw, int index, std::uint8_t colorByte) {
  const std::uint8_t* r = record(index);
  char text[nameSlotBytes];
  nameOf(r, text);
  draw(colorByte, rowOf(index), 13, text);
  char number[8];
  toDecimal(number, r[visitsAt]);
  draw(colorByte, rowOf(index), 37, number);
  number[0] = '$';
  toDecimal(number + 1, winningsOf(r));
  draw(colorByte, rowOf(index), 51, number);
}

// Row and byte column of each tile, in boxCorners order. They follow from the panel rectangles, so
// both change together: 5 + 70 - 2 = 73, 48 + 120 - 8 = 160.
constexpr int cornerPlaces[8][2] = {{48, 5},  {48, 73},  {160, 5}, {160, 73},
                                    {176, 5}, {176, 73}, {192, 5}, {192, 73}};

}  // namespace

void composeChampionList() {
  fillImage(StoreScreen, 2);
  const int rows = fileBuffers.bannerBuffer[0] & ~1;
  const int width = std::min<int>(fileBuffers.bannerBuffer[1], 80);
  // A damaged banner is cut to what its buffer holds.
  const int fitRows = width == 0 ? 0 : std::min(rows, (bannerBytes - 4) / width & ~1);
  putBlockToImage(StoreScreen, fileBuffers.bannerBuffer + 4, 0, 40 - width / 2, fitRows, width);
  fillImageRect(StoreScreen, 0xFF, 48, 5, 120, 70);
  fillImageRect(StoreScreen, 0x55, 176, 5, 24, 70);
  // The corners go on after the fills, because their ground pixels cut the square panel corners
  // away.
  for (int i = 0; i < 8; ++i)
    putBlockToImage(StoreScreen, boxCorners[i].data(), cornerPlaces[i][0], cornerPlaces[i][1], 8,
                    2);
  drawTextToStore(blackOnWhite, 48, 13, "CHAMPION  VISITS  WINNINGS");
  const int n = count();
  for (int i = 0; i < n; ++i) drawRowTexts(drawTextToStore, i, 0x03);
}

void drawChampionRow(int index, std::uint8_t colorByte) {
  if (index < 0 || index >= count()) return;
  // Filling the strip first wipes the old text and highlight.
  fillRect(colorByte == 0x32 ? 0xAA : 0xFF, rowOf(index), 13, 8, 54);
  drawRowTexts(drawText, index, colorByte);
}

std::uint8_t pickChampion() {
  const int p = matchState.currentTeam & 1;
  const int n = count();
  if (n == 0) return noPick;
  int selected = 0;
  const int excluded = p == 1 ? matchState.championSlot[0] : noChampion;

  playSong(Song::championList);
  composeChampionList();
  drawTextToStore(blackOnCyan, 176, 19, "USE UP/DOWN CURSOR KEYS");
  drawTextToStore(blackOnCyan, 184, 19, " TO SELECT A CHAMPION");
  drawTextToStore(blackOnCyan, 192, 19, "  THEN PRESS ENTER");
  revealFromCenter();
  drawChampionRow(selected, 0x32);

  for (;;) {
    // Only the low byte counts, so capital H and P move the highlight as Up and Down do.
    const int key = readKey() & 0xFF;
    if (key == keyEnter) {
      // Player 2 can move onto the champion player 1 took, but Enter does nothing there.
      if (selected != excluded) break;
    } else if (key == keyEsc) {
      selected = noPick;
      break;
    } else if (key == lowByte(keyDown) || key == lowByte(keyUp)) {
      playSong(Song::keyClick);
      drawChampionRow(selected, 0x03);
      // Adding n - 1 steps up without going negative: with five champions, Up from 0 gives 4.
      selected = key == lowByte(keyDown) ? (selected + 1) % n : (selected + n - 1) % n;
      drawChampionRow(selected, 0x32);
    }
  }

  if (selected != noPick) {
    const std::uint8_t* r = record(selected);
    // A damaged record cannot send the game to a figure outside the six.
    matchState.figureChoice[p] = r[figureAt] < 6 ? r[figureAt] : 0;
    matchState.championSlot[p] = std::uint8_t(selected);
    nameOf(r, matchState.playerNames[p]);
  }
  playSong(Song::done);
  playSong(Song::titleTheme);
  return std::uint8_t(selected);
}
