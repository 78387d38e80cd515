#include "program/resources.h"

#include <cstring>

#include "contestants/champion_list.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "platform/machine.h"
#include "state/file_buffers.h"
#include "state/match_state.h"

namespace {

// Reads up to byteCount bytes of an opened file and closes it; a failed handle reads nothing.
int readWhole(platform::FileHandle handle, std::uint8_t* buffer, int byteCount) {
  platform::Machine& pc = platform::machine();
  const int read = pc.dosRead(handle, buffer, std::uint16_t(byteCount));
  pc.dosClose(handle);
  return read;
}

// "could not open NAME" on the bottom text row, then a key is awaited.
void reportCouldNotOpen(const char* name) {
  platform::Machine& pc = platform::machine();
  setCursorPosition(0, 23);
  pc.dosWriteConsole("could not open ");
  pc.dosWriteConsole(name);
  readKey();
}

// An open that is not tested: a missing file leaves the buffer as it was.
void readUntested(const char* name, std::uint8_t* buffer, int byteCount) {
  readWhole(platform::machine().dosOpenReadOnly(name), buffer, byteCount);
}

void loadIntoStore(const char* name, std::uint32_t storeOffset, int byteCount) {
  loadFile(name, fileBuffers.stagingBuffer, byteCount);
  copyToStore(fileBuffers.stagingBuffer, storeOffset, byteCount);
}

}  // namespace

int loadFile(const char* name, std::uint8_t* buffer, int byteCount) {
  platform::Machine& pc = platform::machine();
  const platform::FileHandle handle = pc.dosOpenReadOnly(name);
  if (handle == platform::invalidFileHandle) {
    reportCouldNotOpen(name);
    return fileMissing;
  }
  return readWhole(handle, buffer, byteCount);
}

void loadResources() {
  loadIntoStore("openpats", storeTeam0Contestant, openpatsBytes);
  loadIntoStore("m4pats", storeM4, partnerFigureBytes);
  loadIntoStore("m5pats", storeM5, partnerFigureBytes);
  loadIntoStore("w4pats", storeW4, partnerFigureBytes);
  loadIntoStore("w5pats", storeW5, partnerFigureBytes);
  loadFile("setpats", fileBuffers.stagingBuffer, stagingBytes);
  loadFile("skpats", fileBuffers.sketchPadBuffer, sketchPadFileBytes);
  loadFile("champban", fileBuffers.bannerBuffer, bannerBytes);
  loadFile("dview", fileBuffers.studioBackgroundBuffer, studioBackgroundBytes);
  loadFile("couches", fileBuffers.couchBuffer, couchBytes);
  const int listBytes = loadFile("chmlist", fileBuffers.championListBuffer, championListBytes);
  takeChampionFile(listBytes == fileMissing ? 0 : listBytes);
  loadFile("sbox", fileBuffers.scoreBoxBuffer, scoreBoxBytes);
}

void loadFont() {
  // Without its whole table every text of the game would be invisible, so the game cannot be
  // played: the message comes in the console's own font, which needs no file.
  platform::Machine& pc = platform::machine();
  if (readWhole(pc.dosOpenReadOnly("smascii"), fontState.fontTable, fontTableBytes) ==
      fontTableBytes)
    return;
  reportCouldNotOpen("smascii");
  setTextMode();
  pc.dosExit(1);
}

void loadContestantFigures() {
  platform::Machine& pc = platform::machine();
  const std::uint32_t bases[2] = {storeTeam0Contestant, storeTeam1Contestant};
  for (int team = 0; team < 2; ++team) {
    const platform::FileHandle handle =
        pc.dosOpenReadOnly(contestantFigureFiles[matchState.figureChoice[team] % 6]);
    if (handle == platform::invalidFileHandle) {
      setTextMode();
      pc.dosWriteConsole("load error");
      pc.dosExit(1);
    }
    readWhole(handle, fileBuffers.stagingBuffer, contestantFigureBytes);
    copyToStore(fileBuffers.stagingBuffer, bases[team], contestantFigureBytes);
  }
  readUntested("setpats", fileBuffers.stagingBuffer, stagingBytes);
}

void reloadSetupPortraits() {
  readUntested("openpats", fileBuffers.stagingBuffer, openpatsBytes);
  copyToStore(fileBuffers.stagingBuffer, storeTeam0Contestant, openpatsBytes);
  readUntested("setpats", fileBuffers.stagingBuffer, stagingBytes);
}
