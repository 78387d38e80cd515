#pragma once
// The DOS files of an installed game: a player's state folder over a read-only data folder.
// A name is read from the state folder when it has that file, else from the data folder; every
// file the game creates or renames is the state folder's, so the data folder is never written.
// The state folder is made on first use, so a player who never wins writes nothing.

#include <filesystem>

#include "hosting/folder_storage.h"

namespace platform {

class StateOverDataStorage : public Storage {
 public:
  StateOverDataStorage(std::filesystem::path data, std::filesystem::path state)
      : data_(std::move(data)), state_(std::move(state)) {}

  std::unique_ptr<StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<StoredFile> create(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override;
  std::string lastFailure() const override { return state_.lastFailure(); }

 private:
  bool makeStateFolder();

  FolderStorage data_;
  FolderStorage state_;
};

}  // namespace platform
