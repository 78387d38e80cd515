/*
 * Maps small integer handles onto a fixed table of open files and passes the work to the storage.
 * A slot is in use exactly while it owns a file, so opening takes the first empty slot and closing
 * frees it for reuse. A handle either reads or writes, as fixed when it was opened.
 */
#include "platform/dos_files.h"

#include <algorithm>

namespace platform {

namespace {

// Plain names only: the game's files live in the current directory and nowhere else.
bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length of 4 keeps the NUL in the set; a plain literal would end before it.
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

}  // namespace

DosFiles::OpenFile* DosFiles::find(FileHandle handle) {
  if (handle < firstHandle || handle >= firstHandle + maxOpenFiles) return nullptr;
  OpenFile& open = files_[handle - firstHandle];
  return open.file ? &open : nullptr;
}

FileHandle DosFiles::open(std::string_view name, bool forWriting) {
  if (!isPlainName(name)) return invalidFileHandle;
  const auto slot =
      std::find_if(files_.begin(), files_.end(), [](const OpenFile& open) { return !open.file; });
  if (slot == files_.end()) return invalidFileHandle;
  slot->file = forWriting ? storage_.create(name) : storage_.openForReading(name);
  if (!slot->file) return invalidFileHandle;
  slot->writing = forWriting;
  // The slot at index 2 becomes handle 7.
  return FileHandle(firstHandle + (slot - files_.begin()));
}

FileHandle DosFiles::openReadOnly(std::string_view name) {
  return open(name, false);
}
FileHandle DosFiles::create(std::string_view name) {
  return open(name, true);
}

std::int32_t DosFiles::read(FileHandle handle, void* buffer, std::uint16_t count) {
  OpenFile* open = find(handle);
  if (!open || open->writing) return -1;
  return open->file->read({static_cast<std::uint8_t*>(buffer), count});
}

std::int32_t DosFiles::write(FileHandle handle, const void* buffer, std::uint16_t count) {
  OpenFile* open = find(handle);
  if (!open || !open->writing) return -1;
  // A write succeeds whole or fails with -1; no shorter count is reported.
  if (!open->file->write({static_cast<const std::uint8_t*>(buffer), count})) return -1;
  return count;
}

bool DosFiles::seek(FileHandle handle, std::uint32_t offsetFromStart) {
  OpenFile* open = find(handle);
  return open && open->file->seek(offsetFromStart);
}

bool DosFiles::close(FileHandle handle) {
  OpenFile* open = find(handle);
  if (!open) return false;
  const bool ok = open->file->close();
  // The slot is freed even when closing failed, so the handle cannot be closed again to retry.
  open->file.reset();
  return ok;
}

bool DosFiles::rename(std::string_view from, std::string_view to) {
  if (!isPlainName(from) || !isPlainName(to)) return false;
  // False can also come after the file was renamed, when only replaceCompleted failed.
  return storage_.rename(from, to) && storage_.replaceCompleted();
}

}  // namespace platform
