/*
 * Reads try the files written in memory first and fall back to the base; creating, renaming and
 * completing a replace do not involve the base.
 */
#include "hosting/unsaved_storage.h"

namespace platform {

std::unique_ptr<StoredFile> UnsavedStorage::openForReading(std::string_view name) {
  if (auto file = written_.openForReading(name)) return file;
  return base_.openForReading(name);
}

std::unique_ptr<StoredFile> UnsavedStorage::create(std::string_view name) {
  return written_.create(name);
}

bool UnsavedStorage::rename(std::string_view from, std::string_view to) {
  return written_.rename(from, to);
}

bool UnsavedStorage::replaceCompleted() {
  return true;
}

}  // namespace platform
