// The maker at work as the window drives it: fields typed, the pack's puzzles, and saving.
#include "tools/maker/maker_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/maker/maker_test_support.h"

using namespace puzzlemaker;

namespace {

void type(MakerSession& s, const std::string& text) {
  for (char c : text) s.typed(c);
}

void drag(MakerSession& s, Pixel from, Pixel to) {
  s.mouseDown(from.x, from.y, true);
  s.mouseMove(to.x, to.y);
  s.mouseUp(to.x, to.y);
}

// A speed puzzle typed and drawn: SUN, one line.
void makeSun(MakerSession& s) {
  type(s, "sun");
  drag(s, {100, 50}, {120, 50});
}

// A regular puzzle typed and drawn: HOT DOG, partial answers HOT and DOG.
void makeHotDog(MakerSession& s) {
  type(s, "hot dog");
  s.key(MakerKey::kind);
  for (int i = 0; i < 5; ++i) s.key(MakerKey::categoryDown);  // from 1 round to 12
  for (int i = 0; i < 2; ++i) s.key(MakerKey::categoryUp);    // and on to 14
  s.key(MakerKey::tab);
  s.key(MakerKey::tab);
  type(s, "hot,, dog");
  drag(s, {60, 60}, {140, 60});
  s.key(MakerKey::nextPicture);
  drag(s, {160, 60}, {200, 100});
}

TEST(MakerSession, TypedFieldsAndDrawnStrokesMakeAPlayablePuzzle) {
  maker_test::TempDir dir("session");
  MakerSession s(dir.path() / "pack");
  makeHotDog(s);
  const MakerPuzzle& p = s.editor().puzzle();
  EXPECT_EQ(p.shown, "HOT DOG");
  EXPECT_EQ(p.kind, PuzzleKind::regular);
  EXPECT_EQ(p.category, 14);
  EXPECT_EQ(p.partials, (std::vector<std::string>{"HOT", "DOG"}));
  EXPECT_EQ(s.fieldText(Field::partials), "HOT,, DOG");  // as typed
  ASSERT_EQ(p.pictures.size(), 2u);
  EXPECT_TRUE(s.report().playable()) << s.report().problems.front();

  // Typing into the pad's focus scales instead; a field gets the focus back by a click.
  s.typed('+');
  EXPECT_EQ(s.editor().puzzle().pictures[1].strokes[0], (PadStroke{{158, 58}, {202, 102}}));
  s.mouseDown(textLeft + 8 * 12, textRowY(fieldRow(Field::accepts)) + 2, false);
  EXPECT_EQ(s.focus(), Field::accepts);

  s.key(MakerKey::save);
  EXPECT_EQ(s.status(), "SAVED 1 PUZZLES");
  MakerSession reopened(dir.path() / "pack");
  EXPECT_EQ(reopened.editor().puzzle().shown, "HOT DOG");
  EXPECT_EQ(reopened.fieldText(Field::partials), "HOT, DOG");
}

TEST(MakerSession, PuzzlesAreAddedChosenAndRemoved) {
  maker_test::TempDir dir("list");
  MakerSession s(dir.path() / "pack");
  makeSun(s);
  s.key(MakerKey::newPuzzle);
  type(s, "moon");
  EXPECT_EQ(s.puzzleCount(), 2);
  EXPECT_EQ(s.selected(), 1);
  EXPECT_FALSE(s.report().playable());  // nothing drawn yet
  EXPECT_TRUE(s.reportOf(0).playable());
  s.mouseDown(listLeft + 10, listTop + 5, false);
  EXPECT_EQ(s.selected(), 0);
  EXPECT_EQ(s.fieldText(Field::answer), "SUN");
  EXPECT_EQ(s.puzzle(1).shown, "MOON");
  s.key(MakerKey::removePuzzle);
  EXPECT_EQ(s.puzzleCount(), 1);
  EXPECT_EQ(s.fieldText(Field::answer), "MOON");
}

TEST(MakerSession, EnterBetweenPartialAnswersStartsTheNextOne) {
  maker_test::TempDir dir("partials");
  MakerSession s(dir.path() / "pack");
  s.key(MakerKey::kind);
  s.key(MakerKey::tab);
  s.key(MakerKey::tab);
  ASSERT_EQ(s.focus(), Field::partials);
  type(s, "hot");
  s.key(MakerKey::enter);
  type(s, "dog");
  s.key(MakerKey::enter);
  EXPECT_EQ(s.focus(), Field::partials);
  EXPECT_EQ(s.fieldText(Field::partials), "HOT, DOG, ");
  s.key(MakerKey::enter);  // on the empty one: done
  EXPECT_EQ(s.focus(), Field::none);
  EXPECT_EQ(s.editor().puzzle().partials, (std::vector<std::string>{"HOT", "DOG"}));
}

TEST(MakerSession, ClosingWithChangesNotSavedAsksFirst) {
  maker_test::TempDir dir("close");
  {
    MakerSession s(dir.path() / "pack");
    EXPECT_TRUE(s.requestClose());  // nothing made yet
    makeSun(s);
    EXPECT_FALSE(s.requestClose());
    EXPECT_NE(s.status().find("NOT SAVED"), std::string::npos) << s.status();
    s.key(MakerKey::escape);  // back to the pack, the changes kept
    EXPECT_FALSE(s.closeConfirmed());
    EXPECT_EQ(s.editor().puzzle().shown, "SUN");
    EXPECT_FALSE(s.requestClose());
    drag(s, {100, 60}, {120, 60});  // a click goes back too, and Enter is Enter again
    s.key(MakerKey::enter);
    EXPECT_FALSE(s.closeConfirmed());
    EXPECT_FALSE(s.requestClose());
    s.note("");  // as the preview does when it ends
    s.key(MakerKey::enter);
    EXPECT_FALSE(s.closeConfirmed());
    EXPECT_FALSE(s.requestClose());
    s.key(MakerKey::save);
    EXPECT_TRUE(s.closeConfirmed());
  }
  MakerSession reopened(dir.path() / "pack");
  EXPECT_EQ(reopened.editor().puzzle().shown, "SUN");
  EXPECT_TRUE(reopened.requestClose());

  // Enter closes without saving, and so does a second request.
  for (const bool enter : {true, false}) {
    MakerSession s(dir.path() / "pack");
    s.key(MakerKey::del);
    EXPECT_FALSE(s.requestClose());
    EXPECT_TRUE(enter ? (s.key(MakerKey::enter), s.closeConfirmed()) : s.requestClose());
  }
  EXPECT_EQ(MakerSession(dir.path() / "pack").puzzle(0).pictures[0].strokes.size(), 2u);
}

TEST(MakerSession, APackItCouldNotReadAllOfSaysWhereAndKeepsIt) {
  maker_test::TempDir dir("bad-line");
  {
    MakerSession s(dir.path() / "pack");
    makeSun(s);
    s.key(MakerKey::save);
  }
  std::ofstream(dir.path() / "pack" / "speed.txt", std::ios::app) << "# later\nMOON own/moon\n";
  MakerSession s(dir.path() / "pack");
  EXPECT_NE(s.status().find("speed.txt:3: expected ANSWER | drawing"), std::string::npos)
      << s.status();
  s.key(MakerKey::scaleUp);
  s.key(MakerKey::save);
  EXPECT_EQ(s.status(), "SAVED 1 PUZZLES");
  std::ifstream in(dir.path() / "pack" / "speed.txt");
  std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text.substr(text.find('\n') + 1), "# later\nMOON own/moon\n");
}

}  // namespace
