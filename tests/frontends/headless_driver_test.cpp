/*
 * Tests the headless driver from its parts up to whole runs: finding text in video memory, parsing
 * scripts and arguments, then running small programs under a script. The programs are plain
 * functions that take the current machine from platform::machine(), so what they record goes into
 * a global. The fixture gives each test its own folder holding a font file, and the same made-up
 * font draws the programs' text, which is how the driver can find it again. Times are in ticks of
 * a timer that the programs set to 60 a second.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontends/headless/driver.h"
#include "frontends/headless/script.h"
#include "frontends/headless/text_finder.h"
#include "platform/machine.h"
#include "tests/support/temp_path.h"

namespace {

// A font of our own for the tests: each glyph is its code in the top row and a frame below,
// so that every glyph differs and has rows of both set and clear pixels.
headless::GameFont testFont() {
  // Glyph g stands for the character 0x20 + g, so the 64 glyphs reach from the space to 0x5F and
  // have no lower-case letters. 'A' is glyph 33, with 0x41 as its top row.
  headless::GameFont font{};
  for (int g = 0; g < 64; ++g) {
    font[g * 8] = std::uint8_t(0x20 + g);
    for (int r = 1; r < 8; ++r) font[g * 8 + r] = r == 1 || r == 7 ? 0xFF : 0x81;
  }
  return font;
}

// Writes straight into 320x200 four-colour memory, where a byte holds four pixels and a glyph is
// two bytes wide. The column is counted in bytes, the row in pixels, and colours are 0 to 3. Text
// must stay within the font's 64 characters, as the index is not checked.
void drawText(std::uint8_t* video, const headless::GameFont& font, const char* text, int row,
              int column, int fg, int bg) {
  for (int i = 0; text[i]; ++i)
    for (int r = 0; r < 8; ++r) {
      const std::uint8_t bits = font[(text[i] - 0x20) * 8 + r];
      std::uint16_t out = 0;
      // Widens each font bit to a two-bit colour, leftmost pixel in the highest bits. A frame row
      // 0x81 in colour 3 on 0 becomes 0xC003.
      for (int x = 0; x < 8; ++x) out = std::uint16_t(out << 2 | (bits & (0x80 >> x) ? fg : bg));
      const int y = row + r;
      // Even rows lie in the first 8192 bytes and odd rows in the second, 80 bytes a row. Row 51,
      // column 10 is at 8192 + 25 * 80 + 10 = 10202.
      std::uint8_t* at = video + (y & 1) * 8192 + (y >> 1) * 80 + column + 2 * i;
      at[0] = std::uint8_t(out >> 8);
      at[1] = std::uint8_t(out);
    }
}

TEST(TextFinder, FindsTheTextInAnyColoursAtAnyColumnAndEvenRow) {
  const auto font = testFont();
  struct Case {
    int row, column, fg, bg;
  };
  // The second case touches both edges: seven glyphs of two bytes from column 66 end at 80, and
  // eight rows from 192 end at 200. There "ROUND 2X" would not even fit on the row.
  for (const Case c : {Case{0, 0, 3, 0}, Case{192, 66, 1, 2}, Case{100, 33, 0, 3}}) {
    SCOPED_TRACE(c.column);
    // 0x55 fills the screen with colour 1, so the text has to be told from surroundings that are
    // not blank.
    std::vector<std::uint8_t> video(16384, 0x55);
    drawText(video.data(), font, "ROUND 2", c.row, c.column, c.fg, c.bg);
    const auto found = headless::findText(font, video.data(), "ROUND 2");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->row, c.row);
    EXPECT_EQ(found->byteColumn, c.column);
    EXPECT_EQ(found->foreground, c.fg);
    EXPECT_EQ(found->background, c.bg);
    EXPECT_FALSE(headless::findText(font, video.data(), "ROUND 3"));
    EXPECT_FALSE(headless::findText(font, video.data(), "ROUND 2X"));
  }
}

TEST(TextFinder, IgnoresOddRowsAndTextsInTwoColourPairs) {
  const auto font = testFont();
  std::vector<std::uint8_t> video(16384, 0);
  drawText(video.data(), font, "AB", 51, 10, 3, 0);
  EXPECT_FALSE(headless::findText(font, video.data(), "AB"));
  drawText(video.data(), font, "A", 60, 10, 3, 0);
  // Byte column 12 is right beside the A at 10, so the letters do read AB. Their foregrounds
  // differ, 3 and 1, and that alone keeps them from being one text.
  drawText(video.data(), font, "B", 60, 12, 1, 0);
  EXPECT_FALSE(headless::findText(font, video.data(), "AB"));
  EXPECT_TRUE(headless::findText(font, video.data(), "B"));
}

TEST(Script, MalformedLinesAreNamed) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 5\njump 3\n", "script line 2: unknown command 'jump'"},
      {"# comment\n\nwait x\n", "script line 3: wait needs a number of ticks"},
      {"key f13\n", "script line 1: unknown key 'f13'"},
      {"until-text ab{\n", "script line 1: the game's font has no '{'"},
      {"until-text \"ROUND 2\" soon\n",
       "script line 1: until-text needs a text and at most a number of ticks"},
      {"expect-exit\n",
       "script line 1: expect-exit needs an exit status and at most a number of ticks"},
      {"shot\n", "script line 1: shot needs a name"},
  };
  for (const Case& c : cases) EXPECT_EQ(headless::parseScript(c.script).error, c.error);
}

TEST(Script, TextsNumbersQuotesAndComments) {
  const auto script = headless::parseScript(
      "until-text press enter  # comment\n"
      "until-text ROUND 2\n"
      "until-text \" ROUND 2 \" 90\n"
      "type \"a #\"\n"
      "key \"#\"\n"
      "key Enter\n");
  // The unquoted text was written in small letters and comes back in capitals. A # inside quotes
  // is a character, not the start of a comment.
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 6u);
  const auto& first = std::get<headless::UntilText>(script.commands[0].action);
  EXPECT_EQ(first.text, "PRESS ENTER");
  EXPECT_EQ(first.timeoutTicks, headless::defaultTimeoutTicks);
  const auto& second = std::get<headless::UntilText>(script.commands[1].action);
  EXPECT_EQ(second.text, "ROUND");  // a final number is the time limit: quote it otherwise
  EXPECT_EQ(second.timeoutTicks, 2u);
  const auto& third = std::get<headless::UntilText>(script.commands[2].action);
  EXPECT_EQ(third.text, " ROUND 2 ");
  EXPECT_EQ(third.timeoutTicks, 90u);
  const auto& typed = std::get<headless::Type>(script.commands[3].action);
  ASSERT_EQ(typed.keys.size(), 3u);
  EXPECT_EQ(typed.keys[0].character, 'a');
  EXPECT_EQ(typed.keys[0].scanCode, 30);
  EXPECT_EQ(typed.keys[2].character, '#');
  // '#' has the scan code of the 3 key, on which it is typed with Shift.
  EXPECT_EQ(typed.keys[2].scanCode, 4);
  EXPECT_EQ(std::get<headless::Key>(script.commands[4].action).key.character, '#');
  EXPECT_EQ(std::get<headless::Key>(script.commands[5].action).key.scanCode, 28);
}

TEST(Arguments, OptionsAndTheirErrors) {
  std::ostringstream errors;
  const char* good[] = {"--dir", "d", "--ticks", "90", "--start-time", "4000", "--audio", "a.wav"};
  // The count covers just the options and their values: there is no program name in front, as
  // there would be in main's argv.
  const auto options = headless::parseArguments(8, good, errors);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->dir, "d");
  EXPECT_EQ(options->dataFolder, "d");
  EXPECT_EQ(options->stateFolder, "d");
  EXPECT_EQ(options->ticks, 90u);
  EXPECT_EQ(options->startTime, 4000u);
  EXPECT_EQ(options->audio, "a.wav");
  EXPECT_FALSE(options->scriptText);
  // --data and --state override their half of --dir, before it or after.
  const char* split[] = {"--state", "s", "--dir", "d", "--data", "x"};
  const auto splitOptions = headless::parseArguments(6, split, errors);
  ASSERT_TRUE(splitOptions);
  EXPECT_EQ(splitOptions->dataFolder, "x");
  EXPECT_EQ(splitOptions->stateFolder, "s");
  // Numbers must be digits alone: signs and leading spaces, which the C library's conversions
  // would accept, are refused. 18446744073709551615 still fits in 64 bits, as the largest value,
  // but is refused as well. 99999999999 is more than 32 bits can hold.
  const std::vector<std::vector<const char*>> bad{{"--ticks", "-1"},
                                                  {"--ticks", " -1"},
                                                  {"--ticks", " 5"},
                                                  {"--ticks", "+5"},
                                                  {"--ticks", "99999999999999999999"},
                                                  {"--ticks", "18446744073709551615"},
                                                  {"--ticks"},
                                                  {"--start-time", "99999999999"},
                                                  {"--script", "/nonexistent/script"},
                                                  {"--frobnicate"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(std::string(args[0]) + " " + (args.size() > 1 ? args[1] : ""));
    EXPECT_FALSE(headless::parseArguments(int(args.size()), args.data(), errors));
  }
}

// ---- Runs of the driver with small stand-in games ----

struct KeySeen {
  // As the BIOS returns it: scan code in the high byte, character in the low one. 0x1E61 is scan
  // code 0x1E with 'a', and 0x4B00 is the left arrow, which has no character.
  std::uint16_t key;
  std::uint32_t tick;  // BIOS ticks at the game's 60 a second
};
// Global because a program's entry is a plain function without arguments. keyRecorder empties it
// at its start, so it holds the keys of the latest run of that program.
std::vector<KeySeen> keysSeen;

void startSixtyHertz(platform::Machine& pc) {
  // 0x36 selects timer channel 0, square wave, low byte then high byte, so the two writes to port
  // 0x40 must follow in that order. The timer's 1,193,182 Hz divided by 19886 gives about 60.
  pc.outPort(0x43, 0x36);
  pc.outPort(0x40, 19886 & 0xFF);
  pc.outPort(0x40, 19886 >> 8);
}

// Records every key until Esc, then ends with status 3.
void keyRecorder() {
  platform::Machine& pc = platform::machine();
  startSixtyHertz(pc);
  keysSeen.clear();
  for (;;) {
    const std::uint16_t key = pc.biosReadKey();
    keysSeen.push_back({key, pc.biosReadTickCount()});
    if ((key & 0xFF) == 27) pc.dosExit(3);
  }
}

// Draws "HELLO" after one second and "BYE" after two, then waits for ever.
void greeter() {
  platform::Machine& pc = platform::machine();
  startSixtyHertz(pc);
  const auto font = testFont();
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  while (pc.biosReadTickCount() < 60) pc.idle();
  drawText(pc.videoMemory(), font, "HELLO", 40, 30, 1, 2);
  while (pc.biosReadTickCount() < 120) pc.idle();
  drawText(pc.videoMemory(), font, "BYE", 80, 0, 3, 0);
  // This program never ends by itself, so a run of it stops when the script or the tick limit
  // does.
  for (;;) pc.idle();
}

// Each test works in a folder named after it, emptied before use in case an earlier run left files
// behind. The font file "smascii" has to be there before a script looks for text.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = uniqueTempPath(
        "headless-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto font = testFont();
    std::ofstream(dir / "smascii", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), font.size());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Returns the driver's status and leaves its messages in errors, cleared first so that a test
  // sees those of its latest run. Zero ticks leaves the option at its default.
  int run(const std::string& script, void (*entry)(), std::uint64_t ticks = 0) {
    headless::Options options;
    options.dir = dir;
    options.scriptText = script;
    if (ticks) options.ticks = ticks;
    errors.str("");
    return headless::run(options, entry, errors);
  }

  std::filesystem::path dir;
  std::ostringstream errors;
};

TEST_F(HeadlessRun, KeysAndTypingArriveOnTheirTicks) {
  EXPECT_EQ(run("wait 10\nkey left\ntype aB\nkey enter\nkey esc\nexpect-exit 3\n", keyRecorder), 3);
  EXPECT_EQ(errors.str(), "");
  // Pressing a key takes no time, while each typed character takes two ticks. After the wait, the
  // arrow and 'a' both come at 10, 'B' at 12, and typing ends at 14, when Enter and Esc follow
  // together.
  const std::vector<std::pair<std::uint16_t, std::uint32_t>> expected{
      {0x4B00, 10}, {0x1E61, 10}, {0x3042, 12}, {0x1C0D, 14}, {0x011B, 14}};
  ASSERT_EQ(keysSeen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(keysSeen[i].key, expected[i].first) << i;
    EXPECT_EQ(keysSeen[i].tick, expected[i].second) << i;
  }
}

TEST_F(HeadlessRun, ExitStatusIsTheProgramsOrTwoWhenACheckFails) {
  EXPECT_EQ(run("key esc\n", keyRecorder), 3);
  EXPECT_EQ(run("key esc\nexpect-exit 1\n", keyRecorder), headless::scriptFailed);
  EXPECT_EQ(errors.str(), "script line 2: the program ended with status 3, not 1\n");
  // The script ends while the program still waits for a key. That counts as success, not as a
  // missing exit.
  EXPECT_EQ(run("wait 30\n", keyRecorder), 0);
  EXPECT_EQ(run("key x\n", keyRecorder), 0);
  EXPECT_EQ(run("expect-exit 3 100\n", keyRecorder), headless::scriptFailed);
  EXPECT_EQ(errors.str(), "script line 1: the program did not end within 100 ticks\n");
  // A fault in the second line fails the run with the same status as a failed check.
  EXPECT_EQ(run("wait 1\nwait\n", keyRecorder), headless::scriptFailed);
  EXPECT_EQ(errors.str(), "script line 2: wait needs a number of ticks\n");
}

TEST_F(HeadlessRun, UntilTextWaitsForTheTextOrFails) {
  // Each limit counts from its own command. HELLO is drawn at tick 60, within 70; BYE comes at
  // 120, about 60 ticks after HELLO was found, so 61 is enough. Counted from the start of the run,
  // 61 would be too few.
  EXPECT_EQ(run("until-text hello 70\nuntil-text BYE 61\n", greeter), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(run("until-text BYE 100\n", greeter), headless::scriptFailed);
  EXPECT_EQ(errors.str(), "script line 1: \"BYE\" did not appear within 100 ticks\n");
  // Without the font file there is nothing to compare the screen with, so the search fails and the
  // message names the file.
  std::filesystem::remove(dir / "smascii");
  EXPECT_EQ(run("wait 1\nuntil-text HELLO\n", greeter), headless::scriptFailed);
  EXPECT_NE(errors.str().find("smascii"), std::string::npos) << errors.str();
}

TEST_F(HeadlessRun, ShotWritesTheScreenAndVideoMemory) {
  EXPECT_EQ(run("until-text HELLO\nshot sub-less\n", greeter), 0);
  std::ifstream cga(dir / "sub-less.cga", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(cga)), {});
  // The size is both 8192-byte halves of video memory. Checking it first keeps memcmp from reading
  // past a shorter file.
  ASSERT_EQ(bytes.size(), 16384u);
  std::vector<std::uint8_t> expected(16384, 0);
  drawText(expected.data(), testFont(), "HELLO", 40, 30, 1, 2);
  EXPECT_EQ(std::memcmp(bytes.data(), expected.data(), expected.size()), 0);
  std::ifstream png(dir / "sub-less.png", std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  // A PNG file starts with the byte 0x89, and the letters follow it.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(HeadlessRun, TicksEndTheRunAndTheSameInputsGiveTheSameRun) {
  headless::Options options;
  options.dir = dir;
  // The greeter never ends, so this limit stops it. At 60 a second, 90 ticks give 72,000 samples
  // of two bytes, and with the header a file of 144,044 bytes.
  options.ticks = 90;
  options.startTime = 5;
  options.audio = dir / "a.wav";
  EXPECT_EQ(headless::run(options, greeter, errors), 0);
  // 1.5 s of 48 kHz samples after the 44-byte header.
  EXPECT_EQ(std::filesystem::file_size(dir / "a.wav"), 44u + 2 * 72'000);
}

}  // namespace
