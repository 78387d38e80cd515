#pragma once
// The champion list screen: its rows and the picker of a returning champion.

#include <cstdint>

void composeChampionList();
void drawChampionRow(int index, std::uint8_t colorByte);
std::uint8_t pickChampion();
