// The tool from sources to files: a small fixture set builds clean and keeps its limits, each
// broken limit is reported naming its puzzle, and the checks catch files edited by hand.
#include "puzzle_builder/puzzle_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "formats/puzzle_format.h"
#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/source_checks.h"
#include "puzzle_builder/stroke_picture.h"
#include "tests/support/temp_path.h"

using namespace puzzletool;
namespace fs = std::filesystem;

namespace {

// Small sources kept with the tests, so these checks do not depend on the game's real puzzles.
const fs::path fixture = fs::path(SCRIBBLOT_SOURCE_DIR) / "tests" / "tools" / "fixture";
// By position: the folder for tabler/NAME, then the folder for own/NAME. The third is left empty
// here.
const DrawingDirs fixtureDrawings{fixture / "icons", fixture / "strokes", {}};

// Builds anew on each call, so a test may change what it gets without touching another test.
BuildResult buildFixture() {
  return buildPuzzleFiles(readPuzzleSources(fixture / "puzzles"), fixtureDrawings);
}

// Describes only the problems that fail a build and leaves warnings out. With `complete` set,
// supplies that are too short count as failures as well.
std::vector<std::string> failures(const PuzzleFileImages& files, bool complete = false) {
  std::vector<std::string> out;
  for (const auto& p : checkPuzzleFiles(files, {complete}))
    if (!p.warning) out.push_back(describe(p));
  return out;
}

// Matches any part of a text, so the tables below may give just the telling words of a message.
bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += t + "\n";
  return out;
}

// Returns the unpacked pictures in file order, so the index is the picture number that the key
// records hold. Tests read or edit them here and put them back with repack().
std::vector<std::vector<std::uint8_t>> unpackedPictures(const PuzzleFileImages& files) {
  std::vector<std::vector<std::uint8_t>> out;
  int count = formats::recordCount(files.pictures.data(), files.pictures.size(),
                                   formats::pictureOffsetBytes);
  for (int p = 0; p < count; ++p) {
    auto span = formats::recordSpan(files.pictures.data(), files.pictures.size(),
                                    formats::pictureOffsetBytes, p);
    // The buffer is larger than a picture needs; unpackPicture returns the length it wrote and the
    // resize cuts off the rest. Without that, the last byte would not be the picture's end
    // command, which an edit below relies on.
    std::vector<std::uint8_t> bytes(65536);
    int length = formats::unpackPicture(&files.pictures[span->begin], span->size(), bytes.data(),
                                        bytes.size());
    bytes.resize(length);
    out.push_back(bytes);
  }
  return out;
}

// The reverse of unpackedPictures(). The picture file is built again as a whole, so pictures may
// change length and the offsets still fit; the key records stay right as long as the order is
// kept.
void repack(PuzzleFileImages& files, const std::vector<std::vector<std::uint8_t>>& pictures) {
  std::vector<std::vector<std::uint8_t>> packed;
  for (const auto& p : pictures) packed.push_back(formats::packPicture(p));
  files.pictures = formats::buildPictureFile(packed);
}

