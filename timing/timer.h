#pragma once
// Timer services, delays and the countdown clock.

#include <cstdint>

#include "state/timer_state.h"
#include "timing/clock.h"
#include "timing/delays.h"
#include "timing/timer_services.h"
