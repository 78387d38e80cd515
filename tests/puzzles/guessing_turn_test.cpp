/*
 * Plays whole guessing turns, regular and speed, against a script of key presses and checks the
 * state and the screen they leave. A test loads its puzzles, schedules keys by frame number, and
 * only then calls the turn, which returns when it is over. What shows only during a turn is
 * sampled by a hook wrapped round host.onFrame. Screen checks read single pixels, which solid
 * glyphs and plain line pictures make possible.
 */
#include <gtest/gtest.h>

#include <string>

#include "formats/puzzle_format.h"
#include "gfx/image_store.h"
#include "puzzle_fixture.h"

namespace {

class GuessingTurn : public PuzzleTest {
 protected:
  GuessingTurn() {
    std::memset(fontState.fontTable, 0xFF, fontTableBytes);  // every glyph a solid block
    fillRect(0xFF, 0, 0, 152, 80);                           // a white pad
    std::memcpy(StoreScreen, screenMemory(), rules::screenBytes);
    std::strcpy(matchState.playerNames[0], "ANNA");
    matchState.nameLengths[0] = 4;
    std::strcpy(matchState.playerNames[1], "BOLTO");
    matchState.nameLengths[1] = 5;
  }

  // Picture i: a line of 60 steps to the right on row 20 + 10 i.
  const std::uint8_t* makePicture(int i, std::uint8_t* at) {
    // Two start points, here the same, then runs: the high digit plus one is the number of steps,
    // and 3 means right. The runs make 3 x 16 + 12 = 60 steps, from x 40 to x 100. A picture takes
    // 9 bytes, so the loaders' spacing of 16 keeps them apart.
    const Bytes picture = {
        40,   std::uint8_t(20 + 10 * i), 40, std::uint8_t(20 + 10 * i), 0xF3, 0xF3, 0xF3,
        0xB3, rules::endCommand};
    std::memcpy(at, picture.data(), picture.size());
    return at;
  }
  void loadRegular(int pictures) {
    static const char* strings[] = {"ICE CREAM", "ICE CREAM", "ICE"};
    for (int i = 0; i < 3; ++i) loadedPuzzles.roundStrings[i] = strings[i];
    loadedPuzzles.roundStringCount = 3;
    loadedPuzzles.roundCategory = 3;
    loadedPuzzles.roundPictureCount = pictures;
    for (int i = 0; i < pictures; ++i)
      loadedPuzzles.puzzlePictures[i] = makePicture(i, loadedPuzzles.puzzleArea + 200 + 16 * i);
  }
  void loadSpeed() {
    static const char* keys[] = {"K0", "K1", "K2", "K3", "K4", "K5", "K6"};
    for (int k = 0; k < 7; ++k) {
      loadedPuzzles.speedAnswers[k] = {keys[k], keys[k]};
      loadedPuzzles.puzzlePictures[k] = makePicture(k, loadedPuzzles.puzzleArea + 16 * k);
    }
  }
  // Records the songs started on the effects voice, in order; a song that follows itself counts
  // once.
  void logTunes() {
    // A copy of the hook in place, called first by the new one; without that call the scheduled
    // keys would no longer arrive.
    const auto pressKeys = host.onFrame;
    host.onFrame = [this, pressKeys] {
      pressKeys();
      if (musicState.voices[1].state == voicePlaying &&
          (tunes.empty() || tunes.back() != musicState.voices[1].song))
        tunes.push_back(musicState.voices[1].song);
    };
  }
  std::vector<int> tunes;

