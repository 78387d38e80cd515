#include "match/money.h"

#include "state/match_state.h"
#include "state/timer_state.h"

int toDecimal(char* buffer, std::uint16_t value) {
  char digits[5];
  int n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
  buffer[n] = 0;
  return n;
}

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
