#pragma once
// Some of the game's files from a storage of their own: a pack's puzzle files and mark files,
// say, over the game's data and state. A file named in the list, and its "NAME.new" while the
// game replaces it, lives in the overlay; every other file in the base.

#include <string>
#include <vector>

#include "platform/storage.h"

namespace platform {

class OverlayStorage : public Storage {
 public:
  OverlayStorage(Storage& base, Storage& overlay, std::vector<std::string> names)
      : base_(base), overlay_(overlay), names_(std::move(names)) {}

  std::unique_ptr<StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<StoredFile> create(std::string_view name) override;
  // A rename stays within one storage: false when the two names lie in different ones.
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override;
  std::string lastFailure() const override;

 private:
  Storage& holder(std::string_view name);

  Storage& base_;
  Storage& overlay_;
  std::vector<std::string> names_;
  Storage* lastRenamed_ = nullptr;
  Storage* lastWritten_ = nullptr;  // the holder of the last file created or renamed
};

}  // namespace platform
