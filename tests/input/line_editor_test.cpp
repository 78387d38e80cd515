/*
 * Drives readLine with scripted keys and checks the stored line, its length, the cursor and the
 * screen. Keys are queued with typeLater before the call, because readLine does not return until
 * Enter is accepted or the clock runs out. Tests that also change the clock or animation state
 * during the wait wrap the host's frame callback and call the scripted one from inside it. The
 * line ends up in matchState.typedAnswer, while the cursor and sound results are read from other
 * shared state.
 */
#include "input/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "match/regular_round.h"
#include "state/match_state.h"
#include "state/timer_state.h"
#include "studio/studio_scene.h"
#include "tests/support/test_font.h"
#include "tests/support/test_machine.h"
#include "timing/music.h"

namespace {

using Key = TestMachine::Key;
constexpr Key enter = platform::keys::enter;

class LineEditor : public ::testing::Test {
 protected:
  // showsText compares the screen with glyphs, so a font has to be in place before anything is
  // drawn.
  void SetUp() override { loadTestFont(); }

  std::vector<Key> keys(const std::string& text) {
    std::vector<Key> out;
    for (const char c : text) out.push_back({std::uint8_t(c)});
    return out;
  }
  int readName(const std::vector<Key>& typed) {
    m.typeLater(typed);
    // Colours, row, byte column, lowest and highest character accepted, and the greatest length.
    return readLine({0x20, 160, 20, 32, 95, 8});
  }
  int readAnswer(const std::vector<Key>& typed) {
    m.typeLater(typed);
    return readLine({0x30, 184, 0, 32, 95, 55});
  }

