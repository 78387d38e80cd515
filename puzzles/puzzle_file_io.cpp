/*
 * Reads and writes the puzzle data through the platform's DOS-style file calls, so that damage
 * ends in a plain result instead of a crash. The mark files come in whole and go out through a
 * temporary file, while key and picture records are found by a pair of offsets in a table at the
 * start of their file. Reads go through one helper that gathers short reads, and its callers
 * compare the count with what they asked for. Mark file trouble is reported here, but a bad record
 * only returns -1 and the report is left to the caller.
 */
#include "puzzles/puzzle_file_io.h"

#include <cstring>
#include <string>

#include "formats/puzzle_format.h"
#include "gfx/screen.h"
#include "input/keyboard.h"
#include "services/problem_report.h"

namespace {

void showFileMessage(const char* message, const char* name) {
  platform::Machine& pc = platform::machine();
  setCursorPosition(0, 23);
  pc.dosWriteConsole(message);
  pc.dosWriteConsole(name);
  readKey();
}

// Reads count bytes, less only at the end of the file; -1 on a failure.
int readFully(platform::FileHandle file, std::uint8_t* destination, int count) {
  platform::Machine& pc = platform::machine();
  int done = 0;
  while (done < count) {
    // The length goes to dosRead in 16 bits, so count must not exceed 65535. A short read is not
    // yet the end of the file; only a read of 0 bytes is.
    const std::int32_t got = pc.dosRead(file, destination + done, std::uint16_t(count - done));
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace

void reportMissingFile(const char* name) {
  showFileMessage("could not open ", name);
}

void reportDamagedFile(const char* name) {
  showFileMessage("damaged file ", name);
}

void readMarkFile(const char* name, std::uint8_t* marks, int bytes) {
  platform::Machine& pc = platform::machine();
  // Cleared before the open, so that a missing file leaves every mark at 0, which means unplayed.
  std::memset(marks, 0, std::size_t(bytes));
  const platform::FileHandle file = pc.dosOpenReadOnly(name);
  if (file == platform::invalidFileHandle) {
    reportMissingFile(name);
    return;
  }
  const int read = readFully(file, marks, bytes);
  pc.dosClose(file);
  if (read < bytes) {
    // Whatever was not read counts as unplayed, in the marks and in the reset image.
    if (read < 0) std::memset(marks, 0, std::size_t(bytes));
    reportDamagedFile(name);
  }
}

formats::PackSize readPackSize() {
  platform::Machine& pc = platform::machine();
  const platform::FileHandle file = pc.dosOpenReadOnly(formats::packSizeFileName);
  if (file == platform::invalidFileHandle) return {};
  // One byte more than the file should hold, so that a longer file is seen as wrong.
  std::uint8_t bytes[formats::packSizeFileBytes + 1];
  const int read = readFully(file, bytes, int(sizeof bytes));
  pc.dosClose(file);
  return read < 0 ? formats::PackSize{} : formats::parsePackSizeFile(bytes, std::size_t(read));
}

void writeMarkFile(const char* name, const std::uint8_t* marks, int bytes) {
  platform::Machine& pc = platform::machine();
  const std::string newName = std::string(name) + ".new";
  const platform::FileHandle file = pc.dosCreate(newName);
  bool written = file != platform::invalidFileHandle &&
                 pc.dosWrite(file, marks, std::uint16_t(bytes)) == bytes;
  // dosClose stands first so that the file is closed even after a failed write. The rename then
  // needs both to have succeeded, since it replaces the old marks.
  if (file != platform::invalidFileHandle) written = pc.dosClose(file) && written;
  if (written) written = pc.dosRename(newName, name);
  if (!written)
    reportSaveFailure(std::string("could not write ") + name + "; its old contents are kept");
}

int readTableRecord(platform::FileHandle file, int offsetBytes, int index,
                    std::uint8_t* destination, int capacity) {
  platform::Machine& pc = platform::machine();
  std::uint8_t entries[8];
  // Two neighbouring entries are read, the start of this record and the start of the next, which
  // is its end. For index 3 with 4-byte offsets that is 8 bytes from byte 12; with 2-byte offsets,
  // 4 bytes from byte 6.
  if (!pc.dosSeek(file, std::uint32_t(index) * std::uint32_t(offsetBytes))) return -1;
  if (readFully(file, entries, 2 * offsetBytes) != 2 * offsetBytes) return -1;
  const bool words = offsetBytes == formats::keyOffsetBytes;
  const std::uint32_t begin = words ? formats::readWord(entries) : formats::readLong(entries);
  const std::uint32_t end = words ? formats::readWord(entries + 2) : formats::readLong(entries + 4);
  // The order is tested first because the unsigned difference of a backward pair would wrap. Equal
  // offsets are accepted as an empty record of length 0.
  if (begin > end || end - begin > std::uint32_t(capacity)) return -1;
  const int size = int(end - begin);
  if (!pc.dosSeek(file, begin)) return -1;
  // A record that runs past the end of the file comes back short.
  if (readFully(file, destination, size) != size) return -1;
  return size;
}
