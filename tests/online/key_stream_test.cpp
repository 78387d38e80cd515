/*
 * Feeds KeyStream messages made of a sequence number, the last frame they cover and stamped keys,
 * and checks whether each is taken, called a repeat or refused. A message that comes before its
 * turn is held until the gap closes. knownFrames() is one past the last frame covered without a
 * gap, so it jumps from 0 to 31 when message 1 joins the held 2 and 3.
 */
#include "online/key_stream.h"

#include <gtest/gtest.h>

namespace {

using namespace online;
using Outcome = KeyStream::Outcome;

TEST(KeyStream, MessagesOutOfOrderAreTakenInOrder) {
  KeyStream stream;
  EXPECT_EQ(stream.add({3, 30, {{25, 'c', 3}}}), Outcome::taken);
  EXPECT_EQ(stream.add({2, 20, {{20, 'b', 2}}}), Outcome::taken);
  EXPECT_EQ(stream.knownFrames(), 0u);  // message 1 is still missing
  EXPECT_EQ(stream.add({1, 10, {{4, 'a', 1}}}), Outcome::taken);
  EXPECT_EQ(stream.knownFrames(), 31u);
  EXPECT_EQ(stream.nextSeq(), 4u);
  EXPECT_EQ(stream.keys(), (std::vector<StampedKey>{{4, 'a', 1}, {20, 'b', 2}, {25, 'c', 3}}));
  EXPECT_EQ(stream.add({2, 20, {{20, 'b', 2}}}), Outcome::again);
  EXPECT_EQ(stream.keys().size(), 3u);
}

TEST(KeyStream, AMessageThatBreaksTheStreamIsRefused) {
  // Each case follows a message that covers frames up to 10, so new keys must be stamped 11 or
  // later and the covered frame may not fall below 10.
  const struct {
    const char* what;
    Keys second;
  } cases[] = {
      {"a key in a frame already known", {2, 20, {{10, 'x', 0}}}},
      {"a frame taken back", {2, 5, {}}},
      {"too far ahead", {1 + KeyStream::maxAhead + 1, 20, {}}},
  };
  for (const auto& c : cases) {
    KeyStream stream;
    ASSERT_EQ(stream.add({1, 10, {{10, 'a', 1}}}), Outcome::taken);
    EXPECT_EQ(stream.add(c.second), Outcome::refused) << c.what;
  }
  KeyStream twice;
  EXPECT_EQ(twice.add({3, 30, {}}), Outcome::taken);
  EXPECT_EQ(twice.add({3, 30, {}}), Outcome::again) << "one held, sent again";
  EXPECT_EQ(twice.add({3, 31, {}}), Outcome::refused) << "one seq held twice, otherwise";
}

TEST(KeyStream, AHistoryCatchesUpAndLiveMessagesFollowIt) {
  KeyStream sender;
  sender.add({1, 10, {{4, 'a', 1}}});
  sender.add({2, 20, {{20, 'b', 2}}});
  KeyStream late;
  // Message 3 is held here; the history brings 1 and 2, after which all three count.
  EXPECT_EQ(late.add({3, 30, {{25, 'c', 3}}}), Outcome::taken);  // live, before the history
  EXPECT_EQ(late.addHistory(sender.history()), Outcome::taken);
  EXPECT_EQ(late.knownFrames(), 31u);
  EXPECT_EQ(late.keys().size(), 3u);
  EXPECT_EQ(late.addHistory(sender.history()), Outcome::again);
  KeyStream other;
  other.add({1, 10, {{5, 'z', 1}}});
  EXPECT_EQ(other.addHistory(sender.history()), Outcome::refused) << "a history of other keys";
}

}  // namespace