  // The framework builds a new fixture for each test, but the cases looped over inside one test
  // share this machine.
  TestMachine m;
};

TEST_F(LineEditor, NameEntryAcceptsOnlyWhatItShould) {
  struct Case {
    std::vector<Key> typed;
    std::string line;
  };
  // Lower-case letters lie above the limit of 95 yet are accepted, because they are stored as
  // capitals. The caret is 94 and the sound keys are 43 and 45, all within 32 to 95, so they need
  // refusals of their own.
  const Case cases[] = {
      {keys(" ab\r"), "AB"},      // no leading space
      {keys("\r\rx\r"), "X"},     // Enter on an empty line does nothing
      {keys("a+b-c\r"), "ABC"},   // sound keys are never typed
      {keys("a`{|~b\r"), "AB"},   // outside space to underscore
      {keys("ab^cd\r"), "ABCD"},  // the caret is the texts' colour escape
      {{{'a'}, platform::keys::up, platform::keys::f1, platform::keys::right, {'z'}, enter},
       "AZ"},                              // keys without a character
      {keys("abcdefghij\r"), "ABCDEFGH"},  // the ninth character is refused
      {keys("a b  \r"), "A B  "},          // later and trailing spaces are kept
      {keys("abc\b\bd\r"), "AD"},
      {keys("\b\b_a\r"), "_A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readName(c.typed), int(c.line.size())) << c.line;
    EXPECT_STREQ(matchState.typedAnswer, c.line.c_str());
  }
  // The third case presses '+' and then '-', and no later case touches the sound, so it stays off.
  EXPECT_EQ(musicState.soundOff, 1);
}

TEST_F(LineEditor, TypedLettersShowAsCapitalsAndTheCursorGoesAtTheEnd) {
  readName(keys("ab\b\bxy\r"));
  // The trailing space in the expected text proves that the cursor mark was erased on leaving.
  EXPECT_TRUE(showsText(m.video(), 160, 20, "XY ", 0x20));
  EXPECT_EQ(textState.textRow, 160);
  EXPECT_EQ(textState.textColumn, 24);
}

TEST_F(LineEditor, AnswerFieldWrapsOntoItsSecondLine) {
  struct Case {
    std::string typed;
    int row, column;
  };
  const std::string a35(35, 'A');
  // Each character moves the cursor 2 bytes, so 35 of them end at column 70. The 36th is still
  // drawn at column 70 of row 184, and only then does the cursor go to row 192; the 37th is the
  // first one shown there.
  const Case cases[] = {
      {a35, 184, 70},
      {a35 + "A", 192, 0},  // the 36th character moves to row 192
      {std::string(24, 'A') + " ", 184, 50},
      {std::string(25, 'A') + " ", 192, 0},  // a space as character 26 or later breaks
      {a35 + "A\b", 184, 70},                // Backspace walks back across the break
      {a35 + "AB\b\b", 184, 70},
      {a35 + "AB", 192, 2},
  };
  for (const Case& c : cases) {
    readAnswer(keys(c.typed + "\r"));
    EXPECT_EQ(textState.textRow, c.row) << c.typed.size() << " keys";
    EXPECT_EQ(textState.textColumn, c.column) << c.typed.size() << " keys";
  }
  readAnswer(keys(a35 + "AB\r"));
  EXPECT_TRUE(showsText(m.video(), 184, 68, "AA", 0x30));
  EXPECT_TRUE(showsText(m.video(), 192, 0, "B ", 0x30));
  readAnswer(keys(a35 + "A\b\r"));
  EXPECT_TRUE(showsText(m.video(), 184, 68, "A ", 0x30));  // the 36th is erased
  EXPECT_EQ(std::string(matchState.typedAnswer), a35);
}

TEST_F(LineEditor, TheLineIsLimitedToItsBuffer) {
  m.typeLater(keys(std::string(100, 'Q') + "\r"));
  // The field allows 200 characters, but the line stops at 79 plus its terminating zero. The other
  // 21 keys are refused and Enter still ends the line.
  EXPECT_EQ(readLine({0x30, 0, 0, 32, 95, 200}), 79);
  EXPECT_EQ(std::string(matchState.typedAnswer), std::string(79, 'Q'));
}

TEST_F(LineEditor, ClockRunningOutEndsTheLineWithWhatWasTyped) {
  m.typeLater(keys("ab"));
  // Taken after typeLater, which installs the key script as the frame callback. The wrapper has to
  // call it, or no key would arrive.
  const auto script = m.host.onFrame;
  m.host.onFrame = [&] {
    script();
    if (m.host.frame() == 20) timerState.clockExpired = 1;
  };
  // Cleared so that a playing voice afterwards can only come from this call.
  musicState.voices[1] = Voice{};
  EXPECT_EQ(readLine({0x30, 184, 0, 32, 95, 55}), 2);
  EXPECT_STREQ(matchState.typedAnswer, "AB");
  EXPECT_EQ(musicState.voices[1].state, voicePlaying);  // the acceptance sound, as on Enter
  EXPECT_EQ(musicState.voices[1].song, 0);
  EXPECT_LT(m.host.frame(), 25u);                          // noticed at the next interrupt
  EXPECT_TRUE(showsText(m.video(), 184, 0, "AB ", 0x30));  // the cursor is erased

  // No keys are needed now: clockExpired is still 1 from the first call, so readLine returns
  // without waiting.
  m.host.onFrame = nullptr;
  EXPECT_EQ(readLine({0x30, 184, 0, 32, 95, 55}), 0);  // already expired: nothing typed
  EXPECT_STREQ(matchState.typedAnswer, "");
}

TEST_F(LineEditor, EscThenAnotherKeyCarriesOnWithTheLine) {
  // The 'n' answers the quit question and is not typed into the line; the 'b' after it is.
  readName({{'a'}, platform::keys::esc, {'n'}, {'b'}, enter});
  EXPECT_STREQ(matchState.typedAnswer, "AB");
  EXPECT_TRUE(showsText(m.video(), 160, 20, "AB ", 0x20));
}

TEST_F(LineEditor, AnimationTicksMoveTheTeamAndAreClearedOnLeaving) {
  timerState.animationTickArmed = 1;
  m.typeLater(keys("a\r"));
  const auto script = m.host.onFrame;
  m.host.onFrame = [&] {
    // The tick is raised before the script runs, so it is already pending when the first key can
    // arrive.
    if (m.host.frame() == 1) matchState.animationTick = 1;
    script();
  };
  readLine({0x30, 184, 0, 32, 95, 55}, chanceLineStep);
  EXPECT_NE(studioState.lastAnimatedPlace, 0);  // one step was taken
  EXPECT_EQ(matchState.animationTick, 0);
  EXPECT_EQ(timerState.animationTickArmed, 0);
}

TEST_F(LineEditor, SketchRevealHookBringsTheDrawingBackAtFifteenSeconds) {
  for (int i = 0; i < savedSketchPadBytes; ++i) matchState.savedSketchPad[i] = std::uint8_t(i);
  matchState.revealArmed = 1;
  // One second above the point at which the drawing returns, so the first frame can show that
  // nothing happens early.
  timerState.clockSeconds = 16;
  bool revealedEarly = false;
  m.typeLater(keys("a\r"));
  const auto script = m.host.onFrame;
  m.host.onFrame = [&] {
    // This has to be read before the next statement lowers the clock to 15, or it would no longer
    // test the 16-second state.
    if (m.host.frame() == 1) revealedEarly = matchState.sketchRevealed != 0;
    if (m.host.frame() == 1) timerState.clockSeconds = 15;
    script();
  };
  readLine({0x30, 184, 0, 32, 95, 55}, chanceLineStep);
  EXPECT_FALSE(revealedEarly);
  EXPECT_EQ(matchState.sketchRevealed, 1);
  EXPECT_EQ(matchState.revealArmed, 0);
  // The saved pad is a packed block of 132 rows by 62 bytes, so its 8184 bytes compare directly
  // with what blockOf returns.
  EXPECT_EQ(blockOf(StoreScreen, 4, 9, 132, 62),
            std::vector<std::uint8_t>(matchState.savedSketchPad,
                                      matchState.savedSketchPad + savedSketchPadBytes));
  EXPECT_EQ(blockOf(m.video(), 0, 0, 160, 80), blockOf(StoreScreen, 0, 0, 160, 80));
  EXPECT_EQ(StoreScreen[imageOffset(0, 0)], 0);  // the sketch-pad screen lies under it
}

}  // namespace
