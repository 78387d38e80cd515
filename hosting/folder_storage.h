#pragma once
// The DOS files as the files of one folder on disk: what the window and the headless driver
// use. Each write is synced when its file is closed, and the folder after each replace, so a
// power cut leaves the old file or the new one. A storage kept in a folder of some other file
// system (a browser's, written back to its store) can be this with replaceCompleted overridden.

#include <filesystem>

#include "platform/storage.h"

namespace platform {

class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }

  std::unique_ptr<StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<StoredFile> create(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override;
  std::string lastFailure() const override { return failure_; }

 private:
  std::filesystem::path folder_;
  std::string failure_;
};

// Syncs a folder's entries (the names in it) to the disk; false when it cannot.
bool syncFolder(const std::filesystem::path& folder);

}  // namespace platform
