#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "platform/console_font.h"
#include "rules/cga_screen.h"

namespace platform {

void Console::setMode(VideoMode mode) {
  endLine();
  mode_ = mode;
  textScreen_.fill(' ');
  cursorRow_ = cursorColumn_ = 0;
}

void Console::setCursor(std::uint8_t row, std::uint8_t column) {
  endLine();
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Console::write(std::string_view text) {
  for (char c : text) put(c);
}

void Console::endLine() {
  if (line_.empty()) return;
  host_.diagnostic(line_);
  line_.clear();
}

void Console::lineFeed() {
  if (cursorRow_ < 24) {
    ++cursorRow_;
    return;
  }
  // At the bottom the screen moves up a line, as the BIOS teletype does in either mode.
  if (mode_ == VideoMode::graphics320x200) {
    for (int y = 0; y < 200; ++y) {
      std::uint8_t* row = video_.data() + rules::cgaByteOffset(0, y);
      if (y + 8 < 200) std::memcpy(row, video_.data() + rules::cgaByteOffset(0, y + 8), 80);
      else
        std::memset(row, 0, 80);
    }
  } else {
    std::copy(textScreen_.begin() + 80, textScreen_.end(), textScreen_.begin());
    std::fill(textScreen_.end() - 80, textScreen_.end(), ' ');
  }
}

void Console::put(char c) {
  const bool graphics = mode_ == VideoMode::graphics320x200;
  const int columns = graphics ? 40 : 80;
  // A cursor set off the screen writes at its edge rather than past the screen's memory.
  cursorRow_ = std::min<std::uint8_t>(cursorRow_, 24);
  cursorColumn_ = std::min<std::uint8_t>(cursorColumn_, std::uint8_t(columns - 1));
  if (c == '\r') {
    cursorColumn_ = 0;
    return;
  }
  if (c == '\n') {
    host_.diagnostic(line_);
    line_.clear();
    lineFeed();
    return;
  }
  line_ += c;
  if (graphics) {
    drawConsoleGlyph(video_.data(), c, cursorRow_, cursorColumn_);
  } else {
    textScreen_[cursorRow_ * 80 + cursorColumn_] = c;
  }
  if (++cursorColumn_ >= columns) {
    cursorColumn_ = 0;
    lineFeed();
  }
}

}  // namespace platform
