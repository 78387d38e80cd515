#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "rules/cga_screen.h"
#include "rules/console_font.h"

namespace platform {

namespace {

// Draws character c into CGA mode-4 video memory at text cell (row, column) of the 40x25 grid,
// colour 3 on colour 0, as the BIOS teletype does in graphics mode. Codes outside the font draw
// a blank cell.
void drawConsoleGlyph(std::uint8_t* video, char c, int row, int column) {
  if (row < 0 || row >= 25 || column < 0 || column >= 40) return;
  const unsigned code = static_cast<unsigned char>(c);
  const bool printable = code >= 0x20 && code < 0x7F;
  for (int r = 0; r < 8; ++r) {
    const int y = row * 8 + r;
    const std::uint8_t bits = printable ? rules::consoleFont[code - 0x20][r] : 0;
    std::uint8_t left = 0, right = 0;
    for (int b = 0; b < 4; ++b) {
      if (bits & (0x80 >> b)) left |= 3 << (6 - 2 * b);
      if (bits & (0x08 >> b)) right |= 3 << (6 - 2 * b);
    }
    const std::int64_t offset = rules::cgaByteOffset(column * 2, y);
    video[offset] = left;
    video[offset + 1] = right;
  }
}

}  // namespace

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
      if (y + 8 < 200)
        std::memcpy(row, video_.data() + rules::cgaByteOffset(0, y + 8), 80);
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
