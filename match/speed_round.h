#pragma once
// The speed round and the money displays.

#include <cstdint>

#include "match/money.h"

void playSpeedRound();
void announceRoundMoney();
void creditRoundMoney();
void drawScoreboard();
void showTeamName(int team);
