#include "hosting/state_over_data_storage.h"

namespace platform {

std::unique_ptr<StoredFile> StateOverDataStorage::openForReading(std::string_view name) {
  if (auto file = state_.openForReading(name)) return file;
  return data_.openForReading(name);
}

std::unique_ptr<StoredFile> StateOverDataStorage::create(std::string_view name) {
  if (!makeStateFolder()) return nullptr;
  return state_.create(name);
}

bool StateOverDataStorage::rename(std::string_view from, std::string_view to) {
  return state_.rename(from, to);
}

bool StateOverDataStorage::replaceCompleted() {
  return state_.replaceCompleted();
}

bool StateOverDataStorage::makeStateFolder() {
  const std::filesystem::path& folder = state_.folder();
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  if (!std::filesystem::create_directories(folder, error) || error) return false;
  // A new folder's own entry lives in the folder above, which must be synced for it to last.
  return syncFolder(std::filesystem::absolute(folder, error).parent_path());
}

}  // namespace platform
