#pragma once
// The champion list, held as the 256-byte image of "chmlist".

#include <cstdint>

#include "contestants/champion_screen.h"

inline constexpr std::uint8_t noPick = 0xFF;

// The team number that stands for nobody: a tie has neither winner nor loser.
inline constexpr int nobody = 2;

struct MatchResult {
  int winner;  // a team, or nobody
  int loser;
  // The computer's team won without a speed round: the winner enters no list.
  bool computerWon;
};

int findChampionPosition();
void insertChampion(int index);
void removeChampion(int index);
void updateChampions(const MatchResult& result);
// After "chmlist" has been read into its image (bytesRead bytes; 0 for a missing file, negative
// when it could not be read): a list too short for its counts or of capacity 0 is taken as an
// empty list of twelve, so a human winner can always enter it; a list that could not be read
// is never written back.
void takeChampionFile(int bytesRead);
void writeChampionFile();
