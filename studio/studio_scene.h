#pragma once
// The studio scenes and the figure animations.

#include <cstdint>

#include "state/studio_state.h"
#include "studio/figure_animations.h"

// composeStudioSet's noContestant: the set with the team's contestant, or without (at set-up).
inline constexpr int withContestant = 0;
inline constexpr int withoutContestant = 1;
// composeDrawingView's member: any number from 3 up shows the studio with nobody in it.
inline constexpr int nobodyInTheStudio = 10;

void composeStudioSet(int noContestant);
void composeDrawingView(int member);
void teamAnimationStep();
// One teamAnimationStep when the tick handler has raised matchState.animationTick, which it
// lowers.
void stepTeamAnimationIfDue();
void showCandidateFigure(int figure);
void placeCandidateFigure(int figure);
