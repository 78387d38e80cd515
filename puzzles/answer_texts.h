#pragma once
// A loaded puzzle's answer texts made ready for its turn, and the typed try held against a key.

// 1 when the typed answer solves the key, else 0.
int matchesKey(const char* key);
// The regular puzzle's answers and partial answers, and the speed puzzle currentPicture's.
void prepareRoundAnswers();
void prepareSpeedAnswer();
// The shown answer over the two answer lines.
void splitAnswerLines();
