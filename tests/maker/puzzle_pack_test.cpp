// Packs: puzzles drawn with the mouse are saved in the puzzle source format, pass the puzzle
// tool's build and checks as the built-in puzzles do, and open again as they were drawn.
#include "tools/maker/puzzle_pack.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "puzzle_builder/puzzle_build.h"
#include "puzzle_builder/puzzle_checks.h"
#include "tests/maker/maker_test_support.h"
#include "tools/maker/pack_save.h"
#include "tools/maker/puzzle_limits.h"

using namespace puzzlemaker;
namespace fs = std::filesystem;

namespace {

// Reads in binary, so the comparisons below see the exact bytes. A file that cannot be opened
// gives an empty string, not an error.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One speed and one regular puzzle, both within the limits, so a save puts neither among the
// drafts. FRONT DOOR has a key equal to its answer, which lets the tests see that such a key is
// not written out.
Pack drawnPack() {
  Pack pack;
  PuzzleEditor sun;
  sun.texts().shown = "THE SUN";
  maker_test::drawCircle(sun, 150, 70, 18);
  // Eight short slanted strokes side by side, from (120, 100)-(124, 110) to (176, 100)-(180, 110).
  for (int i = 0; i < 8; ++i) maker_test::drawLine(sun, {120 + 8 * i, 100}, {124 + 8 * i, 110});
  pack.puzzles.push_back(sun.puzzle());

  PuzzleEditor door;
  door.setKind(PuzzleKind::regular);
  door.texts().shown = "FRONT DOOR";
  door.texts().key = "FRONT DOOR";
  door.texts().accepts = {"FRONT DOORS"};
  door.texts().category = 14;
  door.texts().partials = {"FRONT", "DOOR"};
  maker_test::drawLine(door, {60, 40}, {60, 110});
  // Picture 1 can be selected because picture 0 now has its line.
  door.selectPicture(1);
  maker_test::drawLine(door, {120, 40}, {160, 40});
  maker_test::drawLine(door, {160, 40}, {160, 110});
  pack.puzzles.push_back(door.puzzle());
  return pack;
}

TEST(PuzzlePack, ADrawnPackPassesThePuzzleToolLikeTheBuiltInPuzzles) {
  maker_test::TempDir dir("save");
  SaveResult saved = savePack(drawnPack(), dir.path());
  ASSERT_TRUE(saved.error.empty()) << saved.error;
  EXPECT_TRUE(saved.drafts.empty());
  // The drawing's name comes from the answer, in small letters with hyphens for spaces, followed
  // by the picture's number: THE SUN, picture 1, gives the-sun-1.
  EXPECT_EQ(readText(dir.path() / "speed.txt"), "THE SUN | own/the-sun-1 pad\n");
  // Category 14 picks the file, and its two pictures get a draw line each, in order.
  EXPECT_EQ(readText(dir.path() / "regular" / "14-around-the-house.txt"),
            "puzzle FRONT DOOR\naccept FRONT DOORS\npartial FRONT\npartial DOOR\n"
            "draw own/front-door-1 pad\ndraw own/front-door-2 pad\n");

  // Goes by way of the files on disk, not the Pack in memory, so the written text itself is put to
  // the test.
  auto sources = puzzletool::readPuzzleSources(dir.path());
  ASSERT_TRUE(sources.errors.empty());
  auto built = puzzletool::buildPuzzleFiles(sources, puzzletool::packDrawingDirs(dir.path()));
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  // Warnings are let through; an error from the checks fails the test.
  for (const auto& p : puzzletool::checkPuzzleFiles(built.files, {false}))
    EXPECT_TRUE(p.warning) << puzzletool::describe(p);
  EXPECT_EQ(built.speedWhere.size(), 1u);
  EXPECT_EQ(built.regularWhere.size(), 1u);
}

TEST(PuzzlePack, APackOpensAsItWasDrawnAndKeepsItsDrafts) {
  maker_test::TempDir dir("open");
  Pack pack = drawnPack();
  PuzzleEditor unfinished;
  unfinished.texts().shown = "MOON";
  // MOON does not solve the key CHEESE, which breaks a limit and makes this puzzle a draft.
  unfinished.texts().key = "CHEESE";
  maker_test::drawCircle(unfinished, 100, 60, 10);
  pack.puzzles.push_back(unfinished.puzzle());
  SaveResult saved = savePack(pack, dir.path());
  EXPECT_EQ(saved.drafts, std::vector<std::string>{"MOON"});
  // The key differs from the answer, so it is written between the two bars; a draft's drawing is
  // named like the others.
  EXPECT_EQ(readText(dir.path() / "drafts" / "speed.txt"), "MOON | CHEESE | own/moon-1 pad\n");

  OpenResult opened = openPack(dir.path());
  ASSERT_TRUE(opened.errors.empty()) << opened.errors.front();
  // Finished speed puzzles come first, then the regular ones, then the drafts, and the indexes
  // below rely on it.
  ASSERT_EQ(opened.pack.puzzles.size(), 3u);
  const MakerPuzzle& sun = opened.pack.puzzles[0];
  EXPECT_EQ(sun.shown, "THE SUN");
  // A line without a key leaves the key unset instead of filling in the answer.
  EXPECT_FALSE(sun.key);
  // Compared corner for corner: the strokes come back exactly, with no rounding on the way through
  // the file.
  EXPECT_EQ(sun.pictures[0].strokes, pack.puzzles[0].pictures[0].strokes);
  const MakerPuzzle& door = opened.pack.puzzles[1];
  EXPECT_EQ(door.category, 14);
  EXPECT_EQ(door.partials, pack.puzzles[1].partials);
  EXPECT_EQ(door.accepts, pack.puzzles[1].accepts);
  ASSERT_EQ(door.pictures.size(), 2u);
  EXPECT_EQ(door.pictures[1].strokes, pack.puzzles[1].pictures[1].strokes);
  EXPECT_EQ(opened.pack.puzzles[2].key, std::optional<std::string>("CHEESE"));

  // Saved again, nothing changes; a puzzle left out leaves the pack's files.
  std::string speed = readText(dir.path() / "speed.txt");
  // Takes out FRONT DOOR, the sole puzzle of its category, so its file has nothing left to hold
  // and is removed by the save.
  opened.pack.puzzles.erase(opened.pack.puzzles.begin() + 1);
  savePack(opened.pack, dir.path());
  EXPECT_EQ(readText(dir.path() / "speed.txt"), speed);
  EXPECT_FALSE(fs::exists(dir.path() / "regular" / "14-around-the-house.txt"));
}

TEST(PuzzlePack, ADrawingMadeInAnSvgEditorOpensLaidOutOnThePad) {
  maker_test::TempDir dir("svg");
  fs::create_directories(dir.path() / "strokes");
  // Without the word "pad" after its name, the drawing is not taken as pad coordinates but is
  // fitted to the pad.
  std::ofstream(dir.path() / "speed.txt") << "KITE | own/kite\n";
  // The shape is 16 units wide and 20 high, so the height decides how far it can be enlarged.
  std::ofstream(dir.path() / "strokes" / "kite.svg")
      << "<svg viewBox=\"0 0 24 24\"><path d=\"M12 2 L20 10 L12 22 L4 10 Z\"/></svg>\n";
  OpenResult opened = openPack(dir.path());
  ASSERT_TRUE(opened.errors.empty()) << opened.errors.front();
  ASSERT_EQ(opened.pack.puzzles.size(), 1u);
  const PadPicture& kite = opened.pack.puzzles[0].pictures[0];
  ASSERT_FALSE(kite.empty());
  PadBounds b = bounds(kite);
  // Centred on the pad and as tall as the free part allows (8 + 3 to 131 - 3).
  EXPECT_NEAR((b.left + b.right) / 2, 160, 2);
  EXPECT_GE(b.top, 11);
  EXPECT_LE(b.bottom, 128);
  // The free height runs from 11 to 128. This lower bound shows that the kite was enlarged to fill
  // it and not merely placed inside.
  EXPECT_GT(b.bottom - b.top, 100);

  // A damaged drawing is named with its line.
  std::ofstream(dir.path() / "strokes" / "kite.svg") << "<svg><text>KITE</text></svg>\n";
  opened = openPack(dir.path());
  ASSERT_EQ(opened.errors.size(), 1u);
  EXPECT_NE(opened.errors[0].find("speed.txt:1"), std::string::npos) << opened.errors[0];
}

// Drawn puzzles saved, then their files written by hand as a player edits them.
// A drawing outside any pack, for a pack's link to lead to.
struct PackDirOutside {
  // The process number in the name keeps test runs at the same time apart. Must stay declared
  // before svg, whose initialiser uses it.
  fs::path folder = fs::temp_directory_path() / ("scribblot-outside-" + std::to_string(::getpid()));
  fs::path svg = folder / "secret.svg";
  // A well-formed drawing, so that if the link to it is refused, the reason cannot be a bad SVG.
  PackDirOutside() {
    fs::create_directories(folder);
    std::ofstream(svg)
        << "<svg viewBox=\"0 0 24 24\"><line x1=\"1\" y1=\"1\" x2=\"9\" y2=\"9\"/></svg>\n";
  }
  ~PackDirOutside() { fs::remove_all(folder); }
};

// Owns its folder for the length of one test. The constructor saves real puzzles first, so text
// written by hand afterwards can name drawings that exist, such as own/sun-1.
class HandEditedPack {
 public:
  // Leaves SUN and MOON in speed.txt, FRONT DOOR and BACK DOOR in the file of category 14, and one
  // drawing for each of the four.
  explicit HandEditedPack(const std::string& name) : dir_(name) {
    Pack pack;
    for (const char* shown : {"SUN", "MOON"}) {
      PuzzleEditor speed;
      speed.texts().shown = shown;
      maker_test::drawCircle(speed, 150, 70, 18);
      pack.puzzles.push_back(speed.puzzle());
    }
    for (const char* shown : {"FRONT DOOR", "BACK DOOR"}) {
      PuzzleEditor door;
      door.setKind(PuzzleKind::regular);
      door.texts().shown = shown;
      door.texts().category = 14;
      door.texts().partials = {"DOOR", "HOUSE"};
      maker_test::drawLine(door, {60, 40}, {60, 110});
      pack.puzzles.push_back(door.puzzle());
    }
    // EXPECT and not ASSERT, because ASSERT returns from the function on failure and a constructor
    // does not allow that.
    EXPECT_EQ(savePack(pack, dir_.path()).error, "");
  }
  const fs::path& path() const { return dir_.path(); }
  // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
  // text is on disk before the pack is opened.
  void write(const std::string& file, const std::string& text) const {
    std::ofstream(dir_.path() / file, std::ios::binary | std::ios::trunc) << text;
  }
  std::string read(const std::string& file) const { return readText(dir_.path() / file); }

