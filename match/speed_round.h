#pragma once
// The speed round and every money rule and display.

#include <cstdint>

void playSpeedRound();
void computeRoundMoney();
void announceRoundMoney();
void creditRoundMoney();
void drawScoreboard();
void showTeamName(int team);
int toDecimal(char* buffer, std::uint16_t value);
