/*
 * Holds the storage of the timer record, zero at program start.
 */
#include "state/timer_state.h"

TimerState timerState;
