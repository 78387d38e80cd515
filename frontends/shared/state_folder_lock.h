#pragma once
// One game at a time on a state folder. Each game reads the champion list once at start and
// writes it back after every match, so a second game on the same folder would write over what
// the first one won. The game that holds the folder's lock keeps its files there; another one
// sees it held and plays without saving.
//
// The lock is an advisory lock (flock) on the folder itself: the system drops it when its
// holder ends, however it ends, so a game that crashed or was killed leaves nothing held.

#include <filesystem>
#include <string>

namespace frontend {

class StateFolderLock {
 public:
  // Takes the lock on the folder if no other game holds it, making the folder first when it
  // does not exist yet.
  explicit StateFolderLock(const std::filesystem::path& folder);
  ~StateFolderLock();
  StateFolderLock(const StateFolderLock&) = delete;
  StateFolderLock& operator=(const StateFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held: another game has it (empty), or the system's reason.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace frontend
