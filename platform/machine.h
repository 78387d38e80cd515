#pragma once
// The machine under the game: our stand-in for the few pieces of an IBM PC that the game uses
// (CGA video memory and colour select, the BIOS video, keyboard and time-of-day services, the
// DOS console, file and vector services, the interval timer and the speaker). It is the facade
// the game calls; each device is an object of its own (console, DOS files, BIOS data area,
// keyboard buffer, interval timer, speaker gate), and the machine delivers the interrupts.
//
// Game code calls only this interface. A front end (the SDL window or the headless driver)
// implements Host and owns time, the display, the audio device and the keyboard; it gives the
// machine a Storage that holds the DOS files.
//
// Execution model: one thread runs the game. Every service call below first delivers a timer
// interrupt that has fallen due (advancing the BIOS count, then calling the installed 1Ch
// handler), as the PC would have between two instructions; one at most, so that a busy loop
// sees every count. Every busy-wait of the game calls idle(), which sleeps until the next
// interrupt or input is due.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios_data.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/interval_timer.h"
#include "platform/keyboard_buffer.h"
#include "platform/speaker_gate.h"
#include "platform/storage.h"

namespace platform {

// Thrown by dosExit and caught by the front end: the program has ended with this status.
struct ProgramExit {
  int status = 0;
};

using InterruptHandler = void (*)();

// Told of every key that enters the keyboard buffer, in order: what a replay records.
class KeyObserver {
 public:
  virtual ~KeyObserver() = default;
  virtual void keyEntered(std::uint8_t character, std::uint8_t scanCode) = 0;
};

// The size of a message on the first screen (Machine::addStartNotice), in console characters:
// a 40th character on the bottom row would take the cursor past it and move the screen up.
inline constexpr std::size_t startNoticeWidth = 39;
inline constexpr std::size_t startNoticeLines = 4;

class Machine {
 public:
  // The DOS files are storage's; the BIOS time-of-day count starts at biosTicks. Both the host
  // and the storage outlive the machine.
  Machine(Host& host, Storage& storage, std::uint32_t biosTicks = 0);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  // ---- Front-end side ----

  // Puts a (character, scan code) pair into the BIOS keyboard buffer; a key pressed while the
  // buffer holds 15 keys is dropped, and false returned.
  bool pressKey(std::uint8_t character, std::uint8_t scanCode);
  // The observer (or none) of the keys that pressKey puts into the buffer.
  void observeKeys(KeyObserver* observer) { keyObserver_ = observer; }
  const std::uint8_t* video() const { return video_.data(); }
  std::uint8_t colorSelect() const { return colorSelect_; }
  VideoMode videoMode() const { return console_.mode(); }
  // The 80x25 character screen of text mode (what DOS printed after the last mode 2 set).
  const TextScreen& textScreen() const { return console_.textScreen(); }
  MachineTime nextInterruptTime() const { return timer_.nextInterrupt(); }
  // Rate of the timer interrupt now, in interrupts a second (about 18.2 at the BIOS rate).
  double interruptRateHz() const { return double(pitClockHz) / timer_.divisor(0); }
  bool speakerSounding() const { return speaker_.sounding(); }
  // A message for the player on the game's first screen, shown before the game goes on: up to
  // startNoticeLines lines of at most startNoticeWidth characters. For what the front end knows
  // and the game cannot: a pack that is not played, another game on the same folder.
  void addStartNotice(std::vector<std::string> lines);

  // ---- Game side: services ----

  // Let time pass: delivers due interrupts and sleeps until the next one or until input.
  void idle();
  // Keeps a copy that is too fast to see on screen for this long, interrupts running meanwhile.
  void paceVideo(std::uint32_t microseconds);

  // CGA video memory at segment 0xB800.
  std::uint8_t* videoMemory() { return video_.data(); }

  // Interrupt 10h: function 00h set video mode (2 or 4; clears the screen), function 02h set
  // the cursor position of page 0.
  void biosSetVideoMode(VideoMode mode);
  void biosSetCursorRowColumn(std::uint8_t row, std::uint8_t column);