// The box the pen visits from one start point.
rules::Box reach(const std::vector<std::uint8_t>& picture, bool speedStart) {
  // The box starts inside out, from 1000 down to -1000, so the first pixel sets all four sides. A
  // picture that reaches no pixel would leave it that way.
  auto trace = tracePicture(picture.data(), picture.size(), speedStart);
  rules::Box box{1000, 1000, -1000, -1000};
  for (const Pixel& p : trace->reached) {
    box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

// The first word of a speed key record is its picture number.
int speedPictureOf(const PuzzleFileImages& files, int puzzle) {
  auto span = formats::recordSpan(files.speedKeys.data(), files.speedKeys.size(),
                                  formats::keyOffsetBytes, puzzle);
  return formats::readWord(&files.speedKeys[span->begin]);
}

}  // namespace

// The baseline for the other tests: the fixture's four speed and three regular puzzles build
// without errors and pass the checks made on the finished files.
TEST(PuzzleBuild, FixtureBuildsWithinEveryLimit) {
  BuildResult built = buildFixture();
  ASSERT_TRUE(built.errors.empty()) << joined(built.errors);
  EXPECT_EQ(built.speedWhere.size(), 4u);
  EXPECT_EQ(built.regularWhere.size(), 3u);
  EXPECT_TRUE(failures(built.files).empty()) << joined(failures(built.files));
  // Short supplies only warn, unless the supplies are required to be complete.
  EXPECT_TRUE(anyContains(failures(built.files, true), "there are 4 speed puzzles, not 312"));
  // The same files fail only because `complete` is asked for; without it, the line above that
  // expects no failures holds.
  EXPECT_TRUE(anyContains(failures(built.files, true), "categories with fewer than 14"));

  auto pictures = unpackedPictures(built.files);
  // A speed picture is centred in the drawing area, a pixel either way for rounding.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // `true` traces from the speed start, the one that has to be centred. The regular start is a
    // separate position in the same picture.
    rules::Box box = reach(pictures[speedPictureOf(built.files, k)], true);
    // Dividing by 2.0 keeps the half pixel of a box with an odd sum, say 41 and 100 giving 70.5,
    // so the tolerance of one pixel is not used up by integer rounding.
    EXPECT_NEAR((box.left + box.right) / 2.0,
                (rules::drawingArea.left + rules::drawingArea.right) / 2.0, 1.0);
    EXPECT_NEAR((box.top + box.bottom) / 2.0,
                (rules::drawingArea.top + rules::drawingArea.bottom) / 2.0, 1.0);
    auto trace = tracePicture(pictures[speedPictureOf(built.files, k)].data(),
                              pictures[speedPictureOf(built.files, k)].size(), true);
    EXPECT_LE(trace->ticks, speedPictureTickLimit);
  }
}

TEST(PuzzleBuild, ALongPuzzleIsShrunkToDrawInTime) {
  // Ten pictures at full grid size would take far longer than 2400 ticks.
  BuildResult built = buildFixture();
  // Record 2 is the third regular puzzle of the fixture, the one with ten drawings.
  auto span = formats::recordSpan(built.files.roundKeys.data(), built.files.roundKeys.size(),
                                  formats::keyOffsetBytes, 2);
  formats::RoundKeyView view;
  ASSERT_TRUE(
      formats::parseRoundKeyRecord(&built.files.roundKeys[span->begin], span->size(), view));
  ASSERT_EQ(view.pictureCount, 10);
  auto pictures = unpackedPictures(built.files);
  int ticks = 0;
  // The limit is for the puzzle as a whole, so the ticks of its ten pictures are added up, each
  // traced from its regular start.
  for (int i = 0; i < 10; ++i) {
    const auto& p = pictures[view.pictures[i]];
    ticks += tracePicture(p.data(), p.size(), false)->ticks;
  }
  EXPECT_LE(ticks, regularPuzzleTickLimit);
  // The limit is 2400 ticks, so the sum must lie above 1920. A build that shrank everything to a
  // dot would pass the line before but fail here.
  EXPECT_GT(ticks, regularPuzzleTickLimit * 8 / 10);  // shrunk no more than needed
}

