#pragma once
// The reveals that bring the store screen on screen in a growing pattern.

void revealFromCenter();
void revealTopFromCenter();
void revealFromEdges();
