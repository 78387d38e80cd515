/*
 * Writes a generated set of key, picture and mark files into the fixture's folder, runs the
 * loaders on it, and checks loadedPuzzles, the rewritten mark files and the messages given. Each
 * puzzle carries its own number in its strings, so a test can tell from the loaded text which
 * puzzle was drawn and what else must have come with it. Tests of bad input damage records in
 * memory before writeSet turns them into files, or leave files out. They also set answerEveryWait,
 * since a problem message waits for a key and the game would otherwise stand still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "formats/puzzle_format.h"
#include "puzzle_fixture.h"

namespace {

using rules::StrokeCode;

// A small picture: a short run to the right from (20 + p % 200, 40), and from 10 rows lower
// in the speed round.
Bytes picture(int p) {
  // The largest x is 20 + 199 = 219, which fits a byte. The whole picture is six bytes, the length
  // the tests compare. Numbers 200 apart give the same bytes: pictures 1, 201 and 401 are equal.
  const auto x = std::uint8_t(20 + p % 200);
  return {x, 40, x, 50, rules::runCommand(StrokeCode::right, 3), rules::endCommand};
}

// A complete small puzzle set: speed puzzle k draws picture k; regular puzzle r draws pictures
// 400 + r and 401 + r, in category r % 16 + 1, with one partial answer.
struct PuzzleSet {
  // Packed records, indexed by puzzle or picture number. They stay separate until writeSet joins
  // them, so a test can spoil one without disturbing its neighbours.
  std::vector<Bytes> speedKeys, roundKeys, pictures;

  PuzzleSet() {
    for (int k = 0; k < speedPuzzleTotal; ++k)
      speedKeys.push_back(formats::buildSpeedKeyRecord(
          {std::uint16_t(k), "SPEED " + std::to_string(k), "SK" + std::to_string(k)}));
    for (int r = 0; r < roundPuzzleTotal; ++r)
      roundKeys.push_back(formats::buildRoundKeyRecord(
          {std::uint8_t(r % 16 + 1),
           {std::uint16_t(400 + r), std::uint16_t(401 + r)},
           {"ROUND " + std::to_string(r), "RK" + std::to_string(r), "PART" + std::to_string(r)}}));
    // Regular puzzle 259 uses the highest picture, 401 + 259 = 660, so 700 pictures cover every
    // reference.
    for (int p = 0; p < 700; ++p) pictures.push_back(formats::packPicture(picture(p)));
  }
};

class PuzzleLoading : public PuzzleTest {
 protected:
  void writeSet(const PuzzleSet& set) {
    writeFile("FKEYS.VCT", formats::buildKeyFile(set.speedKeys));
    writeFile("RKEYS.VCT", formats::buildKeyFile(set.roundKeys));
    writeFile("PICS.VCT", formats::buildPictureFile(set.pictures));
  }
  // Only puzzle 0 and the damaged puzzles 258 and 259 are unplayed: every draw probes up to
  // the damaged ones first.
  void onlyOneGoodRound(void (*damage)(Bytes&)) {
    PuzzleSet set;
    // The first half holds the marks in use, the second half the reset image. A draw that starts
    // below 258 meets 258 and 259, wraps past the end and settles on 0.
    Bytes marks(2 * roundPuzzleTotal, 0);
    std::fill(marks.begin(), marks.begin() + roundPuzzleTotal, 1);
    marks[0] = 0;
    for (int r = 258; r < 260; ++r) {
      damage(set.roundKeys[r]);
      marks[r] = 0;
    }
    writeSet(set);
    writeFile("pmark", marks);
  }
  // Skips the six characters of "ROUND " and reads the number after them. It needs a loaded
  // puzzle: std::stoi throws when no digits follow.
  int loadedRound() const { return std::stoi(loadedPuzzles.roundStrings[0] + 6); }
  static int speedNumber(int k) { return std::stoi(loadedPuzzles.speedAnswers[k].shown + 6); }
};

TEST_F(PuzzleLoading, ARegularPuzzleBringsItsKeyStringsAndPictures) {
  writeSet(PuzzleSet());
  writeFile("pmark", formats::freshMarkFile(roundPuzzleTotal));
  loadRoundPuzzle();
  const int r = loadedRound();
  EXPECT_EQ(std::string(loadedPuzzles.roundStrings[1]), "RK" + std::to_string(r));
  EXPECT_EQ(std::string(loadedPuzzles.roundStrings[2]), "PART" + std::to_string(r));
  EXPECT_EQ(loadedPuzzles.roundStringCount, 3);
  // The key stores categories from 1, the loaded value counts from 0: puzzle 20 is stored as 5 and
  // loaded as 4.
  EXPECT_EQ(loadedPuzzles.roundCategory, r % 16);
  ASSERT_EQ(loadedPuzzles.roundPictureCount, 2);
  EXPECT_EQ(loadedPuzzles.puzzlePictures[0], loadedPuzzles.puzzleArea + rules::roundPicturesStart);
  EXPECT_EQ(Bytes(loadedPuzzles.puzzlePictures[1], loadedPuzzles.puzzlePictures[1] + 6),
            picture(401 + r));

  const Bytes marks = readFile("pmark");
  ASSERT_EQ(marks.size(), 520u);
  EXPECT_EQ(marks[r], 1);
  // Counted over both halves, so the reset image must have stayed unmarked too.
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 1);
  EXPECT_FALSE(exists("pmark.new"));
  EXPECT_EQ(timerState.clockPaused, 1) << "the timer services run again";
}

TEST_F(PuzzleLoading, CategoryByteZeroCountsAsTheFirstCategory) {
  PuzzleSet set;
  // Byte 1 of a regular key is its category. Every record is changed because the draw may pick any
  // of them.
  for (auto& key : set.roundKeys) key[1] = 0;
  writeSet(set);
  writeFile("pmark", formats::freshMarkFile(roundPuzzleTotal));
  loadRoundPuzzle();
  EXPECT_EQ(loadedPuzzles.roundCategory, 0);
  EXPECT_STREQ(rules::categoryNames[loadedPuzzles.roundCategory], "NAMES AND PLACES");
  EXPECT_STREQ(rules::categoryNames[15], "TOOLS OF THE TRADE");
}

TEST_F(PuzzleLoading, SevenDifferentSpeedPuzzlesWithTheirPicturesAfterTheGap) {
  writeSet(PuzzleSet());
  writeFile("fmark", formats::freshMarkFile(speedPuzzleTotal));
  loadSpeedPuzzles();
  std::set<int> chosen;
  std::size_t keyBytes = 0;
  for (int k = 0; k < 7; ++k) {
    const int s = speedNumber(k);
    chosen.insert(s);
    EXPECT_EQ(std::string(loadedPuzzles.speedAnswers[k].key), "SK" + std::to_string(s));
    ASSERT_NE(loadedPuzzles.puzzlePictures[k], nullptr);
    EXPECT_EQ(Bytes(loadedPuzzles.puzzlePictures[k], loadedPuzzles.puzzlePictures[k] + 6),
              picture(s));
    // A speed key is a two-byte picture number and two strings with their NULs. Puzzle 7 takes 2 +
    // 7 + 3 + 2 = 14 bytes for "SPEED 7" and "SK7". The pictures start 100 bytes after the seven
    // keys.
    keyBytes += 2 + std::strlen(loadedPuzzles.speedAnswers[k].shown) +
                std::strlen(loadedPuzzles.speedAnswers[k].key) + 2;
  }
  EXPECT_EQ(chosen.size(), 7u);
  EXPECT_EQ(loadedPuzzles.puzzlePictures[0], loadedPuzzles.puzzleArea + keyBytes + 100);
  const Bytes marks = readFile("fmark");
  ASSERT_EQ(marks.size(), 624u);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 7);
  for (int s : chosen) EXPECT_EQ(marks[s], 1);
}

TEST_F(PuzzleLoading, DamagedRecordsArePassedOverForAnUnplayedOne) {
  struct Case {
    const char* what;
    void (*damage)(Bytes&);
  } const cases[] = {
      {"eleven pictures", [](Bytes& r) { r[0] = 11; }},
      {"thirteen strings", [](Bytes& r) { r[2] = 13; }},
      {"a string without its NUL", [](Bytes& r) { r.back() = 'X'; }},
      {"a picture number past the picture table", [](Bytes& r) { r[4] = 0xFF, r[5] = 0x1F; }},
      {"a record over 200 bytes", [](Bytes& r) { r.resize(201, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    onlyOneGoodRound(c.damage);
    // The message about the damage waits for a key; without an answer the run would reach
    // frameLimit and throw.
    answerEveryWait = true;
    host.diagnostics.clear();
    loadRoundPuzzle();
    const std::string messages = takeDiagnostics();
    EXPECT_EQ(loadedRound(), 0);
    EXPECT_NE(messages.find("damaged file "), std::string::npos);
    // One message a load, not one a damaged record.
    EXPECT_EQ(messages.find("damaged file", messages.find("damaged file") + 1), std::string::npos);
  }
}

TEST_F(PuzzleLoading, DamagedPicturesPassTheirPuzzleOver) {
  // Each speed puzzle k uses picture k, so only the twelve puzzles 300 to 311 can be loaded, and
  // the seven slots must be filled from those.
  PuzzleSet set;
  // Speed puzzles 0 to 299 have pictures that break the limits in different ways.
  for (int k = 0; k < 300; ++k) {
    Bytes& packed = set.pictures[k];
    switch (k % 3) {
      case 0:
        packed.resize(1001, 0);
        break;  // over 1000 bytes
      case 1:
        packed[16] = 0xFF, packed[17] = 0x7F;
        break;  // unpacks past the stream
      case 2:
        // Four start bytes and one step, so the data stops without an end command.
        packed = formats::packPicture({1, 2, 3, 4, 3});
        break;  // no end command
    }
  }
  writeSet(set);
  writeFile("fmark", formats::freshMarkFile(speedPuzzleTotal));
  answerEveryWait = true;
  host.diagnostics.clear();
  loadSpeedPuzzles();
  EXPECT_NE(takeDiagnostics().find("damaged file PICS.VCT"), std::string::npos);
  std::set<int> chosen;
  for (int k = 0; k < 7; ++k) {
    chosen.insert(speedNumber(k));
    EXPECT_GE(speedNumber(k), 300);
    EXPECT_EQ(Bytes(loadedPuzzles.puzzlePictures[k], loadedPuzzles.puzzlePictures[k] + 6),
              picture(speedNumber(k)));
  }
  EXPECT_EQ(chosen.size(), 7u);
}

TEST_F(PuzzleLoading, DamagedSpeedKeysArePassedOver) {
  PuzzleSet set;
  // Exactly as many good keys as slots, so the result is the same whatever the random draws: all
  // seven must be found among 305 damaged ones.
  const std::set<int> good = {3, 77, 150, 151, 152, 260, 311};
  for (int k = 0; k < speedPuzzleTotal; ++k)
    if (!good.count(k)) set.speedKeys[k].back() = 'X';  // the key without its NUL
  writeSet(set);
  writeFile("fmark", formats::freshMarkFile(speedPuzzleTotal));
  answerEveryWait = true;
  host.diagnostics.clear();
  loadSpeedPuzzles();
  EXPECT_NE(takeDiagnostics().find("damaged file FKEYS.VCT"), std::string::npos);
  std::set<int> chosen;
  for (int k = 0; k < 7; ++k) chosen.insert(speedNumber(k));
  EXPECT_EQ(chosen, good);
}

TEST_F(PuzzleLoading, AnEmptySpeedKeyFileLeavesSevenEmptySlotsAndAWholeMarkFile) {
  PuzzleSet set;
  writeSet(set);
  writeFile("FKEYS.VCT", {});
  writeFile("fmark", formats::freshMarkFile(speedPuzzleTotal));
  answerEveryWait = true;
  host.diagnostics.clear();
  loadSpeedPuzzles();
  // The second load starts from the mark file the first one left, so that file has to be usable as
  // well as the right size.
  loadSpeedPuzzles();
  EXPECT_NE(takeDiagnostics().find("damaged file FKEYS.VCT"), std::string::npos);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(loadedPuzzles.puzzlePictures[k], nullptr);
    EXPECT_STREQ(loadedPuzzles.speedAnswers[k].key, "");
  }
  EXPECT_EQ(readFile("fmark").size(), std::size_t(formats::speedMarkFileBytes));
}

TEST_F(PuzzleLoading, PicturesThatOverflowThePuzzleAreaAreRefused) {
  PuzzleSet set;
  Bytes huge = picture(0);
  // The no-ops go in after the four start bytes and before the run, so the picture is still well
  // formed and only its size of 6 + 4795 bytes is wrong.
  huge.insert(huge.begin() + 4, 4795, rules::noOpCommand);  // 4801 bytes from byte 200
  for (int r = 0; r < roundPuzzleTotal; ++r)
    set.pictures[400 + r] = r == 7 ? set.pictures[400 + r] : formats::packPicture(huge);
  // Puzzle 7 needs pictures 407 and 408. Making 408 small again does not help puzzle 8, whose
  // second picture, 409, is still huge.
  set.pictures[408] = formats::packPicture(picture(408));
  writeSet(set);
  answerEveryWait = true;
  host.diagnostics.clear();
  loadRoundPuzzle();
  // The missing pmark gives a message too, so the text is dropped and only the chosen puzzle is
  // checked.
  takeDiagnostics();
  EXPECT_EQ(loadedRound(), 7) << "the only puzzle whose two pictures fit";
}

TEST_F(PuzzleLoading, MissingFilesAreNamedAndLeaveAPuzzleNobodyCanSolve) {
  writeFile("fmark", formats::freshMarkFile(speedPuzzleTotal));
  answerEveryWait = true;
  host.diagnostics.clear();
  loadRoundPuzzle();
  loadSpeedPuzzles();
  const std::string messages = takeDiagnostics();
  EXPECT_NE(messages.find("could not open RKEYS.VCT"), std::string::npos);
  EXPECT_NE(messages.find("could not open FKEYS.VCT"), std::string::npos);
  EXPECT_NE(messages.find("could not open PICS.VCT"), std::string::npos);
  EXPECT_NE(messages.find("could not open pmark"), std::string::npos);
  EXPECT_EQ(loadedPuzzles.roundPictureCount, 0);
  prepareRoundAnswers();
  // With no key loaded, a typed answer must not match; an answer key that matched anything would
  // give the turn away.
  std::strcpy(matchState.typedAnswer, "ANYTHING");
  EXPECT_EQ(matchesKey(turnState.answerKey), 0);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(loadedPuzzles.puzzlePictures[k], nullptr);
  EXPECT_EQ(readFile("fmark"), formats::freshMarkFile(speedPuzzleTotal)) << "nothing chosen";
}

TEST_F(PuzzleLoading, MissingOrShortMarkFilesCountAsUnplayedAndAreWrittenAfresh) {
  writeSet(PuzzleSet());
  answerEveryWait = true;
  host.diagnostics.clear();
  loadRoundPuzzle();
  EXPECT_EQ(readFile("pmark").size(), 520u);

  // A short fmark: the 300 marks it holds are used, the rest unplayed with no reset image.
  writeFile("fmark", Bytes(300, 1));
  loadSpeedPuzzles();
  takeDiagnostics();
  const Bytes marks = readFile("fmark");
  ASSERT_EQ(marks.size(), 624u);
  for (int k = 0; k < 7; ++k) EXPECT_GE(speedNumber(k), 300);
  EXPECT_EQ(std::count(marks.begin() + 300, marks.begin() + 312, 1), 7);
}

TEST_F(PuzzleLoading, AFailedMarkWriteKeepsTheOldFile) {
  writeSet(PuzzleSet());
  writeFile("pmark", formats::freshMarkFile(roundPuzzleTotal));
  // The new marks go to pmark.new before they replace pmark, so blocking that name makes the write
  // fail while the old file is still whole.
  std::filesystem::create_directory(folder / "pmark.new");  // cannot be created as a file
  host.diagnostics.clear();
  // answerEveryWait stays off here: if the failed write waited for a key, the run would pass
  // frameLimit and throw.
  loadRoundPuzzle();
  EXPECT_NE(takeDiagnostics().find("could not write pmark"), std::string::npos);
  EXPECT_EQ(readFile("pmark"), formats::freshMarkFile(roundPuzzleTotal));
}

}  // namespace
