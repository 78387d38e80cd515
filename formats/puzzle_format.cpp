/*
 * Serialises puzzle data to its binary layouts and reads it back. Key records are checked and
 * built one at a time, then joined behind an offset table; reading looks a record's span up in
 * that table, tests it against the file size and only then parses the record. The parsers give out
 * pointers into the record's own bytes, and the owning readers copy from those. Stroke pictures
 * are measured by walking their commands, or packed to a nibble stream and back. Broken limits
 * make the key record builders throw, while the parsers report them by return value.
 */
#include "formats/puzzle_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace formats {

namespace {

void appendWord(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

void appendLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
  appendWord(out, value & 0xFFFF);
  appendWord(out, value >> 16);
}

void appendString(std::vector<std::uint8_t>& out, const std::string& text) {
  // Readers end a string at its first NUL, so an embedded one would split the text and shift every
  // string after it.
  if (text.find('\0') != std::string::npos)
    throw std::invalid_argument("a puzzle text cannot hold a NUL");
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// The length of the NUL-terminated string at `at`, or nothing when no NUL comes before `bytes`.
std::optional<std::size_t> stringLength(const std::uint8_t* record, std::size_t at,
                                        std::size_t bytes) {
  // Also keeps bytes - at below from wrapping to a huge count when a string would start past the
  // end.
  if (at >= bytes) return std::nullopt;
  const void* nul = std::memchr(record + at, 0, bytes - at);
  if (!nul) return std::nullopt;
  return std::size_t(static_cast<const std::uint8_t*>(nul) - (record + at));
}

std::vector<std::uint8_t> buildFile(const std::vector<std::vector<std::uint8_t>>& records,
                                    int offsetBytes) {
  std::vector<std::uint8_t> out;
  // The first record starts right behind the table, which has one entry more than there are
  // records. Two key records of 5 and 7 bytes give the entries 6, 11 and 18, the last being the
  // file's size.
  std::size_t position = (records.size() + 1) * offsetBytes;
  const auto append = [&](std::size_t value) {
    if (offsetBytes == keyOffsetBytes)
      appendWord(out, unsigned(value));
    else
      appendLong(out, std::uint32_t(value));
  };
  for (const auto& record : records) {
    append(position);
    position += record.size();
    // Tested after each record, so no file is returned with a position that appendWord has cut to
    // 16 bits.
    if (offsetBytes == keyOffsetBytes && position > maxKeyFileBytes)
      throw std::length_error("a key file must stay below 32 KiB");
  }
  append(position);
  for (const auto& record : records) out.insert(out.end(), record.begin(), record.end());
  return out;
}

}  // namespace

std::vector<std::uint8_t> freshMarkFile(int puzzleCount) {
  return std::vector<std::uint8_t>(std::size_t(2 * puzzleCount), 0);
}

std::vector<std::uint8_t> buildPackSizeFile(PackSize size) {
  std::vector<std::uint8_t> file;
  for (int count : {size.speed, size.regular}) {
    file.push_back(std::uint8_t(count & 0xFF));
    file.push_back(std::uint8_t(count >> 8));
  }
  return file;
}

PackSize parsePackSizeFile(const std::uint8_t* file, std::size_t fileBytes) {
  if (fileBytes != std::size_t(packSizeFileBytes)) return {};
  // The shift binds tighter than the OR: bytes 0x38, 0x01 give 0x38 | 0x100 = 312. Two unsigned
  // bytes cannot make a negative count, so only the upper end is capped.
  auto count = [&](int at, int supply) { return std::min(file[at] | file[at + 1] << 8, supply); };
  return {count(0, speedPuzzleCount), count(2, roundPuzzleCount)};
}

std::optional<RecordSpan> checkSpan(std::uint32_t begin, std::uint32_t end, std::size_t fileBytes) {
  // Equal ends pass as an empty record of size 0. With begin <= end assured, RecordSpan::size
  // cannot wrap.
  if (begin > end || end > fileBytes) return std::nullopt;
  return RecordSpan{begin, end};
}

std::optional<RecordSpan> recordSpan(const std::uint8_t* file, std::size_t fileBytes,
                                     int offsetBytes, int index) {
  if (index < 0) return std::nullopt;
  const std::size_t entry = std::size_t(index) * offsetBytes;
  // A record needs its own entry and the next one, which is its end. Index 3 of a key file reads
  // bytes 6 to 9, so the file must hold at least 10 bytes.
  if (entry + 2 * std::size_t(offsetBytes) > fileBytes) return std::nullopt;
  const auto read = [&](std::size_t at) -> std::uint32_t {
    return offsetBytes == keyOffsetBytes ? readWord(file + at) : readLong(file + at);
  };
  return checkSpan(read(entry), read(entry + offsetBytes), fileBytes);
}

int recordCount(const std::uint8_t* file, std::size_t fileBytes, int offsetBytes) {
  if (fileBytes < std::size_t(offsetBytes)) return 0;
  const std::uint32_t first = offsetBytes == keyOffsetBytes ? readWord(file) : readLong(file);
  // The cap keeps a damaged first entry from claiming a table longer than the file. The last entry
  // is an end mark, not a record: a first entry of 6 in a key file means 3 entries and 2 records.
  const std::uint32_t entries =
      std::min<std::uint32_t>(first, std::uint32_t(fileBytes)) / std::uint32_t(offsetBytes);
  return entries == 0 ? 0 : int(entries - 1);
}

std::vector<std::uint8_t> buildKeyFile(const std::vector<std::vector<std::uint8_t>>& records) {
  return buildFile(records, keyOffsetBytes);
}

std::vector<std::uint8_t> buildPictureFile(const std::vector<std::vector<std::uint8_t>>& records) {
  return buildFile(records, pictureOffsetBytes);
}

std::vector<std::uint8_t> buildSpeedKeyRecord(const SpeedKey& key) {
  if (key.picture >= pictureNumberLimit)
    throw std::invalid_argument("picture numbers are below 8192");
  std::vector<std::uint8_t> out;
  appendWord(out, key.picture);
  appendString(out, key.shown);
  appendString(out, key.key);
  return out;
}

std::vector<std::uint8_t> buildRoundKeyRecord(const RoundKey& key) {
  if (key.pictures.size() > std::size_t(maxRoundPictures))
    throw std::invalid_argument("a regular puzzle has at most 10 pictures");
  if (key.strings.size() < std::size_t(minRoundStrings) ||
      key.strings.size() > std::size_t(maxRoundStrings))
    throw std::invalid_argument("a regular puzzle has 2 to 12 strings");
  if (key.category < 1 || key.category > rules::categoryCount)
    throw std::invalid_argument("categories are 1 to 16");
  std::vector<std::uint8_t> out;
  out.push_back(std::uint8_t(key.pictures.size()));
  out.push_back(key.category);
  out.push_back(std::uint8_t(key.strings.size()));
  // At most 4 + 2 * 10 = 24, so the offset fits its single byte.
  out.push_back(std::uint8_t(roundKeyHeaderBytes + 2 * key.pictures.size()));
  for (const auto picture : key.pictures) {
    if (picture >= pictureNumberLimit)
      throw std::invalid_argument("picture numbers are below 8192");
    appendWord(out, picture);
  }
  for (const auto& text : key.strings) appendString(out, text);
  if (out.size() > maxRoundKeyRecordBytes)
    throw std::invalid_argument("a regular key record is at most 200 bytes");
  return out;
}

bool parseSpeedKeyRecord(const std::uint8_t* record, std::size_t bytes, SpeedKeyView& out) {
  if (bytes < 2) return false;
  const auto shownLength = stringLength(record, 2, bytes);
  if (!shownLength) return false;
  // A shown text of 2 characters fills bytes 2 and 3 with its NUL at 4, so the key starts at 2 + 2
  // + 1 = 5. If that lies past the record, stringLength returns nothing and the parse fails.
  const std::size_t keyAt = 2 + *shownLength + 1;
  if (!stringLength(record, keyAt, bytes)) return false;
  const std::uint16_t picture = readWord(record);
  if (picture >= pictureNumberLimit) return false;
  // Written only after every check, so a failed parse leaves out as it was. The pointers lead into
  // record, which must outlive the view.
  out.picture = picture;
  out.shown = reinterpret_cast<const char*>(record + 2);
  out.key = reinterpret_cast<const char*>(record + keyAt);
  return true;
}

bool parseRoundKeyRecord(const std::uint8_t* record, std::size_t bytes, RoundKeyView& out) {
  if (bytes < std::size_t(roundKeyHeaderBytes) || bytes > maxRoundKeyRecordBytes) return false;
  const int pictures = record[0];
  const int category = record[1];
  const int strings = record[2];
  const std::size_t firstString = record[3];
  if (pictures > maxRoundPictures || category > rules::categoryCount) return false;
  if (strings < minRoundStrings || strings > maxRoundStrings) return false;
  const std::size_t tableEnd = std::size_t(roundKeyHeaderBytes + 2 * pictures);
  // The strings may start after a gap behind the table, but not inside it. A start beyond the
  // record is caught by stringLength below.
  if (tableEnd > bytes || firstString < tableEnd) return false;
  RoundKeyView view;
  view.pictureCount = pictures;
  view.category = category;
  view.stringCount = strings;
  for (int i = 0; i < pictures; ++i) {
    view.pictures[i] = readWord(record + roundKeyHeaderBytes + 2 * i);
    if (view.pictures[i] >= pictureNumberLimit) return false;
  }
  std::size_t at = firstString;
  for (int i = 0; i < strings; ++i) {
    const auto length = stringLength(record, at, bytes);
    if (!length) return false;
    view.strings[i] = reinterpret_cast<const char*>(record + at);
    // The strings lie back to back, so the one stored offset is enough to find them all.
    at += *length + 1;
  }
  out = view;
  return true;
}

std::optional<SpeedKey> readSpeedKeyRecord(const std::uint8_t* record, std::size_t bytes) {
  SpeedKeyView view;
  if (!parseSpeedKeyRecord(record, bytes, view)) return std::nullopt;
  return SpeedKey{view.picture, view.shown, view.key};
}

std::optional<RoundKey> readRoundKeyRecord(const std::uint8_t* record, std::size_t bytes) {
  RoundKeyView view;
  if (!parseRoundKeyRecord(record, bytes, view)) return std::nullopt;
  RoundKey key;
  key.category = std::uint8_t(view.category);
  key.pictures.assign(view.pictures, view.pictures + view.pictureCount);
  key.strings.assign(view.strings, view.strings + view.stringCount);
  return key;
}

namespace {

// Widens the box over every point the pen reaches.
struct ExtentVisitor : rules::StrokeVisitor {
  StrokeExtent extent;
  // Starting from the pen's own position keeps the box from stretching to 0, 0 when the pen never
  // goes there.
  void start(rules::Pen pen) { extent = {pen.x, pen.y, pen.x, pen.y, 0}; }
  void jumped(rules::Pen pen, rules::StrokeCode) { visit(pen); }
  void stepped(rules::Pen pen) { visit(pen); }
  void visit(rules::Pen pen) {
    extent.minX = std::min<int>(extent.minX, pen.x);
    extent.maxX = std::max<int>(extent.maxX, pen.x);
    extent.minY = std::min<int>(extent.minY, pen.y);
    extent.maxY = std::max<int>(extent.maxY, pen.y);
  }
};

}  // namespace

std::optional<StrokeExtent> strokeExtent(const std::uint8_t* picture, std::size_t bytes,
                                         bool speedStart) {
  ExtentVisitor visitor;
  const auto end = rules::walkWholePicture(picture, bytes, speedStart, visitor);
  if (!end) return std::nullopt;
  visitor.extent.commandBytes = int(*end - rules::strokeCommandsOffset);
  return visitor.extent;
}

std::vector<std::uint8_t> packPicture(const std::vector<std::uint8_t>& picture) {
  if (picture.size() > 0xFFFF) throw std::length_error("a picture is at most 65535 bytes");
  std::array<std::size_t, 256> counts{};
  for (const auto byte : picture) ++counts[byte];
  std::array<int, 256> order{};
  for (int i = 0; i < 256; ++i) order[i] = i;
  // The sort is stable and starts from ascending byte values, so ties keep that order and a given
  // picture packs to the same bytes each time.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] > counts[b]; });

  std::vector<std::uint8_t> out(packedHeaderBytes, 0);
  std::array<int, 256> nibbleOf;
  nibbleOf.fill(literalNibble);
  // Stops at the first value that does not occur; the dictionary bytes left over stay 0 and no
  // nibble refers to them.
  for (int n = 0; n < literalNibble && counts[order[n]] > 0; ++n) {
    out[n] = std::uint8_t(order[n]);
    nibbleOf[order[n]] = n;
  }
  out[16] = std::uint8_t(picture.size());
  out[17] = std::uint8_t(picture.size() >> 8);

  std::vector<std::uint8_t> nibbles;
  for (const auto byte : picture) {
    nibbles.push_back(std::uint8_t(nibbleOf[byte]));
    // A literal costs three nibbles against one for a dictionary byte: 0xA7 becomes 15, 10, 7.
    if (nibbleOf[byte] == literalNibble) {
      nibbles.push_back(byte >> 4);
      nibbles.push_back(byte & 0x0F);
    }
  }
  // Nibbles are written in pairs. The picture 5, 5, 9 gives nibbles 0, 0, 1 and this padding 0, so
  // the stream is 0x00, 0x10; unpacking stops at the stored length and does not take the padding
  // for a fourth byte.
  if (nibbles.size() % 2) nibbles.push_back(0);
  for (std::size_t i = 0; i < nibbles.size(); i += 2)
    out.push_back(std::uint8_t(nibbles[i] << 4 | nibbles[i + 1]));
  return out;
}

int unpackPicture(const std::uint8_t* packed, std::size_t packedBytes, std::uint8_t* destination,
                  std::size_t capacity) {
  if (packedBytes < std::size_t(packedHeaderBytes)) return unpackFailed;
  const std::size_t length = readWord(packed + 16);
  // This one test bounds every write in the loop below. A failure later on can leave destination
  // partly filled.
  if (length > capacity) return unpackFailed;
  // Nibble positions count from the stream's first byte, high nibble first.
  const std::size_t nibbleCount = (packedBytes - packedHeaderBytes) * 2;
  std::size_t at = 0;
  const auto nibble = [&](std::size_t n) {
    const std::uint8_t byte = packed[packedHeaderBytes + n / 2];
    return n % 2 ? byte & 0x0F : byte >> 4;
  };
  for (std::size_t out = 0; out < length; ++out) {
    if (at >= nibbleCount) return unpackFailed;
    const int n = nibble(at++);
    if (n != literalNibble) {
      destination[out] = packed[n];
      continue;
    }
    // Both halves of a literal must be present, or the second lookup could read past the packed
    // bytes.
    if (at + 2 > nibbleCount) return unpackFailed;
    destination[out] = std::uint8_t(nibble(at) << 4 | nibble(at + 1));
    at += 2;
  }
  return int(length);
}

}  // namespace formats
