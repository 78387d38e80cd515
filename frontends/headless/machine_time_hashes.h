#pragma once
// The run's hashes on the machine's own time, for a run whose machine does not keep to the
// driver's virtual time (online, where the other player's keys hold it back): the screen at
// every hashEveryTicks-th frame of machine time and the speaker's changes, as a run on virtual
// time takes them, so that both players' runs and a replay of the match give the same text.
//
// It stands between the StampedKeysHost and the host below it. The screen does not change while
// the game waits, so a frame that a wait reaches shows what the game drew before the wait.

#include <functional>
#include <vector>

#include "frontends/headless/run_hashes.h"
#include "platform/host.h"

namespace headless {

class MachineTimeHashes : public platform::Host {
 public:
  // screenHash: the machine's screen now (replays::screenHash).
  MachineTimeHashes(platform::Host& inner, std::function<std::uint64_t()> screenHash);

  platform::MachineTime now() override { return inner_.now(); }
  void waitUntil(platform::MachineTime deadline) override;
  void speakerChanged(const platform::SpeakerChange& change) override;
  void diagnostic(std::string_view line) override { inner_.diagnostic(line); }

  // The screen at the start (frame 0), as the run on virtual time takes it before the game runs.
  void start();
  std::string text() const { return hashes_.text(speakerLog_); }

  // Called after every wait, on the machine time it reached.
  std::function<void()> afterWait;

 private:
  platform::Host& inner_;
  std::function<std::uint64_t()> screenHash_;
  RunHashes hashes_;
  std::vector<platform::SpeakerChange> speakerLog_;
  std::uint64_t nextTick_ = 0;  // the next frame whose screen is taken
};

}  // namespace headless
