#include "puzzle_builder/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace puzzletool {
namespace {

std::string cannotRead(int error) {
  return "cannot be read (" + std::generic_category().message(error) + ")";
}

// Where `relative` really is below root, every link resolved, or why it is nowhere there.
struct Resolved {
  fs::path root;    // root itself, resolved
  fs::path inside;  // relative to it, without links
  bool missing = false;
  std::string problem;
};

Resolved resolve(const fs::path& root, const fs::path& relative) {
  Resolved out;
  std::error_code error;
  out.root = fs::canonical(root, error);
  if (!error) {
    const fs::path real = fs::canonical(root / relative, error);
    if (!error) {
      out.inside = real.lexically_relative(out.root);
      if (out.inside.empty() || *out.inside.begin() == "..")
        out.problem = "is a link that leads out of the folder";
      return out;
    }
  }
  if (error == std::errc::too_many_symbolic_link_levels) {
    out.problem = "is a link that leads round in a loop";
  } else if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    std::error_code linkError;
    if (fs::is_symlink(fs::symlink_status(root / relative, linkError)))
      out.problem = "is a link that leads nowhere";
    else
      out.missing = true;
  } else {
    out.problem = cannotRead(error.value());
  }
  return out;
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Opens a resolved path step by step from its root, following no link: one put in the place of
// a folder or the file since it was resolved is refused rather than followed. The file itself
// is opened without waiting, so that a FIFO cannot hold the build.
int openResolved(const Resolved& at, int lastFlags) {
  Descriptor folder(::open(at.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return -1;
  std::vector<fs::path> steps;
  for (const auto& step : at.inside)
    if (step != ".") steps.push_back(step);
  if (steps.empty()) return ::openat(folder.get(), ".", lastFlags | O_CLOEXEC);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const bool last = k + 1 == steps.size();
    const int flags = (last ? lastFlags : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC;
    Descriptor next(::openat(folder.get(), steps[k].c_str(), flags));
    if (next.get() < 0) {
      const int error = errno;
      folder.reset();
      errno = error;
      return -1;
    }
    folder.reset(next.release());
  }
  return folder.release();
}

// Opens `relative` below root for what `out` tells (a file or a listing); when it cannot, out
// says why and the descriptor is none.
template <class Result>
int openInside(const fs::path& root, const fs::path& relative, int flags, Result& out) {
  const Resolved at = resolve(root, relative);
  out.missing = at.missing;
  out.problem = at.problem;
  if (at.missing || !at.problem.empty()) return -1;
  const int fd = openResolved(at, flags);
  if (fd >= 0) return fd;
  if (errno == ENOTDIR)
    out.missing = true;
  else  // a socket cannot be opened at all
    out.problem = errno == ENXIO ? "is not a regular file" : cannotRead(errno);
  return -1;
}

}  // namespace

FolderFile readFileInside(const fs::path& root, const fs::path& relative, std::size_t maxBytes) {
  FolderFile out;
  Descriptor file(openInside(root, relative, O_RDONLY | O_NONBLOCK, out));
  struct stat info {};
  if (file.get() < 0) return out;
  if (::fstat(file.get(), &info) != 0) {
    out.problem = cannotRead(errno);
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.problem = "is not a regular file";
    return out;
  }
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (std::uintmax_t(info.st_size) > maxBytes) {
    out.problem = tooLarge;
    return out;
  }
  // Read one byte past the limit: the file may have grown since it was looked at.
  std::string text(std::size_t(info.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > maxBytes) break;
      text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    const ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.problem = cannotRead(errno);
      return out;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  if (got > maxBytes) {
    out.problem = tooLarge;
    return out;
  }
  text.resize(got);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  out.text = std::move(text);
  return out;
}

FolderListing listFolderInside(const fs::path& root, const fs::path& relative) {
  FolderListing out;
  Descriptor folder(openInside(root, relative, O_RDONLY | O_DIRECTORY, out));
  if (folder.get() < 0) return out;
  DIR* entries = ::fdopendir(folder.get());
  if (!entries) {
    out.problem = cannotRead(errno);
    return out;
  }
  folder.release();
  errno = 0;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") out.names.push_back(name);
  }
  if (errno != 0) out.problem = cannotRead(errno);
  ::closedir(entries);
  std::sort(out.names.begin(), out.names.end());
  return out;
}

}  // namespace puzzletool
