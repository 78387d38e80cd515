#pragma once
// A fresh machine on virtual time with the game's timer and music state reset.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"
#include "state/game_state.h"
#include "state/match_state.h"
#include "timing/music.h"
#include "timing/timer.h"

inline constexpr platform::MachineTime gameTickCycles = 19886;

class TimingTest : public ::testing::Test {
 public:
  // One speaker state held for a whole number of game ticks: a divisor, or 0 for silence.
  struct Sound {
    std::uint32_t divisor;
    int ticks;
    bool operator==(const Sound&) const = default;
  };

 protected:
  explicit TimingTest(std::uint32_t biosTicks = 1000) : pc(host, files, biosTicks) {
    platform::installMachine(&pc);
    resetGameState();
  }
  ~TimingTest() override { platform::installMachine(nullptr); }

  // What the speaker did from `from` on, as held states, with the silence after the last
  // change left out.
  std::vector<Sound> soundsSince(platform::MachineTime from) const {
    std::vector<Sound> sounds;
    bool sounding = false;
    std::uint32_t divisor = 0;
    platform::MachineTime since = from;
    for (const platform::SpeakerChange& change : host.speakerLog) {
      if (change.time < from) continue;
      if (change.time > since) {
        const int ticks = int(std::lround(double(change.time - since) / gameTickCycles));
        sounds.push_back({sounding ? divisor : 0, ticks});
      }
      since = change.time;
      sounding = change.sounding;
      divisor = change.divisor;
    }
    if (sounding) sounds.push_back({divisor, -1});  // still sounding
    if (!sounds.empty() && sounds.front().divisor == 0) sounds.erase(sounds.begin());
    return sounds;
  }

  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine pc;
};

inline void PrintTo(const TimingTest::Sound& s, std::ostream* os) {
  *os << "{" << s.divisor << ", " << s.ticks << "}";
}