 private:
  // Its destructor deletes the folder with everything the test wrote there.
  maker_test::TempDir dir_;
};

// A speed puzzle that is in no saved pack, for the tests that add a new one.
MakerPuzzle star() {
  PuzzleEditor star;
  star.texts().shown = "STAR";
  maker_test::drawLine(star, {100, 40}, {140, 100});
  return star.puzzle();
}

// The reference points into the pack's vector, so use it before puzzles are added or erased. An
// answer that is not there throws and fails the test.
MakerPuzzle& puzzleNamed(Pack& pack, const std::string& shown) {
  for (MakerPuzzle& p : pack.puzzles)
    if (p.shown == shown) return p;
  throw std::runtime_error("no puzzle " + shown);
}

TEST(PuzzlePack, ASaveKeepsCommentsAndTheLinesItCouldNotRead) {
  HandEditedPack pack("keep-speed");
  const std::string sun =
      "# The sky at day and night\n"
      "SUN | own/sun-1 pad\n"
      "  accept SUNSHINE   # the shine too\n";
  // The CAR line lacks its bar and cannot be read, while the MOON line after it still can: one bad
  // line does not end the reading.
  pack.write("speed.txt", sun + "CAR own/car-1 pad\nMOON | own/moon-1 pad   # full\n");
  OpenResult opened = openPack(pack.path());
  ASSERT_EQ(opened.errors.size(), 1u);
  EXPECT_EQ(opened.errors[0], "speed.txt:4: expected ANSWER | drawing or ANSWER | KEY | drawing");
  // SUN, MOON and the two doors; CAR is reported but makes no puzzle.
  ASSERT_EQ(opened.pack.puzzles.size(), 4u);

  // Saved as it was read, every byte stays.
  SaveResult saved = savePack(opened.pack, pack.path());
  ASSERT_EQ(saved.error, "");
  EXPECT_EQ(pack.read("speed.txt"), sun + "CAR own/car-1 pad\nMOON | own/moon-1 pad   # full\n");

  // A puzzle changed gets the line it lacked; a new one comes at the end.
  Pack changed = saved.written;
  // Starts from saved.written, the pack as the save left it, so the next save can match puzzles to
  // the lines now in the file.
  puzzleNamed(changed, "SUN").accepts.push_back("SUNNY");
  changed.puzzles.push_back(star());
  saved = savePack(changed, pack.path());
  ASSERT_EQ(saved.error, "");
  // SUNNY goes below SUN's existing accept line and above the CAR line, so it still belongs to
  // SUN.
  EXPECT_EQ(pack.read("speed.txt"), sun +
                                        "  accept SUNNY\n"
                                        "CAR own/car-1 pad\n"
                                        "MOON | own/moon-1 pad   # full\n"
                                        "STAR | own/star-1 pad\n");

  // From where the last save left it, a second change rewrites its own line alone.
  Pack again = saved.written;
  // Key and answer change together, so the two agree and the new line needs no key.
  puzzleNamed(again, "MOON").key = "LUNA";
  puzzleNamed(again, "MOON").shown = "LUNA";
  ASSERT_EQ(savePack(again, pack.path()).error, "");
  // The drawing keeps its name moon-1 although the answer is now LUNA. The rewritten line loses
  // its "# full", while the comments on untouched lines stay.
  EXPECT_EQ(pack.read("speed.txt"), sun +
                                        "  accept SUNNY\n"
                                        "CAR own/car-1 pad\n"
                                        "LUNA | own/moon-1 pad\n"
                                        "STAR | own/star-1 pad\n");
  EXPECT_EQ(openPack(pack.path()).pack.puzzles.size(), 5u);  // SUN, LUNA, STAR and the doors
}

TEST(PuzzlePack, ARegularPuzzleKeepsItsCommentsAndUnknownLinesWhereverItGoes) {
  HandEditedPack pack("keep-regular");
  const std::string house = "regular/14-around-the-house.txt";
  // Comments and an unknown line are placed inside the puzzles' blocks, so that the save must work
  // out what belongs to which puzzle.
  pack.write(house,
             "# Doors\n"
             "puzzle FRONT DOOR   # the way in\n"
             "# the frame, then the door\n"
             "partial DOOR\n"
             "partial HOUSE\n"
             "colour BROWN\n"
             "draw own/front-door-1 pad\n"
             "\n"
             "puzzle BACK DOOR\n"
             "# round the back\n"
             "partial DOOR\n"
             "partial HOUSE\n"
             "draw own/back-door-1 pad\n");
  OpenResult opened = openPack(pack.path());
  // The unknown line is the sixth. It is reported, but FRONT DOOR around it is still read with its
  // drawing.
  ASSERT_EQ(opened.errors, std::vector<std::string>{house + ":6: unknown line 'colour'"});
  ASSERT_EQ(opened.pack.puzzles.size(), 4u);

  puzzleNamed(opened.pack, "FRONT DOOR").accepts = {"FRONT DOORS"};
  // Another category means another file, so BACK DOOR has to leave this one and take its comment
  // along.
  puzzleNamed(opened.pack, "BACK DOOR").category = 3;
  ASSERT_EQ(savePack(opened.pack, pack.path()).error, "");
  // The accept line goes straight below the puzzle line, above the comment that was there. BACK
  // DOOR is gone, and so is the blank line that parted the two.
  EXPECT_EQ(pack.read(house),
            "# Doors\n"
            "puzzle FRONT DOOR   # the way in\n"
            "accept FRONT DOORS\n"
            "# the frame, then the door\n"
            "partial DOOR\n"
            "partial HOUSE\n"
            "colour BROWN\n"
            "draw own/front-door-1 pad\n");
  // In its new file, the comment from inside the block stands above the puzzle line. Category 3 is
  // written with two digits, 03.
  EXPECT_EQ(pack.read("regular/03-the-sporting-life.txt"),
            "# round the back\n"
            "puzzle BACK DOOR\n"
            "partial DOOR\n"
            "partial HOUSE\n"
            "draw own/back-door-1 pad\n");

  // Removed, a puzzle leaves the line the reader could not read.
  opened = openPack(pack.path());
  std::erase_if(opened.pack.puzzles, [](const MakerPuzzle& p) { return p.shown == "FRONT DOOR"; });
  ASSERT_EQ(savePack(opened.pack, pack.path()).error, "");
  // The comments inside and beside FRONT DOOR go with it, but the heading and the unknown line
  // stay. Because they remain, the file is kept although it holds no puzzle.
  EXPECT_EQ(pack.read(house), "# Doors\ncolour BROWN\n");
}

TEST(PuzzlePack, TheLinesAfterOneTooLongToReadAreKeptToo) {
  HandEditedPack pack("long-line");
  const std::string house = "regular/14-around-the-house.txt";
  // The "# " in front makes the line two bytes longer than the reader takes. What follows would be
  // readable in itself, but reading has stopped by then, so it must survive as plain text.
  const std::string rest = "# " + std::string(puzzletool::maxSourceLineBytes, '=') +
                           "\npartial WOOD\n\npuzzle BACK DOOR\n";
  pack.write(house,
             "puzzle FRONT DOOR\npartial DOOR\npartial HOUSE\ndraw own/front-door-1 pad\n" + rest);
  OpenResult opened = openPack(pack.path());
  // BACK DOOR stands after the long line and is therefore not among the puzzles.
  ASSERT_EQ(opened.pack.puzzles.size(), 3u);  // the sky and the front door
  puzzleNamed(opened.pack, "FRONT DOOR").accepts = {"FRONT DOORS"};
  ASSERT_EQ(savePack(opened.pack, pack.path()).error, "");
  // The change lands in the part that was read, and the rest follows byte for byte, with BACK DOOR
  // still in it.
  EXPECT_EQ(pack.read(house),
            "puzzle FRONT DOOR\naccept FRONT DOORS\npartial DOOR\npartial HOUSE\n"
            "draw own/front-door-1 pad\n" +
                rest);
}

TEST(PuzzlePack, AFileThatCouldNotBeReadIsNotWrittenOver) {
  HandEditedPack pack("unreadable");
  // One byte over the limit, so the whole file is refused and not just a line of it.
  const std::string big(puzzletool::sourceFileBytesLimit + 1, '#');
  pack.write("speed.txt", big);
  OpenResult opened = openPack(pack.path());
  ASSERT_FALSE(opened.errors.empty());
  // rfind from position 0 tests for a prefix. The name is followed by a space and not by a line
  // number, as the error concerns the file as a whole.
  EXPECT_EQ(opened.errors[0].rfind("speed.txt: ", 0), 0u) << opened.errors[0];
  ASSERT_EQ(opened.pack.puzzles.size(), 2u);  // the doors

  // STAR is a speed puzzle, so saving it would mean writing speed.txt, whose contents the pack
  // does not know.
  opened.pack.puzzles.push_back(star());
  const SaveResult saved = savePack(opened.pack, pack.path());
  EXPECT_NE(saved.error.find("speed.txt could not be read"), std::string::npos) << saved.error;
  // The save must fail with the file untouched; writing STAR alone would have destroyed the rest.
  EXPECT_EQ(pack.read("speed.txt"), big);
}

TEST(PuzzlePack, ADrawingThatIsNoFileOfThePacksOwnIsNamedNotRead) {
  HandEditedPack pack("foreign-drawings");
  PackDirOutside outside;
  // The saved drawing has to go first, since neither a link nor a FIFO can be made where a file
  // already exists.
  fs::remove(pack.path() / "strokes" / "sun-1.svg");
  fs::create_symlink(outside.svg, pack.path() / "strokes" / "sun-1.svg");
  fs::remove(pack.path() / "strokes" / "moon-1.svg");
  ASSERT_EQ(::mkfifo((pack.path() / "strokes" / "moon-1.svg").c_str(), 0644), 0);
  // Run aside, so that a read that waits for the FIFO's writer fails the test instead of holding
  // it; the writer that lets it go is opened only then.
  auto opening = std::async(std::launch::async, [&] { return openPack(pack.path()); });
  // Ten seconds is ample for a small pack. If a reader does hang, opening the write end lets it go
  // on and closing it gives it the end of the file, so get() can return. O_NONBLOCK keeps this
  // open from waiting in its turn.
  if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "opening the pack waits on a FIFO";
    ::close(::open((pack.path() / "strokes" / "moon-1.svg").c_str(), O_WRONLY | O_NONBLOCK));
  }
  const OpenResult opened = opening.get();
  // Joined into one text, so the checks do not depend on the order or the number of errors.
  const std::string errors = ::testing::PrintToString(opened.errors);
  EXPECT_NE(errors.find("drawing own/sun-1: strokes/sun-1.svg is a link that leads out of the "
                        "folder"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("drawing own/moon-1: strokes/moon-1.svg is not a regular file"),
            std::string::npos)
      << errors;
}

}  // namespace
