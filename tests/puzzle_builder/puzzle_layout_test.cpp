// Where pictures go: the free part of the pad around the partial answers, and the grid.
#include <gtest/gtest.h>

#include "puzzle_builder/pad_layout.h"

using namespace puzzletool;

namespace {

struct Extent {
  double left, top, right, bottom;
};

Extent extentOf(const Slot& slot, const DrawingSize& size) {
  double halfW = size.width * slot.scale * pixelAspect / 2, halfH = size.height * slot.scale / 2;
  return {slot.centreX - halfW, slot.centreY - halfH, slot.centreX + halfW, slot.centreY + halfH};
}

}  // namespace

TEST(PadGeometry, PartialAnswersTakeTheirColumn) {
  // Longest partial answer of 5 characters: byte column 73 - 12 = 61 to 70, three rows of text.
  auto box = partialAnswerBox({"HOT", "DOGGY", "BUN"});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->left, 244);
  EXPECT_EQ(box->right, 283);
  EXPECT_EQ(box->top, 8);
  EXPECT_EQ(box->bottom, 31);
  EXPECT_FALSE(partialAnswerBox({}));

  auto boxes = freeBoxes({"HOT", "DOGGY", "BUN"});
  ASSERT_EQ(boxes.size(), 2u);
  // Left of the column (198 x 118) is larger than below it (234 x 94).
  EXPECT_EQ(boxes[0].left, 43);
  EXPECT_EQ(boxes[0].top, 11);
  EXPECT_EQ(boxes[0].right, 240);
  EXPECT_EQ(boxes[0].bottom, 128);
  EXPECT_EQ(boxes[1].left, 43);
  EXPECT_EQ(boxes[1].top, 35);
  EXPECT_EQ(boxes[1].right, 276);
  // Without partial answers: the whole area inside the margin.
  auto whole = freeBoxes({});
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].width(), 234);
  EXPECT_EQ(whole[0].height(), 118);
}

TEST(PadLayout, GridKeepsPicturesInOrderApartAndInside) {
  const std::vector<std::string> partials{"TWO", "WORDS"};
  const DrawingSize square{20, 20}, wide{22, 8};
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    std::vector<DrawingSize> sizes;
    for (int i = 0; i < n; ++i) sizes.push_back(i % 3 == 1 ? wide : square);
    Layout layout = layoutPictures(sizes, std::vector<std::optional<Placement>>(n), partials);
    ASSERT_EQ(layout.slots.size(), std::size_t(n));
    const rules::Box& box = layout.box;
    std::vector<Extent> extents;
    for (int i = 0; i < n; ++i) {
      Extent e = extentOf(layout.slots[i], sizes[i]);
      EXPECT_GE(e.left, box.left - 0.5);
      EXPECT_LE(e.right, box.right + 0.5);
      EXPECT_GE(e.top, box.top - 0.5);
      EXPECT_LE(e.bottom, box.bottom + 0.5);
      for (const Extent& o : extents)
        EXPECT_TRUE(e.left >= o.right || e.right <= o.left || e.top >= o.bottom ||
                    e.bottom <= o.top);
      if (i > 0) {
        const Slot &a = layout.slots[i - 1], &b = layout.slots[i];
        // Left to right, then top to bottom.
        EXPECT_TRUE(b.centreY > a.centreY || (b.centreY == a.centreY && b.centreX > a.centreX));
      }
      extents.push_back(e);
    }
  }
}

TEST(PadLayout, OnePictureFillsTheFreePart) {
  Layout layout = layoutPictures({{24, 24}}, {std::nullopt}, {});
  Extent e = extentOf(layout.slots[0], {24, 24});
  EXPECT_NEAR(e.bottom - e.top, 118 - 2, 1e-9);  // limited by the height
  EXPECT_NEAR((e.right - e.left) / (e.bottom - e.top), pixelAspect, 1e-9);
}

TEST(PadLayout, PlacementsGoWhereTheySay) {
  Layout layout =
      layoutPictures({{24, 24}, {24, 24}}, {Placement{0.25, 0.5, 0.5}, std::nullopt}, {"A", "B"});
  const rules::Box& box = layout.box;
  const Slot& placed = layout.slots[0];
  EXPECT_NEAR(placed.centreX, box.left + 0.25 * (box.width() - 1), 1e-9);
  EXPECT_NEAR(placed.centreY, box.top + 0.5 * (box.height() - 1), 1e-9);
  Extent e = extentOf(placed, {24, 24});
  EXPECT_NEAR(e.bottom - e.top, 0.5 * box.height() - 2, 1e-9);
  // The other picture is laid out in the same box.
  Extent other = extentOf(layout.slots[1], {24, 24});
  EXPECT_GE(other.left, box.left - 0.5);
  EXPECT_LE(other.right, box.right + 0.5);
}
