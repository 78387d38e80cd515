#pragma once
// The studio scenes and the figure animations.

void composeStudioSet(int noContestant);
void composeDrawingView(int member);
void animateDrawer();
void teamAnimationStep();
void teamReaction();
void teamReadyPose();
void showCandidateFigure(int figure);
void placeCandidateFigure(int figure);
