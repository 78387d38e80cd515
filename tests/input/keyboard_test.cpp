#include "input/keyboard.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace {

TEST(KeyReaders, PollKeyFoldsKeysWithoutACharacterIntoOneValue) {
  TestMachine m;
  EXPECT_EQ(pollKey(), 0);
  m.type('a', 0x1E);
  m.type(0, 75);  // Left arrow
  m.type(13, 28);
  EXPECT_EQ(pollKey(), 'a');
  EXPECT_EQ(pollKey(), 0x8000 + 75);
  EXPECT_EQ(pollKey(), 13);
  EXPECT_EQ(pollKey(), 0);
  // As a signed word an extended key is negative, below every character.
  EXPECT_LT(std::int16_t(0x8000 + 75), 32);
}

TEST(KeyReaders, PollKeyComparesOnlyTheLowBytesOfTheBufferPointers) {
  TestMachine m;
  // An empty buffer whose head word differs from the tail word in its high byte only.
  m.pc.writeBiosWord(0x1A, std::uint16_t(m.pc.readBiosWord(0x1A) | 0x4200));
  m.host.onFrame = [&] {  // would unblock a read that waited for a key
    m.type('x');
    m.host.noteInput();
  };
  EXPECT_EQ(pollKey(), 0);
  EXPECT_EQ(m.host.frame(), 0u);
}

TEST(KeyReaders, ReadKeyWaitsForTheNextKey) {
  TestMachine m;
  m.host.onFrame = [&] {
    if (m.host.frame() == 30) {
      m.type(0, 77);
      m.host.noteInput();
    }
  };
  EXPECT_EQ(readKey(), 0x8000 + 77);
  EXPECT_EQ(m.host.frame(), 30u);
}

TEST(KeyReaders, PollKeyCharGivesCharactersAndSwallowsOtherKeys) {
  TestMachine m;
  EXPECT_EQ(pollKeyChar(), 0);
  m.type(0, 72);
  m.type('Q', 0x10);
  EXPECT_EQ(pollKeyChar(), 0);  // the arrow is consumed
  EXPECT_EQ(pollKeyChar(), 'Q');
  EXPECT_EQ(pollKeyChar(), 0);
}

TEST(KeyReaders, DiscardKeysEmptiesTheBuffer) {
  TestMachine m;
  m.type("ABC");
  m.type(0, 80);
  discardKeys();
  EXPECT_EQ(pollKey(), 0);
}

}  // namespace