  // x 100 is the last pixel of a line, so this holds only once the whole picture is drawn.
  static bool lineDrawn(int i) { return readPixel(100, 20 + 10 * i) == 0; }
  // The solid glyphs show each text as a block of its foreground colour.
  static int textColour(int row, int column) { return readPixel(4 * column, row); }
};

// No Enter follows the text, so the clock runs down to 0 and the entry is judged then.
// TheSpeedRoundMakesNoFinalCheck shows the opposite rule.
TEST_F(GuessingTurn, TextTypedButNotEnteredStillSolvesARegularPuzzle) {
  loadRegular(1);
  pressAt(frame() + 5, enterKey);
  typeAt(frame() + 100, "ice cream");
  roundGuessingTurn();
  EXPECT_EQ(matchState.puzzleSolved, 1);
  EXPECT_EQ(timerState.clockSeconds, 0);
  EXPECT_EQ(timerState.clockPaused, 1);
  EXPECT_EQ(textColour(176, 21), 2) << "CORRECT ANSWER!";
  EXPECT_STREQ(matchState.answerLine1, "ICE CREAM");
  EXPECT_EQ(textColour(184, matchState.answerLine1Column), 3);
  EXPECT_EQ(matchState.easelPicture[999], 0xFF) << "the easel was filled before drawing";
}

TEST_F(GuessingTurn, AnEnteredSolveStopsTheDrawing) {
  loadRegular(3);
  pressAt(frame() + 5, enterKey);
  // The answer counts without its space. Frame 30 is half a second in, at 60 frames a second.
  typeAt(frame() + 30, "ICECREAM\r");
  roundGuessingTurn();
  EXPECT_EQ(matchState.puzzleSolved, 1);
  EXPECT_GE(timerState.clockSeconds, 58) << "the clock is held at the time left";
  EXPECT_FALSE(lineDrawn(2));
  EXPECT_STREQ(turnState.answerKey, "ICE CREAM");
}

TEST_F(GuessingTurn, TheTimeRunsOutAfterAllPicturesAreDrawn) {
  loadRegular(3);
  pressAt(frame() + 5, enterKey);
  typeAt(frame() + 100, "ICE\r");
  roundGuessingTurn();
  EXPECT_EQ(matchState.puzzleSolved, 0);
  EXPECT_EQ(timerState.clockExpired, 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(lineDrawn(i)) << "picture " << i;
  EXPECT_EQ(turnState.turnFlags[0], 1) << "the partial answer was revealed";
  EXPECT_EQ(textColour(176, 35), 2) << "SORRY";
  EXPECT_EQ(textColour(184, 29), 3) << "TIME IS UP!";
}

TEST_F(GuessingTurn, TheComputerGuessesAloneAtItsMoment) {
  loadRegular(1);
  matchState.versusComputer = 1;
  matchState.currentTeam = 1;
  // The right answer and an Escape, typed in the computer's turn, must change nothing.
  typeAt(frame() + 200, "ICE CREAM\r\x1b");
  const std::uint64_t start = frame();
  int entryCell = -1;
  int guessingLine[2] = {-1, -1};  // just before and at its start
  const auto pressKeys = host.onFrame;
  host.onFrame = [&, pressKeys] {
    pressKeys();
    if (frame() != start + 300) return;
    entryCell = textColour(184, 0);
    guessingLine[0] = textColour(160, 21 - 5 - 2);
    // A column is 4 pixels wide and a character takes two. The line has 24 characters, 48 of 80
    // columns, so it starts at (80 - 48) / 2 = 16, which is 21 less the 5 letters of BOLTO.
    guessingLine[1] = textColour(160, 21 - 5);
  };
  roundGuessingTurn();
  EXPECT_EQ(entryCell, 0) << "no cursor in the entry field";
  EXPECT_EQ(guessingLine[0], 0);
  EXPECT_EQ(guessingLine[1], 3) << "BOLTO'S TEAM IS GUESSING, centred";
  EXPECT_EQ(matchState.computerGuessing, 1);
  if (matchState.computerWillSolve) {
    EXPECT_EQ(matchState.puzzleSolved, 1);
    EXPECT_EQ(timerState.clockSeconds, matchState.computerSolveAt - 1);
  } else {
    EXPECT_EQ(matchState.puzzleSolved, 0);
    EXPECT_EQ(timerState.clockExpired, 1);
  }
  EXPECT_GE(frame() - start, 120u) << "the category shows for two seconds";
  EXPECT_EQ(turnState.typedLength, 0) << "nothing typed reached the entry";
}

TEST_F(GuessingTurn, ThePassedSpeedPuzzleComesBackAfterTheOthers) {
  loadSpeed();
  pressAt(frame() + 5, enterKey);
  pressAt(frame() + 20, tabKey);
  // Tab has passed puzzle 0, so the answers go K1 to K6 and then, as 7 % 7 is 0, K0. A passed
  // puzzle offered earlier would put the answers out of step.
  for (int k = 1; k <= 7; ++k)
    typeAt(frame() + 200 * std::uint64_t(k), "K" + std::to_string(k % 7) + "\r");
  speedGuessingTurn();
  EXPECT_EQ(matchState.speedSolvedCount, 7);
  EXPECT_EQ(timerState.clockExpired, 0);
  EXPECT_GT(timerState.clockSeconds, 50);
  EXPECT_NE(textColour(176, 35), 2) << "no SORRY";
}

TEST_F(GuessingTurn, EachSpeedPuzzleStartsOnACleanPad) {
  loadSpeed();
  pressAt(frame() + 5, enterKey);
  typeAt(frame() + 80, "K\t");  // puzzle 0 drawn, a letter typed, then the pass
  const std::uint64_t start = frame();
  // Both start as true, so the test also fails if the hook never reaches its frame.
  bool firstLine = true, entryCell = true;
  const auto pressKeys = host.onFrame;
  host.onFrame = [&, pressKeys] {
    pressKeys();
    if (frame() != start + 200) return;  // puzzle 1 is being drawn
    firstLine = lineDrawn(0);
    entryCell = textColour(184, 0) != 0;
  };
  typeAt(frame() + 300, "K1\r");
  speedGuessingTurn();
  EXPECT_FALSE(firstLine) << "the pad is put back before the next puzzle";
  EXPECT_FALSE(entryCell) << "the entry lines are cleared, the cursor with them";
  EXPECT_TRUE(lineDrawn(2)) << "the last puzzle shown stays on the pad";
  EXPECT_EQ(matchState.speedSolvedCount, 1);
}

TEST_F(GuessingTurn, TheSpeedRoundMakesNoFinalCheck) {
  loadSpeed();
  pressAt(frame() + 5, enterKey);
  typeAt(frame() + 100, "K0");
  speedGuessingTurn();
  EXPECT_EQ(matchState.speedSolvedCount, 0);
  EXPECT_EQ(timerState.clockExpired, 1);
  EXPECT_EQ(textColour(176, 35), 2) << "SORRY";
  EXPECT_EQ(turnState.speedRoundTurn, 1);
}

TEST_F(GuessingTurn, EachMomentOfTheTurnsHasItsTune) {
  loadRegular(1);
  logTunes();
  pressAt(frame() + 5, enterKey);
  typeAt(frame() + 150, "ICX");
  // Backspace has to fall between the X and the E, or the entry would not read ICE. It also splits
  // the typing tune in two, as logTunes counts a repeated song once.
  pressAt(frame() + 160, backspaceKey);
  typeAt(frame() + 170, "E\r");
  roundGuessingTurn();
  waitTicks(30);  // the time-up tune starts as the turn ends and runs for 20 ticks
  // Drawing done, typing, Backspace, typing, the partial answer revealed, the time up.
  EXPECT_EQ(tunes, (std::vector<int>{0, 2, 1, 2, 3, 7}));

  // The wait above has let the time-up tune end; still playing, it would be logged again as the
  // first of the new list.
  tunes.clear();
  loadSpeed();
  pressAt(frame() + 5, enterKey);
  pressAt(frame() + 20, tabKey);
  typeAt(frame() + 200, "K1\r");
  speedGuessingTurn();
  // The pass, the next drawing done, typing, the solve, the drawing after it done, the time up.
  EXPECT_EQ(tunes, (std::vector<int>{3, 0, 2, 10, 0, 7}));
}

// The search starts after the current puzzle and wraps past 6: with 0 and 1 solved, 6 leads to 2.
// If only the current puzzle is left, it leads back to itself.
TEST_F(GuessingTurn, NextUnsolvedPuzzleGoesRoundTheSeven) {
  struct Case {
    std::vector<int> solved;
    int from;
    int next;
  } const cases[] = {
      {{}, 0, 1}, {{}, 6, 0}, {{0, 1}, 6, 2}, {{4, 5, 6}, 3, 0}, {{0, 1, 2, 4, 5, 6}, 3, 3},
  };
  for (const auto& c : cases) {
    std::memset(turnState.turnFlags, 0, sizeof turnState.turnFlags);
    for (int k : c.solved) turnState.turnFlags[k] = 1;
    turnState.currentPicture = std::uint16_t(c.from);
    nextUnsolvedPuzzle();
    EXPECT_EQ(turnState.currentPicture, c.next) << "from " << c.from;
  }
}

}  // namespace
