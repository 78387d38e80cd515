/*
 * Checks the puzzle file formats by building records in memory, then reading them back or damaging
 * them one way at a time. Unpacking is also tried on hand-made streams, so a mistake shared by
 * packer and unpacker would still show. Stroke data is checked for the area it covers.
 */
#include "formats/puzzle_format.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using formats::unpackFailed;
using formats::unpackPicture;
using Bytes = std::vector<std::uint8_t>;

// Sixteen dictionary bytes, the unpacked length as a little-endian word, then the stream of
// nibbles. Dictionary entries 0 and 1 are set to 0xAA and 0xBB, the two the streams below refer
// to.
Bytes packedRecord(std::uint16_t length, const Bytes& stream) {
  Bytes record(16, 0);
  record[0] = 0xAA;
  record[1] = 0xBB;
  record.push_back(std::uint8_t(length));
  record.push_back(std::uint8_t(length >> 8));
  record.insert(record.end(), stream.begin(), stream.end());
  return record;
}

TEST(UnpackPicture, LiteralsSplitAcrossBytesAndWholeBytes) {
  // Nibbles are read high half first: 0 and 1 give 0xAA and 0xBB, F 4 2 gives the literal 0x42
  // across two bytes, and the last F is followed by the whole byte 0x99.
  const Bytes record = packedRecord(4, {0x01, 0xF4, 0x2F, 0x99});
  std::uint8_t out[8] = {};
  ASSERT_EQ(unpackPicture(record.data(), record.size(), out, sizeof out), 4);
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0xAA, 0xBB, 0x42, 0x99}));
}

