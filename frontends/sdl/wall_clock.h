#pragma once
// Machine time on the wall clock: timer cycles since the front end started.

#include <SDL.h>

#include "platform/machine.h"

namespace sdl_frontend {

class WallClock {
 public:
  WallClock() : start_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

  platform::MachineTime now() const {
    // Whole seconds and the rest apart, so that the product never overflows 64 bits.
    const Uint64 elapsed = SDL_GetPerformanceCounter() - start_;
    return platform::MachineTime(elapsed / frequency_ * platform::pitClockHz +
                                 elapsed % frequency_ * platform::pitClockHz / frequency_);
  }
  // Milliseconds until machine time t, rounded up, at least 0.
  std::uint32_t millisecondsUntil(platform::MachineTime t) const {
    const platform::MachineTime n = now();
    if (t <= n) return 0;
    return std::uint32_t(((t - n) * 1000 + platform::pitClockHz - 1) / platform::pitClockHz);
  }

 private:
  Uint64 start_;
  Uint64 frequency_;
};

}  // namespace sdl_frontend
