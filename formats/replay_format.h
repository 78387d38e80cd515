#pragma once
// A replay: everything a match depends on, so that it can be played again exactly: the game's
// version, the files it read (the state files whole, the others by hash), the BIOS time at
// start and every key as it entered the keyboard, stamped with machine time; then hashes of
// what it showed and sounded, to check a playback against. Layout in docs/replay-format.md.
//
// The reader never trusts the file: a replay is shared between people.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

inline constexpr char replayMagic[8] = {'S', 'C', 'R', 'B', 'R', 'P', 'L', 0x1A};
inline constexpr std::uint16_t replayVersion = 1;
// Far above any match (a 10-minute one holds a few kilobytes), low enough that a damaged count
// cannot make the reader allocate much.
inline constexpr std::size_t maxReplayBytes = 4u << 20;
inline constexpr std::size_t maxReplayFiles = 64;
inline constexpr std::size_t maxReplayFileBytes = 65'535;
inline constexpr std::size_t maxReplayKeys = 1'000'000;
inline constexpr std::size_t maxReplaySeconds = 24 * 3600;

struct ReplayKey {
  std::uint64_t time = 0;  // machine time since the start, in interval-timer cycles
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
  bool operator==(const ReplayKey&) const = default;
};

// A file the game read: the files it rewrites come whole, so that a playback does not depend on
// the watcher's own; the others by their hash, to find a different data set or pack.
enum class ReplayFileKind : std::uint8_t { hashed = 0, stored = 1, missing = 2 };
struct ReplayFile {
  std::string name;
  ReplayFileKind kind = ReplayFileKind::hashed;
  std::uint64_t hash = 0;              // of the contents; 0 for a missing file
  std::vector<std::uint8_t> contents;  // a stored file's
  bool operator==(const ReplayFile&) const = default;
};

struct Replay {
  std::string gameVersion;
  std::uint32_t startTicks = 0;  // the BIOS time-of-day count at start
  std::vector<ReplayFile> files;
  std::vector<ReplayKey> keys;  // in time order
  std::uint64_t endTime = 0;    // machine time when the run ended
  // For every whole second of machine time: 16 bits of a hash of the screen at its end and of
  // what the speaker did during it, to name the first second where a playback parts.
  std::vector<std::uint16_t> seconds;
  std::uint64_t screenHash = 0;   // the screen at the end
  std::uint64_t speakerHash = 0;  // the whole speaker log
  std::uint32_t speakerChanges = 0;
  bool operator==(const Replay&) const = default;
};

std::uint64_t fileHash(const std::vector<std::uint8_t>& contents);

class ByteWriter;
class ByteReader;
// One file of a replay's start, as a replay and an online match's start carry it: a reader
// refuses a name that is not a plain DOS name, a stored file past maxBytes or unlike its hash.
void writeReplayFile(ByteWriter& w, const ReplayFile& file);
ReplayFile readReplayFile(ByteReader& r, std::size_t maxBytes);

std::vector<std::uint8_t> encodeReplay(const Replay& replay);

struct DecodedReplay {
  Replay replay;
  std::string error;  // empty when the file was read whole
};
// Reads a replay. On any fault (another format version, a truncated or damaged file, keys out
// of order, counts past the limits above) says what is wrong and returns no replay.
DecodedReplay decodeReplay(const std::uint8_t* bytes, std::size_t size);

}  // namespace formats
