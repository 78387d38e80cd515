#include "contestants/champion_list.h"

#include <algorithm>
#include <cstring>

#include "contestants/champion_records.h"
#include "gfx/text.h"
#include "input/console_notice.h"
#include "platform/machine.h"
#include "services/problem_report.h"
#include "state/file_buffers.h"
#include "state/match_state.h"

using namespace champion;

namespace {

// Whether the image may replace "chmlist": it was read, or the list was missing. A read that
// failed may have left the player's list on disk, and the image holds none of it.
bool championFileLoaded = false;

// Low byte first: 1000 (0x03E8) is stored as E8 03.
void setWinnings(std::uint8_t* r, std::uint16_t w) {
  r[winningsAt] = w & 0xFF;
  r[winningsAt + 1] = w >> 8;
}

// Whether a list read with bytesRead bytes could have been written by the game: it writes all
// 256 bytes, a capacity of at most 12 holding at most that many records, each with a name of
// the characters a name is typed in, ended within its nine bytes, and a figure of 0 to 5. The
// other fields are written back as they were read, so they tell nothing; an empty file holds no
// list to keep.
bool couldBeTheGamesOwn(int bytesRead) {
  if (bytesRead == 0) return true;
  const std::uint8_t* list = fileBuffers.championListBuffer;
  if (bytesRead < championListBytes || list[1] > maxCapacity || list[0] > list[1]) return false;
  for (int i = 0; i < list[0]; ++i) {
    const std::uint8_t* r = record(i);
    const std::uint8_t* end = std::find(r, r + nameBytes, 0);
    if (end == r + nameBytes || r[figureAt] > 5) return false;
    if (std::any_of(r, end, [](std::uint8_t c) { return c < 0x20 || c > 0x5F; })) return false;
  }
  return true;
}

// Keeps a damaged list under a name of its own, not over one kept before; the name, or nullptr
// when it cannot be moved (it lies in the read-only data set, say).
const char* setDamagedListAside() {
  static const char* const names[] = {"chmlist.bad", "chmlist.bad2", "chmlist.bad3", "chmlist.bad4",
                                      "chmlist.bad5"};
  platform::Machine& pc = platform::machine();
  for (const char* name : names) {
    const platform::FileHandle taken = pc.dosOpenReadOnly(name);
    if (taken != platform::invalidFileHandle) {
      pc.dosClose(taken);
      continue;
    }
    return pc.dosRename("chmlist", name) ? name : nullptr;
  }
  return nullptr;
}

}  // namespace

namespace champion {

// Writes the limited value back into the image, so a damaged capacity byte cannot lead past the
// last record and is not saved again.
int capacity() {
  fileBuffers.championListBuffer[1] =
      std::min<std::uint8_t>(fileBuffers.championListBuffer[1], maxCapacity);
  return fileBuffers.championListBuffer[1];
}

int count() {
  // The capacity is limited first because it bounds the count in turn.
  const int cap = capacity();
  fileBuffers.championListBuffer[0] =
      std::min<std::uint8_t>(fileBuffers.championListBuffer[0], std::uint8_t(cap));
  return fileBuffers.championListBuffer[0];
}

// The buffer out needs room for nameBytes characters, the closing zero included. Bytes outside
// 0x20 to 0x5F and colour changes come out as spaces.
void nameOf(const std::uint8_t* r, char* out) {
  int n = 0;
  while (n < nameBytes - 1 && r[n] != 0) {
    const char c = char(r[n]);
    out[n] = c < 0x20 || c > 0x5F || c == colourChange ? ' ' : c;
    ++n;
  }
  out[n] = 0;
}

}  // namespace champion

int findChampionPosition() {
  const int cap = capacity();
  const int n = count();
  if (cap == 0) return noPick;
  if (n == 0) return 0;
  const std::uint16_t w = winningsOf(championStaging.stagingRecord);
  for (int i = 0;;) {
    // Strictly greater, so a newcomer ranks below those with equal winnings: 300 against 500, 300,
    // 200 gives position 2.
    if (w > winningsOf(record(i))) return i;
    ++i;
    // Tested before the count: in a full list both are equal, and returning n would give an index
    // past the end.
    if (i == cap) return noPick;
    if (i == n) return n;
  }
}

