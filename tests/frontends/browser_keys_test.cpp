#include "frontends/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using web_frontend::pcKeyForBrowserKey;

TEST(BrowserKeys, KeysWithoutACharacterGoByTheirNames) {
  struct Case {
    std::string_view key, code;
    int character, scanCode;
  };
  const Case cases[] = {
      {"Enter", "Enter", 13, 28},
      {"Enter", "NumpadEnter", 13, 28},
      {"Escape", "Escape", 27, 1},
      {"Backspace", "Backspace", 8, 14},
      {"Tab", "Tab", 9, 15},
      {"ArrowLeft", "ArrowLeft", 0, 75},
      {"ArrowUp", "Numpad8", 0, 72},
      {"PageDown", "PageDown", 0, 81},
      // Some touch keyboards name no key, but still say where it is.
      {"Unidentified", "Enter", 13, 28},
      {"Unidentified", "Backspace", 8, 14},
  };
  for (const Case& c : cases) {
    const auto pc = pcKeyForBrowserKey(c.key, c.code);
    ASSERT_TRUE(pc) << c.key << " " << c.code;
    EXPECT_EQ(pc->character, c.character) << c.key;
    EXPECT_EQ(pc->scanCode, c.scanCode) << c.key;
  }
}

TEST(BrowserKeys, ACharacterIsTypedAsTheLayoutShowsIt) {
  // On a French keyboard the key at the place of Q types A: the game gets what was typed.
  const auto a = pcKeyForBrowserKey("a", "KeyQ");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->character, 'a');
  EXPECT_EQ(a->scanCode, 30);
  const auto plus = pcKeyForBrowserKey("+", "Equal");
  ASSERT_TRUE(plus);
  EXPECT_EQ(plus->character, '+');
}

TEST(BrowserKeys, TheBrowserKeepsWhatTheGameHasNoUseFor) {
  const std::string_view refused[][2] = {
      {"F11", "F11"},            // full screen, the page's own
      {"F5", "F5"},              // the browser's reload
      {"Shift", "ShiftLeft"},    // a modifier alone
      {"\xC3\xA9", "Digit2"},    // a letter the game cannot show
      {"Dead", "BracketLeft"},   // half of a composed letter
      {"Unidentified", "KeyA"},  // a character key is never guessed from its place
      {"", ""},
  };
  for (const auto& r : refused) EXPECT_FALSE(pcKeyForBrowserKey(r[0], r[1])) << r[0];
}

}  // namespace
