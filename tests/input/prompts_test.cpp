/*
 * Runs the prompts on a test machine with scripted keys and judges them by their answers, the
 * pixels in video memory and the music state. Choosers drop keys typed ahead, so answers come from
 * typeLater, whose script runs in the host's onFrame while a prompt waits. Esc in a chooser opens
 * the quit box, which either gives the screen back or ends the program by an exception.
 */
#include "input/prompts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "input/keyboard.h"
#include "tests/support/test_font.h"
#include "tests/support/test_machine.h"
#include "timing/music.h"

namespace {

using Key = TestMachine::Key;
constexpr Key enter = platform::keys::enter;
constexpr Key esc = platform::keys::esc;
constexpr Key left = platform::keys::left;
constexpr Key right = platform::keys::right;

class Prompts : public ::testing::Test {
 protected:
  void SetUp() override { loadTestFont(); }
  TestMachine m;
};

TEST_F(Prompts, ClearPromptAreaBlanksTheBottomFortyRowsOnly) {
  std::memset(m.video(), 0xFF, rules::screenBytes);
  clearPromptArea();
  for (int row = 0; row < 200; ++row)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(m.video()[imageOffset(row, x)], row >= 160 ? 0x00 : 0xFF) << row;
}

TEST_F(Prompts, SoundKeysSwitchTheMusicAndAreConsumed) {
  // Starts a song first, so that there are voices for '-' to silence.
  playSong(Song::titleTheme);
  EXPECT_TRUE(handleSoundKey('-'));
  EXPECT_EQ(musicState.soundOff, 1);
  for (const Voice& voice : musicState.voices) EXPECT_EQ(voice.state, voiceIdle);
  // A second '-' is still consumed but does not switch the sound back on.
  EXPECT_TRUE(handleSoundKey('-'));
  EXPECT_EQ(musicState.soundOff, 1);
  EXPECT_TRUE(handleSoundKey('+'));
  EXPECT_EQ(musicState.soundOff, 0);
  // 0x8000 + 43 has the low byte of '+', so the whole key value has to be compared.
  for (const int key : {int('='), int('_'), 0, 13, 0x8000 + 43})
    EXPECT_FALSE(handleSoundKey(key)) << key;
}

TEST_F(Prompts, ChooserAnswersByTheLowByteOfTheLastArrow) {
  struct Case {
    std::vector<Key> keys;
    int yesNo;
  };
  // Answer 0 is the left option, YES, and 1 the right one, NO. Right is 0x8000 + 77 and 'M' is 77,
  // so their low bytes match; 'm' is 109 and changes nothing.
  const Case cases[] = {
      {{enter}, 0},
      {{right, enter}, 1},
      {{right, left, enter}, 0},
      {{right, right, right, enter}, 1},  // no wrap-around
      {{{'M'}, enter}, 1},                // capital M is Right's low byte
      {{right, {'K'}, enter}, 0},         // capital K is Left's
      {{{'m'}, enter}, 0},
      {{right, {'k'}, {'x'}, {'-'}, enter}, 1},
  };
  for (const Case& c : cases) {
    m.typeLater(c.keys);
    EXPECT_EQ(askYesNo(), c.yesNo) << c.keys.size() << " keys";
  }
  // The '-' in the last case worked as a sound key while the choice stayed as it was.
  EXPECT_EQ(musicState.soundOff, 1);
}

TEST_F(Prompts, ChooserHighlightsTheSelectedOption) {
  // Look at the screen before and after Right, each time the game waits for a key.
  std::array<bool, 4> seen{};
  m.typeLater({right, enter});
  // typeLater has put its script in onFrame. The wrapper looks at the screen before calling it, so
  // each look comes before that frame's key.
  const auto script = m.host.onFrame;
  m.host.onFrame = [&] {
    if (m.host.frame() == 1) {
      seen[0] =
          showsText(m.video(), 192, 30, " ", 0x02) && showsText(m.video(), 192, 44, "NO", 0x02);
      // The selected option is drawn in 0x12 and the other in 0x02; Right swaps them.
      seen[1] = showsText(m.video(), 192, 32, "YES", 0x12);
    }
    if (m.host.frame() == 3) {
      seen[2] = showsText(m.video(), 192, 32, "YES", 0x02);
      seen[3] = showsText(m.video(), 192, 44, "NO", 0x12);
    }
    script();
  };
  // Clears the voice, so that a playing state afterwards must come from the chooser.
  musicState.voices[1] = Voice{};
  EXPECT_EQ(askYesNo(), 1);
  EXPECT_EQ(seen, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(musicState.voices[1].state, voicePlaying);  // the acceptance sound
  EXPECT_EQ(musicState.voices[1].song, 0);
  EXPECT_TRUE(showsText(m.video(), 192, 38, " / ", 0x02));
  EXPECT_TRUE(showsText(m.video(), 192, 48, " ", 0x02));
}

TEST_F(Prompts, MaleFemaleUsesItsOwnTexts) {
  m.typeLater({right, enter});
  EXPECT_EQ(askMaleFemale(), 1);
  EXPECT_TRUE(showsText(m.video(), 192, 25, " ", 0x02));
  // Seven characters of two columns lead from 27 to 41, where FEMALE starts; its six end at 53.
  EXPECT_TRUE(showsText(m.video(), 192, 27, "MALE / ", 0x02));
  EXPECT_TRUE(showsText(m.video(), 192, 41, "FEMALE", 0x12));
  EXPECT_TRUE(showsText(m.video(), 192, 53, " ", 0x02));
}

TEST_F(Prompts, KeysTypedAheadNeverAnswerAChooser) {
  // If these two keys were used, Right and Enter would give 1 instead of 0.
  m.type(0, 77);
  m.type(13, 28);
  m.typeLater({enter});
  EXPECT_EQ(askYesNo(), 0);
}

TEST_F(Prompts, QuitBoxThatIsNotConfirmedLeavesEverythingAsItWas) {
  for (int i = 0; i < rules::screenBytes; ++i) m.video()[i] = std::uint8_t(i * 7);
  textState = {2, 1, 184, 14};
  std::array<std::uint8_t, 16384> before;
  std::memcpy(before.data(), m.video(), before.size());
  bool boxShown = false;
  // Esc leaves the box up, so it can still be seen at frame 3; 'n' then closes it.
  m.typeLater({esc, {'n'}});
  const auto script = m.host.onFrame;
  m.host.onFrame = [&] {
    if (m.host.frame() == 3)
      boxShown = showsText(m.video(), 176, 26, " PRESS ENTER ", 0x12) &&
                 showsText(m.video(), 184, 26, " TO QUIT NOW ", 0x12);
    script();
  };
  quitConfirm();
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(std::memcmp(before.data(), m.video(), before.size()), 0);
  EXPECT_EQ(textState.textForeground, 2);
  EXPECT_EQ(textState.textBackground, 1);
  EXPECT_EQ(textState.textRow, 184);
  EXPECT_EQ(textState.textColumn, 14);
}

TEST_F(Prompts, EscInAChooserThenAnyKeyKeepsItWaiting) {
  m.typeLater({right, esc, {'y'}, enter});
  EXPECT_EQ(askYesNo(), 1);
  EXPECT_TRUE(showsText(m.video(), 192, 44, "NO", 0x12));
  EXPECT_EQ(m.video()[imageOffset(176, 26)], 0);  // the box is gone
}

TEST_F(Prompts, EscEscEnterEndsTheProgramInTextMode) {
  // The first Esc opens the box, the second leaves it open and Enter confirms.
  m.typeLater({esc, esc, enter});
  try {
    askYesNo();
    FAIL() << "the chooser returned";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(m.pc.videoMode(), platform::VideoMode::text80x25);
}

}  // namespace
