/*
 * Checks the replay encoder and decoder against each other, then feeds the decoder damaged bytes
 * and looks for a telling message. One small sample replay is the source of all the well-formed
 * bytes. Damage is made either by editing the encoded bytes or by encoding a replay with wrong
 * contents. Where the checksum would hide the fault under test, it is computed afresh after the
 * edit.
 */
#include "formats/replay_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/fnv_hash.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

formats::Replay sample() {
  formats::Replay r;
  r.gameVersion = "1.0.0";
  r.startTicks = 0x123456;
  r.files = {{"chmlist", formats::ReplayFileKind::stored, 0, {0, 12, 0, 0}},
             {"PICS.VCT", formats::ReplayFileKind::hashed, 0x1122334455667788ull, {}},
             {"PACKSIZE", formats::ReplayFileKind::missing, 0, {}}};
  r.files[0].hash = formats::fileHash(r.files[0].contents);
  // Two keys share the time 1000, so equal times must pass the order check. 5,000,000,000 does not
  // fit in 32 bits, so a time cut to that width would not read back.
  r.keys = {{1000, 'A', 0x1E}, {1000, 'B', 0x30}, {5'000'000'000ull, 0x0D, 0x1C}};
  r.endTime = 6'000'000'000ull;
  r.seconds = {1, 2, 0xFFFF};
  r.screenHash = 7;
  r.speakerHash = 8;
  r.speakerChanges = 9;
  return r;
}

// The bytes with their last eight, the checksum, made right again: damage that the checksum
// alone would not tell.
Bytes withChecksum(Bytes bytes) {
  formats::FnvHash fnv;
  fnv.add(bytes.data(), bytes.size() - 8);
  // Lowest byte first: a hash ending in 0x0708 is stored as 08 07 and so on. The input must hold
  // at least eight bytes, or the subtraction wraps round.
  for (int i = 0; i < 8; ++i)
    bytes[bytes.size() - 8 + std::size_t(i)] = std::uint8_t(fnv.value() >> (8 * i));
  return bytes;
}

TEST(ReplayFormat, ReadsBackWhatItWrote) {
  const Bytes bytes = formats::encodeReplay(sample());
  const auto decoded = formats::decodeReplay(bytes.data(), bytes.size());
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.replay, sample());
}

TEST(ReplayFormat, RefusesEveryDamageWithItsOwnMessage) {
  const Bytes good = formats::encodeReplay(sample());
  // The key count follows the files: magic, version, "1.0.0", start ticks, the three files.
  const std::size_t keyCount =
      8 + 2 + 6 + 4 + 1 + (1 + 7 + 8 + 1 + 1 + 4) + (1 + 8 + 8 + 1) + (1 + 8 + 8 + 1);
  // The sum above is 79, where the count of the sample's three keys stands in one byte. If the
  // layout or the sample changes, the test stops here instead of damaging some other field.
  ASSERT_EQ(good[keyCount], 3);
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // Edits a fresh copy, so no case inherits another's damage. The version case keeps its old
  // checksum and still expects the version message, so the version has to be looked at before the
  // checksum.
  auto changed = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  formats::Replay outOfOrder = sample();
  // Puts the key at 5,000,000,000 before the one at 1000. The encoder writes the keys as given,
  // with a matching checksum, so the refusal has to come from the decoder's own order check.
  std::swap(outOfOrder.keys[1], outOfOrder.keys[2]);
  formats::Replay badName = sample();
  badName.files[1].name = "../PICS.VCT";
  const Case cases[] = {
      {"empty", {}, "not a replay"},
      {"another file", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a replay"},
      {"cut short", Bytes(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)),
       "cut short"},
      {"one byte changed", changed([](Bytes& b) { b[30] ^= 1; }), "checksum"},
      {"another format version", changed([](Bytes& b) { b[8] = 2; }), "format version 2"},
      {"keys out of order", formats::encodeReplay(outOfOrder), "out of order"},
      {"a huge key count", withChecksum(changed([&](Bytes& b) {
         // Four bytes replace the single count byte. With seven bits to a byte and the high bit
         // meaning that more follow, they read as 268,435,455.
         const Bytes huge{0xFF, 0xFF, 0xFF, 0x7F};
         b.erase(b.begin() + std::ptrdiff_t(keyCount));
         b.insert(b.begin() + std::ptrdiff_t(keyCount), huge.begin(), huge.end());
       })),
       "too many keys"},
      {"a name with a folder", formats::encodeReplay(badName), "not a plain name"},
      {"more after the end", withChecksum(changed([](Bytes& b) { b.insert(b.end() - 8, 0); })),
       "more in the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto decoded = formats::decodeReplay(c.bytes.data(), c.bytes.size());
    EXPECT_NE(decoded.error.find(c.message), std::string::npos) << decoded.error;
  }
}

}  // namespace