// The build names a puzzle by its source line and number, never by its answer.
TEST(PuzzleBuild, BrokenLimitsAreReportedWithTheirSourceLine) {
  // Either source text may be empty. The message is a std::string, unlike the others, because one
  // case puts the fixture's path into it.
  struct Case {
    const char* speed;
    const char* regular;
    std::string message;
  };
  // Some cases turn on a count: eleven draw lines against a limit of ten, an answer of 42 letters
  // with no space to break at, a partial answer of 39 characters against 35. THE SUN clashes with
  // SUN because, without a key of its own, it ends up with the same one.
  const Case cases[] = {
      {"SMILEY | FROWN | tabler/face", "", "speed.txt:1: speed puzzle 0: typing"},
      {"Umbrella | tabler/umbrella", "", "'m' cannot be typed"},
      {"SUN | tabler/sun\nTHE SUN | tabler/face", "",
       "speed.txt:2: speed puzzle 1: the same key as puzzle 0"},
      {"SUN | tabler/sun\nSUN | tabler/face", "",
       "speed.txt:2: speed puzzle 1: the same answer as puzzle 0"},
      // Where it was looked for.
      {"UMBRELLA | tabler/nothing", "",
       "speed.txt:1: drawing tabler/nothing: " + (fixture / "icons" / "nothing.svg").string() +
           " is missing"},
      {"UMBRELLA | tabler/umbrella @ 0.5 0.5 1", "", "always centred"},
      {"UMBRELLA | tabler/umbrella or tabler/nothing", "", "speed.txt:1: drawing tabler/nothing"},
      {"UMBRELLA | tabler/umbrella or tabler/sun @ 0.5 0.5 1", "", "always centred"},
      {"ICE CREAM | ICE  CREAM | tabler/umbrella", "", "key: a space at its start or end"},
      {"", "puzzle SUN\npartial SUN  HAT\npartial B\ndraw tabler/sun", "partial answer: a space"},
      {"UMBRELLA | sketch/umbrella", "", "neither tabler/NAME nor own/NAME"},
      {"UMBRELLA | own/../umbrella", "", "neither tabler/NAME nor own/NAME"},
      {"WAVE | own/wave pad flip", "", "takes neither flip nor @"},
      {"UMBRELLA", "", "expected ANSWER | drawing"},
      {"", "puzzle SUN\npartial SUN\ndraw tabler/sun",
       "regular/15-nature.txt:1: needs 2 to 10 partial answers"},
      {"", "puzzle SUN\npartial A\npartial B\ndraw tabler/sun @ 2 0 1", "fractions 0 to 1"},
      {"", "puzzle SUN\npartial A\npartial B\ncolour red\ndraw tabler/sun", "unknown line"},
      {"", "partial A", "outside a puzzle block"},
      {"",
       "puzzle SUN\npartial A\npartial B\ndraw tabler/sun\ndraw tabler/sun\ndraw tabler/sun\n"
       "draw tabler/sun\ndraw tabler/sun\ndraw tabler/sun\ndraw tabler/sun\ndraw tabler/sun\n"
       "draw tabler/sun\ndraw tabler/sun\ndraw tabler/sun",
       "regular/15-nature.txt:1: needs 1 to 10 drawings"},
      {"",
       "puzzle ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP\npartial A\npartial B\ndraw tabler/sun",
       "does not fit two lines of 35 characters"},
      {"",
       "puzzle SUN\npartial AN EXCEEDINGLY LONG PARTIAL ANSWER HERE\npartial B\ndraw tabler/sun",
       "longer than 35 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Both texts go into one SourceSet under fixed names, which are the names the messages carry.
    // Category 15 is passed in, not read from the file name.
    SourceSet sources;
    readSpeedSources(c.speed, "speed.txt", sources);
    readRoundSources(c.regular, "regular/15-nature.txt", 15, sources);
    // The limits of the built files, whatever the build said.
    CheckedBuild checked;
    // The build runs even when reading found errors. Those errors reach the result only through
    // buildPuzzleFiles, since sources.errors is not looked at here.
    checked.built = buildPuzzleFiles(sources, fixtureDrawings);
    checked.errors = checked.built.errors;
    // Adds what the checks find in the finished files, traced back to source lines. This is how a
    // key that its answer does not solve is reported as speed.txt:1. With {} the short supplies
    // are no error.
    addFileProblems(checkPuzzleFiles(checked.built.files, {}), checked.built, checked);
    const std::vector<std::string>& reported = checked.errors;
    EXPECT_TRUE(anyContains(reported, c.message)) << joined(reported);
  }
}

TEST(PuzzleBuild, APictureThatCannotDrawInTimeFailsTheBuild) {
  // Each dot costs its jumps and a run whatever the size: 150 dots never fit in 480 ticks.
  fs::path dir = uniqueTempPath("puzzle-build-dots");
  fs::create_directories(dir);
  std::string svg = "<svg viewBox=\"0 0 24 24\"><path d=\"";
  // Fifteen dots to a row, ten rows. In 480 ticks each dot would have to take 3.2 on average, and
  // making the picture smaller does not bring that down.
  for (int i = 0; i < 150; ++i)
    svg += "M" + std::to_string(i % 15) + " " + std::to_string(i / 15) + "h.01";
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the build reads it.
  std::ofstream(dir / "dots.svg") << svg << "\"/></svg>";
  SourceSet sources;
  readSpeedSources("SPOTS | own/dots", "speed.txt", sources);
  BuildResult built = buildPuzzleFiles(sources, {dir, dir, {}});
  EXPECT_TRUE(anyContains(built.errors, "speed.txt:1: too long to draw in time"))
      << joined(built.errors);
  fs::remove_all(dir);
}

// Offers the same two drawings in both orders. The choice must follow the size at which each can
// be drawn in time, not its place in the line.
TEST(PuzzleBuild, ASpeedPuzzleKeepsTheLargerOfItsTwoSources) {
  // Ten strokes across the box draw only when shrunk hard; the umbrella draws at full size.
  fs::path dir = uniqueTempPath("puzzle-build-sources");
  fs::create_directories(dir);
  std::string svg = "<svg viewBox=\"0 0 24 24\"><path d=\"M1 1";
  // Goes on from 1,1 to 23,1, then 1,3, then 23,5 and so on to 1,19: ten strokes over the full
  // width. The comma keeps both appends in the loop body.
  for (int i = 0; i < 10; ++i) svg += i % 2 ? "L1 " : "L23 ", svg += std::to_string(1 + i * 2);
  std::ofstream(dir / "zigzag.svg") << svg << "\"/></svg>";
  SourceSet sources;
  readSpeedSources(
      "ZIGZAG | own/zigzag\nUMBRELLA | tabler/umbrella\n"
      "ONE | own/zigzag or tabler/umbrella\nTWO | tabler/umbrella or own/zigzag",
      "speed.txt", sources);
  ASSERT_TRUE(sources.errors.empty()) << joined(sources.errors);
  BuildResult built = buildPuzzleFiles(sources, {fixture / "icons", dir});
  // Deleted before the assertions that follow, since a failed ASSERT leaves the test at once and
  // would leave the folder behind.
  fs::remove_all(dir);
  ASSERT_TRUE(built.errors.empty()) << joined(built.errors);
  auto pictures = unpackedPictures(built.files);
  // Compared as unpacked bytes, so it does not matter whether the build stores the umbrella once
  // or three times.
  const auto& umbrella = pictures[speedPictureOf(built.files, 1)];
  EXPECT_EQ(pictures[speedPictureOf(built.files, 2)], umbrella);
  EXPECT_EQ(pictures[speedPictureOf(built.files, 3)], umbrella);
  // Only the zigzag on its own is flagged as small, by its source line.
  ASSERT_EQ(built.warnings.size(), 1u) << joined(built.warnings);
  EXPECT_EQ(built.warnings[0].rfind("speed.txt:1: shrunk to ", 0), 0u) << built.warnings[0];
}

// Starts from a clean build and damages one thing at a time. The checks see only the finished
// files, not the sources, so they must find each fault from the bytes alone.
TEST(PuzzleChecks, FilesEditedByHandAreCaught) {
  const BuildResult built = buildFixture();
  ASSERT_TRUE(built.errors.empty());
  const auto pictures = unpackedPictures(built.files);
  // Speed puzzle 0, whose answer UMBRELLA appears in the expected messages.
  const int umbrella = speedPictureOf(built.files, 0);

  struct Case {
    const char* message;
    // Gets the files and the unpacked pictures. Pictures must be changed in the second argument:
    // the picture file is rebuilt from it afterwards, and an edit made to files.pictures would be
    // lost.
    std::function<void(PuzzleFileImages&, std::vector<std::vector<std::uint8_t>>&)> edit;
  };
  // The edits rely on the layout of an unpacked picture: x and y of the regular start, x and y of
  // the speed start, then the commands from byte 4 on, closed by 0x0F.
  const Case cases[] = {
      {"speed puzzle 0 (UMBRELLA): from its speed start a picture reaches",
       [&](auto&, auto& pics) { pics[umbrella][2] = 250; }},
      {"outside the drawing area", [&](auto&, auto& pics) { pics[umbrella][3] = 2; }},
      // The first regular puzzle's first picture moved up and right, into its partial answers.
      {"regular puzzle 0 (HOME SWEET HOME): from its regular start a picture reaches",
       [&](auto& files, auto& pics) {
         auto span = formats::recordSpan(files.roundKeys.data(), files.roundKeys.size(),
                                         formats::keyOffsetBytes, 0);
         // The word at byte 4 of a regular record is the number of its first picture. Bytes 0 and
         // 1 of that picture are then set to move its regular start to 250, 14.
         int first = formats::readWord(&files.roundKeys[span->begin + 4]);
         pics[first][0] = 250;
         pics[first][1] = 14;
       }},
      {"draws for",
       [&](auto&, auto& pics) {
         auto& p = pics[umbrella];
         p.assign({100, 60, 100, 60});
         // Thirty runs of 20 ticks take 600, over the 480 a speed picture may have.
         for (int i = 0; i < 30; ++i) p.insert(p.end(), {0xF3, 0x19, 16});  // 30 x 20 ticks
         p.push_back(0x0F);
       }},
      {"a picture has no end command", [&](auto&, auto& pics) { pics[umbrella].back() = 0x03; }},
      {"typing the shown answer does not match its key",
       [&](auto& files, auto&) {
         // Only record 1 gets a wrong key, but all four are written again, because a key of
         // another length moves the records behind it and the offset table has to follow.
         std::vector<std::vector<std::uint8_t>> records;
         for (int k = 0; k < 4; ++k) {
           auto span = formats::recordSpan(files.speedKeys.data(), files.speedKeys.size(),
                                           formats::keyOffsetBytes, k);
           auto key = formats::readSpeedKeyRecord(&files.speedKeys[span->begin], span->size());
           if (k == 1) key->key = "MOON";
           records.push_back(formats::buildSpeedKeyRecord(*key));
         }
         files.speedKeys = formats::buildKeyFile(records);
       }},
      {"offset at or above 32768",
       [&](auto& files, auto&) {
         // The first offset points just past the table, so the byte before it is the high byte of
         // the last entry, and 0x80 there makes that offset at least 32768. Reading a single byte
         // works because the fixture's table is shorter than 256 bytes.
         files.roundKeys[files.roundKeys[0] - 1] = 0x80;  // the last table entry
       }},
      {"seven speed puzzles can need",
       [&](auto&, auto& pics) {
         for (auto& p : pics) {  // every picture a long row of no-ops
           // Keeps the four start bytes, so only the length is at fault: each picture becomes 4 +
           // 1300 + 1 = 1305 bytes.
           p.resize(4);
           p.insert(p.end(), 1300, 0x0A);
           p.push_back(0x0F);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case edits its own copies; the build itself is made just once.
    PuzzleFileImages files = built.files;
    auto pics = pictures;
    c.edit(files, pics);
    // Done after the edit, and also in the cases that change only key files, where it puts the
    // same pictures back.
    repack(files, pics);
    EXPECT_TRUE(anyContains(failures(files), c.message)) << joined(failures(files));
  }
}

// Runs the real tool as a separate program in a folder that already has fmark but no pmark, and
// looks at what it leaves there.
TEST(PuzzleTool, MarkFilesAreWrittenOnlyWhereMissing) {
  fs::path dir = uniqueTempPath("puzzle-build-marks");
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Filled with ones so that a file written afresh with zeros would be noticed.
  std::vector<char> played(624, 1);  // a player's marks
  std::ofstream(dir / "fmark", std::ios::binary)
      .write(played.data(), std::streamsize(played.size()));
  std::string command =
      std::string(BUILD_PUZZLES) + " --puzzles " + (fixture / "puzzles").string() + " --icons " +
      fixtureDrawings.icons.string() + " --strokes " + fixtureDrawings.strokes.string() +
      " --out " + dir.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // A missing file reads as empty, so the comparisons below also show that pmark and PICS.VCT were
  // written.
  auto read = [&](const char* name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read("fmark"), played);
  // pmark was not there beforehand, so the tool has to create it, with 520 zero bytes.
  EXPECT_EQ(read("pmark"), std::vector<char>(520, 0));
  EXPECT_FALSE(read("PICS.VCT").empty());
  fs::remove_all(dir);
}

TEST(PuzzleBuild, FlipMirrorsADrawingInItsOwnBox) {
  // The box spans x 2 to 6 over both lines, so x becomes 2 + 6 - x: 2 turns into 6, 6 into 2, and
  // 4 stays. y is left alone. The single point at y 5 belongs to the box too, which makes the
  // height 5 - 1 = 4.
  Drawing d = makeDrawing({{{2, 1}, {6, 3}}, {{4, 5}}}, true);
  EXPECT_DOUBLE_EQ(d.lines[0][0].x, 6);
  EXPECT_DOUBLE_EQ(d.lines[0][1].x, 2);
  EXPECT_DOUBLE_EQ(d.lines[1][0].x, 4);
  EXPECT_DOUBLE_EQ(d.lines[0][1].y, 3);
  EXPECT_DOUBLE_EQ(d.size().width, 4);
  EXPECT_DOUBLE_EQ(d.size().height, 4);
}
