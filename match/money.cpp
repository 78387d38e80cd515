#include "match/money.h"

#include "state/match_state.h"
#include "state/timer_state.h"

int regularRoundMoney(int clockSeconds) {
  const int used = 60 - clockSeconds;
  return used <= 15 ? 500 : used <= 20 ? 400 : used <= 25 ? 300 : used <= 30 ? 200 : 100;
}

int speedRoundMoney(int solvedCount, int clockSeconds) {
  int money = 100 * solvedCount;
  // Time left means all seven were solved: a bonus of 100, and 100 for every ten seconds.
  if (clockSeconds != 0) money += 100 + 100 * (clockSeconds / 10);
  return money;
}

void computeRoundMoney() {
  matchState.roundMoney = std::int16_t(regularRoundMoney(timerState.clockSeconds));
}
