/*
 * Declares the closing dialogue that takes a finished match's result.
 */
#pragma once

#include "contestants/champion_list.h"

void endOfMatch(const MatchResult& result);
