/*
 * Holds the folder's lock for as long as the object lives, by keeping the locked descriptor open
 * in fd_.
 */
#include "frontends/shared/state_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontend {

StateFolderLock::StateFolderLock(const std::filesystem::path& folder) {
  std::error_code ec;
  // The result in ec is not looked at: if the folder could not be made, the open below fails and
  // gives the reason.
  std::filesystem::create_directories(folder, ec);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    problem_ = "cannot open the state folder \"" + folder.string() + "\": " + std::strerror(errno);
    return;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    fd_ = fd;
    return;
  }
  if (errno != EWOULDBLOCK)
    problem_ = "cannot lock the state folder \"" + folder.string() + "\": " + std::strerror(errno);
  ::close(fd);
}

StateFolderLock::~StateFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace frontend
