#pragma once
// The one area into which the game loads the puzzles of a turn, and how it is shared out.

namespace rules {

inline constexpr int puzzleAreaBytes = 5000;
// A regular puzzle: its key record, then its pictures from here on.
inline constexpr int roundPicturesStart = 200;
inline constexpr int roundPictureAreaBytes = puzzleAreaBytes - roundPicturesStart;
// The speed round: its seven key records, this gap, then their seven pictures.
inline constexpr int speedPuzzlesPerRound = 7;
inline constexpr int speedPicturesGap = 100;

}  // namespace rules
