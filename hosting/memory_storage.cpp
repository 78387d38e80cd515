/*
 * Keeps each file as a shared byte vector in a map, and hands out open files that share that
 * vector but have a position of their own. Writes go straight into the shared bytes, so get and
 * other files open on the same vector see them without a close.
 */
#include "hosting/memory_storage.h"

#include <algorithm>

namespace platform {

namespace {

class MemoryFile : public StoredFile {
 public:
  MemoryFile(std::shared_ptr<MemoryStorage::Bytes> bytes) : bytes_(std::move(bytes)) {}

  std::int32_t read(std::span<std::uint8_t> buffer) override {
    // A seek may have left the position past the end, where the unsigned subtraction below would
    // wrap round.
    if (position_ >= bytes_->size()) return 0;
    const std::size_t n = std::min(buffer.size(), bytes_->size() - position_);
    std::copy_n(bytes_->begin() + std::ptrdiff_t(position_), n, buffer.begin());
    position_ += n;
    return std::int32_t(n);
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    // Writing past the end fills the gap with zeros, as a disk file does.
    if (bytes_->size() < position_ + bytes.size()) bytes_->resize(position_ + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_->begin() + std::ptrdiff_t(position_));
    position_ += bytes.size();
    return true;
  }
  bool seek(std::uint32_t offsetFromStart) override {
    position_ = offsetFromStart;
    return true;
  }
  bool close() override { return true; }

 private:
  std::shared_ptr<MemoryStorage::Bytes> bytes_;
  std::size_t position_ = 0;
};

}  // namespace

void MemoryStorage::put(std::string name, Bytes bytes) {
  // Points the name at a new vector instead of overwriting the old one, which files already open
  // still hold.
  files_[std::move(name)] = std::make_shared<Bytes>(std::move(bytes));
}

std::optional<MemoryStorage::Bytes> MemoryStorage::get(std::string_view name) const {
  const auto found = files_.find(name);
  if (found == files_.end()) return std::nullopt;
  return *found->second;
}

std::vector<std::string> MemoryStorage::names() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_) names.push_back(name);
  return names;
}

std::unique_ptr<StoredFile> MemoryStorage::openForReading(std::string_view name) {
  auto found = files_.find(name);
  // An exact name wins; failing that, the first match in the map's order is taken.
  if (found == files_.end())
    found = std::find_if(files_.begin(), files_.end(),
                         [&](const auto& file) { return sameDosName(file.first, name); });
  if (found == files_.end()) return nullptr;
  return std::make_unique<MemoryFile>(found->second);
}

std::unique_ptr<StoredFile> MemoryStorage::create(std::string_view name) {
  auto bytes = std::make_shared<Bytes>();
  // The name refers to the new empty file from here on, before anything is written.
  files_.insert_or_assign(std::string(name), bytes);
  return std::make_unique<MemoryFile>(std::move(bytes));
}

bool MemoryStorage::rename(std::string_view from, std::string_view to) {
  const auto found = files_.find(from);
  if (found == files_.end()) return false;
  // Holds the bytes before the erase invalidates found. Erasing before inserting also lets a file
  // be renamed to its own name without being lost.
  auto bytes = found->second;
  files_.erase(found);
  files_.insert_or_assign(std::string(to), std::move(bytes));
  return true;
}

bool MemoryStorage::replaceCompleted() {
  ++completedReplaces_;
  return true;
}

}  // namespace platform
