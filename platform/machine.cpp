#include "platform/machine.h"

#include <algorithm>
#include <cstring>

#include "platform/console_font.h"

namespace platform {

namespace {

constexpr std::uint16_t keyBufferHead = 0x1A;
constexpr std::uint16_t keyBufferTail = 0x1C;
constexpr std::uint16_t keyBufferStart = 0x1E;
constexpr std::uint16_t keyBufferEnd = 0x3E;  // one past the last slot: 16 slots, 15 usable
constexpr std::uint16_t tickCountLow = 0x6C;
constexpr std::uint16_t tickCountHigh = 0x6E;
constexpr std::uint32_t ticksPerDay = 0x1800B0;

// More interrupts than this overdue at once (a front end that was stalled) are dropped rather
// than replayed in a burst.
constexpr std::uint32_t maxCatchUpInterrupts = 30;

Machine* installed = nullptr;

}  // namespace

Machine& machine() {
  return *installed;
}
void installMachine(Machine* m) {
  installed = m;
}

Machine::Machine(Host& host, Storage& storage, std::uint32_t biosTicks)
    : host_(host), files_(storage) {
  biosTicks %= ticksPerDay;
  biosData_[tickCountLow] = biosTicks & 0xFF;
  biosData_[tickCountLow + 1] = (biosTicks >> 8) & 0xFF;
  biosData_[tickCountHigh] = (biosTicks >> 16) & 0xFF;
  biosData_[tickCountHigh + 1] = (biosTicks >> 24) & 0xFF;
  biosData_[keyBufferHead] = keyBufferStart;
  biosData_[keyBufferTail] = keyBufferStart;
  nextInterrupt_ = host_.now() + timer0Divisor_;
}

Machine::~Machine() {
  console_.endLine();
  if (installed == this) installed = nullptr;
}

// ---- Time and interrupts ----

bool Machine::beginService() {
  // The game has turned from the console to something else: its message is complete. A
  // handler's port writes do not count, as they can come between two parts of one message.
  if (!inInterrupt_) console_.endLine();
  return deliverDueInterrupt();
}

// At most one interrupt a call, as on the PC, where the game's busy loops look at their counts
// between any two interrupts: a loop waiting for a count to reach a value never sees it jump.
bool Machine::deliverDueInterrupt() {
  if (inInterrupt_) return false;
  const MachineTime now = host_.now();
  if (nextInterrupt_ > now) return false;
  const MachineTime overdue = (now - nextInterrupt_) / timer0Divisor_;
  if (overdue > maxCatchUpInterrupts)
    nextInterrupt_ += (overdue - maxCatchUpInterrupts) * timer0Divisor_;
  interruptTime_ = nextInterrupt_;
  nextInterrupt_ += timer0Divisor_;
  timerInterrupt();
  return true;
}

void Machine::timerInterrupt() {
  std::uint32_t count = biosData_[tickCountLow] | biosData_[tickCountLow + 1] << 8 |
                        std::uint32_t(biosData_[tickCountHigh]) << 16 |
                        std::uint32_t(biosData_[tickCountHigh + 1]) << 24;
  if (++count >= ticksPerDay) {
    count = 0;
    midnightPassed_ = true;
  }
  biosData_[tickCountLow] = count & 0xFF;
  biosData_[tickCountLow + 1] = (count >> 8) & 0xFF;
  biosData_[tickCountHigh] = (count >> 16) & 0xFF;
  biosData_[tickCountHigh + 1] = (count >> 24) & 0xFF;
  if (vector1C_) {
    inInterrupt_ = true;
    vector1C_();
    inInterrupt_ = false;
  }
}

void Machine::idle() {
  // When one is overdue already, the game looks at what it did before time goes on.
  if (beginService()) return;
  host_.waitUntil(nextInterrupt_);
  deliverDueInterrupt();
}

void Machine::paceVideo(std::uint32_t microseconds) {
  const MachineTime deadline = host_.now() + MachineTime(microseconds) * pitClockHz / 1'000'000;
  beginService();
  while (host_.now() < deadline) {
    host_.waitUntil(std::min(deadline, nextInterrupt_));
    deliverDueInterrupt();
  }
}

// ---- Video ----

void Machine::biosSetVideoMode(VideoMode mode) {
  beginService();
  console_.setMode(mode);
  video_.fill(0);
  colorSelect_ = mode == VideoMode::graphics320x200 ? 0x30 : 0;
}

void Machine::biosSetCursorPosition(std::uint8_t row, std::uint8_t column) {
  beginService();
  console_.setCursor(row, column);
}

// ---- Ports ----

void Machine::outPort(std::uint16_t port, std::uint8_t value) {
  beginService();
  switch (port) {
    case 0x40:
      writeTimerData(0, value);
      break;
    case 0x42:
      writeTimerData(2, value);
      break;
    case 0x43: {
      const int channel = value >> 6;
      if (channel == 3) break;  // read-back command: nothing to latch here
      const std::uint8_t access = (value >> 4) & 3;
      if (access == 0) break;  // counter latch command
      accessMode_[channel] = access;
      expectHighByte_[channel] = access == 2;
      break;
    }
    case 0x61:
      port61_ = value;
      updateSpeaker();
      break;
    case 0x3D9:
      colorSelect_ = value;
      break;
    default:
      break;
  }
}

std::uint8_t Machine::inPort(std::uint16_t port) {
  beginService();
  if (port == 0x61) return port61_;
  if (port == 0x3D9) return colorSelect_;
  return 0xFF;
}

void Machine::writeTimerData(int channel, std::uint8_t value) {
  const std::uint8_t access = accessMode_[channel];
  bool complete = true;
  if (access == 1) {
    latch_[channel] = value;
  } else if (access == 2) {
    latch_[channel] = std::uint16_t(value << 8);
  } else if (!expectHighByte_[channel]) {
    latch_[channel] = (latch_[channel] & 0xFF00) | value;
    expectHighByte_[channel] = true;
    complete = false;
  } else {
    latch_[channel] = std::uint16_t((latch_[channel] & 0x00FF) | value << 8);
    expectHighByte_[channel] = false;
  }
  if (!complete) return;
  const std::uint32_t divisor = latch_[channel] == 0 ? 65'536 : latch_[channel];
  if (channel == 0) {
    timer0Divisor_ = divisor;
    nextInterrupt_ = host_.now() + divisor;
  } else if (channel == 2) {
    timer2Divisor_ = divisor;
    updateSpeaker();
  }
}

bool Machine::speakerSounding() const {
  return (port61_ & 3) == 3;
}

MachineTime Machine::serviceTime() {
  // A handler's port writes happen, as far as anyone can hear, when its interrupt was due, so a
  // one-tick tone lasts one tick however late the game got round to delivering it.
  const MachineTime time = inInterrupt_ ? interruptTime_ : host_.now();
  lastSpeakerTime_ = std::max(lastSpeakerTime_, time);
  return lastSpeakerTime_;
}

void Machine::updateSpeaker() {
  SpeakerChange change{serviceTime(), speakerSounding(), timer2Divisor_};
  if (change.sounding == lastSpeaker_.sounding &&
      (!change.sounding || change.divisor == lastSpeaker_.divisor))
    return;
  lastSpeaker_ = change;
  host_.speakerChanged(change);
}

// ---- BIOS data area ----

std::uint16_t Machine::readBiosWord(std::uint16_t offset) {
  beginService();
  offset &= 0xFF;
  return std::uint16_t(biosData_[offset] | biosData_[(offset + 1) & 0xFF] << 8);
}

void Machine::writeBiosWord(std::uint16_t offset, std::uint16_t value) {
  beginService();
  offset &= 0xFF;
  biosData_[offset] = value & 0xFF;
  biosData_[(offset + 1) & 0xFF] = value >> 8;
}

std::uint32_t Machine::biosReadTickCount() {
  const std::uint32_t low = readBiosWord(tickCountLow);
  const std::uint32_t high = readBiosWord(tickCountHigh);
  midnightPassed_ = false;
  return high << 16 | low;
}

// ---- Keyboard ----

bool Machine::keyBufferEmpty() const {
  return biosData_[keyBufferHead] == biosData_[keyBufferTail];
}

bool Machine::pressKey(std::uint8_t character, std::uint8_t scanCode) {
  std::uint8_t tail = biosData_[keyBufferTail];
  std::uint8_t next = tail + 2 == keyBufferEnd ? keyBufferStart : tail + 2;
  if (next == biosData_[keyBufferHead]) return false;
  biosData_[tail] = character;
  biosData_[tail + 1] = scanCode;
  biosData_[keyBufferTail] = next;
  return true;
}

std::uint16_t Machine::popKey() {
  const std::uint8_t head = biosData_[keyBufferHead];
  const std::uint16_t key = std::uint16_t(biosData_[head] | biosData_[head + 1] << 8);
  biosData_[keyBufferHead] = head + 2 == keyBufferEnd ? keyBufferStart : head + 2;
  return key;
}

void Machine::waitForKey() {
  beginService();
  while (keyBufferEmpty()) idle();
}

std::uint16_t Machine::biosReadKey() {
  waitForKey();
  return popKey();
}

bool Machine::dosInputStatus() {
  beginService();
  return pendingScanCode_ >= 0 || !keyBufferEmpty();
}

std::uint8_t Machine::dosReadCharNoEcho() {
  beginService();
  if (pendingScanCode_ >= 0) {
    const std::uint8_t scan = std::uint8_t(pendingScanCode_);
    pendingScanCode_ = -1;
    return scan;
  }
  waitForKey();
  const std::uint16_t key = popKey();
  const std::uint8_t character = key & 0xFF;
  if (character == 0) pendingScanCode_ = key >> 8;
  return character;
}

// ---- Vectors ----

InterruptHandler Machine::dosGetVector1C() {
  beginService();
  return vector1C_;
}

void Machine::dosSetVector1C(InterruptHandler handler) {
  beginService();
  vector1C_ = handler;
}

// ---- Files ----

FileHandle Machine::dosOpenReadOnly(std::string_view name) {
  beginService();
  return files_.openReadOnly(name);
}

FileHandle Machine::dosCreate(std::string_view name) {
  beginService();
  return files_.create(name);
}

std::int32_t Machine::dosRead(FileHandle handle, void* buffer, std::uint16_t count) {
  beginService();
  return files_.read(handle, buffer, count);
}

std::int32_t Machine::dosWrite(FileHandle handle, const void* buffer, std::uint16_t count) {
  beginService();
  return files_.write(handle, buffer, count);
}

bool Machine::dosSeek(FileHandle handle, std::uint32_t offsetFromStart) {
  beginService();
  return files_.seek(handle, offsetFromStart);
}

bool Machine::dosClose(FileHandle handle) {
  beginService();
  return files_.close(handle);
}

bool Machine::dosRename(std::string_view from, std::string_view to) {
  beginService();
  return files_.rename(from, to);
}

// ---- Console, problems and program end ----

void Machine::dosWriteConsole(std::string_view text) {
  deliverDueInterrupt();
  console_.write(text);
}

void Machine::reportProblem(std::string_view line) {
  beginService();
  host_.diagnostic(line);
}

void Machine::dosExit(int status) {
  console_.endLine();
  throw ProgramExit{status};
}

}  // namespace platform
