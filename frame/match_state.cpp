/*
 * Defines the one global MatchState object, default-initialised before main runs.
 */
#include "frame/match_state.h"

MatchState matchState;