TEST(UnpackPicture, RefusesWhatWouldReadOrWritePastABuffer) {
  std::uint8_t out[8] = {};
  const Bytes good = packedRecord(4, {0x01, 0xF4, 0x2F, 0x99});
  struct Case {
    const char* what;
    Bytes record;
    std::size_t capacity;
  };
  // The header is 16 + 2 = 18 bytes, so 17 are too few. The good stream yields four bytes, short
  // of a stated six, and 0x01 0xF4 ends with only the high half of its literal.
  const Case cases[] = {
      {"shorter than the header", Bytes(good.begin(), good.begin() + 17), 8},
      {"length over the capacity", good, 3},
      {"stream ends before the length", packedRecord(6, {0x01, 0xF4, 0x2F, 0x99}), 8},
      {"literal cut off after its 15", packedRecord(5, {0x01, 0xF4, 0x2F, 0x9F}), 8},
      {"literal missing its second nibble", packedRecord(3, {0x01, 0xF4}), 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(unpackPicture(c.record.data(), c.record.size(), out, c.capacity), unpackFailed)
        << c.what;
  EXPECT_EQ(unpackPicture(good.data(), good.size(), out, 4), 4) << "exact capacity is enough";
}

TEST(PackPicture, RoundTripsWithTheMostFrequentBytesInTheDictionary) {
  std::mt19937 random(7);
  Bytes picture;
  // About three bytes in four come from 12 values, few enough for the dictionary, as nibble 15
  // marks a literal; the rest range over all byte values and bring in literals.
  for (int i = 0; i < 600; ++i)
    picture.push_back(std::uint8_t(random() % 40 < 30 ? random() % 12 : random()));
  const Bytes packed = formats::packPicture(picture);
  EXPECT_EQ(formats::readWord(packed.data() + 16), picture.size());
  std::uint8_t out[600];
  ASSERT_EQ(unpackPicture(packed.data(), packed.size(), out, sizeof out), 600);
  EXPECT_EQ(Bytes(out, out + 600), picture);

  // One byte value that dominates gets nibble 0, and the stream is half a byte a copy.
  const Bytes same(10, 0x33);
  const Bytes small = formats::packPicture(same);
  EXPECT_EQ(small[0], 0x33);
  // Ten copies take ten nibbles, 5 bytes, after the 18 of the header.
  EXPECT_EQ(small.size(), 18u + 5u);
}

TEST(KeyFiles, OffsetTablesFrameEachRecord) {
  const Bytes a = formats::buildSpeedKeyRecord({5, "THE MOON", "MOON"});
  const Bytes b = formats::buildSpeedKeyRecord({8191, "UMBRELLA", "UMBRELLA"});
  const Bytes file = formats::buildKeyFile({a, b});
  ASSERT_EQ(formats::recordCount(file.data(), file.size(), 2), 2);
  const auto span = formats::recordSpan(file.data(), file.size(), 2, 1);
  ASSERT_TRUE(span);
  // Two records need three word offsets, the last being the end of the file, so the table takes 6
  // bytes.
  EXPECT_EQ(span->begin, 6u + a.size());
  EXPECT_EQ(span->end, file.size());
  const auto back = formats::readSpeedKeyRecord(file.data() + span->begin, span->size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->picture, 8191);
  EXPECT_EQ(back->shown, "UMBRELLA");
  EXPECT_FALSE(formats::recordSpan(file.data(), file.size(), 2, 2)) << "past the table";

  const Bytes pictures = formats::buildPictureFile({Bytes(3, 1), Bytes(7, 2)});
  // Offsets here are four bytes wide: three of them make 12, and entry 1, at byte 4, points past
  // the 3 bytes of record 0.
  EXPECT_EQ(formats::readLong(pictures.data() + 4), 12u + 3u);
  EXPECT_EQ(formats::recordSpan(pictures.data(), pictures.size(), 4, 1)->size(), 7u);

  Bytes broken = file;
  broken[2] = 0xFF;  // record 1 would start past the end
  EXPECT_FALSE(formats::recordSpan(broken.data(), broken.size(), 2, 1));
  // Table and records come to 6 + 32800 = 32806 bytes, refused although an unsigned word could
  // still hold that offset.
  EXPECT_THROW(formats::buildKeyFile({Bytes(20000), Bytes(12800)}), std::length_error);
}

TEST(RoundKeyRecord, BuildsAndReadsBackItsLayout) {
  const formats::RoundKey key{16, {3, 300}, {"HOT DOG", "HOT DOG", "HOT", "DOG"}};
  const Bytes record = formats::buildRoundKeyRecord(key);
  // 2 pictures, category 16, 4 strings, and the strings' start at 4 + 2 x 2 = 8; picture 300 is
  // stored as 44 + 1 x 256.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), (Bytes{2, 16, 4, 8, 3, 0, 44, 1}));
  const auto back = formats::readRoundKeyRecord(record.data(), record.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pictures, key.pictures);
  EXPECT_EQ(back->strings, key.strings);
  EXPECT_EQ(back->category, 16);
}

TEST(RoundKeyRecord, RefusesRecordsThatBreakTheLimits) {
  const Bytes good = formats::buildRoundKeyRecord({1, {3}, {"HOT DOG", "HOT DOG", "HOT"}});
  const auto broken = [&](auto change) {
    Bytes r = good;
    change(r);
    formats::RoundKeyView view;
    return !formats::parseRoundKeyRecord(r.data(), r.size(), view);
  };
  // The unchanged record must pass, or the refusals below would prove nothing.
  EXPECT_FALSE(broken([](Bytes&) {}));
  EXPECT_TRUE(broken([](Bytes& r) { r[0] = 11; })) << "eleven pictures";
  EXPECT_TRUE(broken([](Bytes& r) { r[2] = 13; })) << "thirteen strings";
  EXPECT_TRUE(broken([](Bytes& r) { r[2] = 1; })) << "no key";
  EXPECT_TRUE(broken([](Bytes& r) { r[1] = 17; })) << "category 17";
  // The one picture number fills bytes 4 and 5, so the strings cannot start before 6.
  EXPECT_TRUE(broken([](Bytes& r) { r[3] = 5; })) << "strings over the picture numbers";
  EXPECT_TRUE(broken([](Bytes& r) { r[3] = 250; })) << "strings past the end";
  EXPECT_TRUE(broken([](Bytes& r) { r.pop_back(); })) << "last string without its NUL";
  EXPECT_TRUE(broken([](Bytes& r) { r[5] = 0x20; })) << "picture 8195";
  EXPECT_TRUE(broken([](Bytes& r) { r.resize(201, 0); })) << "over 200 bytes";
  EXPECT_TRUE(broken([](Bytes& r) { r = {2, 2, 10, 0x84}; })) << "picture numbers past the end";
  // 4 header bytes, then 201 and 2 for the strings with their NULs, make 207, over the limit of
  // 200.
  EXPECT_THROW(formats::buildRoundKeyRecord({1, {}, {std::string(200, 'A'), "A"}}),
               std::invalid_argument);
  for (const std::uint8_t category : {0, 17, 255})
    EXPECT_THROW(formats::buildRoundKeyRecord({category, {3}, {"HOT DOG", "HOT DOG", "HOT"}}),
                 std::invalid_argument)
        << "category " << int(category);

  Bytes speed = formats::buildSpeedKeyRecord({1, "A", "B"});
  speed.pop_back();
  EXPECT_FALSE(formats::readSpeedKeyRecord(speed.data(), speed.size()));
}

TEST(StrokeExtent, FollowsRunsAndJumpsToTheEnd) {
  using rules::StrokeCode;
  const Bytes picture = {10,
                         20,
                         100,
                         50,
                         rules::runCommand(StrokeCode::right, 16),
                         rules::verticalJumpCommand(true),
                         15,
                         rules::noOpCommand,
                         rules::runCommand(StrokeCode::downLeft, 2),
                         0x3F};
  // From the start at (10, 20) the run reaches x 26, the jump goes up 15 to y 5, and the last run
  // ends at (24, 7), inside the extent already found.
  const auto regular = formats::strokeExtent(picture.data(), picture.size(), false);
  ASSERT_TRUE(regular);
  EXPECT_EQ(regular->minX, 10);
  EXPECT_EQ(regular->maxX, 26);
  EXPECT_EQ(regular->minY, 5);
  EXPECT_EQ(regular->maxY, 20);
  // Counts all that follows the four start bytes, the jump's distance and the end code included.
  EXPECT_EQ(regular->commandBytes, 6);
  // With true the start is the second pair, whose y is 50: 50 - 15 = 35.
  EXPECT_EQ(formats::strokeExtent(picture.data(), picture.size(), true)->minY, 35);
  EXPECT_FALSE(formats::strokeExtent(picture.data(), picture.size() - 1, false)) << "no end";
  EXPECT_FALSE(formats::strokeExtent(picture.data(), 6, false)) << "jump without distance";
}

}  // namespace
