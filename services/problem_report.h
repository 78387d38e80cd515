#pragma once

#include <string>

// A problem the player should not be bothered with on screen (a file that could not be
// written), reported to the host's diagnostics; the game goes on.
void reportProblem(const char* what, const char* fileName);

// A save that failed: the message, then the storage's words for why (the file's full path and
// the system's reason) when it has them.
void reportSaveFailure(const std::string& message);
