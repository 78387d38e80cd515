#pragma once

// A problem the player should not be bothered with on screen (a file that could not be
// written), reported to the host's diagnostics; the game goes on.
void reportProblem(const char* what, const char* fileName);
