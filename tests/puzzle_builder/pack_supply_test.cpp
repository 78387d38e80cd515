// Packs mixed into the game's supplies: the pack's puzzles first, the game's own filling the
// rest; and each kind of broken pack refused with the file, the line and the limit.
#include "puzzle_builder/pack_supply.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "formats/puzzle_format.h"
#include "frontends/packs/pack_preparation.h"
#include "tests/tools/pack_dir.h"

namespace fs = std::filesystem;
using namespace puzzletool;

namespace {

// Set by the build. Both builtIn() and the preparePack calls below read the game's own puzzle
// files from here, so the tests need real game data, not a fixture.
const fs::path dataDir{SCRIBBLOT_DATA_DIR};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector and no
// error, so a wrong data folder shows up only in the checks made on the result.
std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The braces fill PuzzleFileImages by position, so the order speed keys, round keys, pictures has
// to stay that of its members.
PuzzleFileImages builtIn() {
  return {readFile(dataDir / formats::speedKeyFileName),
          readFile(dataDir / formats::roundKeyFileName),
          readFile(dataDir / formats::pictureFileName)};
}

// Every record of a key file, read with `read`.
template <class Read>
auto keys(const std::vector<std::uint8_t>& file, Read read) {
  // The element type comes from what `read` returns: the call inside decltype is never run, so its
  // nullptr is harmless. `read` has to return something like std::optional, with a value_type and
  // a `*`.
  std::vector<typename decltype(read(nullptr, 0))::value_type> out;
  for (int k = 0; k < formats::recordCount(file.data(), file.size(), formats::keyOffsetBytes);
       ++k) {
    // The span and the record are both taken as present, so this is only for files whose records
    // all parse. The result keeps the file's order, which lets the tests index it by puzzle
    // number.
    auto span = formats::recordSpan(file.data(), file.size(), formats::keyOffsetBytes, k);
    out.push_back(*read(&file[span->begin], span->size()));
  }
  return out;
}

// Returns the bytes as packed in the file, so two pictures can be compared across files without
// unpacking them.
std::vector<std::uint8_t> picture(const std::vector<std::uint8_t>& file, int number) {
  auto span = formats::recordSpan(file.data(), file.size(), formats::pictureOffsetBytes, number);
  return {file.begin() + span->begin, file.begin() + span->end};
}

// Mixes three pack puzzles into the game's supplies and compares the result with the game's own
// files, read by the same helpers. The totals must stay 312 and 260, so a puzzle coming in has to
// push one out.
TEST(PackSupply, ThePacksPuzzlesComeFirstAndTheGamesOwnFillTheRest) {
  PackDir pack;
  // UMBRELLA is drawn with the kite's strokes on purpose: the game's own UMBRELLA has to give way
  // because the answer is the same, whatever the picture.
  pack.write("speed.txt", "KITE | own/kite pad\nUMBRELLA | own/kite pad\n");
  pack.write("strokes/kite.svg", padSvg("150,30 180,70 150,110 120,70 150,30"));
  // The 14 at the start of the file name is the category of the puzzles in it, which the count by
  // category further down depends on.
  pack.write("regular/14-around-the-house.txt",
             "puzzle FRONT DOOR\npartial FRONT\npartial DOOR\ndraw own/kite pad\n");
  const PuzzleFileImages own = builtIn();
  PackSupply mixed = mixPack(readPuzzleSources(pack.path()), packDrawingDirs(pack.path()), own);
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(mixed.errors.empty()) << mixed.errors.front();
  EXPECT_EQ(mixed.speedPuzzles, 2);
  EXPECT_EQ(mixed.regularPuzzles, 1);
  // With {true} the supplies must also be complete, so a mix that came out short would fail here.
  // Warnings are let through.
  for (const auto& p : checkPuzzleFiles(mixed.files, {true}))
    EXPECT_TRUE(p.warning) << describe(p, true);

  auto speed = keys(mixed.files.speedKeys, formats::readSpeedKeyRecord);
  auto ownSpeed = keys(own.speedKeys, formats::readSpeedKeyRecord);
  ASSERT_EQ(speed.size(), 312u);
  EXPECT_EQ(speed[0].shown, "KITE");
  EXPECT_EQ(speed[1].shown, "UMBRELLA");
  // The game's own KITE and UMBRELLA give way; the others follow in their order, pictures
  // and all.
  std::vector<std::string> rest;
  // Builds the expected tail from the game's own list, leaving out both answers the pack brings
  // and keeping the order of the others.
  for (const auto& k : ownSpeed)
    if (k.shown != "UMBRELLA" && k.shown != "KITE") rest.push_back(k.shown);
  // 312 places less the pack's two leave 310. If more of the game's puzzles remain, those at the
  // end of its list are the ones dropped.
  rest.resize(310);
  for (std::size_t i = 0; i < rest.size(); ++i) ASSERT_EQ(speed[i + 2].shown, rest[i]);
  // speed[2] is the first of the game's own puzzles after the pack's two. The bytes are compared,
  // not the picture numbers, because the pack's pictures can shift the numbering.
  EXPECT_EQ(picture(mixed.files.pictures, speed[2].picture),
            picture(own.pictures, ownSpeed[0].picture));

  auto regular = keys(mixed.files.roundKeys, formats::readRoundKeyRecord);
  auto ownRegular = keys(own.roundKeys, formats::readRoundKeyRecord);
  ASSERT_EQ(regular.size(), 260u);
  EXPECT_EQ(regular[0].strings[0], "FRONT DOOR");
  // The pack's puzzle is of category 14, so it has to replace a game puzzle of category 14. If it
  // pushed out one of another category, the total would still be 260 but the two maps would
  // differ.
  std::map<int, int> before, after;
  for (const auto& k : ownRegular) ++before[k.category];
  for (const auto& k : regular) ++after[k.category];
  EXPECT_EQ(before, after);
  // The pack's single regular puzzle stands at 0, so the game's first one is expected at 1, still
  // leading to its own last picture.
  EXPECT_EQ(picture(mixed.files.pictures, regular[1].pictures.back()),
            picture(own.pictures, ownRegular[0].pictures.back()));
}

TEST(PackSupply, TheExamplePackMixesWithTheGamesPuzzles) {
  const fs::path pack = fs::path(SCRIBBLOT_SOURCE_DIR) / "examples" / "first-pack";
  PackSupply mixed = mixPack(readPuzzleSources(pack), packDrawingDirs(pack), builtIn());
  EXPECT_TRUE(mixed.errors.empty()) << mixed.errors.front();
  // The sum is checked, so the example may divide its three puzzles between speed and regular as
  // it likes.
  EXPECT_EQ(mixed.speedPuzzles + mixed.regularPuzzles, 3);
}

// Runs packs::preparePack, the whole way from a folder to a playable pack, on packs with one
// broken limit each. The long inputs are built first, since they are too big to write out in the
// table.
TEST(PackSupply, EachBrokenPackIsRefusedNamingTheFileTheLineAndTheLimit) {
  struct Case {
    const char* what;
    // Path inside the pack to the file's text. The folders in the names matter: strokes/ holds the
    // drawings that own/NAME refers to, regular/ the regular puzzles.
    std::map<std::string, std::string> files;
    // Looked for directly after the pack's name, so it must start where the message starts but may
    // stop early. "draws for" stops before the number of ticks, for example.
    const char* message;
  };
  std::string longLines;
  // Thirty level lines from x 42 to 270, 4 pixels apart, at y 10 to 126. Odd ones run backwards,
  // so the pen snakes down the area and the drawing is long without leaving it.
  for (int k = 0; k < 30; ++k) {
    const std::string y = std::to_string(10 + 4 * k);
    longLines += k % 2 ? " 270," + y + " 42," + y : " 42," + y + " 270," + y;
  }
  // A short valid drawing for the cases whose fault lies elsewhere, so that no drawing error gets
  // in first.
  const std::string line = padSvg("100,50 150,80");
  // Lines of slope 1/2 back and forth: a run command for every step or two, some 75,000 bytes
  // of commands, more than a packed picture can hold.
  std::string zigzag;
  for (int k = 0; k < 125; ++k) zigzag += " 10,10 310,160";
  std::string manyAccepts = "SUN | own/line pad\n";
  for (int k = 0; k < 17; ++k) manyAccepts += "  accept SUN " + std::to_string(k) + "\n";
  std::string manyPoints = "M1 1";
  // Steps of .01 left and right add points but hardly any size. One drawing has about 11,000
  // points, under the limit of 20000; the puzzle draws it twice, plain and flipped, and only the
  // sum of some 22,000 goes over.
  for (int k = 0; k < 11000; ++k) manyPoints += k % 2 ? "l.01 0" : "l-.01 0";
  std::string circles = "<svg>", dots = "<svg><path d=\"";
  for (int k = 0; k < 250; ++k) circles += "<circle r=\"9\"/>";
  // Strokes of no length on a grid of 100 by 100. This case must be stopped by the drawing time,
  // not by the count of points, so shrinking cannot help it.
  for (int k = 0; k < 10000; ++k)
    dots += "M" + std::to_string(k % 100) + " " + std::to_string(k / 100) + "h0";
  // Nine files of nearly a MiB each, as texts and as drawings.
  const std::string comments(1000000 - 1, '#'), blank(1000000, ' ');
  std::map<std::string, std::string> largeTexts, largeDrawings = {{"speed.txt", ""}};
  for (int k = 0; k < 9; ++k) {
    largeTexts["regular/0" + std::to_string(k + 1) + "-more.txt"] = comments + "\n";
    largeDrawings["speed.txt"] +=
        "SUN " + std::string(k + 1, 'I') + " | own/d" + std::to_string(k) + "\n";
    largeDrawings["strokes/d" + std::to_string(k) + ".svg"] = "<svg>" + blank + "</svg>";
  }
  // 51 drawings of nearly 20,000 points each.
  std::map<std::string, std::string> manyDrawings = {{"speed.txt", ""}};
  std::string jitter = "M1 1";
  for (int k = 0; k < 19990; ++k) jitter += k % 2 ? "l.01 0" : "l-.01 0";
  for (int k = 0; k < 51; ++k) {
    manyDrawings["speed.txt"] +=
        "MOON " + std::to_string(k) + " | own/d" + std::to_string(k) + "\n";
    manyDrawings["strokes/d" + std::to_string(k) + ".svg"] =
        "<svg><path d=\"" + jitter + "\"/></svg>";
  }
  // The drawing with a NUL is made with its length, 30, because a string built from the bare
  // literal would end at the NUL and never test it.
  const Case cases[] = {
      {"drawings past the pack's points", manyDrawings,
       "speed.txt:51: drawing own/d50: the drawings make more than 1000000 points together; "
       "nothing more is built"},
      {"texts past the pack's bytes", largeTexts,
       "regular/09-more.txt: the files read come to more than 8 MiB; nothing more is read or "
       "built"},
      {"drawings past the pack's bytes", largeDrawings,
       "speed.txt:9: drawing own/d8: the files read come to more than 8 MiB; nothing more is read "
       "or built"},
      {"250 circles in one drawing",
       {{"speed.txt", "RINGS | own/rings\n"}, {"strokes/rings.svg", circles + "</svg>"}},
       "speed.txt:1: drawing own/rings: the drawing makes more than 20000 points"},
      {"10,000 dots in one drawing",
       {{"speed.txt", "DOTS | own/dots\n"}, {"strokes/dots.svg", dots + "\"/></svg>"}},
       "speed.txt:1: too long to draw in time even at 15% of its size"},
      {"a line past the limit",
       {{"speed.txt", "SUN | own/line pad  #" + std::string(1000, '-') + "\nMOON | x\n"}},
       "speed.txt:1: a line longer than 1000 characters; the rest of the file is not read"},
      {"more accept lines than the limit",
       {{"speed.txt", manyAccepts}, {"strokes/line.svg", line}},
       "speed.txt:18: more than 16 accept lines for the puzzle of speed.txt:1"},
      {"more points than a puzzle may have",
       {{"regular/14-house.txt",
         "puzzle DOOR\npartial A\npartial B\ndraw own/dense\ndraw own/dense flip\n"},
        {"strokes/dense.svg", "<svg><path d=\"" + manyPoints + "\"/></svg>"}},
       "regular/14-house.txt:1: its drawings make more than 20000 points together"},
      {"a NUL in a path",
       {{"speed.txt", "KITE | own/nul\n"},
        {"strokes/nul.svg", std::string("<svg><path d=\"M0 0\0 1\"/></svg>", 30)}},
       "speed.txt:1: drawing own/nul: unknown path command of code 0"},
      {"a speed picture as drawn past the packer",
       {{"speed.txt", "ZIGZAG | own/zig pad\n"}, {"strokes/zig.svg", padSvg(zigzag)}},
       "speed.txt:1: its picture takes more than 600 bytes"},
      {"regular pictures as drawn past the packer",
       {{"regular/14-house.txt", "puzzle DOOR\npartial A\npartial B\ndraw own/zig pad\n"},
        {"strokes/zig.svg", padSvg(zigzag)}},
       "regular/14-house.txt:1: its pictures take more than 4800 bytes"},
      {"no puzzles", {{"README", "nothing"}}, "the pack has no puzzles"},
      {"a missing drawing",
       {{"speed.txt", "KITE | own/kite pad\n"}},
       "speed.txt:1: drawing own/kite: strokes/kite.svg is missing"},
      {"too long to draw",
       {{"speed.txt", "\nZIGZAG | own/zig pad\n"}, {"strokes/zig.svg", padSvg(longLines)}},
       "speed.txt:2: speed puzzle 0: draws for"},
      {"off the white area",
       {{"speed.txt", "KITE | own/low pad\n"}, {"strokes/low.svg", padSvg("100,140 150,150")}},
       "speed.txt:1: speed puzzle 0: from its regular start a picture reaches (100, 140)"},
      {"a drawing reaching far off the screen",
       {{"speed.txt", "KITE | own/far pad\n"}, {"strokes/far.svg", padSvg("100,50 50000,50")}},
       "speed.txt:1: drawing own/far: on the pad's pixels it reaches far off the screen"},
      {"a circle without a size",
       {{"speed.txt", "KITE | own/round\n"},
        {"strokes/round.svg", "<svg><circle cx=\"12\" cy=\"12\" r=\"nan\"/></svg>"}},
       "speed.txt:1: drawing own/round: a number that is not finite"},
      {"a key the answer does not solve",
       {{"speed.txt", "SUN | MOON | own/line pad\n"}, {"strokes/line.svg", line}},
       "speed.txt:1: speed puzzle 0: typing the shown answer does not match its key"},
      {"one partial answer",
       {{"regular/14-house.txt", "puzzle DOOR\npartial DOOR\ndraw own/line pad\n"},
        {"strokes/line.svg", line}},
       "regular/14-house.txt:1: needs 2 to 10 partial answers"},
      {"a naming the key refuses",
       {{"speed.txt", "SUN | own/line pad\n  accept STAR\n"}, {"strokes/line.svg", line}},
       "speed.txt:2: the key of speed.txt:1 does not take this naming"},
      {"a category out of range",
       {{"regular/17-more.txt", "puzzle DOOR\npartial A\npartial B\ndraw own/line pad\n"}},
       "regular/17-more.txt: the name must begin with a category 01 to 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so no file of one case can repair or break the next.
    PackDir pack;
    for (const auto& [name, text] : c.files) pack.write(name, text);
    std::ostringstream errors;
    // The pack's folder is also given as the place to build into, which is why the last check of
    // the loop looks for "packs" inside it: a refused pack must leave nothing built.
    EXPECT_FALSE(packs::preparePack(pack.path(), dataDir, pack.path(), errors));
    const std::string who = "pack " + pack.path().string() + ": ";
    EXPECT_NE(errors.str().find(who + c.message), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find(who + "not played"), std::string::npos);
    EXPECT_FALSE(fs::exists(pack.path() / "packs"));
  }
  std::ostringstream errors;
  // A folder that does not exist is refused too, and the message repeats the name just as it was
  // given.
  EXPECT_FALSE(packs::preparePack("no-such-pack", dataDir, ".", errors));
  EXPECT_NE(errors.str().find("pack no-such-pack: there is no such folder"), std::string::npos);
}

// The messages of a pack of one speed line `times` times over, without the pack's name.
std::string messagesOfRepeatedLine(int times) {
  PackDir pack;
  std::string lines;
  // Identical lines clash with each other in answer, key and naming, the worst case for the number
  // of messages.
  for (int k = 0; k < times; ++k) lines += "KITE | own/kite pad\n";
  pack.write("speed.txt", lines);
  pack.write("strokes/kite.svg", padSvg("150,30 180,70 150,110 120,70 150,30"));
  std::ostringstream errors;
  // The refusal is checked here, so this helper suits only counts that make a broken pack, not a
  // single line.
  EXPECT_FALSE(packs::preparePack(pack.path(), dataDir, pack.path(), errors));
  std::string text = errors.str();
  const std::string who = "pack " + pack.path().string() + ": ";
  // Each pass cuts out one mention of the pack and searches again from the start, until none is
  // left. The folder differs from pack to pack, so the texts could not be compared otherwise.
  for (std::size_t at; (at = text.find(who)) != std::string::npos;) text.erase(at, who.size());
  return text;
}

// Clashing namings are told up to a limit, not for every pair of puzzles (one speed line 300
// times over once gave 90,000 messages).
TEST(PackSupply, ClashingNamingsAreToldBriefly) {
  // 300 is below the supply of 312, so the pack gets past the check on the number of puzzles and
  // reaches the comparison of namings.
  const std::string text = messagesOfRepeatedLine(300);
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 60) << text.substr(0, 2000);
  EXPECT_NE(text.find("and more namings that clash; only the first are named"), std::string::npos);
}

// More puzzles than the supply holds is told once, and nothing is built: the same line many
// times over once cost minutes and a message for every pair of lines.
TEST(PackSupply, APackOverTheSupplyIsRefusedAtOnce) {
  // 313 is one more than the supply holds. The whole text is compared, so one extra message about
  // clashing lines would fail the test.
  EXPECT_EQ(messagesOfRepeatedLine(313),
            "speed.txt:313: the pack has 313 speed puzzles, more than 312\n"
            "not played; the game starts with its own puzzles\n");
}

}  // namespace
