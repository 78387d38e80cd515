#pragma once
// The DOS files as a map of names to bytes, for tests and as the model of a browser's storage.
// An open file keeps its bytes even when renamed over or replaced meanwhile, as on a disk.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage.h"

namespace platform {

class MemoryStorage : public Storage {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Puts a file in place, replacing one of that exact name.
  void put(std::string name, Bytes bytes);
  // The file of that exact name, if there is one.
  std::optional<Bytes> get(std::string_view name) const;
  std::vector<std::string> names() const;
  // How many replaces have completed: each is where a browser's storage writes itself back.
  int completedReplaces() const { return completedReplaces_; }

  std::unique_ptr<StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<StoredFile> create(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override;

 private:
  std::map<std::string, std::shared_ptr<Bytes>, std::less<>> files_;
  int completedReplaces_ = 0;
};

}  // namespace platform
