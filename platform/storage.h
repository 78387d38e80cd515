#pragma once
// Where the machine's DOS files live: the storage interface that a front end hands the machine.
//
// The layer keeps the DOS side (handles, plain names, which calls may use which handle) and
// asks a Storage only for the bytes. A front end picks the storage: FolderStorage (a folder on
// disk) for the window and the headless driver, MemoryStorage for tests. Other storages plug in
// without a change to the layer, for example:
//
//  - a per-user state folder over a read-only data folder: openForReading takes the state
//    folder's file when there is one, else the data folder's; create, rename and
//    replaceCompleted go to the state folder (two FolderStorages behind one Storage);
//  - a browser's storage: a folder of the browser's file system that is written back to the
//    browser's persistent store in replaceCompleted.
//
// The game rewrites a file by creating "NAME.new", writing and closing it, and renaming it over
// "NAME". A storage must keep that replace atomic: after a crash at any moment a reader finds
// the old file or the new one whole, never a mix or nothing.
//
// Names reach a storage already checked: plain names (no folders, never "." or ".."), which
// the storage may use as they are. Calls come from the game's one thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One open file. Reads and writes go on from the position, which starts at 0.
class StoredFile {
 public:
  virtual ~StoredFile() = default;
  // Bytes read into the start of buffer: fewer than its size only at the end of the file, 0
  // there; -1 when the storage failed.
  virtual std::int32_t read(std::span<std::uint8_t> buffer) = 0;
  // Whether all the bytes were written.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Moves the position; a position past the end reads nothing.
  virtual bool seek(std::uint32_t offsetFromStart) = 0;
  // Ends the use of the file. For a created file it returns only once the contents are
  // durable (synced to the disk), and false when any of them may be lost. Called once, last.
  virtual bool close() = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // The file of that name, or one whose name differs only in case as DOS names do; nullptr
  // when there is none (or it is not a file).
  virtual std::unique_ptr<StoredFile> openForReading(std::string_view name) = 0;
  // A new, empty file of that name open for writing, replacing one that was there; nullptr when
  // it cannot be made.
  virtual std::unique_ptr<StoredFile> create(std::string_view name) = 0;
  // Gives file `from` the name `to`, atomically replacing a file of that name. False, with
  // nothing changed, when it cannot.
  virtual bool rename(std::string_view from, std::string_view to) = 0;
  // Called after every rename that succeeded, before the game hears of it: the replace is
  // complete, and this makes it survive a power cut (a folder on disk syncs the folder; a
  // browser's storage writes itself back). False when it may not survive.
  virtual bool replaceCompleted() = 0;
  // Why the last create, write, close, rename or replaceCompleted failed, for a message to
  // whoever runs the game: the file's full path and the system's reason. Empty when nothing
  // failed since the last create, or when the storage cannot say.
  virtual std::string lastFailure() const { return {}; }
};

// Whether two names are the same DOS name: equal but for the case of their letters.
bool sameDosName(std::string_view a, std::string_view b);

}  // namespace platform
