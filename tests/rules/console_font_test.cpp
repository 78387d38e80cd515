/*
 * Checks that the font's glyphs, apart from the space at index 0, are not blank and that no two of
 * them are equal.
 */
#include "rules/console_font.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ConsoleFont, EveryPrintableCharacterHasItsOwnGlyph) {
  for (std::size_t i = 1; i < rules::consoleFontGlyphs; ++i) {
    SCOPED_TRACE(char(0x20 + i));
    const auto& glyph = rules::consoleFont[i];
    EXPECT_TRUE(std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t r) { return r != 0; }));
    for (std::size_t j = 1; j < i; ++j) EXPECT_NE(glyph, rules::consoleFont[j]);
  }
}

}  // namespace