void insertChampion(int index) {
  const int cap = capacity();
  int n = count();
  if (index < 0 || index >= cap || index > n) return;
  if (n < cap) fileBuffers.championListBuffer[0] = std::uint8_t(++n);
  // Runs from the end so that no record is overwritten before it is copied. In a full list of 12
  // with index 3, records 10 to 3 move down one and the old record 11 drops out.
  for (int i = n - 2; i >= index; --i) std::memcpy(record(i + 1), record(i), recordBytes);
  std::memcpy(record(index), championStaging.stagingRecord, recordBytes);
}

void removeChampion(int index) {
  const int n = count();
  if (index < 0 || index >= n) return;
  for (int i = index; i < n - 1; ++i) std::memcpy(record(i), record(i + 1), recordBytes);
  fileBuffers.championListBuffer[0] = std::uint8_t(n - 1);
}

void updateChampions(const MatchResult& result) {
  const int winner = result.winner;
  const int loser = result.loser;
  std::uint8_t* slots = matchState.championSlot;
  if (slots[loser] != noChampion) {
    const int removed = slots[loser];
    removeChampion(removed);
    // Removing an entry above the winner moves the winner up: slot 5 becomes 4 when entry 2 goes.
    if (slots[winner] != noChampion && slots[winner] > removed) --slots[winner];
  }
  slots[loser] = noChampion;
  if (result.computerWon) return;

  std::memset(championStaging.stagingRecord, 0, recordBytes);
  std::strncpy(reinterpret_cast<char*>(championStaging.stagingRecord),
               matchState.playerNames[winner], nameBytes - 1);
  championStaging.stagingRecord[figureAt] = matchState.figureChoice[winner];
  championStaging.stagingRecord[visitsAt] = 1;
  // Visits stop at 255 and winnings at 65,535: wrapping round would send a rich champion to the
  // bottom of the list.
  std::uint32_t total = std::uint16_t(matchState.winnerTotal);
  if (slots[winner] < count()) {
    const std::uint8_t* own = record(slots[winner]);
    total += winningsOf(own);
    championStaging.stagingRecord[visitsAt] = std::uint8_t(std::min(own[visitsAt] + 1, 255));
    // Comes after the last use of own, which points into the list and would show the next champion
    // once the records have shifted.
    removeChampion(slots[winner]);
  }
  // The sum is kept in 32 bits so the limit can see the excess: 60,000 + 10,000 is stored as
  // 65,535.
  setWinnings(championStaging.stagingRecord, std::uint16_t(std::min<std::uint32_t>(total, 65535)));

  // Searched after the winner's old entry is gone, so the winner does not compete with it and the
  // index fits the shortened list.
  const int p = findChampionPosition();
  if (p < maxCapacity) {
    insertChampion(p);
    slots[winner] = std::uint8_t(p);
  } else {
    slots[winner] = noChampion;
  }
}

void takeChampionFile(int bytesRead) {
  championFileLoaded = bytesRead >= 0;
  if (championFileLoaded && !couldBeTheGamesOwn(bytesRead)) {
    // Shown as it is, it would be a list of blank $0 champions; played on, it would be written
    // over. Kept aside, it can still be looked at or mended.
    const char* keptAs = setDamagedListAside();
    showConsoleNotice({"the champion list chmlist is damaged:",
                       keptAs ? std::string("it is kept as ") + keptAs : "it cannot be set aside",
                       "and the game starts a new list"});
    bytesRead = 0;
  }
  if (bytesRead < 2 || fileBuffers.championListBuffer[1] == 0) {
    std::memset(fileBuffers.championListBuffer, 0, championListBytes);
    fileBuffers.championListBuffer[1] = maxCapacity;
  }
}

void writeChampionFile() {
  if (!championFileLoaded) {
    reportProblem("could not read, so kept as it was:", "chmlist");
    return;
  }
  // Written beside the old list and renamed over it, so that a crash, a kill or a full disk
  // during the write never loses the list.
  platform::Machine& pc = platform::machine();
  const platform::FileHandle handle = pc.dosCreate("chmlist.new");
  const bool written =
      pc.dosWrite(handle, fileBuffers.championListBuffer, championListBytes) == championListBytes;
  const bool closed = pc.dosClose(handle);
  if (!written || !closed || !pc.dosRename("chmlist.new", "chmlist"))
    reportSaveFailure("scribblot: could not save the champion list to \"chmlist\"");
}
