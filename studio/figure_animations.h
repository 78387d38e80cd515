#pragma once
// The figure animations that pace themselves with the clock.

void animateDrawer();
void teamReaction();
void teamReadyPose();
