/*
 * Gives the game two views of its files, one for recording a run and one for playing it back.
 * While recording, the first open of a name notes what the file held, and names the run wrote
 * first are left out. In playback an open looks first among the run's own writes, then in the
 * replay's list, and last in the watcher's data set. Both sides compare names by the DOS rule, so
 * two spellings of one name count as the same file.
 */
#include "frontends/replay/replay_storage.h"

#include <algorithm>
#include <array>

namespace replays {

namespace {

// The bytes of a stored file, served as the storage's own files are.
std::unique_ptr<platform::StoredFile> memoryFile(std::string_view name,
                                                 const std::vector<std::uint8_t>& contents) {
  platform::MemoryStorage one;
  one.put(std::string(name), contents);
  return one.openForReading(name);
}

}  // namespace

bool isStateFile(std::string_view name) {
  return std::any_of(stateFileNames.begin(), stateFileNames.end(),
                     [&](std::string_view n) { return platform::sameDosName(n, name); });
}

// An empty file gives an empty vector, while a file that won't open or fails partway gives
// nothing, so callers must test the optional and not the size. If reads fill the chunk, 10,000
// bytes arrive as 4096, 4096 and 1808, and a read of 0 ends the loop.
std::optional<std::vector<std::uint8_t>> readWhole(platform::Storage& storage,
                                                   std::string_view name) {
  auto file = storage.openForReading(name);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk;
  for (;;) {
    const std::int32_t got = file->read(chunk);
    if (got < 0) {
      file->close();
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  file->close();
  return bytes;
}

// ---- Recording ----

bool RecordingStorage::known(std::string_view name) const {
  return std::any_of(files_.begin(), files_.end(),
                     [&](const auto& f) { return platform::sameDosName(f.name, name); }) ||
         std::any_of(written_.begin(), written_.end(),
                     [&](const auto& n) { return platform::sameDosName(n, name); });
}

// The note is made before the game gets its file, so it holds the contents from before any change
// by the run. Later opens find the name known and leave the note alone.
std::unique_ptr<platform::StoredFile> RecordingStorage::openForReading(std::string_view name) {
  if (!known(name)) {
    formats::ReplayFile file;
    file.name = std::string(name);
    if (auto bytes = readWhole(inner_, name)) {
      // The hash must come before the move below, which empties the bytes. A state file over the
      // size limit keeps only this hash.
      file.hash = formats::fileHash(*bytes);
      if (isStateFile(name) && bytes->size() <= formats::maxReplayFileBytes) {
        file.kind = formats::ReplayFileKind::stored;
        file.contents = std::move(*bytes);
      }
    } else {
      file.kind = formats::ReplayFileKind::missing;
    }
    files_.push_back(std::move(file));
  }
  return inner_.openForReading(name);
}

std::unique_ptr<platform::StoredFile> RecordingStorage::create(std::string_view name) {
  // A file read earlier keeps its note when it is rewritten. One created first is never noted,
  // since playback makes it again by itself.
  if (!known(name)) written_.emplace_back(name);
  return inner_.create(name);
}

bool RecordingStorage::rename(std::string_view from, std::string_view to) {
  if (!known(to)) written_.emplace_back(to);
  return inner_.rename(from, to);
}

// ---- Playback ----

PlaybackStorage::PlaybackStorage(platform::Storage& data,
                                 const std::vector<formats::ReplayFile>& files)
    : data_(data), files_(files) {}

// The pointer leads into the caller's vector, which must outlive this storage and stay unchanged.
const formats::ReplayFile* PlaybackStorage::entry(std::string_view name) const {
  const auto at = std::find_if(files_.begin(), files_.end(),
                               [&](const auto& f) { return platform::sameDosName(f.name, name); });
  return at == files_.end() ? nullptr : &*at;
}

std::string PlaybackStorage::firstDifferentFile() {
  for (const formats::ReplayFile& file : files_) {
    // Stored and missing files are not compared, because playback never takes them from the data
    // set.
    if (file.kind != formats::ReplayFileKind::hashed) continue;
    const auto bytes = readWhole(data_, file.name);
    if (!bytes || formats::fileHash(*bytes) != file.hash) return file.name;
  }
  return {};
}

std::unique_ptr<platform::StoredFile> PlaybackStorage::openForReading(std::string_view name) {
  // Written names must win over the replay's list, or the game would read back the old contents of
  // a file it has just rewritten.
  if (std::any_of(writtenNames_.begin(), writtenNames_.end(),
                  [&](const auto& n) { return platform::sameDosName(n, name); }))
    return written_.openForReading(name);
  const formats::ReplayFile* file = entry(name);
  if (!file) return data_.openForReading(name);
  switch (file->kind) {
    case formats::ReplayFileKind::stored:
      return memoryFile(name, file->contents);
    case formats::ReplayFileKind::missing:
      // The file was absent in the recorded run, so it stays absent even if the watcher has one.
      return nullptr;
    case formats::ReplayFileKind::hashed:
      break;
  }
  return data_.openForReading(name);
}

std::unique_ptr<platform::StoredFile> PlaybackStorage::create(std::string_view name) {
  writtenNames_.emplace_back(name);
  return written_.create(name);
}

bool PlaybackStorage::rename(std::string_view from, std::string_view to) {
  // A file the run did not write, moved aside (a damaged champion list): it moves within the
  // playback, and its old name is then missing there.
  const bool written = std::any_of(writtenNames_.begin(), writtenNames_.end(),
                                   [&](const auto& n) { return platform::sameDosName(n, from); });
  if (!written) {
    // Reading through this storage gives the contents the game itself would see, such as a stored
    // file from the replay.
    auto bytes = readWhole(*this, from);
    if (!bytes) return false;
    written_.put(std::string(from), std::move(*bytes));
    // The old name stays listed after the move, so that a later open looks in the written files
    // and does not fall back to the replay's copy.
    writtenNames_.emplace_back(from);
  }
  if (!written_.rename(from, to)) return false;
  writtenNames_.emplace_back(to);
  return true;
}

}  // namespace replays
