#pragma once
// The BIOS video state and the DOS console: the video mode, the cursor, the text screen of mode
// 2, and console output drawn at the cursor (in mode 4 with the layer's own font, as DOS output
// appears there). Each line written is also handed to the host as a diagnostic, so that a
// message shown on screen reaches standard error too, a line of its own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

inline constexpr std::size_t videoMemoryBytes = 16'384;
using VideoMemory = std::array<std::uint8_t, videoMemoryBytes>;

enum class VideoMode : std::uint8_t { text80x25 = 2, graphics320x200 = 4 };

using TextScreen = std::array<char, 80 * 25>;

class Console {
 public:
  Console(VideoMemory& video, Host& host) : video_(video), host_(host) { textScreen_.fill(' '); }

  // Clears the text screen and homes the cursor; the video memory is the caller's to clear.
  void setMode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  void setCursor(std::uint8_t row, std::uint8_t column);
  const TextScreen& textScreen() const { return textScreen_; }

  void write(std::string_view text);
  // The text written since the last line end makes a line of its own: the message is complete.
  void endLine();

 private:
  void put(char c);
  void lineFeed();

  VideoMemory& video_;
  Host& host_;
  VideoMode mode_ = VideoMode::text80x25;
  TextScreen textScreen_{};
  std::uint8_t cursorRow_ = 0;
  std::uint8_t cursorColumn_ = 0;
  std::string line_;  // written since the last line end
};

}  // namespace platform
