/*
 * Checks that characters and key names map to the character and scan code a PC keyboard gives, and
 * that unsupported ones give no key.
 */
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(PcKeys, CharactersAndNamesGiveTheKeyboardsPairs) {
  struct Case {
    std::optional<platform::PcKey> key;
    // The character is 0 for keys that have none, such as the arrows and function keys. Plain and
    // shifted characters of one key share its scan code: 'a' and 'A' both give 30.
    int character, scanCode;
  };
  const Case cases[] = {
      {platform::keyForCharacter('a'), 'a', 30}, {platform::keyForCharacter('A'), 'A', 30},
      {platform::keyForCharacter('1'), '1', 2},  {platform::keyForCharacter('0'), '0', 11},
      {platform::keyForCharacter(' '), ' ', 57}, {platform::keyForCharacter('?'), '?', 53},
      {platform::keyForCharacter('+'), '+', 13}, {platform::keyForCharacter('-'), '-', 12},
      {platform::keyForCharacter('M'), 'M', 50}, {platform::keyForCharacter('\\'), '\\', 43},
      {platform::namedKey("Enter"), 13, 28},     {platform::namedKey("esc"), 27, 1},
      {platform::namedKey("backspace"), 8, 14},  {platform::namedKey("tab"), 9, 15},
      {platform::namedKey("left"), 0, 75},       {platform::namedKey("right"), 0, 77},
      {platform::namedKey("up"), 0, 72},         {platform::namedKey("down"), 0, 80},
      {platform::namedKey("f1"), 0, 59},         {platform::namedKey("F10"), 0, 68},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.key) << c.character << " " << c.scanCode;
    EXPECT_EQ(c.key->character, c.character);
    EXPECT_EQ(c.key->scanCode, c.scanCode);
  }
  // Tab is refused as a character although namedKey finds it by name; 0xE9 lies outside ASCII and
  // is negative where char is signed.
  EXPECT_FALSE(platform::keyForCharacter('\t'));
  EXPECT_FALSE(platform::keyForCharacter(char(0xE9)));
  EXPECT_FALSE(platform::namedKey("f13"));
  EXPECT_FALSE(platform::namedKey(""));
}

}  // namespace
