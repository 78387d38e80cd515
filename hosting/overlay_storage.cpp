/*
 * Sends each call to one of two storages chosen by file name, and remembers the last ones used for
 * the calls that carry no name.
 */
#include "hosting/overlay_storage.h"

namespace platform {

Storage& OverlayStorage::holder(std::string_view name) {
  constexpr std::string_view replacing = ".new";
  std::string_view plain = name;
  // Strictly longer, so a file named just ".new" is looked up whole, while "A.new" is looked up as
  // "A".
  if (plain.size() > replacing.size() &&
      sameDosName(plain.substr(plain.size() - replacing.size()), replacing))
    plain.remove_suffix(replacing.size());
  for (const auto& n : names_)
    if (sameDosName(n, plain)) return overlay_;
  return base_;
}

std::unique_ptr<StoredFile> OverlayStorage::openForReading(std::string_view name) {
  return holder(name).openForReading(name);
}

std::unique_ptr<StoredFile> OverlayStorage::create(std::string_view name) {
  lastWritten_ = &holder(name);
  return lastWritten_->create(name);
}

bool OverlayStorage::rename(std::string_view from, std::string_view to) {
  Storage& storage = holder(from);
  if (&storage != &holder(to)) return false;
  lastWritten_ = &storage;
  if (!storage.rename(from, to)) return false;
  // Set only after success, whereas lastWritten_ is set beforehand so that lastFailure can ask the
  // storage that failed.
  lastRenamed_ = &storage;
  return true;
}

bool OverlayStorage::replaceCompleted() {
  return lastRenamed_ ? lastRenamed_->replaceCompleted() : true;
}

std::string OverlayStorage::lastFailure() const {
  return lastWritten_ ? lastWritten_->lastFailure() : std::string();
}

}  // namespace platform
