#pragma once
// The names of the last match's two contestants, as a front end names what it keeps of a run
// (a replay): "ANNA-BEN", or empty before any match was set up.

#include <string>

std::string contestantNames();
