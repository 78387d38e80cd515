#pragma once
// The game's files as another storage holds them, with everything the game writes kept in
// memory for the run alone: for a game that may not write where it reads (another game holds
// the folder). What it wrote reads back until it ends, so its marks still keep a puzzle from
// coming back within the run; the base storage is never written.

#include "hosting/memory_storage.h"

namespace platform {

class UnsavedStorage : public Storage {
 public:
  explicit UnsavedStorage(Storage& base) : base_(base) {}

  std::unique_ptr<StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<StoredFile> create(std::string_view name) override;
  // Only what this run wrote can be renamed.
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override;

 private:
  Storage& base_;
  MemoryStorage written_;
};

}  // namespace platform
