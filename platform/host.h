#pragma once
// What a front end gives the machine: time, a place to wait, the speaker's output and the
// program's problem messages. The files come from a Storage (platform/storage.h), handed to the
// machine beside the host.

#include <cstdint>
#include <string_view>

namespace platform {

// Machine time counts cycles of the interval timer's input clock.
using MachineTime = std::uint64_t;
inline constexpr std::uint32_t pitClockHz = 1'193'182;

// A change of what the speaker does, stamped with machine time. The tone is a square wave of
// pitClockHz / divisor Hz while sounding is true, silence otherwise.
struct SpeakerChange {
  MachineTime time = 0;
  bool sounding = false;
  std::uint32_t divisor = 65'536;  // 1 to 65,536
};

// Implemented by a front end.
class Host {
 public:
  virtual ~Host() = default;
  // The machine's time now; never goes backwards.
  virtual MachineTime now() = 0;
  // Returns at the deadline, or earlier when input has arrived. The headless host advances its
  // virtual time here; the window sleeps, pumps its events and presents frames.
  virtual void waitUntil(MachineTime deadline) = 0;
  // Called in machine-time order whenever the speaker's output changes.
  virtual void speakerChanged(const SpeakerChange& change) { (void)change; }
  // A problem message for whoever runs the program, one line without its line end: a data file
  // that could not be opened, read whole or written, or the console's lines. The front ends
  // print it on standard error; tests read it.
  virtual void diagnostic(std::string_view line) = 0;
};

}  // namespace platform
