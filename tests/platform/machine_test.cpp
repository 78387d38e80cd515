/*
 * Drives the emulated PC through its ports, BIOS and DOS services, and checks the results in
 * VirtualHost's logs, video memory or a folder on disk. Time belongs to the host: it moves when
 * the program idles or waits, and timer interrupts that have fallen due are delivered when the
 * program next calls a service. Handlers are plain functions without arguments, so they reach
 * their counter or machine through globals that a test must set before an interrupt can run them.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosting/folder_storage.h"
#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"
#include "tests/support/temp_path.h"

namespace {

using platform::Machine;
using platform::VirtualHost;

// The machines of tests that use no files.
platform::MemoryStorage files;

// Machine time counts periods of the timer chip's clock, so a divisor is also the time between two
// interrupts.
constexpr platform::MachineTime oneSecond = platform::pitClockHz;

// Idles as a waiting game does until every interrupt up to time t has been delivered.
void idleUntil(Machine& pc, VirtualHost& host, platform::MachineTime t) {
  while (pc.nextInterruptTime() <= t) pc.idle();
  // Idling may not overshoot: the host's clock must still be at or before t when the next
  // interrupt lies beyond it.
  EXPECT_LE(host.now(), t);
}

// Control byte 0x36 sets channel 0 to take its divisor as low byte, then high byte, so the order
// of the writes matters. For 19,886, which is 0x4DAE, they send 0xAE and then 0x4D.
void setTimerRate(Machine& pc, std::uint16_t divisor) {
  pc.outPort(0x43, 0x36);
  pc.outPort(0x40, divisor & 0xFF);
  pc.outPort(0x40, divisor >> 8);
}

// Shared by the tests that install countingHandler; each sets it to 0 first.
int handlerCalls = 0;
void countingHandler() {
  ++handlerCalls;
}

TEST(MachineTimer, BiosCountAndTickHandlerFollowTheTimerRate) {
  struct Case {
    std::uint16_t divisor;
    std::uint32_t interruptsInTenSeconds;
  };
  // 0 stands for 65,536: the BIOS's 18.2 a second. 19,886 is the game's 60 a second.
  for (const Case c : {Case{0, 182}, Case{19886, 600}}) {
    SCOPED_TRACE(c.divisor);
    VirtualHost host;
    Machine pc(host, files, 1000);
    setTimerRate(pc, c.divisor);
    EXPECT_EQ(pc.dosGetVector1C(), nullptr);
    handlerCalls = 0;
    pc.dosSetVector1C(countingHandler);
    EXPECT_EQ(pc.dosGetVector1C(), &countingHandler);
    // Ten seconds are about 11,931,820 clock periods: 182 whole intervals of 65,536, or 600 of
    // 19,886. The BIOS count grows by one an interrupt at either rate.
    idleUntil(pc, host, 10 * oneSecond);
    EXPECT_EQ(std::uint32_t(handlerCalls), c.interruptsInTenSeconds);
    EXPECT_EQ(pc.biosReadTickCount(), 1000 + c.interruptsInTenSeconds);
  }
}

TEST(MachineTimer, NoHandlerRunsOnceTheVectorIsPutBack) {
  VirtualHost host;
  Machine pc(host, files);
  handlerCalls = 0;
  pc.dosSetVector1C(countingHandler);
  idleUntil(pc, host, oneSecond);
  const int calls = handlerCalls;
  // A null vector means no handler. Two seconds at 18.2 a second still bring the count to 36.
  pc.dosSetVector1C(nullptr);
  idleUntil(pc, host, 2 * oneSecond);
  EXPECT_EQ(handlerCalls, calls);
  EXPECT_EQ(pc.biosReadTickCount(), 36u);  // the count goes on without the handler
}

TEST(MachineTimer, TheCountIsTwoWordsThatAHandlerMayCorrect) {
  VirtualHost host;
  // The low word is full, so the next tick must carry: 0x1FFFF becomes 0x20000, read as words 0
  // and 2.
  Machine pc(host, files, 0x1FFFF);
  EXPECT_EQ(pc.readBiosWord(0x6C), 0xFFFF);
  EXPECT_EQ(pc.readBiosWord(0x6E), 1);
  // Exactly one interval at the default rate, and idleUntil includes an interrupt due at the time
  // itself.
  idleUntil(pc, host, 65'536);
  EXPECT_EQ(pc.readBiosWord(0x6C), 0);
  EXPECT_EQ(pc.readBiosWord(0x6E), 2);
  pc.writeBiosWord(0x6C, 0xFFFF);
  pc.writeBiosWord(0x6E, 1);
  EXPECT_EQ(pc.biosReadTickCount(), 0x1FFFFu);
}

Machine* handlerMachine = nullptr;
void toneHandler() {
  // A handler that sounds 523 Hz on its first tick and stops on its second.
  static int calls = 0;
  if (++calls == 1) {
    // 0xB6 sets channel 2, the speaker's, to take low byte then high byte. 1,193,182 / 2280 is
    // about 523 Hz.
    handlerMachine->outPort(0x43, 0xB6);
    handlerMachine->outPort(0x42, 2280 & 0xFF);
    handlerMachine->outPort(0x42, 2280 >> 8);
    // The port is read first so that its other bits keep their values; bits 0 and 1 must both be
    // set for sound.
    handlerMachine->outPort(0x61, handlerMachine->inPort(0x61) | 3);
  } else if (calls == 2) {
    handlerMachine->outPort(0x61, handlerMachine->inPort(0x61) & ~3);
  }
}

TEST(MachineSpeaker, ChangesAreStampedWhenTheirInterruptFellDue) {
  VirtualHost host;
  Machine pc(host, files);
  handlerMachine = &pc;
  setTimerRate(pc, 19886);
  pc.dosSetVector1C(toneHandler);
  // The game is late: it next calls a service well after two interrupts fell due. Each call
  // delivers one, so that a busy loop sees every count go by.
  host.waitUntil(oneSecond / 10);
  pc.inPort(0x61);
  ASSERT_EQ(host.speakerLog.size(), 1u);
  pc.inPort(0x61);
  ASSERT_EQ(host.speakerLog.size(), 2u);
  EXPECT_TRUE(host.speakerLog[0].sounding);
  EXPECT_EQ(host.speakerLog[0].divisor, 2280u);
  // The stamp is the time the interrupt was due, not the later time of the call that delivered it,
  // so a late game does not distort the length of a tone.
  EXPECT_EQ(host.speakerLog[0].time, 19886u);
  EXPECT_FALSE(host.speakerLog[1].sounding);
  EXPECT_EQ(host.speakerLog[1].time, 2 * 19886u);
}

TEST(MachineSpeaker, SoundsOnlyWithBothGateBitsAndReportsDivisorChanges) {
  VirtualHost host;
  Machine pc(host, files);
  pc.outPort(0x43, 0xB6);
  pc.outPort(0x42, 0x00);
  pc.outPort(0x42, 0x10);
  // Neither bit sounds the speaker alone, so nothing is logged until 3 is written.
  pc.outPort(0x61, 1);
  pc.outPort(0x61, 2);
  EXPECT_TRUE(host.speakerLog.empty());
  pc.outPort(0x61, 3);
  // While the tone sounds, a new divisor is logged as a change of its own: low byte 0x00 and high
  // byte 0x08 make 0x0800.
  pc.outPort(0x42, 0x00);
  pc.outPort(0x42, 0x08);
  // 0x4C has bits 0 and 1 clear, which stops the tone, and the port reads back the whole value.
  pc.outPort(0x61, 0x4C);  // other bits of the port do not matter
  ASSERT_EQ(host.speakerLog.size(), 3u);
  EXPECT_EQ(host.speakerLog[0].divisor, 0x1000u);
  EXPECT_EQ(host.speakerLog[1].divisor, 0x0800u);
  EXPECT_FALSE(host.speakerLog[2].sounding);
  EXPECT_EQ(pc.inPort(0x61), 0x4C);
}

TEST(MachineKeyboard, ServicesReturnThePcsKeyCodes) {
  VirtualHost host;
  Machine pc(host, files);
  pc.pressKey('a', 30);
  // A key without a character has character code 0. The DOS read then takes two calls, 0 first and
  // the scan code next, while the BIOS read gives both in one word.
  pc.pressKey(0, 72);  // up arrow
  pc.pressKey(13, 28);
  EXPECT_TRUE(pc.dosInputStatus());
  EXPECT_EQ(pc.dosReadCharNoEcho(), 'a');
  EXPECT_EQ(pc.dosReadCharNoEcho(), 0);
  EXPECT_TRUE(pc.dosInputStatus());  // the scan code is still to come
  EXPECT_EQ(pc.dosReadCharNoEcho(), 72);
  // The buffer starts at offset 0x1E with two bytes a key, so two keys taken put the head at 0x22.
  EXPECT_EQ(pc.readBiosWord(0x1A) & 0xFF, 0x22);  // head moved over two slots
  // Scan code 28 is 0x1C in the high byte, and character 13 is 0x0D in the low byte.
  EXPECT_EQ(pc.biosReadKey(), 0x1C0D);
  EXPECT_FALSE(pc.dosInputStatus());
  // Equal head and tail mean an empty buffer.
  EXPECT_EQ(pc.readBiosWord(0x1A) & 0xFF, pc.readBiosWord(0x1C) & 0xFF);
}

// The ring has sixteen slots, but one must stay free: a sixteenth key would bring the tail round
// to the head, which means empty. The refused key must not disturb the fifteen already held.
TEST(MachineKeyboard, TheBufferHoldsFifteenKeysAndDropsTheSixteenth) {
  VirtualHost host;
  Machine pc(host, files);
  for (int round = 0; round < 2; ++round) {  // the second round wraps around the buffer
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc.pressKey(std::uint8_t('a' + i), 30));
    EXPECT_FALSE(pc.pressKey('z', 44));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(pc.biosReadKey() & 0xFF, 'a' + i);
    EXPECT_FALSE(pc.dosInputStatus());
  }
}

TEST(MachineKeyboard, AWaitingReadLetsTimeAndInterruptsGoOn) {
  VirtualHost host;
  Machine pc(host, files);
  handlerCalls = 0;
  pc.dosSetVector1C(countingHandler);
  // The read below does not return until a key comes, so the key has to be pressed from the host's
  // frame callback.
  host.onFrame = [&] {
    if (host.frame() == 120) {
      pc.pressKey('x', 45);
      host.noteInput();
    }
  };
  EXPECT_EQ(pc.dosReadCharNoEcho(), 'x');
  EXPECT_EQ(host.frame(), 120u);
  // 36 interrupts at the default rate take just under two seconds, where frame 120 falls.
  EXPECT_EQ(handlerCalls, 36);
}

// Gives each test a folder named after it, emptied before and removed after. The file inside sub
// is there to show that a path cannot reach it. Tests build their storage from dir in their own
// bodies, after SetUp has set it.
class MachineFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = uniqueTempPath(std::string("files-") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sub");
    std::ofstream(dir / "data") << "0123456789";
    std::ofstream(dir / "sub" / "inner") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // A missing file also reads as empty text, so tests that care whether a file is there ask the
  // file system instead.
  std::string contents(const char* name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir;
  VirtualHost host;
};

TEST_F(MachineFiles, ReadSeekAndHandleSemantics) {
  platform::FolderStorage storage(dir);
  Machine pc(host, storage);
  const auto h = pc.dosOpenReadOnly("data");
  ASSERT_NE(h, platform::invalidFileHandle);
  char buffer[16] = {};
  EXPECT_EQ(pc.dosRead(h, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_TRUE(pc.dosSeek(h, 8));
  // From offset 8 only two of the ten bytes are left; the next read gives 0, the end of the file,
  // while -1 is kept for errors.
  EXPECT_EQ(pc.dosRead(h, buffer, 16), 2);  // a short file gives what it has
  EXPECT_EQ(pc.dosRead(h, buffer, 16), 0);
  EXPECT_EQ(pc.dosWrite(h, "x", 1), -1);  // opened read-only
  EXPECT_TRUE(pc.dosClose(h));
  EXPECT_EQ(pc.dosRead(h, buffer, 1), -1);  // closed
  EXPECT_FALSE(pc.dosClose(h));
  EXPECT_NE(pc.dosOpenReadOnly("DATA"), platform::invalidFileHandle);  // names ignore case
}

TEST_F(MachineFiles, AFailedOpenGivesAHandleOnWhichEverythingFails) {
  platform::FolderStorage storage(dir);
  Machine pc(host, storage);
  // The last name is a folder that exists, which must fail to open like a missing file.
  for (const char* name : {"missing", "sub/inner", "../data", "..", "", "sub"}) {
    SCOPED_TRACE(name);
    const auto h = pc.dosOpenReadOnly(name);
    char buffer[4];
    EXPECT_EQ(pc.dosRead(h, buffer, 4), -1);
    EXPECT_EQ(pc.dosWrite(h, buffer, 4), -1);
    EXPECT_FALSE(pc.dosSeek(h, 0));
    EXPECT_FALSE(pc.dosClose(h));
  }
  EXPECT_EQ(pc.dosCreate("sub/new"), platform::invalidFileHandle);
  // The handle alone would not show whether a file had been made before the call failed.
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "new"));
}

TEST_F(MachineFiles, CreateTruncatesAndRenameReplaces) {
  platform::FolderStorage storage(dir);
  Machine pc(host, storage);
  auto h = pc.dosCreate("data");
  EXPECT_EQ(pc.dosWrite(h, "ab", 2), 2);
  char buffer[4];
  EXPECT_EQ(pc.dosRead(h, buffer, 1), -1);  // created for writing
  EXPECT_TRUE(pc.dosClose(h));
  // The old ten digits are gone, so create emptied the file rather than writing over its start.
  EXPECT_EQ(contents("data"), "ab");
  h = pc.dosCreate("data.new");
  pc.dosWrite(h, "fresh", 5);
  pc.dosClose(h);
  EXPECT_TRUE(pc.dosRename("data.new", "data"));
  EXPECT_EQ(contents("data"), "fresh");
  EXPECT_FALSE(std::filesystem::exists(dir / "data.new"));
  EXPECT_FALSE(pc.dosRename("data", "../escaped"));
  EXPECT_FALSE(pc.dosRename("nothing", "data"));
}

TEST(MachineConsole, WritesToTheScreenOfTheCurrentMode) {
  VirtualHost host;
  Machine pc(host, files);
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  // Setting the graphics mode loads the colour register with 0x30; port 0x3D9 then replaces it.
  EXPECT_EQ(pc.colorSelect(), 0x30);
  pc.outPort(0x3D9, 0x12);
  EXPECT_EQ(pc.colorSelect(), 0x12);
  pc.biosSetCursorRowColumn(23, 0);
  pc.dosWriteConsole("could not open X");
  // Text row 23 is pixel rows 184 to 191.
  int lit = 0, after = 0;
  // Sixteen characters of two bytes a row take columns 0 to 31, so the rest must stay blank. Even
  // pixel rows lie in the first bank and odd ones 8192 bytes on: row 185 starts at 8192 + 92 * 80
  // = 15552.
  for (int y = 184; y < 192; ++y) {
    const std::uint8_t* row = pc.video() + (y & 1) * 8192 + (y / 2) * 80;
    for (int column = 0; column < 80; ++column) (column < 32 ? lit : after) += row[column] != 0;
  }
  EXPECT_GT(lit, 40);
  EXPECT_EQ(after, 0);

  pc.biosSetVideoMode(platform::VideoMode::text80x25);
  EXPECT_TRUE(std::all_of(pc.video(), pc.video() + platform::videoMemoryBytes,
                          [](std::uint8_t b) { return b == 0; }));
  // Text appears in textScreen(), from the top left because the mode change also put the cursor
  // back there.
  pc.dosWriteConsole("load error");
  EXPECT_EQ(std::string(pc.textScreen().data(), 10), "load error");
}

TEST(MachineConsole, StaysOnTheScreenAndScrollsAtTheBottom) {
  VirtualHost host;
  Machine pc(host, files);
  pc.biosSetVideoMode(platform::VideoMode::text80x25);
  pc.biosSetCursorRowColumn(200, 250);  // off the screen: written at its last cell,
  pc.dosWriteConsole("A");              // which then scrolls up a line
  // The A lands in row 24, column 79. The cursor then passes the end of the screen, and the scroll
  // moves the A to row 23.
  EXPECT_EQ(pc.textScreen()[23 * 80 + 79], 'A');
  pc.biosSetCursorRowColumn(24, 0);
  pc.dosWriteConsole("first\r\nsecond");
  EXPECT_EQ(std::string(pc.textScreen().data() + 23 * 80, 5), "first");
  EXPECT_EQ(std::string(pc.textScreen().data() + 24 * 80, 6), "second");

  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  // This mode has 40 columns, so the position is held to row 24, column 39, whose bytes are 78 and
  // 79 of each pixel row. The scroll lifts the glyph eight pixel rows and leaves its old place
  // blank.
  pc.biosSetCursorRowColumn(99, 99);
  pc.dosWriteConsole("#");
  const std::uint8_t* row190 = pc.video() + 95 * 80;  // the glyph's row 6, one line up
  EXPECT_NE(row190[78] | row190[79], 0);
  const std::uint8_t* row198 = pc.video() + 99 * 80;
  EXPECT_EQ(row198[78] | row198[79], 0);
}

Machine* portTouchingMachine = nullptr;
// Writes back what it reads, so the port does not change; what matters is that a handler calls
// services between the parts of a message, which must not end the line.
void portTouchingHandler() {
  portTouchingMachine->outPort(0x61, portTouchingMachine->inPort(0x61));
}

TEST(MachineConsole, EachMessageReachesTheHostAsALineOfItsOwn) {
  VirtualHost host;
  {
    Machine pc(host, files);
    portTouchingMachine = &pc;
    pc.dosSetVector1C(portTouchingHandler);
    pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
    // Two messages written in parts, as the game writes a message and a file name, each
    // followed by a wait for a key; interrupts fall due between the parts.
    for (const char* name : {"PICS.VCT", "FKEYS.VCT"}) {
      host.waitUntil(host.now() + oneSecond);
      pc.biosSetCursorRowColumn(23, 0);
      pc.dosWriteConsole("damaged file ");
      host.waitUntil(host.now() + oneSecond);
      pc.dosWriteConsole(name);
      // Asking for a key ends the message, so the next file's message starts a new line.
      pc.dosInputStatus();
    }
    // Each line feed ends a line, even an empty one. "third" is still open when the problem is
    // reported and must reach the host before it.
    pc.dosWriteConsole("first\r\nsecond\n\nthird");
    pc.reportProblem("could not write pmark");
    pc.dosWriteConsole("load error");
  }  // the program's last words, although it never asked for anything after them
  EXPECT_EQ(host.diagnostics, (std::vector<std::string>{
                                  "damaged file PICS.VCT", "damaged file FKEYS.VCT", "first",
                                  "second", "", "third", "could not write pmark", "load error"}));
}

TEST(MachineExit, EndsTheProgramWithItsStatus) {
  VirtualHost host;
  Machine pc(host, files);
  for (int status : {0, 1}) {
    // dosExit leaves by throwing ProgramExit with the status, so code after the call never runs.
    try {
      pc.dosExit(status);
      FAIL() << "dosExit returned";
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.status, status);
    }
  }
}

}  // namespace
