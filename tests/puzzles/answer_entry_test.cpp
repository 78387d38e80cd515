/*
 * Drives the answer entry of a guessing turn with scripted keys, then checks the match state, the
 * text cursor and the pixels it leaves. Keys are placed at future frames, and serve() alternates
 * handleTurnKey() with pc.idle(), which lets time pass so that the next key arrives. The entry
 * keeps its state between these calls, so a test can type in several parts and check after each
 * one.
 */
#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace {

class AnswerEntry : public PuzzleTest {
 protected:
  AnswerEntry() {
    std::memset(fontState.fontTable, 0xFF, fontTableBytes);  // every glyph a solid block
    // The screen is blackened before beginAnswerEntry(), so that whatever the entry draws stays.
    // With solid glyphs a drawn character is a block of its colour, and one pixel is enough to
    // find it.
    fillRect(0, 0, 0, 200, 80);
    std::strcpy(turnState.answerKey, "ICE CREAM");
    beginAnswerEntry();
  }
  // Serves keys for `frames` frames, as the playback and the turns do between their steps.
  void serve(int frames = 120) {
    const std::uint64_t until = frame() + std::uint64_t(frames);
    while (frame() < until) {
      handleTurnKey();
      pc.idle();
    }
  }
  void typeAndServe(const std::string& text) {
    // The first key falls due on the next frame and the last one text.size() frames from now; the
    // 10 extra frames leave room for it to be handled.
    typeAt(frame() + 1, text);
    serve(int(text.size()) + 10);
  }
  std::string typed() const { return matchState.typedAnswer; }
};

TEST_F(AnswerEntry, TriesAreCheckedInCapitalsWithoutALeadingTheOrA) {
  struct Case {
    const char* key;
    const char* typed;
    bool solves;
  } const cases[] = {
      {"ICE CREAM", "ice cream\r", true},
      {"ICE CREAM", "  THE ICE CREAM\r", true},
      {"ICE CREAM", "THE A ICECREAM\r", true},
      {"ICE CREAM", "ICE\r", false},
      // The try loses its THE before the comparison, so a key that begins with THE needs more.
      {"THE END", "THE END\r", false},
      {"THE END", "THE THE END\r", true},
      {"ICE CREAM", "\r", false},
  };
  for (const auto& c : cases) {
    // Cleared by hand, so that a solve in one case cannot count for the next.
    matchState.puzzleSolved = 0;
    std::strcpy(turnState.answerKey, c.key);
    typeAndServe(c.typed);
    EXPECT_EQ(matchState.puzzleSolved, c.solves ? 1 : 0) << c.key << " / " << c.typed;
    EXPECT_EQ(turnState.typedLength, 0) << "each Enter clears the entry";
  }
}

TEST_F(AnswerEntry, APartialAnswerIsRevealedOnce) {
  const char* partial[] = {"ICE", "CREAM"};
  turnState.partialAnswers[0] = partial[0];
  turnState.partialAnswers[1] = partial[1];
  turnState.partialCount = 2;
  turnState.partialColumn = 60;
  fillRect(0x55, 0, 0, 152, 80);  // a pad of colour 1
  // CREAMY contains CREAM but neither ICE nor the whole key, so flag 1 alone is set. Byte column
  // 60 is pixel 240 at four pixels a byte, and partial answer 1 lies 8 rows below the place of
  // partial answer 0.
  typeAndServe("CREAMY\r");
  EXPECT_EQ(turnState.turnFlags[1], 1);
  EXPECT_EQ(turnState.turnFlags[0], 0);
  EXPECT_EQ(readPixel(240, 16), 0) << "drawn in colour 0 on 3 at row 16";
  EXPECT_EQ(readPixel(240, 8), 1) << "partial answer 0 is not shown";
  // Paints colour 1 over the revealed text, so that a second drawing would show as colour 0 at the
  // same pixel.
  fillRect(0x55, 16, 60, 8, 10);
  typeAndServe("CREAM\r");
  EXPECT_EQ(readPixel(240, 16), 1) << "not drawn again";
  EXPECT_EQ(matchState.puzzleSolved, 0);
  EXPECT_EQ(textState.textForeground, 3) << "the entry's colours are back";
}

