/*
 * Peels digits off from the right, then reverses them; 65535 needs a 6-byte buffer with its NUL.
 */
#include "services/decimal_text.h"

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
