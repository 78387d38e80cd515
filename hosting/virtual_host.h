#pragma once
// A host on virtual time, for the headless driver and for tests: time stands still while the
// game computes and jumps to the deadline whenever the game waits, so a run is a pure function
// of its inputs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace platform {

class VirtualHost : public Host {
 public:
  static constexpr std::uint32_t framesPerSecond = 60;

  explicit VirtualHost(MachineTime start = 0) : now_(start) {}

  MachineTime now() override { return now_; }
  void waitUntil(MachineTime deadline) override;
  void speakerChanged(const SpeakerChange& change) override { speakerLog.push_back(change); }
  void diagnostic(std::string_view line) override;

  // Game-time frames (1/60 s) that have passed.
  std::uint64_t frame() const { return frame_; }
  static MachineTime frameTime(std::uint64_t frame) { return frame * pitClockHz / framesPerSecond; }

  // Called at every frame boundary that virtual time crosses. It may press keys; waitUntil then
  // returns at once so that the game sees them.
  std::function<void()> onFrame;
  // Set by whoever puts input into the machine, so that a wait ends early.
  void noteInput() { inputArrived_ = true; }

  std::vector<SpeakerChange> speakerLog;
  // Every diagnostic line so far; each is also passed to onDiagnostic when that is set.
  std::vector<std::string> diagnostics;
  std::function<void(std::string_view)> onDiagnostic;

 private:
  MachineTime now_;
  std::uint64_t frame_ = 0;
  bool inputArrived_ = false;
};

}  // namespace platform
