#include "hosting/folder_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {

namespace {

// "cannot WHAT PATH: the system's reason", from errno as the failed call left it.
std::string failureOf(const char* what, const std::filesystem::path& path) {
  return std::string("cannot ") + what + " " + path.string() + ": " + std::strerror(errno);
}

class FolderFile : public StoredFile {
 public:
  // failure, for a created file, receives why a write or the close failed.
  FolderFile(std::FILE* stream, std::filesystem::path path, std::string* failure)
      : stream_(stream), path_(std::move(path)), failure_(failure) {}
  ~FolderFile() override {
    if (stream_) std::fclose(stream_);
  }

  std::int32_t read(std::span<std::uint8_t> buffer) override {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), stream_);
    if (n < buffer.size() && std::ferror(stream_)) return -1;
    return std::int32_t(n);
  }
  bool write(std::span<const std::uint8_t> bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) return true;
    if (failure_) *failure_ = failureOf("write", path_);
    return false;
  }
  bool seek(std::uint32_t offsetFromStart) override {
    return std::fseek(stream_, long(offsetFromStart), SEEK_SET) == 0;
  }
  bool close() override {
    bool ok = true;
    if (failure_) ok = std::fflush(stream_) == 0 && ::fsync(fileno(stream_)) == 0;
    if (!ok) *failure_ = failureOf("write", path_);
    const bool closed = std::fclose(stream_) == 0;
    if (!closed && failure_ && ok) *failure_ = failureOf("close", path_);
    stream_ = nullptr;
    return closed && ok;
  }

 private:
  std::FILE* stream_;
  std::filesystem::path path_;
  std::string* failure_;  // null for a file opened for reading
};

// failure: null to open for reading; else the file is created, and failure receives why not.
std::unique_ptr<StoredFile> openStream(const std::filesystem::path& path, std::string* failure) {
  // Folders are not files: on this host fopen would happily open one for reading.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    if (failure) *failure = "cannot create " + path.string() + ": it is a folder";
    return nullptr;
  }
  std::FILE* stream = std::fopen(path.c_str(), failure ? "wb" : "rb");
  if (!stream) {
    if (failure) *failure = failureOf("create", path);
    return nullptr;
  }
  return std::make_unique<FolderFile>(stream, path, failure);
}

}  // namespace

std::unique_ptr<StoredFile> FolderStorage::openForReading(std::string_view name) {
  std::filesystem::path path = folder_ / std::string(name);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      if (sameDosName(entry.path().filename().string(), name)) {
        path = entry.path();
        break;
      }
    }
  }
  return openStream(path, nullptr);
}

std::unique_ptr<StoredFile> FolderStorage::create(std::string_view name) {
  failure_.clear();
  return openStream(folder_ / std::string(name), &failure_);
}

bool FolderStorage::rename(std::string_view from, std::string_view to) {
  std::error_code error;
  const std::filesystem::path source = folder_ / std::string(from),
                              target = folder_ / std::string(to);
  std::filesystem::rename(source, target, error);
  if (error)
    failure_ =
        "cannot rename " + source.string() + " to " + target.string() + ": " + error.message();
  return !error;
}

bool FolderStorage::replaceCompleted() {
  // The rename lives in the folder's own entries, which some file systems keep in memory until
  // the folder itself is synced.
  if (syncFolder(folder_)) return true;
  failure_ = failureOf("sync the folder", folder_);
  return false;
}

bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace platform
