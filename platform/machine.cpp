#include "platform/machine.h"

#include <algorithm>

namespace platform {

namespace {

Machine* installed = nullptr;

}  // namespace

Machine& machine() {
  return *installed;
}
void installMachine(Machine* m) {
  installed = m;
}
bool machineInstalled() {
  return installed != nullptr;
}

Machine::Machine(Host& host, Storage& storage, std::uint32_t biosTicks)
    : host_(host), files_(storage), timer_(host.now()) {
  biosData_.setTickCount(biosTicks);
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
  const auto due = timer_.takeDueInterrupt(host_.now());
  if (!due) return false;
  interruptTime_ = *due;
  biosData_.countTick();
  if (vector1C_) {
    inInterrupt_ = true;
    vector1C_();
    inInterrupt_ = false;
  }
  return true;
}

void Machine::idle() {
  // When one is overdue already, the game looks at what it did before time goes on.
  if (beginService()) return;
  host_.waitUntil(timer_.nextInterrupt());
  deliverDueInterrupt();
}

void Machine::paceVideo(std::uint32_t microseconds) {
  const MachineTime deadline = host_.now() + MachineTime(microseconds) * pitClockHz / 1'000'000;
  beginService();
  while (host_.now() < deadline) {
    host_.waitUntil(std::min(deadline, timer_.nextInterrupt()));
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

void Machine::biosSetCursorRowColumn(std::uint8_t row, std::uint8_t column) {
  beginService();
  console_.setCursor(row, column);
}

// ---- Ports ----

void Machine::outPort(std::uint16_t port, std::uint8_t value) {
  beginService();
  switch (port) {
    case 0x40:
    case 0x42: {
      const int channel = port - 0x40;
      if (timer_.writeData(channel, value, host_.now()) && channel == 2)
        speaker_.toneChanged(timer_.divisor(2), speakerTime());
      break;
    }
    case 0x43:
      timer_.writeCommand(value);
      break;
    case 0x61:
      speaker_.writePort(value, timer_.divisor(2), speakerTime());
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
  if (port == 0x61) return speaker_.port();
  if (port == 0x3D9) return colorSelect_;
  return 0xFF;
}

MachineTime Machine::speakerTime() const {
  // A handler's port writes happen, as far as anyone can hear, when its interrupt was due, so a
  // one-tick tone lasts one tick however late the game got round to delivering it.
  return inInterrupt_ ? interruptTime_ : host_.now();
}

// ---- BIOS data area ----

std::uint16_t Machine::readBiosWord(std::uint16_t offset) {
  beginService();
  return biosData_.word(offset);
}

void Machine::writeBiosWord(std::uint16_t offset, std::uint16_t value) {
  beginService();
  biosData_.setWord(offset, value);
}

std::uint32_t Machine::biosReadTickCount() {
  // Word by word, each read a service call of its own, as the game could read them itself.
  const std::uint32_t low = readBiosWord(BiosDataArea::tickCountLow);
  const std::uint32_t high = readBiosWord(BiosDataArea::tickCountHigh);
  biosData_.clearMidnight();
  return high << 16 | low;
}

// ---- Keyboard ----

bool Machine::pressKey(std::uint8_t character, std::uint8_t scanCode) {
  // A dropped key never reaches the game, and a playback drops it again on its own.
  if (!keyboard_.push(character, scanCode)) return false;
  if (keyObserver_) keyObserver_->keyEntered(character, scanCode);
  return true;
}

void Machine::waitForKey() {
  beginService();
  while (keyboard_.empty()) idle();
}

std::uint16_t Machine::biosReadKey() {
  waitForKey();
  return keyboard_.pop();
}

bool Machine::dosInputStatus() {
  beginService();
  return keyboard_.dosCharacterWaiting();
}

std::uint8_t Machine::dosReadCharNoEcho() {
  beginService();
  if (!keyboard_.scanCodePending()) waitForKey();
  return *keyboard_.dosTakeCharacter();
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

void Machine::addStartNotice(std::vector<std::string> lines) {
  startNotices_.push_back(std::move(lines));
}

std::vector<std::string> Machine::takeStartNotice() {
  beginService();
  if (startNotices_.empty()) return {};
  std::vector<std::string> lines = std::move(startNotices_.front());
  startNotices_.pop_front();
  return lines;
}

std::string Machine::dosLastFileFailure() {
  beginService();
  return files_.lastFailure();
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
