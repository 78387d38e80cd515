#pragma once
// The storages of a recorded and of a played-back run.
//  - RecordingStorage passes the game's files through and notes each file the game reads, as
//    it was at the first read: the files the game rewrites whole, the others by hash.
//  - PlaybackStorage serves a replay's run: its stored files, the watcher's data set for the
//    others (after checking their hashes), and keeps every write in memory, so that the
//    watcher's own state is never touched.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/replay_format.h"
#include "hosting/memory_storage.h"
#include "platform/storage.h"

namespace replays {

// The files the game rewrites: a replay (and an online match's start) carries them whole.
inline constexpr std::array<std::string_view, 3> stateFileNames = {"chmlist", "fmark", "pmark"};
bool isStateFile(std::string_view name);

class RecordingStorage : public platform::Storage {
 public:
  explicit RecordingStorage(platform::Storage& inner) : inner_(inner) {}

  std::unique_ptr<platform::StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<platform::StoredFile> create(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override { return inner_.replaceCompleted(); }
  std::string lastFailure() const override { return inner_.lastFailure(); }

  // The files read, in the order of their first reading.
  const std::vector<formats::ReplayFile>& filesRead() const { return files_; }

 private:
  // Whether the run has already noted (or written) this name.
  bool known(std::string_view name) const;

  platform::Storage& inner_;
  std::vector<formats::ReplayFile> files_;
  std::vector<std::string> written_;  // names the game made before it read them
};

class PlaybackStorage : public platform::Storage {
 public:
  // The replay's files over the watcher's data set in `data`.
  PlaybackStorage(platform::Storage& data, const std::vector<formats::ReplayFile>& files);

  // The first file whose hash differs from the replay's, or is missing: empty when none.
  std::string firstDifferentFile();

  std::unique_ptr<platform::StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<platform::StoredFile> create(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override { return true; }

 private:
  const formats::ReplayFile* entry(std::string_view name) const;

  platform::Storage& data_;
  const std::vector<formats::ReplayFile>& files_;
  platform::MemoryStorage written_;
  std::vector<std::string> writtenNames_;
};

// A whole file of a storage, or nothing when there is none (or it cannot be read).
std::optional<std::vector<std::uint8_t>> readWhole(platform::Storage& storage,
                                                   std::string_view name);

}  // namespace replays
