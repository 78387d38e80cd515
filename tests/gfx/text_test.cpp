/*
 * Checks how font rows become two-bit pixels and how strings are placed on the screen or in
 * StoreScreen. Font, glyph buffer, colours and cursor are globals shared by the tests, so a test
 * has to set up what it depends on. Expected blocks come from expandGlyph itself, which the first
 * tests check against fixed bytes; the later ones then check only position, colours and cursor.
 */
#include "gfx/text.h"

#include <gtest/gtest.h>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "tests/support/test_machine.h"

namespace {

// Every glyph and row of the test font differs; '!' is solid.
void loadTestFont() {
  for (int g = 0; g < 64; ++g)
    for (int r = 0; r < 8; ++r) fontState.fontTable[g * 8 + r] = std::uint8_t(g * 3 + r * 29 + 1);
  // Glyph 1 is '!' (33 - 32). Its solid rows replace the pattern, so its cell shows the foreground
  // colour alone.
  for (int r = 0; r < 8; ++r) fontState.fontTable[8 + r] = 0xFF;
}

// The glyph as it must appear in a packed 8 x 2 block.
std::vector<std::uint8_t> expandedGlyph(int glyph) {
  // Uses the colours in force at the call and overwrites the shared glyph buffer, so the colours
  // must be right beforehand.
  expandGlyph(glyph);
  return std::vector<std::uint8_t>(fontState.glyphBuffer, fontState.glyphBuffer + 16);
}

TEST(Glyphs, FontRowsExpandInEveryColourByteOfTheGame) {
  struct Case {
    std::uint8_t colorByte, fontRow, left, right;
  };
  // The high digit of the colour byte is the foreground, the low one the background. With 0x12,
  // row 0xF0 has four set bits, 01 01 01 01 = 0x55, then four clear ones, 10 10 10 10 = 0xAA.
  const Case cases[] = {
      {0x30, 0xF0, 0xFF, 0x00}, {0x12, 0xF0, 0x55, 0xAA}, {0x20, 0xA5, 0x88, 0x22},
      {0x02, 0xA5, 0x22, 0x88}, {0x32, 0x81, 0xEA, 0xAB}, {0x03, 0x3C, 0xF0, 0x0F},
      {0x01, 0x69, 0x41, 0x14},
  };
  for (const Case& c : cases) {
    for (int r = 0; r < 8; ++r) fontState.fontTable[5 * 8 + r] = c.fontRow;
    setTextColors(c.colorByte);
    expandGlyph(5);
    for (int r = 0; r < 8; ++r) {
      EXPECT_EQ(fontState.glyphBuffer[2 * r], c.left) << std::hex << int(c.colorByte);
      EXPECT_EQ(fontState.glyphBuffer[2 * r + 1], c.right) << std::hex << int(c.colorByte);
    }
  }
}

TEST(Glyphs, BufferHoldsEvenCellRowsThenOddRows) {
  for (int r = 0; r < 8; ++r) fontState.fontTable[r] = std::uint8_t(1 << r);
  setTextColors(0x30);
  expandGlyph(0);
  // Cell row r (a single set bit at 1 << r) lands at byte (r % 2) * 8 + (r / 2) * 2.
  for (int r = 0; r < 8; ++r) {
    const int bit = r;  // bit 7 is the leftmost pixel
    const int byte = (r % 2) * 8 + (r / 2) * 2 + (bit >= 4 ? 0 : 1);
    // For r = 5 the byte is 8 + 4 + 0 = 12 and the shift 2 * 1 = 2, so the third pixel of the left
    // byte is lit.
    const int shift = 2 * (bit % 4);
    EXPECT_EQ(fontState.glyphBuffer[byte], 3 << shift) << "row " << r;
  }
}

TEST(Glyphs, CodesOutsideTheFontDrawAnEmptyCell) {
  loadTestFont();
  setTextColors(0x12);
  // 64 is the first code past the font's 64 glyphs. 0xAA is four pixels of background colour 2.
  for (const int glyph : {-1, 64, 65, 1000}) {
    expandGlyph(glyph);
    for (const std::uint8_t b : fontState.glyphBuffer) EXPECT_EQ(b, 0xAA) << glyph;
  }
}

TEST(Text, TildeBreaksTheLineBackToTheStartColumn) {
  TestMachine m;
  loadTestFont();
  drawText(0x30, 100, 10, "AB~DE");
  EXPECT_EQ(blockOf(m.video(), 100, 10, 8, 2), expandedGlyph('A' - 32));
  EXPECT_EQ(blockOf(m.video(), 100, 12, 8, 2), expandedGlyph('B' - 32));
  EXPECT_EQ(blockOf(m.video(), 108, 10, 8, 2), expandedGlyph('D' - 32));
  EXPECT_EQ(blockOf(m.video(), 108, 12, 8, 2), expandedGlyph('E' - 32));
  // The tilde moves down one cell, 100 + 8, and two glyphs of two bytes each take the column from
  // 10 to 14.
  EXPECT_EQ(textState.textRow, 108);
  EXPECT_EQ(textState.textColumn, 14);
  EXPECT_EQ(m.video()[imageOffset(100, 14)], 0);  // nothing drawn for the tilde
}

TEST(Text, CaretTakesTheNextByteAsTheColours) {
  TestMachine m;
  loadTestFont();
  // The hex escape ends at Y because Y is no hex digit; a letter from A to F there would become
  // part of it.
  drawText(0x30, 20, 0, "^\x12YES");
  setTextColors(0x12);
  EXPECT_EQ(blockOf(m.video(), 20, 0, 8, 2), expandedGlyph('Y' - 32));
  EXPECT_EQ(blockOf(m.video(), 20, 4, 8, 2), expandedGlyph('S' - 32));
  EXPECT_EQ(textState.textForeground, 1);
  EXPECT_EQ(textState.textBackground, 2);
  // Three glyphs make 6: the caret and its colour byte take no columns.
  EXPECT_EQ(textState.textColumn, 6);

  // A caret at the very end stops the text instead of reading past it.
  drawText(0x30, 40, 0, "A^");
  EXPECT_EQ(textState.textColumn, 2);
  EXPECT_EQ(textState.textForeground, 3);
}

TEST(Text, EmptyTextSetsColoursAndCursorOnly) {
  TestMachine m;
  drawText(0x32, 60, 7, "");
  EXPECT_EQ(textState.textForeground, 3);
  EXPECT_EQ(textState.textBackground, 2);
  EXPECT_EQ(textState.textRow, 60);
  EXPECT_EQ(textState.textColumn, 7);
  for (int i = 0; i < rules::screenBytes; ++i) ASSERT_EQ(m.video()[i], 0);
}

TEST(Text, SpacePaintsAFullBackgroundCell) {
  TestMachine m;
  // The font is not loaded here, so glyph 0, the space, is cleared of whatever an earlier test
  // left.
  for (int i = 0; i < 8; ++i) fontState.fontTable[i] = 0;
  fillRect(0xFF, 0, 0, 16, 80);
  drawText(0x12, 0, 4, " ");
  EXPECT_EQ(blockOf(m.video(), 0, 4, 8, 2), std::vector<std::uint8_t>(16, 0xAA));
  // Column 6 is the first byte past the cell and must keep the fill.
  EXPECT_EQ(m.video()[imageOffset(0, 6)], 0xFF);
}

TEST(Text, StoreTextKeepsTheCursorButSharesTheColours) {
  TestMachine m;
  loadTestFont();
  // A cursor away from the store position, so that any change to it shows.
  textState.textRow = 184;
  textState.textColumn = 6;
  drawTextToStore(0x20, 30, 20, "HI~!");
  EXPECT_EQ(textState.textRow, 184);
  EXPECT_EQ(textState.textColumn, 6);
  setTextColors(0x20);
  EXPECT_EQ(blockOf(StoreScreen, 30, 22, 8, 2), expandedGlyph('I' - 32));
  EXPECT_EQ(blockOf(StoreScreen, 38, 20, 8, 2), expandedGlyph('!' - 32));
  for (int i = 0; i < rules::screenBytes; ++i) ASSERT_EQ(m.video()[i], 0);

  // A later glyph on screen uses the colours the store text left.
  drawGlyph('!' - 32);
  EXPECT_EQ(blockOf(m.video(), 184, 6, 8, 2), std::vector<std::uint8_t>(16, 0xAA));
}

}  // namespace
