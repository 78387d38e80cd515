/*
 * Lays a writable state folder over a data folder that is only read. A read takes the state
 * folder's file when there is one, while creates and renames touch the state folder alone.
 */
#include "platform/state_over_data_storage.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// A new folder's own entry lives in the folder above, which must be synced for it to last.
bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // The close runs whether or not the sync worked, so the descriptor is not leaked.
  return ::close(fd) == 0 && synced;
}

}  // namespace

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
  // Made absolute first: a relative folder of one part, such as "state", has an empty parent path,
  // which could not be opened.
  return syncFolder(std::filesystem::absolute(folder, error).parent_path());
}

}  // namespace platform
