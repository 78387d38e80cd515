/*
 * Checks the keyboard ring through its own calls and through the head and tail words in the BIOS
 * data area, which a program may change directly.
 */
#include "platform/keyboard_buffer.h"

#include <gtest/gtest.h>

namespace {

using platform::KeyboardBuffer;

TEST(KeyboardBuffer, TheGameEmptiesItByMovingTheHeadToTheTail) {
  platform::BiosDataArea bios;
  KeyboardBuffer keys(bios);
  for (std::uint8_t c : {'a', 'b', 'c'}) keys.push(c, 30);
  bios.setWord(KeyboardBuffer::headPointer, bios.word(KeyboardBuffer::tailPointer));
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(keys.dosCharacterWaiting());
  EXPECT_FALSE(keys.dosTakeCharacter());
  EXPECT_TRUE(keys.push('d', 32));
  // The scan code is the high byte and the character the low one: 32 is 0x20 and 'd' is 0x64.
  EXPECT_EQ(keys.pop(), 0x2064);
}

TEST(KeyboardBuffer, DosReadsTakeAKeyWithoutACharacterInTwoCalls) {
  platform::BiosDataArea bios;
  KeyboardBuffer keys(bios);
  keys.push(0, 0x48);  // up arrow
  keys.push('x', 45);
  EXPECT_EQ(keys.dosTakeCharacter(), 0);
  EXPECT_TRUE(keys.scanCodePending());
  EXPECT_EQ(keys.dosTakeCharacter(), 0x48);
  EXPECT_FALSE(keys.scanCodePending());
  EXPECT_EQ(keys.dosTakeCharacter(), 'x');
  EXPECT_FALSE(keys.dosTakeCharacter());
}

}  // namespace
