#pragma once
// The champion list, held as the 256-byte image of "chmlist".

#include <cstdint>

inline constexpr std::uint8_t noPick = 0xFF;

int findChampionPosition();
void insertChampion(int index);
void removeChampion(int index);
void updateChampions(int winner, int loser, int computerWon);
void composeChampionList();
void drawChampionRow(int index, std::uint8_t colorByte);
std::uint8_t pickChampion();
void writeChampionFile();
