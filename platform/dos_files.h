#pragma once
// The DOS file services over a Storage: handles, plain names, and which call may use which
// handle. Machine's dos* file calls are these; their contract is written there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage.h"

namespace platform {

using FileHandle = std::uint16_t;
inline constexpr FileHandle invalidFileHandle = 0xFFFF;

class DosFiles {
 public:
  explicit DosFiles(Storage& storage) : storage_(storage) {}

  FileHandle openReadOnly(std::string_view name);
  FileHandle create(std::string_view name);
  std::int32_t read(FileHandle handle, void* buffer, std::uint16_t count);
  std::int32_t write(FileHandle handle, const void* buffer, std::uint16_t count);
  bool seek(FileHandle handle, std::uint32_t offsetFromStart);
  bool close(FileHandle handle);
  // The rename, then the storage's replaceCompleted: true only when both succeed.
  bool rename(std::string_view from, std::string_view to);
  // The storage's words for the last write-side failure (see Storage::lastFailure).
  std::string lastFailure() const { return storage_.lastFailure(); }

 private:
  struct OpenFile {
    std::unique_ptr<StoredFile> file;
    bool writing = false;
  };

  // DOS gives the first handles to its own devices (standard input, output and so on).
  static constexpr FileHandle firstHandle = 5;
  static constexpr int maxOpenFiles = 20;

  OpenFile* find(FileHandle handle);
  FileHandle open(std::string_view name, bool forWriting);

  Storage& storage_;
  std::array<OpenFile, maxOpenFiles> files_{};
};

}  // namespace platform
