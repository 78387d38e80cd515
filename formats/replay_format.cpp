/*
 * Turns a recorded run into one byte stream and back, ending in a checksum of everything before
 * it. The stream carries no field names, so encoding and decoding must go through the fields in
 * the same order. Decoding tests size, magic, version and checksum first, then reads the fields
 * through a reader that keeps its first failure, which is looked at once more at the end. Any
 * failure returns an empty replay with a message, not the part read so far.
 */
#include "formats/replay_format.h"

#include <cctype>
#include <cstring>

#include "formats/byte_codec.h"
#include "formats/fnv_hash.h"

namespace formats {

namespace {

// Plain DOS names only: a replay's names reach the watcher's storage.
bool plainName(const std::string& name) {
  // Twelve characters are a full 8.3 name with its dot. The characters allowed below leave out
  // slashes, backslashes and colons, so a name cannot carry a path or a drive.
  if (name.empty() || name.size() > 12 || name == "." || name == "..") return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
      return false;
  return true;
}

std::uint64_t checksum(const std::uint8_t* bytes, std::size_t size) {
  FnvHash fnv;
  fnv.add(bytes, size);
  return fnv.value();
}

}  // namespace

std::uint64_t fileHash(const std::vector<std::uint8_t>& contents) {
  return checksum(contents.data(), contents.size());
}

void writeReplayFile(ByteWriter& w, const ReplayFile& file) {
  w.text(file.name);
  // Written as given: for a stored file it must already equal fileHash of the contents, or
  // readReplayFile refuses the file. The other kinds end after the kind byte.
  w.fixed(file.hash, 8);
  w.fixed(std::uint8_t(file.kind), 1);
  if (file.kind != ReplayFileKind::stored) return;
  w.varint(file.contents.size());
  w.bytes(file.contents.data(), file.contents.size());
}

ReplayFile readReplayFile(ByteReader& r, std::size_t maxBytes) {
  ReplayFile file;
  file.name = r.text();
  if (r.ok() && !plainName(file.name)) r.fail("a file has a name that is not a plain name");
  file.hash = r.fixed(8);
  const std::uint64_t kind = r.fixed(1);
  if (r.ok() && kind > std::uint64_t(ReplayFileKind::missing)) r.fail("a file is of no known kind");
  file.kind = ReplayFileKind(kind);
  if (file.kind == ReplayFileKind::stored) {
    const std::size_t length = r.count(maxBytes, "bytes in a file");
    if (const std::uint8_t* p = r.take(length)) file.contents.assign(p, p + length);
    if (r.ok() && fileHash(file.contents) != file.hash) r.fail("a file does not match its hash");
  }
  return file;
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
  ByteWriter w;
  w.bytes(replayMagic, sizeof replayMagic);
  w.fixed(replayVersion, 2);
  w.text(replay.gameVersion);
  w.fixed(replay.startTicks, 4);
  w.varint(replay.files.size());
  for (const ReplayFile& file : replay.files) writeReplayFile(w, file);
  w.varint(replay.keys.size());
  std::uint64_t last = 0;
  for (const ReplayKey& key : replay.keys) {
    // Times are stored as steps, which keeps the varints short: 100, 130, 130 becomes 100, 30, 0.
    // The keys must be in time order, as a step back wraps to a huge number that decodeReplay
    // rejects.
    w.varint(key.time - last);
    last = key.time;
    w.fixed(key.character, 1);
    w.fixed(key.scanCode, 1);
  }
  w.varint(replay.endTime);
  w.varint(replay.seconds.size());
  for (const std::uint16_t second : replay.seconds) w.fixed(second, 2);
  w.fixed(replay.screenHash, 8);
  w.fixed(replay.speakerHash, 8);
  w.fixed(replay.speakerChanges, 4);
  w.fixed(checksum(w.out.data(), w.out.size()), 8);
  return w.out;
}

DecodedReplay decodeReplay(const std::uint8_t* bytes, std::size_t size) {
  DecodedReplay result;
  Replay& replay = result.replay;
  if (size > maxReplayBytes) return {{}, "the file is larger than a replay can be"};
  ByteReader r(bytes, size, "file");
  const std::uint8_t* magic = r.take(sizeof replayMagic);
  if (!magic || std::memcmp(magic, replayMagic, sizeof replayMagic) != 0)
    return {{}, "this is not a replay of this game"};
  const std::uint64_t version = r.fixed(2);
  // Tested ahead of the checksum so that a file of another version is reported as such, even if
  // its layout puts no checksum at the end.
  if (r.ok() && version != replayVersion)
    return {{},
            "the replay is of format version " + std::to_string(version) +
                ", this game reads version " + std::to_string(replayVersion)};
  // Damage anywhere is caught here, before anything is believed.
  if (size < sizeof replayMagic + 2 + 8 ||
      checksum(bytes, size - 8) != ByteReader(bytes + size - 8, 8, "file").fixed(8))
    return {{}, "the file is damaged or cut short (its checksum does not match)"};

  replay.gameVersion = r.text();
  replay.startTicks = std::uint32_t(r.fixed(4));
  const std::size_t files = r.count(maxReplayFiles, "files");
  for (std::size_t i = 0; r.ok() && i < files; ++i)
    replay.files.push_back(readReplayFile(r, maxReplayFileBytes));
  const std::size_t keys = r.count(maxReplayKeys, "keys");
  // Each key takes three bytes at least: a count beyond the file is damage, not a reason to
  // reserve memory.
  if (r.ok() && keys > size / 3) r.fail("too many keys for the file's size");
  std::uint64_t time = 0;
  for (std::size_t i = 0; r.ok() && i < keys; ++i) {
    const std::uint64_t delta = r.varint();
    // Compared by subtraction because time + delta could itself wrap. The key is still appended
    // after a failure, but the loop then ends and the result is dropped.
    if (delta > ~std::uint64_t(0) - time) r.fail("the keys are out of order");
    time += delta;
    const std::uint8_t character = std::uint8_t(r.fixed(1));
    const std::uint8_t scanCode = std::uint8_t(r.fixed(1));
    replay.keys.push_back({time, character, scanCode});
  }
  replay.endTime = r.varint();
  // Times never decrease in the loop above, so the last key stands for all of them.
  if (r.ok() && !replay.keys.empty() && replay.keys.back().time > replay.endTime)
    r.fail("a key comes after the end of the run");
  const std::size_t seconds = r.count(maxReplaySeconds, "seconds");
  if (r.ok() && seconds > size / 2) r.fail("too many seconds for the file's size");
  for (std::size_t i = 0; r.ok() && i < seconds; ++i)
    replay.seconds.push_back(std::uint16_t(r.fixed(2)));
  replay.screenHash = r.fixed(8);
  replay.speakerHash = r.fixed(8);
  replay.speakerChanges = std::uint32_t(r.fixed(4));
  // The reader covers the whole file, checksum included, so these bytes must be consumed for its
  // position to equal size below.
  r.fixed(8);  // the checksum, checked above
  if (r.ok() && r.at() != size) r.fail("there is more in the file than a replay holds");
  if (!r.ok()) return {{}, "the replay is damaged: " + r.error};
  return result;
}

}  // namespace formats