TEST_F(AnswerEntry, TheFieldHolds55CharactersOnTwoLines) {
  // A space this far along already moves the cursor to the second line, while the 33 letters
  // without a space below stay on the first.
  typeAndServe("ABCDEFGHIJKLMNOPQRSTUVWXY ");  // a space as the 26th character
  EXPECT_EQ(textState.textRow, 192);
  EXPECT_EQ(textState.textColumn, 0);
  EXPECT_EQ(readPixel(0, 184), 3);

  clearAnswerEntry();
  typeAndServe(std::string(33, 'A'));
  EXPECT_EQ(textState.textRow, 184);
  typeAndServe(" ");
  EXPECT_EQ(textState.textRow, 192) << "the 34th character, a space or not";
  typeAndServe(std::string(30, 'B'));
  // Of the 30 letters 21 fit, since 33 + 1 + 21 = 55, and the rest are dropped. At two byte
  // columns a character the cursor then stands at 21 * 2 = 42.
  EXPECT_EQ(turnState.typedLength, 55);
  EXPECT_EQ(typed(), std::string(33, 'A') + " " + std::string(21, 'B'));
  EXPECT_EQ(textState.textColumn, 42);

  // Backspace back across the break: the cursor returns to the end of the first line.
  for (int i = 0; i < 22; ++i) pressAt(frame() + 1 + i, backspaceKey);
  // The 22 presses take away the 21 letters and the space. The 33 characters left put the cursor
  // at 33 * 2 = 66.
  serve(30);
  EXPECT_EQ(turnState.typedLength, 33);
  EXPECT_EQ(textState.textRow, 184);
  EXPECT_EQ(textState.textColumn, 66);
  EXPECT_EQ(typed(), std::string(33, 'A'));

  clearAnswerEntry();
  typeAndServe("{|\x7f");  // codes above 91 are not typed
  // Backspace in an empty entry must leave the length at 0 and not count below it.
  pressAt(frame() + 1, backspaceKey);
  serve(5);
  EXPECT_EQ(turnState.typedLength, 0);
}

TEST_F(AnswerEntry, TabPassesOnlyInTheSpeedRound) {
  typeAndServe("ICE");
  pressAt(frame() + 1, tabKey);
  serve(5);
  EXPECT_EQ(turnState.skipPicture, 0);
  EXPECT_EQ(turnState.typedLength, 3);
  // The same key now passes the puzzle. It also empties the entry, which leaves the cursor in the
  // first cell, pixels 0 to 7 of row 184.
  turnState.speedRoundTurn = 1;
  pressAt(frame() + 1, tabKey);
  serve(5);
  EXPECT_EQ(turnState.skipPicture, 1);
  EXPECT_EQ(turnState.typedLength, 0);
  EXPECT_EQ(readPixel(0, 184), 3) << "only the cursor is left";
  EXPECT_EQ(readPixel(8, 184), 0);
}

TEST_F(AnswerEntry, TheSoundKeysMuteAndUnmuteWithoutTyping) {
  typeAndServe("-");
  EXPECT_EQ(musicState.soundOff, 1);
  typeAndServe("+");
  EXPECT_EQ(musicState.soundOff, 0);
  EXPECT_EQ(turnState.typedLength, 0);
}

TEST_F(AnswerEntry, TheComputerSolvesAtItsMomentWhateverIsPressed) {
  matchState.computerGuessing = 1;
  matchState.computerWillSolve = 1;
  matchState.computerSolveAt = 15;
  // The solve comes once the clock has fallen below computerSolveAt: at 15 nothing happens yet, at
  // 14 it does. Until then Esc, the right answer with its Enter and the mute key are all taken
  // without effect.
  timerState.clockSeconds = 15;
  pressAt(frame() + 1, escKey);
  typeAndServe("ICE CREAM-\r");
  EXPECT_EQ(matchState.puzzleSolved, 0);
  EXPECT_EQ(turnState.typedLength, 0);
  EXPECT_EQ(musicState.soundOff, 0);
  // These BIOS words are the head and tail of the keyboard buffer; equal values mean that it is
  // empty.
  EXPECT_EQ(pc.readBiosWord(0x1A), pc.readBiosWord(0x1C)) << "every key thrown away";
  timerState.clockSeconds = 14;
  serve(1);
  EXPECT_EQ(matchState.puzzleSolved, 1);

  matchState.puzzleSolved = 0;
  matchState.computerWillSolve = 0;
  timerState.clockSeconds = 1;
  serve(1);
  EXPECT_EQ(matchState.puzzleSolved, 0);
}

TEST_F(AnswerEntry, TheComputerSolvesAboutSevenTimesInTen) {
  int solves = 0;
  for (int i = 0; i < 1000; ++i) {
    pc.idle();
    decideComputerGuess();
    solves += matchState.computerWillSolve;
    ASSERT_GE(matchState.computerSolveAt, 15);
    ASSERT_LE(matchState.computerSolveAt, 39);
  }
  // With 1000 tries at 0.7 the standard deviation is about 14.5, so a margin of 80 is wide for
  // chance but still tells 0.7 from 0.6 or 0.8.
  EXPECT_NEAR(solves, 700, 80);
}

}  // namespace
