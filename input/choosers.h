#pragma once
// The two-option chooser behind every yes/no and male/female question.

inline constexpr int answeredYes = 0;  // what askYesNo returns
inline constexpr int answeredNo = 1;
int askYesNo();
int askMaleFemale();  // 0 MALE, 1 FEMALE
