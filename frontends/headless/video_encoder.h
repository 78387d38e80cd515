#pragma once
// A video of a run, through Debian's ffmpeg found on the PATH: frames of the display at 30 a
// second, scaled to 960x720 (4:3) with every pixel kept sharp, and the run's sound from a WAV
// file. The container follows the file's name: .webm (VP9 and Opus), otherwise H.264 and AAC.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosting/display.h"

namespace headless {

inline constexpr int videoFramesPerSecond = 30;

class VideoEncoder {
 public:
  // Starts ffmpeg, or says why it cannot (ffmpeg missing, among others).
  static std::unique_ptr<VideoEncoder> start(const std::filesystem::path& out,
                                             const std::filesystem::path& audio, std::string& why);
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;
  ~VideoEncoder();

  // False once ffmpeg has stopped taking frames.
  bool frame(const platform::DisplayFrame& display);
  // Ends the video; false with the reason when ffmpeg failed.
  bool finish(std::string& why);

 private:
  VideoEncoder(pid_t ffmpeg, int pipe) : ffmpeg_(ffmpeg), pipe_(pipe) {}

  pid_t ffmpeg_;
  int pipe_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace headless
