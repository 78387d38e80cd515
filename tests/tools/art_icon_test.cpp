#include <gtest/gtest.h>

#include "tools/art/icons.h"

namespace {

using formats::Bitmap;

// A 40 x 20 white card with a black hole in it, alone on a black ground: at 4:3 it shows
// 40 x 24, so a 48-pixel icon holds it 48 wide and about 29 tall, centred.
TEST(ArtIcon, KeepsThePictureAtItsShapeWithAnOutlineOnATransparentGround) {
  Bitmap card(60, 40);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 50; ++x) card.set(x, y, 3);
  for (int y = 18; y < 22; ++y)
    for (int x = 28; x < 32; ++x) card.set(x, y, 0);
  const auto icon = art::iconImage(card, 48);
  ASSERT_EQ(icon.size(), 48u * 48u);
  auto at = [&](int x, int y) { return icon[std::size_t(y) * 48 + x]; };
  // The ground is see-through; the card, its rim and the hole inside it are not.
  EXPECT_EQ(at(0, 0).a, 0);
  EXPECT_EQ(at(24, 3).a, 0);
  EXPECT_EQ(at(24, 44).a, 0);
  EXPECT_EQ(at(24, 14).a, 255);
  EXPECT_EQ(at(24, 14).r, 255);
  EXPECT_EQ(at(24, 24).a, 255);
  EXPECT_EQ(at(24, 24).r, 0);   // the hole
  EXPECT_EQ(at(0, 24).a, 255);  // the rim reaches the icon's sides
  EXPECT_EQ(at(0, 24).r, 0);
  int opaqueRows = 0;
  for (int y = 0; y < 48; ++y) opaqueRows += at(24, y).a > 127;
  EXPECT_NEAR(opaqueRows, 48 * (22 * 1.2) / 42, 1);  // 22 rows with the rim, 42 columns
}

TEST(ArtIcon, AnEmptyPictureIsRefused) {
  EXPECT_THROW(art::iconImage(Bitmap(8, 8), 16), std::runtime_error);
}

}  // namespace
