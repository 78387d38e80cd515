/*
 * Holds the storage of the match-wide record, zero at program start.
 */
#include "state/match_state.h"

MatchState matchState;
