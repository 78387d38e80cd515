// Loading the chosen puzzles' keys and pictures into puzzleArea.

#include "puzzles/puzzle_loading.h"

#include <algorithm>
#include <cstring>

#include "formats/puzzle_format.h"
#include "puzzles/mark_choice.h"
#include "puzzles/puzzle_file_io.h"
#include "puzzles/puzzle_files.h"
#include "timing/timer.h"

namespace {

const char noText[] = "";

// Damaged puzzles are passed over; after this many in one load the rest stay empty.
constexpr int maxDraws = SpeedDraws::maxDraws;

// The open puzzle files of one load, and whether a damaged record has been reported yet (once
// a load is enough: the player can do nothing about it).
struct PuzzleFiles {
  const char* keyName;
  platform::FileHandle keys = platform::invalidFileHandle;
  platform::FileHandle pictures = platform::invalidFileHandle;
  bool keysReported = false;
  bool picturesReported = false;

  explicit PuzzleFiles(const char* keyFileName) : keyName(keyFileName) {
    platform::Machine& pc = platform::machine();
    keys = pc.dosOpenReadOnly(keyName);
    if (keys == platform::invalidFileHandle) reportMissingFile(keyName);
    pictures = pc.dosOpenReadOnly(formats::pictureFileName);
    if (pictures == platform::invalidFileHandle) reportMissingFile(formats::pictureFileName);
  }
  ~PuzzleFiles() {
    platform::Machine& pc = platform::machine();
    if (keys != platform::invalidFileHandle) pc.dosClose(keys);
    if (pictures != platform::invalidFileHandle) pc.dosClose(pictures);
  }
  bool usable() const {
    return keys != platform::invalidFileHandle && pictures != platform::invalidFileHandle;
  }
  void damagedKey() {
    if (!keysReported) reportDamagedFile(keyName);
    keysReported = true;
  }
  void damagedPicture() {
    if (!picturesReported) reportDamagedFile(formats::pictureFileName);
    picturesReported = true;
  }
};

int roomFrom(int at) {
  return rules::puzzleAreaBytes - at;
}

// Reads, unpacks and checks picture `number` at `at` in puzzleArea: its commands must end
// inside it. Returns its length or -1.
int loadPicture(PuzzleFiles& files, int number, int at) {
  const int packedBytes = readTableRecord(files.pictures, formats::pictureOffsetBytes, number,
                                          loadedPuzzles.fileBuffer, fileBufferBytes);
  const int length = packedBytes < 0 ? -1
                                     : unpackPicture(loadedPuzzles.fileBuffer, packedBytes,
                                                     loadedPuzzles.puzzleArea + at);
  if (length < 0 ||
      !formats::strokeExtent(loadedPuzzles.puzzleArea + at, std::size_t(length), false)) {
    files.damagedPicture();
    return -1;
  }
  return length;
}

// Reads speed puzzle s's key record at `at` into slot k. Returns its length and the picture
// number, or -1.
int loadSpeedKey(PuzzleFiles& files, int s, int k, int at, int& pictureNumber) {
  // Speed key records are held to the regular records' 200 bytes, far above any real one.
  const int capacity =
      std::max(0, std::min<int>(roomFrom(at), int(formats::maxRoundKeyRecordBytes)));
  const int length = readTableRecord(files.keys, formats::keyOffsetBytes, s,
                                     loadedPuzzles.puzzleArea + at, capacity);
  formats::SpeedKeyView view;
  if (length < 0 ||
      !formats::parseSpeedKeyRecord(loadedPuzzles.puzzleArea + at, std::size_t(length), view)) {
    files.damagedKey();
    return -1;
  }
  loadedPuzzles.speedAnswers[k] = {view.shown, view.key};
  pictureNumber = view.picture;
  return length;
}

void clearSpeedSlots() {
  for (int k = 0; k < rules::speedPuzzlesPerRound; ++k) {
    loadedPuzzles.speedAnswers[k] = {noText, noText};
    loadedPuzzles.puzzlePictures[k] = nullptr;
  }
}

bool loadSpeedFiles(std::uint8_t* marks) {
  PuzzleFiles files(formats::speedKeyFileName);
  if (!files.usable()) return false;
  restoreSpeedMarksIfLow(marks);
  SpeedDraws draws;
  draws.start(marks, readPackSize().speed);

  int pictureNumbers[rules::speedPuzzlesPerRound];
  bool keyLoaded[rules::speedPuzzlesPerRound] = {};
  int f = 0;
  for (int k = 0; k < rules::speedPuzzlesPerRound; ++k) {
    while (!keyLoaded[k]) {
      const int s = draws.next();
      if (s < 0) break;
      const int length = loadSpeedKey(files, s, k, f, pictureNumbers[k]);
      if (length < 0) continue;
      keyLoaded[k] = true;
      f += length;
    }
  }

  f += rules::speedPicturesGap;
  for (int k = 0; k < rules::speedPuzzlesPerRound; ++k) {
    int pictureAt = f;
    int length = keyLoaded[k] ? loadPicture(files, pictureNumbers[k], pictureAt) : -1;
    // A damaged picture passes its puzzle over: another one's key goes here, its picture after.
    while (length < 0) {
      const int s = draws.next();
      if (s < 0) break;
      const int keyLength = loadSpeedKey(files, s, k, f, pictureNumbers[k]);
      if (keyLength < 0) continue;
      pictureAt = f + keyLength;
      length = loadPicture(files, pictureNumbers[k], pictureAt);
    }
    if (length < 0) {
      loadedPuzzles.speedAnswers[k] = {noText, noText};
      continue;
    }
    loadedPuzzles.puzzlePictures[k] = loadedPuzzles.puzzleArea + pictureAt;
    f = pictureAt + length;
  }
  return true;
}

void clearRoundPuzzle() {
  loadedPuzzles.roundPictureCount = 0;
  loadedPuzzles.roundCategory = 0;
  loadedPuzzles.roundStringCount = 0;
  for (auto& text : loadedPuzzles.roundStrings) text = noText;
  for (auto& picture : loadedPuzzles.puzzlePictures) picture = nullptr;
}

// Loads regular puzzle s: its key record at the start of puzzleArea, its pictures from byte
// 200. False when the record or one of its pictures is damaged.
bool loadRoundRecord(PuzzleFiles& files, int s) {
  const int length =
      readTableRecord(files.keys, formats::keyOffsetBytes, s, loadedPuzzles.puzzleArea,
                      int(formats::maxRoundKeyRecordBytes));
  formats::RoundKeyView view;
  if (length < 0 ||
      !formats::parseRoundKeyRecord(loadedPuzzles.puzzleArea, std::size_t(length), view)) {
    files.damagedKey();
    return false;
  }
  int f = rules::roundPicturesStart;
  for (int i = 0; i < view.pictureCount; ++i) {
    const int pictureLength = loadPicture(files, view.pictures[i], f);
    if (pictureLength < 0) return false;
    loadedPuzzles.puzzlePictures[i] = loadedPuzzles.puzzleArea + f;
    f += pictureLength;
  }
  loadedPuzzles.roundPictureCount = view.pictureCount;
  loadedPuzzles.roundCategory = view.category > 0 ? view.category - 1 : 0;
  loadedPuzzles.roundStringCount = view.stringCount;
  for (int i = 0; i < view.stringCount; ++i) loadedPuzzles.roundStrings[i] = view.strings[i];
  return true;
}

bool loadRoundFiles(std::uint8_t* marks) {
  PuzzleFiles files(formats::roundKeyFileName);
  if (!files.usable()) return false;
  const int packCount = readPackSize().regular;
  for (int draws = 0; draws < maxDraws; ++draws) {
    if (loadRoundRecord(files, drawRoundPuzzle(marks, packCount))) return true;
    clearRoundPuzzle();
  }
  return true;
}

// The file work runs with the timer services stopped. Without the puzzle files nothing is
// chosen, so the marks stay as they are.
void chooseAndLoad(const char* markName, std::uint8_t* marks, int markBytes, void (*clear)(),
                   bool (*load)(std::uint8_t*)) {
  stopTimerServices();
  clear();
  readMarkFile(markName, marks, markBytes);
  if (load(marks)) writeMarkFile(markName, marks, markBytes);
  startTimerServices();
}

}  // namespace

void loadSpeedPuzzles() {
  chooseAndLoad(formats::speedMarkFileName, puzzleMarks.speedMarks, formats::speedMarkFileBytes,
                clearSpeedSlots, loadSpeedFiles);
}

void loadRoundPuzzle() {
  chooseAndLoad(formats::roundMarkFileName, puzzleMarks.roundMarks, formats::roundMarkFileBytes,
                clearRoundPuzzle, loadRoundFiles);
}