  // I/O ports: 0x40 and 0x42 timer channels 0 and 2, 0x43 timer command, 0x61 speaker gate
  // (bits 0 and 1), 0x3D9 CGA colour select. Other ports read 0xFF and ignore writes.
  void outPort(std::uint16_t port, std::uint8_t value);
  std::uint8_t inPort(std::uint16_t port);

  // Words of the BIOS data area (segment 0x40): 0x1A keyboard buffer head, 0x1C tail,
  // 0x6C and 0x6E the low and high words of the time-of-day count.
  std::uint16_t readBiosWord(std::uint16_t offset);
  void writeBiosWord(std::uint16_t offset, std::uint16_t value);

  // Interrupt 1Ah function 00h: the time-of-day count (ticks since midnight).
  std::uint32_t biosReadTickCount();
  // Interrupt 16h function 00h: waits for a key; scan code in the high byte, character low.
  std::uint16_t biosReadKey();

  // Interrupt 21h function 0Bh: whether a character is waiting on standard input.
  bool dosInputStatus();
  // Interrupt 21h function 08h: waits for a character, no echo. A key without a character
  // comes as 0, and the next call returns its scan code.
  std::uint8_t dosReadCharNoEcho();

  // Interrupt 21h functions 35h and 25h for vector 1Ch (the user timer tick). nullptr is the
  // BIOS's own handler, which does nothing.
  InterruptHandler dosGetVector1C();
  void dosSetVector1C(InterruptHandler handler);

  // DOS files in the current directory (the storage), by plain name (no folders). A failed open
  // or create gives invalidFileHandle, on which reads, writes, seeks and closes fail.
  FileHandle dosOpenReadOnly(std::string_view name);
  FileHandle dosCreate(std::string_view name);  // truncates an existing file
  // Bytes transferred, or -1 on failure.
  std::int32_t dosRead(FileHandle handle, void* buffer, std::uint16_t count);
  std::int32_t dosWrite(FileHandle handle, const void* buffer, std::uint16_t count);
  bool dosSeek(FileHandle handle, std::uint32_t offsetFromStart);
  // Closing a written file makes its contents durable before it returns true.
  bool dosClose(FileHandle handle);
  // Renames a file, atomically and durably replacing an existing file of the new name.
  bool dosRename(std::string_view from, std::string_view to);

  // Standard console output, drawn at the cursor (in graphics mode with the layer's own 8x8
  // font, as DOS output appears in mode 4). Each line also goes to the host as a diagnostic; a
  // line ends at a line feed or when the game next calls anything but the console.
  void dosWriteConsole(std::string_view text);

  // The lines of the next message that the front end left for the player; empty when none is
  // left. Each message is handed out once.
  std::vector<std::string> takeStartNotice();

  // Interrupt 21h function 59h, the extended error, in words: why the last create, write,
  // close or rename failed, naming the file's full path and the system's reason; empty when the
  // storage cannot say.
  std::string dosLastFileFailure();

  // A problem message that the player is not shown (a file that could not be written), one
  // line without its end, handed to the host's diagnostics; the game goes on.
  void reportProblem(std::string_view line);

  // Interrupt 21h function 4Ch: ends the program with this status (throws ProgramExit).
  [[noreturn]] void dosExit(int status);

 private:
  // Every service call but the console's starts here.
  bool beginService();
  bool deliverDueInterrupt();
  MachineTime speakerTime() const;
  void waitForKey();

  Host& host_;
  VideoMemory video_{};
  std::uint8_t colorSelect_ = 0;
  Console console_{video_, host_};
  DosFiles files_;
  BiosDataArea biosData_;
  KeyboardBuffer keyboard_{biosData_};
  IntervalTimer timer_;
  SpeakerGate speaker_{host_};

  KeyObserver* keyObserver_ = nullptr;
  std::deque<std::vector<std::string>> startNotices_;
  InterruptHandler vector1C_ = nullptr;
  bool inInterrupt_ = false;
  MachineTime interruptTime_ = 0;  // when the interrupt being delivered fell due
};

// The machine the game runs on, installed by the front end (or a test) before the game starts.
Machine& machine();
void installMachine(Machine* machine);
bool machineInstalled();

}  // namespace platform
