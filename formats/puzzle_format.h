#pragma once
// The puzzle files: the key files "FKEYS.VCT" and "RKEYS.VCT", the picture file "PICS.VCT" and
// the mark files "fmark" and "pmark". Shared by the game, which reads them, and the data tools,
// which write and check them. All numbers are little-endian; strings end in a NUL.
//
// The readers here never allocate and never look outside the bytes they are given, so the game
// can use them on whatever it finds on disk.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/category_names.h"
#include "rules/strokes.h"

namespace formats {

inline constexpr const char* speedKeyFileName = "FKEYS.VCT";
inline constexpr const char* roundKeyFileName = "RKEYS.VCT";
inline constexpr const char* pictureFileName = "PICS.VCT";
inline constexpr const char* speedMarkFileName = "fmark";
inline constexpr const char* roundMarkFileName = "pmark";

inline constexpr int speedPuzzleCount = 312;
inline constexpr int roundPuzzleCount = 260;

// ---- Mark files: one byte a puzzle (0 unplayed), then the reset image of those bytes ----

inline constexpr int speedMarkFileBytes = 2 * speedPuzzleCount;  // 624
inline constexpr int roundMarkFileBytes = 2 * roundPuzzleCount;  // 520

// A mark file with every puzzle unplayed, and a reset image that makes them all unplayed again.
std::vector<std::uint8_t> freshMarkFile(int puzzleCount);

// ---- The pack size file: how many of the first puzzles are a pack's ----

// Only a pack's folder has it: the speed count, then the regular count, 16 bits each. The
// game draws those puzzles before its own while one of them is unplayed.
inline constexpr const char* packSizeFileName = "PACKSIZE";
inline constexpr int packSizeFileBytes = 4;
struct PackSize {
  int speed = 0;
  int regular = 0;
};
std::vector<std::uint8_t> buildPackSizeFile(PackSize size);
// The counts of a pack size file, each held to its supply; none for a file of another length.
PackSize parsePackSizeFile(const std::uint8_t* file, std::size_t fileBytes);

// ---- Key files and the picture file: an offset table, then the records ----

// Word k of the table is the position of record k, word k + 1 the position just past it.
inline constexpr int keyOffsetBytes = 2;
inline constexpr int pictureOffsetBytes = 4;
inline constexpr std::size_t maxKeyFileBytes = 32767;  // positions stay below 32768
inline constexpr int pictureNumberLimit = 8192;        // picture numbers are below this

// The bytes of record `index` in a file image: [begin, end). Empty when the table entries lie
// outside the file or the record runs backwards or past the end.
struct RecordSpan {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::uint32_t size() const { return end - begin; }
};
std::optional<RecordSpan> recordSpan(const std::uint8_t* file, std::size_t fileBytes,
                                     int offsetBytes, int index);
// The span given by two table entries read from a file of fileBytes bytes.
std::optional<RecordSpan> checkSpan(std::uint32_t begin, std::uint32_t end, std::size_t fileBytes);
// Number of records in a file image, from the table's length (its first entry / entry size - 1).
int recordCount(const std::uint8_t* file, std::size_t fileBytes, int offsetBytes);

// Build a whole file: table of records.size() + 1 entries, then the records back to back.
// Throw std::length_error when a key file would reach 32 KiB.
std::vector<std::uint8_t> buildKeyFile(const std::vector<std::vector<std::uint8_t>>& records);
std::vector<std::uint8_t> buildPictureFile(const std::vector<std::vector<std::uint8_t>>& records);

// ---- Key records ----

// SpeedKeyRecord: picture number (16-bit), shown answer, key.
struct SpeedKey {
  std::uint16_t picture = 0;
  std::string shown;
  std::string key;
};

// RoundKeyRecord: P pictures, category 1 to 16, S strings, offset of the first string, the P
// picture numbers, then the strings: shown answer, key, partial answers.
inline constexpr std::size_t maxRoundKeyRecordBytes = 200;
inline constexpr int maxRoundPictures = 10;
inline constexpr int minRoundStrings = 2;
inline constexpr int maxRoundStrings = 12;
inline constexpr int maxPartialAnswers = maxRoundStrings - 2;
inline constexpr int roundKeyHeaderBytes = 4;

struct RoundKey {
  std::uint8_t category = 1;
  std::vector<std::uint16_t> pictures;
  std::vector<std::string> strings;  // shown answer, key, then the partial answers
};

// Throw std::invalid_argument for data that breaks the limits above.
std::vector<std::uint8_t> buildSpeedKeyRecord(const SpeedKey& key);
std::vector<std::uint8_t> buildRoundKeyRecord(const RoundKey& key);

// Views into a record's own bytes, filled by the checked parsers below.
struct SpeedKeyView {
  std::uint16_t picture = 0;
  const char* shown = nullptr;
  const char* key = nullptr;
};
struct RoundKeyView {
  int pictureCount = 0;
  int category = 0;  // the byte as stored, 0 to 16
  int stringCount = 0;
  std::uint16_t pictures[maxRoundPictures] = {};
  const char* strings[maxRoundStrings] = {};
};

// True when the record keeps to its layout and limits: every string ends inside the record,
// the counts, category and picture numbers are in range, the strings start after the table.
bool parseSpeedKeyRecord(const std::uint8_t* record, std::size_t bytes, SpeedKeyView& out);
bool parseRoundKeyRecord(const std::uint8_t* record, std::size_t bytes, RoundKeyView& out);

std::optional<SpeedKey> readSpeedKeyRecord(const std::uint8_t* record, std::size_t bytes);
std::optional<RoundKey> readRoundKeyRecord(const std::uint8_t* record, std::size_t bytes);

// ---- Stroke pictures ----

// A StrokePicture and its commands are the rules' (rules/strokes.h); their names are used here
// as the file layout's own.

// The box that a picture's pen visits from one of its start points, or nothing when the
// commands do not end inside `bytes` or a jump lacks its distance.
struct StrokeExtent {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int commandBytes = 0;  // from the first command up to and including the end command
};
std::optional<StrokeExtent> strokeExtent(const std::uint8_t* picture, std::size_t bytes,
                                         bool speedStart);

// ---- Packed pictures (PackedStrokePicture) ----

// A dictionary of 16 bytes (nibbles 0 to 14 stand for its first 15), the unpacked length
// (16-bit), then a nibble stream, high nibble first: nibble 15 is followed by two nibbles that
// are a literal byte, high half first.
inline constexpr int packedHeaderBytes = 18;
inline constexpr std::size_t maxPackedPictureBytes = 1000;
inline constexpr int literalNibble = 15;

// Packs with the 15 most frequent bytes as the dictionary (ties to the lower byte value).
// Throws std::length_error for a picture over 65535 bytes.
std::vector<std::uint8_t> packPicture(const std::vector<std::uint8_t>& picture);

inline constexpr int unpackFailed = -1;
// Unpacks `packed` (packedBytes long) into destination (capacity bytes). Returns the length L,
// or unpackFailed when the record is shorter than its header, L exceeds the capacity, or the
// stream ends before L bytes have come out. Never reads or writes past either buffer.
int unpackPicture(const std::uint8_t* packed, std::size_t packedBytes, std::uint8_t* destination,
                  std::size_t capacity);

// Little-endian helpers.
inline std::uint16_t readWord(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}
inline std::uint32_t readLong(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

}  // namespace formats
