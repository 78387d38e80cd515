/*
 * Implements the DOS file storage on stdio streams in one folder, with the system calls that force
 * data to disk. Opening wraps a stream in a file object that owns it until close or destruction.
 * Durable replacement depends on an order: write and close the new file, which syncs its contents,
 * then rename it, then sync the folder.
 */
#include "platform/folder_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace platform {

namespace {

class FolderFile : public StoredFile {
 public:
  FolderFile(std::FILE* stream, bool created) : stream_(stream), created_(created) {}
  // A file dropped without close is still closed here, but unsynced and with any error lost.
  ~FolderFile() override {
    if (stream_) std::fclose(stream_);
  }

  std::int32_t read(std::span<std::uint8_t> buffer) override {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), stream_);
    // A short count without an error is the end of the file, so a read there returns 0 rather than
    // -1.
    if (n < buffer.size() && std::ferror(stream_)) return -1;
    return std::int32_t(n);
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size();
  }
  bool seek(std::uint32_t offsetFromStart) override {
    return std::fseek(stream_, long(offsetFromStart), SEEK_SET) == 0;
  }
  bool close() override {
    bool ok = true;
    // fflush must come first: fsync only covers what has already left the stream's buffer.
    if (created_) ok = std::fflush(stream_) == 0 && ::fsync(fileno(stream_)) == 0;
    // fclose stands before ok so that it runs even when the sync failed.
    ok = std::fclose(stream_) == 0 && ok;
    // Keeps the destructor from closing the stream a second time.
    stream_ = nullptr;
    return ok;
  }

 private:
  std::FILE* stream_;
  bool created_;
};

std::unique_ptr<StoredFile> openStream(const std::filesystem::path& path, bool create) {
  // Folders are not files: on this host fopen would happily open one for reading.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return nullptr;
  std::FILE* stream = std::fopen(path.c_str(), create ? "wb" : "rb");
  if (!stream) return nullptr;
  return std::make_unique<FolderFile>(stream, create);
}

}  // namespace

std::unique_ptr<StoredFile> FolderStorage::openForReading(std::string_view name) {
  std::filesystem::path path = folder_ / std::string(name);
  std::error_code error;
  // An exact name wins; only without one is the folder searched for a name that sameDosName
  // accepts.
  if (!std::filesystem::exists(path, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      if (sameDosName(entry.path().filename().string(), name)) {
        path = entry.path();
        break;
      }
    }
  }
  return openStream(path, false);
}

std::unique_ptr<StoredFile> FolderStorage::create(std::string_view name) {
  return openStream(folder_ / std::string(name), true);
}

bool FolderStorage::rename(std::string_view from, std::string_view to) {
  std::error_code error;
  std::filesystem::rename(folder_ / std::string(from), folder_ / std::string(to), error);
  return !error;
}

bool FolderStorage::replaceCompleted() {
  // The rename lives in the folder's own entries, which some file systems keep in memory until
  // the folder itself is synced.
  return syncFolder(folder_);
}

bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace platform
