/*
 * Checks the byte form of the online messages: samples are encoded and must decode to an equal
 * value, and damaged bytes must give the exact reason for their refusal. decode() reports failure
 * as text in Decoded::error, which is empty on success. someStart() supplies the file list for
 * both kinds of test, and the order of its files matters because the data set test changes them by
 * index.
 */
#include "online/messages.h"

#include <gtest/gtest.h>

namespace {

using namespace online;

// Holds one file of each kind. The stored file needs the true hash of its contents, since decode()
// refuses a Create whose stored bytes do not match.
MatchStart someStart() {
  MatchStart start{"1.0.0", 123456, {}};
  start.files.push_back(
      {"chmlist", formats::ReplayFileKind::stored, formats::fileHash({1, 2, 3}), {1, 2, 3}});
  start.files.push_back({"fmark", formats::ReplayFileKind::missing, 0, {}});
  start.files.push_back({"PICS.VCT", formats::ReplayFileKind::hashed, 0x1122334455667788ull, {}});
  return start;
}

TEST(OnlineMessages, EveryMessageReadsBackAsItWasWritten) {
  const std::vector<Message> messages = {
      Create{protocolVersion, someStart()},
      Join{protocolVersion, "1.0.0", 0xABCDEF0123456789ull},
      Keys{7, 1000, {{994, 'A', 0x1E}, {994, 'B', 0x30}, {1000, 13, 0x1C}}},
      Keys{1, 0, {}},
      Hashes{12, {0x1234, 0xFFFF, 0}},
      Pong{0xDEADBEEF},
      Done{},
      Created{"2ABCDEFGHJ", "2KMNPQRSTU", "2VWXYZ2345"},
      Welcome{Role::watcher, someStart(), true, 9, 41},
      Go{6, 2},
      History{1, Keys{300, 70000, {{5, 'x', 0x2D}, {69999, 27, 1}}}},
      Relay{0, Keys{3, 40, {{40, ' ', 0x39}}}},
      Ping{42},
      Peer{1, PeerState::lost, 120},
      Desync{77},
      Refused{"this game is version 1.0.0; the host's is 1.1.0: update this one"},
      Ended{"the server is shutting down"},
  };
  for (const Message& message : messages) {
    const auto bytes = encode(message);
    const Decoded decoded = decode(bytes.data(), bytes.size());
    // The first byte is the message type, so a failure names the type that did not read back.
    EXPECT_EQ(decoded.error, "") << "type " << int(bytes[0]);
    EXPECT_EQ(decoded.message, message) << "type " << int(bytes[0]);
  }
}

std::string errorOf(const std::vector<std::uint8_t>& bytes) {
  return decode(bytes.data(), bytes.size()).error;
}

TEST(OnlineMessages, DamageIsRefusedWithAReason) {
  const auto keys = encode(Keys{1, 10, {{3, 'a', 1}}});
  const std::vector<std::uint8_t> cut(keys.begin(), keys.end() - 1);
  auto longer = keys;
  longer.push_back(0);
  // A key stamped after its message's frame.
  const auto late = encode(Keys{1, 2, {{3, 'a', 1}}});
  // The bytes are type 3, sequence 1, frame 10 and the count. No keys follow, so the expected
  // error also shows that the count is checked before any key is read; otherwise the message would
  // be said to end too soon.
  std::vector<std::uint8_t> manyKeys = {3, 1, 10, 65};  // 65 keys: one past the limit
  // Taken seven bits a byte, lowest first, the last five bytes make the count 0xFFFFFFFF.
  std::vector<std::uint8_t> hugeCount = {3, 1, 10, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  auto badPlayer = encode(Relay{1, Keys{1, 1, {}}});
  // Byte 0 is the type and byte 1 the player, who can be 0 or 1.
  badPlayer[1] = 2;
  auto badName = encode(Create{protocolVersion, someStart()});
  const auto at =
      std::search(badName.begin(), badName.end(), std::begin("fmark"), std::begin("fmark") + 5);
  *at = '/';
  auto badHash = encode(Create{protocolVersion, someStart()});
  const auto contents = std::search(badHash.begin(), badHash.end(), std::begin("\x01\x02\x03"),
                                    std::begin("\x01\x02\x03") + 3);
  *contents = 9;
  std::vector<std::uint8_t> huge(maxMessageBytes + 1, 6);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"nothing", {}, "the message ends too soon"},
      {"an unknown type", {99}, "a message of no known type"},
      {"type 0", {0}, "a message of no known type"},
      {"cut short", cut, "the message ends too soon"},
      {"a byte too many", longer, "bytes follow the end of the message"},
      {"a late key", late, "a key is stamped after the frame its message goes to"},
      {"65 keys", manyKeys, "too many keys"},
      {"a huge count", hugeCount, "too many keys"},
      {"no such player", badPlayer, "there is no such player"},
      {"a path for a name", badName, "a file has a name that is not a plain name"},
      {"a file unlike its hash", badHash, "a file does not match its hash"},
      {"too large", huge, "the message is larger than any message can be"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.bytes), c.error) << c.what;
}

// Changing the stored file and the game version leaves the hash alone, while one flipped bit in
// the hashed file's hash changes it.
TEST(OnlineMessages, TheDataSetIsItsHashedFilesAlone) {
  MatchStart start = someStart();
  const std::uint64_t hash = dataSetHash(start);
  start.files[0].contents = {9};  // a state file: not the data set
  start.files[0].hash = formats::fileHash({9});
  start.gameVersion = "2.0";
  EXPECT_EQ(dataSetHash(start), hash);
  start.files[2].hash ^= 1;
  EXPECT_NE(dataSetHash(start), hash);
}

}  // namespace
