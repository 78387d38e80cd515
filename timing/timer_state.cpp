/*
 * Defines the one timer state that the timer services share.
 */
#include "timing/timer_state.h"

TimerState timerState;
