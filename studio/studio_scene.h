#pragma once
// The studio scenes and the figure animations.

#include <cstdint>

#include "state/studio_state.h"

void composeStudioSet(int noContestant);
void composeDrawingView(int member);
void animateDrawer();
void teamAnimationStep();
// One teamAnimationStep when the tick handler has raised matchState.animationTick, which it
// lowers.
void stepTeamAnimationIfDue();
void teamReaction();
void teamReadyPose();
void showCandidateFigure(int figure);
void placeCandidateFigure(int figure);
