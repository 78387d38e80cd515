/*
 * Prints start-up notices on the bottom text rows of the screen and holds each until a key is
 * pressed. showStartNotices keeps taking them from the machine until it is handed an empty one.
 */
#include "input/console_notice.h"

#include <algorithm>

#include "gfx/screen.h"
#include "input/keyboard.h"
#include "platform/machine.h"

void showConsoleNotice(const std::vector<std::string>& lines) {
  const int n = std::min<int>(int(lines.size()), int(platform::startNoticeLines));
  if (n == 0) return;
  platform::Machine& pc = platform::machine();
  // The block ends on the last of the 25 rows: three lines go to rows 22 to 24.
  const int firstRow = 25 - n;
  fillRect(0, firstRow * 8, 0, n * 8, 80);
  for (int i = 0; i < n; ++i) {
    setCursorPosition(0, firstRow + i);
    pc.dosWriteConsole(
        std::string_view(lines[std::size_t(i)]).substr(0, platform::startNoticeWidth));
  }
  readKey();
}

void showStartNotices() {
  for (auto lines = platform::machine().takeStartNotice(); !lines.empty();
       lines = platform::machine().takeStartNotice())
    showConsoleNotice(lines);
}
