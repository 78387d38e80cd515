// Drawing with the mouse: strokes simplified to within a pixel, straight lines, and the edits.
#include "tools/maker/puzzle_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "puzzle_builder/pen_path.h"
#include "tests/maker/maker_test_support.h"

using namespace puzzlemaker;

namespace {

// Every point the pointer passed lies within a pixel (one unit step) of the stroke as drawn.
void expectWithinAPixel(const std::vector<Pixel>& passed, const PadStroke& stroke) {
  // Compared with the rasterised points, not the corners: a long straight stroke has two corners,
  // and the points passed between them would look far from both.
  auto drawn = puzzletool::rasterise(polylines(PadPicture{{stroke}}));
  ASSERT_EQ(drawn.size(), 1u);
  for (const Pixel& p : passed) {
    // A diagonal neighbour counts as near, since x and y may each differ by one.
    bool near = false;
    for (const Pixel& q : drawn[0])
      near = near || (std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1);
    EXPECT_TRUE(near) << "(" << p.x << ", " << p.y << ") is more than a pixel from the stroke";
  }
}

TEST(PuzzleEditor, FreehandStrokesKeepFewCornersAndStayWithinAPixel) {
  struct Case {
    const char* what;
    std::vector<Pixel> passed;
    std::size_t corners;
  };
  std::vector<Pixel> wobbly, corner, dot{{100, 50}, {100, 50}, {100, 50}};
  // y is 41 where x divides by 3 and 40 elsewhere. Both ends, x = 60 and x = 120, lie at 41, so
  // the line between them is one pixel from the rest and two corners are enough.
  for (int x = 60; x <= 120; ++x) wobbly.push_back({x, 40 + (x % 3 == 0 ? 1 : 0)});
  for (int i = 0; i <= 30; ++i) corner.push_back({80 + i, 30});
  // Starts at 1 because the turn (110, 30) is already the last point of the first arm.
  for (int i = 1; i <= 30; ++i) corner.push_back({110, 30 + i});
  for (const Case& c :
       {Case{"a wobbly line", wobbly, 2}, Case{"an L", corner, 3}, Case{"a dot", dot, 1}}) {
    SCOPED_TRACE(c.what);
    PuzzleEditor editor;
    editor.press(c.passed.front(), false);
    // The first drag repeats the press, and the release repeats the last drag; these repeats must
    // not add corners, or the dot would have more than one.
    for (const Pixel& p : c.passed) editor.drag(p);
    editor.release(c.passed.back());
    const PadStroke& stroke = editor.puzzle().pictures[0].strokes.at(0);
    EXPECT_EQ(stroke.size(), c.corners);
    expectWithinAPixel(c.passed, stroke);
  }
  // A curve keeps enough corners to follow it.
  PuzzleEditor editor;
  maker_test::drawCircle(editor, 120, 70, 30);
  const PadStroke& circle = editor.puzzle().pictures[0].strokes.at(0);
  // Loose bounds on purpose: 48 drags must come down to fewer than 40 corners, yet a shape of 8 or
  // fewer would be too coarse for the circle.
  EXPECT_GT(circle.size(), 8u);
  EXPECT_LT(circle.size(), 40u);
}

TEST(PuzzleEditor, StraightModeDrawsFromPressToReleaseInsideTheWhiteArea) {
  PuzzleEditor editor;
  maker_test::drawLine(editor, {50, 20}, {130, 60});
  // drawLine's drag passes through (90, 27), which must leave no corner behind.
  EXPECT_EQ(editor.puzzle().pictures[0].strokes[0], (PadStroke{{50, 20}, {130, 60}}));
  // The pointer beyond the pad's edge draws along the edge.
  maker_test::drawLine(editor, {10, 100}, {300, 190});
  // x and y are held to the area separately: 10 becomes 40, 300 becomes 279 and 190 becomes 131,
  // while the 100 already inside stays.
  EXPECT_EQ(editor.puzzle().pictures[0].strokes[1], (PadStroke{{40, 100}, {279, 131}}));
}

TEST(PuzzleEditor, EditsUndoAndRedo) {
  PuzzleEditor editor;
  maker_test::drawLine(editor, {50, 20}, {60, 20});
  maker_test::drawLine(editor, {50, 30}, {60, 40});
  // Returns a copy taken at the call, so it has to be called again after an edit to see the
  // result.
  auto strokes = [&] { return editor.puzzle().pictures[0].strokes; };

  editor.movePicture(10, -5);
  EXPECT_EQ(strokes()[1], (PadStroke{{60, 25}, {70, 35}}));
  editor.scalePicture(2);  // about the centre (65, 25)
  EXPECT_EQ(strokes()[0], (PadStroke{{55, 5}, {75, 5}}));
  EXPECT_EQ(strokes()[1], (PadStroke{{55, 25}, {75, 45}}));
  editor.deleteLastStroke();
  EXPECT_EQ(strokes().size(), 1u);
  editor.clearPicture();
  EXPECT_TRUE(strokes().empty());

  // Backwards through the edits: undoing the clear leaves 1 stroke, undoing the deletion 2, and
  // undoing the scaling and the move changes points but not the count.
  for (std::size_t expected : {1u, 2u, 2u, 2u}) {
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(strokes().size(), expected);
  }
  EXPECT_EQ(strokes()[1], (PadStroke{{50, 30}, {60, 40}}));
  ASSERT_TRUE(editor.redo());
  EXPECT_EQ(strokes()[1], (PadStroke{{60, 25}, {70, 35}}));
  // A new stroke after an undo drops what could have been redone.
  editor.undo();
  maker_test::drawLine(editor, {100, 100}, {110, 100});
  EXPECT_FALSE(editor.redo());
  EXPECT_EQ(strokes().size(), 3u);
}

TEST(PuzzleEditor, RegularPuzzlesDrawUpToTenPicturesAndSpeedPuzzlesOne) {
  PuzzleEditor editor;
  EXPECT_FALSE(editor.selectPicture(1));  // a speed puzzle
  editor.setKind(PuzzleKind::regular);
  EXPECT_FALSE(editor.selectPicture(1));  // not after an empty picture
  for (int n = 0; n < maxPictures; ++n) {
    // Selecting the index just past the last picture adds one, provided the picture before it has
    // a stroke, so the line must be drawn before the next turn.
    ASSERT_TRUE(n == 0 || editor.selectPicture(n));
    maker_test::drawLine(editor, {50 + 10 * n, 20}, {55 + 10 * n, 20});
  }
  EXPECT_FALSE(editor.selectPicture(maxPictures));
  EXPECT_EQ(editor.puzzle().pictures.size(), std::size_t(maxPictures));
  ASSERT_TRUE(editor.selectPicture(3));
  // A picture emptied in the middle keeps its place, so the later ones keep their numbers.
  editor.deleteLastStroke();
  EXPECT_TRUE(editor.puzzle().pictures[3].empty());
  EXPECT_FALSE(editor.puzzle().pictures[4].empty());
  editor.setKind(PuzzleKind::speed);
  EXPECT_EQ(editor.puzzle().pictures.size(), 1u);
  EXPECT_EQ(editor.currentPicture(), 0);
}

}  // namespace
